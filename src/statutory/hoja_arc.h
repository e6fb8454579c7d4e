#pragma once
// The AR-C certificates on the report sheet: 18 columns, each certificate
// 53 rows appended under the previous one, in four blocks:
//   agregar_encabezado_arc    8 rows: the form's titles, the period (1
//                             January to 31 December of the year) and the
//                             beneficiary (name in capitals, tax id,
//                             nationality marks, cédula); it first sets the
//                             sheet-wide look (Arial, rows of height 9
//                             points, amounts "#,##0.00" in es_VE);
//   agregar_bloque_agente     13 rows: the three kinds of withholding
//                             agent, the company's name and tax id in the
//                             rows of the kind its tax id shows ("V"/"E"
//                             natural person, "J" legal person; case
//                             matters; anything else fills nothing);
//   agregar_bloque_direccion  13 rows: the agent's address, part "A" filled
//                             for "J" (the address alone for "j"), part "B"
//                             for "V" or "E";
//   agregar_tabla_meses_arc   19 rows: the month table with its running
//                             totals, the two signature lines and a blank
//                             row that starts a new printed page.
// Label cells are centred and shaded with the sheet's light 3-D colour
// (color_luz_3d); "boxed" ranges have a thin black line on every side of
// every cell, "outlined" ones only around them. Every text stands byte for
// byte as the printed form has it.
#include <QString>

#include "bd/resultado.h"
#include "statutory/arc.h"

class Conexion;
class Hoja;

constexpr int columnas_arc = 18;
constexpr int filas_encabezado_arc = 8;
constexpr int filas_agente_arc = 13;
constexpr int filas_direccion_arc = 13;
constexpr int filas_meses_arc = 19;
constexpr int filas_certificado_arc = filas_encabezado_arc + filas_agente_arc + filas_direccion_arc + filas_meses_arc;

// The withholding agent (the company) as the certificate prints it.
struct AgenteArc {
    QString rif;           // empresa_rif
    QString razon_social;  // empresa_razon_social
    QString direccion;     // empresa_direccion
    QString telefonos;     // empresa_telefonos ("tel1 / tel2")
    QString ciudad;        // the window's "Ciudad:", "Zona Postal:", "Estado:"
    QString zona;
    QString estado;
};

// The sheet as the window opens it: no rows, 18 columns of the form's widths.
void preparar_hoja_arc(Hoja& h);

void agregar_encabezado_arc(Hoja& h, const QString& nombre, const QString& nacionalidad, const QString& cedula,
                            const QString& rif, const QString& anio);
void agregar_bloque_agente(Hoja& h, const AgenteArc& agente);
void agregar_bloque_direccion(Hoja& h, const AgenteArc& agente);
// The twelve months of one certificate, its running totals from 0.
void agregar_tabla_meses_arc(Hoja& h, const MesesArc& meses);

// A build: the checks (revisar_opciones_arc), then the sheet emptied and,
// per beneficiary of leer_arc, the four blocks. A failed read draws
// nothing; a beneficiary that stops the list leaves the certificates before
// him and is the failure answered.
Resultado<void> construir_arc(Conexion& c, Hoja& h, const OpcionesArc& o, const AgenteArc& agente);
