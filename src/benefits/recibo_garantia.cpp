/*
 * Turns a selection of workers into printed pages, each holding the same receipt twice.
 * recibos_garantia empties the sheet, gets the workers from leer_recibos and lays the copies out.
 * leer_recibos reads the list, the ledgers and the payments, and montos_recibo adds up the months
 * in memory, so the layout needs no further reading. Rows are only appended: each copy finds its
 * place from the sheet's row count at that moment, so the order of the calls is the order on
 * paper.
 */
#include "benefits/recibo_garantia.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "engine/prestaciones.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

constexpr double letra = 10;
constexpr double letra_chica = 8;

QString mes_guion(const QDate& d)
{
    return d.toString(QStringLiteral("MM-yyyy"));
}

// A bold text cell of the receipt; wrapped ones make their row as tall as
// the text needs.
void texto(Hoja& h, int col, int fila, const QString& t, double tamano = letra, bool ajustar = false,
           bool sombreado = false)
{
    escribir_celda(h, col, fila, t, true, tamano, false, ajustar, false, sombreado);
}

void monto(Hoja& h, int fila, const QString& etiqueta, const Decimal& valor)
{
    texto(h, 2, fila, etiqueta);
    formato_celda_numero(h, columnas_recibo, fila, valor, true, letra, false, false);
}

// The "." row and the row that begins the next page.
void fin_de_pagina(Hoja& h)
{
    agregar_fila(h);
    h.celda(1, h.filas()).texto(QStringLiteral("."));
    // The break falls on this added row, so the new page opens with one blank row and the next
    // copy, which starts at filas() + 1, begins below it.
    agregar_fila(h);
    h.poner_salto_fila(h.filas());
}

}  // namespace

MontosRecibo montos_recibo(const LibrosPrestaciones& libros, const PagosPrestaciones& pagos, int id_trabajador,
                           const QDate& ingreso, const QDate& fecha_hasta)
{
    MontosRecibo m;
    // An invalid closing date gives three zero amounts, not an error.
    if (!fecha_hasta.isValid())
        return m;
    // Both ends are first days of a month, so stepping by months cannot skip the last one: hired
    // 20/03 and closing 30/06 adds March, April, May and June.
    const QDate ultimo = primer_dia_mes(fecha_hasta);
    // Without a hire date the guarantee and the advances stay at zero, but the quarter below is
    // still added up.
    if (ingreso.isValid()) {
        for (QDate mes = primer_dia_mes(ingreso); mes <= ultimo; mes = mes.addMonths(1)) {
            m.garantia += libros.del_mes(id_trabajador, mes, ColumnaPrestaciones::Prestaciones);
            m.anticipos += pagos.anticipos_periodo(id_trabajador, mes);
        }
    }
    // For a closing date in June these are April, May and June.
    for (int i = -2; i <= 0; ++i)
        m.trimestre += libros.del_mes(id_trabajador, ultimo.addMonths(i), ColumnaPrestaciones::Prestaciones);
    return m;
}

Resultado<std::vector<TrabajadorRecibo>> leer_recibos(Conexion& c, const SeleccionReciboPrestaciones& s)
{
    // One condition and its bound values serve three statements: the list here and, as an id
    // subquery, the ledgers and the payments. All three must keep the same condition, or a listed
    // worker could be shown without his amounts.
    const FiltroTrabajadoresPrestaciones f = filtro_trabajadores_prestaciones(s.trabajadores);
    Consulta q(c, QStringLiteral("select trabajador.id_trabajador,trabajador.cedula,trabajador.apellido,"
                                 "trabajador.nombre,trabajador.fecha_ing") +
                      desde_trabajadores_prestaciones() + f.condicion +
                      QStringLiteral(" order by trabajador.apellido,trabajador.nombre"));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::vector<TrabajadorRecibo> r;
    while (q.siguiente()) {
        TrabajadorRecibo t;
        t.id = static_cast<int>(q.entero(0));
        t.cedula = q.texto(1);
        t.nombre = q.texto(2) + QLatin1Char(' ') + q.texto(3);
        t.ingreso = q.fecha(4);
        r.push_back(t);
    }
    // No worker selected is no failure: the two other reads are skipped and recibos_garantia
    // answers 0.
    if (r.empty())
        return r;
    const QString ids = ids_trabajadores_prestaciones(f);
    const auto libros = LibrosPrestaciones::leer(c, ids, f.valores);
    if (!libros)
        return libros.error();
    const auto pagos = PagosPrestaciones::leer(c, ids, f.valores);
    if (!pagos)
        return pagos.error();
    for (TrabajadorRecibo& t : r)
        t.montos = montos_recibo(*libros, *pagos, t.id, t.ingreso, s.fecha_hasta);
    return r;
}

void preparar_recibos(Hoja& h)
{
    preparar_hoja(h, 0, columnas_recibo);
    h.poner_formato_numero(QStringLiteral("#,##0.00"));
    // Labels in column 2, the worker's data in column 4, amounts in 10.
    const double anchos[columnas_recibo] = {2, 16, 2, 24, 8, 8, 8, 8, 8, 14};
    for (int c = 1; c <= columnas_recibo; ++c)
        h.poner_ancho_columna(c, ancho_digitos(h, anchos[c - 1]));
}

void copia_recibo(Hoja& h, const DatosEmpresa& empresa, const TrabajadorRecibo& t, const QDate& fecha_hasta)
{
    // The 24 rows are added first and then filled by their number within the copy. On a sheet of
    // 24 rows the second copy has r1 = 25, and its title, fila(9), goes to row 33.
    const int r1 = h.filas() + 1;
    for (int i = 0; i < filas_recibo; ++i)
        agregar_fila(h);
    auto fila = [r1](int n) {
        return r1 + n - 1;
    };

    texto(h, 2, fila(5), empresa.empresa_rif);
    texto(h, 2, fila(6), empresa.empresa_razon_social);
    texto(h, 2, fila(7), empresa.empresa_direccion, letra_chica);

    h.bloque(2, fila(9), columnas_recibo, fila(9)).unir();
    texto(h, 2, fila(9),
          QStringLiteral("RECIBO DE GARANTIA DE PRESTACIONES SOCIALES ") +
              fecha_hasta.toString(QStringLiteral("MM/yyyy")),
          letra, true, true);
    // Only month and year are shown, so a day clipped by addMonths does no harm: 30/04/2026 less
    // two months is 28/02/2026, printed as "02-2026 Al 04-2026".
    const QString datos[4][2] = {
        {QStringLiteral("Nombre y Apellido"), t.nombre},
        {QStringLiteral("Cédula"), t.cedula},
        {QStringLiteral("Ingreso"), t.ingreso.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Trimestre"),
         mes_guion(fecha_hasta.addMonths(-2)) + QStringLiteral(" Al ") + mes_guion(fecha_hasta)},
    };
    for (int i = 0; i < 4; ++i) {
        texto(h, 2, fila(10 + i), datos[i][0], letra, true);
        texto(h, 4, fila(10 + i), datos[i][1], letra, true);
    }

    monto(h, fila(15), QStringLiteral("Garantia de Prestaciones  Sociales  ART. 142 Literal 'a' Bs."),
          t.montos.garantia);
    monto(h, fila(17), QStringLiteral("Deposito de Trimestre de Garantia de Prestaciones Sociales Art. 144 Bs."),
          t.montos.trimestre);
    monto(h, fila(19), QStringLiteral("Anticipos de Prestaciones Sociales Art. 143 Bs."), t.montos.anticipos);
    texto(h, 5, fila(21), QString(40, QLatin1Char('_')), letra_chica);
    texto(h, 6, fila(22), QStringLiteral("Recibí Conforme C.I."), letra_chica);

    // The frame takes rows 3 to 24 of the copy; the two rows above it stay outside and keep the
    // copies apart.
    h.bloque(2, fila(3), columnas_recibo, fila(24)).contorno(color_luz_3d());
}

Resultado<int> recibos_garantia(Conexion& c, const SeleccionReciboPrestaciones& s, const DatosEmpresa& empresa, Hoja& h)
{
    preparar_recibos(h);
    const auto trabajadores = leer_recibos(c, s);
    if (!trabajadores)
        return trabajadores.error();
    int hechos = 0;
    for (const TrabajadorRecibo& t : *trabajadores) {
        if (!t.ingreso.isValid())
            return Fallo::regla(QStringLiteral("El trabajador %1 no tiene fecha de ingreso").arg(t.id));
        // A page is ended before each worker but the first, and once more after the loop: three
        // workers give three page ends, none gives none.
        if (hechos > 0)
            fin_de_pagina(h);
        copia_recibo(h, empresa, t, s.fecha_hasta);
        copia_recibo(h, empresa, t, s.fecha_hasta);
        ++hechos;
    }
    if (hechos > 0)
        fin_de_pagina(h);
    return hechos;
}
