/*
 * Builds a printable cheque and its voucher as a list of drawing operations, and reads and saves
 * the layout a bank account keeps for them. The table campos_formato ties a database column to its
 * member of FormatoCheque; reading, saving and access by column name all go through it, so they
 * agree on names and order. armar_cheque reads the company's city and the account with its layout,
 * refuses a layout without its amount columns, then appends face, heading, lines, total and
 * optional frame through Armado. Nothing is painted here: an unset coordinate travels on unset for
 * the painter to settle. A failed query ends the work with its failure, so the caller gets no
 * half-built sheet.
 */
#include "treasury/cheque.h"

#include <QLocale>
#include <QVariantList>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "common/letras.h"
#include "common/registro.h"

namespace {

// Answers no value both for Null and for content that is not a number, while a stored 0 stays a
// real coordinate.
std::optional<double> coordenada(const Consulta& q, const QString& columna)
{
    // Null is tested before converting, so that it cannot be taken for a coordinate of 0.
    if (q.es_nulo(columna))
        return std::nullopt;
    bool ok = false;
    const double v = q.valor(columna).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// One layout column: a coordinate of a position, the line spacing (neither
// member set) or a switch.
struct CampoFormato {
    // The column's name in cuentas_bancarias, used as it stands in the update statement and as the
    // key for access by name.
    const char* columna;
    // Set together with eje: the first picks the position within the layout, the second its x or
    // y. Code that finds posicion set follows eje without testing it.
    PosicionCheque FormatoCheque::*posicion;
    std::optional<double> PosicionCheque::*eje;
    // Set alone, for a whole-number switch. The functions below test it first, then posicion, and
    // take an entry with neither for pos_lineas.
    int FormatoCheque::*interruptor;
};

// The item gives both the column and the member, so the two must share a name: TZ_X(monto_ch)
// yields "pos_monto_ch_x" with &FormatoCheque::monto_ch.
#define TZ_X(item)                                                           \
    {                                                                        \
        "pos_" #item "_x", &FormatoCheque::item, &PosicionCheque::x, nullptr \
    }
#define TZ_Y(item)                                                           \
    {                                                                        \
        "pos_" #item "_y", &FormatoCheque::item, &PosicionCheque::y, nullptr \
    }
// A switch's column has no "pos_" prefix: TZ_SW(lineas) yields "lineas" with
// &FormatoCheque::lineas.
#define TZ_SW(campo)                                    \
    {                                                   \
#campo, nullptr, nullptr, &FormatoCheque::campo \
    }
// In the order the layout editor writes them.
const CampoFormato campos_formato[] = {
    TZ_X(monto_ch),
    TZ_Y(monto_ch),
    TZ_X(benef_ch),
    TZ_Y(benef_ch),
    TZ_X(monto_ch_lt),
    TZ_Y(monto_ch_lt),
    TZ_X(dia_mes_ch),
    TZ_Y(dia_mes_ch),
    TZ_X(ano_ch),
    TZ_Y(ano_ch),
    TZ_X(lugar_ch),
    TZ_Y(lugar_ch),
    TZ_X(descrip_ch),
    TZ_Y(descrip_ch),
    TZ_X(descrip_monto_ch),
    TZ_Y(descrip_monto_ch),
    {"pos_lineas", nullptr, nullptr, nullptr},
    TZ_X(total_importe_ch),
    TZ_Y(total_importe_ch),
    TZ_X(numero_ch),
    TZ_Y(numero_ch),
    TZ_X(banco_ch),
    TZ_Y(banco_ch),
    TZ_X(cta_emp),
    TZ_Y(cta_emp),
    TZ_X(cta_end),
    TZ_Y(cta_end),
    TZ_X(comp_ch),
    TZ_Y(cta_ch),
    TZ_X(cta_ch),
    TZ_Y(concepto),
    TZ_X(concepto),
    TZ_Y(impreso),
    TZ_X(impreso),
    TZ_Y(entidad),
    TZ_X(entidad),
    TZ_X(pagado),
    TZ_Y(pagado),
    TZ_X(fecha),
    TZ_Y(fecha),
    TZ_Y(nro_cta),
    TZ_X(nro_cta),
    TZ_SW(lineas),
    TZ_SW(debe_haber),
    TZ_SW(proveedor),
    TZ_Y(comp_ch),
};
#undef TZ_X
#undef TZ_Y
#undef TZ_SW

// Ignores case, as column names may come in either. The pointer is into the constant table, so it
// stays valid and must not be freed; null means an unknown column.
const CampoFormato* campo_formato(const QString& columna)
{
    for (const CampoFormato& campo : campos_formato)
        if (columna.compare(QLatin1String(campo.columna), Qt::CaseInsensitive) == 0)
            return &campo;
    return nullptr;
}

// Brings the three kinds of column to one type. A switch has a value even when it is 0; a
// coordinate or the line spacing may have none.
std::optional<double> valor_campo(const FormatoCheque& f, const CampoFormato& campo)
{
    if (campo.interruptor)
        return f.*campo.interruptor;
    // Two member pointers in a row: the first reaches the position inside f, the second the x or y
    // inside that position.
    if (campo.posicion)
        return f.*campo.posicion.*campo.eje;
    return f.pos_lineas ? std::optional<double>(*f.pos_lineas) : std::nullopt;
}

// The reverse of valor_campo. No value clears a coordinate or the line spacing, but sets a switch
// to 0, since a switch cannot be unset. Whole-number members are rounded, a half away from zero: a
// spacing of 4.5 is kept as 5.
void poner_campo(FormatoCheque& f, const CampoFormato& campo, std::optional<double> valor)
{
    if (campo.interruptor)
        f.*campo.interruptor = static_cast<int>(std::llround(valor.value_or(0)));
    else if (campo.posicion)
        f.*campo.posicion.*campo.eje = valor;
    else
        f.pos_lineas = valor ? std::optional<int>(static_cast<int>(std::llround(*valor))) : std::nullopt;
}

// The layout columns of the row the query stands on.
FormatoCheque formato_de_fila(const Consulta& q)
{
    // The query must have selected every column of the table, which is why its callers ask for all
    // the account's columns. A Null switch reads as 0, and a Null pos_lineas leaves the member as
    // FormatoCheque starts it.
    FormatoCheque f;
    for (const CampoFormato& campo : campos_formato) {
        const QString columna = QLatin1String(campo.columna);
        if (campo.interruptor)
            f.*campo.interruptor = static_cast<int>(q.valor(columna).toLongLong());
        else if (campo.posicion)
            f.*campo.posicion.*campo.eje = coordenada(q, columna);
        else if (!q.es_nulo(columna))
            f.pos_lineas = static_cast<int>(q.valor(columna).toLongLong());
    }
    return f;
}

// Adds a line offset to a stored y (a Null y stays Null: the pen's).
std::optional<double> mas(const std::optional<double>& y, double desplazamiento)
{
    // With a y of 120 and an offset of 5 it gives 125.
    return y ? std::optional<double>(*y + desplazamiento) : std::nullopt;
}

// Appends operations to a sheet it does not own, in the order of the calls. It keeps a reference,
// so the sheet must outlive it.
class Armado {
public:
    explicit Armado(HojaCheque& hoja) : hoja_(hoja) {}
    void texto(const QString& t, std::optional<double> x, std::optional<double> y, double tamano,
               AnclaCheque ancla = AnclaCheque::ArribaIzquierda)
    {
        OperacionCheque op;
        op.texto = t;
        op.x = x;
        op.y = y;
        op.tamano = tamano;
        op.ancla = ancla;
        hoja_.operaciones.append(op);
    }
    void texto(const QString& t, const PosicionCheque& p, double tamano,
               AnclaCheque ancla = AnclaCheque::ArribaIzquierda)
    {
        texto(t, p.x, p.y, tamano, ancla);
    }
    // An amount: printed whole or not at all (the painter refuses one that
    // would fall outside the page).
    void monto(const QString& t, std::optional<double> x, std::optional<double> y, double tamano,
               AnclaCheque ancla = AnclaCheque::ArribaIzquierda)
    {
        texto(t, x, y, tamano, ancla);
        // Marks the operation texto has just appended, so nothing may be appended between the two
        // lines.
        hoja_.operaciones.last().monto = true;
    }
    void regla(double x1, double y1, double x2, double y2)
    {
        OperacionCheque op;
        op.tipo = OperacionCheque::Tipo::Regla;
        op.x = x1;
        op.y = y1;
        op.x2 = x2;
        op.y2 = y2;
        hoja_.operaciones.append(op);
    }

private:
    HojaCheque& hoja_;
};

// The voucher number with at least eight digits; a text that is not a whole
// number prints as given.
QString comprobante_ocho(const QString& numero)
{
    // The trimming serves only the reading of the number: " 123 " prints as "00000123", while a
    // text such as "A-12" or a negative number goes back untouched. A number of nine digits keeps
    // them all.
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return numero;
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// The amount in words, on one line up to 62 characters, else split before
// the first "CON".
QStringList letras_cheque(Decimal monto)
{
    const auto en_letras = monto_en_letras(monto);
    // An amount that cannot be written in words leaves the line blank on
    // purpose (the figure is still printed); the log keeps why.
    if (!en_letras)
        qCWarning(registro_datos).noquote() << "cheque sin monto en letras:" << en_letras.error().mensaje();
    // Upper case comes before measuring and searching. After a failure this is an empty text, so
    // the list still has one element and the caller can take the first.
    const QString letras = (en_letras ? *en_letras : QString()).trimmed().toUpper();
    if (letras.size() <= 62)
        return {letras};
    const qsizetype corte = letras.indexOf(QStringLiteral("CON"), 0, Qt::CaseInsensitive);
    // Covers both no "CON" and one at the very start, where a split would leave the first line
    // empty; either way the text stays on one line, even above 62 characters.
    if (corte <= 0)
        return {letras};
    // The second line keeps the "CON" it was split at.
    return {letras.left(corte), letras.mid(corte)};
}

// The petty-cash text of the movement, empty when it settles none.
Resultado<QString> texto_caja_chica(Conexion& c, qint64 id_movimiento)
{
    // The result decides how armar_cheque writes the voucher: a text gives one petty-cash line, an
    // empty one the movement's own lines. A movement without a header row, or whose id_rel is
    // Null, blank or "0", counts as settling none.
    Consulta enc(c, QStringLiteral("select id_rel from enc_cxp where id_mov=?"));
    if (!enc.ejecutar({id_movimiento}))
        return enc.fallo();
    if (!enc.siguiente() || enc.es_nulo(0))
        return QString();
    const QString relacion = enc.texto(0).trimmed();
    if (relacion.isEmpty() || relacion == QLatin1String("0"))
        return QString();
    Consulta rel(c, QStringLiteral("select fecha_rel, descrip_rel from rel_gto where id_rel=?"));
    if (!rel.ejecutar({enc.valor(0)}))
        return rel.fallo();
    // A settlement number without its record still marks the movement as petty cash, so the number
    // itself becomes the text.
    if (!rel.siguiente())
        return relacion.toUpper();
    const QString descripcion = rel.texto(1).trimmed();
    const QString texto = descripcion.isEmpty()
                              ? QStringLiteral("Liquidación de Caja Chica Fecha ") + fecha_visible(rel.fecha(0))
                              : QStringLiteral("Liquidación de ") + descripcion;
    return texto.toUpper();
}

// The amounts of the voucher stand right-aligned at their columns: a
// layout that gives none of them would print them cut at the page's left
// edge. Refused, saying where the layout is set.
Resultado<void> rechazo_formato_sin_montos(const QString& cuenta, const FormatoCheque& f)
{
    // An x that is unset, 0 or negative counts as missing, since a right-aligned amount needs room
    // to its left. Only x is checked; a missing y does not refuse the cheque.
    QStringList faltan;
    if (f.descrip_monto_ch.x.value_or(0) <= 0)
        faltan << QStringLiteral("«Monto:» del detalle");
    if (f.total_importe_ch.x.value_or(0) <= 0)
        faltan << QStringLiteral("«Total Importe:»");
    if (faltan.isEmpty())
        return {};
    // Chooses between two messages: an account with no position set is told its layout is not
    // configured, while one with, say, only the payee placed is told which amount columns are
    // missing.
    bool alguna = false;
    for (const CampoFormato& campo : campos_formato)
        if (campo.posicion && (f.*campo.posicion).alguna())
            alguna = true;
    const QString donde = QStringLiteral(
        ": sus montos saldrían cortados. Configúrelo con «Conf .Chequera» de la cuenta "
        "en Cuentas Bancarias. No se imprimió el cheque.");
    if (!alguna)
        return Fallo::regla(QStringLiteral("La cuenta ") + cuenta.trimmed() +
                            QStringLiteral(" no tiene configurado el formato de su cheque") + donde);
    return Fallo::regla(QStringLiteral("El formato de cheque de la cuenta ") + cuenta.trimmed() +
                        QStringLiteral(" no da la columna de ") + en_lista(faltan) + donde);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order is that of campos_formato.
const QStringList& columnas_formato_cheque()
{
    static const QStringList columnas = [] {
        QStringList l;
        for (const CampoFormato& campo : campos_formato)
            l << QLatin1String(campo.columna);
        return l;
    }();
    return columnas;
}

// An unknown column and a known one without a value give the same answer; poner_formato_cheque is
// the one that tells an unknown name.
std::optional<double> valor_formato_cheque(const FormatoCheque& formato, const QString& columna)
{
    const CampoFormato* campo = campo_formato(columna);
    return campo ? valor_campo(formato, *campo) : std::nullopt;
}

// Answers whether the column exists. With an unknown name the layout is left untouched.
bool poner_formato_cheque(FormatoCheque& formato, const QString& columna, std::optional<double> valor)
{
    const CampoFormato* campo = campo_formato(columna);
    if (campo)
        poner_campo(formato, *campo, valor);
    return campo != nullptr;
}

// Three outcomes: a failure when the query fails, an empty optional when no account has that code,
// or the layout, whose members may themselves be unset.
Resultado<std::optional<FormatoCheque>> leer_formato_cheque(Conexion& c, const QString& codigo_cuenta)
{
    Consulta q(c, QStringLiteral("select * from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({codigo_cuenta}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<FormatoCheque>();
    return std::optional<FormatoCheque>(formato_de_fila(q));
}

// Writes every layout column, so a member left unset overwrites the stored value with Null. To
// change one column, start from the layout read by leer_formato_cheque.
Resultado<int> guardar_formato_cheque(Conexion& c, const QString& codigo_cuenta, const FormatoCheque& formato)
{
    QStringList asignaciones;
    QVariantList valores;
    for (const CampoFormato& campo : campos_formato) {
        // Names and values are added in the same pass so that each "?" meets its own value; the
        // account code must come last, for the where clause. The names come from the constant
        // table and the values are bound.
        asignaciones << QLatin1String(campo.columna) + QStringLiteral("=?");
        const std::optional<double> v = valor_campo(formato, campo);
        // Switches and the line spacing are bound as integers and coordinates as doubles. A
        // missing value is bound as a Null of the same type.
        if (campo.interruptor || !campo.posicion)
            valores << (v ? QVariant(static_cast<qint64>(std::llround(*v))) : QVariant(QMetaType(QMetaType::Int)));
        else
            valores << (v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)));
    }
    valores << codigo_cuenta;
    Consulta q(c, QStringLiteral("update cuentas_bancarias set ") + asignaciones.join(QLatin1Char(',')) +
                      QStringLiteral(" where codigo=?"));
    if (!q.ejecutar(valores))
        return q.fallo();
    // An unknown account code is not a failure: the update simply touches no row, and the caller
    // has to look at the count.
    return static_cast<int>(q.filas_afectadas());
}

// Unlike leer_formato_cheque, a missing account is a failure here, because a cheque cannot be
// built without it. The inner join makes an account whose bank is not in bancos count as missing
// too.
Resultado<CuentaCheque> leer_cuenta_cheque(Conexion& c, const QString& codigo_cuenta)
{
    Consulta q(c, QStringLiteral("select a.*, b.descripcion as entidad from cuentas_bancarias as a "
                                 "inner join bancos as b on a.id_banco=b.id_banco where a.codigo=?"));
    if (!q.ejecutar({codigo_cuenta}))
        return q.fallo();
    if (!q.siguiente())
        return Fallo::regla(QStringLiteral("No se encontró la cuenta bancaria ") + codigo_cuenta);
    CuentaCheque cuenta;
    cuenta.codigo = q.texto(QStringLiteral("codigo"));
    cuenta.entidad = q.texto(QStringLiteral("entidad"));
    cuenta.formato = formato_de_fila(q);
    return cuenta;
}

// Splits a voucher description into pieces of at most 45 characters, cut after a space where there
// is one. Up to 44 characters it comes back as one piece in upper case; from 45 on the pieces keep
// the case they were given.
QStringList piezas_descripcion(const QString& d)
{
    const qsizetype largo = d.size();
    // largo / 45 + 0.5 rounded to the nearest whole number, halves to the even one.
    const qsizetype doble = 2 * largo + 45;
    // Done in whole numbers to avoid floating-point error, as (2 × length + 45) / 90. For 45
    // characters, 135 / 90 gives 1 with 45 left, an exact half, and the odd 1 goes up to 2. For
    // 100, 245 / 90 gives 2 with 65 left, so 3.
    qsizetype n = doble / 90;
    const qsizetype resto = doble % 90;
    if (2 * resto > 90 || (2 * resto == 90 && n % 2 == 1))
        ++n;
    // An empty description also ends here, as one empty piece, so its voucher line still takes up
    // a step.
    if (n <= 1)
        return {d.toUpper()};
    QStringList piezas;
    qsizetype inicio = 0;  // zero-based
    // The bound allows n + 1 pieces: four at most for a text of 100 characters, where n is 3.
    for (qsizetype i = 0; i <= n && inicio < largo; ++i) {
        // Skipping leading spaces also means that a space found in the window below is never its
        // first character.
        while (inicio < largo && d.at(inicio) == QLatin1Char(' '))
            ++inicio;
        if (inicio >= largo)
            break;
        if (inicio + 45 >= largo) {
            piezas << d.mid(inicio);
            break;
        }
        const QString ventana = d.mid(inicio, 45);
        // The added 1 turns the position into a length that includes the space, and "not found"
        // (-1) into 0. With the last space at index 40 the piece takes 41 characters; with none, a
        // long word is cut at 45.
        const qsizetype p = ventana.lastIndexOf(QLatin1Char(' ')) + 1;
        const qsizetype toma = p > 0 ? p : 45;
        piezas << ventana.left(toma);
        inicio += toma;
    }
    return piezas;
}

// Reads all it needs through the given connection and answers a complete sheet or the first
// failure. ancho_imprimible only places the right edge and the centred texts of the plain-paper
// frame.
Resultado<HojaCheque> armar_cheque(Conexion& c, const DatosCheque& datos, double ancho_imprimible)
{
    QString ciudad;
    {
        Consulta q(c, QStringLiteral("select ciudad from empresa"));
        if (!q.ejecutar())
            return q.fallo();
        if (q.siguiente())
            ciudad = q.texto(0);
    }
    const auto cuenta = leer_cuenta_cheque(c, datos.codigo_cuenta);
    if (!cuenta)
        return cuenta.error();
    const FormatoCheque& f = cuenta->formato;
    // Checked before any operation is added, so a layout that cannot hold the amounts yields no
    // sheet at all.
    if (auto r = rechazo_formato_sin_montos(cuenta->codigo, f); !r)
        return r.error();
    const QString monto = formatear_monto(datos.monto_cheque);

    HojaCheque hoja;
    Armado a(hoja);
    // The cheque face.
    a.monto(QStringLiteral("*** ") + monto + QStringLiteral(" ***"), f.monto_ch.x, f.monto_ch.y, 10);
    a.texto(datos.beneficiario_cheque.toUpper(), f.benef_ch, 10);
    const QStringList letras = letras_cheque(datos.monto_cheque);
    a.texto(letras.value(0), f.monto_ch_lt, 9);
    // The second line of the words goes 4.5 below the first at the same x; with no stored y it
    // stays unset.
    if (letras.size() > 1)
        a.texto(letras.at(1), f.monto_ch_lt.x, mas(f.monto_ch_lt.y, 4.5), 9);
    a.texto(ciudad, f.lugar_ch, 10);
    // Named explicitly so that the month comes out in Spanish whatever the system's language, as
    // in "05 MARZO".
    const QLocale espanol(QLocale::Spanish, QLocale::Venezuela);
    a.texto(espanol.toString(datos.fecha_cheque, QStringLiteral("dd MMMM")).toUpper(), f.dia_mes_ch, 10);
    a.texto(QStringLiteral(" %1").arg(datos.fecha_cheque.year(), 4, 10, QLatin1Char('0')), f.ano_ch, 10);
    a.texto(datos.numero_cheque, f.numero_ch, 10);

    // The voucher heading.
    if (f.banco_ch.ambas())
        a.texto(datos.texto_cuenta.toUpper(), f.banco_ch, 10);
    // For the items tested with alguna one coordinate is enough, and the other goes on unset;
    // those tested with ambas need both. An item that fails its test is left off the voucher.
    if (f.cta_emp.alguna())
        a.texto(datos.empresa.toUpper(), f.cta_emp, 9);
    if (f.concepto.alguna())
        a.texto(datos.concepto_cheque, f.concepto, 9);
    if (f.fecha.alguna())
        a.texto(QStringLiteral("Fecha: ") + fecha_visible(datos.fecha_cheque), f.fecha, 9, AnclaCheque::BordeDerecho);
    if (f.entidad.alguna())
        a.texto(cuenta->entidad, f.entidad, 9);
    if (f.nro_cta.alguna())
        a.texto(cuenta->codigo, f.nro_cta, 9);
    if (datos.no_endosable && f.cta_end.ambas())
        a.texto(QStringLiteral("NO ENDOSABLE"), f.cta_end, 9);
    a.texto(comprobante_ocho(datos.numero_comprobante), f.comp_ch, 11);

    // The voucher lines.
    const auto caja_chica = texto_caja_chica(c, datos.id_movimiento);
    if (!caja_chica)
        return caja_chica.error();
    const int paso = f.pos_lineas.value_or(5);
    // Starts one step down, so the first line stands below the layout's y: with y 120 and a step
    // of 5, the lines fall at 125, 130 and so on.
    double desplazamiento = paso;
    if (!caja_chica->isEmpty()) {
        a.texto(QStringLiteral("N/A"), f.cta_ch.x, mas(f.cta_ch.y, desplazamiento), 8);
        a.texto(*caja_chica, f.descrip_ch.x, mas(f.descrip_ch.y, desplazamiento), 8);
        // The single petty-cash line carries the whole cheque amount, in place of the movement's
        // lines.
        a.monto(monto, f.descrip_monto_ch.x, mas(f.descrip_monto_ch.y, desplazamiento), 8, AnclaCheque::BordeDerecho);
    } else {
        Consulta q(c, QStringLiteral("select cc_mov, descripcion, monto from ren_cxp where id_mov=?"));
        if (!q.ejecutar({datos.id_movimiento}))
            return q.fallo();
        while (q.siguiente()) {
            a.texto(q.texto(0).toUpper(), f.cta_ch.x, mas(f.cta_ch.y, desplazamiento), 8);
            // A Null or unreadable amount prints as 0, so the line still appears with its account
            // and description.
            const Decimal importe = q.es_nulo(2) ? Decimal(0) : q.decimal(2).value_or(Decimal(0));
            // Debit and credit share one x and differ only in the anchor. With debe_haber set, 100
            // goes on the debit side, and -100 or 0 on the credit side; with it at 0, all amounts
            // stay on the same side.
            const bool haber = f.debe_haber != 0 && importe.signo() <= 0;
            // Must come before the loop over the pieces, which moves the offset, so that account,
            // amount and first piece share a line.
            a.monto(formatear_monto(importe), f.descrip_monto_ch.x, mas(f.descrip_monto_ch.y, desplazamiento), 8,
                    haber ? AnclaCheque::TrasSuAncho : AnclaCheque::BordeDerecho);
            for (const QString& pieza : piezas_descripcion(q.texto(1))) {
                a.texto(pieza, f.descrip_ch.x, mas(f.descrip_ch.y, desplazamiento), 8);
                // Moves on after each piece, not after each row: with a step of 5, a description
                // in two pieces fills offsets 5 and 10, and the next row starts at 15.
                desplazamiento += paso;
            }
        }
    }

    // The total, who printed it and who was paid.
    a.monto(f.lineas == 0 ? QStringLiteral("TOTAL DEL DOCUMENTO....:\t") + monto : monto, f.total_importe_ch.x,
            f.total_importe_ch.y, 11, AnclaCheque::BordeDerecho);
    if (f.impreso.ambas())
        a.texto(QStringLiteral("Impreso por : ") + datos.usuario, f.impreso, 9);
    // With proveedor set the payee's code goes before the name; the trim removes the space left in
    // front when the code is empty. The frame below prints this text again.
    const QString pagado =
        (f.proveedor == 0 ? datos.nombre_pagado : datos.codigo_beneficiario + QLatin1Char(' ') + datos.nombre_pagado)
            .trimmed();
    if (f.pagado.ambas())
        a.texto(pagado, f.pagado, 9);

    // The frame, for plain paper.
    if (f.lineas == -1) {
        // The frame's right edge: a printable width of 210 puts it at 200.
        const double r = ancho_imprimible - 10;
        // Sets a label to the left of or above the value it names, so the labels follow the
        // layout. An unset coordinate stays unset.
        const auto menos = [](const std::optional<double>& v, double d) {
            return v ? std::optional<double>(*v - d) : std::nullopt;
        };
        a.texto(pagado, 9, 95, 8);
        a.regla(9, 100, r, 100);
        a.regla(9, 100, 9, 190);
        a.regla(9, 110, r, 110);
        a.texto(QStringLiteral("EGRESO NRO."), menos(f.comp_ch.x, 40), f.comp_ch.y, 8);
        a.texto(QStringLiteral("TOTAL PAGO:"), menos(f.total_importe_ch.x, 50), f.total_importe_ch.y, 8);
        a.texto(QStringLiteral("NRO CHEQUE"), f.numero_ch.x, menos(f.numero_ch.y, 5), 8);
        a.texto(QStringLiteral("CUENTA BANCARIA"), f.banco_ch.x, menos(f.banco_ch.y, 5), 8);
        if (f.debe_haber == -1) {
            // Both headings take the x of the amounts and the anchors used for the lines, so each
            // stands over its own side; change the anchors in both places together.
            a.texto(QStringLiteral("DEBE"), f.descrip_monto_ch.x, menos(f.banco_ch.y, 5), 8, AnclaCheque::BordeDerecho);
            a.texto(QStringLiteral("HABER"), f.descrip_monto_ch.x, menos(f.banco_ch.y, 5), 8, AnclaCheque::TrasSuAncho);
        }
        a.regla(9, 190, r, 190);
        a.regla(r, 100, r, 190);
        // A box of three rules with its labels, the first at the left edge
        // and each other one after the rule at its x.
        const auto recuadro = [&](double arriba, double medio, double abajo, double y_rotulo, const char* primero,
                                  std::initializer_list<std::pair<double, const char*>> columnas) {
            for (const double y : {arriba, medio, abajo})
                a.regla(9, y, r, y);
            a.regla(9, arriba, 9, abajo);
            // The labels are plain char literals and some, such as "CÉDULA", carry accents, so
            // they are decoded as UTF-8.
            a.texto(QString::fromUtf8(primero), 11, y_rotulo, 8);
            for (const auto& [x, rotulo] : columnas) {
                a.regla(x, arriba, x, abajo);
                a.texto(QString::fromUtf8(rotulo), x + 2, y_rotulo, 8);
            }
            a.regla(r, arriba, r, abajo);
        };
        // The inner rules stand at fixed x values while the right edge follows the paper: with a
        // printable width of 210, the last cell runs from 150 to 200.
        recuadro(195, 205, 220, 200, "REALIZADO POR",
                 {{50, "REVISADO"}, {100, "AUTORIZADO POR"}, {150, "CONTABILIZADO"}});
        a.texto(QStringLiteral("RECIBÍ CONFORME"), ancho_imprimible / 2, 222, 8, AnclaCheque::Centrado);
        recuadro(227, 235, 250, 230, "NOMBRE", {{70, "CÉDULA"}, {110, "FECHA"}, {150, "FIRMA"}});
        a.texto(datos.direccion, ancho_imprimible / 2, 255, 7, AnclaCheque::Centrado);
        a.texto(datos.telefonos, ancho_imprimible / 2, 260, 7, AnclaCheque::Centrado);
    }
    return hoja;
}
