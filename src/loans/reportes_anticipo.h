#pragma once
// Custom advance reports (trab_ant_per): an advance concept (an assignment)
// paired with the repayment concept (a deduction) that takes it back, under
// a title; one report per pair. The advances report lists them.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

// The title box's prompt while no title is typed.
extern const QString titulo_reporte_sugerido;

struct ReporteAnticipo {
    int id_pres = 0;  // the advance concept's id_concepto_nomina
    int id_abon = 0;  // the repayment concept's
    QString des_reporte;
    // Descriptions: the advance concept, the repayment concept and their
    // processes; empty when the concept or process no longer exists.
    QString cant;
    QString cabo;
    QString nant;
    QString nabo;
};

// The process's "Total" concepts of that kind ("Asignación", "Deducción")
// by description after "(Seleccione)", none selected; process 0 gives
// "(Seleccione)" alone. A failure goes to the control.
void cargar_conceptos_proceso(Conexion& c, ControlLista& lista, int id_proceso, const QString& tipo);

// Every stored report, in the database's order, one statement.
Resultado<std::vector<ReporteAnticipo>> listar_reportes_anticipo(Conexion& c);

// What "Guardar" is given: the processes and concepts chosen (0: none) and
// the title as typed.
struct EleccionAnticipo {
    int proceso_ant = 0;
    int concepto_ant = 0;
    int proceso_abo = 0;
    int concepto_abo = 0;
    QString titulo;
};
// The first check of "Guardar" that fails, its message; empty when none.
QString rechazo_reporte_anticipo(const EleccionAnticipo& e);

// Stores the pair's title as typed: a stored pair gets the new title, a new
// one is added; one transaction. Refused as rechazo_reporte_anticipo says.
Resultado<void> guardar_reporte_anticipo(Conexion& c, const EleccionAnticipo& e);
// Deletes the pair's report (nothing when the pair has none).
Resultado<void> eliminar_reporte_anticipo(Conexion& c, int id_pres, int id_abon);
