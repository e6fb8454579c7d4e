// The agenda's core on both kinds: the code vocabulary, entries kept by their
// owner, assignment to users, closing and releasing a date for every holder,
// and the next occurrence of a repeating entry.
#include "office/apoyo_agenda.h"
#include "support/textos_prueba.h"

namespace {

// These tests drive the agenda's core through its public calls and compare the rows left in the
// database with expected ones. Two plain tests cover the pure functions that name codes and
// compute dates; the database tests save an entry, hand it to users as occurrences, close or
// release a date, and read the occurrences back in order of date and then user. Each step works on
// the rows left by the one before, so the statements of a database test can't be reordered. Today
// is this fixed date, passed in as an argument, so the expected dates don't depend on the clock.
const QDate hoy(2024, 3, 7);

// The same number is looked up in three separate vocabularies. A code outside the type list falls
// back to "Tarea", while an unknown category or frequency gives an empty text. Code 5 shows that
// the lists differ in length: it is still a category, "Viajes", but no longer a frequency.
TEST(VocabularioAgenda, TextosDeLosCodigos)
{
    struct Caso {
        int codigo;
        const char* tipo;
        const char* categoria;
        const char* frecuencia;
    };
    for (const Caso& k : std::vector<Caso>{{0, "Tarea", "Ninguna", "Una Sola Vez"},
                                           {1, "Obligaciones", "Importante", "Dia"},
                                           {2, "Cita", "Negocios", "Semana"},
                                           {3, "Tarea", "Personal", "Quincena"},
                                           {4, "Tarea", "Debe Hacerse", "Mes"},
                                           {5, "Tarea", "Viajes", ""},
                                           {6, "Tarea", "", ""},
                                           {-1, "Tarea", "", ""}}) {
        SCOPED_TRACE(k.codigo);
        EXPECT_EQ(nombre_tipo_agenda(k.codigo), QString::fromUtf8(k.tipo));
        EXPECT_EQ(nombre_categoria_agenda(k.codigo), QString::fromUtf8(k.categoria));
        EXPECT_EQ(nombre_frecuencia_agenda(k.codigo), QString::fromUtf8(k.frecuencia));
    }
}

// Daily, weekly and monthly steps count from the latest occurrence, and the start's day plays no
// part: a start on the 1st still takes 15 December to 15 January. A monthly step into a missing
// day spills into the next month instead of stopping at its end, so 31 January gives "31
// February", which is 2 March in 2024 and 3 March in 2023. A single entry and the unknown code 5
// give an invalid date, meaning that nothing follows.
TEST(SiguienteFechaAgenda, PorRepeticion)
{
    struct Caso {
        int repeticion;
        QDate inicio, ultima, siguiente;
    };
    const QDate d(2024, 1, 1);
    for (const Caso& k : std::vector<Caso>{
             {cada_dia, d, QDate(2024, 3, 10), QDate(2024, 3, 11)},
             {cada_semana, d, QDate(2024, 2, 28), QDate(2024, 3, 6)},
             {cada_mes, d, QDate(2024, 3, 31), QDate(2024, 5, 1)},
             {cada_mes, d, QDate(2024, 5, 31), QDate(2024, 7, 1)},
             {cada_mes, d, QDate(2024, 1, 31), QDate(2024, 3, 2)},
             {cada_mes, d, QDate(2023, 1, 31), QDate(2023, 3, 3)},
             {cada_mes, d, QDate(2024, 12, 15), QDate(2025, 1, 15)},
             // Half a month: on the start's day, 15 days on; else the next
             // date on that day.
             {cada_quincena, QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 3, 16)},
             {cada_quincena, QDate(2024, 3, 1), QDate(2024, 3, 16), QDate(2024, 4, 1)},
             {cada_quincena, QDate(2024, 1, 10), QDate(2024, 1, 25), QDate(2024, 2, 10)},
             {cada_quincena, QDate(2024, 1, 10), QDate(2024, 2, 3), QDate(2024, 2, 10)},
             // On the 31st: a shorter month's last day stands for it.
             {cada_quincena, QDate(2024, 1, 31), QDate(2024, 1, 31), QDate(2024, 2, 15)},
             {cada_quincena, QDate(2024, 1, 31), QDate(2024, 2, 15), QDate(2024, 2, 29)},
             {cada_quincena, QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 15)},
             {cada_quincena, QDate(2024, 1, 31), QDate(2024, 3, 15), QDate(2024, 3, 31)},
             {una_sola_vez, d, QDate(2024, 3, 1), QDate()},
             {5, d, QDate(2024, 3, 1), QDate()},
         }) {
        // The cases share one assertion, so the trace tells which date and repetition failed.
        SCOPED_TRACE(k.ultima.toString(Qt::ISODate).toStdString() + " rep " + std::to_string(k.repeticion));
        EXPECT_EQ(siguiente_fecha_agenda(k.repeticion, k.inicio, k.ultima), k.siguiente);
    }
}

// The arguments are the repetition, the entry's start and reminder, the latest occurrence and its
// reminder, and the new date. In the half-month case the latest reminder, 13 March, lies 3 days
// before the 16th, so the one for 1 April falls on 29 March.
TEST(SiguienteFechaAgenda, Recordatorio)
{
    const QDate inicio(2024, 3, 1);
    // No reminder on the entry: none.
    EXPECT_EQ(
        siguiente_recordatorio_agenda(cada_semana, inicio, QDate(), inicio, QDate(2024, 2, 27), QDate(2024, 3, 8)),
        QDate());
    // It keeps its distance from its occurrence.
    EXPECT_EQ(siguiente_recordatorio_agenda(cada_quincena, inicio, QDate(2024, 2, 27), QDate(2024, 3, 16),
                                            QDate(2024, 3, 13), QDate(2024, 4, 1)),
              QDate(2024, 3, 29));
    // A month step moves it a month.
    EXPECT_EQ(siguiente_recordatorio_agenda(cada_mes, inicio, QDate(2024, 2, 27), QDate(2024, 3, 31),
                                            QDate(2024, 3, 29), QDate(2024, 5, 1)),
              QDate(2024, 4, 29));
    // The latest occurrence has none: the entry's distance (start less
    // reminder, 3 days) before the new date.
    EXPECT_EQ(siguiente_recordatorio_agenda(cada_semana, inicio, QDate(2024, 2, 27), QDate(2024, 3, 8), QDate(),
                                            QDate(2024, 3, 15)),
              QDate(2024, 3, 12));
}

class Agenda : public PruebaAgenda {};
TAZVEL_AMBOS_TIPOS(Agenda);

// Follows one row through its refusals, its insert and its update, then checks whose list it
// appears in.
TEST_P(Agenda, EntradasDelDuenoYLoQueSeGuarda)
{
    // The empty entry lacks both topic and start, so this also fixes the order of the checks: the
    // topic is reported first.
    EntradaAgenda e;
    EXPECT_EQ(guardar_agenda(c(), e, "ana").error().mensaje(), "Debe especificar un tema");
    e.tema = QStringLiteral("Pagar IVSS");
    EXPECT_EQ(guardar_agenda(c(), e, "ana").error().mensaje(), "Debe seleccionar la fecha de inicio");
    e.inicio = QDate(2024, 3, 1);
    const auto id = guardar_agenda(c(), e, "ana");
    ASSERT_TRUE(id) << id.error().mensaje().toStdString();

    // This query is run again after the second save, so both reads look at the same columns of the
    // same row.
    Consulta q(c(), "select age_tip, age_rec, age_cad, age_sta, age_usu, age_not from agenda where age_id=?");
    ASSERT_TRUE(q.ejecutar({*id}) && q.siguiente());
    EXPECT_EQ(q.entero(0), 0);
    // A reminder or expiry date that was not given is stored as null.
    EXPECT_TRUE(q.es_nulo(1));
    EXPECT_TRUE(q.es_nulo(2));
    EXPECT_EQ(q.texto(3), "ACTIVO");

    // Another user saves it again: he becomes its owner, the status stays.
    sql("update agenda set age_sta='OTRO' where age_id=?", {*id});
    // With the id set, the same call updates the row instead of adding one.
    e.id = *id;
    // Type 3 has no name of its own and reads as "Tarea", yet the column keeps the number as
    // given.
    e.tipo = 3;
    e.recordatorio = QDate(2024, 2, 28);
    ASSERT_TRUE(guardar_agenda(c(), e, "beto"));
    ASSERT_TRUE(q.ejecutar({*id}) && q.siguiente());
    EXPECT_EQ(q.entero(0), 3);
    EXPECT_EQ(q.fecha(1), QDate(2024, 2, 28));
    EXPECT_EQ(q.texto(3), "OTRO");
    EXPECT_EQ(q.texto(4), "beto");

    // Only the owner's, newest start first.
    const int vieja = entrada(0, QDate(2024, 1, 5));
    const int nueva = entrada(0, QDate(2024, 4, 5));
    const auto lista = agendas_del_usuario(c(), "ana");
    ASSERT_TRUE(lista);
    // Two and not three: the entry saved first now belongs to beto and has left ana's list.
    ASSERT_EQ(lista->size(), 2u);
    EXPECT_EQ((*lista)[0].id, nueva);
    EXPECT_EQ((*lista)[1].id, vieja);
    EXPECT_TRUE(agendas_del_usuario(c(), "carla")->empty());
}

// An assignment copies the entry's start and reminder into a row for the user. Later changes to
// the entry therefore don't touch the rows already handed out, and a removal deletes that user's
// rows alone.
TEST_P(Agenda, AsignarYQuitarUsuarios)
{
    const QDate inicio(2024, 3, 1), aviso(2024, 2, 27);
    const int id = entrada(cada_semana, inicio, aviso);
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"ana", "beto"}));
    // Again: nothing more (the date is held already).
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"ana"}));
    EXPECT_EQ(ocurrencias(id), (std::vector<Fila>{pendiente("ana", inicio, aviso), pendiente("beto", inicio, aviso)}));

    auto u = usuarios_agenda(c(), id);
    ASSERT_TRUE(u);
    // Joins name and login, because they differ here: users are assigned by name ("ana"), while
    // the login is "login_ana".
    const auto nombres = [](const std::vector<UsuarioAgenda>& v) {
        QStringList r;
        for (const auto& x : v)
            r << x.nombre + "/" + x.login;
        return r;
    };
    EXPECT_EQ(nombres(u->asignados), QStringList({"ana/login_ana", "beto/login_beto"}));
    // Looks for single users and not for the whole list, since the company may hold others.
    EXPECT_TRUE(nombres(u->disponibles).contains("carla/login_carla"));
    EXPECT_FALSE(nombres(u->disponibles).contains("ana/login_ana"));

    // A new start date reaches only the new holder; no reminder, none.
    EntradaAgenda e = agendas_del_usuario(c(), "ana")->front();
    e.inicio = QDate(2024, 3, 4);
    e.recordatorio = QDate();
    ASSERT_TRUE(guardar_agenda(c(), e, "ana"));
    // carla gets 4 March, the start as it is now, while ana and beto keep 1 March with its
    // reminder.
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"carla"}));
    // ana's later, processed occurrence goes with the rest of hers.
    ocurrencia(id, "ana", QDate(2024, 3, 8));
    // Filling the processed columns by hand makes this a finished occurrence without a close,
    // which would have added a following date.
    sql("update age_usuario set au_fp=?, au_pu='ana' where au_us='ana' and au_fi=?", {hoy, QDate(2024, 3, 8)});
    ASSERT_TRUE(quitar_usuarios_agenda(c(), id, {"ana"}));
    EXPECT_EQ(ocurrencias(id),
              (std::vector<Fila>{pendiente("beto", inicio, aviso), pendiente("carla", QDate(2024, 3, 4))}));
    // Assigned anew, ana starts from the entry's present date; neither of her former dates comes
    // back.
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"ana"}));
    EXPECT_EQ(ocurrencias(id), (std::vector<Fila>{pendiente("beto", inicio, aviso), pendiente("ana", QDate(2024, 3, 4)),
                                                  pendiente("carla", QDate(2024, 3, 4))}));
}

// One holder's close marks the date for both holders and gives each the following one. A release
// then undoes the marks but leaves the following date in place.
TEST_P(Agenda, CerrarParaTodosYLiberar)
{
    // The occurrence, the day it was done and today are three different dates, so a mix-up between
    // their columns would show in the expected rows.
    const QDate fecha(2024, 2, 28), aviso(2024, 2, 26), hecha(2024, 3, 5);
    const int id = entrada(cada_semana, fecha, aviso);
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"ana", "beto"}));
    sesion().usuario_actual = QStringLiteral("beto");
    // The quotes in the observation must reach the column unchanged.
    const auto r = cerrar_agenda(c(), ctx(), id, fecha, hecha, QStringLiteral("Listo 'todo'"), "beto", hoy);
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();

    // The expected row of a closed date: beto stands as the processor in ana's row too, because he
    // did the closing.
    const auto procesada = [&](const char* u) {
        return Fila{QString::fromUtf8(u), fecha, aviso, hecha, "Listo 'todo'", "beto", hoy};
    };
    // The step counts from the occurrence and not from the day it was done: 28 February plus 7
    // days is 6 March in a leap year. The reminder keeps its 2 days' distance, so it falls on 4
    // March.
    const QDate siguiente(2024, 3, 6), aviso_siguiente(2024, 3, 4);
    EXPECT_EQ(ocurrencias(id),
              (std::vector<Fila>{procesada("ana"), procesada("beto"), pendiente("ana", siguiente, aviso_siguiente),
                                 pendiente("beto", siguiente, aviso_siguiente)}));
    Consulta a(c(), "select ta_accion, ta_usuario from trab_auditoria where ta_accion like 'Notific%'");
    ASSERT_TRUE(a.ejecutar() && a.siguiente());
    // The audit text carries the day the work was done, 5 March, and not the occurrence's own
    // date.
    EXPECT_EQ(a.texto(0), "Notificó cierre de agenda Revisar nómina con fecha 05/03/2024");
    EXPECT_EQ(a.texto(1), "beto");

    // As the other holder sees it.
    const auto o = ocurrencia_agenda(c(), id, fecha, "ana");
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->hallada);
    EXPECT_EQ(o->realizada, hecha);
    EXPECT_EQ(o->observacion, "Listo 'todo'");
    EXPECT_EQ(o->procesado_por, "beto");
    EXPECT_EQ(o->propietario, "ana");
    // For a user who doesn't hold the date the call still succeeds, and the flag in the result
    // says that there is no such occurrence.
    EXPECT_FALSE(ocurrencia_agenda(c(), id, fecha, "carla")->hallada);

    // Released: cleared for every holder of that date, nothing added.
    ASSERT_TRUE(liberar_agenda(c(), id, fecha, hoy.addDays(1)));
    // A release empties the done date, the observation and the processor, keeps the reminder, and
    // sets the last column to the day of the release.
    const auto liberada = [&](const char* u) {
        return Fila{QString::fromUtf8(u), fecha, aviso, QDate(), QString(), QString(), hoy.addDays(1)};
    };
    EXPECT_EQ(ocurrencias(id),
              (std::vector<Fila>{liberada("ana"), liberada("beto"), pendiente("ana", siguiente, aviso_siguiente),
                                 pendiente("beto", siguiente, aviso_siguiente)}));
    // Closed again: the date after the latest.
    ASSERT_TRUE(cerrar_agenda(c(), ctx(), id, fecha, hecha, "x", "ana", hoy));
    // Two rows closed again on 28 February, two pending on 6 March and two new ones.
    EXPECT_EQ(ocurrencias(id).size(), 6u);
    // The rows come by date, so the last one is the newest: 6 March, the latest occurrence, plus 7
    // days. Counting from the closed date would have given 6 March a second time.
    EXPECT_EQ(std::get<1>(ocurrencias(id).back()), QDate(2024, 3, 13));
}

// Closing an old date must extend the series from its latest occurrence. In "una anterior" the
// close of 1 March adds 11 March, the day after the 10th, and not 2 March.
TEST_P(Agenda, SiguienteOcurrencia)
{
    struct Caso {
        const char* nombre;
        int repeticion;
        // An invalid expiry means that the entry doesn't expire. The expiry day itself still
        // counts: after 6 March the weekly step gives 13 March, which is refused with an expiry on
        // the 10th and added with one on the 13th.
        QDate inicio, caduca;
        std::vector<QDate> fechas;  // ana's occurrences; the first is closed
        QDate nueva;                // invalid: nothing added
    };
    for (const Caso& k : std::vector<Caso>{
             {"semanal", cada_semana, QDate(2024, 2, 28), {}, {QDate(2024, 2, 28)}, QDate(2024, 3, 6)},
             {"una anterior",
              cada_dia,
              QDate(2024, 3, 1),
              {},
              {QDate(2024, 3, 1), QDate(2024, 3, 10)},
              QDate(2024, 3, 11)},
             {"mensual", cada_mes, QDate(2024, 3, 31), {}, {QDate(2024, 3, 31)}, QDate(2024, 5, 1)},
             {"quincena", cada_quincena, QDate(2024, 3, 1), {}, {QDate(2024, 3, 1)}, QDate(2024, 3, 16)},
             {"quincena 2",
              cada_quincena,
              QDate(2024, 3, 1),
              {},
              {QDate(2024, 3, 1), QDate(2024, 3, 16)},
              QDate(2024, 4, 1)},
             {"una sola vez", una_sola_vez, QDate(2024, 3, 1), {}, {QDate(2024, 3, 1)}, QDate()},
             {"caducada",
              cada_semana,
              QDate(2024, 2, 28),
              QDate(2024, 3, 10),
              {QDate(2024, 2, 28), QDate(2024, 3, 6)},
              QDate()},
             {"caduca ese dia",
              cada_semana,
              QDate(2024, 2, 28),
              QDate(2024, 3, 13),
              {QDate(2024, 2, 28), QDate(2024, 3, 6)},
              QDate(2024, 3, 13)},
         }) {
        SCOPED_TRACE(k.nombre);
        const int id = entrada(k.repeticion, k.inicio, {}, k.caduca);
        // The occurrences are put in directly, so a case can start with several dates already held
        // by ana.
        for (const QDate& f : k.fechas)
            ocurrencia(id, "ana", f);
        // beto was removed: nothing for him.
        ocurrencia(id, "beto", k.fechas.front());
        ASSERT_TRUE(quitar_usuarios_agenda(c(), id, {"beto"}));
        ASSERT_TRUE(cerrar_agenda(c(), ctx(), id, k.fechas.front(), hoy, "hecho", "ana", hoy));
        // Keeps just the rows later than the last date set up above, which are those the close
        // added. A row for beto would land here too and break the comparison.
        std::vector<Fila> esperadas;
        for (const Fila& f : ocurrencias(id))
            if (!k.fechas.empty() && std::get<1>(f) > k.fechas.back())
                esperadas.push_back(f);
        if (k.nueva.isValid())
            EXPECT_EQ(esperadas, std::vector<Fila>{pendiente("ana", k.nueva)});
        else
            EXPECT_TRUE(esperadas.empty());
    }
}

}  // namespace

// The shared text check gets the field's label, its width of 255 and three callbacks: one saves a
// text, one reads back what was stored, and one returns a number that tells whether anything was
// written.
TEST_P(Agenda, LosTextosSeRevisanContraSuColumna)
{
    const auto filas = [this] {
        return valor_unico(c(), "select count(*) from agenda").toLongLong();
    };
    // The column name can't be a bound value, so it is placed in the statement; the highest id is
    // the entry saved last.
    const auto ultima = [this](const char* columna) {
        return valor_unico(c(), QStringLiteral("select %1 from agenda where age_id=(select max(age_id) from agenda)")
                                    .arg(QLatin1String(columna)))
            .toString();
    };
    // One field takes the text under test while the other holds a short valid one, so a refusal
    // can come from the tested field alone.
    for (const bool tema : {true, false}) {
        probar_textos(
            es_servidor(), tema ? "Tema" : "Nota", 255,
            [&](const QString& texto) {
                EntradaAgenda e;
                e.tema = tema ? texto : QStringLiteral("Tema");
                e.nota = tema ? QStringLiteral("Nota") : texto;
                e.inicio = QDate(2024, 3, 1);
                return guardar_agenda(c(), e, QStringLiteral("ana"));
            },
            [&] { return ultima(tema ? "age_tem" : "age_not"); }, filas);
    }

    // The observation of a close.
    const QDate fecha(2024, 2, 28);
    // A single entry gets no following date, so closing it again and again keeps one row, which
    // the query below can find by id and date.
    const int id = entrada(una_sola_vez, fecha);
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"ana"}));
    const auto observacion = [&] {
        return valor_unico(c(), "select au_nota from age_usuario where au_id=? and au_fi=?", {id, fecha}).toString();
    };
    // A close updates a row and adds none here, so a row count would not move. The hash of the
    // stored observation takes its place and changes when the text does.
    probar_textos(
        es_servidor(), "Observación", 255,
        [&](const QString& texto) { return cerrar_agenda(c(), ctx(), id, fecha, fecha, texto, "ana", hoy); },
        observacion, [&] { return static_cast<qint64>(qHash(observacion())); });
}
