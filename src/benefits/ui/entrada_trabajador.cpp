#include "benefits/ui/entrada_trabajador.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "benefits/cuadro_prestaciones.h"

QString dos_digitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void llenar_meses(QComboBox* desde, QComboBox* hasta)
{
    for (int m = 1; m <= 12; ++m) {
        desde->addItem(dos_digitos(m));
        hasta->addItem(dos_digitos(m));
    }
}

bool segun_anios_tasa(QComboBox* desde, QComboBox* hasta, std::initializer_list<QWidget*> botones)
{
    for (QComboBox* c : {desde, hasta})
        c->setToolTip(c->count() == 0 ? aviso_sin_anios_tasa() : QString());
    const bool hay = desde->count() > 0 && hasta->count() > 0;
    for (QWidget* b : botones) {
        if (!hay && b->isEnabled()) {
            b->setEnabled(false);
            b->setToolTip(aviso_sin_anios_tasa());
        }
    }
    return hay;
}

void elegir_mes_anio(QComboBox* mes, QComboBox* anio, const QDate& fecha)
{
    if (!fecha.isValid())
        return;
    if (const int i = mes->findText(dos_digitos(fecha.month())); i >= 0)
        mes->setCurrentIndex(i);
    if (const int i = anio->findText(QString::number(fecha.year())); i >= 0)
        anio->setCurrentIndex(i);
}

bool enter_en_codigo(QObject* objeto, QEvent* evento, const QLineEdit* codigo)
{
    if (objeto != codigo || evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    return (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !codigo->text().isEmpty();
}
