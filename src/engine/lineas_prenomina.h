#pragma once
// Pre-payroll lines (trab_pre_nomina) as a run writes them: bound inserts of
// many lines per statement, in the order they are given, on the shared
// connection (inside the run's transaction).
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Consulta;

// What every line of a run carries.
struct CabeceraLineas {
    int id_proceso = 0;
    QDate desde;  // the run's dates
    QDate hasta;
    int periodo = 0;
    int anio = 0;
    Decimal sueldo_promedio;  // sdo_prom of the computed lines
    Decimal bono_promedio;    // bon_prom of the computed lines
    Decimal dolar;
};

// One line.
struct LineaPrenomina {
    bool calculada = true;  // a computed concept's (else a manual value's: no averages)
    int id_nomina = 0;      // worker type of the run, or the worker's own
    int id_trabajador = 0;
    int id_concepto = 0;    // id_concepto_nomina
    Decimal monto;          // signed: deductions negative
    Decimal cantidad;
    QVariant dpto;
    QVariant id_par;
    Decimal porc_islr;
    QVariant suc_id;
    QVariant id_prestamo;  // NULL unless a loan's instalments made its amount
    int id_obr = 0;

    bool operator==(const LineaPrenomina&) const = default;
};

class EscritorLineas {
public:
    // `por_sentencia` lines per insert (1: one insert per line).
    EscritorLineas(const CabeceraLineas& cabecera, int por_sentencia);
    EscritorLineas(const EscritorLineas&) = delete;
    EscritorLineas& operator=(const EscritorLineas&) = delete;
    ~EscritorLineas();

    // Queues the line; writes a full statement's worth. The insert's failure
    // when it failed.
    Resultado<void> agregar(const LineaPrenomina& linea);
    // Writes what is queued.
    Resultado<void> terminar();
    int escritas() const { return escritas_; }

private:
    Resultado<void> escribir(int filas);
    void valores_de(const LineaPrenomina& l);

    CabeceraLineas cabecera_;
    int por_sentencia_;
    QVariant desde_;
    QVariant hasta_;
    QVariantList valores_;
    int en_cola_ = 0;
    int escritas_ = 0;
    // The insert of a full batch, prepared once.
    std::unique_ptr<Consulta> completa_;
};

// Lines per insert on the shared connection's kind: many on the server (one
// round trip each); one on the desktop file, whose insert of one line,
// prepared once and bound again, is the fastest there (SQLite parses a
// statement of many placeholders in a time that grows with their square).
int lineas_por_sentencia();

// The statement text of an insert of `filas` lines.
QString sql_insercion_lineas(int filas);
