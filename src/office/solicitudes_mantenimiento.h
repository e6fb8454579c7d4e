#pragma once
// Maintenance requests (sol_mtto): a worker of the company (the requester)
// asks for maintenance work; a user records the request with its date, the
// requester's department and a comment, and approves it later.
//
// A request carries two statuses, both "PENDIENTE" when it is born: the
// approval status man_status, which this program moves to "APROBADO" (final
// here), and the status in maintenance man_status2, which the suite's other
// programs move on and this program only reads. What a request allows:
//
//   man_status     man_status2    save  delete  approve
//   not APROBADO   PENDIENTE      yes   yes     no
//   not APROBADO   PROCESADO      yes   no      yes
//   not APROBADO   another        yes   no      no
//   APROBADO       any            no    no      no
//
// The checks take the statuses the dialog shows (as it loaded them).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

inline const QString status_pendiente = QStringLiteral("PENDIENTE");
inline const QString status_aprobado = QStringLiteral("APROBADO");
inline const QString status_procesado = QStringLiteral("PROCESADO");

// The kind of maintenance (man_tipo): 1 "Correctivo", 2 "Preventivo", any
// other value "Predictivo" (what this program records: 0).
QString nombre_tipo_mantenimiento(int tipo);

// What the request list shows: the requests of a period, of one approval
// status when `status` is not empty, of one requester when `solicitante`
// (the requester box's text) is a number; a name there narrows nothing.
struct FiltroSolicitudes {
    QDate desde;
    QDate hasta;
    QString status;
    QString solicitante;
};

struct FilaSolicitud {
    int id = 0;
    int trabajador = 0;
    QString nombre;  // name and surname; empty when the worker is gone
    QDate fecha;
    QString status;
    QString mantenimiento;  // nombre_tipo_mantenimiento
    QString observacion;
};

// The requests of the filter, by number.
Resultado<std::vector<FilaSolicitud>> listar_solicitudes(Conexion& c, const FiltroSolicitudes& filtro);

// The approval statuses the requests hold, for the list's filter:
// "(Todos)" first and selected.
void cargar_status_solicitudes(Conexion& c, ControlLista& control);
// The departments for the request: "(Seleccione)" (id 0) first and
// selected, then each department by name; entries carry their dpt_id.
void cargar_departamentos_solicitud(Conexion& c, ControlLista& control);

struct SolicitudMantenimiento {
    int id = 0;  // 0: a new request
    QDate fecha;
    int trabajador = 0;
    int dpto = 0;
    QString observacion;
    QString status = status_pendiente;
    QString status2 = status_pendiente;
    int tipo = 0;
    QString usuario;
};

// The request of that number; nullopt when there is none.
Resultado<std::optional<SolicitudMantenimiento>> leer_solicitud(Conexion& c, int id);

// A request as the dialog holds it before a save.
struct EdicionSolicitud {
    int id = 0;  // 0: new
    QDate fecha;
    QString solicitante;  // the requester box's text: a worker's id
    int dpto = 0;         // 0: "(Seleccione)"
    QString observacion;
    QString status = status_pendiente;  // as shown
};

// The checks of a save in their order: "Debe especificar un trabajador"
// (the requester is no number), "Debe especificar un departamento", "La
// solicitud fue aprobada  No puede ser modificada", "Debe especificar una
// observación" (blank), then the texts against their columns. The dialog
// asks before it saves.
Resultado<void> validar_solicitud(Conexion& c, const EdicionSolicitud& e);
// Saves the request (refused as validar_solicitud refuses): a change keeps
// the statuses, the kind and the recording user; a new one is written with
// kind 0 and `login` as its recording user. Answers its number.
Resultado<int> guardar_solicitud(Conexion& c, const EdicionSolicitud& e, const QString& login);

// The checks of a delete before its question: "No hay información que
// eliminar" (new request), "La solicitud fue aprobada  No puede ser
// modificada", "La Solicitud se encuentra en status <status2> No puede ser
// modificada" (no longer pending in maintenance).
Resultado<void> verificar_eliminacion_solicitud(int id, const QString& status, const QString& status2);
Resultado<void> eliminar_solicitud(Conexion& c, int id, const QString& status, const QString& status2);

// The checks of an approval before its question: "No hay información que
// aprobar" (new request); only a request not yet approved whose status in
// maintenance is "PROCESADO" may be approved, any other says "La Solicitud
// se encuentra en status <status2> No puede ser modificada".
Resultado<void> verificar_aprobacion_solicitud(int id, const QString& status, const QString& status2);
// Sets the approval status to "APROBADO".
Resultado<void> aprobar_solicitud(Conexion& c, int id, const QString& status, const QString& status2);
