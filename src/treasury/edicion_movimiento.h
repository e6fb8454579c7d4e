#pragma once
// One treasury movement as its editor shows it: the request a paying window
// hands over (kind, account, preset lines, payee and concept presets, and an
// action run inside the recording's transaction), the widget-free model the
// window binds to (treasury/modelo_movimiento.h), the loading of a recorded movement,
// the automatic numbers of the payment forms "EF" and "CH", the check of a
// new cheque's number, and the corrections of a recorded movement (account,
// voucher number, payee).
//
// Every value is bound. Look-ups that fail leave what was there (a recorded
// movement's read keeps its failure instead, see abrir_movimiento_registrado); the checks
// and corrections answer their refusal or failure for the window to show.
// Nothing here shows or asks anything.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/fallos_base.h"
#include "bd/resultado.h"
#include "treasury/modelo_movimiento.h"
#include "treasury/movimientos.h"
#include "treasury/multimonedas.h"

class Conexion;
struct Contexto;
class ControlLista;

// The movement window's menu code: its rights are asked on it.
inline const QString menu_movimientos = QStringLiteral("02.001");

// A line to pay, as a paying window presets it.
struct LineaPago {
    QString cuenta;  // ledger account
    QString descripcion;
    Decimal monto;          // 0: left out
    QString documento;      // optional: two-letter type and number ("TT123")
    QVariant centro_costo;  // optional cost-centre id
};

// What a paying window hands to abrir_movimiento_tesoreria.
struct SolicitudMovimiento {
    LadoMovimiento lado = LadoMovimiento::Egreso;
    QString cuenta;  // account to preselect; empty for none
    std::vector<LineaPago> lineas;
    std::optional<int> tipo_beneficiario;  // 0 client .. 3 other
    std::optional<QString> codigo_beneficiario;
    std::optional<QString> nombre_beneficiario;
    std::optional<QString> concepto;
    // Run by the recording inside its transaction, right after the lines,
    // with the new id; a failure rolls the movement back.
    std::function<Resultado<void>(Conexion&, qint64 id_mov)> al_registrar;
    // What the clerk does by recording it, which names the recording's
    // failures ("No se pudo pagar la liquidación: ..."); none: saving the
    // movement.
    OperacionEscritura operacion;
};

// A line added to a request's lines as the payment records it: its amount
// to the cent (monto_egreso). One of 0,00 pays nothing and is not added:
// false.
bool anotar_linea_pago(std::vector<LineaPago>& lineas, LineaPago linea);
// The total of a request's lines as the payment records them: each to the
// cent (monto_egreso), added; what its question names and
// verificar_total_egreso judges.
Decimal total_lineas_pago(const std::vector<LineaPago>& lineas);

// The request pays one worker what is his (his liquidation, his benefits):
// the payee kind "Trabajador", his id as the code and his name.
void pagar_a_trabajador(SolicitudMovimiento& solicitud, int id_trabajador, const QString& nombre);

// The payee kinds of a movement, their search kinds and names.
QString nombre_tipo_beneficiario(int tipo);
int busqueda_tipo_beneficiario(int tipo);
// The payee's name by its kind and code (a client's code "J 30123"); fails
// when it cannot be looked up (a worker's code that is no number, a kind
// outside 0 to 3, a failing query): the caller keeps the name it had.
Resultado<QString> nombre_por_tipo_beneficiario(Conexion& c, int tipo, const QString& codigo);

// Every line's amount to the cent (verificar_centimos), the first one with
// more decimals refused naming it: "El campo Monto (línea 2) admite 2
// decimales". Asked before the question and
// again by the writers of the model's lines (lineas_modelo).
Resultado<void> verificar_montos_lineas(const ModeloMovimiento& m);

// What recording the movement does for the clerk, which names its
// failures: the request's operation, else saving the expense or income.
OperacionEscritura operacion_registro(const ModeloMovimiento& m);
// What opening the window on the movement does, which names whatever fails
// while it opens: reading the recorded movement ("No se pudo leer el
// egreso Id Movimiento 12: ..."), else recording the new one.
OperacionEscritura operacion_apertura(const ModeloMovimiento& m);

// Whether a recorded movement holds what was read of it (or last written):
// every value an update writes, its lines included. A cheque expense
// without a voucher is a change (the update gives it one); a model with
// nothing read (a new movement) always is.
bool movimiento_sin_cambios(const ModeloMovimiento& m);
// Whether the clerk changed a recorded movement's values since they were
// read (or last written): what showing it again as stored would throw away.
bool cambios_sin_guardar(const ModeloMovimiento& m);
// Keeps the model's values as the ones read (after a load or an update).
void fijar_leido(ModeloMovimiento& m);

// Refused by rule when the model read its movement annulled: an annulled
// movement takes no update, no correction and no amount. "El egreso Id
// Movimiento 2 está anulado: un movimiento anulado no cambia ni toma
// montos." followed by `no_se_hizo` (" No se guardó nada.").
Resultado<void> rechazo_anulado(const ModeloMovimiento& m, const QString& no_se_hizo);

// Opens a new movement from a request: the preset lines (their descriptions
// of cost centres looked up on `c`) and the header presets.
ModeloMovimiento nuevo_movimiento(Conexion& c, const SolicitudMovimiento& solicitud);

// Adds the preset lines, each as the payment records it (to the cent,
// monto_egreso; one of 0,00 left out); the last document reference wins.
void mostrar_lineas_pago(Conexion& c, ModeloMovimiento& m, const std::vector<LineaPago>& lineas);

// Opens a recorded movement. A missing header leaves it not found
// (`encontrado` false). A read that fails, or a line whose amount cannot be
// read, is no empty movement: it leaves no lines and its failure in
// `fallo_lectura` ("No se pudo leer el egreso Id Movimiento 12: ...", "...:
// el monto de la línea 2 (6.1 SUELDO) no se lee: «abc» no es un número"),
// which cargar_movimiento also answers.
ModeloMovimiento abrir_movimiento_registrado(Conexion& c, LadoMovimiento lado, qint64 id_mov);
Resultado<void> cargar_movimiento(Conexion& c, ModeloMovimiento& m);

// "EF": with a number typed, the next value of the counter "corefec",
// stored back as its plain number ("0" when the counter has none, and then
// the number is empty); an empty number stays so and the counter is left
// alone.
Resultado<QString> numero_efectivo(Conexion& c, const QString& numero);
// "CH": an empty number takes the lowest unused cheque of the account ("0"
// when none is left); a typed one stays.
Resultado<QString> numero_cheque(Conexion& c, const QString& cuenta, const QString& numero);

// The number of a new cheque expense on leaving its box: refused with "Debe
// especificar un número de movimiento" for an empty number or with the
// duplicate warning for one used before on the chosen account. Any other
// movement passes.
Resultado<void> verificar_numero_cheque(Conexion& c, const ModeloMovimiento& m);

// Refused when the month of the date takes no movements (a failing look-up
// fails).
Resultado<void> rechazo_mes_cerrado(Conexion& c, const QDate& fecha);

// The corrections of a recorded movement: its account, its voucher number,
// its payee.
enum class Correccion { Cuenta, Comprobante, Beneficiario };

// What a correction does, which names its failures, a read's or a lost
// connection's included: "No se pudo corregir la cuenta bancaria del
// egreso Id Movimiento 12: ...".
OperacionEscritura operacion_correccion(const ModeloMovimiento& m, Correccion que);

// Refused when the correction of the recorded movement may not go on: only
// a recorded movement that was read, the context's user with `modificar`
// and not read-only on the movements' menu, not annulled (rechazo_anulado),
// not accounted (refused naming the movement and its accounting voucher),
// in an open month. The window
// asks it before it asks for the new value; each check and correction
// below asks it again.
Resultado<void> rechazo_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m, Correccion que);

// A correction as the clerk reads it: the value the movement holds and the
// one it takes, each as the window names it (an account by its
// description, the voucher as written, a payee by his name, kind and code:
// "ACME (Clientes J 30123)"; "(ninguno)" for none).
struct CambioCorreccion {
    Correccion que = Correccion::Cuenta;
    QString antes;
    QString despues;
    // The movement holds that value already: nothing is, or was, written.
    bool sin_cambio = false;
};

// Everything a correction can know before its question: refused as
// rechazo_correccion refuses, then a value its column cannot hold (named by
// the window's caption), an account there is not, a payee's code that
// names nobody of his kind (verificar_pagado) or a payee without a name,
// a voucher on an income (only an expense carries one), and another
// account for an expense that paid something (lo_pagado_por_egreso,
// treasury/pagos_unicos.h: a payment keeps the account its money left
// from; annulled and paid again instead), asked again under the
// correction's lock. Answers the
// change from the movement as stored when read or last written (the
// model's `guardado`, not what its boxes hold now); `sin_cambio` when it
// holds the value already. Failures name the correction.
Resultado<CambioCorreccion> verificar_correccion_cuenta(Conexion& c, const Contexto& contexto,
                                                        const ModeloMovimiento& m, const QString& cuenta);
Resultado<CambioCorreccion> verificar_correccion_comprobante(Conexion& c, const Contexto& contexto,
                                                             const ModeloMovimiento& m, const QString& comprobante);
Resultado<CambioCorreccion> verificar_correccion_beneficiario(Conexion& c, const Contexto& contexto,
                                                              const ModeloMovimiento& m, int tipo,
                                                              const QString& codigo);

// The question before a correction, to be answered No by default:
// "¿Cambiar el comprobante 0000000041 del egreso 3 por 0000000050?".
QString pregunta_correccion(const ModeloMovimiento& m, const CambioCorreccion& cambio);
// What the window says after it: "Se cambió el comprobante del egreso 3:
// 0000000041 → 0000000050", or, when nothing was to change, "El egreso 3
// ya tiene el comprobante 0000000041: no se cambió nada."
QString aviso_correccion(const ModeloMovimiento& m, const CambioCorreccion& cambio);

// The corrections, each in one write transaction: refused as its check
// above refuses, then the movement is read again under its lock and
// refused as a conflict, naming it, when it is gone, annulled, accounted
// or otherwise changed, header or lines, since this model read or wrote
// it (releer_sin_cambios, treasury/movimiento_guardado.h); then the
// new value and the audit row naming the movement and the value, committed
// together, and the movement read back. They answer the change: from the value
// read under the lock to the one read back from the write, or
// `sin_cambio` when the movement held the value already (nothing written,
// no audit row). Their failures name them (operacion_correccion). The
// model, and what it keeps as read, take the corrected value; what it
// keeps as stored is the movement as written. The voucher is taken without its surrounding blanks; the
// payee's name is his record's.
Resultado<CambioCorreccion> corregir_cuenta(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                            const QString& cuenta);
Resultado<CambioCorreccion> corregir_comprobante(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                                 const QString& comprobante);
Resultado<CambioCorreccion> corregir_beneficiario(Conexion& c, const Contexto& contexto, ModeloMovimiento& m, int tipo,
                                                  const QString& codigo);

// The lists of the window: the open works ("(Seleccione)" first, the id as
// data) and the cost centres that have a type, by description (an empty
// first entry, the id as data). A failure keeps the entries added so far
// and comes back for the window to show.
void llenar_obras_movimiento(Conexion& c, ControlLista& lista);
Resultado<void> llenar_centros_costo_movimiento(Conexion& c, ControlLista& lista);
// Selects the work of that id, added from `obras` when the list lacks it
// (a work closed since).
Resultado<void> seleccionar_obra_movimiento(Conexion& c, ControlLista& lista, qint64 id_obra);

// The description of a ledger account that takes movements; nullopt when
// there is none.
Resultado<std::optional<QString>> descripcion_cuenta_movimiento(Conexion& c, const QString& codigo);

// The multi-currency key of the movement: its module, total, id and date.
ClaveMultimoneda clave_monedas_movimiento(const ModeloMovimiento& m);

inline const QString aviso_falta_numero = QStringLiteral("Debe especificar un número de movimiento");

// The notes and the second payee open behind the supervisor key: once the
// window has the approving user of the key, the audit row naming that user
// and the movement.
void registrar_acceso_notas(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m, const QString& usuario);
