#pragma once
// The additional figures of one worker that the vacation and profit-sharing
// runs read besides the payroll (the dialog FrmVacDes): in vacation mode the
// enjoyed days and observation of his rows in the collective-vacation run
// list (trab_personalizado with vacacion not 0), his pending days and his
// adjusted vacation salary; in profit-sharing mode his days to deduct, his
// adjusted profit-sharing salary, the two profit-sharing flags and his
// observation (all in trabajador).
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// What the profit-sharing mode loads from the worker row.
struct DatosUtilidadTrabajador {
    QString nombre;  // nombre + " " + apellido
    Decimal dias_dctou;
    Decimal sueldou;
    QString observacion;   // empty when NULL
    bool sdomesu = false;  // "Considerar el monto solo el cobrado"
    bool sdomrep = false;  // "Se encuentra en reposo"
};

// The worker's profit-sharing figures; nullopt when there is no such worker.
Resultado<std::optional<DatosUtilidadTrabajador>> cargar_datos_utilidad(Conexion& c, int id_trabajador);

// The dialog's boxes as typed.
struct DatosAdicionales {
    int id_trabajador = 0;
    bool utilidades = false;   // profit-sharing mode; vacation mode otherwise
    QString dias_disfrutados;  // vac_dias
    QString observacion;
    QString dias_pendientes;  // vacation mode
    // The pending days' caption as the window shows it.
    QString campo_pendientes = QStringLiteral("Días Adicionales");
    QString sueldo_vacacion;
    QString dias_descontar;  // profit-sharing mode
    QString sueldo_utilidad;
    bool solo_cobrado = false;
    bool en_reposo = false;
};

// Saves the figures of the mode; the boxes of the other mode are not read.
// The enjoyed days must be a number ("Debe especificar una cantidad de
// dias", nothing written; a fraction goes to the whole number, a half to
// the even one); the other boxes are 0 when empty and refuse the save
// naming their box when they hold no number; the observation is refused
// naming its field when its column cannot hold it (never cut). Nothing is
// written on a refusal. Vacation mode: vac_dias and vac_obser on the
// worker's run-list rows, dias_pendientes and sueldov on the worker, in one
// transaction. Profit-sharing mode: dias_dctou, sueldou, sdomesu and
// sdomrep (-1 or 0) and observacion on the worker; the run list is left
// alone.
Resultado<void> guardar_datos_adicionales(Conexion& c, const DatosAdicionales& datos);
