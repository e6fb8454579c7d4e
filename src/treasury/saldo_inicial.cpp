/*
 * Turns opening balances, typed in a list or read from a file, into one-line treasury movements.
 * Both routes build the header with encabezado_saldo and the line with linea_saldo, then hand the
 * movement to escribir_movimiento. The list is converted whole inside a transaction opened here
 * before anything is written, while the file goes through the shared import loader, which calls
 * guardar_linea_saldo for its lines. The verificar functions can be called ahead by the window,
 * and the two saving functions run them again before they start.
 */
#include "treasury/saldo_inicial.h"

#include <QVariant>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "common/contexto.h"
#include "common/importacion.h"
#include "common/permisos.h"
#include "treasury/chequeras.h"
#include "treasury/configuracion_cheque.h"
#include "treasury/movimientos.h"

namespace {

// Goes into the journal entry column of each opening movement and also opens the concept of the
// imported ones, so a change here alters both.
const QString marca_saldo_inicial = QStringLiteral("*Saldo Inicial*");

// A Null that still carries the text type, for columns that are named in the header but hold
// nothing.
QVariant nulo_saldo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// The header's columns every opening movement shares, the payee's apart.
ColumnasMovimiento encabezado_saldo(bool ingreso, const QString& cuenta, const QDate& fecha, const QString& tipo_mov,
                                    const QString& nro_mov, const QString& concepto, const QString& beneficiario,
                                    const QString& usuario)
{
    ColumnasMovimiento e{{QStringLiteral("banco"), cuenta},
                         {QStringLiteral("fecha"), fecha},
                         {QStringLiteral("tipo_mov"), tipo_mov},
                         {QStringLiteral("nro_mov"), nro_mov}};
    // The two sides do not share these link columns, so each names its own pair, and an opening
    // movement leaves them Null.
    if (ingreso) {
        e.emplace_back(QStringLiteral("banco_mov"), nulo_saldo());
        e.emplace_back(QStringLiteral("banco_egr"), nulo_saldo());
    } else {
        e.emplace_back(QStringLiteral("banco_ing"), nulo_saldo());
        e.emplace_back(QStringLiteral("id_mov_bi"), nulo_saldo());
    }
    e.emplace_back(QStringLiteral("concepto"), concepto);
    e.emplace_back(QStringLiteral("beneficiario"), beneficiario);
    e.emplace_back(QStringLiteral("nro_asi"), marca_saldo_inicial);
    // An income is reconciled from the start, on its own date; an expense gets no reconciliation
    // date here.
    if (ingreso)
        e.emplace_back(QStringLiteral("f_conciliacion"), fecha);
    e.emplace_back(QStringLiteral("status"), QStringLiteral("PENDIENTE"));
    e.emplace_back(QStringLiteral("usuario"), usuario);
    return e;
}

// The line repeats the date of its header, so callers pass the same date to both.
ColumnasMovimiento linea_saldo(const QString& descripcion, const Decimal& monto, const QDate& fecha)
{
    return {{QStringLiteral("descripcion"), descripcion},
            {QStringLiteral("monto"), monto},
            {QStringLiteral("fecha"), fecha}};
}

// Refused when the account does not exist.
Resultado<void> rechazo_cuenta(Conexion& c, const QString& cuenta)
{
    const auto existe = existe_cuenta_bancaria(c, cuenta);
    if (!existe)
        return existe.error();
    if (!*existe)
        return Fallo::regla(QStringLiteral("No se encontró la cuenta bancaria ") + cuenta);
    return {};
}

// The amount column of an opening movement's line.
QString tabla_lineas_saldo(bool ingreso)
{
    return ingreso ? QStringLiteral("ren_cxc") : QStringLiteral("ren_cxp");
}

// The row of the list numbered from 1 as a movement; refused when its
// amount or payee code cannot be read, or its amount cannot be stored as
// typed ("El campo Monto (fila 2) admite hasta ...").
Resultado<MovimientoTesoreria> movimiento_de_fila(Conexion& c, const QString& cuenta, const FilaSaldoInicial& f,
                                                  int fila, const QString& usuario)
{
    // Kept to the cent, as every amount a movement keeps.
    const QString campo = QStringLiteral("Monto (fila %1)").arg(fila);
    // The field name carries the row number, so a refusal out of a long list tells the user which
    // row to correct.
    const auto monto = leer_monto_tecleado(campo, f.monto);
    if (!monto)
        return monto.error();
    // The limit is that of the column the amount will land in, so the table has to follow the same
    // flag that picks the movement's side below.
    if (auto v = verificar_montos(c, tabla_lineas_saldo(f.saldo_inicial),
                                  {{QStringLiteral("monto"), campo, *monto, decimales_dinero}});
        !v)
        return v.error();
    // The saving path does not call verificar_fila_saldo_inicial, so the date is tested here as
    // well.
    if (!f.fecha.isValid())
        return Fallo::regla(QStringLiteral("El movimiento %1 no tiene fecha").arg(f.numero));
    // Workers and other payees are identified by a number, clients and suppliers by text. For
    // kinds 2 and 3 " 15 " passes and "V 7654321" is refused; only the flag of the conversion is
    // used, and the code travels on as text.
    if (f.clasificacion == 2 || f.clasificacion == 3) {
        bool numero = false;
        f.codigo.trimmed().toLongLong(&numero);
        if (!numero)
            return Fallo::regla(QStringLiteral("El código del beneficiario %1 no es un número").arg(citar(f.codigo)));
    }
    // The same upper-case text serves as the header's concept and the line's description.
    const QString concepto = f.concepto.toUpper();
    MovimientoTesoreria m;
    m.lado = f.saldo_inicial ? LadoMovimiento::Ingreso : LadoMovimiento::Egreso;
    m.paga = false;  // the record of a balance, not a payment
    m.encabezado =
        encabezado_saldo(f.saldo_inicial, cuenta, f.fecha, f.forma_pago, f.numero, concepto, f.beneficiario, usuario);
    // The payee is given as kind and code, apart from the header; the imported lines write the
    // payee's columns into the header themselves.
    m.pagado = Pagado{f.clasificacion, f.codigo.trimmed()};
    m.lineas.push_back(linea_saldo(concepto, *monto, f.fecha));
    return m;
}

// One line of the file as a client movement.
Resultado<void> guardar_linea_saldo(Conexion& c, const QString& cuenta, const QString& usuario,
                                    const LineaImportacion& l)
{
    const QString tipo = l.campo(0);
    const QString rif = l.campo(1);
    QString nombre = l.campo(2);
    // An apostrophe in the name is stored as an acute accent, so "L'Arte" becomes "L´Arte" in the
    // payee, the concept and the line.
    nombre.replace(QLatin1Char('\''), QStringLiteral("´"));
    const auto valor = leer_monto_tecleado(QStringLiteral("Valor"), l.campo(3));
    if (!valor)
        return valor.error();
    const QDate fecha = leer_fecha_visible(l.campo(4).trimmed());
    if (!fecha.isValid())
        return Fallo::regla(QStringLiteral("La fecha %1 no es válida").arg(citar(l.campo(4))));
    // The sign picks the side and is then dropped from the amount: 250 is an income of 250, -250
    // an expense of 250, and 0 falls on the expense side.
    const bool ingreso = *valor > Decimal(0);
    MovimientoTesoreria m;
    m.lado = ingreso ? LadoMovimiento::Ingreso : LadoMovimiento::Egreso;
    m.paga = false;  // the record of a balance, not a payment
    // The number depends on the date alone, so lines of the file with the same date get the same
    // movement number.
    m.encabezado = encabezado_saldo(ingreso, cuenta, fecha, QStringLiteral("EF"), numero_movimiento_importado(fecha),
                                    marca_saldo_inicial + QLatin1Char(' ') + nombre, nombre, usuario);
    // A client of the file, who need not be on file: its type and tax id as
    // written.
    m.encabezado.insert(m.encabezado.end(), {{QStringLiteral("tipo_benef"), 0},
                                             {QStringLiteral("codprov"), nulo_saldo()},
                                             {QStringLiteral("id_trabajador"), nulo_saldo()},
                                             {QStringLiteral("tipo"), tipo},
                                             {QStringLiteral("codcli"), rif}});
    m.encabezado.emplace_back(QStringLiteral("id_benef"), nulo_saldo());
    m.lineas.push_back(linea_saldo(QStringLiteral("* Saldo inicial * ") + nombre, valor->absoluto(), fecha));
    // Only the failure matters here, the new id is not kept. No transaction is opened at this
    // level, since a single line must not be stored apart from the rest of the file.
    if (const auto id = escribir_movimiento(c, m); !id)
        return id.error();
    return {};
}

}  // namespace

// The position in this list is the value of FilaSaldoInicial::clasificacion. The range check of 0
// to 3 and the numeric code rule for 2 and 3 rest on it, so a kind cannot be moved or inserted
// without changing them.
const QStringList& clasificaciones_saldo_inicial()
{
    static const QStringList l{QStringLiteral("Clientes"), QStringLiteral("Proveedores"), QStringLiteral("Trabajador"),
                               QStringLiteral("Otros")};
    return l;
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QStringList& formas_pago_saldo_inicial()
{
    static const QStringList l{QStringLiteral("EF"), QStringLiteral("CH"), QStringLiteral("DP"),
                               QStringLiteral("TR"), QStringLiteral("TC"), QStringLiteral("TD"),
                               QStringLiteral("OT"), QStringLiteral("NC"), QStringLiteral("ND")};
    return l;
}

QString titulo_saldo_inicial(const QString& cuenta)
{
    return QStringLiteral("Saldo Inicial ") + cuenta;
}

QString verificar_fila_saldo_inicial(const FilaSaldoInicial& f)
{
    if (f.forma_pago.isEmpty())
        return QStringLiteral("Debe seleccionar una Forma de Pago");
    if (f.numero.isEmpty())
        return QStringLiteral("Debe especificar el número de movimiento");
    if (!f.fecha.isValid())
        return QStringLiteral("Debe especificar una fecha");
    // Catches the -1 of a row where no kind was chosen, along with positions beyond the list.
    if (f.clasificacion < 0 || f.clasificacion > 3)
        return QStringLiteral("Debe seleccionar una clasificación");
    if (f.codigo.isEmpty())
        return QStringLiteral("Debe especificar un beneficiario");
    if (f.monto.trimmed().isEmpty())
        return QStringLiteral("Debe seleccionar un monto");
    // The amount is parsed only to find out whether it reads; the value is discarded and the row
    // keeps its text. The limit of the database column needs a connection, so it waits until the
    // save.
    if (const auto monto = leer_monto_tecleado(QStringLiteral("Monto"), f.monto); !monto)
        return monto.error().mensaje();
    if (f.concepto.isEmpty())
        return QStringLiteral("Debe especificar un concepto");
    return QString();
}

Resultado<void> rechazo_lista_saldo_inicial(Conexion& c, const Contexto& contexto, bool eliminar)
{
    return exigir_permiso(c, contexto.tipo_codigo, eliminar ? permiso_eliminar : permiso_modificar,
                          menu_ventanas_cuenta_bancaria);
}

QString numero_movimiento_importado(const QDate& fecha)
{
    // The day of the year is not padded, so the length varies: 5 January 2024 gives "0501245" and
    // 31 December 2024 gives "311224366".
    return fecha.toString(QStringLiteral("ddMMyy")) + QString::number(fecha.dayOfYear());
}

Resultado<void> verificar_saldos_iniciales(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                           const std::vector<FilaSaldoInicial>& filas)
{
    // The right comes first, so a user without it learns nothing about the list or the account.
    if (auto d = rechazo_lista_saldo_inicial(c, contexto, false); !d)
        return d;
    if (filas.empty())
        return Fallo::regla(QStringLiteral("No hay registros que procesar"));
    return rechazo_cuenta(c, cuenta);
}

Resultado<int> guardar_saldos_iniciales(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                        const std::vector<FilaSaldoInicial>& filas)
{
    // Repeated although the window may have asked already, so the save does not depend on that
    // earlier call or on nothing having changed since.
    if (auto v = verificar_saldos_iniciales(c, contexto, cuenta, filas); !v)
        return v.error();
    // From here on, each return before confirmar leaves the whole save unstored.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // Every row is read and checked before the first is written.
    std::vector<MovimientoTesoreria> movimientos;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        // The index counts from 0 and the messages from 1, so filas[1] is reported as "fila 2".
        auto m = movimiento_de_fila(c, cuenta, filas[i], static_cast<int>(i + 1), contexto.usuario);
        if (!m)
            return m.error();
        movimientos.push_back(std::move(*m));
    }
    for (const MovimientoTesoreria& m : movimientos) {
        if (const auto id = escribir_movimiento(c, m); !id)
            return id.error();
    }
    // The count is answered only once the commit has succeeded.
    if (auto r = t.confirmar(); !r)
        return r.error();
    return static_cast<int>(filas.size());
}

Resultado<void> verificar_importacion_saldos(Conexion& c, const Contexto& contexto, const QString& cuenta)
{
    if (auto d = rechazo_lista_saldo_inicial(c, contexto, false); !d)
        return d;
    return rechazo_cuenta(c, cuenta);
}

Resultado<int> importar_saldos_iniciales(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                         const QString& ruta, bool con_titulo)
{
    if (auto v = verificar_importacion_saldos(c, contexto, cuenta); !v)
        return v.error();
    Importacion importacion;
    importacion.campos = 5;
    importacion.campos_de_mas_ignorados = true;
    // The value is stored as its absolute amount: a line whose value its
    // column cannot hold is refused, named, before anything is written.
    importacion.tabla = tabla_lineas_saldo(true);
    importacion.columnas = {QStringLiteral("Tipo"), QStringLiteral("Rif"), QStringLiteral("Nombre"),
                            QStringLiteral("Valor"), QStringLiteral("Fecha")};
    // Field 3, counted from 0, is "Valor". The position must agree with the column titles above
    // and with the field guardar_linea_saldo reads as the amount.
    importacion.montos = {{3, QStringLiteral("monto"), QString(), decimales_dinero}};
    // The captures are references to this function's own parameters, so the import description
    // must not be kept beyond this call.
    importacion.guardar_linea = [&cuenta, &contexto](Conexion& con, const LineaImportacion& l) {
        return guardar_linea_saldo(con, cuenta, contexto.usuario, l);
    };
    const ResultadoImportacion i = cargar_archivo_importacion(c, importacion, ruta, con_titulo, false);
    // The message is rebuilt from the whole result so that it can name the refused lines, while
    // the kind of the original failure is kept for callers that tell kinds apart.
    if (!i.estado)
        return Fallo(describir_fallo_importacion(i), i.estado.error().tipo());
    return i.guardadas;
}
