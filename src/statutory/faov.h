#pragma once
// The housing-fund (FAOV) file: the workers whose processed payroll of a
// month (or of the runs lying within a date range) carries a housing-fund
// base, with the base as the file declares it (to the cent,
// monto_declarado) and the contributions of 1 % (worker) and 2 % (employer)
// of it, each to the cent (48,485 is 48,49), and their sum, on the report
// sheet, and the nine fields of the file on
// the file sheet; the file name; the company's affiliation number and the
// two ledger accounts of the contributions; and the payment request of the
// listed contributions.
//
// The listing reads its rows with a few set statements whatever the number
// of workers: the workers, their payroll bases (bases_faov), the range's
// liquidation "Faov" lines and the range's liquidations, grouped in memory.
// A worker is listed when a processed payroll line of the month or range
// falls in the chosen branch and worker type (with "(Todos)" the lines of
// worker type 0 are left out), his nfaov is 0, his position exists and,
// unless directors are included, he is no director. His base is his
// payroll base of every type and branch plus, with "Incluir Liquidados",
// one hundred times the first "Faov" line of his liquidation in the range;
// one whose payroll base is 0 or less is listed only when that liquidation
// part is above 0, with it as his base. Workers liquidated in the range
// who were not seen by the first list follow, one row per liquidation, with
// their liquidation base whatever its value and whatever "Incluir
// Liquidados" says.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/pago_declarado.h"
#include "workers/cedula_archivos.h"

class Conexion;
class Hoja;
struct DatosEmpresa;

// The listing's options as the window holds them.
struct OpcionesFaov {
    bool por_periodos = false;  // the lines' payroll month instead of the range
    int mes = 0;                // 1..12
    int anio = 0;
    QDate desde;  // the range; the liquidations always take it
    QDate hasta;
    bool incluir_liquidados = true;
    bool incluir_directivos = false;
    qint64 id_sucursal = 0;  // 0: "(Todos)"
    QString sucursal;        // its description, for the title
    int id_nomina = 0;       // 0: "(Todos)"
    QString nomina;          // its description, for the title
    enum class Orden { Cedula, Apellido, Nombre } orden = Orden::Cedula;
    QString nro_afiliacion;  // stored in the company row as typed
    // Asked before a number other than the stored one is stored; false:
    // the listing is built all the same and the stored number stays.
    std::function<bool()> guardar_afiliacion;
};

// One listed worker.
struct FilaFaov {
    int id_trabajador = 0;
    QString venezolano;  // "V" or "E", and
    QString cedula;      // the digits (leer_cedula); one that does not read, as the record holds it
    // Why the file leaves him out (his cédula is none a file can carry:
    // cedula_archivo, workers/cedula_archivos.h); empty when it carries him.
    QString fuera;
    QString nombre;
    QString apellido;
    QDate fecha_ing;
    QDate fecha_egr;  // invalid: still employed
    Decimal base;
};

// The workers of the listing, in its order. A worker without a name,
// surname, nationality or date of entry refuses it, every such worker
// named at once.
Resultado<std::vector<FilaFaov>> listar_faov(Conexion& c, const OpcionesFaov& o);

constexpr int columnas_reporte_faov = 8;
constexpr int columnas_archivo_faov = 9;

// "Reporte FAOV período <desde> Al <hasta> " and, for a chosen worker type
// and branch, their descriptions.
QString titulo_faov(const OpcionesFaov& o);
// Both sheets cut back to their heading rows, the titles in row 6 and the
// company heading with `titulo`.
void preparar_hojas_faov(Conexion& c, const DatosEmpresa& empresa, Hoja& reporte, Hoja& archivo, const QString& titulo,
                         const QColor& fondo);
// Whether the file carries a listed worker's line: the one rule of the
// file sheet and of the payment. When not, `fuera` keeps him with why, as
// SinCedula names him ("12 Díaz Nora: no tiene cédula",
// workers/cedula_archivos.h).
bool en_archivo_faov(const FilaFaov& f, SinCedula& fuera);

// What a listing put on the sheets, for their payment: the range its
// contributions belong to (the month of "Por Periodos", else the dates) and
// the worker of each row, in the rows' order.
struct ListadoFaov {
    QDate desde;
    QDate hasta;
    std::vector<int> trabajadores;
    // For each row, in the same order, why the file leaves its worker out
    // (en_archivo_faov's words); empty for a worker the file carries.
    std::vector<QString> fuera_del_archivo;
    // The workers of the report the file sheet leaves out for want of a
    // cédula a file can carry, with why ("12 Gil Marta: no tiene cédula";
    // SinCedula, workers/cedula_archivos.h), and their ids, in the report's
    // order.
    QStringList sin_cedula;
    std::vector<int> ids_sin_cedula;
};

// The listing on both sheets: the heading, a row per worker (on the file
// sheet only those whose cédula it can carry), the totals row, every cell locked; then
// the affiliation number stored in the company row when it is another than
// the one there.
// A failure leaves the heading rows and stores nothing.
Resultado<ListadoFaov> construir_faov(Conexion& c, const DatosEmpresa& empresa, Hoja& reporte, Hoja& archivo,
                                      const OpcionesFaov& o, const QColor& fondo);

// The file's line of a row of the file sheet: its nine fields joined by
// ",", the base in cents.
QString linea_faov(const Hoja& archivo, int fila);
// The affiliation number as typed, the closing month as "MMYYYY", ".txt".
QString archivo_faov(const QString& nro_afiliacion, const QDate& hasta);

// The ledger accounts of the contributions kept in the company row (cc_fao
// the worker's 1 %, cc_afv the employer's 2 %); empty when not set.
struct CuentasFaov {
    QString trabajador;
    QString empresa;
};
Resultado<CuentasFaov> leer_cuentas_faov(Conexion& c);
// Stores the account as typed; one of blanks only is not stored.
enum class CuentaFaov { Trabajador, Empresa };
Resultado<void> guardar_cuenta_faov(Conexion& c, CuentaFaov cuenta, const QString& codigo);

// The payment of the contributions the file declares: the fund reconciles
// a payment against the file it was declared with. For every worker row of
// the report sheet the file carries, in order, his 1 % line on the
// worker's account and his 2 % line on the employer's ("Aporte (1%) / "
// and "Aporte (2%) / " and his name), at their absolute value, to the cent
// (treasury's monto_egreso; a line of 0,00 left out), the total their sum;
// an expense with no account chosen, made out to a payee of the kind
// "Otros" (the fund, which the clerk names).
//
// The workers the file leaves out (ListadoFaov::fuera_del_archivo) whose
// contributions come to more than 0,00 are named with them before the
// payment ("El archivo FAOV del ... no declara los aportes de estos
// trabajadores, y el fondo concilia el pago con el archivo declarado:", then
// "9 Díaz Nora 6.300,15: no está en el archivo, no tiene cédula": treasury's
// pago_del_archivo), through `pagar_fuera`: only a Yes (knowingly, the fund
// will not find them in the file) adds their lines, in the listing's order;
// No, or no callback, leaves them out, and their months unpaid.
//
// `aviso` is the duplicate check's text for the total (empty when no
// expense of that total exists); recording it refuses, as a conflict, the
// same payment recorded meanwhile by another clerk (treasury's
// pago_sin_repetir). Refused with "No hay información que visualizar" when
// nothing is listed, "Visualice de nuevo el reporte" when the sheet's rows
// are not those of `listado`, then (before the question on the workers
// left out) when a worker of the file has his contributions of the range
// paid, then a total of 0,00 or below (verificar_total_egreso), all before
// the duplicate question; its recording's failures say it pays "los aportes
// FAOV del <desde> al <hasta>". Each paid row's worker has his
// contributions of the listing's range paid once (treasury/pagos_unicos.h):
// a range overlapping a standing payment's refuses the request naming that
// movement and its date, and the recording checks again under its lock;
// annulling the movement frees them.
struct PagoFaov {
    SolicitudMovimiento solicitud;
    Decimal total;
    QString aviso;
};
Resultado<PagoFaov> preparar_pago_faov(Conexion& c, const Hoja& reporte, const ListadoFaov& listado,
                                       const PagarFueraDelArchivo& pagar_fuera = {});
