#pragma once
// Opening balances of social benefits ("Saldo Inicial Prestaciones"): the
// benefits each worker accrued before the company used the system, read
// from a semicolon file (archivo_saldo_inicial) into a list and stored, on
// confirmation, as rows of the ledger trab_intereses. A row marked as
// opening balance (ti_esi) is where the ledger run starts.
//
// The file has no title line; each line holds 8 fields (more are dropped):
// worker id, month, year, accumulated days, total benefits, advances,
// accumulated interest and the opening-balance flag (-1 yes, 0 no); numbers
// as a box reads them (leer_numero_escrito). A line whose worker does not
// exist, whose fields are no numbers, whose month is not 1 to 12 or falls
// before the worker's hire or after the month in course, whose days or
// amounts are below 0 (or these beyond the cent), whose advances exceed
// its total, or whose flag is neither -1 nor 0 refuses the file, named
// with its field. So does an
// opening balance that does not go alone: a worker has one, and no month
// of the ledger before or after it in the same file (every line of his
// named). Every such line is named at once, whatever the rule that refuses
// it, and nothing is listed or stored.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/importacion.h"

class Conexion;

// One line of the file, as the list shows it and the ledger receives it.
struct SaldoInicialPrestaciones {
    int linea = 0;  // in the file, from 1
    int id_trabajador = 0;
    QString trabajador;  // first name, a blank and surname
    QStringList campos;  // fields 2 to 8 as they stand in the file
    int mes = 0;
    int anio = 0;
    int dias = 0;
    Decimal prestaciones;
    Decimal anticipos;
    Decimal intereses;
    bool saldo_inicial = false;  // the flag -1
};

struct LecturaSaldosIniciales {
    std::vector<SaldoInicialPrestaciones> saldos;
    std::vector<LineaRechazada> rechazadas;  // when any, no saldos
};

// The fields of the file, as the help box names them.
QStringList campos_saldo_inicial();

// Reads and checks the file (with the worker names, by one statement). A
// file that cannot be read fails; refused lines come back in `rechazadas`.
Resultado<LecturaSaldosIniciales> leer_saldos_iniciales(Conexion& c, const QString& ruta,
                                                        const QDate& hoy = QDate::currentDate());

// Stores every row in trab_intereses, in one transaction with one insert
// statement: ti_acum_prestaciones, the running balance, is the benefits
// less the advances plus the interest (saldo_inicial_libro), the other
// columns keep their defaults. The rows are checked again as the file's
// lines are (refused naming their lines), their amounts and that balance
// against the ledger's columns too, to the cent ("El campo Total de
// Prestaciones admite hasta 9.999.999.999,99", "El campo Anticipos admite 2
// decimales": a running balance then stays in cents). The workers' ledger is read
// again inside the transaction (locked on the server, so that a table
// stored meanwhile waits or is seen). A month the ledger already holds for
// the worker, or that the list repeats, refuses the whole load naming its
// line and the worker (id, name), and nothing is stored; so does an opening
// balance (flag -1) whose worker's ledger holds months before its month,
// which it already accrued, or after it, computed without it (the clerk
// deletes them first), naming them; and a month before an opening balance
// the ledger holds. Answers the rows stored.
Resultado<int> guardar_saldos_iniciales(Conexion& c, const std::vector<SaldoInicialPrestaciones>& saldos,
                                        const QDate& hoy = QDate::currentDate());

// A worker's latest opening balance (a ledger row marked ti_esi).
struct SaldoInicialTrabajador {
    QString nombre;  // surname, a blank, name
    QDate mes;       // its first day
};

// The latest opening balance of each worker of the subquery or id list
// `sql_ids` (its values bound in order) that has one, by worker, read by
// one statement (and his name by another when there is any). With
// `bloquear`, on the server the ledger rows read stay locked until the
// transaction ends: a writer of ledger months asks inside its transaction,
// so that a balance loaded meanwhile waits for it or is seen.
Resultado<std::map<int, SaldoInicialTrabajador>> saldos_iniciales_de(Conexion& c, const QString& sql_ids,
                                                                     const QVariantList& valores_ids, bool bloquear);

// Refused when a worker of `saldos` holds his opening balance in or after
// his first month of a table (`primeros`; a worker not there is passed
// over): `que` (what was not done and why), then each such worker (id,
// name, the balance's month, and with `con_primer_mes` his first month of
// the table) and the month to choose as «Desde:», the one after the
// latest of those balances.
Resultado<void> exigir_meses_tras_saldo_inicial(const std::map<int, SaldoInicialTrabajador>& saldos,
                                                const std::map<int, QDate>& primeros, const QString& que,
                                                bool con_primer_mes);

// What the ledger table ("Fideicomiso") and the quarterly guarantee ask
// before they lay a month out: a table that starts on or before the month
// of an opening balance (a ledger row marked ti_esi) of one of its workers
// would store that month's figures over what the balance accrued. Reads by
// one statement the opening balances in `primer_mes` or later of the
// workers the subquery `sql_ids` gives (its values bound in order); refused
// naming each such worker (id, name) and his latest one, and the month to
// start from: the one after the latest of them.
Resultado<void> exigir_inicio_tras_saldo_inicial(Conexion& c, const QString& sql_ids, const QVariantList& valores_ids,
                                                 const QDate& primer_mes);
