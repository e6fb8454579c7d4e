/*
 * Writes the overtime of a date range worker by worker, from two statements and with no read
 * inside the writing loop. The worker box is checked before the sheet is touched; then one
 * statement lists the workers and another their entries, both taking their range and worker
 * conditions from the same lambda so that they agree. The entries wait in a map by worker id, from
 * which the loop over the worker list takes each block. Day and night hours add up apart, for the
 * worker and for the whole report, and totales writes both kinds of sum.
 */
#include "reports/horas_extras_periodo.h"

#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// trab_the.total_hora is double(15,5).
constexpr int decimales_horas = 5;

// One overtime entry. turno 0 is the day shift; any other value is shown and added up as night.
struct Entrada {
    QDate fecha;
    int turno = 0;
    Decimal horas;
    QString nota;
};

// id is the key that finds the worker's entries in the map; the order of these records is the
// order of the blocks.
struct TrabajadorHoras {
    qint64 id = 0;
    QString titulo;  // "(id) cédula apellido nombre"
};

// Three bold total rows (label right-aligned in column 3, hours in 4),
// then two empty rows.
void totales(Hoja& h, const Decimal& diurnas, const Decimal& nocturnas, const QString& ultimo)
{
    // The third row is the sum of the other two: 3.5 day hours and 2 night hours give 3.5, 2 and
    // 5.5.
    const std::pair<QString, Decimal> filas[] = {{QStringLiteral("Total Horas Diurnas"), diurnas},
                                                 {QStringLiteral("Total Horas Nocturnas"), nocturnas},
                                                 {ultimo, diurnas + nocturnas}};
    for (const auto& [etiqueta, horas] : filas) {
        agregar_fila(h);
        const int r = h.filas();
        h.celda(3, r).texto(etiqueta).alinear(AlineacionH::Derecha);
        h.celda(4, r).numero(horas);
        h.bloque(1, r, columnas_horas_extras, r).negrita();
    }
    agregar_fila(h);
    agregar_fila(h);
}

}  // namespace

QString titulo_horas_extras(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("Horas Extras Período ") + fecha_visible(desde) + QStringLiteral(" Al ") +
           fecha_visible(hasta);
}

void preparar_horas_extras(Hoja& h)
{
    preparar_hoja(h, 0, columnas_horas_extras);
    // Widths in digits. Sheet columns count from 1 and the array from 0, hence the col - 1 below.
    const double anchos[columnas_horas_extras] = {10, 15, 50, 10};
    for (int col = 1; col <= columnas_horas_extras; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos[col - 1]));
}

Resultado<void> horas_extras_periodo(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroHorasExtras& f,
                                     const QColor& fondo)
{
    qint64 id_trabajador = 0;
    if (!f.codigo.trimmed().isEmpty()) {
        bool numero = false;
        // "12a" or "4.5" leaves numero false and the report ends here, with the previous sheet
        // still in place.
        id_trabajador = f.codigo.trimmed().toLongLong(&numero);
        if (!numero)
            return Fallo::regla(QStringLiteral("Debe especificar un trabajador"));
    }
    preparar_hoja(h, filas_encabezado_horas_extras, columnas_horas_extras);
    h.activar(1, filas_encabezado_horas_extras);
    h.congelar(filas_encabezado_horas_extras, 0);
    encabezado_empresa(c, contexto.empresa, h, titulo_horas_extras(f.desde, f.hasta), columnas_horas_extras, fondo,
                       false);

    // The entries of the range (its last day whole) of the worker typed;
    // the worker type restricts the workers.
    auto entradas_del_rango = [&](ConsultaReporte& q) {
        // Half-open range: for 01/03 to 31/03 the bounds are >= 01/03 and < 01/04, so an entry of
        // 31/03 at 18:30 is included.
        q.y(QStringLiteral("t.fecha_hora>=? and t.fecha_hora<?"), {f.desde, f.hasta.addDays(1)});
        if (!f.codigo.trimmed().isEmpty())
            q.y(QStringLiteral("t.id_trabajador=?"), {id_trabajador});
    };
    std::vector<TrabajadorHoras> trabajadores;
    {
        // The sub-select is left open here so that the lambda's conditions fall inside it, under
        // the alias t; the ")" added after them closes it. Only then may conditions on the worker
        // (alias a) follow.
        ConsultaReporte q(
            QStringLiteral("select a.id_trabajador,a.cedula,a.nombre,a.apellido from trabajador as a "
                           "where a.id_trabajador in (select t.id_trabajador from trab_the as t where 1=1"));
        entradas_del_rango(q);
        q.texto(QStringLiteral(")")).igual(QStringLiteral("a.tipotrabajador"), f.id_nomina);
        q.texto(QStringLiteral(" order by a.id_trabajador"));
        Consulta r(c, q.sql());
        if (!r.ejecutar(q.valores()))
            return r.fallo();
        while (r.siguiente())
            trabajadores.push_back(
                {r.entero(0),
                 QStringLiteral("(%1) %2 %3 %4").arg(r.entero(0)).arg(r.texto(1), r.texto(3), r.texto(2))});
    }
    std::map<qint64, std::vector<Entrada>> entradas;
    // Without workers the second statement is skipped and the report ends as a bare heading.
    if (!trabajadores.empty()) {
        ConsultaReporte q(
            QStringLiteral("select t.id_trabajador,t.fecha_hora,t.turno,t.total_hora,t.nota "
                           "from trab_the as t inner join trabajador as a "
                           "on t.id_trabajador=a.id_trabajador where 1=1"));
        // Both statements must name trab_the as t, since the lambda writes that alias. The join to
        // the worker lets the type filter apply here too.
        entradas_del_rango(q);
        q.igual(QStringLiteral("a.tipotrabajador"), f.id_nomina);
        // push_back keeps this order within each worker, so the entries are not sorted again.
        q.texto(QStringLiteral(" order by t.id_trabajador,t.fecha_hora,t.turno"));
        Consulta r(c, q.sql());
        if (!r.ejecutar(q.valores()))
            return r.fallo();
        while (r.siguiente()) {
            // An amount that cannot be read stops the report before the first worker block is
            // written.
            const auto horas = leer_decimal(r, 3, decimales_horas);
            if (!horas)
                return horas.error();
            entradas[r.entero(0)].push_back({r.fecha(1), static_cast<int>(r.entero(2)), *horas, r.texto(4)});
        }
    }

    Decimal diurnas_general, nocturnas_general;
    for (const TrabajadorHoras& t : trabajadores) {
        agregar_fila(h);
        const int titulo = h.filas();
        h.celda(1, titulo).texto(t.titulo).negrita();
        h.unir(1, titulo, 3, 1);
        encabezados_bloque(
            h, 1, {QStringLiteral("Fecha"), QStringLiteral("Tipo"), QStringLiteral("Nota"), QStringLiteral("Horas")});
        Decimal diurnas, nocturnas;
        // A worker id that the map lacks gives an empty list here, so his block would hold just
        // headings and totals.
        for (const Entrada& e : entradas[t.id]) {
            agregar_fila(h);
            const int r = h.filas();
            h.celda(1, r).texto(fecha_visible(e.fecha));
            // The same test on turno picks the label and the sum the hours go to; change both
            // together.
            h.celda(2, r).texto(e.turno == 0 ? QStringLiteral("Diurna") : QStringLiteral("Nocturna"));
            h.celda(3, r).texto(e.nota);
            h.celda(4, r).numero(e.horas);
            (e.turno == 0 ? diurnas : nocturnas) += e.horas;
        }
        totales(h, diurnas, nocturnas, QStringLiteral("Total Trabajador"));
        diurnas_general += diurnas;
        nocturnas_general += nocturnas;
    }
    // With a single worker the general totals would only repeat his own.
    if (trabajadores.size() >= 2)
        totales(h, diurnas_general, nocturnas_general, QStringLiteral("Total General"));
    return {};
}
