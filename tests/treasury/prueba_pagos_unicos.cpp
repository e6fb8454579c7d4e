// What an expense paid is paid once: the refusal names the expense as the
// clerk finds it (its id as the movement window shows it, its voucher and
// document number, its date, its account), all it paid of what is asked
// again, and where to annul it, and
// carries its id for the window to offer opening it; on both kinds.
#include "apoyo_tesoreria.h"
#include "treasury/pagos_unicos.h"

class PagosUnicos : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('CAJA9','',-1,1)");
        sql("insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, zurdo) "
            "values (5,'José','Rodríguez',0,0,0,0)");
    }
};
TAZVEL_AMBOS_TIPOS(PagosUnicos);

TEST_P(PagosUnicos, ElRechazoNombraElEgresoYDondeAnularlo)
{
    const QString donde = QStringLiteral(
        ". Para pagarlo de nuevo anule ese egreso con «Anular» en la ventana del "
        "movimiento");
    const struct {
        const char* caso;
        int id_mov;
        const char* banco;
        const char* numero;
        const char* comprobante;
        int pagado_a;  // the worker the expense is made out to; 0: none
        QString rechazo;
    } casos[] = {
        {"cheque a nombre del trabajador", 11, "BANCO1", "000123", "00000004", 5,
         QStringLiteral("Ya existe el pago de la liquidación de Rodríguez José: el egreso Id Movimiento 11 del "
                        "30/11/2026 (Comprobante 00000004, Nro. Movimiento 000123) de la cuenta BANCO1 - UNO") +
             donde +
             QStringLiteral(", que se abre con doble clic en la pestaña «Pagos» de la ficha del trabajador "
                            "Rodríguez José.")},
        {"depósito a otro beneficiario", 12, "BANCO2", "77", "", 0,
         QStringLiteral("Ya existe el pago de la liquidación de Rodríguez José: el egreso Id Movimiento 12 del "
                        "30/11/2026 (Nro. Movimiento 77) de la cuenta BANCO2 - DOS") +
             donde + QLatin1Char('.')},
        {"sin número, de una cuenta sin descripción", 13, "CAJA9", "", "", 0,
         QStringLiteral("Ya existe el pago de la liquidación de Rodríguez José: el egreso Id Movimiento 13 del "
                        "30/11/2026 de la cuenta CAJA9") +
             donde + QLatin1Char('.')},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        egreso(k.id_mov, QString::fromLatin1(k.banco), QDateTime(QDate(2026, 11, 30), QTime(0, 0)),
               QString::fromLatin1(k.numero), QStringLiteral("CH"), QString::fromLatin1(k.comprobante));
        if (k.pagado_a > 0)
            sql("update enc_cxp set tipo_benef=2, id_trabajador=? where id_mov=?", {k.pagado_a, k.id_mov});
        CosaPagada liquidacion;
        liquidacion.clase = pago_liquidacion;
        liquidacion.id_trabajador = 5;
        liquidacion.desde = QDate(2025, 3, 15);
        liquidacion.hasta = QDate(2026, 11, 30);
        liquidacion.descripcion = QStringLiteral("la liquidación de Rodríguez José");
        ASSERT_TRUE(registrar_pagos_unicos(c(), k.id_mov, {liquidacion}));

        // Prepared again: refused by rule; recorded again: a conflict; both
        // name the expense and carry its id.
        const auto preparado = rechazo_pago_vigente(c(), {liquidacion});
        ASSERT_FALSE(preparado);
        EXPECT_EQ(preparado.error().mensaje(), k.rechazo);
        EXPECT_TRUE(preparado.error().es_regla());
        EXPECT_EQ(preparado.error().id_movimiento(), k.id_mov);
        const auto registrado = registrar_pagos_unicos(c(), k.id_mov + 100, {liquidacion});
        ASSERT_FALSE(registrado);
        EXPECT_EQ(registrado.error().mensaje(), k.rechazo);
        EXPECT_EQ(registrado.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(registrado.error().id_movimiento(), k.id_mov);

        // Annulled, it names it no more: the next case pays it again.
        sql("update enc_cxp set status='ANULADO' where id_mov=?", {k.id_mov});
        EXPECT_TRUE(rechazo_pago_vigente(c(), {liquidacion}));
    }
}

// An expense that paid several workers' things is named with every one of
// those asked again (twenty, then how many more), not with the first alone;
// what another expense paid is left to that one's refusal.
TEST_P(PagosUnicos, ElRechazoNombraTodoLoQuePagoEseEgreso)
{
    egreso(11, "BANCO1", QDateTime(QDate(2026, 11, 30), QTime(0, 0)), "77");
    egreso(12, "BANCO1", QDateTime(QDate(2026, 11, 30), QTime(0, 0)), "78");
    const auto aportes = [](int desde, int hasta) {
        std::vector<CosaPagada> r;
        for (int t = desde; t <= hasta; ++t) {
            CosaPagada k;
            k.clase = pago_faov;
            k.id_trabajador = t;
            k.desde = QDate(2026, 10, 1);
            k.hasta = QDate(2026, 10, 31);
            k.descripcion = QStringLiteral("los aportes FAOV de T%1").arg(t);
            r.push_back(k);
        }
        return r;
    };
    ASSERT_TRUE(registrar_pagos_unicos(c(), 11, aportes(1, 23)));
    ASSERT_TRUE(registrar_pagos_unicos(c(), 12, aportes(24, 24)));
    const QString egreso_11 = QStringLiteral(
        ": el egreso Id Movimiento 11 del 30/11/2026 (Nro. Movimiento 77) de la cuenta BANCO1 - UNO. Para pagarlo de "
        "nuevo anule ese egreso con «Anular» en la ventana del movimiento.");
    const struct {
        int desde, hasta;
        QString pagado;
    } casos[] = {
        {1, 1, "los aportes FAOV de T1"},
        {2, 3, "los aportes FAOV de T2 y los aportes FAOV de T3"},
        {3, 5, "los aportes FAOV de T3, los aportes FAOV de T4 y los aportes FAOV de T5"},
        {1, 24,
         [] {
             QStringList veinte;
             for (int t = 1; t <= 20; ++t)
                 veinte << QStringLiteral("los aportes FAOV de T%1").arg(t);
             return veinte.join(QStringLiteral(", ")) + QStringLiteral(" y otros 3");
         }()},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hasta);
        const auto r = rechazo_pago_vigente(c(), aportes(k.desde, k.hasta));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), "Ya existe el pago de " + k.pagado + egreso_11);
        EXPECT_EQ(r.error().id_movimiento(), 11);
    }
}
