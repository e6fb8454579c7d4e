#pragma once
// The hand-over of a worker to the liquidation window, as the benefit
// windows make it from their liquidation frame.
#include <QDate>
#include <QString>

// What the liquidation window ("FrmLiquidacion") is handed with its
// worker: the worker's code and name as the sender shows them.
struct SeleccionLiquidacion {
    QString codigo;
    QString nombre;
};

// Sets the session's liquidation date to `fecha`, a new liquidation
// (id_liquidacion_sel 0) and the current worker (his code as a whole
// number, 0 when it is none), then opens "FrmLiquidacion" by name (its
// menu right checked, one instance): the window loads the worker for the
// reason "Por Renuncia Trabajador" and that egress date, whether it was
// open or not. No use is counted. False when it did not open.
bool seleccion_liquidacion(const QString& codigo, const QString& nombre, const QDate& fecha);
