// The budget report of the cost centres on both kinds: the month's budget,
// what purchases and journal lines executed, and the sheet laid from them.
#include "accounting/presupuesto.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "apoyo_contabilidad.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "hoja/exportar.h"
#include "hoja/hoja.h"
#include "support/herramientas.h"

// Fixture with small amounts that can be added by hand. Centre 10 carries most cases; centres 11
// and 20 hold amounts or places of their own that must not leak into its figures.
class Presupuesto : public PruebaContabilidad {
protected:
    // The inventory columns the report reads (articulos.ult_costo) come with
    // the suite upgrade.
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The rows of the suite's other programs (suppliers, chart, articles)
    // that the report does not read are left out: keys off.
    void preparar() override
    {
        llaves(false);
        // The third type has no centres, for the check that it gives no section.
        sql("insert into tipo_centro_costo (tcc_id, descripcion) values (1,'Administración'),(2,'Producción'),"
            "(3,'Vacío')");
        sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (10,'Oficina',1),(11,'Ventas',1),"
            "(20,'Planta',2)");
        const char* ppto = "insert into trab_ppto_mes (tpm_fec, tpm_par, tpm_mon, tpm_tot) values (?,?,?,?)";
        // January fills tpm_mon and February only tpm_tot, yet both must come out as the month's
        // budget, 1000 and 1200.
        sql(ppto, {QDate(2024, 1, 31), 10, 1000, 0});
        sql(ppto, {QDate(2024, 2, 29), 10, 0, 1200});
        sql(ppto, {QDate(2024, 1, 31), 11, 500, 0});
        // Purchases: 2 x 50,00 + 16 % to the office in January, 100,00 on
        // the last afternoon of February, 30,00 to sales in January, one of
        // another year.
        compra("1", QDateTime(QDate(2024, 1, 15), QTime(9, 0)), 10, "2", "50", "16");
        // The hour catches a month's end compared as a bare date, which would stop at 00:00 of the
        // 29th and lose this purchase.
        compra("2", QDateTime(QDate(2024, 2, 29), QTime(15, 30)), 10, "1", "100", "0");
        compra("3", QDateTime(QDate(2024, 1, 10), QTime(0, 0)), 11, "3", "10", "0");
        // If the accumulated sum did not start in January of the year asked, this purchase would
        // turn 216 into 1215.
        compra("4", QDateTime(QDate(2023, 12, 10), QTime(0, 0)), 10, "1", "999", "0");
        // Journal: the office's account 6.1.01 debited 300 and credited 50
        // in January; another account and another centre do not count.
        sql("insert into ctroc_ctac (id_cc, id_cta_contable, mano_obra, carga_fabril, materia_prima) values "
            "(10,'6.1.01',0,0,0),(11,'6.1.02',0,0,0)");
        sql("insert into enc_asiento (as_id, as_fecha, as_cierre) values (1,'2024-01-20 00:00:00',0),"
            "(2,'2024-03-05 00:00:00',0)");
        const char* linea =
            "insert into ren_asiento (das_id, das_id_cc, das_cc_asi, das_debe, das_haber) "
            "values (?,?,?,?,?)";
        // Debit less credit gives January 300 - 50 = 250; the 40.5 of the March entry brings the
        // accumulated amount to 290.5.
        sql(linea, {1, 10, "6.1.01", 300, 0});
        sql(linea, {1, 10, "6.1.01", 0, 50});
        sql(linea, {1, 10, "9.9.99", 999, 0});
        // Counts for neither centre: centre 11 is linked to 6.1.02 and not to this account, and
        // for centre 10 the line belongs to another centre.
        sql(linea, {1, 11, "6.1.01", 777, 0});
        sql(linea, {2, 10, "6.1.01", 40.5, 0});
        // The keys are back on before the test body runs, so a test that inserts rows without
        // their parents switches them off again itself.
        llaves(true);
    }
    // The header and its one line are tied by document type, number and supplier. Type and
    // supplier are fixed here, so each call needs its own number.
    void compra(const QString& numero, const QDateTime& fecha, int centro, const char* cantidad, const char* precio,
                const char* iva)
    {
        sql("insert into enccompra (tipo_doc, numero, codprov, fecha_declaracion) values ('FC',?,'P1',?)",
            {numero, fecha});
        sql("insert into rencompra (tipo_doc, numero, codprov, cantidad, precio, porc_iva, id_cc) values "
            "('FC',?,'P1',?,?,?,?)",
            {numero, *Decimal::de_sql(QString(cantidad)), *Decimal::de_sql(QString(precio)),
             *Decimal::de_sql(QString(iva)), centro});
    }
    // The row whose column 4 holds the centre's id; 0 when none.
    static int fila_centro(const Hoja& h, int centro)
    {
        // The search starts below the title in row 4.
        for (int f = 6; f <= h.filas(); ++f)
            if (h.texto(4, f) == QString::number(centro))
                return f;
        return 0;
    }
    // Matches the whole text and returns the first row. Rows count from 1, so 0 is free to mean
    // not found.
    static int fila_texto(const Hoja& h, int col, const QString& texto)
    {
        for (int f = 1; f <= h.filas(); ++f)
            if (h.texto(col, f) == texto)
                return f;
        return 0;
    }
};
TAZVEL_AMBOS_TIPOS(Presupuesto);

TEST_P(Presupuesto, MontosDelMes)
{
    using C = CalculoPresupuesto;
    // The look-ups run while this table is built, and the loop only checks their results. 116 is 2
    // × 50 plus 16 %, 216 adds February's 100, and 290.5 is 250 from January plus 40.5 from March.
    const struct {
        const char* que;
        Resultado<Decimal> obtenido;
        Decimal esperado;
    } casos[] = {
        {"presupuesto enero", monto_mes_partida(c(), 2024, 1, 10), 1000},
        {"presupuesto febrero: el total", monto_mes_partida(c(), 2024, 2, 10), 1200},
        {"sin presupuesto", monto_mes_partida(c(), 2024, 3, 10), 0},
        {"compras enero", monto_mes_ejecutado(c(), 2024, 1, 10, C::Administrativo), 116},
        {"compras febrero, su última tarde", monto_mes_ejecutado(c(), 2024, 2, 10, C::Administrativo), 100},
        {"compras hasta febrero", saldo_mes_ejecutado(c(), 2024, 2, 10, C::Administrativo), 216},
        {"compras de ventas", monto_mes_ejecutado(c(), 2024, 1, 11, C::Administrativo), 30},
        {"asientos enero", monto_mes_ejecutado(c(), 2024, 1, 10, C::Contable), 250},
        {"asientos febrero", monto_mes_ejecutado(c(), 2024, 2, 10, C::Contable), 0},
        {"asientos hasta marzo", saldo_mes_ejecutado(c(), 2024, 3, 10, C::Contable), Decimal::literal("290.5")},
        {"asientos de ventas en otra cuenta", monto_mes_ejecutado(c(), 2024, 1, 11, C::Contable), 0},
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(k.obtenido) << k.que << ": " << mensaje_de(k.obtenido);
        EXPECT_EQ(*k.obtenido, k.esperado) << k.que;
    }
}

TEST_P(Presupuesto, TodoElAnio)
{
    Hoja h;
    FiltrosPresupuesto f;
    const auto sin_anio = construir_presupuesto(c(), sesion().empresa, h, f, Qt::white);
    EXPECT_EQ(rechazo_de(sin_anio), "Seleccione el año del presupuesto");
    // The refusal comes before anything is laid on the sheet.
    EXPECT_EQ(h.filas(), 0);

    f.anio = 2024;
    f.inventario = true;  // no inventory outflow: no block
    const auto r = construir_presupuesto(c(), sesion().empresa, h, f, Qt::white);
    ASSERT_TRUE(r) << mensaje_de(r);
    // Ten fixed columns and a pair for each of twelve months: 10 + 24 = 34. Month m starts at
    // column 11 + 2 × (m - 1), so February is at 13 and December at 33.
    EXPECT_EQ(h.columnas(), 34);
    EXPECT_EQ(h.columnas_congeladas(), 10);
    EXPECT_EQ(fila_texto(h, 1, "Presupuesto año 2024 mes Enero - Diciembre"), 4);
    EXPECT_EQ(fila_texto(h, 1, "Producto"), 0);
    // The type without centres gives no section.
    EXPECT_EQ(fila_texto(h, 1, "TOTAL VACÍO"), 0);

    const int oficina = fila_centro(h, 10);
    ASSERT_GT(oficina, 0);
    EXPECT_EQ(h.texto(6, oficina), "Oficina");
    EXPECT_DOUBLE_EQ(h.numero(9, oficina), 1000);
    // January, February, and December: executed in the month, and January's
    // budget less everything executed up to the month's end.
    EXPECT_DOUBLE_EQ(h.numero(11, oficina), 116);
    // 1000 - 116 = 884, and February's 100 lowers it to 784. February's own budget of 1200 does
    // not enter the whole year's balance.
    EXPECT_DOUBLE_EQ(h.numero(12, oficina), 884);
    EXPECT_DOUBLE_EQ(h.numero(13, oficina), 100);
    EXPECT_DOUBLE_EQ(h.numero(14, oficina), 784);
    // The type is checked as well, so the 0 below must be a number written in the cell.
    EXPECT_EQ(h.ver(33, oficina).tipo, TipoCelda::Numero);
    EXPECT_DOUBLE_EQ(h.numero(33, oficina), 0);
    EXPECT_DOUBLE_EQ(h.numero(34, oficina), 784);

    // The total of the section sums its two centres only.
    const int ventas = fila_centro(h, 11);
    const int total = fila_texto(h, 1, "TOTAL ADMINISTRACIÓN");
    // The test does not fix which of the two centres comes first; it only needs the total right
    // under the later one.
    ASSERT_EQ(total, std::max(oficina, ventas) + 1);
    // Column 11 is K. The range runs from the first centre of the section to the row above the
    // total.
    EXPECT_EQ(h.ver(11, total).formula(), QString("SUM(K%1:K%2)").arg(std::min(oficina, ventas)).arg(total - 1));
    EXPECT_DOUBLE_EQ(h.numero(11, total), 146);
    // Sales leave 500 - 30 = 470.
    EXPECT_DOUBLE_EQ(h.numero(12, total), 884 + 470);
    EXPECT_EQ(h.texto(1, std::min(oficina, ventas)), "Administración");
    // Month titles over their pairs; the sheet locked.
    EXPECT_EQ(h.texto(11, std::min(oficina, ventas) - 2), "Enero");
    EXPECT_EQ(h.texto(33, std::min(oficina, ventas) - 2), "Diciembre");
    EXPECT_EQ(h.texto(12, std::min(oficina, ventas) - 1), "SALDO");
    EXPECT_TRUE(h.ver(11, oficina).bloqueada);
    // The plant belongs to the next section, so it lies below this total.
    EXPECT_GT(fila_centro(h, 20), total);
}

TEST_P(Presupuesto, UnMesUnCentroYContable)
{
    Hoja h;
    FiltrosPresupuesto f;
    f.anio = 2024;
    ASSERT_TRUE(construir_presupuesto(c(), sesion().empresa, h, f, Qt::white));
    // Kept to compare, since the same sheet is built again below with narrower filters.
    const int filas_todo = h.filas();

    f.mes = 2;
    f.tipo_centro = 1;
    f.centro = 10;
    const auto r = construir_presupuesto(c(), sesion().empresa, h, f, Qt::white);
    ASSERT_TRUE(r) << mensaje_de(r);
    // The ten fixed columns and one pair; the 34 of the earlier build must not remain.
    EXPECT_EQ(h.columnas(), 12);
    EXPECT_LT(h.filas(), filas_todo);
    EXPECT_EQ(fila_texto(h, 1, "Presupuesto año 2024 mes Febrero"), 4);
    const int oficina = fila_centro(h, 10);
    ASSERT_GT(oficina, 0);
    EXPECT_EQ(fila_centro(h, 11), 0);
    EXPECT_EQ(fila_centro(h, 20), 0);
    // With one month chosen this column shows that month's budget, not January's.
    EXPECT_DOUBLE_EQ(h.numero(9, oficina), 1200);
    EXPECT_DOUBLE_EQ(h.numero(11, oficina), 100);
    // February's budget less all that was executed since January, 116 + 100: 1200 - 216 = 984.
    EXPECT_DOUBLE_EQ(h.numero(12, oficina), 1200 - 216);
    EXPECT_EQ(h.texto(11, oficina - 2), "Febrero");

    f.mes = 3;
    f.calculo = CalculoPresupuesto::Contable;
    ASSERT_TRUE(construir_presupuesto(c(), sesion().empresa, h, f, Qt::white));
    EXPECT_DOUBLE_EQ(h.numero(11, fila_centro(h, 10)), 40.5);
    // March has no budget, so the balance is 0 less the accumulated 290.5. The centre filter set
    // above is still in force.
    EXPECT_DOUBLE_EQ(h.numero(12, fila_centro(h, 10)), -290.5);
}

TEST_P(Presupuesto, SalidasDeInventario)
{
    llaves(false);
    sql("insert into articulos (codigo, descripcion, venta, inactivo, descuento, foto, id, ult_costo) values "
        "('A1','Tornillo',0,0,0,'',1,10)");
    // Movement types here are -1 for what goes out and 1 for what comes in. Movements 1 and 3 go
    // out and 2 comes in.
    sql("insert into enc_mov_inv (mi_id, mi_cod_alm, mi_tipo_mov, mi_fecha, mi_confirmado) values "
        "(1,1,-1,'2024-01-12 08:00:00',-1),(2,1,1,'2024-01-13 08:00:00',-1),(3,1,-1,'2024-01-14 08:00:00',-1)");
    const char* linea =
        "insert into det_mov_inv (mid_id_mov, mid_cod_alm, mid_tipo_mov, mid_cod_art, mid_cantidad, "
        "mid_precio, mid_cc) values (?,1,?,'A1',?,12,?)";
    sql(linea, {1, -1, 2, 10});  // out of the office
    sql(linea, {2, 1, 5, 10});   // an entry
    sql(linea, {3, -1, 4, 20});  // out of the plant
    llaves(true);
    Hoja h;
    FiltrosPresupuesto f;
    f.anio = 2024;
    f.mes = 1;
    // Type 1 leaves out the plant, which belongs to type 2, so movement 3 must not appear.
    f.tipo_centro = 1;
    f.inventario = true;
    ASSERT_TRUE(construir_presupuesto(c(), sesion().empresa, h, f, Qt::white));
    const int titulo = fila_texto(h, 1, "Producto");
    ASSERT_GT(titulo, 0);
    // A single row follows the heading and ends the sheet: movement 1, the only one that is both
    // an outflow and of a centre of type 1.
    EXPECT_EQ(h.filas(), titulo + 1);
    EXPECT_EQ(h.texto(1, titulo + 1), "Tornillo");
    EXPECT_EQ(h.texto(5, titulo + 1), "12/01/2024");
    EXPECT_DOUBLE_EQ(h.numero(6, titulo + 1), 2);
    // 2 units at the article's ult_costo of 10.
    EXPECT_DOUBLE_EQ(h.numero(7, titulo + 1), 20);
    // 2 units at the movement's price of 12; the next column is the difference, 24 - 20 = 4.
    EXPECT_DOUBLE_EQ(h.numero(8, titulo + 1), 24);
    EXPECT_DOUBLE_EQ(h.numero(9, titulo + 1), 4);
    // February took nothing out: no block.
    f.mes = 2;
    ASSERT_TRUE(construir_presupuesto(c(), sesion().empresa, h, f, Qt::white));
    EXPECT_EQ(fila_texto(h, 1, "Producto"), 0);
}

TEST_P(Presupuesto, AniosYCentros)
{
    llaves(false);
    // Two rows of 2025 with one of 2023 between them, so the expected list shows each year once
    // and in ascending order.
    sql("insert into trab_nomina (id_trabajador, id_concepto, id_proceso, id_nomina, monto, fecha_inicio, fecha_fin) "
        "values (1,1,1,1,0,'2025-01-01','2025-01-15'),(1,1,1,1,0,'2023-06-01','2023-06-15'),"
        "(1,1,1,1,0,'2025-02-01','2025-02-15')");
    llaves(true);
    const auto anios = anios_presupuesto(c());
    ASSERT_TRUE(anios) << mensaje_de(anios);
    // The fixture's budgets are of 2024, which is absent: the years come from the payroll rows.
    EXPECT_EQ(*anios, QList<int>({2023, 2025}));

    ListaEnMemoria l;
    // With type 0 each centre carries its type's name in front, and the type without centres gives
    // no entry.
    cargar_centros_costo(c(), l, 0);
    EXPECT_EQ(l.textos(),
              QStringList({"(Todos)", "Administración / Oficina", "Administración / Ventas", "Producción / Planta"}));
    // With a type chosen the prefix is gone, and the list replaces the one loaded before.
    cargar_centros_costo(c(), l, 2);
    EXPECT_EQ(l.textos(), QStringList({"(Todos)", "Planta"}));
    EXPECT_EQ(l.dato(1).toInt(), 20);
}

// The workbook of the report opened by LibreOffice: the section's total row
// gives the totals the sheet shows.
class PresupuestoLibro : public Presupuesto {};
TAZVEL_SOLO_ESCRITORIO(PresupuestoLibro);

TEST_P(PresupuestoLibro, LibreOfficeSumaLoMismo)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc-nogui");
    Hoja h;
    FiltrosPresupuesto f;
    f.anio = 2024;
    ASSERT_TRUE(construir_presupuesto(c(), sesion().empresa, h, f, Qt::white));
    const int total = fila_texto(h, 1, "TOTAL ADMINISTRACIÓN");
    ASSERT_GT(total, 0);
    QTemporaryDir dir;
    const auto leidas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(leidas) << mensaje_de(leidas);
    const QStringList& lineas = *leidas;
    ASSERT_GE(lineas.size(), total);
    // The lists count from 0 and the sheet from 1, hence the total - 1 here and the col - 1 below.
    // A plain split keeps the columns aligned only while no cell of this row holds a comma.
    const QStringList celdas = lineas.at(total - 1).split(',');
    ASSERT_GE(celdas.size(), 34) << lineas.at(total - 1).toStdString();
    // Columns 11 to 34 are the twelve monthly pairs. The comparison sets the value LibreOffice
    // gives for each total against the one the sheet computes itself.
    for (int col = 11; col <= 34; ++col)
        EXPECT_DOUBLE_EQ(celdas.at(col - 1).toDouble(), h.numero(col, total)) << col;
}
