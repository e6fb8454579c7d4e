#pragma once
// Notes: the desktop notes that users leave and share (cnotas, one row per
// note, and ncomp, one row per note and user who sees it on the desktop),
// and the dated notes on a worker (ren_notas, with their motive from the
// catalogue notas).
//
// A desktop note has one author (cno_usu): he edits, deletes and shares it.
// Each user it is shared with has an ncomp row; nco_ver 1 lists it on that
// user's desktop, 0 means he marked it as read. Logins are compared with
// the author without regard to letter case and written as they are given.
//
// Every operation takes the note's id and the logged login as parameters;
// a new note's id comes back from its save.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// ---- Desktop notes ----

struct NotaDeEscritorio {
    bool hallada = false;
    QString texto;
    QString autor;        // cno_usu
    bool propia = false;  // the login is the author's
    // The login's row lists the note no more (nco_ver 0) or there is none:
    // the state of "Leído" for a reader.
    bool leida = true;
};

// The note as the login sees it; hallada false when there is no such note
// (an id 0 or less included).
Resultado<NotaDeEscritorio> leer_nota_escritorio(Conexion& c, int id_nota, const QString& login);

// Saves the text. An existing note (id above 0) gets the new text; a new
// one (id 0 or less) is inserted with the next id (the highest plus one),
// the login as its author and `hoy` as its date, together with the author's
// own sharing row, in one transaction: on failure neither stays. Answers
// the note's id. The text and login are checked against their columns.
Resultado<int> guardar_nota_escritorio(Conexion& c, int id_nota, const QString& texto, const QString& login,
                                       const QDate& hoy);

// Deletes the note and every sharing row of it, in one transaction. A new
// note (id 0 or less): "No hay información que eliminar".
Resultado<void> eliminar_nota_escritorio(Conexion& c, int id_nota);

// "Leído" for the login: true takes the note off his desktop (his row gets
// nco_ver 0), false brings it back (nco_ver 1, his row made when missing).
Resultado<void> marcar_nota_leida(Conexion& c, int id_nota, const QString& login, bool leida);

// The users a note can be shared with: every user of vendedores with a
// login, but the author's own login (compared without regard to case);
// `compartida` when the user has a sharing row, whatever its nco_ver.
struct UsuarioNota {
    QString nombre;
    QString login;
    bool compartida = false;
};
Resultado<std::vector<UsuarioNota>> usuarios_nota(Conexion& c, int id_nota, const QString& login_autor);

// Shares the note with the login (a fresh row, listed on his desktop) or
// withdraws it (his row deleted). Sharing twice keeps the one row. A new
// note (id 0 or less): "Debe guardar la nota para continuar".
Resultado<void> compartir_nota(Conexion& c, int id_nota, const QString& login, bool compartir);

// ---- Notes on a worker ----

struct NotaDeTrabajador {
    bool hallada = false;
    int id_motivo = 0;  // notas.not_id
    QDate fecha;
    QString observacion;
};

// The note id_mov; hallada false when there is none (0 or less included).
Resultado<NotaDeTrabajador> leer_nota_trabajador(Conexion& c, int id_mov);

// Saves a worker note. A new one (id_mov 0 or less) is inserted for the
// worker (NULL when 0 or less) with NULL contract columns; an existing one
// gets its date, observation and motive only. Refuses a note without motive
// ("Debe especificar un motivo") and an observation its column cannot hold.
// Answers the note's id_mov.
Resultado<int> guardar_nota_trabajador(Conexion& c, int id_mov, int id_trabajador, int id_motivo, const QDate& fecha,
                                       const QString& observacion);
