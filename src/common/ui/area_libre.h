#pragma once
// Where the windows that open over the main window stand: inside its free
// area (the part its child windows take, below the menus and the toolbar),
// never over the toolbar; and the readable size of a preview.
#include <QRect>
#include <QSize>

class QWidget;

// The free area of the main window in screen coordinates; the available
// area of the screen of `cerca` (or the primary screen) when the main
// window is not open.
QRect area_libre(const QWidget* cerca = nullptr);

// A window whose rectangle is not inside the free area is moved there
// (centred on it), cut to it when it is bigger.
void colocar_en_area_libre(QWidget* ventana);

// Every dialog and top-level window that is shown from now on is placed by
// colocar_en_area_libre (popups, menus, tooltips and frameless windows,
// which their opener places, are left alone). The main window installs it
// once.
void instalar_colocacion_ventanas();

// The size at which a preview is read: as wide as the page it shows
// (`ancho_pagina` in pixels; 0 when none), and at least 80 % of the free
// area's width, at most all of it; 90 % of its height.
QSize tamano_vista_previa(double ancho_pagina, const QRect& area);
// The preview window at that size, centred on the free area, not maximised.
void abrir_a_tamano_de_lectura(QWidget* ventana, double ancho_pagina);
