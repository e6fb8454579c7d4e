#pragma once
// "REPORTE AUDITORIA DE USUARIOS": the rows of the audit trail
// (trab_auditoria) of a range of days, narrowed by module, user and a text
// inside the action, newest written first (by ta_id, not by date).
//
// Sheet of 6 columns: the company heading, row 6 the headings "Usuario",
// "Máquina", "Acción", "Módulo", "Fecha", "Hora" on grey, rows from 7 one
// per audit row (the date "DD/MM/YYYY", the time "HH:MM"); a column without
// value gives an empty cell. Locked after a complete run; a failure keeps
// the rows written before it, unlocked.
#include <QColor>
#include <QDate>
#include <QStringList>
#include <optional>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroAuditoria {
    std::optional<QString> modulo;   // none: "(Todos)"; "" the rows without module
    std::optional<QString> usuario;  // none: "(Todos)"
    QString buscar;                  // sought inside the action, as typed
    QDate desde;
    QDate hasta;
};

// The distinct modules and users of the trail (a row without one gives "").
Resultado<QStringList> modulos_auditoria(Conexion& c);
Resultado<QStringList> usuarios_auditoria(Conexion& c);

// The sheet of a window that just opened: 6 rows, the heading and row 6.
void preparar_auditoria(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo);
Resultado<void> reporte_auditoria(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroAuditoria& f,
                                  const QColor& fondo);
