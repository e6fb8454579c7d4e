#pragma once
// The period and date-range helpers on a window's date pickers.
class ControlLista;
class QDateEdit;

// Copies the dates of the period entry selected in the combo into the two
// pickers (asignar_periodo); nothing changes when the combo is empty.
void asignar_periodo(const ControlLista& combo, QDateEdit* desde, QDateEdit* hasta);
// The buttons beside a date range: 1 today, 2 the previous month, 3 the next
// month (fijar_rango_fechas). Boxes that may be empty count as missing
// while they are.
void fijar_rango_fechas(QDateEdit* desde, QDateEdit* hasta, int modo);
