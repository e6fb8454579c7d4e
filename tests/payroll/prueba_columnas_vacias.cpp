// Tidying a horizontal payroll sheet: the total of assignments before the
// deductions, the columns whose grand total is 0 gone.
#include <gtest/gtest.h>

#include <vector>

#include "hoja/hoja.h"
#include "payroll/columnas_vacias.h"

namespace {

// Builds small sheets in memory, passes them through quitar_columnas_vacias and checks which
// columns remain, in what order, and what their formulas then say. A helper fills a sheet from
// pairs of title and total, and another reads the titles back, so one list comparison catches both
// a lost column and a misplaced one. The row number here is shared by the helper and the layout
// given to the call, so totals are looked for where they were written. The last test leaves the
// sheet out and feeds formula texts straight to mover_columnas_formula.
constexpr int fila_total_prueba = 10;

// A sheet of the given columns: row 7 their titles, row 10 their grand
// totals (a text: a formula; empty: nothing), row 3 a title.
Hoja& hoja_columnas(Hoja& h, const std::vector<std::pair<QString, QString>>& columnas)
{
    h.poner_columnas(static_cast<int>(columnas.size()));
    h.poner_filas(fila_total_prueba);
    h.celda(1, 3).texto(QStringLiteral("Nómina"));
    // Starts with two frozen columns, so a later count of 3 or 5 can only come from the call under
    // test, and 2 means it left the panes alone.
    h.congelar(7, 2);
    for (int c = 1; c <= h.columnas(); ++c) {
        // Sheet columns count from 1 and the vector from 0, hence the shift.
        const auto& [titulo, total] = columnas[static_cast<size_t>(c - 1)];
        h.celda(c, 7).texto(titulo);
        // The leading "=" only marks the text as a formula and is cut off: "=E10" is stored as
        // "E10". An empty total writes no cell at all, which differs from a written 0.
        if (total.startsWith(QLatin1Char('=')))
            h.celda(c, fila_total_prueba).formula(total.mid(1));
        else if (!total.isEmpty())
            h.celda(c, fila_total_prueba).numero(total.toDouble());
    }
    return h;
}

QStringList titulos_columnas_hoja(const Hoja& h)
{
    QStringList r;
    for (int c = 1; c <= h.columnas(); ++c)
        r << h.texto(c, 7);
    return r;
}

TEST(ColumnasVacias, CasosDeLaHoja)
{
    struct Caso {
        const char* nombre;
        DisposicionHoja disposicion;
        std::vector<std::pair<QString, QString>> columnas;
        QStringList quedan;
    };
    const auto q = [](const char* t) {
        return QString::fromUtf8(t);
    };
    // In the first case A02 totals 0 and goes, and TA moves ahead of D01. With the second flag
    // set, A02 at -5 lands after TA, among the deductions. TP stays even at 0, as the last case
    // shows, while TD at 0 goes.
    const Caso casos[] = {
        {"una columna que se anula",
         {0, false, false, fila_total_prueba},
         {{q("Cédula"), q("")},
          {q("Nombre"), q("")},
          {q("A01"), q("100")},
          {q("A02"), q("0")},
          {q("D01"), q("-20")},
          {q("TA"), q("100")},
          {q("TD"), q("-20")},
          {q("TP"), q("80")}},
         {q("Cédula"), q("Nombre"), q("A01"), q("TA"), q("D01"), q("TD"), q("TP")}},
        {"sin deducciones",
         {0, false, false, fila_total_prueba},
         {{q("Cédula"), q("")},
          {q("Nombre"), q("")},
          {q("A01"), q("100")},
          {q("A02"), q("50")},
          {q("TA"), q("150")},
          {q("TD"), q("0")},
          {q("TP"), q("150")}},
         {q("Cédula"), q("Nombre"), q("A01"), q("A02"), q("TA"), q("TP")}},
        {"agrupada por departamento",
         {1, false, false, fila_total_prueba},
         {{q("Cédula"), q("")},
          {q("Nombre"), q("")},
          {q("A01"), q("0")},
          {q("D01"), q("-20")},
          {q("TA"), q("0")},
          {q("TD"), q("-20")},
          {q("TP"), q("-20")}},
         {q("Cédula"), q("Nombre"), q("A01"), q("D01"), q("TA"), q("TD"), q("TP")}},
        {"una asignación negativa pasa por deducción",
         {0, true, false, fila_total_prueba},
         {{q("Cédula"), q("")},
          {q("Nombre"), q("")},
          {q("Cargo"), q("")},
          {q("A01"), q("100")},
          {q("A02"), q("-5")},
          {q("D01"), q("-20")},
          {q("TA"), q("95")},
          {q("TD"), q("-20")},
          {q("TP"), q("75")}},
         {q("Cédula"), q("Nombre"), q("Cargo"), q("A01"), q("TA"), q("A02"), q("D01"), q("TD"), q("TP")}},
        // A government employer's sheet starts its concepts at column 5:
        // the fourth column, empty, stays.
        {"empleador público",
         {0, false, true, fila_total_prueba},
         {{q("Código"), q("")},
          {q("Cédula"), q("")},
          {q("Nombre"), q("")},
          {q("Ingreso"), q("")},
          {q("A01"), q("10")},
          {q("TA"), q("10")},
          {q("TD"), q("0")},
          {q("TP"), q("0")}},
         {q("Código"), q("Cédula"), q("Nombre"), q("Ingreso"), q("A01"), q("TA"), q("TP")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Hoja h;
        hoja_columnas(h, k.columnas);
        quitar_columnas_vacias(h, k.disposicion);
        EXPECT_EQ(titulos_columnas_hoja(h), k.quedan);
        // A grouped sheet must come back untouched: A01 and TA keep their 0 totals, the order
        // holds and the title in row 3 is not merged.
        if (k.disposicion.desglose != 0) {
            EXPECT_EQ(h.columnas_congeladas(), 2);
            EXPECT_EQ(h.union_en(2, 3), nullptr);
            continue;
        }
        EXPECT_EQ(h.columnas_congeladas(), k.disposicion.gobierno ? 5 : 3);
        EXPECT_EQ(h.filas_congeladas(), 7);
        EXPECT_TRUE(h.desbordar());
        // The title's merge stops one column short of the last: with 7 columns left it spans 1 to
        // 6.
        ASSERT_TRUE(h.union_en(h.columnas() - 1, 3));
        EXPECT_EQ(h.union_en(1, 3)->columnas, h.columnas() - 1);
        EXPECT_EQ(h.texto(1, 3), QStringLiteral("Nómina"));
    }
}

TEST(ColumnasVacias, LasFormulasSiguenASusColumnas)
{
    const auto q = [](const char* t) {
        return QString::fromUtf8(t);
    };
    Hoja h;
    // Totals here are formulas, so whether a column is empty depends on the computed value: TD's
    // "=E10" gives -20 and stays.
    hoja_columnas(h, {{q("Cédula"), q("")},
                      {q("Nombre"), q("")},
                      {q("A01"), q("100")},
                      {q("A02"), q("0")},
                      {q("D01"), q("-20")},
                      {q("TA"), q("=SUM(C10:D10)")},
                      {q("TD"), q("=E10")},
                      {q("TP"), q("=F10+G10")}});
    quitar_columnas_vacias(h, {0, false, false, fila_total_prueba});
    // Stops the test on a wrong order, since the checks below address cells by their new column
    // numbers.
    ASSERT_EQ(titulos_columnas_hoja(h),
              (QStringList{q("Cédula"), q("Nombre"), q("A01"), q("TA"), q("D01"), q("TD"), q("TP")}));
    // The range ended on the deleted D, so it shrinks to C alone.
    EXPECT_EQ(h.ver(4, fila_total_prueba).formula(), QStringLiteral("SUM(C10:C10)"));
    // The text is unchanged because two moves cancel out: D01 loses A02 on its left and gains TA.
    EXPECT_EQ(h.ver(6, fila_total_prueba).formula(), QStringLiteral("E10"));
    // TA went from F to D and TD from G to F.
    EXPECT_EQ(h.ver(7, fila_total_prueba).formula(), QStringLiteral("D10+F10"));
    // Evaluates through the rewritten references: 100 + (-20) = 80.
    EXPECT_DOUBLE_EQ(h.numero(7, fila_total_prueba), 80);
}

TEST(ColumnasVacias, ReferenciasMovidas)
{
    // Old column -> new column: B gone, C to B, D to C.
    const auto nueva = [](int c) {
        // Returning 0 marks a deleted column; real ones start at 1.
        return c == 2 ? 0 : (c > 2 ? c - 1 : c);
    };
    // A lone reference to a deleted column becomes 0, as does a range lying wholly in it. Dollar
    // signs are dropped, a reversed range keeps its direction and the literal 12.5 is left as it
    // is.
    const std::pair<const char*, const char*> casos[] = {
        {"SUM(A1:D1)", "SUM(A1:C1)"}, {"B5+C5", "0+B5"},      {"SUM(B2:B9)", "SUM(0)"}, {"$D$3-A3", "C3-A3"},
        {"SUM(D1:A1)", "SUM(C1:A1)"}, {"12.5+D2", "12.5+C2"},
    };
    for (const auto& [antes, despues] : casos)
        EXPECT_EQ(mover_columnas_formula(QString::fromLatin1(antes), nueva), QString::fromLatin1(despues)) << antes;
}

}  // namespace
