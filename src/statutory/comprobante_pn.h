#pragma once
// The natural-person withholding certificate ("Comprobante Persona
// Natural") of one worker: a fixed 51-row form of five columns with the
// company as withholding agent, the worker as beneficiary and, per month of
// the year up to the payment date, the amount subject to withholding, the
// tax withheld and both accumulated (trab_retencion: monto, porc).
//
//     OpcionesComprobantePN o{id, QDate(2025, 4, 15), true};
//     construir_comprobante_pn(c, hoja, o, empresa, fondo);
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/conexion.h"
#include "bd/resultado.h"

class Hoja;
struct DatosEmpresa;

struct OpcionesComprobantePN {
    int id_trabajador = 0;
    QDate fecha_pago;
    bool anio_completo = false;  // "Año Completo": from 1 January, else from the payment month's first day
};

// The company values the form shows.
struct EmpresaComprobantePN {
    QString razon_social;
    QString rif;
    QString direccion;
    QString telefonos_texto;  // "Telefonos " + first + " / " + second
};

constexpr int filas_comprobante_pn = 51;
constexpr int columnas_comprobante_pn = 5;
// Row of January; December is this + 11.
constexpr int fila_enero_pn = 29;
constexpr int fila_total_pn = 41;

// The form's design: widths, fixed texts, joined cells, the number cells
// of the month table, and the company heading with the logo and no title.
void preparar_comprobante_pn(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QColor& fondo);
// C11, C12, B14 and A16.
void cargar_empresa(Hoja& h, const EmpresaComprobantePN& e);
// Empties B29 to E40.
void inicializar_datos(Hoja& h);
// The month table from the withholdings of the range, added exactly by
// month and rate; E41 and B46 written when there is any.
Resultado<void> cargar_retenciones(Conexion& c, Hoja& h, const OpcionesComprobantePN& o, const QString& rif_empresa);
// C20 to B25 and then the month table; a worker that does not exist leaves
// both untouched.
Resultado<void> cargar_beneficiario(Conexion& c, Hoja& h, const OpcionesComprobantePN& o, const QString& rif_empresa);
// The whole form: design, company, beneficiary with the table, A28.
Resultado<void> construir_comprobante_pn(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                         const OpcionesComprobantePN& o, const EmpresaComprobantePN& e,
                                         const QColor& fondo);
