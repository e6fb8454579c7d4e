#pragma once
// "Horas extras por periodo": every overtime entry (trab_the) of a date
// range, worker by worker (by worker id) with the worker's day, night and
// total hours, and the general totals when two or more workers are listed.
// Two statements whatever the number of workers: the workers, and all their
// entries.
//
//     FiltroHorasExtras f{0, "4", desde, hasta};
//     horas_extras_periodo(c, contexto, h, f, fondo);
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroHorasExtras {
    int id_nomina = 0;  // worker type; 0 all
    QString codigo;     // the worker box as typed; empty all workers
    QDate desde;
    QDate hasta;
};

constexpr int columnas_horas_extras = 4;
constexpr int filas_encabezado_horas_extras = 5;

// "Horas Extras Período " + from + " Al " + to.
QString titulo_horas_extras(const QDate& desde, const QDate& hasta);
// The empty sheet of the window: four columns of widths 10, 15, 50, 10.
void preparar_horas_extras(Hoja& h);
// The report. A worker box that is no whole number is refused with "Debe
// especificar un trabajador" before anything changes; a failing read keeps
// the rows written. Cells stay unlocked.
Resultado<void> horas_extras_periodo(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroHorasExtras& f,
                                     const QColor& fondo);
