#pragma once
// Pieces of the personnel report windows' filters: a titled frame whose
// rows are a label and a control, and a list of texts read from the
// company ("(Todos)" first).
#include <QGroupBox>
#include <QStringList>
#include <optional>

#include "bd/resultado.h"
#include "hoja/ui/base_reporte.h"

class QComboBox;
class QDateEdit;
class QGridLayout;

// A personnel report window: its name, caption and tag "Reportes"; the
// company label only when asked.
DisenoReporte diseno_personal(const char* nombre, const QString& titulo, bool empresa = false);
// The frame on the window's filters, at its left (across the whole width
// with `ancho`).
void colocar_marco(QWidget* filtros, QGroupBox* marco, bool ancho = false);
// Two date boxes side by side.
QWidget* par_fechas(QWidget* padre, QDateEdit* desde, QDateEdit* hasta);

// A frame titled `titulo` laid out as a grid of label and control rows.
QGroupBox* marco_filtros(QWidget* padre, const QString& titulo);
// Adds "etiqueta" and the control on row `fila`, from column `col` (a pair
// of grid columns each).
void fila_filtro(QGroupBox* marco, int fila, int col, const QString& etiqueta, QWidget* control);
// The lists the personnel filters share, named and filled: "cmbTipo" the
// worker types ("(Todos)" first), "cmbSucursal" the branches
// ("(Seleccione)" first), a department list ("(Todos)" first, with
// `por_nombre` in order of description), "cmbOrdenar" "Apellido", "Nombre",
// "Código"; each with its tip.
QComboBox* lista_tipos_empleado(QWidget* padre);
QComboBox* lista_sucursales(QWidget* padre, const QString& ayuda = QStringLiteral("Filtrar por sucursales"));
QComboBox* lista_dptos(QWidget* padre, bool por_nombre = false);
QComboBox* lista_orden(QWidget* padre);

// "(Todos)" then the texts, "(Todos)" selected; a failure is shown and the
// list keeps "(Todos)".
void llenar_textos(QComboBox* combo, const Resultado<QStringList>& textos);
// The text chosen in such a list; none at "(Todos)".
std::optional<QString> texto_elegido(const QComboBox* combo);
