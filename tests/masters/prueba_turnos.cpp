// Shifts and their weekly timetables on both kinds: ids one past the
// highest, the kind names, each timetable day updated or inserted with its
// audit row in one transaction, the days read back packed and in order,
// and the times as they were written, beside the new company's shift.
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "masters/turnos.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

// Exercises the saving, listing and removal of shifts and of their weekly days, checking each
// write by the result it returns, by the rows read back and by the audit rows it leaves. Every
// test starts from a database that already holds shift 1 with Monday to Friday, so counts include
// it unless the test deletes it first. horario() turns a timetable into one line a day, so a
// single comparison covers which days exist, their order and their four times. The failure test
// puts a trigger in the database to break the insert halfway.
class Turnos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    Contexto ctx() const { return contexto_de(sesion()); }

    // "Lunes 07:00-12:00 13:00-17:00" for each day of the shift, in order.
    QStringList horario(int id)
    {
        QStringList r;
        // A failed read is recorded with EXPECT, as ASSERT cannot leave a function that returns a
        // value; the list then comes back empty and the caller's comparison fails too.
        const auto dias = horario_turno(c(), id);
        EXPECT_TRUE(dias) << dias.error().mensaje().toStdString();
        // Days are numbered from 1 (Domingo) to 7 (Sabado) while the names are indexed from 0, so
        // day 2 reads entry 1, "Lunes". The format drops seconds, so a test that cares about them
        // must look at the QTime itself.
        for (const DiaHorario& d : dias.valor_o({}))
            r << QStringLiteral("%1 %2-%3 %4-%5")
                     .arg(dias_horario().value(d.dia - 1), d.entrada1.toString("HH:mm"), d.salida1.toString("HH:mm"),
                          d.entrada2.toString("HH:mm"), d.salida2.toString("HH:mm"));
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(Turnos);

TEST_P(Turnos, IdNuevoEsElMayorMasUno)
{
    struct Caso {
        std::vector<int> existentes;
        // An empty table gives 1; ids 2 and 6 give 7, so the gap at 3 to 5 is not filled.
        int esperado;
    } casos[] = {{{}, 1}, {{2, 6}, 7}};
    for (const Caso& caso : casos) {
        // Clears shift 1 and whatever the round before saved; without it the empty case would not
        // start from an empty table. What the last round leaves, ids 2, 6 and 7, is what the rest
        // of the test works on.
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_turno"));
        for (int id : caso.existentes)
            ASSERT_TRUE(ejecutar_sql(c(),
                                     "insert into trab_turno (id_turno, descripcion, tipo_turno, hora_se) "
                                     "values (?,'x',3,40)",
                                     {id}));
        // Id 0 asks for a new shift. The hours come before the kind here, the reverse of the
        // column order in the insert above.
        const Resultado<qint64> r = guardar_turno(c(), ctx(), {0, "Mixto", 40, 2});
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        EXPECT_EQ(*r, caso.esperado);
    }
    // The id is joined to the word with no space. The first round logged "turno1 Mixto", so just
    // one row matches.
    EXPECT_EQ(auditorias("Creó el turno7 Mixto"), 1);
    Consulta q(c(), "select ta_modulo from trab_auditoria where ta_accion='Creó el turno7 Mixto'");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), "");

    // An existing shift is updated in place.
    const Resultado<qint64> r = guardar_turno(c(), ctx(), {7, "Rotativo", 36, 1});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(auditorias("Actualizó el turno7 Rotativo"), 1);
    const auto turnos = listar_turnos(c());
    ASSERT_TRUE(turnos);
    // Still 2, 6 and 7: the update added no row. back() relies on the listing putting id 7 last.
    ASSERT_EQ(turnos->size(), 3u);
    EXPECT_EQ(turnos->back().descripcion, "Rotativo");
    EXPECT_EQ(turnos->back().horas_semana, 36);
    EXPECT_EQ(turnos->back().tipo, 1);
    // One that is gone is not made again.
    EXPECT_FALSE(guardar_turno(c(), ctx(), {9, "Otro", 40, 3}).ok());
    EXPECT_EQ(listar_turnos(c())->size(), 3u);
}

TEST_P(Turnos, TipoSinElegirSeListaDiurno)
{
    const Resultado<qint64> r = guardar_turno(c(), ctx(), {0, "Sin tipo", 40, 0});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // The 0 is stored as it came; it is only the name shown that falls back to "Diurno", as it
    // does for 7 or another number without a name of its own.
    EXPECT_EQ(valor_unico(c(), "select tipo_turno from trab_turno where id_turno=?", {*r}).toInt(), 0);
    const std::pair<int, const char*> nombres[] = {
        {1, "Nocturno"}, {2, "Mixto"}, {3, "Diurno"}, {0, "Diurno"}, {7, "Diurno"}};
    for (const auto& [tipo, nombre] : nombres)
        EXPECT_EQ(nombre_tipo_turno(tipo), nombre) << tipo;
    EXPECT_EQ(nombre_tipo_turno(listar_turnos(c())->back().tipo), "Diurno");
}

TEST_P(Turnos, DatosQueNoSeGuardan)
{
    EXPECT_EQ(guardar_turno(c(), ctx(), {0, "", 40, 3}).error().mensaje(), "Los Campos Azules son obligatorios");
    // The description holds at most 10 characters: "Once letras" has 11 and is refused, "Diez
    // letra" has exactly 10 and passes. The count of 2 below is shift 1 plus that one.
    EXPECT_FALSE(guardar_turno(c(), ctx(), {0, "Once letras", 40, 3}).ok());
    EXPECT_TRUE(guardar_turno(c(), ctx(), {0, "Diez letra", 40, 3}).ok());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_turno").toInt(), 2);
    // Spaces around the number are ignored; an empty box, a decimal or a word gives no value at
    // all, not 0.
    const std::pair<const char*, std::optional<int>> horas[] = {
        {"44", 44}, {" 40 ", 40}, {"", std::nullopt}, {"4,5", std::nullopt}, {"cuarenta", std::nullopt}};
    for (const auto& [texto, esperado] : horas)
        EXPECT_EQ(horas_semana_escritas(texto), esperado) << texto;
}

TEST_P(Turnos, DiaActualizadoOIncluidoYHorarioEnOrden)
{
    const Resultado<qint64> turno = guardar_turno(c(), ctx(), {0, "Parcial", 20, 3});
    ASSERT_TRUE(turno.ok());
    const int id = static_cast<int>(*turno);
    // Friday is saved before Monday on purpose, so that the order read back cannot be the order of
    // insertion. A day without a second stretch carries 00:00 in both of its times.
    Resultado<void> r = guardar_dia_horario(c(), ctx(), id, {6, QTime(8, 0), QTime(12, 0), QTime(0, 0), QTime(0, 0)});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    r = guardar_dia_horario(c(), ctx(), id, {2, QTime(7, 0, 30), QTime(12, 0), QTime(13, 0), QTime(17, 0)});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(auditorias("Incluyó el día de la semana Viernes"), 1);
    EXPECT_EQ(auditorias("Incluyó el día de la semana Lunes"), 1);
    // Packed, in day order; the seconds are not kept.
    EXPECT_EQ(horario(id), (QStringList{"Lunes 07:00-12:00 13:00-17:00", "Viernes 08:00-12:00 00:00-00:00"}));
    // horario() would hide leftover seconds, so the 30 typed above are checked here on the value
    // itself.
    EXPECT_EQ(horario_turno(c(), id)->front().entrada1, QTime(7, 0));

    // Saved again: the row is updated, not doubled.
    r = guardar_dia_horario(c(), ctx(), id, {2, QTime(6, 0), QTime(11, 0), QTime(12, 0), QTime(15, 0)});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(auditorias("Actualizó el día de la semana Lunes"), 1);
    EXPECT_EQ(horario(id), (QStringList{"Lunes 06:00-11:00 12:00-15:00", "Viernes 08:00-12:00 00:00-00:00"}));
    EXPECT_EQ(auditorias("Incluyó el día de la semana Miercoles"), 0);

    // Removing a day the shift lacks changes nothing; removing one it has
    // leaves the others.
    EXPECT_TRUE(eliminar_dia_horario(c(), id, 4).ok());
    EXPECT_TRUE(eliminar_dia_horario(c(), id, 2).ok());
    EXPECT_EQ(horario(id), (QStringList{"Viernes 08:00-12:00 00:00-00:00"}));
    // Day numbers start at 1, so 0 means that none was picked and is refused with its own message.
    EXPECT_EQ(guardar_dia_horario(c(), ctx(), id, {0, QTime(8, 0), QTime(9, 0), QTime(), QTime()}).error().mensaje(),
              "Debe Seleccionar un dia");
}

// The times read back as written on both kinds, stored as "HH:MM:SS" as
// the upgrade leaves the new company's shift.
TEST_P(Turnos, HorasComoSeEscribieronJuntoAlTurnoSembrado)
{
    ASSERT_TRUE(guardar_dia_horario(c(), ctx(), 1, {1, QTime(7, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)}).ok());
    // The new Sunday sorts ahead of the five days already there. Tuesday and Thursday end at
    // 16:00, an hour before the others.
    EXPECT_EQ(horario(1), (QStringList{"Domingo 07:00-12:00 13:00-17:00", "Lunes 07:00-12:00 13:00-17:00",
                                       "Martes 07:00-12:00 13:00-16:00", "Miercoles 07:00-12:00 13:00-17:00",
                                       "Jueves 07:00-12:00 13:00-16:00", "Viernes 07:00-12:00 13:00-17:00"}));
    // Concat makes the database hand the times over as text, so no conversion to QTime can hide
    // how they are stored. Day 1 was written by the call above and day 2 was there from the start;
    // both must have the same form.
    Consulta q(c(),
               "select Concat(entrada1,''), Concat(salida2,'') from trab_turno_renglon where id_turno=1 "
               "and id_dia in (1,2) order by id_dia");
    ASSERT_TRUE(q.ejecutar());
    for (int dia = 1; dia <= 2; ++dia) {
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(q.texto(0), "07:00:00") << dia;
        EXPECT_EQ(q.texto(1), "17:00:00") << dia;
    }
}

TEST_P(Turnos, UnDiaQueFallaNoDejaNada)
{
    // The trigger is written in each database's own dialect, signal on the server and raise in
    // SQLite, and fails every insert of a timetable day.
    const QString sql = es_servidor()
                            ? QStringLiteral(
                                  "create trigger rechazo before insert on trab_turno_renglon for each row begin "
                                  "signal sqlstate '45000' set message_text='rechazado'; end")
                            : QStringLiteral(
                                  "create trigger rechazo before insert on trab_turno_renglon begin "
                                  "select raise(abort,'rechazado'); end");
    ASSERT_TRUE(ejecutar_sql(c(), sql));
    // Saturday is a day shift 1 lacks, so saving it takes the insert path; a day it already has
    // would be updated and the trigger would never fire.
    const Resultado<void> r =
        guardar_dia_horario(c(), ctx(), 1, {7, QTime(8, 0), QTime(12, 0), QTime(0, 0), QTime(0, 0)});
    EXPECT_FALSE(r.ok());
    // The user sees a general message, with the server's number for a raised signal, 1644, added
    // there; the trigger's own text is kept in the detail only.
    EXPECT_EQ(r.error().mensaje(),
              QStringLiteral("Ha sucedido el siguiente error: no se pudo guardar el día del turno: la base de datos no "
                             "pudo hacerlo%1; el detalle quedó anotado para el soporte técnico")
                  .arg(es_servidor() ? " (error 1644)" : ""));
    EXPECT_TRUE(r.error().detalle().contains("rechazado")) << r.error().detalle().toStdString();
    // Neither half of the write may remain: no audit row, and still the five days from the start.
    EXPECT_EQ(auditorias("Incluyó el día de la semana Sabado"), 0);
    EXPECT_EQ(horario(1).size(), 5);
}
