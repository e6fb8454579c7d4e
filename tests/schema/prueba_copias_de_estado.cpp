// The server copies of a database state that tests borrow: whatever a test
// changed, schema included, the copy is brought back to its state.
#include "bd/consulta.h"
#include "support/volcado.h"
#include "support/base_prueba.h"

namespace {
// Rows of every table: their count and the server's checksum of them.
QString filas_con_sumas(Conexion& c)
{
    QStringList tablas, r;
    Consulta q(c, "select table_name from information_schema.tables where table_schema=database() order by 1");
    EXPECT_TRUE(q.ejecutar());
    while (q.siguiente())
        tablas << q.texto(0);
    for (const QString& t : tablas) {
        Consulta suma(c, "checksum table " + t);
        EXPECT_TRUE(suma.ejecutar());
        suma.siguiente();
        r << t + "=" + valor_unico(c, "select count(*) from " + t).toString() + "/" + suma.texto(1);
    }
    return r.join('\n');
}
int proximo_banco(Conexion& c)
{
    (void)ejecutar_sql(c, "insert into bancos (descripcion) values ('siguiente')");
    return valor_unico(c, "select max(id_banco) from bancos").toInt();
}
}  // namespace

TEST(CopiaDeEstado, VuelveAlEstadoTrasCualquierCambio)
{
    QString motivo;
    auto copia = BaseDePrueba::crear(TipoBase::Servidor, &motivo, EstadoBase::Inicial);
    auto referencia = BaseDePrueba::crear(TipoBase::Servidor, &motivo, EstadoBase::Inicial);
    if (!copia || !referencia) {
        if (sin_servidor_debe_fallar())
            FAIL() << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
    Conexion c, r;
    ASSERT_TRUE(c.abrir(copia->parametros()));
    ASSERT_TRUE(r.abrir(referencia->parametros()));
    for (const char* sql : {"set foreign_key_checks=0", "drop table ciudad", "alter table bancos add extra int",
                            "alter table dpto drop column dpt_des", "create table sobrante (id int)",
                            "insert into bancos (descripcion) values ('Otro')", "delete from estado",
                            "update vendedores set nombre='X'", "alter table pro_usuario drop foreign key fk_cmod"})
        ASSERT_TRUE(ejecutar_sql(c, sql)) << sql << ": " << c.fallo().mensaje().toStdString();
    ASSERT_NE(diferencias(volcar_esquema(r).valor(), volcar_esquema(c).valor()), "");
    c.cerrar();

    ASSERT_TRUE(copia->volver_al_estado(&motivo)) << motivo.toStdString();
    ASSERT_TRUE(c.abrir(copia->parametros()));
    EXPECT_EQ(diferencias(volcar_esquema(r).valor(), volcar_esquema(c).valor()), "");
    EXPECT_EQ(filas_con_sumas(c), filas_con_sumas(r));
    EXPECT_EQ(proximo_banco(c), proximo_banco(r));
}

// The state of a company as the program makes it has what only the suite
// upgrade lays, and what the payroll upgrade of the first log-on lays.
class EmpresaDelPrograma : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};

TEST_P(EmpresaDelPrograma, TablasDeLaSuiteYDeLaNomina)
{
    for (const char* tabla : {"td_vend", "marca", "cnotas", "ncomp", "cierre_adm", "mas_usados", "campus"}) {
        Consulta q(c(), QStringLiteral("select count(*) from %1").arg(tabla));
        EXPECT_TRUE(q.ejecutar()) << tabla << ": " << q.error().toStdString();
    }
    Consulta q(c(), "select nomina from empresa");
    EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
}

TAZVEL_AMBOS_TIPOS(EmpresaDelPrograma);
