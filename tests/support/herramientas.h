#pragma once
// Helpers of tests that drive modal windows or need outside programs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPoint>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <QTimer>
#include <optional>

#include "bd/resultado.h"

class Conexion;
class Hoja;
class QComboBox;

// A test that needs an outside program fails under CI (the install scripts
// bring it) and is skipped elsewhere.
#define REQUIERE_PROGRAMA(programa, paquete)                                      \
    do {                                                                          \
        if (QStandardPaths::findExecutable(QStringLiteral(programa)).isEmpty()) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))              \
                FAIL() << programa " no está instalado (paquete " paquete ")";    \
            GTEST_SKIP() << programa " no está instalado (paquete " paquete ")";  \
        }                                                                         \
    } while (0)

#define REQUIERE_PDFTOTEXT() REQUIERE_PROGRAMA("pdftotext", "poppler-utils")

// The department 4 "Ventas" and three workers of the look-up tests: 25 Ana
// Pérez (V 12345678, department 4, hired 01/06/2015, salary 1500.50), 26
// Luis Pérez Gómez (E 8123, no department, hire date or salary) and 27 Rosa
// Mora (V 999, department 4, hired 06/01/2020, salary 900).
Resultado<void> insertar_trabajadores_muestra(Conexion& c);

// Writes the bytes to a new file of the folder and answers its path.
// The first column of the statement's first row as a whole number (a count).
int contar_filas(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {});

QString archivo_de_prueba(const QString& carpeta, const QByteArray& contenido);
// The bytes of a written file; "(no existe)" when there is none.
QByteArray contenido_archivo(const QString& ruta);

// How many audit rows of the open company carry that action.
qint64 auditorias(const QString& accion);

// The text of each page of a PDF file; nullopt when pdftotext is missing.
std::optional<QStringList> paginas_pdf(const QString& ruta);

// The sheet written as a workbook in the folder and opened by LibreOffice
// (soffice, REQUIERE_PROGRAMA first) with every formula recomputed, then
// saved as CSV: one line per row from row 1, raw values (not as shown),
// comma-separated. The failure says which step failed.
Resultado<QStringList> filas_libreoffice(const Hoja& hoja, const QString& carpeta);

// The rights a test gives the session's user on a menu: the flags of his
// row of permisologia ("Solo Lectura", "Incluir", "Modificar", "Eliminar").
struct Derechos {
    bool lectura = false;
    bool incluir = true;
    bool modificar = true;
    bool eliminar = true;
};
inline constexpr Derechos todos_los_derechos{};
inline constexpr Derechos solo_lectura{true, false, false, false};
// The user a company as the program makes it is seeded with ("V;000000000",
// every right on every menu).
inline const QString usuario_de_prueba = QStringLiteral("V;000000000");
// Logs the seeded user on when the session has none, and gives the
// session's user those flags on the menu (his row replaced). A window the
// test built itself is given its menu by bajo_menu (ventanas_guion.h).
void fijar_derechos(Conexion& c, const QString& menu, Derechos d = todos_los_derechos);

// Keys and clicks sent to a widget as a person would give them: the text
// key by key, one key (with its modifiers), a left click at a point.
void teclear(QWidget* w, const QString& texto);
void pulsar_tecla(QWidget* w, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
void clic_en(QWidget* w, const QPoint& punto);
// The texts of a combo's entries, in order.
QStringList entradas_combo(const QComboBox* combo);

// The captions of a shown window that do not fit their place: labels, buttons,
// check boxes, group titles and list headings (a heading reads "Fecha"
// where it is cut). Each as "objectName: text". A report sheet's text cells
// too, measured with the cell's font, as "hoja col,row: text".
QStringList textos_cortados(QWidget* ventana);
// Saves a picture of the window into the folder named by TAZVEL_CAPTURAS
// (nothing when it is not set) as <nombre>.png.
void capturar_ventana(QWidget* ventana, const QString& nombre);

// Runs `f` on the modal window of type V once it shows (the caller then opens
// it with exec()); a window that never shows fails the test, and one left
// open is closed after five seconds so that nothing waits for a person.
template <typename V = QDialog, typename F>
void al_mostrarse(F f)
{
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<V*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no se mostró la ventana";
            return;
        }
        QTimer::singleShot(5000, d, &QDialog::reject);
        f(d);
    });
}
