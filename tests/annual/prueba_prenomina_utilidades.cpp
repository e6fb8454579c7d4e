// The profit-sharing window's operations: the marks, what the run hands
// the engine from the salary grid (and that it equals one run per worker,
// with the same statements for 3 and 30 workers), its guards, and the
// conversion of the process's pre-payroll into payroll.
#include <gtest/gtest.h>

#include <map>

#include "annual/prenomina_utilidades.h"
#include "annual/apoyo_utilidades.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "support/herramientas.h"

// Named: the room's tests are built together.
namespace prueba_prenomina_utilidades {

// Runs the window's operations on a test database: verReporte builds the grid,
// filas_prenomina_util reads its rows, and procesar_prenomina_util passes the marked ones to the
// engine. Tests about what is handed over use grabando(), whose engine leaves its parameters in
// llamadas_; the others run the real calculation and read the lines it writes.
class PrenominaUtilidades : public PruebaUtilidades {
protected:
    // TSDOINTU and TSDOINTV both take the base handed over, so the concept pays three times it:
    // 1200 × 2 + 1200 = 3600.
    void preparar() override { procesos_utilidades(QStringLiteral("TSDOINTU*2+TSDOINTV")); }

    static EntradaSueldosUtilidades entrada_grilla()
    {
        EntradaSueldosUtilidades e;
        e.desde = QDate(2024, 11, 1);
        e.hasta = QDate(2024, 11, 30);
        e.fecha_pago = QDate(2024, 12, 15);
        // The present day is given and not read from the clock, so the grid comes out the same
        // whenever the test runs.
        e.hoy = QDate(2025, 6, 1);
        return e;
    }

    OpcionesPrenominaUtil grabando()
    {
        OpcionesPrenominaUtil o;
        // Each run adds its parameters to llamadas_, which nothing empties by itself: a test that
        // runs twice clears it before looking again.
        o.motor = motor_grabando(llamadas_);
        return o;
    }

    // The bases handed over, by worker.
    static std::map<int, Decimal> bases(const ParametrosPrenomina& p)
    {
        std::map<int, Decimal> r;
        // trabajadores_vacacion serves profit sharing too: the marked workers travel in it, with
        // the base in sueldo_integral. A map by worker compares the same in whatever order they
        // were handed over.
        for (const auto& [id, v] : p.trabajadores_vacacion)
            r[id] = v.sueldo_integral;
        return r;
    }

    // A figure cell's value (the sheet keeps the build's figure as a double).
    static Decimal celda(const Hoja& h, int col, int fila)
    {
        return Decimal::de_doble(h.numero(col, fila), 6).value_or(Decimal(-1));
    }

    std::vector<ParametrosPrenomina> llamadas_;
};
TAZVEL_AMBOS_TIPOS(PrenominaUtilidades);

TEST_P(PrenominaUtilidades, MarcasEnLaFichaDelTrabajador)
{
    empleado(7);
    empleado(8);
    empleado(9);
    // The list limits the change: 8 is not in it and keeps -1, the marked value, from empleado().
    ASSERT_TRUE(marcar_utilidades(c(), {7, 9}, false));
    EXPECT_EQ(remu(7), 0);
    EXPECT_EQ(remu(8), -1);
    EXPECT_EQ(remu(9), 0);
    ASSERT_TRUE(marcar_utilidades(c(), {7}, true));
    EXPECT_EQ(remu(7), -1);
    EXPECT_TRUE(marcar_utilidades(c(), {}, false));
}

TEST_P(PrenominaUtilidades, UnaLlamadaConLaBaseDeCadaFilaMarcada)
{
    empleado(7, "1000");
    empleado(8, "1500.25");
    empleado(9, "2000");
    Hoja h;
    auto s = verReporte(c(), entrada_grilla(), h);
    ASSERT_TRUE(s) << mensaje_de(s);
    ASSERT_EQ(h.filas(), 4);  // three workers and the totals row
    // Worker 9 unmarked on the grid; the totals row's mark names no one.
    h.celda(col_marca_utilidad, 3).casilla(false);
    h.celda(col_marca_utilidad, 4).casilla(true);
    // The rows keep the unmarked worker 9, with marcada false; leaving him out of the run is
    // procesar_prenomina_util's part. The totals row is dropped here, though its box was ticked.
    const std::vector<FilaPrenominaUtil> filas = filas_prenomina_util(*s, h);
    ASSERT_EQ(filas.size(), 3u);

    EntradaPrenominaUtil e = entrada();
    ResultadoPrenominaVac r = procesar_prenomina_util(c(), e, filas, grabando());
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    ASSERT_EQ(llamadas_.size(), 1u);
    const ParametrosPrenomina& p = llamadas_[0];
    // The period handed over is the payment date alone, as both start and end; the November range
    // goes apart, in utilidad_desde and utilidad_hasta.
    EXPECT_EQ(p.desde, QDate(2024, 12, 15));
    EXPECT_EQ(p.hasta, QDate(2024, 12, 15));
    EXPECT_EQ(p.id_proceso, proceso_util);
    // Type, branch and worker are 0 because the marked workers are named in trabajadores_vacacion.
    // A worker number in id_trabajador belongs to a run for that one worker, as the comparison in
    // ComoUnaCorridaPorTrabajadorConLasMismasSentencias makes.
    EXPECT_EQ(p.tipo_trabajador, 0);
    EXPECT_EQ(p.id_sucursal, 0);
    EXPECT_EQ(p.id_trabajador, 0);
    EXPECT_TRUE(p.utilidades);
    EXPECT_FALSE(p.vacaciones);
    EXPECT_FALSE(p.sueldo_de_ficha);
    EXPECT_EQ(p.utilidad_desde, QDate(2024, 11, 1));
    EXPECT_EQ(p.utilidad_hasta, QDate(2024, 11, 30));
    EXPECT_FALSE(p.fecha_antiguedad.isValid());
    EXPECT_FALSE(p.vacacion_desde.isValid());
    // The salary column, before the daily salary paid.
    ASSERT_EQ(s->columna_pagado, h.columnas());
    // The salary is found from columna_pagado and not by a fixed number, as its place depends on
    // the layout built.
    const int salario = s->columna_pagado - 1;
    const std::map<int, Decimal> esperadas{{7, celda(h, salario, 1)}, {8, celda(h, salario, 2)}};
    EXPECT_EQ(bases(p), esperadas);
    // "Salario Diario": the month's pay over 30, a daily salary.
    EXPECT_EQ(esperadas.at(7), dividir(1000_d, 30_d, Decimal::escala));
    EXPECT_EQ(esperadas.at(8), dividir(1500.25_d, 30_d, Decimal::escala));
    EXPECT_EQ(p.trabajadores_vacacion.at(7).cifras.dias_vacaciones, 0_d);

    // The cut-off date is the seniority reference.
    e.fecha_corte = QDate(2024, 12, 31);
    llamadas_.clear();
    ASSERT_TRUE(procesar_prenomina_util(c(), e, filas, grabando()).estado);
    EXPECT_EQ(llamadas_.at(0).fecha_antiguedad, QDate(2024, 12, 31));

    // The period grid: every row is a worker's, column 5 the base.
    EntradaSueldosUtilidades periodo = entrada_grilla();
    periodo.solo_periodo = true;
    s = verReporte(c(), periodo, h);
    ASSERT_TRUE(s) << mensaje_de(s);
    // No totals row in this layout: dropping the last row by habit would lose worker 9.
    ASSERT_EQ(h.filas(), 3);
    llamadas_.clear();
    ASSERT_TRUE(procesar_prenomina_util(c(), entrada(), filas_prenomina_util(*s, h), grabando()).estado);
    ASSERT_EQ(llamadas_.size(), 1u);
    const std::map<int, Decimal> del_periodo{{7, celda(h, col_primer_mes_utilidad, 1)},
                                             {8, celda(h, col_primer_mes_utilidad, 2)},
                                             {9, celda(h, col_primer_mes_utilidad, 3)}};
    EXPECT_EQ(bases(llamadas_[0]), del_periodo);
    // Backs the comparison above, where a base of 0 on both sides would match as well.
    EXPECT_GT(del_periodo.at(9), 0_d);

    // "Remanente" with the period option: the month grid built is followed,
    // its salary column, its totals row left out.
    periodo.remanente = true;
    s = verReporte(c(), periodo, h);
    ASSERT_TRUE(s) << mensaje_de(s);
    EXPECT_EQ(s->diseno, DisenoUtilidades::MesesRemanente);
    const std::vector<FilaPrenominaUtil> remanente = filas_prenomina_util(*s, h);
    ASSERT_EQ(remanente.size(), 3u);
    EXPECT_EQ(h.filas(), 4);
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(remanente[static_cast<size_t>(f - 1)].salario, celda(h, s->columna_pagado - 1, f)) << f;
}

TEST_P(PrenominaUtilidades, GuardasQueNoLlamanAlMotor)
{
    // Each case breaks one condition and meets those before it, so the guard that answers is
    // known: the first has a marked row but no process, the second a process but no rows, the
    // third both but no mark.
    struct Caso {
        const char* nombre;
        int id_proceso;
        std::vector<FilaPrenominaUtil> filas;
        GuardaPrenominaVac guarda;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"sin proceso",
         -1,
         {{7, true, 10_d}},
         GuardaPrenominaVac::SinProceso,
         "Debe Seleccionar un proceso para continuar"},
        {"sin filas",
         proceso_util,
         {},
         GuardaPrenominaVac::SinTrabajadores,
         "No hay trabajadores en la lista: presione Ver para listar los trabajadores activos y continuar"},
        {"sin marcas",
         proceso_util,
         {{7, false, 10_d}, {8, false, 20_d}},
         GuardaPrenominaVac::SinMarcados,
         "Debe seleccionar al menos un trabajador"},
    };
    for (const Caso& k : casos) {
        EntradaPrenominaUtil e = entrada();
        e.id_proceso = k.id_proceso;
        const ResultadoPrenominaVac r = procesar_prenomina_util(c(), e, k.filas, grabando());
        EXPECT_EQ(r.guarda, k.guarda) << k.nombre;
        ASSERT_FALSE(r.estado) << k.nombre;
        EXPECT_EQ(r.estado.error().mensaje(), QString::fromUtf8(k.mensaje)) << k.nombre;
    }
    EXPECT_TRUE(llamadas_.empty());
}

TEST_P(PrenominaUtilidades, ComoUnaCorridaPorTrabajadorConLasMismasSentencias)
{
    empleado(7);
    empleado(8);
    empleado(9);
    const std::vector<FilaPrenominaUtil> filas = {{7, true, 1200_d}, {8, true, 3650.5_d}, {9, false, 99_d}};
    ResultadoPrenominaVac r = procesar_prenomina_util(c(), entrada(), filas);
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    const QStringList juntas = lineas_completas();
    ASSERT_EQ(juntas.size(), 2);
    EXPECT_EQ(linea(7, concepto_util)->monto, 3600_d);  // TSDOINTU*2 + TSDOINTV
    EXPECT_EQ(linea(8, concepto_util)->monto, 10951.5_d);

    // The same lines as one run of each worker with his base.
    sql("delete from trab_pre_nomina");
    for (const FilaPrenominaUtil& f : filas) {
        if (!f.marcada)
            continue;
        ParametrosPrenomina p;
        p.desde = p.hasta = QDate(2024, 12, 15);
        p.id_proceso = proceso_util;
        p.utilidades = true;
        p.utilidad_desde = QDate(2024, 11, 1);
        p.utilidad_hasta = QDate(2024, 11, 30);
        // The same dates and process as the joint run, except that the worker and his base go in
        // the single-worker fields.
        p.id_trabajador = f.id_trabajador;
        p.sueldo_integral = f.salario;
        const ResultadoPrenomina uno = calcular_prenomina(c(), p);
        ASSERT_TRUE(uno.completada()) << mensaje_fallo(uno).toStdString();
    }
    EXPECT_EQ(lineas_completas(), juntas);

    // Run again: each worker with lines is asked about before anything is
    // written; No keeps his lines and the run completes.
    std::vector<QString> preguntas;
    OpcionesPrenominaUtil o;
    o.confirmar_recalculo = [&preguntas](const QString& pregunta) {
        preguntas.push_back(pregunta);
        return false;
    };
    // A base of 1 would give 1 × 2 + 1 = 3, so the unchanged lines show that No kept 3600 and
    // 10951.5.
    r = procesar_prenomina_util(c(), entrada(), {{7, true, 1_d}, {8, true, 1_d}}, o);
    EXPECT_TRUE(r.estado) << mensaje_de(r.estado);
    ASSERT_EQ(preguntas.size(), 2u);
    EXPECT_EQ(preguntas[0],
              "El trabajador Nombre7 Apellido7 ya tiene una pre-nómina procesada, ¿desea re-calcular "
              "los valores?");
    EXPECT_EQ(lineas_completas(), juntas);

    // Three marked workers and thirty: the same statements.
    auto sentencias = [&](int n) {
        std::vector<FilaPrenominaUtil> marcadas;
        for (int id = 7; id < 7 + n; ++id)
            marcadas.push_back({id, true, Decimal(id * 100)});
        // Lines left from an earlier run would make this one a recalculation for some workers, so
        // they are cleared before the counter is read.
        sql("delete from trab_pre_nomina");
        const qint64 antes = c().sentencias();
        const ResultadoPrenominaVac s = procesar_prenomina_util(c(), entrada(), marcadas);
        EXPECT_TRUE(s.estado) << mensaje_de(s.estado);
        EXPECT_EQ(cuenta_lineas(), n);
        return c().sentencias() - antes;
    };
    const qint64 tres = sentencias(3);
    for (int id = 10; id < 37; ++id)
        empleado(id);
    EXPECT_EQ(sentencias(30), tres);
}

TEST_P(PrenominaUtilidades, QueNoPagaANadieSeRehusaSinDejarNada)
{
    // The process's concept without a formula: every line would be 0.
    empleado(7);
    empleado(8);
    // Worker 8 has a line of 40 in the same process and dates, and the yes below lets the run
    // replace it: the refusal then has something to undo.
    linea_pre(8, 1, concepto_util, "40", {}, proceso_util, QDate(2024, 12, 15), QDate(2024, 12, 15));
    OpcionesPrenominaUtil si;
    si.confirmar_recalculo = [](const QString&) {
        return true;
    };
    sql("update trab_conceptos set formula=null where id_concepto_nomina=?", {concepto_util});
    const std::vector<FilaPrenominaUtil> filas = {{7, true, 500_d}, {8, true, 500_d}};
    const ResultadoPrenominaVac r = procesar_prenomina_util(c(), entrada(), filas, si);
    // The rows are marked and have a base, so the earlier guards let them through. That nobody is
    // paid is known after the calculation, and what it wrote has to be undone.
    ASSERT_FALSE(r.estado);
    EXPECT_EQ(r.estado.error().mensaje(),
              "No hay trabajadores para procesar en la selección\nNingún trabajador marcado tiene utilidades que "
              "pagar: revise el sueldo acumulado (Desde, Hasta) y las fórmulas de los conceptos del proceso.");
    // Worker 8's earlier line, which the run had replaced, is back.
    EXPECT_EQ(cuenta_lineas(), 1);
    // The amount is checked as well as the count, since one line of 0 would also count 1.
    EXPECT_EQ(linea(8, concepto_util)->monto, 40_d);

    // With a formula they are paid.
    sql("update trab_conceptos set formula='TSDOINTV*2' where id_concepto_nomina=?", {concepto_util});
    const ResultadoPrenominaVac pagada = procesar_prenomina_util(c(), entrada(), filas, si);
    ASSERT_TRUE(pagada.estado) << mensaje_de(pagada.estado);
    EXPECT_EQ(pagada.motor.trabajadores_con_monto, 2);
    EXPECT_EQ(linea(7, concepto_util)->monto, 1000_d);
}

TEST_P(PrenominaUtilidades, ConversionDelProcesoEntero)
{
    const QDate pago(2024, 12, 15);
    for (int id : {7, 8, 9})
        trabajador(id);
    // This period ends on the 31st and the lines on the 15th, but it is still the one marked as
    // processed: equal end dates are not needed. The November period is there to stay untouched.
    periodo_calendario(proceso_util, pago, QDate(2024, 12, 31));
    periodo_calendario(proceso_util, QDate(2024, 11, 15), QDate(2024, 11, 30));
    proceso(41);
    concepto(41, "OTRO", 4101);
    // Each column carries a value, so that one lost on the way to trab_nomina makes the count
    // below 0. The 40 in the text has to agree with proceso_util, by which the conversion finds
    // the line.
    sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
        "monto,periodo,anio,dpto,id_par,porc_islr,suc_id,id_prestamo,dolar,id_obr) "
        "values (40,1,7,4001,?,?,2,150.25,12,2024,3,5,1.5,2,6,36.5,4)",
        {pago, pago});
    linea_pre(8, 2, concepto_util, "99", {}, proceso_util, pago, pago);
    linea_pre(9, 1, concepto_util, "50", {}, 41, pago, pago);  // another process
    // Three manual values with different fates: the first goes, as its worker and process are
    // converted; the second is of another process; the third's worker has no line to convert.
    valor_manual(7, proceso_util, "UTIL", concepto_util, "10");
    valor_manual(7, 41, "OTRO", 4101, "20");
    valor_manual(9, proceso_util, "UTIL", concepto_util, "30");  // no line in the process

    // A failure leaves every table as it was.
    auto estado = [&] {
        // One text for four counts: lines in payroll, lines in pre-payroll, periods processed and
        // manual values.
        return QStringLiteral("%1|%2|%3|%4")
            .arg(contar_filas("trab_nomina"))
            .arg(contar_filas("trab_pre_nomina"))
            .arg(contar_filas("trab_proceso_calendario", "procesado<>0"))
            .arg(contar_filas("trab_valor_manual"));
    };
    const QString antes = estado();
    // With the table renamed, clearing the manual values fails, and the other changes have to be
    // undone with it.
    sql("alter table trab_valor_manual rename to trab_valor_manual_x");
    auto r = convertir_utilidades(c(), contexto_de(sesion()), proceso_util, QStringLiteral("UTILIDADES"), pago);
    // Renamed back before estado() is called again, which counts this table.
    sql("alter table trab_valor_manual_x rename to trab_valor_manual");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("Ha sucedido el siguiente error: "))) << mensaje_de(r);
    EXPECT_EQ(estado(), antes);

    r = convertir_utilidades(c(), contexto_de(sesion()), proceso_util, QStringLiteral("UTILIDADES"), pago);
    ASSERT_TRUE(r) << mensaje_de(r);
    // The net is 150.25 + 99 = 249.25: the quantity 2 of the first line does not multiply its
    // amount.
    EXPECT_EQ(r->mensaje,
              "Se convirtió la pre-nómina de UTILIDADES del 15/12/2024 al 15/12/2024: 2 trabajadores, 2 "
              "líneas, neto 249,25");
    EXPECT_EQ(r->lineas, 2);
    EXPECT_EQ(valor_unico(c(),
                          "select count(*) from trab_nomina where id_proceso=40 and id_nomina=1 and "
                          "id_trabajador=7 and id_concepto=4001 and cantidad=2 and monto=150.25 and periodo=12 "
                          "and anio=2024 and dpto=3 and id_par=5 and porc_islr=1.5 and suc_id=2 and "
                          "id_prestamo=6 and dolar=36.5 and id_obr=4")
                  .toInt(),
              1);
    EXPECT_EQ(valor_unico(c(), "select fecha_inicio from trab_nomina where id_trabajador=7").toDate(), pago);
    EXPECT_EQ(valor_unico(c(), "select fecha_fin from trab_nomina where id_trabajador=7").toDate(), pago);
    EXPECT_TRUE(periodo_procesado(proceso_util, pago));
    EXPECT_FALSE(periodo_procesado(proceso_util, QDate(2024, 11, 15)));
    EXPECT_EQ(contar_filas("trab_pre_nomina", "id_proceso=40"), 0);
    EXPECT_EQ(contar_filas("trab_pre_nomina", "id_proceso=41"), 1);
    // Manual values of the converted workers in this process alone.
    EXPECT_EQ(contar_filas("trab_valor_manual", "id_trabajador=7 and id_tipo_nomina=40"), 0);
    EXPECT_EQ(contar_filas("trab_valor_manual", "id_trabajador=7 and id_tipo_nomina=41"), 1);
    EXPECT_EQ(contar_filas("trab_valor_manual", "id_trabajador=9"), 1);
    EXPECT_EQ(auditorias("Convirtió  en Nómina la Pre-Nómina UTILIDADES de la nómina Utilidades del período "
                         "15/12/2024 al 15/12/2024"),
              1);

    // Nothing left to convert: refused, nothing written.
    r = convertir_utilidades(c(), contexto_de(sesion()), proceso_util, QStringLiteral("UTILIDADES"), pago);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), mensaje_sin_lineas());
    EXPECT_EQ(contar_filas("trab_nomina"), 2);
}

TEST(MesAnteriorUtilidades, ElMesCalendarioAnterior)
{
    struct Caso {
        QDate hoy, desde, hasta;
    };
    // January goes back to December of the year before. From 31 March, a day February lacks, the
    // range must still run to the 29th, 2024 being a leap year.
    for (const Caso& k :
         {Caso{{2025, 1, 20}, {2024, 12, 1}, {2024, 12, 31}}, Caso{{2024, 3, 31}, {2024, 2, 1}, {2024, 2, 29}}}) {
        const PeriodoSueldo p = mes_anterior_utilidades(k.hoy);
        EXPECT_EQ(p.desde, k.desde) << k.hoy.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p.hasta, k.hasta) << k.hoy.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace prueba_prenomina_utilidades
