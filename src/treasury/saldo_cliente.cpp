/*
 * Works out what a client owes from sales documents, the notes that refer to them, collections and
 * withholdings. saldo_cliente lists the pending documents first, then asks for each one's credit
 * notes, debit notes and fiscal flag, and for its collections unless its own total settles it.
 * total_notas_credito in turn calls retencion_municipal_documento for each note it finds. Nothing
 * is kept between calls. Where a statement is built in pieces, its list of values grows alongside
 * it and must follow the order of the question marks.
 */
#include "treasury/saldo_cliente.h"

#include <QVariantList>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

// The column as an amount at its scale (Null: 0).
bool leer_importe(const Consulta& q, const QString& columna, Decimal& destino)
{
    // An amount that cannot be read gives no value; destino is then left untouched and the caller
    // answers with the query's failure.
    const auto d = q.decimal(columna, 5);
    if (!d)
        return false;
    destino = *d;
    return true;
}

// A note's amounts: its total, VAT, VAT withholding percentage and the two
// income-tax withholdings.
struct ImportesNota {
    Decimal total, tiva, porc, islr, islr2;
};

// Columns are read by name, so each select that feeds this must return all five under these names,
// whatever their order. Reading stops at the first one that fails, and the caller must then drop
// the note.
bool leer_importes_nota(const Consulta& q, ImportesNota& n)
{
    return leer_importe(q, QStringLiteral("total"), n.total) && leer_importe(q, QStringLiteral("tiva"), n.tiva) &&
           leer_importe(q, QStringLiteral("porc_ret_iva"), n.porc) &&
           leer_importe(q, QStringLiteral("total_islr"), n.islr) &&
           leer_importe(q, QStringLiteral("total_islr2"), n.islr2);
}

// The share of the VAT that the client withholds.
Decimal iva_retenido(Decimal tiva, Decimal porcentaje)
{
    // The percentage is a whole figure, not a fraction: a VAT of 16.00 withheld at 75 gives 16 ×
    // 75 / 100 = 12.00.
    return dividir(multiplicar(tiva, porcentaje, Decimal::escala), 100, Decimal::escala);
}

// A dated withholding counts when there is no cut, or it is dated by the cut.
bool dentro_del_corte(const QDate& fecha, const std::optional<QDate>& corte)
{
    // A withholding without a valid date counts when there is no cut and is left out when there is
    // one.
    return !corte || (fecha.isValid() && fecha <= *corte);
}

// The notes of one kind that apply to the document: the statement's tail
// after the note-type condition, with the cut on the issue date.
QString notas_del_documento(const std::optional<QDate>& corte, QVariantList& valores, const QString& tipo_doc,
                            int numero)
{
    // The type and number go in before the cut, matching their markers in the text below. The text
    // starts with " and", so it can only follow a statement that already has a where clause, and
    // that statement must have no markers of its own ahead of these.
    valores << tipo_doc << numero;
    QString sql = QStringLiteral(" and a.tipo_doca=? and a.numeroa=?");
    if (corte) {
        sql += QStringLiteral(" and a.fecha_emision<?");
        // The bound is the start of the next day, compared with less-than, so a note issued at
        // 18:00 on the cut day still counts: a cut of 31 March asks for dates before 1 April.
        valores << corte->addDays(1);
    }
    return sql;
}

}  // namespace

Resultado<Decimal> total_notas_credito(Conexion& c, const QString& tipo_doc, int numero,
                                       const std::optional<QDate>& corte)
{
    QVariantList valores;
    const QString sql = QStringLiteral(
                            "select a.tipo_doc,a.numero,a.total,a.tiva,a.porc_ret_iva,a.total_islr,"
                            "a.total_islr2,a.fecha_iva,a.fecha_islr,a.fecha_islr2 "
                            "from encventa as a inner join tipo_doc as b on a.tipo_doc=b.td_tipo "
                            "where b.td_nc<>0") +
                        notas_del_documento(corte, valores, tipo_doc, numero);
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    Decimal suma;
    while (q.siguiente()) {
        ImportesNota n;
        if (!leer_importes_nota(q, n))
            return q.fallo();
        // The empty supplier code makes this a sales lookup by the note's own number, and false
        // takes rows whether posted to the journal or not. The cut is passed on, so municipal tax
        // dated later is not deducted.
        const auto municipal = retencion_municipal_documento(c, q.texto(0), q.texto(1), corte, QString(), false);
        if (!municipal)
            return municipal.error();
        Decimal neto = n.total - *municipal;
        // Positions 7, 8 and 9 are the dates of the VAT and the two income-tax withholdings, so a
        // change to the select list must keep them in place. For a total of 116, VAT of 16 at 75
        // and an income tax of 2 dated after the cut, the net is 116 - 12 = 104.
        if (dentro_del_corte(q.fecha(7), corte))
            neto -= iva_retenido(n.tiva, n.porc);
        if (dentro_del_corte(q.fecha(8), corte))
            neto -= n.islr;
        if (dentro_del_corte(q.fecha(9), corte))
            neto -= n.islr2;
        suma += neto;
    }
    return suma;
}

Resultado<Decimal> total_notas_debito(Conexion& c, const QString& tipo_doc, int numero,
                                      const std::optional<QDate>& corte)
{
    QVariantList valores;
    const QString sql = QStringLiteral(
                            "select a.total,a.tiva,a.porc_ret_iva,a.total_islr,a.total_islr2 "
                            "from encventa as a inner join tipo_doc as b on a.tipo_doc=b.td_tipo "
                            "where b.td_pago=0 and b.td_nd<>0") +
                        notas_del_documento(corte, valores, tipo_doc, numero);
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    Decimal suma;
    while (q.siguiente()) {
        ImportesNota n;
        if (!leer_importes_nota(q, n))
            return q.fallo();
        // Unlike in the credit notes, the withholdings are deducted whatever their dates, since
        // the cut acts only on the issue date. A total of 116 with VAT of 16 at 75 and one income
        // tax of 2 adds 116 - 2 - 12 = 102.
        suma += n.total - n.islr - n.islr2 - iva_retenido(n.tiva, n.porc);
    }
    return suma;
}

Resultado<Decimal> total_abonado_documento(Conexion& c, const QString& tipo_doc, int numero,
                                           const std::optional<QDate>& corte)
{
    QVariantList valores{tipo_doc, numero};
    QString sql = QStringLiteral(
        "select b.monto from enc_cxc as a inner join ren_cxc as b on a.id_mov=b.id_mov "
        "where b.tipo_doc=? and b.numero=?");
    // The cut looks at the date of the movement's header, not at that of its lines.
    if (corte) {
        sql += QStringLiteral(" and a.fecha<?");
        valores << corte->addDays(1);
    }
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    Decimal suma;
    while (q.siguiente()) {
        const auto monto = q.decimal(0, 5);
        if (!monto)
            return q.fallo();
        suma += *monto;
    }
    return suma;
}

Resultado<bool> documento_fiscal(Conexion& c, const QString& tipo_doc)
{
    Consulta q(c, QStringLiteral("select td_fiscal from tipo_doc where td_tipo=?"));
    if (!q.ejecutar({tipo_doc}))
        return q.fallo();
    return q.siguiente() && q.entero(0) != 0;
}

Resultado<Decimal> retencion_municipal_documento(Conexion& c, const QString& tipo_doc, const QString& numero,
                                                 const std::optional<QDate>& corte, const QString& codigo_proveedor,
                                                 bool solo_sin_asiento)
{
    QVariantList valores{tipo_doc};
    QString sql = QStringLiteral("select imp_base,imp_porc,imp_stndo from imp_mun where imp_td=?");
    // The supplier code decides how numero is matched: with one it is compared as text with the
    // supplier's document number, without one it must be a whole number.
    if (!codigo_proveedor.isEmpty()) {
        sql += QStringLiteral(" and imp_nro_fc=? and imp_codprov=?");
        valores << numero << codigo_proveedor;
    } else {
        bool es_numero = false;
        const qint64 n = numero.trimmed().toLongLong(&es_numero);
        // A sales number that is not numeric can match no row, so the answer is 0 without a query,
        // not a failure.
        if (!es_numero)
            return Decimal();
        sql += QStringLiteral(" and imp_nro=?");
        valores << n;
    }
    if (corte) {
        sql += QStringLiteral(" and imp_fecha<?");
        valores << corte->addDays(1);
    }
    if (solo_sin_asiento)
        sql += QStringLiteral(" and nro_asi is null");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    Decimal suma;
    while (q.siguiente()) {
        const auto base = q.decimal(0, 2);
        const auto porc = q.decimal(1, 5);
        const auto sustraendo = q.decimal(2, 2);
        if (!base || !porc || !sustraendo)
            return q.fallo();
        // The subtracted amount is taken off once per row, not once per document: a base of
        // 1000.00 at 2 less 5.00 adds 15.00, and two such rows add 30.00.
        suma += dividir(multiplicar(*base, *porc, Decimal::escala), 100, Decimal::escala) - *sustraendo;
    }
    return suma;
}

Resultado<QString> vendedor_cliente(Conexion& c, const QString& tipo, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select b.id_trabajador,b.nombre,b.apellido from clientes as a "
                                 "inner join trabajador as b on a.id_trab=b.id_trabajador "
                                 "where a.tipo=? and a.codigo=?"));
    if (!q.ejecutar({tipo, codigo}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return q.texto(0) + QLatin1Char(' ') + q.texto(1) + QLatin1Char(' ') + q.texto(2);
}

Resultado<Decimal> saldo_cliente(Conexion& c, const QString& tipo, const QString& codigo, const QDate& fecha)
{
    struct Documento {
        QString tipo_doc;
        int numero = 0;
        QString tipo_doca;
        Decimal total, tiva, porc, islr, islr2;
    };
    // The documents are copied out first, and the inner block ends the listing query before the
    // loop below runs its own queries on the same connection.
    std::vector<Documento> documentos;
    {
        Consulta q(c, QStringLiteral("select a.tipo_doc,a.numero,a.tipo_doca,a.total,a.tiva,a.porc_ret_iva,"
                                     "a.total_islr,a.total_islr2 from encventa as a "
                                     "inner join tipo_doc as b on a.tipo_doc=b.td_tipo "
                                     "where a.tipo=? and a.codcli=? and a.status in ('PENDIENTE') "
                                     "and b.td_pago<>0 and b.td_nc=0 and a.fecha_emision<? "
                                     "order by a.fecha_emision,a.tipo_doc,a.numero"));
        if (!q.ejecutar({tipo, codigo, fecha.addDays(1)}))
            return q.fallo();
        while (q.siguiente()) {
            Documento d;
            d.tipo_doc = q.texto(0);
            d.numero = static_cast<int>(q.entero(1));
            // Null is kept as a null QString, because the settlement test below depends on isNull
            // to recognise a document that refers to no other.
            d.tipo_doca = q.es_nulo(2) ? QString() : q.texto(2);
            if (!leer_importe(q, QStringLiteral("total"), d.total) ||
                !leer_importe(q, QStringLiteral("tiva"), d.tiva) ||
                !leer_importe(q, QStringLiteral("porc_ret_iva"), d.porc) ||
                !leer_importe(q, QStringLiteral("total_islr"), d.islr) ||
                !leer_importe(q, QStringLiteral("total_islr2"), d.islr2))
                return q.fallo();
            documentos.push_back(d);
        }
    }
    Decimal saldo;
    for (const Documento& d : documentos) {
        // Both note totals are taken without a cut; the movement date limits only the documents
        // listed and the collections.
        const auto credito = total_notas_credito(c, d.tipo_doc, d.numero, std::nullopt);
        const auto debito = total_notas_debito(c, d.tipo_doc, d.numero, std::nullopt);
        const auto fiscal = documento_fiscal(c, d.tipo_doc);
        if (!credito)
            return credito.error();
        if (!debito)
            return debito.error();
        if (!fiscal)
            return fiscal.error();
        Decimal cancelado;
        // A non-fiscal document that refers to another type is cancelled by its own total, so its
        // collections are not even read. What can stay pending on it is its debit notes less its
        // withholdings.
        if (!*fiscal && !d.tipo_doca.isNull() && d.tipo_doca != d.tipo_doc) {
            cancelado = d.total;
        } else {
            const auto abonado = total_abonado_documento(c, d.tipo_doc, d.numero, fecha);
            if (!abonado)
                return abonado.error();
            cancelado = *abonado - *credito;
        }
        // Each document is rounded before it is added, so the balance is a sum of whole cents.
        // Half to even turns 10.125 into 10.12 and 10.135 into 10.14.
        const Decimal pendiente = (d.total + *debito - d.islr - d.islr2 - iva_retenido(d.tiva, d.porc) - cancelado)
                                      .redondeado(2, Redondeo::MitadPar);
        // An overpaid document does not lower the debt of the others: pending amounts of 50.00 and
        // -20.00 give a balance of 50.00.
        if (pendiente > Decimal())
            saldo += pendiente;
    }
    return saldo;
}
