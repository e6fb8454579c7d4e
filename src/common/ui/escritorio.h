#pragma once
// Opening an address (a web page, a file) with the program the desktop has
// for it. Tests install an opener of their own, so that nothing starts a
// browser.
#include <functional>

class QUrl;

// True when the address was handed over.
using AbridorEscritorio = std::function<bool(const QUrl& direccion)>;

// Installs the opener; an empty one goes back to the desktop's.
void instalar_abridor_escritorio(AbridorEscritorio abridor);
// Hands the address to the opener; false when it could not be opened.
bool abrir_con_escritorio(const QUrl& direccion);
