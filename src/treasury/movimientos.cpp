#include "treasury/movimientos.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "treasury/correlativos.h"
#include "treasury/multimonedas.h"

namespace {

QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

bool columnas_validas(const ColumnasMovimiento& columnas)
{
    for (const auto& [nombre, valor] : columnas) {
        if (!es_identificador(nombre)) {
            ultimo_error() = QStringLiteral("Nombre de columna no válido: ") + nombre;
            return false;
        }
    }
    return true;
}

bool insertar(Conexion& c, const QString& tabla, const ColumnasMovimiento& columnas, bool con_hora)
{
    if (!columnas_validas(columnas))
        return false;
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [nombre, valor] : columnas) {
        nombres << nombre;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    if (con_hora) {
        nombres << QStringLiteral("hr");
        marcas << QStringLiteral("now()");
    }
    Consulta q(c, QStringLiteral("insert into %1(%2) values(%3)")
                      .arg(tabla, nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    return q.ejecutar(valores);
}

QDate fecha_de(const ColumnasMovimiento& columnas)
{
    for (const auto& [nombre, valor] : columnas)
        if (nombre.compare(QLatin1String("fecha"), Qt::CaseInsensitive) == 0)
            return leer_fecha(valor);
    return QDate();
}

}  // namespace

ColumnasMovimiento columnas_pagado(const Pagado& pagado)
{
    const QString codigo = pagado.codigo.trimmed();
    auto de_tipo = [&](int tipo, const QVariant& valor) { return pagado.tipo == tipo ? valor : nulo(); };
    return {
        {QStringLiteral("tipo_benef"), pagado.tipo},
        {QStringLiteral("tipo"), de_tipo(0, codigo.left(1))},
        {QStringLiteral("codcli"), de_tipo(0, codigo.mid(2))},
        {QStringLiteral("codprov"), de_tipo(1, codigo)},
        {QStringLiteral("id_trabajador"), de_tipo(2, codigo)},
        {QStringLiteral("id_benef"), de_tipo(3, codigo)},
    };
}

bool escribir_lineas(Conexion& c, LadoMovimiento lado, qint64 id_mov, const std::vector<ColumnasMovimiento>& lineas)
{
    const QString tabla = lado == LadoMovimiento::Egreso ? QStringLiteral("ren_cxp") : QStringLiteral("ren_cxc");
    for (const ColumnasMovimiento& linea : lineas) {
        ColumnasMovimiento columnas{{QStringLiteral("id_mov"), id_mov}};
        columnas.insert(columnas.end(), linea.begin(), linea.end());
        if (!insertar(c, tabla, columnas, false))
            return false;
    }
    return true;
}

std::optional<qint64> escribir_movimiento(Conexion& c, const MovimientoTesoreria& m)
{
    const bool egreso = m.lado == LadoMovimiento::Egreso;
    const auto mayor = egreso ? proximo_id_cxp(c) : proximo_id_cxc(c);
    if (!mayor)
        return std::nullopt;
    const qint64 id = *mayor + 1;
    ColumnasMovimiento columnas{{QStringLiteral("id_mov"), id}};
    columnas.insert(columnas.end(), m.encabezado.begin(), m.encabezado.end());
    if (m.pagado) {
        const ColumnasMovimiento p = columnas_pagado(*m.pagado);
        columnas.insert(columnas.end(), p.begin(), p.end());
    }
    if (!insertar(c, egreso ? QStringLiteral("enc_cxp") : QStringLiteral("enc_cxc"), columnas, m.con_hora))
        return std::nullopt;
    if (!registrar_monedas_documento(c, egreso ? QStringLiteral("Egresos") : QStringLiteral("Ingresos"), QString(),
                                     QString(), QString(), 0, static_cast<int>(id), fecha_de(m.encabezado)))
        return std::nullopt;
    if (!escribir_lineas(c, m.lado, id, m.lineas))
        return std::nullopt;
    return id;
}
