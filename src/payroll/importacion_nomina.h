#pragma once
// The import of processed payroll lines from a text file straight into
// trab_nomina, bypassing the pre-payroll and the engine: ten fields a line
// separated by ";", no title line. Every field is read and checked before
// anything is written (the ids whole numbers of a process, worker and
// concept on file; the dates as DD/MM/YYYY or YYYY-MM-DD; quantity and
// amount with a decimal point, the amount stored with its own sign; a month
// 1 to 12 and a year); the department is the worker's. When a period of
// the file already has lines in the processed payroll the user is asked
// first. The whole file goes in one transaction with its audit row.
//
//     importar_archivo(importacion_nomina_procesada(), [this] { return elegir_archivo(this); });
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "common/importacion.h"

// One line of the file, read.
struct LineaNominaImportada {
    int id_proceso = 0;
    int id_nomina = 0;
    int id_trabajador = 0;
    int id_concepto = 0;
    QDate desde;
    QDate hasta;
    Decimal cantidad;
    Decimal monto;
    int mes = 0;
    int anio = 0;
};

// The line's ten fields read (extra fields ignored); nullopt with the
// reason in *motivo when one cannot be read.
std::optional<LineaNominaImportada> leer_linea_nomina(const LineaImportacion& l, QString* motivo = nullptr);

// The import as the processed-payroll window runs it.
Importacion importacion_nomina_procesada();
