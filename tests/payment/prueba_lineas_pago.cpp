// The unpaid lines of a run as the payment lists them: the workers'
// filter (by line and summed), the account and cost centre of each line,
// the summary by account with the keys of the lines each row sums, and the
// set reading; on both kinds.
#include <QHash>
#include <QSet>

#include "apoyo_pago_nomina.h"
#include "bd/conexion.h"
#include "payment/pago_nomina.h"

class LineasPago : public PruebaPagoNomina {
protected:
    void preparar() override { pago_de_prueba(); }
};
TAZVEL_AMBOS_TIPOS(LineasPago);

TEST_P(LineasPago, FiltroDeTrabajadores)
{
    linea(1, 9101, "100");
    linea(2, 9101, "200");
    linea(3, 9101, "400");
    struct Caso {
        const char* modalidad;
        qint64 banco;
        QStringList codigos;
        const char* total;
    };
    const Caso casos[] = {
        {"(Todos)", 0, {"2", "3", "1"}, "700"},
        {"TR", 0, {"2", "1"}, "300"},  // current and savings accounts
        {"EF", 0, {"3"}, "400"},       // that kind alone
        {"TR", 3, {"3", "1"}, "500"},  // the bank wins, whatever the kind
        {"(Todos)", 4, {"2"}, "200"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modalidad);
        OpcionesListadoPago o = opciones();
        o.filtro = filtro_trabajador(QString::fromLatin1(k.modalidad), k.banco);
        const ListadoPagos l = listar_pagos_trabajador(c(), o);
        ASSERT_TRUE(l.estado) << mensaje_de(l.estado);
        QStringList codigos;
        for (const FilaPago& f : l.filas)
            codigos << f.codigo;
        EXPECT_EQ(codigos, k.codigos);
        // The summary sums those very lines.
        const ListadoPagos resumen = listar_pagos_cuenta(c(), o);
        ASSERT_TRUE(resumen.estado) << mensaje_de(resumen.estado);
        QSet<qint64> por_linea, sumadas;
        for (const FilaPago& f : l.filas)
            por_linea.insert(f.id_row);
        for (const FilaPago& f : resumen.filas)
            for (const qint64 id : claves(f))
                sumadas.insert(id);
        EXPECT_EQ(sumadas, por_linea);
        EXPECT_EQ(resumen.total, *Decimal::de_sql(QString::fromLatin1(k.total)));
        FiltroTotalPagado ft;
        ft.trabajadores = o.filtro;
        EXPECT_EQ(total_pagado_periodo(c(), QStringLiteral("trab_nomina"), o.corrida, ft),
                  *Decimal::de_sql(QString::fromLatin1(k.total)));
    }
    EXPECT_TRUE(filtro_trabajador(QStringLiteral("(Todos)"), 0).tipos_cuenta.isEmpty());
}

// A run paid: the movements that paid its lines, by movement, with their
// dates, lines and sums; what the window says of it. The worker filter and
// the unpaid lines count as the listing's.
TEST_P(LineasPago, MovimientosQuePagaronLaCorrida)
{
    const int primera = linea(1, 9101, "266206.96");
    const int segunda = linea(2, 9101, "110000");
    linea(2, 9105, "-0.65");
    linea(3, 9101, "400");
    linea(1, 9108, "50");  // a contribution: no pay
    sql("update trab_nomina set id_mov=1, fecha_pago=? where id_principal in (?,?)",
        {QDate(2024, 1, 31), primera, segunda});
    sql("update trab_nomina set id_mov=2, fecha_pago=? where id_concepto=9105", {QDate(2024, 2, 1)});
    // Movement 1 as recorded (movement 2 no longer is).
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo) "
        "values (1,'BANCO1',?,'123','TR','CAJA NOMINA',0)",
        {QDate(2024, 1, 31)});
    const auto pagos = pagos_de_corrida(c(), opciones());
    ASSERT_TRUE(pagos) << mensaje_de(pagos);
    ASSERT_EQ(pagos->size(), 2u);
    EXPECT_EQ(pagos->at(0).egreso.id_mov, 1);
    EXPECT_EQ(pagos->at(0).egreso.fecha, QDate(2024, 1, 31));
    EXPECT_EQ(pagos->at(0).lineas, 2);
    EXPECT_EQ(pagos->at(0).monto, 376206.96_d);
    EXPECT_EQ(pagos->at(1).monto, -0.65_d);
    EXPECT_EQ(aviso_corrida_pagada(*pagos),
              "Esta nómina ya fue pagada:\nel egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 123) de la cuenta "
              "BANCO1 - UNO por 376.206,96 a 1 ZAPATA Nombre1 (266.206,96), 2 ARIAS Nombre2 (110.000,00)\nel egreso Id "
              "Movimiento 2 del 01/02/2024 por -0,65 a 2 ARIAS Nombre2 (-0,65)\nNo le queda nada por pagar. Para "
              "pagarla de nuevo anule esos egresos con «Anular» en la ventana del movimiento, que abre Procesos → "
              "Nómina → Ver Pago → Anular Pago.");
    EXPECT_EQ(movimientos_de_pagos(*pagos), std::vector<qint64>({1, 2}));
    // Worker 3's line is left to pay: the run is not refused as paid.
    EXPECT_TRUE(leido(corrida_pagada(c(), opciones())).empty());
    OpcionesListadoPago efectivo = opciones();
    efectivo.filtro = filtro_trabajador(QStringLiteral("EF"), 0);
    EXPECT_TRUE(pagos_de_corrida(c(), efectivo)->empty());
    EXPECT_TRUE(aviso_corrida_pagada({}).isEmpty());
}

TEST_P(LineasPago, CuentaYCentroDeCostoDeCadaLinea)
{
    const int adicional = linea(1, 9103, "30");
    linea(2, 9103, "20");
    linea(1, 9106, "-15");
    linea(1, 9102, "50");
    linea(1, 9111, "40", 11);
    const int pasivo = linea(1, 9101, "100");
    linea(2, 9101, "200");
    linea(3, 9101, "400");
    linea(1, 9101, "0");  // an amount of 0 is not listed
    linea(1, 9108, "7");  // nor a contribution concept
    const int pagada = linea(1, 9101, "999");
    sql("update trab_nomina set id_mov=3, fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), pagada});
    // The line's department: with a centre (it wins), without one.
    sql("update trab_nomina set dpto=95 where id_principal=?", {adicional});
    sql("update trab_nomina set dpto=96 where id_principal=?", {pasivo});

    OpcionesListadoPago o = opciones(0);
    o.concepto_corrida = QStringLiteral("(Todos)");
    const ListadoPagos l = listar_pagos_trabajador(c(), o);
    ASSERT_TRUE(l.estado) << mensaje_de(l.estado);
    EXPECT_EQ(textos(l), QStringList({
                             // Surname, name, worker id, then the concepts' priority.
                             "2|ARIAS Nombre2|CONCEPTO A01|200,00|2.1.01|0|L",   // a type without centre: "0"
                             "2|ARIAS Nombre2|CONCEPTO A05|20,00||0|L",          // no account of the kind
                             "3|MORA Nombre3|CONCEPTO A01|400,00|2.1.01||L",     // neither row: empty
                             "1|ZAPATA Nombre1|CONCEPTO A01|100,00|2.1.01|4|L",  // the type's centre
                             "1|ZAPATA Nombre1|CONCEPTO A02|50,00|ANT1|4|L",     // advance
                             "1|ZAPATA Nombre1|CONCEPTO A05|30,00|2.1.07|9|L",   // additional; the department's centre
                             "1|ZAPATA Nombre1|CONCEPTO P02|-15,00|PRE1|4|L",    // loan
                             "1|ZAPATA Nombre1|CONCEPTO P01|40,00|PSO1|4|L",     // social-benefits process
                         }));
    for (const FilaPago& f : l.filas) {
        EXPECT_TRUE(f.marcada);
        EXPECT_EQ(claves(f), std::vector<qint64>{f.id_row});
        EXPECT_EQ(f.lineas.front().monto, f.monto);
    }
    // Unticked when "Todos" is not.
    o.marcar = false;
    EXPECT_FALSE(listar_pagos_trabajador(c(), o).filas.front().marcada);
}

TEST_P(LineasPago, ResumenPorCuenta)
{
    const int a1 = linea(1, 9101, "100");
    const int a2 = linea(2, 9101, "200");
    const int paga = linea(1, 9101, "999");
    sql("update trab_nomina set id_mov=3, fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), paga});
    linea(1, 9103, "30");
    linea(2, 9103, "20");  // no account of the kind: on a row of no account
    linea(1, 9104, "12");
    linea(2, 9104, "8");
    const int d = linea(1, 9105, "-10.25");
    sql("update trab_nomina set id_par=7 where id_principal=?", {d});
    linea(1, 9106, "-15");
    linea(2, 9106, "-40");
    linea(1, 9107, "5");
    linea(2, 9107, "-5");

    const ListadoPagos l = listar_pagos_cuenta(c(), opciones());
    ASSERT_TRUE(l.estado) << mensaje_de(l.estado);
    EXPECT_EQ(textos(l), QStringList({
                             "2.1.01|CONCEPTO A01|PROCESO 10|300,00|2.1.01||0",
                             "2.1.07|CONCEPTO A05|PROCESO 10|30,00|2.1.07||0",
                             "PRE2|CONCEPTO I01|PROCESO 10|8,00|PRE2||0",
                             "PRE1|CONCEPTO I01|PROCESO 10|12,00|PRE1||0",
                             "2.1.05|CONCEPTO D01|PROCESO 10|-10,25|2.1.05|7|0",
                             "PRE1|CONCEPTO P02|PROCESO 10|-15,00|PRE1||0",
                             "PRE2|CONCEPTO P02|PROCESO 10|-40,00|PRE2||0",
                             "Sin cuenta contable|CONCEPTO A05|PROCESO 10|20,00|||0",
                         }));
    // The run's net, as by line.
    EXPECT_EQ(l.total, Decimal::literal("304.75"));
    EXPECT_EQ(l.total, listar_pagos_trabajador(c(), opciones()).total);
    // Each row keeps the lines it sums, the paid one left out.
    const std::vector<qint64> sumadas = claves(l.filas[0]);
    EXPECT_EQ(QSet<qint64>(sumadas.begin(), sumadas.end()), QSet<qint64>({a1, a2}));

    // An interest concept given a liability account falls in two blocks'
    // conditions: one row alone sums each of its lines.
    sql("update trab_conceptos set cc_pasivo='2.1.04' where id_concepto_nomina=9104");
    const ListadoPagos otra = listar_pagos_cuenta(c(), opciones());
    ASSERT_TRUE(otra.estado) << mensaje_de(otra.estado);
    EXPECT_EQ(otra.total, Decimal::literal("304.75"));
    EXPECT_TRUE(textos(otra).contains("2.1.04|CONCEPTO I01|PROCESO 10|20,00|2.1.04||0"))
        << textos(otra).join('\n').toStdString();
}

// The lines no account block sums (a loan concept whose liability account
// is Null, an advance deducted, a social-benefits process, an additional
// kind the worker has no account of) are summed on the account the listing
// by line gives each of them; only those of no account at all go to "Sin
// cuenta contable". Every row's lines are posted by line where the row
// posts them.
TEST_P(LineasPago, ResumenConLaCuentaDeCadaLinea)
{
    lineas_del_resto();
    linea(1, 9101, "100");
    linea(2, 9101, "100");
    linea(1, 9111, "40", 11);  // a social-benefits process: PSO1
    OpcionesListadoPago o = opciones(0);
    const ListadoPagos l = listar_pagos_cuenta(c(), o);
    ASSERT_TRUE(l.estado) << mensaje_de(l.estado);
    EXPECT_EQ(textos(l), QStringList({
                             "2.1.01|CONCEPTO A01|PROCESO 0|200,00|2.1.01||0",
                             "PSO1|CONCEPTO P01|PROCESO 0|40,00|PSO1||0",
                             "PRE2|CONCEPTO P02|PROCESO 0|-40,00|PRE2||0",
                             "PRE1|CONCEPTO P02|PROCESO 0|-15,00|PRE1||0",
                             "ANT1|CONCEPTO A02|PROCESO 0|-50,00|ANT1||0",
                             "Sin cuenta contable|CONCEPTO A05|PROCESO 0|20,00|||0",
                         }))
        << textos(l).join('\n').toStdString();
    const ListadoPagos por_linea = listar_pagos_trabajador(c(), o);
    ASSERT_TRUE(por_linea.estado) << mensaje_de(por_linea.estado);
    EXPECT_EQ(l.total, Decimal::literal("155"));
    EXPECT_EQ(l.total, por_linea.total);
    QHash<qint64, QString> cuenta_por_linea;
    for (const FilaPago& f : por_linea.filas)
        cuenta_por_linea.insert(f.id_row, f.cuenta);
    QSet<qint64> sumadas;
    for (const FilaPago& f : l.filas)
        for (const qint64 id : claves(f)) {
            EXPECT_EQ(cuenta_por_linea.value(id, QStringLiteral("<no listada>")), f.cuenta) << id;
            EXPECT_FALSE(sumadas.contains(id)) << id;
            sumadas.insert(id);
        }
    EXPECT_EQ(sumadas.size(), cuenta_por_linea.size());
}

// A worker whose unpaid lines sum 0,00 or below (his pay paid by another
// movement, only his deductions left; or deductions as large as his pay)
// is paid by neither form: by line his rows come unticked, a summary sums
// none of his lines; both total the others' net, name him with his sum,
// and "Ver" says why.
TEST_P(LineasPago, QuienSumaCeroOMenosNoSeOfreceAPagar)
{
    const int pagada = linea(2, 9101, "300");
    sql("update trab_nomina set id_mov=3, fecha_pago=? where id_principal=?", {QDate(2024, 1, 10), pagada});
    linea(2, 9105, "-47.92");
    linea(3, 9101, "100.004");
    linea(3, 9105, "-100");  // 0,00 as recorded
    linea(1, 9101, "200");
    linea(1, 9105, "-10.25");
    const std::vector<std::pair<qint64, const char*>> sin_cobro = {{2, "ARIAS Nombre2|-47.92"},
                                                                   {3, "MORA Nombre3|0.00"}};
    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        const ListadoPagos l =
            resumen ? listar_pagos_cuenta(c(), opciones()) : listar_pagos_trabajador(c(), opciones());
        ASSERT_TRUE(l.estado) << mensaje_de(l.estado);
        EXPECT_EQ(l.total, Decimal::literal("189.75"));
        ASSERT_EQ(l.sin_cobro.size(), sin_cobro.size());
        for (size_t i = 0; i < sin_cobro.size(); ++i) {
            EXPECT_EQ(l.sin_cobro[i].id_trabajador, sin_cobro[i].first);
            EXPECT_EQ(l.sin_cobro[i].nombre + '|' + l.sin_cobro[i].monto.texto_sql(2), sin_cobro[i].second);
        }
        QStringList marcadas;
        for (const FilaPago& f : l.filas)
            if (f.marcada)
                marcadas << (resumen ? f.codigo : f.codigo + ':' + f.monto.texto_sql(2));
        EXPECT_EQ(marcadas, resumen ? QStringList({"2.1.01", "2.1.05"}) : QStringList({"1:200.00", "1:-10.25"}));
        if (resumen) {
            EXPECT_EQ(textos(l), QStringList({"2.1.01|CONCEPTO A01|PROCESO 10|200,00|2.1.01||0",
                                              "2.1.05|CONCEPTO D01|PROCESO 10|-10,25|2.1.05||0"}));
        } else {
            EXPECT_EQ(l.filas.size(), 5u);
        }
        EXPECT_EQ(aviso_sin_cobro(l.sin_cobro, resumen),
                  "Estos trabajadores no se pagan: lo que les queda por cobrar en esta nómina suma 0,00 o menos (si "
                  "otro movimiento ya pagó lo que cobran, solo les quedan sus deducciones), y ningún archivo del "
                  "banco les abona nada:\n2 ARIAS Nombre2 (-47,92)\n3 MORA Nombre3 (0,00)\n\n" +
                      QString(resumen ? "Sus líneas no entran en el resumen y quedan sin pagar."
                                      : "Sus filas quedan sin marcar y sus líneas, sin pagar."));
    }
    // Ticked by hand, they are still left out of what the payment books.
    PagoNomina p;
    p.filas = listar_pagos_trabajador(c(), opciones()).filas;
    for (FilaPago& f : p.filas)
        f.marcada = true;
    EXPECT_EQ(total_marcado(p.filas), Decimal::literal("189.75"));
    EXPECT_EQ(trabajadores_sin_cobro(p.filas, true).size(), 2u);
    EXPECT_TRUE(aviso_sin_cobro({}, false).isEmpty());
}

TEST_P(LineasPago, LeeEnConjuntosSinImportarLosTrabajadores)
{
    auto sentencias = [this](bool resumen) {
        const qint64 antes = c().sentencias();
        const ListadoPagos l =
            resumen ? listar_pagos_cuenta(c(), opciones()) : listar_pagos_trabajador(c(), opciones());
        EXPECT_TRUE(l.estado);
        EXPECT_FALSE(l.filas.empty());
        return c().sentencias() - antes;
    };
    for (int t = 1; t <= 3; ++t) {
        linea(t, 9101, "10");
        linea(t, 9103, "10");
    }
    const qint64 trabajador_3 = sentencias(false), cuenta_3 = sentencias(true);
    for (int t = 4; t <= 30; ++t) {
        trabajador(t, 72);
        sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (?,1,'2.1.07')", {t});
        linea(t, 9101, "10");
        linea(t, 9103, "10");
    }
    EXPECT_EQ(sentencias(false), trabajador_3);
    EXPECT_EQ(sentencias(true), cuenta_3);
}

TEST(LineasPagoTrabajador, ValidarTrabajador)
{
    FilaPago propia;
    propia.codigo = QStringLiteral("5");
    propia.id_row = 12;
    propia.marcada = true;
    FilaPago resumen = propia;
    resumen.id_row = 0;
    // Ticked rows of the worker that all carry a line key: 0.
    EXPECT_FALSE(validar_trabajador({propia, propia}, 5));
    EXPECT_TRUE(validar_trabajador({propia, resumen}, 5));
    resumen.marcada = false;
    EXPECT_FALSE(validar_trabajador({propia, resumen}, 5));
    EXPECT_FALSE(validar_trabajador({propia}, 6));
}
