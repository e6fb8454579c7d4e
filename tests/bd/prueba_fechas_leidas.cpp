// Dates as the databases hand them: a date or date-and-time value, or the
// desktop file's text "yyyy-MM-dd" with or without "HH:mm:ss".
#include <gtest/gtest.h>

#include <QDateTime>

#include "bd/consulta.h"

TEST(FechasLeidas, TextosYValores)
{
    const QDate dia(2024, 3, 5);
    struct Caso {
        QVariant valor;
        QDateTime esperada;  // invalid: no date
    } casos[] = {
        {QStringLiteral("2024-03-05"), QDateTime(dia, QTime(0, 0))},
        {QStringLiteral("2024-03-05 13:45:10"), QDateTime(dia, QTime(13, 45, 10))},
        {QStringLiteral("2024-03-05T13:45:10.000"), QDateTime(dia, QTime(13, 45, 10))},
        {QStringLiteral(" 2024-03-05 "), QDateTime(dia, QTime(0, 0))},
        {QStringLiteral("2024-03-05 25:00:00"), QDateTime(dia, QTime(0, 0))},  // a wrong time: midnight
        {QStringLiteral("2024-02-30"), QDateTime()},
        {QStringLiteral("2024-3-5"), QDateTime()},
        {QStringLiteral("05/03/2024"), QDateTime()},
        {QStringLiteral(""), QDateTime()},
        {QVariant(), QDateTime()},
        {QVariant(dia), QDateTime(dia, QTime(0, 0))},
        {QVariant(QDateTime(dia, QTime(8, 30))), QDateTime(dia, QTime(8, 30))},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(leer_fecha_hora(k.valor), k.esperada) << k.valor.toString().toStdString();
        EXPECT_EQ(leer_fecha(k.valor), k.esperada.date()) << k.valor.toString().toStdString();
    }
}
