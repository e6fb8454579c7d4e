/*
 * Writes a processed run onto a sheet as a list to be signed: the company heading, the column
 * titles and one row per worker and comment. listado_nomina builds the query, reads its lines in
 * sorted order and keeps one FilaListado open, adding amounts to it until the worker or the
 * comment changes; fila_listado then writes the row. The row helpers append to the sheet and set
 * fila_actual in the shared valores_impresion(), so they have to run in the order in which the
 * rows are to appear.
 */
#include "payroll/listado_nomina.h"

#include <algorithm>
#include <optional>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "common/contexto.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/prenomina_corrida.h"

namespace {

const QString formato_fecha = QStringLiteral("dd/MM/yyyy");

// The column-heading row.
void encabezado_listado(Hoja& h)
{
    // The row is added first because its number is read back from filas().
    agregar_fila(h);
    const int fila = h.filas();
    valores_impresion().fila_actual = fila;
    h.fila(fila).negrita().fondo(color_luz_3d());
    h.celda(1, fila).texto(QStringLiteral("Trabajador"));
    h.celda(4, fila).texto(QStringLiteral("Total")).alinear(AlineacionH::Derecha);
    h.unir(5, fila, 2, 1);
    h.celda(5, fila).texto(QStringLiteral("Firma")).alinear(AlineacionH::Centro);
}

// One worker row.
void fila_listado(Hoja& h, const QString& cedula, const QString& apellido, const QString& nombre, const Decimal& total)
{
    agregar_fila(h);
    const int fila = h.filas();
    valores_impresion().fila_actual = fila;
    // Twenty units of the report grid, whose rows are 12.75 high.
    h.poner_alto_fila(fila, h.alto_defecto() * 20 / 12.75);
    h.celda(1, fila).texto(cedula);
    h.celda(2, fila).texto(apellido);
    h.celda(3, fila).texto(nombre);
    formato_celda_numero(h, 4, fila, total, false, 8, true, false);
    h.unir(5, fila, 2, 1);
    h.celda(5, fila).texto(linea_firma());
}

// One worker and comment as the listing sums them.
struct FilaListado {
    QString cedula;
    QString nombre;
    QString apellido;
    QString comentario;
    Decimal total;

    // The total stays out of the comparison, since it grows while the group is open. Names are
    // compared as stored; the capitals are applied when the row is written.
    bool misma(const FilaListado& o) const
    {
        return cedula == o.cedula && nombre == o.nombre && apellido == o.apellido && comentario == o.comentario;
    }
};

}  // namespace

QString linea_firma()
{
    return QString(32, QLatin1Char('_'));
}

ListadoNomina listado_nomina(Conexion& cx, const Contexto& contexto, Hoja& h, const OpcionesListado& o)
{
    ValoresImpresion& v = valores_impresion();
    h.poner_filas(0);
    v.fila_actual = 5;
    preparar_hoja(h, 5, 6);
    encabezado_empresa(cx, contexto.empresa, h,
                       o.texto_proceso.left(100).trimmed() + QStringLiteral("  Desde el ") +
                           o.desde.toString(formato_fecha) + QStringLiteral(" Al ") + o.hasta.toString(formato_fecha),
                       6, o.fondo_ventana, false);
    v.fila_actual = 6;
    // Widths in digits for columns 1 to 6; the array counts from 0, hence col - 1.
    const double anchos[] = {10, 25, 25, 12.75, 12.375, 12};
    for (int col = 1; col <= 6; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos[col - 1]));

    SeleccionPrenomina corrida;
    corrida.id_proceso = o.id_proceso;
    // A negative type becomes 0, so that both list every type.
    corrida.tipo_trabajador = std::max(0, o.id_nomina);
    corrida.desde = o.desde;
    corrida.hasta = o.hasta;
    const CondicionSql c = condicion_corrida(corrida, QStringLiteral("n"), false);
    // A saved liquidation's loan repayments (id_liq) are no run's pay.
    QString sql = QStringLiteral(
                      "select w.cedula,w.nombre,w.apellido,coalesce(n.comentario_02,''),n.monto "
                      "from trab_conceptos c inner join trab_nomina n on c.id_concepto_nomina=n.id_concepto "
                      "inner join trabajador w on n.id_trabajador=w.id_trabajador "
                      "where c.tipo_movimiento='Total' and n.monto<>0 and coalesce(c.aportes,0)=0 and "
                      "n.id_liq is null and ") +
                  c.texto;
    // The values follow the order of the question marks: the run's condition first, then the
    // department, then the work. A new filter has to add its text and its value at the same point.
    QVariantList valores = c.valores;
    if (o.id_dpto > 0) {
        sql += QStringLiteral(" and w.dpto=?");
        valores << o.id_dpto;
    }
    if (o.id_obra > 0) {
        sql += QStringLiteral(" and n.id_obr=?");
        valores << o.id_obra;
    }
    // The grouping below compares a line with the open group and no other, so the order has to
    // cover each field that misma compares.
    sql += QStringLiteral(" order by w.apellido,w.nombre,w.cedula,coalesce(n.comentario_02,'')");

    encabezado_listado(h);
    h.congelar(6, 0);
    ListadoNomina r;
    Consulta q(cx, sql);
    if (!q.ejecutar(valores)) {
        r.estado = q.fallo();
        return r;
    }
    // The lines come each worker's and comment's together; each group
    // becomes one row, its amounts added exactly.
    std::optional<FilaListado> abierta;
    auto cerrar = [&] {
        if (!abierta)
            return;
        fila_listado(h, abierta->cedula, abierta->apellido.toUpper(), abierta->nombre.toUpper(), abierta->total);
        r.observacion = abierta->comentario;
        ++r.filas;
    };
    while (q.siguiente()) {
        FilaListado f{q.texto(0), q.texto(1), q.texto(2), q.texto(3), Decimal()};
        const auto monto = leer_decimal(q, 4, 5);
        if (!monto) {
            r.estado = monto.error();
            return r;
        }
        // Lines of 100 and 50 with the same comment, then one of 30 with another comment, give two
        // rows for the worker: 150 and 30.
        if (!abierta || !abierta->misma(f)) {
            cerrar();
            abierta = std::move(f);
        }
        abierta->total += *monto;
    }
    // The loop writes a group when the next one begins, so the last one is written here. With no
    // lines nothing is open and filas stays 0.
    cerrar();
    return r;
}
