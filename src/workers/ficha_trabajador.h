#pragma once
// The worker's one-page information sheet, "Información del Trabajador":
// the company heading, then each value of the worker's record in column 4
// beside its fixed label in column 1. The worker window keeps it filled
// with the worker shown and prints it through the preview.
//
//     Hoja h;
//     preparar_ficha_trabajador(h);           // once: size and labels
//     if (const auto r = llenar_ficha_trabajador(h, id); !r) mostrar_error(r.error());
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

// The values of the sheet, in its row order.
struct FichaTrabajador {
    QString cedula;
    QString nombre;  // surname, a blank, name
    QDate fecha_nac;
    QString direccion;
    QString telefonos;  // first phone " / " second phone
    QString edo_civil;
    QString sexo;
    QDate fecha_ing;
    QString condicion;
    Decimal sueldo;
    QString tipo_trabajador;  // descriptions
    QString departamento;
    QString cargo;
    QString nacionalidad;  // "Venezolana" or "Extranjero"
    QString empleado;      // "SI" / "NO"
    QString rif;
    QString correo;
    QString zurdo;
};

// 10 columns and 32 rows with the fixed labels; no value.
void preparar_ficha_trabajador(Hoja& h);

// The values of the worker's row; nullopt when there is none. A column
// without a value reads as an empty text.
Resultado<std::optional<FichaTrabajador>> ficha_trabajador(Conexion& c, int id);

// Writes the values into column 4.
void escribir_ficha_trabajador(Hoja& h, const FichaTrabajador& f);

// The heading anew, then the worker's values (a worker not on file leaves
// the value cells as they were), and every cell locked. A row that cannot
// be read leaves the values as they were and answers why.
Resultado<void> llenar_ficha_trabajador(Conexion& c, const DatosEmpresa& empresa, Hoja& h, int id);
