// The default payroll set-up on both kinds: what it deletes, the rows it
// writes byte for byte, every worker's items, and nothing changed on a
// failure.
#include "tools/apoyo_variables_defecto.h"

#include "support/rechazo.h"
#include "support/resultados.h"
#include "tools/variables_defecto.h"

namespace {

using Fila = QStringList;

TEST_P(PruebaVariablesDefecto, ReemplazaLasDefinicionesYDejaLoDemas)
{
    // The three workers differ in condition, so a load that picked out the active ones would leave
    // some without items.
    trabajador(7);
    trabajador(8, "Egresado");
    trabajador(9, "Vacaciones");
    // Worker 7 also gets payroll lines and the company's own definitions, so there is something
    // for the load to delete.
    lineas(7);
    propios(7);
    // These copies are taken before the load and compared whole afterwards, which catches a
    // changed column as well as a lost or added row.
    const QStringList manuales = filas_texto(c(), QStringLiteral("select * from trab_valor_manual"));
    const QStringList calendario = filas_texto(c(), QStringLiteral("select * from trab_proceso_calendario"));
    const QStringList trabajadores = filas_texto(c(), QStringLiteral("select * from trabajador order by 1"));

    ASSERT_TRUE(cargar_variables_defecto(c()).ok());

    // Both the processed payroll and the pre-payroll are emptied.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_nomina")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_pre_nomina")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_constantes")), 13);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_tipo_nomina")), 11);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_conceptos")), 226);
    // The counts add up to the 226 above. Ten of the eleven payroll types appear; type 5 exists
    // without concepts.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select Id_tipo_nomina, count(*) from trab_conceptos "
                                              "group by Id_tipo_nomina order by 1")),
              QStringList({"1|70", "2|74", "3|25", "4|7", "6|14", "7|10", "8|2", "9|22", "10|1", "11|1"}));
    // The number and the code of a concept must each be unique over all payroll types, not just
    // within one.
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct id_concepto_nomina) from trab_conceptos")), 226);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct id_concepto) from trab_conceptos")), 226);
    // Priority needs to be unique only within a payroll type: PPR_PRE and PIP_INT both have 1, in
    // types 4 and 8. Two concepts of one type with the same priority would lower this count below
    // 226.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select distinct Id_tipo_nomina, prioridad "
                                    "from trab_conceptos) d")),
              226);
    // The numbers are not consecutive: 226 concepts are spread between 1 and 366. A new concept
    // must therefore not take its number from the count.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_conceptos where id_concepto_nomina "
                                    "not between 1 and 366")),
              0);

    // Every worker, whatever the condition, holds the 16 items; the
    // company's own item and constant are gone.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select Id_trabajador, count(*) from trab_datos_adicionales "
                                              "group by Id_trabajador order by 1")),
              QStringList({"7|16", "8|16", "9|16"}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_datos_adicionales where id_adicional='APROPIO'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_constantes where Id_constante='CPROPIA'")), 0);

    // What it must leave.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select * from trab_valor_manual")), manuales);
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select * from trab_proceso_calendario")), calendario);
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select * from trabajador order by 1")), trabajadores);
}

TEST_P(PruebaVariablesDefecto, FilasComoSeEscriben)
{
    trabajador(7);
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());

    // The text of a row tells NULL from zero: valor_2 and valor_4 are NULL here while valor_3 is
    // 0, and the load must keep that difference.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select Id_constante, descripcion, tipo, valor_1, valor_2, valor_3, "
                                              "valor_4 from trab_constantes where Id_constante in ('CBDA','CBDT')"
                                              " order by 1")),
              QStringList(
                  {"CBDA|BONO DE ASISTENCIA|1|0.5|NULL|0|NULL", "CBDT|BONO DE TRANSPORTE SEMANAL|1|1.25|NULL|0|NULL"}));
    // A set flag is stored as -1, not 1. The blank at the end of "INTERESES DE PRESTACIONES "
    // belongs to the stored text and must not be trimmed.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select id_tipo_nomina, descripcion, periodicidad, dias, prestamo, "
                                              "vacacion, utilidad, especial, prestacion, tickets, periodica "
                                              "from trab_tipo_nomina where id_tipo_nomina in (1, 11) order by 1")),
              QStringList({QString::fromUtf8("1|NÓMINA QUINCENAL|Quincenal|15|0|0|0|0|0|0|-1"),
                           "11|INTERESES DE PRESTACIONES |Mensual|30|0|0|0|0|-1|0|-1"}));

    // The expected rows below are matched to this list by position, so a column added or moved
    // here means editing each of them. In PPR_PRE, for example, the tenth field is prioridad 1,
    // the eleventh prestamo -1 and the fourteenth id_concepto_nomina 163.
    const QString columnas = QStringLiteral(
        "Id_tipo_nomina, id_concepto, descripcion, tipo_concepto, tipo_movimiento, valor_manual, sueldo_integral, "
        "recibo, formula, prioridad, prestamo, prestaciones, vacaciones, id_concepto_nomina, aportes, cc_pasivo, "
        "cc_gasto, nro_asi, anticipo, islr, interes, cta_adic, einces, base_islr, base_ivss, base_faov, hora_extra, "
        "si_adic, adicional, dct, ccg_asi");
    // value(0) gives an empty text when the query returns no row, so a missing concept fails the
    // comparison instead of reading past the end of the list.
    auto concepto = [&](const char* codigo) {
        return filas_texto(c(), QStringLiteral("select %1 from trab_conceptos where id_concepto=?").arg(columnas),
                           {QString::fromLatin1(codigo)})
            .value(0);
    };
    // A concept's code and its whole row, with the fields in the order of columnas and separated
    // by bars.
    struct Caso {
        const char* codigo;
        const char* fila;
    };
    // Formulas are compared as text and are not evaluated here, so a change of case, spacing or
    // decimal sign counts as a difference. In the rows, "NULL" stands for a null column and two
    // bars together for an empty text: PPR_PRE has an empty cc_gasto followed by a null nro_asi.
    for (const Caso& k : std::vector<Caso>{
             {"PPR_PRE",
              "4|PPR_PRE|PRÉSTAMOS A TRABAJADORES|Asignación|Total|-1|0|-1|NULL|1|-1|0|0|163|0|"
              "1106003001||NULL|0|0|0|0|0|0|0|0|0|0|0|0|0"},
             {"PNE_ISL",
              "1|PNE_ISL|IMPUESTO SOBRE LA RENTA|Deducción|Total|0|0|-1|TBISLR*TISLR/100|109|0|0|0|127|0|"
              "2104002004||NULL|0|-1|0|0|0|0|0|0|0|0|0|0|0"},
             // Decimal commas and the trailing "*0" as written.
             {"PNE_BNO",
              "1|PNE_BNO|BONO NOCTURNO ART 117. LOTTT|Asignación|Total|0|-1|-1|"
              "(Tsueldodia/7.5)*1,3*IF(TIDTE=2;32.5-(TDFI*6.5);IF(TIDTE=3;20-(TDFI*4);0))|41|0|0|0|318|0|"
              "||NULL|0|0|0|6|0|-1|0|-1|0|0|0|0|0"},
             {"PUT_CUT",
              "6|PUT_CUT|COMPLEMENTO UTILIDADES PERIODO 2019|Asignación|Total|0|0|-1|"
              "((IF(TSDOINTV>TSUELDODIA*(30+TASERV+360)/360;TSDOINTV;TSUELDODIA*(30+TASERV+360)/360)"
              "*PUT_DIAS1)-UTPA)*0|8|0|0|0|345|0|||NULL|0|0|0|10|-1|0|0|0|0|0|0|0|0"},
             {"PIP_INT",
              "8|PIP_INT|INTERESES |Asignación|Total|0|0|0|NULL|1|0|0|0|289|-1|2105001005||NULL|0|0|-1|"
              "0|0|0|0|0|0|0|0|0|0"},
             // The empty formula is no NULL.
             {"PPBE_ESP",
              "10|PPBE_ESP|BONIFICACIÓN ESPECIAL|Asignación|Total|-1|0|-1||1|0|0|0|315|0|||NULL|0|0|0|6|"
              "0|0|0|0|0|0|0|0|0"},
             // Hand-entered placeholders: the code as description, M and R.
             {"PNQ_MCD",
              "1|PNQ_MCD|PNQ_MCD|Asignación|Cantidad|-1|0|-1|NULL|6|0|0|0|10|0|||NULL|0|0|0|0|0|0|0|0|0|0|"
              "0|0|0"},
             {"PANT_UTI",
              "6|PANT_UTI|PANT_UTI|Deducción|Cantidad|-1|0|-1|NULL|90|0|0|0|86|0|||NULL|0|0|0|0|0|0|0|0|"
              "0|0|0|0|0"},
             {"PNS_CHN",
              "2|PNS_CHN|PNS_CHN|Asignación|Cantidad|-1|0|-1|PNO_CHN|15|0|0|0|53|0|||NULL|0|0|0|0|0|0|0|0|"
              "0|0|0|0|0"},
             // Those of the new company's payroll set keep its texts and flags.
             {"PNE_CHD",
              "1|PNE_CHD|CANTIDAD HORAS EXTRAS DIURNAS|Asignación|Cantidad|-1|0|-1|NULL|11|0|0|0|5|0|||"
              "NULL|0|0|0|0|0|0|0|0|0|0|0|0|0"},
             {"PNO_TBP",
              "2|PNO_TBP|BONO DE PRODUCCIÓN|Asignación|Total|-1|-1|-1|NULL|23|0|0|0|58|0|||NULL|0|0|0|0|0|"
              "0|0|0|0|0|0|0|0"},
         }) {
        SCOPED_TRACE(k.codigo);
        // The rows hold accented letters, so they are read as UTF-8; the codes are plain and can
        // go through fromLatin1.
        EXPECT_EQ(concepto(k.codigo), QString::fromUtf8(k.fila));
    }
    // An account that is not set may be NULL or empty depending on the concept: PNO_CDR has NULL
    // in both columns, while PUT_SDOU has an empty cc_pasivo beside a filled cc_gasto. A load that
    // wrote all of them one way would fail here.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select id_concepto, cc_pasivo, cc_gasto from trab_conceptos "
                                              "where id_concepto in ('PUT_INCES','PUT_SDOU','PNO_CDR') order by 1")),
              QStringList({"PNO_CDR|NULL|NULL", "PUT_INCES|2104001003|5204007", "PUT_SDOU||5201008"}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_conceptos where Id_tipo_nomina=5")), 0);

    // AADQ starts with a NULL valor_1 where the other two have 0, and its description keeps two
    // blanks after ANTICIPO. With a single worker, ordering by the item's code is enough to fix
    // the order of the rows.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select Id_trabajador, id_adicional, descripcion, tipo, valor_1, "
                                              "valor_2, valor_3, valor_4, sueldo from trab_datos_adicionales "
                                              "where id_adicional in ('AACS','AADQ','ANP_BDA') order by 2")),
              QStringList({"7|AACS|COMPRA CAJA DE SARDINA|1|0|NULL|0|NULL|0",
                           "7|AADQ|ANTICIPO  DE QUINCENA|1|NULL|NULL|0|NULL|0",
                           QString::fromUtf8("7|ANP_BDA|NO PAGAR BONO DE ALIMENTACIÓN|1|0|NULL|0|NULL|0")}));
}

TEST_P(PruebaVariablesDefecto, UnaSegundaCargaDejaLoMismo)
{
    trabajador(7);
    trabajador(8);
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    // The second load starts from tables that are already full, so any definition it added without
    // deleting the old one would show as a difference.
    const QStringList primera = tablas();
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    EXPECT_EQ(tablas(), primera);
    // Two workers with 16 items each make 32; items added on top of the old ones would make 64.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_datos_adicionales")), 32);
}

TEST_P(PruebaVariablesDefecto, DefineUtpaParaLasUtilidades)
{
    // PUT_CUT names UTPA in every profit-sharing run: the set-up makes it the
    // accumulator of the advances of profit sharing, once.
    auto acumuladores = [&] {
        return filas_texto(c(), QStringLiteral("select acu_cod, acu_des, acu_con from trab_acum order by acu_id"));
    };
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    // The second load finds UTPA already defined and must not insert it again.
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    EXPECT_EQ(acumuladores(), QStringList{"UTPA|UTILIDADES PAGADAS POR ANTICIPADO|307"});
    // The accumulator refers to its concept by number, so 307 has to remain the number of PPR_ADU.
    // Renumbering that concept alone would make UTPA add up something else.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_conceptos where id_concepto_nomina=307 and "
                                    "id_concepto='PPR_ADU'")),
              1);
    // A company's own accumulator of that code stays as it is.
    sql(QStringLiteral("update trab_acum set acu_cod='Utpa', acu_des='PROPIO', acu_con=12"));
    ASSERT_TRUE(cargar_variables_defecto(c()).ok());
    EXPECT_EQ(acumuladores(), QStringList{"Utpa|PROPIO|12"});
}

TEST_P(PruebaVariablesDefecto, UnFalloNoCambiaNada)
{
    trabajador(7);
    // Payroll lines and own definitions are there before the failure, so a deletion that was not
    // undone would show in the comparison at the end.
    lineas(7);
    propios(7);
    const QStringList antes = tablas();
    // Just the inserts into trab_conceptos are refused. Deletions still work, so the load can fail
    // after part of the old set-up is gone.
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "trab_conceptos").ok());

    const auto r = cargar_variables_defecto(c());
    ASSERT_FALSE(r.ok());
    // The message says which step failed, and the cause given by the database goes in the detail,
    // where the text of the rejection is looked for.
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("No se pudo guardar el concepto: ")))
        << r.error().mensaje().toStdString();
    EXPECT_TRUE(r.error().detalle().contains(QStringLiteral("rechazado"))) << r.error().detalle().toStdString();
    // The deletions and the rows written before the failing concept must be undone together with
    // it.
    EXPECT_EQ(tablas(), antes);
}

TEST_P(PruebaVariablesDefecto, CuentaLasLineasProcesadas)
{
    trabajador(7);
    // Pre-payroll lines don't count as processed payroll, so the result is still zero with them
    // present.
    solo_prenomina(7);
    EXPECT_EQ(leido(lineas_nomina_procesadas(c())), 0);
    // Two lines for the same worker count as two: the result is a number of lines, not of workers.
    lineas(7);
    lineas(7);
    EXPECT_EQ(leido(lineas_nomina_procesadas(c())), 2);
}

}  // namespace

TAZVEL_AMBOS_TIPOS(PruebaVariablesDefecto);
