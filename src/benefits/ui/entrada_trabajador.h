#pragma once
// What the benefit report windows share of their selection: the month
// lists, the years of the rate table, the start month kept on choosing a
// worker unless it falls before his hire, and Enter in the worker's code
// box opening the search.
#include <QDate>
#include <QString>
#include <initializer_list>

class QComboBox;
class QEvent;
class QLineEdit;
class QObject;
class QWidget;

// "01" to "12".
QString dos_digitos(int n);
// Adds "01" to "12" to each list.
void llenar_meses(QComboBox* desde, QComboBox* hasta);
// The year lists hold the years of the rate table: while either is empty,
// it and each button that hands a period over say where to register them
// (aviso_sin_anios_tasa), the buttons disabled (one already disabled keeps
// its own reason). Answers whether both hold a year.
bool segun_anios_tasa(QComboBox* desde, QComboBox* hasta, std::initializer_list<QWidget*> botones);
// Chooses the month and year of `fecha` in the two lists, each when it
// holds it.
void elegir_mes_anio(QComboBox* mes, QComboBox* anio, const QDate& fecha);
// On choosing a worker hired on `ingreso`: the range the clerk set stays,
// unless "Desde:" (`mes`, `anio`) starts before the hire month; then it
// moves to that month. Answers what the window says of it, with both months
// (and "Hasta:" when it falls before the hire; or why "Desde:" stayed when
// the year list lacks the hire year); empty when nothing was to change.
QString desde_tras_ingreso(QComboBox* mes, QComboBox* anio, const QComboBox* mes_hasta, const QComboBox* anio_hasta,
                           const QString& nombre, const QDate& ingreso);
// True when `evento` is Enter pressed in the code box while it holds text.
bool enter_en_codigo(QObject* objeto, QEvent* evento, const QLineEdit* codigo);
