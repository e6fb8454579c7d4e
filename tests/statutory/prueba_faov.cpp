// The housing-fund listing, its sheets and line, the accounts of the
// contributions and their payment request.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>

#include "apoyo_faov.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "statutory/archivo_legal.h"
#include "support/herramientas.h"
#include "support/pagado_una_vez.h"
#include "support/resultados.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/pagos_unicos.h"
#include "treasury/registro_egreso.h"

namespace {

using Listado = std::vector<std::pair<int, Decimal>>;

Listado ids_y_bases(const std::vector<FilaFaov>& filas)
{
    Listado r;
    for (const FilaFaov& f : filas)
        r.emplace_back(f.id_trabajador, f.base);
    return r;
}

}  // namespace

class Faov : public PruebaFaov {};
TAZVEL_AMBOS_TIPOS(Faov);

TEST_P(Faov, QuienEntraYConQueBase)
{
    struct Caso {
        const char* nombre;
        std::function<void(OpcionesFaov&)> cambio;
        Listado esperado;
    } casos[] = {
        // 2 nfaov, 3 director, 4 type 0 out; 5 the mended case; 6 and 7 liquidated without payroll.
        {"todos", [](OpcionesFaov&) {}, {{1, 2345.67_d}, {5, 1000_d}, {8, 2050_d}, {6, 1550_d}, {7, 0_d}}},
        {"sin liquidados",
         [](OpcionesFaov& o) { o.incluir_liquidados = false; },
         {{1, 2345.67_d}, {8, 500_d}, {6, 1550_d}, {7, 0_d}}},
        {"directivos",
         [](OpcionesFaov& o) { o.incluir_directivos = true; },
         {{1, 2345.67_d}, {3, 1000_d}, {5, 1000_d}, {8, 2050_d}, {6, 1550_d}, {7, 0_d}}},
        {"por periodos",
         [](OpcionesFaov& o) { o.por_periodos = true; },
         {{1, 2345.67_d}, {5, 1000_d}, {8, 2050_d}, {6, 1550_d}, {7, 0_d}}},
        // The branch and type pick who is listed; the base takes every line.
        {"tipo 2",
         [](OpcionesFaov& o) { o.id_nomina = 2; },
         {{1, 2345.67_d}, {5, 1000_d}, {6, 1550_d}, {7, 0_d}, {8, 1550_d}}},
        {"sucursal 2",
         [](OpcionesFaov& o) { o.id_sucursal = 2; },
         {{1, 2345.67_d}, {5, 1000_d}, {6, 1550_d}, {7, 0_d}, {8, 1550_d}}},
        {"por nombre",
         [](OpcionesFaov& o) { o.orden = OpcionesFaov::Orden::Nombre; },
         {{5, 1000_d}, {1, 2345.67_d}, {8, 2050_d}, {6, 1550_d}, {7, 0_d}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        OpcionesFaov o = junio();
        k.cambio(o);
        const auto filas = listar_faov(c(), o);
        ASSERT_TRUE(filas) << mensaje_de(filas).toStdString();
        EXPECT_EQ(ids_y_bases(*filas), k.esperado);
    }
}

TEST_P(Faov, HojasLineaYNroDeAfiliacion)
{
    Hoja reporte;
    Hoja archivo;
    ASSERT_TRUE(construir_faov(c(), DatosEmpresa(), reporte, archivo, junio(), Qt::white));
    ASSERT_EQ(archivo.filas(), 6 + 5 + 1);
    ASSERT_EQ(reporte.filas(), 6 + 5 + 1);
    EXPECT_EQ(archivo.texto(1, 4).trimmed(), "Reporte FAOV período 01/06/2025 Al 30/06/2025");
    EXPECT_EQ(linea_faov(archivo, 7), "E,81234567,José,Luis,Díaz,,234567,01072019,");
    EXPECT_EQ(reporte.texto(1, 7), "E 81234567");
    EXPECT_EQ(reporte.texto(2, 7), "José Luis Díaz");
    // Each contribution to the cent, as it is paid; the total their sum.
    EXPECT_EQ(reporte.decimal(6, 7), 23.46_d);
    EXPECT_EQ(reporte.decimal(7, 7), 46.91_d);
    EXPECT_EQ(reporte.decimal(8, 7), 70.37_d);
    // Totals: the count and the sums of the worker rows.
    EXPECT_EQ(reporte.texto(1, 12), "Total trabajadores (5)");
    EXPECT_EQ(reporte.texto(4, 12), "Total General");
    EXPECT_EQ(reporte.decimal(5, 12, 2), 6945.67_d);
    EXPECT_EQ(archivo.decimal(7, 12, 2), 6945.67_d);
    EXPECT_EQ(uno("select nro_afil from empresa"), "A-77");
    EXPECT_EQ(archivo_faov(QStringLiteral("A-77"), QDate(2025, 6, 30)), "A-77062025.txt");

    // The file: no title line, no totals line, Windows-1252.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    ASSERT_TRUE(escribir_archivo_legal(ruta, archivo, 7, [&archivo](int f) { return linea_faov(archivo, f); }));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    ASSERT_EQ(lineas.size(), 6);
    EXPECT_EQ(lineas[0], QByteArray("E,81234567,Jos\xE9,Luis,D\xED"
                                    "az,,234567,01072019,\r"));
    EXPECT_EQ(lineas[4], QByteArray("E,9000007,Siete,,Sin,Faov,00,01072019,\r"));
}

TEST_P(Faov, UnaLiquidacionSinNominaSeListaConSuBase)
{
    // Two liquidations of the same worker in the range: two rows. The FAOV
    // withheld from an overdue-vacation block is not the liquidation's.
    liquidacion(6, 7, QDate(2025, 6, 25));
    sql("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon, ren_blq) values "
        "(6, '', 'FAOV', 0, -5, 'VACACIONES VENCIDAS 25/06/2025 Al 16/07/2025')");
    OpcionesFaov o = junio();
    o.incluir_liquidados = false;
    const auto filas = listar_faov(c(), o);
    ASSERT_TRUE(filas) << mensaje_de(filas).toStdString();
    EXPECT_EQ(ids_y_bases(*filas), Listado({{1, 2345.67_d}, {8, 500_d}, {6, 1550_d}, {7, 0_d}, {7, 0_d}}));
}

TEST_P(Faov, LasSentenciasNoCrecenConLosTrabajadores)
{
    auto sentencias = [this] {
        Hoja reporte;
        Hoja archivo;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(construir_faov(c(), DatosEmpresa(), reporte, archivo, junio(), Qt::white));
        return c().sentencias() - antes;
    };
    // The first build reads the company's text columns once (kept by the
    // connection): the counts compared are of later builds.
    static_cast<void>(sentencias());
    const qint64 con_pocos = sentencias();
    for (int id = 100; id < 400; ++id) {
        trabajador(id, QString::number(id), QStringLiteral("N"), QStringLiteral("A"));
        linea(id, 901, "10");
    }
    EXPECT_EQ(sentencias(), con_pocos);
}

TEST_P(Faov, CuentasYPago)
{
    // A typed account keeps its blanks; one of blanks alone is not stored.
    ASSERT_TRUE(guardar_cuenta_faov(c(), CuentaFaov::Trabajador, QStringLiteral(" 2.1.01 ")));
    ASSERT_TRUE(guardar_cuenta_faov(c(), CuentaFaov::Empresa, QStringLiteral("6.1.02")));
    ASSERT_TRUE(guardar_cuenta_faov(c(), CuentaFaov::Empresa, QStringLiteral("   ")));
    const auto cuentas = leer_cuentas_faov(c());
    ASSERT_TRUE(cuentas);
    EXPECT_EQ(cuentas->trabajador, " 2.1.01 ");
    EXPECT_EQ(cuentas->empresa, "6.1.02");

    Hoja reporte;
    Hoja archivo;
    preparar_hojas_faov(c(), DatosEmpresa(), reporte, archivo, QString(), Qt::white);
    EXPECT_EQ(rechazo_de(preparar_pago_faov(c(), reporte, ListadoFaov())), "No hay información que visualizar");

    OpcionesFaov o = junio();
    o.incluir_liquidados = false;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, o, Qt::white);
    ASSERT_TRUE(listado);
    // The sheet's rows are the listing's.
    EXPECT_EQ(rechazo_de(preparar_pago_faov(c(), reporte, ListadoFaov())), "Visualice de nuevo el reporte");
    // A negative contribution is paid at its absolute value.
    reporte.celda(6, 8).numero(-5_d);
    const auto pago = preparar_pago_faov(c(), reporte, *listado);
    ASSERT_TRUE(pago) << mensaje_de(pago).toStdString();
    struct Esperada {
        const char* cuenta;
        const char* descripcion;
        Decimal monto;
    } esperadas[] = {
        {" 2.1.01 ", "Aporte (1%) / José Luis Díaz", 23.46_d}, {"6.1.02", "Aporte (2%) / José Luis Díaz", 46.91_d},
        {" 2.1.01 ", "Aporte (1%) / Ocho Mixto", 5_d},         {"6.1.02", "Aporte (2%) / Ocho Mixto", 10_d},
        {" 2.1.01 ", "Aporte (1%) / Seis Sin Nomina", 15.5_d}, {"6.1.02", "Aporte (2%) / Seis Sin Nomina", 31_d},
    };  // to the cent (23,4567 is 23,46); worker 7's zeros give no line
    const auto& lineas = pago->solicitud.lineas;
    ASSERT_EQ(lineas.size(), std::size(esperadas));
    for (size_t i = 0; i < lineas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lineas[i].cuenta, esperadas[i].cuenta);
        EXPECT_EQ(lineas[i].descripcion, esperadas[i].descripcion);
        EXPECT_EQ(lineas[i].monto, esperadas[i].monto);
        EXPECT_TRUE(lineas[i].documento.isEmpty());
        EXPECT_FALSE(lineas[i].centro_costo.isValid());
    }
    EXPECT_EQ(pago->total, 131.87_d);
    EXPECT_EQ(pago->solicitud.lado, LadoMovimiento::Egreso);
    EXPECT_TRUE(pago->solicitud.cuenta.isEmpty());
    // The fund is paid: a payee of the others, which the clerk names.
    EXPECT_EQ(pago->solicitud.tipo_beneficiario, std::optional<int>(beneficiario_otros));
    EXPECT_FALSE(pago->solicitud.codigo_beneficiario.has_value());
    ASSERT_TRUE(pago->solicitud.al_registrar);
    EXPECT_EQ(pago->aviso, "");

    // An expense of the same total to the unit.
    pago_anterior();
    const auto repetido = preparar_pago_faov(c(), reporte, *listado);
    ASSERT_TRUE(repetido);
    EXPECT_EQ(repetido->aviso, "Ya existe un pago asociado\nBanco BANCO1\nFecha 30/06/2025\nConcepto FAOV MAYO\n");

    // Recorded as movement 2: the payment prepared before movement 1 was
    // recorded (another clerk's, meanwhile) is refused; the one prepared
    // after it, whose warning was asked, goes through.
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
        "values (2,'BANCO1','2025-07-05','','TR','FAOV JUNIO','FONDO',0)");
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (2,'PAGO',131.87)");
    const auto antes = pago->solicitud.al_registrar(c(), 2);
    ASSERT_FALSE(antes);
    EXPECT_EQ(antes.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(antes.error().mensaje(),
              "Este pago ya fue registrado por el movimiento 1 mientras se preparaba (Banco "
              "BANCO1, Fecha 30/06/2025, Concepto FAOV MAYO); actualice la lista");
    EXPECT_TRUE(repetido->solicitud.al_registrar(c(), 2));
}

// A worker whose record holds no cédula stops nothing: his contributions
// are in the report (and its payment), his line not in the file, and he is
// named for the window to say so before writing.
TEST_P(Faov, UnTrabajadorSinCedulaNoDetieneElListado)
{
    trabajador(9, QStringLiteral("9.000.009"), QStringLiteral("Nueve"), QStringLiteral("Sin Cedula"));
    sql("update trabajador set cedula=null where id_trabajador=9");
    linea(9, 901, "100");
    Hoja reporte;
    Hoja archivo;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, junio(), Qt::white);
    ASSERT_TRUE(listado) << mensaje_de(listado).toStdString();
    EXPECT_EQ(listado->sin_cedula, QStringList{"9 Sin Cedula Nueve: no tiene cédula"});
    EXPECT_EQ(listado->ids_sin_cedula, std::vector<int>{9});
    EXPECT_EQ(reporte.filas() - archivo.filas(), 1);
    EXPECT_EQ(uno("select nro_afil from empresa"), "A-77");
}

// A worker's contributions of a month are paid once: paid again refused
// naming the movement, nothing written; annulled, paid again once. "Por
// Periodos" of the same month is the same month; another month another.
TEST_P(Faov, LosAportesDeUnMesSePaganUnaVez)
{
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    fijar_derechos(c(), menu_movimientos);
    const QDate fecha(2025, 7, 5);
    int numero = 0;
    const auto pagar = [&](const OpcionesFaov& o) -> Resultado<qint64> {
        Hoja reporte;
        Hoja archivo;
        const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, o, Qt::white);
        if (!listado)
            return listado.error();
        const auto p = preparar_pago_faov(c(), reporte, *listado);
        if (!p)
            return p.error();
        ModeloMovimiento m = nuevo_movimiento(c(), p->solicitud);
        m.banco = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("DP");
        m.numero = QString::number(++numero);
        m.fecha = fecha;
        m.concepto = QStringLiteral("FAOV");
        const auto r = registrar_egreso(c(), contexto_de(sesion()), m, p->solicitud.al_registrar);
        if (!r)
            return r.error();
        return r->id_mov;
    };
    // Every worker the payment paid, in the listing's order.
    const QString aportes = QStringLiteral(
        "los aportes FAOV de José Luis Díaz del 01/06/2025 al 30/06/2025, los aportes FAOV de Cinco Liquidado del "
        "01/06/2025 al 30/06/2025, los aportes FAOV de Ocho Mixto del 01/06/2025 al 30/06/2025 y los aportes FAOV "
        "de Seis Sin Nomina del 01/06/2025 al 30/06/2025");
    const auto egreso_de = [this](qint64 id) {
        return QStringLiteral("el egreso Id Movimiento ") + QString::number(id) +
               QStringLiteral(" del 05/07/2025 (Nro. Movimiento ") +
               valor_unico(c(), QStringLiteral("select nro_mov from enc_cxp where id_mov=?"), {id}).toString() +
               QStringLiteral(") de la cuenta BANCO1 - UNO");
    };
    const auto pagado_por = [&](qint64 id) {
        return QStringLiteral("Ya existe el pago de ") + aportes + QStringLiteral(": ") + egreso_de(id) +
               QStringLiteral(". Para pagarlo de nuevo anule ese egreso con «Anular» en la ventana del movimiento.");
    };
    qint64 ultimo = 0;
    probar_pagado_una_vez({"FAOV de junio",
                           [&]() -> Resultado<qint64> {
                               const auto r = pagar(junio());
                               if (r)
                                   ultimo = *r;
                               return r;
                           },
                           pagado_por,
                           [this] {
                               return valor_unico(c(), "select count(*) from enc_cxp").toLongLong() +
                                      valor_unico(c(), "select count(*) from trab_pago_unico").toLongLong();
                           },
                           [this](qint64 id) {
                               PreguntasAnulacion si;
                               si.confirmar = [](const QString&) {
                                   return true;
                               };
                               ASSERT_TRUE(anular_movimiento(c(), contexto_de(sesion()),
                                                             {LadoMovimiento::Egreso, id, QDate(2025, 7, 5), {}, {}},
                                                             si));
                           }});
    // Recorded, the window's word names the movement and everyone it paid.
    EXPECT_EQ(leido(aviso_pago_registrado(c(), ultimo)), QStringLiteral("Proceso Completado: ") + egreso_de(ultimo) +
                                                             QStringLiteral(" por 208,37. Pagó ") + aportes +
                                                             QLatin1Char('.'));
    OpcionesFaov por_mes = junio();
    por_mes.por_periodos = true;
    EXPECT_EQ(mensaje_de(pagar(por_mes)), pagado_por(ultimo));
    // July lists worker 8's liquidation of 01/07/2025 alone: his July.
    OpcionesFaov julio = junio();
    julio.desde = QDate(2025, 7, 1);
    julio.hasta = QDate(2025, 7, 31);
    julio.mes = 7;
    EXPECT_TRUE(pagar(julio));
}

// The fund reconciles a payment against the file it was declared with: the
// payment's preset lines and total are the file's, and a worker the file
// leaves out (no cédula) is named with his contributions before it; only a
// Yes pays them too. No leaves his lines, and his month, unpaid.
TEST_P(Faov, ElPagoEsElDelArchivo)
{
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    fijar_derechos(c(), menu_movimientos);
    trabajador(9, QStringLiteral("9"), QStringLiteral("Nora"), QStringLiteral("Díaz"));
    sql("update trabajador set cedula='' where id_trabajador=9");
    linea(9, 901, "210005");  // 1 %: 2.100,05; 2 %: 4.200,10
    Hoja reporte;
    Hoja archivo;
    OpcionesFaov o = junio();
    o.incluir_liquidados = false;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, o, Qt::white);
    ASSERT_TRUE(listado) << mensaje_de(listado).toStdString();
    EXPECT_EQ(listado->sin_cedula, QStringList{"9 Díaz Nora: no tiene cédula"});
    const QStringList del_archivo = {
        "Aporte (1%) / José Luis Díaz|23.46",  "Aporte (2%) / José Luis Díaz|46.91",
        "Aporte (1%) / Ocho Mixto|5.00",       "Aporte (2%) / Ocho Mixto|10.00",
        "Aporte (1%) / Seis Sin Nomina|15.50", "Aporte (2%) / Seis Sin Nomina|31.00",
    };
    // Her cédula is empty: her row comes first by cédula.
    const QStringList con_ella =
        QStringList{"Aporte (1%) / Nora Díaz|2100.05", "Aporte (2%) / Nora Díaz|4200.10"} + del_archivo;
    const QString pregunta = QStringLiteral(
        "El archivo FAOV del 01/06/2025 al 30/06/2025 no declara los aportes de estos trabajadores, y el fondo "
        "concilia el pago con el archivo declarado:\n9 Díaz Nora 6.300,15: no está en el archivo, no tiene "
        "cédula\n\nLos aportes del archivo suman 131,87; con los de ellos, 6.432,02.\n¿Desea pagar también sus "
        "aportes, aunque el archivo no los declare?");
    struct Caso {
        const char* nombre;
        std::optional<bool> respuesta;  // none: no question can be asked
        QStringList lineas;
        Decimal total;
    } casos[] = {
        {"sin pregunta", std::nullopt, del_archivo, 131.87_d},
        {"Sí", true, con_ella, 6432.02_d},
        {"No", false, del_archivo, 131.87_d},  // the last: recorded below
    };
    std::optional<PagoFaov> ultimo;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        QStringList preguntas;
        PagarFueraDelArchivo pagar_fuera;
        if (k.respuesta)
            pagar_fuera = [&preguntas, &k](const QString& p) {
                preguntas << p;
                return *k.respuesta;
            };
        const auto pago = preparar_pago_faov(c(), reporte, *listado, pagar_fuera);
        ASSERT_TRUE(pago) << mensaje_de(pago).toStdString();
        EXPECT_EQ(preguntas, k.respuesta ? QStringList{pregunta} : QStringList());
        QStringList lineas;
        Decimal suma;
        for (const LineaPago& l : pago->solicitud.lineas) {
            lineas << l.descripcion + QLatin1Char('|') + l.monto.texto_sql(2);
            suma += l.monto;
        }
        EXPECT_EQ(lineas, k.lineas);
        EXPECT_EQ(pago->total, k.total);
        EXPECT_EQ(suma, k.total);
        ultimo = *pago;
    }
    // Recorded, it pays the file's workers' month alone; hers stays unpaid.
    ModeloMovimiento m = nuevo_movimiento(c(), ultimo->solicitud);
    EXPECT_EQ(m.texto_total(), "131,87");
    m.banco = QStringLiteral("BANCO1");
    m.forma_pago = QStringLiteral("DP");
    m.numero = QStringLiteral("1");
    m.fecha = QDate(2025, 7, 5);
    m.concepto = QStringLiteral("FAOV");
    const auto r = registrar_egreso(c(), contexto_de(sesion()), m, ultimo->solicitud.al_registrar);
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(filas_texto(c(), "select id_trabajador from trab_pago_unico order by id_trabajador"),
              QStringList({"1", "6", "8"}));
    EXPECT_EQ(uno("select count(*) from ren_cxp"), "6");
}

// Bases of 0,004 are declared 0,00 and their contributions (0,00036
// unrounded) pay nothing: judged as recorded, in cents, the payment is
// refused before any question, and nothing is written.
TEST_P(Faov, AportesDeMenosDeMedioCentimoNoSePagan)
{
    sql("delete from trab_nomina");
    sql("delete from ren_liquidacion");
    sql("delete from enc_liquidacion");
    for (const int id : {1, 5, 8})
        linea(id, 901, "0.004");
    Hoja reporte;
    Hoja archivo;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, junio(), Qt::white);
    ASSERT_TRUE(listado) << mensaje_de(listado).toStdString();
    ASSERT_EQ(reporte.filas(), 6 + 3 + 1);
    EXPECT_EQ(reporte.decimal(5, 7), 0_d);
    EXPECT_EQ(reporte.decimal(7, 7), 0_d);
    EXPECT_EQ(reporte.decimal(8, 10), 0_d);
    bool preguntado = false;
    const auto pago = preparar_pago_faov(c(), reporte, *listado, [&preguntado](const QString&) {
        preguntado = true;
        return true;
    });
    EXPECT_EQ(mensaje_de(pago),
              "No se pudieron pagar los aportes FAOV del 01/06/2025 al 30/06/2025: el egreso suma "
              "0,00, y un egreso se registra solo por un total mayor que 0,00; no se registró nada");
    EXPECT_FALSE(preguntado);
    EXPECT_EQ(uno("select (select count(*) from enc_cxp)+(select count(*) from ren_cxp)+(select count(*) from "
                  "trab_pago_unico)"),
              "0");
}

// The fund reconciles the payment with the file: each base as the file
// declares it (to the cent), its 1 % and 2 % each to the cent with halves
// away from zero, as the treasury pays; the report shows what is paid.
TEST_P(Faov, LosAportesSonLosDeLaBaseDeclarada)
{
    sql("delete from trab_nomina");
    sql("delete from ren_liquidacion");
    sql("delete from enc_liquidacion");
    const struct {
        int id;
        const char* base;
        const char* declarada;  // in the file, in cents
        const char* uno;
        const char* dos;
        const char* total;
    } casos[] = {
        {1, "4848.498", "484850", "48.49", "96.97", "145.46"},  // 48,485 is 48,49
        {5, "48.5", "4850", "0.49", "0.97", "1.46"},
        {8, "1234.565", "123457", "12.35", "24.69", "37.04"},
    };
    for (const auto& k : casos)
        linea(k.id, 901, k.base);
    Hoja reporte;
    Hoja archivo;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, junio(), Qt::white);
    ASSERT_TRUE(listado) << mensaje_de(listado).toStdString();
    const auto pago = preparar_pago_faov(c(), reporte, *listado);
    ASSERT_TRUE(pago) << mensaje_de(pago).toStdString();
    ASSERT_EQ(listado->trabajadores.size(), std::size(casos));
    ASSERT_EQ(pago->solicitud.lineas.size(), 2 * std::size(casos));
    Decimal total;
    for (size_t i = 0; i < std::size(casos); ++i) {
        // The rows in the listing's order (by cédula).
        const auto& k = *std::find_if(std::begin(casos), std::end(casos),
                                      [&](const auto& caso) { return caso.id == listado->trabajadores[i]; });
        SCOPED_TRACE(k.base);
        const int fila = primera_fila_trabajador_legal + static_cast<int>(i);
        EXPECT_EQ(linea_faov(archivo, fila).section(QLatin1Char(','), 6, 6), QString::fromLatin1(k.declarada));
        QStringList reportado;
        for (int col = 5; col <= 8; ++col)
            reportado << reporte.decimal(col, fila).value_or(Decimal(-1)).texto_sql(2);
        EXPECT_EQ(reportado,
                  (QStringList{archivo.decimal(7, fila).value_or(Decimal(-1)).texto_sql(2), QString::fromLatin1(k.uno),
                               QString::fromLatin1(k.dos), QString::fromLatin1(k.total)}));
        EXPECT_EQ(pago->solicitud.lineas[2 * i].monto.texto_sql(2), QString::fromLatin1(k.uno));
        EXPECT_EQ(pago->solicitud.lineas[2 * i + 1].monto.texto_sql(2), QString::fromLatin1(k.dos));
        total += *Decimal::de_sql(QString::fromLatin1(k.total));
    }
    EXPECT_EQ(pago->total, total);
    EXPECT_EQ(reporte.decimal(8, primera_fila_trabajador_legal + 3, 2), total);
}
