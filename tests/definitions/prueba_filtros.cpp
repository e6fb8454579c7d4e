// Concept filters: the text kept (numbers joined with ","), what the
// reports read back, the concepts a filter shows, and the saves refused.
#include "apoyo_definiciones.h"
#include "definitions/filtros.h"
#include "support/textos_prueba.h"

class Filtros : public PruebaDefiniciones {
protected:
    qint64 filtros() { return cuenta("select count(*) from trab_filtros"); }
    QString texto(int id) { return valor("select tf_filtro from trab_filtros where tf_id=?", {id}).toString(); }
};
TAZVEL_AMBOS_TIPOS(Filtros);

TEST_P(Filtros, GuardaYLosReportesLoLeen)
{
    // The numbers a report reads back from a filter.
    const auto numeros = [this](int id) {
        return numeros_filtro(c(), id).valor_o({-1});
    };
    Resultado<int> r = guardar_filtro(c(), 0, "Asignaciones", {"12", "15", "31"});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    ASSERT_GT(*r, 0);
    EXPECT_EQ(texto(*r), "12,15,31");
    EXPECT_EQ(numeros(*r), (std::vector<int>{12, 15, 31}));
    const auto lista = listar_filtros(c());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ((*lista)[0].id, *r);
    EXPECT_EQ((*lista)[0].descripcion, "Asignaciones");
    EXPECT_EQ((*lista)[0].filtro, "12,15,31");

    // Opening it: the concepts in its order (of two processes), a number no
    // concept has with an empty description.
    const auto abiertos = conceptos_de_filtro(c(), "12,31,9999");
    ASSERT_TRUE(abiertos);
    ASSERT_EQ(abiertos->size(), 3u);
    EXPECT_EQ((*abiertos)[0].numero, "12");
    EXPECT_EQ((*abiertos)[0].descripcion, "OTRAS ASIGNACIONES");
    EXPECT_EQ((*abiertos)[1].descripcion, "CANTIDAD HORAS EXTRAS NOCTURNAS");
    EXPECT_EQ((*abiertos)[2].numero, "9999");
    EXPECT_EQ((*abiertos)[2].descripcion, "");
    EXPECT_TRUE(conceptos_de_filtro(c(), "")->empty());

    // Saved again under its id: the description as typed, apostrophe and all.
    const int id = *r;
    r = guardar_filtro(c(), id, "Horas d'extra", {"31"});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(filtros(), 1);
    EXPECT_EQ(valor("select tf_descrip from trab_filtros where tf_id=?", {id}).toString(), "Horas d'extra");
    EXPECT_EQ(numeros(id), (std::vector<int>{31}));

    // A filter without description or concepts is kept too; its reports
    // find no concept in it.
    r = guardar_filtro(c(), 0, "", {});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(texto(*r), "");
    EXPECT_EQ(numeros(*r), std::vector<int>{});

    ASSERT_TRUE(eliminar_filtro(c(), id).ok());
    EXPECT_EQ(filtros(), 1);
    EXPECT_EQ(mensaje_de(numeros_filtro(c(), id)), QStringLiteral("No existe el filtro %1").arg(id));
}

TEST_P(Filtros, LoQueNoSeGuarda)
{
    ASSERT_TRUE(guardar_filtro(c(), 0, "Uno", {"1"}).ok());
    QStringList muchos;
    for (int i = 0; i < 70; ++i)
        muchos << QString::number(1000 + i);  // 70 numbers of 4 digits: 349 characters
    struct Caso {
        const char* nombre;
        int id;
        QString descripcion;
        QStringList numeros;
    } casos[] = {
        {"una pieza que no es número", 0, "X", {"12", "1) or (1=1"}},
        {"un número con blancos", 0, "X", {" 12"}},
        {"una pieza vacía", 0, "X", {"12", ""}},
        {"una lista que no cabe", 0, "X", muchos},
        {"una descripción que no cabe", 0, QString(101, QLatin1Char('d')), {"12"}},
        {"un filtro que ya no existe", 777, "X", {"12"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto r = guardar_filtro(c(), k.id, k.descripcion, k.numeros);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(mensaje_de(r).isEmpty());
    }
    EXPECT_EQ(filtros(), 1);
    EXPECT_EQ(valor("select tf_filtro from trab_filtros").toString(), "1");
}

TEST_P(Filtros, UnTextoAjenoNoLlegaAlReporte)
{
    // Rows written by other programs: the reports get numbers or nothing.
    sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('malo','12,1) or (1=1')");
    sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('vacío en medio','12,,15')");
    const auto lista = listar_filtros(c());
    ASSERT_TRUE(lista && lista->size() == 2u);
    for (const Filtro& f : *lista) {
        SCOPED_TRACE(f.descripcion.toStdString());
        const auto numeros = numeros_filtro(c(), f.id);
        EXPECT_FALSE(numeros.ok());
        EXPECT_FALSE(mensaje_de(numeros).isEmpty());
    }
    EXPECT_FALSE(numeros_filtro(c(), 12345).ok());
}

TEST_P(Filtros, LaDescripcionSeRevisaContraSuColumna)
{
    probar_textos(
        es_servidor(), "Descripción", 100, [&](const QString& t) { return guardar_filtro(c(), 0, t, {"12"}); },
        [&] {
            return valor("select tf_descrip from trab_filtros where tf_id=(select max(tf_id) from trab_filtros)")
                .toString();
        },
        [&] { return filtros(); });
}

TEST_P(Filtros, OtraEmpresaEnSuPropiaConexion)
{
    // A second company open beside the shared connection: the save, the
    // report's numbers and the concepts' descriptions go to the one given.
    QString motivo;
    auto base = BaseDePrueba::crear(GetParam(), &motivo, EstadoBase::PrimerIngreso);
    ASSERT_TRUE(base) << motivo.toStdString();
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base->parametros())) << otra.ultimo_error().toStdString();
    const int numero = valor_unico(otra, "select min(id_concepto_nomina) from trab_conceptos").toInt();
    ASSERT_TRUE(
        ejecutar_sql(otra, "update trab_conceptos set descripcion='DE LA OTRA' where id_concepto_nomina=?", {numero}));

    const auto r = guardar_filtro(otra, 0, "Ajeno", {QString::number(numero)});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(valor_unico(otra, "select count(*) from trab_filtros").toInt(), 1);
    EXPECT_EQ(filtros(), 0);
    EXPECT_EQ(numeros_filtro(otra, *r).valor_o({}), std::vector<int>{numero});
    EXPECT_FALSE(numeros_filtro(c(), *r).ok());
    const auto suyos = conceptos_de_filtro(otra, QString::number(numero));
    ASSERT_TRUE(suyos && suyos->size() == 1u);
    EXPECT_EQ((*suyos)[0].descripcion, "DE LA OTRA");
    const auto nuestros = conceptos_de_filtro(c(), QString::number(numero));
    ASSERT_TRUE(nuestros && nuestros->size() == 1u);
    EXPECT_NE((*nuestros)[0].descripcion, "DE LA OTRA");
    otra.cerrar();
}
