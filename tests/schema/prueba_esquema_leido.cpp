// Passing over the upgrade steps already done on the server: which
// statements are understood, when their effect counts as there, and that a
// run that reads the schema answers every step as a run that sends them all.
#include <QRegularExpression>

#include "bd/consulta.h"
#include "schema/upgrade/actualizacion.h"
#include "schema/upgrade/esquema_leido.h"
#include "support/volcado.h"
#include "support/base_prueba.h"
#include "support/ejecutor_real.h"

namespace {
EsquemaLeido esquema_de_prueba()
{
    EsquemaLeido e;
    for (const char* c : {"id", "nombre", "Sueldo"})
        e.agregar("c", "trabajador", c);
    e.agregar("i", "trabajador", "PRIMARY");
    e.agregar("i", "trabajador", "idx_nombre");
    e.agregar("c", "dpto", "dpt_id");
    e.agregar("f", "trabajador", "fk_trab_dpto");
    return e;
}
}  // namespace

TEST(EsquemaLeido, SentenciasYaHechas)
{
    const EsquemaLeido e = esquema_de_prueba();
    struct Caso {
        const char* sql;
        bool entendida;
        bool hecha;
        bool aceptada;
    } casos[] = {
        {"CREATE TABLE `trabajador` (id int)", true, true, false},
        {"CREATE TABLE IF NOT EXISTS trabajador (id int)", true, true, true},
        {"Create Table nueva (id int)", true, false, false},
        // Table names may depend on case: another case is sent.
        {"CREATE TABLE Trabajador (id int)", true, false, false},
        {"DROP TABLE vieja", true, true, false},
        {"DROP TABLE IF EXISTS vieja", true, false, false},
        {"DROP TABLE dpto", true, false, false},
        {"ALTER TABLE `trabajador` ADD `sueldo` double", true, true, false},
        {"ALTER TABLE trabajador ADD COLUMN otra int, ADD nombre varchar(9)", true, true, false},
        {"ALTER TABLE trabajador ADD otra int NOT NULL DEFAULT '0', ADD INDEX (`otra`)", true, false, false},
        {"ALTER TABLE trabajador ADD INDEX `IDX_NOMBRE` (nombre)", true, true, false},
        {"ALTER TABLE trabajador ADD UNIQUE KEY `u_otro` (nombre, id)", true, false, false},
        {"ALTER TABLE `trabajador` ADD PRIMARY KEY (`id`)", true, true, false},
        {"ALTER TABLE trabajador ADD CONSTRAINT `fk_trab_dpto` FOREIGN KEY (id) REFERENCES dpto (dpt_id)", true, true,
         false},
        // The same name on another table is not this key.
        {"ALTER TABLE dpto ADD CONSTRAINT fk_trab_dpto FOREIGN KEY (dpt_id) REFERENCES x (id)", true, false, false},
        // Unnamed keys are named by the server: always sent.
        {"ALTER TABLE trabajador ADD FOREIGN KEY (id) REFERENCES dpto (dpt_id)", true, false, false},
        {"ALTER TABLE trabajador ADD INDEX (nombre)", true, false, false},
        // A table that is not there gets the server's own refusal.
        {"ALTER TABLE no_esta ADD id int", true, false, false},
        {"ALTER TABLE trabajador CHANGE `sueldo` `sueldo` double NOT NULL", true, false, false},
        {"ALTER TABLE trabajador MODIFY nombre varchar(400) NULL DEFAULT NULL", true, false, false},
        {"ALTER TABLE trabajador DROP COLUMN nombre", false, false, false},
        {"ALTER TABLE trabajador ADD CHECK (id > 0)", false, false, false},
        {"INSERT INTO trabajador (id) VALUES (1)", false, false, false},
        {"UPDATE trabajador SET id=2", false, false, false},
    };
    for (const Caso& k : casos) {
        const auto c = leer_cambio(QString::fromUtf8(k.sql));
        ASSERT_EQ(c.has_value(), k.entendida) << k.sql;
        if (!c)
            continue;
        bool aceptada = true;
        EXPECT_EQ(ya_hecho(e, *c, &aceptada), k.hecha) << k.sql;
        EXPECT_EQ(aceptada, k.aceptada) << k.sql;
    }
}

TEST(EsquemaLeido, LoHechoEnLaCorridaCuenta)
{
    EsquemaLeido e = esquema_de_prueba();
    bool aceptada;
    auto hecho = [&](const char* sql) {
        return ya_hecho(e, *leer_cambio(QString::fromUtf8(sql)), &aceptada);
    };
    anotar_cambio(e, *leer_cambio("ALTER TABLE trabajador ADD `cla_id` int, ADD INDEX `i_cla` (cla_id), "
                                  "CHANGE `sueldo` `salario` double"));
    EXPECT_TRUE(hecho("ALTER TABLE trabajador ADD cla_id int"));
    EXPECT_TRUE(hecho("ALTER TABLE trabajador ADD salario int"));
    EXPECT_FALSE(hecho("ALTER TABLE trabajador ADD sueldo int"));
    EXPECT_TRUE(hecho("ALTER TABLE trabajador ADD INDEX i_cla (id)"));
    anotar_cambio(e, *leer_cambio("DROP TABLE trabajador"));
    EXPECT_FALSE(hecho("CREATE TABLE trabajador (id int)"));
    EXPECT_FALSE(hecho("ALTER TABLE dpto ADD CONSTRAINT fk_trab_dpto FOREIGN KEY (dpt_id) REFERENCES x (id)"));
    EXPECT_TRUE(hecho("DROP TABLE trabajador"));
}

namespace {
// Counts what a run sends; without `leer`, the schema is not read and every
// step is sent.
class EjecutorContado final : public EjecutorReal {
public:
    EjecutorContado(Conexion& c, bool leer) : EjecutorReal(c), leer_(leer) {}
    Hecho ejecutar(const QString& sql, const QVariantList& v) override
    {
        ++enviadas;
        return real_.ejecutar(sql, v);
    }
    bool leer_esquema(EsquemaLeido* e) override { return leer_ && real_.leer_esquema(e); }
    int enviadas = 0;

private:
    bool leer_;
};

ResultadoActualizacion correr_nomina(Ejecutor& e)
{
    Actualizador a(e, QDate(2024, 2, 10));
    for (const QString& s : secciones_nomina())
        a.correr(pasos_de(s));
    return a.resultado();
}

void mismo_resultado(const ResultadoActualizacion& a, const ResultadoActualizacion& b)
{
    EXPECT_EQ(a.pasos, b.pasos);
    EXPECT_EQ(a.fallidos, b.fallidos);
    EXPECT_EQ(a.inesperados, b.inesperados);
    // The texts name each company's own database.
    auto sin_base = [](QStringList d) {
        return d.replaceInStrings(QRegularExpression("'tz\\w+\\."), "'");
    };
    EXPECT_EQ(sin_base(a.detalles), sin_base(b.detalles));
}
}  // namespace

// A company of each state, twice: one run reads the schema and passes over
// what is done, the other sends every step; both answer alike and leave the
// same schema and rows.
class EsquemaLeidoServidor : public ::testing::TestWithParam<EstadoBase> {};
INSTANTIATE_TEST_SUITE_P(Estados, EsquemaLeidoServidor,
                         ::testing::Values(EstadoBase::Inicial, EstadoBase::PrimerIngreso));

TEST_P(EsquemaLeidoServidor, MismoResultadoQueEnviandoTodo)
{
    QString motivo;
    auto leida = BaseDePrueba::crear(TipoBase::Servidor, &motivo, GetParam());
    auto enviada = BaseDePrueba::crear(TipoBase::Servidor, &motivo, GetParam());
    if (!leida || !enviada) {
        if (sin_servidor_debe_fallar())
            FAIL() << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
    Conexion a, b;
    ASSERT_TRUE(a.abrir(leida->parametros()));
    ASSERT_TRUE(b.abrir(enviada->parametros()));
    for (int vez = 0; vez < 2; ++vez) {
        EjecutorContado con_lectura(a, true);
        EjecutorContado sin_lectura(b, false);
        const ResultadoActualizacion r1 = correr_nomina(con_lectura);
        const ResultadoActualizacion r2 = correr_nomina(sin_lectura);
        mismo_resultado(r1, r2);
        EXPECT_EQ(diferencias(volcar_esquema(b).valor(), volcar_esquema(a).valor()), "");
        // An up-to-date company: most steps are not sent.
        if (vez == 1 || GetParam() == EstadoBase::PrimerIngreso) {
            EXPECT_LT(con_lectura.enviadas, r1.pasos / 2) << "vez " << vez;
        }
    }
    EXPECT_EQ(valor_unico(a, "select count(*) from menu").toInt(), valor_unico(b, "select count(*) from menu").toInt());
}
