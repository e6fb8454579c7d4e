#pragma once
// The workers a file for the state or a bank leaves out for want of a
// cédula: his record holds no digit of one (or, in a file that lists only
// cédulas above a minimum, one of that or less). The offices and banks
// refuse a line without a cédula, so none is written empty: every listing
// of such a file passes each worker's cédula through `admite`, keeps those
// it refuses, and the window names them before it writes the file.
#include <QString>
#include <QStringList>

class SinCedula {
public:
    // Whether the cédula (as the record holds it, or its digits) goes into
    // the file; when not, the worker is kept as "7 Gil Marta: no tiene
    // cédula" ("7 Gil Marta: su cédula «12» no es válida" below the
    // minimum).
    bool admite(int id_trabajador, const QString& apellido, const QString& nombre, const QString& cedula,
                qint64 minima = 0);
    const QStringList& trabajadores() const { return trabajadores_; }

private:
    QStringList trabajadores_;
};

// What a window says of the workers a file leaves out for want of a
// cédula, `que` naming who refuses a line without it ("el organismo", "el
// banco"), and where to register it; empty for none.
QString aviso_archivo_sin_cedula(const QStringList& trabajadores, const QString& que);
