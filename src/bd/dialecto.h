#pragma once
// SQL dialect values of a database kind. Every statement of the system is
// written with these pieces, so one SQL text serves the server (MariaDB) and
// the desktop file (SQLite, with the functions registered by the connection).
#include <QString>

class QDate;
class QDateTime;

enum class TipoBase { Servidor, Escritorio };

struct Dialecto {
    QString formato_fecha_sql;    // format of a date inside an SQL literal
    QString delimitador_fecha;    // put before and after a formatted date
    QString formato_fecha;        // date format the statements write dates with
    QString sql_top;              // written right after "Select " for a first-row query
    QString sql_limit;            // written at the end of a first-row query
    QString concat_inicio;        // opening of a text concatenation
    QString concat_separador;     // between two concatenated columns
    QString concat_fin;           // closing of a text concatenation
    QString sql_if;               // conditional function
    QString sql_funcion_formato;  // date formatting function
    QString sql_mascara_mes;      // year/month mask for that function, quotes included
    int valor_verdadero = -1;     // number written for true

    static Dialecto servidor();
    static Dialecto escritorio();
    static Dialecto de(TipoBase tipo);

    // delimitador + date formatted with formato_fecha_sql + delimitador.
    QString literal_fecha(const QDate& fecha) const;
    // "Select " + sql_top + ' ' + resto + ' ' + sql_limit
    QString primera_fila(const QString& resto) const;
    // concat_inicio + a + concat_separador + b + concat_fin
    QString concatenar(const QString& a, const QString& b) const;
};

// Converts a format written with the letters the system uses ("YYYY-MM-DD",
// "DD/MM/YYYY", "HH:MM") into a Qt date/time format.
QString formato_qt(const QString& formato);
QString formatear_fecha(const QDate& fecha, const QString& formato);
