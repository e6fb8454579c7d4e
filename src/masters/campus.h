#pragma once
// The company's branches or sites (campus: cam_id, cam_des, cam_dir,
// cam_tel1, cam_tel2, cam_email), which users, bank accounts and warehouses
// carry. The table is laid by the payroll upgrade.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct Campus {
    qint64 id = 0;  // 0: a new branch, numbered by the database
    QString nombre;
    QString direccion;
    QString telefono1;
    QString telefono2;
    QString correo;
};

// Every branch, by id.
Resultado<std::vector<Campus>> listar_campus(Conexion& c);

// The checks of a save in their order: "Debe especificar un nombre", "Debe
// especificar una dirección" when one is blank. The window asks
// "¿Confirmar registrar la información?" after them and before the save.
Resultado<void> verificar_campus(const Campus& campus);

// Saves the branch (refused as verificar_campus refuses): inserts a new
// branch or updates the five columns of that one. Answers its id.
Resultado<qint64> guardar_campus(Conexion& c, const Campus& campus);
