/*
 * Adds payment-form descriptions to a combo box through a delegate for the open list and tooltips
 * for the rest, leaving the item text alone so that readers of the box still get the bare code.
 */
#include "treasury/ui/lista_formas_pago.h"

#include <QComboBox>
#include <QStyledItemDelegate>

#include "treasury/formas_pago.h"

namespace {

// The open list's entries: the code and its description.
class DelegadoFormaPago : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A code without a description is shown alone, in the default way.
    QString displayText(const QVariant& valor, const QLocale& locale) const override
    {
        const QString codigo = valor.toString();
        const QString descripcion = descripcion_forma_pago(codigo);
        return descripcion.isEmpty() ? QStyledItemDelegate::displayText(valor, locale)
                                     : codigo + QStringLiteral("  ") + descripcion;
    }
};

void nombrar_elegida(QComboBox* combo)
{
    combo->setToolTip(descripcion_forma_pago(combo->currentText()));
}

}  // namespace

void describir_formas_pago(QComboBox* combo)
{
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemData(i, descripcion_forma_pago(combo->itemText(i)), Qt::ToolTipRole);
    // With the combo as parent, the delegate is freed along with it.
    combo->setItemDelegate(new DelegadoFormaPago(combo));
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { nombrar_elegida(combo); });
    // The signal reports later changes only, so the entry already selected is named here.
    nombrar_elegida(combo);
}
