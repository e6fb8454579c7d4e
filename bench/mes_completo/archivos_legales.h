#pragma once
// The month benchmark's statutory files, built apart from the rest of the
// month: the statutory room's worker filter and the payroll room's share
// their name, so one file cannot include both.
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;

// The worker rows of each file written.
struct ArchivosLegalesMes {
    int filas_faov = 0;
    int filas_rnet = 0;
};

// The housing-fund (FAOV) file of the processed payroll of the month that
// starts on `mes`, and the RNET variable labour data file at the month's
// last day (its rows stored in the worker records first, as the window
// does before it writes), both in `carpeta`.
Resultado<ArchivosLegalesMes> archivos_legales_mes(Conexion& c, const QDate& mes, const QString& carpeta);
