#pragma once
// The machine and the libraries the program runs on, as the about box's
// "Info. del sistema..." shows them: the distribution, the kernel, the
// processor and the memory (from the system itself, /proc on Linux), the
// Qt version, the database drivers Qt offers and the versions of the SQLite
// and MariaDB client libraries.
#include <QList>
#include <QString>

struct DatoSistema {
    QString nombre;  // "Núcleo", "Qt", ...
    QString valor;   // "No disponible" when the system does not tell it
};

QList<DatoSistema> informacion_sistema();

// One line "nombre: valor" per item.
QString texto_informacion_sistema(const QList<DatoSistema>& datos);
