#pragma once
// Spanish for the whole program: the es_VE locale (numbers, dates, the
// calendar's month and day names) and Qt's own translations (the print,
// file and colour dialogs, the standard buttons), from the system's Qt
// translations folder. Called once the application object exists.

// True when Qt's Spanish translations were found and installed.
bool instalar_idioma();
