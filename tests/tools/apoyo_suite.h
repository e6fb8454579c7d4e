/*
 * Gives tests a fixture that fills the database row by row and reads it back as text. The row
 * helpers take the few values a test cares about, fix the rest, and write through sql(), which
 * fails the test when a statement fails. filas and fechas then return query results as lines to
 * compare with expected lists.
 */
#pragma once
// A company of the program with the suite's customers, suppliers, purchases,
// sales documents and income movements that the suite's repairs touch.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"

class PruebaSuite : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // The assertion leaves this function only: the test is marked as failed, but its next lines
    // still run.
    void sql(const QString& texto, const QVariantList& valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    // The text must be a number de_sql can read, since its result is dereferenced at once. The
    // variant holds a Decimal, not a double.
    static QVariant monto(const char* texto)
    {
        return QVariant::fromValue(*Decimal::de_sql(QString::fromLatin1(texto)));
    }

    // The default id_trab is a null variant of type int, not a zero.
    void cliente(const char* tipo, const char* codigo, QVariant id_trab = QVariant(QMetaType(QMetaType::Int)))
    {
        sql(QStringLiteral("insert into clientes (tipo, codigo, juridico, fec_ncto, id_trab) values (?,?,0,?,?)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(codigo), QDate(2000, 1, 1), id_trab});
    }

    void proveedor(const char* codprov, const char* codigo)
    {
        sql(QStringLiteral("insert into proveedor (codprov, codigo) values (?,?)"),
            {QString::fromLatin1(codprov), QString::fromLatin1(codigo)});
    }

    // One date fills the issue, due and fecha_islr2 columns. id_rel is a variant so that a test
    // can pass a null instead of the default 0.
    void compra(const char* numero, const char* codprov, const QDate& emision, QVariant id_rel = QVariant(0),
                const char* status = "Pendiente", const char* codcli = "X")
    {
        sql(QStringLiteral("insert into enccompra (tipo_doc, numero, codprov, codcli, fecha_emision, fecha_vence, "
                           "fecha_islr2, id_rel, status) values ('FC',?,?,?,?,?,?,?,?)"),
            {QString::fromLatin1(numero), QString::fromLatin1(codprov), QString::fromLatin1(codcli), emision, emision,
             emision, id_rel, QString::fromLatin1(status)});
    }

    // Only dirigido is read as UTF-8 and may carry accents; the other texts go through Latin-1,
    // where a UTF-8 accent would become two characters, so keep them ASCII.
    void venta(int numero, const char* tipo, const char* codcli, const char* total, const char* sta_pago = "PENDIENTE",
               int mig = 0, const QDate& emision = QDate(2024, 3, 1), const char* dirigido = "")
    {
        sql(QStringLiteral("insert into encventa (tipo_doc, numero, tipo, codcli, total, sta_pago, mig, contado, "
                           "inicial, fecha_islr2, fecha_emision, dirigido) values ('FV',?,?,?,?,?,?,0,0,?,?,?)"),
            {numero, QString::fromLatin1(tipo), QString::fromLatin1(codcli), monto(total),
             QString::fromLatin1(sta_pago), mig, emision, emision, QString::fromUtf8(dirigido)});
    }

    // An income movement paying `monto` of the sales invoice `numero`.
    void cobro(int id_mov, int numero, const char* importe, const char* preferencial = "0")
    {
        // Every call writes a header as well as its line, so a second line for the same movement
        // cannot come from a second call without a second header.
        sql(QStringLiteral("insert into enc_cxc (id_mov, anticipo, status) values (?,0,'PENDIENTE')"), {id_mov});
        sql(QStringLiteral("insert into ren_cxc (id_mov, tipo_doc, numero, monto, preferencial) values (?,'FV',?,?,?)"),
            {id_mov, numero, monto(importe), monto(preferencial)});
    }

    QStringList filas(const char* texto) { return filas_texto(c(), QString::fromUtf8(texto)); }

    // A date column as "yyyy-MM-dd" whatever the kind gives back.
    QStringList fechas(const char* texto)
    {
        // The query must select a label first and the date second, giving lines such as
        // "7|2024-03-01".
        Consulta q(c(), QString::fromUtf8(texto));
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char('|') + q.fecha(1).toString(QStringLiteral("yyyy-MM-dd"));
        return r;
    }
};
