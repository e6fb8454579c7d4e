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

Resultado<void> columnas_validas(const ColumnasMovimiento& columnas)
{
    for (const auto& [nombre, valor] : columnas) {
        if (!es_identificador(nombre))
            return Fallo::base_datos(QStringLiteral("Nombre de columna no válido: ") + nombre);
    }
    return {};
}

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

Resultado<void> escribir_lineas(Conexion& c, LadoMovimiento lado, qint64 id_mov,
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

Resultado<qint64> escribir_movimiento(Conexion& c, const MovimientoTesoreria& m)
{
    const bool egreso = m.lado == LadoMovimiento::Egreso;
    const auto mayor = egreso ? proximo_id_cxp(c) : proximo_id_cxc(c);
    if (!mayor)
        return mayor.error();
    const qint64 id = *mayor + 1;
    ColumnasMovimiento columnas{{QStringLiteral("id_mov"), id}};
    columnas.insert(columnas.end(), m.encabezado.begin(), m.encabezado.end());
    if (m.pagado) {
        const ColumnasMovimiento p = columnas_pagado(*m.pagado);
        columnas.insert(columnas.end(), p.begin(), p.end());
    }
    if (auto r = insertar(c, egreso ? QStringLiteral("enc_cxp") : QStringLiteral("enc_cxc"), columnas, m.con_hora); !r)
        return r.error();
    if (auto r =
            registrar_monedas_documento(c, egreso ? QStringLiteral("Egresos") : QStringLiteral("Ingresos"), QString(),
                                        QString(), QString(), 0, static_cast<int>(id), fecha_de(m.encabezado));
        !r)
        return r.error();
    if (auto r = escribir_lineas(c, m.lado, id, m.lineas); !r)
        return r.error();
    return id;
}
