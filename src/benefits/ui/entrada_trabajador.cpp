/*
 * Helpers that fill and move the month and year lists of a report window and react to the chosen
 * worker. Months are matched by their two-digit text, so the lists must be filled with the same
 * dos_digitos that later searches them. The start month is read back from the lists as "MM/yyyy",
 * compared with the hire month, and moved through elegir_mes_anio when it is too early.
 */
#include "benefits/ui/entrada_trabajador.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "benefits/cuadro_prestaciones.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/fechas.h"
#include "common/formato.h"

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
    // A list that holds years gets its tooltip cleared, so an earlier warning does not linger.
    for (QComboBox* c : {desde, hasta})
        c->setToolTip(c->count() == 0 ? aviso_sin_anios_tasa() : QString());
    const bool hay = desde->count() > 0 && hasta->count() > 0;
    for (QWidget* b : botones) {
        // Buttons are only ever disabled here; once the lists have years, enabling them again is
        // up to the caller.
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
    // Month and year are set independently: a year absent from the list still lets the month
    // change.
    if (const int i = mes->findText(dos_digitos(fecha.month())); i >= 0)
        mes->setCurrentIndex(i);
    if (const int i = anio->findText(QString::number(fecha.year())); i >= 0)
        anio->setCurrentIndex(i);
}

QString desde_tras_ingreso(QComboBox* mes, QComboBox* anio, const QComboBox* mes_hasta, const QComboBox* anio_hasta,
                           const QString& nombre, const QDate& ingreso)
{
    const auto texto_mes = [](const QComboBox* m, const QComboBox* a) {
        return m->currentText() + QLatin1Char('/') + a->currentText();
    };
    const QDate mes_ingreso = primer_dia_mes(ingreso);
    const QString antes = texto_mes(mes, anio);
    const QDate desde = mes_de_texto(antes);
    // Both sides are first days, so a hire on 20/03/2024 leaves "03/2024" alone and moves
    // "02/2024". An unreadable start or an invalid hire date also changes nothing.
    if (!mes_ingreso.isValid() || !desde.isValid() || desde >= mes_ingreso)
        return {};
    const QString porque = QStringLiteral("%1 es anterior al mes de ingreso de %2 (ingresó el %3)")
                               .arg(antes, nombre, fecha_visible(ingreso));
    // Checked before touching either list, since elegir_mes_anio would otherwise change the month
    // and keep the old year.
    if (anio->findText(QString::number(mes_ingreso.year())) < 0)
        return QStringLiteral("«Desde:» quedó en %1: ").arg(antes) + porque +
               QStringLiteral(", pero el año %1 no está en la lista de años de la tabla de tasas.")
                   .arg(mes_ingreso.year());
    elegir_mes_anio(mes, anio, mes_ingreso);
    QString texto =
        QStringLiteral("«Desde:» pasó de %1 a %2: ").arg(antes, texto_mes(mes, anio)) + porque + QLatin1Char('.');
    // The end month is only reported, not moved; the clerk has to choose it.
    const QString hasta = texto_mes(mes_hasta, anio_hasta);
    if (mes_de_texto(hasta) < mes_ingreso)
        texto += QStringLiteral(" «Hasta:» (%1) queda antes de él: elija el mes final.").arg(hasta);
    return texto;
}

bool enter_en_codigo(QObject* objeto, QEvent* evento, const QLineEdit* codigo)
{
    // The event type must be tested before the cast below, which is valid only for key events.
    if (objeto != codigo || evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    return (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !codigo->text().isEmpty();
}
