// First rights on a new rights table, and the back-fills of the payroll
// upgrade, on both kinds.
#include "bd/consulta.h"
#include "schema/upgrade/actualizacion.h"
#include "schema/upgrade/permisos.h"
#include "support/base_prueba.h"
#include "support/ejecutor_real.h"

// Each test starts from a company in its initial state, changes some rows or tables, runs
// actualizar_esquema and then reads what the upgrade left in permisologia, vendedores and the
// payroll tables. The preparation has to come before the upgrade, because the grants and
// back-fills work on the rows that exist at that moment. Some tests run the upgrade a second time,
// to show that later user changes survive or that a failed grant is made good. The failure test
// replaces the whole upgrade by the "nomina_1" steps, run through an executor that refuses one
// insert.
class PermisosIniciales : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }

protected:
    // toInt() turns a null or a value that is no number into 0, so an expected 0 does not by
    // itself prove that a row was there.
    int n(const QString& sql, std::initializer_list<QVariant> v = {}) { return valor_unico(c(), sql, v).toInt(); }
    // A right is one row for a menu item and a user, so this count is the number of menu items the
    // user may open.
    int derechos(const char* tipo, const char* codigo)
    {
        return n("select count(*) from permisologia where tipo=? and codigo=?", {tipo, codigo});
    }
};
TAZVEL_AMBOS_TIPOS(PermisosIniciales);

namespace {
// A real database that refuses the Nth rights insert.
class EjecutorQueFalla : public EjecutorReal {
public:
    // falla_en counts from 1: with 100, the first 99 rights inserts reach the database and the
    // next is refused. With 0 none is refused, since the counter is raised before it is compared.
    EjecutorQueFalla(Conexion& c, int falla_en) : EjecutorReal(c), falla_en_(falla_en) {}
    Hecho ejecutar(const QString& sql, const QVariantList& v) override
    {
        // The && keeps other statements from raising the counter. The comparison is for equality,
        // so one insert fails and later ones go through again; the prefix must match in lower
        // case.
        if (sql.startsWith("insert into permisologia") && ++insertados_ == falla_en_)
            return Fallo::base_datos("MySQL server has gone away").con_codigo("2006");
        return real_.ejecutar(sql, v);
    }

private:
    int falla_en_;
    int insertados_ = 0;
};
}  // namespace

TEST_P(PermisosIniciales, UnSoloUsuarioRecibeTodoElMenu)
{
    // pro_usuario says nothing to a lone user's grant.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from pro_usuario"));
    actualizar_esquema(c());
    // The three counts belong together: 303 menu items, 303 rights for the lone user and 303
    // rights in all, so nobody else received a row.
    EXPECT_EQ(n("select count(*) from menu"), 303);
    EXPECT_EQ(derechos("V", "000000000"), 303);
    EXPECT_EQ(n("select count(*) from permisologia"), 303);
}

TEST_P(PermisosIniciales, PorModuloDeCadaUsuario)
{
    ASSERT_TRUE(ejecutar_sql(c(), "delete from pro_usuario"));
    ASSERT_TRUE(ejecutar_sql(c(), "delete from vendedores"));
    // Ana is active (-1) and Luis is not (0). Both get module rows below, so the difference in
    // their rights comes from this column.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into vendedores (tipo, codigo, nombre, activo) values "
                             "('V','1','Ana',-1),('V','2','Luis',0)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into pro_usuario (id_pro, tipo, codigo) values (2,'V','1'),(3,'V','1'),"
                             "(1,'V','2')"));
    actualizar_esquema(c());
    // The expected numbers are counted from the menu by prefix, so they follow the menu if it
    // grows. With 40 payroll and 60 accounting items, say, Ana would hold 101 rights.
    const int nomina = n("select count(*) from menu where codigo like '11%'");
    const int contabilidad = n("select count(*) from menu where codigo like '01%'");
    // Without these two guards, an empty menu section would make the sum below prove nothing about
    // that section.
    ASSERT_GT(nomina, 0);
    ASSERT_GT(contabilidad, 0);
    // The payroll users also get the pre-payroll item, outside "11".
    EXPECT_EQ(derechos("V", "1"), nomina + 1 + contabilidad);
    EXPECT_EQ(n("select count(*) from permisologia where codigo='1' and men_id='79.599.430'"), 1);
    EXPECT_EQ(n("select count(*) from permisologia where codigo='1' and men_id like '02%'"), 0);
    // Luis has a row in pro_usuario, yet being inactive he is granted nothing.
    EXPECT_EQ(derechos("V", "2"), 0);
}

TEST_P(PermisosIniciales, ElUnicoUsuarioAdministraLaEmpresa)
{
    // The user type is new: the company's one user (CONTABLE, made with it)
    // becomes "Administrador"; a later log-on leaves the types alone.
    actualizar_esquema(c());
    EXPECT_EQ(n("select tipou from vendedores where codigo='000000000'"), 1);
    // A value other than 1 is needed here: if the second upgrade assigned the type again, the 6
    // would turn back into 1.
    ASSERT_TRUE(ejecutar_sql(c(), "update vendedores set tipou=6"));
    actualizar_esquema(c());
    EXPECT_EQ(n("select tipou from vendedores where codigo='000000000'"), 6);
}

TEST_P(PermisosIniciales, ConOtroUsuarioNadieSeVuelveAdministrador)
{
    // The second user must exist before the upgrade, since the choice of administrator depends on
    // how many users it finds.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into vendedores (tipo, codigo, nombre, activo) values ('V','1','Ana',-1)"));
    actualizar_esquema(c());
    EXPECT_EQ(n("select count(*) from vendedores where tipou<>0"), 0);
}

TEST_P(PermisosIniciales, TablaExistenteNoSeToca)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "create table permisologia (men_id varchar(20) not null default '', tipo "
                             "varchar(1) not null default '', codigo varchar(10) not null default '', "
                             "primary key (men_id, tipo, codigo))"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into permisologia values ('11','V','000000000')"));
    actualizar_esquema(c());
    // The one row put in by hand is still the only one, though the same user would get 303 in a
    // new table.
    EXPECT_EQ(n("select count(*) from permisologia"), 1);
}

TEST_P(PermisosIniciales, UnFalloNoDejaDerechosAMedias)
{
    {
        // The 100th of 303 inserts falls in the middle of the grant, when rows have already been
        // written that must not survive.
        EjecutorQueFalla e(c(), 100);
        Actualizador a(e);
        a.correr(pasos_de("nomina_1"));
        // The refused insert has to show up as an unexpected failure; the test leaves room for
        // others that may follow from it.
        EXPECT_GE(a.resultado().inesperados, 1);
    }
    // No half grant: the new table is gone, and the next log-on grants all.
    EXPECT_FALSE(ejecutar_sql(c(), "select count(*) from permisologia"));
    actualizar_esquema(c());
    EXPECT_EQ(derechos("V", "000000000"), 303);
}

TEST_P(PermisosIniciales, RellenosDeLaActualizacion)
{
    // Concepts carry sueldo_integral -1 and 0 in the seeds; a worker with and
    // one without a branch, each with a processed payroll line; a vacation.
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into trabajador (id_trabajador, nombre, tipotrabajador) values (1,'A',1),(2,'B',1)"))
        << c().fallo().mensaje().toStdString();
    ASSERT_TRUE(ejecutar_sql(c(), "alter table trabajador add cla_id int"));
    ASSERT_TRUE(ejecutar_sql(c(), "update trabajador set cla_id=4 where id_trabajador=1"));
    ASSERT_TRUE(ejecutar_sql(c(), "alter table trab_nomina add suc_id int"));
    // The payroll lines need a concept that exists, and the lowest id in the seeds serves as well
    // as another.
    const int concepto = n("select min(id_concepto_nomina) from trab_conceptos");
    // Both lines start with a suc_id that differs from the worker's cla_id: 9 against 4 for worker
    // 1, and 7 against null for worker 2.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_nomina (id_trabajador, id_concepto, suc_id) values (1,?,9),(2,?,7)",
                             {concepto, concepto}));
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio) values (1,'2024-01-01')"));
    actualizar_esquema(c());

    // The query counts the rows that differ, so 0 means that the three new columns agree with
    // sueldo_integral. A null on either side would not be counted, as SQL does not take it for a
    // difference.
    EXPECT_EQ(n("select count(*) from trab_conceptos where base_islr<>sueldo_integral or base_ivss<>sueldo_integral "
                "or base_faov<>sueldo_integral"),
              0);
    // Finding both -1 and 0 shows that the values were copied from each concept and not filled
    // with one constant.
    EXPECT_GT(n("select count(*) from trab_conceptos where base_islr=-1"), 0);
    EXPECT_GT(n("select count(*) from trab_conceptos where base_islr=0"), 0);
    // Worker 1's line takes the branch of the worker, 9 becoming 4. Worker 2 has no branch, so
    // that line keeps its 7 instead of being emptied.
    EXPECT_EQ(n("select suc_id from trab_nomina where id_trabajador=1"), 4);
    EXPECT_EQ(n("select suc_id from trab_nomina where id_trabajador=2"), 7);
    EXPECT_EQ(n("select tv_confirmado from trab_vacaciones"), -1);

    // Section 3's tables are there, the formula variables table is gone.
    for (const char* t : {"cta_adicional", "trab_cta", "trab_filtros", "trab_permisos", "trab_hist_sdo",
                          "trab_conceptos_ppto", "trab_ppto", "trab_ppto_mes"})
        EXPECT_TRUE(ejecutar_sql(c(), QStringLiteral("select count(*) from %1").arg(t))) << t;
    EXPECT_FALSE(ejecutar_sql(c(), "select count(*) from trab_variables_formulas"));
    EXPECT_EQ(n("select count(*) from trab_variables where id_variable='TIDTE'"), 1);
    EXPECT_EQ(n("select count(*) from trab_variables_sistema where id_variable='sHabiles'"), 1);

    // Deleting a settlement deletes its lines.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_mov) values "
                             "(1, 1, '2024-05-31', 'Renuncia')"));
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into ren_liquidacion (ren_liq, ren_cc, ren_des) values (1,'','x'),(1,'','y')"));
    // Only the header is deleted; the two lines have to go through the foreign key's cascade.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from enc_liquidacion where liq_id=1"));
    EXPECT_EQ(n("select count(*) from ren_liquidacion"), 0);
}
