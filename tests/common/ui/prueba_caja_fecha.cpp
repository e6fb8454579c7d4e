// The date box of every window: a date typed whole (with or without the
// slashes, or in part), an empty box, and the calendar that opens on it.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>

#include "common/ui/caja_fecha.h"
#include "support/herramientas.h"

namespace {

// Types into the box as a person would, then leaves it with Tab.
void escribir_fecha(CajaFecha& caja, const QString& texto, bool salir = true)
{
    teclear(&caja, texto);
    if (salir)
        pulsar_tecla(&caja, Qt::Key_Tab);
}

}  // namespace

TEST(CajaFecha, LoEscritoSeTomaEntero)
{
    struct Caso {
        const char* escrito;
        QDate esperada;
    };
    // The box shows 13/07/2019 before each text.
    const Caso casos[] = {
        {"15/03/2020", QDate(2020, 3, 15)}, {"15032020", QDate(2020, 3, 15)},   {"1/3/2020", QDate(2020, 3, 1)},
        {"15-03-2020", QDate(2020, 3, 15)}, {"15", QDate(2019, 7, 15)},         {"15/03", QDate(2019, 3, 15)},
        {"150320", QDate(2020, 3, 15)},     {"31/02/2020", QDate(2019, 7, 13)}, {"99", QDate(2019, 7, 13)},
    };
    for (const Caso& c : casos) {
        CajaFecha caja;
        caja.setDate(QDate(2019, 7, 13));
        escribir_fecha(caja, QString::fromLatin1(c.escrito));
        EXPECT_EQ(caja.date(), c.esperada) << c.escrito;
        EXPECT_EQ(caja.text(), caja.date().toString("dd/MM/yyyy")) << c.escrito;
    }
    // A complete date is taken as soon as its year is typed.
    CajaFecha caja;
    escribir_fecha(caja, "01/02/2021", false);
    EXPECT_EQ(caja.date(), QDate(2021, 2, 1));
    // Esc in mid-typing puts the date back.
    escribir_fecha(caja, "05/0", false);
    EXPECT_EQ(caja.text(), "05/0");
    pulsar_tecla(&caja, Qt::Key_Escape);
    EXPECT_EQ(caja.text(), "01/02/2021");
    EXPECT_EQ(caja.date(), QDate(2021, 2, 1));
}

TEST(CajaFecha, VaciaSeVeVaciaYSuCalendarioAbreEnHoy)
{
    CajaFecha caja(nullptr, true);
    EXPECT_TRUE(caja.vacia());
    EXPECT_FALSE(caja.fecha().isValid());
    EXPECT_EQ(caja.text().trimmed(), "");
    caja.resize(140, 28);
    caja.show();
    clic_en(&caja, QPoint(caja.width() - 6, caja.height() / 2));
    QCalendarWidget* cal = caja.calendarWidget();
    ASSERT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(cal->monthShown(), QDate::currentDate().month());
    cal->window()->close();
    EXPECT_TRUE(caja.vacia());

    escribir_fecha(caja, "15/12/2026");
    EXPECT_EQ(caja.fecha(), QDate(2026, 12, 15));
    // Erased and left: empty again; an ordinary box keeps its date.
    pulsar_tecla(&caja, Qt::Key_Backspace);
    pulsar_tecla(&caja, Qt::Key_Tab);
    EXPECT_TRUE(caja.vacia());
    CajaFecha fija;
    fija.setDate(QDate(2020, 1, 2));
    pulsar_tecla(&fija, Qt::Key_Delete);
    pulsar_tecla(&fija, Qt::Key_Tab);
    EXPECT_EQ(fija.date(), QDate(2020, 1, 2));
}

// A date picked in a box that may be empty is taken back with the mouse:
// its button at the right end, shown while it holds a date.
TEST(CajaFecha, SuBotonLaVacia)
{
    CajaFecha caja(nullptr, true);
    caja.resize(160, 28);
    caja.show();
    QAction* vaciar = caja.accion_vaciar();
    ASSERT_TRUE(vaciar);
    EXPECT_FALSE(vaciar->isVisible());
    caja.poner_fecha(QDate(2026, 12, 15));
    EXPECT_TRUE(vaciar->isVisible());
    auto* boton = caja.findChild<QToolButton*>();
    ASSERT_TRUE(boton);
    ASSERT_TRUE(boton->isVisible());
    clic_en(boton, boton->rect().center());
    EXPECT_TRUE(caja.vacia());
    EXPECT_EQ(caja.text().trimmed(), "");
    EXPECT_FALSE(vaciar->isVisible());
    EXPECT_FALSE(CajaFecha().accion_vaciar());
}
