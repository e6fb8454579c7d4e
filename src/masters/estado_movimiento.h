#pragma once
// The status of a recorded treasury movement (the status column of enc_cxp
// and enc_cxc) as the treasury's annulment writes it, for every room that
// tells an annulled movement from a standing one: the treasury itself and
// the rooms below it that list a worker's movements. An annulled movement
// keeps its row, its numbers and its date; its lines are at 0.
#include <QString>

inline const QString estado_movimiento_anulado = QStringLiteral("ANULADO");

// Whether the status read from the row is the annulment's, whatever its
// case and surrounding blanks.
bool movimiento_anulado(const QString& status);
