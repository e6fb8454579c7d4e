// The payroll upgrade on a new company of each kind.
#include <QRegularExpression>

#include "bd/consulta.h"
#include "schema/upgrade/actualizacion.h"
#include "support/volcado.h"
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
    const QString sql =
        c.es_servidor() ? "select table_name from information_schema.tables where table_schema=database() order by 1"
                        : "select name from sqlite_master where type='table' and name not like 'sqlite_%' order by 1";
    Consulta q(c, sql);
    EXPECT_TRUE(q.ejecutar());
    while (q.siguiente())
        r << q.texto(0) + "=" + valor_unico(c, "select count(*) from " + q.texto(0)).toString();
    return r.join('\n');
}
}  // namespace

TEST_P(ActualizacionNomina, PrimeraYSegundaVez)
{
    const ResultadoActualizacion r = actualizar_esquema(c());
    solo_tablas_ausentes(r, {"orden_prod", "trab_conceptos_ppto", "trab_ppto_mes"});
    const QString esquema = volcar_esquema(c()).valor();
    const QString filas = filas_por_tabla(c());
    const ResultadoActualizacion r2 = actualizar_esquema(c());
    solo_tablas_ausentes(r2, {"orden_prod"});
    EXPECT_EQ(diferencias(esquema, volcar_esquema(c()).valor()), "");
    EXPECT_EQ(filas_por_tabla(c()), filas);
}

// A new company as the program makes it (with the suite upgrade): its first
// log-on's payroll upgrade meets no failure but "already there" ones, and
// the additional accounts have their ledger account.
TEST_P(ActualizacionNomina, EmpresaNuevaSinFallosInesperados)
{
    (void)actualizar_base_datos(c());
    const ResultadoActualizacion r = actualizar_esquema(c());
    EXPECT_EQ(r.inesperados, 0) << r.detalles.join('\n').toStdString();
    EXPECT_TRUE(ejecutar_sql(c(), "insert into cta_adicional (cta_des, cta_cble) values ('Fideicomiso', '1.1.01')"));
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
    Hecho ejecutar(const QString& sql, const QVariantList& v) override
    {
        enviadas << sql;
        return real_.ejecutar(sql, v);
    }
    QStringList enviadas;
};
}  // namespace

TEST_P(SegundoIngreso, SucursalDeAlmacenesSinCambiarElEsquema)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into alm_art (id_alm, desc_alm) values (1,'Central')"));
    EXPECT_EQ(valor_unico(c(), "select campus from alm_art where id_alm=1"), QVariant(0));

    const QString esquema = volcar_esquema(c()).valor();
    EjecutorAnotado e(c());
    Actualizador a(e);
    for (const QString& s : secciones_nomina())
        a.correr(pasos_de(s));
    EXPECT_EQ(a.resultado().inesperados, 0) << a.resultado().detalles.join('\n').toStdString();
    EXPECT_EQ(diferencias(esquema, volcar_esquema(c()).valor()), "");
    if (es_servidor()) {
        EXPECT_EQ(e.enviadas.filter("alm_art", Qt::CaseInsensitive), QStringList());
    }
}

namespace {
// The lines of a table's columns in a schema dump.
QStringList columnas_volcadas(const QString& volcado, const QString& tabla, const QStringList& columnas)
{
    QStringList r;
    bool dentro = false;
    for (const QString& l : volcado.split('\n')) {
        if (l.startsWith("table "))
            dentro = l == "table " + tabla;
        else if (dentro && columnas.contains(l.trimmed().section(' ', 0, 0)))
            r << tabla + ":" + l.trimmed();
    }
    return r;
}
}  // namespace

// The treasury and accounting columns (and the company's trust number)
// that only the log-on upgrade lays, with their definitions, as a company
// as the program makes it has them.
TEST_P(SegundoIngreso, ColumnasDeTesoreriaYContabilidad)
{
    // Table, server definition, what the desktop file makes of it.
    struct Columna {
        const char* tabla;
        const char* servidor;
        const char* escritorio;
    };
    const char* movimiento[][2] = {
        {"diferido int(1) not null default=0", "diferido INTEGER not null default=0"},
        {"recargo int(1) not null default=0", "recargo INTEGER not null default=0"},
        {"hr datetime null default=NULL", "hr TEXT null default=NULL"},
        {"id_obr int(10) not null default=0", "id_obr INTEGER not null default=0"},
        {"id_benef2 int(10) not null default=0", "id_benef2 INTEGER not null default=0"},
        {"beneficiario2 varchar(150) null default=NULL", "beneficiario2 VARCHAR(150) null default=NULL"},
    };
    std::vector<Columna> columnas;
    for (const char* t : {"enc_cxp", "enc_cxc"})
        for (const auto& m : movimiento)
            columnas.push_back({t, m[0], m[1]});
    const Columna otras[] = {
        {"ren_cxp", "preferencial double(15,5) not null default=0.00000",
         "preferencial DOUBLE(15,5) not null default=0"},
        {"ren_cxc", "preferencial double(15,5) not null default=0.00000",
         "preferencial DOUBLE(15,5) not null default=0"},
        {"cuentas_bancarias", "porc_ob double(15,5) not null default=0.00000",
         "porc_ob DOUBLE(15,5) not null default=0"},
        {"cuentas_bancarias", "campus int(10) not null default=0", "campus INTEGER not null default=0"},
        {"empresa", "igtf_cc int(10) null default=NULL", "igtf_cc INTEGER null default=NULL"},
        {"ren_asiento", "das_id_obr int(10) not null default=0", "das_id_obr INTEGER not null default=0"},
        {"det_mov_inv", "mid_tipo_mov int(2) not null default=0", "mid_tipo_mov INTEGER not null default=0"},
        {"encventa", "sta_pago varchar(10) not null default='PENDIENTE'",
         "sta_pago VARCHAR(10) not null default='PENDIENTE'"},
        {"empresa", "nro_fideicomiso varchar(8) not null default=''", "nro_fideicomiso VARCHAR(8) not null default=''"},
        {"cuentas_bancarias", "nro_cuenta varchar(20) not null default=''",
         "nro_cuenta VARCHAR(20) not null default=''"},
    };
    columnas.insert(columnas.end(), std::begin(otras), std::end(otras));

    const QString volcado = volcar_esquema(c()).valor();
    QStringList vistas, esperadas;
    for (const Columna& k : columnas) {
        const QString definicion = QString::fromLatin1(es_servidor() ? k.servidor : k.escritorio);
        esperadas << QString::fromLatin1(k.tabla) + ":" + definicion;
        vistas << columnas_volcadas(volcado, k.tabla, {definicion.section(' ', 0, 0)});
    }
    EXPECT_EQ(vistas, esperadas);
}

// Cédulas kept with their letter, points or dashes are stored as their
// digits at the next log-on, the letter in the nationality; one with
// another letter stays as it was, and so do the digits alone.
TEST_P(SegundoIngreso, CedulasConSuLetraQuedanEnDigitos)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, cedula, venezolano, nombre, vendedor, "
                             "instalador, cobrador, zurdo) values (1,'V12345678','E','A',0,0,0,0),"
                             "(2,'12.345.678','V','B',0,0,0,0),(3,'E-81234567','V','C',0,0,0,0),"
                             "(4,'J-1234567','V','D',0,0,0,0),(5,'20481357','E','F',0,0,0,0),"
                             "(6,null,'V','G',0,0,0,0)"));
    const ResultadoActualizacion r = actualizar_esquema(c());
    EXPECT_EQ(r.inesperados, 0) << r.detalles.join('\n').toStdString();
    QStringList filas;
    Consulta q(c(), "select id_trabajador, cedula, venezolano from trabajador order by id_trabajador");
    ASSERT_TRUE(q.ejecutar());
    while (q.siguiente())
        filas << q.texto(0) + ":" + q.texto(1) + ":" + q.texto(2);
    EXPECT_EQ(filas,
              QStringList({"1:12345678:V", "2:12345678:V", "3:81234567:E", "4:J-1234567:V", "5:20481357:E", "6::V"}));
}

// An old server company whose amounts are FLOAT: the upgrade makes every
// one DOUBLE of the same size, keeping its nullability, default and
// comment (a manual value then keeps its cents: ValoresManuales).
class DoblePrecision : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
};
TAZVEL_SOLO_SERVIDOR(DoblePrecision);

namespace {
// The FLOAT or DOUBLE columns: "table.column type nullable default comment".
QStringList columnas_reales(Conexion& c, const QString& tipo)
{
    QStringList r;
    Consulta q(c,
               "select table_name, column_name, column_type, is_nullable, coalesce(column_default,'(sin)'), "
               "column_comment from information_schema.columns where table_schema=database() and data_type=? "
               "order by 1,2");
    EXPECT_TRUE(q.ejecutar({tipo}));
    while (q.siguiente())
        r << QStringList{q.texto(0).toLower() + "." + q.texto(1), q.texto(2), q.texto(3), q.texto(4), q.texto(5)}.join(
            ' ');
    return r;
}
}  // namespace

TEST_P(DoblePrecision, LasColumnasFloatPasanADouble)
{
    const QStringList antes = columnas_reales(c(), "float");
    ASSERT_FALSE(antes.isEmpty());
    const ResultadoActualizacion r = actualizar_esquema(c());
    EXPECT_EQ(columnas_reales(c(), "float"), QStringList());
    const QStringList despues = columnas_reales(c(), "double");
    for (QString a : antes) {
        a.replace(QRegularExpression("^(\\S+) float"), "\\1 double");
        EXPECT_TRUE(despues.contains(a)) << a.toStdString();
    }
    // Columns the upgrade itself creates as FLOAT; a liquidation line's days
    // keep five places (a profit-sharing rate per day).
    for (const char* columna :
         {"enc_liquidacion.liq_sdo double(10,2) NO (sin) sueldo mensual",
          "ren_liquidacion.ren_dia double(15,5) NO (sin) dias", "ren_liquidacion.ren_mon double(11,3) NO (sin) monto"})
        EXPECT_TRUE(despues.contains(columna)) << columna;
    EXPECT_EQ(r.detalles.filter("doble_precision"), QStringList());
}

// A server company whose worker notes table the suite upgrade laid, with the
// contract columns required: the log-on's upgrade lets them take NULL once,
// and the next log-on sends no change of that table.
class ContratoDeNotasNulo : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};
TAZVEL_SOLO_SERVIDOR(ContratoDeNotasNulo);

TEST_P(ContratoDeNotasNulo, ColumnasDeContratoAceptanNulo)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "ALTER TABLE ren_notas MODIFY tipo_doc VARCHAR(2) NOT NULL, "
                             "MODIFY numero VARCHAR(8) NOT NULL"));
    const auto nulos = [this] {
        Consulta q(c(),
                   "select column_name, is_nullable from information_schema.columns where "
                   "table_schema=database() and table_name='ren_notas' and column_name in ('tipo_doc','numero') "
                   "order by 1");
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + "=" + q.texto(1);
        return r;
    };
    ASSERT_EQ(nulos(), QStringList({"numero=NO", "tipo_doc=NO"}));
    const ResultadoActualizacion r = actualizar_esquema(c());
    EXPECT_EQ(r.detalles.filter("ren_notas"), QStringList());
    EXPECT_EQ(nulos(), QStringList({"numero=YES", "tipo_doc=YES"}));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into notas (not_id, not_des) values (1,'Retardo')"));
    EXPECT_TRUE(ejecutar_sql(c(),
                             "insert into ren_notas (fecha, observacion, id_nota, tipo_doc, numero, id_trab) "
                             "values ('2024-03-07','x',1,null,null,7)"));

    EjecutorAnotado e(c());
    Actualizador a(e);
    for (const QString& s : secciones_nomina())
        a.correr(pasos_de(s));
    EXPECT_EQ(e.enviadas.filter("ren_notas", Qt::CaseInsensitive), QStringList());
}

// The days worked of the fortnightly types as the first seed had them: a
// company that still has that formula gets the 30-day month one at its
// log-on; one the clerk changed keeps his.
TEST_P(SegundoIngreso, DiasLaboradosDeLaQuincenaSobreMesDeTreintaDias)
{
    const auto formula = [this](int tipo, const char* codigo) {
        return valor_unico(c(), QStringLiteral("select formula from trab_conceptos where id_tipo_nomina=%1 and "
                                               "id_concepto='%2'")
                                    .arg(tipo)
                                    .arg(QLatin1String(codigo)))
            .toString();
    };
    EXPECT_EQ(formula(1, "PNE_TDL"), "qHabiles+sSabados+sDomingos-PNE_DNL");
    EXPECT_EQ(formula(5, "PND_TDL"), "qHabiles+sSabados+sDomingos-PND_DNL");
    EXPECT_EQ(formula(2, "PNO_TDL"), "TDIASTRAB-PNO_DNL");  // the weekly type counts its six days
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_conceptos set formula='TDIASTRAB-PNE_DNL' where id_concepto='PNE_TDL'"));
    ASSERT_TRUE(
        ejecutar_sql(c(), "update trab_conceptos set formula='TDIASTRAB-PND_DNL+1' where id_concepto='PND_TDL'"));
    (void)actualizar_esquema(c());
    EXPECT_EQ(formula(1, "PNE_TDL"), "qHabiles+sSabados+sDomingos-PNE_DNL");
    EXPECT_EQ(formula(5, "PND_TDL"), "TDIASTRAB-PND_DNL+1");
}

// A server company whose vacation salary and minimum salary were laid
// narrower than the worker's salary (10 digits, 5 decimals: a salary of
// 130.000,00 did not fit): the log-on widens them once, and the next one
// sends no change of them.
class SueldosAnchos : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
};
TAZVEL_SOLO_SERVIDOR(SueldosAnchos);

TEST_P(SueldosAnchos, SueldoDeVacacionesYMinimoComoElSueldo)
{
    ASSERT_TRUE(ejecutar_sql(c(), "ALTER TABLE trab_vacaciones MODIFY tv_sueldo DOUBLE(10,5) NOT NULL DEFAULT '0'"));
    ASSERT_TRUE(ejecutar_sql(c(), "ALTER TABLE trabajador MODIFY sal_min DOUBLE(10,5) NOT NULL DEFAULT '0'"));
    const auto tipos = [this] {
        Consulta q(c(),
                   "select lower(column_name), column_type from information_schema.columns where "
                   "table_schema=database() and column_name in ('tv_sueldo','sal_min') order by 1");
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + "=" + q.texto(1);
        return r;
    };
    ASSERT_EQ(tipos(), QStringList({"sal_min=double(10,5)", "tv_sueldo=double(10,5)"}));
    (void)actualizar_esquema(c());
    EXPECT_EQ(tipos(), QStringList({"sal_min=double(15,5)", "tv_sueldo=double(15,5)"}));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_sueldo) "
                             "values (7, '2026-12-01', 130000.5)"));
    EXPECT_EQ(valor_unico(c(), "select tv_sueldo from trab_vacaciones where tv_id_trabajador=7").toString(),
              "130000.5");

    EjecutorAnotado e(c());
    Actualizador a(e);
    for (const QString& s : secciones_nomina())
        a.correr(pasos_de(s));
    EXPECT_EQ(e.enviadas.filter("MODIFY `tv_sueldo`"), QStringList());
    EXPECT_EQ(e.enviadas.filter("MODIFY `sal_min`"), QStringList());
}
