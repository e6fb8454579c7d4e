// The parts of a worker's record kept in other tables, on both kinds: the
// additional fields and their values, the benefit-interest agreements, the
// additional accounts and the family members.
#include <gtest/gtest.h>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/textos_prueba.h"
#include "workers/convenios.h"
#include "workers/cuentas_trabajador.h"
#include "workers/datos_adicionales.h"
#include "workers/familiares.h"

namespace {

// Checks the worker data kept outside the trabajador table: additional fields, interest
// agreements, additional accounts and family members. Each test inserts the few workers it needs,
// calls the save, read and delete functions, and looks at the outcome through the readers or with
// plain SQL. The session user is set first because contexto_de(sesion()) hands the session to the
// calls that take a context. Tests that compare the full contents of a table delete its rows
// beforehand, so only what they write is counted.
class SatelitesTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override { sesion().usuario_actual = "CONTABLE"; }

    // Inserts one worker for each pair of id and cond_laboral. A failed insert leaves this helper
    // but not the calling test, which gtest still marks as failed.
    void trabajadores_satelite(std::initializer_list<std::pair<int, const char*>> filas)
    {
        for (const auto& [id, condicion] : filas)
            ASSERT_TRUE(ejecutar_sql(c(),
                                     "insert into trabajador (id_trabajador, nombre, cond_laboral, vendedor, "
                                     "instalador, cobrador, zurdo) values (?,'T',?,0,0,0,0)",
                                     {id, QString::fromLatin1(condicion)}));
    }

    // Turns each row into one string with its columns joined by a bar, as in "3|APRIMA|1|-1". Rows
    // keep the order of the query, so a query that gives several needs an order by to be compared.
    QStringList filas_texto(const QString& sql)
    {
        Consulta q(c(), sql);
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        QStringList r;
        while (q.siguiente()) {
            QStringList campos;
            for (int i = 0; i < q.columnas(); ++i)
                campos << q.texto(i);
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(SatelitesTrabajador);

TEST_P(SatelitesTrabajador, CampoNuevoEnTodosLosTrabajadoresYSuBorrado)
{
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_datos_adicionales"));
    // No worker: the field would not exist, so it is refused and says so.
    const auto vacio = guardar_campo_adicional(c(), contexto_de(sesion()), " prima ", "Prima", 1, true, true);
    ASSERT_FALSE(vacio.ok());
    EXPECT_TRUE(vacio.error().mensaje().startsWith("No hay trabajadores")) << vacio.error().mensaje().toStdString();
    // A refused creation leaves no audit entry. The audit text carries the code as it was typed,
    // spaces included, hence the double spaces.
    EXPECT_EQ(auditorias("Creo el campo Adicional  prima  Prima"), 0);

    // One worker is "Egresado" on purpose: a new field goes to every worker, whatever his
    // condition.
    trabajadores_satelite({{3, "Activo"}, {8, "Egresado"}});
    // The id is built from the typed code: " prima " is trimmed, put in capitals and given an A in
    // front, which makes APRIMA.
    const auto r = guardar_campo_adicional(c(), contexto_de(sesion()), " prima ", "Prima", 1, true, true);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_TRUE(r->nuevo);
    // The first flag of the save lands in the sueldo column, true as -1 and, in the change further
    // down, false as 0.
    EXPECT_EQ(filas_texto("select id_trabajador, id_adicional, tipo, sueldo from trab_datos_adicionales "
                          "order by id_trabajador"),
              QStringList({"3|APRIMA|1|-1", "8|APRIMA|1|-1"}));
    EXPECT_EQ(auditorias("Creo el campo Adicional  prima  Prima"), 1);

    // The same code again finds no row by "prima" and the insert meets the key.
    const auto otra = guardar_campo_adicional(c(), contexto_de(sesion()), "prima", "Otra", 2, false, true);
    ASSERT_FALSE(otra.ok());
    EXPECT_EQ(otra.error().mensaje(), "El campo adicional APRIMA ya existe");
    // Typing the id itself changes the field for everyone.
    const auto cambio = guardar_campo_adicional(c(), contexto_de(sesion()), "APRIMA", "Prima anual", 3, false, true);
    ASSERT_TRUE(cambio.ok()) << cambio.error().mensaje().toStdString();
    EXPECT_FALSE(cambio->nuevo);
    // A single distinct row shows that the change reached both workers alike.
    EXPECT_EQ(filas_texto("select distinct descripcion, tipo, sueldo from trab_datos_adicionales"),
              QStringList({"Prima anual|3|0"}));

    // A formula naming it as a whole word refuses the delete, naming the
    // concept; a longer name does not.
    const qint64 concepto = valor_unico(c(), "select min(id_concepto_nomina) from trab_conceptos").toLongLong();
    // The refusal quotes the concept's description, so it is read from the row whose formula this
    // test rewrites.
    const QString descripcion =
        valor_unico(c(), "select descripcion from trab_conceptos where id_concepto_nomina=?", {concepto}).toString();
    ASSERT_TRUE(
        ejecutar_sql(c(), "update trab_conceptos set formula='APRIMA2*2' where id_concepto_nomina=?", {concepto}));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo) values (20,'X',0,0,0,0)"));
    // Worker 20 was inserted after the field was created and has no row for it until this call,
    // which brings the rows to three.
    ASSERT_TRUE(crear_adicionales(c(), 20).ok());
    // Lower case and parentheses: the search for the id ignores case and takes a parenthesis as
    // the end of a word.
    ASSERT_TRUE(
        ejecutar_sql(c(), "update trab_conceptos set formula='(aprima)*2' where id_concepto_nomina=?", {concepto}));
    const auto negado = eliminar_campo_adicional(c(), "APRIMA");
    ASSERT_FALSE(negado.ok());
    EXPECT_EQ(negado.error().mensaje(),
              "El campo adicional no se puede eliminar porque se encuentra en los conceptos " + descripcion);
    // Workers 3, 8 and 20 still have their rows, so the refusal came before anything was deleted.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_datos_adicionales").toInt(), 3);

    // In APRIMA2 the id is only the beginning of a longer name, which does not count as a use, and
    // the delete goes through.
    ASSERT_TRUE(
        ejecutar_sql(c(), "update trab_conceptos set formula='APRIMA2*2' where id_concepto_nomina=?", {concepto}));
    const auto borrado = eliminar_campo_adicional(c(), "APRIMA");
    ASSERT_TRUE(borrado.ok()) << borrado.error().mensaje().toStdString();
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_datos_adicionales").toInt(), 0);
}

TEST_P(SatelitesTrabajador, ValoresDeCadaTipo)
{
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_datos_adicionales"));
    trabajadores_satelite({{3, "Activo"}, {4, "Activo"}});
    // With the A put in front, these codes become the ids AN, AT, AL and AF that the cases below
    // use.
    for (const auto& [codigo, tipo] : {std::pair{"N", 1}, std::pair{"T", 2}, std::pair{"L", 3}, std::pair{"F", 4}})
        ASSERT_TRUE(guardar_campo_adicional(c(), contexto_de(sesion()), codigo, codigo, tipo, false, true).ok());
    // A worker made later gets every field, and a second call adds nothing.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo) values (5,'N',0,0,0,0)"));
    ASSERT_TRUE(crear_adicionales(c(), 5).ok());
    ASSERT_TRUE(crear_adicionales(c(), 5).ok());
    // Four rows after two calls, not eight: fields the worker already has are skipped.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_datos_adicionales where id_trabajador=5").toInt(), 4);

    // One save and its outcome: hecho tells whether it must succeed, and mostrado what the reader
    // gives afterwards. For a refused save that is the value left by an earlier case.
    struct Caso {
        const char* id;
        const char* letra;
        const char* valor;
        QDate fecha;
        bool hecho;
        const char* mostrado;
    };
    // The cases run in order on worker 3 and build on one another. "1500.25" is stored and shown
    // as "1.500,25"; the empty text and "doce" are then refused, and the same "1.500,25" must
    // still be there.
    const Caso casos[] = {
        {"AN", "N", "1.234,5", {}, true, "1.234,5"},
        {"AN", "N", "1500.25", {}, true, "1.500,25"},
        {"AN", "N", "", {}, false, "1.500,25"},
        {"AN", "N", "doce", {}, false, "1.500,25"},
        {"AT", "T", "O'Higgins", {}, true, "O'Higgins"},
        {"AL", "L", "1", {}, true, "1"},
        {"AL", "L", "x", {}, false, "1"},
        {"AF", "F", "", QDate(2021, 2, 28), true, "28/02/2021"},
    };
    for (const Caso& k : casos) {
        const auto r = guardar_valor_adicional(c(), 3, k.id, k.letra, k.valor, k.fecha);
        EXPECT_EQ(r.ok(), k.hecho) << k.id << " " << k.valor << " "
                                   << (r.ok() ? std::string() : r.error().mensaje().toStdString());
        // Read after refused saves too, so a save that answered an error but wrote something would
        // be noticed.
        const auto valores = leer_valores_adicionales(c(), 3);
        ASSERT_TRUE(valores);
        // Still one row for each field: saving a value changes the existing row and adds none.
        ASSERT_EQ(valores->size(), 4u);
        for (const ValorAdicional& v : *valores) {
            if (v.id == k.id) {
                EXPECT_EQ(v.valor, k.mostrado) << k.id << " " << k.valor;
            }
        }
    }
    // The other worker's values are untouched.
    const auto otro = leer_valores_adicionales(c(), 4);
    ASSERT_TRUE(otro);
    // AF was created last and comes first, so the list does not follow the order of creation.
    EXPECT_EQ(otro->at(0).id, "AF");
    EXPECT_EQ(otro->at(0).letra, "F");
    // A value nobody has set may read as empty or as "0"; both count as untouched here.
    for (const ValorAdicional& v : *otro)
        EXPECT_TRUE(v.valor.isEmpty() || v.valor == "0") << v.id.toStdString() << v.valor.toStdString();
}

TEST_P(SatelitesTrabajador, ConveniosSaltanLoQueNoEsFecha)
{
    trabajadores_satelite({{3, "Activo"}});
    // Each entry is an id, a date and an interest, with id 0 for a new one. Of these four, "abc"
    // and the blank entry are skipped without an error, and the June one is stored with its empty
    // interest as 0.
    const auto guardados =
        guardar_convenios(c(), 3, {{0, "15/01/2021", "12,5"}, {0, "abc", "9"}, {0, "01/06/2021", ""}, {}});
    ASSERT_TRUE(guardados.ok()) << guardados.error().mensaje().toStdString();
    auto convenios = leer_convenios(c(), 3);
    ASSERT_TRUE(convenios);
    ASSERT_EQ(convenios->size(), 2u);
    EXPECT_EQ(convenios->at(0).fecha, QDate(2021, 1, 15));
    EXPECT_EQ(convenios->at(0).interes, 12.5_d);
    EXPECT_EQ(convenios->at(1).interes, Decimal());

    // A stored one whose date is emptied stays; another one changes.
    const int primero = convenios->at(0).id;
    const int segundo = convenios->at(1).id;
    ASSERT_TRUE(guardar_convenios(c(), 3, {{primero, "", "1"}, {segundo, "02/06/2021", "3,25"}}).ok());
    // An interest that is no number refuses the save, unlike a bad date, which is skipped. The
    // message starts with the date of the entry so the user can find it.
    const auto mucho = guardar_convenios(c(), 3, {{segundo, "02/06/2021", "mucho"}});
    ASSERT_FALSE(mucho.ok());
    EXPECT_TRUE(mucho.error().mensaje().startsWith("Interés del 02/06/2021: "))
        << mucho.error().mensaje().toStdString();
    convenios = leer_convenios(c(), 3);
    ASSERT_TRUE(convenios);
    ASSERT_EQ(convenios->size(), 2u);
    // Still 12.5: the 1 sent together with the empty date was dropped along with its entry.
    EXPECT_EQ(convenios->at(0).interes, 12.5_d);
    EXPECT_EQ(convenios->at(1).fecha, QDate(2021, 6, 2));
    EXPECT_EQ(convenios->at(1).interes, 3.25_d);

    // Id 0 is an entry never stored. Deleting it succeeds and removes nothing, so one of the two
    // agreements remains after the real delete below.
    ASSERT_TRUE(eliminar_convenio(c(), 0).ok());
    ASSERT_TRUE(eliminar_convenio(c(), primero).ok());
    convenios = leer_convenios(c(), 3);
    ASSERT_TRUE(convenios);
    EXPECT_EQ(convenios->size(), 1u);
}

TEST_P(SatelitesTrabajador, CuentaAdicionalNuevaYSuCopia)
{
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_cta"));
    ASSERT_TRUE(ejecutar_sql(c(), "delete from cta_adicional"));
    // These codes are removed first so that the insert below cannot meet accounts already in the
    // chart.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from plan_cuentas where codigo in ('2.1.09','2.1.10')"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, "
                             "haber, banco_caja, aju_inf) values ('2.1.09','Vacaciones por pagar',0,0,0,0,0,0),"
                             "('2.1.10','Otras',0,0,0,0,0,0)"));
    // The ids leave a gap on purpose: the next one must be 8, one more than the highest, and not
    // 3.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into cta_adicional (cta_id, cta_des, cta_cble) values (2,'Uno',''),"
                             "(7,'Siete','')"));
    // The copy to the workers reaches "Activo" and "Vacaciones"; "Egresado" is left out.
    trabajadores_satelite({{1, "Activo"}, {2, "Vacaciones"}, {3, "Egresado"}, {4, "Activo"}});
    // Worker 3 (not active) keeps his own accounts through any copy.
    const auto propias = guardar_cuentas_trabajador(c(), 3, {{7, "Siete", "2.1.10", ""}, {2, "Uno", "", ""}});
    // The entry for account 2 has no accounting code and leaves no row, which is why the listing
    // below shows worker 3 with account 7 alone.
    ASSERT_TRUE(propias.ok()) << propias.error().mensaje().toStdString();

    // Id 0 asks for a new account, and the flag copies its accounting code to the workers.
    const auto r = guardar_cuenta_adicional(c(), {0, "Vacaciones", "2.1.09"}, true);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(*r, 8);
    // A second copy replaces an account worker 4 was given since.
    ASSERT_TRUE(guardar_cuentas_trabajador(c(), 4, {{8, "", "2.1.10", ""}}).ok());
    ASSERT_TRUE(guardar_cuenta_adicional(c(), {8, "Vacaciones", "2.1.09"}, true).ok());
    // One row for each worker and account: the second copy turned worker 4's 2.1.10 into 2.1.09
    // instead of adding a second row.
    EXPECT_EQ(filas_texto("select trc_trab, trc_cta, trc_cble from trab_cta order by trc_trab, trc_cta"),
              QStringList({"1|8|2.1.09", "2|8|2.1.09", "3|7|2.1.10", "4|8|2.1.09"}));

    const auto cuentas = leer_cuentas_trabajador(c(), 3);
    ASSERT_TRUE(cuentas);
    // The reader gives an entry for each additional account (2, 7 and 8), whether or not the
    // worker has a code for it.
    ASSERT_EQ(cuentas->size(), 3u);
    EXPECT_EQ(cuentas->at(1).cta_id, 7);
    // The description is that of the accounting account 2.1.10, not "Siete", the name of the
    // additional account.
    EXPECT_EQ(cuentas->at(1).descripcion, "Otras");
    EXPECT_TRUE(cuentas->at(2).codigo.isEmpty());

    // Deleting the kind takes the workers' accounts with it; its id is given
    // again.
    ASSERT_TRUE(eliminar_cuenta_adicional(c(), 8).ok());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_cta where trc_cta=8").toInt(), 0);
    // With 8 deleted the highest id is 7 again, so the new account gets 8. A failed save would
    // give 0 here.
    EXPECT_EQ(guardar_cuenta_adicional(c(), {0, "Otra vez", ""}, true).valor_o(0), 8);
}

TEST_P(SatelitesTrabajador, FamiliaresYSuEdad)
{
    trabajadores_satelite({{3, "Activo"}, {4, "Activo"}});
    Familiar hija;
    hija.cedula = "30111222";
    hija.nombre = "Ana";
    hija.codpar = 0;
    // Born on 29 February, to test the birthday in years without that day.
    hija.fecha_nac = QDate(1988, 2, 29);
    hija.sexo = "F";
    // Only the value at the time of saving: the reader works the age out from the date it is
    // given, and below gives 36 for this same row.
    hija.edad = 33;
    const auto guardada_hija = guardar_familiares(c(), contexto_de(sesion()), 3, {hija});
    ASSERT_TRUE(guardada_hija.ok()) << guardada_hija.error().mensaje().toStdString();
    EXPECT_EQ(auditorias("Agregó Familiares 30111222 Ana"), 1);

    // 2022 less 1988 is 34, but on 28 February the birthday has not come and the age is 33. On 1
    // March it is 34, and on 29 February 2024 it is 36.
    for (const auto& [hoy, edad] :
         {std::pair{QDate(2022, 2, 28), 33}, std::pair{QDate(2022, 3, 1), 34}, std::pair{QDate(2024, 2, 29), 36}}) {
        const auto lista = leer_familiares(c(), 3, hoy);
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->size(), 1u);
        EXPECT_EQ(lista->at(0).edad, edad) << hoy.toString().toStdString();
        // Relationship code 0 reads as "N/A".
        EXPECT_EQ(lista->at(0).parentesco, "N/A");
    }

    // A change keeps the row; a member id of another worker is not taken.
    Familiar guardada = leer_familiares(c(), 3, QDate(2022, 1, 1))->at(0);
    guardada.codpar = 2;
    guardada.nombre = "Ana María";
    ASSERT_TRUE(guardar_familiares(c(), contexto_de(sesion()), 3, {guardada}).ok());
    ASSERT_TRUE(guardar_familiares(c(), contexto_de(sesion()), 4, {guardada}).ok());
    const auto lista = leer_familiares(c(), 3, QDate(2022, 1, 1));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ(lista->at(0).nombre, "Ana María");
    EXPECT_EQ(lista->at(0).parentesco, "MADRE");
    // Worker 4 got a row of his own: the member's id belonged to worker 3, whose row was neither
    // moved nor changed.
    EXPECT_EQ(leer_familiares(c(), 4, QDate(2022, 1, 1))->size(), 1u);

    // Id 0 was never stored: the delete succeeds with nothing to do and leaves no audit entry.
    ASSERT_TRUE(eliminar_familiar(c(), contexto_de(sesion()), 0, "Nadie").ok());
    EXPECT_EQ(auditorias("Eliminó Familiar Nadie"), 0);
    ASSERT_TRUE(eliminar_familiar(c(), contexto_de(sesion()), guardada.idaut, "Ana María").ok());
    EXPECT_EQ(auditorias("Eliminó Familiar Ana María"), 1);
    EXPECT_TRUE(leer_familiares(c(), 3, QDate(2022, 1, 1))->empty());

    ListaEnMemoria parentescos;
    ASSERT_TRUE(llenar_combo_parentesco(c(), parentescos).ok());
    // Checked with an assert because the lines below read the entry at index 1.
    ASSERT_GE(parentescos.cantidad(), 2);
    EXPECT_EQ(parentescos.texto(1), "MADRE");
    // Text and data go together: the entry that shows "MADRE" carries code 2, the one saved for
    // the member above.
    EXPECT_EQ(parentescos.dato(1).toInt(), 2);
}

// A member's name its column cannot hold as typed is refused naming the
// field and its width, never cut or changed, and no member is written.
TEST_P(SatelitesTrabajador, FamiliarConTextoQueSuColumnaNoGuarda)
{
    trabajadores_satelite({{3, "Activo"}});
    // probar_textos receives the field's label and width and three actions: save a member with the
    // given name, read the name stored last, and count the rows.
    probar_textos(
        es_servidor(), "Nombre del familiar", 150,
        [&](const QString& nombre) {
            // A valid member goes in front of the one under test. If the save wrote members one by
            // one and kept those before a refusal, Luis would remain and the row count would show
            // it.
            Familiar otro;
            otro.cedula = "30111223";
            otro.nombre = "Luis";
            otro.sexo = "M";
            Familiar f;
            f.cedula = "30111222";
            f.nombre = nombre;
            f.sexo = "F";
            return guardar_familiares(c(), contexto_de(sesion()), 3, {otro, f});
        },
        [&] {
            // Accepted names share this cédula, so the highest idaut picks the newest row.
            return valor_unico(c(), "select nomcli from autcliente where codcli='30111222' order by idaut desc")
                .toString();
        },
        [&] { return valor_unico(c(), "select count(*) from autcliente").toLongLong(); });
}

}  // namespace
