#pragma once
// The text files the banks and the state bodies take: each line turned into
// Windows-1252 (the code page their programs read) and ended by a carriage
// return and a line feed, nothing before the first line or after the last.
// A file is written whole or not at all: a character the code page lacks,
// or a failure while writing, leaves no file (and a file of the same name as
// it was).
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

// The lines of such a file kept as the file's own bytes while they are
// built: a file of many long records is held once, not as text and then as
// bytes. Each line reads back as it was given. A line with a character the
// code page lacks is kept as text, and the file's bytes then fail naming it.
class LineasWindows1252 {
public:
    LineasWindows1252() = default;
    LineasWindows1252(std::initializer_list<QString> lineas);

    LineasWindows1252& operator<<(const QString& linea);
    // Line `i` (0 the first) replaced.
    void reemplazar(qsizetype i, const QString& linea);

    qsizetype size() const { return static_cast<qsizetype>(fin_.size()); }
    bool isEmpty() const { return fin_.empty(); }
    QString at(qsizetype i) const;
    // The line, or an empty text past the last one.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    QStringList lista() const;

    // The bytes of the file: every line in Windows-1252 followed by CR LF.
    // Fails at the first character Windows-1252 lacks, naming its line (1
    // the first) and the character.
    Resultado<QByteArray> bytes() const;

private:
    // A line whose bytes do not read back as Latin-1: the code page's own
    // characters (€, Š ...) or one it lacks (no bytes kept).
    struct Texto {
        QString linea;
        bool admitida = true;
    };
    qsizetype inicio_linea(qsizetype i) const;
    // The line and its CR LF appended to `salida` as line `i`.
    void anexar(QByteArray& salida, qsizetype i, const QString& linea);

    QByteArray bytes_;
    std::vector<qsizetype> fin_;  // where each line's bytes end, its CR LF included
    std::map<qsizetype, Texto> textos_;
};

// Writes the lines' bytes to `ruta`, replacing a file of that name only once
// they are all written. Fails naming the file and the reason (a missing
// folder, no rights, a full disk) or, as above, the line.
Resultado<void> escribir_lineas_windows_1252(const QString& ruta, const LineasWindows1252& lineas);

// ---- Fields of fixed-width records ----
// The amount rounded to cents as its payment records it (a half away from
// zero, treasury's monto_egreso: a file credits what is paid) as a whole
// number of cents zero-filled to `digitos`: 1234.5 in 15 is
// 000000000123450. Fails on a negative amount (no layout carries a sign)
// and one that does not fit.
Resultado<QString> monto_en_centavos(const Decimal& monto, int digitos);
// The text followed by blanks up to `ancho` (a longer one stays as it is).
QString con_blancos(const QString& texto, int ancho);
// "02sep24": day, the month's abbreviation "ene" ... "dic" and the year in
// two digits, whatever the machine's language; with a separator "02-sep-24".
QString fecha_ddmmmyy(const QDate& fecha, const QString& separador = QString());
