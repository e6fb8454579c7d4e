#pragma once
// Export of a report sheet to a spreadsheet workbook (.xlsx) in a folder the
// user picks, after a supervisor's approval when the company demands it
// (empresa.excel), with both recorded in the audit trail. The window side
// (the sheet of the grid "fpReporte", the key prompt and the folder window)
// is hoja/ui/exportar_ventana.h.
#include <QDateTime>
#include <QString>
#include <optional>

#include "bd/resultado.h"

class Conexion;
class Hoja;
struct Contexto;

// The prompts the export opens: the windows layer shows FrmClave and
// FrmDirectorio, tests answer from a script.
class DialogosExportacion {
public:
    virtual ~DialogosExportacion() = default;
    // The supervisor key prompt: the key typed (empty when the user left
    // it).
    virtual QString pedir_clave() = 0;
    // The folder dialog, starting from `inicial`: the folder chosen;
    // nullopt when the user cancelled it.
    virtual std::optional<QString> elegir_carpeta(const QString& inicial) = 0;
};

// How an export from a window ended (hoja/ui/exportar_ventana.h).
enum class ResultadoExportacion {
    Exportado,
    Negado,     // the key was refused ("CLAVE NO VÁLIDA" shown)
    Cancelado,  // the folder dialog was cancelled: nothing written or logged
    Fallido,    // the workbook could not be written (its reason shown)
};

// The report name of a window: every "Frm" (exact case) becomes "Reporte"
// ("FrmNominaProcesada" -> "ReporteNominaProcesada", "frmTrab" stays).
QString nombre_reporte(const QString& ventana);

// The file of the export without its extension: the folder, a separator
// (none after the root "/"), the report name and the moment as
// YYYYMMDDHHmmss.
QString archivo_excel_reporte(const QString& carpeta, const QString& ventana, const QDateTime& momento);

// Writes the sheet as a workbook of one worksheet named `nombre_hoja`: the
// used cells with their values (numbers as numbers, formulas as formulas
// with their computed values), number formats, fonts, bold, alignment,
// wrapping, colours, borders, spans, pictures, column widths, row heights,
// hidden rows and columns, frozen panes and the page's orientation and
// paper. Fails with the reason when it cannot.
Resultado<void> escribir_xlsx(const Hoja& hoja, const QString& archivo, const QString& nombre_hoja);

// The export of a window's sheet (`ventana` its object name, `titulo` its
// caption, `modulo` its module text for the audit rows, written on `c` by
// the context's user):
// 1. when empresa.excel is set, the key prompt; an empty key or one of no
//    user is refused with "CLAVE NO VÁLIDA" (a rule's failure) and stops;
//    otherwise the audit row "El usuario <name> Aprobó exportar a excel en
//    reporte de <caption>"; a failing read of empresa.excel stops with its
//    failure;
// 2. the folder dialog from the data folder; a cancel stops and answers
//    nullopt;
// 3. the sheet's print switches for the workbook (no row or column
//    headers, grid, border, colours), which stay on the sheet;
// 4. the workbook <file>.xlsx and the audit row "Exportó archivo de excel
//    en <caption>"; answers <file>.xlsx, for
//    the window's "Documento generado en " + line break + the file with its
//    extension, as the clerk finds it in the folder. A workbook that cannot
//    be written fails with the reason.
Resultado<std::optional<QString>> exportar_excel(Conexion& c, const Contexto& contexto, Hoja& hoja,
                                                 const QString& ventana, const QString& titulo, const QString& modulo,
                                                 DialogosExportacion& dialogos,
                                                 const QDateTime& momento = QDateTime::currentDateTime());
