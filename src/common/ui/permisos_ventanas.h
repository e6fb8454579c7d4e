#pragma once
// The window side of the rights checks: showing a child window with its use
// counted.
class QWidget;

// Counts one use of the window (its object name, its caption, modal 0,
// "Personal") when `contar`, then shows it without making it modal, inside
// the main window's area when there is one, and gives it the focus.
void mostrar_formulario(QWidget* ventana, bool contar);
