// Recording a new income from the movement model: header and lines, the
// "comping" voucher on and off, the payee's columns, the document number as
// text, and the roll-back of a failure; on both kinds.
#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "support/herramientas.h"
#include "treasury/registro_ingreso.h"

// Checks that recording an income writes the header, its lines and the voucher counter together,
// or leaves them as they were. The fixture seeds a cost centre, a voucher counter and an unused
// cheque, and modelo_ingreso hands out a fresh model that fits them. A test may alter the model or
// the counter before it calls registrar_ingreso, and then reads the tables back. The expected
// voucher and cost-centre id come from the seed, so the two must change together.
class RegistroIngreso : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        pagados();
        sql("insert into tipo_centro_costo (tcc_id, descripcion) values (1,'OPERATIVO')");
        sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'VENTAS',1)");
        // A saved income takes the next number, 12 + 1 = 13, writes it on the header padded to ten
        // digits, 0000000013, and leaves 13 here.
        sql("update cy_correlativos set comping='12'");
        // Same bank and number as the model's cheque, so marking it by mistake would show in
        // usado.
        sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO2',55,0)");
    }

    // A cheque income of 1.000,50 into BANCO2 from client "V 4711", number 55.
    static ModeloMovimiento modelo_ingreso()
    {
        ModeloMovimiento m;
        m.lado = LadoMovimiento::Ingreso;
        m.banco = QStringLiteral("BANCO2");
        m.banco_otro = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("CH");
        m.numero = QStringLiteral("55");
        m.fecha = QDate(2024, 6, 3);
        m.tipo_beneficiario = 0;
        // For kind 0 the code is split at the space: V goes to tipo and 4711 to codcli, while the
        // other payee columns stay NULL.
        m.codigo_beneficiario = QStringLiteral("V 4711");
        m.nombre_beneficiario = QStringLiteral("Cliente Uno");
        m.concepto = QStringLiteral("cobro de factura");
        m.concepto_movimiento = QStringLiteral("NOTA");
        m.documento_tipo = QStringLiteral("FA");
        m.documento_numero = QStringLiteral("A-17");
        m.beneficiario_codigo = QStringLiteral("9");
        m.id_obra = 3;
        LineaMovimiento l;
        l.cuenta = QStringLiteral("1.1");
        l.descripcion = QStringLiteral("Factura");
        l.importe = Decimal::literal("1000.5");
        // The line carries the centre's name; the saved row holds its id, 7.
        l.centro_costo = QStringLiteral("VENTAS");
        m.lineas = {l};
        return m;
    }
};
TAZVEL_AMBOS_TIPOS(RegistroIngreso);

TEST_P(RegistroIngreso, EncabezadoLineasYComprobante)
{
    // Movement 4 already exists, so the new one must get 5, the id the queries below rely on.
    ingreso(4, "BANCO2", QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    const auto id = registrar_ingreso(c(), modelo_ingreso(), QStringLiteral("ANA"));
    ASSERT_TRUE(id.ok()) << id.error().mensaje().toStdString();
    ASSERT_EQ(*id, 5);
    EXPECT_EQ(fila_texto("select banco, tipo_mov, nro_mov, banco_mov, banco_egr, concepto, beneficiario, tipo_benef, "
                         "tipo, codcli, codprov, id_trabajador, id_benef, status, usuario, comp_ing, observacion, "
                         "tipo_dnc, nro_nc, id_benef2, id_obr from enc_cxc where id_mov=5"),
              "BANCO2|CH|55|NULL|BANCO1|COBRO DE FACTURA|Cliente Uno|0|V|4711|NULL|NULL|NULL|PENDIENTE|ANA|"
              "0000000013|NOTA|FA|A-17|9|3");
    EXPECT_NE(fila_texto("select hr from enc_cxc where id_mov=5"), "NULL");
    EXPECT_EQ(fila_texto("select comping from cy_correlativos"), "13");
    EXPECT_EQ(fila_texto("select cc_mov, descripcion, id_cc from ren_cxc where id_mov=5"), "1.1|Factura|7");
    EXPECT_EQ(importe("select monto from ren_cxc where id_mov=5"), Decimal::literal("1000.5"));
    // A cheque income marks no cheque book.
    EXPECT_EQ(fila_texto("select usado from cb_nro_cheques"), "0");
}

TEST_P(RegistroIngreso, SinNumeracionElComprobanteQuedaNulo)
{
    // A text gives no number to count on from; the income is still recorded.
    sql("update cy_correlativos set comping='n/a'");
    const auto id = registrar_ingreso(c(), modelo_ingreso(), QStringLiteral("ANA"));
    ASSERT_TRUE(id.ok()) << id.error().mensaje().toStdString();
    EXPECT_EQ(fila_texto("select comp_ing from enc_cxc where id_mov=?", {*id}), "NULL");
    EXPECT_EQ(fila_texto("select comping from cy_correlativos"), "n/a");
}

TEST_P(RegistroIngreso, UnFalloNoDejaNada)
{
    ModeloMovimiento m = modelo_ingreso();
    m.lineas.push_back(m.lineas.front());
    // The first line stays as it was; the second asks for 9999999999999990, and its failure must
    // take the header and the first line with it.
    m.lineas.back().importe = Decimal::literal("999999999999999") * Decimal(10);
    EXPECT_FALSE(registrar_ingreso(c(), m, QStringLiteral("ANA")).ok());
    // The request's action refusing rolls back as well, and sees the movement.
    qint64 visto = 0;
    // Runs on the connection it is handed, once the line is written but while it can still be
    // undone: it counts one line, then refuses.
    const auto rechazo = [&visto](Conexion& conexion, qint64 id) -> Resultado<void> {
        visto = valor_unico(conexion, "select count(*) from ren_cxc where id_mov=?", {id}).toInt();
        return Fallo::regla(QString());
    };
    const auto rechazado = registrar_ingreso(c(), modelo_ingreso(), QStringLiteral("ANA"), rechazo);
    ASSERT_FALSE(rechazado.ok());
    // The refusal carried an empty text, so the caller gets this general message instead.
    EXPECT_EQ(rechazado.error().mensaje(), "El cobro no pudo completarse");
    EXPECT_EQ(visto, 1);
    for (const char* tabla : {"enc_cxc", "ren_cxc"})
        EXPECT_EQ(fila_texto(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabla))), "0") << tabla;
    // The counter goes back with the rows; a number kept by a failed income would leave 13.
    EXPECT_EQ(fila_texto("select comping from cy_correlativos"), "12");
}
