#pragma once
// The company's branches or sites (campus: cam_id, cam_des, cam_dir,
// cam_tel1, cam_tel2, cam_email), which users, bank accounts and warehouses
// carry. The table is laid by the payroll upgrade.
#include <QString>
#include <optional>
#include <vector>

#include "masters/resultado_catalogo.h"

struct Campus {
    qint64 id = 0;  // 0: a new branch, numbered by the database
    QString nombre;
    QString direccion;
    QString telefono1;
    QString telefono2;
    QString correo;
};

// Every branch, by id; nullopt when they cannot be read.
std::optional<std::vector<Campus>> listar_campus();

// Saves the branch: refused with "Debe especificar un nombre" or "Debe
// especificar una dirección" when one is blank; then asks "¿Confirmar
// registrar la información?" (No: nothing written, no error) and inserts a
// new branch or updates the five columns of that one. Answers its id.
ResultadoCatalogo guardar_campus(const Campus& campus);
