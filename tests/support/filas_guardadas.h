#pragma once
// Rows as text for comparing in tests: a query's rows as read
// (filas_texto), and rows as stored, for comparing what two writers left in
// the database (filas_guardadas).
#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

#include "bd/conexion.h"
#include "bd/consulta.h"

// The rows of a query, each row's columns as text joined by "|", Null as
// "NULL". A failing query fails the test and gives no row.
inline QStringList filas_texto(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {})
{
    Consulta q(c, sql);
    EXPECT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << sql.toStdString();
    QStringList r;
    while (q.siguiente()) {
        QStringList fila;
        for (int i = 0; i < q.columnas(); ++i)
            fila << (q.es_nulo(i) ? QStringLiteral("NULL") : q.texto(i));
        r << fila.join(QLatin1Char('|'));
    }
    return r;
}

// Each row's columns as text joined by "|", Null as "NULL", reals with all
// their digits, and on the desktop file the type SQLite keeps each value as.
// `desde` is what follows the column list: "from <table> order by ...".
inline QStringList filas_guardadas(Conexion& c, const QStringList& columnas, const QString& desde)
{
    QString sql = QStringLiteral("select ") + columnas.join(QLatin1Char(','));
    if (!c.es_servidor())
        sql += QStringLiteral(",typeof(") + columnas.join(QStringLiteral("),typeof(")) + QLatin1Char(')');
    Consulta q(c, sql + QLatin1Char(' ') + desde);
    EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
    QStringList r;
    while (q.siguiente()) {
        QStringList fila;
        for (int i = 0; i < q.columnas(); ++i) {
            const QVariant v = q.valor(i);
            fila << (q.es_nulo(i)                      ? QStringLiteral("NULL")
                     : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                       : v.toString());
        }
        r << fila.join(QLatin1Char('|'));
    }
    return r;
}
