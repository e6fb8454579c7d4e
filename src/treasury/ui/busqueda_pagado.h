#pragma once
// The payee of a payment chosen from what there is: the search window on
// the payees of a kind (clients, suppliers, workers, "Otros":
// busqueda_tipo_beneficiario) and the name the code gives. The movement
// window and the payroll payment window share them.
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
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
// empties it (with `conservar_escrito`, the name typed stays); a code that
// cannot be looked up (no number where a number goes, a failed read)
// leaves it as it was, for the payment's check to name.
void nombrar_pagado(int tipo, const QLineEdit* codigo, QLineEdit* nombre, bool conservar_escrito = false);
