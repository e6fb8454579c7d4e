/*
 * Reads a recorded income or expense movement from the database and lays it out as a printable
 * voucher on a sheet. leer_comprobante gathers the header, the lines and an expense's charges;
 * armar_comprobante then drives HojaComprobante through the blank form, the heading, one call per
 * line and the totals. The last row used and the empty row above the signature block are shared
 * state, which siguiente_fila moves as rows are taken. The form has to be restored first, because
 * that resets both, and the totals come last, because they sum the rows above them and lock the
 * sheet.
 */
#include "treasury/comprobante_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "hoja/impresion.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/cargos.h"
#include "treasury/saldo_cliente.h"

namespace {

constexpr int columnas_comprobante = 8;
// Equals the initial fila_separador_ (24) plus the 4 rows escribir_pie fills below it. Moving the
// separator means changing this too.
constexpr int filas_plantilla = 28;
// The total's formula names this column by its letter, H, so the two have to change together.
constexpr int col_monto = 8;

// Width of a column that holds `caracteres` digits of the sheet's font.
double ancho_en_caracteres(const Hoja& h, double caracteres)
{
    // The 4 is added once per column, not per digit: if "0" were 7 wide, 14 digits would give 14 *
    // 7 + 4 = 102.
    return Hoja::ancho_texto(QStringLiteral("0"), h.fuente()) * caracteres + 4;
}

// One bordered cell spanning the block.
void caja(Hoja& h, int col1, int fila1, int col2, int fila2, const QString& texto = QString())
{
    Bloque b = h.bloque(col1, fila1, col2, fila2);
    b.borde(LadosTodos);
    b.unir();
    // Without a text the box stays blank, as the space for a signature must.
    if (!texto.isEmpty())
        h.celda(col1, fila1).texto(texto).alinear(AlineacionH::Centro);
}

// A title row over the 8 columns on a grey background.
void fila_titulo(Hoja& h, int fila, const QString& texto)
{
    h.bloque(1, fila, columnas_comprobante, fila).fondo(color_luz_3d()).unir();
    h.celda(1, fila).texto(texto).negrita().alinear(AlineacionH::Centro);
}

QString texto_o_vacio(const Consulta& q, int i)
{
    return q.es_nulo(i) ? QString() : q.texto(i);
}

}  // namespace

// A movement that does not exist is no failure: `cabecera` stays nullopt and the lines are still
// asked for. A query that fails, or an amount that cannot be read, ends the whole read, so a
// caller never gets a voucher with some of its lines missing.
Resultado<DatosComprobante> leer_comprobante(Conexion& c, TipoComprobante tipo, qint64 id_mov)
{
    // This one flag picks the tables and the number column together: enc_cxc, ren_cxc and comp_ing
    // for an income, enc_cxp, ren_cxp and comp_egr for anything else.
    const bool ingreso = tipo == TipoComprobante::Ingreso;
    DatosComprobante datos;
    {
        // The payee as stored, else as its kind and code name him.
        Consulta q(c, QStringLiteral("select e.banco,e.fecha,e.tipo_mov,e.nro_mov,%1,e.concepto,e.%2,e.tipo,e.codcli,"
                                     "e.observacion from %3 e where e.id_mov=?")
                          .arg(sql_nombre_pagado(c.dialecto(), QStringLiteral("e")),
                               ingreso ? QStringLiteral("comp_ing") : QStringLiteral("comp_egr"),
                               ingreso ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp")));
        if (!q.ejecutar({id_mov}))
            return q.fallo();
        if (q.siguiente()) {
            CabeceraComprobante e;
            // The indexes follow the order of the select list; index 4 is the payee expression
            // that the dialect builds. A Null text becomes an empty one.
            e.banco = texto_o_vacio(q, 0);
            e.fecha = q.fecha(1);
            e.tipo_mov = texto_o_vacio(q, 2);
            e.nro_mov = texto_o_vacio(q, 3);
            e.beneficiario = texto_o_vacio(q, 4);
            e.concepto = texto_o_vacio(q, 5);
            e.comprobante = texto_o_vacio(q, 6);
            e.tipo_cliente = texto_o_vacio(q, 7);
            e.codigo_cliente = texto_o_vacio(q, 8);
            e.observacion = texto_o_vacio(q, 9);
            datos.cabecera = e;
        }
    }
    Consulta q(c, ingreso ? QStringLiteral("select descripcion,monto,cc_mov from ren_cxc where id_mov=?")
                          : QStringLiteral("select descripcion,monto,cc_mov from ren_cxp where id_mov=?"));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    while (q.siguiente()) {
        const auto monto = q.decimal(1, 5);
        if (!monto)
            return q.fallo();
        // The select order differs from the struct's: cc_mov (index 2) goes first as the account,
        // then descripcion (0), then the amount.
        datos.lineas.push_back({texto_o_vacio(q, 2), texto_o_vacio(q, 0), *monto});
    }
    // An income keeps `cargos` empty, and escribir_totales then leaves out the heading for them as
    // well.
    if (!ingreso) {
        auto cargos = lineas_cargos_registrados(c, id_mov);
        if (!cargos)
            return cargos.error();
        datos.cargos = std::move(*cargos);
    }
    return datos;
}

void HojaComprobante::restaurar_plantilla(Conexion& c, const DatosEmpresa& empresa, bool con_logo, const QColor& fondo)
{
    // Going through zero rows drops what an earlier voucher left on the sheet, including rows it
    // had added beyond the 28.
    h_.poner_filas(0);
    h_.poner_columnas(columnas_comprobante);
    h_.poner_filas(filas_plantilla);
    h_.poner_ancho_columna(1, ancho_en_caracteres(h_, 11.08));
    h_.poner_ancho_columna(2, ancho_en_caracteres(h_, 9.33));
    h_.poner_ancho_columna(4, ancho_en_caracteres(h_, 9.25));
    h_.poner_ancho_columna(5, ancho_en_caracteres(h_, 14));
    h_.poner_ancho_columna(8, ancho_en_caracteres(h_, 14.5));
    encabezado_empresa(c, empresa, h_, QStringLiteral("Comprobante de Bancos"), columnas_comprobante, fondo, con_logo,
                       1, 2, 2, 3);

    fila_titulo(h_, 6, QString());
    h_.celda(1, 7).texto(QStringLiteral("Beneficiario:")).negrita();
    h_.celda(7, 7).texto(QStringLiteral("Fecha:")).negrita();
    h_.celda(1, 8).texto(QStringLiteral("Movimiento:")).negrita();
    h_.celda(1, 9).texto(QStringLiteral("Banco/Caja:")).negrita();
    h_.celda(1, 10).texto(QStringLiteral("Concepto:")).negrita();
    fila_titulo(h_, 12, QStringLiteral("Detalles del Comprobante"));
    // Both counters must match the form just laid: row 12 is the last one taken, so the first line
    // lands on 13, and row 24 stays empty above the signatures. Left over from an earlier voucher,
    // they would put lines in the wrong place.
    ultima_fila_ = 12;
    fila_separador_ = 24;
    escribir_pie(fila_separador_);
}

// Needs the sheet to have at least fila_separador + 4 rows already. With 24, the titles go on row
// 25, the blank boxes on 26 and 27, and the closing "." on 28.
void HojaComprobante::escribir_pie(int fila_separador)
{
    const int f = fila_separador + 1;
    const char* titulos[] = {"REALIZADO POR", "REVISADO", "AUTORIZADO POR", "CONTABILIZADO"};
    for (int i = 0; i < 4; ++i) {
        // Four boxes of two columns each fill the 8 columns: they start at 1, 3, 5 and 7.
        const int col = 1 + 2 * i;
        caja(h_, col, f, col + 1, f, QString::fromUtf8(titulos[i]));
        h_.celda(col, f).negrita();
        caja(h_, col, f + 1, col + 1, f + 2);
    }
    h_.celda(1, f + 3).texto(QStringLiteral(".")).alinear(AlineacionH::Izquierda);
}

// Each call uses up a row, so callers keep the result rather than calling again. Rows 13 to 23
// hold eleven entries before the form has to grow.
int HojaComprobante::siguiente_fila()
{
    const int fila = ultima_fila_ + 1;
    if (fila >= fila_separador_) {
        // The signature block goes one row down: cut it off and lay it again.
        h_.poner_filas(fila_separador_ - 1);
        // For the twelfth entry the row is 24, equal to the separator: the sheet is cut to 23
        // rows, the separator becomes 25, the sheet grows to 29 and the signatures start at 26.
        // Row 24 is then free for the entry and row 25 is the empty one.
        ++fila_separador_;
        h_.poner_filas(fila_separador_ + 4);
        escribir_pie(fila_separador_);
    }
    ultima_fila_ = fila;
    return fila;
}

// Writes the values only; the labels and the grey title row come from restaurar_plantilla, which
// has to run before.
void HojaComprobante::escribir_encabezado(const QString& titulo, const QString& beneficiario, const QString& fecha,
                                          const QString& movimiento, const QString& cuenta, const QString& concepto)
{
    h_.celda(1, 6).texto(titulo);
    h_.celda(2, 7).texto(beneficiario);
    h_.celda(8, 7).texto(fecha);
    h_.celda(2, 8).texto(movimiento);
    h_.celda(2, 9).texto(cuenta);
    h_.celda(2, 10).texto(concepto);
}

void HojaComprobante::agregar_linea(const QString& cuenta, const QString& descripcion, const Decimal& monto)
{
    const int f = siguiente_fila();
    h_.celda(1, f).texto(cuenta);
    h_.bloque(2, f, 6, f).unir();
    h_.celda(2, f).texto(descripcion);
    // Written as a number, not as formatted text, so that the total's SUM can add it.
    h_.celda(col_monto, f).numero(monto);
}

void HojaComprobante::escribir_totales(const std::optional<ClienteComprobante>& cliente, bool recibo,
                                       const QStringList& cargos)
{
    // The total takes its row like any line, so it can push the signatures down too. After three
    // lines it sits on row 16 and sums H13:H15.
    const int f = siguiente_fila();
    h_.celda(6, f).texto(QStringLiteral("Total a pagar:")).negrita();
    // With no line the range would run up to the total's own row.
    if (f > 13)
        h_.celda(col_monto, f).formula(QStringLiteral("SUM(H13:H%1)").arg(f - 1)).negrita();
    else
        h_.celda(col_monto, f).numero(Decimal()).negrita();
    h_.recalcular();
    // Below the total, which they are no part of: each its own movement.
    if (!cargos.isEmpty()) {
        const int titulo = siguiente_fila();
        h_.bloque(1, titulo, columnas_comprobante, titulo).unir();
        h_.celda(1, titulo).texto(QStringLiteral("Cargos bancarios registrados aparte con este pago:")).negrita();
        for (const QString& cargo : cargos) {
            const int fila = siguiente_fila();
            h_.bloque(1, fila, columnas_comprobante, fila).unir();
            h_.celda(1, fila).texto(cargo);
        }
    }

    if (cliente) {
        // Counted from the sheet's end, so it holds however far the signatures were pushed: with
        // 28 rows these are rows 23 and 24, just above the boxes. It must be worked out before the
        // receipt block adds rows below.
        const int fv = h_.filas() - 5;
        h_.celda(1, fv).texto(QStringLiteral("Vendedor:")).negrita();
        h_.celda(2, fv).texto(cliente->vendedor).negrita();
        h_.celda(1, fv + 1).texto(QStringLiteral("Saldo:")).negrita();
        h_.celda(2, fv + 1)
            .texto(formatear_numero(cliente->saldo, QStringLiteral("###,###.00")))
            .tipo(TipoCelda::Texto)
            .alinear(AlineacionH::Derecha)
            .negrita();
    }

    if (recibo) {
        // The receipt heading replaces the closing "." of the signature block; a new "." is
        // written once the receipt is laid.
        const int ultima = h_.filas();
        h_.celda(1, ultima).texto(QStringLiteral("Recibí Conforme")).negrita().alinear(AlineacionH::Centro);
        h_.bloque(1, ultima, columnas_comprobante, ultima).unir();
        agregar_fila(h_);
        const int f1 = h_.filas();
        // One row of titles at f1 and two rows under it, merged into one box per title to write
        // in.
        h_.poner_filas(f1 + 2);
        struct Tramo {
            int desde, hasta;
            const char* titulo;
        };
        // The spans must cover columns 1 to 8 without gap or overlap, since the border below is
        // drawn over the whole width.
        const Tramo tramos[] = {{1, 2, "NOMBRE"}, {3, 4, "CÉDULA"}, {5, 5, "FECHA"}, {6, 8, "FIRMA"}};
        for (const Tramo& t : tramos) {
            h_.bloque(t.desde, f1, t.hasta, f1).unir();
            h_.celda(t.desde, f1).texto(QString::fromUtf8(t.titulo)).negrita().alinear(AlineacionH::Centro);
            h_.bloque(t.desde, f1 + 1, t.hasta, f1 + 2).unir();
        }
        h_.bloque(1, f1, columnas_comprobante, f1 + 2).borde(LadosTodos);
        agregar_fila(h_);
        h_.celda(1, h_.filas()).texto(QStringLiteral(".")).alinear(AlineacionH::Izquierda);
    }
    // Last step, after every cell has been written.
    bloquear_hoja(h_);
}

// Movement 57 without a voucher number of its own gives "Comprobante de Egreso Nro 57".
QString titulo_comprobante(TipoComprobante tipo, const QString& comprobante, qint64 id_mov)
{
    const QString prefijo = tipo == TipoComprobante::Ingreso ? QStringLiteral("Comprobante de Ingreso Nro ")
                                                             : QStringLiteral("Comprobante de Egreso Nro ");
    return prefijo + (comprobante.isEmpty() ? QString::number(id_mov) : comprobante);
}

void armar_comprobante(Conexion& c, const DatosEmpresa& empresa, Hoja& h, TipoComprobante tipo, qint64 id_mov,
                       const DatosComprobante& datos, const OpcionesComprobante& opciones,
                       const std::optional<ClienteComprobante>& cliente, const QColor& fondo)
{
    HojaComprobante hoja(h);
    // The same option, incluir_detalles, decides the logo here and the receipt block in
    // escribir_totales.
    hoja.restaurar_plantilla(c, empresa, opciones.incluir_detalles, fondo);
    // Without a header the title and the values of rows 7 to 10 stay blank, and the lines and
    // totals are written all the same.
    if (const auto& e = datos.cabecera) {
        const QString concepto =
            opciones.incluir_observacion ? e->observacion + QStringLiteral(" / ") + e->concepto : e->concepto;
        hoja.escribir_encabezado(titulo_comprobante(tipo, e->comprobante, id_mov), e->beneficiario,
                                 e->fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                 e->tipo_mov + QLatin1Char(' ') + e->nro_mov, e->banco, concepto);
    }
    for (const LineaComprobante& l : datos.lineas)
        hoja.agregar_linea(l.cuenta, l.descripcion, l.monto);
    // The client's data may be passed in whatever the options say; the tick alone decides whether
    // it is printed.
    hoja.escribir_totales(opciones.detalles_cliente ? cliente : std::nullopt, opciones.incluir_detalles, datos.cargos);
}

// The balance is asked for the movement's own date, not for today. Either read failing fails the
// whole, so a seller is never returned without a balance.
Resultado<ClienteComprobante> datos_cliente_comprobante(Conexion& c, const ClienteMovimiento& cliente)
{
    const auto vendedor = vendedor_cliente(c, cliente.tipo, cliente.codigo);
    if (!vendedor)
        return vendedor.error();
    const auto saldo = saldo_cliente(c, cliente.tipo, cliente.codigo, cliente.fecha);
    if (!saldo)
        return saldo.error();
    return ClienteComprobante{*vendedor, *saldo};
}
