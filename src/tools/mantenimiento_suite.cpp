/*
 * Repairs migrated data, with one function for each repair. A typical repair opens a write
 * transaction, reads the rows it needs into a vector, runs one prepared update for each of them
 * and confirms at the end; an early return on an error leaves the transaction unconfirmed. Reading
 * everything first keeps the walk apart from the changes it makes to the same tables. The two tax
 * id repairs share rif_normalizado, and the status repair goes on to alter columns once its
 * transaction has ended.
 */
#include "tools/mantenimiento_suite.h"

#include <vector>

#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/busquedas.h"
#include "engine/lectura.h"
#include "tools/documentos_suite.h"

namespace {

// An empty std::function throws when called, so callers that want no progress are filtered out
// here.
void avisar(const ProgresoSuite& progreso, const QString& texto)
{
    if (progreso)
        progreso(texto);
}

// The two columns that identify a customer together. The supplier repair reuses the type with
// another meaning for its first field.
struct Clave {
    QString tipo;
    QString codigo;
};

// The customers in the order of their key.
Resultado<std::vector<Clave>> clientes(Conexion& c)
{
    // The whole list is in memory before a caller changes anything. corregir_rif_clientes rewrites
    // codigo, which is part of this order, and an open cursor could then meet a row twice or miss
    // it.
    Consulta q(c, QStringLiteral("select tipo, codigo from clientes order by tipo, codigo"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Clave> filas;
    while (q.siguiente())
        filas.push_back({q.texto(0), q.texto(1)});
    return filas;
}

// Runs a change statement and adds the rows it changed to *filas.
Resultado<void> cambiar(Consulta& q, const QVariantList& valores, int* filas = nullptr)
{
    if (!q.ejecutar(valores))
        return q.fallo();
    // Adds to the caller's count and does not reset it, so one counter can serve several
    // statements. Callers that count in another way pass no pointer.
    if (filas)
        *filas += q.filas_afectadas();
    return {};
}

}  // namespace

Resultado<int> anular_totales_aduana(Conexion& c, const QDate& desde)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The day `desde` itself is included. Lines with a null or negative amount do not match and
    // stay as they are.
    Consulta q(c, QStringLiteral("update rencompra set total_aduana=0 where total_aduana>0 and fecha>=?"));
    int filas = 0;
    if (auto r = cambiar(q, {desde}, &filas); !r)
        return r.error();
    if (auto r = t.confirmar(); !r)
        return r.error();
    return filas;
}

// "1234567-8" loses its dash, becomes the number 12345678 and is written with nine digits as
// "01234567-8". A code with a letter, such as "J-1234567-8", gives nullopt.
std::optional<QString> rif_normalizado(const QString& codigo)
{
    QString digitos = codigo;
    digitos.remove(QLatin1Char('-'));
    if (digitos.isEmpty())
        return std::nullopt;
    // Compares with the plain digits 0 to 9 because QChar::isDigit also accepts digits of other
    // scripts.
    for (const QChar ch : digitos)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    // One digit always remains, so "0-0" becomes "0" and then "00000000-0" instead of an empty
    // text.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    const auto numero = Decimal::de_sql(digitos);
    if (!numero)
        return std::nullopt;
    const QString nuevo = formatear_numero(*numero, QStringLiteral("00000000-0"));
    // The pattern sets a minimum of digits, not a maximum: "1234567890" comes out as
    // "123456789-0", eleven characters, and is refused.
    if (nuevo.size() > 10)
        return std::nullopt;
    return nuevo;
}

// Codes that cannot be normalised are collected in dejados and do not stop the run, while a
// database error does.
Resultado<ResultadoRif> corregir_rif_clientes(Conexion& c, const ProgresoSuite& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto filas = clientes(c);
    if (!filas)
        return filas.error();
    ResultadoRif r;
    // This update changes part of the key it searches by. Two customers of one tipo with
    // "1234567-8" and "01234567-8" end up on the same key; the database's refusal then ends the
    // run unconfirmed.
    Consulta u(c, QStringLiteral("update clientes set codigo=? where tipo=? and codigo=?"));
    for (const Clave& k : *filas) {
        const auto nuevo = rif_normalizado(k.codigo);
        if (!nuevo) {
            r.dejados << k.codigo;
            continue;
        }
        // A code already in the right form is neither written nor counted, but its progress is
        // still reported.
        if (*nuevo != k.codigo) {
            if (auto hecho = cambiar(u, {*nuevo, k.tipo, k.codigo}); !hecho)
                return hecho.error();
            ++r.cambiados;
        }
        avisar(progreso, *nuevo);
    }
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return r;
}

// Suppliers are found by codprov, which does not change here, so their purchases can still be
// matched after the tax id is rewritten.
Resultado<ResultadoRif> corregir_rif_proveedores(Conexion& c, const ProgresoSuite& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    std::vector<Clave> filas;  // tipo: codprov
    {
        Consulta q(c, QStringLiteral("select codprov, codigo from proveedor order by codprov"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente())
            filas.push_back({q.texto(0), q.texto(1)});
    }
    ResultadoRif r;
    Consulta proveedor(c, QStringLiteral("update proveedor set codigo=? where codprov=?"));
    Consulta compras(c, QStringLiteral("update enccompra set codcli=? where codprov=?"));
    for (const Clave& k : filas) {
        const auto nuevo = rif_normalizado(k.codigo);
        if (!nuevo) {
            r.dejados << k.codigo;
            continue;
        }
        if (*nuevo != k.codigo) {
            if (auto hecho = cambiar(proveedor, {*nuevo, k.tipo}); !hecho)
                return hecho.error();
            ++r.cambiados;
        }
        // Runs even when the supplier's own code was already right, because the copy in the
        // purchases may differ from it. These rows are not added to cambiados, which counts
        // suppliers.
        if (auto hecho = cambiar(compras, {*nuevo, k.tipo}); !hecho)
            return hecho.error();
        avisar(progreso, *nuevo);
    }
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return r;
}

Resultado<int> numerar_clientes(Conexion& c, const ProgresoSuite& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto filas = clientes(c);
    if (!filas)
        return filas.error();
    Consulta u(c, QStringLiteral("update clientes set codcli=? where tipo=? and codigo=?"));
    int n = 0;
    for (const Clave& k : *filas) {
        ++n;
        // Pads to eight digits with zeros: the twelfth customer gets "00000012". Eight is a
        // minimum width, so a longer number would not be cut. Any earlier codcli is overwritten.
        if (auto hecho = cambiar(u, {QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), k.tipo, k.codigo}); !hecho)
            return hecho.error();
        avisar(progreso, k.codigo);
    }
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return n;
}

// If a relation has purchases issued on 3 and 10 May, all of them fall due on 11 May. The answer
// counts purchases, not relations.
Resultado<int> vencer_compras_caja_chica(Conexion& c)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    struct Relacion {
        qint64 id;
        QDate ultima;
    };
    std::vector<Relacion> relaciones;
    {
        Consulta q(c, QStringLiteral("select id_rel, max(fecha_emision) from enccompra where id_rel>0 "
                                     "group by id_rel order by id_rel"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente())
            relaciones.push_back({q.entero(0), q.fecha(1)});
    }
    Consulta u(c, QStringLiteral("update enccompra set fecha_vence=? where id_rel=?"));
    int filas = 0;
    for (const Relacion& r : relaciones) {
        // A relation whose purchases carry no issue date has no due date.
        if (!r.ultima.isValid())
            continue;
        if (auto hecho = cambiar(u, {r.ultima.addDays(1), r.id}, &filas); !hecho)
            return hecho.error();
    }
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return filas;
}

Resultado<int> recalcular_compras(Conexion& c, const ProgresoSuite& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // A number can repeat between suppliers, so the supplier belongs to what identifies a
    // purchase.
    struct Compra {
        QString tipo;
        QString numero;
        QString proveedor;
        QDate emision;
    };
    std::vector<Compra> compras;
    {
        // A document without status is not annulled.
        Consulta q(c, QStringLiteral("select tipo_doc, numero, codprov, fecha_emision from enccompra "
                                     "where status is null or status<>? order by tipo_doc, numero, codprov"));
        // In SQL a comparison with NULL is not true, so the status test alone would drop the
        // documents without status; hence the separate "is null".
        if (!q.ejecutar({QStringLiteral("Anulado")}))
            return q.fallo();
        while (q.siguiente())
            compras.push_back({q.texto(0), q.texto(1), q.texto(2), q.fecha(3)});
    }
    for (const Compra& k : compras) {
        avisar(progreso, k.tipo + QStringLiteral(" - ") + k.numero);
        // Each recomputation runs on the connection that holds the open transaction. The first
        // failure ends the walk before the confirmation.
        if (auto r = recalcular_compra(c, k.tipo, k.numero, k.proveedor, k.emision); !r)
            return r.error();
    }
    if (auto r = t.confirmar(); !r)
        return r.error();
    return static_cast<int>(compras.size());
}

Resultado<int> asignar_vendedores(Conexion& c, const ProgresoSuite& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    struct Vendedor {
        Clave cliente;
        qint64 trabajador;
    };
    std::vector<Vendedor> filas;
    {
        Consulta q(c, QStringLiteral("select tipo, codigo, id_trab from clientes order by tipo, codigo"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            if (q.es_nulo(2))
                continue;
            // Reads the raw value to tell a number from other content. toLongLong gives 0 for text
            // that is no number, and without the flag that 0 would be stored as the seller.
            bool numero = false;
            const qint64 id = q.qt().value(2).toLongLong(&numero);
            if (numero)
                filas.push_back({{q.texto(0), q.texto(1)}, id});
        }
    }
    // encventa.codcli is compared with the customer's codigo, the tax id, and not with
    // clientes.codcli, the column that numerar_clientes fills.
    Consulta u(c, QStringLiteral("update encventa set vendedor=? where tipo=? and codcli=?"));
    int documentos = 0;
    for (const Vendedor& v : filas) {
        if (auto hecho = cambiar(u, {v.trabajador, v.cliente.tipo, v.cliente.codigo}, &documentos); !hecho)
            return hecho.error();
        avisar(progreso, v.cliente.tipo + QLatin1Char(' ') + v.cliente.codigo);
    }
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return documentos;
}

Resultado<int> corregir_estado_movimientos(Conexion& c)
{
    // Declared outside the block because the count outlives the transaction, which has to end
    // before the columns are altered.
    int filas = 0;
    {
        // The rows first: a column without NULLs takes NOT NULL on any server.
        Transaccion t(c, ModoTransaccion::Escritura);
        if (!t.iniciada())
            return t.fallo();
        for (const char* tabla : {"enc_cxc", "enc_cxp"}) {
            Consulta q(c, QStringLiteral("update %1 set status=? where status is null").arg(QLatin1String(tabla)));
            if (auto r = cambiar(q, {QStringLiteral("PENDIENTE")}, &filas); !r)
                return r.error();
        }
        if (auto r = t.confirmar(); !r)
            return r.error();
    }
    // The desktop file lays the columns so already, and changes no column
    // in place. Each change ends any transaction on the server: it runs on
    // its own, and one that fails leaves its column as it was.
    if (c.es_servidor()) {
        // The default has nine characters, exactly the width of the column. The result is dropped
        // on purpose, so a failed change on one table does not keep the other from being tried.
        for (const char* tabla : {"enc_cxc", "enc_cxp"})
            (void)ejecutar_sql(c, QStringLiteral("ALTER TABLE `%1` CHANGE `status` `status` VARCHAR(9) CHARACTER SET "
                                                 "latin1 COLLATE latin1_swedish_ci NOT NULL DEFAULT 'PENDIENTE'")
                                      .arg(QLatin1String(tabla)));
        c.olvidar_columnas();
    }
    return filas;
}

Resultado<int> marcar_documentos_pagados(Conexion& c, const ProgresoSuite& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    int marcados = 0;
    {
        // Documents with mig other than 0 are marked without looking at their payments. The second
        // pass takes only those with mig=0, so no document is counted twice.
        Consulta q(c, QStringLiteral("update encventa set sta_pago=? where mig<>0 and sta_pago=?"));
        if (auto r = cambiar(q, {QStringLiteral("PAGADO"), QStringLiteral("PENDIENTE")}, &marcados); !r)
            return r.error();
    }
    struct Documento {
        QString tipo;
        int numero;
        Decimal total;
    };
    std::vector<Documento> documentos;
    {
        // The inner join limits the pass to documents with at least one row in ren_cxc, and
        // distinct brings several such rows back to one document.
        Consulta q(c, QStringLiteral("select distinct a.tipo_doc, a.numero, a.total from ren_cxc b "
                                     "inner join encventa a on b.tipo_doc=a.tipo_doc and b.numero=a.numero "
                                     "where a.mig=0 and a.sta_pago=? order by a.tipo_doc, a.numero"));
        if (!q.ejecutar({QStringLiteral("PENDIENTE")}))
            return q.fallo();
        while (q.siguiente()) {
            const auto total = leer_decimal(q, 2);
            if (!total)
                return total.error();
            // Rounding the total keeps fractions below a cent from holding a document back:
            // 100.004 becomes 100.00, which a paid sum of 100.00 reaches.
            documentos.push_back({q.texto(0), static_cast<int>(q.entero(1)), total->redondeado(2)});
        }
    }
    Consulta u(c, QStringLiteral("update encventa set sta_pago=? where numero=? and tipo_doc=?"));
    for (const Documento& d : documentos) {
        avisar(progreso, QStringLiteral("Procesando ") + d.tipo + QLatin1Char(' ') + QString::number(d.numero));
        const auto pagado = total_documento_cxc(c, d.tipo, d.numero);
        if (!pagado)
            return pagado.error();
        // A paid sum of 99.99 against 100.00 leaves the document pending; an equal or larger sum
        // marks it.
        if (*pagado < d.total)
            continue;
        if (auto r = cambiar(u, {QStringLiteral("PAGADO"), d.numero, d.tipo}); !r)
            return r.error();
        ++marcados;
    }
    if (auto r = t.confirmar(); !r)
        return r.error();
    return marcados;
}

Resultado<int> numerar_reportes_z(Conexion& c)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The numbers start again at 1, so the old rows must go first. The deletion is in the same
    // transaction as the inserts, so a failure further on does not leave the table empty.
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from cy_dia")); !r)
        return r.error();
    struct Reporte {
        QString dirigido;
        QVariant fecha;
    };
    std::vector<Reporte> reportes;
    {
        // A null `dirigido` gives null in the comparison and is left out along with the blank
        // ones.
        Consulta q(c, QStringLiteral("select distinct dirigido, fecha_emision from encventa "
                                     "where trim(dirigido)<>'' order by fecha_emision, dirigido"));
        if (!q.ejecutar())
            return q.fallo();
        // A missing date is kept as a typed null, so that it is bound as NULL and not as an
        // invalid date.
        while (q.siguiente())
            reportes.push_back(
                {q.texto(0), q.es_nulo(1) ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(q.fecha_hora(1))});
    }
    Consulta u(c, QStringLiteral("insert into cy_dia (id, codart, fecha) values (?,?,?)"));
    int n = 0;
    for (const Reporte& r : reportes) {
        ++n;
        if (auto hecho = cambiar(u, {n, r.dirigido, r.fecha}); !hecho)
            return hecho.error();
    }
    if (auto r = t.confirmar(); !r)
        return r.error();
    return n;
}
