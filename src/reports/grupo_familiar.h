#pragma once
// "LISTADO DE TRABAJADORES POR GRUPO FAMILIAR AL <today>": for every worker
// with at least one family member (autcliente) that passes the kinship and
// sex filters, a block of three labelled rows (code and name, position and
// department, worker type), the members' heading, one row per passing
// member (name, kinship or "N/A", "Femenino" or "Masculino", birth date,
// age in complete years today), "Total Grupo Familiar" with the count and
// an empty row; at the end "Total General" with all members.
//
// The worker's type, position and department are joined (a worker without
// one of those rows is left out). A member without birth date shows an
// empty date and age. Two statements whatever the number of workers (the
// workers, and all their passing members). Locked at the end.
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroGrupoFamiliar {
    QString condicion;   // cond_laboral; empty: "(Todos)"
    int parentesco = 0;  // codpar; 0: "(Todos)"
    QString sexo;        // "F", "M"; empty: "(Todos)"
    int dpto = 0;
    int orden = 0;  // 0 "Apellido", 1 "Nombre", 2 "Código"
    int tipo_trabajador = 0;
    QString codigo;  // a whole number keeps that worker; other text is ignored
    int sucursal = 0;
    QDate hoy;
};

QString titulo_grupo_familiar(const QDate& hoy);
// The sheet of a window that just opened: 5 rows, 6 columns and the heading.
void preparar_grupo_familiar(Conexion& c, const Contexto& contexto, Hoja& h, const QDate& hoy, const QColor& fondo);
Resultado<void> grupo_familiar(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroGrupoFamiliar& f,
                               const QColor& fondo);
