// Classifications on both kinds: the caption and amount by class code, the
// rows of one code with their amounts, the rights a save and a delete ask,
// and the import that replaces one code's rows.
#include <QTemporaryDir>

#include "apoyo_catalogos.h"
#include "common/permisos.h"
#include "masters/clasificaciones.h"
#include "support/herramientas.h"

// Helpers for the rows of one class code: tabla gives the table description that the save, delete,
// list and import calls take, and filas_clasificacion reads back what they left. All codes share
// the clasificacion table, so the tests compare one code's rows with another's to see that an
// operation stays within its own.
class Clasificaciones : public PruebaCatalogos {
protected:
    // Takes numeric codes alone, as the result is dereferenced directly; "siete" gives no table.
    TablaClasificacion tabla(const char* codigo) { return *tabla_clasificacion("Clasificacion", codigo); }
    QStringList filas_clasificacion(const TablaClasificacion& t)
    {
        QStringList r;
        const auto leidas = listar_clasificacion(c(), t);
        EXPECT_TRUE(leidas) << leidas.error().mensaje().toStdString();
        // A failed read has already been recorded by the EXPECT above, and the empty fallback lets
        // the helper end with no rows. Amounts are written with two decimals, so 0 reads as
        // "0.00".
        for (const FilaClasificacion& f : leidas.valor_o({}))
            r << QStringLiteral("%1=%2/%3").arg(f.id).arg(f.descripcion, f.monto.texto_sql(2));
        return r;
    }
    qint64 cuantas() { return valor_unico(c(), "select count(*) from clasificacion").toLongLong(); }
};
TAZVEL_AMBOS_TIPOS(Clasificaciones);

TEST(Clasificacion, TituloYMontoPorCodigo)
{
    // The code is matched as text, not as a number: "04" and "05" have the captions of "4" and
    // "5", but "07" is not Parroquia and falls to the general caption, with an amount.
    const struct {
        const char* codigo;
        const char* titulo;
        bool con_monto;
    } casos[] = {
        {"2", "Tipo de Tarea", false}, {"4", "Sucursal", false},      {"04", "Sucursal", false},
        {"5", "Compromiso", false},    {"05", "Compromiso", false},   {"6", "Municipio", false},
        {"7", "Parroquia", false},     {"07", "Clasificación", true}, {"8", "Conceptos", false},
        {"1", "Clasificación", true},
    };
    for (const auto& k : casos) {
        // Starts as the opposite of the expected value, so a function that never wrote through the
        // pointer would fail every case.
        bool con_monto = !k.con_monto;
        EXPECT_EQ(titulo_clasificacion(k.codigo, &con_monto), k.titulo) << k.codigo;
        EXPECT_EQ(con_monto, k.con_monto) << k.codigo;
    }
    const auto t = tabla_clasificacion("Clasificacion", "7");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tabla.tabla, "clasificacion");
    // The amount column is named even for code 7, whose caption comes without an amount.
    EXPECT_EQ(t->columna_mto, "cla_mto");
    EXPECT_EQ(t->codigo, 7);
    EXPECT_FALSE(tabla_clasificacion("Clasificacion", "siete"));
    // The table name must be a plain name: one that brings a condition with it is refused.
    EXPECT_FALSE(tabla_clasificacion("clasificacion where 1=1", "7"));
}

TEST_P(Clasificaciones, CadaCodigoConSusFilasYMontos)
{
    const TablaClasificacion parroquias = tabla("7");
    const TablaClasificacion otras = tabla("1");
    // Id 0 asks for a new row, and the result carries the id it was given; the query below finds
    // the same id by description.
    Resultado<qint64> r = guardar_clasificacion(c(), ctx(), menu(), parroquias, 0, "San José", 0);
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    const qint64 san_jose = *r;
    EXPECT_EQ(valor_unico(c(), "select cla_id from clasificacion where cla_des='San José'").toLongLong(), san_jose);
    r = guardar_clasificacion(c(), ctx(), menu(), otras, 0, "Repuestos", 12.5_d);
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    const qint64 repuestos = *r;
    // The audit text uses the caption of the class code, so the same kind of save reads Parroquia
    // for 7 and Clasificación for 1.
    EXPECT_EQ(auditorias("Registró Parroquia San José"), 1);
    EXPECT_EQ(auditorias("Registró Clasificación Repuestos"), 1);

    // A change keeps the row's class code.
    r = guardar_clasificacion(c(), ctx(), menu(), otras, repuestos, "Repuestos usados", 99.99_d);
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    EXPECT_EQ(*r, repuestos);
    EXPECT_EQ(auditorias("Modificó Clasificación Repuestos usados"), 1);
    // The change made under code 1 left the row of code 7 as it was.
    EXPECT_EQ(filas_clasificacion(parroquias), QStringList{QString::number(san_jose) + "=San José/0.00"});
    EXPECT_EQ(filas_clasificacion(otras), QStringList{QString::number(repuestos) + "=Repuestos usados/99.99"});

    EXPECT_EQ(guardar_clasificacion(c(), ctx(), menu(), parroquias, 0, "   ", 0).error().mensaje(),
              "Debe especificar una descripción");
    // Still the two rows saved above: the blank description added none.
    EXPECT_EQ(cuantas(), 2);
}

TEST_P(Clasificaciones, GuardarYEliminarPidenSusDerechos)
{
    const TablaClasificacion t = tabla("6");
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into clasificacion (cla_id, cla_des, cla_cod, cla_mto) values (50,'Sucre',6,0)"));
    // A right is granted with -1 and denied with 0, except that lectura at -1 means read only and
    // blocks both actions.
    const struct {
        int lectura, modificar, eliminar;
        bool guarda, elimina;
    } casos[] = {
        {0, 0, -1, false, true},     // a new row needs modificar, not incluir
        {-1, -1, -1, false, false},  // read only, whatever the rest
        {0, -1, 0, true, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.lectura << k.modificar << k.eliminar);
        derechos(k.lectura, k.modificar, k.eliminar);
        // Read again on each pass, because the last case does save a row.
        const qint64 antes = cuantas();
        const Resultado<qint64> r = guardar_clasificacion(c(), ctx(), menu(), t, 0, "Bolívar", 0);
        EXPECT_EQ(r.ok(), k.guarda);
        EXPECT_EQ(cuantas(), antes + (k.guarda ? 1 : 0));
        EXPECT_EQ(r ? QString() : r.error().mensaje(), k.guarda ? QString() : aviso_sin_permiso());
        const Resultado<void> derecho = verificar_eliminacion_clasificacion(c(), ctx(), menu());
        EXPECT_EQ(derecho ? QString() : derecho.error().mensaje(), k.elimina ? QString() : aviso_sin_permiso());
        // The delete is tried only where it must be refused, to show that it checks the right by
        // itself; row 50 thus outlives the loop for the permitted delete at the end.
        if (!k.elimina) {
            const Resultado<void> e = eliminar_clasificacion(c(), ctx(), menu(), t, 50, "Sucre");
            EXPECT_EQ(e ? QString() : e.error().mensaje(), aviso_sin_permiso());
        }
    }
    // None of these calls asked the user to confirm.
    EXPECT_TRUE(avisos_->preguntas.empty());
    derechos(0, 0, -1);
    EXPECT_TRUE(eliminar_clasificacion(c(), ctx(), menu(), t, 50, "Sucre"));
    EXPECT_EQ(auditorias("Eliminó Municipio Sucre"), 1);
}

TEST_P(Clasificaciones, ImportaLasFilasDeSuCodigo)
{
    // One row of code 6 and one of code 7, so that a delete reaching beyond its code would show.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into clasificacion (cla_id, cla_des, cla_cod, cla_mto) values "
                             "(100,'Libertador',6,0),(101,'Vieja',7,0)"));
    const TablaClasificacion t = tabla("7");
    QTemporaryDir dir;
    const Importacion imp = importacion_clasificacion(t);
    EXPECT_EQ(imp.pregunta_cargar, "¿Desea cargar Clasificacion?");
    // The lines bring an id and a description; the class code comes from t, and the third field of
    // the second line is ignored. The last two arguments say that there is no title line and that
    // the old rows are deleted first.
    ResultadoImportacion r =
        cargar_archivo_importacion(c(), imp, archivo_de_prueba(dir.path(), "200;Uno\n201;Dos;x\n"), false, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 2);
    // The delete took the rows of code 7 alone.
    EXPECT_EQ(filas_clasificacion(t), (QStringList{"200=Uno/0.00", "201=Dos/0.00"}));
    EXPECT_EQ(filas_clasificacion(tabla("6")), QStringList{"100=Libertador/0.00"});

    // Ids are shared by every code: 100 refuses the file, the delete undone.
    r = cargar_archivo_importacion(c(), imp, archivo_de_prueba(dir.path(), "300;Tres\n100;Choque\n"), false, true);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(filas_clasificacion(t), (QStringList{"200=Uno/0.00", "201=Dos/0.00"}));
}
