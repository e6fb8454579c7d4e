// The machine catalogue on both kinds: saved as typed (no brand is NULL,
// paths and apostrophes as given), the rights of the machinery item
// whatever item is current, and the import of a semicolon file.
#include <QTemporaryDir>

#include "common/importacion.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "office/apoyo_mantenimiento.h"
#include "office/maquinaria.h"
#include "support/herramientas.h"
#include "support/resultados.h"

// Drives saving, listing, deleting and importing of machines through the connection c() and the
// context ctx(), then reads the result back through the listing or with direct SQL. The fixture
// adds a builder for unsaved machines and a shortcut that reduces the catalogue to its codes, so
// one comparison covers which rows exist and their order. Later steps of a test count on the rows
// that earlier steps left, so they cannot be reordered freely. Rights are switched between calls,
// and the next call has to obey the new ones.
class Maquinarias : public PruebaMantenimiento {
protected:
    // The id keeps its default, and guardar_maquinaria inserts such a record; a test that wants a
    // change sets the id itself. A brand of 0 means none.
    Maquina maquina(const char* codigo, const char* descripcion, int marca = 0)
    {
        Maquina m;
        m.codigo = QString::fromUtf8(codigo);
        m.descripcion = QString::fromUtf8(descripcion);
        m.marca = marca;
        return m;
    }
    // A failed listing comes out as an empty list. The comparisons here expect at least one code,
    // so such a failure still shows.
    QStringList codigos()
    {
        QStringList r;
        for (const Maquina& m : listar_maquinarias(c()).valor_o({}))
            r << m.codigo;
        return r;
    }
    // Made anew for each test, and removed with its files when the fixture is destroyed.
    QTemporaryDir carpeta;
};
TAZVEL_AMBOS_TIPOS(Maquinarias);

TEST_P(Maquinarias, GuardarListarYEliminar)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into marca (mar_id, mar_des) values (3,'Acme'),(5,'Bosch')"));
    ListaEnMemoria marcas;
    cargar_marcas(c(), marcas);
    EXPECT_EQ(marcas.textos(), QStringList({"(Seleccione)", "Acme", "Bosch"}));
    // Position 0 is "(Seleccione)", so a freshly loaded list has no brand chosen.
    EXPECT_EQ(marcas.indice(), 0);

    Maquina torno = maquina("T-01", "Torno de D'Amico");
    torno.caracteristica = QStringLiteral("Paralelo");
    torno.ficha = QStringLiteral("FT-9");
    torno.ruta_ficha = QStringLiteral("/home/ana/fichas/torno 1.pdf");
    // The literal holds single backslashes. Like the apostrophe in the description, they are
    // characters that could be lost or break the statement if a value were pasted into SQL text.
    torno.ruta_imagen = QStringLiteral("C:\\Fotos\\torno.jpg");
    const auto id = guardar_maquinaria(c(), ctx(), torno);
    ASSERT_TRUE(id.ok()) << mensaje_de(id).toStdString();
    const auto fresa = guardar_maquinaria(c(), ctx(), maquina("F-02", "Fresa", 5));
    ASSERT_TRUE(fresa.ok()) << mensaje_de(fresa).toStdString();
    EXPECT_GT(*fresa, *id);
    // No brand: NULL.
    EXPECT_TRUE(valor_unico(c(), "select maq_mar from maquinaria where maq_id=?", {*id}).isNull());

    auto lista = listar_maquinarias(c());
    ASSERT_TRUE(lista.ok());
    // Asserted, not just expected, because at(0) and at(1) below need both rows. T-01 comes before
    // F-02, so the order is not that of the codes.
    ASSERT_EQ(lista->size(), 2u);
    const Maquina& t = lista->at(0);
    EXPECT_EQ(t.id, *id);
    EXPECT_EQ(t.descripcion, "Torno de D'Amico");
    EXPECT_EQ(t.marca, 0);
    EXPECT_EQ(t.caracteristica, "Paralelo");
    EXPECT_EQ(t.ficha, "FT-9");
    EXPECT_EQ(t.ruta_ficha, "/home/ana/fichas/torno 1.pdf");
    EXPECT_EQ(t.ruta_imagen, "C:\\Fotos\\torno.jpg");  // single backslashes, as chosen
    EXPECT_EQ(lista->at(1).marca, 5);

    // A change keeps the id; the brand taken away is NULL again.
    Maquina cambio = lista->at(1);
    cambio.marca = 0;
    cambio.descripcion = QStringLiteral("Fresa CNC");
    // Getting the same id back, with still two codes in the list, shows that the row was updated
    // and no third one added.
    EXPECT_EQ(opcional(guardar_maquinaria(c(), ctx(), cambio)), std::optional<qint64>(*fresa));
    EXPECT_TRUE(valor_unico(c(), "select maq_mar from maquinaria where maq_id=?", {*fresa}).isNull());
    EXPECT_EQ(codigos(), QStringList({"T-01", "F-02"}));

    // Refused before anything is written; only the empty text is missing.
    const struct {
        Maquina m;
        const char* mensaje;
    } casos[] = {
        {maquina("", "Prensa"), "Debe especificar un código de maquinaria"},
        {maquina("P-1", ""), "Debe especificar una descripción de la maquinaria"},
        {maquina(QByteArray(51, 'x').constData(), "Prensa"), "El campo Código admite 50 caracteres"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(mensaje_de(guardar_maquinaria(c(), ctx(), k.m)), QString::fromUtf8(k.mensaje));
    // A single blank passes as code and as description: the check does not trim. This row stays
    // and turns up in the last list of the test.
    EXPECT_TRUE(guardar_maquinaria(c(), ctx(), maquina(" ", " ")).ok());

    // Nothing loaded: nothing to delete.
    EXPECT_EQ(opcional(verificar_eliminacion_maquinaria(c(), ctx(), 0)), std::optional<bool>(false));
    // Id 0 is a success that removes nothing. The final list lacks T-01 alone, which the next call
    // deletes by its real id.
    ASSERT_TRUE(eliminar_maquinaria(c(), ctx(), 0).ok());
    ASSERT_TRUE(eliminar_maquinaria(c(), ctx(), *id).ok());
    EXPECT_EQ(codigos(), QStringList({"F-02", " "}));
}

TEST_P(Maquinarias, DerechosDelItemMaquinarias)
{
    // A failed save becomes 0 here, which the next assertion catches.
    const qint64 id = guardar_maquinaria(c(), ctx(), maquina("T-01", "Torno")).valor_o(0);
    ASSERT_GT(id, 0);
    // Every right on another item changes nothing.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='79.599.431'"));
    // In these columns -1 grants a right and 0 withholds it. Item 79.599.431 gets the rights to
    // add, change and delete, while the machinery item, 09.001.001, is the one that must decide.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                             "eliminar) values ('79.599.431','V','000000000',0,-1,-1,-1)"));
    const struct {
        int lectura, modificar, eliminar;
        bool guarda, elimina;
    } casos[] = {
        {-1, -1, -1, false, false},  // "Solo Lectura" refuses whatever else is granted
        {0, -1, 0, true, false},
        {0, 0, -1, false, true},
    };
    // For example, {0, -1, 0} lets the save and the import check pass and refuses the deletion;
    // {0, 0, -1} does the reverse. An empty message stands for success.
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.lectura << k.modificar << k.eliminar);
        derechos_maquinaria(k.lectura, k.modificar, k.eliminar);
        Maquina m = maquina("T-01", "Torno");
        m.id = id;
        EXPECT_EQ(mensaje_de(guardar_maquinaria(c(), ctx(), m)), k.guarda ? QString() : aviso_sin_permiso());
        EXPECT_EQ(mensaje_de(verificar_importacion_maquinarias(c(), ctx())),
                  k.guarda ? QString() : aviso_sin_permiso());
        EXPECT_EQ(mensaje_de(verificar_eliminacion_maquinaria(c(), ctx(), id)),
                  k.elimina ? QString() : aviso_sin_permiso());
        // The deletion is tried just where it must be refused. Where it is allowed, it would take
        // away T-01, which the last comparison still expects.
        if (!k.elimina) {
            EXPECT_EQ(mensaje_de(eliminar_maquinaria(c(), ctx(), id)), aviso_sin_permiso());
        }
    }
    EXPECT_EQ(aviso_sin_permiso(), "No posee los suficientes permisos para realizar esta operación");
    ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='09.001.001'"));
    // With no row for the item the answer is the same as with the right withheld, and T-02 never
    // reaches the table.
    EXPECT_EQ(mensaje_de(guardar_maquinaria(c(), ctx(), maquina("T-02", "Torno"))), aviso_sin_permiso());
    EXPECT_EQ(codigos(), QStringList({"T-01"}));
}

TEST_P(Maquinarias, ImportarArchivo)
{
    // A machine from before the import, to tell a load that adds from one that empties the table
    // first.
    ASSERT_TRUE(guardar_maquinaria(c(), ctx(), maquina("V-01", "Vieja")).ok());
    const Importacion i = importacion_maquinarias(ctx());
    EXPECT_EQ(texto_campos_importacion(i),
              "El archivo a migrar debe tener lo siguiente:\nCódigo\nDescripción\nMarca\nCaracteristica\n");
    EXPECT_EQ(i.pregunta_cargar, "¿Desea cargar las maquinarias?");
    EXPECT_EQ(i.pregunta_borrar, "¿Desea eliminar las maquinarias existentes?");
    EXPECT_EQ(i.exito, "Proceso Realizado Con Éxito!!");

    // A title line, an empty brand (NULL), an apostrophe, a field more.
    const QString bueno = archivo_de_prueba(carpeta.path(),
                                            "Codigo;Descripcion;Marca;Caracteristica\n"
                                            "T-01;Torno;;Paralelo\n"
                                            "F-02;Fresa D'Amico;3;CNC;sobra\n");
    // The first flag skips the title line, the second empties the table before loading. With true
    // and false, V-01 stays and the two data lines are added after it; the fifth field, "sobra",
    // is dropped.
    ResultadoImportacion r = cargar_archivo_importacion(c(), i, bueno, true, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 2);
    EXPECT_EQ(codigos(), QStringList({"V-01", "T-01", "F-02"}));
    EXPECT_TRUE(valor_unico(c(), "select maq_mar from maquinaria where maq_cod='T-01'").isNull());
    EXPECT_EQ(valor_unico(c(), "select maq_mar from maquinaria where maq_cod='F-02'").toInt(), 3);
    EXPECT_EQ(valor_unico(c(), "select maq_des from maquinaria where maq_cod='F-02'").toString(), "Fresa D'Amico");

    // Bad lines undo the whole file, the emptying included, and are named.
    const QString malo = archivo_de_prueba(carpeta.path(),
                                           "X-01;Prensa;;Hidraulica\n"
                                           "X-02;Sierra;4\n"
                                           "X-03;Taladro;Acme;Banco\n");
    r = cargar_archivo_importacion(c(), i, malo, false, true);
    ASSERT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 2u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(r.rechazadas[1].numero, 3);
    EXPECT_EQ(r.rechazadas[1].motivo, "La marca «Acme» no es un número");
    EXPECT_NE(describir_fallo_importacion(r).indexOf("X-02;Sierra;4"), -1);
    EXPECT_EQ(codigos(), QStringList({"V-01", "T-01", "F-02"}));

    // The emptying asks the right to delete: refused, nothing changes.
    derechos_maquinaria(0, -1, 0);
    const QString uno = archivo_de_prueba(carpeta.path(), "N-01;Nueva;;\n");
    // The Importacion is the one built at the start of the test, before the rights changed, so the
    // rights are looked up when the file is loaded.
    r = cargar_archivo_importacion(c(), i, uno, false, true);
    ASSERT_FALSE(r.estado.ok());
    EXPECT_EQ(describir_fallo_importacion(r), "No se importó ninguna línea del archivo.\n" + aviso_sin_permiso());
    EXPECT_EQ(codigos(), QStringList({"V-01", "T-01", "F-02"}));
    derechos_maquinaria(0, -1, -1);
    r = cargar_archivo_importacion(c(), i, uno, false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    // V-01, T-01 and F-02 went with the emptying, and the line with empty brand and characteristic
    // was accepted.
    EXPECT_EQ(codigos(), QStringList({"N-01"}));
}
