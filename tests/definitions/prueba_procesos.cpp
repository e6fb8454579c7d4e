// Payroll processes: new ids, days from the periodicity, flags -1/0, the
// audit rows, ids never given twice, and no deletion while anything refers
// to the process.
#include <QDate>

#include "apoyo_definiciones.h"
#include "common/sesion.h"
#include "definitions/procesos.h"

// Fixture of the process tests. A process saved through guardar_proceso is read back in two ways:
// leido goes through listar_procesos, as a caller would, and marca looks at the raw column, where
// the stored number itself matters.
class Procesos : public PruebaDefiniciones {
protected:
    // Searches the whole list for the id. When it is absent the failure is recorded but not fatal,
    // and a default Proceso comes back, so the comparisons that follow in the test run against
    // default values.
    Proceso leido(int id)
    {
        const auto todos = listar_procesos(c());
        EXPECT_TRUE(todos.ok()) << mensaje_de(todos).toStdString();
        for (const Proceso& p : todos.valor_o(std::vector<Proceso>{}))
            if (p.id == id)
                return p;
        ADD_FAILURE() << "no está el proceso " << id;
        return Proceso();
    }
    // The column name goes into the text with arg because a column name cannot be a bound
    // parameter, so pass only names written in the test; the id is bound. The raw QVariant lets a
    // test tell -1 from 1, which a bool of Proceso would hide.
    QVariant marca(int id, const char* columna)
    {
        return valor(
            QStringLiteral("select %1 from trab_tipo_nomina where id_tipo_nomina=?").arg(QLatin1String(columna)), {id});
    }
};
TAZVEL_AMBOS_TIPOS(Procesos);

TEST_P(Procesos, CreaConIdDiasYMarcas)
{
    // Each flag is on in exactly one case and off in the other two, so both stored values are
    // checked for every flag column.
    struct Caso {
        const char* nombre;
        const char* periodo;
        int dias;
        bool prestamo, vacacion, utilidad, prestacion, tickets, especial, periodica;
    } casos[] = {
        {"SEMANAL", "Semanal", 7, true, false, false, false, false, false, true},
        {"QUINCENAL", "Quincenal", 15, false, true, true, false, false, false, false},
        {"MENSUAL", "Mensual", 30, false, false, false, true, true, true, false},
    };
    // The seeded processes hold 1 to 6.
    int id = 7;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Proceso p;
        p.descripcion = QString::fromUtf8(k.nombre);
        p.periodicidad = QString::fromUtf8(k.periodo);
        // 99 is none of the expected 7, 15 or 30, so the check on g.dias fails if the number given
        // here is ever stored.
        p.dias = 99;  // derived, never taken
        p.prestamo = k.prestamo;
        p.vacacion = k.vacacion;
        p.utilidad = k.utilidad;
        p.prestacion = k.prestacion;
        p.tickets = k.tickets;
        p.especial = k.especial;
        p.periodica = k.periodica;
        const auto r = guardar_proceso(c(), contexto_de(sesion()), p);
        ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        // p keeps its default id, which asks for a new process. The expected id starts at 7 and
        // goes up by one per case; the fallback 0 can match none of them.
        EXPECT_EQ(r.valor_o(0), id);
        const Proceso g = leido(id);
        EXPECT_EQ(g.descripcion, p.descripcion);
        EXPECT_EQ(g.periodicidad, p.periodicidad);
        EXPECT_EQ(g.dias, k.dias);
        // Pairs each column with the bool that was saved. A set flag must be exactly -1, so
        // storing 1 would fail here even though it also reads as true.
        const std::pair<const char*, bool> marcas[] = {
            {"prestamo", k.prestamo}, {"vacacion", k.vacacion}, {"utilidad", k.utilidad},  {"prestacion", k.prestacion},
            {"tickets", k.tickets},   {"especial", k.especial}, {"periodica", k.periodica}};
        for (const auto& [columna, si] : marcas)
            EXPECT_EQ(marca(id, columna).toInt(), si ? -1 : 0) << columna;
        // The audit text carries the new id, known only after the insert, so the row must be
        // written with the id the save returned.
        EXPECT_EQ(auditorias(QStringLiteral("Creó el procesos de nómina %1 %2").arg(id).arg(p.descripcion)), 1);
        ++id;
    }

    // An update rewrites the whole row under the same id.
    Proceso p = leido(7);
    // Process 7 was the weekly case: 7 days, prestamo and periodica on. The edit turns prestamo
    // off and tickets on and leaves periodica as it was read.
    p.descripcion = QStringLiteral("SEMANAL B");
    p.periodicidad = QStringLiteral("Mensual");
    p.prestamo = false;
    p.tickets = true;
    const auto r = guardar_proceso(c(), contexto_de(sesion()), p);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(r.valor_o(0), 7);
    const Proceso g = leido(7);
    EXPECT_EQ(g.descripcion, "SEMANAL B");
    // The days follow the new periodicity, from 7 to 30, although p still carried the 7 that was
    // read.
    EXPECT_EQ(g.dias, 30);
    EXPECT_EQ(marca(7, "prestamo").toInt(), 0);
    EXPECT_EQ(marca(7, "tickets").toInt(), -1);
    EXPECT_EQ(marca(7, "periodica").toInt(), -1);
    EXPECT_EQ(auditorias(QStringLiteral("Actualizó el procesos de nómina 7 SEMANAL B")), 1);
    // Six seeded processes and the three created above make 9: the update added no row.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_tipo_nomina")), 9);
}

TEST_P(Procesos, SinNombreOPeriodoNoSeGuarda)
{
    // The count taken before the refused saves is compared after each group of them, so a refusal
    // that still wrote a row is noticed.
    const qint64 antes = cuenta(QStringLiteral("select count(*) from trab_tipo_nomina"));
    Proceso sin_nombre;
    sin_nombre.periodicidad = QStringLiteral("Semanal");
    Proceso sin_periodo;
    sin_periodo.descripcion = QStringLiteral("X");
    // Each process lacks one of the two required fields and has the other, so neither check can
    // stand in for the other. Both give the same message.
    for (const Proceso& p : {sin_nombre, sin_periodo}) {
        const auto r = guardar_proceso(c(), contexto_de(sesion()), p);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(mensaje_de(r), "Los Campos Azules son obligatorios");
    }
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_tipo_nomina")), antes);

    // A process that is gone is not brought back by an update.
    Proceso ido;
    // An id other than the default asks for an update. 77 is beyond the seeded 1 to 6, so there is
    // no row to change, and the save must fail instead of inserting one.
    ido.id = 77;
    ido.descripcion = QStringLiteral("IDO");
    ido.periodicidad = QStringLiteral("Semanal");
    const auto r = guardar_proceso(c(), contexto_de(sesion()), ido);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(mensaje_de(r).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_tipo_nomina")), antes);
}

TEST_P(Procesos, LosIdsNoSeRepiten)
{
    Proceso p;
    p.descripcion = QStringLiteral("EFÍMERO");
    p.periodicidad = QStringLiteral("Semanal");
    Resultado<int> r = guardar_proceso(c(), contexto_de(sesion()), p);
    ASSERT_EQ(r.valor_o(0), 7);
    // With 7 deleted, the highest id left in the table is 6 again. Taking that maximum plus one
    // would give 7 a second time, so the 8 expected below needs a record of ids that outlives the
    // row.
    ASSERT_TRUE(eliminar_proceso(c(), 7).ok());
    // The last one deleted: its id is not given again.
    r = guardar_proceso(c(), contexto_de(sesion()), p);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(r.valor_o(0), 8);

    // Nor an id that rows of a process deleted long ago still carry.
    sql(
        QStringLiteral("insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, procesado) "
                       "values (30,'2024-01-01','2024-01-15',0)"));
    // 41 is higher than the 30 in the calendar, and no process row has either id. The next id must
    // come from the highest of all, 41 + 1 = 42; a search that stopped at the calendar would give
    // 31.
    sql(
        QStringLiteral("insert into trab_pre_nomina (id_proceso, id_trabajador, id_concepto, monto) "
                       "values (41,1,1,0)"));
    r = guardar_proceso(c(), contexto_de(sesion()), p);
    EXPECT_EQ(r.valor_o(0), 42);
}

TEST_P(Procesos, NoSeEliminaLoQueTieneUso)
{
    // One case per table that can hold a process back. The field que both names the case in the
    // trace and ends the expected message, so its wording must match what eliminar_proceso
    // reports.
    struct Caso {
        const char* que;
        const char* tabla;
        const char* columna;
        const char* fila;  // a row of process 20
    } casos[] = {
        {"conceptos", "trab_conceptos", "id_tipo_nomina",
         "insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
         "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, vacaciones, "
         "aportes, anticipo, islr) values (20,'PX','X','Asignación','Total',0,0,0,0,0,0,0,0,0)"},
        {"períodos de calendario", "trab_proceso_calendario", "id_proceso",
         "insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, "
         "procesado) values (20,'2024-01-01','2024-01-15',0)"},
        {"líneas de pre-nómina", "trab_pre_nomina", "id_proceso",
         "insert into trab_pre_nomina (id_proceso, id_trabajador, id_concepto, monto) "
         "values (20,1,1,0)"},
        {"líneas de nómina", "trab_nomina", "id_proceso",
         "insert into trab_nomina (id_proceso, id_trabajador, monto) values (20,1,0)"},
        {"valores manuales", "trab_valor_manual", "id_tipo_nomina",
         "insert into trab_valor_manual (id_trabajador, id_concepto, id_tipo_nomina, valor) "
         "values (1,'PX',20,5)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        // Created anew on each turn, since the previous turn ends by deleting it. Only the table
        // of the current case then refers to process 20.
        proceso(20);
        llaves(false);  // rows that point at no worker
        sql(QString::fromUtf8(k.fila));
        // The keys go back on before the deletion, so they are off only while the incomplete row
        // is inserted.
        llaves(true);
        const auto r = eliminar_proceso(c(), 20);
        EXPECT_FALSE(r.ok());
        // The exact text matters: it shows that the refusal came from the table of this case and
        // not from some other check.
        EXPECT_EQ(mensaje_de(r),
                  QStringLiteral("No se puede eliminar el proceso de nómina: tiene ") + QString::fromUtf8(k.que));
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_tipo_nomina where id_tipo_nomina=20")), 1);
        // Once nothing refers to it, it goes.
        sql(QStringLiteral("delete from %1 where %2=20").arg(QLatin1String(k.tabla), QLatin1String(k.columna)));
        // Fatal on failure, because the next turn creates process 20 again and needs the id free.
        ASSERT_TRUE(eliminar_proceso(c(), 20).ok());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_tipo_nomina where id_tipo_nomina=20")), 0);
    }
}

TEST_P(Procesos, ListaEnOrdenDeId)
{
    const auto todos = listar_procesos(c());
    ASSERT_TRUE(todos);
    ASSERT_EQ(todos->size(), 6u);
    // Position i must hold id i + 1, which checks the order and also that the seeded ids have no
    // gaps.
    for (size_t i = 0; i < todos->size(); ++i)
        EXPECT_EQ((*todos)[i].id, static_cast<int>(i) + 1);
    EXPECT_EQ((*todos)[1].descripcion, "OPERATIVA");
    EXPECT_EQ((*todos)[1].dias, 7);
    EXPECT_TRUE((*todos)[2].vacacion);
    EXPECT_TRUE((*todos)[3].prestamo);
    EXPECT_FALSE((*todos)[3].vacacion);
}
