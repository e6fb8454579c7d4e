#pragma once
// Updating a recorded movement from the movement window's model: the checks
// (the date after the last closing journal entry, a payee, the linked
// movement not accounted and of one line at most), then in one write
// transaction the egress voucher a cheque expense lacks, the header (only
// while the movement is not accounted), the cheque-book mark, the lines
// replaced, the linked movement's line at the new total, the
// financial-transactions tax when a rate applies, and the audit row. Any
// failure rolls everything back, the voucher counter included, and the
// model keeps the voucher it had.
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "treasury/edicion_movimiento.h"

class Conexion;

// The financial-transactions tax an expense's update offers: a rate above
// 0 (percent) from a start date (none: always).
struct TasaTransaccionesMovimiento {
    Decimal tasa;
    QDate desde;
};

struct ResultadoActualizacion {
    bool hecho = false;
    // What to show: the refusal or failure in the warning box, or
    // "Proceso Completado" in the information box.
    QString aviso;
};

inline const QString aviso_proceso_completado = QStringLiteral("Proceso Completado");

// Updates the movement `m.mov_actual` of its kind. On success the model's
// voucher is the one written (a cheque expense's new one included).
// `usuario` signs a tax movement.
ResultadoActualizacion actualizar_movimiento(Conexion& c, ModeloMovimiento& m, const QString& usuario,
                                             const TasaTransaccionesMovimiento& impuesto = {});
