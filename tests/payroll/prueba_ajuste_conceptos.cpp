// The adjustment of one worker's computed concepts in a run, on the
// processed payroll and on the pre-payroll.
#include <gtest/gtest.h>

#include "bd/consulta.h"
#include "payroll/ajuste_conceptos.h"
#include "payroll/apoyo_nomina_procesada.h"

namespace {

// Lays one worker's run together with near misses of it, so that each test can check both what an
// adjustment changes and what it must leave alone. Tests read the lines through the selection,
// edit the returned copies, save them and compare the stored rows through linea.
class AjusteConceptos : public PruebaNominaProcesada {
protected:
    // The deduction is laid before the assignment, the reverse of the order the reading must
    // return, so insertion order alone cannot satisfy the order check.
    void preparar() override
    {
        trabajador(1, 1);
        trabajador(2, 1);
        concepto(1, QStringLiteral("A01"), 9001);
        concepto(1, QStringLiteral("D01"), 9002, deduccion);
        concepto(1, QStringLiteral("P01"), 9003, aportes);
        concepto(1, QStringLiteral("C01"), 9004, cantidad);
        deduccion_ = linea_procesada(1, 1, 9002, "-10");
        asignacion_ = linea_procesada(1, 1, 9001, "100", "15");
        // These three lines of the same run are there to be left out of the default reading: a
        // contribution, a line of a quantity concept and a line at 0. Only the contribution comes
        // back when the selection asks for contributions.
        linea_procesada(1, 1, 9003, "5");
        linea_procesada(1, 1, 9004, "8");
        linea_procesada(1, 1, 9001, "0");
        // Same worker, process and concept as the assignment, with only the dates differing; the
        // next line differs only in worker and amount. A save that dropped either filter would
        // show up in one of them.
        otro_periodo_ = linea_procesada(1, 1, 9001, "300", "1", 1, QDate(2024, 1, 16), QDate(2024, 1, 31));
        otro_trabajador_ = linea_procesada(2, 1, 9001, "200");
    }

    // The flag chooses the table: true works on trab_nomina, false on trab_pre_nomina. Worker,
    // process and dates are the same for both.
    static SeleccionAjuste seleccion(bool procesada = true)
    {
        SeleccionAjuste s;
        s.procesada = procesada;
        s.id_proceso = 1;
        s.id_trabajador = 1;
        s.desde = desde_prueba();
        s.hasta = hasta_prueba();
        return s;
    }

    // Gives a processed line as note|quantity|amount|observation, with null texts as empty: the
    // untouched assignment reads "|15.00|100.00|". It shows two decimals only, so the test of
    // column limits reads its values directly at five.
    QString linea(int id)
    {
        Consulta q(c(), QStringLiteral("select coalesce(comentario_01,''),cantidad,monto,coalesce(observacion,'') "
                                       "from trab_nomina where id_principal=?"));
        EXPECT_TRUE(q.ejecutar({id}) && q.siguiente());
        return q.texto(0) + QLatin1Char('|') + q.decimal(1, 5)->texto_sql(2) + QLatin1Char('|') +
               q.decimal(2, 5)->texto_sql(2) + QLatin1Char('|') + q.texto(3);
    }

    int asignacion_ = 0;
    int deduccion_ = 0;
    int otro_periodo_ = 0;
    int otro_trabajador_ = 0;
};

// Changes a different field in each line and passes one observation for the whole save, then
// checks that both lines carry that observation and keep the values nobody edited.
TEST_P(AjusteConceptos, GuardaLoEscritoConSuSignoYLaObservacionDelPeriodo)
{
    auto leidas = leer_conceptos_ajuste(c(), seleccion());
    ASSERT_TRUE(leidas);
    // The "Total" lines that are not 0 and not contributions, assignments
    // first.
    ASSERT_EQ(leidas->lineas.size(), 2u);
    EXPECT_EQ(leidas->lineas[0].id, asignacion_);
    EXPECT_EQ(leidas->lineas[1].id, deduccion_);
    EXPECT_EQ(leidas->lineas[1].monto.texto_sql(2), QStringLiteral("-10.00"));
    // The contribution of 5 joins the two lines already read, making 3; the line at 0 and the
    // quantity concept stay out.
    SeleccionAjuste con_aportes = seleccion();
    con_aportes.aportes = true;
    EXPECT_EQ(leer_conceptos_ajuste(c(), con_aportes)->lineas.size(), 3u);

    std::vector<LineaAjuste> lineas = leidas->lineas;
    lineas[1].monto = *Decimal::de_sql(u"25.5");
    // The apostrophe checks that a note containing a quote reaches the table whole.
    lineas[1].nota = QStringLiteral("ajuste d'abril");
    lineas[0].cantidad = *Decimal::de_sql(u"12");
    const auto r = guardar_ajuste_conceptos(c(), seleccion(), lineas, QStringLiteral("revisado"));
    ASSERT_TRUE(r) << mensaje_de(r);
    // A deduction typed positive is stored positive.
    EXPECT_EQ(linea(deduccion_), QStringLiteral("ajuste d'abril|1.00|25.50|revisado"));
    // Only the quantity went from 15 to 12; the amount stays at 100 because it is not recalculated
    // from the quantity.
    EXPECT_EQ(linea(asignacion_), QStringLiteral("|12.00|100.00|revisado"));
    // The observation stays within the worker's lines of the run.
    EXPECT_EQ(linea(otro_periodo_), QStringLiteral("|1.00|300.00|"));
    EXPECT_EQ(linea(otro_trabajador_), QStringLiteral("|1.00|200.00|"));
}

// A paid line keeps its note, quantity and amount: one paid by a movement
// after the window read it is a conflict naming that movement, which the
// refusal carries; one the window shows paid (a date marked without a
// movement) names its date. Nothing is written either way.
TEST_P(AjusteConceptos, LineaPagadaNoSeModifica)
{
    const auto antes = leer_conceptos_ajuste(c(), seleccion());
    ASSERT_TRUE(antes);
    ASSERT_FALSE(antes->lineas[0].pagada);
    // The payment lands after the lines were read, so the copies about to be saved still say
    // unpaid. The refusal can only come from looking at the table again during the save.
    sql(QStringLiteral("update trab_nomina set id_mov=12, fecha_pago=? where id_principal=?"),
        {QDate(2024, 1, 20), asignacion_});
    std::vector<LineaAjuste> lineas = antes->lineas;
    // This edit is valid by itself. Finding the deduction still at -10 afterwards proves that one
    // paid line stops the whole save.
    lineas[1].monto = *Decimal::de_sql(u"-12");
    lineas[0].monto = *Decimal::de_sql(u"150");
    auto r = guardar_ajuste_conceptos(c(), seleccion(), lineas, QStringLiteral("x"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              QStringLiteral("La línea del concepto CONCEPTO A01 ya fue pagada por el movimiento 12 y no puede "
                             "modificarse; no se guardó nada. Para cambiarla anule ese egreso con «Anular» en la "
                             "ventana del movimiento."));
    EXPECT_EQ(r.error().id_movimiento(), 12);
    EXPECT_EQ(linea(deduccion_), QStringLiteral("|1.00|-10.00|"));
    EXPECT_EQ(linea(asignacion_), QStringLiteral("|15.00|100.00|"));

    // Clearing the movement leaves fecha_pago in place, so the date alone must make the line count
    // as paid. As the new reading already shows it paid, the failure is now a Regla and no longer
    // a Cambio.
    sql(QStringLiteral("update trab_nomina set id_mov=null where id_principal=?"), {asignacion_});
    const auto leidas = leer_conceptos_ajuste(c(), seleccion());
    ASSERT_TRUE(leidas);
    ASSERT_TRUE(leidas->lineas[0].pagada);
    EXPECT_FALSE(leidas->lineas[1].pagada);
    lineas = leidas->lineas;
    lineas[1].monto = *Decimal::de_sql(u"-12");
    lineas[0].monto = *Decimal::de_sql(u"150");
    r = guardar_ajuste_conceptos(c(), seleccion(), lineas, QString());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Regla);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("La línea del concepto CONCEPTO A01 ya fue pagada el 20/01/2024 y "
                                                  "no puede modificarse; no se guardó nada."));
    EXPECT_EQ(linea(deduccion_), QStringLiteral("|1.00|-10.00|"));

    // Left as it was, the paid line does not stop the others.
    lineas[0] = leidas->lineas[0];
    ASSERT_TRUE(guardar_ajuste_conceptos(c(), seleccion(), lineas, QString()));
    EXPECT_EQ(linea(deduccion_), QStringLiteral("|1.00|-12.00|"));
    EXPECT_EQ(linea(asignacion_), QStringLiteral("|15.00|100.00|"));
}

// Each case pairs a valid edit with one bad line and expects neither to be written.
TEST_P(AjusteConceptos, RechazaLineaAjenaOMontoInvalido)
{
    auto lineas = leer_conceptos_ajuste(c(), seleccion())->lineas;
    struct Caso {
        const char* nombre;
        LineaAjuste linea;
    };
    LineaAjuste ajena = lineas[0];
    ajena.id = otro_trabajador_;
    LineaAjuste invalida = lineas[0];
    // Dividing by zero is how the test obtains a Decimal without a valid value.
    invalida.monto = dividir(Decimal(1), Decimal(0), 0);
    for (const Caso& k : {Caso{"de otro trabajador", ajena}, Caso{"monto inválido", invalida}}) {
        SCOPED_TRACE(k.nombre);
        // The valid deduction goes first, so a save that wrote line by line without undoing would
        // leave -1 behind instead of -10.
        std::vector<LineaAjuste> todas{lineas[1], k.linea};
        todas[0].monto = *Decimal::de_sql(u"-1");
        EXPECT_FALSE(guardar_ajuste_conceptos(c(), seleccion(), todas, QStringLiteral("x")));
        EXPECT_EQ(linea(deduccion_), QStringLiteral("|1.00|-10.00|"));
        EXPECT_EQ(linea(otro_trabajador_), QStringLiteral("|1.00|200.00|"));
    }
}

// Tries the last value each field accepts and the first ones beyond it. The lower limit has one
// whole digit fewer than the upper: -999999999.99999 is stored and -1000000000 is refused. A sixth
// decimal, as in 1500.000001, is refused and not rounded.
TEST_P(AjusteConceptos, MontosQueLasColumnasGuardan)
{
    // Quantity and amount are double(15,5); a deduction is stored negative.
    const struct {
        // True puts the value in the quantity, false in the amount; the other field keeps what was
        // read.
        bool cantidad;
        Decimal valor;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {false, 9999999999.99999_d, ""},
        {false, -999999999.99999_d, ""},
        {true, 9999999999.99999_d, ""},
        {false, 10000000000_d, "El campo Total de CONCEPTO A01 admite hasta 9.999.999.999,99999"},
        {false, -1000000000_d, "El campo Total de CONCEPTO A01 admite desde -999.999.999,99999"},
        {true, 10000000000_d, "El campo Cantidad de CONCEPTO A01 admite hasta 9.999.999.999,99999"},
        {false, 1500.000001_d, "El campo Total de CONCEPTO A01 admite 5 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor.texto_sql().toStdString());
        // Read again on each pass, so every case starts from the stored 15 and 100 and not from
        // the previous case's edit.
        auto lineas = leer_conceptos_ajuste(c(), seleccion())->lineas;
        ASSERT_EQ(lineas[0].id, asignacion_);
        (k.cantidad ? lineas[0].cantidad : lineas[0].monto) = k.valor;
        const auto r = guardar_ajuste_conceptos(c(), seleccion(), lineas, QString());
        Consulta q(c(), QStringLiteral("select cantidad,monto from trab_nomina where id_principal=?"));
        ASSERT_TRUE(q.ejecutar({asignacion_}) && q.siguiente());
        if (*k.rechazo) {
            EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.rechazo));
            // A refused value must leave both columns as they were, not only the one edited.
            EXPECT_EQ(q.decimal(0, 5), 15_d);
            EXPECT_EQ(q.decimal(1, 5), 100_d);
            continue;
        }
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(q.decimal(k.cantidad ? 0 : 1, 5), k.valor);
        // An accepted value is really stored, so the row goes back to 15 and 100, which the
        // refused cases compare against.
        sql(QStringLiteral("update trab_nomina set cantidad=15,monto=100 where id_principal=?"), {asignacion_});
    }
}

// The pre-payroll line has the process, worker, concept and dates of the processed deduction, so
// only the selection's flag tells them apart. It is the table's single row, which is why the
// checks below select without a condition.
TEST_P(AjusteConceptos, EnLaPrenominaEditaSusLineas)
{
    sql(QStringLiteral("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,"
                       "fecha_fin,cantidad,monto,periodo,anio) values (1,1,1,9002,?,?,1,-7,1,2024)"),
        {desde_prueba(), hasta_prueba()});
    auto leidas = leer_conceptos_ajuste(c(), seleccion(false));
    ASSERT_TRUE(leidas);
    ASSERT_EQ(leidas->lineas.size(), 1u);
    leidas->lineas[0].monto = *Decimal::de_sql(u"-7.25");
    ASSERT_TRUE(guardar_ajuste_conceptos(c(), seleccion(false), leidas->lineas, QStringLiteral("pre")));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select observacion from trab_pre_nomina")).toString(),
              QStringLiteral("pre"));
    EXPECT_EQ(*Decimal::de_sql(valor_unico(c(), QStringLiteral("select monto from trab_pre_nomina")).toString(), 5),
              *Decimal::de_sql(u"-7.25"));
    // The processed lines are not touched.
    EXPECT_EQ(linea(deduccion_), QStringLiteral("|1.00|-10.00|"));
}

}  // namespace

// TEST_P bodies run only once their suite is instantiated with parameters, so the tests above
// depend on this line naming their fixture.
TAZVEL_AMBOS_TIPOS(AjusteConceptos);
