#pragma once
// Which cédula a file for the state or a bank can carry. The offices and
// banks refuse a line without a true cédula, so every file that writes one
// (the state's files, the trust deposit file, the bank layouts) asks this
// one rule of each worker before it builds any line, leaves out the worker
// it refuses, names him with why, and writes the others: one worker never
// stops a file.
//
// The cédula is read as the record's rule reads it (leer_cedula,
// common/identidad.h: a leading "V" or "E", with or without "-" or a
// blank, is the nationality; points, commas, dashes and blanks between the
// digits go). What is left must be digits whose value is above 0 and above
// the file's own minimum, and, where the file gives the cédula a field of
// fixed width, fit in it (its leading zeros not counted):
//
//     NULL, "", "V-"               ->  no cédula
//     "ABC", "12A45", "J-123"      ->  not a number
//     "0", "V-0", "E-000"          ->  zero
//     "12" with a minimum of 100   ->  too low for that file
//     "V-12.345.678"               ->  V, 12345678
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/identidad.h"

// What a file asks of a cédula beyond being one.
struct ReglaCedula {
    qint64 minima = 0;  // only a cédula above it (the IVSS and RNET papers: 100)
    int digitos = 0;    // the width of the file's field; 0: any
};

// A cédula as a file carries it, or why it cannot.
struct CedulaArchivo {
    Identidad identidad;  // the letter and the digits (as the record keeps them) when it goes
    // Empty when it goes; else why not, in the clerk's words ("no tiene
    // cédula", "su cédula «ABC» no es válida: ...").
    QString falta;
    // Its digits, leading zeros aside, whenever they read (a cédula refused
    // for the field's width too); 0 otherwise.
    int digitos = 0;
    bool admitida() const { return falta.isEmpty(); }
};
// The one rule: the record's cédula and nationality, as stored.
CedulaArchivo cedula_archivo(const QString& cedula, const QString& venezolano, const ReglaCedula& regla = {});

// A file that gives the cédula a field of its own width: the file as the
// clerk names it, and the digits of that field (0: any width).
struct CampoCedula {
    QString archivo;
    int digitos = 0;
};
// The banks' payment files in the order the bank-file window lists them
// ("Banco:"), each with its cédula field. The layouts take their name and
// their field from here, so that the worker's save knows which files a
// cédula does not fit.
const std::vector<CampoCedula>& campos_cedula_pago();
// The trust deposit files whose layout gives the cédula a field of fixed
// width (Banesco 9, Provincial 10); the others take any.
constexpr int digitos_cedula_fideicomiso_banesco = 9;
constexpr int digitos_cedula_fideicomiso_provincial = 10;
const std::vector<CampoCedula>& campos_cedula_fideicomiso();

// A cédula the rule carries where the field is wide enough, and the files
// whose field is not: its digits, and those files by kind; none when every
// file carries it or when the rule refuses it whatever the width (none,
// letters, zero).
struct CedulaLarga {
    int digitos = 0;
    std::vector<CampoCedula> pago;
    std::vector<CampoCedula> fideicomiso;
    bool vacia() const { return pago.empty() && fideicomiso.empty(); }
};
CedulaLarga cedula_larga(const QString& cedula, const QString& venezolano);

// The workers a file leaves out for want of a cédula, as a listing meets
// them.
class SinCedula {
public:
    // The identity the file writes of the worker, or none: he is then kept
    // as "7 Gil Marta: no tiene cédula" ("7 Gil Marta: su cédula «0» no es
    // válida: es cero").
    std::optional<Identidad> admite(int id_trabajador, const QString& apellido, const QString& nombre,
                                    const QString& cedula, const QString& venezolano, const ReglaCedula& regla = {});
    // A worker the file leaves out for the rule's `falta`, found apart.
    void deja_fuera(int id_trabajador, const QString& apellido, const QString& nombre, const QString& falta);
    const QStringList& trabajadores() const { return trabajadores_; }
    // Their ids, in the same order.
    const std::vector<int>& ids() const { return ids_; }

private:
    QStringList trabajadores_;
    std::vector<int> ids_;
};

// What a window says of the workers a file leaves out for want of a
// cédula, `que` naming who refuses a line without it ("el organismo", "el
// banco"), and where to register it; empty for none.
QString aviso_archivo_sin_cedula(const QStringList& trabajadores, const QString& que);
