/*
 * Turns lines of customer payments or advances into treasury movements. Both imports share one
 * path: motivo_linea judges the fields, guardar_movimiento looks up the customer's tax id and
 * fills a MovimientoImportado, and insertar_cxc or insertar_cxp lays it out as a header and one
 * line for escribir_movimiento. A single flag, ClaseImportacion, decides the sign taken, the form
 * of the customer's code and the side written. The last movement stored is held in a shared value
 * and reaches the caller only through al_terminar.
 */
#include "tools/importaciones_pagos.h"

#include "bd/clase_error.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/formato.h"

namespace {

// A null that still carries the string type, distinct from the empty string that encabezado writes
// for the other account.
QVariant texto_nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

QVariant entero_nulo()
{
    return QVariant(QMetaType(QMetaType::Int));
}

// The header columns both movements write, besides the payee's; `egreso`
// names the other account column and the voucher column of its side.
ColumnasMovimiento encabezado(const MovimientoImportado& m, bool egreso)
{
    // Only the exact text "N/A" becomes null; anything else, an empty string included, is written
    // as it stands.
    const bool sin_comprobante = m.comprobante == QLatin1String("N/A");
    return {
        {QStringLiteral("banco"), m.cuenta},
        {QStringLiteral("fecha"), m.fecha},
        {QStringLiteral("tipo_mov"), m.tipo_mov},
        {QStringLiteral("nro_mov"), m.numero},
        {QStringLiteral("banco_mov"), entero_nulo()},
        {egreso ? QStringLiteral("banco_ing") : QStringLiteral("banco_egr"), QStringLiteral("")},
        {QStringLiteral("concepto"), m.concepto},
        {QStringLiteral("beneficiario"), m.beneficiario},
        {QStringLiteral("status"), QStringLiteral("PENDIENTE")},
        {QStringLiteral("usuario"), m.usuario},
        {egreso ? QStringLiteral("comp_egr") : QStringLiteral("comp_ing"),
         sin_comprobante ? texto_nulo() : QVariant(m.comprobante)},
        {QStringLiteral("observacion"), m.concepto},
    };
}

// Positions of the fields in a line. Total comes last and so equals their count, 8, which becomes
// i.campos; a new field must go before it.
struct CamposPago {
    enum : int { TipoDoc, Numero, Cliente, Nombre, Fecha, Monto, Banco, Cuenta, Total };
};

// What differs between the payments and the advances.
struct ClaseImportacion {
    bool anticipos = false;
};

// An amount of 0 belongs to neither import: 50 is a payment, -50 an advance. The check and the
// writing both ask here, so they agree on which rows count.
bool tomada(const ClaseImportacion& k, const Decimal& monto)
{
    return k.anticipos ? monto < Decimal(0) : monto > Decimal(0);
}

// The customer's code looked up: advances pad a whole number to four
// digits; anything else is looked up as written.
QString codigo_buscado(const ClaseImportacion& k, const QString& campo)
{
    const QString codigo = campo.trimmed();
    if (!k.anticipos)
        return codigo;
    // For advances "7" is looked up as "0007", while "A7" is no number and stays as written. A
    // payment has already returned with "7" unchanged.
    const auto n = codigo_importado(codigo);
    const auto valor = n ? Decimal::de_entero(*n) : std::nullopt;
    if (!valor)
        return codigo;
    return formatear_numero(*valor, QStringLiteral("0000"));
}

// Whole numbers of 32 bits only: an empty field, "12.5", "1.500" and "3000000000" all give
// nullopt, although an amount may carry separators.
std::optional<qint32> numero_documento(const QString& campo)
{
    bool ok = false;
    const qint32 n = campo.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

QString motivo_linea(const ClaseImportacion& k, const LineaImportacion& l)
{
    // The amount is read first because its sign decides whether the rest matters: in the payments
    // import, a row of -20 with an unreadable date is not refused, as it will not be written.
    const auto monto = numero_escrito(l.campo(CamposPago::Monto));
    if (!monto)
        return QStringLiteral("El monto %1 no es un número").arg(citar(l.campo(CamposPago::Monto)));
    if (!tomada(k, *monto))
        return QString();
    if (!leer_fecha_visible(l.campo(CamposPago::Fecha).trimmed()).isValid())
        return QStringLiteral("La fecha %1 no es una fecha (DD/MM/AAAA)").arg(citar(l.campo(CamposPago::Fecha)));
    // An advance may carry anything in this field, since guardar_movimiento gives it document 0.
    if (!k.anticipos && !numero_documento(l.campo(CamposPago::Numero)))
        return QStringLiteral("El número de documento %1 no es un número entero")
            .arg(citar(l.campo(CamposPago::Numero)));
    return QString();
}

// Writes one row as a movement. On failure it sets `clase`, which decides whether the row is left
// out or the import ends, and leaves `ultimo` as it was.
Resultado<void> guardar_movimiento(const ClaseImportacion& k, const QString& usuario, UltimoMovimiento& ultimo,
                                   Conexion& c, const LineaImportacion& l, ClaseError& clase)
{
    const Decimal monto = numero_escrito(l.campo(CamposPago::Monto)).value_or(Decimal());
    // motivo_linea gives no reason against a row of the other sign, so it is passed over here, as
    // a success that writes nothing.
    if (!tomada(k, monto))
        return {};
    const QString codigo = codigo_buscado(k, l.campo(CamposPago::Cliente));
    // Two levels of answer: an error when the query fails, an empty optional when no customer has
    // the code. The tax id is used only after both are ruled out.
    const auto rif = buscar_rif(c, codigo);
    if (!rif || !*rif) {
        // A customer who is not there, or who cannot be read, leaves its row
        // out: the movement never carries another row's tax id.
        clase = ClaseError::FilaRechazada;
        return rif ? Fallo::regla(QStringLiteral("El cliente %1 no existe").arg(codigo)) : Fallo(rif.error());
    }
    MovimientoImportado m;
    m.cuenta = l.campo(CamposPago::Banco);
    m.fecha = leer_fecha_visible(l.campo(CamposPago::Fecha).trimmed());
    m.tipo_mov = QStringLiteral("TR");
    // The date 05/03/2024 gives "05032024", so movements of the same day share their number.
    m.numero = m.fecha.toString(QStringLiteral("ddMMyyyy"));
    m.concepto = concepto_abonos;
    m.beneficiario = l.campo(CamposPago::Nombre);
    m.pagado = Pagado{0, **rif};
    // The sign is kept: an advance of -200 is written as -200.
    m.monto = monto;
    m.cuenta_contable = l.campo(CamposPago::Cuenta);
    m.tipo_documento = l.campo(CamposPago::TipoDoc);
    m.numero_documento = k.anticipos ? 0 : numero_documento(l.campo(CamposPago::Numero)).value_or(0);
    m.usuario = usuario;
    const auto id = k.anticipos ? insertar_cxp(c, m) : insertar_cxc(c, m);
    if (!id) {
        // Whatever the database refuses of one movement leaves that row
        // out; a lost connection or a lock ends the import.
        clase = id.error().es_de_otro_usuario() ? ClaseError::Otra : ClaseError::FilaRechazada;
        return id.error();
    }
    // Each stored row replaces the one before, so the last in file order remains.
    ultimo = UltimoMovimiento{*id, m.concepto};
    return {};
}

// Builds either import from the flag. The callbacks hold their own copies of `k` and `usuario`,
// because they run after this function has returned.
Importacion importacion_movimientos(const ClaseImportacion& k, const QString& usuario,
                                    std::shared_ptr<UltimoMovimiento> destino)
{
    Importacion i;
    i.columnas = {QStringLiteral("Tipo Doc"),       QStringLiteral("Numero"),
                  QStringLiteral("codigo cliente"), QStringLiteral("nombre del cliente"),
                  QStringLiteral("fecha"),          QStringLiteral("monto"),
                  QStringLiteral("código banco"),   QStringLiteral("cuenta contable")};
    i.columnas_numeradas = true;
    i.pregunta_cargar = k.anticipos ? QStringLiteral("¿Desea cargar los anticipos del cliente?")
                                    : QStringLiteral("¿Desea cargar los detalles del pago?");
    i.tabla = k.anticipos ? QStringLiteral("enc_cxp") : QStringLiteral("enc_cxc");
    i.exito = QStringLiteral("Proceso Realizado con Éxito!!");
    i.campos = CamposPago::Total;
    i.campos_de_mas_ignorados = true;
    i.escritura = true;
    i.textos = {{CamposPago::Nombre, QStringLiteral("beneficiario")}, {CamposPago::Banco, QStringLiteral("banco")}};
    // The amount goes into the movement's line.
    i.montos = {{CamposPago::Monto, QStringLiteral("monto"),
                 k.anticipos ? QStringLiteral("ren_cxp") : QStringLiteral("ren_cxc"), decimales_dinero}};
    i.motivo_rechazo = [k](const LineaImportacion& l) {
        return motivo_linea(k, l);
    };
    i.referencias = {{QStringLiteral("la cuenta bancaria"),
                      QStringLiteral("cuentas_bancarias"),
                      {QStringLiteral("codigo")},
                      [](const LineaImportacion& l) {
                          return QVariantList{l.campo(CamposPago::Banco)};
                      }}};
    // The last movement is kept apart until the end, so that a failed file
    // leaves the caller's value as it was.
    auto ultimo = std::make_shared<UltimoMovimiento>();
    // A refused row is left out and the others go on; Otra, set for a lost connection or a lock,
    // is not listed and ends the import.
    i.clases_omitidas = {ClaseError::FilaRechazada, ClaseError::SentenciaErronea};
    i.guardar_linea_clasificada = [k, usuario, ultimo](Conexion& c, const LineaImportacion& l, ClaseError& clase) {
        return guardar_movimiento(k, usuario, *ultimo, c, l, clase);
    };
    i.al_terminar = [ultimo, destino](Conexion&, const QString&, int) -> Resultado<void> {
        // An id of 0 means that no row was written, for instance when all had the other sign; the
        // caller's value then stays untouched. The caller may also pass no destination.
        if (destino && ultimo->id != 0)
            *destino = *ultimo;
        return {};
    };
    return i;
}

}  // namespace

// Should several customers share the code, the first row the server returns is taken, as the query
// sets no order.
Resultado<std::optional<QString>> buscar_rif(Conexion& c, const QString& codigo_cliente)
{
    Consulta q(c, QStringLiteral("select tipo,codigo from clientes where codcli=?"));
    if (!q.ejecutar({codigo_cliente}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<QString>();
    return std::optional<QString>(q.texto(0) + QLatin1Char(' ') + q.texto(1));
}

// The income side: the account goes into banco, banco_egr is left empty and the voucher goes into
// comp_ing. Unlike insertar_cxp, it leaves `paga` at its default.
Resultado<qint64> insertar_cxc(Conexion& c, const MovimientoImportado& m)
{
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Ingreso;
    mov.encabezado = encabezado(m, false);
    mov.pagado = m.pagado;
    mov.lineas.push_back({{QStringLiteral("tipo_doc"), m.tipo_documento},
                          {QStringLiteral("numero"), m.numero_documento},
                          {QStringLiteral("descripcion"), m.concepto},
                          {QStringLiteral("monto"), m.monto},
                          {QStringLiteral("fecha"), m.fecha},
                          {QStringLiteral("cc_mov"), m.cuenta_contable}});
    return escribir_movimiento(c, mov);
}

// The expense side, with banco_ing empty and the voucher in comp_egr. The document type and number
// in `m` are not written, and the amount goes in with the sign it has.
Resultado<qint64> insertar_cxp(Conexion& c, const MovimientoImportado& m)
{
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Egreso;
    mov.paga = false;  // the record of a payment made outside the program
    mov.encabezado = encabezado(m, true);
    mov.pagado = m.pagado;
    mov.lineas.push_back({{QStringLiteral("descripcion"), m.concepto},
                          {QStringLiteral("monto"), m.monto},
                          {QStringLiteral("fecha"), m.fecha},
                          {QStringLiteral("cc_mov"), m.cuenta_contable}});
    return escribir_movimiento(c, mov);
}

// The false flag selects amounts above 0, customer codes as written and the enc_cxc side.
Importacion importacion_pagos(const QString& usuario, std::shared_ptr<UltimoMovimiento> ultimo)
{
    return importacion_movimientos(ClaseImportacion{false}, usuario, std::move(ultimo));
}

// The true flag selects amounts below 0, padded customer codes and the enc_cxp side.
Importacion importacion_anticipos(const QString& usuario, std::shared_ptr<UltimoMovimiento> ultimo)
{
    return importacion_movimientos(ClaseImportacion{true}, usuario, std::move(ultimo));
}
