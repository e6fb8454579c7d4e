#pragma once
// Pre-payroll lines (trab_pre_nomina) as a run writes them, in the order
// they are given, on the run's connection (inside the run's transaction).
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Consulta;
class EscrituraMasiva;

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
    int id_concepto = 0;  // id_concepto_nomina
    Decimal monto;        // signed: deductions negative
    Decimal cantidad;
    QVariant dpto;
    QVariant id_par;
    Decimal porc_islr;
    QVariant suc_id;
    QVariant id_prestamo;  // NULL unless a loan's instalments made its amount
    int id_obr = 0;
    // The worker's egress as the run read it (invalid: none), kept as
    // fecha_egr_trab: his lines are not current once his record says another.
    QDate egreso;
    // The worker's loan instalments of the run as it read them
    // (CuotasPrestamo::huella; empty: none), kept as cuotas_trab: his lines
    // are not current once they change.
    QString cuotas;

    bool operator==(const LineaPrenomina&) const = default;
};

// How the lines go in: the bulk writer of the data layer (the run's way), or
// one bound insert per line (the plain way, kept to check the other
// against it).
enum class EscrituraLineas { Masiva, UnaPorLinea };

class EscritorLineas {
public:
    EscritorLineas(Conexion& cx, const CabeceraLineas& cabecera, EscrituraLineas modo = EscrituraLineas::Masiva);
    EscritorLineas(const EscritorLineas&) = delete;
    EscritorLineas& operator=(const EscritorLineas&) = delete;
    ~EscritorLineas();

    // Gives the line: written now, or with its block of lines.
    Resultado<void> agregar(const LineaPrenomina& linea);
    // Writes what is queued.
    Resultado<void> terminar();
    int escritas() const;
    // After a failure: the worker of the line the database refused (0 when
    // it did not say which).
    int trabajador_fallido() const;

private:
    QVariantList valores_de(const LineaPrenomina& l) const;
    // Forgets the workers of the lines written.
    void recortar();

    Conexion& cx_;
    CabeceraLineas cabecera_;
    std::unique_ptr<EscrituraMasiva> masiva_;
    // The plain way: the insert of one line, prepared once.
    std::unique_ptr<Consulta> una_;
    QVariant desde_;
    QVariant hasta_;
    int escritas_ = 0;
    // The workers of the lines given and not yet written, the first of
    // them the line numbered base_.
    std::vector<int> pendientes_;
    qint64 base_ = 0;
    int fallido_ = 0;
};
