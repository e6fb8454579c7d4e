// The worker-by-concept sheet of the processed payroll and its payment on
// the reports' fixture, its lines on works 1, plus a January run with
// Pedro's "Sueldo" 1000 on works 2, on both kinds.
#include <QColor>
#include <QDateTime>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/nominas_procesadas.h"
#include "support/herramientas.h"
#include "support/pagado_una_vez.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/registro_egreso.h"

// Draws the processed payroll's sheet, compares it cell by cell with the fixture's figures, and
// then turns the same sheet into payments. ver() redraws the shared sheet h and keeps the saved
// filter's concept numbers; the liquidation reads both, so a test has to draw the sheet before it
// pays, and draw it again whenever the filter changes. The payment tests go on to the movement's
// tables, where a prepared payment carries a check to run at recording. Rows are compared from 7,
// the headings, so row 8 is the first worker or the first block's name.
class NominasProcesadas : public PruebaReportes {
protected:
    void preparar() override
    {
        // The order matters: the fixture's own lines are put on works 1 first, so that the last
        // update finds only the January line added between them and moves it to works 2.
        PruebaReportes::preparar();
        sql("update trab_nomina set id_obr=1");
        linea(4, 20, "1000", QDate(2024, 1, 1), QDate(2024, 1, 31));
        sql("update trab_nomina set id_obr=2 where id_obr is null or id_obr<>1");
        // A saved filter holds its concept numbers as text separated by commas; '20,23' comes back
        // from the sheet as the numbers 20 and 23.
        sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Sueldo y Ahorro', '20,23')");
        sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Sueldo e IVSS', '20,22')");
    }
    // The id is looked up by description because the inserts leave it to the database.
    int filtro_guardado(const char* descripcion)
    {
        Consulta q(c(), QStringLiteral("select tf_id from trab_filtros where tf_descrip=?"));
        EXPECT_TRUE(q.ejecutar({QString::fromUtf8(descripcion)}) && q.siguiente());
        return q.valor(0).toInt();
    }
    // The base filter of the tests: process 2 over February 2024, with no saved filter, grouping,
    // works or worker. Each test changes only the fields it is about.
    FiltroNominasProcesadas filtro() const
    {
        FiltroNominasProcesadas f;
        f.id_proceso = 2;
        f.desde = desde();
        f.hasta = hasta();
        return f;
    }
    // The sheet from the headings' row; the saved filter's numbers.
    QStringList ver(const FiltroNominasProcesadas& f)
    {
        // The same h is refilled on each call, so a later drawing replaces what an earlier one
        // left. The numbers are kept only on success; after a failure numeros still holds those of
        // the previous sheet.
        const auto r = nominas_procesadas(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        if (r)
            numeros = *r;
        // Starting at row 7 leaves out the title and the hidden row of codes, which the tests read
        // through h directly.
        return filas_hoja(h, 7);
    }
    // The payment's lines as "account|description|amount".
    QStringList lineas(const PagoHoja& p) const
    {
        QStringList r;
        // Two fixed decimals, so that a whole amount such as 80 is compared as "80.00".
        for (const LineaPago& l : p.lineas)
            r << l.cuenta + QLatin1Char('|') + l.descripcion + QLatin1Char('|') + l.monto.texto_sql(2);
        return r;
    }
    Hoja h;
    // Empty when the sheet was drawn without a saved filter. It must come from the same drawing as
    // h, since both go together to liquidar_hoja.
    std::vector<int> numeros;
};
TAZVEL_AMBOS_TIPOS(NominasProcesadas);

TEST_P(NominasProcesadas, HojaSinAgrupar)
{
    // For María 2000 + 300 gives 2300 of assignments, and the deduction, shown negative, leaves
    // 2300 - 80 = 2220. A worker without a concept shows 0.00 in its column, as Pedro does under
    // BONO.
    EXPECT_EQ(ver(filtro()), QStringList({
                                 "TRABAJADOR||SUELDO|BONO|TOTAL ASIGNACIONES|IVSS|TOTAL DEDUCCIONES|TOTAL A PAGAR",
                                 "(3) María Rojas||2000.00|300.00|2300.00|-80.00|-80.00|2220.00",
                                 "(4) Pedro Silva||1200.00|0.00|1200.00|-48.00|-48.00|1152.00",
                                 "(5) Rosa Toro||900.00|0.00|900.00|-36.00|-36.00|864.00",
                                 "Total General ( 3 ) ||4100.00|300.00|4400.00|-164.00|-164.00|4236.00",
                                 "|||||||",
                             }));
    EXPECT_EQ(h.texto(1, 4), "Pre-Nómina Procesada Desde el 01/02/2024 Al 29/02/2024");
    // Row 6 holds each concept's code above its heading; a column of totals, such as the fifth,
    // has none. The row is hidden but still part of the sheet.
    EXPECT_EQ(h.texto(3, 6), "SUE");
    EXPECT_EQ(h.texto(6, 6), "IVS");
    EXPECT_EQ(h.texto(5, 6), "");
    EXPECT_TRUE(h.fila_oculta(6));
    // The range begins at row 6, the hidden codes, and ends at row 10, the last worker. The codes
    // are text and add nothing to the sum.
    EXPECT_EQ(h.ver(3, 11).formula(), "SUM(C6:C10)");
    EXPECT_EQ(h.ver(5, 11).formula(), "SUM(E6:E10)");
    EXPECT_TRUE(h.ver(1, 11).negrita);
    EXPECT_TRUE(h.ver(8, 8).negrita);
    EXPECT_TRUE(h.union_en(2, 8));
    // Rows are frozen down to the headings, and columns up to the first concept.
    EXPECT_EQ(h.filas_congeladas(), 7);
    EXPECT_EQ(h.columnas_congeladas(), 3);
    EXPECT_TRUE(numeros.empty());
    // Every cell is locked.
    EXPECT_TRUE(h.ver(3, 8).bloqueada);
}

// Salary and social security alone, no filter, with codes that read as
// numbers: the total of assignments stands between them, and the totals
// leave out the codes of the hidden row 6.
TEST_P(NominasProcesadas, SueldoYSeguroSocialConCodigosNumericos)
{
    // Without concept 21 the BONO column goes, which leaves one assignment and one deduction.
    sql("delete from trab_nomina where id_concepto=21");
    // If the code '1' were added as a number, the salary total would read 4101.00 instead of
    // 4100.00.
    sql("update trab_conceptos set id_concepto='1' where id_concepto_nomina=20");
    // A larger code shows the same on the deductions' side: 501 - 164 would give 337.00 in place
    // of -164.00.
    sql("update trab_conceptos set id_concepto='501', descripcion='SSO' where id_concepto_nomina=22");
    EXPECT_EQ(ver(filtro()), QStringList({
                                 "TRABAJADOR||SUELDO|TOTAL ASIGNACIONES|SSO|TOTAL DEDUCCIONES|TOTAL A PAGAR",
                                 "(3) María Rojas||2000.00|2000.00|-80.00|-80.00|1920.00",
                                 "(4) Pedro Silva||1200.00|1200.00|-48.00|-48.00|1152.00",
                                 "(5) Rosa Toro||900.00|900.00|-36.00|-36.00|864.00",
                                 "Total General ( 3 ) ||4100.00|4100.00|-164.00|-164.00|3936.00",
                                 "||||||",
                             }));
}

TEST_P(NominasProcesadas, ColumnasDeEspecialesYDeFiltro)
{
    const QColor blanco(255, 255, 255);
    const QColor azul(0, 0, 255);
    FiltroNominasProcesadas f = filtro();
    f.especiales = true;
    // The special concept gets its own column, but its 100 stays out of the totals: María's
    // assignments are still 2300 and her pay 2220.
    EXPECT_EQ(ver(f).mid(0, 2),
              QStringList({
                  "TRABAJADOR||SUELDO|BONO|AHORRO PATRONAL|TOTAL ASIGNACIONES|IVSS|TOTAL DEDUCCIONES|TOTAL A PAGAR",
                  "(3) María Rojas||2000.00|300.00|100.00|2300.00|-80.00|-80.00|2220.00",
              }));
    // In the special column the heading's letter is white and the amounts' blue. The salary
    // column, checked next, has neither, so the colours belong to the special concept and not to
    // the whole row.
    EXPECT_EQ(h.ver(5, 7).letra, blanco);
    EXPECT_EQ(h.ver(5, 8).letra, azul);
    EXPECT_NE(h.ver(3, 7).letra, blanco);
    EXPECT_NE(h.ver(3, 8).letra, azul);

    // A saved filter: its concepts, every amount counting; the special one
    // still blue.
    f.especiales = false;
    // With the flag off, the special column can come only from the saved filter. Here its amount
    // does count, 2000 + 100 = 2100, and since neither concept is a deduction there is no column
    // for their total.
    f.id_filtro = filtro_guardado("Sueldo y Ahorro");
    EXPECT_EQ(ver(f).mid(0, 2), QStringList({
                                    "TRABAJADOR||SUELDO|AHORRO PATRONAL|TOTAL ASIGNACIONES|TOTAL A PAGAR",
                                    "(3) María Rojas||2000.00|100.00|2100.00|2100.00",
                                }));
    // The savings column is now the fourth, because BONO is not in the filter.
    EXPECT_EQ(h.ver(4, 8).letra, azul);
    EXPECT_EQ(numeros, (std::vector<int>{20, 23}));
}

TEST_P(NominasProcesadas, BloquesPorDepartamentoYEmpleadorPublico)
{
    FiltroNominasProcesadas f = filtro();
    f.agrupar = 1;
    // Grouped, the concepts come first and the three totals after them, unlike the plain sheet,
    // where each total follows its own concepts. Each department takes a row for its name, its
    // workers, a total and an empty row; Administración adds 2000 + 900 = 2900 and -80 - 36 =
    // -116.
    EXPECT_EQ(ver(f), QStringList({
                          "TRABAJADOR||SUELDO|BONO|IVSS|TOTAL ASIGNACIONES|TOTAL DEDUCCIONES|TOTAL A PAGAR",
                          "Administración|||||||",
                          "(3) María Rojas||2000.00|300.00|-80.00|2300.00|-80.00|2220.00",
                          "(5) Rosa Toro||900.00|0.00|-36.00|900.00|-36.00|864.00",
                          "Total General Administración||2900.00|300.00|-116.00|3200.00|-116.00|3084.00",
                          "|||||||",
                          "Planta|||||||",
                          "(4) Pedro Silva||1200.00|0.00|-48.00|1200.00|-48.00|1152.00",
                          "Total General Planta||1200.00|0.00|-48.00|1200.00|-48.00|1152.00",
                          "|||||||",
                      }));
    // The block's sum starts at row 8, the department's name, whose cells in the amount columns
    // are empty, and stops at the row above the total.
    EXPECT_EQ(h.ver(3, 11).formula(), "SUM(C8:C10)");
    EXPECT_EQ(h.ver(1, 8).tamano, 12);

    // The grouping is switched off again because the same filter goes on to the next sheet.
    f.agrupar = 0;
    f.gobierno = true;
    const QStringList filas = ver(f);
    // Stops here if the sheet came out short, as the next lines index the first two rows.
    ASSERT_GE(filas.size(), 2);
    EXPECT_TRUE(filas[0].startsWith("TRABAJADOR||Cédula|Fecha Ingreso|SUELDO|"));
    EXPECT_TRUE(filas[1].startsWith("(3) María Rojas||3007|06/01/2020|2000.00|"));
    // The two extra columns push the salary from the third column to the fifth; its hidden code
    // moves with it, and so does the limit of the frozen columns, from 3 to 5.
    EXPECT_EQ(h.texto(5, 6), "SUE");
    EXPECT_EQ(h.columnas_congeladas(), 5);
}

TEST_P(NominasProcesadas, ObraTrabajadorYSinLineas)
{
    // A works number of 0 stands for all of them, and an empty worker for no limit. The last field
    // is how many workers the sheet should list, which also gives the row of the general total.
    struct Caso {
        const char* nombre;
        int obra;
        std::optional<int> trabajador;
        QString sueldo_pedro;
        int filas;
    };
    const Caso casos[] = {
        {"todas las obras", 0, std::nullopt, "2200.00", 3},
        // The works limits the sums too.
        {"obra 1", 1, std::nullopt, "1200.00", 3},
        {"obra 2", 2, std::nullopt, "1000.00", 1},
        {"un trabajador", 0, 4, "2200.00", 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FiltroNominasProcesadas f = filtro();
        // Starting in January brings in both of Pedro's salaries: 1000 on works 2 and 1200 on
        // works 1, 2200 in all. Each works alone gives only its own part.
        f.desde = QDate(2024, 1, 1);
        f.id_obra = k.obra;
        f.id_trabajador = k.trabajador;
        const QStringList filas = ver(f);
        // Pedro's row depends on who else is listed, so it is found by the code at the start of
        // its text; -1 means he is absent, and the assertion stops before that is used as a row.
        const int fila_pedro = static_cast<int>(filas.indexOf(QRegularExpression("^\\(4\\) .*")));
        ASSERT_GE(fila_pedro, 0);
        // Index 0 of the list is row 7 of the sheet, hence the 7 added.
        EXPECT_EQ(monto(h, 3, fila_pedro + 7), k.sueldo_pedro);
        // Workers start at row 8, so with 3 of them the total is on row 11, and with 1 on row 9.
        EXPECT_EQ(h.texto(1, 8 + k.filas), QStringLiteral("Total General ( %1 ) ").arg(k.filas));
    }

    FiltroNominasProcesadas f = filtro();
    // Fills the sheet with February first, to have something to compare after the failure.
    ver(f);
    f.desde = QDate(2024, 3, 1);
    f.hasta = QDate(2024, 3, 31);
    // Called directly because ver() expects success. A period without lines is an error, and the
    // sheet keeps the content it had.
    const auto r = nominas_procesadas(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "No hay trabajadores para esta Nómina con el período seleccionado");
    EXPECT_EQ(h.texto(1, 8), "(3) María Rojas");
}

TEST_P(NominasProcesadas, FilasYColumnasDelDesglose)
{
    ver(filtro());
    // The headings' row gives 0 and a worker's row his code. The total, the empty row after it and
    // the title give no value at all, so a caller must tell 0 from nothing.
    EXPECT_EQ(trabajador_de_fila(h, 7), 0);
    EXPECT_EQ(trabajador_de_fila(h, 8), 3);
    EXPECT_EQ(trabajador_de_fila(h, 11), std::nullopt);
    EXPECT_EQ(trabajador_de_fila(h, 12), std::nullopt);
    EXPECT_EQ(trabajador_de_fila(h, 4), std::nullopt);
    EXPECT_EQ(concepto_de_columna(h, 4), "BON");
    // A column without a concept gives an empty code.
    EXPECT_EQ(concepto_de_columna(h, 1), "");
    EXPECT_EQ(*cc_pasivo(c(), "IVS"), "2.1.07");
    // A code for which no account is found gives an empty text in a successful result, not an
    // error.
    EXPECT_EQ(*cc_pasivo(c(), "BON"), "");
    EXPECT_EQ(*cc_pasivo(c(), "XYZ"), "");
}

TEST_P(NominasProcesadas, LiquidarDetalladoYResumido)
{
    FiltroNominasProcesadas f = filtro();
    f.id_filtro = filtro_guardado("Sueldo e IVSS");
    ver(f);
    // One line per worker and concept, in the order of the sheet's rows and then its columns. The
    // payment takes a deduction without its sign, so the -80.00 of the sheet becomes 80.00.
    auto pago = liquidar_hoja(c(), h, Liquidacion::Detallado, f, numeros);
    ASSERT_TRUE(pago) << pago.error().mensaje().toStdString();
    EXPECT_EQ(lineas(*pago), QStringList({
                                 "2.1.02|SUELDO / (3) María Rojas|2000.00",
                                 "2.1.07|IVSS / (3) María Rojas|80.00",
                                 "2.1.02|SUELDO / (4) Pedro Silva|1200.00",
                                 "2.1.07|IVSS / (4) Pedro Silva|48.00",
                                 "2.1.02|SUELDO / (5) Rosa Toro|900.00",
                                 "2.1.07|IVSS / (5) Rosa Toro|36.00",
                             }));
    // The deductions add to the total instead of lowering it: 4100 + 164 = 4264.
    EXPECT_EQ(pago->total, Decimal(4264));
    EXPECT_EQ(pago->duplicado, "");

    // The summary has one line per concept with the sum of all workers: 2000 + 1200 + 900 = 4100
    // for the salary, and 80 + 48 + 36 = 164 for IVSS.
    pago = liquidar_hoja(c(), h, Liquidacion::Resumido, f, numeros);
    ASSERT_TRUE(pago);
    EXPECT_EQ(lineas(*pago), QStringList({
                                 "2.1.02|Sueldo Desde 01/02/2024 Al 29/02/2024|4100.00",
                                 "2.1.07|IVSS Desde 01/02/2024 Al 29/02/2024|164.00",
                             }));

    // Prepared while no movement exists, and kept to be recorded later, once movement 1 has
    // appeared.
    const auto antes = liquidar_hoja(c(), h, Liquidacion::Detallado, f, numeros);
    ASSERT_TRUE(antes);
    // An earlier expense of the same whole amount.
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
        "values (1, 'BANCO1', ?, '', 'TR', 'NOMINA', 'PROVEEDOR UNO', 0)",
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    // 4264.40 differs from the sheet's 4264 only in the cents, and it still counts as the same
    // payment for the warning.
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (1, 'PAGO', ?)", {*Decimal::de_sql(u"4264.40")});
    // A likely duplicate does not stop the preparation: the payment comes back complete, with the
    // warning as text for the caller to ask about.
    pago = liquidar_hoja(c(), h, Liquidacion::Detallado, f, numeros);
    ASSERT_TRUE(pago);
    EXPECT_EQ(pago->duplicado, "Ya existe un pago asociado\nBanco BANCO1\nFecha 01/03/2024\nConcepto NOMINA\n");
    // Recorded as movement 2: the payment prepared before movement 1 (another
    // clerk's, meanwhile) is refused; the one whose warning was asked is not.
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
        "values (2, 'BANCO1', ?, '', 'TR', 'NOMINA FEBRERO', 'PROVEEDOR UNO', 0)",
        {QDateTime(QDate(2024, 3, 2), QTime(0, 0))});
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (2, 'PAGO', 4264)");
    // Run against movement 2, as when it has just been recorded. Movement 1 was not there when
    // this payment was prepared, so the result is a failure of type Cambio.
    const auto repetido = antes->al_registrar(c(), 2);
    ASSERT_FALSE(repetido);
    EXPECT_EQ(repetido.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(repetido.error().mensaje(),
              "Este pago ya fue registrado por el movimiento 1 mientras se preparaba "
              "(Banco BANCO1, Fecha 01/03/2024, Concepto NOMINA); actualice la lista");
    // This payment already knew of movement 1, so it goes through, and its success is what marks
    // the sheet's cells as paid by movement 2.
    EXPECT_TRUE(pago->al_registrar(c(), 2));
    // Paid by movement 2: the same sheet is refused naming it.
    EXPECT_TRUE(mensaje_de(liquidar_hoja(c(), h, Liquidacion::Detallado, f, numeros))
                    .contains(QStringLiteral(": el egreso Id Movimiento 2 del 02/03/2024")));

    // Movement 2 annulled: a grouped sheet pays its workers' cells, never a
    // block's total.
    sql("update enc_cxp set status='ANULADO' where id_mov=2");
    // The sheet is drawn again because the rows to pay are read from it, and grouping adds names
    // and totals among them.
    f.agrupar = 1;
    ver(f);
    pago = liquidar_hoja(c(), h, Liquidacion::Detallado, f, numeros);
    ASSERT_TRUE(pago);
    // Three workers by two concepts. Were the blocks' totals taken too, the amount would double to
    // 8528.
    EXPECT_EQ(pago->lineas.size(), 6u);
    EXPECT_EQ(pago->total, Decimal(4264));
    for (const LineaPago& l : pago->lineas)
        EXPECT_FALSE(l.descripcion.contains("Total General")) << l.descripcion.toStdString();
}

// What the sheet pays, by either form, is each worker's concept over the
// period, paid once: paid again refused naming the movement, nothing
// written; annulled, paid again once.
TEST_P(NominasProcesadas, LoQueLaHojaPagaSePagaUnaVez)
{
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    fijar_derechos(c(), menu_movimientos);
    const QDate fecha(2024, 3, 1);
    int numero = 0;
    // Takes the whole path of a payment: draw, liquidate, build the movement and record it. It
    // returns the new movement's id or the first failure, so a refusal reads the same whether it
    // came from the liquidation or from the recording.
    const auto pagar = [&](Liquidacion modo, const FiltroNominasProcesadas& f) -> Resultado<qint64> {
        ver(f);
        const auto p = liquidar_hoja(c(), h, modo, f, numeros);
        if (!p)
            return p.error();
        SolicitudMovimiento s;
        s.lineas = p->lineas;
        // The check travels with the request and is handed to registrar_egreso, which is how the
        // recording of the movement also records what was paid.
        s.al_registrar = p->al_registrar;
        ModeloMovimiento m = nuevo_movimiento(c(), s);
        m.banco = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("DP");
        // Each payment that gets this far takes a new number, so that a repeated number cannot be
        // the reason for a refusal.
        m.numero = QString::number(++numero);
        m.fecha = fecha;
        m.concepto = QStringLiteral("NOMINA");
        const auto r = registrar_egreso(c(), contexto_de(sesion()), m, s.al_registrar);
        if (!r)
            return r.error();
        return r->id_mov;
    };
    // Builds the full text of the refusal. The movement's number is read from the database because
    // it depends on how many payments came before.
    const auto pagado_por = [this](const char* que, qint64 id) {
        return QStringLiteral("Ya existe el pago de ") + QString::fromUtf8(que) +
               QStringLiteral(": el egreso Id Movimiento ") + QString::number(id) +
               QStringLiteral(" del 01/03/2024 (Nro. Movimiento ") +
               valor_unico(c(), QStringLiteral("select nro_mov from enc_cxp where id_mov=?"), {id}).toString() +
               QStringLiteral(
                   ") de la cuenta BANCO1 - UNO. Para pagarlo de nuevo anule ese egreso con «Anular» en "
                   "la ventana del movimiento.");
    };
    // Adds the movements and the paid-once records; if the sum is the same before and after a
    // refused payment, neither table gained a row.
    const auto escrito = [this] {
        return valor_unico(c(), "select count(*) from enc_cxp").toLongLong() +
               valor_unico(c(), "select count(*) from trab_pago_unico").toLongLong();
    };
    // Answers yes to the confirmation so that the annulment runs unattended. ASSERT_TRUE returns
    // from the lambda without a value, so the lambda must stay void.
    const auto anular = [this, fecha](qint64 id) {
        PreguntasAnulacion si;
        si.confirmar = [](const QString&) {
            return true;
        };
        ASSERT_TRUE(anular_movimiento(c(), contexto_de(sesion()), {LadoMovimiento::Egreso, id, fecha, {}, {}}, si));
    };
    FiltroNominasProcesadas febrero = filtro();
    febrero.id_filtro = filtro_guardado("Sueldo e IVSS");
    // Copied after the saved filter is set, so January uses the same concepts.
    FiltroNominasProcesadas enero = febrero;
    enero.desde = QDate(2024, 1, 1);
    enero.hasta = QDate(2024, 1, 31);
    qint64 febrero_pagado = 0;
    const CaminoPago caminos[] = {
        {"Detallado de febrero",
         [&]() -> Resultado<qint64> {
             // Overwritten at each success, so it ends with the last February movement, the one
             // the checks after the loop expect to find named.
             auto r = pagar(Liquidacion::Detallado, febrero);
             if (r)
                 febrero_pagado = *r;
             return r;
         },
         // Named with everything that movement paid of the sheet.
         [&](qint64 id) {
             // One movement paid six cells, and all are named in the sheet's order, the last
             // joined with "y".
             return pagado_por(
                 "SUELDO de (3) María Rojas del 01/02/2024 al 29/02/2024, IVSS de (3) María Rojas del "
                 "01/02/2024 al 29/02/2024, SUELDO de (4) Pedro Silva del 01/02/2024 al 29/02/2024, "
                 "IVSS de (4) Pedro Silva del 01/02/2024 al 29/02/2024, SUELDO de (5) Rosa Toro del "
                 "01/02/2024 al 29/02/2024 y IVSS de (5) Rosa Toro del 01/02/2024 al 29/02/2024",
                 id);
         },
         escrito, anular},
        {"Resumido de enero", [&] { return pagar(Liquidacion::Resumido, enero); },
         [&](qint64 id) { return pagado_por("SUELDO de (4) Pedro Silva del 01/01/2024 al 31/01/2024", id); }, escrito,
         anular},
    };
    for (const CaminoPago& k : caminos)
        probar_pagado_una_vez(k);
    // The other form pays the same: refused naming the movement.
    EXPECT_TRUE(mensaje_de(pagar(Liquidacion::Resumido, febrero))
                    .contains(QStringLiteral(": el egreso Id Movimiento ") + QString::number(febrero_pagado) +
                              QStringLiteral(" ")));
    // Another concept of the period is another payment; a filter that
    // takes "Sueldo" again is refused.
    FiltroNominasProcesadas otro = febrero;
    // The filter shares only the salary with what February paid, and that one concept is enough to
    // refuse the whole payment.
    otro.id_filtro = filtro_guardado("Sueldo y Ahorro");
    EXPECT_TRUE(
        mensaje_de(pagar(Liquidacion::Detallado, otro)).startsWith(QStringLiteral("Ya existe el pago de SUELDO")));
    // Concept 23 alone has not been paid for the period, so this one is recorded.
    sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Ahorro', '23')");
    otro.id_filtro = filtro_guardado("Ahorro");
    EXPECT_TRUE(pagar(Liquidacion::Detallado, otro));
}

TEST_P(NominasProcesadas, LiquidarSinHojaOSinFiltro)
{
    FiltroNominasProcesadas f = filtro();
    // Leaves the sheet prepared but without any worker's row.
    preparar_nominas_procesadas(c(), contexto_de(sesion()), h, QColor(Qt::white));
    for (const Liquidacion modo : {Liquidacion::Detallado, Liquidacion::Resumido}) {
        // The numbers are empty here too, yet the message is about the missing information: an
        // empty sheet is reported before a missing filter.
        const auto pago = liquidar_hoja(c(), h, modo, f, {});
        ASSERT_FALSE(pago);
        EXPECT_EQ(pago.error().mensaje(), "No hay informacion que visualizar");
    }
    // Now there are rows, but the sheet was drawn without a saved filter, so numeros is empty and
    // the liquidation asks for one.
    ver(f);
    const auto pago = liquidar_hoja(c(), h, Liquidacion::Resumido, f, numeros);
    ASSERT_FALSE(pago);
    EXPECT_EQ(pago.error().mensaje(), "Debe visualizar la hoja con un filtro de conceptos");
}
