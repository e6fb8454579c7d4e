// The liquidation sheet's writers, the ledger account of a line by its kind
// and the end of the worker's last regular payroll.
#include "bd/conexion.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "liquidation/hoja_liquidacion.h"

TEST(HojaLiquidacion, DetalleTotalesYLineasDePago)
{
    Hoja h;
    HojaLiquidacion l(h, 12);
    struct Caso {
        const char* nombre;
        DiasLinea dias;
        Decimal total;
        bool contar;
        Decimal salario;
        QString dias_celda, salario_celda, total_celda;
        Decimal total_asignaciones;
        int lineas_pago;
    } casos[] = {
        {"salario 0 y días nulos", DiasLinea(), 100_d, true, 0_d, "", "", "100,00", 100_d, 1},
        {"salario negativo, días de texto", DiasLinea(QStringLiteral("3 x 2")), 50_d, true, -5_d, "3 x 2", "", "50,00",
         150_d, 2},
        {"total 0 contado", DiasLinea(15_d), 0_d, true, 10_d, "15,00", "10,00", "0,00", 150_d, 2},
        {"negativo contado", DiasLinea(2_d), -30_d, true, 15_d, "2,00", "15,00", "-30,00", 120_d, 3},
        {"sin contar", DiasLinea(1_d), 999_d, false, 1_d, "1,00", "1,00", "999,00", 120_d, 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        l.detalle_reporte(QString::fromLatin1(k.nombre), k.dias, k.total, k.contar, false, k.salario,
                          QStringLiteral("5.1.01"), marca_calculada);
        const int f = l.fila_actual();
        EXPECT_EQ(h.texto(2, f), QString::fromLatin1(k.nombre));
        EXPECT_TRUE(h.ver(2, f).negrita);
        // The description covers columns 2 to 4: the days show in their
        // own column, under nothing.
        ASSERT_TRUE(h.union_en(4, f));
        EXPECT_EQ(h.union_en(4, f)->col, 2);
        EXPECT_FALSE(h.union_en(5, f));
        EXPECT_EQ(h.texto(5, f), k.dias_celda);
        EXPECT_EQ(h.texto(6, f), k.salario_celda);
        EXPECT_EQ(h.texto(7, f), k.total_celda);
        EXPECT_EQ(h.texto(9, f), QStringLiteral("5.1.01"));
        EXPECT_EQ(h.valor(10, f).toInt(), 0);
        EXPECT_EQ(l.total_asignaciones(), k.total_asignaciones);
        EXPECT_EQ(l.num_lineas_pago(), k.lineas_pago);
    }
    EXPECT_EQ(h.filas(), 5);
    // The account, the mark and the settled run are neither shown nor
    // printed.
    EXPECT_FALSE(h.columna_visible(9));
    EXPECT_FALSE(h.columna_visible(10));
    EXPECT_FALSE(h.columna_visible(11));
    EXPECT_TRUE(h.columna_visible(5));
    // One payment line for each counted line other than 0, signed, with the
    // worker's cost centre and no document.
    ASSERT_EQ(l.lineas_pago().size(), 3u);
    const LineaPago& negativa = l.lineas_pago().back();
    EXPECT_EQ(negativa.cuenta, QStringLiteral("5.1.01"));
    EXPECT_EQ(negativa.descripcion, QStringLiteral("negativo contado"));
    EXPECT_EQ(negativa.monto, -30_d);
    EXPECT_TRUE(negativa.documento.isEmpty());
    EXPECT_EQ(negativa.centro_costo.toInt(), 12);
}

TEST(HojaLiquidacion, EncabezadosYTitulos)
{
    Hoja h;
    HojaLiquidacion l(h, QVariant());
    EXPECT_EQ(h.columnas(), 11);
    l.encabezado_reporte(QStringLiteral("ASIGNACIONES"), 12);
    EXPECT_EQ(h.filas(), 2);  // a blank row first
    EXPECT_EQ(h.texto(1, 2), QStringLiteral("ASIGNACIONES"));
    EXPECT_TRUE(h.ver(1, 2).negrita);
    EXPECT_EQ(h.ver(1, 2).tamano, 12);
    ASSERT_TRUE(h.union_en(8, 2));
    EXPECT_EQ(h.union_en(8, 2)->columnas, 8);
    EXPECT_EQ(h.ver(8, 2).fondo, QColor(141, 179, 226));
    // Its row as tall as its larger letters, accents included.
    EXPECT_GE(h.alto_fila(2), h.alto_necesario(2));
    EXPECT_GT(h.alto_fila(2), h.alto_defecto());

    l.sub_titulo_reporte(QStringLiteral("Cargo"), 2, 3, 1);
    EXPECT_EQ(h.filas(), 3);
    EXPECT_EQ(h.union_en(4, 3)->col, 2);
    EXPECT_FALSE(h.union_en(5, 3));

    l.detalle_titulo_reporte(QStringLiteral("Concepto"), QStringLiteral("Días"), QStringLiteral("Total"),
                             QStringLiteral("Salario"));
    EXPECT_EQ(h.filas(), 5);
    EXPECT_EQ(h.texto(2, 5), QStringLiteral("Concepto"));
    EXPECT_EQ(h.texto(5, 5), QStringLiteral("Días"));
    EXPECT_EQ(h.texto(6, 5), QStringLiteral("Salario"));
    EXPECT_EQ(h.texto(7, 5), QStringLiteral("Total"));
    EXPECT_EQ(h.ver(7, 5).alineacion_h, AlineacionH::Derecha);
    EXPECT_TRUE(h.ver(1, 5).fondo.isValid());
    EXPECT_FALSE(h.ver(9, 5).fondo.isValid());
}

// What a net of 0 or below says is judged and named in cents: a net that
// rounds to 0,00 is 0,00, said plainly; nothing paid nor deducted is not
// "the deductions".
TEST(HojaLiquidacion, AdeudoEnCentimos)
{
    auto pago = [](const char* descripcion, Decimal monto) {
        return LineaPago{QStringLiteral("C"), QString::fromUtf8(descripcion), monto, QString(), QVariant()};
    };
    const struct {
        const char* nombre;
        Decimal neto;
        std::vector<LineaPago> lineas;
        QString dice;
    } casos[] = {
        {"-0,004 de deducciones",
         -0.004_d,
         {pago("Sueldo", 100_d), pago("Descuento", -100.004_d)},
         QStringLiteral("El neto de la liquidación es 0,00: las deducciones igualan lo que se le paga")},
        {"0,00036 sin deducciones",
         0.00036_d,
         {pago("Sueldo", 0.00036_d)},
         QStringLiteral("El neto de la liquidación es 0,00: no hay nada que pagarle ni que descontarle")},
        {"-0,004 de un préstamo",
         -0.004_d,
         {pago("Préstamos", -0.004_d)},
         QStringLiteral("El neto de la liquidación es 0,00: no hay nada que pagarle ni que descontarle")},
        {"0 sin líneas",
         0_d,
         {},
         QStringLiteral("El neto de la liquidación es 0,00: no hay nada que pagarle ni que "
                        "descontarle")},
        {"-7.139,864 de préstamos",
         -7139.864_d,
         {pago("Sueldo", 100_d), pago("Préstamos", -7239.864_d)},
         QStringLiteral("El trabajador adeuda 7.139,86: los préstamos superan lo que se le paga")},
        {"0,005 se paga", 0.005_d, {pago("Sueldo", 0.005_d)}, QString()},
    };
    for (const auto& k : casos)
        EXPECT_EQ(adeudo_liquidacion(k.neto, k.lineas), k.dice) << k.nombre;
}

class CuentasLiquidacion : public PruebaMotor {
protected:
    bool necesita_base_propia() const override { return false; }
};
TAZVEL_AMBOS_TIPOS(CuentasLiquidacion);

TEST_P(CuentasLiquidacion, CuentaPorTipoDeLinea)
{
    trabajador(101);
    sql("insert into cta_adicional (cta_id, cta_des) values (2,'Bono'),(5,'Otra')");
    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf, "
        "depreciable) values ('5.0.00','Cero',0,0,0,0,0,0,0),('5.2.00','Bono',0,0,0,0,0,0,0),"
        "('5.5.00','Otra',0,0,0,0,0,0,0)");
    sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (101,2,'5.2.00'),(101,5,'5.5.00')");
    // The kind numbered 0 has no row of its own among the kinds.
    llaves(false);
    sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (101,0,'5.0.00')");
    llaves(true);
    // The company names concept 0 for vacations, 2 for the bonus, none for
    // profit sharing, 3 (the worker has no such account) for food tickets;
    // and a concept 5 the worker has that kinds 5 to 8 never look at.
    sql("update empresa set id_vac=0, id_bva=2, id_uti=null, id_ctt=3, cc_vac='E.VAC', cc_bva='E.BVA', "
        "cc_uti='E.UTI', cc_tic='E.TIC', cc_sso='E.SSO', cc_spf='E.SPF', cc_fao='E.FAO', cc_inc='E.INC'");
    struct Caso {
        int tipo;
        const char* cuenta;
    } casos[] = {
        {1, "5.0.00"}, {2, "5.2.00"}, {3, "E.UTI"}, {4, ""},       {5, "E.SSO"},
        {6, "E.SPF"},  {7, "E.FAO"},  {8, "E.INC"}, {0, "5.0.00"}, {9, "5.0.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        EXPECT_EQ(CuentaCbleLiq(c(), 101, k.tipo), QString::fromLatin1(k.cuenta));
    }
    // No company row: the worker's additional account numbered 0.
    sql("delete from empresa");
    EXPECT_EQ(CuentaCbleLiq(c(), 101, 3), QStringLiteral("5.0.00"));
    EXPECT_EQ(CuentaCbleLiq(c(), 101, 7), QStringLiteral("5.0.00"));
}

TEST_P(CuentasLiquidacion, UltimaNominaRegular)
{
    trabajador(7);
    trabajador(8);
    const int v = c().dialecto().valor_verdadero;
    // 20 regular, 21 vacations, then loan, profit-sharing, food-ticket and
    // benefit processes.
    const char* marcas[] = {nullptr, "vacacion", "prestamo", "utilidad", "tickets", "prestacion"};
    for (int i = 0; i < 6; ++i) {
        proceso(20 + i);
        if (marcas[i])
            sql(QStringLiteral("update trab_tipo_nomina set %1=? where id_tipo_nomina=?").arg(QLatin1String(marcas[i])),
                {v, 20 + i});
        concepto(20 + i, "C", 1000 + i);
    }
    linea_nomina(7, 20, 1000, {2024, 1, 1}, {2024, 1, 15}, 1, 2024, "100");
    linea_nomina(7, 21, 1001, {2024, 2, 1}, {2024, 2, 28}, 2, 2024, "100");
    for (int i = 2; i < 6; ++i) {
        linea_nomina(7, 20 + i, 1000 + i, {2024, 6, 1}, {2024, 6, 30}, 6, 2024, "100");
        linea_nomina(8, 20 + i, 1000 + i, {2024, 6, 1}, {2024, 6, 30}, 6, 2024, "100");
    }
    const QDate hoy(2024, 12, 14);
    EXPECT_EQ(ultima_nomina_trabajador(c(), 7, hoy), QDate(2024, 2, 28));
    EXPECT_EQ(ultima_nomina_trabajador(c(), 8, hoy), hoy);
    EXPECT_EQ(ultima_nomina_trabajador(c(), 9, hoy), hoy);
}
