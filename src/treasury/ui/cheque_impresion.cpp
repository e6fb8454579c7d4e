/*
 * Prints a cheque by building its sheet with armar_cheque(), checking that the amounts fit and
 * only then opening the painter. recorrer_hoja() is the one place that works out where a text
 * falls; pintar_cheque() and monto_fuera_de_hoja() both go through it, so what is measured is what
 * is painted. Positions are kept in millimetres and become device pixels only when drawn. A change
 * to anchors, tabs or the pen belongs in recorrer_hoja(), or the check and the print would
 * disagree.
 */
#include "treasury/ui/cheque_impresion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <functional>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"

namespace {

// Tabs as blanks up to the next stop of eight characters.
QString sin_tabuladores(const QString& texto)
{
    QString salida;
    for (const QChar ch : texto) {
        if (ch == QLatin1Char('\t')) {
            // At least one blank goes in, then more up to a multiple of eight: after "ab" a tab
            // adds six blanks, and after eight characters it adds eight, reaching 16.
            do
                salida += QLatin1Char(' ');
            while (salida.size() % 8 != 0);
        } else {
            salida += ch;
        }
    }
    return salida;
}

// Paints the sheet on a device of the given page size; the failure in `error`.
bool imprimir_en(QPagedPaintDevice& dispositivo, const DatosCheque& datos, QString& error)
{
    const double ancho = dispositivo.pageLayout().paintRect(QPageLayout::Millimeter).width();
    // The session's company and user are written on a copy, so the caller's data stays as it was.
    DatosCheque completos = datos;
    const Sesion& s = sesion();
    completos.empresa = s.empresa.empresa_razon_social;
    completos.direccion = s.empresa.empresa_direccion;
    completos.telefonos = s.empresa.empresa_telefonos_texto;
    completos.usuario = s.usuario_actual;
    const auto hoja = armar_cheque(conexion(), completos, ancho);
    if (!hoja) {
        error = hoja.error().mensaje();
        return false;
    }
    // An amount is printed whole or the cheque not at all.
    if (const QString fuera = monto_fuera_de_hoja(dispositivo, *hoja, fuente_cheque()); !fuera.isEmpty()) {
        error = QStringLiteral("El monto «") + fuera +
                QStringLiteral("» saldría cortado con el formato de cheque de la cuenta ") +
                datos.codigo_cuenta.trimmed() +
                QStringLiteral(
                    ": ajústelo con «Conf .Chequera» de la cuenta en Cuentas Bancarias. No se imprimió el "
                    "cheque.");
        return false;
    }
    QPainter pintor;
    // begin() starts the print job, so the checks that can refuse the cheque come before it and
    // leave no job behind.
    if (!pintor.begin(&dispositivo)) {
        error = QStringLiteral("No se pudo iniciar la impresión del cheque");
        return false;
    }
    pintar_cheque(pintor, dispositivo, *hoja, fuente_cheque());
    // Ended here rather than by the destructor, so that a failure to finish reaches the caller.
    if (!pintor.end()) {
        error = QStringLiteral("No se pudo terminar la impresión del cheque");
        return false;
    }
    return true;
}

}  // namespace

QString fuente_cheque()
{
    return leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Impresion"), QStringLiteral("FuenteCheque"),
                       QStringLiteral("FreeMono"));
}

namespace {

// Each text of the sheet where it prints: its font, its left edge and top
// in millimetres and its width, the pen's rule applied; each rule as it is.
void recorrer_hoja(
    const QPagedPaintDevice& dispositivo, const HojaCheque& hoja, const QString& familia,
    const std::function<void(const OperacionCheque&, const QFont&, double x, double y, double ancho)>& texto,
    const std::function<void(const OperacionCheque&)>& regla)
{
    // QFontMetricsF takes a non-const device; it is only measured on, to get widths at the
    // printer's resolution and not the screen's.
    auto* medida = const_cast<QPagedPaintDevice*>(&dispositivo);
    // Pixels per millimetre: 600 dpi gives 600 / 25.4, about 23.6.
    const double px_x = dispositivo.logicalDpiX() / 25.4;
    const double px_y = dispositivo.logicalDpiY() / 25.4;
    double pluma_x = 0;
    double pluma_y = 0;
    for (const OperacionCheque& op : hoja.operaciones) {
        // A rule neither uses nor moves the pen, so the text after it continues from the previous
        // text.
        if (op.tipo == OperacionCheque::Tipo::Regla) {
            regla(op);
            continue;
        }
        QFont fuente(familia);
        fuente.setStyleHint(QFont::TypeWriter);
        fuente.setPointSizeF(op.tamano);
        const QFontMetricsF metricas(fuente, medida);
        const double ancho = metricas.horizontalAdvance(sin_tabuladores(op.texto)) / px_x;
        double x = op.x.value_or(pluma_x);
        const double y = op.y.value_or(pluma_y);
        // With x = 100 and a text 30 mm wide, the left edge becomes 100 for ArribaIzquierda, 70
        // for BordeDerecho, 130 for TrasSuAncho and 85 for Centrado.
        switch (op.ancla) {
            case AnclaCheque::ArribaIzquierda:
                break;
            case AnclaCheque::BordeDerecho:
                x -= ancho;
                break;
            case AnclaCheque::TrasSuAncho:
                x += ancho;
                break;
            case AnclaCheque::Centrado:
                x -= ancho / 2;
                break;
        }
        texto(op, fuente, x, y, ancho);
        pluma_x = 0;
        // The next line counts from this text's own y, given or inherited: a text at 20 mm with 4
        // mm of line spacing leaves the pen at 24.
        pluma_y = y + metricas.lineSpacing() / px_y;
    }
}

}  // namespace

void pintar_cheque(QPainter& pintor, const QPagedPaintDevice& dispositivo, const HojaCheque& hoja,
                   const QString& familia)
{
    const double px_x = dispositivo.logicalDpiX() / 25.4;
    const double px_y = dispositivo.logicalDpiY() / 25.4;
    auto* medida = const_cast<QPagedPaintDevice*>(&dispositivo);
    QPen punteada(Qt::black);
    punteada.setStyle(Qt::DotLine);
    recorrer_hoja(
        dispositivo, hoja, familia,
        [&](const OperacionCheque& op, const QFont& fuente, double x, double y, double) {
            pintor.setFont(fuente);
            pintor.setPen(QPen(Qt::black));
            // drawText() takes the baseline while y is the top of the text, so the ascent is
            // added, measured on the same device.
            pintor.drawText(QPointF(x * px_x, y * px_y + QFontMetricsF(fuente, medida).ascent()),
                            sin_tabuladores(op.texto));
        },
        [&](const OperacionCheque& op) {
            pintor.setPen(punteada);
            // A missing start coordinate of a rule means 0, not the pen's position as it does for
            // texts.
            pintor.drawLine(QPointF(op.x.value_or(0) * px_x, op.y.value_or(0) * px_y),
                            QPointF(op.x2 * px_x, op.y2 * px_y));
        });
}

QString monto_fuera_de_hoja(const QPagedPaintDevice& dispositivo, const HojaCheque& hoja, const QString& familia)
{
    const double ancho_hoja = dispositivo.pageLayout().paintRect(QPageLayout::Millimeter).width();
    QString fuera;
    recorrer_hoja(
        dispositivo, hoja, familia,
        [&](const OperacionCheque& op, const QFont&, double x, double, double ancho) {
            // On a 200 mm sheet an amount at x = 180 and 25 mm wide ends at 205 and is reported.
            // Texts not marked as amounts may overrun without stopping the print.
            if (fuera.isEmpty() && op.monto && (x < 0 || x + ancho > ancho_hoja))
                fuera = op.texto.trimmed();
        },
        [](const OperacionCheque&) {});
    return fuera;
}

bool imprimir_cheque(const DatosCheque& datos, QString& error)
{
    QPrinter& impresora = impresora_plataforma();
    // Set before imprimir_en() reads the printable width, on which both the layout and the amount
    // check depend.
    impresora.setPageSize(QPageSize(QPageSize::Letter));
    return imprimir_en(impresora, datos, error);
}
