#include "reports/conceptos_especiales.h"

#include <map>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/formato.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// The scale of the payroll tables' amounts (double(15,5)).
constexpr int escala_nomina = 5;
constexpr int fila_ids = 6;
constexpr int fila_titulos = 7;
constexpr int primera_columna = 3;

const ClaveOrden ordenes[] = {
    {ce_apellido, "t.apellido,t.nombre"},   {ce_nombre, "t.nombre,t.apellido"},
    {ce_codigo, "n.id_trabajador"},         {ce_cedula, "t.cedula desc"},
    {ce_ingreso, "t.fecha_ing"},            {ce_nacimiento, "t.fecha_nac"},
};

using Clave = std::tuple<int, QDate, int>;  // worker, period start, concept

QStringList ids_de(const FiltroConceptosEspeciales& f)
{
    QStringList ids;
    for (const ConceptoElegido& c : f.conceptos)
        ids << QString::number(c.id);
    return ids;
}

void cabecera(Hoja& h, const QColor& fondo, const QString& titulo)
{
    valores_impresion().fila_actual = fila_titulos;
    preparar_hoja(h, fila_titulos, 2);
    encabezado_empresa(h, titulo, 2, fondo, false);
    h.poner_alto_fila(fila_ids, 0);
    h.celda(1, fila_titulos).texto(QStringLiteral("Trabajador"));
    h.celda(2, fila_titulos).texto(QStringLiteral("Fecha"));
    h.poner_ancho_columna(1, ancho_digitos(h, 40.25));
    h.poner_ancho_columna(2, ancho_digitos(h, 8.33));
}

void columnas_conceptos(Hoja& h, const FiltroConceptosEspeciales& f)
{
    h.poner_columnas(2 + static_cast<int>(f.conceptos.size()));
    h.bloque(1, fila_titulos, 2, fila_titulos).negrita().fondo(color_luz_3d());
    int col = primera_columna;
    for (const ConceptoElegido& c : f.conceptos) {
        h.poner_ancho_columna(col, ancho_digitos(h, 11));
        h.celda(col, fila_ids).numero(c.id);
        h.celda(col, fila_titulos)
            .texto(c.descripcion.left(2000))
            .negrita()
            .fondo(color_luz_3d())
            .ajustar()
            .alinear(AlineacionH::Derecha);
        ++col;
    }
    h.poner_alto_fila(fila_titulos, h.alto_necesario(fila_titulos));
}

// Every amount of the report: the lines of the chosen concepts in the range,
// summed by worker, period start and concept.
Resultado<std::map<Clave, Decimal>> leer_montos(const FiltroConceptosEspeciales& f)
{
    ConsultaReporte q(QStringLiteral("select n.id_trabajador,n.fecha_inicio,n.id_concepto,sum(n.monto) "
                                     "from trab_nomina n where n.id_concepto is not null"));
    q.en(QStringLiteral("n.id_concepto"), ids_de(f))
        .rango(QStringLiteral("n.fecha_inicio"), QStringLiteral("n.fecha_inicio"), f.desde, f.hasta)
        .igual(QStringLiteral("n.id_trabajador"), f.id_trabajador)
        .texto(QStringLiteral(" group by n.id_trabajador,n.fecha_inicio,n.id_concepto"));
    Consulta r(conexion(), q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::map<Clave, Decimal> montos;
    while (r.siguiente()) {
        const auto suma = r.decimal(3, escala_nomina);
        if (!suma)
            return r.fallo();
        montos[{static_cast<int>(r.entero(0)), r.fecha(1), static_cast<int>(r.entero(2))}] += *suma;
    }
    return montos;
}

void cerrar_bloque(Hoja& h, int primera, int ultima)
{
    const int totales =
        fila_total(h, 2, QStringLiteral("Totales"), primera_columna, h.columnas(), primera, ultima);
    regla_luz_3d(h, totales, 1, h.columnas());
    agregar_fila(h);
}

Resultado<void> escribir_filas(Hoja& h, const FiltroConceptosEspeciales& f)
{
    const auto montos = leer_montos(f);
    if (!montos)
        return montos.error();
    ConsultaReporte q(QStringLiteral("select distinct n.id_trabajador,t.nombre,t.apellido,n.fecha_inicio,t.cedula,"
                                     "t.fecha_ing,t.fecha_nac from trab_nomina n join trabajador t "
                                     "on n.id_trabajador=t.id_trabajador where n.id_concepto is not null"));
    q.en(QStringLiteral("n.id_concepto"), ids_de(f))
        .rango(QStringLiteral("n.fecha_inicio"), QStringLiteral("n.fecha_inicio"), f.desde, f.hasta)
        .igual(QStringLiteral("n.dpto"), f.id_dpto)
        .igual(QStringLiteral("n.id_trabajador"), f.id_trabajador)
        .ordenar(ordenes, f.orden)
        .texto(QStringLiteral(",n.fecha_inicio desc"));
    Consulta r(conexion(), q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    int anterior = 0;
    int primera = 0;
    while (r.siguiente()) {
        const int id = static_cast<int>(r.entero(0));
        if (primera > 0 && id != anterior)
            cerrar_bloque(h, primera, h.filas());
        agregar_fila(h);
        const int fila = h.filas();
        if (primera == 0 || id != anterior) {
            primera = fila;
            anterior = id;
            h.celda(1, fila).texto(QString::number(id) + QLatin1Char(' ') + r.texto(1) + QLatin1Char(' ') +
                                   r.texto(2));
        }
        const QDate inicio = r.fecha(3);
        h.celda(2, fila).texto(fecha_visible(inicio));
        int col = primera_columna;
        for (const ConceptoElegido& c : f.conceptos) {
            const auto m = montos->find({id, inicio, c.id});
            h.celda(col++, fila).numero(m == montos->end() ? Decimal(0) : m->second);
        }
    }
    if (primera > 0)
        cerrar_bloque(h, primera, h.filas());
    return {};
}

}  // namespace

Resultado<std::vector<ConceptoElegido>> conceptos_disponibles(int id_proceso)
{
    Consulta r(conexion(), id_proceso > 0 ? QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                                           "where id_tipo_nomina=? order by descripcion")
                                          : QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                                           "where id_tipo_nomina<>0 order by descripcion"));
    if (!r.ejecutar(id_proceso > 0 ? QVariantList{id_proceso} : QVariantList{}))
        return r.fallo();
    std::vector<ConceptoElegido> conceptos;
    while (r.siguiente())
        conceptos.push_back({static_cast<int>(r.entero(0)), r.texto(1)});
    return conceptos;
}

Resultado<Decimal> total_concepto(int id_concepto, int id_trabajador, const QDate& inicio)
{
    Consulta r(conexion(), QStringLiteral("select sum(n.monto) from trab_nomina n where n.id_concepto=? "
                                          "and n.id_trabajador=? and n.fecha_inicio>=? and n.fecha_inicio<?"));
    if (!r.ejecutar({id_concepto, id_trabajador, inicio, inicio.addDays(1)}))
        return r.fallo();
    if (!r.siguiente())
        return Decimal(0);
    const auto suma = r.decimal(0, escala_nomina);
    if (!suma)
        return r.fallo();
    return *suma;
}

void preparar_conceptos_especiales(Hoja& h, const QColor& fondo)
{
    cabecera(h, fondo, QStringLiteral("Conceptos Especiales"));
}

Resultado<void> conceptos_especiales(Hoja& h, const FiltroConceptosEspeciales& f, const QColor& fondo)
{
    cabecera(h, fondo,
             QStringLiteral("Conceptos Especiales Desde el ") + fecha_visible(f.desde) + QStringLiteral(" Al ") +
                 fecha_visible(f.hasta));
    if (f.conceptos.empty())
        return Fallo(QStringLiteral("Debe especificar al menos un concepto"));
    columnas_conceptos(h, f);
    const Resultado<void> r = escribir_filas(h, f);
    h.congelar(0, 0);
    return r;
}
