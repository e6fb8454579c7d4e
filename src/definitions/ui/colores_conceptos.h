#pragma once
// How the lists of concepts draw each one: a special concept grey
// (74,74,74), a deduction red, any other blue.
#include <QColor>

#include "definitions/conceptos.h"

QColor color_clase_concepto(ClaseConcepto clase);
