// A database's refusal in the clerk's words on both kinds, provoked for real
// on the banks and their accounts: what record was not written and why,
// never the driver's text, which stays as the failure's detail.
#include <sqlite3.h>

#include "bd/consulta.h"
#include "bd/sentencia_nativa.h"
#include "support/base_prueba.h"

class FallosBase : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "insert into bancos (id_banco, descripcion) values (900, 'Banco del Sur')"));
        ASSERT_TRUE(
            ejecutar_sql(c(), "insert into cuentas_bancarias (codigo, caja, id_banco) values ('0102-01', 0, 900)"));
    }
};
TAZVEL_AMBOS_TIPOS(FallosBase);

TEST_P(FallosBase, CadaRechazoEnPalabrasDelUsuario)
{
    const QString largo(5001, QLatin1Char('x'));
    struct Caso {
        const char* causa;
        const char* sql;
        QVariantList valores;
        QString servidor, escritorio;  // the message on each kind
        TipoFallo tipo;
    } casos[] = {
        {"ya existe",
         "insert into bancos (id_banco, descripcion) values (?,?)",
         {900, "Otro"},
         "No se pudo guardar el banco: ya existe un registro con los mismos datos",
         "No se pudo guardar el banco: ya existe un registro con los mismos datos",
         TipoFallo::Conflicto},
        {"demasiado largo",
         "update bancos set descripcion=? where id_banco=900",
         {largo},
         "No se pudo guardar el banco: el valor del campo descripcion es más largo de lo que admite",
         "No se pudo guardar el banco: un valor es más largo de lo que admite la base de datos",
         TipoFallo::BaseDatos},
        {"en uso",
         "delete from bancos where id_banco=?",
         {900},
         "No se pudo eliminar el banco: está en uso en las cuentas bancarias",
         "No se pudo eliminar el banco: está en uso en otros registros",
         TipoFallo::BaseDatos},
        {"referencia inexistente",
         "insert into cuentas_bancarias (codigo, caja, id_banco) values (?,?,?)",
         {"0102-02", 0, 999},
         "No se pudo guardar la cuenta bancaria: hace referencia a un banco que no existe",
         "No se pudo guardar la cuenta bancaria: hace referencia a un registro que no existe",
         TipoFallo::BaseDatos},
    };
    // The server refuses a value longer than its column only in strict
    // mode; the desktop file only past its length limit.
    if (es_servidor())
        ASSERT_TRUE(ejecutar_sql(c(), "set session sql_mode='STRICT_ALL_TABLES'"));
    else
        sqlite3_limit(manejador_sqlite(c()), SQLITE_LIMIT_LENGTH, 5000);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.causa);
        Consulta q(c(), QString::fromUtf8(k.sql));
        const Resultado<void> r = q.ejecutar(k.valores);
        ASSERT_FALSE(r);
        const Fallo& f = r.error();
        EXPECT_EQ(f.mensaje(), es_servidor() ? k.servidor : k.escritorio);
        EXPECT_EQ(f.tipo(), k.tipo);
        // The driver's words are the detail, for the log only.
        EXPECT_FALSE(f.detalle().isEmpty());
        EXPECT_FALSE(f.mensaje().contains(f.detalle()));
        EXPECT_EQ(c().ultimo_error(), f.detalle());
        EXPECT_EQ(c().fallo().mensaje(), f.mensaje());
        EXPECT_EQ(q.clave_duplicada(), QString::fromUtf8(k.causa) == "ya existe");
        EXPECT_EQ(q.referencia_inexistente(), QString::fromUtf8(k.causa) == "referencia inexistente");
    }
    if (es_servidor())
        ASSERT_TRUE(ejecutar_sql(c(), "set session sql_mode=''"));
    else
        sqlite3_limit(manejador_sqlite(c()), SQLITE_LIMIT_LENGTH, 1000000000);
    EXPECT_EQ(valor_unico(c(), "select descripcion from bancos where id_banco=900").toString(), "Banco del Sur");
}

// A table the clerk never writes is "el registro".
TEST_P(FallosBase, UnaTablaSinNombreEsElRegistro)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table t_prueba (id int primary key)"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into t_prueba values (1)"));
    const auto repetida = ejecutar_sql(c(), "insert into t_prueba values (1)");
    ASSERT_FALSE(repetida);
    EXPECT_EQ(repetida.error().mensaje(), "No se pudo guardar el registro: ya existe un registro con los mismos datos");
}
