#pragma once
// What other rooms keep about a worker, as the worker window lists it: the
// worker's dated notes (ren_notas with their reason in notas) and the
// treasury income and expense movements that name him (enc_cxc, enc_cxp).
// Reads only.
#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct NotaTrabajador {
    int id_mov = 0;  // the note
    QString motivo;  // the reason's description
    QDate fecha;
    QString observacion;
};

// The worker's notes whose reason is on file, newest first; between the two
// days (both included, whatever time a note carries) when both are given,
// all otherwise.
Resultado<std::vector<NotaTrabajador>> notas_trabajador(Conexion& c, int id_trabajador, const QDate& desde = QDate(),
                                                        const QDate& hasta = QDate());

// The days of the worker's first and last note; nullopt when he has none.
Resultado<std::optional<std::pair<QDate, QDate>>> rango_notas_trabajador(Conexion& c, int id_trabajador);

// The notes a worker's notes list hands its report (the argument of its
// opening): the worker and the ticked rows as the list shows them (kind,
// date "DD/MM/YYYY", observation), in the list's order.
struct NotaImpresa {
    QString motivo;
    QString fecha;
    QString observacion;
};
struct NotasParaImprimir {
    int id_trabajador = 0;
    QString nombre;  // nombre, a blank, apellido
    std::vector<NotaImpresa> notas;
};

struct MovimientoTrabajador {
    QDate fecha;
    QString concepto;
    int id_mov = 0;
    bool ingreso = false;  // an income (enc_cxc); else an expense (enc_cxp)
    QString tipo() const { return ingreso ? QStringLiteral("Ingreso") : QStringLiteral("Egreso"); }
};

// The worker's income and expense movements, newest first, the two kinds
// mixed.
Resultado<std::vector<MovimientoTrabajador>> movimientos_trabajador(Conexion& c, int id_trabajador);
