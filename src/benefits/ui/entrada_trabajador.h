#pragma once
// What the benefit report windows share of their selection: the month
// lists, the start month put on a worker's hire month, and Enter in the
// worker's code box opening the search.
#include <QDate>
#include <QString>

class QComboBox;
class QEvent;
class QLineEdit;
class QObject;

// "01" to "12".
QString dos_digitos(int n);
// Adds "01" to "12" to each list.
void llenar_meses(QComboBox* desde, QComboBox* hasta);
// Chooses the month and year of `fecha` in the two lists, each when it
// holds it.
void elegir_mes_anio(QComboBox* mes, QComboBox* anio, const QDate& fecha);
// True when `evento` is Enter pressed in the code box while it holds text.
bool enter_en_codigo(QObject* objeto, QEvent* evento, const QLineEdit* codigo);
