/*
 * Turns sheet cells into the fields and lines of a legal text file. Amounts are rounded as the
 * treasury pays them, then written without a decimal point. linea_legal joins a row's fields, and
 * escribir_archivo_legal gathers the lines its callback gives and writes them in Windows-1252.
 */
#include "statutory/archivo_legal.h"

#include <QStringList>

#include "common/archivo_texto.h"
#include "hoja/hoja.h"
#include "treasury/movimientos.h"

Decimal monto_declarado(const Decimal& monto)
{
    // The treasury's own rounding: what a file declares is what is paid.
    return monto_egreso(monto);
}

// The last two digits are the cents: 1234.56 gives "123456", 0.50 gives "50", 0.05 gives "05" and
// -0.50 gives "-50".
QString centavos(const Decimal& monto)
{
    QString texto = monto_declarado(monto).texto_sql(2);
    // The pattern's integer part has no forced digit: "0.50" is ".50".
    if (texto.startsWith(QLatin1String("0.")))
        texto.remove(0, 1);
    else if (texto.startsWith(QLatin1String("-0.")))
        texto.remove(1, 1);
    texto.remove(QLatin1Char('.'));
    return texto;
}

// A cell that is not numeric, or whose decimal cannot be read, goes out as its text.
QString campo_centavos(const Hoja& h, int col, int fila)
{
    if (h.ver(col, fila).tipo == TipoCelda::Numero)
        if (const auto monto = h.decimal(col, fila))
            return centavos(*monto);
    return h.texto(col, fila);
}

QString fecha_legal(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString cedula_legal(const QString& cedula)
{
    return QString(cedula).remove(QLatin1Char('.'));
}

// Splits at the first blank: "Ana María Pérez" gives "Ana" and "María Pérez". A leading blank
// leaves the first part empty.
std::pair<QString, QString> partir_nombre(const QString& nombre)
{
    const qsizetype blanco = nombre.indexOf(QLatin1Char(' '));
    if (blanco < 0)
        return {nombre, QString()};
    return {nombre.left(blanco + 1).trimmed(), nombre.mid(blanco).trimmed()};
}

void titulos_legales(Hoja& h, const std::vector<const char*>& titulos)
{
    int col = 1;
    for (const char* t : titulos)
        h.celda(col++, fila_titulos_legal)
            .texto(QString::fromUtf8(t))
            .alinear(AlineacionH::Centro)
            .fondo(QColor(192, 192, 192));
}

// Columns count from 1, and only col_centavos is written in cents.
QString linea_legal(const Hoja& h, int fila, int columnas, int col_centavos, QChar separador)
{
    QStringList campos;
    for (int col = 1; col <= columnas; ++col)
        campos << (col == col_centavos ? campo_centavos(h, col, fila) : h.texto(col, fila));
    return campos.join(separador);
}

// Holds only when the sheet has exactly its heading rows.
bool hoja_legal_sin_listado(const Hoja& h)
{
    return h.filas() == filas_encabezado_legal;
}

// filas() is an excluded bound; with no rows from primera_fila on, an empty list is still passed
// to the writer.
Resultado<void> escribir_archivo_legal(const QString& ruta, const Hoja& h, int primera_fila,
                                       const std::function<QString(int fila)>& linea)
{
    LineasWindows1252 lineas;
    for (int fila = primera_fila; fila < h.filas(); ++fila)
        lineas << linea(fila);
    return escribir_lineas_windows_1252(ruta, lineas);
}
