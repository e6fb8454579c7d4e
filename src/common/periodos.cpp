/*
 * Writes and reads the text of period entries, and works out the dates and months that windows
 * start from. The text is the only link between the two sides: entrada_periodo lays it out in
 * fixed widths and leer_periodo cuts it by position, so a change to one needs the same change in
 * the other.
 */
#include "common/periodos.h"

#include "common/fechas.h"
#include "common/formato.h"
#include "common/listas.h"

namespace {
QString fecha_o_blancos(const QDate& fecha)
{
    return fecha.isValid() ? fecha_visible(fecha) : QString(10, QLatin1Char(' '));
}
}  // namespace

QString entrada_periodo(const QDate& desde, const QDate& hasta)
{
    return fecha_o_blancos(desde) + QStringLiteral("  Al  ") + fecha_o_blancos(hasta);
}

bool leer_periodo(const QString& entrada, QDate& desde, QDate& hasta)
{
    // Trimming also eats the blanks of a missing start, yet the cut holds: "Al  15/03/2024" gives
    // "Al  15/03/", which is no date, and "15/03/2024".
    const QString t = entrada.trimmed();
    const QDate a = leer_fecha_visible(t.left(10));
    const QDate b = leer_fecha_visible(t.right(10));
    if (a.isValid())
        desde = a;
    if (b.isValid())
        hasta = b;
    return a.isValid() || b.isValid();
}

void asignar_periodo(const ControlLista& combo, QDate& desde, QDate& hasta)
{
    if (combo.cantidad() == 0 || combo.indice() < 0)
        return;
    leer_periodo(combo.texto(combo.indice()), desde, hasta);
}

int indice_periodo_siguiente(const ControlLista& combo, const QDate& tras)
{
    for (int i = 0; i < combo.cantidad(); ++i) {
        // Fresh for each entry, because leer_periodo leaves a variable alone when its piece is no
        // date; a start from an earlier entry would otherwise carry over.
        QDate desde;
        QDate hasta;
        // The start is tested on its own, as leer_periodo also answers true for an entry with only
        // an end.
        if (leer_periodo(combo.texto(i), desde, hasta) && desde.isValid() && desde > tras)
            return i;
    }
    return -1;
}

QString aviso_sin_periodo_siguiente(const QString& proceso, const QDate& tras)
{
    return QStringLiteral("No hay otro período abierto en el calendario de ") + proceso.trimmed() +
           QStringLiteral(" después del ") + tras.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(": créelo con el botón \"...\" antes de la próxima pre-nómina");
}

void cargar_meses(ControlLista& combo, const QString& primera, const QDate& hoy)
{
    combo.limpiar();
    combo.agregar(primera, 0);
    for (int m = 1; m <= 12; ++m)
        combo.agregar(nombre_mes(m), m);
    // `primera` holds position 0, so position and month number agree: March selects 2, January 12.
    combo.seleccionar(hoy.month() == 1 ? 12 : hoy.month() - 1);
}

void fijar_rango_fechas(QDate& desde, QDate& hasta, int modo, const QDate& hoy)
{
    if (!desde.isValid() || !hasta.isValid()) {
        desde = hoy;
        hasta = hoy;
    }
    switch (modo) {
        case rango_hoy:
            desde = hoy;
            hasta = desde;
            break;
        case rango_mes_anterior:
            // The end is taken from the start just moved: 15/03/2024 gives 01/02/2024 and then
            // 29/02/2024.
            desde = primer_dia_mes(sumar_meses(primer_dia_mes(desde), -1));
            hasta = ultimo_dia_mes(desde);
            break;
        case rango_mes_siguiente:
            desde = primer_dia_mes(sumar_meses(primer_dia_mes(desde), 1));
            hasta = ultimo_dia_mes(desde);
            break;
        default:
            break;
    }
}
