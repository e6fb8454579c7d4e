// The generic code-and-description editor's tables on both kinds: the name
// the opener gives, lower-cased and checked; rows by description; a new
// row numbered by the database and its id handed back; the audit sentences;
// the import with the file's ids, after which new rows follow the highest.
#include <QTemporaryDir>
#include <algorithm>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "masters/tabla_maestra.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/textos_prueba.h"

// Checks one set of list, save, delete and import functions that serve several small catalogue
// tables. A TablaMaestra describes the table by its title, name and columns; it is built from a
// name, from a cost-centre key or by the kinship function, and then handed to each call. Id 0 asks
// for a new row and the returned id serves for the later update or deletion. The imports are built
// from the same description and run on small files written to a temporary folder.
class TablasMaestras : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    Contexto ctx() const { return contexto_de(sesion()); }
    // Gives the rows as "id=description" in the order of the list, so one comparison checks ids,
    // texts and order. A failed read marks the test as failed and gives an empty list.
    QStringList filas(const TablaMaestra& t)
    {
        QStringList r;
        const auto leidos = listar_tabla_maestra(c(), t);
        EXPECT_TRUE(leidos) << leidos.error().mensaje().toStdString();
        for (const FilaMaestra& f : leidos.valor_o({}))
            r << QStringLiteral("%1=%2").arg(f.id).arg(f.descripcion);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(TablasMaestras);

// A plain test, without the two database kinds: the description is worked out from the name alone.
TEST(TablaMaestra, NombreDelAbridor)
{
    // The title keeps the name as given, the table is its lower case, and the columns take its
    // first three letters: "Marca" gives marca, mar_id and mar_des, "Notas" gives not_des.
    const auto marca = tabla_maestra("Marca");
    ASSERT_TRUE(marca);
    EXPECT_EQ(marca->titulo, "Marca");
    EXPECT_EQ(marca->tabla, "marca");
    EXPECT_EQ(marca->columna_id, "mar_id");
    EXPECT_EQ(marca->columna_des, "mar_des");
    EXPECT_EQ(tabla_maestra("Notas")->columna_des, "not_des");
    // Refused names: empty, shorter than the three letters the columns need, or holding a
    // semicolon, blank or hyphen. The name becomes part of the SQL text as table and column names,
    // which cannot be bound as values.
    for (const char* malo : {"", "ab", "marca;drop table marca", "marca m", "Mar-ca"}) {
        const auto t = tabla_maestra(malo);
        ASSERT_FALSE(t) << malo;
        EXPECT_FALSE(t.error().mensaje().isEmpty()) << malo;
    }
}

TEST_P(TablasMaestras, MarcaGuardaYEliminaConSusAuditorias)
{
    const TablaMaestra t = *tabla_maestra("Marca");
    Resultado<qint64> r = guardar_fila_maestra(c(), ctx(), t, 0, "Toyota");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(*r, valor_unico(c(), "select mar_id from marca where mar_des='Toyota'").toLongLong());
    const qint64 toyota = *r;
    r = guardar_fila_maestra(c(), ctx(), t, 0, "Audi");
    ASSERT_TRUE(r.ok());
    // Numbers run on from the last row, so Audi follows Toyota directly; the list comparisons
    // below build on this.
    EXPECT_EQ(*r, toyota + 1);
    EXPECT_EQ(accion_guardado_maestra(0), "Registró");
    EXPECT_EQ(auditorias("Registró Marca Toyota"), 1);

    r = guardar_fila_maestra(c(), ctx(), t, toyota, "Lexus");
    ASSERT_TRUE(r.ok());
    // An update hands back the id it was given.
    EXPECT_EQ(*r, toyota);
    EXPECT_EQ(accion_guardado_maestra(toyota), "Modificó");
    // The sentence names the new description, not the Toyota it replaces.
    EXPECT_EQ(auditorias("Modificó Marca Lexus"), 1);
    // By description.
    EXPECT_EQ(filas(t), (QStringList{QString::number(toyota + 1) + "=Audi", QString::number(toyota) + "=Lexus"}));

    ASSERT_TRUE(eliminar_fila_maestra(c(), ctx(), t, toyota, "Lexus").ok());
    EXPECT_EQ(auditorias("Eliminó Marca Lexus"), 1);
    EXPECT_EQ(filas(t), (QStringList{QString::number(toyota + 1) + "=Audi"}));
    // A table the database does not know fails without harm.
    const Resultado<qint64> sin_tabla = guardar_fila_maestra(c(), ctx(), *tabla_maestra("Inexistente"), 0, "x");
    EXPECT_FALSE(sin_tabla.ok());
    EXPECT_TRUE(sin_tabla.error().mensaje().startsWith("Ha sucedido el siguiente error: "))
        << sin_tabla.error().mensaje().toStdString();
}

TEST_P(TablasMaestras, ImportaLosIdsDelArchivo)
{
    const TablaMaestra t = *tabla_maestra("Marca");
    QTemporaryDir dir;
    // A line holds the id and the description, parted by a semicolon.
    const QString ruta = archivo_de_prueba(dir.path(), "5;Ford\n9;Fiat\n0;Seat\n");
    const Importacion imp = importacion_tabla_maestra(t);
    EXPECT_EQ(imp.pregunta_cargar, "¿Desea cargar Marca?");
    EXPECT_EQ(imp.exito, "Proceso Realizado Con Éxito!!");
    // The last argument asks for the table to be emptied before the file is loaded; the later
    // calls with false keep the rows.
    const ResultadoImportacion r = cargar_archivo_importacion(c(), imp, ruta, false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    // A 0 is numbered by the database, after the highest id.
    EXPECT_EQ(filas(t), (QStringList{"9=Fiat", "5=Ford", "10=Seat"}));
    const Resultado<qint64> nueva = guardar_fila_maestra(c(), ctx(), t, 0, "Kia");
    ASSERT_TRUE(nueva);
    // The highest id is now Seat's 10, so the next one is 11.
    EXPECT_EQ(*nueva, 11);

    // An id already there undoes the whole file.
    const ResultadoImportacion otra = cargar_archivo_importacion(c(), imp, ruta, false, false);
    EXPECT_FALSE(otra.estado.ok());
    EXPECT_EQ(filas(t).size(), 4);
}

TEST_P(TablasMaestras, DepartamentosConSuCentroDeCosto)
{
    // Here the argument is a key, not the title: "dpto" brings its own title and a column for the
    // cost centre.
    const TablaMaestra t = *tabla_con_costo("dpto");
    EXPECT_EQ(t.titulo, "Departamento");
    EXPECT_EQ(t.columna_cc, "dpt_cc");
    ASSERT_TRUE(ejecutar_sql(c(), "insert into centro_costo (cc_id, descripcion) values (7,'Planta')"));
    Resultado<qint64> r = guardar_fila_costo(c(), ctx(), t, 0, " Ventas ", 7);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    const qint64 ventas = *r;
    EXPECT_EQ(valor_unico(c(), "select max(dpt_id) from dpto").toLongLong(), ventas);
    // Two blanks before Ventas: the audit sentence carries the description as typed, with its
    // outer blanks.
    EXPECT_EQ(auditorias("Registró Departamento  Ventas "), 1);
    // "(Seleccione)" leaves no centre: NULL, not an empty text.
    r = guardar_fila_costo(c(), ctx(), t, ventas, "Ventas", 0);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_TRUE(valor_unico(c(), "select dpt_cc from dpto where dpt_id=?", {ventas}).isNull());
    r = guardar_fila_costo(c(), ctx(), t, 0, "Compras", 7);
    ASSERT_TRUE(r.ok());
    const auto filas = *listar_tabla_maestra(c(), t);
    // Searched by description instead of position, so other departments in the starting database
    // do not matter.
    const auto compras =
        std::find_if(filas.begin(), filas.end(), [](const FilaMaestra& f) { return f.descripcion == "Compras"; });
    ASSERT_NE(compras, filas.end());
    EXPECT_EQ(compras->id, *r);
    EXPECT_EQ(compras->centro, 7);

    // Counted first because the test compares with this figure, not with a fixed number; the
    // refused saves below must leave it as it is.
    const qint64 antes = valor_unico(c(), "select count(*) from dpto").toLongLong();
    for (const char* vacia : {"", "   "})
        EXPECT_EQ(guardar_fila_costo(c(), ctx(), t, 0, vacia, 0).error().mensaje(),
                  "Debe especificar un nombre de departamento");
    // A row deleted meanwhile is not reported saved.
    EXPECT_FALSE(guardar_fila_costo(c(), ctx(), t, 999999, "Nadie", 0).ok());
    EXPECT_EQ(valor_unico(c(), "select count(*) from dpto").toLongLong(), antes);
}

TEST_P(TablasMaestras, ImportacionDeDepartamentosYEstados)
{
    QTemporaryDir dir;
    const TablaMaestra dpto = *tabla_con_costo("dpto");
    const Importacion imp = importacion_tabla_maestra(dpto);
    EXPECT_EQ(imp.pregunta_cargar, "¿Desea cargar Departamento?");
    ResultadoImportacion r =
        cargar_archivo_importacion(c(), imp, archivo_de_prueba(dir.path(), "70;Caja\n71;Almacén\n"), false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 2);
    // A duplicate id undoes the whole file, the delete with it.
    r = cargar_archivo_importacion(c(), imp, archivo_de_prueba(dir.path(), "72;Nuevo\n72;Repetido\n"), false, true);
    EXPECT_FALSE(r.estado.ok());
    EXPECT_EQ(valor_unico(c(), "select count(*) from dpto").toLongLong(), 2);
    EXPECT_EQ(valor_unico(c(), "select dpt_des from dpto where dpt_id=70").toString(), "Caja");
    // Without the delete, an id already there refuses the file.
    EXPECT_FALSE(cargar_archivo_importacion(c(), imp, archivo_de_prueba(dir.path(), "70;Otra caja\n"), false, false)
                     .estado.ok());

    // The states' delete takes their cities first.
    ASSERT_GT(valor_unico(c(), "select count(*) from ciudad").toLongLong(), 0);
    ASSERT_TRUE(ejecutar_sql(c(), "delete from zonas"));
    const Importacion estados = importacion_tabla_maestra(*tabla_con_costo("Estado"));
    EXPECT_EQ(estados.pregunta_cargar, "¿Desea cargar Estado?");
    r = cargar_archivo_importacion(c(), estados, archivo_de_prueba(dir.path(), "1;Zulia\n"), false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    // The file brings states alone, so no city is put back after the delete.
    EXPECT_EQ(valor_unico(c(), "select count(*) from ciudad").toLongLong(), 0);
    EXPECT_EQ(valor_unico(c(), "select est_des from estado").toString(), "Zulia");
}

TEST_P(TablasMaestras, Parentescos)
{
    // This table's columns, codpar and despar, do not follow the three-letter pattern, so it has a
    // function of its own for its description.
    const TablaMaestra t = tabla_parentescos();
    const Resultado<qint64> r = guardar_fila_maestra(c(), ctx(), t, 0, "Padrino");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(valor_unico(c(), "select despar from parentesco where codpar=?", {*r}).toString(), "Padrino");
    EXPECT_EQ(auditorias("Registró Parentesco Padrino"), 1);
    // Blanks alone are refused, with words that belong to this table.
    EXPECT_EQ(guardar_fila_maestra(c(), ctx(), t, 0, "  ").error().mensaje(), "Debe especificar un parentesco");
    ASSERT_TRUE(eliminar_fila_maestra(c(), ctx(), t, *r, "Padrino").ok());
    EXPECT_FALSE(valor_unico(c(), "select despar from parentesco where codpar=?", {*r}).isValid());
}

TEST_P(TablasMaestras, LaDescripcionSeRevisaContraSuColumna)
{
    const auto marca = tabla_maestra("Marca");
    ASSERT_TRUE(marca);
    // The shared text check gets the column's length and three callables: one saves a text as a
    // new row, one reads back what was stored, one counts the rows.
    probar_textos(
        es_servidor(), "Descripción", 255,
        [&](const QString& t) { return guardar_fila_maestra(c(), ctx(), *marca, 0, t); },
        [&] {
            // New rows are numbered after the highest id, so the highest one is the row just
            // saved.
            return valor_unico(c(), "select mar_des from marca where mar_id=(select max(mar_id) from marca)")
                .toString();
        },
        [&] { return valor_unico(c(), "select count(*) from marca").toLongLong(); });
}
