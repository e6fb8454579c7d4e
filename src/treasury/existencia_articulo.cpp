/*
 * Computes a stock figure by summing signed movement quantities with one statement that grows with
 * the filters given. Each filter appends its condition and its values together, and
 * sumar_decimales then runs the finished text and adds the rows at five decimals. The quantity
 * column is spliced into the text, so it must pass a pattern before the statement is built.
 */
#include "treasury/existencia_articulo.h"

#include <QRegularExpression>
#include <QVariantList>

#include "bd/conexion.h"
#include "bd/datos.h"

namespace {
// det_mov_inv.mid_cantidad is a double(15,5).
constexpr int escala_cantidad = 5;
}  // namespace

Resultado<Decimal> existencia_articulo(Conexion& c, const QString& articulo, const QDate& fecha, int almacen,
                                       int ubicacion, QString& lote, int orden, int movimiento, const QString& cantidad,
                                       int campus)
{
    // One identifier, or two joined by a dot: "dmi.mid_cantidad" passes and "a+b" does not. A
    // column name cannot be bound as a parameter.
    static const QRegularExpression columna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    // Done before the lot filter is decided, so that the word is not looked for as a lot.
    if (lote.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        lote.clear();
    if (!columna.match(cantidad).hasMatch())
        return Fallo::regla(QStringLiteral("Expresión de cantidad no válida: ") + cantidad);
    const Dialecto& d = c.dialecto();
    // Each line signed by its movement's kind (1 in, -1 out), added exactly.
    QString sql = QStringLiteral(
                      "select emi.mi_tipo_mov*%1 "
                      "from alm_art as alm inner join (ubicacion as ubic inner join "
                      "(enc_mov_inv as emi inner join det_mov_inv as dmi "
                      "on emi.mi_cod_alm=dmi.mid_cod_alm and emi.mi_id=dmi.mid_id_mov "
                      "and emi.mi_tipo_mov=dmi.mid_tipo_mov) "
                      "on dmi.mid_id_ubicacion=ubic.id_ubicacion) on alm.id_alm=emi.mi_cod_alm "
                      "where dmi.mid_cod_art=? and emi.mi_fecha<=? and emi.mi_confirmado=?")
                      .arg(cantidad);
    // Placeholders are positional: values must be appended in the order of their marks in the
    // text.
    QVariantList valores{articulo, fecha, d.valor_verdadero};
    if (almacen > 0) {
        sql += QStringLiteral(" and emi.mi_cod_alm=?");
        valores << almacen;
    }
    if (campus > 0) {
        sql += QStringLiteral(" and alm.campus=?");
        valores << campus;
    }
    if (ubicacion > 0) {
        sql += QStringLiteral(" and dmi.mid_id_ubicacion=?");
        valores << ubicacion;
    }
    if (!lote.isEmpty()) {
        sql += QStringLiteral(" and dmi.mid_nro_lote=?");
        valores << lote;
    }
    if (orden > 0) {
        sql += QStringLiteral(" and emi.mi_nro_op=?");
        valores << orden;
    }
    if (movimiento > 0) {
        // With movement 50, entry 49 counts and entry 51 does not, while exits 49 and 51 both
        // count and exit 50 is left out.
        sql += QStringLiteral(" and ((emi.mi_id<? and emi.mi_tipo_mov=1) or (emi.mi_id<>? and emi.mi_tipo_mov=-1))");
        valores << movimiento << movimiento;
    }
    return sumar_decimales(c, sql, valores, escala_cantidad);
}
