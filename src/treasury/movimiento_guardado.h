#pragma once
// A recorded movement as stored, and the stale check of whoever holds one
// read before (the movement window's update, corrections, annulment and
// deletion, a line typed on it): what was read of it, what is stored now,
// and how the two compare.
//
// The model keeps the movement as stored when it last read or wrote it
// (ModeloMovimiento::guardado), every value as the store holds it (a line
// without a document number an income stores as 0, not the "" the window
// holds), so that its own update, correction or reprint is never taken
// for another clerk's change. A writer reads it again under its lock and
// refuses only what another clerk did that it would write over or that
// guards it: an annulment, a deletion (its id taken by another movement
// too), an accounting, a change of its account, date, form or lines, or
// of another header column the update or a correction writes. What no writer of the movement writes (the printed
// mark of its cheque, its reconciliation, the name of a cost centre its
// lines keep by id) is no change.
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "treasury/modelo_movimiento.h"

class Conexion;

// The model's movement as stored now, header and lines, into a model of
// its own (`encontrado` false when it is gone), with its `huella` and
// `huella_lineas`. A read that fails, or a line whose amount cannot be
// read, fails naming it ("El monto de la línea 2 (6.1 SUELDO) no se lee:
// «abc» no es un número"). `bloquear`: its rows held until the caller's
// transaction ends (on the server; the desktop file's write transaction
// holds the file).
Resultado<ModeloMovimiento> movimiento_guardado(Conexion& c, const ModeloMovimiento& m, bool bloquear = false);

// Keeps `guardado` (as movimiento_guardado answers it) as the movement
// stored when the model last read or wrote it.
void fijar_guardado(ModeloMovimiento& m, const ModeloMovimiento& guardado);

// How the lines `ahora` change the money the lines `antes` move, each
// matched by what it pays (its ledger account with its worker or
// document: id_trab, tipo_doc, numero, codprov) and its amount, not by
// its position: lines swapped move the same money. Empty when the same;
// else the first change, named by `ahora`'s line numbers: "tendría 3
// líneas en vez de 2 (total 250,00 en vez de 150,00)", "el monto de la
// línea 2 pasaría de 50,00 a 50,01", "la cuenta contable de la línea 1
// pasaría de «6.1» a «6.2»", "la línea 1 dejaría de nombrar el trabajador
// o el documento que pagó".
QString cambio_de_lineas(const std::vector<LineaMovimiento>& antes, const std::vector<LineaMovimiento>& ahora);

// Inside the caller's write transaction (under the numbering lock, when
// it pays): the movement as stored now, its rows locked, against the one
// the model last read or wrote (`guardado`). Refused as a change
// (Fallo::cambio) when another clerk changed it since, naming what
// changed and ending with `no_se_hizo` (": no se guardó nada."): "El
// egreso Id Movimiento 2 fue anulado por otro usuario después de abrirlo:
// no se guardó nada.";
// likewise one gone, one deleted whose id another movement took since
// (another who recorded it, or when: "... que abrió ya no existe: otro
// usuario lo eliminó y ese Id Movimiento es ahora el de otro egreso (del
// 12/05/2024, beneficiario ANA, por 1.800,00)..."), accounted since, or
// whose account, date, form, lines or another column a writer writes
// changed ("cambió después de abrirlo (otro usuario cambió su forma de
// pago de CH a TR)"). Answers the movement as stored. The movement
// window's update, corrections, annulment and deletion each ask it.
Resultado<ModeloMovimiento> releer_sin_cambios(Conexion& c, const ModeloMovimiento& m, const QString& no_se_hizo);

// Whether the recorded movement the model holds still stands as it was
// read, for what the clerk types on it (a line's amount) to be taken at
// once: refused as a change (Fallo::cambio) when another clerk annulled,
// deleted or accounted it since, in releer_sin_cambios' words ending with
// `no_se_hizo`. One read annulled is rechazo_anulado's. A new movement
// passes. One read, no lock.
Resultado<void> verificar_vigente(Conexion& c, const ModeloMovimiento& m, const QString& no_se_hizo);

// A value as the stale check and the corrections name it: trimmed, or
// "(ninguno)" when empty.
QString o_ninguno(const QString& valor);
