#pragma once
// The opening balances of a bank or cash account (FrmSaldoIni): rows typed
// in a list become treasury movements, an opening balance an income that is
// reconciled on its own date and any other row an expense; client balances
// may also come from a file. Every movement is written through the one
// movement writer (treasury/movimientos.h) with one line, the journal mark
// "*Saldo Inicial*", 'PENDIENTE', the user the window names and the time.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

// One row of the list, as typed.
struct FilaSaldoInicial {
    QString forma_pago;          // "EF", "CH", ... (empty: none chosen)
    QString numero;              // deposit or cheque number
    QDate fecha;                 // null: none given
    QString beneficiario;        // the payee's name
    QString monto;               // as typed ("1500,5")
    QString concepto;            // as typed
    QString codigo;              // the payee's code (a client's "V 7654321")
    int clasificacion = -1;      // 0 client, 1 supplier, 2 worker, 3 other; -1 none
    bool saldo_inicial = false;  // an income when set, else an expense
};

// The payee kinds of the list, in their positions.
const QStringList& clasificaciones_saldo_inicial();
// The forms of payment of the list, in their order.
const QStringList& formas_pago_saldo_inicial();

// "Saldo Inicial " + the account.
QString titulo_saldo_inicial(const QString& cuenta);

// The checks of "+" in their order: the first message that fails, empty
// when the row may go into the list. An amount is read as typed and kept to
// the cent (treasury's leer_monto_tecleado: "El campo Monto admite 2
// decimales", "El campo Monto «abc» no es un número válido").
QString verificar_fila_saldo_inicial(const FilaSaldoInicial& fila);

// The context's user's rights of "+", "Guardar" and "Importar" (change)
// and "-" (delete) on "Cuentas Bancarias", a read-only user refused
// (exigir_permiso: a rights read that fails answers its failure).
Resultado<void> rechazo_lista_saldo_inicial(Conexion& c, const Contexto& contexto, bool eliminar);

// The movement number of an imported line: day, month and two-digit year,
// then the day of the year ("DDMMYYY": 5 March 2024 gives "05032465").
QString numero_movimiento_importado(const QDate& fecha);

// The checks of "Guardar" in their order: the right to change, "No hay
// registros que procesar", an account that does not exist. The window then
// asks "¿Confirma guardar los Saldo Iniciales?".
Resultado<void> verificar_saldos_iniciales(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                           const std::vector<FilaSaldoInicial>& filas);

// "Guardar" (refused as verificar_saldos_iniciales refuses): one
// transaction with a movement per row in their order; answers how many
// were stored, each in the context's user's name. A row that fails (an amount or code
// that cannot be read, an amount beyond the cent or its column as typed:
// "El campo Monto (fila 2) admite 2 decimales", "... admite hasta
// 9.999.999.999,99", a statement refused)
// stores nothing of the save; every row is checked before the first is
// written.
Resultado<int> guardar_saldos_iniciales(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                        const std::vector<FilaSaldoInicial>& filas);

// The checks of "Importar": the right to change, an account that does not
// exist. The window then shows the notice of the file's fields
// (aviso_campos_saldos), asks "¿Desea cargar los saldos iniciales?", takes
// the file ("No seleccionó ningún archivo" without one) and asks "¿El
// archivo tiene título?".
Resultado<void> verificar_importacion_saldos(Conexion& c, const Contexto& contexto, const QString& cuenta);
inline const QString aviso_campos_saldos =
    QStringLiteral("El archivo debe contener:\r\nTipo (V/E),Rif,nombre, valor (+/-), fecha \r\n");

// "Importar" (refused as verificar_importacion_saldos refuses): one
// transaction with a client movement ("EF") per line of five ";" fields
// (type, tax id, name, signed value, date) of the file at `ruta`, its first
// line left out when `con_titulo`: a value above 0 an income, else an
// expense of its absolute value, in the context's user's name; answers how many were
// stored. A line that cannot be read or stored stores nothing of the file,
// and the failure names the lines refused (a value beyond the cent or its
// column: "El campo Valor admite 2 decimales", "... admite hasta ...",
// found before anything is written).
Resultado<int> importar_saldos_iniciales(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                         const QString& ruta, bool con_titulo);
// What the window says after a successful import.
inline const QString aviso_saldos_importados =
    QStringLiteral("Proceso Realizado Con Éxito!!, consulte los saldos iniciales");
