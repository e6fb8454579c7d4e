#pragma once
// The payments of a processed payroll ("Reporte de Pagos "): for each
// treasury movement that paid lines of the payroll (trab_nomina.id_mov) a
// framed block with its bank or cash account, date, concept, type and
// number, payee and the sum of its lines, and with `detallado` the
// movement's lines under "Detalle del Comprobante". Unpaid lines stand for
// movement 0, which has no header: its place is the empty row alone. Blocks
// in ascending order of movement id, each followed by an empty row.
#include <QColor>
#include <QDate>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroPagos {
    int id_proceso = 0;
    int id_nomina = 0;  // the worker type; 0 or less: every type
    QDate desde;        // lines starting on or after
    QDate hasta;        // and ending on or before (the whole day)
    bool detallado = false;
};

// The sheet from row 1 (five columns, the heading titled "Detalles del pago
// de nómina periodo DD/MM/YYYY Al DD/MM/YYYY"), every cell locked. Three
// statements whatever the number of movements. A failure stops the build;
// the rows written stay.
Resultado<void> pagos_nomina(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroPagos& f, const QColor& fondo);

// The recorded movements that paid lines of the payroll, by id; one
// statement.
Resultado<std::vector<qint64>> movimientos_pagos_nomina(Conexion& c, const FiltroPagos& f);
