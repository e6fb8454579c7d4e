#pragma once
// The window side of the rights checks: showing a child window with its use
// counted, and whether a window is loaded.
class QWidget;

// Counts one use of the window (its object name, its caption, modal 0,
// "Personal") when `contar`, then shows it without making it modal, inside
// the main window's area when there is one, and gives it the focus.
void mostrar_formulario(QWidget* ventana, bool contar);

// True when that very window object is among the loaded windows: the
// top-level windows and the child windows of the main window's area.
bool formulario_cargado(const QWidget* ventana);
