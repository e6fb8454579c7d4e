// Public holidays on both kinds: a date once only (added twice, the
// clerk's words for the duplicate), every year's dates in one list,
// removal of the day, and the audit rows with the date as DD/MM/YYYY.
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "masters/feriados.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

// Checks adding, listing, looking up and deleting holidays against the database the base fixture
// hands out as c(). The first fixture starts from a first-entry database and builds a context from
// its session; the add and delete calls take that context, and the audit counts then look for
// their sentences. The second fixture makes the holiday table itself and tries the date look-up
// alone. Expected lists are exact, so they count on no holidays being there when a test starts.
class FeriadosBD : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    Contexto ctx() const { return contexto_de(sesion()); }
};
TAZVEL_AMBOS_TIPOS(FeriadosBD);

TEST_P(FeriadosBD, UnaFechaUnaSolaVez)
{
    ASSERT_TRUE(agregar_feriado(c(), ctx(), QDate(2025, 5, 1)).ok());
    ASSERT_TRUE(agregar_feriado(c(), ctx(), QDate(2024, 12, 25)).ok());
    // The same day as the first call, with another date added in between: the clash is with the
    // stored rows, not just with the last one.
    const Resultado<void> dos_veces = agregar_feriado(c(), ctx(), QDate(2025, 5, 1));
    EXPECT_FALSE(dos_veces.ok());
    EXPECT_EQ(dos_veces.error().mensaje(),
              "Ha sucedido el siguiente error: no se pudo guardar el día feriado: ya "
              "existe un registro con los mismos datos");
    // Two attempts, one sentence: the refused add leaves no audit row.
    EXPECT_EQ(auditorias("Creó el dia feriado 01/05/2025"), 1);
    // Every year's, oldest first.
    EXPECT_EQ(listar_feriados(c()).valor_o({}), (std::vector<QDate>{QDate(2024, 12, 25), QDate(2025, 5, 1)}));
    // A failed look-up falls back to false here and to true where no holiday is expected, so an
    // error cannot pass for the right answer.
    EXPECT_TRUE(es_feriado(c(), QDate(2025, 5, 1)).valor_o(false));
}

TEST_P(FeriadosBD, QuitarElDia)
{
    ASSERT_TRUE(agregar_feriado(c(), ctx(), QDate(2025, 5, 1)).ok());
    // A row stored with a time of day goes with its day.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_dia_feriado (dia_feriado) values (?)",
                             {QDateTime(QDate(2025, 7, 5), QTime(10, 0))}));
    const Resultado<void> ninguno = eliminar_feriado(c(), ctx(), std::nullopt);
    EXPECT_FALSE(ninguno.ok());
    EXPECT_EQ(ninguno.error().mensaje(), "Ha sucedido el siguiente error: no hay ningún día feriado seleccionado");
    // The pattern takes in a deletion sentence for whatever date, so the refused call is shown to
    // have audited nothing.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_auditoria where ta_accion like 'Eliminó%'").toInt(), 0);

    ASSERT_TRUE(eliminar_feriado(c(), ctx(), QDate(2025, 5, 1)).ok());
    ASSERT_TRUE(eliminar_feriado(c(), ctx(), QDate(2025, 7, 5)).ok());
    EXPECT_EQ(auditorias("Eliminó el dia feriado 01/05/2025"), 1);
    EXPECT_TRUE(listar_feriados(c())->empty());
    EXPECT_FALSE(es_feriado(c(), QDate(2025, 5, 1)).valor_o(true));
}

class EsFeriado : public PruebaBD {};
TAZVEL_AMBOS_TIPOS(EsFeriado);

TEST_P(EsFeriado, DiaFeriadoSinImportarLaHora)
{
    crear_tablas_prueba(c(), {"trab_dia_feriado"});
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_dia_feriado values (?)", {QDate(2024, 1, 1)}));
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into trab_dia_feriado values (?)", {QDateTime(QDate(2024, 12, 25), QTime(10, 30))}));
    EXPECT_TRUE(leido(es_feriado(c(), QDate(2024, 1, 1))));
    EXPECT_TRUE(leido(es_feriado(c(), QDate(2024, 12, 25))));
    EXPECT_FALSE(leido(es_feriado(c(), QDate(2024, 1, 2))));
    // The days on either side of 1 January, 2 January and 31 December 2023, bound the match to the
    // one day.
    EXPECT_FALSE(leido(es_feriado(c(), QDate(2023, 12, 31))));
    // A null date is answered with no, not with an error.
    EXPECT_FALSE(leido(es_feriado(c(), QDate())));
    EXPECT_TRUE(avisos_->mostrados.empty());

    // A failing look-up is returned, not shown.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_dia_feriado"));
    const auto r = es_feriado(c(), QDate(2024, 1, 1));
    // An error rather than false lets a caller tell "not a holiday" from "could not be read".
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}
