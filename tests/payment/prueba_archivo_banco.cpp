// The bank files: the pieces the layouts share, the net-pay rows and the
// run's total by selection (both kinds), and the layouts byte for byte.
#include <gtest/gtest.h>

#include "apoyo_archivo_banco.h"
#include "hoja/hoja.h"
#include "payment/listado_pago_banco.h"
#include "payment/pago_nomina.h"
#include "support/resultados.h"

namespace {

QString blancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// What a file says after naming what was paid apart.
const QString transferencia_de_la_cuenta = QStringLiteral(
    "Este archivo es la transferencia de la cuenta que paga: lo pagado con cheque, en efectivo o desde otra cuenta "
    "no se abona de nuevo. Si ese pago no se hizo, anule su egreso con «Anular» en la ventana del movimiento, que "
    "abre Procesos → Nómina → Ver Pago → Anular Pago, y pulse «Ver» otra vez.");

QString texto_o_fallo(const Resultado<QString>& r)
{
    return r ? *r : QStringLiteral("fallo: ") + r.error().mensaje();
}

}  // namespace

TEST(PiezasArchivoBanco, MontosEnCentimos)
{
    const struct {
        Decimal monto;
        int digitos;
        const char* texto;
    } casos[] = {
        {1234.5_d, 15, "000000000123450"},
        {0.07_d, 15, "000000000000007"},
        {1000000_d, 15, "000000100000000"},
        {9315.678_d, 15, "000000000931568"},
        {0.125_d, 15, "000000000000013"},  // a half away from zero, as the payment records it
        {0_d, 21, "000000000000000000000"},
        {850.75_d, 21, "000000000000000085075"},
        {-0.01_d, 15, "fallo: El monto -0,01 es negativo y el archivo no admite signo"},
        {10000000000000_d, 15, "fallo: El monto 10.000.000.000.000,00 no cabe en 15 dígitos"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(texto_o_fallo(monto_en_centavos(k.monto, k.digitos)), k.texto) << k.texto;
}

TEST(PiezasArchivoBanco, IdentidadesYCampos)
{
    EXPECT_EQ(cedula_limpia(QStringLiteral(" V-20481357 ")), "20481357");
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {
        {"V-20481357", "020481357"},
        {"e-81.234.567", "081234567"},
        {"v20481357", "020481357"},
        {"", "000000000"},
        {"V-2048A357", "fallo: La cédula «V-2048A357» tiene caracteres que no son dígitos"},
        {"1234567890", "fallo: La cédula «1234567890» no cabe en 9 dígitos"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(texto_o_fallo(digitos_con_ceros(QString::fromUtf8(k.valor), 9, QStringLiteral("La cédula"))), k.texto)
            << k.valor;
    // A mask that fills and never cuts.
    for (const auto& [valor, texto] : {std::pair{"8045219", "008045219"},
                                       {"0008045219", "008045219"},
                                       {"1234567890", "1234567890"},
                                       {"V-2048A357", "fallo"}})
        EXPECT_TRUE(texto_o_fallo(digitos_sin_cortar(QString::fromLatin1(valor), 9, QStringLiteral("La cédula")))
                        .startsWith(QString::fromLatin1(texto)))
            << valor;
    EXPECT_EQ(texto_o_fallo(campo_con_blancos(QStringLiteral("ABC"), 5, QStringLiteral("El Nro. Doc."))), "ABC  ");
    EXPECT_EQ(texto_o_fallo(campo_con_blancos(QStringLiteral("ABCDEF"), 5, QStringLiteral("El Nro. Doc."))),
              "fallo: El Nro. Doc. «ABCDEF» no cabe en 5 caracteres");
}

TEST(PiezasArchivoBanco, NombresDeArchivo)
{
    const QDate envio(2024, 9, 2);
    const QTime hora(14, 30, 5);
    auto nombre = [&](int diseno, const QString& propio = QString()) {
        ArchivoBanco a;
        a.diseno = diseno;
        a.nombre_propio = propio;
        return nombre_archivo_banco(a, QStringLiteral("4711"), envio, hora);
    };
    EXPECT_EQ(nombre(diseno_banesco), "BNom_Banesco_02sep24143005.txt");
    // The bank and the run's period in the name, letters and digits alone.
    ArchivoBanco a;
    a.diseno = diseno_bod;
    a.desde = QDate(2026, 12, 1);
    a.hasta = QDate(2026, 12, 15);
    EXPECT_EQ(nombre_archivo_banco(a, QString(), QDate(2026, 12, 15), hora),
              "BNom_BOD_01dic26-15dic26_15dic26143005.txt");
    a.diseno = diseno_fondo_comun;
    EXPECT_EQ(nombre_archivo_banco(a, QString(), QDate(2026, 12, 15), hora),
              "BNom_FondoComun_01dic26-15dic26_15dic26143005.txt");
    EXPECT_EQ(nombre(diseno_banesco_ct), "ABONOS02sep24143005.txt");
    EXPECT_EQ(nombre(11), "NM4711020924.txt");  // Del Tesoro
    EXPECT_EQ(nombre(15, QStringLiteral("LOTE0042")), "LOTE0042.txt");
    EXPECT_EQ(fecha_ddmmmyy(QDate(2024, 1, 31)), "31ene24");
    EXPECT_EQ(fecha_ddmmmyy(QDate(2009, 12, 5)), "05dic09");
}

// The layouts of a bank as the banks' list names it, and why they leave a
// worker out for his cédula: a field narrower than it in some of them
// names those, and those that carry it.
TEST(PiezasArchivoBanco, DisenosDelBancoYSuCedula)
{
    const struct {
        const char* banco;
        std::vector<int> disenos;
    } bancos[] = {
        {"Banco Mercantil", {diseno_mercantil, diseno_mercantil2}},
        {"B.O.D.", {diseno_bod}},
        {"Banco Occidental de Descuento", {diseno_bod}},
        {"BBVA Provincial", {diseno_provincial, diseno_provincial2, diseno_provincial3}},
        {"Banco Exterior de Venezuela", {diseno_exterior}},
        {"Banco de Venezuela", {diseno_venezuela}},
        {"Banco Fondo Común", {diseno_fondo_comun}},
        {"banesco", {diseno_banesco, diseno_banesco_ct}},
        {"Banco Caroní", {}},
        {"CAJA", {}},
    };
    for (const auto& k : bancos)
        EXPECT_EQ(disenos_del_banco(QString::fromUtf8(k.banco)), k.disenos) << k.banco;

    const std::vector<int> mercantil = disenos_del_banco(QStringLiteral("MERCANTIL"));
    EXPECT_EQ(cedula_fuera_de_disenos(QStringLiteral("1234567890"), QStringLiteral("V"), mercantil),
              "su cédula «1234567890» tiene 10 dígitos: no cabe en el archivo «Mercantil» (8 dígitos); sí en "
              "«Mercantil 2»");
    EXPECT_EQ(cedula_fuera_de_disenos(QStringLiteral("1234567890"), QStringLiteral("V"), {diseno_bod}),
              "su cédula «1234567890» tiene 10 dígitos: no cabe en el archivo «B.O.D.» (9 dígitos)");
    EXPECT_EQ(cedula_fuera_de_disenos(QStringLiteral("V-12.345.678"), QStringLiteral("V"), mercantil), QString());
    EXPECT_EQ(cedula_fuera_de_disenos(QStringLiteral("0"), QStringLiteral("V"), {}),
              "su cédula «0» no es válida: es cero");
    // A card credit is no transfer's file.
    EXPECT_EQ(cedula_fuera_de_disenos(QStringLiteral("1234567890"), QStringLiteral("V"), {diseno_banesco_ct}),
              QString());
}

class ArchivoBancoDatos : public PruebaArchivoBanco {
protected:
    void preparar() override { archivo_de_prueba(); }
};
TAZVEL_AMBOS_TIPOS(ArchivoBancoDatos);

TEST_P(ArchivoBancoDatos, FilasPorSeleccion)
{
    dos_cobros();
    linea(3, 9101, "700");
    // Worker 2 was paid on the 20th, the others on the 19th.
    sql("update trab_nomina set fecha_pago=? where id_trabajador<>2", {QDate(2024, 1, 19)});
    sql("update trab_nomina set fecha_pago=? where id_trabajador=2", {QDate(2024, 1, 20)});
    const auto t = CuentasFilas::Transferencia;
    const auto todas = CuentasFilas::Todas;
    const struct {
        qint64 sucursal;
        std::optional<qint64> banco;
        QDate pago;
        CuentasFilas filas;
        const char* esperado;  // "worker:net ..."
    } casos[] = {
        {0, {}, {}, todas, "1:1800 2:1300.25 3:700"}, {0, {}, {}, t, "1:1800 2:1300.25"},
        {7, {}, {}, todas, "1:1800 3:700"},           {0, {}, QDate(2024, 1, 20), todas, "2:1300.25"},
        {7, {}, QDate(2024, 1, 19), t, "1:1800"},     {0, 105, {}, t, "2:1300.25"},
        {0, 191, {}, todas, "1:1800 3:700"},          {8, 191, {}, todas, ""},
    };
    for (const auto& k : casos) {
        SeleccionArchivoBanco s;
        s.corrida = {10, 0, desde_prueba(), hasta_prueba()};
        s.id_sucursal = k.sucursal;
        s.id_banco = k.banco;
        s.fecha_pago = k.pago;
        QStringList filas;
        for (const FilaNeto& f : leido(leer_filas_neto(c(), s, k.filas)))
            filas << QStringLiteral("%1:%2").arg(f.id_trabajador).arg(f.total.texto_sql());
        EXPECT_EQ(filas.join(QLatin1Char(' ')), QString::fromLatin1(k.esperado));
    }
    // A row's columns.
    SeleccionArchivoBanco s;
    s.corrida = {10, 0, desde_prueba(), hasta_prueba()};
    const FilaNeto f = leido(leer_filas_neto(c(), s, t)).at(0);
    EXPECT_EQ(QStringList({f.cedula, f.nombre_trabajador, f.tipo_cb, f.nro_cb, f.venezolano}),
              QStringList({"20481357", "GONZALEZ MARIA", "CA", "01910001230000456789", "V"}));
}

TEST_P(ArchivoBancoDatos, SeleccionDeLaVentana)
{
    DatosArchivoBanco d = datos(diseno_banesco);
    d.cuenta_empresa = QStringLiteral("BANCO2");
    d.id_sucursal = 7;
    d.fecha_pago = QDate(2024, 1, 19);
    auto s = leido(seleccion_archivo_banco(c(), d));
    EXPECT_EQ(s.id_sucursal, 7);
    EXPECT_EQ(s.fecha_pago, QDate(2024, 1, 19));
    EXPECT_FALSE(s.id_banco);
    // The bank-match flag takes the paying account's bank.
    d.mismo_banco = true;
    EXPECT_EQ(leido(seleccion_archivo_banco(c(), d)).id_banco, 105);
    // The paying account's number; the listing's account to debit.
    EXPECT_EQ(s.cuenta_empresa, "BANCO2");
    EXPECT_EQ(s.numero_cuenta, "01050000110000456789");
    const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), d));
    EXPECT_EQ(p.cuenta_empresa, "01050000110000456789");
    EXPECT_EQ(p.documento, "LOTE 7");
    EXPECT_TRUE(p.registros.empty());

    auto rechazo = [&](const DatosArchivoBanco& x, bool listado) {
        return listado ? seleccion_pago_banco(c(), x).error().mensaje()
                       : seleccion_archivo_banco(c(), x).error().mensaje();
    };
    DatosArchivoBanco sin = d;
    sin.diseno = -1;
    sin.cuenta_empresa.clear();
    EXPECT_EQ(rechazo(sin, false), "Debe seleccionar el banco");
    sin.diseno = diseno_banesco;
    EXPECT_EQ(rechazo(sin, true), "Debe seleccionar una cuenta bancaria");
    sin.cuenta_empresa = QStringLiteral("BANCO1");
    sin.documento = QStringLiteral("  ");
    EXPECT_EQ(rechazo(sin, true), "Debe colocar el número de documento");
}

// Each file credits every worker with an account whatever his bank unless
// the company keeps the paying account's bank alone; the workers of
// another bank are named for the window's question, every worker left out
// is named with why whatever the flag, and the listing holds the very
// workers of the file.
TEST_P(ArchivoBancoDatos, NombraALosDeOtroBancoYALosQueDejaFuera)
{
    dos_cobros();
    linea(3, 9101, "700");  // paid in cash: in no file
    trabajador(4);
    sql("update trabajador set apellido='LARA', nombre='LUIS', cedula='V-11222333', tipo_cb='CA', "
        "nro_cb='01020000000000000004', venezolano='V', id_banco=0 where id_trabajador=4");
    linea(4, 9101, "50");
    trabajador(5);
    sql("update trabajador set apellido='RUIZ', nombre='ROSA', cedula='V-11222444', tipo_cb='CA', nro_cb='', "
        "venezolano='V', id_banco=191 where id_trabajador=5");
    linea(5, 9101, "60");
    const char* sin_abono = "3 MORA ANA: cobra en efectivo|5 RUIZ ROSA: no tiene número de cuenta";
    const struct {
        int diseno;
        const char* cuenta;
        bool mismo_banco;
        const char* abonados;
        const char* otro_banco;
        const char* fuera;
    } casos[] = {
        {diseno_banesco, "BANCO1", false, "1 2 4", "2 PEREZ JOSE (MERCANTIL)|4 LARA LUIS (sin banco)", sin_abono},
        {diseno_mercantil2, "BANCO2", false, "1 2 4", "1 GONZALEZ MARIA (BANESCO)|4 LARA LUIS (sin banco)", sin_abono},
        // Ten digits name an account of the paying account's bank alone:
        // the others are left out, named, with or without the flag.
        {diseno_mercantil, "BANCO2", false, "2", "",
         "1 GONZALEZ MARIA: su cuenta es del banco BANESCO|3 MORA ANA: cobra en efectivo|4 LARA LUIS: su cuenta "
         "no tiene banco|5 RUIZ ROSA: no tiene número de cuenta"},
        {diseno_fondo_comun, "BANCO2", false, "2", "",
         "1 GONZALEZ MARIA: su cuenta es del banco BANESCO|3 MORA ANA: cobra en efectivo|4 LARA LUIS: su cuenta "
         "no tiene banco|5 RUIZ ROSA: no tiene número de cuenta"},
        // "Validar Cuenta Bancaria": each file its bank's workers alone, the
        // others named.
        {diseno_banesco, "BANCO1", true, "1", "",
         "2 PEREZ JOSE: su cuenta es del banco MERCANTIL|3 MORA ANA: cobra en efectivo|4 LARA LUIS: su cuenta no "
         "tiene banco|5 RUIZ ROSA: no tiene número de cuenta"},
        {diseno_mercantil, "BANCO2", true, "2", "",
         "1 GONZALEZ MARIA: su cuenta es del banco BANESCO|3 MORA ANA: cobra en efectivo|4 LARA LUIS: su cuenta "
         "no tiene banco|5 RUIZ ROSA: no tiene número de cuenta"},
        // A card credit writes no account.
        {diseno_tarjetas, "BANCO1", false, "1 2 4", "", sin_abono},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.diseno << " " << k.cuenta << " " << k.mismo_banco);
        DatosArchivoBanco d = datos(k.diseno);
        d.cuenta_empresa = QString::fromLatin1(k.cuenta);
        d.mismo_banco = k.mismo_banco;
        d.hoy = QDate(2024, 9, 2);
        d.sorteo = [](qint64 desde, qint64) {
            return desde;
        };
        const auto s = leido(seleccion_archivo_banco(c(), d));
        const auto a = leido(construir_archivo_banco(c(), d, s));
        ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
        QStringList abonados;
        for (const FilaNeto& f : a.abonos)
            abonados << QString::number(f.id_trabajador);
        EXPECT_EQ(abonados.join(QLatin1Char(' ')), QString::fromLatin1(k.abonados));
        EXPECT_EQ(a.otro_banco.join(QLatin1Char('|')), QString::fromLatin1(k.otro_banco));
        EXPECT_EQ(pregunta_otro_banco(a).isEmpty(), a.otro_banco.isEmpty());
        // The warning's first paragraph: its heading, then a worker a line.
        EXPECT_EQ(a.aviso.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n')).mid(1).join(QLatin1Char('|')),
                  QString::fromUtf8(k.fuera));
        // The listing goes with the file.
        const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), d));
        ASSERT_EQ(p.registros.size(), a.abonos.size());
        for (size_t i = 0; i < a.abonos.size(); ++i)
            EXPECT_EQ(p.registros[i].nombre, a.abonos[i].nombre_trabajador.trimmed());
        EXPECT_EQ(p.total, a.total);
    }
    const QString ficha = QStringLiteral(
        "La forma de pago y la cuenta de cada trabajador están en «Cta. Bancaria Nómina:», y su banco en "
        "«Entidad Bancaria:», en la pestaña Administrativo de la ventana Trabajador (Maestros → Trabajadores).");
    // With the flag the file asks nothing: the workers it leaves out are
    // said by "Ver" and once the file is written.
    DatosArchivoBanco d = datos(diseno_banesco);
    d.cuenta_empresa = QStringLiteral("BANCO1");
    d.mismo_banco = true;
    ArchivoBanco a = leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
    const QString fuera =
        "Estos trabajadores de la nómina no van en el archivo:\n2 PEREZ JOSE: su cuenta es del banco MERCANTIL\n"
        "3 MORA ANA: cobra en efectivo\n4 LARA LUIS: su cuenta no tiene banco\n5 RUIZ ROSA: no tiene número de "
        "cuenta\n\n" +
        ficha +
        "\n\nCon \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) el archivo abona solo a los "
        "trabajadores del banco de la cuenta que paga (BANESCO): a los de otro banco se les paga con el archivo de "
        "su banco.";
    EXPECT_EQ(a.aviso, fuera);
    EXPECT_EQ(pregunta_archivo_generado(a, QStringLiteral("/tmp/x.txt")),
              "Se generó el documento /tmp/x.txt\n\n" + fuera + "\n\n¿Desea abrir el archivo?");

    // Without it, a file of whole accounts asks before writing, naming them
    // all; the file written, they are not named again.
    d = datos(diseno_mercantil2);
    d.cuenta_empresa = QStringLiteral("BANCO2");
    d.sorteo = [](qint64 desde, qint64) {
        return desde;
    };
    sql("update trabajador set id_banco=105 where id_trabajador=4");
    a = leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
    EXPECT_EQ(pregunta_otro_banco(a),
              "Estos trabajadores tienen su cuenta en otro banco que el de la cuenta que paga (MERCANTIL) y van "
              "en este archivo:\n1 GONZALEZ MARIA (BANESCO)\n\nSi también se les paga con el archivo de su banco, "
              "cobrarán dos veces. Con \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) cada archivo "
              "deja fuera a los trabajadores de otro banco.\n\nEstos trabajadores de la nómina no van en el "
              "archivo:\n3 MORA ANA: cobra en efectivo\n5 RUIZ ROSA: no tiene número de cuenta\n\n" +
                  ficha + "\n\n¿Desea generar el archivo de todos modos?");
    EXPECT_EQ(pregunta_archivo_generado(a, QStringLiteral("/tmp/x.txt")),
              "Se generó el documento /tmp/x.txt\n¿Desea abrir el archivo?");
}

// A file is what the paying account sends: of a run at its bank it credits
// what is unpaid and what that account's transfer paid, never what a
// movement of another account (the cash box) paid, which it names with
// that movement ("Ver", the question, the listing); its total is what it
// carries. A worker paid in part from the cash box is credited the rest.
TEST_P(ArchivoBancoDatos, LoPagadoDesdeOtraCuentaNoVaEnElArchivo)
{
    concepto(10, QStringLiteral("A02"), 9104);
    dos_cobros();  // worker 1: 1800 net, worker 2: 1300.25
    linea(3, 9101, "700");
    linea(3, 9104, "300");
    // All three at the paying account's bank.
    sql("update trabajador set id_banco=191 where id_trabajador in (1,2,3)");
    sql("update trabajador set tipo_cb='CA', nro_cb='01910000000000000003' where id_trabajador=3");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values "
        "('CAJA_PAGOS','CAJA DE PAGOS',-1,191)");
    // Paid as "Procesar Pago" pays: worker 1 whole and worker 3's A02 from
    // the cash box, worker 2 by the paying account's transfer.
    const qint64 caja =
        pagar(QStringLiteral("CAJA_PAGOS"), QStringLiteral("EF"), QStringLiteral("77"), [](const FilaPago& f) {
            return f.codigo == QLatin1String("1") || (f.codigo == QLatin1String("3") && f.monto == 300_d);
        });
    pagar(QStringLiteral("BANCO1"), QStringLiteral("TR"), QStringLiteral("77"),
          [](const FilaPago& f) { return f.codigo == QLatin1String("2"); });

    DatosArchivoBanco d = datos(diseno_banesco);
    d.cuenta_empresa = QStringLiteral("BANCO1");
    const ArchivoBanco a = leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
    ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
    QStringList abonos;
    for (const FilaNeto& f : a.abonos)
        abonos << QStringLiteral("%1:%2").arg(f.id_trabajador).arg(f.total.texto_sql());
    EXPECT_EQ(abonos, QStringList({"2:1300.25", "3:700"}));
    EXPECT_EQ(a.total, 2000.25_d);
    EXPECT_TRUE(a.lineas.at(2).contains(QStringLiteral("000000000200025"))) << a.lineas.at(2).toStdString();
    for (const QString& l : a.lineas.lista())
        EXPECT_FALSE(l.contains(QStringLiteral("GONZALEZ"))) << l.toStdString();
    ASSERT_EQ(a.fuera.size(), 1u);
    EXPECT_EQ(a.fuera.front().motivo, MotivoFuera::PagadoAparte);
    const QString movimiento = QStringLiteral(
                                   "en efectivo, el egreso Id Movimiento %1 del 15/01/2024 (Nro. Movimiento 77) de la "
                                   "cuenta CAJA_PAGOS - CAJA DE PAGOS")
                                   .arg(caja);
    const QString dicho = "Estos trabajadores de la nómina no van en el archivo:\n1 GONZALEZ MARIA: pagado " +
                          movimiento +
                          " por 1.800,00\n\nA estos trabajadores el archivo abona solo lo que no se les pagó con "
                          "cheque, en efectivo o desde otra cuenta:\n3 MORA ANA: le abona 700,00; lo demás fue "
                          "pagado " +
                          movimiento + " por 300,00\n\n" + transferencia_de_la_cuenta;
    EXPECT_EQ(a.aviso, dicho);
    // Nobody at another bank: no question; said once the file is written.
    EXPECT_TRUE(pregunta_otro_banco(a).isEmpty());
    EXPECT_EQ(pregunta_archivo_generado(a, QStringLiteral("/tmp/x.txt")),
              "Se generó el documento /tmp/x.txt\n\n" + dicho + "\n\n¿Desea abrir el archivo?");
    // A worker of another bank in the file: its question names them too.
    sql("update trabajador set id_banco=105 where id_trabajador=2");
    const ArchivoBanco otro = leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
    EXPECT_TRUE(pregunta_otro_banco(otro).contains(dicho)) << pregunta_otro_banco(otro).toStdString();
    sql("update trabajador set id_banco=191 where id_trabajador=2");

    // The listing: the file's workers and total, then what the cash box
    // paid, apart.
    const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), d));
    EXPECT_EQ(p.total, 2000.25_d);
    ASSERT_EQ(p.registros.size(), 2u);
    QStringList aparte;
    for (const RegistroPagoBanco& r : p.pagados_aparte)
        aparte << QStringList{r.nombre, r.cedula, r.cuenta, r.monto.texto_sql()}.join(QLatin1Char('|'));
    const QString id = QString::number(caja);
    EXPECT_EQ(aparte, QStringList({"GONZALEZ MARIA|V20481357|Efectivo, Id Movimiento " + id + ", CAJA_PAGOS|1800",
                                   "MORA ANA|V12345678|Efectivo, Id Movimiento " + id + ", CAJA_PAGOS|300"}));
    Hoja h;
    reporte_nomina(h, p, QStringLiteral("EMPRESA"), QStringLiteral("J-1"));
    const int pie = ListadoPagoBanco::primera_fila_detalle + 2;
    EXPECT_EQ(h.texto(1, pie), "Total Trabajadores 2");
    EXPECT_EQ(h.texto(1, pie + 2), "Pagado con cheque, en efectivo o desde otra cuenta (no va en el archivo)");
    EXPECT_EQ(h.texto(1, pie + 3), "GONZALEZ MARIA");
    EXPECT_EQ(h.texto(4, pie + 3), "Efectivo, Id Movimiento " + id + ", CAJA_PAGOS");
    EXPECT_EQ(h.decimal(6, pie + 4, 2), 300_d);
    EXPECT_EQ(h.filas(), pie + 4);

    // A payment date chosen: the file of that day's lines leaves the cash
    // box's out as well.
    d.fecha_pago = QDate(2024, 1, 15);
    const ArchivoBanco del_dia = leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
    ASSERT_EQ(del_dia.abonos.size(), 1u);
    EXPECT_EQ(del_dia.abonos.front().id_trabajador, 2);
    EXPECT_EQ(del_dia.total, 1300.25_d);
    ASSERT_EQ(del_dia.fuera.size(), 2u);
    EXPECT_EQ(del_dia.fuera.back().fila.id_trabajador, 3);
    EXPECT_EQ(del_dia.fuera.back().motivo, MotivoFuera::PagadoAparte);
}

// Paid by the Mercantil account's transfer, a worker at Banesco is in no
// file of his bank (it does not send what another account paid) nor in
// Mercantil's of ten digits: that file names the road there is (its
// layout of whole accounts, and its question; with "Validar Cuenta
// Bancaria" unticking it or annulling; at a bank with no such layout,
// annulling the transfer to pay him from his bank's account), and the
// layout of whole accounts credits him what the transfer booked. The
// Banesco account's file, crediting nobody, is not written: it says why.
TEST_P(ArchivoBancoDatos, QuienCobroConLaTransferenciaDeOtroBancoTieneSuCamino)
{
    dos_cobros();  // 1 GONZALEZ MARIA at BANESCO, 2 PEREZ JOSE at MERCANTIL
    const qint64 id = pagar(QStringLiteral("BANCO2"), QStringLiteral("TR"), QStringLiteral("18122026"),
                            [](const FilaPago&) { return true; });
    const auto construir = [this](int diseno, const char* cuenta, bool mismo_banco) {
        DatosArchivoBanco d = datos(diseno);
        d.cuenta_empresa = QString::fromLatin1(cuenta);
        d.mismo_banco = mismo_banco;
        d.hoy = QDate(2024, 9, 2);
        d.sorteo = [](qint64 desde, qint64) {
            return desde;
        };
        return leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
    };
    const QString pagada = QStringLiteral("con la transferencia 18122026, el egreso Id Movimiento %1 ").arg(id);
    const QString mercantil2 =
        "A 1 GONZALEZ MARIA se le pagó con la transferencia de esta cuenta, y el archivo de su banco no abona lo "
        "pagado desde otra cuenta: lo abona el archivo «Mercantil 2» de esta cuenta, que escribe la cuenta entera y "
        "pregunta antes de abonar a los de otro banco.";
    const QString con_la_marca =
        "A 1 GONZALEZ MARIA se le pagó con la transferencia de esta cuenta, y el archivo de su banco no abona lo "
        "pagado desde otra cuenta. Con \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) ningún "
        "archivo de esta cuenta lleva cuentas de otro banco: desmárquelo y genere el archivo «Mercantil 2» de esta "
        "cuenta, que pregunta antes de abonarle; o anule la transferencia con «Anular» en la ventana del "
        "movimiento, que abre Procesos → Nómina → Ver Pago → Anular Pago, y páguele desde una cuenta de su banco.";
    for (const bool mismo_banco : {false, true}) {
        SCOPED_TRACE(mismo_banco);
        const ArchivoBanco a = construir(diseno_mercantil, "BANCO2", mismo_banco);
        ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
        ASSERT_EQ(a.abonos.size(), 1u);
        EXPECT_EQ(a.abonos.front().id_trabajador, 2);
        const QString nombrado = a.aviso.section(QLatin1Char('\n'), 1, 1);
        EXPECT_TRUE(nombrado.startsWith("1 GONZALEZ MARIA: su cuenta es del banco BANESCO; se le pagó " + pagada))
            << a.aviso.toStdString();
        EXPECT_TRUE(nombrado.endsWith(" de la cuenta BANCO2 - MERCANTIL por 1.800,00")) << a.aviso.toStdString();
        EXPECT_TRUE(a.aviso.endsWith(
            "Este archivo escribe de cada cuenta solo sus diez últimos dígitos, que el banco de la cuenta que paga "
            "(MERCANTIL) lee como una cuenta suya: no lleva a los trabajadores de otro banco.\n\n" +
            (mismo_banco ? con_la_marca : mercantil2)))
            << a.aviso.toStdString();
    }
    // The road named: Mercantil 2 credits her what the transfer booked,
    // asking first.
    const ArchivoBanco entero = construir(diseno_mercantil2, "BANCO2", false);
    QStringList abonos;
    for (const FilaNeto& f : entero.abonos)
        abonos << QStringLiteral("%1:%2").arg(f.id_trabajador).arg(f.total.texto_sql(2));
    EXPECT_EQ(abonos, QStringList({"1:1800.00", "2:1300.25"}));
    EXPECT_EQ(entero.otro_banco, QStringList({"1 GONZALEZ MARIA (BANESCO)"}));
    EXPECT_FALSE(pregunta_otro_banco(entero).isEmpty());

    // Her bank's account credits nobody: no file, and why.
    const ArchivoBanco banesco = construir(diseno_banesco, "BANCO1", false);
    ASSERT_TRUE(banesco.completo);
    EXPECT_TRUE(banesco.abonos.empty());
    const QString sin_abonos = archivo_sin_abonos(banesco);
    EXPECT_EQ(banesco.aviso, sin_abonos);
    EXPECT_TRUE(
        sin_abonos.startsWith("Este archivo no abona a ningún trabajador, y no se genera un archivo "
                              "vacío.\n\nEstos trabajadores de la nómina no van en el archivo:\n1 GONZALEZ "
                              "MARIA: pagado " +
                              pagada))
        << sin_abonos.toStdString();
    EXPECT_TRUE(
        sin_abonos.contains(" Lo pagado con la transferencia o el depósito de otra cuenta lo abona el "
                            "archivo de esa cuenta: elíjala en «Cuenta Bancaria:»."))
        << sin_abonos.toStdString();

    // A paying account at a bank whose every layout writes ten digits: the
    // transfer annulled, their pay paid from their bank's account.
    sql("insert into bancos (id_banco, descripcion) values (114,'BANCARIBE')");
    sql("update cuentas_bancarias set id_banco=114 where codigo='BANCO2'");
    const ArchivoBanco bancaribe = construir(diseno_bancaribe, "BANCO2", false);
    ASSERT_TRUE(bancaribe.completo);
    EXPECT_TRUE(bancaribe.abonos.empty());
    EXPECT_TRUE(archivo_sin_abonos(bancaribe).endsWith(
        "A 1 GONZALEZ MARIA y 2 PEREZ JOSE se les pagó con la transferencia de esta cuenta, y "
        "el archivo de su banco no abona lo pagado desde otra cuenta: ningún archivo de esta "
        "cuenta lleva cuentas de otro banco. Para pagarles, anule la transferencia con «Anular» "
        "en la ventana del movimiento, que abre Procesos → Nómina → Ver Pago → Anular Pago, y "
        "págueles desde una cuenta de su banco."))
        << archivo_sin_abonos(bancaribe).toStdString();
}

// Every layout that credits accounts writes a worker's account only as his
// bank reads it. Mercantil, Fondo Común and Bancaribe write its last ten
// digits, which the paying account's bank reads as one of its own
// accounts: a worker of another bank is never written there (his digits
// would credit a stranger), he is left out and named, with the flag off,
// and the question before writing has nobody to offer. Every other layout
// writes his 20 digits whole and keeps crediting him, asking first.
TEST_P(ArchivoBancoDatos, CadaCuentaComoSuBancoLaLee)
{
    dos_cobros();
    const QString banesco = QStringLiteral("01910001239876543210");
    sql("update trabajador set nro_cb=? where id_trabajador=1", {banesco});
    QList<int> diez;
    for (int diseno = 0; diseno < static_cast<int>(disenos_banco().size()); ++diseno) {
        const DisenoBanco& x = disenos_banco()[static_cast<size_t>(diseno)];
        if (!x.abona_cuenta)
            continue;
        SCOPED_TRACE(x.texto.toStdString());
        DatosArchivoBanco d = datos(diseno, QStringLiteral("4711"));
        d.cuenta_empresa = QStringLiteral("BANCO2");  // MERCANTIL's
        d.hoy = QDate(2024, 9, 2);
        d.sorteo = [](qint64 desde, qint64) {
            return desde;
        };
        const ArchivoBanco a = leido(construir_archivo_banco(c(), d, leido(seleccion_archivo_banco(c(), d))));
        ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
        QStringList abonados;
        for (const FilaNeto& f : a.abonos)
            abonados << QString::number(f.id_trabajador);
        const QString lineas = a.lineas.lista().join(QLatin1Char('\n'));
        if (x.diez_digitos) {
            diez << diseno;
            EXPECT_EQ(abonados, QStringList({"2"}));
            EXPECT_FALSE(lineas.contains(QStringLiteral("9876543210"))) << lineas.toStdString();
            EXPECT_TRUE(a.otro_banco.isEmpty());
            EXPECT_EQ(pregunta_otro_banco(a), QString());
            EXPECT_EQ(a.aviso.section(QLatin1Char('\n'), 0, 1),
                      "Estos trabajadores de la nómina no van en el archivo:\n1 GONZALEZ MARIA: su cuenta es del "
                      "banco BANESCO");
            EXPECT_TRUE(a.aviso.endsWith(
                "Este archivo escribe de cada cuenta solo sus diez últimos dígitos, que el banco de la cuenta que "
                "paga (MERCANTIL) lee como una cuenta suya: no lleva a los trabajadores de otro banco. A ellos se "
                "les paga con el archivo de su banco."))
                << a.aviso.toStdString();
        } else {
            EXPECT_EQ(abonados, QStringList({"1", "2"}));
            EXPECT_TRUE(lineas.contains(banesco)) << lineas.toStdString();
            // The name as the layout joins it (B.O.D. and Exterior first name first).
            ASSERT_EQ(a.otro_banco.size(), 1);
            EXPECT_TRUE(a.otro_banco.front().startsWith(QStringLiteral("1 ")) &&
                        a.otro_banco.front().endsWith(QStringLiteral(" (BANESCO)")))
                << a.otro_banco.front().toStdString();
            EXPECT_TRUE(pregunta_otro_banco(a).startsWith(
                QStringLiteral("Estos trabajadores tienen su cuenta en otro banco que el de la cuenta que paga")));
        }
    }
    EXPECT_EQ(diez, QList<int>({diseno_fondo_comun, diseno_mercantil, diseno_bancaribe}));
}

// Every layout asks the files' one rule of each worker's cédula: one it
// refuses (none, letters, zeros, more digits than the layout's field) is in
// no file, named with why ("Ver" says it, and "Generar" again), never
// written, and out of the total; the file of the others is built whole.
TEST_P(ArchivoBancoDatos, CedulaQueNingunArchivoLleva)
{
    dos_cobros();
    // The selection names no bank (seleccion), nor do the workers: every
    // layout carries them, those of ten digits too.
    sql("update trabajador set id_banco=0");
    const QString letras = "su cédula «ABC» no es válida: admite solo dígitos, con una V o una E delante";
    const struct {
        QVariant cedula;
        QString por_que;  // empty: written
    } casos[] = {
        {QStringLiteral(""), "no tiene cédula"},
        {QVariant(QMetaType(QMetaType::QString)), "no tiene cédula"},
        {QStringLiteral("ABC"), letras},
        {QStringLiteral("V-12A45"), "su cédula «V-12A45» no es válida: admite solo dígitos, con una V o una E delante"},
        {QStringLiteral("0"), "su cédula «0» no es válida: es cero"},
        {QStringLiteral("00000000"), "su cédula «00000000» no es válida: es cero"},
        {QStringLiteral("E-000"), "su cédula «E-000» no es válida: es cero"},
        {QStringLiteral("V 0"), "su cédula «V 0» no es válida: es cero"},
        {QStringLiteral("12"), QString()},
    };
    // Every layout's file, its document and batch numbers given.
    const auto de_cada_diseno = [this](int diseno) {
        DatosArchivoBanco d = datos(diseno, QStringLiteral("7"));
        d.hoy = QDate(2024, 9, 2);
        d.sorteo = [](qint64 desde, qint64) {
            return desde;
        };
        return construido(d);
    };
    for (const auto& k : casos) {
        sql("update trabajador set cedula=? where id_trabajador=2", {k.cedula});
        for (int diseno = 0; diseno < static_cast<int>(disenos_banco().size()); ++diseno) {
            SCOPED_TRACE(
                (k.cedula.toString() + " " + disenos_banco()[static_cast<size_t>(diseno)].texto).toStdString());
            const ArchivoBanco a = de_cada_diseno(diseno);
            ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
            if (k.por_que.isEmpty()) {
                EXPECT_EQ(a.abonos.size(), 2u);
                EXPECT_TRUE(a.fuera.empty());
                continue;
            }
            ASSERT_EQ(a.abonos.size(), 1u);
            EXPECT_EQ(a.abonos.front().id_trabajador, 1);
            EXPECT_EQ(a.total, 1800_d);
            ASSERT_EQ(a.fuera.size(), 1u);
            EXPECT_EQ(a.fuera.front().fila.id_trabajador, 2);
            EXPECT_EQ(a.fuera.front().motivo, MotivoFuera::SinCedula);
            EXPECT_TRUE(a.aviso.startsWith("Estos trabajadores de la nómina no van en el archivo:\n2 " +
                                           a.fuera.front().fila.nombre_trabajador.trimmed() + ": " + k.por_que +
                                           "\n\nLa cédula de cada trabajador está en «Cédula:» de la "
                                           "ventana Trabajador (Maestros → Trabajadores)."))
                << a.aviso.toStdString();
            for (const QString& l : a.lineas.lista())
                EXPECT_FALSE(l.contains(QStringLiteral("PEREZ")) || l.contains(QStringLiteral("130025")))
                    << l.toStdString();
        }
    }

    // A cédula longer than a layout's field leaves its worker out of that
    // layout alone.
    sql("update trabajador set cedula='123456789' where id_trabajador=2");
    const ArchivoBanco mercantil = construido(datos(diseno_mercantil));
    ASSERT_TRUE(mercantil.completo);
    ASSERT_EQ(mercantil.fuera.size(), 1u);
    EXPECT_EQ(mercantil.fuera.front().fila.falta_cedula,
              "su cédula «123456789» no es válida: el archivo le da 8 dígitos");
    const ArchivoBanco venezuela = construido(datos(diseno_venezuela, QStringLiteral("7")));
    ASSERT_TRUE(venezuela.completo);
    EXPECT_EQ(venezuela.abonos.size(), 2u);
    EXPECT_TRUE(venezuela.lineas.at(2).contains(QStringLiteral("0123456789003291")));

    // Each layout's field is the files' one rule's (the worker's save asks
    // by it): a cédula of its width goes, one digit more does not (a record
    // keeps ten at most).
    for (int diseno = 0; diseno < static_cast<int>(disenos_banco().size()); ++diseno) {
        const int campo = disenos_banco()[static_cast<size_t>(diseno)].digitos_cedula;
        if (campo == 0 || campo >= 10)
            continue;
        SCOPED_TRACE(disenos_banco()[static_cast<size_t>(diseno)].texto.toStdString());
        for (const int digitos : {campo, campo + 1}) {
            sql("update trabajador set cedula=? where id_trabajador=2", {QStringLiteral("1234567890").left(digitos)});
            const ArchivoBanco a = de_cada_diseno(diseno);
            ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
            EXPECT_EQ(a.abonos.size(), digitos == campo ? 2u : 1u);
        }
    }
}

// A layout that cannot write several workers' records names every one.
TEST_P(ArchivoBancoDatos, UnRechazoNombraATodos)
{
    dos_cobros();
    sql("update trabajador set nombre=?, apellido=? where id_trabajador in (1,2)",
        {QString(30, QLatin1Char('N')), QString(40, QLatin1Char('X'))});
    const ArchivoBanco a = construido(datos(diseno_bod));
    EXPECT_FALSE(a.completo);
    ASSERT_TRUE(a.fallo);
    const QStringList lineas = a.fallo->mensaje().split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 2) << a.fallo->mensaje().toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("Trabajador 1 NNN"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("Trabajador 2 NNN"))) << lineas[1].toStdString();
}

TEST_P(ArchivoBancoDatos, BanescoByteAByte)
{
    dos_cobros();
    const ArchivoBanco a = construido(datos(diseno_banesco));
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.diseno, diseno_banesco);
    EXPECT_EQ(a.total, 3100.25_d);
    EXPECT_TRUE(a.aviso.isEmpty());
    const QStringList esperadas = {
        QStringLiteral("HDRBANESCO        ED  95BPAYMULP"),
        QStringLiteral("01SAL") + blancos(32) + QStringLiteral("9  LOTE 7") + blancos(29) +
            QStringLiteral("20240902143005"),
        QStringLiteral("0200000005") + blancos(22) + QStringLiteral("J-12345678-9") + blancos(5) +
            QStringLiteral("INVERSIONES EL SAMAN, C.A.") + blancos(9) +
            QStringLiteral("000000000310025VES 01340001110000222333              BANESCO    20240902"),
        QStringLiteral("0300000001") + blancos(22) + QStringLiteral("000000000180000VES01910001230000456789") +
            blancos(10) + QStringLiteral("0191") + blancos(10) + QStringLiteral("V20481357") + blancos(8) +
            QStringLiteral("GONZALEZ MARIA") + blancos(56) + blancos(201) + QStringLiteral("42 "),
        QStringLiteral("0300000002") + blancos(22) + QStringLiteral("000000000130025VES01050002000300040005") +
            blancos(10) + QStringLiteral("0105") + blancos(10) + QStringLiteral("E81234567") + blancos(8) +
            QStringLiteral("PEREZ JOSE") + blancos(60) + blancos(201) + QStringLiteral("42 "),
        QStringLiteral("06000000000000001000000000000002000000000310025"),
    };
    EXPECT_EQ(a.lineas.lista(), esperadas);
    QList<qsizetype> anchos;
    for (const QString& l : a.lineas.lista())
        anchos << l.size();
    EXPECT_EQ(anchos, QList<qsizetype>({32, 89, 156, 385, 385, 47}));
}

TEST_P(ArchivoBancoDatos, BanescoCasosLimite)
{
    // No row: four lines, the totals counting none.
    ArchivoBanco a = construido(datos(diseno_banesco));
    ASSERT_EQ(a.lineas.size(), 4);
    EXPECT_EQ(a.lineas.at(3), QStringLiteral("06000000000000001") + QString(30, QLatin1Char('0')));
    // No document number: refused before anything is read.
    EXPECT_EQ(construir_archivo_banco(c(), datos(diseno_banesco, QStringLiteral("  ")), seleccion(datos(0)))
                  .error()
                  .mensaje(),
              "Debe colocar el número de documento");

    // A worker paid in cash is not credited, and is named in the warning;
    // a long name is cut to 70; an account of fewer digits keeps its field,
    // blank-filled, and is named too.
    linea(1, 9101, "10");
    linea(2, 9101, "20");
    linea(3, 9101, "0.5");
    const QString apellido = QString(40, QLatin1Char('G'));
    sql("update trabajador set apellido=?, nombre=? where id_trabajador=1", {apellido, QString(40, QLatin1Char('N'))});
    sql("update trabajador set nro_cb='0105-0002-0003' where id_trabajador=2");
    a = construido(datos(diseno_banesco));
    ASSERT_TRUE(a.completo);
    ASSERT_EQ(a.lineas.size(), 6);
    EXPECT_EQ(a.total, 30_d);
    EXPECT_EQ(a.lineas.at(3).mid(111, 71), apellido + QStringLiteral(" ") + QString(29, QLatin1Char('N')) + " ");
    EXPECT_EQ(a.lineas.at(4).mid(50, 34), "010500020003" + blancos(18) + "0105");
    for (int i = 3; i <= 4; ++i)
        EXPECT_EQ(a.lineas.at(i).size(), 385);
    EXPECT_EQ(a.aviso,
              "Estos trabajadores de la nómina no van en el archivo:\n"
              "3 MORA ANA: cobra en efectivo\n\n"
              "La forma de pago y la cuenta de cada trabajador están en «Cta. Bancaria Nómina:», y su banco en "
              "«Entidad Bancaria:», en la pestaña Administrativo de la ventana Trabajador (Maestros → "
              "Trabajadores).\n\n"
              "La cuenta de estos trabajadores no tiene 20 caracteres; revise sus registros en el "
              "archivo:\n2 PEREZ JOSE");
    // An account that is not digits stops the build naming the worker.
    sql("update trabajador set nro_cb='0105-0002-0003-0004X' where id_trabajador=2");
    a = construido(datos(diseno_banesco));
    EXPECT_FALSE(a.completo);
    ASSERT_TRUE(a.fallo);
    EXPECT_EQ(a.fallo->mensaje(),
              "Trabajador 2 PEREZ JOSE: La cuenta «0105-0002-0003-0004X» tiene caracteres que no son dígitos");
    sql("update trabajador set nro_cb='01050002000300040005' where id_trabajador=2");
    linea(2, 9101, "-20");

    // A document longer than its field stops the build after the header.
    a = construido(datos(diseno_banesco, QString(36, QLatin1Char('9'))));
    EXPECT_FALSE(a.completo);
    EXPECT_EQ(a.lineas.size(), 1);
    EXPECT_TRUE(a.fallo && a.fallo->mensaje().contains(QStringLiteral("no cabe en 35 caracteres")));

    // A negative net pay stops nothing: its worker is left out, named, and
    // the file built for the others.
    linea(1, 9101, "1000");
    linea(2, 9102, "-50");
    a = construido(datos(diseno_banesco));
    ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
    EXPECT_EQ(a.lineas.size(), 5);  // header, document, debit, worker 1, trailer
    EXPECT_EQ(a.total, 1010_d);
    EXPECT_TRUE(a.aviso.contains("\n2 PEREZ JOSE: su neto es -50,00 y no hay nada que abonar\n"))
        << a.aviso.toStdString();
}

TEST_P(ArchivoBancoDatos, BanescoCestaTickets)
{
    linea(1, 9101, "850.75");
    // Worker 2 nets 0; worker 3 is paid in cash.
    linea(2, 9101, "100");
    linea(2, 9102, "-100");
    linea(3, 9101, "300");
    ArchivoBanco a = construido(datos(diseno_banesco_ct));
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.total, 850.75_d);
    EXPECT_EQ(a.lineas.lista(), QStringList({"V020481357  00000000000000008507502092024"}));
    EXPECT_EQ(a.lineas.at(0).size(), 41);

    // An identity that does not read leaves its worker out, named; the
    // others' records are written.
    linea(2, 9101, "5");
    sql("update trabajador set cedula='E-8123X567' where id_trabajador=2");
    a = construido(datos(diseno_banesco_ct));
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), QStringList({"V020481357  00000000000000008507502092024"}));
    ASSERT_EQ(a.fuera.size(), 2u);
    EXPECT_EQ(a.fuera[0].fila.falta_cedula,
              "su cédula «E-8123X567» no es válida: admite solo dígitos, con una V o una E delante");
}

TEST_P(ArchivoBancoDatos, LeeEnConjuntosSinImportarLosTrabajadores)
{
    auto sentencias = [this] {
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(construido(datos(diseno_banesco)).completo);
        return c().sentencias() - antes;
    };
    linea(1, 9101, "10");
    const qint64 uno = sentencias();
    linea(2, 9101, "10");
    linea(3, 9101, "10");
    EXPECT_EQ(sentencias(), uno);
    EXPECT_LE(uno, 2);
}

namespace {

// A generator that answers the given draws in turn and keeps the ranges it
// was asked for.
struct SorteoGuion {
    std::vector<qint64> numeros;
    QStringList rangos;
    Sorteo sorteo()
    {
        return [this](qint64 desde, qint64 hasta) {
            rangos << QStringLiteral("%1-%2").arg(desde).arg(hasta);
            const qint64 n = numeros.empty() ? 0 : numeros.front();
            if (!numeros.empty())
                numeros.erase(numeros.begin());
            return n;
        };
    }
};

QList<qsizetype> anchos(const QStringList& lineas)
{
    QList<qsizetype> r;
    for (const QString& l : lineas)
        r << l.size();
    return r;
}

QString ceros(int n)
{
    return QString(n, QLatin1Char('0'));
}

}  // namespace

class ArchivoBancoEvidencia : public ArchivoBancoDatos {
protected:
    // Worker 1 (V-14567890, nets 1550.40) and worker 2 (81234567, foreign,
    // nets 1549.85): the run's total 3100.25.
    void preparar() override
    {
        ArchivoBancoDatos::preparar();
        sql("update trabajador set cedula='V-14567890' where id_trabajador=1");
        // The selection names no bank (seleccion), nor do the workers: every
        // layout carries them, those of ten digits too.
        sql("update trabajador set id_banco=0");
        linea(1, 9101, "1550.40");
        linea(2, 9101, "1549.85");
    }
    void cuenta_1(const char* cuenta) { sql("update trabajador set nro_cb=? where id_trabajador=1", {cuenta}); }
    DatosArchivoBanco datos_de(int diseno, const char* cuenta_empresa, const QString& documento = QString())
    {
        DatosArchivoBanco d = datos(diseno, documento);
        d.cuenta_empresa = QString::fromLatin1(cuenta_empresa);
        d.hoy = QDate(2024, 9, 2);
        return d;
    }
    // The same with a run that has no line.
    static DatosArchivoBanco sin_filas(DatosArchivoBanco d)
    {
        d.corrida.id_proceso = 99;
        return d;
    }
};
TAZVEL_AMBOS_TIPOS(ArchivoBancoEvidencia);

TEST_P(ArchivoBancoEvidencia, MercantilByteAByte)
{
    cuenta_1("0102-0552-1234567890");
    const DatosArchivoBanco d = datos_de(diseno_mercantil, "01050000110000456789");
    const ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), QStringList({
                                    "640000000456789785000000000000000310025000000000000000105020240902" + blancos(14),
                                    "7700012345678902221456789000000001550400000000000000001050" + blancos(22),
                                    "770000300040005222812345670000000154985"
                                    "0000000000000001050" +
                                        blancos(22),
                                }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({80, 80, 80}));
    EXPECT_EQ(nombre_archivo_banco(a, d.documento, d.fecha_envio, QTime(8, 1, 2)),
              "BNom_Mercantil_01ene24-15ene24_02sep24080102.txt");
    // No row: the header alone, the total all zeros.
    EXPECT_EQ(construido(sin_filas(d)).lineas.lista(),
              QStringList({"640000000456789785" + ceros(21) + "000000000000000105020240902" + blancos(14)}));
    // A negative net pay stops nothing: the worker is left out, named, and
    // the header totals the others.
    linea(2, 9102, "-1600");
    const ArchivoBanco n = construido(d);
    EXPECT_TRUE(n.completo);
    ASSERT_EQ(n.lineas.size(), 2);
    EXPECT_EQ(n.lineas.at(0).mid(18, 21), "000000000000000155040");
    EXPECT_EQ(n.aviso.section(QLatin1Char('\n'), 1, 1), "2 PEREZ JOSE: su neto es -50,15 y no hay nada que abonar");
}

TEST_P(ArchivoBancoEvidencia, Mercantil2ByteAByte)
{
    cuenta_1("01020552221234567890");
    DatosArchivoBanco d = datos_de(diseno_mercantil2, "01340070215544038221");
    d.empresa_rif = QStringLiteral("J-30298765-1");
    SorteoGuion g{{4567891, 654321}, {}};
    d.sorteo = g.sorteo();
    const ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(g.rangos, QStringList({"1000000-9999999", "100000-999999"}));  // the batch name's first
    EXPECT_EQ(a.nombre_propio, "2920244567891");
    EXPECT_EQ(nombre_archivo_banco(a, d.documento, d.fecha_envio, QTime(8, 1, 2)), "2920244567891.txt");
    const QString inicio = QStringLiteral("1BAMRVECA    002920244567891NOMIN0000000222J000000302987651");
    const QString cola = ceros(15) + blancos(50) + ceros(4) + blancos(110) + ceros(35);
    EXPECT_EQ(a.lineas.lista(),
              QStringList({
                  inicio + "00000002" + "00000000000310025" + "20240902" + "01340070215544038221" + ceros(7) +
                      "00654321" + ceros(4 + 8 + 261),
                  "2V0000000145678901000000000000" + blancos(30) + "01020552221234567890" + "00000000000155040" +
                      blancos(16) + "0000000222000" + con_blancos("GONZALEZ MARIA", 60) + cola,
                  "2E0000000812345671000000000000" + blancos(30) + "01050002000300040005" + "00000000000154985" +
                      blancos(16) + "0000000222000" + con_blancos("PEREZ JOSE", 60) + cola,
              }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({400, 400, 400}));

    // No row: the header alone, counting none.
    SorteoGuion g2{{1234567, 100000}, {}};
    d.sorteo = g2.sorteo();
    const ArchivoBanco v = construido(sin_filas(d));
    ASSERT_EQ(v.lineas.size(), 1);
    EXPECT_EQ(v.lineas.at(0).mid(59, 25), "00000000" + ceros(17));
    EXPECT_EQ(v.nombre_propio, "2920241234567");
    // Without the company's tax id there is no letter to write.
    DatosArchivoBanco sin_rif = d;
    sin_rif.empresa_rif = QStringLiteral("  ");
    const ArchivoBanco r = construido(sin_rif);
    EXPECT_TRUE(r.lineas.isEmpty());
    ASSERT_TRUE(r.fallo);
    EXPECT_EQ(r.fallo->mensaje(), "Falta el RIF de la empresa");

    // A name longer than 60 stops the build naming the worker; the header
    // stays begun.
    sql("update trabajador set apellido=?, nombre=? where id_trabajador=2",
        {QString(30, QLatin1Char('P')), QString(30, QLatin1Char('J'))});
    d.sorteo = g.sorteo();
    const ArchivoBanco n = construido(d);
    EXPECT_FALSE(n.completo);
    EXPECT_EQ(anchos(n.lineas.lista()), QList<qsizetype>({59, 400}));
    ASSERT_TRUE(n.fallo);
    EXPECT_TRUE(n.fallo->mensaje().startsWith(QStringLiteral("Trabajador 2 PPPPPPPPPPPPPPPPPPPPPPPPPPPPPP J")));
    EXPECT_TRUE(n.fallo->mensaje().endsWith(QStringLiteral("no cabe en 60 caracteres")));
}

TEST_P(ArchivoBancoEvidencia, BicentenarioByteAByte)
{
    cuenta_1("01750001230000004567");
    const char* empresa = "01759876543210000012";
    const QString cabecera = QStringLiteral("01759876543210000012") + "20240902";
    const struct {
        int diseno;
        const char* documento;
        QStringList lineas;
    } casos[] = {
        {diseno_bicentenario,
         "",
         {cabecera + "000000000003100250002", "019800000015504001750001230000004567001456789000000000",
          "019800000015498501050002000300040005008123456700000000"}},
        {diseno_bicentenario,
         "  ",
         {cabecera + "000000000003100250002", "019800000015504001750001230000004567001456789000000000",
          "019800000015498501050002000300040005008123456700000000"}},
        {diseno_bicentenario,
         "12345",
         {cabecera + "000000000003100250002", "1234500000015504001750001230000004567001456789000000000",
          "1234500000015498501050002000300040005008123456700000000"}},
        {diseno_bicentenario_nvo,
         "1234",
         {"10001234" + cabecera + "000002000000000310025", "20V01456789001750001230000004567000000000155040",
          "20E08123456701050002000300040005000000000154985"}},
        {diseno_bicentenario_ct, "5", {"90005V0014567890000000000155040", "90005E0081234567000000000154985"}},
        {diseno_bicentenario_ct, "123", {"900123V0014567890000000000155040", "900123E0081234567000000000154985"}},
    };
    for (const auto& k : casos) {
        const ArchivoBanco a = construido(datos_de(k.diseno, empresa, QString::fromLatin1(k.documento)));
        EXPECT_TRUE(a.completo);
        EXPECT_EQ(a.lineas.lista(), k.lineas) << k.diseno << " " << k.documento;
    }
    EXPECT_EQ(anchos(construido(datos_de(diseno_bicentenario, empresa)).lineas.lista()),
              QList<qsizetype>({49, 54, 54}));

    // Nationality: "v" is "V", empty is "E", in every layout (the food
    // tickets keep their width).
    sql("update trabajador set venezolano='v' where id_trabajador=1");
    sql("update trabajador set venezolano='' where id_trabajador=2");
    const QStringList nuevo = construido(datos_de(diseno_bicentenario_nvo, empresa, "1")).lineas.lista();
    ASSERT_EQ(nuevo.size(), 3);
    EXPECT_EQ(nuevo.at(1).left(3), "20V");
    EXPECT_EQ(nuevo.at(2).left(3), "20E");
    EXPECT_EQ(construido(datos_de(diseno_bicentenario_ct, empresa, "1")).lineas.lista(),
              QStringList({"90001V0014567890000000000155040", "90001E0081234567000000000154985"}));
}

TEST_P(ArchivoBancoEvidencia, BicentenarioSinCobro)
{
    cuenta_1("01750001230000004567");
    const char* empresa = "01759876543210000012";
    const QString cabecera = QStringLiteral("01759876543210000012") + "20240902";
    // Worker 2 nets 0 and worker 3 (now by transfer) -20: no record, not
    // counted, and out of the total, which is what the file credits (no
    // payment books them); both named.
    linea(2, 9102, "-1549.85");
    sql("update trabajador set tipo_cb='CA', nro_cb='01750009990000001111' where id_trabajador=3");
    linea(3, 9101, "10");
    linea(3, 9102, "-30");
    const struct {
        int diseno;
        QStringList lineas;
        QStringList vacio;  // a run without lines
    } casos[] = {
        {diseno_bicentenario,
         {cabecera + "000000000001550400001", "700000015504001750001230000004567001456789000000000"},
         {cabecera + ceros(17) + "0000"}},
        {diseno_bicentenario_nvo,
         {"10000007" + cabecera + "000001000000000155040", "20V01456789001750001230000004567000000000155040"},
         {"10000007" + cabecera + "000000" + ceros(15)}},
        {diseno_bicentenario_ct, {"90007V0014567890000000000155040"}, {}},
    };
    for (const auto& k : casos) {
        const DatosArchivoBanco d = datos_de(k.diseno, empresa, QStringLiteral("7"));
        const ArchivoBanco a = construido(d);
        EXPECT_EQ(a.total, 1550.40_d);
        EXPECT_EQ(a.lineas.lista(), k.lineas) << k.diseno;
        EXPECT_EQ(a.aviso,
                  "Estos trabajadores de la nómina no van en el archivo:\n"
                  "2 PEREZ JOSE: su neto es 0,00 y no hay nada que abonar\n"
                  "3 MORA ANA: su neto es -20,00 y no hay nada que abonar");
        const ArchivoBanco v = construido(sin_filas(d));
        EXPECT_TRUE(v.completo);
        EXPECT_EQ(v.lineas.lista(), k.vacio) << k.diseno;
    }
}

TEST_P(ArchivoBancoEvidencia, VenezuelaYTesoroByteAByte)
{
    // The identity column holds ten characters: points without the "V-".
    sql("update trabajador set cedula='14.567.890', nro_cb='01020552221234567890' where id_trabajador=1");
    DatosArchivoBanco d = datos_de(diseno_venezuela, "01020000000000000777");
    d.empresa_razon_social = QStringLiteral("  INVERSIONES TAZ, C.A. ");
    ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    const QString cabecera = "HINVERSIONES TAZ, C.A." + blancos(19) + "01020000000000000777";
    EXPECT_EQ(a.lineas.lista(),
              QStringList({
                  cabecera + "0102/09/24000000031002503291 ",
                  "101020552221234567890000001550401770GONZALEZ MARIA" + blancos(26) + "0014567890003291  ",
                  "001050002000300040005000001549850770PEREZ JOSE" + blancos(30) + "0081234567003291  ",
              }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({90, 94, 94}));
    for (const auto& [documento, campo] : {std::pair{"5", "05"}, {"123", "12"}, {"  ", "01"}}) {
        d.documento = QString::fromLatin1(documento);
        EXPECT_EQ(construido(sin_filas(d)).lineas.lista(),
                  QStringList({cabecera + campo + "02/09/24" + ceros(13) + "03291 "}))
            << documento;
    }
    // Names over 40 are cut, the fields behind keep their places.
    d.empresa_razon_social = QString(45, QLatin1Char('X'));
    sql("update trabajador set apellido=?, nombre='Y' where id_trabajador=2", {QString(43, QLatin1Char('P'))});
    a = construido(d);
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({90, 94, 94}));
    EXPECT_EQ(a.lineas.at(0).mid(1, 41), QString(40, QLatin1Char('X')) + "0");
    EXPECT_EQ(a.lineas.at(2).mid(36, 41), QString(40, QLatin1Char('P')) + "0");

    DatosArchivoBanco t = datos_de(diseno_tesoro, "01630000000000000321", QStringLiteral("5"));
    t.empresa_rif = QStringLiteral("j-30405060-7");
    sql("update trabajador set cedula='V-14567890', nro_cb='01630001110000002222' where id_trabajador=1");
    const QString h = "H0005000000000101630000000000000321J304050607" + blancos(5) + "240902240902";
    a = construido(t);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), QStringList({
                                    h + "00002000000000310025",
                                    "D01630001110000002222V014567890" + blancos(5) + "000000000155040",
                                    "D01050002000300040005E081234567" + blancos(5) + "000000000154985",
                                }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({82, 51, 51}));
    EXPECT_EQ(nombre_archivo_banco(a, t.documento, t.fecha_envio, QTime(8, 1, 2)), "NM5020924.txt");

    // Paid 0 or less: no record, not counted, and out of the total.
    linea(2, 9102, "-1600");
    EXPECT_EQ(
        construido(t).lineas.lista(),
        QStringList({h + "00001000000000155040", "D01630001110000002222V014567890" + blancos(5) + "000000000155040"}));
    EXPECT_EQ(construido(d).lineas.size(), 2);
    EXPECT_EQ(construido(sin_filas(t)).lineas.lista(), QStringList({h + "00000" + ceros(15)}));
}

TEST_P(ArchivoBancoEvidencia, ProvincialByteAByte)
{
    cuenta_1("01080123456789012345");
    sql("update trabajador set cedula='14567890', venezolano='v' where id_trabajador=1");
    const char* empresa = "01080000000000000001";
    const struct {
        int diseno;
        QStringList lineas;
    } casos[] = {
        {diseno_provincial,
         {"V001456789001080123456789012345000000000155040GONZALEZ MARIA",
          "E008123456701050002000300040005000000000154985PEREZ JOSE"}},
        {diseno_provincial2,
         {"V01456789001080123456789012345000000000155040GONZALEZ MARIA",
          "E08123456701050002000300040005000000000154985PEREZ JOSE"}},
        {diseno_provincial3,
         {"01080123456789012345 V0014567890 000000000155040 GONZALEZ MARIA",
          "01050002000300040005 E0081234567 000000000154985 PEREZ JOSE"}},
    };
    for (const auto& k : casos) {
        const DatosArchivoBanco d = datos_de(k.diseno, empresa);
        const ArchivoBanco a = construido(d);
        EXPECT_TRUE(a.completo);
        EXPECT_EQ(a.total, 3100.25_d);
        EXPECT_TRUE(a.aviso.isEmpty());
        EXPECT_EQ(a.lineas.lista(), k.lineas) << k.diseno;
        EXPECT_TRUE(nombre_archivo_banco(a, d.documento, d.fecha_envio, QTime(8, 1, 2)).startsWith("BNom_"));
        // A run without rows leaves the list empty.
        const ArchivoBanco v = construido(sin_filas(d));
        EXPECT_TRUE(v.completo);
        EXPECT_TRUE(v.lineas.isEmpty());
    }

    // The mask of "Provincial 2" fills and never cuts: a cédula longer than
    // its nine would move the account after it, so its worker is left out
    // and named; "Provincial" (ten) and the separated "Provincial 3" write
    // it whole.
    sql("update trabajador set cedula='1234567890' where id_trabajador=2");
    const ArchivoBanco nueve = construido(datos_de(diseno_provincial2, empresa));
    EXPECT_TRUE(nueve.completo);
    EXPECT_EQ(nueve.lineas.lista(), QStringList{casos[1].lineas.at(0)});
    ASSERT_EQ(nueve.fuera.size(), 1u);
    EXPECT_EQ(nueve.fuera.front().fila.falta_cedula, "su cédula «1234567890» no es válida: el archivo le da 9 dígitos");
    EXPECT_EQ(construido(datos_de(diseno_provincial, empresa)).lineas.at(1),
              "E123456789001050002000300040005000000000154985PEREZ JOSE");
    EXPECT_EQ(construido(datos_de(diseno_provincial3, empresa)).lineas.at(1),
              "01050002000300040005 E1234567890 000000000154985 PEREZ JOSE");

    // An account of 19: the marker in the line, the worker in the warning.
    cuenta_1("0108012345678901234");
    const QString marca = QStringLiteral(" **Cuenta Bancaria Incompleta** ");
    ArchivoBanco a = construido(datos_de(diseno_provincial, empresa));
    EXPECT_EQ(a.lineas.at(0), "V00145678900108012345678901234000000000155040GONZALEZ MARIA" + marca);
    EXPECT_TRUE(a.aviso.contains("1 GONZALEZ MARIA")) << a.aviso.toStdString();
    EXPECT_FALSE(a.aviso.contains("PEREZ"));
    a = construido(datos_de(diseno_provincial3, empresa));
    EXPECT_EQ(a.lineas.at(0), "0108012345678901234" + marca + " V0014567890 000000000155040 GONZALEZ MARIA");
    if (!es_servidor()) {
        // Blanks around 20 characters: no marker, the blanks kept.
        cuenta_1(" 01080123456789012345 ");
        a = construido(datos_de(diseno_provincial, empresa));
        EXPECT_EQ(a.lineas.at(0), "V0014567890 01080123456789012345 000000000155040GONZALEZ MARIA");
        EXPECT_TRUE(a.aviso.isEmpty());
    }

    // Worker 3, now by transfer: lines all 0 give no line; lines that sum 0
    // give none either, and name him.
    sql("update trabajador set tipo_cb='CA', nro_cb='01080009990000001111' where id_trabajador=3");
    const int cero = linea(3, 9101, "0");
    EXPECT_EQ(construido(datos_de(diseno_provincial, empresa)).lineas.size(), 2);
    sql("delete from trab_nomina where id_principal=?", {cero});
    linea(3, 9101, "10");
    linea(3, 9102, "-10");
    a = construido(datos_de(diseno_provincial, empresa));
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.size(), 2);
    EXPECT_TRUE(a.aviso.contains("\n3 MORA ANA: su neto es 0,00 y no hay nada que abonar")) << a.aviso.toStdString();
}

namespace {

const QString pago_bod = QStringLiteral("031012024PAGO DE NÓMINA AL 31/01/2024  CTA");
const QString cola_bod = QStringLiteral("VEB") + QString(15, QLatin1Char('0')) + QString(40, QLatin1Char(' '));

}  // namespace

TEST_P(ArchivoBancoEvidencia, BodYExteriorByteAByte)
{
    // The run of the second fortnight of January; worker 2's first name
    // with a trailing blank.
    sql("update trab_nomina set fecha_inicio=?, fecha_fin=?", {QDate(2024, 1, 16), QDate(2024, 1, 31)});
    sql("update trabajador set cedula='14567890', nro_cb='01050552221234567890', telefono_1=? where id_trabajador=1",
        {es_servidor() ? "0414-5551234" : "0414-555.12 34"});
    sql("update trabajador set nombre='JOSE ', telefono_1=null where id_trabajador=2");
    auto datos_bod = [&](int diseno, const char* cuenta_empresa) {
        DatosArchivoBanco d = datos_de(diseno, cuenta_empresa, QStringLiteral("77"));
        d.corrida.desde = QDate(2024, 1, 16);
        d.corrida.hasta = QDate(2024, 1, 31);
        d.fecha_envio = QDate(2024, 3, 5);
        d.empresa_rif = QStringLiteral("J-30298765-1");
        return d;
    };

    const DatosArchivoBanco b = datos_bod(diseno_bod, "01050000000000000000");
    ArchivoBanco a = construido(b);
    EXPECT_TRUE(a.completo);
    const QString cabecera = "01Nómina" + blancos(14) + "J302987651" + "77" + "00503202420240305";
    EXPECT_EQ(a.lineas.lista(),
              QStringList({
                  cabecera + "000002" + "00000000000310025" + "VEB" + blancos(158),
                  "02V014567890" + con_blancos("MARIA GONZALEZ", 60) + pago_bod + "01050552221234567890" +
                      "010520240305000000000155040" + cola_bod + "04145551234" + blancos(20),
                  "02E081234567" + con_blancos("JOSE  PEREZ", 60) + pago_bod + "01050002000300040005" +
                      "010520240305000000000154985" + cola_bod + ceros(11) + blancos(20),
              }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({235, 250, 250}));
    // A telephone of 7 digits, or an empty one.
    for (const auto& [telefono, campo] : {std::pair{"555-1234", "00005551234"}, {"", "00000000000"}}) {
        sql("update trabajador set telefono_1=? where id_trabajador=2", {telefono});
        EXPECT_EQ(construido(b).lineas.at(2).mid(219, 11), campo) << telefono;
    }
    EXPECT_EQ(construido(sin_filas(b)).lineas.lista(),
              QStringList({cabecera + "000000" + ceros(17) + "VEB" + blancos(158)}));
    // The identity's nine places are fixed: a longer cédula is left out and
    // named, never written to move the fields after it.
    sql("update trabajador set cedula='1234567890' where id_trabajador=2");
    const ArchivoBanco largo = construido(b);
    EXPECT_TRUE(largo.completo);
    ASSERT_EQ(largo.lineas.size(), 2);
    EXPECT_TRUE(largo.lineas.at(1).startsWith("02V014567890"));
    ASSERT_EQ(largo.fuera.size(), 1u);
    EXPECT_EQ(largo.fuera.front().fila.falta_cedula, "su cédula «1234567890» no es válida: el archivo le da 9 dígitos");
    sql("update trabajador set cedula='81234567' where id_trabajador=2");

    const DatosArchivoBanco e = datos_bod(diseno_exterior, "01150000000000000099");
    cuenta_1("01150000000000000001");
    sql("update trabajador set cedula='20.518.734' where id_trabajador=1");
    const QString pago = con_blancos("PAGO NOMINA", 60);
    const QStringList exterior = {
        "J30298765101150000000000000099000200000003100250503202402",
        con_blancos("MARIA GONZALEZ", 60) + "000000155040" + con_blancos("V20518734", 60) + pago +
            "11501150000000000000001",
        con_blancos("JOSE PEREZ", 60) + "000000154985" + con_blancos("E81234567", 60) + pago +
            "11501050002000300040005",
    };
    a = construido(e);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), exterior);
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({57, 215, 215}));
    if (!es_servidor()) {
        sql("update trabajador set cedula='V-20.518.734' where id_trabajador=1");
        EXPECT_EQ(construido(e).lineas.lista(), exterior);
    }
    EXPECT_EQ(construido(sin_filas(e)).lineas.lista(),
              QStringList({"J30298765101150000000000000099" + ceros(4 + 13) + "0503202402"}));

    // A name over 60 stops both, naming the worker; the header keeps its
    // first state. A blank tax id is refused before anything is read.
    sql("update trabajador set apellido=?, nombre=? where id_trabajador=2",
        {QString(30, QLatin1Char('P')), QString(30, QLatin1Char('J'))});
    for (const auto& [d, inicio] : {std::pair{b, QString()}, {e, exterior.at(0).left(30)}}) {
        a = construido(d);
        EXPECT_FALSE(a.completo);
        ASSERT_EQ(a.lineas.size(), 2);
        EXPECT_EQ(a.lineas.at(0), inicio);
        ASSERT_TRUE(a.fallo);
        EXPECT_TRUE(a.fallo->mensaje().startsWith("Trabajador 2 ")) << a.fallo->mensaje().toStdString();
        EXPECT_TRUE(a.fallo->mensaje().endsWith("no cabe en 60 caracteres"));
        DatosArchivoBanco sin_rif = d;
        sin_rif.empresa_rif = QStringLiteral(" ");
        const auto r = construir_archivo_banco(c(), sin_rif, seleccion(sin_rif));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), "Falta el RIF de la empresa");
    }
}

TEST_P(ArchivoBancoEvidencia, FondoComunByteAByte)
{
    cuenta_1("01910001230000456789");
    sql("delete from trab_nomina where id_trabajador=2");
    DatosArchivoBanco d = datos_de(diseno_fondo_comun, "01910000000000000555");
    d.empresa_razon_social = QStringLiteral(" INVERSIONES TAZ, C.A.");
    const QString cabecera =
        "000000202409021000002024090210000000000000000000003517000001 CI0000000000000000000555" + ceros(85);
    const QString fijo = "C0 NOMINA SEMA" + blancos(28) + "0000" + blancos(40) + "000000000";
    const QString empresa = "999999 INVERSIONES TAZ, C.A." + blancos(13) + blancos(4);
    ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), QStringList({
                                    cabecera,
                                    "000001 LS00000000000000456789V001456789000001" + ceros(24) + "155040" + fijo,
                                    empresa + "0000001000000000155040000000000155040000001000001" + ceros(76),
                                }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({170, 170, 170}));

    // Every account kind (worker 3's deposit account too): a record each,
    // numbered without gaps; a worker netting 0 is no record and is named,
    // and so is worker 3 paid in cash.
    linea(2, 9101, "10");
    linea(2, 9102, "-10");
    linea(3, 9101, "700");
    sql("update trabajador set tipo_cb='DP', nro_cb='0191000999' where id_trabajador=3");
    a = construido(d);
    EXPECT_EQ(a.total, 2250.40_d);
    EXPECT_EQ(a.lineas.lista().mid(2),
              QStringList({
                  "000002 LS00000000000191000999V001234567800001" + ceros(24) + "070000" + fijo,
                  empresa + "0000002000000000225040000000000225040000001000002" + ceros(76),
              }));
    EXPECT_EQ(anchos(a.lineas.lista()), QList<qsizetype>({170, 170, 170, 170}));
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("archivo:\n2 PEREZ JOSE: su neto es 0,00 y no hay nada que abonar")))
        << a.aviso.toStdString();
    sql("update trabajador set tipo_cb='EF' where id_trabajador=3");
    a = construido(d);
    EXPECT_EQ(a.total, 1550.40_d);
    EXPECT_EQ(a.lineas.size(), 3);
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("\n3 MORA ANA: cobra en efectivo\n"))) << a.aviso.toStdString();
    EXPECT_EQ(construido(sin_filas(d)).lineas.lista(),
              QStringList({cabecera, empresa + "0000000" + ceros(30) + "000001000000" + ceros(76)}));
}
