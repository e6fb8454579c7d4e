#pragma once
// One treasury movement as its editor holds it: its lines with their
// hidden columns and the widget-free model the movement window binds to
// (header, lines, total, what was read and stored of a recorded one). The
// operations on it are in edicion_movimiento.h (opening, corrections),
// movimiento_guardado.h (the movement as stored, the stale check) and
// actualizacion_movimiento.h.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/fallos_base.h"
#include "bd/resultado.h"
#include "treasury/movimientos.h"

// One line of the list with its hidden columns.
struct LineaMovimiento {
    QString cuenta;
    QString descripcion;
    QString monto;  // as shown
    QString id_registro;
    QString id_mov;
    QString tipo_doc;
    QString numero;
    QString codprov;
    QString id_trab;
    QString centro_costo;  // description
    // The cost centre's id as stored ("" for none): what the line writes
    // while it names the centre by the description it was read with, so
    // that a centre renamed meanwhile stays its own.
    QString id_centro_costo;
    Decimal importe;
    int imagen = 0;  // the list picture of a line added by hand (1 or 2); 0 none
};

// The model of one movement.
struct ModeloMovimiento {
    LadoMovimiento lado = LadoMovimiento::Egreso;
    qint64 mov_actual = 0;    // 0 for a new movement
    bool registrado = false;  // opened as a recorded movement
    QString cuenta_inicial;   // the caller's account (caption)
    bool encontrado = false;  // the recorded header was found
    // Why the recorded movement could not be read (a failed statement, an
    // amount that is no number), naming it: the window shows it and nothing
    // of the movement is written. None when it was read, or is new.
    std::optional<Fallo> fallo_lectura;

    // Header.
    QString banco;       // selected account of this kind
    QString banco_otro;  // the other side's account of a transfer
    QString forma_pago;
    QString numero;
    QDate fecha;
    int tipo_beneficiario = 0;
    QString codigo_beneficiario;
    QString nombre_beneficiario;
    QString concepto;
    QString comprobante;  // expense voucher
    QString nro_asi;      // accounting voucher, when accounted
    // Of a movement read from the store (movimiento_guardado,
    // treasury/movimiento_guardado.h): its header's columns that a writer
    // of the recorded movement writes or is guarded by, as stored, and
    // every stored column of each line but its id, in no order: what the
    // stale check compares.
    QStringList huella;
    QStringList huella_lineas;
    // Who recorded it and when, as stored (usuario, hr): no writer changes
    // them, so others under the same id are another movement that took it.
    QStringList alta;
    // Its status as read ('ANULADO': annulled, masters/estado_movimiento.h).
    QString estado;
    bool diferido = false;
    bool recargo = false;
    qint64 id_obra = 0;
    // Notes and second payee (FrmIConf).
    QString concepto_movimiento;
    QString beneficiario_codigo;
    QString beneficiario_descripcion;

    std::vector<LineaMovimiento> lineas;
    // The request's operation (SolicitudMovimiento::operacion).
    OperacionEscritura operacion;
    QString documento_tipo;
    QString documento_numero;
    int linea_editada = 0;
    // A recorded movement as it was read (or last updated), as the window
    // holds it: what an update compares with to tell there is nothing to
    // write (movimiento_sin_cambios). None for a new movement.
    std::shared_ptr<const ModeloMovimiento> leido;
    // The movement as stored when this model last read or wrote it, every
    // value as the store holds it (a line without a document number an
    // income stores as 0): what a writer's stale check compares the store
    // with (releer_sin_cambios) and what a correction changes from. None
    // for a new movement.
    std::shared_ptr<const ModeloMovimiento> guardado;

    bool es_ingreso() const { return lado == LadoMovimiento::Ingreso; }
    // Read annulled: it takes no update, correction or amount.
    bool anulado() const;
    // "Ingreso a cuenta X" / "Egreso de cuenta X".
    QString titulo() const;
    QString texto_id() const;
    // "el egreso Id Movimiento 12", as the clerk finds it.
    QString nombre() const;
    // The sum of the lines each to the cent (monto_egreso), as recorded:
    // what is shown, asked, judged above 0 and paid.
    Decimal total() const;
    // The total with two decimals and grouping ("1.234,50", "0,00").
    QString texto_total() const;
    // "+": the line replaces the one being edited (keeping its stored-line
    // columns) or is appended; no line is being edited afterwards.
    void poner_linea(LineaMovimiento linea);
};

// The lines each to the cent (monto_egreso), added: a movement's total.
Decimal total_lineas_movimiento(const std::vector<LineaMovimiento>& lineas);
