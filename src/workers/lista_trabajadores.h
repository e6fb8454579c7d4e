#pragma once
// The worker list: the company's workers under the list window's filters
// (worker type, a text searched in identity card, name and surname, branch,
// department, the liquidated ones or not) in one chosen order.
//
//     FiltroListaTrabajadores f;
//     f.texto = QStringLiteral("gonz");
//     f.orden = OrdenListaTrabajadores::Nombre;
//     const auto filas = listar_trabajadores(f);   // or its failure
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

// The order keys, in the order of the list window's combo.
enum class OrdenListaTrabajadores {
    Apellido,      // apellido
    Nombre,        // nombre
    Codigo,        // id_trabajador
    Cedula,        // cedula
    Departamento,  // the department's description
    Ninguno,       // none chosen: no order asked
};
// "Apellido", "Nombre", "Código", "Cédula", "Departamento": the position is
// the key's value.
QStringList ordenes_trabajadores();

struct FiltroListaTrabajadores {
    // Unticked: a worker must have a condition other than "Liquidado" (one
    // without condition is left out too).
    bool incluir_liquidados = false;
    int tipo_trabajador = 0;  // tipotrabajador; 0: any
    // Searched anywhere in cedula, nombre or apellido, bound as the search
    // dialog binds it ('%' + text + '%'); empty: any.
    QString texto;
    int sucursal = 0;  // cla_id; 0: any
    int dpto = 0;      // dpto; 0: any
    OrdenListaTrabajadores orden = OrdenListaTrabajadores::Apellido;
};

struct FilaTrabajador {
    int id = 0;
    QString cedula;
    QString apellido;
    QString nombre;
    QDate fecha_ingreso;  // invalid when none
    QString condicion;
    QString departamento;  // its description; empty when none
    QString cargo;         // the position's description; empty when none
    QString sexo;
    QString email;
};

// The workers that meet every filter, in the order asked (ties by code).
Resultado<std::vector<FilaTrabajador>> listar_trabajadores(Conexion& c, const FiltroListaTrabajadores& filtro);

// The departments of the list's filter: "(Todos)" (id 0) first and selected,
// then each department's description carrying its dpt_id.
void cargar_departamentos_filtro(Conexion& c, ControlLista& control);
