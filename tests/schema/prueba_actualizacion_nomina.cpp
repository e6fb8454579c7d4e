// The payroll upgrade on a new company of each kind.
#include "bd/consulta.h"
#include "schema/upgrade/actualizacion.h"
#include "schema/volcado.h"
#include "support/base_prueba.h"
#include "support/ejecutor_real.h"

class ActualizacionNomina : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
};
TAZVEL_AMBOS_TIPOS(ActualizacionNomina);

namespace {
// Failures the payroll upgrade meets on a company that never had the suite
// upgrade: a few statements alter tables that come later in the run or only
// with the suite.
void solo_tablas_ausentes(const ResultadoActualizacion& r, const QStringList& tablas)
{
    for (const QString& d : r.detalles) {
        bool conocida = false;
        for (const QString& t : tablas)
            conocida = conocida || (d.contains("." + t + "' doesn't exist") || d.contains("no such table: " + t));
        EXPECT_TRUE(conocida) << d.toStdString();
    }
}

// Rows of every table, to see that a run changed no data.
QString filas_por_tabla(Conexion& c)
{
    QStringList r;
    const QString sql = c.es_servidor()
                            ? "select table_name from information_schema.tables where table_schema=database() order by 1"
                            : "select name from sqlite_master where type='table' and name not like 'sqlite_%' order by 1";
    Consulta q(c, sql);
    q.ejecutar();
    while (q.siguiente())
        r << q.texto(0) + "=" + valor_unico(c, "select count(*) from " + q.texto(0)).toString();
    return r.join('\n');
}
}  // namespace

TEST_P(ActualizacionNomina, PrimeraYSegundaVez)
{
    const ResultadoActualizacion r = actualizar_esquema(c());
    solo_tablas_ausentes(r, {"orden_prod", "cta_adicional", "trab_conceptos_ppto", "trab_ppto_mes"});
    const QString esquema = volcar_esquema(c());
    const QString filas = filas_por_tabla(c());
    const ResultadoActualizacion r2 = actualizar_esquema(c());
    solo_tablas_ausentes(r2, {"orden_prod"});
    EXPECT_EQ(diferencias(esquema, volcar_esquema(c())), "");
    EXPECT_EQ(filas_por_tabla(c()), filas);
}

// A company as the program makes it, logged on again: the branch of the
// warehouses is there (the last step), and the second log-on changes no
// schema; on the server its step is not even sent.
class SegundoIngreso : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};
TAZVEL_AMBOS_TIPOS(SegundoIngreso);

namespace {
// Notes the statements a run sends.
class EjecutorAnotado final : public EjecutorReal {
public:
    using EjecutorReal::EjecutorReal;
    bool ejecutar(const QString& sql, const QVariantList& v, ErrorSql* e) override
    {
        enviadas << sql;
        return real_.ejecutar(sql, v, e);
    }
    QStringList enviadas;
};
}  // namespace

TEST_P(SegundoIngreso, SucursalDeAlmacenesSinCambiarElEsquema)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into alm_art (id_alm, desc_alm) values (1,'Central')"));
    EXPECT_EQ(valor_unico(c(), "select campus from alm_art where id_alm=1"), QVariant(0));

    const QString esquema = volcar_esquema(c());
    EjecutorAnotado e(c());
    Actualizador a(e);
    for (const QString& s : secciones_nomina())
        a.correr(pasos_de(s));
    EXPECT_EQ(a.resultado().inesperados, 0) << a.resultado().detalles.join('\n').toStdString();
    EXPECT_EQ(diferencias(esquema, volcar_esquema(c())), "");
    if (es_servidor()) {
        EXPECT_EQ(e.enviadas.filter("alm_art", Qt::CaseInsensitive), QStringList());
    }
}
