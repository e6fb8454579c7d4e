#pragma once
// The windows' edge of sheet printing: the company heading and the grid's
// print on the shared connection and the session's company and user.
#include <QColor>
#include <QString>

#include "bd/resultado.h"

class Hoja;
class QPagedPaintDevice;

// encabezado_empresa with the session's company.
void encabezado_empresa(Hoja& h, const QString& titulo, int columnas, const QColor& fondo_ventana, bool con_logo,
                        int col_logo = 1, int columnas_logo = 1, int fila_logo = 2, int filas_logo = 3);
// imprimir_grid with the session's footer flag and user.
Resultado<void> imprimir_grid(Hoja& h, bool todas, bool rango, bool pagina_actual, const QString& desde,
                              const QString& hasta, int copias, QPagedPaintDevice& destino);
