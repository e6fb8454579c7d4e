#pragma once
// "Listado de Trabajadores ...": the workers in service ("Activos") and
// those who left ("Egresados") in a period, each list with its title,
// headings, one row per worker (name, cédula, salary, position, hire and
// egress dates, address) and "Total Trabajadores (n)"; a list without
// workers writes no row at all. With "(Todos)" the actives come first.
//
//  - Actives: in service at the end date (hired by then, not left by then),
//    or with `solo_periodo` the hires of the period, leavers included.
//  - Leavers: egress date within the period.
//  - The salary: with a month, the whole integral salary posted for that
//    month (engine/sueldo_integral.h, sueldo_integral_del_mes) when above
//    0, else `sueldo`; without one `sueldo`.
//  - The address column is 15 wide, or hidden (0 wide) but filled.
//
// Two statements per list whatever the number of workers (the workers, and
// their integral salaries in one). Locked at the end; a failure stops the
// report, keeps its rows and locks the sheet.
#include <QColor>
#include <QDate>
#include <optional>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

enum class CondicionActEgr { Todos, Activos, Egresados };

struct FiltroActEgr {
    QDate desde;
    QDate hasta;
    int tipo_trabajador = 0;  // 0: "(Todos)"
    int sucursal = 0;         // 0: "(Seleccione)"
    CondicionActEgr condicion = CondicionActEgr::Todos;
    // 0 "Apellido", 1 "Nombre", 2 "Cedula" (the worker code), 3 "Fecha
    // Ingreso", 4 "Fecha Egreso".
    int orden = 0;
    bool solo_periodo = false;          // "Considerar solo el periodo para los activos"
    std::optional<QDate> mes_integral;  // "Sueldo Integral al:"
    bool direccion = false;             // "Incluir Dirección del Trabajador"
};

Resultado<void> reporte_activos_egresados(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroActEgr& f,
                                          const QColor& fondo);
