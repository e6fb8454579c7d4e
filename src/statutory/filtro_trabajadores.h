#pragma once
// What the worker listings of the statutory room share: the worker-type and
// branch filters and the order of "Ordenar Por:", written into a statement
// on trabajador (alias a) with bound values, the IVSS papers' nine-digit
// cédula and the minimum of the IVSS and RNET papers, and the question
// naming the workers a file leaves out for want of a cédula.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "workers/cedula_archivos.h"

// "Ordenar Por:" in its list order.
enum class OrdenTrabajadores { Apellido, Nombre, Codigo, Cedula };

struct FiltroTrabajadores {
    int id_nomina = 0;       // worker type; 0: "(Todos)"
    qint64 id_sucursal = 0;  // branch (cla_id); 0: every branch
    OrdenTrabajadores orden = OrdenTrabajadores::Apellido;
};

// " and a.tipotrabajador=?" and " and a.cla_id=?" where chosen, their values
// appended to `valores`.
void agregar_filtro_trabajadores(const FiltroTrabajadores& f, QString& sql, QVariantList& valores);
// " order by a.<column>,a.id_trabajador": rows of one key keep a stable order.
QString orden_trabajadores(OrdenTrabajadores orden);

// The IVSS file's cédula field: nine digits.
constexpr int digitos_cedula_ivss = 9;
// A cédula of digits padded with leading zeros to nine ("4567890"
// "004567890"); any other text as it stands (the listing leaves out a
// longer one before it is written).
QString cedula_nueve_digitos(const QString& cedula);
// The IVSS and RNET papers list only a cédula above this number (the
// minimum of the files' rule, workers/cedula_archivos.h).
constexpr qint64 cedula_minima_listada = 100;

// What "Generar" asks before it writes a file that leaves out workers for
// want of a cédula it can carry (SinCedula, workers/cedula_archivos.h),
// naming each one with why, No by default; empty for none.
QString pregunta_sin_cedula(const QStringList& trabajadores);
