// The sheet of a cheque with its voucher: the cheque face, the amount in
// words, the voucher lines and their wrapping, petty cash, the switches and
// the print conditions, on an account with the "Carta" layout.
#include "apoyo_cheque.h"
#include "bd/conexion.h"

namespace {

// The operations that print that text.
QList<OperacionCheque> textos_cheque(const HojaCheque& hoja, const QString& texto)
{
    // Matches the whole text exactly, case included, and keeps the order of the sheet. Operations
    // that are not text are left out even if they carry a text.
    QList<OperacionCheque> salida;
    for (const OperacionCheque& op : hoja.operaciones)
        if (op.tipo == OperacionCheque::Tipo::Texto && op.texto == texto)
            salida << op;
    return salida;
}

int reglas_cheque(const HojaCheque& hoja)
{
    int n = 0;
    // The comparison adds 1 for a ruled line and 0 for anything else.
    for (const OperacionCheque& op : hoja.operaciones)
        n += op.tipo == OperacionCheque::Tipo::Regla;
    return n;
}

}  // namespace

// Tests change datos or the account's row first and then call armar(), which reads both at that
// moment. A sheet already built does not follow later changes.
class ArmadoCheque : public PruebaCheque {
protected:
    HojaCheque armar()
    {
        const auto hoja = armar_cheque(c(), datos, 206);
        EXPECT_TRUE(hoja.ok()) << hoja.error().mensaje().toStdString();
        // After a failure the test goes on with an empty sheet, so the searches that follow report
        // missing texts instead of reading an absent value.
        return hoja.valor_o(HojaCheque{});
    }

    // The one operation with that text; fails the test when there are none or several.
    OperacionCheque unico(const HojaCheque& hoja, const QString& texto)
    {
        const auto ops = textos_cheque(hoja, texto);
        EXPECT_EQ(ops.size(), 1) << texto.toStdString();
        // value(0) gives a default operation when the list is empty, so callers can read its
        // fields without going out of range.
        return ops.value(0);
    }
};

TEST_P(ArmadoCheque, LaCaraDelChequeYElEncabezadoEnSusPosiciones)
{
    // The NO ENDOSABLE text is printed only on request, so the case for it below needs this.
    datos.no_endosable = true;
    const HojaCheque hoja = armar();
    // The date is printed in separate pieces, and the year keeps its leading space. The total is
    // one operation with a tab between label and amount, anchored by its right edge at 175.
    const struct {
        const char* texto;
        double x, y, tamano;
        AnclaCheque ancla;
    } casos[] = {
        {"*** 1.500,00 ***", 145, 10, 10, AnclaCheque::ArribaIzquierda},
        {"PEDRO PÉREZ", 35, 23, 10, AnclaCheque::ArribaIzquierda},
        {"UN MIL QUINIENTOS CON 00/100 CENTIMOS", 35, 30, 9, AnclaCheque::ArribaIzquierda},
        {"VALENCIA", 20, 42, 10, AnclaCheque::ArribaIzquierda},
        {"15 MARZO", 60, 42, 10, AnclaCheque::ArribaIzquierda},
        {" 2024", 90, 42, 10, AnclaCheque::ArribaIzquierda},
        {"112233", 32, 117, 10, AnclaCheque::ArribaIzquierda},
        {"UNO", 75, 117, 10, AnclaCheque::ArribaIzquierda},
        {"EMPRESA DEMO", 25, 110, 9, AnclaCheque::ArribaIzquierda},
        {"Pago de factura", 25, 130, 9, AnclaCheque::ArribaIzquierda},
        {"NO ENDOSABLE", 76, 65, 9, AnclaCheque::ArribaIzquierda},
        {"00004567", 155, 117, 11, AnclaCheque::ArribaIzquierda},
        {"TOTAL DEL DOCUMENTO....:\t1.500,00", 175, 200, 11, AnclaCheque::BordeDerecho},
    };
    for (const auto& caso : casos) {
        // The literals hold accented letters, so they are read as UTF-8. The accent also matters
        // further down: PEDRO PÉREZ is the payee on the cheque, while PEDRO PEREZ is the paid
        // party.
        const OperacionCheque op = unico(hoja, QString::fromUtf8(caso.texto));
        EXPECT_EQ(op.x, caso.x) << caso.texto;
        EXPECT_EQ(op.y, caso.y) << caso.texto;
        EXPECT_EQ(op.tamano, caso.tamano) << caso.texto;
        EXPECT_EQ(op.ancla, caso.ancla) << caso.texto;
    }
    // Unplaced conditional items (date, bank, account code, printed by, paid party) print nothing.
    for (const OperacionCheque& op : hoja.operaciones) {
        EXPECT_FALSE(op.texto.startsWith(QLatin1String("Fecha: ")));
        EXPECT_FALSE(op.texto.startsWith(QLatin1String("Impreso por")));
        EXPECT_NE(op.texto, QLatin1String("BANCO1"));
        EXPECT_NE(op.texto, QLatin1String("PEDRO PEREZ"));
    }
    // This account's layout has no frame, so no ruled lines are expected.
    EXPECT_EQ(reglas_cheque(hoja), 0);
}

// Words too long for one row are broken at a blank, which stays at the end of the first piece. The
// second piece starts at the same x, 4.5 lower: 30 + 4.5 = 34.5. The size stays 9 for both.
TEST_P(ArmadoCheque, LasLetrasLargasSeParten)
{
    datos.monto_cheque = Decimal::literal("1777777.77");
    const HojaCheque hoja = armar();
    const OperacionCheque primera =
        unico(hoja, QStringLiteral("UN MILLON SETECIENTOS SETENTA Y SIETE MIL SETECIENTOS SETENTA Y SIETE "));
    const OperacionCheque segunda = unico(hoja, QStringLiteral("CON 77/100 CENTIMOS"));
    EXPECT_EQ(primera.y, 30);
    EXPECT_EQ(segunda.x, 35);
    EXPECT_EQ(segunda.y, 34.5);
    EXPECT_EQ(primera.tamano, 9);
    EXPECT_EQ(segunda.tamano, 9);
}

// Needs no database. A description under 45 characters comes back whole in upper case. A longer
// one keeps its case and is cut after the last blank of each 45-character window; with no blank to
// cut at, it stays whole. An empty description still gives one piece, so its line takes a row.
TEST(PiezasDescripcion, SeEnvuelvenEnLaUltimaBlancaDeCadaVentana)
{
    // 44 characters, just under the limit, so this is the one expected in upper case; c45 is one
    // longer and is expected unchanged.
    const QString c44 = QString(43, QLatin1Char('a')) + QLatin1Char('b');
    const QString c45 = QString(44, QLatin1Char('a')) + QLatin1Char('b');
    // The blank is character 45, the last of the first window, so the cut leaves two pieces of 45.
    const QString c90 = QString(44, QLatin1Char('a')) + QLatin1Char(' ') + QString(45, QLatin1Char('c'));
    QString c100;
    for (int i = 0; i < 10; ++i)
        c100 += QStringLiteral("palabraxy ");
    // c100 is ten words of 10 characters. The last blank in the first 45 is character 40, so the
    // pieces are 40, 40 and the remaining 20.
    const struct {
        QString descripcion;
        QStringList piezas;
    } casos[] = {
        {c44, {c44.toUpper()}},
        {c45, {c45}},
        {c90, {c90.left(45), c90.mid(45)}},
        {c100, {c100.left(40), c100.mid(40, 40), c100.mid(80)}},
        {QString(), {QString()}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(piezas_descripcion(caso.descripcion), caso.piezas) << caso.descripcion.size();
}

TEST_P(ArmadoCheque, LasLineasDelComprobanteBajanPorPieza)
{
    // The digit in each word makes the three pieces different, which unico() needs to find each of
    // them once.
    QString larga;
    for (int i = 0; i < 10; ++i)
        larga += QStringLiteral("palabra%1x ").arg(i);
    linea_cuenta(7, QStringLiteral("a.1.01"), larga, "1000");
    linea_cuenta(7, QStringLiteral("b.2.02"), QStringLiteral("iva"), "500");
    const HojaCheque hoja = armar();
    EXPECT_EQ(unico(hoja, QStringLiteral("A.1.01")).y, 164);
    EXPECT_EQ(unico(hoja, QStringLiteral("1.000,00")).y, 164);
    EXPECT_EQ(unico(hoja, larga.left(40)).y, 164);
    // Each piece goes 5 lower: 164, 169, 174. The next voucher line starts below the last piece,
    // at 164 + 3 * 5 = 179, so lines never overlap. The account code and amount stand beside the
    // first piece only.
    EXPECT_EQ(unico(hoja, larga.mid(40, 40)).y, 169);
    EXPECT_EQ(unico(hoja, larga.mid(80)).y, 174);
    EXPECT_EQ(unico(hoja, QStringLiteral("B.2.02")).y, 179);
    EXPECT_EQ(unico(hoja, QStringLiteral("IVA")).y, 179);
    const OperacionCheque monto = unico(hoja, QStringLiteral("500,00"));
    EXPECT_EQ(monto.y, 179);
    EXPECT_EQ(monto.ancla, AnclaCheque::BordeDerecho);
}

// With debe_haber on, the two columns are told apart by the anchor: an amount of 0 takes
// TrasSuAncho and a positive one BordeDerecho.
TEST_P(ArmadoCheque, ConDebeYHaberLaLineaEnCeroVaAlHaber)
{
    sql("update cuentas_bancarias set debe_haber=-1 where codigo='BANCO1'");
    linea_cuenta(7, QStringLiteral("a"), QStringLiteral("x"), "0");
    linea_cuenta(7, QStringLiteral("b"), QStringLiteral("y"), "25");
    const HojaCheque hoja = armar();
    EXPECT_EQ(unico(hoja, QStringLiteral("0,00")).ancla, AnclaCheque::TrasSuAncho);
    EXPECT_EQ(unico(hoja, QStringLiteral("25,00")).ancla, AnclaCheque::BordeDerecho);
}

// An expense tied to a relation prints one line with the account code N/A and the cheque's own
// amount, 1.500,00, in place of its voucher lines.
TEST_P(ArmadoCheque, CajaChicaImprimeUnaSolaLinea)
{
    sql("update cuentas_bancarias set debe_haber=-1 where codigo='BANCO1'");
    sql("update enc_cxp set id_rel=3 where id_mov=7");
    // The description is only blanks, so the sheet prints the fixed petty cash phrase with
    // fecha_rel instead.
    sql("insert into rel_gto (id_rel, fecha_rel, descrip_rel) values (3,?, '  ')",
        {QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
    // A line that would show up clearly if the voucher lines were still printed; both its text and
    // its amount are searched for below.
    linea_cuenta(7, QStringLiteral("a"), QStringLiteral("no sale"), "-10");
    const HojaCheque hoja = armar();
    EXPECT_EQ(unico(hoja, QStringLiteral("N/A")).y, 164);
    EXPECT_EQ(unico(hoja, QStringLiteral("LIQUIDACIÓN DE CAJA CHICA FECHA 15/03/2024")).y, 164);
    const OperacionCheque monto = unico(hoja, QStringLiteral("1.500,00"));
    EXPECT_EQ(monto.y, 164);
    EXPECT_EQ(monto.ancla, AnclaCheque::BordeDerecho);
    EXPECT_TRUE(textos_cheque(hoja, QStringLiteral("NO SALE")).isEmpty());
    EXPECT_TRUE(textos_cheque(hoja, QStringLiteral("-10,00")).isEmpty());

    // A relation that the table does not hold prints its number.
    sql("update enc_cxp set id_rel=9 where id_mov=7");
    EXPECT_EQ(unico(armar(), QStringLiteral("9")).x, 40);
}

// The value of lineas selects the form: -1 draws the frame with its captions, and 2 draws none. In
// both, the total is the bare amount, without the label it carries in the default layout.
TEST_P(ArmadoCheque, ElMarcoYElTotalSegunLineas)
{
    sql("update cuentas_bancarias set lineas=-1, proveedor=-1 where codigo='BANCO1'");
    HojaCheque hoja = armar();
    // Printed because proveedor is -1: the party's code, two blanks and the name.
    const OperacionCheque pagado = unico(hoja, QStringLiteral("P01  PEDRO PEREZ"));
    EXPECT_EQ(pagado.x, 9);
    EXPECT_EQ(pagado.y, 95);
    EXPECT_EQ(unico(hoja, QStringLiteral("1.500,00")).x, 175);
    EXPECT_EQ(unico(hoja, QStringLiteral("EGRESO NRO.")).x, 115);
    EXPECT_EQ(unico(hoja, QStringLiteral("RECIBÍ CONFORME")).ancla, AnclaCheque::Centrado);
    EXPECT_GT(reglas_cheque(hoja), 20);

    sql("update cuentas_bancarias set lineas=2 where codigo='BANCO1'");
    // Built again because the first sheet was made with the old value of lineas.
    hoja = armar();
    EXPECT_EQ(unico(hoja, QStringLiteral("1.500,00")).y, 200);
    EXPECT_TRUE(textos_cheque(hoja, QStringLiteral("EGRESO NRO.")).isEmpty());
    EXPECT_EQ(reglas_cheque(hoja), 0);
}

TEST_P(ArmadoCheque, LasCondicionesDeCadaPosicion)
{
    // The same pair of values, x 0 and y 50, is used for two items to show that their conditions
    // differ: the company is printed at x 0, while the bank is left out. A Null y leaves out the
    // printed-by text although its x is set.
    sql("update cuentas_bancarias set pos_cta_emp_x=0, pos_cta_emp_y=50, pos_banco_ch_x=0, pos_banco_ch_y=50, "
        "pos_impreso_x=10, pos_impreso_y=Null where codigo='BANCO1'");
    const HojaCheque hoja = armar();
    const OperacionCheque empresa = unico(hoja, QStringLiteral("EMPRESA DEMO"));
    EXPECT_EQ(empresa.x, 0);
    EXPECT_EQ(empresa.y, 50);
    EXPECT_TRUE(textos_cheque(hoja, QStringLiteral("UNO")).isEmpty());
    // This test does not ask for datos.no_endosable, so the text must be absent.
    EXPECT_TRUE(textos_cheque(hoja, QStringLiteral("NO ENDOSABLE")).isEmpty());
    EXPECT_TRUE(textos_cheque(hoja, QStringLiteral("Impreso por : ")).isEmpty());
}

// The voucher's amounts stand right-aligned at their columns: a layout
// never set (or without those columns) is refused saying where to set it,
// since they would print cut; any other position left Null stays Null.
TEST_P(ArmadoCheque, SinLasColumnasDeLosMontosNoSeArmaYOtraNulaQuedaNula)
{
    // Common end of both refusals; only the opening, which names the account and what it lacks,
    // differs.
    const QString donde = QStringLiteral(
        ": sus montos saldrían cortados. Configúrelo con «Conf .Chequera» de la "
        "cuenta en Cuentas Bancarias. No se imprimió el cheque.");
    datos.codigo_cuenta = QStringLiteral("CAJA_PRINCIPAL");
    const auto sin_formato = armar_cheque(c(), datos, 206);
    ASSERT_FALSE(sin_formato);
    EXPECT_EQ(sin_formato.error().mensaje(),
              "La cuenta CAJA_PRINCIPAL no tiene configurado el formato de su cheque" + donde);
    datos.codigo_cuenta = QStringLiteral("BANCO1");
    // A column at 0 counts as not given, just like one never set.
    sql("update cuentas_bancarias set pos_total_importe_ch_x=0 where codigo='BANCO1'");
    const auto sin_total = armar_cheque(c(), datos, 206);
    ASSERT_FALSE(sin_total);
    EXPECT_EQ(sin_total.error().mensaje(),
              "El formato de cheque de la cuenta BANCO1 no da la columna de «Total Importe:»" + donde);

    // The total's column is restored first, or the sheet would be refused before the Null position
    // could be checked.
    sql("update cuentas_bancarias set pos_total_importe_ch_x=175, pos_monto_ch_x=Null, pos_monto_ch_y=Null "
        "where codigo='BANCO1'");
    const OperacionCheque monto = unico(armar(), QStringLiteral("*** 1.500,00 ***"));
    // The amount stays on the sheet without coordinates, so code that prints a sheet must expect x
    // and y to be empty; a Null is not turned into 0.
    EXPECT_FALSE(monto.x.has_value());
    EXPECT_FALSE(monto.y.has_value());
    EXPECT_TRUE(monto.monto);
}

TEST_P(ArmadoCheque, UnaCuentaDesconocidaNoArmaNada)
{
    datos.codigo_cuenta = QStringLiteral("NO_EXISTE");
    const auto hoja = armar_cheque(c(), datos, 206);
    ASSERT_FALSE(hoja.ok());
    // The message names the account, so the user can see which code was not found.
    EXPECT_TRUE(hoja.error().mensaje().contains(QStringLiteral("NO_EXISTE")));
}

// TEST_P bodies need parameter values to run, and GoogleTest lets these be given after the tests,
// as here.
TAZVEL_AMBOS_TIPOS(ArmadoCheque);
