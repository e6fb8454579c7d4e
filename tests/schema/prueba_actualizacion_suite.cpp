// The suite upgrade on a new company (the creation path: base schema, keys,
// starting rows, suite upgrade), then again, on both kinds.
#include "bd/consulta.h"
#include "schema/upgrade/actualizacion.h"
#include "support/volcado.h"
#include "support/base_prueba.h"

class ActualizacionSuite : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
};
TAZVEL_AMBOS_TIPOS(ActualizacionSuite);

namespace {
QVariant v(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {})
{
    return valor_unico(c, sql, valores);
}

// What the server refuses in the suite script as it stands (keys towards
// tables or columns that are not there, a key on mismatched columns, a drop
// that a key needs); any other failure is a fault of ours.
void solo_fallos_conocidos(const ResultadoActualizacion& r)
{
    const QStringList conocidos = {"`fletes`", "`ren_op`",   "`cirugia`",           "mo_id_alm",
                                   "`poliza`", "fk_tppmppt", "only one auto column"};
    for (const QString& d : r.detalles) {
        bool conocido = false;
        for (const QString& k : conocidos)
            conocido = conocido || d.contains(k);
        EXPECT_TRUE(conocido) << d.toStdString();
    }
}
}  // namespace

TEST_P(ActualizacionSuite, EmpresaNuevaYSegundaCorrida)
{
    // Rows the back-fills and numbering loops of the script work on.
    // A customer table from before the customer number.
    ASSERT_TRUE(ejecutar_sql(c(), "alter table clientes drop column codcli"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into clientes (tipo, codigo) values ('V','A1'),('V','B2'),('J','C3')"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into encventa (tipo_doc, numero, subtotal, porc_ret_islr, ret_stndo, "
                             "porc_ret_islr2) values ('FV', 1, 1000, 3, 10, 2)"));
    const ResultadoActualizacion r = actualizar_base_datos(c(), QDate(2024, 2, 10));
    solo_fallos_conocidos(r);

    struct Caso {
        const char* consulta;
        QVariant esperado;
    } casos[] = {
        {"select count(*) from menu", 313},
        {"select count(*) from menu where principal=-1", 41},
        {"select count(*) from permisologia where tipo='V' and codigo='000000000'", 313},
        {"select count(*) from menu where codigo in ('03.013.019','03.013.020')", 2},
        {"select count(*) from division", 3},
        {"select count(*) from cod_imp", 15},
        {"select cod_des from cod_imp where cod_id='113'", "EfectFivo-Cheque-Deposito"},
        {"select count(*) from fuentes", 31},
        {"select fue_tipo from fuentes where fue_id=1", "Roman 12cpi"},
        {"select fue_tipo from fuentes where fue_id=31", "Draft 6cpi"},
        {"select codcli from clientes where tipo='J' and codigo='C3'", "00000001"},
        {"select codcli from clientes where tipo='V' and codigo='A1'", "00000002"},
        {"select codcli from clientes where tipo='V' and codigo='B2'", "00000003"},
        {"select total_islr from encventa", 20},
        {"select total_islr2 from encventa", 20},
        {"select count(*) from cierre_adm", 1},
        {"select count(*) from ciudad", 24},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(v(c(), k.consulta).toString(), k.esperado.toString()) << k.consulta;
    {
        Consulta q(c(), "select ca_fecha, ca_activo, ca_contable from cierre_adm");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        EXPECT_EQ(q.fecha(0), QDate(2024, 2, 29));
        EXPECT_EQ(q.entero(1), -1);
        EXPECT_EQ(q.entero(2), -1);
    }

    // The 22 tables that the second section creates.
    for (const char* t : {"fuentes", "sol_mtto", "enc_compromiso", "ren_compromiso", "ren_solicitud", "fletes",
                          "cc_ppto_mes", "imp_mun", "fac_aduana", "serv_aduana", "ren_op", "ren_relmat"})
        EXPECT_TRUE(ejecutar_sql(c(), QStringLiteral("select count(*) from %1").arg(t))) << t;

    // Again later in the month: the close is there, the schema stays.
    const QString esquema = volcar_esquema(c()).valor();
    solo_fallos_conocidos(actualizar_base_datos(c(), QDate(2024, 2, 20)));
    EXPECT_EQ(v(c(), "select count(*) from cierre_adm").toInt(), 1);
    EXPECT_EQ(diferencias(esquema, volcar_esquema(c()).valor()), "");
    EXPECT_EQ(v(c(), "select count(*) from menu").toInt(), 313);

    // Another month adds its close.
    actualizar_base_datos(c(), QDate(2024, 12, 5));
    EXPECT_EQ(v(c(), "select count(*) from cierre_adm where ca_fecha>=?", {QDate(2024, 12, 31)}).toInt(), 1);

    // An emptied city table gets the 24 capitals back.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from ciudad"));
    actualizar_base_datos(c(), QDate(2024, 12, 6));
    EXPECT_EQ(v(c(), "select count(*) from ciudad").toInt(), 24);
}

TEST_P(ActualizacionSuite, DespuesDeLaDeNominaAgregaLasDosFilasDeMenu)
{
    // The payroll upgrade laid the 303-row menu; the suite's own catalogue
    // does not run again, but its two single rows come in.
    actualizar_esquema(c());
    ASSERT_EQ(v(c(), "select count(*) from menu").toInt(), 303);
    actualizar_base_datos(c(), QDate(2024, 2, 10));
    EXPECT_EQ(v(c(), "select count(*) from menu").toInt(), 305);
    EXPECT_EQ(v(c(), "select descripcion from menu where codigo='03.013.020'").toString(), "Retenciones de ISLR2");
    // Both upgrades again: nothing changes.
    const QString esquema = volcar_esquema(c()).valor();
    actualizar_esquema(c());
    actualizar_base_datos(c(), QDate(2024, 2, 10));
    EXPECT_EQ(diferencias(esquema, volcar_esquema(c()).valor()), "");
}
