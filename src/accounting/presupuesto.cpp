/*
 * Draws on a sheet the budget of cost centres against what was executed, month by month.
 * construir_presupuesto sizes the sheet, writes the company heading and reads the types of centre;
 * for each type Reporte appends a section of headings, one row per centre, a total and, if asked,
 * the inventory detail. The amounts come from the public month functions, which can also be called
 * without a sheet. Rows are only added at the end, so the order of the calls is the order on
 * paper, and a failed read ends the whole construction.
 */
#include "accounting/presupuesto.h"

#include <QDate>
#include <QVariantList>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/listas.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"

namespace {

// Scales of the columns read.
constexpr int escala_presupuesto = 5;  // trab_ppto_mes.tpm_mon float(10,3), tpm_tot float(10,5)
// Every amount is read as Decimal at the scale of its column, and the products and differences are
// worked out in Decimal too.
constexpr int escala_suite = 5;        // double(15,5) of the journal, purchases and inventory lines
constexpr int escala_costo = 2;        // articulos.ult_costo float(10,2)

// Columns count from 1. The fixed part is 1 to 10: the type over 1 to 3, the centre from 4, its
// description from 6 and the budget over 9 and 10. From 11 each month takes two columns, executed
// and balance. columnas_fijas must stay one below col_meses, because the frozen part and the
// total's label both end there.
constexpr int col_tipo = 1;
constexpr int col_centro = 4;
constexpr int col_descripcion = 6;
constexpr int col_presupuesto = 9;
constexpr int col_meses = 11;
constexpr int columnas_fijas = 10;

// The first day of the month and the first day after the period that ends
// with that month; `desde_enero` starts the period on 1 January.
std::pair<QDate, QDate> periodo(int anio, int mes, bool desde_enero)
{
    // The end is exclusive, so the length of the month does not matter. March 2024 gives 1 March
    // to 1 April, or 1 January to 1 April with `desde_enero`; December ends on 1 January of the
    // next year.
    const QDate inicio(anio, mes, 1);
    return {desde_enero ? QDate(anio, 1, 1) : inicio, inicio.addMonths(1)};
}

// The statement of the executed amounts over [desde, hasta): the journal
// lines' debit minus credit, or the purchase lines' quantity, price and VAT.
Resultado<Decimal> ejecutado(Conexion& c, int anio, int mes, int centro, CalculoPresupuesto calculo, bool desde_enero)
{
    // A month out of range counts as nothing executed, and no invalid date reaches the statement.
    if (mes < 1 || mes > 12)
        return Decimal();
    const auto [desde, hasta] = periodo(anio, mes, desde_enero);
    // A journal line counts only when it carries the centre and its account is also linked to that
    // centre in ctroc_ctac, hence the centre twice among the values.
    if (calculo == CalculoPresupuesto::Contable) {
        return sumar_decimales(
            c,
            QStringLiteral("select coalesce(a.das_debe,0)-coalesce(a.das_haber,0) from ren_asiento as a "
                           "inner join enc_asiento as b on a.das_id=b.as_id "
                           "where b.as_fecha>=? and b.as_fecha<? and a.das_id_cc=? "
                           "and a.das_cc_asi in (select id_cta_contable from ctroc_ctac where id_cc=?)"),
            {desde, hasta, centro, centro}, escala_suite);
    }
    Consulta q(c, QStringLiteral("select a.cantidad, a.precio, a.porc_iva from rencompra as a "
                                 "inner join enccompra as b on a.codprov=b.codprov and "
                                 "a.numero=b.numero and a.tipo_doc=b.tipo_doc "
                                 "where b.fecha_declaracion>=? and b.fecha_declaracion<? and a.id_cc=?"));
    if (!q.ejecutar({desde, hasta, centro}))
        return q.fallo();
    // Each purchase line is worked out here from its three columns: quantity 2, price 100 and VAT
    // 16 add 2 * 100 * 1.16 = 232. No lines leave the total at zero, and one unreadable value
    // fails the whole amount instead of being skipped.
    Decimal total;
    while (q.siguiente()) {
        const auto cantidad = leer_decimal(q, 0, escala_suite);
        const auto precio = leer_decimal(q, 1, escala_suite);
        const auto iva = leer_decimal(q, 2, escala_suite);
        for (const Resultado<Decimal>* leido : {&cantidad, &precio, &iva}) {
            if (!*leido)
                return leido->error();
        }
        total += *cantidad * *precio * (Decimal(1) + dividir(*iva, Decimal(100), Decimal::escala));
    }
    return decimal_valido(total);
}

// A type of cost centre, which becomes one section of the report.
struct Seccion {
    int id = 0;
    QString descripcion;
};

// A cost centre, which becomes one row of its section.
struct Centro {
    int id = 0;
    QString descripcion;
};

// Appends the sections to a sheet already prepared with columnas() columns. It keeps references to
// the connection, the sheet and the filters, so these must outlive it, and the filter's month must
// not change after construction because the count of months is taken once.
class Reporte {
public:
    Reporte(Conexion& c, Hoja& h, const FiltrosPresupuesto& f) : c_(c), h_(h), f_(f), meses_(f.mes == 0 ? 12 : 1) {}

    // Two columns per month after the fixed ones: 11 + 2 * 12 - 1 = 34 for the whole year, 12 for
    // a single month.
    int columnas() const { return col_meses + 2 * meses_ - 1; }

    Resultado<void> seccion(const Seccion& s);

private:
    // The months of the range: 1..12, or the one chosen.
    int mes(int i) const { return f_.mes == 0 ? i + 1 : f_.mes; }
    void encabezado_seccion();
    Resultado<void> fila_centro(const Centro& c);
    void total_seccion(int primera, const QString& descripcion);
    Resultado<void> detalle_inventario(const std::vector<int>& centros);
    // Answers the number of the row just added, which is the last of the sheet until the next
    // call.
    int nueva_fila()
    {
        agregar_fila(h_);
        return h_.filas();
    }

    Conexion& c_;
    Hoja& h_;
    const FiltrosPresupuesto& f_;
    int meses_;
};

void Reporte::encabezado_seccion()
{
    const QColor borde = color_luz_3d();
    // The frozen rows are passed back as they stand; only the columns are set.
    h_.congelar(h_.filas_congeladas(), columnas_fijas);
    const int titulos = nueva_fila();
    for (int i = 0; i < meses_; ++i) {
        // Month i starts at column 11 + 2i, so March of a whole year (i = 2) takes 15 and 16. The
        // names are indexed from 0, hence the month minus 1.
        const int c = col_meses + 2 * i;
        h_.bloque(c, titulos, c + 1, titulos)
            .unir()
            .texto(meses_presupuesto().at(mes(i) - 1))
            .negrita()
            .alinear(AlineacionH::Centro);
    }
    h_.bloque(col_meses, titulos, columnas(), titulos).contorno(borde);

    const int fila = nueva_fila();
    h_.bloque(col_centro, fila, col_centro + 1, fila).unir().texto(QStringLiteral("PARTIDA PRESUPUESTARIA")).negrita();
    h_.bloque(col_descripcion, fila, columnas_fijas, fila).unir().texto(QStringLiteral("DENOMINACIÓN")).negrita();
    for (int i = 0; i < meses_; ++i) {
        const int c = col_meses + 2 * i;
        h_.celda(c, fila).texto(QStringLiteral("EJECUTADO")).negrita().alinear(AlineacionH::Centro);
        h_.celda(c + 1, fila).texto(QStringLiteral("SALDO")).negrita().alinear(AlineacionH::Centro);
        h_.poner_ancho_columna(c, 12);
        h_.poner_ancho_columna(c + 1, 12);
    }
    h_.bloque(col_centro, fila, columnas(), fila).borde(LadosTodos, borde);
}

Resultado<void> Reporte::fila_centro(const Centro& c)
{
    // The budget of the first month of the range stands against every
    // balance: January's for the whole year.
    const auto presupuesto = monto_mes_partida(c_, f_.anio, mes(0), c.id);
    if (!presupuesto)
        return presupuesto.error();
    // All the amounts are read before the row is added, so a failed read leaves no half-filled
    // row. A whole year asks for 25 amounts per centre: the budget and two for each month.
    std::vector<std::pair<Decimal, Decimal>> montos;
    for (int i = 0; i < meses_; ++i) {
        const auto del_mes = monto_mes_ejecutado(c_, f_.anio, mes(i), c.id, f_.calculo);
        if (!del_mes)
            return del_mes.error();
        const auto acumulado = saldo_mes_ejecutado(c_, f_.anio, mes(i), c.id, f_.calculo);
        if (!acumulado)
            return acumulado.error();
        // The balance takes off what was executed since 1 January, not just in the month. A budget
        // of 1000 with 200 executed in January and 300 in February shows 800 and then 500.
        montos.emplace_back(*del_mes, *presupuesto - *acumulado);
    }
    const int fila = nueva_fila();
    h_.celda(col_centro, fila).texto(QString::number(c.id));
    h_.celda(col_descripcion, fila).tipo(TipoCelda::Texto).texto(c.descripcion);
    h_.bloque(col_presupuesto, fila, col_presupuesto + 1, fila).unir();
    formato_celda_numero(h_, col_presupuesto, fila, *presupuesto, true, h_.fuente().pointSizeF(), false, false);
    for (int i = 0; i < meses_; ++i) {
        const int col = col_meses + 2 * i;
        formato_celda_numero(h_, col, fila, montos[static_cast<size_t>(i)].first, false, h_.fuente().pointSizeF(),
                             false, false);
        formato_celda_numero(h_, col + 1, fila, montos[static_cast<size_t>(i)].second, false, h_.fuente().pointSizeF(),
                             false, false);
    }
    h_.bloque(col_centro, fila, columnas(), fila).contorno(color_luz_3d());
    return {};
}

// Must be called right after the centres' rows, because the sum runs from `primera` to the row
// above the total. Centres in rows 9 to 11 put the total in row 12, adding 9 to 11.
void Reporte::total_seccion(int primera, const QString& descripcion)
{
    const int fila = nueva_fila();
    h_.fila(fila).negrita().alinear(AlineacionH::Derecha);
    // The label is merged over the fixed columns, those of the budget included, so only the
    // months' columns get a sum.
    h_.bloque(col_tipo, fila, columnas_fijas, fila).unir().texto(QStringLiteral("TOTAL ") + descripcion.toUpper());
    for (int c = col_meses; c <= columnas(); ++c) {
        const QString letra = letra_columna(c);
        h_.celda(c, fila)
            .tipo(TipoCelda::Numero)
            .formato(QStringLiteral("#,##0.00"))
            .formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra).arg(primera).arg(fila - 1))
            .borde(LadosTodos, color_luz_3d());
    }
    // Recalculated once all the formulas of the row are in place; the two blank rows added next
    // part the section from what follows.
    h_.recalcular();
    nueva_fila();
    nueva_fila();
}

Resultado<void> Reporte::detalle_inventario(const std::vector<int>& centros)
{
    // Without centres the statement would hold "in ()", which is not valid SQL.
    if (centros.empty())
        return {};
    QString marcas;
    QVariantList valores;
    // Same half-open form as the executed amounts: the whole year runs to 1 January of the next
    // one.
    const auto [desde, hasta] =
        f_.mes == 0 ? std::pair(QDate(f_.anio, 1, 1), QDate(f_.anio + 1, 1, 1)) : periodo(f_.anio, f_.mes, false);
    valores << desde << hasta;
    // One mark per centre, so three give "?,?,?". Their ids go after the two dates, as the marks
    // do in the statement.
    for (int id : centros) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        valores << id;
    }
    Consulta q(c_, QStringLiteral("select c.descripcion, a.mi_fecha, b.mid_cantidad, c.ult_costo, b.mid_precio "
                                  "from enc_mov_inv as a inner join (det_mov_inv as b inner join articulos as c "
                                  "on b.mid_cod_art=c.codigo) on a.mi_id=b.mid_id_mov and a.mi_cod_alm=b.mid_cod_alm "
                                  "and a.mi_tipo_mov=b.mid_tipo_mov "
                                  "where a.mi_tipo_mov=-1 and a.mi_fecha>=? and a.mi_fecha<? and b.mid_cc in (%1) "
                                  "order by a.mi_fecha, b.mid_id")
                       .arg(marcas));
    if (!q.ejecutar(valores))
        return q.fallo();
    // The heading is written before it is known whether any movement follows; its row number is
    // kept so that it can be cut off again.
    const int titulo = nueva_fila();
    const double tamano = 8;
    h_.celda(1, titulo).texto(QStringLiteral("Producto"));
    h_.celda(5, titulo).texto(QStringLiteral("Fecha"));
    h_.celda(6, titulo).texto(QStringLiteral("Cantidad"));
    h_.celda(7, titulo).texto(QStringLiteral("Bs. Compra"));
    h_.celda(8, titulo).texto(QStringLiteral("Bs. Ajust."));
    h_.celda(9, titulo).texto(QStringLiteral("Ahorro"));
    h_.bloque(6, titulo, 9, titulo).alinear(AlineacionH::Derecha);
    h_.fila(titulo).negrita().fondo(color_luz_3d());
    bool alguna = false;
    while (q.siguiente()) {
        const auto cantidad = leer_decimal(q, 2, escala_suite);
        const auto costo = leer_decimal(q, 3, escala_costo);
        const auto precio = leer_decimal(q, 4, escala_suite);
        for (const Resultado<Decimal>* leido : {&cantidad, &costo, &precio}) {
            if (!*leido)
                return leido->error();
        }
        alguna = true;
        const int fila = nueva_fila();
        escribir_celda(h_, 1, fila, q.texto(0), false, tamano, false, false, false, false);
        escribir_celda(h_, 5, fila, q.fecha(1).toString(QStringLiteral("dd/MM/yyyy")), false, tamano, false, false,
                       false, false);
        // The same quantity is valued at the article's last cost and at the movement's price, and
        // the saving is the second minus the first: 3 units at 10 and 12 give 30, 36 and 6.
        const Decimal compra = *cantidad * *costo;
        const Decimal ajustado = *cantidad * *precio;
        formato_celda_numero(h_, 6, fila, *cantidad, false, tamano, false, false);
        formato_celda_numero(h_, 7, fila, compra, false, tamano, false, false);
        formato_celda_numero(h_, 8, fila, ajustado, false, tamano, false, false);
        formato_celda_numero(h_, 9, fila, ajustado - compra, false, tamano, false, false);
    }
    // Nothing taken out: the heading goes again.
    if (!alguna)
        h_.poner_filas(titulo - 1);
    return {};
}

Resultado<void> Reporte::seccion(const Seccion& s)
{
    encabezado_seccion();
    // Taken after the headings and before any centre, so it is the row the first centre will get.
    // The merge of the type and the total's sum both start from it.
    const int primera = h_.filas() + 1;
    QString sql = QStringLiteral("select cc_id, descripcion from centro_costo where tcc_id=?");
    QVariantList valores{s.id};
    if (f_.centro > 0) {
        sql += QStringLiteral(" and cc_id=?");
        valores << f_.centro;
    }
    sql += QStringLiteral(" order by cc_id");
    // The centres are read whole into memory and their query ends with the block, before
    // fila_centro runs its own statements on the same connection.
    std::vector<Centro> centros;
    {
        Consulta q(c_, sql);
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            centros.push_back({static_cast<int>(q.entero(0)), q.texto(1)});
    }
    std::vector<int> ids;
    for (const Centro& c : centros) {
        // A failure leaves in the sheet the rows already drawn.
        if (const auto fila = fila_centro(c); !fila)
            return fila;
        ids.push_back(c.id);
    }
    const int ultima = h_.filas();
    // The type is written once, merged beside all its centres. With no centre row `ultima` is
    // below `primera` and there is nothing to merge.
    if (ultima >= primera) {
        h_.bloque(col_tipo, primera, col_tipo + 2, ultima)
            .unir()
            .texto(s.descripcion)
            .alinear(AlineacionH::Centro)
            .alinear_v(AlineacionV::Centro)
            .contorno(color_luz_3d());
    }
    total_seccion(primera, s.descripcion);
    if (!f_.inventario)
        return {};
    return detalle_inventario(ids);
}

}  // namespace

// Built on the first call and kept for the life of the program; January is at index 0.
const QStringList& meses_presupuesto()
{
    static const QStringList meses = [] {
        QStringList l;
        for (int m = 1; m <= 12; ++m)
            l << nombre_mes(m);
        return l;
    }();
    return meses;
}

Resultado<Decimal> monto_mes_partida(Conexion& c, int anio, int mes, int centro)
{
    if (mes < 1 || mes > 12)
        return Decimal();
    // A budget is stored under the last day of its month, found by stepping to the next month and
    // back one day: February 2024 gives the 29th.
    const QDate fin = QDate(anio, mes, 1).addMonths(1).addDays(-1);
    Consulta q(c, QStringLiteral("select tpm_mon, tpm_tot from trab_ppto_mes where tpm_fec=? and tpm_par=?"));
    if (!q.ejecutar({fin, centro}))
        return q.fallo();
    // A centre without a budget row has a budget of zero, not a failure.
    if (!q.siguiente())
        return Decimal();
    const auto mensual = leer_decimal(q, 0, escala_presupuesto);
    if (!mensual)
        return mensual.error();
    const auto total = leer_decimal(q, 1, escala_presupuesto);
    if (!total)
        return total.error();
    // The monthly amount wins only when it is above zero; otherwise tpm_tot is used. With 0 and
    // 1500.5 the answer is 1500.5.
    return *mensual > Decimal() ? *mensual : *total;
}

Resultado<Decimal> monto_mes_ejecutado(Conexion& c, int anio, int mes, int centro, CalculoPresupuesto calculo)
{
    return ejecutado(c, anio, mes, centro, calculo, false);
}

// Despite its name this is an amount executed, from 1 January to the end of the month; fila_centro
// takes it from the budget to get the balance.
Resultado<Decimal> saldo_mes_ejecutado(Conexion& c, int anio, int mes, int centro, CalculoPresupuesto calculo)
{
    return ejecutado(c, anio, mes, centro, calculo, true);
}

// The years come from the start dates of the payrolls, not from the budget table, so a year with a
// budget and no payroll is not listed.
Resultado<QList<int>> anios_presupuesto(Conexion& c)
{
    Consulta q(c, QStringLiteral("select distinct year(fecha_inicio) as mfecha from trab_nomina "
                                 "where fecha_inicio is not null order by mfecha"));
    if (!q.ejecutar())
        return q.fallo();
    QList<int> r;
    while (q.siguiente())
        r << static_cast<int>(q.entero(0));
    return r;
}

void cargar_tipos_centro(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Todos)"), control,
                 QStringLiteral("select tcc_id, descripcion from tipo_centro_costo order by tcc_id"));
}

// Under one type the description is enough. Without a type (0 or below) centres of several types
// stand together, so each text begins with its type's description.
void cargar_centros_costo(Conexion& c, ControlLista& control, int tipo_centro)
{
    if (tipo_centro > 0) {
        llenar_combo(c, QStringLiteral("(Todos)"), control,
                     QStringLiteral("select b.cc_id, b.descripcion from tipo_centro_costo as a "
                                    "inner join centro_costo as b on a.tcc_id=b.tcc_id where a.tcc_id=? "
                                    "order by b.cc_id"),
                     {tipo_centro});
        return;
    }
    llenar_combo(c, QStringLiteral("(Todos)"), control,
                 QStringLiteral("select b.cc_id, Concat(a.descripcion,' / ',b.descripcion) "
                                "from tipo_centro_costo as a inner join centro_costo as b on a.tcc_id=b.tcc_id "
                                "order by a.tcc_id, b.cc_id"));
}

Resultado<void> construir_presupuesto(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const FiltrosPresupuesto& f,
                                      const QColor& fondo_ventana)
{
    // Refused before the sheet is touched, so its content stays as it was.
    if (f.anio <= 0)
        return Fallo::regla(QStringLiteral("Seleccione el año del presupuesto"));
    // Built before the sheet is prepared because the number of columns depends on the months it
    // will show.
    Reporte reporte(c, h, f);
    preparar_hoja(h, 5, reporte.columnas());
    h.congelar(0, columnas_fijas);
    const QString mes = f.mes == 0 ? QStringLiteral("Enero - Diciembre") : meses_presupuesto().value(f.mes - 1);
    encabezado_empresa(c, empresa, h, QStringLiteral("Presupuesto año %1 mes %2").arg(f.anio).arg(mes),
                       reporte.columnas(), fondo_ventana, false);

    // The join repeats a type for each of its centres, which `distinct` undoes, and drops the
    // types without any. "where 1=1" lets each filter be added with "and".
    QString sql = QStringLiteral(
        "select distinct a.tcc_id, a.descripcion from tipo_centro_costo as a "
        "inner join centro_costo as b on a.tcc_id=b.tcc_id where 1=1");
    QVariantList valores;
    if (f.tipo_centro > 0) {
        sql += QStringLiteral(" and a.tcc_id=?");
        valores << f.tipo_centro;
    }
    // Both filters apply together: a centre that is not of the chosen type gives no section, and
    // the sheet ends with the company heading alone, without a failure.
    if (f.centro > 0) {
        sql += QStringLiteral(" and b.cc_id=?");
        valores << f.centro;
    }
    sql += QStringLiteral(" order by a.tcc_id");
    std::vector<Seccion> secciones;
    {
        Consulta q(c, sql);
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            secciones.push_back({static_cast<int>(q.entero(0)), q.texto(1)});
    }
    for (const Seccion& s : secciones) {
        if (const auto seccion = reporte.seccion(s); !seccion)
            return seccion;
    }
    // Reached only when every section has been written; a failure returns earlier and leaves the
    // sheet partly filled.
    bloquear_hoja(h);
    return {};
}
