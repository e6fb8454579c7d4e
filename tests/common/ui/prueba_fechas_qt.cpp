// The period and date-range helpers on Qt date pickers.
#include <gtest/gtest.h>

#include <QDateEdit>

#include "common/listas.h"
#include "common/periodos.h"
#include "common/ui/controles.h"
#include "common/ui/fechas_qt.h"

// Feeds date pickers from two sources: the text of the selected period in a list, and range
// functions that work from the dates already in the pickers. The steps build on each other, so the
// March period set first is what the next-month range starts from.
TEST(FechasQt, PeriodoYRangoEnSelectoresDeFecha)
{
    QDateEdit desde(QDate(2000, 1, 1));
    QDateEdit hasta(QDate(2000, 1, 2));
    ListaEnMemoria combo;
    asignar_periodo(combo, &desde, &hasta);
    // With nothing selected in the list, both pickers keep their dates.
    EXPECT_EQ(desde.date(), QDate(2000, 1, 1));
    combo.agregar("01/03/2024  Al  15/03/2024", QVariant());
    combo.seleccionar(0);
    asignar_periodo(combo, &desde, &hasta);
    EXPECT_EQ(desde.date(), QDate(2024, 3, 1));
    EXPECT_EQ(hasta.date(), QDate(2024, 3, 15));

    fijar_rango_fechas(&desde, &hasta, rango_mes_siguiente);
    // Counted from March 2024, not from today.
    EXPECT_EQ(desde.date(), QDate(2024, 4, 1));
    EXPECT_EQ(hasta.date(), QDate(2024, 4, 30));
    fijar_rango_fechas(&desde, &hasta, rango_hoy);
    EXPECT_EQ(desde.date(), QDate::currentDate());
    EXPECT_EQ(hasta.date(), QDate::currentDate());

    // Empty boxes are missing dates: both start from today.
    QDateEdit* vacia_desde = crear_fecha_opcional(nullptr, "desde");
    QDateEdit* vacia_hasta = crear_fecha_opcional(nullptr, "hasta");
    fijar_rango_fechas(vacia_desde, vacia_hasta, rango_mes_anterior);
    // addMonths shortens the day when needed, so 31 March gives the last day of February and the
    // month is still right.
    const QDate anterior = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(fecha_opcional(vacia_desde), QDate(anterior.year(), anterior.month(), 1));
    EXPECT_EQ(fecha_opcional(vacia_hasta), QDate(anterior.year(), anterior.month(), anterior.daysInMonth()));
    // Created without a parent, so nothing else deletes them.
    delete vacia_desde;
    delete vacia_hasta;
}
