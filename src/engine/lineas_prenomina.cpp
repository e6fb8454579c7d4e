#include "engine/lineas_prenomina.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {
constexpr int columnas_linea = 19;
}  // namespace

int lineas_por_sentencia()
{
    return conexion().es_servidor() ? 400 : 1;
}

QString sql_insercion_lineas(int filas)
{
    QString fila = QStringLiteral("(?");
    for (int i = 1; i < columnas_linea; ++i)
        fila += QStringLiteral(",?");
    fila += QLatin1Char(')');
    QString sql = QStringLiteral("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,"
                                 "fecha_inicio,fecha_fin,monto,cantidad,periodo,anio,dpto,id_par,porc_islr,"
                                 "suc_id,id_prestamo,sdo_prom,bon_prom,dolar,id_obr) values ");
    sql.reserve(sql.size() + filas * (fila.size() + 1));
    for (int i = 0; i < filas; ++i) {
        if (i > 0)
            sql += QLatin1Char(',');
        sql += fila;
    }
    return sql;
}

EscritorLineas::EscritorLineas(const CabeceraLineas& cabecera, int por_sentencia)
    : cabecera_(cabecera), por_sentencia_(por_sentencia < 1 ? 1 : por_sentencia)
{
    // The dates as they are bound, once for every line.
    desde_ = Consulta::valor_sql(cabecera.desde, conexion().tipo());
    hasta_ = Consulta::valor_sql(cabecera.hasta, conexion().tipo());
    valores_.reserve(por_sentencia_ * columnas_linea);
}

EscritorLineas::~EscritorLineas() = default;

void EscritorLineas::valores_de(const LineaPrenomina& l)
{
    valores_ << cabecera_.id_proceso << l.id_nomina << l.id_trabajador << l.id_concepto << desde_ << hasta_
             << QVariant(l.monto) << QVariant(l.cantidad) << cabecera_.periodo << cabecera_.anio << l.dpto
             << l.id_par << QVariant(l.porc_islr) << l.suc_id << l.id_prestamo
             << QVariant(l.calculada ? cabecera_.sueldo_promedio : Decimal())
             << QVariant(l.calculada ? cabecera_.bono_promedio : Decimal()) << QVariant(cabecera_.dolar)
             << l.id_obr;
}

Resultado<void> EscritorLineas::agregar(const LineaPrenomina& linea)
{
    valores_de(linea);
    ++en_cola_;
    if (en_cola_ < por_sentencia_)
        return {};
    return escribir(en_cola_);
}

Resultado<void> EscritorLineas::terminar()
{
    if (en_cola_ == 0)
        return {};
    return escribir(en_cola_);
}

Resultado<void> EscritorLineas::escribir(int filas)
{
    Resultado<void> r;
    if (filas == por_sentencia_) {
        if (!completa_)
            completa_ = std::make_unique<Consulta>(conexion(), sql_insercion_lineas(filas));
        if (!completa_->ejecutar(valores_))
            r = completa_->fallo();
    } else {
        Consulta q(conexion(), sql_insercion_lineas(filas));
        if (!q.ejecutar(valores_))
            r = q.fallo();
    }
    valores_.clear();
    en_cola_ = 0;
    if (r)
        escritas_ += filas;
    return r;
}
