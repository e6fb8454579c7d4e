// Audit rows and the warning box.
#include <QDateTime>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class Auditoria : public PruebaBD {
protected:
    void preparar() override { crear_tablas_prueba(c(), {"trab_auditoria"}); }
};
TAZVEL_AMBOS_TIPOS(Auditoria);

TEST_P(Auditoria, FilaConUsuarioModuloFechaYHora)
{
    Contexto contexto;
    contexto.usuario = "CONTABLE";
    // The apostrophe and the trailing space are both part of the value: the row read back is
    // compared with this exact text.
    const QString accion = "Entró al formulario de Trabajadores d'Ávila ";
    // The moment is passed in instead of taken from the clock, so the stored date and time can be
    // compared with fixed values.
    registrar_auditoria(c(), contexto, accion, "Reportes", QDateTime(QDate(2025, 3, 5), QTime(21, 40, 30)));
    registrar_auditoria(c(), contexto, "Imprimió ", "", QDateTime(QDate(2025, 3, 5), QTime(9, 5)));
    // The two rows are told apart by position only, so the order by ta_id has to follow the order
    // of the two calls.
    Consulta q(c(),
               "select ta_usuario, ta_maquina, ta_accion, ta_modulo, ta_fecha, ta_hora from trab_auditoria "
               "order by ta_id");
    ASSERT_TRUE(q.ejecutar());
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.texto(0), "CONTABLE");
    // The machine name depends on where the test runs, so it is only required to be present.
    EXPECT_FALSE(q.texto(1).isEmpty());
    EXPECT_EQ(q.texto(2), accion);  // the apostrophe no longer loses the row
    EXPECT_EQ(q.texto(3), "Reportes");
    EXPECT_EQ(q.fecha(4), QDate(2025, 3, 5));
    // Only hours and minutes are compared; the 30 seconds given above are left out of the check.
    // 21:40 and 09:05 together cover an afternoon hour and a morning one.
    EXPECT_EQ(q.fecha_hora(5).time().toString("HH:mm"), "21:40");
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.texto(3), "");
    EXPECT_EQ(q.fecha_hora(5).time().toString("HH:mm"), "09:05");
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Auditoria, UnFalloNoSeMuestra)
{
    // Without its table the insert must fail, and the call still has to return with no box shown.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_auditoria"));
    registrar_auditoria(c(), Contexto(), "Guardó", "Maestros");
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// The row goes to the company of the connection handed in, not to the one
// the shared connection has open.
TEST_P(Auditoria, EnLaEmpresaDeLaConexionDada)
{
    QString motivo;
    // The second database has the same type as the fixture's, taken from GetParam, and needs its
    // own trab_auditoria because the fixture creates that table only in the first.
    auto otra = BaseDePrueba::crear(GetParam(), &motivo);
    ASSERT_TRUE(otra) << motivo.toStdString();
    Conexion segunda;
    ASSERT_TRUE(segunda.abrir(otra->parametros()));
    crear_tablas_prueba(segunda, {"trab_auditoria"});
    Contexto contexto;
    contexto.usuario = "ANA";
    registrar_auditoria(segunda, contexto, "Guardó", "Maestros");
    Contexto luis;
    luis.usuario = "LUIS";
    registrar_auditoria(c(), luis, "Imprimió", "Reportes");
    // Each database is counted twice, by user and in total. A row written to both would still pass
    // the count by user but would raise a total to 2.
    EXPECT_EQ(valor_unico(segunda, "select count(*) from trab_auditoria where ta_usuario='ANA'").toInt(), 1);
    EXPECT_EQ(valor_unico(segunda, "select count(*) from trab_auditoria").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_auditoria where ta_usuario='LUIS'").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_auditoria").toInt(), 1);
    segunda.cerrar();
}

TEST(CajaDeAdvertencia, TextoOMensajeDelFallo)
{
    reiniciar_sesion();
    // Takes the place of the real boxes for this test and records what they would have shown.
    AvisosGuion avisos;
    mostrar_error("Usted no tiene suficientes permisos para realizar esta operación!!");
    mostrar_error(Fallo::base_datos("Table 'x' doesn't exist"));
    mostrar_informacion("Proceso Realizado con Éxito!!");
    // The answer is queued before the question is asked, since preguntar needs it at once.
    avisos.responder(true);
    EXPECT_TRUE(preguntar("¿Desea eliminar?"));
    // Three and not four: the question is recorded in preguntas, apart from the boxes shown.
    ASSERT_EQ(avisos.mostrados.size(), 3u);
    EXPECT_EQ(avisos.mostrados[0].texto, "Usted no tiene suficientes permisos para realizar esta operación!!");
    EXPECT_EQ(avisos.mostrados[0].titulo, "Tazvel Manager Advertencia");
    EXPECT_EQ(avisos.mostrados[0].tipo, TipoAviso::Advertencia);
    // The failure's message as it stands, in the same warning box.
    EXPECT_EQ(avisos.mostrados[1].texto, "Table 'x' doesn't exist");
    EXPECT_EQ(avisos.mostrados[1].titulo, "Tazvel Manager Advertencia");
    EXPECT_EQ(avisos.mostrados[1].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos.mostrados[2].titulo, "Tazvel Manager Información");
    EXPECT_EQ(avisos.preguntas, std::vector<QString>{"¿Desea eliminar?"});
}
