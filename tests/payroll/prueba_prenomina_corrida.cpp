// What the pre-payroll window does on a run besides calculating and
// converting it: the process's flags, the overlap with processed payrolls,
// the run's observation, the deletion of the run and of the custom list.
#include <tuple>

#include "apoyo_corrida_prenomina.h"

// Exercises the actions on a pre-payroll run against a small set of stored lines: reading a
// process's flags, deleting the run, saving its observation, finding overlapping payrolls and
// clearing the custom list. The fixture stores three lines of the run, of types 1, 2 and -1, plus
// two that lie outside it. The deletion and observation tests read the whole table back through
// lineas_quedan, so they check what must stay untouched as well as what changes.
class CorridaPrenominaAcciones : public PruebaCorridaPrenomina {
protected:
    void preparar() override
    {
        proceso(proceso_corrida);
        proceso(21);
        trabajador(1, 1);
        trabajador(2, 2);
        concepto(proceso_corrida, QStringLiteral("A"), 101);
        linea_pre(1, 1, 101, "100", 7);
        linea_pre(2, 2, 101, "100", 8);
        linea_pre(3, -1, 101, "100");
        // This line and the next repeat the first one except for the period or the process. A
        // deletion or update that left either out of its condition would reach them.
        linea_pre(1, 1, 101, "100", 7, proceso_corrida, QDate(2024, 3, 16), QDate(2024, 3, 31));
        linea_pre(1, 1, 101, "100", 7, 21);
    }

    // Gives each line as process/type/start date/comment, ordered by id_pre_nomina so that results
    // can be compared by position. A line without a comment ends in the slash, as in
    // "20/1/2024-03-16/".
    QStringList lineas_quedan()
    {
        QStringList r;
        Consulta q(c(), QStringLiteral("select id_proceso,id_nomina,fecha_inicio,comentario_02 from trab_pre_nomina "
                                       "order by id_pre_nomina"));
        EXPECT_TRUE(q.ejecutar());
        // The four values go to a single arg call, which fills the places in one pass, so a
        // percent sign inside a comment is not taken for a place marker.
        while (q.siguiente())
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(q.texto(0), q.texto(1), q.fecha(2).toString(Qt::ISODate), q.texto(3));
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(CorridaPrenominaAcciones);

TEST_P(CorridaPrenominaAcciones, FlagsDelProceso)
{
    // Both -1 and 1 have to read as true, and 0 as false.
    sql("update trab_tipo_nomina set vacacion=-1,prestamo=0,utilidad=1 where id_tipo_nomina=21");
    FlagsProceso f;
    // Starts as true so that the false expected below proves the load wrote the flag.
    f.prestamo = true;
    ASSERT_TRUE(cargar_flags_proceso(c(), 21, f));
    EXPECT_TRUE(f.vacacion);
    EXPECT_FALSE(f.prestamo);
    EXPECT_TRUE(f.utilidad);
    // A process without row leaves them as they were.
    ASSERT_TRUE(cargar_flags_proceso(c(), 999, f));
    EXPECT_TRUE(f.vacacion);
}

TEST_P(CorridaPrenominaAcciones, EliminarCorrida)
{
    struct Caso {
        int tipo;
        QStringList quedan;
    } casos[] = {
        {0, {"20/1/2024-03-16/", "21/1/2024-03-01/"}},
        {1, {"20/2/2024-03-01/", "20/-1/2024-03-01/", "20/1/2024-03-16/", "21/1/2024-03-01/"}},
        // The custom list's deletion takes its own lines alone.
        {-1, {"20/1/2024-03-01/", "20/2/2024-03-01/", "20/1/2024-03-16/", "21/1/2024-03-01/"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        ASSERT_TRUE(c().iniciar_transaccion());
        ASSERT_TRUE(eliminar_prenomina(c(), corrida_payroll(k.tipo)));
        EXPECT_EQ(lineas_quedan(), k.quedan);
        // Undoing the deletion gives the next case all five lines again; without it, type 1 would
        // start from the two that type 0 left.
        c().deshacer_transaccion();
    }
}

TEST_P(CorridaPrenominaAcciones, ObservacionDeLaCorrida)
{
    // Stored as typed, quotes too, on the run's process and dates only.
    const QString nota = QStringLiteral("pago 'adelantado' \"hoy\"");
    ASSERT_TRUE(guardar_observacion(c(), corrida_payroll(), nota));
    const QString n = nota;
    EXPECT_EQ(lineas_quedan(), (QStringList{"20/1/2024-03-01/" + n, "20/2/2024-03-01/" + n, "20/-1/2024-03-01/" + n,
                                            "20/1/2024-03-16/", "21/1/2024-03-01/"}));
    // With a type given, only that type's line is overwritten; type 1 keeps the earlier note, as
    // the last check shows.
    ASSERT_TRUE(guardar_observacion(c(), corrida_payroll(2), QStringLiteral("solo tipo 2")));
    EXPECT_EQ(lineas_quedan().at(1), QStringLiteral("20/2/2024-03-01/solo tipo 2"));
    EXPECT_EQ(lineas_quedan().at(0), QStringLiteral("20/1/2024-03-01/") + n);
}

TEST_P(CorridaPrenominaAcciones, NominasSuperpuestas)
{
    // This payroll ends on 1 March, the day the run starts, so one shared day already counts as an
    // overlap. It belongs to process 21 and is still reported, since the search receives dates and
    // no process.
    linea_nomina(1, 21, 101, QDate(2024, 2, 16), QDate(2024, 3, 1), 3, 2024, "10");   // ends inside
    linea_nomina(1, 20, 101, QDate(2024, 3, 15), QDate(2024, 3, 31), 3, 2024, "10");  // starts inside
    linea_nomina(1, 20, 101, QDate(2024, 2, 1), QDate(2024, 2, 15), 2, 2024, "10");   // outside
    const auto texto = nominas_superpuestas(c(), inicio_corrida(), fin_corrida());
    ASSERT_TRUE(texto);
    const QString tipo =
        valor_unico(c(), QStringLiteral("select descripcion from trab_tipo_empleado where id_tipo_e=1")).toString();
    // One line for each overlapping payroll, the earlier start first, each closed by a line break.
    EXPECT_EQ(*texto, tipo + QStringLiteral(" Desde 16/02/2024 Hasta 01/03/2024\n") + tipo +
                          QStringLiteral(" Desde 15/03/2024 Hasta 31/03/2024\n"));
    // No overlap is a successful result with an empty text.
    EXPECT_EQ(nominas_superpuestas(c(), QDate(2024, 4, 1), QDate(2024, 4, 15)), QString());
}

TEST_P(CorridaPrenominaAcciones, EliminarListaPersonalizada)
{
    // Worker 1 has neither flag, worker 2 has vacacion and worker 3 has prestamo, both stored as
    // -1.
    for (const auto& [id, vacacion, prestamo] : {std::tuple{1, 0, 0}, std::tuple{2, -1, 0}, std::tuple{3, 0, -1}}) {
        sql(QStringLiteral("insert into trab_personalizado (id_trabajador,nombre,apellido,fecha_ing,cond_laboral,"
                           "tipotrabajador,vendedor,cobrador,instalador,vacacion,prestamo) "
                           "values (?,'N','A','2020-01-06','Activo',1,0,0,0,?,?)"),
            {id, vacacion, prestamo});
    }
    ASSERT_TRUE(eliminar_lista_personalizada(c()));
    // Only the row with both flags at 0 goes: three rows become two, and the next check confirms
    // that worker 1's is the one missing.
    EXPECT_EQ(contar_filas(QStringLiteral("trab_personalizado")), 2);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_personalizado"), QStringLiteral("id_trabajador=1")), 0);
}
