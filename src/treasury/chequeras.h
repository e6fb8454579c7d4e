#pragma once
// The cheque books of a bank account (FrmNroCheques): the numbers of
// cb_nro_cheques listed, and a series of consecutive numbers generated. The
// movements mark a number used when they pay with it; nothing here marks,
// unmarks or deletes one.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct NumeroChequera {
    qint64 numero = 0;
    bool usado = false;
};

// The most numbers one series may hold.
inline constexpr qint64 maximo_serie_chequera = 10000;

// "Chequeras " + the account.
QString titulo_chequeras(const QString& cuenta);

// The account's numbers in ascending order: those not used, or every one
// when `con_usados`; then the audit row "Visualizó " + caption + " " +
// account.
Resultado<std::vector<NumeroChequera>> listar_chequera(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                                       bool con_usados);

// The checks of "Generar" in their order: the right to change on "Cuentas
// Bancarias" (read-only refused); an account that does not exist, texts
// that are not whole numbers, a first number above the last and a series of
// more than maximo_serie_chequera numbers refused. The window then asks
// "¿Confirma Generar la Serie desde ... al ...?" (pregunta_serie_chequera).
Resultado<void> verificar_serie_chequera(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                         const QString& desde, const QString& hasta);
// The question asked before a series is generated.
QString pregunta_serie_chequera(const QString& desde, const QString& hasta);

// "Generar" (refused as verificar_serie_chequera refuses): the numbers from
// `desde` to `hasta` as not used in one transaction, with the audit row
// "Generó " + caption + " " + account. A number the account already has
// stores nothing of the series.
Resultado<void> generar_chequera(Conexion& c, const Contexto& contexto, const QString& cuenta, const QString& desde,
                                 const QString& hasta);

// Whether a bank account of that code exists.
Resultado<bool> existe_cuenta_bancaria(Conexion& c, const QString& cuenta);
