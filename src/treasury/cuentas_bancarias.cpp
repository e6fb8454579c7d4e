/*
 * Reads, totals, saves and deletes the rows of cuentas_bancarias through the caller's connection.
 * One table of columns, captions and member pointers drives both the reading of the typed figures
 * and their check before a save. A save runs its checks first, then opens a transaction, tries an
 * update and turns to an insert when no row matched. A delete runs its own verification before it
 * opens one. Both record the audit row before confirming, and a return before that point leaves
 * the change unconfirmed. Failures come back as Resultado values.
 */
#include "treasury/cuentas_bancarias.h"

#include <iterator>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/numero_cuenta.h"
#include "common/permisos.h"

namespace {

const QString titulo_cuentas = QStringLiteral("Cuentas Bancarias");
const QString modulo_cuentas = QStringLiteral("Movimientos");

// Empty boxes go in as "", not NULL.
QString texto_no_nulo(const QString& s)
{
    // Qt tells a null QString from an empty one: a default-built QString() is null and is replaced
    // here, while "" passes through unchanged.
    return s.isNull() ? QStringLiteral("") : s;
}

// A column at its scale; Null or unreadable reads 0.
Decimal decimal_o_cero(const Consulta& q, int i, int decimales)
{
    // The two cases cannot be told apart afterwards, so an account read with a Null rate and then
    // saved is stored with 0.
    return q.decimal(i, decimales).value_or(Decimal());
}

// The statements that name an account and keep it from being deleted.
const char* const referencias_cuenta[] = {
    "select count(*) from enc_cxp where banco=?",
    "select count(*) from enc_cxc where banco=?",
    "select count(*) from cb_nro_cheques where id_cb=?",
    "select count(*) from cuentas_bancarias_edo_cta where banco=?",
};

// The account's rates and charges: their column, the box the editor shows
// them in, the text typed there and the figure kept.
const struct {
    // Column names are plain ASCII and are read as Latin-1; the captions hold accents and must go
    // through fromUtf8, or the refusals would show broken letters.
    const char* columna;
    const char* caja;
    // Member pointers let one loop walk two structs: escritas.*escrita is the text of a row and
    // cuenta.*cifra its figure. The order of the rows decides which bad box is named first.
    QString CifrasEscritasCuenta::*escrita;
    Decimal CuentaBancaria::*cifra;
} cifras_cuenta[] = {
    {"porc_tc", "Tarjeta de Crédito (TC) %", &CifrasEscritasCuenta::porc_tc, &CuentaBancaria::porc_tc},
    {"porc_td", "Tarjeta de Débito (TD) %", &CifrasEscritasCuenta::porc_td, &CuentaBancaria::porc_td},
    {"porc_islr", "ISLR (TC) %", &CifrasEscritasCuenta::porc_islr, &CuentaBancaria::porc_islr},
    {"monto_tr", "Monto Transferencia", &CifrasEscritasCuenta::monto_tr, &CuentaBancaria::monto_tr},
    {"min_ob", "A partir de", &CifrasEscritasCuenta::min_ob, &CuentaBancaria::min_ob},
    {"min_bs", "Monto. del Recargo", &CifrasEscritasCuenta::min_bs, &CuentaBancaria::min_bs},
    {"porc_ob", "% del Recargo Fijo", &CifrasEscritasCuenta::porc_ob, &CuentaBancaria::porc_ob},
};

// A rate or charge below 0 (a charge that would pay the account), or one
// its column cannot hold as typed, refuses the save naming its box.
Resultado<void> verificar_cifras_cuenta(Conexion& c, const CuentaBancaria& cuenta)
{
    // Negatives are refused inside the loop, before the columns are looked at. With a first rate
    // too large and a last one of -1, the answer therefore names the last box.
    std::vector<MontoColumna> montos;
    for (const auto& f : cifras_cuenta) {
        const QString caja = QString::fromUtf8(f.caja);
        if (const QString motivo = motivo_negativo(caja, cuenta.*f.cifra); !motivo.isEmpty())
            return Fallo::regla(motivo);
        montos.push_back({QString::fromLatin1(f.columna), caja, cuenta.*f.cifra});
    }
    return verificar_montos(c, QStringLiteral("cuentas_bancarias"), montos);
}

}  // namespace

Resultado<std::vector<FilaCuentaBancaria>> listar_cuentas_bancarias(Conexion& c)
{
    Consulta q(c, QStringLiteral("select codigo, descripcion, caja from cuentas_bancarias"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<FilaCuentaBancaria> r;
    while (q.siguiente())
        r.push_back({q.texto(0), q.texto(1), q.entero(2) != 0});
    return r;
}

Resultado<std::map<QString, Decimal>> saldos_cuentas_bancarias(Conexion& c)
{
    std::map<QString, Decimal> saldos;
    const struct {
        const char* encabezado;
        const char* lineas;
        // The sign with which the lines of this side enter the balance.
        int signo;
    } lados[] = {{"enc_cxc", "ren_cxc", 1}, {"enc_cxp", "ren_cxp", -1}};
    for (const auto& l : lados) {
        // The coalesce keeps movements whose status is Null: comparing Null with 'ANULADO' is not
        // true in SQL, so the where would drop them without it.
        LecturaMasiva q(c,
                        QStringLiteral("select e.banco,r.monto,r.preferencial from %1 e join %2 r on r.id_mov=e.id_mov "
                                       "where coalesce(e.status,'')<>'ANULADO'")
                            .arg(QLatin1String(l.encabezado), QLatin1String(l.lineas)));
        if (auto r = q.ejecutar(); !r)
            return r.error();
        while (q.siguiente()) {
            // Unlike the editor's figures, an amount or divisor that gives no value stops the
            // whole calculation instead of counting as 0, because a balance short of a line would
            // look like a right one.
            const auto monto = q.decimal(1, 5);
            const auto divisor = q.decimal(2, 5);
            if (!monto || !divisor)
                return q.fallo();
            // The test above 0 also keeps the division from ever meeting a zero divisor. A divided
            // line is brought to 2 decimals here, line by line; an undivided one keeps the
            // decimals it was read with.
            const Decimal neto = *divisor > Decimal() ? dividir(*monto, *divisor, 2) : *monto;
            // The index creates the account at 0 on its first line. Trimming and upper case bring
            // "bco1 " and "BCO1" to the same entry, so one account's lines are not split in two;
            // whoever looks a balance up must fold the code likewise.
            Decimal& saldo = saldos[q.texto(0).trimmed().toUpper()];
            saldo = l.signo > 0 ? saldo + neto : saldo - neto;
        }
    }
    // Undivided lines were added with up to 5 decimals, so the sum is rounded once at the end:
    // 0.004 and 0.004 make 0.01, where rounding each would give 0.
    for (auto& [codigo, saldo] : saldos)
        saldo = saldo.redondeado(2);
    return saldos;
}

// The outer result carries a database failure and the inner optional an account that does not
// exist, so a caller has to test both before using the value.
Resultado<std::optional<CuentaBancaria>> leer_cuenta_bancaria(Conexion& c, const QString& codigo)
{
    if (codigo.isEmpty())
        return std::optional<CuentaBancaria>();
    // The fields below are read by position, 0 to 13. A new column goes at the end of the list, or
    // the indexes after it must move too.
    Consulta q(c, QStringLiteral("select codigo, descripcion, caja, id_banco, cc_banco, porc_tc, porc_td, porc_islr, "
                                 "monto_tr, min_ob, min_bs, porc_ob, campus, nro_cuenta from cuentas_bancarias "
                                 "where codigo=?"));
    if (!q.ejecutar({codigo}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<CuentaBancaria>();
    CuentaBancaria cuenta;
    // The code is taken from the row and not from the argument, so the model holds it as it is
    // stored.
    cuenta.codigo = q.texto(0);
    cuenta.descripcion = q.texto(1);
    cuenta.caja = q.entero(2) != 0;
    cuenta.id_banco = q.entero(3);
    cuenta.cc_banco = q.texto(4);
    // Percentages are read with 5 decimals and the three amounts with 2.
    cuenta.porc_tc = decimal_o_cero(q, 5, 5);
    cuenta.porc_td = decimal_o_cero(q, 6, 5);
    cuenta.porc_islr = decimal_o_cero(q, 7, 5);
    cuenta.monto_tr = decimal_o_cero(q, 8, 2);
    cuenta.min_ob = decimal_o_cero(q, 9, 2);
    cuenta.min_bs = decimal_o_cero(q, 10, 2);
    cuenta.porc_ob = decimal_o_cero(q, 11, 5);
    cuenta.campus = static_cast<int>(q.entero(12));
    cuenta.nro_cuenta = q.texto(13);
    return std::optional<CuentaBancaria>(cuenta);
}

Resultado<QString> numero_cuenta_escrito(const QString& texto)
{
    const auto leido = leer_numero_cuenta(texto, QStringLiteral("Nro. Cuenta"));
    if (!leido)
        return leido;
    const QString& numero = *leido;
    // The length is counted on the cleaned digits, so groups of 4, 4, 2 and 10 split by hyphens
    // pass. The refusal quotes the text as typed, so the user recognizes it.
    if (!numero.isEmpty() && numero.size() != 20)
        return Fallo::regla(QStringLiteral("El número de cuenta «%1» debe tener 20 dígitos").arg(texto.trimmed()));
    return numero;
}

Resultado<void> leer_cifras_cuenta(const CifrasEscritasCuenta& escritas, CuentaBancaria& cuenta)
{
    // The figures wait in a local array until the last box has been read. If the third is no
    // number, the first two are only here and the account is untouched.
    Decimal leidas[std::size(cifras_cuenta)];
    for (size_t i = 0; i < std::size(cifras_cuenta); ++i) {
        const auto n =
            numero_de_campo(QString::fromUtf8(cifras_cuenta[i].caja), escritas.*cifras_cuenta[i].escrita, Decimal());
        if (!n)
            return n.error();
        leidas[i] = *n;
    }
    for (size_t i = 0; i < std::size(cifras_cuenta); ++i)
        cuenta.*cifras_cuenta[i].cifra = leidas[i];
    return {};
}

// Answers the stored number trimmed, without checking its 20 digits again, so a caller that needs
// the full length has to test it.
Resultado<QString> numero_cuenta_bancaria(Conexion& c, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select nro_cuenta from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({codigo}))
        return q.fallo();
    return q.siguiente() ? q.texto(0).trimmed() : QString();
}

Resultado<bool> guardar_cuenta_bancaria(Conexion& c, const Contexto& contexto, const CuentaBancaria& cuenta,
                                        const QString& codigo_menu)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, codigo_menu); !d)
        return d.error();
    // The trimmed code serves the checks, both statements and the audit text, so blanks typed
    // around it cannot create a second account.
    const QString codigo = cuenta.codigo.trimmed();
    if (codigo.isEmpty())
        return Fallo::regla(QStringLiteral("Debe colocar un código para continuar"));
    // Trimmed only for this test; the description is stored as typed.
    if (cuenta.descripcion.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe colocar una descripción para continuar"));
    if (cuenta.id_banco == 0)
        return Fallo::regla(QStringLiteral("Debe colocar una entidad bancaria para continuar"));
    // The cleaned digits are what gets stored further down, not cuenta.nro_cuenta.
    const auto numero = numero_cuenta_escrito(cuenta.nro_cuenta);
    if (!numero)
        return numero.error();

    if (auto v = verificar_textos(c, QStringLiteral("cuentas_bancarias"),
                                  {{QStringLiteral("codigo"), QStringLiteral("Código"), codigo},
                                   {QStringLiteral("descripcion"), QStringLiteral("Descripción"), cuenta.descripcion},
                                   {QStringLiteral("cc_banco"), QStringLiteral("Cuenta Contable"), cuenta.cc_banco}});
        !v)
        return v.error();
    if (auto v = verificar_cifras_cuenta(c, cuenta); !v)
        return v.error();
    // The dialect decides how true is written. Reading tests for not 0, so whichever value it uses
    // comes back as true.
    const int caja = cuenta.caja ? c.dialecto().valor_verdadero : 0;
    // One list serves both statements: the update adds the code after it, for its where, and the
    // insert puts the code before it. Its order must match the column order in the two texts.
    const QVariantList columnas{texto_no_nulo(cuenta.descripcion),
                                caja,
                                cuenta.id_banco,
                                texto_no_nulo(cuenta.cc_banco),
                                cuenta.porc_tc,
                                cuenta.porc_td,
                                cuenta.porc_islr,
                                cuenta.monto_tr,
                                cuenta.min_ob,
                                cuenta.min_bs,
                                cuenta.porc_ob,
                                cuenta.campus,
                                texto_no_nulo(*numero)};
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    Consulta actualizar(c, QStringLiteral("update cuentas_bancarias set descripcion=?, caja=?, id_banco=?, "
                                          "cc_banco=?, porc_tc=?, porc_td=?, porc_islr=?, monto_tr=?, min_ob=?, "
                                          "min_bs=?, porc_ob=?, campus=?, nro_cuenta=? where codigo=?"));
    if (!actualizar.ejecutar(columnas + QVariantList{codigo}))
        return actualizar.fallo();
    bool nueva = false;
    // The update counts matched rows: none means no account has the code.
    if (actualizar.filas_afectadas() == 0) {
        // Asked only now, because until the update has run nobody knows whether the save creates
        // an account. A refusal here leaves the transaction unconfirmed.
        const auto incluir = tiene_permiso(c, contexto.tipo_codigo, permiso_incluir, codigo_menu);
        if (!incluir)
            return incluir.error();
        if (*incluir == 0)
            return Fallo::regla(aviso_sin_permiso());
        Consulta insertar(c, QStringLiteral("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, "
                                            "cc_banco, porc_tc, porc_td, porc_islr, monto_tr, min_ob, min_bs, "
                                            "porc_ob, campus, nro_cuenta) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        if (!insertar.ejecutar(QVariantList{codigo} + columnas))
            return insertar.fallo();
        nueva = true;
    }
    registrar_auditoria(c, contexto,
                        (nueva ? QStringLiteral("Registró ") : QStringLiteral("Modificó ")) + titulo_cuentas +
                            QLatin1Char(' ') + codigo,
                        modulo_cuentas);
    if (auto r = t.confirmar(); !r)
        return r.error();
    return nueva;
}

Resultado<void> verificar_eliminacion_cuenta_bancaria(Conexion& c, const Contexto& contexto, const QString& codigo,
                                                      const QString& codigo_menu)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_eliminar, codigo_menu); !d)
        return d.error();
    if (codigo.isEmpty())
        return Fallo::regla(QStringLiteral("Debe colocar un código para continuar"));
    {
        // The block ends this query before the reference counts open theirs.
        Consulta q(c, QStringLiteral("select count(*) from cuentas_bancarias where codigo=?"));
        if (!q.ejecutar({codigo}))
            return q.fallo();
        if (!q.siguiente() || q.entero(0) == 0)
            return Fallo::regla(QStringLiteral("La cuenta bancaria %1 no existe").arg(codigo));
    }
    // Each statement takes the code as its single parameter and returns one count; the first above
    // 0 ends the check. A new table that names accounts must be added to that list, or its rows
    // would be left pointing to a deleted account.
    for (const char* sql : referencias_cuenta) {
        Consulta q(c, QString::fromLatin1(sql));
        if (!q.ejecutar({codigo}))
            return q.fallo();
        if (q.siguiente() && q.entero(0) > 0)
            return Fallo::regla(QStringLiteral("No se puede eliminar la cuenta bancaria %1: tiene movimientos, "
                                               "chequeras o saldos registrados")
                                    .arg(codigo));
    }
    return {};
}

Resultado<void> eliminar_cuenta_bancaria(Conexion& c, const Contexto& contexto, const QString& codigo,
                                         const QString& codigo_menu)
{
    // The window may have verified already, but its question takes time to answer; checking again
    // catches a movement entered meanwhile.
    if (auto v = verificar_eliminacion_cuenta_bancaria(c, contexto, codigo, codigo_menu); !v)
        return v;
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from cuentas_bancarias where codigo=?"), {codigo}); !r)
        return r;
    registrar_auditoria(c, contexto, QStringLiteral("Eliminó ") + titulo_cuentas + QLatin1Char(' ') + codigo,
                        modulo_cuentas);
    return t.confirmar();
}
