#pragma once
// What the benefit report windows share of their selection: the month
// lists, the years of the rate table, the start month put on a worker's
// hire month, and Enter in the worker's code box opening the search.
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
// True when `evento` is Enter pressed in the code box while it holds text.
bool enter_en_codigo(QObject* objeto, QEvent* evento, const QLineEdit* codigo);
