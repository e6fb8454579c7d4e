/*
 * Reads a recorded movement, header and lines, into a fresh model and compares it with what
 * another model last read or wrote, so that a change made meanwhile comes back as a conflict for
 * the caller to stop on. The comparison starts from the copy kept by fijar_guardado, or from the
 * model itself while it has none. releer_sin_cambios asks for locked rows and compares fields,
 * lines and stored columns; verificar_vigente looks just for a movement gone, replaced, accounted
 * or annulled. Conflict messages carry the caller's closing text, no_se_hizo.
 */
#include "treasury/movimiento_guardado.h"

#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <optional>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "treasury/verificaciones.h"

namespace {

QString tabla_guardada(LadoMovimiento lado)
{
    return lado == LadoMovimiento::Ingreso ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp");
}

// Null and an empty text become the same here; code that must tell them apart uses columna_huella.
QString texto_columna(const Consulta& q, const QString& columna)
{
    return q.es_nulo(columna) ? QString() : q.texto(columna);
}

// Whether the column exists in the row read (select *).
bool tiene_columna(Consulta& q, const QString& columna)
{
    return q.qt().record().indexOf(columna) >= 0;
}

// A column of the row read as the stale check compares it: its name and
// its value as stored (Null apart).
QString columna_huella(Consulta& q, int i)
{
    // The name goes in lower case so that the letter case the driver reports does not count as a
    // change. A null concepto gives "concepto=\N" and an empty one "concepto=".
    return q.qt().record().fieldName(i).toLower() + QLatin1Char('=') +
           (q.es_nulo(i) ? QStringLiteral("\\N") : q.texto(i));
}

// The header's columns a writer of the recorded movement writes (the
// update: the payee's, the voucher, the texts, the form, number and date,
// the flags, the work; a correction: the account) or is guarded by (its
// status, its journal entry, the other side of its transfer). Any other
// (its printed mark, its reconciliation, who recorded it and when) is
// written over by none of them.
const QStringList& columnas_vigiladas()
{
    // Names must be written here in lower case, since huella_encabezado lowers the row's names
    // before looking them up.
    static const QStringList columnas{
        QStringLiteral("banco"),         QStringLiteral("status"),      QStringLiteral("nro_asi"),
        QStringLiteral("id_mov_be"),     QStringLiteral("id_mov_bi"),   QStringLiteral("tipo_benef"),
        QStringLiteral("id_benef"),      QStringLiteral("codprov"),     QStringLiteral("id_trabajador"),
        QStringLiteral("tipo"),          QStringLiteral("codcli"),      QStringLiteral("comp_egr"),
        QStringLiteral("concepto"),      QStringLiteral("observacion"), QStringLiteral("beneficiario"),
        QStringLiteral("tipo_mov"),      QStringLiteral("nro_mov"),     QStringLiteral("fecha"),
        QStringLiteral("diferido"),      QStringLiteral("recargo"),     QStringLiteral("id_benef2"),
        QStringLiteral("beneficiario2"), QStringLiteral("id_obr"),
    };
    return columnas;
}

// The header row's watched columns, as stored.
QStringList huella_encabezado(Consulta& q)
{
    QStringList r;
    const QSqlRecord fila = q.qt().record();
    // Walks the row's columns and not the watched list, so a watched column that the table lacks
    // is simply passed over.
    for (int i = 0; i < fila.count(); ++i)
        if (columnas_vigiladas().contains(fila.fieldName(i).toLower()))
            r << columna_huella(q, i);
    return r;
}

// A line row's stored columns but its id (an update writes its lines
// anew) and the cost centre's name read beside them (the line keeps the
// centre's id).
QString huella_linea(Consulta& q)
{
    // codprov_linea is an alias added by the query in leer_lineas: it repeats codprov or is a
    // fixed empty text, so it tells nothing that r.* does not.
    static const QStringList fuera{QStringLiteral("id_registro"), QStringLiteral("cc"),
                                   QStringLiteral("codprov_linea")};
    QStringList r;
    const QSqlRecord fila = q.qt().record();
    for (int i = 0; i < fila.count(); ++i)
        if (!fuera.contains(fila.fieldName(i).toLower()))
            r << columna_huella(q, i);
    // Joined with a control character, so that ordinary punctuation inside a value does not blur
    // where a column ends.
    return r.join(QChar(0x1F));
}

// The recorded header into the model: false when there is none. `bloquear`
// as movimiento_guardado's.
Resultado<bool> leer_encabezado(Conexion& c, ModeloMovimiento& m, bool bloquear)
{
    // The lock is requested on a server only. It lasts until the transaction ends, so the caller
    // needs one open for the lock to cover a later write.
    Consulta q(
        c, QStringLiteral("select * from %1 where id_mov=?%2")
               .arg(tabla_guardada(m.lado), bloquear && c.es_servidor() ? QStringLiteral(" for update") : QString()));
    if (!q.ejecutar({m.mov_actual}))
        return q.fallo();
    if (!q.siguiente())
        return false;
    m.concepto_movimiento = texto_columna(q, QStringLiteral("observacion"));
    m.beneficiario_codigo = texto_columna(q, QStringLiteral("id_benef2"));
    m.beneficiario_descripcion = texto_columna(q, QStringLiteral("beneficiario2"));
    if (!q.es_nulo(QStringLiteral("id_obr")) && q.valor(QStringLiteral("id_obr")).toLongLong() > 0)
        m.id_obra = q.valor(QStringLiteral("id_obr")).toLongLong();
    m.banco = texto_columna(q, QStringLiteral("banco"));
    const QString otro = m.es_ingreso() ? QStringLiteral("banco_egr") : QStringLiteral("banco_ing");
    // The column is looked for before it is read, so a table without it leaves banco_otro empty.
    if (tiene_columna(q, otro) && !texto_columna(q, otro).trimmed().isEmpty())
        m.banco_otro = texto_columna(q, otro);
    m.comprobante = m.es_ingreso() ? QString() : texto_columna(q, QStringLiteral("comp_egr")).trimmed();
    m.forma_pago = texto_columna(q, QStringLiteral("tipo_mov"));
    m.numero = texto_columna(q, QStringLiteral("nro_mov"));
    m.fecha = leer_fecha(q.valor(QStringLiteral("fecha")));
    // A movement with no kind recorded is read as one of kind 3, its code and name taken straight
    // from the row.
    if (q.es_nulo(QStringLiteral("tipo_benef"))) {
        m.tipo_beneficiario = 3;
        if (!q.es_nulo(QStringLiteral("id_benef")))
            m.codigo_beneficiario = q.texto(QStringLiteral("id_benef"));
        if (!q.es_nulo(QStringLiteral("beneficiario")))
            m.nombre_beneficiario = q.texto(QStringLiteral("beneficiario"));
    } else {
        m.tipo_beneficiario = q.valor(QStringLiteral("tipo_benef")).toInt();
        // Each kind has its code in a different place. A client's is two columns joined by a
        // space: tipo "J" and codcli "30123" give "J 30123". A kind outside 0 to 3 leaves the code
        // empty.
        switch (m.tipo_beneficiario) {
            case 0:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("tipo")) + QLatin1Char(' ') +
                                        texto_columna(q, QStringLiteral("codcli"));
                break;
            case 1:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("codprov"));
                break;
            case 2:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("id_trabajador"));
                break;
            case 3:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("id_benef"));
                break;
            default:
                break;
        }
        m.nombre_beneficiario = texto_columna(q, QStringLiteral("beneficiario")).trimmed();
    }
    m.concepto = texto_columna(q, QStringLiteral("concepto"));
    m.nro_asi = texto_columna(q, QStringLiteral("nro_asi")).trimmed();
    m.estado = texto_columna(q, QStringLiteral("status")).trimmed();
    m.huella = huella_encabezado(q);
    // Taken in this fixed order whatever the table's, because ya_no_vale compares the two lists as
    // a whole.
    for (const QString& columna : {QStringLiteral("usuario"), QStringLiteral("hr")})
        if (const int i = q.qt().record().indexOf(columna); i >= 0)
            m.alta << columna_huella(q, i);
    m.diferido = q.valor(QStringLiteral("diferido")).toInt() != 0;
    m.recargo = q.valor(QStringLiteral("recargo")).toInt() != 0;
    return true;
}

// The recorded lines into the model, with their huella; an amount that
// cannot be read fails naming its line. `bloquear` as leer_encabezado's.
Resultado<void> leer_lineas(Conexion& c, ModeloMovimiento& m, bool bloquear)
{
    // Both queries name their columns alike, so one loop reads either side. The centre's name
    // comes from a subquery, which gives null when id_cc matches no centre and still keeps the
    // line. The order by id_registro fixes the line numbers used in messages.
    const QString texto =
        (m.es_ingreso()
             ? QStringLiteral("select r.*, '' as codprov_linea, (select descripcion from centro_costo where "
                              "cc_id=r.id_cc) as cc from ren_cxc r where r.id_mov=? order by r.id_registro")
             : QStringLiteral("select r.*, r.codprov as codprov_linea, (select descripcion from centro_costo where "
                              "cc_id=r.id_cc) as cc from ren_cxp r where r.id_mov=? order by r.id_registro")) +
        (bloquear && c.es_servidor() ? QStringLiteral(" for update") : QString());
    Consulta q(c, texto);
    if (!q.ejecutar({m.mov_actual}))
        return q.fallo();
    std::vector<LineaMovimiento>& lineas = m.lineas;
    while (q.siguiente()) {
        m.huella_lineas << huella_linea(q);
        LineaMovimiento l;
        l.cuenta = texto_columna(q, QStringLiteral("cc_mov"));
        l.descripcion = texto_columna(q, QStringLiteral("descripcion"));
        const auto importe = q.decimal(QStringLiteral("monto"));
        // One unreadable amount ends the whole reading, since a movement missing a line would show
        // a wrong total.
        if (!importe) {
            // The line as the list shows it: its account and description.
            QStringList linea;
            for (const QString& parte : {l.cuenta.trimmed(), l.descripcion.trimmed()})
                if (!parte.isEmpty())
                    linea << parte;
            return Fallo::base_datos(
                QStringLiteral("El monto de la línea %1%2 no se lee: %3")
                    .arg(QString::number(lineas.size() + 1),
                         linea.isEmpty() ? QString()
                                         : QStringLiteral(" (") + linea.join(QLatin1Char(' ')) + QLatin1Char(')'),
                         q.fallo().mensaje()));
        }
        l.importe = *importe;
        l.monto = formatear_numero(l.importe, QStringLiteral("#,##0.00"));
        l.id_registro = texto_columna(q, QStringLiteral("id_registro"));
        l.id_mov = texto_columna(q, QStringLiteral("id_mov"));
        l.tipo_doc = texto_columna(q, QStringLiteral("tipo_doc"));
        l.numero = texto_columna(q, QStringLiteral("numero"));
        l.codprov = texto_columna(q, QStringLiteral("codprov_linea"));
        l.id_trab = texto_columna(q, QStringLiteral("id_trab"));
        l.centro_costo = texto_columna(q, QStringLiteral("cc"));
        // The id is kept only beside a name. When its centre is gone the line carries no id,
        // though huella_lineas still holds the stored id_cc.
        if (!l.centro_costo.isEmpty())
            l.id_centro_costo = texto_columna(q, QStringLiteral("id_cc"));
        lineas.push_back(l);
    }
    // Sorted by content, so that two readings of the same lines agree even if the rows came in
    // another order.
    m.huella_lineas.sort();
    return {};
}

// What the model's movement stood as when it was read or last written.
const ModeloMovimiento& base_guardada(const ModeloMovimiento& m)
{
    // The reference points into m or into the copy it holds, so it is good only while m lives and
    // keeps that copy.
    return m.guardado ? *m.guardado : m;
}

// The movement gone, accounted or annulled since `base` (what was read or
// written of it): the conflict, ending with `no_se_hizo`; none otherwise.
std::optional<Fallo> ya_no_vale(const ModeloMovimiento& m, const ModeloMovimiento& base, const ModeloMovimiento& actual,
                                const QString& no_se_hizo)
{
    const QString suyo = con_mayuscula(m.nombre());
    // Must come first: a header not found leaves alta empty, which the next test would take for
    // another movement under the same id.
    if (!actual.encontrado)
        return Fallo::cambio(suyo + QStringLiteral(" ya no existe: otro usuario lo eliminó después de abrirlo") +
                             no_se_hizo);
    // Deleted, and its id taken by the next movement recorded: what stands
    // under it now is another movement.
    if (actual.alta != base.alta)
        return Fallo::cambio(
            suyo +
            QStringLiteral(" que abrió ya no existe: otro usuario lo eliminó y ese Id Movimiento es ahora el de "
                           "otro ") +
            (m.es_ingreso() ? QStringLiteral("ingreso") : QStringLiteral("egreso")) +
            QStringLiteral(" (del %1, beneficiario %2, por %3)")
                .arg(fecha_visible(actual.fecha), o_ninguno(actual.nombre_beneficiario),
                     formatear_monto(actual.total())) +
            no_se_hizo);
    // Only the passage from not accounted to accounted is a conflict here. A movement that was
    // already accounted when read goes through, and the annulment test below works the same way.
    if (asiento_contabilizado(actual.nro_asi) && !asiento_contabilizado(base.nro_asi))
        return Fallo::cambio(suyo + QStringLiteral(" se contabilizó después de abrirlo (comprobante contable ") +
                             actual.nro_asi + QStringLiteral(") y un movimiento contabilizado no se modifica") +
                             no_se_hizo);
    if (actual.anulado() && !base.anulado())
        return Fallo::cambio(suyo + QStringLiteral(" fue anulado por otro usuario después de abrirlo") + no_se_hizo);
    return std::nullopt;
}

}  // namespace

QString o_ninguno(const QString& valor)
{
    const QString v = valor.trimmed();
    return v.isEmpty() ? QStringLiteral("(ninguno)") : v;
}

// Leaves m untouched and takes from it the side, the id and the registrado flag. A header not
// found is not an error: the model comes back with encontrado false and its other fields empty, so
// callers must look at that flag before using the rest.
Resultado<ModeloMovimiento> movimiento_guardado(Conexion& c, const ModeloMovimiento& m, bool bloquear)
{
    ModeloMovimiento actual;
    actual.lado = m.lado;
    actual.mov_actual = m.mov_actual;
    actual.registrado = m.registrado;
    const auto hay = leer_encabezado(c, actual, bloquear);
    if (!hay)
        return hay.error();
    if (!*hay)
        return actual;
    if (auto lineas = leer_lineas(c, actual, bloquear); !lineas)
        return lineas.error();
    // Set last, so that it is true only once header and lines have both been read.
    actual.encontrado = true;
    return actual;
}

void fijar_guardado(ModeloMovimiento& m, const ModeloMovimiento& guardado)
{
    // The copy drops its own leido and guardado, or every save would hold on to the copy before it
    // in a growing chain. It is complete before m.guardado is replaced, so passing m itself as
    // guardado works.
    auto copia = std::make_shared<ModeloMovimiento>(guardado);
    copia->leido.reset();
    copia->guardado.reset();
    m.guardado = std::move(copia);
}

// Tells the first difference found, or gives an empty text when the lines pair off by account,
// worker or document, and amount. Their order does not matter, and changes to a description or a
// cost centre are not noticed here.
QString cambio_de_lineas(const std::vector<LineaMovimiento>& antes, const std::vector<LineaMovimiento>& ahora)
{
    // From here on both lists have the same length, so once every line of ahora has a partner none
    // of antes can be left over, and one direction is enough.
    if (ahora.size() != antes.size())
        return QStringLiteral("tendría %1 líneas en vez de %2 (total %3 en vez de %4)")
            .arg(ahora.size())
            .arg(antes.size())
            .arg(formatear_monto(total_lineas_movimiento(ahora)), formatear_monto(total_lineas_movimiento(antes)));
    // What a line pays: its worker or document; with its ledger account,
    // the line.
    const auto pagado = [](const LineaMovimiento& l) {
        return std::tuple(l.id_trab.trimmed(), l.tipo_doc.trimmed(), l.numero.trimmed(), l.codprov.trimmed());
    };
    const auto clave = [&pagado](const LineaMovimiento& l) {
        return std::tuple(l.cuenta.trimmed(), pagado(l));
    };
    // Each line of now takes a stored one of its key and amount; those
    // left over changed.
    std::vector<bool> tomada(antes.size(), false);
    // Gives the first free line that satisfies igual and marks it taken, so equal lines need a
    // partner each: 100 and 100 now against 100 and 50 before leaves one over.
    const auto tomar = [&](const std::function<bool(const LineaMovimiento&)>& igual) -> const LineaMovimiento* {
        for (std::size_t j = 0; j < antes.size(); ++j)
            if (!tomada[j] && igual(antes[j])) {
                tomada[j] = true;
                return &antes[j];
            }
        return nullptr;
    };
    std::vector<std::size_t> sueltas;
    for (std::size_t i = 0; i < ahora.size(); ++i) {
        const LineaMovimiento& l = ahora[i];
        if (!tomar([&](const LineaMovimiento& a) { return clave(a) == clave(l) && a.importe == l.importe; }))
            sueltas.push_back(i);
    }
    for (const std::size_t i : sueltas) {
        const LineaMovimiento& l = ahora[i];
        const QString linea = QStringLiteral("la línea %1").arg(i + 1);
        if (const LineaMovimiento* a = tomar([&](const LineaMovimiento& x) { return clave(x) == clave(l); }))
            return QStringLiteral("el monto de ") + linea +
                   QStringLiteral(" pasaría de %1 a %2").arg(formatear_monto(a->importe), formatear_monto(l.importe));
        // No free line has the whole key at this point, so one that shares the worker or document
        // must differ in its account.
        if (const LineaMovimiento* a = tomar([&](const LineaMovimiento& x) { return pagado(x) == pagado(l); }))
            return QStringLiteral("la cuenta contable de ") + linea +
                   QStringLiteral(" pasaría de «%1» a «%2»").arg(a->cuenta.trimmed(), l.cuenta.trimmed());
        return linea + QStringLiteral(" dejaría de nombrar el trabajador o el documento que pagó");
    }
    return QString();
}

Resultado<ModeloMovimiento> releer_sin_cambios(Conexion& c, const ModeloMovimiento& m, const QString& no_se_hizo)
{
    // Asks for the lock so that, within one transaction on a server, the rows cannot change
    // between this check and the caller's write.
    auto actual = movimiento_guardado(c, m, true);
    if (!actual)
        return actual;
    const ModeloMovimiento& base = base_guardada(m);
    // Goes before the field comparisons, because a movement that is gone has empty fields and
    // would be told as a change of account.
    if (auto f = ya_no_vale(m, base, *actual, no_se_hizo))
        return *f;
    QString cambio;
    // Only the first difference is named. The stored columns are compared last: they take in the
    // account, date and form as well, so testing them earlier would replace the precise reason
    // with the general one.
    if (actual->banco.trimmed() != base.banco.trimmed())
        cambio = QStringLiteral("otro usuario cambió su cuenta de %1 a %2")
                     .arg(o_ninguno(base.banco), o_ninguno(actual->banco));
    else if (actual->fecha != base.fecha)
        cambio = QStringLiteral("otro usuario cambió su fecha del %1 al %2")
                     .arg(fecha_visible(base.fecha), fecha_visible(actual->fecha));
    else if (actual->forma_pago.trimmed() != base.forma_pago.trimmed())
        cambio = QStringLiteral("otro usuario cambió su forma de pago de %1 a %2")
                     .arg(o_ninguno(base.forma_pago), o_ninguno(actual->forma_pago));
    else if (!cambio_de_lineas(base.lineas, actual->lineas).isEmpty())
        cambio = actual->total() == base.total()
                     ? QStringLiteral("otro usuario cambió sus líneas")
                     : QStringLiteral("otro usuario cambió sus líneas: suman %1 en vez de %2")
                           .arg(formatear_monto(actual->total()), formatear_monto(base.total()));
    else if (actual->huella != base.huella || actual->huella_lineas != base.huella_lineas)
        cambio = QStringLiteral("otro usuario lo modificó");
    if (!cambio.isEmpty())
        return Fallo::cambio(con_mayuscula(m.nombre()) + QStringLiteral(" cambió después de abrirlo (") + cambio +
                             QLatin1Char(')') + no_se_hizo);
    // This is the movement as the store holds it now, with no guardado of its own; making it the
    // new base takes a call to fijar_guardado.
    return actual;
}

// A narrower check than releer_sin_cambios: a changed amount, text or account goes through.
Resultado<void> verificar_vigente(Conexion& c, const ModeloMovimiento& m, const QString& no_se_hizo)
{
    // A new movement, or one whose header was not found, has nothing stored to compare with, so it
    // passes without a query.
    if (!m.registrado || m.mov_actual <= 0 || !m.encontrado)
        return {};
    const auto actual = movimiento_guardado(c, m);
    if (!actual)
        return actual.error();
    if (auto f = ya_no_vale(m, base_guardada(m), *actual, no_se_hizo))
        return *f;
    return {};
}
