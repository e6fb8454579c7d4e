// The amount box of every window: what a clerk types in es_VE is what it
// reads, nothing of it dropped; what it shows once left.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QTest>

#include "common/ui/caja_monto.h"
#include "common/ui/controles.h"

namespace {

void salir_de(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(CajaMonto, LeeLoTecleadoComoSeEscribe)
{
    struct Caso {
        const char* tecleado;
        const char* en_la_caja;        // after typing: letters refused, a leading "-" kept
        std::optional<Decimal> monto;  // what it reads
        const char* al_salir;
    };
    const Caso casos[] = {
        {"300000,00", "300000,00", 300000_d, "300000"},
        {"300.000,00", "300.000,00", 300000_d, "300000"},
        {"1.234,5", "1.234,5", 1234.5_d, "1234,5"},
        {"300000.5", "300000.5", 300000.5_d, "300000,5"},
        {"130.000", "130.000", 130000_d, "130000"},
        {"1.234.567,5", "1.234.567,5", 1234567.5_d, "1234567,5"},
        {"130.5", "130.5", 130.5_d, "130,5"},
        {"3.50", "3.50", 3.5_d, "3,5"},
        {"12a,5", "12,5", 12.5_d, "12,5"},
        {"-7", "-7", -7_d, "-7"},
        {"-130.000", "-130.000", -130000_d, "-130000"},
        {"1-3", "13", 13_d, "13"},
        {"1,2,3", "1,2,3", std::nullopt, "1,2,3"},
        {"1.23,4", "1.23,4", std::nullopt, "1.23,4"},
        {"1,234.5", "1,234.5", std::nullopt, "1,234.5"},
        {"12.34.5", "12.34.5", std::nullopt, "12.34.5"},
        {"", "", std::nullopt, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tecleado);
        CajaMonto caja;
        QTest::keyClicks(&caja, QString::fromUtf8(k.tecleado));
        EXPECT_EQ(caja.text(), QString::fromUtf8(k.en_la_caja));
        EXPECT_EQ(caja.monto(), k.monto);
        salir_de(&caja);
        EXPECT_EQ(caja.text(), QString::fromUtf8(k.al_salir));
    }
}

TEST(CajaMonto, ConSignoYSinTocar)
{
    CajaMonto negativa(nullptr, true);
    QTest::keyClicks(&negativa, QStringLiteral("-1.500,25"));
    EXPECT_EQ(negativa.monto(), -1500.25_d);

    // A box the clerk did not change keeps what the window wrote in it.
    QWidget ventana;
    CajaMonto* caja = crear_caja_numero(&ventana, "txtMonto", QStringLiteral("0,00"));
    EXPECT_EQ(caja->objectName(), "txtMonto");
    EXPECT_EQ(caja->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    salir_de(caja);
    EXPECT_EQ(caja->text(), "0,00");
    caja->poner_monto(2750.4_d);
    EXPECT_EQ(caja->text(), "2750,4");
}
