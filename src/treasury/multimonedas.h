#pragma once
// The multi-currency hook: for each document the program creates (treasury
// income and expense movements, sales documents, journal entries) it records
// the value of every currency in force through the suite's stored
// procedures, and it reads back the values held for a document. All the
// currency data lives behind three procedures of the server:
// monedas.consultarMMActual(opcion, fecha), registrar_multimonedas(...) and
// consultarMMValor(...). Every value goes into their calls bound, in the
// order the procedures take them.
//
// The hook is off unless multimonedas_activas(): nothing in the program
// turns it on, so no procedure is called and the lists stay empty. The
// desktop file has no procedures at all.
//
// The calls run on the caller's connection, inside its transaction; a
// failing call reaches the caller in its Resultado.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

bool multimonedas_activas();
void activar_multimonedas(bool activas);

// A currency in force at a date, as consultarMMActual lists it.
struct MonedaVigente {
    QString mm_pri;
    int mm_con = 0;  // the currency's id
    QString mon_des;
    QString mm_fac;  // "Multiplica": amounts are multiplied by the rate; else divided
    QString sim_mm;
    Decimal valor;  // the rate in force
};

// The value of one currency for one document.
struct MonedaDocumento {
    int mon_id = 0;
    QString mon_des;
    QString mon_sim;
    QString mm_fac;
    Decimal mm_valor;  // the rate that applies to the document
    Decimal valor;     // the document's amount in that currency
};

// The key of a document in the currency tables. Expense and income
// movements: modulo "Egresos"/"Ingresos" and id_2 the movement id; sales
// documents: "Ventas", the type in tipo and the number in id_1; journal
// entries: "Contabilidad" and the entry id in id_2.
struct ClaveMultimoneda {
    QString modulo;
    QString tipo;
    QString documento;
    QString codigo;
    int id_1 = 0;
    int id_2 = 0;
    Decimal monto;
    QDate fecha;
    int opcion = 0;
};

// The currencies in force at a date; empty when the hook is off. Fails
// when they cannot be read.
Resultado<std::vector<MonedaVigente>> consultar_monedas(Conexion& c, const QDate& fecha, int opcion = 0);

// Registers a new document at the rates in force at its date (one
// registrar_multimonedas call per currency).
Resultado<void> registrar_monedas_documento(Conexion& c, const QString& modulo, const QString& tipo,
                                            const QString& documento, const QString& codigo, int id_1, int id_2,
                                            const QDate& fecha);

// Registers a journal entry at the rates in force at its date, each replaced
// by the rate held for the document of `origen` (the document the entry
// comes from) where there is one.
Resultado<void> registrar_monedas_asiento(Conexion& c, const QString& modulo, int id, const QDate& fecha,
                                          const ClaveMultimoneda& origen);

// Registers a document again at the rates in force at `fecha`, each replaced
// by the rate of `valores` (what the currency amounts window shows and
// corrects) where there is one.
Resultado<void> registrar_monedas_tasa(Conexion& c, const ClaveMultimoneda& clave, const QDate& fecha,
                                       const std::vector<MonedaDocumento>& valores);

// The currency values of a document: those the server holds, else the
// document's amount at the rates in force at `fecha`, else at today's; empty
// when the hook is off.
Resultado<std::vector<MonedaDocumento>> consultar_valor_moneda(Conexion& c, const ClaveMultimoneda& clave,
                                                               const QDate& fecha);

// An amount taken into a currency: times the rate when the operation is
// "Multiplica" (exactly so), divided by it otherwise; a rate that is not
// above 0 leaves the amount as it is.
Decimal convertir_moneda(const Decimal& factor, const QString& operacion, const Decimal& monto);
