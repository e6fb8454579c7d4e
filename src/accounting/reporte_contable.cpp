#include "accounting/reporte_contable.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/empresa.h"
#include "engine/cuenta_linea_nomina.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

constexpr int escala_monto = 5;  // trab_nomina.monto double(15,5)
constexpr int columnas_reporte = 4;
constexpr int fila_titulos = 6;
constexpr int col_cuenta = 2;
constexpr int col_descripcion_cuenta = 3;
constexpr int col_total = 4;

const QString todos = QStringLiteral("(Todos)");

// The lines of the report joined to their worker, concept and process.
const QString desde_lineas = QStringLiteral(
    " from trab_nomina a inner join trabajador b on a.id_trabajador=b.id_trabajador "
    "inner join trab_conceptos d on a.id_concepto=d.id_concepto_nomina "
    "inner join trab_tipo_nomina c on c.id_tipo_nomina=d.id_tipo_nomina ");

// A true flag of a boolean column.
bool verdadero(const Conexion& c, const Consulta& q, int i)
{
    return q.entero(i) == c.dialecto().valor_verdadero;
}

// What every statement of a run asks: the key of the lines (process, worker
// type, dates, unpaid, no saved liquidation's loan repayment: id_liq, the
// liquidation's, no payroll's) and the worker filter, each written on the
// aliases given, its values appended in the order the text names them.
class Condiciones {
public:
    explicit Condiciones(const FiltrosContables& f) : f_(f) {}

    // "<lineas>.tipo_movimiento='Total' and ..." with its values appended.
    QString clave(const QString& conceptos, const QString& lineas, QVariantList& valores) const
    {
        const int proceso = f_.id_proceso.value_or(0);
        valores << proceso << f_.id_nomina << f_.desde << f_.hasta;
        return QStringLiteral(
                   " where %1.tipo_movimiento='Total' and %2.monto<>0 and %2.id_proceso%3? "
                   "and %2.id_nomina%4? and %2.fecha_inicio>=? and %2.fecha_fin<=? "
                   "and %2.fecha_pago is null and %2.id_liq is null ")
            .arg(conceptos, lineas, proceso == 0 ? QStringLiteral("<>") : QStringLiteral("="),
                 f_.id_nomina == 0 ? QStringLiteral("<>") : QStringLiteral("="));
    }
    // filtro_trabajador on the worker alias given.
    QString filtro_trabajador(const QString& trabajador, QVariantList& valores) const
    {
        QString r;
        const QString modalidad = f_.modalidad.trimmed();
        if (modalidad == QLatin1String("TR")) {
            r += QStringLiteral(" and %1.tipo_cb in ('CA','CC')").arg(trabajador);
        } else if (!modalidad.isEmpty() && modalidad != todos) {
            r += QStringLiteral(" and %1.tipo_cb=?").arg(trabajador);
            valores << modalidad;
        }
        if (f_.id_sucursal > 0) {
            r += QStringLiteral(" and %1.cla_id=?").arg(trabajador);
            valores << f_.id_sucursal;
        }
        return r + QLatin1Char(' ');
    }
    // The lines of the run under the worker filter (aliases as desde_lineas).
    QString lineas(QVariantList& valores) const
    {
        const QString k = clave(QStringLiteral("d"), QStringLiteral("a"), valores);
        return desde_lineas + k + filtro_trabajador(QStringLiteral("b"), valores);
    }

private:
    const FiltrosContables& f_;
};

Resultado<Decimal> monto(const Consulta& q, int i)
{
    if (q.es_nulo(i))
        return Decimal();
    return leer_decimal(q, i, escala_monto);
}

// monto_total_general: every unpaid non-contribution "Total" line of the
// run, added exactly.
Resultado<Decimal> total_general(Conexion& c, const Condiciones& k)
{
    QVariantList valores;
    const QString sql = QStringLiteral("select a.monto") + k.lineas(valores) + QStringLiteral(" and d.aportes=0");
    return sumar_decimales(c, sql, valores, escala_monto);
}

// The process's concepts with an additional-account kind.
Resultado<qint64> conceptos_con_cuenta_adicional(Conexion& c, int proceso)
{
    Consulta q(c, QStringLiteral("select count(*) from trab_conceptos where cta_adic>0 and id_tipo_nomina=?"));
    if (!q.ejecutar({proceso}))
        return q.fallo();
    return q.siguiente() ? q.entero(0) : 0;
}

Resultado<bool> es_proceso_prestacion(Conexion& c, int proceso)
{
    Consulta q(c, QStringLiteral("select prestacion from trab_tipo_nomina where id_tipo_nomina=?"));
    if (!q.ejecutar({proceso}))
        return q.fallo();
    return q.siguiente() && verdadero(c, q, 0);
}

const QString orden_lineas = QStringLiteral(" order by b.apellido,b.nombre,a.id_trabajador,b.cedula,d.prioridad");

// detalle_cuentas_adicionales: one row per line, on the account its rules
// give.
Resultado<void> detalle_cuentas_adicionales(Conexion& c, const Condiciones& k, ReporteContable& r)
{
    QVariantList valores;
    const QString sql = QStringLiteral(
                            "select a.id_trabajador,b.apellido,b.nombre,a.monto,d.cc_pasivo,d.anticipo,d.prestamo,"
                            "c.prestacion,b.cc_ant,b.cc_pre,b.cc_pso,d.cta_adic") +
                        k.lineas(valores) + QStringLiteral(" and d.aportes=0") + orden_lineas;
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        LineaCuentaNomina linea;
        linea.id_trabajador = static_cast<int>(q.entero(0));
        linea.cc_pasivo = q.texto(4);
        linea.anticipo = verdadero(c, q, 5);
        linea.prestamo = verdadero(c, q, 6);
        linea.prestacion = verdadero(c, q, 7);
        linea.cc_ant = q.texto(8);
        linea.cc_pre = q.texto(9);
        linea.cc_pso = q.texto(10);
        linea.cta_adic = static_cast<int>(q.entero(11));
        const auto cuenta = cuenta_linea_nomina(c, linea, orden_cuenta_historial);
        if (!cuenta)
            return cuenta.error();
        const auto importe = monto(q, 3);
        if (!importe)
            return importe.error();
        r.filas.push_back({*cuenta, q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed(), *importe});
    }
    return {};
}

// The rows of a statement whose first columns are the account, the
// description and the amount; `detalle` adds the worker's name and surname
// (its fourth and fifth columns) to the description.
Resultado<void> filas_consulta(Conexion& c, const QString& sql, const QVariantList& valores, ReporteContable& r,
                               bool detalle = false)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        const auto total = monto(q, 2);
        if (!total)
            return total.error();
        QString descripcion = q.texto(1).trimmed();
        if (detalle)
            descripcion += QStringLiteral("/ ") + q.texto(3) + QLatin1Char(' ') + q.texto(4);
        r.filas.push_back({q.texto(0), descripcion, *total});
    }
    return {};
}

// The liability-account rows.
Resultado<void> filas_pasivo(Conexion& c, const FiltrosContables& f, const Condiciones& k, ReporteContable& r)
{
    const QString sin_cuentas_propias =
        QStringLiteral(" and d.aportes=0 and d.anticipo=0 and d.prestamo=0 and c.prestacion=0");
    QVariantList valores;
    if (!f.resumen) {
        const QString sql = QStringLiteral("select d.cc_pasivo,d.descripcion,a.monto,b.nombre,b.apellido") +
                            k.lineas(valores) + sin_cuentas_propias + orden_lineas;
        return filas_consulta(c, sql, valores, r, true);
    }
    if (!f.centro_costo) {
        const QString sql = QStringLiteral("select d.cc_pasivo,d.descripcion,sum(a.monto) as total") +
                            k.lineas(valores) + sin_cuentas_propias +
                            QStringLiteral(
                                " group by d.cc_pasivo,d.descripcion "
                                "order by d.cc_pasivo desc,d.descripcion");
        return filas_consulta(c, sql, valores, r);
    }
    // By the budget item of the line, when it is one of its concept's items;
    // loans, advances and social-benefit processes included. The run's
    // values are bound before the filter's: each condition is made in its
    // own statement, since the operands of one sum of texts are evaluated
    // in no fixed order.
    const QString corrida = k.clave(QStringLiteral("b"), QStringLiteral("c"), valores);
    const QString filtro = k.filtro_trabajador(QStringLiteral("d"), valores);
    const QString sql = QStringLiteral(
                            "select c.id_par,b.descripcion,sum(c.monto) as total "
                            "from trab_tipo_empleado e inner join trabajador d on e.id_tipo_e=d.tipotrabajador "
                            "inner join trab_nomina c on d.id_trabajador=c.id_trabajador "
                            "inner join trab_conceptos b on c.id_concepto=b.id_concepto_nomina "
                            "inner join trab_conceptos_ppto a on a.id_con=b.id_concepto_nomina") +
                        corrida + QStringLiteral(" and b.aportes=0 and c.id_par=a.id_par") + filtro +
                        QStringLiteral(
                            " group by c.id_par,b.id_concepto_nomina,b.descripcion,d.tipotrabajador "
                            "order by total desc,c.id_par,b.id_concepto_nomina,d.tipotrabajador");
    return filas_consulta(c, sql, valores, r);
}

// The worker rows: per worker, account and concept, the lines of the flag
// on the worker's column of that account.
Resultado<void> filas_trabajador(Conexion& c, const Condiciones& k, const QString& cuenta, const QString& bandera,
                                 ReporteContable& r)
{
    QVariantList valores;
    const QString descripcion = c.dialecto().concatenar(QStringLiteral("d.descripcion"), QStringLiteral("b.nombre"));
    const QString sql = QStringLiteral("select b.%1,%2,sum(a.monto) as total").arg(cuenta, descripcion) +
                        k.lineas(valores) + QStringLiteral(" and %1=?").arg(bandera) +
                        QStringLiteral(
                            " group by b.id_trabajador,b.%1,d.descripcion,b.nombre "
                            "order by b.id_trabajador,b.%1,d.descripcion")
                            .arg(cuenta);
    valores << c.dialecto().valor_verdadero;
    return filas_consulta(c, sql, valores, r);
}

// reporte_por_cuenta: the liability-account rows, then the worker rows.
Resultado<void> reporte_por_cuenta(Conexion& c, const FiltrosContables& f, const Condiciones& k, ReporteContable& r)
{
    const auto prestacion = es_proceso_prestacion(c, f.id_proceso.value_or(0));
    if (!prestacion)
        return prestacion.error();
    if (const auto pasivo = filas_pasivo(c, f, k, r); !pasivo)
        return pasivo;
    if (*prestacion)
        return filas_trabajador(c, k, QStringLiteral("cc_pso"), QStringLiteral("c.prestacion"), r);
    if (const auto prestamos = filas_trabajador(c, k, QStringLiteral("cc_pre"), QStringLiteral("d.prestamo"), r);
        !prestamos)
        return prestamos;
    return filas_trabajador(c, k, QStringLiteral("cc_ant"), QStringLiteral("d.anticipo"), r);
}

// fila_contable: one result row at the end of the sheet.
void fila_contable(Hoja& h, const FilaContable& fila)
{
    agregar_fila(h);
    const int n = h.filas();
    h.celda(col_cuenta, n).tipo(TipoCelda::Texto).texto(fila.cuenta);
    h.celda(col_descripcion_cuenta, n).tipo(TipoCelda::Texto).texto(fila.descripcion);
    h.celda(col_total, n).tipo(TipoCelda::Numero).numero(fila.monto);
}

// encabezado_contable: the heading and the column titles.
void encabezado_contable(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const FiltrosContables& f,
                         const QColor& fondo_ventana)
{
    preparar_hoja(h, fila_titulos, columnas_reporte);
    encabezado_empresa(c, empresa, h, titulo_reporte_contable(f.desde, f.hasta), columnas_reporte, fondo_ventana,
                       false);
    h.celda(col_cuenta, fila_titulos).tipo(TipoCelda::Texto).texto(QStringLiteral("Cuenta Contable"));
    h.celda(col_descripcion_cuenta, fila_titulos).tipo(TipoCelda::Texto).texto(QStringLiteral("Descripción"));
    h.celda(col_total, fila_titulos)
        .tipo(TipoCelda::Texto)
        .texto(QStringLiteral("Total"))
        .alinear(AlineacionH::Derecha);
    h.fila(fila_titulos).negrita().fondo(color_luz_3d());
}

// total_general_contable: the grand-total row, then the lock.
void total_general_contable(Hoja& h, const Decimal& total)
{
    agregar_fila(h);
    const int n = h.filas();
    h.celda(col_descripcion_cuenta, n)
        .tipo(TipoCelda::Texto)
        .texto(QStringLiteral("Total General:"))
        .alinear(AlineacionH::Derecha);
    h.celda(col_total, n).tipo(TipoCelda::Numero).numero(total);
    bloquear_hoja(h);
}

}  // namespace

const std::vector<QString>& modalidades_contables()
{
    static const std::vector<QString> m{todos, QStringLiteral("TR"), QStringLiteral("DP"), QStringLiteral("EF"),
                                        QStringLiteral("OT")};
    return m;
}

QString titulo_reporte_contable(const QDate& desde, const QDate& hasta)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Reporte Contable Desde ") + desde.toString(formato) + QStringLiteral(" Al ") +
           hasta.toString(formato);
}

Resultado<ReporteContable> leer_reporte_contable(Conexion& c, const FiltrosContables& f)
{
    const auto adicionales = conceptos_con_cuenta_adicional(c, f.id_proceso.value_or(0));
    if (!adicionales)
        return adicionales.error();
    ReporteContable r;
    r.por_linea = *adicionales != 0;
    // The branch narrows both bodies and the grand total alike.
    const Condiciones k(f);
    const auto total = total_general(c, k);
    if (!total)
        return total.error();
    r.monto_total_general = *total;
    if (const auto filas = r.por_linea ? detalle_cuentas_adicionales(c, k, r) : reporte_por_cuenta(c, f, k, r); !filas)
        return filas.error();
    return r;
}

Resultado<void> construir_reporte_contable(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const FiltrosContables& f,
                                           const QColor& fondo_ventana)
{
    if (!f.id_proceso)
        return Fallo::regla(QStringLiteral("Debe especificar un proceso para continuar"));
    encabezado_contable(c, empresa, h, f, fondo_ventana);
    const auto r = leer_reporte_contable(c, f);
    if (!r)
        return r.error();
    for (const FilaContable& fila : r->filas)
        fila_contable(h, fila);
    total_general_contable(h, r->monto_total_general);
    return {};
}
