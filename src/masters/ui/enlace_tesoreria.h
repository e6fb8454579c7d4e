#pragma once
// Opening a recorded treasury movement from a room that does not see the
// treasury's windows (the worker's payments tab): the treasury's window
// registration installs the opener; until then nothing opens and the
// caller keeps its command disabled.
#include <QtGlobal>
#include <functional>

class QWidget;

using AbridorMovimientoRegistrado = std::function<void(bool ingreso, qint64 id_mov, QWidget* padre)>;

// Installs the opener (an empty one withdraws it).
void instalar_abridor_movimiento(AbridorMovimientoRegistrado abridor);
bool hay_abridor_movimiento();
// Shows the income (or expense) movement of that id modally; false when no
// opener is installed.
bool ver_movimiento_registrado(bool ingreso, qint64 id_mov, QWidget* padre);
