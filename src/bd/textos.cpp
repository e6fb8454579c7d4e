/*
 * Checks texts against the character set and width of their columns before they are written, so
 * the user gets a message naming the field. verificar_textos asks the connection for the table's
 * columns once and passes each text through examinar, stopping at the first one refused. Lengths
 * are counted in characters, not in QString's 16-bit units, and cortar_texto counts the same way.
 * The Windows-1252 table serves both directions: whether a character fits, and what a byte stands
 * for.
 */
#include "bd/textos.h"

#include "bd/conexion.h"

namespace {

// Windows-1252 at 0x80 to 0x9F; the rest of its bytes are Latin-1. The five
// it leaves undefined stand for the control characters of the same number,
// as the server's latin1 reads them.
constexpr char16_t cp1252_alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool en_windows_1252(char32_t u)
{
    // U+0080 to U+009F are left to the table: U+0081 is in it and passes, while U+0080 is not,
    // because that byte stands for the euro sign, U+20AC.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    for (const char16_t c : cp1252_alto)
        if (c == u)
            return true;
    return false;
}

// Whether a character set of the server holds the character; a set this
// program does not know is trusted.
bool juego_admite(const QString& juego, char32_t u)
{
    if (juego == QLatin1String("latin1"))
        return en_windows_1252(u);
    if (juego == QLatin1String("ascii"))
        return u < 0x80;
    // These sets stop at U+FFFF, so U+1F600 is refused.
    if (juego == QLatin1String("utf8") || juego == QLatin1String("utf8mb3") || juego == QLatin1String("ucs2"))
        return u <= 0xFFFF;
    return true;
}

enum class Defecto { Ninguno, Invalido, FueraDelJuego };

// The text's length in characters, and the first fault found with the
// character at fault.
struct Examen {
    qsizetype caracteres = 0;
    Defecto defecto = Defecto::Ninguno;
    char32_t caracter = 0;
};

// An invalid character ends the examination at once, so caracteres is the whole length only when
// the defect is not Invalido. A character outside the set is noted and the scan goes on, which
// lets a later invalid one take precedence. An empty juego skips the set check.
Examen examinar(const QString& texto, const QString& juego)
{
    Examen e;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        char32_t u = c.unicode();
        // A surrogate pair is one character: "a" followed by U+1F600 has size 3 but counts 2.
        if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(c, texto.at(i + 1));
            // A surrogate without its partner is no character. U+FFFD is what decoders put in
            // place of bytes they could not read, so it is refused as well.
            ++i;
        } else if (c.isSurrogate() || u == QChar::ReplacementCharacter) {
            e.defecto = Defecto::Invalido;
            return e;
        }
        if (!juego.isEmpty() && e.defecto == Defecto::Ninguno && !juego_admite(juego, u)) {
            e.defecto = Defecto::FueraDelJuego;
            e.caracter = u;
        }
        ++e.caracteres;
    }
    return e;
}

}  // namespace

Resultado<void> verificar_textos(Conexion& c, const QString& tabla, const std::vector<TextoColumna>& textos)
{
    // With nothing to check, the connection is not asked for the columns.
    if (textos.empty())
        return {};
    const auto columnas = c.columnas_texto(tabla);
    if (!columnas)
        return columnas.error();
    for (const TextoColumna& t : textos) {
        // The map is looked up in lower case; a column it lacks gives a default ColumnaTexto.
        const ColumnaTexto columna = columnas->value(t.columna.toLower());
        const Examen e = examinar(t.texto, columna.juego);
        if (e.defecto == Defecto::Invalido)
            return Fallo::regla(QStringLiteral("El campo %1 tiene caracteres no válidos").arg(t.campo));
        // fromUcs4 is needed because a character above U+FFFF takes two QChars.
        if (e.defecto == Defecto::FueraDelJuego)
            return Fallo::regla(QStringLiteral("El campo %1 tiene el carácter «%2», que la base de datos no puede "
                                               "guardar")
                                    .arg(t.campo, QString::fromUcs4(&e.caracter, 1)));
        // A width of 0 or less sets no limit.
        if (columna.ancho > 0 && e.caracteres > columna.ancho)
            return Fallo::regla(
                QStringLiteral("El campo %1 admite %2 %3")
                    .arg(t.campo)
                    .arg(columna.ancho)
                    .arg(columna.ancho == 1 ? QStringLiteral("carácter") : QStringLiteral("caracteres")));
    }
    return {};
}

Resultado<void> verificar_texto(Conexion& c, const QString& tabla, const QString& columna, const QString& campo,
                                const QString& texto)
{
    return verificar_textos(c, tabla, {{columna, campo, texto}});
}

// Only values held as QString are taken; numbers, dates and byte arrays are left out. The keys of
// campos must be in lower case, and a column without an entry there is named by its own name.
std::vector<TextoColumna> textos_de_fila(const std::vector<std::pair<QString, QVariant>>& fila,
                                         const QHash<QString, QString>& campos)
{
    std::vector<TextoColumna> textos;
    for (const auto& [columna, valor] : fila) {
        if (valor.typeId() != QMetaType::QString)
            continue;
        const QString clave = columna.toLower();
        textos.push_back({columna, campos.value(clave, columna), valor.toString()});
    }
    return textos;
}

// Never splits a surrogate pair: for "a", U+1F600, "b" and a limit of 2, i goes 0, 1, 3 and the
// first three units are kept. A limit of 0 or less gives an empty text.
QString cortar_texto(const QString& texto, int caracteres)
{
    qsizetype i = 0;
    for (int n = 0; i < texto.size() && n < caracteres; ++n) {
        const bool par = texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
        i += par ? 2 : 1;
    }
    return texto.left(i);
}

QString citar(const QString& valor)
{
    constexpr int largo_cita = 60;
    const QString corto = cortar_texto(valor, largo_cita);
    // The ellipsis appears only when something was cut: 60 letters are quoted whole, 61 become 60
    // and "…".
    return QStringLiteral("«") + corto + (corto.size() < valor.size() ? QStringLiteral("…»") : QStringLiteral("»"));
}

QString desde_windows_1252(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Byte 0x80 becomes U+20AC through the table, while 0xE9 is already its own code, U+00E9.
        // Each byte gives exactly one QChar, so the reserved size is exact.
        s.append(u >= 0x80 && u <= 0x9F ? QChar(cp1252_alto[u - 0x80]) : QChar(u));
    }
    return s;
}
