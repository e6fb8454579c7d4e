#pragma once
// The daily attendance sheet: for one day and one worker type, the workers
// who are not liquidated, numbered from 1, with their names and cédula and
// an empty column for the signature.
//
// The sheet keeps three designed heading rows (4 columns; rows 2 and 3 on
// grey with thin borders, row 3 the captions), frozen; row 2 receives the
// day in words and the worker type. Worker rows from row 4, bold 14, 30
// high, thin black borders on every cell; nothing locked, no total.
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
class Hoja;

struct FiltroAsistencia {
    QDate fecha;              // invalid: none chosen
    int tipo_trabajador = 0;  // 0: "(Todos)", refused
    QString tipo;             // the type's description, for row 2
    int dpto = 0;
    int sucursal = 0;
    int orden = 0;  // 0 "Apellido", 1 "Nombre", 2 "Código"
};

// "Jueves 07 de noviembre de 2024", whatever the machine's locale.
QString dia_en_letras(const QDate& fecha);
// The designed sheet: 3 rows and 4 columns.
void preparar_asistencia(Hoja& h);
// Cuts the sheet back to its heading rows, then refuses a missing day
// ("Debe especificar una fecha") or type ("Debe especificar un tipo de
// trabajador") before anything else is written.
Resultado<void> hoja_asistencia(Conexion& c, Hoja& h, const FiltroAsistencia& f);
