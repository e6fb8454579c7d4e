#pragma once
// The quarterly receipt of the social-benefit guarantee ("Recibo de
// Prestaciones"): for each selected worker the guarantee accumulated since
// hiring (G), the deposit of the quarter (Q) and the advances received (A),
// laid out twice, one copy below the other, each worker on a page of his
// own.
//
// The workers, their ledgers and their advances are read by a fixed number
// of set statements whatever the number of workers; the months are added up
// in memory by the engine's ledger and payment look-ups.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "benefits/seleccion_prestaciones.h"

class Conexion;
class Hoja;
class LibrosPrestaciones;
class PagosPrestaciones;
struct DatosEmpresa;

constexpr int columnas_recibo = 10;
constexpr int filas_recibo = 24;  // rows of one copy

// What the guarantee window hands its "Imprimir": its workers (printed by
// surname and name) and the last day of the last month, the quarter's end.
struct SeleccionReciboPrestaciones {
    SeleccionTrabajadoresPrestaciones trabajadores;
    QDate fecha_hasta;
};

// The three amounts of a receipt.
struct MontosRecibo {
    Decimal garantia;   // ti_prestaciones of every month from the hire month to the last one
    Decimal trimestre;  // ti_prestaciones of the last month and the two before it
    Decimal anticipos;  // the advances booked in the months of the guarantee
};

// A worker of the receipts.
struct TrabajadorRecibo {
    int id = 0;
    QString cedula;
    QString nombre;  // surname, a blank, name
    QDate ingreso;
    MontosRecibo montos;
};

// The amounts of the worker hired on `ingreso` at `fecha_hasta`, from the
// rows read once: every month from the hire month to that of `fecha_hasta`
// counted once (none for a worker hired later), the quarter's three months
// whatever the hire date.
MontosRecibo montos_recibo(const LibrosPrestaciones& libros, const PagosPrestaciones& pagos, int id_trabajador,
                           const QDate& ingreso, const QDate& fecha_hasta);

// The selected workers in print order with their amounts.
Resultado<std::vector<TrabajadorRecibo>> leer_recibos(Conexion& c, const SeleccionReciboPrestaciones& s);

// The sheet as the receipt window opens: no rows, its columns and widths.
void preparar_recibos(Hoja& h);

// Appends one copy of the receipt (filas_recibo rows).
void copia_recibo(Hoja& h, const DatosEmpresa& empresa, const TrabajadorRecibo& t, const QDate& fecha_hasta);

// Lays the receipts out on the sheet (emptied first): per worker the two
// copies, then a row with "." in column 1 and a row that begins a new page.
// A worker without hire date stops the layout naming him; the receipts
// before him stay. Answers the workers laid out.
Resultado<int> recibos_garantia(Conexion& c, const SeleccionReciboPrestaciones& s, const DatosEmpresa& empresa,
                                Hoja& h);
