#pragma once
// The import of processed payroll lines from a text file straight into
// trab_nomina, bypassing the pre-payroll and the engine: ten fields a line
// separated by ";", no title line. Every field is read and checked before
// anything is written (the ids whole numbers of a process, worker and
// concept on file; the dates as DD/MM/YYYY or YYYY-MM-DD; quantity and
// amount with a decimal point, the amount stored with its own sign, each
// refused beyond what its column holds, the amount beyond the cent, never
// rounded ("El campo Monto admite hasta 9.999.999.999,99", "... admite 2
// decimales"); a month
// 1 to 12 and a year); the department is the worker's. When a period of
// the file already has lines in the processed payroll the window asks
// first (`confirmar`, with periodos_ocupados and pregunta_periodos_ocupados).
// The whole file goes in one transaction with its audit row; a line into
// a run that a liquidation settles for its worker refuses it
// (CorridasImportadas of payroll/liquidaciones_corrida.h), and its loans'
// plans are kept at their balance (PrestamosImportados).
//
//     Importacion i = importacion_nomina_procesada(c, contexto);
//     i.confirmar = ...;  // the window's question
//     importar_archivo(i, [this] { return elegir_archivo(this); });
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/importacion.h"
#include "payroll/cuotas_conversion.h"

struct Contexto;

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

// The line's ten fields read (extra fields ignored); refused with the
// reason when one cannot be read.
Resultado<LineaNominaImportada> leer_linea_nomina(const LineaImportacion& l);

// The periods (process and dates) of the file's lines that already have
// lines in the processed payroll, one line each, "\nProceso <id> del
// DD/MM/YYYY al DD/MM/YYYY: <n> líneas"; empty when none has.
Resultado<QString> periodos_ocupados(Conexion& c, const std::vector<LineaImportacion>& lineas);

// The question asked before storing a file whose periods already have
// lines: "La nómina procesada ya tiene líneas en estos períodos:", the
// periods, and "\n¿Desea agregar las líneas del archivo de todas formas?".
QString pregunta_periodos_ocupados(const QString& ocupados);

// The loans of the workers a processed-payroll import writes (both
// imports): read before its first line, under the conversion's lock the
// import takes on them, and after its last kept at their balance
// (antes_de_lineas_prestamo, payroll/cuotas_conversion.h). Lines that take
// a loan's balance below 0 refuse the import ("No se puede importar la
// nómina: descontaría más de lo que se debe de un préstamo: ..."); what
// was done to the plans is its `aviso`.
class PrestamosImportados {
public:
    Resultado<void> leer(Conexion& c, const std::vector<int>& trabajadores);
    Resultado<void> ajustar(Conexion& c);
    const QString& aviso() const { return aviso_; }

private:
    TrasLineasPrestamo despues_;
    QString aviso_;
};

// The import as the processed-payroll window runs it, without its
// `confirmar` (the window's question on the periods that have lines). Its
// look-ups of processes, workers and concepts run on the connection given,
// which must outlive it.
Importacion importacion_nomina_procesada(Conexion& c, const Contexto& contexto);
