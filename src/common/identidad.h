#pragma once
// A worker's identity: his nationality letter ("V" Venezuelan, "E"
// foreigner) and the digits of his cédula. The record keeps them apart —
// trabajador.cedula holds the digits alone, trabajador.venezolano the
// letter — and every file and listing writes the letter once.
//
// What a clerk types, what an import brings and what an older row holds
// are read by one rule (leer_cedula): the blanks around it dropped; a
// leading "V" or "E" (either case), with or without a separator after it,
// is the nationality; the ".", ",", "-" and blanks between the
// digit groups go; any other character is refused, naming the field:
//
//     leer_cedula("E-81234567", "V")   ->  E, 81234567
//     leer_cedula("12.345.678", "V")   ->  V, 12345678
//     leer_cedula("J-12345678", "V")   ->  refused
#include <QString>

#include "bd/resultado.h"

struct Identidad {
    QString nacionalidad;  // "V" or "E"
    QString cedula;        // digits only; empty when none is recorded
};

// The letter a record or a nationality box gives, used when the cédula
// carries none: "V" (either case) is Venezuelan, anything else foreign, as
// the worker window writes it (ticked "V", else "E").
QString letra_nacionalidad(const QString& venezolano);

// The identity of a cédula as typed or stored, with the nationality the
// record gives; a letter in front of the cédula wins over it.
Resultado<Identidad> leer_cedula(const QString& cedula, const QString& venezolano);

// The letter once, then the digits ("V12345678"); empty without digits.
QString cedula_con_letra(const Identidad& i);
