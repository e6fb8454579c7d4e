#pragma once
// The payee of a payment chosen from what there is: the search window on
// the payees of a kind (clients, suppliers, workers, "Otros":
// busqueda_tipo_beneficiario), the name the code gives, and the payee's
// boxes of a window wired alike wherever a payee is chosen (CajasPagado):
// the movement window and the payment dialogs it serves, the payroll
// payment, the opening balances.
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QEvent;
class QLineEdit;
class QObject;
class QWidget;

// The payee kinds as the windows list them ("Clientes" .. "Otros"), the
// kind's index its row; `tipo` chosen.
void llenar_tipos_pagado(QComboBox* lista, int tipo);

// Shows the search window on the payees of the kind from the text; the
// code chosen in the kind's form (a client's type letter, a blank and his
// code: "J 30123"), none when it was left.
std::optional<QString> elegir_pagado(int tipo, const QString& texto, QWidget* padre = nullptr);

// The name of the payee of the kind whose code `codigo` holds into
// `nombre` (nombre_por_tipo_beneficiario): a code that names nobody
// empties it; a code that cannot be looked up (no number where a number
// goes, a failed read) leaves it as it was, for the payment's check to
// name.
void nombrar_pagado(int tipo, const QLineEdit* codigo, QLineEdit* nombre);

// What the code box says of itself (its tooltip, and the status bar's hint
// where the window has one).
inline const QString ayuda_codigo_pagado = QStringLiteral(
    "Coloque el código o parte del nombre, Enter o F4 para ver el catálogo, F5 para registrar un beneficiario");

// A window's payee boxes: the kind, the code and the name.
//
// - The code box takes a code of the kind or part of a name. Enter or F4
//   searches (eleccion_pagado.h): a code, or an empty box, lists every
//   payee of the kind, part of a name those whose name holds it; leaving
//   the box with part of a name searches as well, and with a code shows
//   the payee's name. F5 opens the payees editor.
// - A search that would list nobody says so and offers the payees editor.
// - A payee registered in the editor is the one chosen at once, of kind
//   «Otros».
// - The name box is the name of the code: what is typed in it is searched
//   for (Enter, F4 or leaving it); a search left without a choice puts the
//   code's name back.
//
// The window hands the boxes' events to filtrar() from its event filter
// (installed on both boxes) and connects its "Beneficiario:" link, if it
// has one, to buscar().
class CajasPagado {
public:
    CajasPagado(QComboBox* tipo, QLineEdit* codigo, QLineEdit* nombre, QWidget* ventana);

    // Run after a payee is chosen (the window moves the focus on).
    std::function<void()> al_elegir;
    // A search left without a choice empties the code box (else it keeps
    // what was typed, for the payment's check to name).
    bool vaciar_sin_eleccion = false;
    // Shows the hint when the code box takes the focus (a status bar).
    std::function<void(const QString&)> mostrar_ayuda;

    // The search from the code box (Enter, F4, the link).
    void buscar();
    // F5: the payees editor; a payee registered there is chosen.
    void registrar();
    // Leaving the code box: part of a name searches, a code is named.
    void salir_codigo();
    // The boxes' events; true when taken.
    bool filtrar(const QObject* objeto, const QEvent* evento);

private:
    int tipo() const;
    // The search from the filter, from the name box or the code box.
    void buscar_desde(const QString& filtro, bool desde_nombre);
    void poner(int tipo, const QString& codigo);
    void sin_eleccion(bool desde_nombre);
    void nombrar();

    QComboBox* tipo_;
    QLineEdit* codigo_;
    QLineEdit* nombre_;
    QWidget* ventana_;
    // The name box holds what the clerk typed, not yet searched for.
    bool nombre_escrito_ = false;
};
