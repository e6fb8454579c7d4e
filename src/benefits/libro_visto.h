#pragma once
// What a payment built on the benefit ledger (trab_intereses) saw of each
// worker's stored months, so that its recording, under its lock, pays only
// while they stand as it read them: a month deleted meanwhile (with the
// run of processed payroll that counted it), saved again or entered by
// hand changes what the payment was built on, and the payment is refused
// rather than stand on a month that is gone.
#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <map>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class LibrosPrestaciones;

// The worker's stored months from the month of `desde` (invalid: his
// first) to that of `hasta`, each with whether it is an opening balance and
// every column as read: equal while nothing of them changed.
QByteArray huella_libro(const LibrosPrestaciones& libros, int id_trabajador, const QDate& desde, const QDate& hasta);

// The workers of `vistas` (his fingerprint, huella_libro over the same
// months) whose ledgers read now differ, in id order; a few statements
// whatever their number.
Resultado<std::vector<int>> libros_cambiados(Conexion& c, const std::map<int, QByteArray>& vistas, const QDate& desde,
                                             const QDate& hasta);

// "El libro de prestaciones de Ana Ruiz cambió", "Los libros de
// prestaciones de Ana Ruiz y Luis Gil cambiaron": how a refusal names them.
QString libros_que_cambiaron(const QStringList& nombres);
