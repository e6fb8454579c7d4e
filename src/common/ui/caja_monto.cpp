#include "common/ui/caja_monto.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "common/formato.h"

CajaMonto::CajaMonto(QWidget* padre, bool con_signo) : QLineEdit(padre), con_signo_(con_signo)
{
    setAlignment(Qt::AlignRight);
    // A "-" typed stays in sight whatever the field takes: dropping it would
    // leave on screen an amount the clerk did not type.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), this));
}

std::optional<Decimal> CajaMonto::monto() const
{
    return numero_escrito(text());
}

void CajaMonto::poner_monto(const Decimal& valor)
{
    setText(numero_en_caja(valor));
}

void CajaMonto::focusOutEvent(QFocusEvent* e)
{
    // A pop-up or another window taking the focus is no leaving.
    const bool sale = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (sale && isModified() && !isReadOnly()) {
        if (const std::optional<Decimal> v = monto())
            poner_monto(*v);
    }
    QLineEdit::focusOutEvent(e);
}
