/*
 * Builds Windows-1252 files in memory and formats the fields of their records. Each line passes
 * through anexar, which copies it directly when it can and uses iconv otherwise; bytes_ takes the
 * result and fin_ its end. A character the code page lacks does not stop the building: textos_
 * remembers the line and bytes() reports it. escribir_lineas_windows_1252 asks for those bytes
 * before it opens the file, so a refused line never reaches the disk.
 */
#include "common/archivo_texto.h"

#include <QSaveFile>
#include <cerrno>
#include <iconv.h>

namespace {

// A conversion descriptor of glibc's iconv, closed with the object.
class Conversor {
public:
    Conversor() : d_(iconv_open("WINDOWS-1252", "UTF-8")) {}
    ~Conversor()
    {
        // iconv_open signals failure with the value -1, which is no descriptor and must not be
        // closed.
        if (valido())
            iconv_close(d_);
    }
    // A copy would close the same descriptor a second time.
    Conversor(const Conversor&) = delete;
    Conversor& operator=(const Conversor&) = delete;

    bool valido() const { return d_ != reinterpret_cast<iconv_t>(-1); }

    // Appends the UTF-8 text converted to `salida`; false when a character
    // has no place in the code page.
    bool convertir(const QByteArray& utf8, QByteArray& salida)
    {
        // Windows-1252 has one byte per character: never more bytes out than in.
        const qsizetype antes = salida.size();
        salida.resize(antes + utf8.size());
        char* entrada = const_cast<char*>(utf8.constData());
        size_t resta_entrada = static_cast<size_t>(utf8.size());
        char* destino = salida.data() + antes;
        size_t resta_salida = static_cast<size_t>(utf8.size());
        // Returns the descriptor to its initial state, since caracter_ajeno uses one object for
        // many conversions.
        iconv(d_, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(d_, &entrada, &resta_entrada, &destino, &resta_salida);
        // Cuts the unused room: "€" takes 3 bytes in UTF-8 and 1 here, so 2 go. After a failure
        // the characters converted before the bad one remain, and the caller has to remove them.
        salida.resize(antes + (utf8.size() - static_cast<qsizetype>(resta_salida)));
        // iconv returns a count on success, so only -1 means failure.
        return r != static_cast<size_t>(-1) && resta_entrada == 0;
    }

private:
    iconv_t d_;
};

// The line appended as is when every character is the same byte in
// Windows-1252 (ASCII and the upper half of Latin-1), as most lines are;
// false, with nothing appended, when one needs the conversion.
bool copiar_latin1(const QString& linea, QByteArray& salida)
{
    const qsizetype antes = salida.size();
    salida.resize(antes + linea.size());
    char* destino = salida.data() + antes;
    for (const QChar ch : linea) {
        const char16_t u = ch.unicode();
        // From 0x80 to 0x9F Latin-1 has control characters where Windows-1252 has others such as
        // "€", so these go to iconv. "ñ" (0xF1) is the same byte in both and is copied.
        if (u > 0xFF || (u >= 0x80 && u < 0xA0)) {
            salida.resize(antes);
            return false;
        }
        *destino++ = static_cast<char>(u);
    }
    return true;
}

// The first character of the line that Windows-1252 lacks.
QString caracter_ajeno(Conversor& conversor, const QString& linea)
{
    QByteArray descarte;
    // Walks whole code points, so a character stored as a surrogate pair is tested and named as
    // one.
    for (const char32_t u : linea.toUcs4()) {
        const QString c = QString::fromUcs4(&u, 1);
        if (!conversor.convertir(c.toUtf8(), descarte))
            return c;
    }
    return QString();
}

}  // namespace

LineasWindows1252::LineasWindows1252(std::initializer_list<QString> lineas)
{
    for (const QString& linea : lineas)
        *this << linea;
}

qsizetype LineasWindows1252::inicio_linea(qsizetype i) const
{
    return i == 0 ? 0 : fin_[static_cast<size_t>(i - 1)];
}

void LineasWindows1252::anexar(QByteArray& salida, qsizetype i, const QString& linea)
{
    // Forgets the text of a line being replaced; otherwise at() would still return the old one.
    textos_.erase(i);
    if (!copiar_latin1(linea, salida)) {
        const qsizetype antes = salida.size();
        Conversor conversor;
        const bool admitida = conversor.valido() && conversor.convertir(linea.toUtf8(), salida);
        if (!admitida)
            salida.resize(antes);
        // Converted lines are kept too, because at() decodes bytes as Latin-1 and would misread
        // "€".
        textos_[i] = Texto{linea, admitida};
    }
    salida.append("\r\n", 2);
}

LineasWindows1252& LineasWindows1252::operator<<(const QString& linea)
{
    // size() is still the old count here, which is the new line's index; fin_ must grow
    // afterwards.
    anexar(bytes_, size(), linea);
    fin_.push_back(bytes_.size());
    return *this;
}

// The line must exist, as `i` is not checked. Replacing "AB" by "ABCD" in "AB", "C" turns 4 bytes
// into 6, and the ends 4 and 7 become 6 and 9.
void LineasWindows1252::reemplazar(qsizetype i, const QString& linea)
{
    const qsizetype inicio = inicio_linea(i);
    const qsizetype largo = fin_[static_cast<size_t>(i)] - inicio;
    QByteArray nueva;
    anexar(nueva, i, linea);
    bytes_.replace(inicio, largo, nueva);
    const qsizetype diferencia = nueva.size() - largo;
    for (auto j = static_cast<size_t>(i); j < fin_.size(); ++j)
        fin_[j] += diferencia;
}

QString LineasWindows1252::at(qsizetype i) const
{
    if (const auto t = textos_.find(i); t != textos_.end())
        return t->second.linea;
    const qsizetype inicio = inicio_linea(i);
    return QString::fromLatin1(bytes_.constData() + inicio, fin_[static_cast<size_t>(i)] - inicio - 2);
}

QStringList LineasWindows1252::lista() const
{
    QStringList l;
    l.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        l << at(i);
    return l;
}

Resultado<QByteArray> LineasWindows1252::bytes() const
{
    // The map runs in index order, so the first refused line found is the lowest one.
    for (const auto& [i, t] : textos_) {
        if (t.admitida)
            continue;
        Conversor conversor;
        // Tells a system without this conversion from a character that has no place in it.
        if (!conversor.valido())
            return Fallo::regla(QStringLiteral("El sistema no puede escribir archivos en Windows-1252"));
        return Fallo::regla(QStringLiteral("La línea %1 tiene el carácter «%2», que el archivo (Windows-1252) "
                                           "no admite")
                                .arg(i + 1)
                                .arg(caracter_ajeno(conversor, t.linea)));
    }
    return bytes_;
}

Resultado<void> escribir_lineas_windows_1252(const QString& ruta, const LineasWindows1252& lineas)
{
    const auto bytes = lineas.bytes();
    if (!bytes)
        return bytes.error();
    // QSaveFile writes to a temporary file and replaces the target in commit(), so any return
    // before that leaves the old file as it was.
    QSaveFile archivo(ruta);
    const auto fallo = [&] {
        return Fallo::regla(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, archivo.errorString()));
    };
    if (!archivo.open(QIODevice::WriteOnly))
        return fallo();
    if (archivo.write(*bytes) != bytes->size()) {
        // The message is built before cancelling, while the error is still that of the write.
        const Fallo f = fallo();
        archivo.cancelWriting();
        return f;
    }
    if (!archivo.commit())
        return fallo();
    return {};
}

Resultado<QString> monto_en_centavos(const Decimal& monto, int digitos)
{
    const Decimal centimos = monto.redondeado(2, Redondeo::MitadLejosDeCero);
    if (!centimos.valido())
        return Fallo::regla(QStringLiteral("El monto no es válido: ") + centimos.motivo());
    if (centimos.signo() < 0)
        return Fallo::regla(
            QStringLiteral("El monto %1 es negativo y el archivo no admite signo").arg(centimos.texto(2)));
    QString t = centimos.texto_sql(2);
    t.remove(QLatin1Char('.'));
    // Leading zeros go before the width is checked: 0.05 becomes "005", then "5", and fits in 2
    // digits as "05". One digit always stays, so zero gives "0".
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.size() > digitos)
        return Fallo::regla(QStringLiteral("El monto %1 no cabe en %2 dígitos").arg(centimos.texto(2)).arg(digitos));
    return t.rightJustified(digitos, QLatin1Char('0'));
}

QString con_blancos(const QString& texto, int ancho)
{
    return texto.leftJustified(ancho, QLatin1Char(' '));
}

QString fecha_ddmmmyy(const QDate& fecha, const QString& separador)
{
    static const char* const meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                        "jul", "ago", "sep", "oct", "nov", "dic"};
    // An invalid date has month 0, which would index before the table.
    if (!fecha.isValid())
        return QString();
    // The three-argument call fills the separators and the month together; the year 2005 gives
    // "05".
    return QStringLiteral("%1%2%3%4%5")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(separador, QLatin1String(meses[fecha.month() - 1]), separador)
        .arg(fecha.year() % 100, 2, 10, QLatin1Char('0'));
}
