#pragma once
// The company record (table empresa, one row): the values cached at log-on,
// the typed readers of single columns, the logo and the dollar rate.
#include <QByteArray>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class QDate;
class QImage;

// Loads the cached company values into sesion().empresa. A load on another
// company than the last one starts from cleared values. With no row, the tax
// id and the name read "No Disponible". A NULL or non-numeric value where a
// number is required ends the load at that column, silently.
void leer_datos_empresa();

// Collective-contract days: emp_cont_1 for 1, emp_cont_2 for any other
// number; 0 when the table has no row.
int dias_contrato_colectivo(int numero);

// Single columns of the company row. A missing row gives false/0/empty; an
// unknown column, NULL where a number is needed or a failing statement is
// returned as the failure. A NULL text is empty.
Resultado<bool> empresa_logico(const QString& columna);
Resultado<qint64> empresa_entero(const QString& columna);
Resultado<Decimal> empresa_numero(const QString& columna);
Resultado<QString> empresa_texto(const QString& columna);

// "rif razonsocial" as the company label of a window shows it.
QString texto_empresa();

// The logo's bytes (column foto); empty when there is no row or no picture.
QByteArray bytes_logo();
// The logo decoded from those bytes; a null image when there is none.
QImage imagen_logo();

// Dollar rate valid at the date: the newest "$" row of iva whose fechad is
// not after the date (ties: the highest id); 01/01/1900 means no limit.
// The rate comes back rounded to 4 decimals (half away from zero); 0 when
// there is none. Fails when it cannot be read.
Resultado<Decimal> tasa_cambio(const QDate& fecha);
