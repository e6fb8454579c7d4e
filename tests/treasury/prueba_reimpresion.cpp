// What re-printing and the tax detail read: the name a re-printed cheque is
// paid to by the payee's kind, and the detail of an expense's tax movement;
// on both kinds.
#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "treasury/cargos.h"
#include "treasury/reimpresion.h"

// Checks two read-only texts used after a payment: the name on a re-printed cheque and the printed
// detail of a tax movement. The fixture adds one supplier and one beneficiary for the name
// lookups. The detail test records its own expense and tax first, because the text is built from
// what those left in the database.
class Reimpresion : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sql("insert into proveedor (codprov, nombre) values ('P1','SUMINISTROS C.A.')");
        sql("insert into beneficiarios (benef_id, benef_descrip) values (4,'JUAN PEREZ')");
    }
};
TAZVEL_AMBOS_TIPOS(Reimpresion);

TEST_P(Reimpresion, NombreDelChequePorClaseDeBeneficiario)
{
    // Kinds 1 and 3 take the name from their tables by code, and a code that finds nobody gives an
    // empty name, not the one in the box. Kinds 2 and 0 keep the box's name, so they need no row.
    const struct {
        int tipo;
        const char* codigo;
        const char* nombre;
    } casos[] = {
        {1, "P1", "SUMINISTROS C.A."}, {3, "4", "JUAN PEREZ"},      {3, "x", ""},
        {2, "15", "En la caja"},       {0, "V 4711", "En la caja"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        ModeloMovimiento m;
        m.tipo_beneficiario = caso.tipo;
        m.codigo_beneficiario = QString::fromLatin1(caso.codigo);
        m.nombre_beneficiario = QStringLiteral("En la caja");
        EXPECT_EQ(nombre_pagado_reimpresion(c(), m), QString::fromUtf8(caso.nombre));
    }
}

TEST_P(Reimpresion, DetalleDelImpuesto)
{
    sql("update empresa set cc_igtf='6.9'");
    egreso(5, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", "TR");
    ImpuestoTransacciones impuesto;
    impuesto.cuenta = QStringLiteral("BANCO1");
    impuesto.concepto = QStringLiteral("IMPUESTO DEL PAGO");
    impuesto.fecha = QDate(2024, 5, 10);
    impuesto.numero = QStringLiteral("900");
    // 123456.5 × 3 / 100 = 3703.695, printed with two decimals as 3.703,70.
    impuesto.base = Decimal::literal("123456.5");
    impuesto.tasa = Decimal::literal("3");
    impuesto.padre = 5;
    impuesto.usuario = QStringLiteral("ANA");
    ASSERT_TRUE(registrar_igtf(c(), impuesto).ok());
    const QString raya(30, QLatin1Char('-'));
    // Asked for by the id of the expense, which the tax movement holds as its padre, not by the
    // tax movement's own id.
    const auto texto = detalle_igtf(c(), 5);
    ASSERT_TRUE(texto.ok()) << texto.error().mensaje().toStdString();
    EXPECT_EQ(*texto, raya + "\r\n Fecha 10/05/2024\r\n" + raya + "\r\nIMPUESTO DEL PAGO\r\n" + raya +
                          "\r\n Total Impuesto 3.703,70\r\n" + raya + "\r\n Realizado por ANA\r\n" + raya + "\r\n");
    // Without a tax movement, or without a movement: empty.
    EXPECT_EQ(detalle_igtf(c(), 6), QString());
    EXPECT_EQ(detalle_igtf(c(), 0), QString());
}
