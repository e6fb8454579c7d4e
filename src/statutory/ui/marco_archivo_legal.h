#pragma once
// The frame the statutory file windows share: the folder box "Guardar en:"
// (not editable, filled when the window opens and by its button), the
// folder button "..." and "Generar", which writes one line per worker row
// of the window's file sheet into the folder and offers to open the file.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/carpetas.h"

class Hoja;
class QLineEdit;
class QPushButton;
class QWidget;

struct ControlesArchivoLegal {
    QLineEdit* txtRuta = nullptr;
    QPushButton* cmddir = nullptr;
    QPushButton* cmdGenerar = nullptr;
    // Where the file kind's folder is remembered.
    AjusteCarpeta ajuste;
};

// The three controls, children of `padre`. The folder box is live (the
// clerk may type a folder or choose one with the button) and starts in the
// folder last chosen or written into for the file kind, else in the user's
// documents folder (enlazar_carpeta_destino, common/ui/carpeta_dialogo_ventana.h).
ControlesArchivoLegal crear_controles_archivo_legal(QWidget* padre, const AjusteCarpeta& ajuste);

// What a window gives "Generar".
struct GeneracionLegal {
    const Hoja* hoja = nullptr;  // the sheet written
    int primera_fila = 7;        // 6 when the titles are the file's first line
    // The window's own checks and preparations (it shows its own messages):
    // the file name, or nothing to stop.
    std::function<std::optional<QString>()> preparar;
    // The line of a row, without its line end.
    std::function<QString(int fila)> linea;
    // The workers the sheet's listing left out for want of a cédula.
    QStringList sin_cedula;
};

// "Generar": "Visualize y luego genere el archivo" while the sheet holds only
// its heading rows; then the window's preparations, the question naming the
// workers left out for want of a cédula (pregunta_sin_cedula, No by
// default: nothing written), the file in the folder
// (made when it does not exist yet, and kept for the kind; a file of the
// same name replaced; a failure shown in the warning box), and the question
// "Se generó el documento <path>" / "¿Desea abrir el archivo?", whose Yes
// opens the file with the desktop's program.
void generar_archivo_legal(const ControlesArchivoLegal& controles, const GeneracionLegal& g);
