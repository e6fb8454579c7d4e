#pragma once
// The ledger-account code boxes of the accounting windows: leaving one for
// another control shows the code's description beside it.
class QEvent;
class QLineEdit;

// Whether the event takes the focus from the box to another control of the
// same window (not to another window or a popup).
bool deja_la_caja(const QEvent* evento);

// Shows in `descripcion` the description of the code in `codigo`
// (descripcion_cuenta: "NO ESPECIFICADA" for a code the chart lacks); an
// empty code changes nothing. True when it was shown; a failed look-up
// shows the warning box.
bool mostrar_descripcion_cuenta(const QLineEdit* codigo, QLineEdit* descripcion);
