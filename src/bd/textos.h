#pragma once
// Texts checked against the column they go into, before anything is
// written: a text the column cannot hold as it stands is refused with the
// field's caption, never cut or changed by the database.
//
//     if (auto v = verificar_textos(c, "trabajador", {{"Nombre", "Nombre", t.nombre},
//                                                   {"Apellido", "Apellido", t.apellido}}); !v)
//         return v;   // "El campo Nombre admite 50 caracteres"
//
// The widths and character sets are the database's own (Conexion::
// columnas_texto), so the check is the same whatever writes the text: a
// save, an import, a copy.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// One text and where it goes: the column of the table and the caption the
// user knows the field by.
struct TextoColumna {
    QString columna;
    QString campo;
    QString texto;
};

// Refuses the first text that its column cannot hold as typed:
// - "El campo <campo> tiene caracteres no válidos" when it is not valid
//   Unicode (half of a surrogate pair, or U+FFFD, the mark a bad decode
//   leaves), on both kinds;
// - "El campo <campo> tiene el carácter «x», que la base de datos no puede
//   guardar" when the server column's character set has no such character
//   (the server would store "?" in its place);
// - "El campo <campo> admite N caracteres" when it is longer than the
//   column's declared width (characters, as the server counts them).
// A column that is not found, or declares no width, is checked for the
// first rule alone. Fails as well when the columns cannot be read.
Resultado<void> verificar_textos(Conexion& c, const QString& tabla, const std::vector<TextoColumna>& textos);
Resultado<void> verificar_texto(Conexion& c, const QString& tabla, const QString& columna, const QString& campo,
                                const QString& texto);

// The texts among the values of a row about to be written (column and
// value, as a writer that builds its statement from them holds them; a
// value that is not a text is passed over), each named by its column's
// caption in `campos` (by the column's name when it has none there).
std::vector<TextoColumna> textos_de_fila(const std::vector<std::pair<QString, QVariant>>& fila,
                                         const QHash<QString, QString>& campos);

// The text cut to `caracteres` characters counted as the database counts
// them (a pair of surrogates is one character, never split): the one cut
// of a text that a save shortens on purpose, the same on both kinds.
QString cortar_texto(const QString& texto, int caracteres);

// A value quoted in a message: «valor», cut to 60 characters with "…" when
// it is longer (a whole line of a file, a pasted text).
QString citar(const QString& valor);

// Text of Windows-1252 bytes (the single-byte files of older programs).
QString desde_windows_1252(const QByteArray& bytes);
