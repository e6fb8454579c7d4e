/*
 * Builds a month's overtime book as a list of lines and as a sheet. The listing first reads the
 * entries with each worker's salary, then loads the attendance of those workers and gathers the
 * notes by worker and day. Only then does it fill in hours, rates and amounts, since these need
 * all three reads. The sheet builder checks the year, lays the heading rows, runs the listing and
 * appends one row per line.
 */
#include "statutory/libro_horas_extras.h"

#include <QVariantList>
#include <map>
#include <utility>

#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/asistencia.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// The book's workers: those with an entry in the month.
const QString trabajadores_del_mes =
    QStringLiteral("select distinct id_trabajador from trab_the where fecha_hora>=? and fecha_hora<?");

}  // namespace

QString titulo_libro_horas_extras(const QString& nombre_mes, const QString& anio)
{
    return QStringLiteral("Libro de Horas Extras Periodo ") + nombre_mes + QStringLiteral(" / ") + anio;
}

// Used by both the builder and the listing, so they accept the same years; blanks around the
// number are ignored.
Resultado<int> anio_libro_horas_extras(const QString& anio)
{
    bool numero = false;
    const int a = anio.trimmed().toInt(&numero);
    if (!numero || a < 1 || a > 9999)
        return Fallo::regla(QStringLiteral("Debe especificar un año"));
    return a;
}

// The year is checked before the month, so a bad year is refused even when no month is chosen,
// while a missing month just gives an empty list.
Resultado<std::vector<LineaLibroHE>> listar_libro_horas_extras(Conexion& c, const OpcionesLibroHE& o)
{
    const auto anio = anio_libro_horas_extras(o.anio);
    if (!anio)
        return anio.error();
    std::vector<LineaLibroHE> lineas;
    if (o.mes < 1 || o.mes > 12)
        return lineas;
    const QDate primero(*anio, o.mes, 1);
    const QDate siguiente = primero.addMonths(1);
    // Stored date-times may carry a time: the month is [first day, next month's first).
    const QVariantList mes{primero, siguiente};
    {
        // The distinct covers the full date-time, so several entries of a worker at the same
        // moment make one line. The inner join drops entries whose worker does not exist.
        Consulta q(c, QStringLiteral("select distinct a.fecha_hora,a.id_trabajador,b.cedula,b.nombre,b.apellido,"
                                     "b.sueldo from trab_the as a inner join trabajador as b "
                                     "on a.id_trabajador=b.id_trabajador "
                                     "where a.fecha_hora>=? and a.fecha_hora<? order by a.fecha_hora,a.id_trabajador"));
        if (!q.ejecutar(mes))
            return q.fallo();
        while (q.siguiente()) {
            LineaLibroHE l;
            // Keeps the date alone; hours and notes are looked up by this day.
            l.fecha = q.fecha(0);
            l.id_trabajador = static_cast<int>(q.entero(1));
            l.cedula = q.texto(2);
            l.nombre = q.texto(3) + QLatin1Char(' ') + q.texto(4);
            const auto sueldo = leer_decimal(q, 5, decimales_monto);
            if (!sueldo)
                return sueldo.error();
            // The daily salary comes from the worker's current sueldo, whatever the month of the
            // book: 2400 / 30 = 80.
            l.diario = dividir(*sueldo, Decimal(30), Decimal::escala);
            lineas.push_back(std::move(l));
        }
    }
    // Without entries there is nobody to load attendance for, so the remaining reads are skipped.
    if (lineas.empty())
        return lineas;

    // The hours are those booked to the line's date, which lies in the month.
    AsistenciaTrabajadores asistencia;
    // Must run before the hours are asked for below. `mes` fills the two placeholders of the
    // worker subquery, and the range ends on the month's last day, one day before the exclusive
    // limit used in the queries.
    if (const auto r = asistencia.cargar(c, trabajadores_del_mes, mes, primero, siguiente.addDays(-1)); !r)
        return r.error();

    // The notes of each worker's day, in the order of the entries.
    std::map<std::pair<int, QDate>, QString> notas;
    {
        Consulta q(c, QStringLiteral("select id_trabajador,fecha_hora,nota from trab_the "
                                     "where fecha_hora>=? and fecha_hora<? order by id_trabajador,fecha_hora,turno"));
        if (!q.ejecutar(mes))
            return q.fallo();
        while (q.siguiente()) {
            const QString nota = q.texto(2);
            // Entries of one day share a key whatever their hour, so their notes are joined in
            // query order, each after a blank: "ronda" and "cierre" give " ronda cierre". Blank
            // notes add nothing.
            if (!nota.trimmed().isEmpty())
                notas[{static_cast<int>(q.entero(0)), q.fecha(1)}] += QLatin1Char(' ') + nota;
        }
    }

    const Decimal ocho(8), cien(100);
    for (LineaLibroHE& l : lineas) {
        l.diurnas = asistencia.horas_extra_turno(l.id_trabajador, l.fecha, l.fecha, 0);
        l.nocturnas = asistencia.horas_extra_turno(l.id_trabajador, l.fecha, l.fecha, 1);
        // A lookup with find leaves the map unchanged; a day without notes keeps an empty text.
        if (const auto n = notas.find({l.id_trabajador, l.fecha}); n != notas.end())
            l.notas = n->second;
        // The night rate builds on the day rate, not on the plain hour. With a daily salary of 80
        // the hour is 10, the day rate 10 × 50 / 100 + 10 = 15 and the night rate 15 × 30 / 100 +
        // 15 = 19.5. Two day hours and one night hour come to 19.5 + 30 = 49.5.
        const Decimal hora = dividir(l.diario, ocho, Decimal::escala);
        l.tasa_diurna = dividir(hora * Decimal(50), cien, Decimal::escala) + hora;
        l.tasa_nocturna = dividir(l.tasa_diurna * Decimal(30), cien, Decimal::escala) + l.tasa_diurna;
        l.total = l.nocturnas * l.tasa_nocturna + l.tasa_diurna * l.diurnas;
    }
    return lineas;
}

// Can be called without a listing, since it needs only the title text and reads no entries.
void preparar_libro_horas_extras(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                                 const QColor& fondo)
{
    preparar_hoja(h, filas_encabezado_libro_he, columnas_libro_he);
    const char* const titulos[4][columnas_libro_he] = {
        {"", "", "", "", "Nro de Horas", "", "Naturaleza de la", "Salario Adicional a pagar (Regargo", "",
         "Total a Pagar", "Permiso de "},
        {"Fecha", "Cédula", "Nombre del Trabajador", "Salario", "Extraordinarias", "", "Circunstancias para", "", "",
         "por horas", "Inspectoria"},
        {"", "", "", "Diario", "(Art. 202 LOT)", "", "Laborar Horas", "Diurna (Art 155 LOT)", "Diurna (Art 156 LOT)",
         "Extraordinarias", "Notificación"},
        {"", "", "", "", "Diurna", "Nocturna", "Extraordinarias", "Hora Salario + 50%", "H.E Diurna + 30%", "Bs.",
         "(Art 207 y 210 LOT)"},
    };
    // Four title rows starting at row 6 end at row 9, which must equal filas_encabezado_libro_he,
    // or the lines would not begin right below them.
    for (int fila = 0; fila < 4; ++fila)
        for (int col = 1; col <= columnas_libro_he; ++col)
            h.celda(col, 6 + fila)
                .texto(QString::fromUtf8(titulos[fila][col - 1]))
                .alinear(AlineacionH::Centro)
                .fondo(gris_encabezado())
                .bloquear();
    encabezado_empresa(c, empresa, h, titulo, columnas_libro_he, fondo, false);
}

Resultado<void> construir_libro_horas_extras(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                             const OpcionesLibroHE& o, const QColor& fondo)
{
    // Has to come before the heading is laid, since that already cuts the sheet back.
    if (const auto anio = anio_libro_horas_extras(o.anio); !anio)
        return anio.error();
    // The year check accepts surrounding blanks, so they are trimmed here to keep them out of the
    // title.
    preparar_libro_horas_extras(c, empresa, h, titulo_libro_horas_extras(o.nombre_mes, o.anio.trimmed()), fondo);
    h.activar(1, filas_encabezado_libro_he);
    const auto lineas = listar_libro_horas_extras(c, o);
    if (!lineas)
        return lineas.error();
    // The lines take the sheet's own font size, read once for all cells.
    const double letra = h.fuente().pointSizeF();
    for (const LineaLibroHE& l : *lineas) {
        agregar_fila(h);
        const int r = h.filas();
        auto texto = [&h, r, letra](int col, const QString& t) {
            escribir_celda(h, col, r, t, false, letra, true, false, false, false);
        };
        auto numero = [&h, r, letra](int col, const Decimal& v) {
            formato_celda_numero(h, col, r, v, false, letra, true, false);
        };
        // Column numbers follow the heading's order; column 11, the inspectorate's permit, gets no
        // value here.
        texto(1, fecha_visible(l.fecha));
        texto(2, l.cedula);
        texto(3, l.nombre);
        numero(4, l.diario);
        numero(5, l.diurnas);
        numero(6, l.nocturnas);
        texto(7, l.notas);
        numero(8, l.tasa_diurna);
        numero(9, l.tasa_nocturna);
        numero(10, l.total);
    }
    return {};
}
