#pragma once
// Fixtures of the treasury's tests: a company as the program makes it (the
// suite's and the payroll's upgrades laid), with a few movements of each
// test's own.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <ostream>

#include "bd/consulta.h"
#include "bd/resultado.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"
#include "support/resultados.h"

class PruebaTesoreria : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // Two accounts of the same bank that movements may name.
    void preparar() override
    {
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1),"
            "('BANCO2','DOS',0,1)");
    }

    // A payee movements may name, of a kind (0 client "J 30123", 1
    // supplier, 2 worker, 3 "Otros") by his code, with his name.
    void pagado(int tipo, const QString& codigo, const QString& nombre)
    {
        switch (tipo) {
            case 0:
                sql("insert into clientes (tipo, codigo, razonsocial, juridico, fec_ncto) values "
                    "(?,?,?,0,'2000-01-01')",
                    {codigo.left(1), codigo.mid(2), nombre});
                break;
            case 1:
                sql("insert into proveedor (codprov, nombre) values (?,?)", {codigo, nombre});
                break;
            case 2:
                sql("insert into trabajador (id_trabajador, nombre) values (?,?)", {codigo.toInt(), nombre});
                break;
            default:
                sql("insert into beneficiarios (benef_id, benef_descrip) values (?,?)", {codigo.toInt(), nombre});
        }
    }
    // The payees the treasury's tests name: the clients "J 30123" (ACME),
    // "V 4711" and "V 12345678", the supplier "P-001", the worker 15, the
    // beneficiaries 4 (JUAN) and 7 (CAJA NOMINA) of "Otros".
    void pagados()
    {
        pagado(0, "J 30123", "ACME");
        pagado(0, "V 4711", "DOS");
        pagado(0, "V 12345678", "LUIS");
        pagado(1, "P-001", "PROVEEDOR");
        pagado(2, "15", "Ana");
        pagado(3, "4", "JUAN");
        pagado(3, "7", "CAJA NOMINA");
    }

    // The log-on's values the core takes: the session the test wrote, signed
    // by `usuario` when one is given.
    static Contexto contexto(const QString& usuario = QString())
    {
        Contexto k = contexto_de(sesion());
        if (!usuario.isEmpty())
            k.usuario = usuario;
        return k;
    }

    // Runs one statement of the fixture; a failure fails the test.
    void sql(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    // An expense movement header of that account.
    void egreso(int id, const QString& banco, const QDateTime& fecha, const QString& nro_mov = QString(),
                const QString& tipo_mov = QStringLiteral("TR"), const QString& comp_egr = QString(),
                const QString& concepto = QString())
    {
        sql(QStringLiteral("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, comp_egr, concepto, "
                           "beneficiario, anticipo) values (?,?,?,?,?,?,?,'PROVEEDOR UNO',0)"),
            {id, banco, fecha, nro_mov, tipo_mov,
             comp_egr.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : comp_egr, concepto});
    }

    // An income movement header of that account.
    void ingreso(int id, const QString& banco, const QDateTime& fecha, const QString& nro_mov = QString())
    {
        sql(QStringLiteral("insert into enc_cxc (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, "
                           "anticipo) values (?,?,?,?,'DP','COBRO','CLIENTE UNO',0)"),
            {id, banco, fecha, nro_mov});
    }

    // The first row's columns joined by "|", Null as "NULL"; "" with no row.
    QString fila_texto(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return filas_texto(c(), texto, valores).value(0);
    }

    // The first column of the first row as an amount.
    Decimal importe(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        const auto d = Decimal::de_valor_sql(valor_unico(c(), texto, valores), 5);
        return d ? *d : Decimal::literal("-999999");
    }

    // One line of an expense movement, its amount as SQL text ("1000.25").
    void linea_egreso(int id_mov, const char* monto)
    {
        sql(QStringLiteral("insert into ren_cxp (id_mov, descripcion, monto) values (?,'PAGO',?)"),
            {id_mov, *Decimal::de_sql(QString::fromLatin1(monto))});
    }
};
