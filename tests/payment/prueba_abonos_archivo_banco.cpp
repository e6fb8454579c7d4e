// Which workers a bank file credits and how it writes them: the identity as
// typed in the worker window (its digits, the letter once), the workers
// without an account left out and named, every record of its width, the
// company account's number, and the bank payment listing equal to the file
// it goes with (both kinds).
#include <gtest/gtest.h>

#include "apoyo_archivo_banco.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "payment/listado_pago_banco.h"
#include "support/resultados.h"
#include "workers/trabajador.h"

namespace {

QString relleno_blanco(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString relleno_cero(int n)
{
    return QString(n, QLatin1Char('0'));
}

class AbonosArchivoBanco : public PruebaArchivoBanco {
protected:
    void preparar() override
    {
        archivo_de_prueba();
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        // Typed in the worker window: a Banesco account, a Mercantil one, a
        // transfer account left blank, and one paid in cash.
        nuevo("V12345678", false, "ROJAS", "LUIS", "CA", "01340001110000222333");  // 4
        nuevo("12.345.678", false, "SOTO", "ANA", "CC", "01050002000300040006");   // 5
        nuevo("E-81234567", true, "DIAZ", "JUAN", "CA", "");                       // 6
        nuevo("V-20.481.357", false, "LEON", "EVA", "EF", "");                     // 7
        linea(4, 9101, "1500.40");
        linea(4, 9102, "-100");
        linea(5, 9101, "2000.25");
        linea(6, 9101, "900");
        linea(7, 9101, "700");
    }
    // A worker saved as the window hands him over; his id.
    int nuevo(const char* cedula, bool venezolano, const char* apellido, const char* nombre, const char* tipo_cb,
              const char* nro_cb)
    {
        Trabajador t;
        t.cedula = QString::fromUtf8(cedula);
        t.venezolano = venezolano;
        t.apellido = QString::fromUtf8(apellido);
        t.nombre = QString::fromUtf8(nombre);
        t.sueldo = QStringLiteral("3.000,00");
        t.tipotrabajador = 1;
        t.tipocargo = 1;
        t.tipoturno = 1;
        t.dpto = 1;
        t.cond_laboral = QStringLiteral("Activo");
        t.fecha_ing = QDate(2020, 1, 6);
        t.tipo_cb = QString::fromLatin1(tipo_cb);
        t.nro_cb = QString::fromLatin1(nro_cb);
        t.id_banco = 191;  // BANCO1's bank: every layout paying from it carries him
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        EXPECT_TRUE(r.ok()) << (r ? std::string() : r.error().mensaje().toStdString());
        return r ? r->id : 0;
    }
    // The window's values: the account BANCO1 chosen, by its code.
    static DatosArchivoBanco ventana(int diseno)
    {
        DatosArchivoBanco d = datos(diseno);
        d.cuenta_empresa = QStringLiteral("BANCO1");
        d.hoy = QDate(2024, 9, 2);
        return d;
    }
    // The layout's build from the window, with a document number and
    // batch numbers that every layout takes.
    ArchivoBanco construido_diseno(int diseno)
    {
        DatosArchivoBanco d = ventana(diseno);
        d.documento = QStringLiteral("4711");
        d.sorteo = [](qint64 desde, qint64) {
            return desde;
        };
        return construido_ventana(d);
    }
    ArchivoBanco construido_ventana(const DatosArchivoBanco& d)
    {
        const auto s = seleccion_archivo_banco(c(), d);
        if (!s) {
            ADD_FAILURE() << s.error().mensaje().toStdString();
            return {};
        }
        auto r = construir_archivo_banco(c(), d, *s);
        if (!r) {
            ADD_FAILURE() << r.error().mensaje().toStdString();
            return {};
        }
        return *r;
    }
};
TAZVEL_AMBOS_TIPOS(AbonosArchivoBanco);

const QString aviso_dos_sin_cuenta = QStringLiteral(
    "Estos trabajadores de la nómina no van en el archivo:\n"
    "6 DIAZ JUAN: no tiene número de cuenta\n7 LEON EVA: cobra en efectivo\n\n"
    "La forma de pago y la cuenta de cada trabajador están en «Cta. Bancaria Nómina:», y su banco en "
    "«Entidad Bancaria:», en la pestaña Administrativo de la ventana Trabajador (Maestros → Trabajadores).");

}  // namespace

TEST_P(AbonosArchivoBanco, CedulasGuardadasComoSusDigitos)
{
    QStringList filas;
    Consulta q(c(), "select cedula, venezolano from trabajador where id_trabajador>3 order by id_trabajador");
    ASSERT_TRUE(q.ejecutar());
    while (q.siguiente())
        filas << q.texto(0) + "|" + q.texto(1);
    EXPECT_EQ(filas, QStringList({"12345678|V", "12345678|E", "81234567|E", "20481357|V"}));
}

// Four workers: two accounts at two banks, one by transfer without an
// account, one in cash. The file credits the two accounts, each with its
// bank code; every credit record has its 385 characters; the debit is
// their sum on the account's number; the other two are named.
TEST_P(AbonosArchivoBanco, BanescoCuatroTrabajadores)
{
    const ArchivoBanco a = construido_ventana(ventana(diseno_banesco));
    ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
    EXPECT_EQ(a.total, 3400.65_d);
    const QStringList esperadas = {
        QStringLiteral("HDRBANESCO        ED  95BPAYMULP"),
        QStringLiteral("01SAL") + relleno_blanco(32) + QStringLiteral("9  LOTE 7") + relleno_blanco(29) +
            QStringLiteral("20240902143005"),
        QStringLiteral("0200000005") + relleno_blanco(22) + QStringLiteral("J-12345678-9") + relleno_blanco(5) +
            QStringLiteral("INVERSIONES EL SAMAN, C.A.") + relleno_blanco(9) +
            QStringLiteral("000000000340065VES 01910000000000000555              BANESCO    20240902"),
        QStringLiteral("0300000001") + relleno_blanco(22) + QStringLiteral("000000000140040VES01340001110000222333") +
            relleno_blanco(10) + QStringLiteral("0134") + relleno_blanco(10) + QStringLiteral("V12345678") +
            relleno_blanco(8) + QStringLiteral("ROJAS LUIS") + relleno_blanco(60) + relleno_blanco(201) +
            QStringLiteral("42 "),
        QStringLiteral("0300000002") + relleno_blanco(22) + QStringLiteral("000000000200025VES01050002000300040006") +
            relleno_blanco(10) + QStringLiteral("0105") + relleno_blanco(10) + QStringLiteral("E12345678") +
            relleno_blanco(8) + QStringLiteral("SOTO ANA") + relleno_blanco(62) + relleno_blanco(201) +
            QStringLiteral("42 "),
        QStringLiteral("06000000000000001000000000000002000000000340065"),
    };
    EXPECT_EQ(a.lineas.lista(), esperadas);
    EXPECT_EQ(a.lineas.at(3).size(), 385);
    EXPECT_EQ(a.lineas.at(4).size(), 385);
    EXPECT_EQ(a.aviso, aviso_dos_sin_cuenta);

    // The listing that goes with it: the same workers, amounts and total.
    const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), ventana(diseno_banesco)));
    EXPECT_EQ(p.total, a.total);
    EXPECT_EQ(p.cuenta_empresa, "01910000000000000555");
    Hoja h;
    reporte_nomina(h, p, QStringLiteral("INVERSIONES EL SAMAN, C.A."), QStringLiteral("J-12345678-9"));
    EXPECT_EQ(h.texto(2, 5), "01910000000000000555");
    EXPECT_EQ(h.decimal(6, 5), a.total);
    QStringList filas;
    Decimal suma;
    for (int fila = ListadoPagoBanco::primera_fila_detalle; fila < h.filas(); ++fila) {
        filas << h.texto(1, fila) + "|" + h.texto(3, fila) + "|" + h.texto(4, fila) + "|" +
                     h.decimal(6, fila).value_or(Decimal()).texto_sql(2);
        suma += h.decimal(6, fila).value_or(Decimal());
    }
    EXPECT_EQ(filas, QStringList({"ROJAS LUIS|V12345678|01340001110000222333|1400.40",
                                  "SOTO ANA|E12345678|01050002000300040006|2000.25"}));
    EXPECT_EQ(suma, a.total);
    EXPECT_EQ(h.texto(1, h.filas()), "Total Trabajadores 2");
}

// The transfer layouts: the letter once, the account of the paying
// account's number; the transfer worker without an account and the cash
// one left out and named.
TEST_P(AbonosArchivoBanco, MercantilConLaLetraUnaVez)
{
    sql("update cuentas_bancarias set nro_cuenta='01050000110000456789' where codigo='BANCO1'");
    ArchivoBanco a = construido_ventana(ventana(diseno_mercantil));
    ASSERT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.lista(),
              QStringList({"640000000456789785000000000000000340065000000000000000105020240902" + relleno_blanco(14),
                           "770000000222333222123456780000000140040"
                           "0000000000000001050" +
                               relleno_blanco(22),
                           "770000300040006222123456780000000200025"
                           "0000000000000001050" +
                               relleno_blanco(22)}));
    EXPECT_EQ(a.aviso, aviso_dos_sin_cuenta);

    DatosArchivoBanco d = ventana(diseno_mercantil2);
    d.empresa_rif = QStringLiteral("J-30298765-1");
    d.sorteo = [](qint64 desde, qint64) {
        return desde;
    };
    a = construido_ventana(d);
    ASSERT_TRUE(a.completo);
    const QString cola =
        relleno_cero(15) + relleno_blanco(50) + relleno_cero(4) + relleno_blanco(110) + relleno_cero(35);
    ASSERT_EQ(a.lineas.size(), 3);
    EXPECT_EQ(a.lineas.at(1), "2V0000000123456781000000000000" + relleno_blanco(30) + "01340001110000222333" +
                                  "00000000000140040" + relleno_blanco(16) + "0000000222000" +
                                  con_blancos("ROJAS LUIS", 60) + cola);
    EXPECT_EQ(a.lineas.at(2), "2E0000000123456781000000000000" + relleno_blanco(30) + "01050002000300040006" +
                                  "00000000000200025" + relleno_blanco(16) + "0000000222000" +
                                  con_blancos("SOTO ANA", 60) + cola);
    EXPECT_EQ(a.lineas.at(0).mid(92, 20), "01050000110000456789");
}

// A paying account without its number stops the build naming it; a number
// that is no number is quoted whole.
TEST_P(AbonosArchivoBanco, CuentaDeLaEmpresaSinNumero)
{
    sql("update cuentas_bancarias set nro_cuenta='' where codigo='BANCO1'");
    for (const int diseno : {diseno_banesco, diseno_mercantil, diseno_bicentenario}) {
        const ArchivoBanco a = construido_ventana(ventana(diseno));
        EXPECT_FALSE(a.completo) << diseno;
        ASSERT_TRUE(a.fallo);
        EXPECT_EQ(a.fallo->mensaje(),
                  "La cuenta bancaria «BANCO1» no tiene número de cuenta: colóquelo en Cuentas Bancarias");
    }
    // The listing has no file to go with.
    EXPECT_EQ(seleccion_pago_banco(c(), ventana(diseno_banesco)).error().mensaje(),
              "La cuenta bancaria «BANCO1» no tiene número de cuenta: colóquelo en Cuentas Bancarias");
    sql("update cuentas_bancarias set nro_cuenta='BANESCO_NOM' where codigo='BANCO1'");
    const ArchivoBanco a = construido_ventana(ventana(diseno_mercantil));
    ASSERT_TRUE(a.fallo);
    EXPECT_EQ(a.fallo->mensaje(), "La cuenta de la empresa «BANESCO_NOM» tiene caracteres que no son dígitos");
}

// An older row with its letter in front of the cédula reads the same way.
TEST_P(AbonosArchivoBanco, FilaAntiguaConSuLetra)
{
    sql("update trabajador set cedula='E-12345678', venezolano='V' where id_trabajador=4");
    const ArchivoBanco a = construido_ventana(ventana(diseno_banesco));
    ASSERT_TRUE(a.completo);
    EXPECT_EQ(a.lineas.at(3).mid(94, 16), "E12345678" + relleno_blanco(7));
    // Another letter is no cédula: the worker is left out, named, and the
    // file of the others built.
    sql("update trabajador set cedula='J-12345678' where id_trabajador=4");
    const ArchivoBanco r = construido_ventana(ventana(diseno_banesco));
    ASSERT_TRUE(r.completo);
    EXPECT_EQ(r.lineas.size(), a.lineas.size() - 1);
    EXPECT_TRUE(r.aviso.contains(
        "4 ROJAS LUIS: su cédula «J-12345678» no es válida: admite solo dígitos, con una V o una E delante"))
        << r.aviso.toStdString();
}

// Every layout is the paying account's transfer and names, in Banesco's
// words, each worker it leaves out and why: the one paid in cash and the
// transfer one without a number; a transfer layout also the one whose
// account is of another kind, saying which. Of a run paid in part by
// BANCO1 itself, it credits the line its transfer paid and the unpaid
// ones, never the line its cheque paid, which it names with that cheque
// ("Ver", the question once written, the listing).
TEST_P(AbonosArchivoBanco, CadaDisenoNombraALosQueDejaFuera)
{
    sql("update cuentas_bancarias set nro_cuenta='01050000110000456789' where codigo='BANCO1'");
    const int deposito = nuevo("V-9876543", false, "PAZ", "RUT", "DP", "01020000000000000001");  // 8
    linea(deposito, 9101, "300");
    linea(4, 9101, "99.60");  // unpaid, as is his -100
    // ROJAS's 1.500,40 by BANCO1's transfer, SOTO's 2.000,25 by its cheque.
    const qint64 id_transferencia =
        pagar(QStringLiteral("BANCO1"), QStringLiteral("TR"), QStringLiteral("88"),
              [](const FilaPago& f) { return f.codigo == QLatin1String("4") && f.monto == 1500.40_d; });
    const qint64 cheque = pagar(QStringLiteral("BANCO1"), QStringLiteral("CH"), QStringLiteral("500"),
                                [](const FilaPago& f) { return f.codigo == QLatin1String("5"); });
    const QString comprobante = valor_unico(c(), "select comp_egr from enc_cxp where id_mov=?", {cheque}).toString();
    const QString con_cheque = QStringLiteral(
                                   "5 SOTO ANA: pagado con el cheque 500, el egreso Id Movimiento %1 del 15/01/2024 "
                                   "(Comprobante %2) de la cuenta BANCO1 - BANESCO NOMINA por 2.000,25")
                                   .arg(cheque)
                                   .arg(comprobante.trimmed());
    for (int diseno = 0; diseno < static_cast<int>(disenos_banco().size()); ++diseno) {
        SCOPED_TRACE(disenos_banco()[static_cast<size_t>(diseno)].texto.toStdString());
        DatosArchivoBanco d = ventana(diseno);
        d.documento = QStringLiteral("4711");
        d.sorteo = [](qint64 desde, qint64) {
            return desde;
        };
        const ArchivoBanco a = construido_ventana(d);
        ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
        const bool transferencia = disenos_banco()[static_cast<size_t>(diseno)].filas == CuentasFilas::Transferencia;
        // The names as the layout joins them (B.O.D. and Exterior first
        // name first); the cheque's line as every layout says it.
        QStringList nombrados = a.aviso.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
        ASSERT_EQ(nombrados.size(), transferencia ? 5 : 4) << a.aviso.toStdString();
        EXPECT_EQ(nombrados.takeFirst(), "Estos trabajadores de la nómina no van en el archivo:");
        EXPECT_TRUE(nombrados.at(0).startsWith(QStringLiteral("5 ")) &&
                    nombrados.at(0).endsWith(con_cheque.section(QLatin1Char(':'), 1)))
            << nombrados.at(0).toStdString();
        EXPECT_TRUE(nombrados.at(1).startsWith(QStringLiteral("6 ")));
        EXPECT_TRUE(nombrados.at(1).endsWith(QStringLiteral(": no tiene número de cuenta"))) << a.aviso.toStdString();
        EXPECT_TRUE(nombrados.at(2).startsWith(QStringLiteral("7 "))) << a.aviso.toStdString();
        EXPECT_TRUE(nombrados.at(2).endsWith(QStringLiteral(": cobra en efectivo"))) << a.aviso.toStdString();
        if (transferencia) {
            EXPECT_TRUE(nombrados.at(3).startsWith(QStringLiteral("8 "))) << a.aviso.toStdString();
            EXPECT_TRUE(nombrados.at(3).endsWith(
                QStringLiteral(": su cuenta es de tipo DP y este archivo abona solo cuentas CA y CC")))
                << a.aviso.toStdString();
        }
        // ROJAS: what the transfer booked him, his unpaid lines (-0,40)
        // named, not netted.
        QStringList abonos;
        for (const FilaNeto& f : a.abonos)
            abonos << QStringLiteral("%1:%2").arg(f.id_trabajador).arg(f.total.texto_sql(2));
        EXPECT_EQ(abonos, transferencia ? QStringList({"4:1500.40"}) : QStringList({"4:1500.40", "8:300.00"}));
        EXPECT_EQ(a.total, transferencia ? 1500.40_d : 1800.40_d);
        EXPECT_TRUE(a.aviso.contains(
            QStringLiteral(": le abona 1.500,40, lo registrado con la transferencia 88, el egreso Id Movimiento %1 ")
                .arg(id_transferencia)))
            << a.aviso.toStdString();
        EXPECT_TRUE(a.aviso.contains(QStringLiteral(" por 1.500,40; sin pagar quedan -0,40"))) << a.aviso.toStdString();
        EXPECT_TRUE(pregunta_archivo_generado(a, QStringLiteral("/tmp/x.txt")).contains(nombrados.at(0)));
        // The listing: the file's workers, then the cheque's line apart.
        const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), d));
        EXPECT_EQ(p.total, a.total);
        ASSERT_EQ(p.pagados_aparte.size(), 1u);
        EXPECT_EQ(p.pagados_aparte.front().cuenta, QStringLiteral("Cheque 500, Id Movimiento %1, BANCO1").arg(cheque));
        EXPECT_EQ(p.pagados_aparte.front().monto, 2000.25_d);
    }
    // As the listing prints it: after the file's workers, apart.
    const SeleccionPagoBanco p = leido(seleccion_pago_banco(c(), ventana(diseno_banesco)));
    Hoja h;
    reporte_nomina(h, p, QStringLiteral("EMPRESA"), QStringLiteral("J-1"));
    const int aparte = ListadoPagoBanco::primera_fila_detalle + static_cast<int>(p.registros.size()) + 2;
    EXPECT_EQ(h.texto(1, aparte), "Pagado con cheque, en efectivo o desde otra cuenta (no va en el archivo)");
    EXPECT_EQ(h.texto(1, aparte + 1), "SOTO ANA");
    EXPECT_EQ(h.texto(4, aparte + 1), QStringLiteral("Cheque 500, Id Movimiento %1, BANCO1").arg(cheque));
    EXPECT_EQ(h.decimal(6, aparte + 1, 2), 2000.25_d);
}

// One worker whose lines sum 0,00 or below, nothing paid yet, stops no
// layout: each builds, credits the other two and names him with his net,
// writing no line of his; at exactly 0,00 as below it.
TEST_P(AbonosArchivoBanco, UnNetoDeCeroOMenosNoDetieneNingunDiseno)
{
    sql("delete from trab_nomina where id_trabajador in (6,7)");
    const int paz = nuevo("V-9876543", false, "PAZ", "RUT", "CA", "01910009998887776661");  // 8
    const struct {
        const char* deduccion;
        const char* neto;
    } casos[] = {{"-300", "-200,00"}, {"-100", "0,00"}};
    for (const auto& k : casos) {
        sql("delete from trab_nomina where id_trabajador=?", {paz});
        linea(paz, 9101, "100");
        linea(paz, 9102, k.deduccion);
        const QString neto =
            QStringLiteral(": su neto es %1 y no hay nada que abonar").arg(QString::fromLatin1(k.neto));
        for (int diseno = 0; diseno < static_cast<int>(disenos_banco().size()); ++diseno) {
            SCOPED_TRACE(disenos_banco()[static_cast<size_t>(diseno)].texto.toStdString() + " " + k.neto);
            const ArchivoBanco a = construido_diseno(diseno);
            ASSERT_TRUE(a.completo) << (a.fallo ? a.fallo->mensaje().toStdString() : std::string());
            QStringList abonos;
            for (const FilaNeto& f : a.abonos)
                abonos << QString::number(f.id_trabajador);
            EXPECT_EQ(abonos, QStringList({"4", "5"}));
            EXPECT_EQ(a.total, 3400.65_d);
            ASSERT_EQ(a.fuera.size(), 1u);
            EXPECT_EQ(a.fuera.front().motivo, MotivoFuera::SinCobro);
            const QStringList nombrados = a.aviso.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
            ASSERT_EQ(nombrados.size(), 2) << a.aviso.toStdString();
            EXPECT_TRUE(nombrados.at(1).startsWith(QStringLiteral("8 ")) && nombrados.at(1).endsWith(neto))
                << a.aviso.toStdString();
            for (const QString& l : a.lineas.lista())
                EXPECT_FALSE(l.contains(QStringLiteral("9876543")) || l.contains(QStringLiteral("8887776661")))
                    << l.toStdString();
            EXPECT_TRUE(archivo_sin_abonos(a).isEmpty());
        }
    }
}
