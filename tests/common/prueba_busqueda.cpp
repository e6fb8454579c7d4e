// The search service: its registered kinds, the rows' keys, the text of its
// items, the choice and contar_busqueda.
#include <QSettings>
#include <QTemporaryDir>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/dialecto.h"
#include "common/busqueda.h"
#include "support/base_prueba.h"

namespace {
void ajustes_de_prueba()
{
    static QTemporaryDir carpeta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta.path());
}

QStringList codigos(const std::vector<FilaBusqueda>& filas)
{
    QStringList r;
    for (const FilaBusqueda& f : filas)
        r << f.codigo + QLatin1Char('/') + f.tipo;
    return r;
}
}  // namespace

// A kind of the test's own over the users, keyed by code alone; it builds
// no statement for a blank text, and with every worker asked it lists the
// inactive users too.
constexpr int tipo_prueba = 90;
bool usuarios_por_codigo(const Dialecto& d, const QString& texto, bool todos, QString* sql, QVariantList* valores)
{
    if (texto.trimmed().isEmpty())
        return false;
    *sql = "select codigo, nombre as descripcion, 'xx' as tipo from vendedores where nombre like ?";
    *valores = {patron_busqueda(texto)};
    if (!todos) {
        *sql += " and activo=?";
        *valores << d.valor_verdadero;
    }
    *sql += " order by nombre";
    return true;
}

class Busqueda : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        ajustes_de_prueba();
        registrar_tipo_busqueda(tipo_prueba, usuarios_por_codigo);
        // Two users share a code under different letters.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into vendedores (tipo, codigo, nombre, activo) values "
                                 "('J','123','ANA CA',-1),('V','123','ANA',-1),('V','9','BEA',0)"));
    }
};
TAZVEL_AMBOS_TIPOS(Busqueda);

TEST_P(Busqueda, FilasPorTipo)
{
    struct Caso {
        int tipo;
        const char* texto;
        bool todos;
        QStringList esperado;
    };
    const Caso casos[] = {
        // Users by name, both letters of a shared code.
        {14, "", false, {"123/V", "123/J", "9/V"}},
        {14, "ana ca", false, {"123/J"}},
        {14, "9", false, {"9/V"}},
        // A quote in the text is searched for, not a broken statement.
        {14, "o'h", false, {}},
        // Keyed by code: the second user of code 123 is skipped.
        {tipo_prueba, "a", false, {"123/xx"}},
        {tipo_prueba, "a", true, {"123/xx", "9/xx"}},
        // No statement for the text, and a kind nobody registered.
        {tipo_prueba, "  ", true, {}},
        {-1, "", false, {}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(codigos(leido(filas_busqueda(c(), k.tipo, k.texto, k.todos))), k.esperado)
            << k.tipo << " " << k.texto;
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Busqueda, SentenciaQueFallaEsFallo)
{
    registrar_tipo_busqueda(91, [](const Dialecto&, const QString&, bool, QString* sql, QVariantList*) {
        *sql = "select codigo, nombre as descripcion, tipo from sin_tabla";
        return true;
    });
    const auto filas = filas_busqueda(c(), 91, "", false);
    ASSERT_FALSE(filas);
    EXPECT_FALSE(filas.error().mensaje().isEmpty());
}

TEST_P(Busqueda, TextoDelItemYEleccion)
{
    const FilaBusqueda caja{"42", "CAJA", "xx"};
    EXPECT_EQ(texto_fila_busqueda(caja, true), "00000042  -  CAJA");
    EXPECT_EQ(texto_fila_busqueda(caja, false), "CAJA");
    EXPECT_EQ(texto_fila_busqueda({"A-7", "CAJA CHICA", "xx"}, true), "A-7  -  CAJA CHICA");

    const EleccionBusqueda e = elegir_fila_busqueda({" 42 ", "CAJA", "xx"});
    EXPECT_EQ(e.codigo, "42");
    EXPECT_EQ(e.tipo, "xx");
}

TEST_P(Busqueda, ContarBusqueda)
{
    // By name: the code or nombre; by default the code or descripcion.
    EXPECT_EQ(leido(contar_busqueda(c(), "vendedores", "codigo", "zzz", true, false, false)), "");
    EXPECT_EQ(leido(contar_busqueda(c(), "vendedores", "codigo", "bea", true, false, false)), "9");
    EXPECT_EQ(leido(contar_busqueda(c(), "vendedores", "codigo", "ana", true, false, false)), "");
    EXPECT_FALSE(contar_busqueda(c(), "vendedores", "codigo", "bea", false, false, false));

    // A table's own condition, registered by its room.
    registrar_condicion_conteo(
        "VENDEDORES", [](const QString&, const QString&, bool, bool, bool, QString* condicion, QVariantList* valores) {
            *condicion += " and tipo=?";
            *valores << "J";
        });
    EXPECT_EQ(leido(contar_busqueda(c(), "vendedores", "codigo", "ana", true, false, false)), "123");
    registrar_condicion_conteo("vendedores", {});

    const auto nombre = contar_busqueda(c(), "plan_cuentas;", "codigo", "caja", false, false, false);
    ASSERT_FALSE(nombre);
    EXPECT_EQ(nombre.error().mensaje(), "Nombre de tabla o campo no válido: plan_cuentas;.codigo");
    EXPECT_FALSE(contar_busqueda(c(), "sin_tabla", "codigo", "caja", false, false, false));
}

TEST(BusquedaAjustes, TodosLosTrabajadoresRecordado)
{
    ajustes_de_prueba();
    guardar_todos_los_trabajadores(true);
    EXPECT_TRUE(todos_los_trabajadores());
    guardar_todos_los_trabajadores(false);
    EXPECT_FALSE(todos_los_trabajadores());
}
