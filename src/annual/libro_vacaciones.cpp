/*
 * Fills a sheet with the vacation book of one month. preparar_libro_vacaciones lays out the
 * headings from the columnas() table, leer_periodos reads the month into records, detalle_libro
 * appends a row per record, and construir_libro_vacaciones runs them in that order and locks the
 * sheet at the end. The headings come first, so a refused year or a failed read still leaves a
 * titled sheet. Cells are addressed by column number and formulas by column letter, so the table,
 * the cell numbers and the letters must change together.
 */
#include "annual/libro_vacaciones.h"

#include <QDate>
#include <QStringList>
#include <vector>

#include "annual/apoyo_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "engine/antiguedad.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// The headings may take five rows, 6 to 10. The sheet is cut back to the last of them, so the
// first period lands on row 11, the value of primera_fila_libro_vacaciones.
constexpr int primera_fila_titulos = 6;
constexpr int ultima_fila_titulos = 10;

// The headings of each column, top to bottom, and its width in digits (0:
// the sheet's standard width).
struct ColumnaLibro {
    QStringList titulos;
    double ancho;
};

// Entries run left to right, one for each sheet column, so their number must equal
// columnas_libro_vacaciones. A column with more than five headings would run into the first detail
// row.
const std::vector<ColumnaLibro>& columnas()
{
    static const std::vector<ColumnaLibro> c = {
        {{"Nombre y apellido", "del Trabajador"}, 21},
        {{"C.I."}, 0},
        {{"Cargo"}, 0},
        {{"Fecha", "Ingreso"}, 9.25},
        {{"Años", "Servicio"}, 6},
        {{"Salario", "Mensual Bs."}, 8.83},
        {{"Salario", "Diario Bs."}, 0},
        {{"Días", "Habiles", "(Art 219", "LOT)"}, 5.75},
        {{"Días Adic.", "De los ", "Habiles", "(Art. 219 LOT)"}, 9.75},
        {{"Dis de ", "Bono", "Vacacional", "(Art. 233 LOT)"}, 9.75},
        {{"Días Adic.", "De Bono ", "Vacacional", "(Art. 233 LOT)"}, 9.75},
        {{"Dias de ", "Descanso ", "y Feriado", "Dentro de ", "Vacaciones"}, 8.33},
        {{"Total Dias ", "a Disfrutar"}, 7.75},
        {{"Periodo de ", "Disfrute"}, 0},
        {{"Fecha", "Desde"}, 0},
        {{"Fecha", "Hasta"}, 0},
        {{"Total", "Dias a ", "Pagar"}, 0},
        {{"Monto a ", "Pagar Bs."}, 0},
        {{"Firma del", "Trabajador"}, 9.33},
    };
    return c;
}

// One period of the month as read.
struct PeriodoLibro {
    QString nombre;
    QString cedula;
    QString cargo;
    // May be invalid; the years of service then stay blank.
    QDate ingreso;
    QDate inicio;
    QDate fin;
    QString periodo;
    Decimal sueldo;
    // 0 means that the period has no daily salary of its own, and the sheet derives it from the
    // monthly one.
    Decimal diario;
    Decimal dias_ley;
    Decimal adicionales;
    Decimal bono;
    Decimal bono_adicional;
    int descansos = 0;  // tv_sabados + tv_domingos + tv_feriados
};

// The salary is float(10,5); the day figures are float(10,2).
constexpr int decimales_sueldo = 5;

// The periods whose first day falls from `desde` to the day before `hasta`.
// A worker without a position is listed with an empty one.
Resultado<std::vector<PeriodoLibro>> leer_periodos(Conexion& c, const QDate& desde, const QDate& hasta)
{
    // The upper limit is exclusive, so the caller passes the first day of the next month and needs
    // no month lengths. The inner join drops a period without its worker row. The worker's id at
    // the end of the order keeps people of the same name in a fixed sequence.
    Consulta q(c, QStringLiteral("select b.nombre,b.apellido,b.cedula,c.descripcion,b.fecha_ing,a.tv_fecha_inicio,"
                                 "a.tv_fecha_fin,a.tv_periodo,a.tv_sueldo,a.tv_diario,a.tv_diasley,a.tv_adicley,"
                                 "a.tv_bonoley,a.tv_adibley,a.tv_sabados,a.tv_domingos,a.tv_feriados "
                                 "from trab_vacaciones as a inner join trabajador as b "
                                 "on a.tv_id_trabajador=b.id_trabajador "
                                 "left join trab_cargos as c on c.id_cargo=b.tipocargo "
                                 "where a.tv_fecha_inicio>=? and a.tv_fecha_inicio<? "
                                 "order by a.tv_fecha_inicio,b.nombre,b.apellido,b.id_trabajador"));
    if (!q.ejecutar({desde, hasta}))
        return q.fallo();
    std::vector<PeriodoLibro> r;
    while (q.siguiente()) {
        PeriodoLibro p;
        p.nombre = q.texto(0) + QLatin1Char(' ') + q.texto(1);
        p.cedula = q.texto(2);
        p.cargo = q.texto(3);
        p.ingreso = q.fecha(4);
        p.inicio = q.fecha(5);
        p.fin = q.fecha(6);
        p.periodo = q.texto(7);
        // The pairs must follow columns 8 to 13 of the select, since the index only counts up.
        // They point into `p`, which is moved into the list after the loop has filled it.
        const std::pair<Decimal*, int> cifras[] = {
            {&p.sueldo, decimales_sueldo},    {&p.diario, decimales_dias}, {&p.dias_ley, decimales_dias},
            {&p.adicionales, decimales_dias}, {&p.bono, decimales_dias},   {&p.bono_adicional, decimales_dias},
        };
        int i = 8;
        for (const auto& [destino, decimales] : cifras) {
            const auto v = leer_decimal(q, i++, decimales);
            if (!v)
                return v.error();
            *destino = *v;
        }
        p.descansos = q.valor(14).toInt() + q.valor(15).toInt() + q.valor(16).toInt();
        r.push_back(std::move(p));
    }
    return r;
}

// One detail row at the end of the sheet.
void detalle_libro(Hoja& h, const PeriodoLibro& p)
{
    agregar_fila(h);
    // Taken after the row is appended, so it is the number of the new row; the formulas below are
    // built from the same number.
    const int r = h.filas();
    const QString fila = QString::number(r);
    h.celda(1, r).texto(p.nombre);
    h.celda(2, r).texto(p.cedula);
    h.celda(3, r).texto(p.cargo);
    h.celda(4, r).texto(fecha_visible(p.ingreso));
    // Years completed when the vacation starts, not today. Both dates are tested first, so a
    // missing one gives a blank instead of a count from an invalid date.
    h.celda(5, r).texto(
        p.ingreso.isValid() && p.inicio.isValid() ? QString::number(antiguedad_anios(p.ingreso, p.inicio)) : QString());
    h.celda(6, r).numero(p.sueldo);
    // A formula instead of a computed number, so the cell follows column F: a monthly salary of
    // 3000 gives 100.
    if (p.diario.es_cero())
        h.celda(7, r).formula(QStringLiteral("F") + fila + QStringLiteral("/30"));
    else
        h.celda(7, r).numero(p.diario);
    h.celda(8, r).numero(p.dias_ley);
    h.celda(9, r).numero(p.adicionales);
    h.celda(10, r).numero(p.bono);
    h.celda(11, r).numero(p.bono_adicional);
    h.celda(12, r).numero(Decimal(p.descansos));
    // H to L are columns 8 to 12: legal days, additional days, bonus, additional bonus and rest
    // days. With 15, 2, 15, 2 and 8 the sum is 42. The same formula fills columns 13 and 17.
    const QString dias = QStringLiteral("SUM(H") + fila + QStringLiteral(":L") + fila + QLatin1Char(')');
    h.celda(13, r).formula(dias);
    h.celda(14, r).texto(p.periodo);
    h.celda(15, r).texto(fecha_visible(p.inicio));
    h.celda(16, r).texto(fecha_visible(p.fin));
    h.celda(17, r).formula(dias);
    // Q is the total of column 17 and G the daily salary, typed or derived: 42 days at 100 give
    // 4200.
    h.celda(18, r).formula(QStringLiteral("Q") + fila + QStringLiteral("*G") + fila);
    h.celda(19, r).texto(QString());
    h.bloque(1, r, columnas_libro_vacaciones, r).contorno(color_luz_3d());
}

}  // namespace

QString titulo_libro_vacaciones(const QString& nombre_mes, const QString& anio)
{
    return QStringLiteral("Libro de Registro de Vacaciones Art. 235 LOT ") + nombre_mes + QStringLiteral(" / ") + anio;
}

void preparar_libro_vacaciones(Conexion& cx, const Contexto& contexto, Hoja& h, const FiltroLibroVacaciones& f,
                               const QColor& fondo_ventana)
{
    preparar_hoja(h, ultima_fila_titulos, columnas_libro_vacaciones);
    const QColor gris(201, 201, 201);
    int col = 1;
    for (const ColumnaLibro& c : columnas()) {
        // A width of 0 in the table is passed on as -1, which asks for the standard width; the
        // others are converted from digits first.
        h.poner_ancho_columna(col, c.ancho > 0 ? ancho_digitos(h, c.ancho) : -1);
        int fila = primera_fila_titulos;
        for (const QString& t : c.titulos)
            h.celda(col, fila++).texto(t).alinear(AlineacionH::Centro);
        // The block spans the five heading rows even for a column with one title, so the grey
        // boxes line up across the sheet.
        h.bloque(col, primera_fila_titulos, col, ultima_fila_titulos).fondo(gris).contorno();
        ++col;
    }
    encabezado_empresa(cx, contexto.empresa, h, titulo_libro_vacaciones(f.nombre_mes, f.anio),
                       columnas_libro_vacaciones, fondo_ventana, false);
}

Resultado<void> construir_libro_vacaciones(Conexion& c, const Contexto& contexto, Hoja& h,
                                           const FiltroLibroVacaciones& f, const QColor& fondo_ventana)
{
    preparar_libro_vacaciones(c, contexto, h, f, fondo_ventana);
    bool entero = false;
    const int anio = f.anio.trimmed().toInt(&entero);
    // Both tests are needed: 0 parses as a whole number, but QDate has no year 0, and an invalid
    // first day would reach the query.
    if (!entero || !QDate(anio, 1, 1).isValid())
        return Fallo::regla(QStringLiteral("El año debe ser un número entero"));
    // A month outside 1 to 12 is no error: the book keeps its headings, gets no rows and is still
    // locked.
    if (f.mes >= 1 && f.mes <= 12) {
        const QDate desde(anio, f.mes, 1);
        // Adding a month to the first day also crosses the year: December ends at 1 January of the
        // next one.
        const auto periodos = leer_periodos(c, desde, desde.addMonths(1));
        if (!periodos)
            return periodos.error();
        for (const PeriodoLibro& p : *periodos)
            detalle_libro(h, p);
    }
    bloquear_hoja(h);
    return {};
}
