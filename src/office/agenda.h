#pragma once
// The users' agenda: entries (agenda), their occurrences for each user and
// date (age_usuario), the code vocabulary, and the operations of the agenda
// windows: keep a user's entries, assign and remove users, close and release
// one date of an entry, and roll a repeating entry on to its next date.
//
// Occurrence states (au_fp, au_nota, au_pu, au_fs):
//   pending   Null, '', Null, Null
//   processed date of the work, observation, closing user, day of the close
//   released  Null, '', Null, day of the release
// A close or release changes the rows of every holder of the entry on that
// date, so they share one state.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

// Texts of the codes: age_tip ("Obligaciones" 1, "Cita" 2, any other
// "Tarea"), age_cat and age_rep (empty text outside their lists).
QString nombre_tipo_agenda(int codigo);
QString nombre_categoria_agenda(int codigo);
QString nombre_frecuencia_agenda(int codigo);

// Repetition codes (age_rep).
enum RepeticionAgenda { una_sola_vez = 0, cada_dia = 1, cada_semana = 2, cada_quincena = 3, cada_mes = 4 };

struct EntradaAgenda {
    int id = 0;  // age_id; 0 for a new entry
    int tipo = 0;
    QString tema;
    QDate inicio;
    int categoria = 0;
    QString nota;
    QDate recordatorio;  // invalid: none
    int repeticion = 0;
    QDate caduca;     // invalid: none
    QString usuario;  // owner
    QDate fin;
};

// The entries owned by the user, newest start first.
Resultado<std::vector<EntradaAgenda>> agendas_del_usuario(Conexion& c, const QString& usuario);
// Stores the entry (a new one when id is 0, with status "ACTIVO") with the
// user as its owner; answers its id. Refuses an empty topic ("Debe
// especificar un tema") and an entry without start ("Debe seleccionar la
// fecha de inicio"), and a topic, note or owner its column cannot hold as
// typed (verificar_textos), before anything is written.
Resultado<int> guardar_agenda(Conexion& c, const EntradaAgenda& entrada, const QString& usuario);

// Assignment: the users (vendedores) without and with an occurrence of the
// entry.
struct UsuarioAgenda {
    QString nombre;
    QString login;
};
struct UsuariosAgenda {
    std::vector<UsuarioAgenda> disponibles;
    std::vector<UsuarioAgenda> asignados;
};
Resultado<UsuariosAgenda> usuarios_agenda(Conexion& c, int id_agenda);
// Gives each user one occurrence at the entry's start date with the entry's
// reminder; a user who already holds that date is passed over.
Resultado<void> asignar_usuarios_agenda(Conexion& c, int id_agenda, const QStringList& usuarios);
// Deletes every occurrence of the entry that the users hold, processed ones
// too.
Resultado<void> quitar_usuarios_agenda(Conexion& c, int id_agenda, const QStringList& usuarios);

// One user's occurrence of an entry on a date, as the closing window shows it.
struct OcurrenciaUsuario {
    bool hallada = false;
    int tipo = 0;
    QString tema;
    QString nota;           // the entry's note
    QString propietario;    // age_usu
    QDate realizada;        // au_fp; invalid while not processed
    QString observacion;    // au_nota
    QString procesado_por;  // au_pu
};
Resultado<OcurrenciaUsuario> ocurrencia_agenda(Conexion& c, int id_agenda, const QDate& fecha, const QString& usuario);

// Closes the entry's occurrences of `fecha` for every holder (work done on
// `realizada`, the observation, the closing user, `hoy`), writes the audit
// row "Notificó cierre de agenda <note> con fecha <DD/MM/YYYY>" as the
// context's user and adds the next occurrence of a repeating entry; all or
// nothing. An observation its column cannot hold is refused first.
Resultado<void> cerrar_agenda(Conexion& c, const Contexto& contexto, int id_agenda, const QDate& fecha,
                              const QDate& realizada, const QString& observacion, const QString& usuario,
                              const QDate& hoy);
// Withdraws the processing of the entry's occurrences of `fecha` for every
// holder, stamping `hoy`; adds nothing.
Resultado<void> liberar_agenda(Conexion& c, int id_agenda, const QDate& fecha, const QDate& hoy);

// The date that follows `ultima` in an entry repeating by `repeticion` and
// started on `inicio`; invalid for a once-only entry or an unknown code.
//   Dia +1 day; Semana +7 days; Mes the same day a month on, an overflow
//   carried into the month after (31/03 -> 01/05); Quincena: +15 days when
//   `ultima` falls on the start's day of the month (or on its month's last
//   day when that month is shorter), else the next date on that day.
QDate siguiente_fecha_agenda(int repeticion, const QDate& inicio, const QDate& ultima);
// The reminder of the next occurrence `siguiente` after `ultima` (whose
// reminder is `recordatorio_ultima`), for an entry started on `inicio` with
// reminder `recordatorio_entrada`: none when the entry has none; a month
// step moves the reminder a month as well; otherwise it keeps its distance
// from its occurrence (the entry's distance when the latest has none).
QDate siguiente_recordatorio_agenda(int repeticion, const QDate& inicio, const QDate& recordatorio_entrada,
                                    const QDate& ultima, const QDate& recordatorio_ultima, const QDate& siguiente);
// Adds to every holder of the entry the occurrence after its latest one,
// unless the entry is once-only or that date lies past its expiry; a holder
// who already has that date is passed over. Runs inside the caller's
// transaction.
Resultado<void> generar_siguiente_agenda(Conexion& c, int id_agenda);
