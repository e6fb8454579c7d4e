#pragma once
// The payment forms of a treasury movement (tipo_mov) as the lists offer
// them: the code stored, and what it stands for, which the lists show
// beside it.
#include <QString>
#include <QStringList>

// The movement window's codes, in its list's order.
QStringList codigos_forma_pago();
// What a code stands for ("EF" "Efectivo", "ZE" "Zelle"); empty for a code
// not in the list.
QString descripcion_forma_pago(const QString& codigo);
