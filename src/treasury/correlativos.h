#pragma once
// The numbers treasury documents carry: the named counters of
// cy_correlativos (egress voucher "compegr", cash movement "corefec",
// income voucher "comping", and the suite's "codart", "codpro",
// "numcompra", "numventa"), an account's next egress voucher, the lowest
// unused cheque of an account, and the highest id of the movement
// tables.
//
// None of them writes a movement, begins or commits: they run inside the
// caller's open transaction, which puts the number into its own insert
// and, for a counter, stores the new value back. On the server the draws of
// counters, vouchers, cheques and movement ids first lock the counter row
// (SELECT ... FOR UPDATE) and read with a locking read, so two clerks
// drawing at once wait for each other until the first commits and never get
// the same id or voucher; on the desktop file the write transaction itself
// keeps them apart (a second writer that read before the first committed
// fails instead of writing).
//
// Failures come back in the Resultado; nothing is shown.
#include <QString>

#include "bd/resultado.h"

class Conexion;

// Locks the counters until the caller's transaction ends (server); does
// nothing on the desktop file. The draws below call it themselves.
Resultado<void> bloquear_numeracion(Conexion& c);

// The next value of a counter: the stored value with its number increased
// at the stored width ("0000000" gives "0000001", "12" "13", "99" "100").
// A counter that is Null or holds "N/A" (any case) is not in use and gives
// its default: "000001" for codart, "000000001" for codpro,
// "0000000001" for numcompra and numventa, "N/A" for comping and the empty
// text for the others (compegr, corefec).
Resultado<QString> proximo_correlativo(Conexion& c, const QString& contador);

// Stores a counter's new value (the plain number, without leading zeros).
// A counter table without its row fails as well: the value would be lost
// and the same number handed out again.
Resultado<void> actualizar_correlativo(Conexion& c, const QString& contador, const QString& valor);

// A voucher as documents carry it: ten digits with leading zeros
// ("13" gives "0000000013"); a text that is no number stays as it is.
QString comprobante_diez_digitos(const QString& numero);
// A voucher as its counter stores it: the number alone ("0000000013"
// gives "13").
QString numero_comprobante(const QString& comprobante);

// Draws the next voucher of a counter and stores it back: the ten-digit
// voucher for the document ("compegr" at "12" gives "0000000013" and
// leaves "13"). A counter that is Null starts at 1. For "comping" while it
// holds "N/A" the answer is the empty text (the movement carries no
// voucher) and the counter is left alone.
Resultado<QString> tomar_comprobante(Conexion& c, const QString& contador);

// The lowest cheque number of an account's cheque books not yet used; 0
// when none is left.
Resultado<qint64> proximo_cheque(Conexion& c, const QString& cuenta);

// The highest movement id of the expense (enc_cxp) or income (enc_cxc)
// headers, 0 when there is none: the new movement takes it plus one.
Resultado<qint64> proximo_id_cxp(Conexion& c);
Resultado<qint64> proximo_id_cxc(Conexion& c);
