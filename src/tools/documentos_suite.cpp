/*
 * Stores sales headers and lines, and recomputes the totals of sales and purchase documents from
 * their stored lines. Both store functions check text lengths first, try an update and insert when
 * no row was counted; a new header also registers its currencies, may be approved at once, and
 * claims its control number. The recalculations read the lines back from the database, so lines
 * must be stored before they run, and for a sale the header too, since its discount is joined in.
 * Failures travel back as results, and the first one ends the work.
 */
#include "tools/documentos_suite.h"

#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <QStringList>
#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/codigos.h"
#include "common/formato.h"
#include "treasury/multimonedas.h"

namespace {

// True when tipo_doc has the type with that flag set. The flag is one of
// this file's own column names, never a caller's text.
Resultado<bool> bandera_tipo(Conexion& c, const QString& tipo_doc, const char* bandera)
{
    // A column name cannot be a bound value, so it is spliced into the text; the type and the
    // dialect's true value are bound.
    Consulta q(c, QStringLiteral("select 1 from tipo_doc where td_tipo=? and %1=?").arg(QLatin1String(bandera)));
    if (!q.ejecutar({tipo_doc, c.dialecto().valor_verdadero}))
        return q.fallo();
    // The answer is whether a row came back, so a type missing from tipo_doc answers false just
    // like one with the flag off.
    return q.siguiente();
}

Resultado<void> ejecutar(Consulta& q, const QVariantList& valores)
{
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

// Runs a change and answers the rows it matched; on a failure `clase`
// (when given) says how the database refused it.
Resultado<int> cambiar(Conexion& c, const QString& sql, const QVariantList& valores, ClaseError* clase = nullptr)
{
    // The count is what callers use to tell an update that found its row from one that must be
    // followed by an insert.
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        // `clase` is written only on this path; after a success it keeps whatever the caller had
        // in it.
        if (clase)
            *clase = clase_error(q, c);
        return q.fallo();
    }
    return q.filas_afectadas();
}

// A text as it is written: an empty one is '' (a null QString binds Null).
QVariant texto(const QString& v)
{
    return QVariant(v.isNull() ? QStringLiteral("") : v);
}

// Absent and empty differ: no value binds Null, while a present but empty text is stored as ''.
QVariant nulo_o(const std::optional<QString>& v)
{
    return v ? texto(*v) : QVariant();
}

// A present 0 is written as 0 here; columns where 0 means none are turned to Null by their
// callers.
QVariant nulo_o(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// A date that is present but invalid is treated like an absent one.
QVariant fecha_o_nulo(const std::optional<QDate>& v)
{
    return v && v->isValid() ? QVariant(*v) : QVariant();
}

// A seller or fitter below 0 is none.
QVariant persona(qint64 id)
{
    // 0 is a real id here, unlike the header's medico, where 0 becomes Null.
    return id >= 0 ? QVariant(id) : QVariant();
}

// Unlike texto, an empty text becomes Null; the quotation's type and number use this, so a
// document without a quotation holds Null in both.
QVariant texto_o_nulo(const QString& v)
{
    return v.isEmpty() ? QVariant() : QVariant(v);
}

// A patient "V-1234567" as (tipo_pac, cod_pac): the letter and the code
// from the third character on; both Null when the text (trimmed by the
// update, as it stands by the insert) is empty.
std::pair<QVariant, QVariant> paciente(const std::optional<QString>& p, bool recortar)
{
    // `recortar` changes only the emptiness test. A text of blanks gives two Nulls when it is
    // true, but is split as it stands when it is false; the pieces themselves are not trimmed.
    const QString t = p.value_or(QString());
    if ((recortar ? t.trimmed() : t).isEmpty())
        return {QVariant(), QVariant()};
    // "V-1234567" gives "V" and "1234567"; the second character is dropped whatever it is.
    return {QVariant(t.left(1)), QVariant(t.mid(2))};
}

// The rate of a kind in the table at a date, kept per kind for one
// recomputation.
class Tasas {
public:
    // The date is fixed for the object's life, which is why the kind alone is enough as the key.
    // The connection is held by reference and must outlive the object.
    Tasas(Conexion& c, const QDate& fecha) : c_(c), fecha_(fecha) {}
    Resultado<Decimal> de(const QString& tipo)
    {
        if (auto it = leidas_.find(tipo); it != leidas_.end())
            return it->second;
        // Only a successful reading is kept, so a failed one is tried again if the kind is asked
        // for once more.
        auto t = tasa_iva_fecha(c_, tipo, fecha_);
        if (t)
            leidas_.emplace(tipo, *t);
        return t;
    }

private:
    Conexion& c_;
    QDate fecha_;
    std::map<QString, Decimal> leidas_;
};

// A percentage of a value, at the six places of amounts.
Decimal porcentaje(const Decimal& tasa, const Decimal& valor)
{
    // Multiplies before dividing so the only rounding is the last one: 16 percent of 27 is 432 /
    // 100 = 4.32.
    return dividir(tasa * valor, Decimal(100), Decimal::escala);
}

// Halves go to the even cent: 0.125 becomes 0.12 and 0.375 becomes 0.38.
Decimal centimos(const Decimal& v)
{
    return redondear(v, 2, Redondeo::MitadPar);
}

// A line's number that must be there.
Resultado<Decimal> numero_linea(const Consulta& q, int i, const char* campo, qint64 renglon)
{
    // A Null is reported as a rule failure naming the line and the field, so that a missing price
    // is not silently counted as 0. A value that is there but does not read gives the query's own
    // failure instead.
    if (q.es_nulo(i))
        return Fallo::regla(
            QStringLiteral("El renglón %1 del documento no tiene %2").arg(renglon).arg(QLatin1String(campo)));
    const auto v = q.decimal(i);
    if (!v)
        return q.fallo();
    return *v;
}

// The header's texts against encventa's columns, as they will be written,
// by the captions of the sales header file where it has them.
Resultado<void> verificar_textos_encabezado(Conexion& c, const EncabezadoVenta& e, const QString& usuario)
{
    // Split with the insert's rule, since the check runs once, before it is known whether the
    // header will be updated or inserted.
    const auto [tipo_pac, cod_pac] = paciente(e.paciente, false);
    const auto opcional = [](const std::optional<QString>& v) {
        return v.value_or(QString());
    };
    // Each entry is column, caption and value. A text column added to the header's statements
    // belongs here too, or its length goes unchecked.
    const std::vector<TextoColumna> textos{
        {QStringLiteral("tipo_doc"), QStringLiteral("Tipo Doc"), e.tipo_doc},
        {QStringLiteral("tipo"), QStringLiteral("RIF (V,E,J,G)"), e.tipo},
        {QStringLiteral("codcli"), QStringLiteral("RIF NRO"), e.codcli},
        {QStringLiteral("direccion"), QStringLiteral("Direccion Fiscal"), e.direccion},
        {QStringLiteral("comentarios"), QStringLiteral("Comentarios"), e.comentarios},
        {QStringLiteral("tipo_doca"), QStringLiteral("Tipo Doc Aplicado"), e.tipo_doca},
        {QStringLiteral("nro_fact_z"), QStringLiteral("Nro Factura Z"), e.nro_fact_z},
        {QStringLiteral("nro_maquina"), QStringLiteral("Nro Máquina"), e.nro_maquina},
        {QStringLiteral("tipo_ctto"), QStringLiteral("Tipo Contrato"), e.tipo_ctto},
        {QStringLiteral("nro_ctto"), QStringLiteral("Nro Contrato"), e.nro_ctto},
        {QStringLiteral("nro_comp_islr"), QStringLiteral("Nro Comprobante ISLR"), opcional(e.nro_comp_islr)},
        {QStringLiteral("nro_comp_iva"), QStringLiteral("Nro Comprobante IVA"), opcional(e.nro_comp_iva)},
        {QStringLiteral("nro_comp_islr2"), QStringLiteral("Nro Comprobante ISLR 2"), opcional(e.nro_comp_islr2)},
        {QStringLiteral("tipo_pac"), QStringLiteral("Paciente"), tipo_pac.toString()},
        {QStringLiteral("cod_pac"), QStringLiteral("Paciente"), cod_pac.toString()},
        {QStringLiteral("nro_orden"), QStringLiteral("Número de OC"), e.nro_orden},
        {QStringLiteral("td_pre"), QStringLiteral("Tipo Doc Presupuesto"), e.td_pre},
        {QStringLiteral("nro_pre"), QStringLiteral("Nro Presupuesto"), e.nro_pre},
        {QStringLiteral("condicion"), QStringLiteral("Condición"), e.condicion},
        {QStringLiteral("vigencia"), QStringLiteral("Vigencia"), e.vigencia},
        {QStringLiteral("entrega"), QStringLiteral("Entrega"), e.entrega},
        {QStringLiteral("dirigido"), QStringLiteral("Dirigido"), e.dirigido},
        {QStringLiteral("usuario"), QStringLiteral("Usuario"), usuario},
    };
    return verificar_textos(c, QStringLiteral("encventa"), textos);
}

// The line's texts against renventa's columns, by the captions of the sales
// line file where it has them.
Resultado<void> verificar_textos_renglon(Conexion& c, const RenglonVenta& r)
{
    // The same three-part entries as the header's: column, caption for the message, value.
    return verificar_textos(c, QStringLiteral("renventa"),
                            {{QStringLiteral("tipo_doc"), QStringLiteral("Tipo Doc"), r.tipo_doc},
                             {QStringLiteral("codart"), QStringLiteral("Código Artículo"), r.codart},
                             {QStringLiteral("desc_art"), QStringLiteral("Descripcion"), r.desc_art},
                             {QStringLiteral("tipo_iva"), QStringLiteral("Tipo de IVA (E,A,B,C)"), r.tipo_iva},
                             {QStringLiteral("nota"), QStringLiteral("Nota"), r.nota},
                             {QStringLiteral("nro_lote"), QStringLiteral("Nro Lote"), r.nro_lote},
                             {QStringLiteral("requisicion"), QStringLiteral("Requisición"), r.requisicion}});
}

}  // namespace

// Reads td_ne. Together with the credit and debit flags it makes a document a note when
// actualizar_encventa assigns the control number.
Resultado<bool> es_nota_entrega(Conexion& c, const QString& tipo_doc)
{
    return bandera_tipo(c, tipo_doc, "td_ne");
}

// Reads td_op. When it is set, a newly inserted header goes straight to APROBADO.
Resultado<bool> es_aprobado_al_registrar(Conexion& c, const QString& tipo_doc)
{
    return bandera_tipo(c, tipo_doc, "td_op");
}

// Reads td_nci. When it is set, the control number and its counter stay with the document's own
// type, even for a note.
Resultado<bool> usa_control_propio(Conexion& c, const QString& tipo_doc)
{
    return bandera_tipo(c, tipo_doc, "td_nci");
}

// Reads td_nc. A new header of such a type is inserted as CANCELADO instead of PENDIENTE.
Resultado<bool> es_nota_credito(Conexion& c, const QString& tipo_doc)
{
    return bandera_tipo(c, tipo_doc, "td_nc");
}

// Reads td_nd, which has the same effect on the initial status as td_nc.
Resultado<bool> es_nota_debito(Conexion& c, const QString& tipo_doc)
{
    return bandera_tipo(c, tipo_doc, "td_nd");
}

// An unknown type and a blank mask both answer an empty text, which the caller takes as "write the
// plain number". A mask that is not blank is returned untrimmed.
Resultado<QString> mascara_factura(Conexion& c, const QString& tipo_documento)
{
    Consulta q(c, QStringLiteral("select mask_factura from tipo_doc where td_tipo=?"));
    if (!q.ejecutar({tipo_documento}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    const QString mascara = q.texto(0);
    return mascara.trimmed().isEmpty() ? QString() : mascara;
}

// Updates the header if its type and number exist, else inserts it and does the one-time work of a
// new document. No transaction is begun here: a failure returns at once, with the earlier
// statements already executed.
Resultado<void> actualizar_encventa(Conexion& c, const EncabezadoVenta& e, const QString& usuario)
{
    if (auto v = verificar_textos_encabezado(c, e, usuario); !v)
        return v;
    const QVariant verdadero = c.dialecto().valor_verdadero;
    const QVariant contado = e.contado ? verdadero : QVariant(0);
    // 0 means no doctor and is stored as Null.
    const QVariant medico = e.medico == 0 ? QVariant() : QVariant(e.medico);

    // An existing header is only updated.
    {
        const auto [tipo_pac, cod_pac] = paciente(e.paciente, true);
        // Some columns are left out on purpose of this statement's effect: status, num_fact, the
        // contract, the quotation, the approval date and hr keep the values from the insert. The
        // values below are bound by position, so a column added here needs its value at the same
        // place in the list.
        QString sql = QStringLiteral(
            "update encventa set tipo=?,codcli=?,numcontrol=?,fecha_emision=?,subtotal=?,total=?,tiva=?,"
            "direccion=?,fecha_vence=?,comentarios=?,contado=?,texcenta=?,piva=?,tipo_doca=?,numeroa=?,"
            "ret_iva=?,ret_islr=?,porc_ret_iva=?,porc_ret_islr=?,fecha_islr=?,fecha_iva=?,vendedor=?,"
            "instalador=?,cobrador=NULL,biva_red=?,piva_red=?,tiva_red=?,descuento=?,nro_fact_z=?,nro_maquina=?,"
            "inicial=?,ret_islr2=?,fecha_islr2=?,porc_ret_islr2=?,nro_comp_islr=?,nro_comp_iva=?,"
            "nro_comp_islr2=?,");
        QVariantList v{texto(e.tipo),
                       texto(e.codcli),
                       e.numcontrol,
                       e.fecha_emision,
                       e.subtotal,
                       e.total,
                       e.tiva,
                       texto(e.direccion),
                       e.fecha_vence,
                       texto(e.comentarios),
                       contado,
                       e.texcenta,
                       e.piva,
                       texto(e.tipo_doca),
                       e.numeroa,
                       e.ret_iva,
                       e.ret_islr,
                       e.porc_ret_iva,
                       e.porc_ret_islr,
                       e.fecha_islr,
                       e.fecha_iva,
                       persona(e.vendedor),
                       persona(e.instalador),
                       e.biva_red,
                       e.piva_red,
                       e.tiva_red,
                       e.descuento,
                       texto(e.nro_fact_z),
                       texto(e.nro_maquina),
                       e.inicial,
                       e.ret_islr2,
                       e.fecha_islr2,
                       e.porc_ret_islr2,
                       nulo_o(e.nro_comp_islr),
                       nulo_o(e.nro_comp_iva),
                       nulo_o(e.nro_comp_islr2)};
        // A Null declaration date leaves the stored one.
        if (e.fecha_dec_iva) {
            sql += QStringLiteral("fecha_dec_iva=?,");
            v << fecha_o_nulo(e.fecha_dec_iva);
        }
        // usuario is filled in only where the stored one is an empty text, so a later save by
        // someone else does not replace the first user. The type and number close the list because
        // the where clause holds the last two marks.
        sql += QStringLiteral(
            "porc_dcto=?,total_islr=?,total_islr2=?,tipo_pac=?,cod_pac=?,medico=?,nro_orden=?,almacen=?,"
            "sel_precio=?,condicion=?,vigencia=?,entrega=?,dirigido=?,dolar=?,usuario=IF(usuario='',?,usuario) "
            "where tipo_doc=? and numero=?");
        v << e.porc_dcto << e.total_islr << e.total_islr2 << tipo_pac << cod_pac << medico << texto(e.nro_orden)
          << nulo_o(e.almacen) << e.sel_precio << texto(e.condicion) << texto(e.vigencia) << texto(e.entrega)
          << texto(e.dirigido) << e.dolar << texto(usuario) << e.tipo_doc << e.numero;
        const auto filas = cambiar(c, sql, v);
        if (!filas)
            return filas.error();
        // A counted row ends the work: currencies, approval, control number and counter below are
        // for new headers only.
        if (*filas != 0)
            return {};
    }

    // For a new header there is no stored declaration date to keep, so the IVA date stands in when
    // none is given.
    const QDate fecha_dec_iva = e.fecha_dec_iva ? *e.fecha_dec_iva : e.fecha_iva;
    const auto mascara = mascara_factura(c, e.tipo_doc);
    if (!mascara)
        return mascara.error();
    const auto credito = es_nota_credito(c, e.tipo_doc);
    if (!credito)
        return credito.error();
    const auto debito = es_nota_debito(c, e.tipo_doc);
    if (!debito)
        return debito.error();

    // A given invoice number wins only when it is above 0: num_fact 0 with numero 125 uses 125,
    // and without a mask it is written as "125".
    const qint64 elegido = e.num_fact > 0 ? e.num_fact : e.numero;
    const QString num_fact =
        mascara->trimmed().isEmpty()
            ? QString::number(elegido)
            : formatear_numero(Decimal::de_entero(elegido).value_or(Decimal()), mascara->trimmed());
    const auto [tipo_pac, cod_pac] = paciente(e.paciente, false);
    {
        // The columns in the insert's order; a null `literal` binds `valor`.
        struct Columna {
            const char* nombre;
            QVariant valor;
            const char* literal = nullptr;
        };
        // First status only; a type with td_op is changed to APROBADO further down, whatever was
        // written here.
        const QString status = (*credito || *debito) ? QStringLiteral("CANCELADO") : QStringLiteral("PENDIENTE");
        // Name and value sit side by side so that the two halves of the insert cannot drift apart.
        // Entries with a literal carry an empty value that is not bound.
        const std::vector<Columna> columnas{
            {"tipo_doc", e.tipo_doc},
            {"numero", e.numero},
            {"tipo", texto(e.tipo)},
            {"codcli", texto(e.codcli)},
            {"numcontrol", e.numcontrol},
            {"fecha_emision", e.fecha_emision},
            {"subtotal", e.subtotal},
            {"total", e.total},
            {"tiva", e.tiva},
            {"direccion", texto(e.direccion)},
            {"status", status},
            {"fecha_vence", e.fecha_vence},
            {"comentarios", texto(e.comentarios)},
            {"num_fact", texto(num_fact)},
            {"contado", contado},
            {"texcenta", e.texcenta},
            {"piva", e.piva},
            {"tipo_doca", texto(e.tipo_doca)},
            {"numeroa", e.numeroa},
            {"ret_iva", e.ret_iva},
            {"ret_islr", e.ret_islr},
            {"porc_ret_iva", e.porc_ret_iva},
            {"porc_ret_islr", e.porc_ret_islr},
            {"fecha_islr", e.fecha_islr},
            {"fecha_iva", e.fecha_iva},
            {"vendedor", persona(e.vendedor)},
            {"instalador", persona(e.instalador)},
            {"piva_red", e.piva_red},
            {"tiva_red", e.tiva_red},
            {"biva_red", e.biva_red},
            {"ret_stndo", QVariant(), "0"},
            {"descuento", e.descuento},
            {"cobrador", QVariant(), "NULL"},
            {"nro_fact_z", texto(e.nro_fact_z)},
            {"nro_maquina", texto(e.nro_maquina)},
            {"tipo_ctto", texto(e.tipo_ctto)},
            {"nro_ctto", texto(e.nro_ctto)},
            {"inicial", e.inicial},
            {"ret_islr2", e.ret_islr2},
            {"porc_ret_islr2", e.porc_ret_islr2},
            {"fecha_islr2", e.fecha_islr2},
            {"nro_comp_islr", nulo_o(e.nro_comp_islr)},
            {"nro_comp_iva", nulo_o(e.nro_comp_iva)},
            {"nro_comp_islr2", nulo_o(e.nro_comp_islr2)},
            {"fecha_dec_iva", fecha_dec_iva},
            {"porc_dcto", e.porc_dcto},
            {"total_islr", e.total_islr},
            {"total_islr2", e.total_islr2},
            {"medico", medico},
            {"tipo_pac", tipo_pac},
            {"cod_pac", cod_pac},
            {"fecha_aprobado", fecha_o_nulo(e.fecha_aprobado)},
            {"nro_orden", texto(e.nro_orden)},
            {"td_pre", texto_o_nulo(e.td_pre)},
            {"nro_pre", texto_o_nulo(e.nro_pre)},
            {"almacen", nulo_o(e.almacen)},
            {"sel_precio", e.sel_precio},
            {"condicion", texto(e.condicion)},
            {"vigencia", texto(e.vigencia)},
            {"entrega", texto(e.entrega)},
            {"dirigido", texto(e.dirigido)},
            {"dolar", e.dolar},
            {"hr", QVariant(), "NOW()"},
            {"usuario", texto(usuario)},
        };
        QStringList nombres, marcas;
        QVariantList valores;
        // A literal goes into the SQL text and adds nothing to `valores`, so the number of
        // question marks stays equal to the number of bound values.
        for (const Columna& k : columnas) {
            nombres << QLatin1String(k.nombre);
            marcas << (k.literal ? QLatin1String(k.literal) : QLatin1String("?"));
            if (!k.literal)
                valores << k.valor;
        }
        Consulta q(c, QStringLiteral("insert into encventa (%1) values (%2)")
                          .arg(nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        if (auto r = ejecutar(q, valores); !r)
            return r;
    }

    // Reached only after an insert, because an update has already returned. It takes the issue
    // date as the document's date.
    if (auto r = registrar_monedas_documento(c, QStringLiteral("Ventas"), e.tipo_doc, QString(), QString(),
                                             static_cast<int>(e.numero), 0, e.fecha_emision);
        !r)
        return r;

    const auto aprobado = es_aprobado_al_registrar(c, e.tipo_doc);
    if (!aprobado)
        return aprobado.error();
    if (*aprobado) {
        // Without an approval date of its own, the issue date.
        const auto r = e.fecha_aprobado
                           ? cambiar(c,
                                     QStringLiteral("update encventa set status='APROBADO' where tipo_doc=? and "
                                                    "numero=?"),
                                     {e.tipo_doc, e.numero})
                           : cambiar(c,
                                     QStringLiteral("update encventa set status='APROBADO',fecha_aprobado=? "
                                                    "where tipo_doc=? and numero=?"),
                                     {e.fecha_emision, e.tipo_doc, e.numero});
        if (!r)
            return r.error();
    }

    // The type the document applies to: the type's own td_aplica, else the
    // one given.
    QString aplicado = e.tipo_doca;
    {
        Consulta q(c, QStringLiteral("select td_aplica from tipo_doc where td_tipo=?"));
        if (!q.ejecutar({e.tipo_doc}))
            return q.fallo();
        // The flags and the mask accept a type without a row as false or empty, but here its
        // absence ends the work with a rule failure.
        if (!q.siguiente())
            return Fallo::regla(QStringLiteral("No existe el tipo de documento \"%1\"").arg(e.tipo_doc));
        const QString guardado = q.texto(0);
        if (!guardado.trimmed().isEmpty())
            aplicado = guardado;
    }

    const auto propio = usa_control_propio(c, e.tipo_doc);
    if (!propio)
        return propio.error();
    const auto entrega = es_nota_entrega(c, e.tipo_doc);
    if (!entrega)
        return entrega.error();
    // Delivery, credit and debit notes count alike for the control number, though only the last
    // two start as CANCELADO.
    const bool es_nota = *entrega || *credito || *debito;

    // The control number is marked as used; a note takes it over from the
    // type it applies to.
    const auto marcado =
        (!*propio && es_nota)
            ? cambiar(c, QStringLiteral("update tipo_doc_nro set td_numero=?,td_serie=? where td_serie=? and td_nro=?"),
                      {e.numero, e.tipo_doc, aplicado, e.numcontrol})
            : cambiar(c, QStringLiteral("update tipo_doc_nro set td_numero=? where td_serie=? and td_nro=?"),
                      {e.numero, e.tipo_doc, e.numcontrol});
    if (!marcado)
        return marcado.error();

    // Chooses the type whose last control number moves forward. With td_nci it is the document's
    // own. Otherwise modo_control 0 takes the applied type for every document, 1 keeps the own
    // type, and any other value takes the applied type only for notes.
    QString contador = e.tipo_doc;
    if (!*propio) {
        if (e.modo_control == 0 || (e.modo_control != 1 && es_nota))
            contador = aplicado;
    }
    const auto avanzado =
        cambiar(c, QStringLiteral("update tipo_doc set td_nro_control=? where td_tipo=?"), {e.numcontrol, contador});
    if (!avanzado)
        return avanzado.error();
    return {};
}

// Updates the line by id_renglon and inserts it when no row was counted or when solo_insertar asks
// for it. `clase` is filled only if one of these statements fails, not when a text is refused by
// the check before them.
Resultado<void> actualizar_renventa(Conexion& c, const RenglonVenta& r, ClaseError* clase)
{
    if (auto v = verificar_textos_renglon(c, r); !v)
        return v;
    // For the location and cost columns an id of 0 means none, so it becomes Null just like an
    // absent one.
    const QVariant ubicacion = r.id_ubicacion && *r.id_ubicacion != 0 ? QVariant(*r.id_ubicacion) : QVariant();
    const QVariant cc = r.id_cc && *r.id_cc != 0 ? QVariant(*r.id_cc) : QVariant();
    // A lot number of blanks is stored as Null; any other is written with its spaces.
    const QVariant lote = r.nro_lote.trimmed().isEmpty() ? QVariant() : QVariant(r.nro_lote);
    if (!r.solo_insertar) {
        // The line's type, number and date are not rewritten: an update changes a line where it is
        // and does not move it to another document.
        const auto filas = cambiar(
            c,
            QStringLiteral("update renventa set desc_art=?,tipo_iva=?,cantidad=?,precio=?,porc_iva=?,id_cod_alm=?,"
                           "id_ubicacion=?,id_cc=?,codart=?,nota=?,requisicion=?,dcto=?,cod_uni=?,cod_aux=?,"
                           "cant_alm=?,cant_pre=?,cod_pre=?,nro_lote=?,fecha_vcto=?,alerta=?,id_comi=?,comision=?,"
                           "descontar=?,dolar_ref=? where id_renglon=?"),
            {texto(r.desc_art),
             texto(r.tipo_iva),
             r.cantidad,
             r.precio,
             r.porc_iva,
             nulo_o(r.id_cod_alm),
             ubicacion,
             cc,
             texto(r.codart),
             texto(r.nota),
             texto(r.requisicion),
             r.dcto,
             nulo_o(r.cod_uni),
             nulo_o(r.cod_aux),
             r.cant_alm,
             r.cant_pre,
             nulo_o(r.cod_pre),
             lote,
             fecha_o_nulo(r.fecha_vcto),
             r.alerta,
             r.id_comi,
             r.comision,
             r.descontar,
             r.dolar_ref,
             r.id_renglon},
            clase);
        if (!filas)
            return filas.error();
        if (*filas != 0)
            return {};
    }
    // id_renglon is not among the columns, so the new row does not take the id given in `r`. A
    // cant_alm of 0 is replaced by the quantity here, but not in the update: with cantidad 5 and
    // cant_alm 0 an insert stores 5 and an update stores 0.
    const auto filas = cambiar(
        c,
        QStringLiteral("insert into renventa (tipo_doc,numero,codart,desc_art,tipo_iva,cantidad,precio,porc_iva,fecha,"
                       "id_cod_alm,id_ubicacion,dcto,nota,id_cc,cod_uni,cod_aux,cant_alm,nro_lote,fecha_vcto,alerta,"
                       "cod_pre,cant_pre,requisicion,id_comi,comision,descontar,dolar_ref) values "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {r.tipo_doc,
         r.numero,
         texto(r.codart),
         texto(r.desc_art),
         texto(r.tipo_iva),
         r.cantidad,
         r.precio,
         r.porc_iva,
         r.fecha,
         nulo_o(r.id_cod_alm),
         ubicacion,
         r.dcto,
         texto(r.nota),
         cc,
         nulo_o(r.cod_uni),
         nulo_o(r.cod_aux),
         r.cant_alm.es_cero() ? r.cantidad : r.cant_alm,
         lote,
         fecha_o_nulo(r.fecha_vcto),
         r.alerta,
         nulo_o(r.cod_pre),
         r.cant_pre,
         texto(r.requisicion),
         r.id_comi,
         r.comision,
         r.descontar,
         r.dolar_ref},
        clase);
    if (!filas)
        return filas.error();
    return {};
}

// Gives the newest rate already in force on the date, the highest Id deciding between rates with
// the same start. Kind E is 0 without a query, and a kind with no rate yet, or a Null one, is 0 as
// well.
Resultado<Decimal> tasa_iva_fecha(Conexion& c, const QString& tipo_iva, const QDate& fecha)
{
    if (tipo_iva == QLatin1String("E"))
        return Decimal();
    // fechad is a date-time: a rate that starts during the day counts.
    Consulta q(c, c.dialecto().primera_fila(
                      QStringLiteral("valor from iva where Tipoiva=? and fechad<=? order by fechad desc, Id desc")));
    // Asked for 10 March, a rate starting on 10 March at 14:00 is found and one starting on 11
    // March at 00:00 is not.
    if (!q.ejecutar({tipo_iva, QDateTime(fecha, QTime(23, 59, 59))}))
        return q.fallo();
    if (!q.siguiente() || q.es_nulo(0))
        return Decimal();
    const auto v = q.decimal(0);
    if (!v)
        return q.fallo();
    return *v;
}

// Rebuilds the header's amounts from the stored lines in three steps: sum the lines at full scale,
// round to cents, then apply the document's own discount. A document without lines ends with every
// one of these amounts at 0.
Resultado<void> recalcular_venta(Conexion& c, const QString& tipo_doc, qint64 numero, const QDate& fecha)
{
    Tasas tasas(c, fecha);
    const auto general = tasas.de(QStringLiteral("A"));
    if (!general)
        return general.error();

    Decimal neto_total, exento, impuesto, base_red, impuesto_red, tasa_red, dcto_general;
    {
        // Lines in the order they were stored: with several reduced kinds the
        // reduced rate is the last one's.
        Consulta q(c, QStringLiteral("select r.id_renglon, r.precio, r.cantidad, r.dcto, r.tipo_iva, r.porc_iva, "
                                     "e.porc_dcto from renventa r inner join encventa e on "
                                     "r.tipo_doc=e.tipo_doc and r.numero=e.numero "
                                     "where r.tipo_doc=? and r.numero=? order by r.id_renglon"));
        if (!q.ejecutar({tipo_doc, numero}))
            return q.fallo();
        while (q.siguiente()) {
            const qint64 renglon = q.entero(0);
            const auto precio = numero_linea(q, 1, "precio", renglon);
            const auto cantidad = numero_linea(q, 2, "cantidad", renglon);
            const auto dcto = numero_linea(q, 3, "dcto", renglon);
            const auto porc_iva = numero_linea(q, 5, "porc_iva", renglon);
            // The four readings are checked together before any is used, so a failing line leaves
            // the header unchanged; the update comes after the loop.
            for (const auto* v : {&precio, &cantidad, &dcto, &porc_iva}) {
                if (!*v)
                    return v->error();
            }
            const auto general_doc = q.decimal(6);
            if (!general_doc)
                return q.fallo();
            // The header's discount is joined to every line and is the same on each, so
            // overwriting it is harmless.
            dcto_general = *general_doc;
            const QString tipo = q.texto(4);

            // The line's own discount is taken here: price 10, quantity 3 and dcto 10 give 30 * 90
            // / 100 = 27.
            const Decimal neto = dividir((*precio * *cantidad) * (Decimal(100) - *dcto), Decimal(100), Decimal::escala);
            neto_total += neto;
            if (tipo == QLatin1String("E"))
                exento += neto;
            // A line counts as reduced when its kind is neither E nor A and its stored percentage
            // is below the general rate. With a general rate of 16, a kind B line at 8 is reduced
            // and one at 16 is not.
            if (tipo != QLatin1String("E") && tipo != QLatin1String("A") && *porc_iva < *general) {
                const auto t = tasas.de(tipo);
                if (!t)
                    return t.error();
                // The reduced tax uses the table's rate for the date, whereas the full tax below
                // uses the percentage stored on the line.
                tasa_red = *t;
                base_red += neto;
                impuesto_red += porcentaje(tasa_red, neto);
            }
            impuesto += porcentaje(*porc_iva, neto);
        }
    }

    // Rounded once from the unrounded sum, not added up from rounded parts: a net of 10.004 and a
    // tax of 1.604 give 11.61, where 10.00 + 1.60 would give 11.60.
    Decimal total = centimos(neto_total + impuesto);
    exento = centimos(exento);
    // In a sale the subtotal is the taxed part only: a net of 300 with 100 exempt stores subtotal
    // 200 and texcenta 100.
    Decimal subtotal = centimos(neto_total) - exento;
    Decimal descuento;
    if (!dcto_general.es_cero()) {
        // A discount of 10 leaves 90, and each amount is scaled by that remainder on its own. From
        // a net of 27 and a tax of 4.32, the subtotal becomes 24.30, the tax 3.89 and the total
        // 28.19.
        const Decimal resto = Decimal(100) - dcto_general;
        auto aplicar = [&](const Decimal& v) {
            return centimos(porcentaje(resto, v));
        };
        // Must come before the next two lines, because it needs the exempt and taxed amounts as
        // they were before the discount: 10 percent of 27 is 2.70.
        descuento = centimos(porcentaje(dcto_general, subtotal + exento));
        exento = aplicar(exento);
        subtotal = aplicar(subtotal);
        impuesto = aplicar(impuesto);
        total = aplicar(total);
        impuesto_red = aplicar(impuesto_red);
        base_red = aplicar(base_red);
    } else {
        impuesto = centimos(impuesto);
        total = centimos(total);
        impuesto_red = centimos(impuesto_red);
        base_red = centimos(base_red);
    }
    // Tested after rounding, so a reduced tax that comes to 0.00 leaves the reduced rate at 0 too.
    tasa_red = impuesto_red.es_cero() ? Decimal() : centimos(tasa_red);

    const auto r =
        cambiar(c,
                QStringLiteral("update encventa set total=?,subtotal=?,texcenta=?,descuento=?,tiva=?,"
                               "piva_red=?,tiva_red=?,biva_red=? where tipo_doc=? and numero=?"),
                {total, subtotal, exento, descuento, impuesto, tasa_red, impuesto_red, base_red, tipo_doc, numero});
    if (!r)
        return r.error();
    return {};
}

// The purchase counterpart of recalcular_venta, with simpler lines: there is neither a line
// discount nor a document discount. A purchase is identified by its type, number and supplier code
// together, so all three appear in both statements.
Resultado<void> recalcular_compra(Conexion& c, const QString& tipo_doc, const QString& numero, const QString& codprov,
                                  const QDate& fecha)
{
    const auto general = tasa_iva_fecha(c, QStringLiteral("A"), fecha);
    if (!general)
        return general.error();

    Decimal subtotal, exento, impuesto, base_red, impuesto_red, tasa_red;
    {
        Consulta q(c, QStringLiteral("select id_renglon, precio, cantidad, tipo_iva, porc_iva from rencompra "
                                     "where tipo_doc=? and numero=? and codprov=? order by id_renglon"));
        if (!q.ejecutar({tipo_doc, numero, codprov}))
            return q.fallo();
        while (q.siguiente()) {
            const qint64 renglon = q.entero(0);
            const auto precio = numero_linea(q, 1, "precio", renglon);
            const auto cantidad = numero_linea(q, 2, "cantidad", renglon);
            const auto porc_iva = numero_linea(q, 4, "porc_iva", renglon);
            for (const auto* v : {&precio, &cantidad, &porc_iva}) {
                if (!*v)
                    return v->error();
            }
            const QString tipo = q.texto(3);
            // Not rounded here; the sums are brought to cents only when the header is written.
            const Decimal monto = *precio * *cantidad;
            subtotal += monto;
            if (tipo == QLatin1String("E"))
                exento += monto;
            const Decimal iva = porcentaje(*porc_iva, monto);
            if (tipo != QLatin1String("E") && tipo != QLatin1String("A") && *porc_iva < *general) {
                // Taken from the line itself, not from the rate table as in a sale. With several
                // reduced kinds, the last line by id_renglon decides the rate stored.
                tasa_red = *porc_iva;
                base_red += monto;
                impuesto_red += iva;
            }
            impuesto += iva;
        }
    }
    // Here the subtotal includes the exempt part, unlike in a sale. Lines of 100 exempt and 200 at
    // 16 percent give subtotal 300, total_excento 100, tax 32 and total 332.
    const Decimal total = centimos(subtotal + impuesto);
    // Tested before the reduced tax is rounded, so a tax below half a cent still keeps its rate.
    tasa_red = impuesto_red.es_cero() ? Decimal() : centimos(tasa_red);

    // piva receives the general rate of the date even if no line uses it, and the three
    // additional-rate columns are reset to 0.
    const auto r =
        cambiar(c,
                QStringLiteral("update enccompra set piva=?,total=?,subtotal=?,total_excento=?,tiva=?,piva_red=?,"
                               "tiva_red=?,biva_red=?,piva_adi=0,tiva_adi=0,biva_adi=0 "
                               "where tipo_doc=? and numero=? and codprov=?"),
                {*general, total, centimos(subtotal), centimos(exento), centimos(impuesto), tasa_red,
                 centimos(impuesto_red), centimos(base_red), tipo_doc, numero, codprov});
    if (!r)
        return r.error();
    return {};
}
