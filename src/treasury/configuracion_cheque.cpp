/*
 * Holds the rules behind the cheque layout editor: preset values, the conversion between stored
 * positions and box texts, and the save. guardar_configuracion_cheque checks the right to change,
 * turns the texts into a layout with formato_de_textos, stores it for the account and only then
 * writes the audit row. Each step ends the save when it fails, so nothing is stored from a layout
 * that could be read only in part. Reading and locating a bad box both walk
 * columnas_formato_cheque in the same order.
 */
#include "treasury/configuracion_cheque.h"

#include "bd/conexion.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/permisos.h"

// Both lists are built on the first call and live until the program ends, so the returned
// reference can be kept. Any value other than Carta gets the half-letter list.
const std::vector<std::pair<QString, int>>& valores_formato_predeterminado(FormatoPredeterminado formato)
{
    // Column, half-letter value, letter value.
    struct Fila {
        const char* columna;
        int media_carta;
        int carta;
    };
    // Static, so the lambda below can use it without capturing it. Each row gives half-letter
    // first, then letter: pos_monto_ch_x is 140 on the one and 145 on the other.
    static const Fila filas[] = {
        {"pos_monto_ch_x", 140, 145},
        {"pos_monto_ch_y", 27, 10},
        {"pos_benef_ch_x", 40, 35},
        {"pos_benef_ch_y", 41, 23},
        {"pos_monto_ch_lt_x", 40, 35},
        {"pos_monto_ch_lt_y", 46, 30},
        {"pos_dia_mes_ch_x", 40, 60},
        {"pos_dia_mes_ch_y", 58, 42},
        {"pos_ano_ch_x", 73, 90},
        {"pos_ano_ch_y", 58, 42},
        {"pos_lugar_ch_x", 20, 20},
        {"pos_lugar_ch_y", 58, 42},
        {"pos_descrip_ch_x", 40, 40},
        {"pos_descrip_ch_y", 110, 159},
        {"pos_descrip_monto_ch_x", 170, 155},
        {"pos_descrip_monto_ch_y", 110, 159},
        {"pos_lineas", 5, 5},
        {"pos_total_importe_ch_x", 155, 175},
        {"pos_total_importe_ch_y", 150, 200},
        {"pos_numero_ch_x", 32, 32},
        {"pos_numero_ch_y", 159, 117},
        {"pos_banco_ch_x", 62, 75},
        {"pos_banco_ch_y", 159, 117},
        {"pos_cta_emp_x", 0, 25},
        {"pos_cta_emp_y", 0, 110},
        {"pos_cta_end_x", 0, 76},
        {"pos_cta_end_y", 0, 65},
        {"pos_comp_ch_x", 155, 155},
        {"pos_cta_ch_y", 110, 159},
        {"pos_cta_ch_x", 20, 20},
        {"pos_concepto_y", 0, 130},
        {"pos_concepto_x", 0, 25},
        {"pos_impreso_y", 0, 0},
        {"pos_impreso_x", 0, 0},
        {"pos_comp_ch_y", 103, 117},
    };
    static const auto armar = [](bool carta) {
        std::vector<std::pair<QString, int>> v;
        for (const Fila& f : filas)
            v.emplace_back(QLatin1String(f.columna), carta ? f.carta : f.media_carta);
        return v;
    };
    static const std::vector<std::pair<QString, int>> media_carta = armar(false);
    static const std::vector<std::pair<QString, int>> carta = armar(true);
    return formato == FormatoPredeterminado::Carta ? carta : media_carta;
}

QString texto_posicion_cheque(std::optional<double> valor)
{
    // An empty position shows as a number because formato_de_textos refuses an empty box; a layout
    // with Nulls can thus be saved again untouched.
    if (!valor)
        return QStringLiteral("0");
    // The columns hold at most five decimals; a float column's binary tail
    // goes with the rounding.
    const auto d = Decimal::de_doble(*valor, 5);
    // A stored 12.300000000000001 is rounded to 12.3 and shown as "12,3". Only a value that
    // Decimal cannot take falls back to Qt's own text.
    return d ? numero_en_caja(*d) : QString::number(*valor);
}

namespace {

// The first column whose box does not read as a number (empty: none).
QString columna_sin_numero(const QHash<QString, QString>& textos)
{
    for (const QString& nombre : columnas_formato_cheque())
        if (!numero_escrito(textos.value(nombre)))
            return nombre;
    return QString();
}

}  // namespace

// Stops at the first column that does not read, and the half-filled layout is dropped. A column
// missing from `textos` comes back as an empty text, so it is refused as an empty box instead of
// being stored as zero.
Resultado<FormatoCheque> formato_de_textos(const QHash<QString, QString>& textos)
{
    FormatoCheque f;
    for (const QString& nombre : columnas_formato_cheque()) {
        const QString texto = textos.value(nombre);
        const auto valor = leer_numero_escrito(texto);
        // In the clerk's words: the window puts him on the box.
        if (!valor)
            return Fallo::regla(QStringLiteral("Cada posición del cheque es un número (por ejemplo 12,5): ") +
                                (texto.trimmed().isEmpty() ? QStringLiteral("una caja está vacía")
                                                           : citar(texto) + QStringLiteral(" no lo es")));
        poner_formato_cheque(f, nombre, valor->a_doble());
    }
    return f;
}

QString titulo_configuracion_cheque(const QString& cuenta)
{
    return QStringLiteral("Configuración de Cheques cuenta ") + cuenta;
}

ResultadoConfiguracionCheque guardar_configuracion_cheque(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                                          const QHash<QString, QString>& textos)
{
    // `estado` starts out as success and is set only on a refusal or failure, so reaching the end
    // means the layout was stored.
    ResultadoConfiguracionCheque r;
    // Asked before the texts are read: a user without the right is told so, whatever the boxes
    // hold.
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_ventanas_cuenta_bancaria); !d) {
        r.estado = d;
        return r;
    }
    const auto formato = formato_de_textos(textos);
    if (!formato) {
        r.estado = formato.error();
        // The failure carries only a message, so the column is looked up again for the window. The
        // other refusals leave `columna` empty.
        r.columna = columna_sin_numero(textos);
        return r;
    }
    const auto filas = guardar_formato_cheque(c, cuenta, *formato);
    if (!filas) {
        r.estado = filas.error();
        return r;
    }
    // The statement ran but matched no account, which is not a database error; without this check
    // the user would be told the layout was saved.
    if (*filas == 0) {
        r.estado = Fallo::regla(QStringLiteral("No se encontró la cuenta bancaria ") + cuenta);
        return r;
    }
    // Comes after the row count is known, so a save that stored nothing leaves no trace in the
    // audit.
    registrar_auditoria(c, contexto, QStringLiteral("Modificó  ") + titulo_configuracion_cheque(cuenta),
                        modulo_movimientos);
    return r;
}
