// Banks and payees: a new row's id from the database, renames and deletes
// under the rights of the menu code given, and the "code;description"
// import on the shared frame.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "apoyo_tesoreria.h"
#include "common/sesion.h"
#include "support/herramientas.h"
#include "treasury/bancos_beneficiarios.h"

namespace {

// Tests saving, deleting, listing and importing the bank and payee lists against a real database.
// The fixture signs in one user and writes that user's rights under this menu code, which the save
// and delete calls receive; the import calls take no menu code. Results are checked through the
// returned value or error, the rows left in the tables and the audit entries. A test that needs
// other rights calls derechos_listas again before acting.
const QString menu_prueba = QStringLiteral("02.001");

class BancosBeneficiarios : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        // The type and code joined here by a semicolon must match the tipo and codigo columns that
        // derechos_listas fills, or the rights row would not belong to this user.
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        derechos_listas(0, -1, -1);
    }
    // A right is granted with -1 and withheld with 0. Reading works the other way round: lectura
    // at -1 refuses saving and deleting even when both are granted. Incluir stays 0 throughout,
    // yet new rows are saved, so adding goes by modificar.
    void derechos_listas(int lectura, int modificar, int eliminar)
    {
        // Removing the old row first lets a test change rights midway and still have one row for
        // the menu.
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',?,0,?,?)",
            {lectura, modificar, eliminar});
    }
    // Gives the whole payee table as one text in id order, such as "5=CINCO,8=OCHO", and an empty
    // text when no rows are left, so one comparison shows both missing and extra rows.
    QString beneficiarios()
    {
        QStringList r;
        Consulta q(c(), "select benef_id, benef_descrip from beneficiarios order by benef_id");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0) + "=" + q.texto(1);
        return r.join(",");
    }
    // Loads the file's text into the payees, with or without its title
    // line and the delete first (the window's questions).
    ResultadoImportacion importar_beneficiarios(const QByteArray& contenido, bool con_titulo, bool borrar)
    {
        const QString ruta = archivo_de_prueba(dir_.path(), contenido);
        return cargar_archivo_importacion(c(), importacion_lista_tesoreria(ListaTesoreria::Beneficiarios), ruta,
                                          con_titulo, borrar);
    }
    // Holds the import files; the directory is removed along with the fixture object, so it must
    // outlive each load.
    QTemporaryDir dir_;
};
TAZVEL_AMBOS_TIPOS(BancosBeneficiarios);

TEST_P(BancosBeneficiarios, LaBaseDaElIdDeUnaFilaNueva)
{
    // A new company's banks count on from 7.
    const auto banco =
        guardar_lista_tesoreria(c(), contexto(), ListaTesoreria::Bancos, 0, "BANCO DEL SUR", menu_prueba);
    ASSERT_TRUE(banco.ok()) << banco.error().mensaje().toStdString();
    EXPECT_EQ(*banco, 7);
    EXPECT_EQ(fila_texto("select descripcion from bancos where id_banco=7"), "BANCO DEL SUR");
    EXPECT_EQ(auditorias("Registró Bancos/Cajas BANCO DEL SUR"), 1);

    // The row is put in with an explicit id of 40, and the next id given by the database must
    // follow it. Passing 0 as the id asks for a new row.
    sql("insert into beneficiarios (benef_id, benef_descrip) values (40,'UNO')");
    const auto benef = guardar_lista_tesoreria(c(), contexto(), ListaTesoreria::Beneficiarios, 0, "DOS", menu_prueba);
    ASSERT_TRUE(benef.ok());
    EXPECT_EQ(*benef, 41);

    // A rename by id; a row gone meanwhile is said.
    ASSERT_TRUE(
        guardar_lista_tesoreria(c(), contexto(), ListaTesoreria::Beneficiarios, 40, "UNO BIS", menu_prueba).ok());
    EXPECT_EQ(beneficiarios(), "40=UNO BIS,41=DOS");
    EXPECT_EQ(auditorias("Modificó Beneficiarios UNO BIS"), 1);
    // An id other than 0 is a rename, so a missing 99 gives an error and is not inserted as a new
    // payee.
    const auto ida = guardar_lista_tesoreria(c(), contexto(), ListaTesoreria::Beneficiarios, 99, "NADIE", menu_prueba);
    ASSERT_FALSE(ida.ok());
    EXPECT_EQ(ida.error().mensaje(), "El registro 99 ya no existe");

    const auto lista = listar_lista_tesoreria(c(), ListaTesoreria::Bancos);
    ASSERT_TRUE(lista);
    // The setup already holds one bank, so the list has two entries and the new one is at index 1.
    ASSERT_EQ(lista->size(), 2u);
    EXPECT_EQ(lista->at(1).id, 7);
    EXPECT_EQ(lista->at(1).descripcion, "BANCO DEL SUR");
}

TEST_P(BancosBeneficiarios, DerechosDeGuardarYEliminar)
{
    sql("insert into beneficiarios (benef_id, benef_descrip) values (5,'CINCO')");
    const QString sin_permiso = "No posee los suficientes permisos para realizar esta operación";
    for (const ListaTesoreria lista : {ListaTesoreria::Bancos, ListaTesoreria::Beneficiarios}) {
        // First every right is granted but lectura is -1, then lectura is 0 with modificar and
        // eliminar withheld. Either setting alone must refuse the save and the delete, for both
        // lists.
        derechos_listas(-1, -1, -1);
        EXPECT_EQ(guardar_lista_tesoreria(c(), contexto(), lista, 0, "X", menu_prueba).error().mensaje(), sin_permiso);
        EXPECT_EQ(eliminar_lista_tesoreria(c(), contexto(), lista, 5, "CINCO", menu_prueba).error().mensaje(),
                  sin_permiso);
        EXPECT_EQ(verificar_eliminacion_lista_tesoreria(c(), contexto(), menu_prueba).error().mensaje(), sin_permiso);
        derechos_listas(0, 0, 0);
        EXPECT_EQ(guardar_lista_tesoreria(c(), contexto(), lista, 0, "X", menu_prueba).error().mensaje(), sin_permiso);
        EXPECT_EQ(eliminar_lista_tesoreria(c(), contexto(), lista, 5, "CINCO", menu_prueba).error().mensaje(),
                  sin_permiso);
    }
    // The refusals come back as errors without asking the user anything, and leave the starting
    // bank and the payee in place.
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(valor_unico(c(), "select count(*) from bancos").toInt(), 1);
    EXPECT_EQ(beneficiarios(), "5=CINCO");

    // "(Nuevo)" deletes nothing.
    derechos_listas(0, -1, -1);
    EXPECT_TRUE(eliminar_lista_tesoreria(c(), contexto(), ListaTesoreria::Beneficiarios, 0, "", menu_prueba).ok());
    EXPECT_EQ(beneficiarios(), "5=CINCO");
    // This checks the right to delete without naming a row, so a caller can learn of a refusal
    // before putting the question to the user.
    EXPECT_TRUE(verificar_eliminacion_lista_tesoreria(c(), contexto(), menu_prueba).ok());
    EXPECT_EQ(pregunta_eliminar_lista_tesoreria(ListaTesoreria::Bancos), "¿Desea eliminar el Banco?");
    EXPECT_EQ(pregunta_eliminar_lista_tesoreria(ListaTesoreria::Beneficiarios), "¿Desea eliminar el Beneficiario?");
    EXPECT_TRUE(eliminar_lista_tesoreria(c(), contexto(), ListaTesoreria::Beneficiarios, 5, "CINCO", menu_prueba).ok());
    EXPECT_EQ(beneficiarios(), "");
    EXPECT_TRUE(avisos_->preguntas.empty());
    // The loop above tried to delete this same payee under both refused settings, so a count of
    // one shows that refused attempts leave no such audit entry.
    EXPECT_EQ(auditorias("Eliminó Beneficiarios CINCO"), 1);
}

TEST_P(BancosBeneficiarios, ImportarReemplazaOInsertaConElCodigoDelArchivo)
{
    sql("insert into beneficiarios (benef_id, benef_descrip) values (5,'CINCO'),(8,'OCHO')");
    // The title line is skipped and the third field of the next line is ignored. Code 5 exists and
    // has its name replaced, 120 is inserted, and 8 stays because the delete was not requested.
    const auto r = importar_beneficiarios("Codigo;Nombre\r\n5;QUINTO;extra\r\n120;CIENTO VEINTE\r\n", true, false);
    EXPECT_TRUE(r.estado.ok());
    EXPECT_EQ(beneficiarios(), "5=QUINTO,8=OCHO,120=CIENTO VEINTE");
    // What the windows' import frame asks and shows around the load.
    const Importacion i = importacion_lista_tesoreria(ListaTesoreria::Beneficiarios);
    EXPECT_EQ(i.pregunta_cargar, "¿Desea cargar los Beneficiarios?");
    EXPECT_TRUE(i.pregunta_titulo);
    EXPECT_EQ(i.pregunta_borrar, "¿Desea eliminar los Beneficiarios?");
    EXPECT_EQ(i.exito, "Proceso Realizado Con Éxito!!");
    // The load itself shows no message; the texts above are only data for the caller to display.
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(BancosBeneficiarios, UnaLineaMalaDeshaceTodoHastaElBorrado)
{
    sql("insert into beneficiarios (benef_id, benef_descrip) values (5,'CINCO'),(8,'OCHO')");
    struct Caso {
        const char* nombre;
        QByteArray contenido;
    };
    // Each file opens with a valid line, so 9 has to be undone as well when the later line fails.
    const Caso casos[] = {
        {"código que no es número", "9;NUEVE\nx;EQUIS\n"},
        {"línea en blanco", "9;NUEVE\n\n10;DIEZ\n"},
        {"un solo campo", "9;NUEVE\n10\n"},
    };
    for (const Caso& caso : casos) {
        // The delete is requested here, so the original payees return only if it shares the fate
        // of the failed lines. That also gives the next case the same two starting rows.
        const auto r = importar_beneficiarios(caso.contenido, false, true);
        EXPECT_FALSE(r.estado.ok()) << caso.nombre;
        // A bad line counts as a failure, which the result keeps apart from a load the user
        // cancelled.
        EXPECT_FALSE(r.cancelada) << caso.nombre;
        EXPECT_EQ(beneficiarios(), "5=CINCO,8=OCHO") << caso.nombre;
    }
}

TEST_P(BancosBeneficiarios, LosBancosNoSeBorranAlImportar)
{
    // The banks' import asks no delete question and keeps the banks it had.
    const Importacion bancos = importacion_lista_tesoreria(ListaTesoreria::Bancos);
    EXPECT_TRUE(bancos.pregunta_borrar.isEmpty());
    EXPECT_TRUE(bancos.pregunta_titulo);
    const QString ruta = archivo_de_prueba(dir_.path(), "1;CAJA CENTRAL\n20;BANCO VEINTE\n");
    const auto r = cargar_archivo_importacion(c(), bancos, ruta, false, false);
    EXPECT_TRUE(r.estado.ok());
    // Bank 1 was already there and is renamed, while 20 is added, which makes two rows. The lowest
    // description is BANCO VEINTE because it sorts before CAJA CENTRAL.
    EXPECT_EQ(fila_texto("select count(*), min(descripcion), max(id_banco) from bancos"), "2|BANCO VEINTE|20");
    EXPECT_EQ(fila_texto("select descripcion from bancos where id_banco=1"), "CAJA CENTRAL");
}

}  // namespace
