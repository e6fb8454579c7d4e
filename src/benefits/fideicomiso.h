#pragma once
// Trust deposits ("Fideicomiso"): the monthly guarantee deposits (or, as
// advances, the month's advances) that the benefit ledger trab_intereses
// holds, summed per worker over a range of months, and what the trust
// window makes of them: the bank's fixed-width lines (layout A of Banesco,
// layout B of Provincial), the bank listing's records, the trust file and
// the preset lines of the treasury payment.
//
// The workers are read with one statement and every selected worker's
// ledger with one more, whatever their number. Amounts are Decimal and are
// written digit by digit. Nothing is stored.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/archivo_texto.h"
#include "engine/combinacion_documentos.h"
#include "treasury/pago_banco.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/pago_declarado.h"

class Conexion;

// The banks of the window's list, in its order.
enum class BancoFideicomiso {
    Banesco = 0,       // layout A
    FondoComun = 1,    // no trust layout
    Bicentenario = 2,  // no trust layout
    Provincial = 3,    // layout B
};
// "Banesco", "Fondo Común", "Bicentenario", "Provincial".
QString texto_banco_fideicomiso(BancoFideicomiso banco);

// What the sums are taken over: active workers (also on vacation or sick
// leave) who are no directors, of a branch and a worker type when given.
struct EntradaFideicomiso {
    QDate desde;  // any day of the start month
    QDate hasta;  // any day of the end month
    std::optional<int> id_sucursal;
    std::optional<int> id_nomina;
    bool anticipo = false;  // the month's advances (ti_prestamo), not its deposit (ti_prestaciones)
};

// A worker with his sum over the months.
struct TrabajadorFideicomiso {
    int id_trabajador = 0;
    QString nombre;
    QString apellido;
    QString venezolano;  // nationality letter as stored
    QString cedula;
    QString nro_cf;  // trust account as stored
    QString cc_pso;  // ledger account of his benefits
    Decimal suma;
    // His stored months of the range as they were read
    // (benefits/libro_visto.h): what the sum was built on.
    QByteArray libro;
};

// The selected workers by surname (then name and id), each with his sum:
// for every month from the start month to the end month, both included,
// the ledger row's deposit or advance (no row, or an empty value, counts 0).
// Refuses "Seleccione el periodo inicial y el periodo final" without both
// months, and "El periodo final es anterior al inicial" when they cross.
Resultado<std::vector<TrabajadorFideicomiso>> sumar_trabajadores_fideicomiso(Conexion& c, const EntradaFideicomiso& e);

// Layout A (Banesco), 124 characters: the company's 8-digit number with the
// bank, the nationality letter, the identity zero-filled to 9 digits,
// "001APO002AO", the sum in cents in 19 digits and 76 zeros. Fails on a sum
// that does not fit.
Resultado<QString> linea_fideicomiso_a(const QString& nro_empresa, const TrabajadorFideicomiso& t);
// Layout B (Provincial), 97 characters with a 20-character account and
// names under 20: nationality, identity in 10 digits, blank, the sum in
// cents in 15 digits, blank, "PA 004" for advances or "C  000", blank, the
// account as stored, blank, the name and "," and the surname each filled
// with blanks to 20 (a longer one written whole); an account that trimmed
// has not exactly 20 characters adds " **Cuenta Bancaria Incompleta** ".
Resultado<QString> linea_fideicomiso_b(const TrabajadorFideicomiso& t, bool anticipo);

// The company's number with the trust bank must be 8 digits: empty when it
// is, else the message that says so.
QString revisar_nro_fideicomiso(const QString& nro_empresa);

// The company's number with the trust bank (empresa.nro_fideicomiso),
// read and stored as typed.
Resultado<QString> leer_nro_fideicomiso(Conexion& c);
Resultado<void> guardar_nro_fideicomiso(Conexion& c, const QString& nro_empresa);

// The list "Ver" builds: one row per worker whose sum is above 0,00 (with
// `solo_con_cuenta`, only those whose trimmed account is not empty), with
// its bank line and its listing record. A worker whose cédula the files'
// rule refuses (none, not a number, zero, or beyond the layout's 9 or 10
// digits; workers/cedula_archivos.h) is never written (the bank refuses a
// line without it): he is left out of the rows and the total and named in
// `sin_cedula` ("7 GIL MARTA: no tiene cédula"), for the window to say
// before any file is written; the others' lines carry the letter and the
// digits the rule reads. Each sum is written, listed and added as the
// payment records it (to the cent, treasury's monto_egreso): the file
// credits each worker what the payment pays for him. A sum that does not
// fit its field refuses the list, every such worker named.
struct FilaFideicomiso {
    int id_trabajador = 0;
    QString linea;
    RegistroPagoBanco registro;
};
struct ListaFideicomiso {
    std::vector<FilaFideicomiso> filas;
    Decimal total;  // every row, ticked or not
    QStringList sin_cedula;
};

struct OpcionesListaFideicomiso {
    BancoFideicomiso banco = BancoFideicomiso::Banesco;
    QString nro_empresa;  // layout A
    bool solo_con_cuenta = false;
    bool seleccionadas = false;  // the rows' first tick ("Todos")
};
// Refuses a bank without a trust layout ("El banco <text> no tiene diseño
// de archivo de fideicomiso") and, for layout A, a company number that is
// not 8 digits, before anything is read.
Resultado<ListaFideicomiso> listar_fideicomiso(Conexion& c, const EntradaFideicomiso& e,
                                               const OpcionesListaFideicomiso& o);

// The file's name: "BNom", the send date as "ddmmmyy", the time as
// "hhmmss" and ".txt".
QString nombre_archivo_fideicomiso(const QDate& envio, const QTime& hora);
// The ticked rows' lines in list order; refuses "Debe seleccionar al menos
// un trabajador" when none is ticked.
Resultado<LineasWindows1252> lineas_archivo_fideicomiso(const std::vector<FilaFideicomiso>& filas);

// What the trust payment pays against: the trust file of a bank. The bank
// pays in the deposit and credits each worker's trust what its file
// declares, so the payment pays the workers the file carries (the cédula
// as its layout's field takes it, as listar_fideicomiso leaves them out);
// one the file leaves out is named with his sum before the payment ("9
// DIAZ NORA 6.300,15: no está en el archivo, no tiene cédula"), through
// `pagar_fuera` (treasury/pago_declarado.h), and paid only on a Yes; No,
// or no callback, pays nothing of his and leaves his months unpaid.
struct OpcionesPagoFideicomiso {
    // The trust bank chosen; none, or a bank without a trust layout: a
    // cédula of any width a file can carry.
    std::optional<BancoFideicomiso> banco;
    PagarFueraDelArchivo pagar_fuera;
};

// The preset lines of the trust payment: one per selected worker (whatever
// "Solo con Ctas Banacarias" and the ticks say) whose sum as the payment
// records it (to the cent, treasury's monto_egreso, as the file credits
// it) is above 0,00 and whom the file carries or the clerk pays knowingly,
// on his cc_pso, "Fideicomiso " and surname and name, that sum. None: "No
// hay información que procesar"; workers to pay without cc_pso refuse the
// whole payment, every one of them named with his sum (those of the file
// before the question, one left out after his Yes).
Resultado<std::vector<LineaPago>> sumar_fideicomiso(Conexion& c, const EntradaFideicomiso& e,
                                                    const OpcionesPagoFideicomiso& o = {});

// What "Liquidar" hands to the movement window: a new expense with those
// preset lines, made out to the worker when it pays one alone
// (pagar_a_trabajador), else to a payee of the kind "Otros" the clerk
// names (the trust's bank), and, as its action on recording, the treasury's check that
// no other clerk recorded the same payment since (pago_sin_repetir, with
// the expenses seen now on `c`). Each worker's deposits (or, with
// "Anticipo", advances) of those months are paid once
// (treasury/pagos_unicos.h): one whose months overlap a standing payment's
// refuses the request, naming that movement and its date (the file's
// workers before the question); the recording checks again under its lock
// (a conflict: another clerk paid them meanwhile), and that the months of
// each worker it pays stand as they were read (a conflict naming him: one
// deleted meanwhile with the run of processed payroll that counted it, or
// saved again), then keeps the payment.
// Annulling the movement frees them. Its recording's failures say it pays
// "los depósitos de fideicomiso de 01/2026 a 03/2026" ("los anticipos ...").
Resultado<SolicitudMovimiento> solicitud_fideicomiso(Conexion& c, const EntradaFideicomiso& e,
                                                     const OpcionesPagoFideicomiso& o = {});

// For each worker in order: his values, TAZVEL_VAR01_TRA = the end month's
// year, the print (the printer asked for the first one only). No template:
// nothing. The first failure stops the loop (the documents printed stay).
// Answers the documents printed.
Resultado<int> documentos_fideicomiso(const QString& plantilla, const std::vector<int>& ids_trabajadores,
                                      const QDate& hasta, CombinacionDocumentos& combinacion);
