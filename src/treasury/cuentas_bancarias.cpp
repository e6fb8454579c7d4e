#include "treasury/cuentas_bancarias.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/permisos.h"

namespace {

const QString titulo_cuentas = QStringLiteral("Cuentas Bancarias");
const QString modulo_cuentas = QStringLiteral("Movimientos");

// Empty boxes go in as "", not NULL.
QString texto_no_nulo(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// A column at its scale; Null or unreadable reads 0.
Decimal decimal_o_cero(const Consulta& q, int i, int decimales)
{
    return q.decimal(i, decimales).value_or(Decimal());
}

// The statements that name an account and keep it from being deleted.
const char* const referencias_cuenta[] = {
    "select count(*) from enc_cxp where banco=?",
    "select count(*) from enc_cxc where banco=?",
    "select count(*) from cb_nro_cheques where id_cb=?",
    "select count(*) from cuentas_bancarias_edo_cta where banco=?",
};

}  // namespace

std::optional<std::vector<FilaCuentaBancaria>> listar_cuentas_bancarias()
{
    Consulta q(conexion(), QStringLiteral("select codigo, descripcion, caja from cuentas_bancarias"));
    if (!q.ejecutar())
        return std::nullopt;
    std::vector<FilaCuentaBancaria> r;
    while (q.siguiente())
        r.push_back({q.texto(0), q.texto(1), q.entero(2) != 0});
    return r;
}

std::optional<CuentaBancaria> leer_cuenta_bancaria(const QString& codigo, bool* ok)
{
    if (ok)
        *ok = true;
    if (codigo.isEmpty())
        return std::nullopt;
    Consulta q(conexion(),
               QStringLiteral("select codigo, descripcion, caja, id_banco, cc_banco, porc_tc, porc_td, porc_islr, "
                              "monto_tr, min_ob, min_bs, porc_ob, campus from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({codigo})) {
        if (ok)
            *ok = false;
        return std::nullopt;
    }
    if (!q.siguiente())
        return std::nullopt;
    CuentaBancaria c;
    c.codigo = q.texto(0);
    c.descripcion = q.texto(1);
    c.caja = q.entero(2) != 0;
    c.id_banco = q.entero(3);
    c.cc_banco = q.texto(4);
    c.porc_tc = decimal_o_cero(q, 5, 5);
    c.porc_td = decimal_o_cero(q, 6, 5);
    c.porc_islr = decimal_o_cero(q, 7, 5);
    c.monto_tr = decimal_o_cero(q, 8, 2);
    c.min_ob = decimal_o_cero(q, 9, 2);
    c.min_bs = decimal_o_cero(q, 10, 2);
    c.porc_ob = decimal_o_cero(q, 11, 5);
    c.campus = static_cast<int>(q.entero(12));
    return c;
}

ResultadoCuentaBancaria guardar_cuenta_bancaria(const CuentaBancaria& cuenta, const QString& codigo_menu)
{
    ResultadoCuentaBancaria r;
    if (!permiso_accion(permiso_modificar, codigo_menu)) {
        r.error = aviso_sin_permiso();
        return r;
    }
    const QString codigo = cuenta.codigo.trimmed();
    if (codigo.isEmpty())
        r.error = QStringLiteral("Debe colocar un código para continuar");
    else if (cuenta.descripcion.trimmed().isEmpty())
        r.error = QStringLiteral("Debe colocar una descripción para continuar");
    else if (cuenta.id_banco == 0)
        r.error = QStringLiteral("Debe colocar una entidad bancaria para continuar");
    if (!r.error.isEmpty())
        return r;

    Conexion& c = conexion();
    const int caja = cuenta.caja ? c.dialecto().valor_verdadero : 0;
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
                                cuenta.campus};
    Transaccion t(c);
    if (!t.iniciada()) {
        r.error = ultimo_error();
        return r;
    }
    Consulta actualizar(c, QStringLiteral("update cuentas_bancarias set descripcion=?, caja=?, id_banco=?, "
                                          "cc_banco=?, porc_tc=?, porc_td=?, porc_islr=?, monto_tr=?, min_ob=?, "
                                          "min_bs=?, porc_ob=?, campus=? where codigo=?"));
    if (!actualizar.ejecutar(columnas + QVariantList{codigo})) {
        r.error = ultimo_error();
        return r;
    }
    // The update counts matched rows: none means no account has the code.
    if (actualizar.filas_afectadas() == 0) {
        if (tiene_permiso(permiso_incluir, codigo_menu) == 0) {
            r.error = aviso_sin_permiso();
            return r;
        }
        Consulta insertar(c, QStringLiteral("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, "
                                            "cc_banco, porc_tc, porc_td, porc_islr, monto_tr, min_ob, min_bs, "
                                            "porc_ob, campus) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        if (!insertar.ejecutar(QVariantList{codigo} + columnas)) {
            r.error = ultimo_error();
            return r;
        }
        r.nueva = true;
    }
    registrar_auditoria((r.nueva ? QStringLiteral("Registró ") : QStringLiteral("Modificó ")) + titulo_cuentas +
                            QLatin1Char(' ') + codigo,
                        modulo_cuentas);
    if (!t.confirmar()) {
        r.error = ultimo_error();
        r.nueva = false;
        return r;
    }
    r.hecho = true;
    return r;
}

ResultadoCuentaBancaria eliminar_cuenta_bancaria(const QString& codigo, const QString& codigo_menu)
{
    ResultadoCuentaBancaria r;
    if (!permiso_accion(permiso_eliminar, codigo_menu)) {
        r.error = aviso_sin_permiso();
        return r;
    }
    if (codigo.isEmpty()) {
        r.error = QStringLiteral("Debe colocar un código para continuar");
        return r;
    }
    Conexion& c = conexion();
    const QVariant existe =
        valor_unico(c, QStringLiteral("select count(*) from cuentas_bancarias where codigo=?"), {codigo});
    if (!existe.isValid() || existe.toLongLong() == 0) {
        r.error = existe.isValid() ? QStringLiteral("La cuenta bancaria %1 no existe").arg(codigo) : ultimo_error();
        return r;
    }
    for (const char* sql : referencias_cuenta) {
        Consulta q(c, QString::fromLatin1(sql));
        if (!q.ejecutar({codigo}) || !q.siguiente()) {
            r.error = ultimo_error();
            return r;
        }
        if (q.entero(0) > 0) {
            r.error = QStringLiteral("No se puede eliminar la cuenta bancaria %1: tiene movimientos, chequeras o "
                                     "saldos registrados")
                          .arg(codigo);
            return r;
        }
    }
    if (!preguntar(QStringLiteral("¿Confirma eliminar la cuenta bancaria?")))
        return r;
    Transaccion t(c);
    if (!t.iniciada() || !ejecutar_sql(c, QStringLiteral("delete from cuentas_bancarias where codigo=?"), {codigo})) {
        r.error = ultimo_error();
        return r;
    }
    registrar_auditoria(QStringLiteral("Eliminó ") + titulo_cuentas + QLatin1Char(' ') + codigo, modulo_cuentas);
    if (!t.confirmar()) {
        r.error = ultimo_error();
        return r;
    }
    r.hecho = true;
    return r;
}
