// The accounting report of a payroll on both kinds: the per-line body with
// its account rules, the liability-account body (detail, summary, summary by
// budget item, worker rows), the worker filters, the date range and the
// grand total, and the sheet laid from them.
#include "accounting/reporte_contable.h"

#include <QStringList>

#include "apoyo_contabilidad.h"
#include "common/sesion.h"
#include "hoja/hoja.h"

class InformeContable : public PruebaContabilidad {
protected:
    // Process 30 is kept on liability accounts, 31 has a concept with an
    // additional account, 32 is a social-benefit process. Workers of type
    // 50: Carlos Ruiz (10, "CA", branch 1), Ana Paz (11, "CC", branch 2),
    // Luis Mora (12, "EF", branch 1).
    void preparar() override
    {
        llaves(false);
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (50,'Obreros',0)");
        proceso(30);
        proceso(31);
        proceso(32);
        sql("update trab_tipo_nomina set prestacion=-1 where id_tipo_nomina=32");
        trabajador(10, "Carlos", "Ruiz", "Activo", 50);
        trabajador(11, "Ana", "Paz", "Activo", 50);
        trabajador(12, "Luis", "Mora", "Activo", 50);
        const char* cuentas =
            "update trabajador set tipo_cb=?, cla_id=?, cc_pre=?, cc_ant=?, cc_pso=? "
            "where id_trabajador=?";
        sql(cuentas, {"CA", 1, "1.1.PRE10", "1.1.ANT10", "2.1.PSO10", 10});
        sql(cuentas, {"CC", 2, "1.1.PRE11", "1.1.ANT11", "2.1.PSO11", 11});
        sql(cuentas, {"EF", 1, "1.1.PRE12", "1.1.ANT12", "2.1.PSO12", 12});

        concepto_contable(30, "S", 1, "2.1.01");
        concepto_contable(30, "B", 2, "2.1.02");
        concepto_contable(30, "V", 3, QVariant());  // no liability account
        concepto_contable(30, "P", 4, "2.1.01", "prestamo");
        concepto_contable(30, "A", 5, "2.1.01", "anticipo");
        concepto_contable(30, "X", 6, "2.1.09", "aportes");
        concepto(30, "N", false, 7, QString(), "Neto");
        // March's two fortnights; Luis' bonus is paid already.
        linea_contable(30, 10, "S", "1000", 1, 610);
        linea_contable(30, 10, "S", "1000", 2, 620);
        linea_contable(30, 10, "B", "200", 1, 610);
        linea_contable(30, 10, "P", "-150", 1);
        linea_contable(30, 10, "A", "-50", 1);
        linea_contable(30, 10, "X", "90", 1);
        linea_contable(30, 10, "N", "2000", 1);
        linea_contable(30, 11, "S", "800", 1, 610);
        linea_contable(30, 11, "V", "30", 1);
        linea_contable(30, 11, "P", "-100", 1);
        linea_contable(30, 11, "B", "0", 1);
        linea_contable(30, 12, "S", "500", 1, 999);
        linea_contable(30, 12, "B", "100", 1);
        sql("update trab_nomina set fecha_pago='2024-03-20' where id_trabajador=12 and id_concepto=?",
            {id_concepto(30, "B")});
        // Carlos' liquidation took 600 of his loan, recorded as the loans
        // record it (id_liq): the liquidation's, in no row and no total.
        linea_contable(30, 10, "P", "-600", 1);
        sql("update trab_nomina set id_liq=3 where monto=-600");
        sql("insert into trab_conceptos_ppto (id_con, id_par) values (?,'610'),(?,'620'),(?,'610')",
            {id_concepto(30, "S"), id_concepto(30, "S"), id_concepto(30, "B")});

        // Additional account kind 1: Carlos has one, Ana none.
        sql("insert into cta_adicional (cta_id, cta_des) values (1,'Gastos')");
        cuenta_plan("5.5.01", "Gastos de Carlos");
        sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (10,1,'5.5.01')");
        concepto_contable(31, "S2", 1, "2.1.01");
        concepto_contable(31, "K", 2, "2.1.03", "cta_adic", 1);
        concepto_contable(31, "P2", 3, "2.1.01", "prestamo");
        concepto_contable(31, "A2", 4, "2.1.01", "anticipo");
        concepto_contable(31, "X2", 5, "2.1.09", "aportes");
        linea_contable(31, 10, "S2", "100", 1);
        linea_contable(31, 10, "K", "40", 1);
        linea_contable(31, 10, "P2", "-20", 1);
        linea_contable(31, 10, "A2", "-10", 1);
        linea_contable(31, 10, "X2", "5", 1);
        linea_contable(31, 11, "K", "60", 1);

        concepto_contable(32, "Q", 1, "2.9.01");
        linea_contable(32, 10, "Q", "300", 1);
        linea_contable(32, 11, "Q", "200", 1);
        llaves(true);
    }
    // A "Total" concept of the process with its liability account and,
    // when named, one flag set (-1, or `valor` for cta_adic).
    void concepto_contable(int proceso, const QString& codigo, int prioridad, const QVariant& cc_pasivo,
                           const char* bandera = nullptr, int valor = -1)
    {
        concepto(proceso, codigo, false, prioridad);
        sql("update trab_conceptos set cc_pasivo=? where id_tipo_nomina=? and id_concepto=?",
            {cc_pasivo, proceso, codigo});
        if (bandera)
            sql(QStringLiteral("update trab_conceptos set %1=? where id_tipo_nomina=? and id_concepto=?")
                    .arg(QLatin1String(bandera)),
                {valor, proceso, codigo});
    }
    // An unpaid line of worker type 50 in March's first or second fortnight.
    void linea_contable(int proceso, int trabajador, const QString& codigo, const char* monto, int quincena,
                        const QVariant& partida = QVariant())
    {
        const QString inicio = quincena == 1 ? "2024-03-01" : "2024-03-16";
        const QString fin = quincena == 1 ? "2024-03-15" : "2024-03-31";
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "cantidad, monto, id_par) values (?,50,?,?,?,?,1,?,?)",
            {proceso, trabajador, id_concepto(proceso, codigo), inicio, fin, *Decimal::de_sql(QString(monto)),
             partida});
    }
    static FiltrosContables filtros(int proceso, bool resumen = true)
    {
        FiltrosContables f;
        f.id_proceso = proceso;
        f.id_nomina = 50;
        f.desde = QDate(2024, 3, 1);
        f.hasta = QDate(2024, 3, 31);
        f.resumen = resumen;
        return f;
    }
    // "account|description|amount" per row, and the grand total.
    QStringList filas(const FiltrosContables& f, QString* total = nullptr, bool* por_linea = nullptr)
    {
        const auto r = leer_reporte_contable(c(), f);
        EXPECT_TRUE(r) << mensaje_de(r);
        QStringList l;
        if (!r)
            return l;
        for (const FilaContable& fila : r->filas)
            l << fila.cuenta + "|" + fila.descripcion + "|" + fila.monto.texto_sql(2);
        if (total)
            *total = r->monto_total_general.texto_sql(2);
        if (por_linea)
            *por_linea = r->por_linea;
        return l;
    }
};
TAZVEL_AMBOS_TIPOS(InformeContable);

TEST_P(InformeContable, PorLineaConCuentaAdicional)
{
    QString total;
    bool por_linea = false;
    // Every line goes through the per-line body, also those of concepts
    // without an additional account; employer contributions stay out.
    EXPECT_EQ(filas(filtros(31), &total, &por_linea),
              QStringList({"|Paz Ana|60.00", "2.1.01|Ruiz Carlos|100.00", "5.5.01|Ruiz Carlos|40.00",
                           "1.1.PRE10|Ruiz Carlos|-20.00", "1.1.ANT10|Ruiz Carlos|-10.00"}));
    EXPECT_TRUE(por_linea);
    EXPECT_EQ(total, "170.00");

    // The branch narrows the rows and the total alike.
    FiltrosContables f = filtros(31);
    f.id_sucursal = 2;
    EXPECT_EQ(filas(f, &total), QStringList({"|Paz Ana|60.00"}));
    EXPECT_EQ(total, "60.00");

    // The additional account cannot be looked up: a failure, the heading
    // left without a total and unlocked.
    sql("drop table trab_cta");
    Hoja h;
    const auto r = construir_reporte_contable(c(), sesion().empresa, h, filtros(31), Qt::white);
    EXPECT_TRUE(fallo_con_mensaje(r));
    EXPECT_EQ(h.filas(), 6);
    EXPECT_FALSE(h.ver(2, 6).bloqueada);
}

TEST_P(InformeContable, PorCuentaDePasivo)
{
    const QStringList trabajadores{"1.1.PRE10|CONCEPTO P Carlos|-150.00", "1.1.PRE11|CONCEPTO P Ana|-100.00",
                                   "1.1.ANT10|CONCEPTO A Carlos|-50.00"};
    struct Caso {
        const char* nombre;
        bool resumen;
        bool centro_costo;
        QStringList pasivo;
    } casos[] = {
        {"detalle",
         false,
         false,
         {"2.1.01|CONCEPTO S/ Luis Mora|500.00", "2.1.01|CONCEPTO S/ Ana Paz|800.00", "|CONCEPTO V/ Ana Paz|30.00",
          "2.1.01|CONCEPTO S/ Carlos Ruiz|1000.00", "2.1.01|CONCEPTO S/ Carlos Ruiz|1000.00",
          "2.1.02|CONCEPTO B/ Carlos Ruiz|200.00"}},
        {"resumen", true, false, {"2.1.02|CONCEPTO B|200.00", "2.1.01|CONCEPTO S|3300.00", "|CONCEPTO V|30.00"}},
        // Only lines whose item is one of their concept's; largest first.
        {"partidas", true, true, {"610|CONCEPTO S|1800.00", "620|CONCEPTO S|1000.00", "610|CONCEPTO B|200.00"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FiltrosContables f = filtros(30, k.resumen);
        f.centro_costo = k.centro_costo;
        QString total;
        bool por_linea = true;
        // Over both fortnights: the total is every unpaid non-contribution
        // "Total" line of the range.
        EXPECT_EQ(filas(f, &total, &por_linea), k.pasivo + trabajadores);
        EXPECT_FALSE(por_linea);
        EXPECT_EQ(total, "3230.00");
    }

    // One fortnight.
    FiltrosContables f = filtros(30);
    f.hasta = QDate(2024, 3, 15);
    QString total;
    EXPECT_EQ(
        filas(f, &total),
        QStringList({"2.1.02|CONCEPTO B|200.00", "2.1.01|CONCEPTO S|2300.00", "|CONCEPTO V|30.00"}) + trabajadores);
    EXPECT_EQ(total, "2230.00");

    // A social-benefit process: its lines go on the workers' cc_pso only.
    EXPECT_EQ(filas(filtros(32), &total),
              QStringList({"2.1.PSO10|CONCEPTO Q Carlos|300.00", "2.1.PSO11|CONCEPTO Q Ana|200.00"}));
    EXPECT_EQ(total, "500.00");
}

TEST_P(InformeContable, ModalidadYSucursal)
{
    struct Caso {
        const char* modalidad;
        int sucursal;
        QStringList filas;
        const char* total;
        bool centro_costo = false;
    } casos[] = {
        {"TR",
         0,
         {"2.1.02|CONCEPTO B|200.00", "2.1.01|CONCEPTO S|2800.00", "|CONCEPTO V|30.00",
          "1.1.PRE10|CONCEPTO P Carlos|-150.00", "1.1.PRE11|CONCEPTO P Ana|-100.00",
          "1.1.ANT10|CONCEPTO A Carlos|-50.00"},
         "2730.00"},
        {"EF", 0, {"2.1.01|CONCEPTO S|500.00"}, "500.00"},
        {"DP", 0, {}, "0.00"},
        {"(Todos)", 2, {"2.1.01|CONCEPTO S|800.00", "|CONCEPTO V|30.00", "1.1.PRE11|CONCEPTO P Ana|-100.00"}, "730.00"},
        {"EF", 1, {"2.1.01|CONCEPTO S|500.00"}, "500.00"},
        // By budget item the filter's values bind after the run's.
        {"(Todos)", 2, {"610|CONCEPTO S|800.00", "1.1.PRE11|CONCEPTO P Ana|-100.00"}, "730.00", true},
        {"EF", 1, {}, "500.00", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modalidad) + " " + std::to_string(k.sucursal) + (k.centro_costo ? " partidas" : ""));
        FiltrosContables f = filtros(30);
        f.modalidad = QString::fromUtf8(k.modalidad);
        f.id_sucursal = k.sucursal;
        f.centro_costo = k.centro_costo;
        QString total;
        EXPECT_EQ(filas(f, &total), k.filas);
        EXPECT_EQ(total, k.total);
    }
}

TEST_P(InformeContable, HojaDelReporte)
{
    Hoja h;
    FiltrosContables f = filtros(30);
    f.id_proceso.reset();
    EXPECT_EQ(rechazo_de(construir_reporte_contable(c(), sesion().empresa, h, f, Qt::white)),
              "Debe especificar un proceso para continuar");
    EXPECT_EQ(h.filas(), 0);

    // Every process, every worker type: the grand total row closes it.
    f.id_proceso = 0;
    f.id_nomina = 0;
    f.desde = QDate(2024, 3, 16);
    const auto construido = construir_reporte_contable(c(), sesion().empresa, h, f, Qt::white);
    ASSERT_TRUE(construido) << mensaje_de(construido);
    EXPECT_EQ(h.texto(1, 4), "Reporte Contable Desde 16/03/2024 Al 31/03/2024");
    EXPECT_EQ(QStringList({h.texto(2, 6), h.texto(3, 6), h.texto(4, 6)}),
              QStringList({"Cuenta Contable", "Descripción", "Total"}));
    ASSERT_EQ(h.filas(), 8);
    EXPECT_EQ(h.texto(2, 7), "2.1.01");
    EXPECT_EQ(h.texto(3, 7), "CONCEPTO S");
    EXPECT_DOUBLE_EQ(h.numero(4, 7), 1000);
    EXPECT_EQ(h.texto(3, 8), "Total General:");
    EXPECT_DOUBLE_EQ(h.numero(4, 8), 1000);
    EXPECT_TRUE(h.ver(4, 8).bloqueada);

    // No unpaid line in the range: the heading, the titles and a total of 0.
    f.desde = QDate(2025, 1, 1);
    f.hasta = QDate(2025, 1, 31);
    ASSERT_TRUE(construir_reporte_contable(c(), sesion().empresa, h, f, Qt::white));
    ASSERT_EQ(h.filas(), 7);
    EXPECT_EQ(h.texto(3, 7), "Total General:");
    EXPECT_DOUBLE_EQ(h.numero(4, 7), 0);
}
