/*
 * Lists and saves work shifts, and reads, writes and deletes the days of their weekly timetables.
 * Kinds and weekdays are stored as numbers starting at 1, which the fixed lists here turn into
 * names by position, so reordering a list changes what stored rows mean. A shift is inserted or
 * updated according to its id, while a timetable day is updated first and inserted if no row was
 * touched. A day is written under the id of its shift, so a new shift has to be saved first to
 * obtain one.
 */
#include "masters/turnos.h"

#include <QDateTime>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "bd/datos.h"
#include "common/auditoria.h"
#include "common/contexto.h"

namespace {

// A time as the timetable keeps it: hours and minutes.
QTime a_minutos(const QTime& t)
{
    // 07:30:45 becomes 07:30. An invalid QTime answers -1 for its hour and minute, so it is
    // replaced by midnight, which makes an unset time and 00:00 look the same once stored.
    return t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0);
}

QString texto_dia(int dia)
{
    // Day 1 is index 0, "Domingo"; value() answers an empty text for a number outside the list,
    // where at() would assert.
    return dias_horario().value(dia - 1);
}

}  // namespace

QStringList tipos_turno()
{
    return {QStringLiteral("Nocturno"), QStringLiteral("Mixto"), QStringLiteral("Diurno")};
}

QString nombre_tipo_turno(int tipo)
{
    // The range test keeps at() inside the list; kind 0, none chosen, therefore shows as "Diurno".
    return tipo == 1 || tipo == 2 ? tipos_turno().at(tipo - 1) : tipos_turno().at(2);
}

Resultado<std::vector<Turno>> listar_turnos(Conexion& c)
{
    Consulta q(c, QStringLiteral("select id_turno, descripcion, hora_se, tipo_turno from trab_turno "
                                 "order by id_turno"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Turno> r;
    while (q.siguiente()) {
        Turno t;
        t.id = static_cast<int>(q.entero(0));
        t.descripcion = q.texto(1);
        t.horas_semana = static_cast<int>(q.entero(2));
        t.tipo = static_cast<int>(q.entero(3));
        r.push_back(t);
    }
    return r;
}

std::optional<int> horas_semana_escritas(const QString& texto)
{
    bool ok = false;
    // toInt also fails on empty text, on "40.5" and on numbers too large for an int, and ok is
    // what tells those from a typed 0.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

Resultado<qint64> guardar_turno(Conexion& c, const Contexto& contexto, const Turno& t)
{
    // Checked before guardando exists, so this refusal is made outside the save operation.
    if (t.descripcion.isEmpty())
        return Fallo::regla(QStringLiteral("Los Campos Azules son obligatorios"));
    // Every failure of the save reads after its window's error prefix.
    const OperacionEnCurso guardando(c, operacion_con_prefijo(AccionSentencia::Guardar, QStringLiteral("trab_turno")));
    if (auto v = verificar_texto(c, QStringLiteral("trab_turno"), QStringLiteral("descripcion"),
                                 QStringLiteral("Descripción"), t.descripcion);
        !v)
        return v.error();
    qint64 guardado = 0;
    if (t.id == 0) {
        // The shift's own start and end hours carry no meaning: they are
        // written as the new company's shift has them.
        const QDateTime sin_hora(QDate(1900, 1, 1), QTime(0, 0));
        // The statement has six placeholders and the list five values: the new id takes the first,
        // so id_turno must stay the first column.
        const auto id = insertar_con_id_nuevo(
            c, QStringLiteral("id_turno"), QStringLiteral("trab_turno"),
            QStringLiteral("insert into trab_turno (id_turno,descripcion,hora_inicio,hora_fin,tipo_turno,hora_se) "
                           "values (?,?,?,?,?,?)"),
            {t.descripcion, sin_hora, sin_hora, t.tipo, t.horas_semana});
        if (!id)
            return id.error();
        guardado = *id;
        registrar_auditoria(c, contexto, QStringLiteral("Creó el turno%1 %2").arg(guardado).arg(t.descripcion),
                            QString());
    } else {
        Consulta q(c, QStringLiteral("update trab_turno set descripcion=?,tipo_turno=?,hora_se=? where id_turno=?"));
        if (!q.ejecutar({t.descripcion, t.tipo, t.horas_semana, t.id}))
            return q.fallo();
        // An update that matches no row is not an SQL error, so the count is what reveals that the
        // shift is gone.
        if (q.filas_afectadas() == 0)
            return Fallo::cambio(QStringLiteral("El turno %1 ya no existe").arg(t.id));
        guardado = t.id;
        registrar_auditoria(c, contexto, QStringLiteral("Actualizó el turno%1 %2").arg(t.id).arg(t.descripcion),
                            QString());
    }
    return guardado;
}

QStringList dias_horario()
{
    return {QStringLiteral("Domingo"), QStringLiteral("Lunes"),   QStringLiteral("Martes"), QStringLiteral("Miercoles"),
            QStringLiteral("Jueves"),  QStringLiteral("Viernes"), QStringLiteral("Sabado")};
}

Resultado<std::vector<DiaHorario>> horario_turno(Conexion& c, int id_turno)
{
    Consulta q(c, QStringLiteral("select id_dia, entrada1, salida1, entrada2, salida2 from trab_turno_renglon "
                                 "where id_turno=? order by id_dia"));
    if (!q.ejecutar({id_turno}))
        return q.fallo();
    std::vector<DiaHorario> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), q.hora(1), q.hora(2), q.hora(3), q.hora(4)});
    return r;
}

Resultado<void> guardar_dia_horario(Conexion& c, const Contexto& contexto, int id_turno, const DiaHorario& d)
{
    const QString error_dia = prefijo_error_sql();
    // texto_dia and the stored id_dia both rely on this range; the refusal goes out without the
    // error prefix.
    if (d.dia < 1 || d.dia > 7)
        return Fallo::regla(QStringLiteral("Debe Seleccionar un dia"));
    Transaccion t(c);
    if (!t.iniciada())
        return fallo_sql(t.fallo(), error_dia);
    const QVariant e1 = a_minutos(d.entrada1), s1 = a_minutos(d.salida1), e2 = a_minutos(d.entrada2),
                   s2 = a_minutos(d.salida2);
    Consulta q(c, QStringLiteral("update trab_turno_renglon set entrada1=?,salida1=?,entrada2=?,salida2=? "
                                 "where id_turno=? and id_dia=?"));
    if (!q.ejecutar({e1, s1, e2, s2, id_turno, d.dia}))
        return fallo_sql(q.fallo(), error_dia);
    // No touched row is taken to mean the day is not in the timetable yet. Both audit calls come
    // before confirmar, so they fall within the transaction, unlike a shift's, which follows its
    // statement directly.
    if (q.filas_afectadas() > 0) {
        registrar_auditoria(c, contexto, QStringLiteral("Actualizó el día de la semana ") + texto_dia(d.dia),
                            QString());
    } else {
        // The ids come first here but last in the update, so the two value lists are not
        // interchangeable.
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("insert into trab_turno_renglon (id_turno,id_dia,entrada1,salida1,"
                                                 "entrada2,salida2) values (?,?,?,?,?,?)"),
                                  {id_turno, d.dia, e1, s1, e2, s2});
            !r)
            return fallo_sql(r.error(), error_dia);
        registrar_auditoria(c, contexto, QStringLiteral("Incluyó el día de la semana ") + texto_dia(d.dia), QString());
    }
    if (auto r = t.confirmar(); !r)
        return fallo_sql(r.error(), error_dia);
    return {};
}

Resultado<void> eliminar_dia_horario(Conexion& c, int id_turno, int dia)
{
    // A single statement needs no transaction of its own; no audit row is written here.
    return ejecutar_sql(c, QStringLiteral("delete from trab_turno_renglon where id_turno=? and id_dia=?"),
                        {id_turno, dia});
}
