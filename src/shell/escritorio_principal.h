#pragma once
// The desktop window's core: its five groups and their shortcuts, the notes
// shared with a login, the day's agenda of a user laid out on a report
// sheet, the system information and the company heading. The window
// (shell/ui/frm_principal.h) only shows what these give it.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "common/sesion.h"
#include "office/agenda.h"    // nombre_tipo_agenda
#include "shell/principal.h"  // Entrega

class Conexion;
class Hoja;

// ---- Groups and shortcuts ----

// The group that the shortcut list shows: 0 masters, 1 payroll processes,
// 2 reports, 3 configuration, 4 the notes.
constexpr int grupo_notas = 4;

// A picture that chooses a group, and the hint it writes while the mouse is
// over it.
struct GrupoEscritorio {
    QString imagen;  // "ImgMas", ...
    int grupo = 0;
    QString pista;
    QString titulo;  // the caption under the picture
};
const std::vector<GrupoEscritorio>& grupos_escritorio();

// A shortcut: its key, caption and icon (a position in the desktop's
// pictures, from 1), the window it opens and how: a child window of the main
// frame with its use counted, or a modal window with none counted. Like
// the menu command that opens the same window, it needs that command's right
// (the opener checks it).
struct AccesoEscritorio {
    int grupo = 0;
    QString clave;  // "M1", ...
    QString titulo;
    int icono = 0;
    QString ventana;
    bool hija = false;
    // What it hands to its window before it opens ("Pre-Nómina": the
    // periodic payroll processes only).
    Entrega entrega = Entrega::Nada;
};
// Every shortcut, group by group in list order.
const std::vector<AccesoEscritorio>& accesos_escritorio();
// The shortcuts of one group in list order (none for the notes).
std::vector<AccesoEscritorio> accesos_del_grupo(int grupo);
// The shortcut of that key (compared exactly); nullptr when none.
const AccesoEscritorio* acceso_escritorio(const QString& clave);

// ---- Notes ----

// A note as the shortcut list shows it: its id (cno_id) and its line:
// "Nota compartida por <author> " when another login wrote it (logins
// compared without regard to case), then "fecha DD/MM/YYYY ", the first ten
// characters of the note and "...".
struct NotaEscritorio {
    int id = 0;
    QString texto;
};
QString texto_nota(const QString& login, const QString& autor, const QDate& fecha, const QString& descripcion);

// The notes shared with the login (its ncomp rows not marked read), in the
// order they were written.
Resultado<std::vector<NotaEscritorio>> notas_del_login(Conexion& c, const QString& login);

// ---- The day's agenda ----

// One occurrence of an agenda entry for the user.
struct OcurrenciaAgenda {
    int tipo = 0;            // age_tip
    QString tema;            // age_tem
    QDate inicio;            // au_fi
    int id_agenda = 0;       // au_id
    bool procesada = false;  // au_fp set
    QString procesado_por;   // au_pu
};

// The user's occurrences of `hoy`, by type, then by start date: those that
// started on or before that day and are still open (no au_fs) or were closed
// or released that day, and those that start that day and ended by then.
// An occurrence that starts later is not there.
Resultado<std::vector<OcurrenciaAgenda>> agenda_del_dia(Conexion& c, const QString& usuario, const QDate& hoy);

// Columns of the agenda sheet; the last holds each line's entry id (0 on
// other lines) and is hidden.
constexpr int columnas_agenda = 7;

// Lays the agenda on the sheet: row 1 "AGENDA DEL DÍA DD/MM/YYYY"; for each
// type an empty row, a type line for types 1 to 3 (bold, 11 points,
// centred, orange for obligations and light blue otherwise), then one line
// per occurrence ("DD/MM/YYYY - subject", and " Procesado por <user>" when
// someone carried it out; 8 points, left, white, struck through when
// processed); two empty rows at the end. Every cell locked; the area outside
// the cells takes `fondo`.
void poner_agenda(Hoja& h, const QDate& hoy, const std::vector<OcurrenciaAgenda>& ocurrencias, const QColor& fondo);

// What a double-click on a row of the agenda sheet asks for.
struct EleccionAgenda {
    bool agenda = false;  // row 1: the agenda window
    int id_agenda = 0;    // an entry line: the occurrence to finish
    QString inicio;       // its start date as "DD/MM/YYYY"
};
EleccionAgenda eleccion_agenda(const Hoja& h, int fila);

// ---- System information and company heading ----

struct InfoSistema {
    QString version;  // "major.minor.revision"
    QDateTime ahora;
    QString carpeta;  // the program's folder
    QString base;     // the open company's database
    QString producto;
};
// Five lines: "Version: ", "Hora: " (DD/MM/YYYY and the time on a 12-hour
// clock), "Ruta: ", "Base de Datos: ", "Producto: ".
QString texto_info_sistema(const InfoSistema& info);

// The database the connection is open on: the server's database name, or
// the desktop company's file.
QString base_de_datos(const Conexion& c);

// The heading: tax id and company name; the fiscal address.
struct EncabezadoEscritorio {
    QString empresa;
    QString direccion;
};
EncabezadoEscritorio encabezado_escritorio(const DatosEmpresa& e);
