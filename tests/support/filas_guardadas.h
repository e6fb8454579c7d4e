#pragma once
// Rows as stored, for comparing what two writers left in the database: each
// row's columns as text joined by "|", Null as "NULL", reals with all their
// digits, and on the desktop file the type SQLite keeps each value as.
#include <gtest/gtest.h>

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"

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
