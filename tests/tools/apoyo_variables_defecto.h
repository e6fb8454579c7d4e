#pragma once
// A company of the program with workers, payroll lines and definitions of its
// own, for the default payroll set-up; and the tables it touches as text.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "bd/consulta.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"

class PruebaVariablesDefecto : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void sql(const QString& texto, const QVariantList& valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    void trabajador(int id, const char* condicion = "Activo")
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, "
                           "tipotrabajador, sueldo, sueldou, dias_dctou, remu, sdomesu, sdomrep, vendedor, instalador, "
                           "cobrador, zurdo) values (?,?,?,'Pérez',?,?,1,1000,0,0,-1,0,0,0,0,0,0)"),
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QDate(2020, 1, 6),
             QString::fromUtf8(condicion)});
    }

    // A processed line and a pre-payroll line of the worker on the seed's
    // concept 1.
    void lineas(int trabajador)
    {
        for (const char* tabla : {"trab_nomina", "trab_pre_nomina"})
            sql(QStringLiteral("insert into %1 (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                               "fecha_fin, cantidad, monto, periodo, anio) values (1,1,?,1,?,?,1,100,6,2025)")
                    .arg(QLatin1String(tabla)),
                {trabajador, QDate(2025, 6, 1), QDate(2025, 6, 15)});
    }

    void solo_prenomina(int trabajador)
    {
        sql(QStringLiteral(
                "insert into trab_pre_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, "
                "fecha_inicio, fecha_fin, cantidad, monto, periodo, anio) values (1,1,?,1,?,?,1,100,6,2025)"),
            {trabajador, QDate(2025, 6, 1), QDate(2025, 6, 15)});
    }

    // Definitions of the company's own, and what the set-up must leave:
    // a manual value and a calendar period.
    void propios(int trabajador)
    {
        sql(
            QStringLiteral("insert into trab_constantes (Id_constante, descripcion, tipo, valor_1, valor_3) "
                           "values ('CPROPIA','PROPIA',1,7,0)"));
        sql(QStringLiteral("insert into trab_datos_adicionales (Id_trabajador, id_adicional, descripcion, tipo, "
                           "valor_1, valor_3) values (?,'APROPIO','PROPIO',1,3,0)"),
            {trabajador});
        sql(QStringLiteral("insert into trab_valor_manual (Id_trabajador, id_concepto, id_tipo_nomina, descripcion, "
                           "valor, id_concepto_nomina) values (?,'PNE_TOA',1,'OTRAS',250,12)"),
            {trabajador});
        sql(QStringLiteral("insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, procesado, "
                           "periodo, anio) values (1,?,?,0,6,2025)"),
            {QDate(2025, 6, 1), QDate(2025, 6, 15)});
    }

    // Every row of the tables the set-up deletes or must leave, as text.
    QStringList tablas()
    {
        QStringList r;
        for (const char* t : {"trab_nomina", "trab_pre_nomina", "trab_conceptos", "trab_tipo_nomina", "trab_constantes",
                              "trab_datos_adicionales", "trab_valor_manual", "trab_proceso_calendario", "trabajador"}) {
            r << QString::fromLatin1(t);
            r << filas_texto(c(), QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(t)));
        }
        return r;
    }

    qint64 cuenta(const QString& sql) { return valor_unico(c(), sql).toLongLong(); }
};
