// The Sofitasa, Bancaribe, Banplus and card-credit layouts byte for byte
// (both kinds): every row written, counted and summed as each file says,
// the run without rows, and the values that stop a build at their worker.
#include <gtest/gtest.h>

#include "apoyo_archivo_banco.h"

class ArchivoBancoFilas : public PruebaArchivoBanco {
protected:
    // Worker 1 (GONZALEZ MARIA, V-14567890, account 01370001230000004567)
    // nets 1550.40 and worker 2 (PEREZ JOSE, 81234567, foreign, account
    // 01050002000300040005) 1549.85: the run's total 3100.25 over two.
    void preparar() override
    {
        archivo_de_prueba();
        sql("update trabajador set cedula='V-14567890', nro_cb='01370001230000004567' where id_trabajador=1");
        // The selection names no bank (seleccion), nor do the workers: every
        // layout carries them, Bancaribe's ten digits too.
        sql("update trabajador set id_banco=0");
        linea(1, 9101, "1550.40");
        linea(2, 9101, "1549.85");
    }
    // The layout on the company account 01740000000000000123 of
    // J-30298765-1, a generator that draws 654321.
    DatosArchivoBanco datos_de(int diseno, const QString& documento = QString())
    {
        DatosArchivoBanco d = datos(diseno, documento);
        d.cuenta_empresa = QStringLiteral("01740000000000000123");
        d.empresa_rif = QStringLiteral("J-30298765-1");
        d.sorteo = [this](qint64 desde, qint64 hasta) {
            rangos_ << QStringLiteral("%1-%2").arg(desde).arg(hasta);
            return qint64{654321};
        };
        return d;
    }
    // The same over a run that has no line.
    static DatosArchivoBanco sin_lineas(DatosArchivoBanco d)
    {
        d.corrida.id_proceso = 99;
        return d;
    }
    // The worker's net pay made `monto` (0: a line and its deduction).
    void neto(int trabajador, const char* monto)
    {
        sql("delete from trab_nomina where id_trabajador=?", {trabajador});
        if (QByteArray(monto) == "0") {
            linea(trabajador, 9101, "100");
            linea(trabajador, 9102, "-100");
        } else {
            linea(trabajador, 9101, monto);
        }
    }
    static QList<qsizetype> largos(const QStringList& lineas)
    {
        QList<qsizetype> r;
        for (const QString& l : lineas)
            r << l.size();
        return r;
    }
    // The failure that stopped the build.
    static QString fallo_de(const ArchivoBanco& a)
    {
        EXPECT_FALSE(a.completo);
        return a.fallo ? a.fallo->mensaje() : QString();
    }
    QStringList rangos_;
};
TAZVEL_AMBOS_TIPOS(ArchivoBancoFilas);

TEST_P(ArchivoBancoFilas, SofitasaByteAByte)
{
    // The identity column holds ten characters on the server.
    if (!es_servidor())
        sql("update trabajador set cedula='V-14.567.890' where id_trabajador=1");
    DatosArchivoBanco d = datos_de(diseno_sofitasa, QStringLiteral("45"));
    d.empresa_rif = QStringLiteral("G-20004410-8");
    const QString inicio = QStringLiteral("0G000000200044108") + "02092024" + "0000000045";
    ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), QStringList({
                                    inicio + "00002" + "000000000310025",
                                    "1V"
                                    "000000014567890"
                                    "01370001230000004567"
                                    "000000000155040"
                                    "GONZALEZ MARIA",
                                    "1E"
                                    "000000081234567"
                                    "01050002000300040005"
                                    "000000000154985"
                                    "PEREZ JOSE",
                                }));
    EXPECT_EQ(largos(a.lineas.lista()), QList<qsizetype>({55, 66, 62}));
    EXPECT_EQ(nombre_archivo_banco(a, d.documento, d.fecha_envio, QTime(8, 1, 2)),
              "BNom_Sofitasa_01ene24-15ene24_02sep24080102.txt");

    // No row: the header counting none.
    EXPECT_EQ(construido(sin_lineas(d)).lineas.lista(),
              QStringList({inicio + "00000" + QString(15, QLatin1Char('0'))}));
    // The tax id's letter has its field; what follows it is the number.
    d.empresa_rif = QStringLiteral("J-30298765-1");
    EXPECT_TRUE(construido(d).lineas.at(0).startsWith(QStringLiteral("0J000000302987651")));
    d.empresa_rif = QStringLiteral(" ");
    const ArchivoBanco sin_rif = construido(d);
    EXPECT_TRUE(sin_rif.lineas.isEmpty());
    EXPECT_EQ(fallo_de(sin_rif), "Falta el RIF de la empresa");
    d.empresa_rif = QStringLiteral("J-30298765-1");

    // The document: a number of up to ten digits, blank is 0; anything
    // else is refused before anything is read.
    d.documento = QStringLiteral("  ");
    EXPECT_EQ(construido(d).lineas.at(0).mid(25, 10), "0000000000");
    for (const char* documento : {"4A", "12345678901"}) {
        d.documento = QString::fromLatin1(documento);
        const auto r = construir_archivo_banco(c(), d, seleccion(d));
        ASSERT_FALSE(r) << documento;
        EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("El Nro. Doc. «") + documento)) << documento;
    }
    d.documento = QStringLiteral("45");

    // A worker credited a cent is written and counted; the name is cut to
    // 32.
    neto(2, "0.01");
    sql("update trabajador set apellido=?, nombre=? where id_trabajador=2",
        {QString(30, QLatin1Char('P')), QString(9, QLatin1Char('J'))});
    a = construido(d);
    EXPECT_EQ(largos(a.lineas.lista()), QList<qsizetype>({55, 66, 84}));
    EXPECT_EQ(a.lineas.at(0).right(20), "00002000000000155041");
    EXPECT_EQ(a.lineas.at(2).mid(37), QString(14, QLatin1Char('0')) + "1" + QString(30, QLatin1Char('P')) + " J");

    // A lower-case "v" is the nationality as an upper-case one; another
    // letter leaves the worker out, named, the others written.
    sql("update trabajador set cedula='v-14567890' where id_trabajador=1");
    a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.at(1).left(17), "1V000000014567890");
    sql("update trabajador set cedula='X-14567890' where id_trabajador=1");
    a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.size(), 2);
    ASSERT_FALSE(a.fuera.empty());
    EXPECT_EQ(a.fuera.front().fila.id_trabajador, 1);
    EXPECT_EQ(a.fuera.front().motivo, MotivoFuera::SinCedula);
    // So does a net pay of 0,00 or below.
    sql("update trabajador set cedula='V-14567890' where id_trabajador=1");
    for (const char* monto : {"0", "-5"}) {
        neto(2, monto);
        a = construido(d);
        EXPECT_TRUE(a.completo) << monto;
        EXPECT_EQ(a.lineas.size(), 2) << monto;
        ASSERT_EQ(a.fuera.size(), 1u) << monto;
        EXPECT_EQ(a.fuera.front().motivo, MotivoFuera::SinCobro) << monto;
    }
}

TEST_P(ArchivoBancoFilas, BancaribeByteAByte)
{
    sql("update trabajador set tipo_cb='CC', nro_cb='01140000005512345678' where id_trabajador=1");
    const DatosArchivoBanco d = datos_de(diseno_bancaribe);
    ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.total, 3100.25_d);
    EXPECT_EQ(a.lineas.lista(), QStringList({"4/5512345678/1550.4/GONZALEZ MARIA", "4/0300040005/1549.85/PEREZ JOSE"}));

    // The amount with only the decimals it has, as paid: to the cent.
    const struct {
        const char* monto;
        const char* texto;
    } montos[] = {
        {"0.75", ".75"}, {"1500", "1500"}, {"2087.5", "2087.5"}, {"0.01", ".01"}, {"1234567.895", "1234567.9"}};
    for (const auto& k : montos) {
        neto(1, k.monto);
        EXPECT_EQ(construido(d).lineas.value(0), QStringLiteral("4/5512345678/") + k.texto + "/GONZALEZ MARIA")
            << k.monto;
    }

    // "3" for a savings account written exactly "CA"; "ca", which the
    // database's comparison lets through, is "4".
    sql("update trabajador set tipo_cb='CA' where id_trabajador=1");
    EXPECT_TRUE(construido(d).lineas.value(0).startsWith(QStringLiteral("3/5512345678/")));
    sql("update trabajador set tipo_cb='ca' where id_trabajador=1");
    EXPECT_TRUE(construido(d).lineas.value(0).startsWith(QStringLiteral("4/5512345678/")));

    // A "/" in a field would shift the fields behind it.
    sql("update trabajador set nombre='JOSE S/N' where id_trabajador=2");
    EXPECT_EQ(fallo_de(construido(d)),
              "Trabajador 2 PEREZ JOSE S/N: El nombre «PEREZ JOSE S/N» tiene el carácter «/», que separa los campos "
              "del archivo");
    sql("update trabajador set nombre='JOSE' where id_trabajador=2");
    // A negative net is left out, named; the others are written.
    neto(2, "-1");
    a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.size(), 1);
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("2 PEREZ JOSE: su neto es -1,00 y no hay nada que abonar")))
        << a.aviso.toStdString();

    // No row, no line.
    a = construido(sin_lineas(d));
    EXPECT_TRUE(a.completo);
    EXPECT_TRUE(a.lineas.isEmpty());
}

TEST_P(ArchivoBancoFilas, BanplusByteAByte)
{
    // The account column holds twenty characters on the server.
    const QString cuenta = es_servidor() ? QStringLiteral("0174-0101-2980517362") : "0174-0101-29-8051736240";
    const QString sin_guiones = es_servidor() ? QStringLiteral("017401012980517362") : "01740101298051736240";
    sql("update trabajador set apellido='MUÑOZ PEÑA', nombre='ANA', email=' ana@correo.com ', nro_cb=? "
        "where id_trabajador=1",
        {cuenta});
    const DatosArchivoBanco d = datos_de(diseno_banplus);
    const QString cabecera = QStringLiteral("J-30298765-1;01740000000000000123");
    ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(), QStringList({
                                    cabecera + ";2;310025;20240902;654321",
                                    "01;14567890;MUNOZ PENA ANA;" + sin_guiones + ";155040;;ana@correo.com;SI",
                                    "08;81234567;PEREZ JOSE;01050002000300040005;154985;;;SI",
                                }));
    EXPECT_EQ(rangos_, QStringList({"100000-999999"}));

    // Plain cents: no fill, at least two digits.
    const struct {
        const char* monto;
        const char* texto;
    } montos[] = {{"0.05", "05"}, {"12", "1200"}, {"2087.50", "208750"}, {"0.01", "01"}, {"0.125", "13"}};
    for (const auto& k : montos) {
        neto(2, k.monto);
        EXPECT_EQ(construido(d).lineas.value(2),
                  QStringLiteral("08;81234567;PEREZ JOSE;01050002000300040005;") + k.texto + ";;;SI")
            << k.monto;
    }

    // Upper case; "ñ" and "Ñ" are "N", other accented letters stay; 40.
    sql("update trabajador set apellido='peña núñez', nombre=? where id_trabajador=2",
        {QStringLiteral("josé ") + QString(30, QLatin1Char('x'))});
    EXPECT_EQ(construido(d).lineas.value(2).section(QLatin1Char(';'), 2, 2),
              "PENA NÚNEZ JOSÉ " + QString(24, QLatin1Char('X')));

    // A ";" in a field stops the build, naming the worker; the header
    // stays begun and the others' records built.
    sql("update trabajador set email='ana@correo.com;ana@casa.com' where id_trabajador=1");
    a = construido(d);
    EXPECT_FALSE(a.completo);
    EXPECT_EQ(a.lineas.size(), 2);
    EXPECT_EQ(a.lineas.at(0), cabecera);
    EXPECT_EQ(fallo_de(a),
              "Trabajador 1 MUÑOZ PEÑA ANA: El correo «ana@correo.com;ana@casa.com» tiene el carácter «;», "
              "que separa los campos del archivo");

    // No row: the header counting none. Without the window's generator the
    // build does not start.
    EXPECT_EQ(construido(sin_lineas(d)).lineas.lista(), QStringList({cabecera + ";0;00;20240902;654321"}));
    DatosArchivoBanco sin_sorteo = d;
    sin_sorteo.sorteo = nullptr;
    const auto r = construir_archivo_banco(c(), sin_sorteo, seleccion(sin_sorteo));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "Falta el generador de los números del lote");
}

TEST_P(ArchivoBancoFilas, BanplusCuentaYSumaComoSeMuestra)
{
    // 35 more workers: 37 in all, the run's total 58,210.40.
    for (int t = 4; t <= 38; ++t) {
        trabajador(t);
        linea(t, 9101, t < 38 ? "1574.57" : "1574.77");
    }
    sql("update trabajador set tipo_cb='CC', nro_cb='01740000000000000002', venezolano='V' where id_trabajador>3");
    const ArchivoBanco a = construido(datos_de(diseno_banplus));
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.total, 58210.40_d);
    EXPECT_EQ(a.lineas.size(), 38);
    EXPECT_EQ(a.lineas.value(0), "J-30298765-1;01740000000000000123;37;5821040;20240902;654321");
}

TEST_P(ArchivoBancoFilas, TarjetasByteAByte)
{
    const DatosArchivoBanco d = datos_de(diseno_tarjetas);
    ArchivoBanco a = construido(d);
    EXPECT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(),
              QStringList({"V014567890  00000000000000015504002092024", "E081234567  00000000000000015498502092024"}));
    EXPECT_EQ(largos(a.lineas.lista()), QList<qsizetype>({41, 41}));
    // A card credited 0,00 or below is no credit: left out, named, the
    // others written.
    for (const char* monto : {"0", "-3"}) {
        neto(2, monto);
        a = construido(d);
        EXPECT_TRUE(a.completo) << monto;
        EXPECT_EQ(a.lineas.lista(), QStringList({"V014567890  00000000000000015504002092024"})) << monto;
        ASSERT_EQ(a.fuera.size(), 1u) << monto;
        EXPECT_EQ(a.fuera.front().motivo, MotivoFuera::SinCobro) << monto;
    }
    a = construido(sin_lineas(d));
    EXPECT_TRUE(a.completo);
    EXPECT_TRUE(a.lineas.isEmpty());
}

TEST_P(ArchivoBancoFilas, LeenEnConjuntos)
{
    for (const int diseno : {diseno_sofitasa, diseno_bancaribe, diseno_banplus, diseno_tarjetas}) {
        auto sentencias = [&] {
            const qint64 antes = c().sentencias();
            EXPECT_TRUE(construido(datos_de(diseno)).completo) << diseno;
            return c().sentencias() - antes;
        };
        const qint64 dos = sentencias();
        EXPECT_LE(dos, 2) << diseno;
        sql("update trabajador set tipo_cb='CA', nro_cb='01740000000000000001', cedula='V-1' where id_trabajador=3");
        linea(3, 9101, "10");
        EXPECT_EQ(sentencias(), dos) << diseno;
        sql("delete from trab_nomina where id_trabajador=3");
    }
}
