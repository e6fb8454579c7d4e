// Formulas evaluated by the company's database: names replaced as whole
// words, the users' separators translated, nothing beyond one expression;
// and the formula editor's reads, save and trial evaluation.
#include <QStringList>

#include "apoyo_valores.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "definitions/editor_formula.h"
#include "definitions/evaluacion_formula.h"
#include "definitions/variables_formula.h"

// Follows a payroll formula from the user's text to a decimal value. Names are replaced by values,
// separators are translated, the text is checked to be one harmless-looking expression, and the
// database then computes it. The plain tests cover the text steps without a connection; the
// parameterized ones run on the server and on the desktop file. Later tests compare three ways of
// evaluating: one formula at a time, many expressions in one statement, and prepared shapes fed
// with each worker's values. The editor's tests cover reading, saving and auditing a concept's
// formula.
TEST(EvaluacionFormula, SustitucionPorPalabrasEnteras)
{
    // P begins each of the other P names, and P-1 holds an operator character. If P were tried
    // before P-1, "P-1*P" would become 7-1*7 instead of (-3)*7.
    const std::vector<NombreValor> nombres = {
        {"P1", "10"}, {"P10", "100"}, {"P", "7"}, {"P-1", "(-3)"}, {"TSUELDOMES", "1500.5"}};
    struct Caso {
        const char* formula;
        const char* esperada;
    } casos[] = {
        {"P1*2", "10*2"},
        {"P10+P1", "100+10"},            // no stray digit of a shorter code
        {"p1+tsueldomes", "10+1500.5"},  // letter case aside
        {"P1_B+XP1", "P1_B+XP1"},        // inside other names
        {"P-1*P", "(-3)*7"},             // the longer name first
        {"", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        EXPECT_EQ(sustituir_nombres(QString::fromUtf8(k.formula), nombres), QString::fromUtf8(k.esperada));
    }
    // Only negative values get parentheses. Written bare after a minus, -3 would give 5--3, and
    // SQLite reads the two minus signs as the start of a comment.
    EXPECT_EQ(texto_valor_formula(-100.5_d), "(-100.5)");
    EXPECT_EQ(texto_valor_formula(0.25_d), "0.25");
    // A negative value after a minus never makes a comment.
    EXPECT_EQ(sustituir_nombres("5-P1", {{"P1", texto_valor_formula(-3_d)}}), "5-(-3)");
    // Decimal commas have to be settled before semicolons become commas; in the other order, the
    // new argument commas could not be told from the decimal ones.
    EXPECT_EQ(traducir_separadores("IF(A>0,5;1,25;0)"), "IF(A>0.5,1.25,0)");
}

// The check takes text whose separators are already translated, so any semicolon still there would
// end a statement. It returns the reason for the refusal, or an empty text to accept.
TEST(EvaluacionFormula, SoloUnaExpresion)
{
    // Some texts break more than one rule, and the expected reason fixes which is reported: the
    // "drop table" case also has an unbalanced parenthesis, yet the second statement is what gets
    // named. Forbidden words count in any letter case and inside nested calls, but only as whole
    // words.
    struct Caso {
        const char* expresion;
        const char* motivo;  // empty: it may go to the database
    } casos[] = {
        {"round(1500.5*12/52,2)+IF(3>2,1,0)", ""},
        {"truncate(10/3,2)", ""},
        {"  ", "La fórmula está vacía"},
        {"1,2) as r; drop table trabajador", "La fórmula no puede tener más de una sentencia"},
        {"1 -- resto", "La fórmula no puede contener comentarios (--)"},
        {"1 # resto", "La fórmula no puede contener comentarios (#)"},
        {"1 /* x */", "La fórmula no puede contener comentarios (/*)"},
        {"1),2) as r, (1", "Los paréntesis de la fórmula no están balanceados"},
        {"(1", "Los paréntesis de la fórmula no están balanceados"},
        {"(select clave from vendedores)", "La fórmula no puede contener la palabra SELECT"},
        {"1 union all (2)", "La fórmula no puede contener la palabra UNION"},
        {"Sleep(5)", "La fórmula no puede contener la palabra SLEEP"},
        {"length(load_file('/etc/passwd'))", "La fórmula no puede contener la palabra LOAD_FILE"},
        {"SELECTIVO+1", ""},  // a word that only begins like one
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.expresion);
        EXPECT_EQ(motivo_expresion_rechazada(QString::fromUtf8(k.expresion)), QString::fromUtf8(k.motivo));
    }
}

// Finds what is still a name after substitution. Function names, operator words such as or, div
// and mod, the E of an exponent and text in either kind of quotes are not names. With two left, as
// TIDN and ANU_DDU, the first is returned.
TEST(EvaluacionFormula, NombreQueQuedaSinValor)
{
    struct Caso {
        const char* formula;
        const char* nombre;  // empty: none is left
    } casos[] = {
        {"IF(3>2;1.5E3;0)*round(2,1)", ""},      {"if (1 or 0 and not 1;1;0) + 2 div 1 mod 2", ""},
        {"(-15000.00000)*0.5+AAPV", "AAPV"},     {"'AAPV'+\"x\"+NQAQ", "NQAQ"},
        {"IF(TIDN=5 or ANU_DDU>0;1;0)", "TIDN"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        EXPECT_EQ(nombre_sin_valor(QString::fromUtf8(k.formula)), QString::fromUtf8(k.nombre));
    }
}

// The lookup ignores letter case but needs the entire name: TSUELDO only begins TSUELDOMES, and
// sDolares runs past sDolar. Adding or removing a fixed variable changes the counts below.
TEST(EvaluacionFormula, VariablesFijas)
{
    EXPECT_EQ(variables_fijas_trabajador().size(), 70);  // slots 0 to 71 less 16 and the repeated THEND
    EXPECT_EQ(variables_fijas_periodo().size(), 32);     // slots 0 to 32 less 29
    for (const char* n : {"TSUELDOMES", "tsueldotot", "TSDODL", "sDolar", "SLUNESPERIODO", "esVariable"})
        EXPECT_TRUE(es_variable_fija(QString::fromLatin1(n))) << n;
    for (const char* n : {"TSUELDO", "sDolares", "BONO"})
        EXPECT_FALSE(es_variable_fija(QString::fromLatin1(n))) << n;
}

// Adds nothing to PruebaValores; a fixture name of its own lets these tests be instantiated for
// both kinds of database.
class EvaluacionEnLaBase : public PruebaValores {};
TAZVEL_AMBOS_TIPOS(EvaluacionEnLaBase);

TEST_P(EvaluacionEnLaBase, LaBaseEvaluaLaExpresion)
{
    // Results are rounded to two places at the end: round(10/3;4)*3 is 9.9999 and comes out as 10.
    // The divisions guard against whole-number arithmetic, under which 7/2/2 would give 1 and
    // 10-7/2 would give 7.
    struct Caso {
        const char* formula;
        Decimal esperado;
    } casos[] = {
        {"2,5*2", 5_d},                 // a decimal comma
        {"IF(3>2;10,126;0)", 10.13_d},  // ";" between arguments, rounded to 2 places
        {"round(10/3;4)*3", 10_d},
        {"1500*12/52", 346.15_d},  // a quotient of whole numbers is no whole number
        {"7/2/2", 1.75_d},
        {"10-7/2", 6.5_d},
        {"5-(-3)", 8_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        const auto e = evaluar_formula(c(), QString::fromUtf8(k.formula));
        ASSERT_TRUE(e.ok()) << mensaje_de(e).toStdString();
        EXPECT_EQ(*e, k.esperado);
    }
    // A name left unreplaced: the database's refusal, its words kept as
    // the detail.
    const auto e = evaluar_formula(c(), "NOEXISTE*2");
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.error().detalle().contains("NOEXISTE", Qt::CaseInsensitive)) << e.error().detalle().toStdString();
    // A refused text never reaches the database.
    const auto r = evaluar_formula(c(), "(select count(*) from trabajador)");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "La fórmula no puede contener la palabra SELECT");
    EXPECT_TRUE(r.error().es_regla());
    // A text whose ";" would end the statement becomes one more argument.
    EXPECT_FALSE(evaluar_formula(c(), "1);delete from trab_conceptos;select (1").ok());
    // The rows still being there shows that the delete did not run; this relies on the table
    // having concepts from the start.
    EXPECT_GT(cuenta("select count(*) from trab_conceptos"), 0);
}

// Tries formulas for process 20 without giving a worker. Only success or failure is checked here,
// not the value obtained.
TEST_P(EvaluacionEnLaBase, PruebaConTodosLosNombresEnUno)
{
    proceso(20);
    concepto_numerado(20, "PBASE", 701, false, false, QString(), 1, "TSUELDODIA*15");
    concepto_numerado(20, "PBONO", 702, true);
    concepto_numerado(1, "POTRO", 703);  // another process's concept
    sql("insert into trab_constantes (id_constante, descripcion, tipo, valor_1, valor_3) values "
        "('CTASA','Tasa',1,0.5,0)");
    // A constant of type 2 keeps its text in valor_2, so CNOTA has no number to put into a
    // formula, unlike CTASA with its 0.5 in valor_1.
    sql("insert into trab_constantes (id_constante, descripcion, tipo, valor_2, valor_3) values "
        "('CNOTA','Nota',2,'x',0)");
    // The accumulator points through acu_con to concept number 702, which is PBONO.
    sql("insert into trab_acum (acu_cod, acu_des, acu_con) values ('ACUB','Bono del mes',702)");
    trabajador(7);
    // HIJOS belongs to worker 7 alone, yet the trial must know the name although it is told only
    // the process.
    sql("insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, tipo, valor_1, valor_3) "
        "values (7,'HIJOS','Hijos',1,2,0)");
    // The first formula mixes names from the sources set up above with fixed variables, in varying
    // letter case. "PBASE+" has only known names and fails because the expression is incomplete.
    struct Caso {
        const char* formula;
        bool valida;
    } casos[] = {
        {"PBASE+pbono*CTASA+ACUB+HIJOS+sLunesPeriodo+TSUELDOMES+TDIASTRAB", true},
        {"IF(TSUELDOMES>3996;(((3996)*12/52)*sLUNESPeriodo)*4/100;0)", true},
        {"POTRO*2", false},  // not a concept of this process, as the message says
        {"CNOTA*2", false},  // a text constant takes no value
        {"PBASE+", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        const auto e = probar_formula(c(), 20, QString::fromUtf8(k.formula));
        EXPECT_EQ(e.ok(), k.valida) << mensaje_de(e).toStdString();
        // A message must be present exactly when the trial fails, so a caller can show it without
        // further checks.
        EXPECT_EQ(mensaje_de(e).isEmpty(), k.valida);
    }
    // The refusal has to name POTRO in the program's own wording, not in the database's.
    EXPECT_EQ(mensaje_de(probar_formula(c(), 20, QStringLiteral("POTRO*2"))),
              aviso_nombre_sin_valor(QStringLiteral("POTRO")));
}

// Every stored formula is tried under its own process, and a failure does not stop the loop, so
// one run lists all the formulas that do not evaluate.
TEST_P(EvaluacionEnLaBase, LasFormulasSembradasSeEvaluan)
{
    Consulta q(c(),
               "select id_tipo_nomina,id_concepto,formula from trab_conceptos where formula is not null and "
               "formula<>''");
    ASSERT_TRUE(q.ejecutar());
    int vistas = 0;
    while (q.siguiente()) {
        ++vistas;
        const auto e = probar_formula(c(), q.valor(0).toInt(), q.texto(2));
        EXPECT_TRUE(e.ok()) << q.texto(1).toStdString() << ": " << q.texto(2).toStdString() << " -> "
                            << mensaje_de(e).toStdString();
    }
    // Without this, an empty result would pass with no formula tried.
    EXPECT_GT(vistas, 20);
}

// Gives the editor's tests one process with a concept that has a formula, a concept flagged as
// manual, a constant and an accumulator. The tests rely on the description "Base" and on the
// starting formula of PBASE.
class EditorFormula : public PruebaValores {
protected:
    void preparar() override
    {
        proceso(20);
        concepto_numerado(20, "PBASE", 701, false, false, "Base", 1, "TSUELDODIA*15");
        concepto_numerado(20, "PBONO", 702, true, false, "Bono", 2);
        sql("insert into trab_constantes (id_constante, descripcion, tipo, valor_1, valor_3) values "
            "('CTASA','Tasa',1,0.5,0)");
        sql("insert into trab_acum (acu_cod, acu_des, acu_con) values ('ACUB','Bono del mes',702)");
    }
};
TAZVEL_AMBOS_TIPOS(EditorFormula);

// A source is chosen by its position in fuentes_nombres, from 0 for the worker to 5 for the
// accumulators, so reordering that list changes what each index reads.
TEST_P(EditorFormula, FuentesDeNombres)
{
    EXPECT_EQ(fuentes_nombres(), (QStringList{"Trabajador", "Variables Adicionales Trabajador", "Constantes",
                                              "Variables del Sistema", "Conceptos", "Variables Acumuladoras"}));
    // Joins each name and description as "PBASE=Base" for comparison. A failed read is reported
    // and gives an empty list instead of ending the test.
    auto nombres = [this](int fuente, int proceso) {
        QStringList r;
        const auto n = nombres_de_fuente(c(), fuente, proceso);
        EXPECT_TRUE(n.ok()) << mensaje_de(n).toStdString();
        for (const NombreFormula& x : n.valor_o(std::vector<NombreFormula>()))
            r << x.nombre + "=" + x.descripcion;
        return r;
    };
    // Concepts and accumulators are compared as complete lists, because only the fixture's rows
    // may appear; the other sources can hold more names, so one known entry is looked for.
    EXPECT_EQ(nombres(4, 20), (QStringList{"PBASE=Base", "PBONO=Bono"}));  // only the process's
    EXPECT_EQ(nombres(5, 20), QStringList{"ACUB=Bono del mes"});
    EXPECT_TRUE(nombres(2, 20).contains("CTASA=Tasa"));
    EXPECT_TRUE(nombres(0, 20).contains("TSUELDOMES=Sueldo Mensual"));
    EXPECT_TRUE(nombres(3, 20).contains("sDolar=Obtiene el valor del último dólar cargado"));
}

// Saving updates the formula and adds an audit row as one unit: both are written or neither.
TEST_P(EditorFormula, GuardarEnUnaTransaccion)
{
    const auto leida = formula_de_concepto(c(), 20, "PBASE");
    ASSERT_TRUE(leida && leida->existe);
    EXPECT_EQ(leida->formula, "TSUELDODIA*15");
    // A missing concept is a successful read with existe false, which keeps it apart from a read
    // that failed.
    const auto ninguna = formula_de_concepto(c(), 20, "PNADA");
    ASSERT_TRUE(ninguna);
    EXPECT_FALSE(ninguna->existe);

    // Any text, an empty one too; the audit row names the concept.
    const QString texto = "IF(PBONO>0;PBONO*CTASA;0)+'it''s'";
    // The doubled quote inside the text must come back doubled, exactly as typed.
    ASSERT_TRUE(guardar_formula(c(), contexto_de(sesion()), 20, "PBASE", texto).ok());
    EXPECT_EQ(formula(20, "PBASE"), texto);
    EXPECT_EQ(auditorias("Actualizó la formula del concepto PBASE Base"), 1);
    ASSERT_TRUE(guardar_formula(c(), contexto_de(sesion()), 20, "PBONO", "").ok());
    EXPECT_EQ(formula(20, "PBONO"), "");

    const auto r = guardar_formula(c(), contexto_de(sesion()), 20, "PNADA", "1");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "El concepto PNADA no existe en el proceso");

    // A failing statement leaves the formula and writes no audit row.
    rechazar("UPDATE", "trab_conceptos");
    EXPECT_FALSE(guardar_formula(c(), contexto_de(sesion()), 20, "PBASE", "2").ok());
    EXPECT_EQ(formula(20, "PBASE"), texto);
    // Still the one row from the first save; the failed attempt must not add a second.
    EXPECT_EQ(auditorias("Actualizó la formula del concepto PBASE Base"), 1);
}

TEST_P(EditorFormula, UnaFormulaSeGuardaEnteraONoSeGuarda)
{
    // The column's width on either kind (255 on the desktop file; the
    // log-on upgrade widens the server's to 300): one character more is
    // refused before anything is written, a formula of that width stored
    // whole.
    const int ancho = ancho_formula();
    ASSERT_EQ(ancho, es_servidor() ? 300 : 255);
    // Builds a text of exactly the column's width: 150 pairs make 300 characters, while 127 pairs
    // and a final "1" make 255. The 300-character text ends in "+", so saving does not require a
    // formula that evaluates.
    const QString larga = QString("1+").repeated(ancho / 2) + (ancho % 2 ? "1" : "");
    ASSERT_EQ(larga.size(), ancho);
    const auto r = guardar_formula(c(), contexto_de(sesion()), 20, "PBASE", larga + "1");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), QStringLiteral("El campo Fórmula admite %1 caracteres").arg(ancho));
    EXPECT_EQ(formula(20, "PBASE"), QString("TSUELDODIA*15"));
    EXPECT_EQ(auditorias("Actualizó la formula del concepto PBASE Base"), 0);

    ASSERT_TRUE(guardar_formula(c(), contexto_de(sesion()), 20, "PBASE", larga).ok());
    EXPECT_EQ(formula(20, "PBASE"), larga);
    // A character the server's column has no place for is refused there;
    // the desktop file keeps it.
    const auto griega = guardar_formula(c(), contexto_de(sesion()), 20, "PBONO", "1+\u03c0");
    EXPECT_EQ(griega.ok(), !es_servidor()) << mensaje_de(griega).toStdString();
}

// PlantillaFormula cuts a formula into pieces once, so that values can be written in many times. A
// piece holds the index of its name in the given list, or -1 for text copied as it is.
TEST(EvaluacionFormula, PlantillaDeNombres)
{
    // "ABONO 1" contains a blank and must win over ABONO, while ABONO1 is a different word and
    // stays in the plain text. The empty name at the end must match nothing.
    const QStringList nombres = {"ABONO", "ABONO 1", "X", "x", "SOLO", ""};
    const PlantillaFormula p("abono 1+ABONO*X-SOLO+ABONO1", nombres);
    QStringList trozos;
    for (const PlantillaFormula::Pieza& k : p.piezas())
        trozos << QString::number(k.nombre) + ":" + k.texto;
    // The longer name first; of X and x, the first given.
    EXPECT_EQ(trozos, (QStringList{"1:abono 1", "-1:+", "0:ABONO", "-1:*", "2:X", "-1:-", "4:SOLO", "-1:+ABONO1"}));
    // Values go by the index of the name: "abono 1" takes 100, ABONO takes 7 and X takes (-2). The
    // 9 belongs to x, which X hides, so it must not appear.
    const QString valores[] = {"7", "100", "(-2)", "9", "", ""};
    // A name without a value stays as written.
    EXPECT_EQ(p.escribir([&](int i) { return i == 4 ? nullptr : &valores[i]; }), "100+7*(-2)-SOLO+ABONO1");
    // Substitution in one go follows the same rule: X and x are one name, and the first value
    // given wins.
    EXPECT_EQ(sustituir_nombres("X+x", {{"X", "1"}, {"x", "2"}}), "1+1");
}

// For the desktop file, whole-number literals gain ".0", because SQLite divides whole numbers as
// such: 1000/30 would give 33 instead of 33.33. Numbers with a point or exponent, hexadecimal
// ones, digits within names and quoted text stay unchanged. The decimal comma has to be read
// first, so that 0,5 becomes 0.5 and not two numbers.
TEST(EvaluacionFormula, ExpresionParaCadaTipo)
{
    struct Caso {
        const char* formula;
        const char* escritorio;
    } casos[] = {
        {"1000/30", "1000.0/30.0"},
        {"round(P1;2)*0,5", "round(P1,2.0)*0.5"},
        {"1.5e3+.5+2E-1+7", "1.5e3+.5+2E-1+7.0"},
        {"IF(A1='12';3;0x1F)", "IF(A1='12',3.0,0x1F)"},
        {"'it''s 5'+\"6\"", "'it''s 5'+\"6\""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        EXPECT_EQ(expresion_de_formula(QString::fromUtf8(k.formula), false), QString::fromUtf8(k.escritorio));
        // For the server only the separators change.
        EXPECT_EQ(expresion_de_formula(QString::fromUtf8(k.formula), true),
                  traducir_separadores(QString::fromUtf8(k.formula)));
    }
}

TEST_P(EvaluacionEnLaBase, VariasExpresionesEnUnaSentencia)
{
    const bool servidor = es_servidor();
    std::vector<QString> expresiones;
    for (const char* f : {"1000/30", "7/2/2", "1/0", "round(1/3*3000000000;2)", "IF(3>2;10,126;0)"})
        expresiones.push_back(expresion_de_formula(QString::fromLatin1(f), servidor));
    // Values come back in the order of the expressions. A division by zero gives an SQL null, held
    // as nullopt, and does not count as a failure. In the large case the server takes 1/3 as
    // 0.333333333, which multiplied by 3000000000 gives 999999999.
    std::vector<std::optional<Decimal>> valores;
    const auto todas = evaluar_expresiones(c(), expresiones, valores);
    ASSERT_TRUE(todas.ok()) << mensaje_de(todas).toStdString();
    // The server's exact decimals with a limited division scale, the
    // desktop file's reals: a deep division of large amounts differs.
    EXPECT_EQ(valores, (std::vector<std::optional<Decimal>>{33.33_d, 1.75_d, std::nullopt,
                                                            servidor ? 999999999_d : 1000000000_d, 10.13_d}));
    // One that fails fails them all; none is half read.
    expresiones.push_back("NOEXISTE");
    const auto una_mala = evaluar_expresiones(c(), expresiones, valores);
    ASSERT_FALSE(una_mala.ok());
    EXPECT_TRUE(una_mala.error().detalle().contains("NOEXISTE", Qt::CaseInsensitive))
        << una_mala.error().detalle().toStdString();
    // No expressions is a success and leaves the output empty.
    EXPECT_TRUE(evaluar_expresiones(c(), {}, valores).ok());
    EXPECT_TRUE(valores.empty());
}

// Prepared shapes must give the same values as the written-out text, null included, so
// evaluar_expresiones supplies the expected list.
TEST_P(EvaluacionEnLaBase, FormasPreparadasDanLoQueDaElTexto)
{
    const bool servidor = es_servidor();
    std::vector<QString> expresiones;
    // These texts hold numbers that are awkward to pull out as parameters: inside quotes, in
    // hexadecimal, after a minus sign, or as the size in a CAST, where SQL takes no parameter.
    // Comparing '12' with 12 depends on the operand types, so a changed type could change the
    // answer.
    for (const char* f : {"1000/30", "1,5e3+2E-1+7", "IF('12'=12;1;2)", "length('it''s 5')+0x1F", "5-(-3)*2", "-0*5",
                          "CAST(1234,567 AS DECIMAL(10;2))", "1/0", "round(1/3*3000000000;2)"})
        expresiones.push_back(expresion_de_formula(QString::fromLatin1(f), servidor));
    std::vector<std::optional<Decimal>> esperados;
    ASSERT_TRUE(evaluar_expresiones(c(), expresiones, esperados).ok());
    EvaluacionExpresiones ev(c());
    std::vector<std::optional<Decimal>> valores;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {  // the second time from the prepared shapes
        const auto r = ev.evaluar(expresiones, valores);
        ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        EXPECT_EQ(valores, esperados);
    }
    // Position 7 is 1/0; checking it directly makes sure that the agreement above included a real
    // null.
    EXPECT_EQ(valores[7], std::nullopt);
    // The same object has just succeeded twice; a bad expression joining the good ones must still
    // fail the call and keep the database's words.
    expresiones.push_back("NOEXISTE");
    const auto mala = ev.evaluar(expresiones, valores);
    ASSERT_FALSE(mala.ok());
    EXPECT_TRUE(mala.error().detalle().contains("NOEXISTE", Qt::CaseInsensitive))
        << mala.error().detalle().toStdString();
}

// Evaluates one formula for several workers through a single template and compares each result
// with the same formula substituted and evaluated alone.
TEST_P(EvaluacionEnLaBase, PlantillaConLosValoresDeCadaTrabajador)
{
    const bool servidor = es_servidor();
    const QStringList nombres{"A", "B", "ROUND"};
    // A parameter can stand only where a complete value can. In "A,5" the name's text runs into
    // the decimals, and in 'A' it lies inside a string, so neither formula can become a template.
    struct Caso {
        const char* formula;
        bool de_plantilla;  // on the desktop file
    } casos[] = {
        {"A*2/B", true},          {"IF(A>B;A-B;B*-1,5)", true},
        {"ROUND(A/3;1)+B", true},  // a name with no value stays as written
        {"A,5+B", false},          // a decimal comma after a name
        {"length('A')+B", false},  // a name inside quotes
    };
    // Per worker, A and B (ROUND has none).
    const std::vector<std::pair<Decimal, Decimal>> trabajadores = {
        {1500.5_d, 30_d}, {-3_d, 0_d}, {0_d, 0_d}, {12345678.123456_d, -2.5_d}, {7_d, 7_d}};
    EvaluacionExpresiones ev(c());
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        const PlantillaFormula p(QString::fromLatin1(k.formula), nombres);
        // A negative result means that there is no template, as on the server, and each worker's
        // formula must then be queued as text.
        const int f = ev.plantilla(p);
        EXPECT_EQ(f >= 0, k.de_plantilla && !servidor);
        if (!k.de_plantilla)
            continue;  // written out as ever
        std::vector<std::optional<Decimal>> esperados;
        for (const auto& [a, b] : trabajadores) {
            const std::vector<NombreValor> valores{{"A", texto_valor_formula(a)}, {"B", texto_valor_formula(b)}};
            const Evaluacion e = evaluar_formula(c(), sustituir_nombres(QString::fromLatin1(k.formula), valores));
            ASSERT_TRUE(e.ok()) << mensaje_de(e).toStdString();
            esperados.push_back(*e);
            // Follows the order of nombres; the null for ROUND leaves the function name in the
            // formula.
            const Decimal* de_nombre[] = {&a, &b, nullptr};
            // When there is no template, or agregar returns false for these values, the written
            // text is queued instead. Exactly one entry per worker has to be queued, in worker
            // order, or the results would not line up with esperados.
            if (f < 0 || !ev.agregar(f, [&](int i) { return de_nombre[i]; }))
                ev.agregar(expresion_de_formula(p.escribir([&](int i) -> const QString* {
                    return i < 2 ? &valores[static_cast<size_t>(i)].valor : nullptr;
                }),
                                                servidor));
        }
        std::vector<std::optional<Decimal>> obtenidos;
        // Runs all that was queued since the last call. As ev serves every case, the queue must
        // start empty again for the next one.
        const auto r = ev.evaluar(obtenidos);
        ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
        EXPECT_EQ(obtenidos, esperados);
    }
}
