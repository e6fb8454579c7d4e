#pragma once
// The cheque layout editor's rules (FrmCheque): the two built-in presets,
// the text a box shows for a stored value and the save of the whole layout
// of the window's account. The layout itself, with its columns, is the one
// the cheque printer reads (treasury/cheque.h).
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

#include "treasury/cheque.h"

struct Contexto;

// The menu item whose rights the bank-account windows ask ("Cuentas
// Bancarias"), whatever item was tested last.
inline const QString menu_ventanas_cuenta_bancaria = QStringLiteral("11.004.006");
// The module the audit rows of the treasury windows carry.
inline const QString modulo_movimientos = QStringLiteral("Movimientos");

enum class FormatoPredeterminado { MediaCarta, Carta };

// The values a preset puts into the boxes: (column, value) for the 35
// position columns it fills; the entity, account-number, payee and date
// pairs and the switches are not among them.
const std::vector<std::pair<QString, int>>& valores_formato_predeterminado(FormatoPredeterminado formato);

// What a box shows for a stored position: the number as the office writes
// it ("12,5", "145"), "0" for Null.
QString texto_posicion_cheque(std::optional<double> valor);

// The layout from the editor's boxes: each column's text as typed (a
// switch's "-1" or "0"), read as the office writes numbers. Refused with
// the reason when a box is missing, empty or holds no number ("Cada
// posición del cheque es un número (por ejemplo 12,5): «abc» no lo es").
Resultado<FormatoCheque> formato_de_textos(const QHash<QString, QString>& textos);

// "Configuración de Cheques cuenta " + the account.
QString titulo_configuracion_cheque(const QString& cuenta);

struct [[nodiscard]] ResultadoConfiguracionCheque {
    // Stored, or why nothing was stored.
    Resultado<void> estado;
    QString columna;  // the box that holds no number (when refused for it)
};

// "Guardar": refused without the right to change on "Cuentas Bancarias"
// (or with its read-only flag); the boxes' texts read (formato_de_textos);
// then the 46 columns of the account in one statement and the audit row
// "Modificó  " + the window's caption. An account code that matches no row
// stores nothing and writes no audit row.
ResultadoConfiguracionCheque guardar_configuracion_cheque(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                                          const QHash<QString, QString>& textos);
