#pragma once
// The hand-over of a worker to the liquidation window, as the benefit
// windows make it from their liquidation frame.
#include <QDate>
#include <QString>

// What the liquidation window ("FrmLiquidacion") is handed: the worker's
// code and name as the sender shows them, the worker (his code as a whole
// number, 0 when it is none) and the liquidation date. It starts a new
// liquidation, or reopens the worker's liquidation saved for that date.
struct SeleccionLiquidacion {
    QString codigo;
    QString nombre;
    int id_trabajador = 0;
    QDate fecha;
};

// Opens "FrmLiquidacion" by name (its menu right checked, one instance)
// handed that selection: the window reopens the worker's liquidation saved
// for that egress date, or starts a new one and loads the worker for the
// reason "Por Renuncia Trabajador" and that egress date, whether it was
// open or not. No use is counted. False when it did not open.
bool seleccion_liquidacion(const QString& codigo, const QString& nombre, const QDate& fecha);
