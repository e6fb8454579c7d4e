#pragma once
// Fixtures of the payroll definitions' tests: a company after its first
// log-on (the seeded processes 1 to 6 and their concepts are there), with a
// few rows of each test's own.
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "bd/resultado.h"
#include "support/base_prueba.h"
#include "support/rechazo.h"
#include "support/resultados.h"

class PruebaDefiniciones : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    // Runs one statement of the fixture; a failure fails the test.
    void sql(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }
    QVariant valor(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return valor_unico(c(), texto, valores);
    }
    qint64 cuenta(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return valor(texto, valores).toLongLong();
    }
    qint64 auditorias(const QString& accion)
    {
        return cuenta(QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"), {accion});
    }

    // Foreign keys checked or not, for rows that point nowhere.
    void llaves(bool activas)
    {
        if (es_servidor())
            sql(QStringLiteral("set foreign_key_checks=%1").arg(activas ? 1 : 0));
        else
            sql(QStringLiteral("pragma foreign_keys=%1").arg(activas ? QStringLiteral("on") : QStringLiteral("off")));
    }

    // A payroll process of its own (the starting rows hold 1 to 6).
    void proceso(int id, const QString& nombre = QString())
    {
        sql(QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, periodicidad, dias, prestamo, "
                           "vacacion) values (?,?,'Quincenal',15,0,0)"),
            {id, nombre.isEmpty() ? QStringLiteral("PROCESO %1").arg(id) : nombre});
    }

    // A concept of the process: an assignment or, with `deduccion`, a
    // deduction, of movement type "Total" unless told.
    void concepto(int proceso, const QString& codigo, bool deduccion, const QVariant& prioridad,
                  const QString& formula = QString(), const QString& tipo = QStringLiteral("Total"))
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, prestamo, prestaciones, "
                           "vacaciones, aportes, anticipo, islr, formula) values (?,?,?,?,?,0,0,0,?,0,0,0,0,0,0,?)"),
            {proceso, codigo, QStringLiteral("CONCEPTO ") + codigo,
             deduccion ? QStringLiteral("Deducción") : QStringLiteral("Asignación"), tipo, prioridad,
             formula.isNull() ? QVariant() : QVariant(formula)});
    }
    int id_concepto(int proceso, const QString& codigo)
    {
        return valor(QStringLiteral("select id_concepto_nomina from trab_conceptos where id_tipo_nomina=? and "
                                    "id_concepto=?"),
                     {proceso, codigo})
            .toInt();
    }
    QVariant prioridad(int proceso, const QString& codigo)
    {
        return valor(QStringLiteral("select prioridad from trab_conceptos where id_tipo_nomina=? and id_concepto=?"),
                     {proceso, codigo});
    }
    QString formula(int proceso, const QString& codigo)
    {
        return valor(QStringLiteral("select formula from trab_conceptos where id_tipo_nomina=? and id_concepto=?"),
                     {proceso, codigo})
            .toString();
    }

    // The characters the server's formula column takes; on the desktop file,
    // which takes any, the base schema's 255.
    int ancho_formula()
    {
        if (!es_servidor())
            return 255;
        return valor(
                   "select character_maximum_length from information_schema.columns where "
                   "table_schema=database() and table_name='trab_conceptos' and column_name='formula'")
            .toInt();
    }

    // A trigger that makes every statement of that kind (INSERT, UPDATE or
    // DELETE) on the table fail, or only those whose new row meets
    // `condicion` (written with new.<column>).
    void rechazar(const char* accion, const char* tabla, const QString& condicion = QString())
    {
        const auto r = rechazar_cambios(c(), accion, tabla, condicion);
        ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    }
};
