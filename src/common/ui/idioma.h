#pragma once
// Spanish for the whole program: the es_VE locale (numbers, dates, the
// calendar's month and day names) and Qt's own translations (the print,
// file and colour dialogs, the standard buttons), from the system's Qt
// translations folder, and after them the program's own for the texts
// Qt's catalogue leaves in English (traducciones/qt_faltantes_es.ts: the
// print dialog's two-sided printing, "Pages", its messages). Called once
// the application object exists.

// True when Qt's Spanish translations were found and installed (the
// program's own are installed in any case).
bool instalar_idioma();
