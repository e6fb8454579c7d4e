#pragma once
// "Reporte de Notas": the ticked notes of one worker as his notes list
// handed them over (workers/notas_movimientos.h), under the company
// heading: "Fecha", "Motivo", "Observación", the observation wrapped in a
// cell of up to 2000 characters whose row grows to show it. Reads nothing.
#include <QColor>
#include <QDate>
#include <QString>

class Conexion;
class Hoja;
struct Contexto;
struct NotasParaImprimir;

constexpr int filas_encabezado_notas = 6;

// "Notas trabajador " + id + " " + name + " al " + today as "DD/MM/YYYY".
QString titulo_reporte_notas(const NotasParaImprimir& n, const QDate& hoy);
// The sheet, rows 1 to 6 frozen; cells unlocked.
void reporte_notas(Conexion& c, const Contexto& contexto, Hoja& h, const NotasParaImprimir& n, const QDate& hoy,
                   const QColor& fondo);
