#pragma once
// What the bank files say to the clerk: the worker and the movements that
// paid him apart as messages and the printed listing name them, why a
// worker is left out of a file, the road of one at another bank, and the
// questions and warnings of "Ver" and "Generar". The builds
// (archivo_banco.h, which includes this header) hand their rows and files
// here; nothing here reads the company.
#include <QString>
#include <vector>

struct ArchivoBanco;
struct FilaNeto;
struct FueraDelArchivo;
struct PagoAparte;

// "12 GONZALEZ MARIA": the worker in a message.
QString trabajador_fila(const FilaNeto& f);
// "3 PEREZ CARMEN (MERCANTIL)": a worker credited at another bank than the
// paying account's, with his bank ("sin banco" for none).
QString trabajador_otro_banco(const FilaNeto& f);

// "con el cheque 500, el egreso Id Movimiento 6 del 15/01/2024 (...) de la
// cuenta BANCO1 - BANESCO NOMINA por 1.000,10": the payment as the clerk
// finds it ("en efectivo, el egreso ...", "con la transferencia 77, el
// egreso ...").
QString nombre_pago_aparte(const PagoAparte& p);
// The same in a cell of the printed listing: "Cheque 500, Id Movimiento 6,
// BANCO1".
QString celda_pago_aparte(const PagoAparte& p);

// The workers left out, one a line with why ("7 LEON EVA: cobra en
// efectivo"), after `encabezado`, and where the worker window keeps the
// payment form, account and bank of each; empty for none.
QString nombrar_fuera(const QString& encabezado, const std::vector<FueraDelArchivo>& fuera);

// The workers of the run a file leaves out, one a line with why ("7 LEON
// EVA: cobra en efectivo"; "4 DIAZ KARLA: pagado con el cheque 500, el
// egreso Id Movimiento 6 del 15/12/2026 (...) de la cuenta BANCO1 -
// BANESCO NOMINA por 1.250,00"), then those it credits only in part since
// the rest was paid apart, naming those movements, those it credits what
// the account's transfer booked them with lines of theirs still unpaid
// (named with their sum, not netted), and where the clerk sees to it: a
// worker at another bank whom the account's transfer paid is told the
// road there is (the layouts of the account's bank that write a whole
// account, and their question; else, or with the company's flag, the
// transfer annulled and his pay paid from his bank's account); empty for
// none.
QString fuera_del_archivo(const ArchivoBanco& a);
// Why a complete build is not written: it credits nobody (an empty file
// would be sent as a payment of nothing), with the workers it leaves out
// and why; empty when it credits someone. "Ver" says it, and "Generar"
// writes nothing.
QString archivo_sin_abonos(const ArchivoBanco& a);

// Each file of whole accounts takes every worker with an account to credit
// whatever his bank, unless the company's "Validar Cuenta Bancaria" keeps
// the paying account's bank alone: a worker at another bank would be paid
// again by his own bank's file; a file of ten digits never takes him. The
// question "Generar" asks before it writes such a file, naming them, and
// those the file leaves out (No by default); empty when the file credits
// none.
QString pregunta_otro_banco(const ArchivoBanco& a);
// What "Generar" says once the file is written at `ruta`, asking whether
// to open it: with the workers left out unless its question named them.
QString pregunta_archivo_generado(const ArchivoBanco& a, const QString& ruta);
