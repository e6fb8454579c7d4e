#pragma once
// What the collective vacation and profit-sharing windows share: their
// option boxes remembered in the settings store (SistNPW, RegDsn), their
// two-panel status bar, their "Eliminar" and the checks before their
// conversion.
#include <QDate>
#include <QString>
#include <initializer_list>
#include <utility>

struct ResultadoPrenominaVac;
class QCheckBox;
class QStatusBar;
class QWidget;

// Each box takes its stored key ("1" ticked; a number, not 0, for the
// profit-sharing window's integer reading gives the same) and writes "1" or
// "0" under it at each click.
void recordar_casillas(QWidget* ventana, std::initializer_list<std::pair<QCheckBox*, const char*>> casillas);
// The same under another application and section of the store.
void recordar_casillas(QWidget* ventana, const QString& aplicacion, const QString& seccion,
                       std::initializer_list<std::pair<QCheckBox*, const char*>> casillas);

// The status bar "Barra" with its two panels (QLabel), for the engine's
// progress texts.
QStatusBar* barra_dos_paneles(QWidget* ventana);

// The guards and question before "Convertir en Nómina": "Debe visualizar una
// nómina" without rows, "Debe seleccionar al menos un trabajador" with none
// marked (title "Advertencia"), then "¿Confirma procesar la Pre-nómina?"
// ("Decisión"). True to go on.
bool confirmar_conversion(bool hay_filas, bool hay_marcados);

// The outcome of a vacation or profit-sharing run in the boxes: a guard's
// text (critical, titled "Advertencia", when no worker is marked), the
// failure, or `exito`. True when the run completed.
bool avisar_corrida(const ResultadoPrenominaVac& r, const QString& exito);

// "Eliminar": the right to delete on the window's menu code, the question
// "¿Desea Eliminar la Pre-Nómina \r<proceso>\r<caption>?" ("Decisión"),
// then every pre-payroll line of the process deleted with its audit row.
void eliminar_prenomina_ventana(QWidget* ventana, const QString& codigo_menu, int id_proceso, const QString& proceso,
                                const QDate& fecha);
