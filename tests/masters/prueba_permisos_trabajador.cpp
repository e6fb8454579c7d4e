// A worker's leave and absences on both kinds: the row as stored (kind,
// dates, hours typed the office's way, no processing date as NULL), the
// update of the edited row that leaves one row when nothing changed, the
// listing order, the refusals that write nothing, and the deletion.
#include <QDate>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "masters/permisos_trabajador.h"
#include "support/base_prueba.h"

namespace {

// A stored row as the database holds it.
struct FilaPermisoGuardada {
    int trabajador = 0;
    int tipo = 0;
    QDate desde;
    QDate hasta;
    QVariant proceso;  // null: none
    Decimal horas;
    QString nota;

    // The processing date is compared apart from the rest: both null, or both set and on the same
    // day. The dates are read after the null check has matched, and toDate leaves out a time of
    // day.
    bool operator==(const FilaPermisoGuardada& o) const
    {
        return std::tie(trabajador, tipo, desde, hasta, horas, nota) ==
                   std::tie(o.trabajador, o.tipo, o.desde, o.hasta, o.horas, o.nota) &&
               proceso.isNull() == o.proceso.isNull() && (proceso.isNull() || proceso.toDate() == o.proceso.toDate());
    }
};

// GoogleTest finds this by argument-dependent look-up, so it has to stay in the namespace of the
// struct. Without it a failed comparison would print the row as raw bytes.
void PrintTo(const FilaPermisoGuardada& f, std::ostream* os)
{
    *os << "{" << f.trabajador << ", " << f.tipo << ", " << f.desde.toString(Qt::ISODate).toStdString() << ", "
        << f.hasta.toString(Qt::ISODate).toStdString() << ", "
        << (f.proceso.isNull() ? std::string("NULL") : f.proceso.toDate().toString(Qt::ISODate).toStdString()) << ", "
        << f.horas.texto_sql().toStdString() << ", \"" << f.nota.toStdString() << "\"}";
}

// Worker 14's leave of 12 to 14 February 2024, as the window gathers it.
EntradaPermiso falta_justificada()
{
    // The id, processing date and note are not set: saved as it stands, the entry makes a new row
    // with a NULL tp_proceso and an empty note. Tests change single fields of this valid entry.
    EntradaPermiso e;
    e.trabajador = 14;
    e.tipo = 3;
    e.desde = QDate(2024, 2, 12);
    e.hasta = QDate(2024, 2, 14);
    // Hours travel as typed text and are parsed by the save. Zero has to be written out, since an
    // empty text is refused.
    e.horas = QStringLiteral("0,00");
    return e;
}

}  // namespace

class PermisosTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The tests on this fixture add, change and delete rows but leave the tables standing; the
    // derived fixture at the end, which drops one, answers true.
    bool necesita_base_propia() const override { return false; }

    // Reads the table directly instead of through listar_permisos, so a test sees the rows of all
    // workers, the NULLs as such and the order of the ids. Comparisons with the whole result need
    // the table to be empty when the test starts.
    std::vector<FilaPermisoGuardada> guardadas()
    {
        std::vector<FilaPermisoGuardada> r;
        Consulta q(c(),
                   "select tp_trab, tp_tipo, tp_desde, tp_hasta, tp_proceso, tp_hora, tp_nota "
                   "from trab_permisos order by tp_id");
        // A failed query marks the test as failed, but the method still returns, with an empty
        // list.
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        while (q.siguiente()) {
            FilaPermisoGuardada f;
            f.trabajador = static_cast<int>(q.entero(0));
            f.tipo = static_cast<int>(q.entero(1));
            f.desde = q.fecha(2);
            f.hasta = q.fecha(3);
            // Leaves proceso an empty QVariant for NULL, which is what the equality and the
            // printer test for.
            if (!q.es_nulo(4))
                f.proceso = q.fecha(4);
            // Hours that cannot be read become -999, a value the save refuses as out of range, so
            // such a row cannot match an expected one by chance.
            f.horas = q.decimal(5, 2).value_or(Decimal(-999));
            f.nota = q.texto(6);
            r.push_back(f);
        }
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(PermisosTrabajador);

TEST_P(PermisosTrabajador, FaltaJustificadaSinProcesar)
{
    const Resultado<qint64> r = guardar_permiso(c(), falta_justificada());
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // The id of the new row comes back, for later updates and deletions.
    EXPECT_GT(*r, 0);
    EXPECT_EQ(guardadas(), (std::vector<FilaPermisoGuardada>{
                               {14, 3, QDate(2024, 2, 12), QDate(2024, 2, 14), QVariant(), Decimal(0), ""}}));

    // Ticked, with a note that carries an apostrophe: the date and the note
    // as given.
    EntradaPermiso e = falta_justificada();
    e.tipo = 2;
    e.proceso = QDate(2024, 3, 1);
    e.nota = QStringLiteral("Reposo d'urgencia");
    ASSERT_TRUE(guardar_permiso(c(), e).ok());
    // Rows come by id, so position 1 is the second save; the first row has not been overwritten.
    EXPECT_EQ(guardadas().at(1), (FilaPermisoGuardada{14, 2, QDate(2024, 2, 12), QDate(2024, 2, 14), QDate(2024, 3, 1),
                                                      Decimal(0), "Reposo d'urgencia"}));
}

// Each accepted text is saved, compared both through the list and in the table, and deleted again;
// a refused one has to give the message about the number.
TEST_P(PermisosTrabajador, HorasComoSeEscriben)
{
    // A lone point is a decimal point, so "4.5" equals "4,5"; with a comma present the points part
    // thousands, so "1.234,50" is 1234.5. Blanks around the number and a missing zero before the
    // comma are accepted, while a unit after it or a second comma is not.
    const struct {
        const char* escrito;
        std::optional<Decimal> guardado;  // none: refused
    } casos[] = {
        {"4,5", 4.5_d},
        {"4.5", 4.5_d},
        {"1.234,50", 1234.5_d},
        {"2,345", 2.35_d},  // the column's two decimals, as the server keeps them
        {" 8 ", 8_d},
        {"99.999,99", 99999.99_d},
        {"0,00", 0_d},
        {",5", 0.5_d},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"4,5 h", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const auto& k : casos) {
        EntradaPermiso e = falta_justificada();
        e.horas = QString::fromUtf8(k.escrito);
        const Resultado<qint64> r = guardar_permiso(c(), e);
        EXPECT_EQ(r.ok(), k.guardado.has_value()) << k.escrito;
        // Nothing was saved, so there is no id in r to use and no row to list or delete.
        if (!k.guardado) {
            EXPECT_EQ(r.error().mensaje(), "Debe colocar número en total horas") << k.escrito;
            continue;
        }
        const auto filas = listar_permisos(c(), 14);
        ASSERT_TRUE(filas);
        ASSERT_EQ(filas->size(), 1u) << k.escrito;
        EXPECT_EQ(filas->front().horas, *k.guardado) << k.escrito;
        EXPECT_EQ(guardadas().front().horas, *k.guardado) << k.escrito;
        // Needed for the next round, which expects to find exactly one row.
        ASSERT_TRUE(eliminar_permiso(c(), *r).ok());
    }
}

TEST_P(PermisosTrabajador, SinCambiosQuedaUnaFila)
{
    EntradaPermiso e = falta_justificada();
    const Resultado<qint64> nueva = guardar_permiso(c(), e);
    ASSERT_TRUE(nueva.ok());
    // With the id filled in, the same entry stands for the edited row instead of a new one.
    e.id = *nueva;
    // Nothing differs, yet the save must recognise its row. If "nothing changed" were taken for
    // "not there", the insert that replaces a deleted row, tried at the end of this test, would
    // make a second one.
    const Resultado<qint64> igual = guardar_permiso(c(), e);
    ASSERT_TRUE(igual.ok());
    EXPECT_EQ(*igual, *nueva);
    ASSERT_EQ(guardadas().size(), 1u);

    // A change goes into the same row; the worker stays the row's own.
    e.tipo = 1;
    e.hasta = QDate(2024, 2, 20);
    e.horas = QStringLiteral("3,25");
    e.proceso = QDate(2024, 2, 29);
    e.nota = QStringLiteral("Cita médica");
    // Worker 99 is passed but the stored row must keep 14: an update does not hand a leave over to
    // another worker.
    e.trabajador = 99;
    ASSERT_TRUE(guardar_permiso(c(), e).ok());
    EXPECT_EQ(guardadas(), (std::vector<FilaPermisoGuardada>{{14, 1, QDate(2024, 2, 12), QDate(2024, 2, 20),
                                                              QDate(2024, 2, 29), 3.25_d, "Cita médica"}}));

    // Ticked off again: back to NULL.
    e.proceso.reset();
    ASSERT_TRUE(guardar_permiso(c(), e).ok());
    EXPECT_TRUE(guardadas().front().proceso.isNull());

    // An edited row deleted meanwhile is saved again as a new row.
    ASSERT_TRUE(eliminar_permiso(c(), *nueva).ok());
    const Resultado<qint64> otra = guardar_permiso(c(), e);
    ASSERT_TRUE(otra.ok());
    // The deleted id is not used again, so the caller has to take the returned one from here on.
    EXPECT_NE(*otra, *nueva);
    EXPECT_EQ(guardadas().size(), 1u);
}

// Rows go in out of order and must come back by start date, then by kind: on 4 March kind 1
// precedes kind 3 though it was saved later. Worker 15's row has the earliest date and must not
// appear.
TEST_P(PermisosTrabajador, ListaPorDesdeYTipo)
{
    const struct {
        int trabajador;
        int tipo;
        QDate desde;
    } filas[] = {
        {14, 3, QDate(2024, 3, 4)}, {14, 4, QDate(2024, 1, 8)}, {14, 1, QDate(2024, 3, 4)},
        {15, 1, QDate(2024, 1, 1)}, {14, 2, QDate(2024, 2, 5)},
    };
    for (const auto& f : filas) {
        EntradaPermiso e = falta_justificada();
        e.trabajador = f.trabajador;
        e.tipo = f.tipo;
        e.desde = f.desde;
        // The day after the start, as an end before the start would be refused.
        e.hasta = f.desde.addDays(1);
        ASSERT_TRUE(guardar_permiso(c(), e).ok());
    }
    // A kind no window writes.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_permisos (tp_trab, tp_desde, tp_hasta, tp_hora, tp_tipo, tp_nota) "
                             "values (14, ?, ?, 0, 7, '')",
                             {QDate(2024, 1, 8), QDate(2024, 1, 8)}));
    const auto lista = listar_permisos(c(), 14);
    ASSERT_TRUE(lista);
    std::vector<std::pair<QDate, QString>> vistas;
    // The kind is turned into its name here; 4 and the unknown 7 both read "Faltas
    // Injustificadas".
    for (const PermisoTrabajador& p : *lista)
        vistas.emplace_back(p.desde, nombre_tipo_permiso(p.tipo));
    EXPECT_EQ(vistas, (std::vector<std::pair<QDate, QString>>{{QDate(2024, 1, 8), "Faltas Injustificadas"},
                                                              {QDate(2024, 1, 8), "Faltas Injustificadas"},
                                                              {QDate(2024, 2, 5), "Reposos"},
                                                              {QDate(2024, 3, 4), "Permisos"},
                                                              {QDate(2024, 3, 4), "Faltas Justificadas"}}));
    // The names cannot tell the first two rows apart, so the number shows that 7 is kept as stored
    // and sorts after 4 on the same day.
    EXPECT_EQ(lista->at(1).tipo, 7);
    // A worker without rows gives an empty list, not a failure.
    EXPECT_TRUE(listar_permisos(c(), 16)->empty());
}

TEST_P(PermisosTrabajador, RechazosNoEscribenNada)
{
    // Applies a change to a fresh copy of the valid entry, so a case differs from an accepted
    // leave just in the fields it names.
    const auto con = [](auto cambio) {
        EntradaPermiso e = falta_justificada();
        cambio(e);
        return e;
    };
    // The limits are tried from just outside: an end on the 11th for a start on the 12th, -0,01
    // under zero, 100000 over 99.999,99 and a note of 256 characters. A negative number is still a
    // number, so it gets the message about the range and not the one about typing a number.
    const struct {
        EntradaPermiso entrada;
        const char* mensaje;
    } casos[] = {
        // No kind, everything else given.
        {con([](EntradaPermiso& e) {
             // Two fields are wrong at once, and the message is the one about the kind: it is
             // checked before the hours.
             e.tipo = 0;
             e.horas = QStringLiteral("abc");
         }),
         "Debe seleccionar un tipo de permiso"},
        {con([](EntradaPermiso& e) { e.tipo = 5; }), "Debe seleccionar un tipo de permiso"},
        {con([](EntradaPermiso& e) { e.hasta = QDate(2024, 2, 11); }),
         "La fecha Hasta no puede ser anterior a la fecha Desde"},
        {con([](EntradaPermiso& e) { e.horas = QStringLiteral("-1"); }), "Las horas deben estar entre 0 y 99.999,99"},
        {con([](EntradaPermiso& e) { e.horas = QStringLiteral("-0,01"); }),
         "Las horas deben estar entre 0 y 99.999,99"},
        {con([](EntradaPermiso& e) { e.horas = QStringLiteral("100000"); }),
         "Las horas deben estar entre 0 y 99.999,99"},
        {con([](EntradaPermiso& e) { e.horas = QStringLiteral("12345678,99"); }),
         "Las horas deben estar entre 0 y 99.999,99"},
        {con([](EntradaPermiso& e) { e.nota = QString(256, QLatin1Char('x')); }),
         "El campo Nota admite 255 caracteres"},
    };
    for (const auto& k : casos) {
        const Resultado<qint64> r = guardar_permiso(c(), k.entrada);
        EXPECT_FALSE(r.ok()) << k.mensaje;
        EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.mensaje));
    }
    EXPECT_TRUE(guardadas().empty());

    // The same day twice, and a note of the column's length, are fine.
    EntradaPermiso e = falta_justificada();
    e.hasta = e.desde;
    e.nota = QString(255, QLatin1Char('x'));
    ASSERT_TRUE(guardar_permiso(c(), e).ok());
    // The whole note is stored, not a shortened one.
    EXPECT_EQ(guardadas().front().nota.size(), 255);
}

TEST_P(PermisosTrabajador, EliminaSoloLaFilaElegida)
{
    const Resultado<qint64> a = guardar_permiso(c(), falta_justificada());
    EntradaPermiso e = falta_justificada();
    e.tipo = 1;
    const Resultado<qint64> b = guardar_permiso(c(), e);
    ASSERT_TRUE(a.ok() && b.ok());
    // Neither value can be a picked row, so both are refused before a deletion, with the same
    // message as a missing kind.
    for (qint64 ninguna : {qint64(0), qint64(-1)}) {
        const Resultado<void> r = eliminar_permiso(c(), ninguna);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error().mensaje(), "Debe seleccionar un tipo de permiso");
    }
    ASSERT_TRUE(eliminar_permiso(c(), *a).ok());
    const auto quedan = listar_permisos(c(), 14);
    ASSERT_TRUE(quedan);
    ASSERT_EQ(quedan->size(), 1u);
    // The row left is the second by its id, so the deletion went by id and not by worker or dates,
    // which both rows share.
    EXPECT_EQ(quedan->front().id, *b);
}

// A failing statement: nothing written, the failure with the database's
// description for the warning box.
class PermisosTrabajadorSinTabla : public PermisosTrabajador {
protected:
    // The test drops trab_permisos, a table the tests of the parent fixture count on.
    bool necesita_base_propia() const override { return true; }
};
TAZVEL_AMBOS_TIPOS(PermisosTrabajadorSinTabla);

TEST_P(PermisosTrabajadorSinTabla, FallasConSuDescripcion)
{
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_permisos"));
    const Resultado<qint64> guardado = guardar_permiso(c(), falta_justificada());
    ASSERT_FALSE(guardado.ok());
    // The failure type sets a database error apart from a refused entry; the entry itself is
    // valid, so the save gets as far as the statement.
    EXPECT_EQ(guardado.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_FALSE(guardado.error().mensaje().isEmpty());
    // A positive id gets past the check for nothing picked and reaches the missing table.
    const Resultado<void> eliminado = eliminar_permiso(c(), 3);
    ASSERT_FALSE(eliminado.ok());
    EXPECT_EQ(eliminado.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_FALSE(eliminado.error().mensaje().isEmpty());
    // The list fails too, instead of passing the missing table off as a worker without leave.
    EXPECT_FALSE(listar_permisos(c(), 14));
}
