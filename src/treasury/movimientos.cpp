/*
 * Turns a header and its lines, given as column/value pairs, into rows of the expense or income
 * tables, and refuses beforehand what those tables or the payment rules would not take. Data
 * passes through the payee check, the text and amount checks and the expense total before the
 * first insert; then the id is drawn and header, currency registration and lines follow in that
 * order. Nothing here opens or ends a transaction, so a failure after the header leaves rows that
 * the caller must roll back. The same total and payee checks can be called alone, so a window can
 * refuse early in the words the writer would use.
 */
#include "treasury/movimientos.h"

#include <QRegularExpression>
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "treasury/correlativos.h"
#include "treasury/multimonedas.h"

namespace {

// A null that still carries the text type, so a payee column that does not apply is written
// explicitly as Null instead of being left to the table's default.
QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// Column names are joined into the SQL text, where they cannot be bound as values can, so each one
// must pass es_identificador before a statement is built from it.
Resultado<void> columnas_validas(const ColumnasMovimiento& columnas)
{
    for (const auto& [nombre, valor] : columnas) {
        if (!es_identificador(nombre))
            return Fallo::base_datos(QStringLiteral("Nombre de columna no válido: ") + nombre);
    }
    return {};
}

// Builds one insert with a placeholder per column; names, marks and values grow in step, so the
// n-th value binds to the n-th name. The table name goes in unchecked by this function and comes
// from literals in its callers.
Resultado<void> insertar(Conexion& c, const QString& tabla, const ColumnasMovimiento& columnas, bool con_hora)
{
    if (auto v = columnas_validas(columnas); !v)
        return v;
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [nombre, valor] : columnas) {
        nombres << nombre;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // The hour is the database's own clock, written as a call in the SQL and not as a placeholder,
    // so it adds a name and a mark but nothing to the bound values.
    if (con_hora) {
        nombres << QStringLiteral("hr");
        marcas << QStringLiteral("now()");
    }
    Consulta q(c, QStringLiteral("insert into %1(%2) values(%3)")
                      .arg(tabla, nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

// The movement window's captions of the header's and the lines' columns.
const QHash<QString, QString>& campos_encabezado()
{
    static const QHash<QString, QString> campos{
        {QStringLiteral("banco"), QStringLiteral("Banco/Caja")},
        {QStringLiteral("banco_egr"), QStringLiteral("Banco/Caja")},
        {QStringLiteral("banco_ing"), QStringLiteral("Banco/Caja")},
        {QStringLiteral("tipo_mov"), QStringLiteral("Forma de Pago")},
        {QStringLiteral("nro_mov"), QStringLiteral("Nro. Movimiento")},
        {QStringLiteral("beneficiario"), QStringLiteral("Beneficiario")},
        {QStringLiteral("tipo"), QStringLiteral("Beneficiario")},
        {QStringLiteral("codcli"), QStringLiteral("Beneficiario")},
        {QStringLiteral("codprov"), QStringLiteral("Beneficiario")},
        {QStringLiteral("concepto"), QStringLiteral("Concepto")},
        {QStringLiteral("comp_egr"), QStringLiteral("Comprobante")},
        {QStringLiteral("comp_ing"), QStringLiteral("Comprobante")},
        {QStringLiteral("nro_asi"), QStringLiteral("Comprobante contable")},
        {QStringLiteral("nro_recibo"), QStringLiteral("Recibo")},
        {QStringLiteral("status"), QStringLiteral("Estado")},
        {QStringLiteral("usuario"), QStringLiteral("Usuario")},
        {QStringLiteral("observacion"), QStringLiteral("Concepto (Información)")},
        {QStringLiteral("beneficiario2"), QStringLiteral("Beneficiario (Información)")},
        {QStringLiteral("tipo_dnc"), QStringLiteral("Tipo de documento")},
    };
    return campos;
}

const QHash<QString, QString>& campos_linea()
{
    static const QHash<QString, QString> campos{
        {QStringLiteral("descripcion"), QStringLiteral("Concepto")},
        {QStringLiteral("cc_mov"), QStringLiteral("Cod. Contable")},
        {QStringLiteral("tipo_doc"), QStringLiteral("Td")},
        {QStringLiteral("numero"), QStringLiteral("Numero")},
        {QStringLiteral("codprov"), QStringLiteral("Proveedor")},
        {QStringLiteral("monto"), QStringLiteral("Monto")},
    };
    return campos;
}

// One insert per line, id_mov put ahead of the line's own columns. It checks no amounts or texts:
// both callers do so first. A failure at the third line leaves the first two inserted until the
// caller rolls back.
Resultado<void> insertar_lineas(Conexion& c, LadoMovimiento lado, qint64 id_mov,
                                const std::vector<ColumnasMovimiento>& lineas)
{
    const QString tabla = lado == LadoMovimiento::Egreso ? QStringLiteral("ren_cxp") : QStringLiteral("ren_cxc");
    for (const ColumnasMovimiento& linea : lineas) {
        ColumnasMovimiento columnas{{QStringLiteral("id_mov"), id_mov}};
        columnas.insert(columnas.end(), linea.begin(), linea.end());
        if (auto r = insertar(c, tabla, columnas, false); !r)
            return r;
    }
    return {};
}

// The value of a column, null when the row has none.
QVariant valor_de(const ColumnasMovimiento& columnas, QLatin1String columna)
{
    // Case is ignored, so "Monto" and "monto" are the same column; if a name appears twice, the
    // first one is answered.
    for (const auto& [nombre, valor] : columnas)
        if (nombre.compare(columna, Qt::CaseInsensitive) == 0)
            return valor;
    return QVariant();
}

QDate fecha_de(const ColumnasMovimiento& columnas)
{
    return leer_fecha(valor_de(columnas, QLatin1String("fecha")));
}

// An expense's lines add up to more than 0 (checked after their amounts met
// their column, so each reads), refused in the words of the operation on
// the connection.
Resultado<void> verificar_lineas_egreso(Conexion& c, LadoMovimiento lado, const QString& beneficiario,
                                        const std::vector<ColumnasMovimiento>& lineas)
{
    if (lado != LadoMovimiento::Egreso)
        return {};
    // Each line as it is recorded, to the cent: 0,004 and 0,004 are 0,00.
    Decimal total;
    for (const ColumnasMovimiento& linea : lineas) {
        const auto monto = Decimal::leer_valor_sql(valor_de(linea, QLatin1String("monto")));
        if (!monto)
            return monto.error();
        total += monto_egreso(*monto);
    }
    // A caller that declared no operation on the connection still gets a complete message, worded
    // as saving an expense.
    const OperacionEscritura* operacion = c.operacion();
    return verificar_total_egreso(
        total, operacion ? *operacion : OperacionEscritura{AccionSentencia::Guardar, QStringLiteral("enc_cxp")},
        beneficiario);
}

}  // namespace

// The single rounding shared by the line sum, the total check and the list of refused expenses, so
// they cannot disagree by a cent: 2,675 becomes 2,68 and -30,505 becomes -30,51.
Decimal monto_egreso(const Decimal& monto)
{
    return monto.redondeado(2, Redondeo::MitadLejosDeCero);
}

namespace {

// In the words verificar_montos refuses the decimals of a column or box.
QString mas_de_dos_decimales(const QString& campo)
{
    return QStringLiteral("El campo %1 admite 2 decimales").arg(campo);
}

}  // namespace

Resultado<void> verificar_centimos(const QString& campo, const Decimal& monto)
{
    // Rounding serves only as a test: 1,234 rounds to 1,23, differs, and is refused; 1,23 is
    // unchanged and passes. An amount that is not valid passes here, since this function judges
    // only decimals.
    if (monto.valido() && monto.redondeado(decimales_dinero) != monto)
        return Fallo::regla(mas_de_dos_decimales(campo));
    return {};
}

QString campo_monto_linea(int linea)
{
    // Must read the same as the caption verificar_columnas_movimiento builds from "Monto" and its
    // line suffix, so that a line is named alike while typed and when written.
    return QStringLiteral("Monto (línea %1)").arg(linea);
}

Resultado<Decimal> leer_monto_tecleado(const QString& campo, const QString& texto)
{
    // Decimals typed after a point or a comma, more than a cent's.
    static const QRegularExpression decimales(QStringLiteral("^[-+]?[\\d.]*[.,]\\d{3,}$"));
    const QString t = texto.trimmed();
    const auto leido = numero_de_campo(campo, texto);
    if (!leido) {
        // Tried only once the reading has failed, to give a more useful reason: "0.004" fits the
        // pattern ("0", the point, three digits) and is told about decimals, while "abc" does not
        // and keeps the refusal of numero_de_campo.
        if (decimales.match(t).hasMatch())
            return Fallo::regla(mas_de_dos_decimales(campo));
        return leido;
    }
    // Text that reads well can still hold more than cents, such as "1,2345", so the value itself
    // is tested too.
    if (leido->redondeado(decimales_dinero) != *leido)
        return Fallo::regla(mas_de_dos_decimales(campo));
    return leido;
}

namespace {

// Starts with a comma because it is appended straight after the amounts, in both the refusal of
// one expense and that of several.
const QString solo_mayor_que_cero =
    QStringLiteral(", y un egreso se registra solo por un total mayor que 0,00; no se registró nada");

}  // namespace

Resultado<void> verificar_total_egreso(const Decimal& total, const OperacionEscritura& operacion,
                                       const QString& beneficiario)
{
    // Rounded before its sign is looked at: 0,004 becomes 0,00 and is refused, 0,005 becomes 0,01
    // and passes. The message shows this rounded figure, so it never names a positive amount as
    // the reason.
    const Decimal registrado = monto_egreso(total);
    if (registrado.signo() > 0)
        return {};
    const QString a = beneficiario.trimmed().isEmpty() ? QString() : QStringLiteral(" a ") + beneficiario.trimmed();
    return Fallo::regla(no_se_pudo(operacion) + QStringLiteral(": el egreso") + a + QStringLiteral(" suma ") +
                        formatear_monto(registrado) + solo_mayor_que_cero);
}

Resultado<void> verificar_totales_egreso(const std::vector<TotalEgreso>& egresos, const OperacionEscritura& operacion)
{
    // Each expense is judged by itself, never their sum, so a payee at -30,50 is refused even when
    // another is paid 1.000,00. The pointers refer to the caller's list and keep its order.
    std::vector<const TotalEgreso*> rechazados;
    for (const TotalEgreso& e : egresos)
        if (monto_egreso(e.total).signo() <= 0)
            rechazados.push_back(&e);
    if (rechazados.empty())
        return {};
    // A lone refusal takes the singular wording of verificar_total_egreso, which judges the total
    // again by the same rounding and so refuses it as well.
    if (rechazados.size() == 1)
        return verificar_total_egreso(rechazados.front()->total, operacion, rechazados.front()->beneficiario);
    QStringList nombrados;
    for (const TotalEgreso* e : rechazados)
        nombrados << QStringLiteral("a ") + e->beneficiario.trimmed() + QStringLiteral(" (") +
                         formatear_monto(monto_egreso(e->total)) + QLatin1Char(')');
    return Fallo::regla(no_se_pudo(operacion) + QStringLiteral(": los egresos ") + en_lista(nombrados) +
                        QStringLiteral(" suman 0,00 o menos") + solo_mayor_que_cero);
}

// Looks only at the form and never asks the database. "J 30123" passes as a letter, a separator
// and a code; "J" or "30123" does not. For a worker or another beneficiary, "12a", "0" and "-3"
// fail.
bool codigo_pagado_en_forma(int tipo, const QString& codigo)
{
    const QString c = codigo.trimmed();
    switch (tipo) {
        case beneficiario_cliente:
            // Its letter and its code, never a code cut to fit them.
            return c.size() >= 3 && c.at(0).isLetter() &&
                   (c.at(1) == QLatin1Char(' ') || c.at(1) == QLatin1Char('-')) && !c.mid(2).trimmed().isEmpty();
        case beneficiario_trabajador:
        case beneficiario_otros: {
            bool numero = false;
            const qint64 id = c.toLongLong(&numero);
            return numero && id > 0;
        }
        default:
            return !c.isEmpty();
    }
}

// Form first, then existence: the queries below cut the client's code and convert ids to numbers
// without further tests, relying on the form having passed.
Resultado<void> verificar_pagado(Conexion& c, const Pagado& pagado)
{
    const QString codigo = pagado.codigo.trimmed();
    if (codigo.isEmpty())
        return {};
    const QString elegir = QStringLiteral(" Escriba parte de su nombre en la caja y pulse Enter o F4 para elegirlo.");
    if (!codigo_pagado_en_forma(pagado.tipo, codigo)) {
        if (pagado.tipo == beneficiario_cliente)
            return Fallo::regla(QStringLiteral("El código de cliente %1 del campo Beneficiario no es válido: "
                                               "escriba la letra de su tipo, un espacio y su código (por ejemplo "
                                               "«J 30123»)")
                                    .arg(citar(codigo)));
        // Only workers and "Otros" get here: the client's case has returned, and any other kind
        // accepts whatever text is not empty.
        return Fallo::regla(
            QStringLiteral("El campo Beneficiario lleva el código de %1, un número entero: %2 no lo es.")
                .arg(pagado.tipo == beneficiario_trabajador ? QStringLiteral("un trabajador")
                                                            : QStringLiteral("un beneficiario de «Otros»"),
                     citar(codigo)) +
            elegir);
    }
    QString sql;
    QVariantList valores;
    switch (pagado.tipo) {
        case beneficiario_cliente:
            sql = QStringLiteral("select count(*) from clientes where tipo=? and codigo=?");
            // The same cut as in columnas_pagado, skipping the separator, so the client looked up
            // is the one that will be stored: "V-12345678" is searched as "V" and "12345678".
            valores = {codigo.left(1), codigo.mid(2)};
            break;
        case beneficiario_proveedor:
            sql = QStringLiteral("select count(*) from proveedor where codprov=?");
            valores = {codigo};
            break;
        case beneficiario_trabajador:
            sql = QStringLiteral("select count(*) from trabajador where id_trabajador=?");
            valores = {codigo.toLongLong()};
            break;
        case beneficiario_otros:
            sql = QStringLiteral("select count(*) from beneficiarios where benef_id=?");
            valores = {codigo.toLongLong()};
            break;
        // A kind outside 0 to 3 has no table to look in, so it passes. Returning here also keeps
        // the index into `nadie` below within its four entries.
        default:
            return {};
    }
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (q.siguiente() && q.entero(0) > 0)
        return {};
    // Indexed by the payee's kind, so its order must follow the beneficiario_ constants, client
    // first and "Otros" last.
    static const char* const nadie[] = {"ningún cliente", "ningún proveedor", "ningún trabajador",
                                        "ningún beneficiario de «Otros»"};
    return Fallo::regla(QStringLiteral("El campo Beneficiario no nombra a nadie: no hay %1 de código %2.")
                            .arg(QString::fromUtf8(nadie[pagado.tipo]), citar(codigo)) +
                        elegir);
}

// All six columns are always present, whatever the kind: client "J 30123" gives tipo_benef 0, tipo
// "J", codcli "30123" and Null in the other three. The code is cut without testing its form, so
// verificar_pagado should come first.
ColumnasMovimiento columnas_pagado(const Pagado& pagado)
{
    const QString codigo = pagado.codigo.trimmed();
    auto de_tipo = [&](int tipo, const QVariant& valor) {
        return pagado.tipo == tipo ? valor : nulo();
    };
    return {
        {QStringLiteral("tipo_benef"), pagado.tipo},           {QStringLiteral("tipo"), de_tipo(0, codigo.left(1))},
        {QStringLiteral("codcli"), de_tipo(0, codigo.mid(2))}, {QStringLiteral("codprov"), de_tipo(1, codigo)},
        {QStringLiteral("id_trabajador"), de_tipo(2, codigo)}, {QStringLiteral("id_benef"), de_tipo(3, codigo)},
    };
}

// Stops at the first refusal, texts before amounts and header before lines. It writes nothing, and
// an empty header or line list is accepted, which lets escribir_lineas use it for lines alone.
Resultado<void> verificar_columnas_movimiento(Conexion& c, LadoMovimiento lado, const ColumnasMovimiento& encabezado,
                                              const std::vector<ColumnasMovimiento>& lineas)
{
    const bool egreso = lado == LadoMovimiento::Egreso;
    const QString tabla_encabezado = egreso ? QStringLiteral("enc_cxp") : QStringLiteral("enc_cxc");
    if (auto r = verificar_textos(c, tabla_encabezado, textos_de_fila(encabezado, campos_encabezado())); !r)
        return r;
    if (auto r = verificar_montos(c, tabla_encabezado, montos_de_fila(encabezado, campos_encabezado())); !r)
        return r;
    const QString tabla_lineas = egreso ? QStringLiteral("ren_cxp") : QStringLiteral("ren_cxc");
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        // Lines are counted from 1, as the clerk sees them; the suffix is added to each caption so
        // that the refusal says which line to correct.
        const QString linea = QStringLiteral(" (línea %1)").arg(i + 1);
        std::vector<TextoColumna> textos = textos_de_fila(lineas[i], campos_linea());
        for (TextoColumna& t : textos)
            t.campo += linea;
        if (auto r = verificar_textos(c, tabla_lineas, textos); !r)
            return r;
        std::vector<MontoColumna> montos = montos_de_fila(lineas[i], campos_linea());
        // The line's amount as a writer hands it over, a number or text
        // not excepted.
        const QVariant monto = valor_de(lineas[i], QLatin1String("monto"));
        // A Decimal is skipped here so that it is not listed twice; an amount given as a plain
        // number or text is read and added, and so meets the same limits.
        if (monto.isValid() && !monto.isNull() && monto.typeId() != qMetaTypeId<Decimal>())
            if (const auto leido = Decimal::de_valor_sql(monto))
                montos.push_back({QStringLiteral("monto"), campos_linea().value(QStringLiteral("monto")), *leido});
        for (MontoColumna& m : montos) {
            m.campo += linea;
            // A line is money: kept to the cent, whoever hands it over.
            if (m.columna.compare(QLatin1String("monto"), Qt::CaseInsensitive) == 0)
                m.decimales_vistos = decimales_dinero;
        }
        if (auto r = verificar_montos(c, tabla_lineas, montos); !r)
            return r;
    }
    return {};
}

Resultado<void> escribir_lineas(Conexion& c, LadoMovimiento lado, qint64 id_mov,
                                const std::vector<ColumnasMovimiento>& lineas)
{
    // Columns before the total: the sum needs amounts that have already met their column.
    if (auto r = verificar_columnas_movimiento(c, lado, {}, lineas); !r)
        return r;
    // There is no `paga` here, so an expense's lines must always total above 0. The sum covers
    // only the lines handed over, not others already stored under the id, and the refusal names no
    // payee.
    if (auto r = verificar_lineas_egreso(c, lado, QString(), lineas); !r)
        return r;
    return insertar_lineas(c, lado, id_mov, lineas);
}

// Each check comes before the id is drawn, so a refused movement takes no number and leaves no
// row.
Resultado<qint64> escribir_movimiento(Conexion& c, const MovimientoTesoreria& m)
{
    const bool egreso = m.lado == LadoMovimiento::Egreso;
    ColumnasMovimiento encabezado = m.encabezado;
    if (m.pagado) {
        // Checked before its code is split into columns, since after that a malformed code could
        // no longer be told from a good one.
        if (auto v = verificar_pagado(c, *m.pagado); !v)
            return v.error();
        const ColumnasMovimiento p = columnas_pagado(*m.pagado);
        encabezado.insert(encabezado.end(), p.begin(), p.end());
    }
    if (auto r = verificar_columnas_movimiento(c, m.lado, encabezado, m.lineas); !r)
        return r.error();
    // Only a movement marked as paying is judged, and verificar_lineas_egreso lets an income
    // through, so an income may total 0 or less even with `paga` left at its default.
    if (m.paga)
        if (auto r = verificar_lineas_egreso(c, m.lado, valor_de(encabezado, QLatin1String("beneficiario")).toString(),
                                             m.lineas);
            !r)
            return r.error();
    const auto mayor = egreso ? proximo_id_cxp(c) : proximo_id_cxc(c);
    if (!mayor)
        return mayor.error();
    // The functions above answer the highest id in use, not the next free one: with 41 stored,
    // this movement becomes 42. The lock they take must last until the caller's transaction ends,
    // or two writers could reach the same number.
    const qint64 id = *mayor + 1;
    ColumnasMovimiento columnas{{QStringLiteral("id_mov"), id}};
    columnas.insert(columnas.end(), encabezado.begin(), encabezado.end());
    if (auto r = insertar(c, egreso ? QStringLiteral("enc_cxp") : QStringLiteral("enc_cxc"), columnas, m.con_hora); !r)
        return r.error();
    // Runs once the header row exists and before its lines, identified by the new id and the
    // header's own date; its failure stops the movement as any failed insert does.
    if (auto r =
            registrar_monedas_documento(c, egreso ? QStringLiteral("Egresos") : QStringLiteral("Ingresos"), QString(),
                                        QString(), QString(), 0, static_cast<int>(id), fecha_de(m.encabezado));
        !r)
        return r.error();
    if (auto r = insertar_lineas(c, m.lado, id, m.lineas); !r)
        return r.error();
    return id;
}
