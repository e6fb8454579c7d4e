/*
 * Inserts the lines of a pre-payroll run either through a bulk writer, which may hold rows back,
 * or with one prepared insert per line. The constructor fixes the way, and the other methods tell
 * it by whether masiva_ is set. In bulk, terminar has to follow the last agregar, or queued lines
 * may stay unwritten. The worker ids of the lines still waiting are kept beside the writer, so
 * that a refused row can be traced to its worker.
 */
#include "engine/lineas_prenomina.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"

namespace {

// The placeholders are filled by position from valores_de: a column added or moved here must
// change there too.
const QString sql_una_linea = QStringLiteral(
    "insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,monto,"
    "cantidad,periodo,anio,dpto,id_par,porc_islr,suc_id,id_prestamo,sdo_prom,bon_prom,dolar,id_obr,"
    "fecha_egr_trab,cuotas_trab) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

}  // namespace

EscritorLineas::EscritorLineas(Conexion& cx, const CabeceraLineas& cabecera, EscrituraLineas modo)
    : cx_(cx), cabecera_(cabecera)
{
    // The columns listed here must match, in order, the values that agregar hands over for each
    // line.
    if (modo == EscrituraLineas::Masiva) {
        // What every line of the run carries goes once.
        masiva_ = std::make_unique<EscrituraMasiva>(
            cx_, QStringLiteral("trab_pre_nomina"),
            QStringList{"id_nomina", "id_trabajador", "id_concepto", "monto", "cantidad", "dpto", "id_par", "porc_islr",
                        "suc_id", "id_prestamo", "sdo_prom", "bon_prom", "id_obr", "fecha_egr_trab", "cuotas_trab"},
            QList<std::pair<QString, QVariant>>{{"id_proceso", cabecera.id_proceso},
                                                {"fecha_inicio", cabecera.desde},
                                                {"fecha_fin", cabecera.hasta},
                                                {"periodo", cabecera.periodo},
                                                {"anio", cabecera.anio},
                                                {"dolar", QVariant(cabecera.dolar)}});
        return;
    }
    // The dates as they are bound, once for every line.
    desde_ = Consulta::valor_sql(cabecera.desde, cx_.tipo());
    hasta_ = Consulta::valor_sql(cabecera.hasta, cx_.tipo());
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
EscritorLineas::~EscritorLineas() = default;

QVariantList EscritorLineas::valores_de(const LineaPrenomina& l) const
{
    // Manual lines carry 0 for both averages, and an empty cuotas is bound as NULL.
    return {cabecera_.id_proceso,
            l.id_nomina,
            l.id_trabajador,
            l.id_concepto,
            desde_,
            hasta_,
            QVariant(l.monto),
            QVariant(l.cantidad),
            cabecera_.periodo,
            cabecera_.anio,
            l.dpto,
            l.id_par,
            QVariant(l.porc_islr),
            l.suc_id,
            l.id_prestamo,
            QVariant(l.calculada ? cabecera_.sueldo_promedio : Decimal()),
            QVariant(l.calculada ? cabecera_.bono_promedio : Decimal()),
            QVariant(cabecera_.dolar),
            l.id_obr,
            QVariant(l.egreso),
            l.cuotas.isEmpty() ? QVariant() : QVariant(l.cuotas)};
}

Resultado<void> EscritorLineas::agregar(const LineaPrenomina& l)
{
    if (!masiva_) {
        // Prepared at the first line and reused for the rest.
        if (!una_)
            una_ = std::make_unique<Consulta>(cx_, sql_una_linea);
        if (!una_->ejecutar(valores_de(l))) {
            fallido_ = l.id_trabajador;
            return una_->fallo();
        }
        ++escritas_;
        return {};
    }
    // Queued before the row is handed over: if fila() writes a block and fails, this line's worker
    // can already be looked up.
    pendientes_.push_back(l.id_trabajador);
    EscrituraMasiva& w = *masiva_;
    w.entero(l.id_nomina);
    w.entero(l.id_trabajador);
    w.entero(l.id_concepto);
    w.decimal(l.monto);
    w.decimal(l.cantidad);
    w.valor(l.dpto);
    w.valor(l.id_par);
    w.decimal(l.porc_islr);
    w.valor(l.suc_id);
    w.valor(l.id_prestamo);
    w.decimal(l.calculada ? cabecera_.sueldo_promedio : Decimal());
    w.decimal(l.calculada ? cabecera_.bono_promedio : Decimal());
    w.entero(l.id_obr);
    w.valor(QVariant(l.egreso));
    w.texto(l.cuotas.isEmpty() ? QString() : l.cuotas);
    auto r = w.fila();
    // Done even when fila() failed, so that base_ matches the rows written before
    // trabajador_fallido is asked.
    recortar();
    return r;
}

Resultado<void> EscritorLineas::terminar()
{
    if (!masiva_)
        return {};
    // The last block can fail here, so a run is not complete until this result has been checked.
    auto r = masiva_->terminar();
    recortar();
    return r;
}

void EscritorLineas::recortar()
{
    const qint64 escritas = masiva_->escritas();
    // Keeps the front of the queue equal to line base_. With five workers queued, base_ at 0 and
    // three rows written, the first three go and base_ becomes 3.
    if (escritas > base_) {
        pendientes_.erase(pendientes_.begin(), pendientes_.begin() + (escritas - base_));
        base_ = escritas;
    }
}

int EscritorLineas::escritas() const
{
    return masiva_ ? static_cast<int>(masiva_->escritas()) : escritas_;
}

int EscritorLineas::trabajador_fallido() const
{
    if (!masiva_)
        return fallido_;
    // Turns the writer's row number into a place in the queue: row 4 with base_ at 3 is the second
    // worker waiting. A number outside the queue gives 0.
    const qint64 i = masiva_->fila_fallida() - base_;
    return i >= 0 && i < static_cast<qint64>(pendientes_.size()) ? pendientes_[static_cast<size_t>(i)] : 0;
}
