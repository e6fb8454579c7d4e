// The upgrade runner (with a scripted database) and the payroll upgrade on
// both kinds.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>

#include "bd/consulta.h"
#include "common/registro.h"
#include "schema/upgrade/actualizacion.h"
#include "schema/upgrade/permisos.h"
#include "support/volcado.h"
#include "support/base_prueba.h"

namespace {

// Answers statements from a script: a statement matching a pattern in
// `fallan` fails with the given error; queries answer the rows given.
class EjecutorGuion : public Ejecutor {
public:
    TipoBase tipo() const override { return TipoBase::Servidor; }
    Hecho ejecutar(const QString& sql, const QVariantList& valores) override
    {
        // Puts each bound value in place of the first mark still left, so the log and the patterns
        // see one complete statement. Values go in bare, without quotes; one that contained a
        // question mark would itself take the next value.
        QString texto = sql;
        for (const QVariant& v : valores)
            texto.replace(texto.indexOf('?'), 1, v.toString());
        // Logged before the patterns are tried, so failed statements appear in the list too.
        ejecutadas << texto;
        // The first matching pattern decides. Matching is a search within the text, which is why
        // the scripts anchor their patterns with ^ and $.
        for (const auto& [patron, e] : fallan) {
            if (QRegularExpression(patron).match(texto).hasMatch())
                return Fallo::base_datos(e.texto).con_codigo(e.codigo);
        }
        return {};
    }
    Resultado<std::vector<FilaConsulta>> consultar(const QString& sql, const QVariantList&) override
    {
        consultas << sql;
        auto it = respuestas.find(sql);
        // An unscripted query fails as a missing table, while one scripted with no rows succeeds
        // empty. The lookup steps need both cases, and the key has to equal the query's text
        // exactly.
        if (it == respuestas.end())
            return Fallo::base_datos("Table doesn't exist").con_codigo("1146");
        return it->second;
    }
    bool iniciar() override { return true; }
    bool confirmar() override { return true; }
    // Goes into the same list as the statements, so an unexpected rollback would break the
    // comparison with the expected ones.
    void deshacer() override { ejecutadas << "ROLLBACK"; }

    std::vector<std::pair<QString, ErrorSql>> fallan;
    std::map<QString, std::vector<FilaConsulta>> respuestas;
    QStringList ejecutadas, consultas;
};

// Names and values pair up by position, so both lists need the same length and order.
FilaConsulta fila(QStringList cols, QVariantList vals)
{
    return {cols, vals};
}

// Reads steps from a literal under the origin name "prueba", which later prefixes the failure
// details. A text that cannot be read fails the test but returns no steps, so the caller never
// touches a missing value.
std::vector<Paso> leer(const char* texto)
{
    auto p = leer_pasos(QString::fromUtf8(texto), "prueba");
    EXPECT_TRUE(p) << p.error().mensaje().toStdString();
    return p ? std::move(p).valor() : std::vector<Paso>();
}

}  // namespace

TEST(Actualizador, DisparadorSeguimientoBucleYConsulta)
{
    EjecutorGuion e;
    // Chosen to cover both kinds of failure: 1060 and 1062 count as expected in an upgrade, 1054
    // does not.
    e.fallan = {{"^falla$", {"1060", "Duplicate column name"}},
                {"^seguimiento 1$", {"1054", "Unknown column"}},
                {"^update t set x=2 where id=2$", {"1062", "Duplicate entry"}}};
    e.respuestas["select id, x from t order by id"] = {fila({"id", "x"}, {1, 10}), fila({"id", "x"}, {2, 20}),
                                                       fila({"id", "x"}, {3, 30})};
    e.respuestas["select 1 from vacia"] = {};
    Actualizador a(e);
    // A trigger that fails skips its follow-ups, so "nunca" is missing from the log. A failed
    // follow-up or loop row does not stop those after it: "seguimiento 2" and the update of row 3
    // still run. A lookup runs its body when its query fails and also when it finds no rows.
    a.correr(leer(R"(
        trigger
          sql falla
        then
          sql nunca
        end
        trigger
          sql crea
        then
          sql seguimiento 1
          sql seguimiento 2
        end
        loop select id, x from t order by id
          sql update t set x={id} where id={id}
        end
        lookup select 1 from no_se_puede_leer
          sql por consulta fallida
        end
        lookup select 1 from vacia
          sql por consulta sin filas
        end
        sql final
    )"));
    const QStringList esperadas = {"falla",
                                   "crea",
                                   "seguimiento 1",
                                   "seguimiento 2",
                                   "update t set x=1 where id=1",
                                   "update t set x=2 where id=2",
                                   "update t set x=3 where id=3",
                                   "por consulta fallida",
                                   "por consulta sin filas",
                                   "final"};
    EXPECT_EQ(e.ejecutadas, esperadas);
    const ResultadoActualizacion& r = a.resultado();
    EXPECT_EQ(r.fallidos, 4);     // duplicate column, unknown column, duplicate entry, unreadable lookup
    EXPECT_EQ(r.inesperados, 2);  // unknown column, missing table
    // Only the unexpected failures leave a detail, here two of the four.
    ASSERT_EQ(r.detalles.size(), 2);
    EXPECT_TRUE(r.detalles[0].startsWith("prueba:")) << r.detalles[0].toStdString();
}

TEST(Actualizador, ValoresDelProgramaVanLigados)
{
    EjecutorGuion e;
    e.respuestas["select nombre from t"] = {fila({"nombre"}, {"O'Brien"})};
    // The fixed date makes {@hoy} and {@fin_mes} predictable; February 2024 also tests the leap
    // year, ending on the 29th.
    Actualizador a(e, QDate(2024, 2, 10));
    a.correr(leer(R"(
        loop select nombre from t
          sql insert into u values ({nombre}, {@valor_verdadero}, {@hoy}, {@fin_mes})
        end
    )"));
    // The apostrophe needs no escaping because the name arrives as a bound value. It reads bare
    // here since the scripted database writes values in without quotes.
    EXPECT_EQ(e.ejecutadas, QStringList{"insert into u values (O'Brien, -1, 2024-02-10, 2024-02-29)"});
}

TEST(Actualizador, ArchivosDePasosLegibles)
{
    for (const QString& s : secciones_nomina() + secciones_suite()) {
        QFile f(":/schema/upgrade/" + s + ".pasos");
        if (!f.exists())
            continue;  // a section still to come
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto pasos = leer_pasos(QString::fromUtf8(f.readAll()), s);
        ASSERT_TRUE(pasos) << pasos.error().mensaje().toStdString();
        // A file that reads without error but holds no steps is a failure as well.
        EXPECT_FALSE(pasos->empty()) << s.toStdString();
    }
}

TEST(Menu, Catalogos)
{
    struct Caso {
        const char* script;
        size_t filas;
        int grupos;
    } casos[] = {{"nomina", 303, 40}, {"suite", 313, 41}};
    for (const Caso& k : casos) {
        const auto filas = catalogo_menu(k.script);
        EXPECT_EQ(filas.size(), k.filas) << k.script;
        // Counts the rows whose principal is -1, the mark of a group; each comparison adds 0 or 1.
        int grupos = 0;
        for (const FilaMenu& f : filas)
            grupos += f.principal == -1;
        EXPECT_EQ(grupos, k.grupos) << k.script;
    }
    // Returns the position together with the row, so that order can be checked as well as content.
    // A code that is not found gives -1 and a default row, so its fields mean nothing.
    auto buscar = [](const char* script, const QString& codigo) -> std::pair<int, FilaMenu> {
        const auto filas = catalogo_menu(script);
        for (size_t i = 0; i < filas.size(); ++i)
            if (filas[i].codigo == codigo)
                return {static_cast<int>(i), filas[i]};
        return {-1, {}};
    };
    // The same code is an ordinary row in one catalogue and a group in the other, so neither can
    // stand in for the other.
    EXPECT_EQ(buscar("nomina", "05.009.001").second.principal, 0);
    EXPECT_EQ(buscar("suite", "05.009.001").second.principal, -1);
    EXPECT_EQ(buscar("nomina", "03.015").first, -1);
    // In the suite "03.015" and "03.016" stand right after "03.002".
    EXPECT_EQ(buscar("suite", "03.015").first, buscar("suite", "03.002").first + 1);
    EXPECT_EQ(buscar("suite", "04.019").first, buscar("suite", "04.003").first + 1);
    EXPECT_EQ(buscar("nomina", "79.599.430").second.descripcion, "Pre-Nómina");
    // Texts are compared exactly, so the trailing space is part of the expected value.
    EXPECT_EQ(buscar("nomina", "11.004").second.descripcion, "Configuración ");
    EXPECT_EQ(buscar("nomina", "01.004").second.descripcion, "Contabilizar Autom ticamente");
    EXPECT_EQ(buscar("suite", "06.014").second.principal, 0);
}

// The log line of a run: the steps run and those that failed as expected;
// a warning only for unexpected failures, one for each.
TEST(AnotarActualizacion, SoloLoInesperadoAdvierte)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("tazvel.log");
    ASSERT_TRUE(instalar_registro(ruta));
    ResultadoActualizacion r;
    r.pasos = 320;
    r.fallidos = 48;
    anotar_actualizacion(QStringLiteral("nómina de PWS ACME"), r);
    // The same result is reused with one more failure, an unexpected one. The log subtracts it, 49
    // - 1 = 48, so the information line comes out the same as in the first run.
    r.fallidos = 49;
    r.inesperados = 1;
    r.detalles << QStringLiteral("nomina_3.pasos:12: tabla bloqueada");
    anotar_actualizacion(QStringLiteral("nómina de PWS ACME"), r);
    // Gives messages back to Qt's default handler before the file is read, so that nothing logged
    // later goes to a file in the temporary folder.
    qInstallMessageHandler(nullptr);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lineas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // Cuts the first 20 characters, which change with every run and could not be compared.
    for (QString& l : lineas)
        l = l.mid(20);  // the date and time
    // The first run leaves one line. The second leaves three: the same information, a warning with
    // the number of unexpected failures and a warning with the detail of the one that occurred.
    EXPECT_EQ(lineas, (QStringList{
                          "tazvel.esquema información: actualización nómina de PWS ACME: 320 pasos ejecutados, 48 "
                          "ya estaban aplicados (fallo esperado)",
                          "tazvel.esquema información: actualización nómina de PWS ACME: 320 pasos ejecutados, 48 "
                          "ya estaban aplicados (fallo esperado)",
                          "tazvel.esquema advertencia: actualización nómina de PWS ACME: 1 pasos fallaron sin "
                          "esperarlo",
                          "tazvel.esquema advertencia: actualización nómina de PWS ACME: nomina_3.pasos:12: tabla "
                          "bloqueada",
                      }));
}
