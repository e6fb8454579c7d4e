#pragma once
// The buttons of dialogs and catalogue windows: named as their code names
// them, none a default one (Enter acts where the window says), and laid out
// in a row at the right.
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

QPushButton* crear_boton(QWidget* padre, const char* nombre, const QString& texto);
QHBoxLayout* fila_botones(std::initializer_list<QPushButton*> botones);
