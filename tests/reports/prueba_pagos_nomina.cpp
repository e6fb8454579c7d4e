// The payments of a processed payroll on the reports' fixture, on both
// kinds: one block per paying movement, the unpaid lines' empty row, the
// movement's lines with "Detallado", the worker type.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/apoyo_reportes.h"
#include "reports/pagos_nomina.h"

class PagosNomina : public PruebaReportes {
protected:
    // María paid by movement 51 ("TR" 900), Pedro by 52, Rosa unpaid.
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('0102-1','Nómina',0,1)");
        movimiento(51, "TR", "900", "Rojas María");
        sql("insert into ren_cxp (id_mov, descripcion, monto) values (51,'Nómina febrero',2220)");
        movimiento(52, "CH", "77", "Silva Pedro");
        sql("insert into ren_cxp (id_mov, descripcion, monto) values (52,'Sueldo',1200),(52,'IVSS',-48)");
        sql("update trab_nomina set id_mov=51 where id_trabajador=3");
        sql("update trab_nomina set id_mov=52 where id_trabajador=4");
    }
    void movimiento(int id, const char* tipo, const char* numero, const char* beneficiario)
    {
        sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
            "values (?,'0102-1',?,?,?,'Pago de nómina',?,0)",
            {id, QDate(2024, 3, 1), QString::fromLatin1(numero), QString::fromLatin1(tipo),
             QString::fromUtf8(beneficiario)});
    }
    QStringList ver(int tipo = 0, bool detallado = false, const QDate& d = desde(), const QDate& a = hasta())
    {
        const auto r = pagos_nomina(c(), contexto_de(sesion()), h, {2, tipo, d, a, detallado}, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(PagosNomina);

const QStringList bloque51 = {
    "Banco/Caja:|0102-1|Fecha:||01/03/2024",
    "Concepto:|Pago de nómina|Movimiento:||TR 900",
    "Beneficiario:|Rojas María|Monto:||2220.00",
};
const QStringList bloque52 = {
    "Banco/Caja:|0102-1|Fecha:||01/03/2024",
    "Concepto:|Pago de nómina|Movimiento:||CH 77",
    "Beneficiario:|Silva Pedro|Monto:||1152.00",
};

TEST_P(PagosNomina, UnBloquePorMovimiento)
{
    const QStringList filas = ver();
    EXPECT_EQ(h.texto(1, 4), "Detalles del pago de nómina periodo 01/02/2024 Al 29/02/2024");
    EXPECT_EQ(filas, QStringList({"||||"}) + bloque51 + QStringList({"||||"}) + bloque52 + QStringList({"||||"}));
    for (int f = 1; f <= h.filas(); ++f)
        for (int c = 1; c <= h.columnas(); ++c)
            ASSERT_TRUE(h.ver(c, f).bloqueada) << c << "," << f;
    // A wider period finds the same lines; one without lines the heading alone.
    EXPECT_EQ(ver(0, false, QDate(2024, 1, 1), QDate(2024, 3, 31)), filas);
    EXPECT_EQ(ver(0, false, QDate(2024, 3, 1), QDate(2024, 3, 31)), QStringList());
}

TEST_P(PagosNomina, DetalladoYTipo)
{
    const QStringList resumen = ver();
    const QStringList detalle = ver(0, true);
    EXPECT_EQ(detalle, QStringList({"||||"}) + bloque51 +
                           QStringList({"Detalle del Comprobante||||", "Nómina febrero||||2220.00", "||||"}) +
                           bloque52 +
                           QStringList({"Detalle del Comprobante||||", "Sueldo||||1200.00", "IVSS||||-48.00", "||||"}));
    EXPECT_EQ(h.ver(1, 10).fondo, color_luz_3d());
    EXPECT_EQ(ver(0, false), resumen);
    // Type 2 is Pedro's alone.
    EXPECT_EQ(ver(2), bloque52 + QStringList({"||||"}));
    // The movements "Anular Pago" offers: those of the blocks, the unpaid
    // lines' none left out.
    for (const auto& [tipo, ids] : {std::pair{0, std::vector<qint64>{51, 52}}, std::pair{2, std::vector<qint64>{52}}}) {
        const auto movimientos = movimientos_pagos_nomina(c(), {2, tipo, desde(), hasta(), false});
        ASSERT_TRUE(movimientos);
        EXPECT_EQ(*movimientos, ids);
    }
}

TEST_P(PagosNomina, MovimientoSinRenglones)
{
    movimiento(53, "TR", "901", "Toro Rosa");
    sql("update trab_nomina set id_mov=53 where id_trabajador=5");
    const QStringList filas = ver(1, true);
    EXPECT_EQ(filas.mid(filas.size() - 5), QStringList({
                                               "Banco/Caja:|0102-1|Fecha:||01/03/2024",
                                               "Concepto:|Pago de nómina|Movimiento:||TR 901",
                                               "Beneficiario:|Toro Rosa|Monto:||0.00",
                                               "Detalle del Comprobante||||",
                                               "||||",
                                           }));
}

// A movement that stored no payee's name shows the one its kind and code
// give: never a blank "Beneficiario:".
TEST_P(PagosNomina, UnBeneficiarioSinNombreSeNombraPorSuCodigo)
{
    sql("insert into beneficiarios (benef_id, benef_descrip) values (7,'CAJA NOMINA')");
    // A worker, and a payee of "Otros" as the payroll's payment stores him.
    const struct {
        const char* pagado;
        const char* nombre;
    } casos[] = {{"tipo_benef=2, id_trabajador=3", "María Rojas"}, {"tipo_benef=3, id_benef='7'", "CAJA NOMINA"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pagado);
        sql(QStringLiteral("update enc_cxp set beneficiario='', %1 where id_mov=51").arg(QLatin1String(k.pagado)));
        const QStringList filas = ver();
        ASSERT_GT(filas.size(), 3);
        EXPECT_EQ(filas.at(3), QStringLiteral("Beneficiario:|%1|Monto:||2220.00").arg(QString::fromUtf8(k.nombre)));
    }
}
