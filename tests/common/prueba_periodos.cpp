// Period entries, month pickers and date ranges.
#include <QStringList>

#include "common/listas.h"
#include "common/periodos.h"
#include "support/base_prueba.h"

// Follows a period from two dates to the text of a combo entry and back, then checks the month
// picker and the moves of a date range. entrada_periodo writes the text and asignar_periodo reads
// the selected entry into the caller's two dates. The day taken as today is handed in, so the
// results do not depend on the clock.
TEST(Periodos, EntradaYFechasDeUnPeriodo)
{
    const QString entrada = entrada_periodo(QDate(2024, 3, 1), QDate(2024, 3, 15));
    EXPECT_EQ(entrada, "01/03/2024  Al  15/03/2024");
    // A missing end date still takes its ten places: 10 + 6 for the "Al" with its blanks + 10 =
    // 26.
    EXPECT_EQ(entrada_periodo(QDate(2024, 3, 1), QDate()).size(), 26);

    ListaEnMemoria combo;
    QDate desde(2000, 1, 1), hasta(2000, 1, 2);
    asignar_periodo(combo, desde, hasta);  // empty combo: nothing changes
    EXPECT_EQ(desde, QDate(2000, 1, 1));
    EXPECT_EQ(hasta, QDate(2000, 1, 2));

    combo.agregar(entrada, QVariant());
    combo.agregar("xx/xx/xxxx  Al  20/04/2024", QVariant());
    combo.seleccionar(0);
    asignar_periodo(combo, desde, hasta);
    EXPECT_EQ(desde, QDate(2024, 3, 1));
    EXPECT_EQ(hasta, QDate(2024, 3, 15));
    // A start that is no date leaves the start and still sets the end.
    combo.seleccionar(1);
    asignar_periodo(combo, desde, hasta);
    EXPECT_EQ(desde, QDate(2024, 3, 1));
    EXPECT_EQ(hasta, QDate(2024, 4, 20));
}

TEST(Periodos, Meses)
{
    ListaEnMemoria combo;
    // The month before the given date is selected, so January wraps round to December. With the
    // first entry at 0, the index equals the month number.
    cargar_meses(combo, "(Seleccione)", QDate(2024, 1, 20));
    ASSERT_EQ(combo.cantidad(), 13);
    EXPECT_EQ(combo.texto(0), "(Seleccione)");
    EXPECT_EQ(combo.texto(9), "Septiembre");
    EXPECT_EQ(combo.indice(), 12);
    EXPECT_EQ(combo.texto(combo.indice()), "Diciembre");
    cargar_meses(combo, "(Todos)", QDate(2024, 5, 1));
    ASSERT_EQ(combo.cantidad(), 13);
    EXPECT_EQ(combo.texto(combo.indice()), "Abril");
    EXPECT_EQ(item_data_combo(combo), 4);
}

TEST(Periodos, RangoDeFechas)
{
    const QDate hoy(2024, 7, 10);
    // A month move counts from the start date and gives a whole month: 05/12/2023 to 01/01/2024
    // moves on to January, not February. From 31 January it lands on 1 to 29 February without
    // spilling into March. An unknown mode such as 5 keeps a valid pair. If either date is missing
    // both become today first, so the last row steps from July to June.
    const struct {
        QDate desde, hasta;
        int modo;
        QDate desde_final, hasta_final;
    } casos[] = {
        {QDate(2024, 1, 15), QDate(2024, 1, 20), rango_mes_anterior, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2024, 1, 31), QDate(2024, 1, 31), rango_mes_siguiente, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 12, 5), QDate(2024, 1, 1), rango_mes_siguiente, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {QDate(2024, 3, 31), QDate(2024, 3, 31), rango_mes_anterior, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2024, 1, 15), QDate(2024, 1, 20), rango_hoy, hoy, hoy},
        {QDate(2024, 1, 15), QDate(2024, 1, 20), 5, QDate(2024, 1, 15), QDate(2024, 1, 20)},
        {QDate(), QDate(2024, 1, 20), 5, hoy, hoy},
        {QDate(2024, 1, 15), QDate(), rango_mes_anterior, QDate(2024, 6, 1), QDate(2024, 6, 30)},
    };
    for (const auto& c : casos) {
        QDate d = c.desde, h = c.hasta;
        fijar_rango_fechas(d, h, c.modo, hoy);
        EXPECT_EQ(d, c.desde_final) << c.modo << " " << c.desde.toString().toStdString();
        EXPECT_EQ(h, c.hasta_final) << c.modo << " " << c.desde.toString().toStdString();
    }
    // Repeated presses step month by month.
    QDate d(2024, 3, 10), h(2024, 3, 10);
    // Each call starts from the dates the one before left: March, then February, then January.
    fijar_rango_fechas(d, h, rango_mes_anterior, hoy);
    fijar_rango_fechas(d, h, rango_mes_anterior, hoy);
    EXPECT_EQ(d, QDate(2024, 1, 1));
    EXPECT_EQ(h, QDate(2024, 1, 31));
}
