/*
 * Lays out the natural-person withholding certificate on a sheet and fills it for one worker. The
 * design comes first, then the company's cells, the beneficiary's and the month table;
 * construir_comprobante_pn runs them in that order because the later steps write into cells the
 * design has formatted and joined. Cells are addressed by column and then row, both counted from
 * 1, and the positions written here must agree with the tables of fixed texts and joined cells.
 * The month table is reached through the beneficiary, so a worker who is not found gets a form
 * without figures.
 */
#include "statutory/comprobante_pn.h"

#include <map>
#include <utility>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// trab_retencion.monto and porc are double(15,5).
constexpr int decimales_retencion_pn = 5;

struct TextoFijo {
    int col;
    int fila;
    const char* texto;
};

// The form's fixed texts.
constexpr TextoFijo textos_fijos[] = {
    {1, 7, " COMPROBANTE DE I.S.L.R "},
    {1, 9, " AGENTE DE RETENCIÓN "},
    {1, 11, " Nombre o Razón Social: "},
    {1, 12, " Número de RIF: "},
    {1, 13, "Tipo de Agente de Retención: "},
    {3, 13, "PERSONA JURIDICA"},
    {1, 14, " Dirección: "},
    {1, 18, " BENEFICIARIO "},
    {1, 20, " Nombre o Razón Social: "},
    {1, 21, " Número de RIF: "},
    {1, 22, " Tipo de Beneficiario: "},
    {3, 22, "Natural"},
    {1, 23, " Dirección: "},
    {1, 24, " Teléfono: "},
    {1, 25, " Fecha de Pago: "},
    {1, 27, " Mes "},
    {2, 27, " Cantidad Objeto "},
    {3, 27, " Impuesto "},
    {4, 27, " Cantidad Objeto "},
    {5, 27, " Impuesto Retenido "},
    {2, 28, " de Retención "},
    {3, 28, " Retenido "},
    {4, 28, " de Retención Acumulada "},
    {5, 28, " Acumulado "},
    {1, 29, " Enero "},
    {1, 30, " Febrero "},
    {1, 31, " Marzo "},
    {1, 32, " Abril "},
    {1, 33, " Mayo "},
    {1, 34, " Junio "},
    {1, 35, " Julio"},
    {1, 36, " Agosto "},
    {1, 37, " Septiembre "},
    {1, 38, " Octubre "},
    {1, 39, " Noviembre "},
    {1, 40, " DICIEMBRE "},
    {1, 41, " TOTAL "},
    {2, 45, " FIRMA  Y SELLO DEL AGENTE DE RETENCIÓN "},
};

// A joined area as its top left cell and its size, not its end cell: {2, 14, 4, 2} covers B14 to
// E15. The calls to bloque take two corners instead.
struct Union {
    int col, fila, columnas, filas;
};
constexpr Union uniones_fijas[] = {{1, 7, 5, 1}, {2, 14, 4, 2}, {2, 44, 3, 1}, {2, 45, 3, 1}, {2, 46, 3, 1}};

// Widths in characters of A to E.
constexpr double anchos_pn[columnas_comprobante_pn] = {13.25, 14.58, 13.83, 18.25, 14.58};

void escribir(Hoja& h, int col, int fila, const QString& texto)
{
    h.celda(col, fila).texto(texto);
}

}  // namespace

void preparar_comprobante_pn(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QColor& fondo)
{
    preparar_hoja(h, 0, columnas_comprobante_pn);
    preparar_hoja(h, filas_comprobante_pn, columnas_comprobante_pn);
    // Columns count from 1 and the widths from 0, hence the − 1.
    for (int col = 1; col <= columnas_comprobante_pn; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos_pn[col - 1]));
    for (const TextoFijo& t : textos_fijos)
        escribir(h, t.col, t.fila, QString::fromUtf8(t.texto));
    for (const Union& u : uniones_fijas)
        h.unir(u.col, u.fila, u.columnas, u.filas);
    // The format is set on the whole block, total row included, so that cargar_retenciones needs
    // to put in nothing but numbers.
    h.bloque(2, fila_enero_pn, 5, fila_total_pn).tipo(TipoCelda::Numero).formato(QStringLiteral("#,##0.00"));
    encabezado_empresa(c, empresa, h, QString(), columnas_comprobante_pn, fondo, true);
}

void cargar_empresa(Hoja& h, const EmpresaComprobantePN& e)
{
    escribir(h, 3, 11, e.razon_social);
    escribir(h, 3, 12, e.rif);
    escribir(h, 2, 14, e.direccion);
    // The telephones go in row 16 because the joined address takes rows 14 and 15.
    escribir(h, 1, 16, e.telefonos_texto);
}

void inicializar_datos(Hoja& h)
{
    // January to December only: the titles in column A and the total row lie outside the block.
    h.bloque(2, fila_enero_pn, 5, fila_enero_pn + 11).limpiar();
}

Resultado<void> cargar_retenciones(Conexion& c, Hoja& h, const OpcionesComprobantePN& o, const QString& rif_empresa)
{
    inicializar_datos(h);
    // For a payment on 15 April 2025 the range starts on 1 January with the whole year and on 1
    // April without it; either way it ends before 16 April. It stays within one calendar year,
    // which is why the month alone can serve as key below.
    const QDate desde =
        o.anio_completo ? QDate(o.fecha_pago.year(), 1, 1) : QDate(o.fecha_pago.year(), o.fecha_pago.month(), 1);
    // The payment day counts whole, whatever time a row carries.
    Consulta q(c, QStringLiteral("select fecha,monto,porc from trab_retencion where id_trab=? and fecha>=? and fecha<? "
                                 "order by fecha"));
    if (!q.ejecutar({o.id_trabajador, desde, o.fecha_pago.addDays(1)}))
        return q.fallo();
    // Amounts by month and rate, added exactly; an empty amount or rate reads 0.
    std::map<std::pair<int, Decimal>, Decimal> grupos;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 1, decimales_retencion_pn);
        if (!monto)
            return monto.error();
        const auto porc = leer_decimal(q, 2, decimales_retencion_pn);
        if (!porc)
            return porc.error();
        // A rate and month met for the first time start from a zero amount. The rate is part of
        // the key because the tax is worked out on the sum of each rate.
        grupos[{q.fecha(0).month(), *porc}] += *monto;
    }
    if (grupos.empty())
        return {};
    // A month with several rates shows their sums.
    std::map<int, std::pair<Decimal, Decimal>> meses;
    for (const auto& [clave, monto] : grupos) {
        auto& [objeto, impuesto] = meses[clave.first];
        objeto += monto;
        // With 1000 at 3 and 500 at 5 in one month, the month shows 1500 subject to withholding
        // and 30 + 25 = 55 withheld. Dividing after the amounts are summed rounds once a rate
        // instead of once a row.
        impuesto += dividir(clave.second * monto, Decimal(100), Decimal::escala);
    }
    Decimal acumulado, retenido;
    // The map runs in month order, which the running sums depend on. A month without withholdings
    // keeps an empty row: with 100 in January and 50 in March, row 29 accumulates 100, row 30
    // stays blank and row 31 accumulates 150.
    for (const auto& [mes, montos] : meses) {
        acumulado += montos.first;
        retenido += montos.second;
        const int fila = fila_enero_pn + mes - 1;
        h.celda(2, fila).numero(montos.first);
        h.celda(3, fila).numero(montos.second);
        h.celda(4, fila).numero(acumulado);
        h.celda(5, fila).numero(retenido);
    }
    h.celda(5, fila_total_pn).numero(retenido);
    escribir(h, 2, 46, QStringLiteral("RIF ") + rif_empresa);
    return {};
}

// The month table is emptied and refilled only once the worker is found; a worker who does not
// exist is no failure, so the caller gets a success either way.
Resultado<void> cargar_beneficiario(Conexion& c, Hoja& h, const OpcionesComprobantePN& o, const QString& rif_empresa)
{
    Consulta q(c,
               QStringLiteral("select nombre,apellido,rif,direccion,telefono_1 from trabajador where id_trabajador=?"));
    if (!q.ejecutar({o.id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return {};
    escribir(h, 3, 20, q.texto(0) + QLatin1Char(' ') + q.texto(1));
    escribir(h, 3, 21, q.texto(2));
    escribir(h, 2, 23, q.texto(3));
    escribir(h, 2, 24, q.texto(4));
    escribir(h, 2, 25, fecha_visible(o.fecha_pago));
    return cargar_retenciones(c, h, o, rif_empresa);
}

Resultado<void> construir_comprobante_pn(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                         const OpcionesComprobantePN& o, const EmpresaComprobantePN& e,
                                         const QColor& fondo)
{
    preparar_comprobante_pn(c, empresa, h, fondo);
    cargar_empresa(h, e);
    // The year completes the "Mes" heading of row 27. It is written here and not with the fixed
    // texts because it depends on the payment date.
    escribir(h, 1, 28, QStringLiteral("Año ") + QString::number(o.fecha_pago.year()));
    return cargar_beneficiario(c, h, o, e.rif);
}
