// The payment forms' lists say what each code stands for, while the box
// keeps the code the movement stores.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>
#include <QStyledItemDelegate>

#include "treasury/formas_pago.h"
#include "treasury/ui/lista_formas_pago.h"

// Fills a combo box with the payment codes, has them described, and checks that descriptions reach
// the tooltips and the drop-down list while the box's own text stays the bare code.
TEST(FormasPago, LaListaDiceQueEsCadaCodigo)
{
    QComboBox c;
    c.addItems(codigos_forma_pago());
    describir_formas_pago(&c);
    ASSERT_EQ(c.count(), 14);
    for (int i = 0; i < c.count(); ++i)
        EXPECT_FALSE(c.itemData(i, Qt::ToolTipRole).toString().isEmpty()) << c.itemText(i).toStdString();
    const auto* delegado = qobject_cast<QStyledItemDelegate*>(c.itemDelegate());
    ASSERT_TRUE(delegado);
    // Only the delegate joins code and description; the item keeps "PM".
    EXPECT_EQ(delegado->displayText(QStringLiteral("PM"), QLocale()), QStringLiteral("PM  Pago móvil"));
    // An unknown code is shown unchanged.
    EXPECT_EQ(delegado->displayText(QStringLiteral("XX"), QLocale()), QStringLiteral("XX"));
    c.setCurrentText(QStringLiteral("ZE"));
    EXPECT_EQ(c.currentText(), QStringLiteral("ZE"));
    EXPECT_EQ(c.toolTip(), QStringLiteral("Zelle"));
    // Blanks and case are ignored: " ef " finds EF.
    EXPECT_EQ(descripcion_forma_pago(QStringLiteral(" ef ")), QStringLiteral("Efectivo"));
    EXPECT_TRUE(descripcion_forma_pago(QStringLiteral("XX")).isEmpty());
}
