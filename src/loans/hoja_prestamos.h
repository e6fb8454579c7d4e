#pragma once
// The loans pre-payroll sheet: for one loan process, the workers of the
// loans list (trab_personalizado rows with the loan flag whose condition
// reads "ACTIVO", in any case) by the process's manual-value concepts, each
// cell the amount asked, stored as the worker's manual value of that
// concept in that process (trab_valor_manual).
//
// A cell is tied to its stored value by worker, process and the concept's
// description (in capitals, as the column's heading); values of other
// processes are never read, written or deleted here.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/contexto.h"
#include "loans/prestamo.h"

struct ColumnaPrestamos {
    int id_concepto_nomina = 0;
    QString codigo;
    QString titulo;  // the description in capitals
};

struct FilaPrestamos {
    int id_trabajador = 0;
    QString nombre;               // first name and surname
    std::vector<Decimal> montos;  // one per column, 0 when none is stored
};

struct HojaPrestamos {
    std::vector<ColumnaPrestamos> columnas;
    std::vector<FilaPrestamos> filas;
};

// The sheet of the process (none chosen, 0 or less: the workers alone),
// read by three statements whatever its size; amounts at 2 decimals.
Resultado<HojaPrestamos> leer_hoja_prestamos(Conexion& c, int id_proceso);

// Stores every cell of the sheet, zeros included, as manual values of the
// process: each column under the process's concept whose description
// (blanks around it aside) is its heading, the first one when two share
// it; a column with no such concept is passed over. One transaction:
// nothing stays when one value fails. A negative cell, or one its column
// cannot hold as typed ("El campo <concepto> de <trabajador> admite hasta
// ..."), is refused before anything is written; a value the database
// cannot hold to the cent is refused with nothing stored. After it, the
// audit row
// `auditoria` (none when empty). The listed workers' values of the process
// are deleted by eliminar_valores_manuales (definitions/valores_manuales.h).
Resultado<void> guardar_hoja_prestamos(Conexion& c, const Contexto& contexto, int id_proceso, const HojaPrestamos& hoja,
                                       const QString& auditoria = {});

// The hand-over of a double-click on the cell of row `fila` and column
// `columna` (both from 0, concept columns only) on the sheet of the process
// at the date: nullopt outside a concept cell; refused with "Debe
// especificar un monto" when the amount is 0, and, naming the road of an
// advance of benefits, when the column's concept is no loan concept
// (rechazo_no_prestamo).
Resultado<std::optional<SeleccionPrestamo>> seleccion_prestamo(Conexion& c, int id_proceso, const QDate& fecha,
                                                               const HojaPrestamos& hoja, int fila, int columna);
