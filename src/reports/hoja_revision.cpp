/*
 * Prints a payroll review for one process and start date: a receipt-like block per worker, a line
 * per concept, the worker's totals and finally the general totals. A single statement ordered by
 * worker feeds the loop, which closes a block when the id changes. The row position is kept in the
 * shared ValoresImpresion, so it must be set before the first block. A failure stops the listing
 * but keeps the rows already written, and the sheet is locked either way.
 */
#include "reports/hoja_revision.h"

#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/recibo.h"
#include "engine/lectura.h"

namespace {

constexpr int columnas_revision = 6;

const QString asignacion = QStringLiteral("Asignación");
const QString deduccion = QStringLiteral("Deducción");

struct Totales {
    Decimal asignaciones;
    Decimal deducciones;
};

void totales(Hoja& h, const Totales& t, const QString& de)
{
    total_recibo(h, QStringLiteral("Total ") + de + asignacion, t.asignaciones, true, false);
    total_recibo(h, QStringLiteral("Total ") + de + deduccion, t.deducciones, false, false);
    // The amount to pay is a sum, so a deduction lowers it only when its amount is negative: 1000
    // and -200 give 800.
    total_recibo(h, QStringLiteral("Total ") + de + QStringLiteral("a Pagar"), t.asignaciones + t.deducciones, false,
                 true);
}

// The worker's block from the columns of his first line: name, surname,
// cédula, account, then department, position, bank and salary from column 9.
Resultado<void> bloque_trabajador(Hoja& h, const Consulta& q)
{
    // The salary is read before anything is written, so a value that cannot be read leaves no
    // half-written block.
    const auto leido = q.decimal(12, decimales_monto);
    if (!leido)
        return q.fallo();
    Decimal sueldo = *leido;
    recibo_pago(h, q.texto(3), q.texto(2) + QLatin1Char(' ') + q.texto(1), q.texto(4), q.texto(11), q.texto(9),
                q.texto(10), sueldo, 30, *leido, QString(), false);
    return {};
}

}  // namespace

Resultado<void> hoja_revision(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroHojaRevision& f,
                              const QColor& fondo)
{
    ValoresImpresion& v = valores_impresion();
    v.fila_actual = 5;
    preparar_hoja(h, 5, columnas_revision);
    encabezado_empresa(c, contexto.empresa, h,
                       QStringLiteral("Hoja de Revisión Desde el ") + fecha_visible(f.desde) + QStringLiteral(" Al ") +
                           fecha_visible(f.hasta),
                       columnas_revision, fondo, false);
    // Set again after the heading, so that the first block starts from 6 whatever the heading did
    // to the shared position.
    v.fila_actual = 6;

    // The order by a.id_trabajador is what makes the change of id a valid block end; without it a
    // worker could get several blocks. Department, position and bank are subselects, so a worker
    // lacking one of them still appears. The start date is compared by year, month and day, which
    // ignores any time part; f.hasta appears only in the title.
    Consulta q(c, QStringLiteral("select a.id_trabajador,t.nombre,t.apellido,t.cedula,t.nro_cb,b.descripcion,"
                                 "b.tipo_concepto,a.cantidad,a.monto,"
                                 "(select d.dpt_des from dpto d where d.dpt_id=t.dpto),"
                                 "(select g.descripcion from trab_cargos g where g.id_cargo=t.tipocargo),"
                                 "(select x.descripcion from bancos x where x.id_banco=t.id_banco),t.sueldo "
                                 "from trab_conceptos b join trab_pre_nomina a on b.id_concepto_nomina=a.id_concepto "
                                 "join trabajador t on a.id_trabajador=t.id_trabajador "
                                 "where b.tipo_movimiento='Total' and a.monto<>0 and b.aportes=0 and a.id_proceso=? "
                                 "and year(a.fecha_inicio)=? and month(a.fecha_inicio)=? and day(a.fecha_inicio)=? "
                                 "order by a.id_trabajador,b.tipo_concepto,a.id_pre_nomina"));
    Resultado<void> r;
    Totales trabajador;
    Totales general;
    if (!q.ejecutar({f.id_proceso, f.desde.year(), f.desde.month(), f.desde.day()})) {
        r = q.fallo();
    } else {
        int actual = 0;
        bool abierto = false;
        while (q.siguiente()) {
            const int id = static_cast<int>(q.entero(0));
            // The flag abierto marks the first row, so the comparison does not depend on actual's
            // starting 0 being no real id. The previous worker's totals must go out before
            // trabajador is cleared.
            if (!abierto || id != actual) {
                if (abierto)
                    totales(h, trabajador, QString());
                trabajador = {};
                actual = id;
                abierto = true;
                r = bloque_trabajador(h, q);
                if (!r)
                    break;
            }
            const auto cantidad = q.decimal(7, decimales_monto);
            const auto monto = q.decimal(8, decimales_monto);
            if (!cantidad || !monto) {
                r = q.fallo();
                break;
            }
            const QString tipo = q.texto(6);
            // A line of another type is still printed below but enters neither total.
            if (tipo == asignacion) {
                trabajador.asignaciones += *monto;
                general.asignaciones += *monto;
            } else if (tipo == deduccion) {
                trabajador.deducciones += *monto;
                general.deducciones += *monto;
            }
            // The unit value is derived from the amount: 300 over a quantity of 15 gives 20. A
            // quantity of 0 cannot divide, so the amount itself is shown.
            const Decimal unitario = cantidad->signo() == 0 ? *monto : dividir(*monto, *cantidad, Decimal::escala);
            renglon_recibo(h, tipo, q.texto(5), *cantidad, unitario, *monto, false, id, 0);
            ++v.fila_actual;
        }
    }
    // The last worker has no following id to close his block, so his totals are written here.
    // After a failure both sets are left out, as they would cover only part of the lines.
    if (r) {
        totales(h, trabajador, QString());
        totales(h, general, QStringLiteral("General "));
    }
    bloquear_hoja(h);
    return r;
}
