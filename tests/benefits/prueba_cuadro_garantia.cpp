// The quarterly guarantee table on a company database (its rate table
// holding 2011 to 2026): the days credited month by month, the workers
// listed, the statement heading and totals, the years-of-service
// comparison, the storage in the ledger, the manual values of a month, the
// months of unknown salary, what refuses a build before any month (an
// egress before the hire, an opening balance, a year without rates), no
// month after the egress, the opening balance carried as the ledger table
// carries it (its advances earning nothing), no save over a balance loaded
// after the build, and the fixed number of statements of a build.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "bd/conexion.h"
#include "engine/apoyo_tasas.h"
#include "benefits/cuadro_garantia.h"
#include "benefits/cuadro_prestaciones.h"
#include "common/fechas.h"
#include "benefits/dias_adicionales.h"
#include "benefits/literal_c.h"
#include "benefits/prestaciones_lot.h"
#include "benefits/saldos_iniciales.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "support/rechazo.h"
#include "support/resultados.h"

namespace {

constexpr int proceso_garantia = 21;
constexpr int sueldo_garantia = 2101;

class CuadroGarantiaPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        proceso(proceso_garantia);
        concepto(proceso_garantia, "SUELDO", sueldo_garantia, sueldo_integral);
        sql("insert into trab_cargos (id_cargo, descripcion) values (90,'ANALISTA')");
        anios_de_tasa(c(), 2011, 2026, Decimal(12));
    }

    // A worker; `cargo` 0 leaves the position empty.
    void empleado(int id, const QDate& ingreso, int cargo = 90, const QString& condicion = QStringLiteral("Activo"),
                  const QDate& egreso = QDate())
    {
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, fecha_egr, cond_laboral, "
            "tipotrabajador, sueldo, tipocargo, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,?,?,?,?,?,1,3000,?,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             ingreso, egreso.isValid() ? QVariant(egreso) : QVariant(QMetaType(QMetaType::QDate)), condicion,
             cargo ? QVariant(cargo) : QVariant(QMetaType(QMetaType::Int))});
    }

    void sueldo(int id, int mes, int anio, const char* monto)
    {
        const QDate desde(anio, mes, 1);
        linea_nomina(id, proceso_garantia, sueldo_garantia, desde, desde.addMonths(1).addDays(-1), mes, anio, monto);
    }

    void libro(int id, int mes, int anio, const char* dias_manuales)
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, ti_diasm) "
            "values (?,?,?,0,0,?)",
            {id, mes, anio, *Decimal::de_sql(QString::fromLatin1(dias_manuales))});
    }

    static EntradaGarantia entrada(int mes_desde, int anio_desde, int mes_hasta, int anio_hasta)
    {
        EntradaGarantia e;
        e.mes_desde = mes_desde;
        e.anio_desde = anio_desde;
        e.mes_hasta = mes_hasta;
        e.anio_hasta = anio_hasta;
        e.condicion = QStringLiteral("Activo");
        e.orden = OrdenGarantia::Codigo;
        e.hoy = QDate(2025, 1, 1);
        return e;
    }

    // The ledger window's table of one worker.
    static EntradaCuadroPrestaciones libro_de(int id, int mes_desde, int anio_desde, int mes_hasta, int anio_hasta)
    {
        EntradaCuadroPrestaciones l;
        l.mes_desde = mes_desde;
        l.anio_desde = anio_desde;
        l.mes_hasta = mes_hasta;
        l.anio_hasta = anio_hasta;
        l.id_trabajador = id;
        l.metodo_interes = MetodoInteres::Ninguno;
        l.hoy = QDate(2026, 12, 16);
        return l;
    }

    // An opening balance as the file's line gives it, loaded.
    void cargar_saldo(int id, int mes, int anio, int dias, const Decimal& total, const Decimal& anticipos,
                      const Decimal& intereses)
    {
        SaldoInicialPrestaciones s;
        s.linea = 1;
        s.id_trabajador = id;
        s.mes = mes;
        s.anio = anio;
        s.dias = dias;
        s.prestaciones = total;
        s.anticipos = anticipos;
        s.intereses = intereses;
        s.saldo_inicial = true;
        ASSERT_EQ(leido(guardar_saldos_iniciales(c(), {s}, QDate(2026, 12, 16))), 1);
    }

    void construir(const EntradaGarantia& e)
    {
        const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
        ASSERT_TRUE(r) << mensaje_de(r);
        cuadro_ = *r;
    }

    // The guarantee of the worker from 11/2026 to the month of 2026, its
    // interest counted from November; answers its row "Acumulados".
    int garantia_desde_noviembre(int id, int mes_hasta)
    {
        EntradaGarantia g = entrada(11, 2026, mes_hasta, 2026);
        g.id_trabajador = id;
        g.opciones.fecha_interes = QDate(2026, 11, 1);
        construir(g);
        return fila_con(1, QStringLiteral("Acumulados"));
    }

    // The worker's month rows: "mm-yyyy" -> (regular days, extra days).
    std::map<QString, std::pair<double, double>> dias(int id) const
    {
        std::map<QString, std::pair<double, double>> r;
        for (int f = 6; f <= hoja_.filas(); ++f) {
            if (!hoja_.texto(col_id_garantia, f).isEmpty() && hoja_.numero(col_id_garantia, f) == id)
                r[hoja_.texto(1, f)] = {hoja_.numero(12, f), hoja_.numero(14, f)};
        }
        return r;
    }

    int fila_con(int col, const QString& texto, int desde = 1) const
    {
        for (int f = desde; f <= hoja_.filas(); ++f) {
            if (hoja_.texto(col, f) == texto)
                return f;
        }
        return 0;
    }

    Decimal columna_libro(const char* columna, int id, int mes, int anio)
    {
        Consulta q(c(), QStringLiteral("select %1 from trab_intereses where ti_id_trabajador=? and ti_periodo=? "
                                       "and ti_anio=?")
                            .arg(QLatin1String(columna)));
        EXPECT_TRUE(q.ejecutar({id, mes, anio}) && q.siguiente()) << columna;
        return q.decimal(0).value_or(Decimal(-99));
    }

    int filas_libro(int id)
    {
        Consulta q(c(), QStringLiteral("select count(*) from trab_intereses where ti_id_trabajador=?"));
        EXPECT_TRUE(q.ejecutar({id}) && q.siguiente());
        return static_cast<int>(q.entero(0));
    }

    // The process's fortnights of December 2026, the first converted.
    void diciembre_a_medias(int id_proceso)
    {
        for (const auto& [desde, hasta, procesado] : {std::tuple{QDate(2026, 12, 1), QDate(2026, 12, 15), true},
                                                      std::tuple{QDate(2026, 12, 16), QDate(2026, 12, 31), false}})
            sql("insert into trab_proceso_calendario (id_proceso,fecha_desde,fecha_hasta,procesado,periodo,anio,"
                "ult_nomina) values (?,?,?,?,12,2026,0)",
                {id_proceso, desde, hasta, procesado ? c().dialecto().valor_verdadero : 0});
    }

    // José Silva, hired on 15/03/2025 at 130.000,00 a month, his salary
    // history holding it from that day; no payroll processed.
    void jose(const QDate& egreso = QDate())
    {
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, fecha_egr, cond_laboral, "
            "tipotrabajador, sueldo, tipocargo, vendedor, instalador, cobrador, zurdo) "
            "values (15,'15000','JOSE','SILVA',?,?,'Activo',1,130000,90,0,0,0,0)",
            {QDate(2025, 3, 15), egreso.isValid() ? QVariant(egreso) : QVariant(QMetaType(QMetaType::QDate))});
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) "
            "values (15,?,0,130000,'')",
            {QDate(2025, 3, 15)});
    }

    // The months of unknown salary of the build, "MM/YYYY", each worker
    // first as "id NAME".
    static QStringList sin_sueldo(const CuadroGarantia& r)
    {
        QStringList l;
        for (const SueldoDesconocido& t : r.sin_sueldo) {
            l << QString::number(t.id_trabajador) + QLatin1Char(' ') + t.nombre;
            for (const QDate& m : t.meses)
                l << m.toString(QStringLiteral("MM/yyyy"));
        }
        return l;
    }

    Hoja hoja_;
    CuadroGarantia cuadro_;  // what the last construir() left
};
TAZVEL_AMBOS_TIPOS(CuadroGarantiaPrueba);

TEST_P(CuadroGarantiaPrueba, DiasAcreditadosPorMes)
{
    empleado(1, QDate(2013, 6, 20));
    empleado(2, QDate(2011, 9, 15));
    empleado(3, QDate(2013, 1, 10));
    empleado(4, QDate(2011, 1, 10), 0);  // no position: not listed
    const auto r = verReporte(c(), sesion().empresa, entrada(9, 2011, 6, 2016), hoja_, Qt::white);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->trabajadores, 3);
    EXPECT_EQ(r->dia_adicional, true);
    EXPECT_TRUE(dias(4).empty());
    // Left out, but named; chosen by his code as well.
    const QString sin_cargo = QStringLiteral(
        "Estos trabajadores no están en el cuadro: su ficha no tiene un cargo de "
        "la lista de cargos.\n4 Apellido4 Nombre4\nElija su «Cargo Trabajador:»");
    EXPECT_TRUE(r->aviso_sin_cargo.startsWith(sin_cargo)) << r->aviso_sin_cargo;
    EXPECT_TRUE(r->aviso().endsWith(r->aviso_sin_cargo));
    EntradaGarantia solo = entrada(9, 2011, 6, 2016);
    solo.id_trabajador = 4;
    Hoja sola;
    const auto cuatro = verReporte(c(), sesion().empresa, solo, sola, Qt::white);
    ASSERT_TRUE(cuatro) << mensaje_de(cuatro);
    EXPECT_EQ(cuatro->trabajadores, 0);
    EXPECT_TRUE(cuatro->aviso().startsWith(sin_cargo)) << cuatro->aviso();
    using P = std::pair<double, double>;
    const auto uno = dias(1);
    const std::map<QString, P> esperado_uno{
        {"09-2011", {0, 0}}, {"08-2013", {15, 0}}, {"11-2013", {15, 0}}, {"02-2014", {15, 0}}, {"05-2014", {15, 0}},
        {"06-2014", {0, 0}}, {"06-2015", {0, 0}},  {"08-2015", {17, 0}}, {"05-2016", {15, 0}}, {"06-2016", {0, 4}},
    };
    for (const auto& [mes, v] : esperado_uno)
        EXPECT_EQ(uno.at(mes), v) << mes.toStdString();
    EXPECT_EQ(hoja_.numero(15, fila_con(1, QStringLiteral("06-2016"))), 4);
    EXPECT_EQ(uno.size(), 58u);
    const auto dos = dias(2);
    const std::map<QString, P> esperado_dos{
        {"12-2011", {0, 0}}, {"01-2012", {5, 0}}, {"02-2012", {5, 0}},  {"03-2012", {5, 0}},  {"04-2012", {5, 0}},
        {"05-2012", {0, 0}}, {"06-2012", {0, 0}}, {"07-2012", {15, 0}}, {"10-2012", {15, 0}},
    };
    for (const auto& [mes, v] : esperado_dos)
        EXPECT_EQ(dos.at(mes), v) << mes.toStdString();
    // Hired in January 2013: the two days of January 2015 join March; the
    // four of January 2016 are dropped in February.
    const auto tres = dias(3);
    EXPECT_EQ(tres.at("03-2015"), P(17, 0));
    EXPECT_EQ(tres.at("02-2016"), P(0, 0));
    EXPECT_EQ(tres.at("03-2016"), P(15, 0));
    // Complete: locked; the worker id hidden.
    EXPECT_TRUE(hoja_.columna_oculta(col_id_garantia));
}

TEST_P(CuadroGarantiaPrueba, LiquidacionYDiasManuales)
{
    empleado(1, QDate(2013, 6, 20));
    EntradaGarantia e = entrada(1, 2014, 4, 2014);
    e.opciones.fecha_liquidacion = QDate(2014, 3, 15);
    construir(e);
    EXPECT_EQ(dias(1).at("03-2014").first, 15);
    EXPECT_EQ(dias(1).at("02-2014").first, 15);
    // Manual days in January and June 2014: from July the quarters are
    // January, April, July and October (the lowest month number first).
    libro(1, 1, 2014, "5");
    libro(1, 6, 2014, "3");
    construir(entrada(7, 2014, 12, 2014));
    const auto d = dias(1);
    EXPECT_EQ(d.at("07-2014").first, 15);
    EXPECT_EQ(d.at("08-2014").first, 0);
    EXPECT_EQ(d.at("10-2014").first, 15);
    EXPECT_EQ(d.at("11-2014").first, 0);
    const auto ultima = ultima_modificacion(c(), 1, QDate(2025, 1, 1));
    ASSERT_TRUE(ultima);
    EXPECT_EQ(*ultima, QDate(2014, 1, 1));
    EXPECT_EQ(*ultima_modificacion(c(), 2, QDate(2025, 1, 1)), QDate(2025, 1, 1));
}

TEST_P(CuadroGarantiaPrueba, SinTrabajadoresSoloElEncabezado)
{
    empleado(1, QDate(2013, 6, 20));
    EntradaGarantia e = entrada(1, 2014, 4, 2014);
    e.condicion = QStringLiteral("Liquidado");
    construir(e);
    EXPECT_EQ(hoja_.filas(), 5);
    EXPECT_EQ(hoja_.texto(1, 4), QStringLiteral("Garantía de Literales A y B"));
}

TEST_P(CuadroGarantiaPrueba, RelacionDeSueldosYTotales)
{
    empleado(1, QDate(2013, 6, 20));
    sueldo(1, 8, 2013, "3000");
    construir(entrada(8, 2013, 8, 2013));
    const char* etiquetas[] = {
        "Apellido y Nombre:", "Cedula de Identidad:", "F. Ingreso:", "F. Egreso:", "Tiempo de Servicio:", "Cargo:",
        "Ult. Sueldo:"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(hoja_.texto(1, 6 + i), QString::fromUtf8(etiquetas[i]));
    EXPECT_EQ(hoja_.texto(3, 6), QStringLiteral("Apellido1 Nombre1"));
    EXPECT_EQ(hoja_.texto(3, 9), QString());
    EXPECT_EQ(hoja_.texto(3, 11), QStringLiteral("ANALISTA"));
    EXPECT_EQ(hoja_.numero(3, 12), 3000);
    EXPECT_EQ(hoja_.texto(1, 13), QStringLiteral("Relación de Sueldos Mensual"));
    ASSERT_NE(hoja_.union_en(1, 13), nullptr);
    EXPECT_EQ(hoja_.union_en(1, 13)->columnas, 4);
    const QStringList primera{"Salario", "",      "Alicuota",     "Días",      "Alicuota", "Salario",
                              "Salario", "N° de", "Salario Prom", "Días",      "Total de", "Garantia de",
                              "Tasa de", "Total", "(-)",          "Prestación"};
    const QStringList segunda{"Periodo",      "Días/Mes",  "Devengado", "Bono",        "Diario",
                              "Utilidad",     "Utilidad",  "Bono Vac",  "B.VAC.",      "Integral",
                              "Int. Prom",    "Días",      "",          "Adicionales", "Días+Adic",
                              "Prestaciones", "Interes %", "Intereses", "Adelantos",   "Acumulada"};
    for (int c = 5; c <= 20; ++c)
        EXPECT_EQ(hoja_.texto(c, 13), primera[c - 5]) << c;
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(hoja_.texto(c, 14), segunda[c - 1]) << c;
    // One month row: every total equals it; column 20 the last balance.
    EXPECT_EQ(hoja_.texto(1, 15), QStringLiteral("08-2013"));
    EXPECT_EQ(hoja_.numero(3, 15), 3000);
    EXPECT_EQ(hoja_.numero(12, 15), 15);
    EXPECT_EQ(hoja_.texto(1, 16), QStringLiteral("Totales :"));
    EXPECT_EQ(hoja_.ver(3, 16).formula(), QStringLiteral("sum(C15:C15)"));
    EXPECT_EQ(hoja_.ver(20, 16).formula(), QStringLiteral("sum(T15:T15)"));
    for (int c = 3; c <= 20; ++c)
        EXPECT_EQ(hoja_.numero(c, 16), hoja_.numero(c, 15)) << c;
    EXPECT_TRUE(hoja_.ver(2, 16).formula().isEmpty());
    EXPECT_EQ(hoja_.filas(), 17);
    // Two months: the sums run over both, column 20 the last one only.
    sueldo(1, 9, 2013, "3000");
    construir(entrada(8, 2013, 9, 2013));
    EXPECT_EQ(hoja_.ver(16, 17).formula(), QStringLiteral("sum(P15:P16)"));
    EXPECT_EQ(hoja_.ver(20, 17).formula(), QStringLiteral("sum(T16:T16)"));
    EXPECT_EQ(hoja_.numero(20, 17), hoja_.numero(20, 16));
    EXPECT_EQ(hoja_.numero(3, 17), 6000);
}

TEST_P(CuadroGarantiaPrueba, ComparativoLiteralC)
{
    empleado(1, QDate(2012, 7, 1));
    sueldo(1, 12, 2018, "3000");
    sueldo(1, 1, 2019, "3000");
    const struct {
        QDate liquidacion;
        int mes;
        int anio;
        int dias;
    } casos[] = {{QDate(2018, 12, 31), 12, 2018, 180}, {QDate(2019, 1, 1), 1, 2019, 210}};
    for (const auto& caso : casos) {
        EntradaGarantia e = entrada(caso.mes, caso.anio, caso.mes, caso.anio);
        e.opciones.fecha_liquidacion = caso.liquidacion;
        e.literal_c = true;
        construir(e);
        const int mes = fila_con(1, texto_mes_garantia(QDate(caso.anio, caso.mes, 1)));
        const int titulo = fila_con(1, QStringLiteral("Cuadro Comparativo Art. 142 Literal C"));
        ASSERT_EQ(titulo, mes + 3);
        const auto integral = hoja_.decimal(10, mes);
        ASSERT_TRUE(integral);
        EXPECT_EQ(hoja_.texto(1, titulo + 3), QStringLiteral("Salario Integral:"));
        EXPECT_EQ(hoja_.decimal(4, titulo + 3), integral);
        EXPECT_EQ(hoja_.texto(1, titulo + 4), QStringLiteral("Días:"));
        EXPECT_EQ(hoja_.numero(4, titulo + 4), caso.dias);
        EXPECT_EQ(hoja_.texto(1, titulo + 5), QStringLiteral("Monto:"));
        EXPECT_EQ(hoja_.decimal(4, titulo + 5), Decimal(caso.dias) * *integral);
        EXPECT_EQ(hoja_.texto(1, titulo + 6), QStringLiteral("."));
        EXPECT_TRUE(hoja_.salto_fila(titulo + 6));
        EXPECT_EQ(hoja_.filas(), titulo + 6);
    }
    // Without a liquidation date the build stops after the block's title.
    EntradaGarantia e = entrada(12, 2018, 12, 2018);
    e.literal_c = true;
    const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              QStringLiteral("Indique la fecha de liquidación para el cuadro comparativo Literal C"));
    EXPECT_EQ(hoja_.texto(1, hoja_.filas() - 1), QStringLiteral("Cuadro Comparativo Art. 142 Literal C"));
    EXPECT_NE(fila_con(1, QStringLiteral("12-2018")), 0);
}

TEST_P(CuadroGarantiaPrueba, GuardarEnElLibro)
{
    empleado(1, QDate(2012, 7, 1));
    sueldo(1, 10, 2018, "3000");
    sueldo(1, 11, 2018, "3100");
    // A month outside the range, stored before.
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones) "
        "values (1,1,2017,15,10)");
    EntradaGarantia e = entrada(10, 2018, 11, 2018);
    e.opciones.fecha_liquidacion = QDate(2018, 12, 31);
    e.opciones.fecha_interes = QDate(2018, 1, 1);
    e.literal_c = true;
    construir(e);
    // Without the comparison the Literal C figures stay as they are.
    {
        EntradaGarantia sin = e;
        sin.literal_c = false;
        Hoja h;
        const auto r = verReporte(c(), sesion().empresa, sin, h, Qt::white);
        ASSERT_TRUE(r) << mensaje_de(r);
        const auto g = guardar_garantia(c(), *r);
        ASSERT_TRUE(g) << mensaje_de(g);
        EXPECT_EQ(*g, 2);
        EXPECT_EQ(columna_libro("ti_diaslc", 1, 1, 2017), Decimal());
        EXPECT_EQ(columna_libro("ti_diasm", 1, 10, 2018), Decimal(-1));
        EXPECT_EQ(columna_libro("ti_prestacionesm", 1, 10, 2018), Decimal(-1));
    }
    // Manual values entered after the build: the table built before them is
    // not stored; built again it is, and they are kept.
    sql("update trab_intereses set ti_diasm=4,ti_prestacionesm=0 where ti_id_trabajador=1 and ti_periodo=11");
    EXPECT_TRUE(rechazo_de(guardar_garantia(c(), cuadro_))
                    .contains(QStringLiteral("1 Apellido1 Nombre1: se guardaron «Días Adicionales» en 11/2018 después "
                                             "de construir el cuadro; 11/2018: días 0 → 4")));
    construir(e);
    const auto g = guardar_garantia(c(), cuadro_);
    ASSERT_TRUE(g) << mensaje_de(g);
    EXPECT_EQ(*g, 2);
    EXPECT_EQ(filas_libro(1), 3);
    const int oct = fila_con(1, QStringLiteral("10-2018"));
    const int nov = fila_con(1, QStringLiteral("11-2018"));
    EXPECT_EQ(columna_libro("ti_dias", 1, 10, 2018), *hoja_.decimal(12, oct));
    EXPECT_EQ(columna_libro("ti_prestaciones", 1, 11, 2018), redondear(*hoja_.decimal(16, nov), 2, Redondeo::MitadPar));
    EXPECT_EQ(columna_libro("ti_acum_prestaciones", 1, 11, 2018),
              redondear(*hoja_.decimal(20, nov), 2, Redondeo::MitadPar));
    EXPECT_EQ(columna_libro("ti_int_mensual", 1, 11, 2018), redondear(*hoja_.decimal(18, nov), 2, Redondeo::MitadPar));
    EXPECT_EQ(columna_libro("ti_diasm", 1, 11, 2018), Decimal(4));
    EXPECT_EQ(columna_libro("ti_prestacionesm", 1, 11, 2018), Decimal());
    // The comparison's days and amount on every ledger row of the worker.
    const int dias_lc = fila_con(1, QStringLiteral("Días:"));
    for (const auto& [mes, anio] : {std::pair{1, 2017}, std::pair{10, 2018}, std::pair{11, 2018}}) {
        EXPECT_EQ(columna_libro("ti_diaslc", 1, mes, anio), Decimal(180));
        EXPECT_EQ(columna_libro("ti_montolc", 1, mes, anio),
                  redondear(*hoja_.decimal(4, dias_lc + 1), 5, Redondeo::MitadPar));
    }
}

// An opening balance of 400.000,00 and 20.000,00 of interest at 10/2026,
// rates at 12 %; the worker credits no days in November and December. The
// guarantee from November with its interest from November and the ledger
// window's table from November both go on from it: each stores November's
// balance as the opening 420.000,00 plus the interest its rule works on
// it, and December's interest on November's balance.
TEST_P(CuadroGarantiaPrueba, ElSaldoInicialPasaALaGarantiaComoAlLibro)
{
    anios_de_tasa(c(), 2026, 2026, Decimal(12));
    sql("update empresa set emp_bono_vac_ley=15");
    empleado(7, QDate(2025, 2, 15));  // his quarter months are 4, 7, 10 and 1
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, ti_prestamo, "
        "ti_int_mensual, ti_acum_prestaciones, ti_esi) values (7,10,2026,0,400000,0,20000,420000,?)",
        {c().dialecto().valor_verdadero});
    const auto guardados = [this] {
        std::vector<QString> r;
        for (int mes : {11, 12}) {
            for (const char* columna : {"ti_int_mensual", "ti_acum_prestaciones"})
                r.push_back(formatear_monto(columna_libro(columna, 7, mes, 2026)));
        }
        return r;
    };

    const int acumulados = garantia_desde_noviembre(7, 12);
    ASSERT_GT(acumulados, 0);
    EXPECT_EQ(fila_con(1, QStringLiteral("11-2026")), acumulados + 1);
    EXPECT_EQ(hoja_.decimal(20, acumulados), Decimal(420000));
    ASSERT_TRUE(guardar_garantia(c(), cuadro_));
    // 420.000,00 x 30 / 365 x 12 %, then on 424.142,47.
    EXPECT_EQ(guardados(), (std::vector<QString>{QStringLiteral("4.142,47"), QStringLiteral("424.142,47"),
                                                 QStringLiteral("4.183,32"), QStringLiteral("428.325,79")}));

    Hoja libro;
    const auto cuadro = verReporte(c(), sesion().empresa, libro_de(7, 11, 2026, 12, 2026), libro, Qt::white);
    ASSERT_TRUE(cuadro) << mensaje_de(cuadro);
    ASSERT_TRUE(guardar_cuadro_prestaciones(c(), *cuadro));
    // 420.000,00 x 12 % / 12, then on 424.200,00.
    EXPECT_EQ(guardados(), (std::vector<QString>{QStringLiteral("4.200,00"), QStringLiteral("424.200,00"),
                                                 QStringLiteral("4.242,00"), QStringLiteral("428.442,00")}));
}

// A balance of 100.000,00 with 60.000,00 of advances and 2.000,00 of
// interest at 10/2026, rates at 12 %: both tables open November on
// 42.000,00 (the ledger beside its 40.000,00 of benefits less advances) and
// work November's interest on it, whether the balance was loaded now or
// stored by an earlier load as its total plus its interest.
TEST_P(CuadroGarantiaPrueba, LosAnticiposDelSaldoInicialNoGananIntereses)
{
    anios_de_tasa(c(), 2026, 2026, Decimal(12));
    sql("update empresa set emp_bono_vac_ley=15");
    empleado(7, QDate(2025, 2, 15));  // no days in November
    for (bool cargado : {true, false}) {
        SCOPED_TRACE(cargado ? "cargado" : "guardado antes");
        sql("delete from trab_intereses");
        if (cargado) {
            cargar_saldo(7, 10, 2026, 0, Decimal(100000), Decimal(60000), Decimal(2000));
            EXPECT_EQ(columna_libro("ti_acum_prestaciones", 7, 10, 2026), Decimal(42000));
        } else {
            sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
                "ti_prestamo, ti_int_mensual, ti_acum_prestaciones, ti_esi) "
                "values (7,10,2026,0,100000,60000,2000,102000,?)",
                {c().dialecto().valor_verdadero});
        }
        const int acumulados = garantia_desde_noviembre(7, 11);
        ASSERT_GT(acumulados, 0);
        EXPECT_EQ(hoja_.decimal(19, acumulados), Decimal(60000));
        EXPECT_EQ(hoja_.decimal(20, acumulados), Decimal(42000));
        // 42.000,00 x 30 / 365 x 12 %.
        EXPECT_EQ(hoja_.decimal(18, acumulados + 1), 414.25_d);
        ASSERT_TRUE(verReporte(c(), sesion().empresa, libro_de(7, 11, 2026, 11, 2026), hoja_, Qt::white));
        const int apertura = fila_con(6, QStringLiteral("Acumulados"));
        ASSERT_GT(apertura, 0);
        EXPECT_EQ(hoja_.decimal(12, apertura), Decimal(40000));
        EXPECT_EQ(hoja_.decimal(15, apertura), Decimal(42000));
        // 42.000,00 x 12 % / 12.
        EXPECT_EQ(hoja_.decimal(14, apertura + 1), Decimal(420));
    }
}

// Tables of 01-12/2020 on screen when the worker's opening balance of
// 06/2020 (200 days, 80.000,00, 500,00 of interest) is loaded: neither
// table's save writes over it or before it, nor do a month's manual values;
// the balance stays as loaded. Built again from July, the table is stored.
TEST_P(CuadroGarantiaPrueba, UnCuadroAnteriorAlSaldoInicialNoSeGuarda)
{
    sql("update empresa set emp_bono_vac_ley=15");
    empleado(1, QDate(2012, 7, 1));
    for (int mes = 1; mes <= 12; ++mes)
        sueldo(1, mes, 2020, "3000");
    EntradaGarantia g = entrada(1, 2020, 12, 2020);
    g.opciones.fecha_interes = QDate(2020, 1, 1);
    construir(g);
    Hoja libro;
    const auto cuadro = verReporte(c(), sesion().empresa, libro_de(1, 1, 2020, 12, 2020), libro, Qt::white);
    ASSERT_TRUE(cuadro) << mensaje_de(cuadro);
    ASSERT_FALSE(cuadro->filas.empty());
    cargar_saldo(1, 6, 2020, 200, Decimal(80000), Decimal(), Decimal(500));

    const QString nombra = QStringLiteral(
        "\n1 Apellido1 Nombre1: saldo inicial de 06/2020; el cuadro desde 01/2020\nElija como periodo "
        "inicial («Desde:») 07/2020, el mes siguiente al saldo inicial.");
    for (const QString& dice :
         {rechazo_de(verificar_guardar_garantia(c(), cuadro_)), rechazo_de(guardar_garantia(c(), cuadro_)),
          rechazo_de(guardar_cuadro_prestaciones(c(), *cuadro))}) {
        EXPECT_TRUE(
            dice.startsWith(QStringLiteral("No se guardó el cuadro: se calculó antes de que se cargara el "
                                           "saldo inicial de prestaciones")))
            << dice;
        EXPECT_TRUE(dice.endsWith(nombra)) << dice;
    }
    ValoresDiasAdicionales v;
    v.dias = Decimal(5);
    for (int mes : {3, 6})
        EXPECT_TRUE(
            rechazo_de(guardar_dias_adicionales(c(), 1, QDate(2020, mes, 1), v))
                .startsWith(
                    QStringLiteral("No se guardaron los valores del mes %1/2020").arg(mes, 2, 10, QLatin1Char('0'))));
    EXPECT_EQ(filas_libro(1), 1);
    const std::pair<const char*, Decimal> saldo[] = {{"ti_dias", Decimal(200)},
                                                     {"ti_prestaciones", Decimal(80000)},
                                                     {"ti_int_mensual", Decimal(500)},
                                                     {"ti_acum_prestaciones", Decimal(80500)},
                                                     {"ti_diasm", Decimal(-1)}};
    for (const auto& [columna, valor] : saldo)
        EXPECT_EQ(columna_libro(columna, 1, 6, 2020), valor) << columna;
    EXPECT_NE(columna_libro("ti_esi", 1, 6, 2020), Decimal());

    g = entrada(7, 2020, 12, 2020);
    g.opciones.fecha_interes = QDate(2020, 1, 1);
    construir(g);
    EXPECT_EQ(leido(guardar_garantia(c(), cuadro_)), 6);
    EXPECT_EQ(filas_libro(1), 7);
}

// Tomás's guarantee and ledger table of 11/2026 on screen when his opening
// balance of 10/2026 (60.000,00 and 1.000,00 of interest) is loaded, or
// changed: neither save writes anything, each naming him and the balance;
// built again, each stores November on the balance, 12 % on 61.000,00.
TEST_P(CuadroGarantiaPrueba, UnCuadroSobreUnLibroQueCambioNoSeGuarda)
{
    anios_de_tasa(c(), 2026, 2026, Decimal(12));
    sql("update empresa set emp_bono_vac_ley=15");
    empleado(7, QDate(2025, 2, 15));  // no days in November
    sueldo(7, 11, 2026, "130000");
    const auto libro_noviembre = [this] {
        const auto r = verReporte(c(), sesion().empresa, libro_de(7, 11, 2026, 11, 2026), hoja_, Qt::white);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r ? *r : CuadroPrestaciones{};
    };
    const QString que = QStringLiteral(
        "No se guardó el cuadro: el libro de prestaciones de estos trabajadores cambió antes del primer mes del "
        "cuadro, y el cuadro parte de lo que había al construirlo.\n7 Apellido7 Nombre7: ");
    struct Caso {
        const char* cambio;  // empty: the balance loaded
        QString dice;
    } casos[] = {
        {"", QStringLiteral("se cargó el saldo inicial de 10/2026 después de construir el cuadro: véalo de nuevo")},
        {"update trab_intereses set ti_int_mensual=2000 where ti_id_trabajador=7",
         QStringLiteral("cambió el saldo inicial de 10/2026 después de construir el cuadro: véalo de nuevo")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cambio);
        garantia_desde_noviembre(7, 11);
        const CuadroPrestaciones libro = libro_noviembre();
        if (*k.cambio)
            sql(QString::fromLatin1(k.cambio));
        else
            cargar_saldo(7, 10, 2026, 0, Decimal(60000), Decimal(), Decimal(1000));
        for (const QString& dice :
             {rechazo_de(verificar_guardar_garantia(c(), cuadro_)), rechazo_de(guardar_garantia(c(), cuadro_)),
              rechazo_de(guardar_cuadro_prestaciones(c(), libro))})
            EXPECT_EQ(dice, que + k.dice);
        EXPECT_EQ(filas_libro(7), 1);
    }
    sql("update trab_intereses set ti_int_mensual=1000 where ti_id_trabajador=7");
    // 61.000,00 x 30 / 365 x 12 %.
    garantia_desde_noviembre(7, 11);
    ASSERT_EQ(leido(guardar_garantia(c(), cuadro_)), 1);
    EXPECT_EQ(columna_libro("ti_acum_prestaciones", 7, 11, 2026), 61601.64_d);
    // 61.000,00 x 12 % / 12.
    ASSERT_EQ(leido(guardar_cuadro_prestaciones(c(), libro_noviembre())), 1);
    EXPECT_EQ(columna_libro("ti_acum_prestaciones", 7, 11, 2026), 61610_d);
}

// Pedro's December 2026 credits 15 days (his quarters December, March,
// June and September); his fortnightly payroll converted to the 15th: the
// month's salary is not known yet, named with the fortnight missing, and
// the table is not stored. The second fortnight converted: valued, stored.
TEST_P(CuadroGarantiaPrueba, MesConSuNominaAMediasNoSeValora)
{
    empleado(8, QDate(2024, 10, 1));
    diciembre_a_medias(proceso_garantia);
    linea_nomina(8, proceso_garantia, sueldo_garantia, {2026, 12, 1}, {2026, 12, 15}, 12, 2026, "1500");
    const EntradaGarantia e = entrada(12, 2026, 12, 2026);
    construir(e);
    EXPECT_EQ(sin_sueldo(cuadro_), (QStringList{"8 Apellido8 Nombre8", "12/2026"}));
    const QString linea = QStringLiteral("\n8 Apellido8 Nombre8: 12/2026 (16/12/2026 - 31/12/2026 sin convertir)\n");
    EXPECT_TRUE(cuadro_.aviso_sin_sueldo.contains(linea)) << cuadro_.aviso_sin_sueldo;
    EXPECT_TRUE(rechazo_de(guardar_garantia(c(), cuadro_)).contains(linea));
    EXPECT_EQ(filas_libro(8), 0);

    linea_nomina(8, proceso_garantia, sueldo_garantia, {2026, 12, 16}, {2026, 12, 31}, 12, 2026, "1500");
    sql("update trab_proceso_calendario set procesado=?", {c().dialecto().valor_verdadero});
    construir(e);
    EXPECT_TRUE(cuadro_.sin_sueldo.empty());
    EXPECT_EQ(hoja_.decimal(3, fila_con(1, QStringLiteral("12-2026")), 2), Decimal(3000));
    EXPECT_EQ(leido(guardar_garantia(c(), cuadro_)), 1);
}

TEST_P(CuadroGarantiaPrueba, UnFalloAMitadNoGuardaNada)
{
    empleado(1, QDate(2012, 7, 1));
    empleado(2, QDate(2012, 7, 1));
    construir(entrada(10, 2018, 11, 2018));
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "trab_intereses", QStringLiteral("new.ti_id_trabajador=2")));
    EXPECT_FALSE(guardar_garantia(c(), cuadro_));
    EXPECT_EQ(filas_libro(1), 0);
}

TEST_P(CuadroGarantiaPrueba, ValoresManualesDelMes)
{
    empleado(1, QDate(2012, 7, 1));
    const QDate mes(2018, 9, 1);
    auto v = cargar_dias_adicionales(c(), 1, mes);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->dias, Decimal(-1));
    EXPECT_EQ(v->prestaciones, Decimal(-1));
    EXPECT_EQ(v->sueldo_integral, Decimal());
    sueldo(1, 9, 2018, "3000");
    construir(entrada(9, 2018, 9, 2018));
    ASSERT_TRUE(guardar_garantia(c(), cuadro_));
    ValoresDiasAdicionales m;
    m.dias = *Decimal::de_sql(QStringLiteral("2.5"));
    m.prestaciones = Decimal(-1);
    m.sueldo_integral = Decimal(120);
    ASSERT_TRUE(guardar_dias_adicionales(c(), 1, mes, m));
    EXPECT_EQ(filas_libro(1), 1);
    EXPECT_EQ(columna_libro("ti_diasm", 1, 9, 2018), m.dias);
    EXPECT_EQ(columna_libro("ti_dias", 1, 9, 2018), Decimal());
    EXPECT_EQ(columna_libro("ti_prestaciones", 1, 9, 2018), Decimal());
    v = cargar_dias_adicionales(c(), 1, mes);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->dias, m.dias);
    EXPECT_EQ(v->sueldo_integral, Decimal(120));
    // The table takes the manual days; -1 gives the computed ones back.
    construir(entrada(9, 2018, 9, 2018));
    EXPECT_EQ(dias(1).at("09-2018").first, 2.5);
    m.dias = Decimal(-1);
    ASSERT_TRUE(guardar_dias_adicionales(c(), 1, mes, m));
    construir(entrada(9, 2018, 9, 2018));
    EXPECT_EQ(dias(1).at("09-2018").first, 15);
    // Both ways of writing the month.
    EXPECT_EQ(leer_seleccion_dias(QStringLiteral("25;03-2013"))->mes, QDate(2013, 3, 1));
    EXPECT_EQ(leer_seleccion_dias(QStringLiteral("25;03/2013"))->id_trabajador, 25);
    EXPECT_FALSE(leer_seleccion_dias(QStringLiteral("25")));
}

TEST_P(CuadroGarantiaPrueba, ValoresManualesQueLasColumnasGuardan)
{
    // Days and the average integral salary are double(10,2), the guarantee
    // double(15,5).
    empleado(1, QDate(2012, 7, 1));
    const QDate mes(2018, 9, 1);
    enum Campo { dias_m, prestaciones_m, sueldo_m };
    const struct {
        Campo campo;
        Decimal valor;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {dias_m, 99999999.99_d, ""},
        {prestaciones_m, 9999999999.99999_d, ""},
        {sueldo_m, 99999999.99_d, ""},
        {dias_m, 100000000_d, "El campo Días Prestaciones admite hasta 99.999.999,99"},
        {prestaciones_m, 10000000000_d, "El campo Total Prestaciones admite hasta 9.999.999.999,99999"},
        {sueldo_m, 100000000_d, "El campo Salario Integral Promedio admite hasta 99.999.999,99"},
        {sueldo_m, 1500.505_d, "El campo Salario Integral Promedio admite 2 decimales"},
        {sueldo_m, -1_d, "El campo Salario Integral Promedio «-1» no puede ser negativo"},
    };
    const char* columnas[] = {"ti_diasm", "ti_prestacionesm", "ti_si"};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor.texto_sql().toStdString());
        ValoresDiasAdicionales v;
        (k.campo == dias_m ? v.dias : k.campo == prestaciones_m ? v.prestaciones : v.sueldo_integral) = k.valor;
        const auto r = guardar_dias_adicionales(c(), 1, mes, v);
        if (*k.rechazo) {
            EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.rechazo));
            EXPECT_EQ(filas_libro(1), 0);
            continue;
        }
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(columna_libro(columnas[k.campo], 1, 9, 2018), k.valor);
        sql("delete from trab_intereses");
    }
}

TEST_P(CuadroGarantiaPrueba, MesesSinSueldoConocido)
{
    jose();
    const EntradaGarantia e = entrada(3, 2025, 11, 2026);
    auto construir_jose = [&] {
        const auto r = verReporte(c(), sesion().empresa, e, hoja_, Qt::white);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r ? *r : CuadroGarantia{};
    };
    // No payroll: every quarter month credits 15 days at 0; the table says
    // so and is not stored.
    const QStringList trimestres{"05/2025", "08/2025", "11/2025", "02/2026", "05/2026", "08/2026", "11/2026"};
    CuadroGarantia r = construir_jose();
    EXPECT_EQ(sin_sueldo(r), QStringList{"15 SILVA JOSE"} + trimestres);
    EXPECT_TRUE(
        r.aviso_sin_sueldo.contains(QStringLiteral("15 SILVA JOSE: 05/2025, 08/2025, 11/2025, 02/2026, "
                                                   "05/2026, 08/2026, 11/2026")));
    EXPECT_TRUE(r.aviso_sin_sueldo.contains(QStringLiteral("«Salario Integral Promedio»")));
    EXPECT_TRUE(r.aviso_sin_sueldo.contains(QStringLiteral("«Total Prestaciones»")));
    // Months before the company used the program: the opening balance.
    EXPECT_TRUE(r.aviso_sin_sueldo.endsWith(QLatin1Char('\n') + texto_saldo_inicial()));
    auto g = guardar_garantia(c(), r);
    ASSERT_FALSE(g);
    EXPECT_TRUE(g.error().es_regla());
    EXPECT_TRUE(g.error().mensaje().startsWith(QStringLiteral(
        "No se guardó el cuadro: no se conoce el sueldo de estos meses.\n15 SILVA JOSE: 05/2025, 08/2025,")));
    EXPECT_TRUE(g.error().mensaje().endsWith(QLatin1Char('\n') + texto_saldo_inicial()));
    EXPECT_EQ(filas_libro(15), 0);
    // After his egress in August 2026, November is not asked for.
    sql("update trabajador set fecha_egr=? where id_trabajador=15", {QDate(2026, 8, 20)});
    r = construir_jose();
    EXPECT_EQ(sin_sueldo(r), QStringList{"15 SILVA JOSE"} + trimestres.mid(0, 6));
    g = guardar_garantia(c(), r);
    ASSERT_FALSE(g);
    EXPECT_TRUE(g.error().mensaje().contains(QStringLiteral("05/2026, 08/2026\n")));
    // Nor does a month after it take values by hand.
    ValoresDiasAdicionales despues;
    despues.sueldo_integral = Decimal(5000);
    EXPECT_EQ(rechazo_de(guardar_dias_adicionales(c(), 15, QDate(2026, 9, 1), despues)),
              QStringLiteral("No se guardaron los valores del mes 09/2026: es posterior al egreso del trabajador "
                             "(20/08/2026), cuando ya no prestaba servicio."));
    EXPECT_EQ(filas_libro(15), 0);
    sql("update trabajador set fecha_egr=null where id_trabajador=15");
    // A daily integral salary entered for each month (its row inserted)
    // values all but the third month of service, which takes its own.
    ValoresDiasAdicionales v;
    v.sueldo_integral = Decimal(5000);
    for (const QString& m : trimestres)
        ASSERT_TRUE(guardar_dias_adicionales(c(), 15, QDate::fromString(m, QStringLiteral("MM/yyyy")), v));
    EXPECT_EQ(filas_libro(15), 7);
    for (const char* columna : {"ti_dias", "ti_prestaciones", "ti_prestamo", "ti_int_mensual", "ti_acum_prestaciones",
                                "ti_diaslc", "ti_montolc"})
        EXPECT_EQ(columna_libro(columna, 15, 8, 2025), Decimal()) << columna;
    EXPECT_EQ(columna_libro("ti_diasm", 15, 8, 2025), Decimal(-1));
    EXPECT_EQ(columna_libro("ti_prestacionesm", 15, 8, 2025), Decimal(-1));
    EXPECT_EQ(columna_libro("ti_si", 15, 8, 2025), Decimal(5000));
    r = construir_jose();
    EXPECT_EQ(sin_sueldo(r), (QStringList{"15 SILVA JOSE", "05/2025"}));
    EXPECT_EQ(hoja_.decimal(16, fila_con(1, QStringLiteral("08-2025"))), Decimal(75000));
    EXPECT_FALSE(guardar_garantia(c(), r));
    // A guarantee of 0 entered by hand is known.
    v.prestaciones = Decimal();
    ASSERT_TRUE(guardar_dias_adicionales(c(), 15, QDate(2025, 5, 1), v));
    r = construir_jose();
    EXPECT_TRUE(r.sin_sueldo.empty());
    EXPECT_TRUE(r.aviso_sin_sueldo.isEmpty());
    g = guardar_garantia(c(), r);
    ASSERT_TRUE(g) << mensaje_de(g);
    EXPECT_EQ(*g, 21);
    EXPECT_EQ(columna_libro("ti_prestaciones", 15, 11, 2026), Decimal(75000));
    EXPECT_EQ(columna_libro("ti_si", 15, 11, 2026), Decimal(5000));
    EXPECT_EQ(columna_libro("ti_prestacionesm", 15, 5, 2025), Decimal());
}

// Hired on 01/07/2012 (his quarters March, June, September and December),
// gone on 15/06/2018, his payroll processed through June.
TEST_P(CuadroGarantiaPrueba, NadaTrasElMesDeEgreso)
{
    empleado(1, QDate(2012, 7, 1), 90, QStringLiteral("Activo"), QDate(2018, 6, 15));
    for (int mes = 1; mes <= 6; ++mes)
        sueldo(1, mes, 2018, "3000");
    EntradaGarantia e = entrada(1, 2018, 12, 2018);
    e.opciones.fecha_interes = QDate(2018, 1, 1);
    construir(e);
    const auto meses = dias(1);
    QStringList periodos;
    for (const auto& [mes, d] : meses)
        periodos << mes;
    EXPECT_EQ(periodos, (QStringList{"01-2018", "02-2018", "03-2018", "04-2018", "05-2018", "06-2018"}));
    EXPECT_EQ(meses.at("06-2018").first, 15);
    EXPECT_EQ(hoja_.texto(1, fila_con(1, QStringLiteral("06-2018")) + 1), QStringLiteral("Totales :"));
    // His service time ends when he left, not today.
    EXPECT_EQ(hoja_.texto(3, fila_con(1, QStringLiteral("Tiempo de Servicio:"))),
              texto_antiguedad(QDate(2012, 7, 1), QDate(2018, 6, 15)));
    const auto g = guardar_garantia(c(), cuadro_);
    ASSERT_TRUE(g) << mensaje_de(g);
    EXPECT_EQ(*g, 6);
    EXPECT_EQ(filas_libro(1), 6);
}

// What refuses the build before any month row: the sheet holds the company
// heading alone, and its save stores nothing.
TEST_P(CuadroGarantiaPrueba, RechazosAntesDeLosMeses)
{
    sql("delete from trab_tasa_interes where tasa_periodo=2019");
    empleado(1, QDate(2012, 7, 1));                                                     // in service in 2019
    empleado(2, QDate(2012, 7, 1), 90, QStringLiteral("Activo"), QDate(2018, 6, 15));   // gone in 2018
    empleado(3, QDate(2018, 3, 15), 90, QStringLiteral("Activo"), QDate(2018, 1, 10));  // gone before hired
    empleado(4, QDate(2012, 7, 1));
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, ti_esi) "
        "values (4,3,2018,0,9000,?)",
        {c().dialecto().valor_verdadero});
    const struct {
        int id;
        int mes_desde;
        QStringList dice;  // empty: built
    } casos[] = {
        {1,
         1,
         {"La tabla de Tasa de Interés no tiene meses de 2019, que necesita la garantía de prestaciones",
          "Registre el año 2019 en Configuración → Tasa de Interés"}},
        {2, 1, {}},
        {3,
         1,
         {"No se calculó la garantía: la fecha de egreso es anterior a la de ingreso.\n"
          "3 Apellido3 Nombre3: ingreso 15/03/2018, egreso 10/01/2018\n",
          "(ventana Trabajador, Maestros → Trabajadores)"}},
        {4,
         3,
         {"No se puede calcular el cuadro desde 03/2018: hay un saldo inicial de prestaciones",
          "\n4 Apellido4 Nombre4: saldo inicial de 03/2018\nElija como periodo inicial («Desde:») 04/2018, el "
          "mes siguiente al saldo inicial."}},
        {4, 4, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        EntradaGarantia e = entrada(k.mes_desde, 2018, k.id == 4 ? 12 : 6, k.id == 4 ? 2018 : 2019);
        e.id_trabajador = k.id;
        e.opciones.fecha_interes = QDate(2018, 1, 1);
        const QString dice = mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white));
        EXPECT_EQ(dice.isEmpty(), k.dice.isEmpty()) << dice.toStdString();
        for (const QString& texto : k.dice)
            EXPECT_TRUE(dice.contains(texto)) << dice.toStdString();
        if (!k.dice.isEmpty()) {
            EXPECT_EQ(hoja_.filas(), filas_encabezado_garantia);
        }
    }
    for (int id : {1, 2, 3})
        EXPECT_EQ(filas_libro(id), 0) << id;
}

// Rate figures the table holds that would be paid as nothing or against
// the worker refuse the build before any month row, naming the months: a
// profit-sharing factor of 0 while the company grants 30 days (no aliquot
// in "Alicuota Utilidad"), a rate of -24 stored before the rate window
// refused it (negative interest). Where the company grants no days the
// aliquot at 0,00 is right, and its heading says so.
TEST_P(CuadroGarantiaPrueba, FactorCeroYTasaNegativaSeRechazan)
{
    empleado(1, QDate(2012, 7, 1));
    EntradaGarantia e = entrada(1, 2018, 6, 2018);
    e.id_trabajador = 1;
    e.opciones.fecha_interes = QDate(2018, 1, 1);
    construir(e);
    const int titulos = fila_con(7, QStringLiteral("Utilidad"));
    ASSERT_GT(titulos, 0);
    EXPECT_TRUE(hoja_.ver(7, titulos).nota().startsWith("La empresa no concede días de utilidades"));

    sql("update empresa set emp_utilidad=30");
    const QString dice = mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white));
    EXPECT_EQ(dice,
              "El factor de utilidad de 01/2018 a 06/2018, que necesita la garantía de prestaciones, es 0 en la "
              "tabla de Tasa de Interés y ni un tipo de trabajador ni un convenio dan otro, aunque la empresa "
              "concede 30 días de utilidades al año (\"Utilidad:\" en la pestaña \"General\" de la ventana "
              "Empresa): el salario integral de esos meses quedaría sin su alícuota de utilidades. Escriba el factor "
              "(30 / 360 = 0,08333) en la columna \"Utilidad\" de esos meses en Configuración → Tasa de Interés (el "
              "año 2018) y vuelva a calcular.");
    EXPECT_EQ(hoja_.filas(), filas_encabezado_garantia);

    sql("update trab_tasa_interes set tasa_utilidad=0.08333, tasa_porc=-24 where tasa_periodo=2018");
    EXPECT_TRUE(mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white))
                    .startsWith("En la tabla de Tasa de Interés la tasa de interés (\"%\") es -24 en 01/2018, -24 "
                                "en 02/2018, -24 en 03/2018, -24 en 04/2018, -24 en 05/2018 y -24 en 06/2018, que "
                                "necesita la garantía de prestaciones"));
    EXPECT_EQ(hoja_.filas(), filas_encabezado_garantia);

    // A rate of 0 where interest is counted: nobody gave it.
    sql("update trab_tasa_interes set tasa_porc=24 where tasa_periodo=2018");
    sql("update trab_tasa_interes set tasa_porc=0 where tasa_periodo=2018 and tasa_mes=3");
    EXPECT_TRUE(mensaje_de(verReporte(c(), sesion().empresa, e, hoja_, Qt::white))
                    .startsWith("La tasa de interés (\"%\") de 03/2018 es 0 en la tabla de Tasa de Interés, y ese "
                                "mes gana intereses en la garantía de prestaciones"));
    EXPECT_EQ(hoja_.filas(), filas_encabezado_garantia);

    sql("update trab_tasa_interes set tasa_porc=24 where tasa_periodo=2018");
    construir(e);
    // The table says how it counts the interest.
    EXPECT_EQ(hoja_.texto(1, filas_encabezado_garantia), "Intereses: saldo x tasa del mes x 30 / 365, desde 01/2018");
    const int enero = fila_con(1, QStringLiteral("01-2018"));
    ASSERT_GT(enero, 0);
    EXPECT_EQ(hoja_.texto(6, enero), "30,00");  // the factor's days
    EXPECT_TRUE(hoja_.ver(7, titulos).nota().isEmpty());
}

TEST_P(CuadroGarantiaPrueba, SentenciasFijasPorConstruccion)
{
    auto sentencias = [this](int trabajadores) {
        sql("delete from trab_nomina");
        sql("delete from trabajador");
        for (int i = 1; i <= trabajadores; ++i) {
            empleado(i, QDate(2012, 3, 5));
            sueldo(i, 6, 2015, "3000");
        }
        qint64 antes = c().sentencias();
        EntradaGarantia e = entrada(1, 2015, 12, 2016);
        e.opciones.fecha_interes = QDate(2015, 1, 1);
        Hoja h;
        const auto r = verReporte(c(), sesion().empresa, e, h, Qt::white);
        EXPECT_TRUE(r);
        const qint64 construccion = c().sentencias() - antes;
        // Months at 0 on every worker: the save refuses after its set reads.
        antes = c().sentencias();
        EXPECT_FALSE(guardar_garantia(c(), r ? *r : CuadroGarantia{}));
        return std::pair{construccion, c().sentencias() - antes};
    };
    EXPECT_EQ(sentencias(2), sentencias(200));
}

// ---- What a save stores is what a build at that moment gives ----

// The program's own fortnightly process ("EMPLEADOS") and its salary concept
// ("SUELDO QUINCENAL", counted in the integral salary).
constexpr int proceso_empleados = 1;
constexpr int sueldo_quincenal = 3;

class CuadroAlGuardarPrueba : public CuadroGarantiaPrueba {
protected:
    // The worker's payroll of the month, converted whole.
    void mes_convertido(int id, int mes, int anio, const char* monto)
    {
        const QDate desde(anio, mes, 1);
        linea_nomina(id, proceso_empleados, sueldo_quincenal, desde, ultimo_dia_mes(desde), mes, anio, monto);
    }

    // The stored figures of each month row of a guarantee, and of a ledger
    // table, as the ledger keeps them: "MM/YYYY days guarantee advances
    // interest balance [average integral salary]".
    static QStringList cifras(const CuadroGarantia& g)
    {
        QStringList r;
        for (const FilaGarantia& f : g.filas)
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(f.mes.toString(QStringLiteral("MM/yyyy")), f.dias.texto_sql(), f.garantia.texto_sql(2),
                          f.anticipos.texto_sql(2), f.intereses.value_or(Decimal()).texto_sql(2), f.saldo.texto_sql(2),
                          f.salario_promedio.texto_sql(2));
        return r;
    }
    static QStringList cifras(const CuadroPrestaciones& l)
    {
        QStringList r;
        for (const FilaPrestacion& f : l.filas)
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(f.mes.toString(QStringLiteral("MM/yyyy")), f.dias.texto_sql(), f.prestaciones.texto_sql(2),
                          f.anticipo.texto_sql(2), f.intereses.texto_sql(2), f.intereses_neto.texto_sql(2));
        return r;
    }
    // The same figures as the ledger holds them for the worker's months.
    QStringList cifras_libro(int id, bool con_si)
    {
        Consulta q(c(), QStringLiteral("select ti_periodo,ti_anio,ti_dias,ti_prestaciones,ti_prestamo,ti_int_mensual,"
                                       "ti_acum_prestaciones,ti_si from trab_intereses where ti_id_trabajador=? "
                                       "and ti_esi=0 order by ti_anio,ti_periodo"));
        EXPECT_TRUE(q.ejecutar({id}));
        QStringList r;
        while (q.siguiente()) {
            QString t =
                QStringLiteral("%1/%2 %3").arg(q.entero(0), 2, 10, QLatin1Char('0')).arg(q.entero(1)).arg(q.entero(2));
            for (int i = 3; i <= (con_si ? 7 : 6); ++i)
                t += QLatin1Char(' ') + q.decimal(i, 2).value_or(Decimal(-99)).texto_sql(2);
            r << t;
        }
        return r;
    }
    CuadroPrestaciones libro_construido(const EntradaCuadroPrestaciones& e)
    {
        Hoja h;
        const auto r = verReporte(c(), sesion().empresa, e, h, Qt::white);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r ? *r : CuadroPrestaciones{};
    }
};
TAZVEL_AMBOS_TIPOS(CuadroAlGuardarPrueba);

// Worker 605, hired on 10/04/2023 (his quarters June, September, December
// and March), 6.000,00 a month, his ledger stored to 05/2024. A guarantee and
// a ledger table ("(Lineal)") of 06-08/2024 are built; then the ledger they
// read changes under them. «Días Adicionales» of 15 days in 05/2024 move his
// quarters to May (June credits nothing now) and put 05/2024's computed
// guarantee at 0: both saves are refused, naming him, what changed and the
// first month that differs, nothing written. A stored month's interest
// changed alone moves none of their stored figures: each save stores what a
// build now gives.
TEST_P(CuadroAlGuardarPrueba, UnCuadroSobreUnLibroQueCambioSeRechazaOSeGuardaComoAhora)
{
    sql("update empresa set emp_bono_vac_ley=15");
    empleado(605, QDate(2023, 4, 10));
    for (int mes = 6; mes <= 8; ++mes)
        mes_convertido(605, mes, 2024, "6000");
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, ti_prestamo, "
        "ti_int_mensual, ti_acum_prestaciones) values (605,5,2024,15,3000,0,43.01,3043.01)");
    EntradaGarantia g = entrada(6, 2024, 8, 2024);
    g.id_trabajador = 605;
    g.opciones.fecha_interes = QDate(2024, 6, 1);
    EntradaCuadroPrestaciones l = libro_de(605, 6, 2024, 8, 2024);
    l.metodo_interes = MetodoInteres::Lineal;

    construir(g);
    const CuadroGarantia garantia = cuadro_;
    const CuadroPrestaciones libro = libro_construido(l);
    ASSERT_EQ(cifras(garantia).value(0).section(QLatin1Char(' '), 1, 1), QStringLiteral("15"));
    ValoresDiasAdicionales v;
    v.dias = Decimal(15);
    ASSERT_TRUE(guardar_dias_adicionales(c(), 605, QDate(2024, 5, 1), v));
    const QString que = QStringLiteral(
        "No se guardó el cuadro: cambió lo que leen los meses de estos trabajadores, y construido ahora el cuadro da "
        "otras cifras (las del cuadro → las de ahora). Véalo de nuevo.\n605 Apellido605 Nombre605: ");
    const QString garantia_dice = rechazo_de(guardar_garantia(c(), garantia));
    EXPECT_TRUE(garantia_dice.startsWith(que + QStringLiteral("se guardaron «Días Adicionales» en 05/2024 después "
                                                              "de construir el cuadro; 06/2024: días 15 → 0, "
                                                              "prestaciones ")))
        << garantia_dice;
    EXPECT_TRUE(garantia_dice.endsWith(QStringLiteral(" (y 2 meses más)"))) << garantia_dice;
    EXPECT_EQ(rechazo_de(verificar_guardar_garantia(c(), garantia)), garantia_dice);
    const QString libro_dice = rechazo_de(guardar_cuadro_prestaciones(c(), libro));
    EXPECT_TRUE(libro_dice.startsWith(que + QStringLiteral("cambió el mes 05/2024 del libro después de construir el "
                                                           "cuadro; 06/2024: intereses ")))
        << libro_dice;
    EXPECT_EQ(filas_libro(605), 1);

    // Built again, both are stored as built.
    construir(g);
    ASSERT_EQ(leido(guardar_garantia(c(), cuadro_)), 3);
    EXPECT_EQ(cifras_libro(605, true).mid(1), cifras(cuadro_));
    const CuadroPrestaciones otro = libro_construido(l);
    ASSERT_EQ(leido(guardar_cuadro_prestaciones(c(), otro)), 3);
    EXPECT_EQ(cifras_libro(605, false).mid(1), cifras(otro));

    // The interest of 05/2024 changed alone: what the tables store does not
    // move, and each is stored as a build now gives it.
    construir(g);
    const CuadroGarantia antes = cuadro_;
    const CuadroPrestaciones libro_antes = libro_construido(l);
    sql("update trab_intereses set ti_int_mensual=50 where ti_id_trabajador=605 and ti_periodo=5");
    ASSERT_EQ(leido(guardar_garantia(c(), antes)), 3);
    construir(g);
    EXPECT_EQ(cifras_libro(605, true).mid(1), cifras(cuadro_));
    ASSERT_EQ(leido(guardar_cuadro_prestaciones(c(), libro_antes)), 3);
    EXPECT_EQ(cifras_libro(605, false).mid(1), cifras(libro_construido(l)));
}

// Worker 1, hired on 01/07/2012 (his quarters September, December, March
// and June), 6.000,00 in May 2024 and 6.000,16 in June: integral daily
// salaries of 218,33 and 218,34 (6.000,16 / 30 = 200,01 plus 33 bonus days
// of it a year, 18,33), June's average 218,335, 218,34 to the even cent, as
// the sheet shows and the ledger keeps it: June's 15 days are 3.275,10, what
// a clerk multiplies. Built, saved and built again, the guarantee gives the
// same figures to the cent, and saves again.
TEST_P(CuadroAlGuardarPrueba, GuardadoYConstruidoDeNuevoDaLoMismo)
{
    empleado(1, QDate(2012, 7, 1));
    mes_convertido(1, 5, 2024, "6000");
    mes_convertido(1, 6, 2024, "6000.16");
    EntradaGarantia g = entrada(5, 2024, 6, 2024);
    g.opciones.fecha_interes = QDate(2024, 5, 1);
    construir(g);
    const int junio = fila_con(1, QStringLiteral("06-2024"));
    ASSERT_GT(junio, 0);
    EXPECT_EQ(hoja_.texto(10, junio - 1), QStringLiteral("218,33"));
    EXPECT_EQ(hoja_.texto(10, junio), QStringLiteral("218,34"));
    EXPECT_EQ(hoja_.decimal(11, junio), 218.34_d);
    EXPECT_EQ(hoja_.decimal(16, junio), 3275.1_d);
    EXPECT_EQ(hoja_.decimal(16, junio), Decimal(15) * *hoja_.decimal(11, junio));
    const QStringList primera = cifras(cuadro_);
    ASSERT_EQ(leido(guardar_garantia(c(), cuadro_)), 2);
    EXPECT_EQ(cifras_libro(1, true), primera);
    EXPECT_EQ(columna_libro("ti_si", 1, 6, 2024), 218.34_d);
    construir(g);
    EXPECT_EQ(cifras(cuadro_), primera);
    EXPECT_EQ(hoja_.decimal(16, junio), 3275.1_d);
    EXPECT_EQ(hoja_.decimal(20, junio), *Decimal::de_sql(primera[1].section(QLatin1Char(' '), 5, 5)));
    EXPECT_EQ(leido(guardar_garantia(c(), cuadro_)), 2);
    EXPECT_EQ(cifras_libro(1, true), primera);
}

// Carmen, hired on 15/02/2025 (her quarters April, July, October and
// January), 240.000,00 a month on the program's fortnightly payroll; its
// calendar of December 2026 converted to the 15th. December credits no
// days, yet its half month is no salary of the month: both tables show, in
// its row, the fortnight missing instead of "Devengado" and the daily
// salary, and neither is stored. The second fortnight converted, December
// is worth 8.000,00 a day, and both are stored.
TEST_P(CuadroAlGuardarPrueba, UnaQuincenaNoEsElSueldoDelMes)
{
    sql("update empresa set emp_bono_vac_ley=15");
    anios_de_tasa(c(), 2026, 2026, Decimal(12));
    empleado(20, QDate(2025, 2, 15));
    sql("update trabajador set nombre='CARMEN', apellido='ROJAS' where id_trabajador=20");
    mes_convertido(20, 11, 2026, "240000");
    diciembre_a_medias(proceso_empleados);
    linea_nomina(20, proceso_empleados, sueldo_quincenal, {2026, 12, 1}, {2026, 12, 15}, 12, 2026, "120002.50");
    EntradaGarantia g = entrada(11, 2026, 12, 2026);
    g.id_trabajador = 20;
    g.opciones.fecha_interes = QDate(2026, 11, 1);
    const EntradaCuadroPrestaciones l = libro_de(20, 11, 2026, 12, 2026);
    const QString tramo = QStringLiteral("16/12/2026 - 31/12/2026 sin convertir");
    const QString linea = QStringLiteral("\n20 ROJAS CARMEN: 12/2026 (") + tramo + QStringLiteral(")\n");

    construir(g);
    int diciembre = fila_con(1, QStringLiteral("12-2026"));
    ASSERT_GT(diciembre, 0);
    EXPECT_EQ(hoja_.texto(3, diciembre), tramo);
    for (int col : {4, 5, 6, 7, 8, 9, 10})
        EXPECT_TRUE(hoja_.texto(col, diciembre).isEmpty()) << col;
    EXPECT_EQ(hoja_.numero(12, diciembre), 0);
    EXPECT_EQ(hoja_.decimal(3, diciembre - 1), Decimal(240000));
    EXPECT_EQ(sin_sueldo(cuadro_), (QStringList{"20 ROJAS CARMEN", "12/2026"}));
    EXPECT_TRUE(cuadro_.aviso_sin_sueldo.contains(linea)) << cuadro_.aviso_sin_sueldo;
    const QString no_se_guardo = QStringLiteral("No se guardó el cuadro: no se conoce el sueldo de estos meses.");
    EXPECT_TRUE(rechazo_de(guardar_garantia(c(), cuadro_)).startsWith(no_se_guardo + linea.mid(0, linea.size() - 1)));

    Hoja libro;
    auto cuadro = verReporte(c(), sesion().empresa, l, libro, Qt::white);
    ASSERT_TRUE(cuadro) << mensaje_de(cuadro);
    const auto fila_libro = [&libro](const QString& mes) {
        for (int f = 1; f <= libro.filas(); ++f) {
            if (libro.texto(1, f) == mes)
                return f;
        }
        return 0;
    };
    diciembre = fila_libro(QStringLiteral("12/2026"));
    ASSERT_GT(diciembre, 0);
    EXPECT_EQ(libro.texto(2, diciembre), tramo);
    for (int col = 3; col <= 8; ++col)
        EXPECT_TRUE(libro.texto(col, diciembre).isEmpty()) << col;
    EXPECT_EQ(libro.decimal(4, diciembre - 1), Decimal(8000));
    EXPECT_TRUE(cuadro->aviso_sin_sueldo.contains(linea)) << cuadro->aviso_sin_sueldo;
    EXPECT_TRUE(rechazo_de(guardar_cuadro_prestaciones(c(), *cuadro)).contains(linea));
    EXPECT_EQ(filas_libro(20), 0);

    linea_nomina(20, proceso_empleados, sueldo_quincenal, {2026, 12, 16}, {2026, 12, 31}, 12, 2026, "119997.50");
    sql("update trab_proceso_calendario set procesado=?", {c().dialecto().valor_verdadero});
    construir(g);
    diciembre = fila_con(1, QStringLiteral("12-2026"));
    EXPECT_EQ(hoja_.decimal(3, diciembre), Decimal(240000));
    EXPECT_EQ(hoja_.decimal(5, diciembre), Decimal(8000));
    EXPECT_TRUE(cuadro_.sin_sueldo.empty());
    EXPECT_EQ(leido(guardar_garantia(c(), cuadro_)), 2);
    cuadro = verReporte(c(), sesion().empresa, l, libro, Qt::white);
    ASSERT_TRUE(cuadro) << mensaje_de(cuadro);
    EXPECT_EQ(libro.decimal(4, fila_libro(QStringLiteral("12/2026"))), Decimal(8000));
    EXPECT_EQ(leido(guardar_cuadro_prestaciones(c(), *cuadro)), 2);
}

// A month of part service is valued at the salary of the days served in
// it, 30 to a month: a worker leaving on 10/12/2026 paid 100.000,00 to that
// day, or a fortnight of 150.000,00 past it (counted 10 of its 15 days, and
// named), or 100.000,00 by a run calculated to his egress; one hired on
// 16/12 paid 150.000,00 for his 15 days. December's daily salary is
// 10.000,00 in the guarantee, the ledger and the years-of-service
// comparison built on it, and the table is stored.
TEST_P(CuadroAlGuardarPrueba, UnMesDeServicioParcialValeSuSalarioDiario)
{
    sql("update empresa set emp_bono_vac_ley=15");
    anios_de_tasa(c(), 2026, 2026, Decimal(12));
    const QDate egreso(2026, 12, 10);
    const QDate ninguna;
    const QString pasada = QStringLiteral(
        " del 01/12/2026 al 15/12/2026, pagada por el movimiento 7: cuenta 10 de sus 15 días, hasta el egreso del "
        "10/12/2026");
    struct Caso {
        int id;
        QDate ingreso;
        QDate egreso;
        QDate hasta;  // the run's end; it starts on the 1st, or on the hire
        const char* monto;
        QDate calculado;  // the egress the run was calculated to
        Decimal devengado;
        bool nombrada;
    } casos[] = {
        {41, {2024, 3, 1}, egreso, {2026, 12, 10}, "100000", ninguna, Decimal(100000), false},
        {42, {2024, 3, 1}, egreso, {2026, 12, 15}, "150000", ninguna, Decimal(100000), true},
        {43, {2024, 3, 1}, egreso, {2026, 12, 15}, "100000", egreso, Decimal(100000), false},
        {44, {2026, 12, 16}, ninguna, {2026, 12, 31}, "150000", ninguna, Decimal(150000), false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        empleado(k.id, k.ingreso, 90, QStringLiteral("Activo"), k.egreso);
        linea_nomina(k.id, proceso_empleados, sueldo_quincenal, std::max(k.ingreso, QDate(2026, 12, 1)), k.hasta, 12,
                     2026, k.monto);
        sql("update trab_nomina set id_mov=7, fecha_egr_trab=? where id_trabajador=?",
            {k.calculado.isValid() ? QVariant(k.calculado) : QVariant(QMetaType(QMetaType::QDate)), k.id});
        EntradaGarantia g = entrada(12, 2026, 12, 2026);
        g.id_trabajador = k.id;
        g.literal_c = true;
        g.opciones.fecha_liquidacion = k.egreso.isValid() ? k.egreso : QDate(2026, 12, 31);
        construir(g);
        const int diciembre = fila_con(1, QStringLiteral("12-2026"));
        ASSERT_GT(diciembre, 0);
        EXPECT_EQ(hoja_.decimal(3, diciembre), k.devengado);
        EXPECT_EQ(hoja_.decimal(5, diciembre), Decimal(10000));
        const Decimal integral = hoja_.decimal(10, diciembre).value_or(Decimal());
        EXPECT_EQ(integral, Decimal(10000) + hoja_.decimal(7, diciembre).value_or(Decimal()) +
                                hoja_.decimal(9, diciembre).value_or(Decimal()));
        EXPECT_GT(integral, Decimal(10000));
        EXPECT_EQ(hoja_.decimal(4, fila_con(1, QStringLiteral("Salario Integral:"), diciembre)), integral);
        EXPECT_EQ(cuadro_.aviso_tras_egreso.contains(pasada), k.nombrada) << cuadro_.aviso_tras_egreso;
        EXPECT_EQ(hoja_.ver(3, diciembre).nota().endsWith(pasada), k.nombrada);
        EXPECT_EQ(cuadro_.aviso().contains(pasada), k.nombrada);
        EXPECT_EQ(leido(guardar_garantia(c(), cuadro_)), 1);

        Hoja libro;
        const auto cuadro = verReporte(c(), sesion().empresa, libro_de(k.id, 12, 2026, 12, 2026), libro, Qt::white);
        ASSERT_TRUE(cuadro) << mensaje_de(cuadro);
        int fila = 0;
        for (int f = 1; f <= libro.filas() && fila == 0; ++f)
            fila = libro.texto(1, f) == QStringLiteral("12/2026") ? f : 0;
        ASSERT_GT(fila, 0);
        EXPECT_EQ(libro.decimal(2, fila), k.devengado);
        EXPECT_EQ(libro.decimal(4, fila), Decimal(10000));
        EXPECT_EQ(cuadro->aviso_tras_egreso.contains(pasada), k.nombrada) << cuadro->aviso_tras_egreso;
    }
}

// A run to the end of December 2026 paid to a worker leaving on each of
// its days: the month's daily salary is the run's pay x the days he served
// / its days / those days, rounded once. A month of 6.000,16 is 200,01 a
// day (its share past the egress rounded first, 200,00 when he served an
// even number of days up to 14), one of 19.991,55 is 666,38 (its thirtieth
// is a half cent), and a fortnight of 3.000,08 from a hire on the 16th is
// 200,01 again (not its pay over 30): whatever his day, in the guarantee,
// the ledger, the years-of-service comparison on that month and the LOTTT
// report, which counts a month by its calendar (the 31st is all of its
// days there: 31, or 16 from the 16th).
TEST_P(CuadroAlGuardarPrueba, ElDiarioDelMesDeEgresoSeRedondeaUnaVez)
{
    sql("update empresa set emp_bono_vac_ley=15");
    anios_de_tasa(c(), 2026, 2026, Decimal(12), 0.08333_d);
    struct Caso {
        int primero;  // the id of the worker leaving on the 1st
        QDate ingreso;
        const char* pago;  // of the run from his first day of December to its end
        Decimal diario;
        Decimal diario_31_lot;
    } casos[] = {
        {100, {2024, 3, 1}, "6000.16", 200.01_d, 193.55_d},
        {200, {2024, 3, 1}, "19991.55", 666.38_d, 644.89_d},
        {300, {2026, 12, 16}, "3000.08", 200.01_d, 187.5_d},
    };
    const auto primer_dia = [](const Caso& k) {
        return std::max(k.ingreso, QDate(2026, 12, 1));
    };
    for (const Caso& k : casos) {
        for (int dia = primer_dia(k).day(); dia <= 31; ++dia) {
            empleado(k.primero + dia, k.ingreso, 90, QStringLiteral("Activo"), QDate(2026, 12, dia));
            linea_nomina(k.primero + dia, proceso_empleados, sueldo_quincenal, primer_dia(k), {2026, 12, 31}, 12, 2026,
                         k.pago);
        }
    }
    construir(entrada(12, 2026, 12, 2026));
    std::map<int, Decimal> garantia;
    for (const FilaGarantia& f : cuadro_.filas)
        garantia[f.id_trabajador] = f.salario_diario;
    EntradaCuadroPrestaciones l = libro_de(0, 12, 2026, 12, 2026);
    l.id_trabajador.reset();
    std::map<int, Decimal> libro;
    for (const FilaPrestacion& f : libro_construido(l).filas)
        libro[f.id_trabajador] = f.promedio_diario;
    EntradaPrestacionLot e;
    e.mes = 12;
    e.anio = QStringLiteral("2026");
    Hoja lot;
    ASSERT_TRUE(reporte_prestaciones_lot(c(), sesion().empresa, e, lot, Qt::white));
    std::map<int, Decimal> diario_lot;
    for (int f = primera_fila_prestaciones_lot; f < lot.filas(); ++f)
        diario_lot[lot.texto(1, f).toInt()] = lot.decimal(6, f).value_or(Decimal(-1));

    for (const Caso& k : casos) {
        for (int dia = primer_dia(k).day(); dia <= 31; ++dia) {
            const int id = k.primero + dia;
            SCOPED_TRACE(QStringLiteral("%1 egreso el %2").arg(QLatin1String(k.pago)).arg(dia).toStdString());
            EXPECT_EQ(garantia[id], k.diario);
            EXPECT_EQ(libro[id], k.diario);
            const auto literal = calcular_literal_c(c(), k.ingreso, id, QDate(2027, 1, 15), true, false);
            ASSERT_TRUE(literal) << mensaje_de(literal);
            EXPECT_EQ(literal->diario, k.diario);
            EXPECT_EQ(diario_lot[id], dia == 31 ? k.diario_31_lot : k.diario);
        }
    }
}

}  // namespace
