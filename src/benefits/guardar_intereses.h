#pragma once
// Saving a benefit table into the ledger trab_intereses: one row per worker
// and month, keyed by ti_id_trabajador, ti_periodo and ti_anio. The ledger
// table (cuadro_prestaciones) and the quarterly guarantee table
// (cuadro_garantia) store through it the month rows their build computed
// and kept beside the sheet, never what a grid shows.
#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "engine/prestaciones.h"

class Conexion;

// One month of a worker's ledger as a table computed it.
struct MesLibro {
    int id_trabajador = 0;
    QDate mes;                // any day of the month
    Decimal dias;             // ti_dias
    Decimal prestaciones;     // ti_prestaciones: the month's guarantee
    Decimal prestamo;         // ti_prestamo: the month's advances
    Decimal interes;          // ti_int_mensual
    Decimal acumulado;        // ti_acum_prestaciones: the running balance after the month
    Decimal sueldo_integral;  // ti_si, when the table stores it
};

// A worker's years-of-service comparison, stored on every ledger row of his.
struct LiteralCLibro {
    int id_trabajador = 0;
    Decimal dias;   // ti_diaslc
    Decimal monto;  // ti_montolc
};

// What a table opened on for a worker: his stored ledger before its first
// month, as fila_acumulados read it (the latest month and its balance).
struct AperturaLibro {
    int id_trabajador = 0;
    QDate primer_mes;                          // the table's first month
    std::optional<MesGuardadoLibro> anterior;  // none: nothing stored before it
};

// The opening of the worker's table that starts in the month of `mes`, from
// the ledgers its build read.
AperturaLibro apertura_libro(const LibrosPrestaciones& libros, int id_trabajador, const QDate& mes);

// What a worker's rows were computed from, piece by piece, as a build read
// it: each piece under its kind and month, its value a text of the figures
// read. Compared with a later build's, it names what changed.
enum class FuenteCuadro {
    MesDelLibro,      // a stored month before the table's first (its value opens with "S" for an opening balance)
    DiasAdicionales,  // the days and guarantee entered by hand for the month
    SalarioIntegral,  // the month's stored average integral salary (ti_si)
    Nomina,           // the month's processed payroll as the table reads it, and how far it is converted
    Tasas,            // the month's rates (rate table, agreement, worker type)
    Historial,        // the salary the history gives for the month
};
using HuellaTrabajador = std::map<std::pair<FuenteCuadro, QDate>, QString>;
// The value of a piece: its figures as exact texts, joined.
QString texto_huella(std::initializer_list<Decimal> valores);

// What a table stores.
struct LibroCalculado {
    std::vector<MesLibro> meses;  // in the order of the table
    bool con_sueldo_integral = false;
    std::vector<LiteralCLibro> literal_c;
    std::vector<AperturaLibro> aperturas;  // of the workers it opened, by its build
    // What each worker's rows were read from, by the build.
    std::map<int, HuellaTrabajador> huellas;
    // The table built again from the same choices as a build at this moment
    // gives it (its own refusals, a month of unknown salary among them,
    // answered as such); none for a table put together by hand.
    std::function<Resultado<LibroCalculado>(Conexion&)> reconstruir;
};

// What refuses the save before it writes, asked again inside its
// transaction with the workers' ledger locked on the server (so that a
// balance loaded meanwhile waits or is seen):
// - a month after the month of its worker's egress (fecha_egr), when he no
//   longer served: each such worker named with his egress and those months;
// - a month on or before an opening balance of its worker (a ledger row
//   marked ti_esi, which holds what he accrued up to its month), as a table
//   built before that balance was loaded would write: each such worker
//   (id, name), his balance's month and the table's first month of his,
//   and the month to build the table from again;
// - a worker whose stored ledger before the table's first month is no
//   longer what the table opened on (`aperturas`): a balance loaded, a
//   month stored, changed or deleted there since the build, each named
//   ("se cargó el saldo inicial de 10/2026 después de construir el cuadro:
//   véalo de nuevo");
// - with `reconstruir`, a table that a build at this moment would not give:
//   built again, any worker whose stored figures (days, guarantee,
//   advances, interest, balance, the average integral salary when stored,
//   his Literal C) or months differ is named with what changed among what
//   his rows read («Días Adicionales» saved on a month, a stored month or
//   balance, the payroll, the rates of a month) and his first month that
//   differs, figures as stored ("06/2024: prestaciones 4.099,90 → 0,00");
//   its own refusal, when the build now refuses, says so.
Resultado<void> verificar_intereses(Conexion& c, const LibroCalculado& libro);

// A table's build that refuses when the save builds it again, as the save
// says it ("No se guardó el cuadro: construido ahora, ..."); another
// failure as it is.
Fallo rechazo_reconstruccion(const Fallo& f);

// Stores every month of `libro`: the days as a whole number (halves away
// from zero) and the amounts at two decimals (halves to the even cent), as
// the sheet shows them. A month already in the ledger is updated in those
// columns alone (a row the update matches counts, changed or not; the
// manual columns and the opening-balance mark are never touched); another
// is inserted. Then the Literal C days (whole) and amount of each worker on
// all his ledger rows. Everything runs in one transaction with one
// statement of each kind, after verificar_intereses (the ledger locked on
// the server as it is read): a refusal or a failure leaves the ledger as it
// was. Answers the month rows stored.
Resultado<int> guardar_intereses(Conexion& c, const LibroCalculado& libro);
