// The bank files: the pieces the layouts share, the net-pay rows and the
// run's total by selection (both kinds), and Banesco's two layouts byte for
// byte.
#include <gtest/gtest.h>

#include "apoyo_archivo_banco.h"
#include "support/resultados.h"

namespace {

QString blancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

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
        {0.125_d, 15, "000000000000012"},  // a half to the even cent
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
        EXPECT_EQ(texto_o_fallo(digitos_con_ceros(QString::fromUtf8(k.valor), 9, QStringLiteral("La cédula"))),
                  k.texto)
            << k.valor;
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
    EXPECT_EQ(nombre(diseno_banesco), "BNom02sep24143005.txt");
    EXPECT_EQ(nombre(diseno_banesco_ct), "ABONOS02sep24143005.txt");
    EXPECT_EQ(nombre(11), "NM4711020924.txt");  // Del Tesoro
    EXPECT_EQ(nombre(15, QStringLiteral("LOTE0042")), "LOTE0042.txt");
    EXPECT_EQ(fecha_ddmmmyy(QDate(2024, 1, 31)), "31ene24");
    EXPECT_EQ(fecha_ddmmmyy(QDate(2009, 12, 5)), "05dic09");
}

class ArchivoBancoDatos : public PruebaArchivoBanco {
protected:
    void preparar() override { archivo_de_prueba(); }
};
TAZVEL_AMBOS_TIPOS(ArchivoBancoDatos);

TEST_P(ArchivoBancoDatos, FilasYTotalPorSeleccion)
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
        const char* esperado;  // "worker:net ..." then the run's total
    } casos[] = {
        {0, {}, {}, todas, "1:1800 2:1300.25 3:700 = 3800.25"},
        {0, {}, {}, t, "1:1800 2:1300.25 = 3100.25"},
        {7, {}, {}, todas, "1:1800 3:700 = 2500"},
        {0, {}, QDate(2024, 1, 20), todas, "2:1300.25 = 1300.25"},
        {7, {}, QDate(2024, 1, 19), t, "1:1800 = 1800"},
        {0, 105, {}, t, "2:1300.25 = 1300.25"},
        {0, 191, {}, todas, "1:1800 3:700 = 2500"},
        {8, 191, {}, todas, " = 0"},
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
        EXPECT_EQ(filas.join(QLatin1Char(' ')) + QStringLiteral(" = ") +
                      leido(total_archivo_banco(c(), s, k.filas)).texto_sql(),
                  QString::fromLatin1(k.esperado));
    }
    // A row's columns.
    SeleccionArchivoBanco s;
    s.corrida = {10, 0, desde_prueba(), hasta_prueba()};
    const FilaNeto f = leido(leer_filas_neto(c(), s, t)).at(0);
    EXPECT_EQ(QStringList({f.cedula, f.nombre_trabajador, f.tipo_cb, f.nro_cb, f.venezolano}),
              QStringList({"V-20481357", "GONZALEZ MARIA", "CA", "01910001230000456789", "V"}));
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
    // The listing's hand-over leaves the branch out.
    const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), d));
    EXPECT_EQ(p.id_banco, 105);
    EXPECT_EQ(p.fecha_pago, QDate(2024, 1, 19));
    EXPECT_EQ(p.cuenta_empresa, "BANCO2");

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
    EXPECT_EQ(a.lineas, esperadas);
    QList<qsizetype> anchos;
    for (const QString& l : a.lineas)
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

    // A worker paid in cash (no account) and a long name: written as they
    // stand, the worker named in the warning; the name cut to 70.
    linea(1, 9101, "10");
    linea(3, 9101, "0.5");
    const QString apellido = QString(40, QLatin1Char('G'));
    sql("update trabajador set apellido=?, nombre=? where id_trabajador=1", {apellido, QString(40, QLatin1Char('N'))});
    a = construido(datos(diseno_banesco));
    ASSERT_TRUE(a.completo);
    ASSERT_EQ(a.lineas.size(), 6);
    EXPECT_EQ(a.lineas.at(3).mid(111, 71), apellido + QStringLiteral(" ") + QString(29, QLatin1Char('N')) + " ");
    EXPECT_EQ(a.lineas.at(3).size(), 385);
    EXPECT_EQ(a.lineas.at(4).size(), 361);  // no account: every later field moves
    EXPECT_EQ(a.aviso, "La cuenta de estos trabajadores no tiene 20 caracteres; revise sus registros en el "
                       "archivo:\n3 MORA ANA");

    // A document longer than its field stops the build after the header.
    a = construido(datos(diseno_banesco, QString(36, QLatin1Char('9'))));
    EXPECT_FALSE(a.completo);
    EXPECT_EQ(a.lineas.size(), 1);
    EXPECT_TRUE(a.fallo && a.fallo->mensaje().contains(QStringLiteral("no cabe en 35 caracteres")));

    // A negative net pay stops the build at its worker, naming him.
    linea(1, 9101, "1000");
    linea(2, 9102, "-50");
    a = construido(datos(diseno_banesco));
    EXPECT_FALSE(a.completo);
    EXPECT_EQ(a.lineas.size(), 4);  // header, document, debit, worker 1
    ASSERT_TRUE(a.fallo);
    EXPECT_EQ(a.fallo->mensaje(), "Trabajador 2 PEREZ JOSE: El monto -50,00 es negativo y el archivo no admite signo");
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
    EXPECT_EQ(a.lineas, QStringList({"V020481357  00000000000000008507502092024"}));
    EXPECT_EQ(a.lineas.at(0).size(), 41);

    // An identity that is no number stops the build at its worker.
    linea(2, 9101, "5");
    sql("update trabajador set cedula='E-8123X567' where id_trabajador=2");
    a = construido(datos(diseno_banesco_ct));
    EXPECT_FALSE(a.completo);
    EXPECT_EQ(a.lineas.size(), 1);
    ASSERT_TRUE(a.fallo);
    EXPECT_EQ(a.fallo->mensaje(), "Trabajador 2 PEREZ JOSE: La cédula «E-8123X567» tiene caracteres que no son dígitos");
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
