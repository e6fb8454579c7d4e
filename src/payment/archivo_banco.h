#pragma once
// The banks' payment files of a processed payroll run: the net pay of each
// worker (the net-pay rows), the run's total, the pieces the layouts share
// (amounts in cents, cleaned identities, fixed-width fields, dates), the
// nineteen layouts of the bank-file window and the names of their files.
//
// A layout's builder reads the run's total and its rows with a few set
// statements whatever the number of workers, and answers the lines of the
// file (ArchivoBanco): the layout that built them and whether the build
// completed. Amounts are Decimal throughout and are written digit by digit.
// The lines are written by common/archivo_texto.h. Nothing is stored.
//
// A worker without an account to credit (paid in cash, "EF", or by cheque,
// "CH", or whose account number is blank) is never written into a file: he
// is left out of its rows and its total and named in the build's warning,
// as is every other worker of the run a file leaves out, with why. A file
// is the transfer of its paying account: it credits a line unpaid, marked
// paid without a movement, or paid by a transfer or deposit ("TR", "DP")
// of that account; a line paid by a cheque or in cash ("CH", "EF") of any
// account, or by a movement of another account, is not credited again, and
// is named with that movement.
// The rows carry the identity as the files' one rule reads it
// (cedula_archivo, workers/cedula_archivos.h): the cédula's digits and the
// nationality letter, which each layout writes once; a worker whose cédula
// the rule refuses (for the layout's field) is left out and named with why. The company account
// is written as its number (cuentas_bancarias.nro_cuenta), never its code.
// What the builds say to the clerk: mensajes_archivo_banco.h.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/archivo_texto.h"
#include "payment/mensajes_archivo_banco.h"
#include "treasury/pago_banco.h"
#include "treasury/pagos_unicos.h"
#include "payroll/total_pagado.h"
#include "workers/cedula_archivos.h"

class Conexion;

// Which accounts the rows take: the transfer accounts (kinds "CA" and "CC")
// or every account kind (Banesco, Fondo Común); the workers without an
// account to credit are left out of both.
enum class CuentasFilas { Transferencia, Todas };

// How a layout's file is named (nombre_archivo_banco).
enum class NombreArchivo { BNom, NM, Abonos, Lote };

// A layout of the window's list ("Banco:"), by its index there.
struct DisenoBanco {
    QString texto;  // as the list shows it
    NombreArchivo nombre;
    CuentasFilas filas;
    // Whether it credits the worker's bank account; a card credit (food
    // tickets, "Abono Tarjetas") writes his identity alone.
    bool abona_cuenta = true;
    // Whether it writes an account as its last ten digits alone (Mercantil,
    // Fondo Común, Bancaribe), which its bank reads as an account of its
    // own: such a file credits the paying account's bank's workers alone
    // and leaves out and names the others, whatever the company's flag.
    bool diez_digitos = false;
    // How its bank may be named in the banks' list ("MERCANTIL"; "BOD",
    // "OCCIDENTAL DE DESCUENTO"): whole words, in capitals without accents
    // or points; none for a card credit, which no bank account pays.
    QStringList bancos;
    // The width of its cédula field (0: any), as the files' one rule
    // gives it (campos_cedula_pago, workers/cedula_archivos.h, whence its
    // text too).
    int digitos_cedula = 0;
};
// The nineteen layouts in the list's order.
const std::vector<DisenoBanco>& disenos_banco();
constexpr int diseno_banesco = 0;
constexpr int diseno_fondo_comun = 1;
constexpr int diseno_bicentenario = 2;
constexpr int diseno_provincial = 3;
constexpr int diseno_bod = 4;
constexpr int diseno_mercantil = 5;
constexpr int diseno_venezuela = 6;
constexpr int diseno_exterior = 7;
constexpr int diseno_sofitasa = 8;
constexpr int diseno_bancaribe = 9;
constexpr int diseno_provincial2 = 10;
constexpr int diseno_tesoro = 11;
constexpr int diseno_banesco_ct = 12;
constexpr int diseno_bicentenario_ct = 13;
constexpr int diseno_provincial3 = 14;
constexpr int diseno_mercantil2 = 15;
constexpr int diseno_tarjetas = 16;
constexpr int diseno_banplus = 17;
constexpr int diseno_bicentenario_nvo = 18;
// The layout whose document box is the affiliation number.
constexpr int diseno_afiliacion = diseno_bicentenario_nvo;
// Whether the layout can be built yet.
bool diseno_disponible(int diseno);
// The layouts of the bank named `banco` (its description in the banks'
// list): those of the bank whose name comes first in it, as whole words,
// case, accents and points aside ("Banco Mercantil": Mercantil and
// Mercantil 2; "B.O.D.": B.O.D.; "Banco Exterior de Venezuela": Exterior);
// none for a bank no layout names.
std::vector<int> disenos_del_banco(const QString& banco);
// Why the files of those layouts that credit accounts leave out a worker
// for his cédula (the record's cédula and nationality): the rule's why
// when none can carry it whatever the width ("su cédula «0» no es válida:
// es cero"); else the files whose field is narrower, with those that
// carry it ("su cédula «1234567890» tiene 10 dígitos: no cabe en el
// archivo «Mercantil» (8 dígitos); sí en «Mercantil 2»"). Empty when each
// of them carries it (with none, when the rule carries it at any width).
QString cedula_fuera_de_disenos(const QString& cedula, const QString& venezolano, const std::vector<int>& disenos);

// A whole number drawn at random from `desde` to `hasta`, both included: the
// window's one generator, seeded from the clock (a test gives its own).
using Sorteo = std::function<qint64(qint64 desde, qint64 hasta)>;

// What "Ver" (and "Imprimir") takes from the window.
struct DatosArchivoBanco {
    int diseno = -1;         // index of the layout; -1 none chosen
    QString cuenta_empresa;  // code of the company account that pays; empty none chosen
    CorridaPago corrida;
    qint64 id_sucursal = 0;    // branch; 0 any
    bool mismo_banco = false;  // only the workers of the paying account's bank (empresa.vbanco)
    QDate fecha_pago;          // the lines paid that day; invalid: any
    QString documento;         // document number as typed
    QDate fecha_envio;
    QString empresa_rif;
    QString empresa_razon_social;
    QDate hoy;      // the day and
    QTime hora;     // the clock when the build starts
    Sorteo sorteo;  // the batch numbers ("Mercantil 2", "Banplus")
};

// The rows a build reads, the selection resolved.
struct SeleccionArchivoBanco {
    QString cuenta_empresa;  // the paying account's code
    QString numero_cuenta;   // and its number; empty when it has none
    CorridaPago corrida;
    qint64 id_sucursal = 0;
    // The paying account's bank when asked: a file leaves the workers of
    // another bank out, naming them.
    std::optional<qint64> id_banco;
    QDate fecha_pago;
    // The paying account's bank (0: none) and its name, whether the rows
    // match it or not.
    qint64 banco_cuenta = 0;
    QString nombre_banco_cuenta;
};

// The checks of "Ver" and "Imprimir" ("Debe seleccionar el banco", "Debe
// seleccionar una cuenta bancaria"), then the selection: the paying
// account's number and bank, which the rows must match when the company
// asks it (an account without a bank matches the workers of bank 0).
Resultado<SeleccionArchivoBanco> seleccion_archivo_banco(Conexion& c, const DatosArchivoBanco& d);
// The paying account's number, for the layouts that write it; an account
// without one stops the build naming it.
Resultado<QString> numero_cuenta_empresa(const SeleccionArchivoBanco& s);

// A movement that paid lines of a worker of the run: the paying account's
// transfer or deposit, which the file credits, or one the file does not
// credit again: a cheque or cash ("CH", "EF") of any account, the paying
// one included, or a movement of another account (the cash box, another
// bank account); one annulled, or no longer recorded, that still marks
// them. The movement as the clerk finds it in the movement window, its
// payment form, and what it paid him there (those lines, each to the cent,
// added).
struct PagoAparte {
    PagoVigente egreso;
    QString forma;           // its tipo_mov, trimmed in capitals
    bool registrado = true;  // false: no movement of that id is recorded
    bool anulado = false;
    Decimal monto;
};

// One worker's net pay in the run.
struct FilaNeto {
    qint64 id_trabajador = 0;
    QString cedula;             // its digits (cedula_archivo); empty when the rule refuses it
    QString nombre_trabajador;  // "APELLIDO NOMBRE" unless the layout joins it otherwise
    QString tipo_cb;
    QString nro_cb;      // as stored
    QString venezolano;  // "V" or "E" (cedula_archivo)
    // What the file credits him: what the paying account's transfers or
    // deposits booked him (his lines they paid, each to the cent, added:
    // `de_la_cuenta`), or, when none paid him, what is still owed him (his
    // lines unpaid, or marked paid without a movement). His "Total" lines
    // without contributions; those paid apart are in `pagado_aparte`.
    Decimal total;
    QString email;        // as stored
    QString telefono_1;   // read when the layout asks for it
    qint64 id_banco = 0;  // the bank of his account (trabajador.id_banco); 0 none
    QString banco;        // its name; empty when it has none
    // Why no file can carry his cédula ("no tiene cédula", "su cédula «0»
    // no es válida: es cero"); empty when one can.
    QString falta_cedula;
    // The movements that paid lines of his in the run which the file does
    // not credit (PagoAparte), by movement id; none when the paying
    // account owes them all or paid them by its transfer or deposit.
    std::vector<PagoAparte> pagado_aparte;
    // The paying account's transfers or deposits that paid lines of his in
    // the run, each with what it booked him, by movement id: the file
    // credits him exactly that.
    std::vector<PagoAparte> de_la_cuenta;
    // With those, the sum of his lines still unpaid (each to the cent): not
    // netted with what the transfer booked, named apart; none when he has
    // none, or no transfer of the account paid him (then they are `total`).
    std::optional<Decimal> sin_pagar;
};

// What a layout changes in the net-pay statement: the name joined first
// name first ("NOMBRE APELLIDO"), the part joined first trimmed, the
// worker's first telephone read too.
struct VarianteFilas {
    bool nombre_primero = false;
    bool primero_recortado = false;
    bool telefono = false;
};
// The net-pay rows: one per worker of the run with lines other than 0 of
// "Total" concepts that are no contributions, with his e-mail; by worker
// id. His net is what the payment records for those lines: each to the
// cent, a half away from zero (treasury's monto_egreso), added; so a file
// credits each worker, and totals, what a payment of his lines records,
// by line or by summary (lineas_pago.h). A file is the transfer of the
// paying account (`s.cuenta_empresa`): his net is what that account's
// transfers or deposits booked him (`de_la_cuenta`), his lines still
// unpaid then named apart (`sin_pagar`), never netted with it; else, when
// none paid him, his lines still unpaid (or marked paid without a
// movement). A line paid by a cheque or in cash of any account, or by a
// movement of another account, is left out of it and kept, by movement,
// in `pagado_aparte`, so that the bank does not pay it again. One set statement whatever the number of workers: the
// lines, each with the movement that paid it (its account, form and how the clerk finds it) and its worker's columns.
// Each cédula goes through the files' rule with `cedula` (the layout's field): one it refuses leaves the row's `cedula`
// empty and says why in `falta_cedula`.
Resultado<std::vector<FilaNeto>> leer_filas_neto(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas filas,
                                                 const VarianteFilas& v = {}, const ReglaCedula& cedula = {});

// ---- The pieces the layouts share ----
// (with monto_en_centavos, con_blancos and fecha_ddmmmyy of
// common/archivo_texto.h)
// A whole number zero-filled to `digitos`; fails when it does not fit.
Resultado<QString> numero_con_ceros(qint64 numero, int digitos);
// The identity number trimmed without any upper-case "V" or "-" (the rows
// already hold digits alone).
QString cedula_limpia(const QString& cedula);
// An identity, document or account number zero-filled to `digitos`: trimmed,
// a leading "V" or "E" (either case) and every "-" and "." dropped, written
// as a number. Fails, naming `campo` and quoting the value whole (or
// `citado`, the whole text the value was cut from), when something else
// than digits is left or it does not fit.
Resultado<QString> digitos_con_ceros(const QString& valor, int digitos, const QString& campo,
                                     const QString& citado = QString());
// The same zero-filled to at least `digitos`: a longer number is written
// whole (its leading zeros do not count).
Resultado<QString> digitos_sin_cortar(const QString& valor, int digitos, const QString& campo);
// The same, failing, naming `campo`, when the text is longer than `ancho`.
Resultado<QString> campo_con_blancos(const QString& texto, int ancho, const QString& campo);

// ---- Builds ----
// Why a worker of the run is not in a file: paid in cash ("EF") or by
// cheque ("CH"), no account number, an account of a kind the layout does
// not credit, an account at another bank than the paying account's when
// the company keeps each file to its bank (or, in a layout of ten digits,
// at all), or a credit of 0,00 or below, which no layout writes; a worker whose cédula the files' rule
// refuses for the layout (FilaNeto::falta_cedula: the bank refuses a
// record without a true one, and none is written empty); a worker whose
// lines of the run were paid apart (FilaNeto::pagado_aparte: by cheque or
// in cash, or by another account), leaving nothing above 0 for the file to
// credit (PagadoAparte). A payment from a cash box names besides those who
// collect in an account (CobraEnCuenta).
enum class MotivoFuera {
    Efectivo,
    Cheque,
    SinNumero,
    TipoCuenta,
    OtroBanco,
    SinCobro,
    CobraEnCuenta,
    SinCedula,
    PagadoAparte
};
struct FueraDelArchivo {
    FilaNeto fila;
    MotivoFuera motivo;
};

// Why money sent from an account of the bank `banco` does not reach the
// worker as he collects: no account to credit (cash, cheque, a blank
// number), an account of another kind than "CA" or "CC" where only those
// are credited, or, when `banco` is given, an account at another bank;
// none when it reaches him. A file leaves such a worker out; a payroll
// payment from a bank account names him before it pays.
std::optional<MotivoFuera> motivo_sin_abono(const FilaNeto& f, CuentasFilas cuentas, std::optional<qint64> banco);

// The lines of a layout's file and how the build went.
struct ArchivoBanco {
    int diseno = -1;               // the layout that built the lines
    LineasWindows1252 lineas;      // in file order
    Decimal total;                 // the run's total, shown by the window and written in the file
    std::vector<FilaNeto> abonos;  // the workers credited, in file order
    // Every worker of the run left out, and why, by worker id.
    std::vector<FueraDelArchivo> fuera;
    bool completo = false;  // false: stopped part-way by `fallo`
    std::optional<Fallo> fallo;
    // Said after a complete build: the workers left out (fuera_del_archivo),
    // then the layout's own (workers to look at); of one that credits
    // nobody, why it is not written (archivo_sin_abonos).
    QString aviso;
    // The workers credited whose account is at another bank than the paying
    // account's ("3 PEREZ CARMEN (MERCANTIL)"), in file order; none when
    // the company keeps the paying account's bank alone or the layout
    // credits cards or writes ten digits. The file pays them all the same: the window asks
    // before it writes (pregunta_otro_banco).
    QStringList otro_banco;
    QString banco_cuenta;  // the paying account's bank name
    // The company keeps each file to the paying account's bank ("Validar
    // Cuenta Bancaria").
    bool valida_banco = false;
    QString nombre_propio;  // the file's name for a layout that names its own
    QDate desde;            // the run's period, which the file's name says
    QDate hasta;
};

// The build of the chosen layout: its refusal before it starts (nothing to
// show), or its lines, complete or not, with the workers it credits at
// another bank than the paying account's (never in a layout of ten digits,
// DisenoBanco::diez_digitos: they are left out) and those it leaves out.
Resultado<ArchivoBanco> construir_archivo_banco(Conexion& c, const DatosArchivoBanco& d,
                                                const SeleccionArchivoBanco& s);

// The layout that built the lines; nullptr when none did.
const DisenoBanco* diseno_del_archivo(const ArchivoBanco& a);

// The name of the built file (without folder): by the kind of the layout
// that built the lines, "BNom", the bank and the run's period, then the
// sending date ("ddmmmyy") and the time ("hhmmss")
// ("BNom_Mercantil_01dic26-15dic26_15dic26153012"); "ABONOS" with the
// sending date and the time; "NM" with the document as typed and the
// sending date ("DDMMYY"); or the layout's own; then ".txt".
QString nombre_archivo_banco(const ArchivoBanco& a, const QString& documento, const QDate& fecha_envio,
                             const QTime& ahora);

// The checks of "Imprimir" (those of "Ver", then Banesco's document
// number), then the bank payment listing's hand-over: the file the window's
// selection builds (a build that does not complete answers its failure),
// its workers credited with their amounts and its total, the identity as
// the files write it ("V12345678"); the document, sending date and the
// account's number (its code when it has none).
Resultado<SeleccionPagoBanco> seleccion_pago_banco(Conexion& c, const DatosArchivoBanco& d);
