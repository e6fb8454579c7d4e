#pragma once
// The company record (table empresa, one row): the values cached at log-on,
// the typed readers of single columns and the logo.
#include <QByteArray>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class QImage;

// The company values read at log-on (leer_datos_empresa), in the order it
// reads them.
struct DatosEmpresa {
    int empresa_sdo_dig = 0;
    int empresa_carta = 0;
    QString empresa_ciudad;
    QString empresa_rif;
    QString empresa_razon_social;
    QString empresa_direccion;
    int empresa_colectivo = 0;
    int empresa_gobierno = 0;
    int empresa_sdo_fijo = 0;
    bool empresa_centro_costo = false;
    Decimal empresa_dias_utilidad;
    Decimal empresa_monto_cesta;
    int empresa_nomina = 0;
    int empresa_mesp = 0;
    QString empresa_telefonos;
    QString empresa_telefonos_texto;
    QString empresa_intranet;
};

// The company values of the row, read on `c`. The load starts from
// `previos` (what a load of the same company read before) and a NULL or
// non-numeric value where a number is required ends it at that column,
// silently: the later values stay as in `previos`. With no row, the tax id
// and the name read "No Disponible". Fails when the row cannot be read. The
// log-on keeps the values for the windows.
Resultado<DatosEmpresa> leer_datos_empresa(Conexion& c, const DatosEmpresa& previos = DatosEmpresa());

// Single columns of the company row. A missing row gives false/0/empty; an
// unknown column, NULL where a number is needed or a failing statement is
// returned as the failure. A NULL text is empty.
Resultado<bool> empresa_logico(Conexion& c, const QString& columna);
Resultado<qint64> empresa_entero(Conexion& c, const QString& columna);
Resultado<Decimal> empresa_numero(Conexion& c, const QString& columna);
Resultado<QString> empresa_texto(Conexion& c, const QString& columna);

// The profit-sharing days a year the company grants: "Utilidad:" on the
// "General" tab of the company window (emp_utilidad), read now. 0 when it
// grants none (no company row, the box empty, 0 or below); a value that is
// no number is refused naming the box.
Resultado<Decimal> dias_utilidad_empresa(Conexion& c);

// "rif razonsocial" as the company label of a window shows it.
QString texto_empresa(const DatosEmpresa& empresa);

// The logo's bytes (column foto); empty when there is no row or no picture.
// Fails when it cannot be read.
Resultado<QByteArray> bytes_logo(Conexion& c);
// The logo decoded from those bytes; a null image when there is none.
Resultado<QImage> imagen_logo(Conexion& c);
