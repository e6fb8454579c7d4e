// Notes on both kinds: a desktop note saved, shared, marked as read and
// deleted, with its ids and its rows in one piece; and the dated notes on a
// worker.
#include "office/apoyo_notas.h"

#include <QStringList>

#include "support/rechazo.h"
#include "workers/notas_movimientos.h"

namespace {

// Exercises desktop notes, kept in cnotas with their sharing rows in ncomp, and workers' notes,
// kept in ren_notas. Saving a new desktop note also writes a sharing row for its author; sharing,
// marking as read and deleting then work on those rows. The desktop tests compare whole tables
// through notas() and compartidas(), so an extra or missing row fails just as a wrong value does.
// A worker's note is a single row, read back by its id_mov.
const QDate dia_nota(2024, 3, 7);

class NotasEscritorio : public PruebaNotas {};
TAZVEL_AMBOS_TIPOS(NotasEscritorio);

TEST_P(NotasEscritorio, NotaNuevaConSuFilaYSuTexto)
{
    // The first note of an empty table is 1, on its author's desktop.
    ASSERT_EQ(
        guardar_nota_escritorio(c(), 0, QStringLiteral("Llamar a O'Neill"), QStringLiteral("ana"), dia_nota).valor_o(0),
        1);
    // An id below zero makes a new note just as 0 does, and it takes the next number, 2.
    ASSERT_EQ(guardar_nota_escritorio(c(), -3, QStringLiteral("Otra"), QStringLiteral("luis"), dia_nota).valor_o(0), 2);
    // A change rewrites the text only.
    ASSERT_EQ(guardar_nota_escritorio(c(), 1, QStringLiteral("Llamar a O'Neill el lunes"), QStringLiteral("luis"),
                                      dia_nota.addDays(1))
                  .valor_o(0),
              1);
    EXPECT_EQ(notas(),
              (std::vector<Nota>{{1, "Llamar a O'Neill el lunes", "ana", dia_nota}, {2, "Otra", "luis", dia_nota}}));
    // The last value is 1 while the note is on that login's desktop. Luis's change of note 1 gave
    // him no sharing row for it.
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{1, "ana", 1}, {2, "luis", 1}}));

    const auto n = leer_nota_escritorio(c(), 1, QStringLiteral("ana"));
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->hallada);
    EXPECT_TRUE(n->propia);
    EXPECT_EQ(n->texto, "Llamar a O'Neill el lunes");
    // A note that does not exist is told by hallada, for an unknown id as for 0.
    EXPECT_FALSE(leer_nota_escritorio(c(), 9, QStringLiteral("ana")).valor_o({}).hallada);
    EXPECT_FALSE(leer_nota_escritorio(c(), 0, QStringLiteral("ana")).valor_o({}).hallada);

    // Too long a text is refused before anything is written.
    const auto largo =
        guardar_nota_escritorio(c(), 0, QString(1001, QLatin1Char('x')), QStringLiteral("ana"), dia_nota);
    // The text is one character over the limit. The count below stays at the two notes saved
    // before.
    ASSERT_FALSE(largo);
    EXPECT_EQ(largo.error().mensaje(), "El campo Nota admite 1000 caracteres");
    EXPECT_EQ(notas().size(), 2u);
}

TEST_P(NotasEscritorio, FalloEnLaFilaDelAutorNoDejaNada)
{
    // The trigger makes the insert of the author's sharing row fail. The note itself must then be
    // absent too, or it would be left on nobody's desktop.
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "ncomp"));
    EXPECT_FALSE(guardar_nota_escritorio(c(), 0, QStringLiteral("Nota"), QStringLiteral("ana"), dia_nota));
    EXPECT_TRUE(notas().empty());
    EXPECT_TRUE(compartidas().empty());
    // Once the failure is gone, the same note saves as a new one.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("drop trigger rechazo")));
    // The number is 1 again: the failed attempt used none up.
    EXPECT_EQ(guardar_nota_escritorio(c(), 0, QStringLiteral("Nota"), QStringLiteral("ana"), dia_nota).valor_o(0), 1);
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{1, "ana", 1}}));
}

TEST_P(NotasEscritorio, CompartirLeerYEliminar)
{
    // A note by "ANA": the login "ana" is its author.
    sql("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values (4,'Reunión','ANA','2024-03-01')");
    sql("insert into ncomp (nco_id, nco_usu) values (4,'ANA')");
    // The login and the stored author differ in case and still match.
    EXPECT_TRUE(leer_nota_escritorio(c(), 4, QStringLiteral("ana")).valor_o({}).propia);

    // The author is never offered.
    const auto usuarios = usuarios_nota(c(), 4, QStringLiteral("ana"));
    ASSERT_TRUE(usuarios);
    QStringList logins;
    for (const UsuarioNota& u : *usuarios) {
        logins << u.login;
        EXPECT_FALSE(u.compartida);
    }
    EXPECT_TRUE(logins.contains("luis") && logins.contains("beto"));
    EXPECT_FALSE(logins.contains("ana", Qt::CaseInsensitive));

    ASSERT_TRUE(compartir_nota(c(), 4, QStringLiteral("luis"), true));
    ASSERT_TRUE(compartir_nota(c(), 4, QStringLiteral("luis"), true));  // twice: one row
    ASSERT_TRUE(compartir_nota(c(), 4, QStringLiteral("beto"), true));
    // A login that is not offered counts as not shared, and so does a failed query. That is why
    // the positive checks matter as much as the negative ones.
    const auto compartida_con = [this](const char* login) {
        for (const UsuarioNota& u : usuarios_nota(c(), 4, QStringLiteral("ana")).valor_o({}))
            if (u.login == QString::fromUtf8(login))
                return u.compartida;
        return false;
    };
    EXPECT_TRUE(compartida_con("luis"));
    auto luis = leer_nota_escritorio(c(), 4, QStringLiteral("luis")).valor_o({});
    // Luis can read the note through his sharing row but does not own it, and it starts unread.
    EXPECT_FALSE(luis.propia);
    EXPECT_FALSE(luis.leida);
    EXPECT_EQ(luis.texto, "Reunión");

    // "Leído" takes it off luis's desktop only; cleared, it comes back.
    ASSERT_TRUE(marcar_nota_leida(c(), 4, QStringLiteral("luis"), true));
    // Marking as read turns the value from 1 to 0 and keeps the row, so the note is still shared
    // with luis. Sharing it twice left one row for him.
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{4, "ANA", 1}, {4, "beto", 1}, {4, "luis", 0}}));
    EXPECT_TRUE(leer_nota_escritorio(c(), 4, QStringLiteral("luis")).valor_o({}).leida);
    EXPECT_TRUE(compartida_con("luis"));
    ASSERT_TRUE(marcar_nota_leida(c(), 4, QStringLiteral("luis"), false));
    // Clearing a mark that is already clear is a success too, although nothing changes.
    ASSERT_TRUE(marcar_nota_leida(c(), 4, QStringLiteral("luis"), false));
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{4, "ANA", 1}, {4, "beto", 1}, {4, "luis", 1}}));

    // Withdrawing the note removes beto's row, unlike the read mark, which keeps it.
    ASSERT_TRUE(compartir_nota(c(), 4, QStringLiteral("beto"), false));
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{4, "ANA", 1}, {4, "luis", 1}}));

    // Deleting takes the note and every sharing row.
    sql("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values (5,'Otra','luis','2024-03-01')");
    sql("insert into ncomp (nco_id, nco_usu) values (5,'luis')");
    // Note 5 and its row are there to show that the deletion goes by note id: luis has a row in
    // both notes, and the one for note 5 must survive.
    ASSERT_TRUE(eliminar_nota_escritorio(c(), 4));
    EXPECT_EQ(notas(), (std::vector<Nota>{{5, "Otra", "luis", QDate(2024, 3, 1)}}));
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{5, "luis", 1}}));
    // luis's row of note 5 does not share note 4 with him.
    EXPECT_FALSE(compartida_con("luis"));
}

TEST_P(NotasEscritorio, UnaNotaNuevaNoSeComparteNiSeElimina)
{
    struct Caso {
        const char* nombre;
        Resultado<void> r;
        const char* mensaje;
    };
    // The three calls run while the vector is built, before the first check, so the empty table
    // below answers for them together.
    for (const Caso& k : std::vector<Caso>{
             {"eliminar", eliminar_nota_escritorio(c(), 0), "No hay información que eliminar"},
             {"compartir", compartir_nota(c(), 0, QStringLiteral("luis"), true), "Debe guardar la nota para continuar"},
             {"leído", marcar_nota_leida(c(), 0, QStringLiteral("luis"), true), "Debe guardar la nota para continuar"},
         }) {
        SCOPED_TRACE(k.nombre);
        ASSERT_FALSE(k.r);
        EXPECT_EQ(k.r.error().mensaje(), QString::fromUtf8(k.mensaje));
    }
    EXPECT_TRUE(compartidas().empty());
}

class NotasTrabajador : public PruebaNotas {};
TAZVEL_AMBOS_TIPOS(NotasTrabajador);

TEST_P(NotasTrabajador, NuevaYCambiada)
{
    sql("insert into ren_notas (fecha, observacion, id_nota, id_trab) values ('2024-03-01','Antes',1,7)");
    const QString observacion = QStringLiteral("Llamado de atención a O'Neill");
    // Id 0 makes a new note, for worker 7 with motive 2. The row inserted above is dated 1 March,
    // so this one, of 7 March, must come first in the list.
    const auto id = guardar_nota_trabajador(c(), 0, 7, 2, dia_nota, observacion);
    ASSERT_TRUE(id) << id.error().mensaje().toStdString();
    EXPECT_EQ(nota_trabajador(*id), (FilaNota{dia_nota, observacion, 2, "NULL", "NULL", 7}));
    // The latest date lists first.
    const auto lista = notas_trabajador(c(), 7);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 2u);
    EXPECT_EQ(lista->front().id_mov, *id);
    EXPECT_EQ(lista->front().motivo, "Felicitación");

    const auto leida = leer_nota_trabajador(c(), *id);
    ASSERT_TRUE(leida);
    EXPECT_TRUE(leida->hallada);
    EXPECT_EQ(leida->id_motivo, 2);
    EXPECT_EQ(leida->fecha, dia_nota);
    EXPECT_EQ(leida->observacion, observacion);

    // A change rewrites date, observation and motive only.
    sql("update ren_notas set id_trab=8 where id_mov=?", {*id});
    // The row was moved to worker 8 by SQL, and 7 is passed here. The 8 expected below shows that
    // a change leaves the worker alone.
    ASSERT_EQ(guardar_nota_trabajador(c(), *id, 7, 1, QDate(2024, 2, 1), QStringLiteral("Otra")).valor_o(0), *id);
    EXPECT_EQ(nota_trabajador(*id), (FilaNota{QDate(2024, 2, 1), "Otra", 1, "NULL", "NULL", 8}));

    // Without a worker: NULL.
    const auto sin = guardar_nota_trabajador(c(), 0, 0, 1, dia_nota, QStringLiteral("x"));
    ASSERT_TRUE(sin);
    EXPECT_EQ(nota_trabajador(*sin).trabajador, 0);
    EXPECT_FALSE(leer_nota_trabajador(c(), 0).valor_o({}).hallada);
}

TEST_P(NotasTrabajador, Rechazos)
{
    struct Caso {
        int motivo;
        QString observacion;
        const char* mensaje;
    };
    // Zero and negative motives get the same refusal. The observation of 256 characters is one
    // over the limit and has a valid motive, so that the length is what gets reported.
    for (const Caso& k : std::vector<Caso>{
             {0, QStringLiteral("x"), "Debe especificar un motivo"},
             {-1, QStringLiteral("x"), "Debe especificar un motivo"},
             {1, QString(256, QLatin1Char('x')), "El campo Observación admite 255 caracteres"},
         }) {
        SCOPED_TRACE(k.mensaje);
        const auto r = guardar_nota_trabajador(c(), 0, 7, k.motivo, dia_nota, k.observacion);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.mensaje));
    }
    Consulta q(c(), QStringLiteral("select count(*) from ren_notas"));
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    // None of the refused saves left a row.
    EXPECT_EQ(q.entero(0), 0);
}

}  // namespace
