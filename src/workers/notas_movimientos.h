#pragma once
// What other rooms keep about a worker, as the worker window lists it: the
// worker's dated notes (ren_notas with their reason in notas) and the
// treasury income and expense movements that name him (enc_cxc, enc_cxp,
// with their account's description). Reads only.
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
    QString comprobante;   // its voucher (comp_ing, comp_egr); empty when none
    QString numero;        // its document number (nro_mov); empty when none
    QString cuenta;        // its account's description (its code when none)
    // Annulled in the treasury (masters/estado_movimiento.h): it stays on
    // file, paying nothing.
    bool anulado = false;
    QString tipo() const { return ingreso ? QStringLiteral("Ingreso") : QStringLiteral("Egreso"); }
    QString estado() const { return anulado ? QStringLiteral("Anulado") : QStringLiteral("Vigente"); }
};

// The worker's income and expense movements, the annulled ones among them,
// newest first, the two kinds mixed.
Resultado<std::vector<MovimientoTrabajador>> movimientos_trabajador(Conexion& c, int id_trabajador);
