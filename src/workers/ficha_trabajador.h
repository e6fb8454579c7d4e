#pragma once
// The worker's one-page information sheet, "Información del Trabajador":
// the company heading, then each value of the worker's record in column 4
// beside its fixed label in column 1. The worker window keeps it filled
// with the worker shown and prints it through the preview.
//
//     Hoja h;
//     preparar_ficha_trabajador(h);           // once: size and labels
//     if (!llenar_ficha_trabajador(h, id)) mostrar_error(ultimo_error());
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"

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

// The values of the worker's row; nullopt when there is none (*ok true) or
// it cannot be read (*ok false, the reason in ultimo_error()). A column
// without a value reads as an empty text.
std::optional<FichaTrabajador> ficha_trabajador(int id, bool* ok = nullptr);

// Writes the values into column 4.
void escribir_ficha_trabajador(Hoja& h, const FichaTrabajador& f);

// The heading anew, then the worker's values (a worker not on file leaves
// the value cells as they were), and every cell locked. False with the
// reason in ultimo_error() when the row cannot be read.
bool llenar_ficha_trabajador(Hoja& h, int id);
