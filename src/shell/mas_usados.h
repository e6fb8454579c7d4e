#pragma once
// The most-used windows: the uses that the menus, the desktop's shortcuts
// and this list count in mas_usados (registrar_uso_formulario,
// common/permisos.h), as the toolbar's "Más Usados" lists them.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// The program of the suite whose uses these are: "Personal".
QString sistema_programa();

struct UsoVentana {
    QString formulario;  // window name, as written by whoever counted it
    QString nombre;      // name shown
    int modal = 0;       // 1 opened modally, 0 a child window
};

// The eight windows the login used most in this program, most used first.
Resultado<std::vector<UsoVentana>> ventanas_mas_usadas(Conexion& c, const QString& login);

// Where the list shows: its right edge at the last mouse position over the
// toolbar (`raton`, screen coordinates) and its top the toolbar's height
// below that position, kept inside the screen.
QPoint posicion_mas_usados(const QPoint& raton, int alto_barra, const QSize& ventana, const QRect& pantalla);
