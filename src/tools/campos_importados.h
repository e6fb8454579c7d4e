#pragma once

// Checks and readings of an imported line's fields, shared by this room's
// imports: a check answers why the field does not read as it must (empty
// when it does), a reading gives 0 for a field that does not read.

#include <QString>
#include <initializer_list>

#include "bd/decimal.h"
#include "common/importacion.h"

namespace campos_importados {

QString motivo_numero(const LineaImportacion& l, int campo, const QString& nombre);
QString motivo_entero(const LineaImportacion& l, int campo, const QString& nombre);
QString motivo_fecha(const LineaImportacion& l, int campo, const QString& nombre);

// One field to check: its place, its name in the message and its kind
// ('e' whole number, 'n' number, 'f' date DD/MM/YYYY).
struct Verificacion {
    int campo;
    const char* nombre;
    char clase;
};

// The first failing check of the line in the given order (empty: none).
QString primer_motivo(const LineaImportacion& l, std::initializer_list<Verificacion> verificaciones);

Decimal numero(const LineaImportacion& l, int campo);
qint64 entero(const LineaImportacion& l, int campo);

}  // namespace campos_importados
