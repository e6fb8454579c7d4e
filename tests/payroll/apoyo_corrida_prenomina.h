/*
 * Lays rows straight into the pre-payroll and calendar tables and reads back what a conversion did
 * to them. The selection and the laid lines share process 20 and 1 to 15 March 2024 by default, so
 * a line laid with no extra arguments falls inside the run that the selection names. Giving
 * another process or other dates puts a line outside it. A test lays its rows first, runs the code
 * under test, then counts rows or asks whether the period was marked.
 */
#pragma once
// Fixtures of the payroll room's tests: a process with a calendar period,
// pre-payroll lines laid directly (as a run leaves them) and counts of the
// tables a conversion touches.
#include <QDate>
#include <QString>
#include <QVariant>

#include "engine/apoyo_prenomina.h"
#include "payroll/prenomina_corrida.h"

class PruebaCorridaPrenomina : public PruebaPrenomina {
protected:
    static constexpr int proceso_corrida = 20;
    static QDate inicio_corrida() { return QDate(2024, 3, 1); }
    static QDate fin_corrida() { return QDate(2024, 3, 15); }

    static SeleccionPrenomina corrida_payroll(int tipo = 0, int sucursal = 0)
    {
        SeleccionPrenomina c;
        c.id_proceso = proceso_corrida;
        c.tipo_trabajador = tipo;
        c.desde = inicio_corrida();
        c.hasta = fin_corrida();
        c.id_sucursal = sucursal;
        return c;
    }

    // An open calendar period of the process.
    void periodo_calendario(int proceso, const QDate& desde, const QDate& hasta)
    {
        // Laid with procesado 0, so periodo_procesado answers false until something marks the row.
        // Month and year come from the start date: 1 March 2024 gives 3 and 2024, even if the
        // period ends in another month.
        sql(QStringLiteral("insert into trab_proceso_calendario (id_proceso,fecha_desde,fecha_hasta,procesado,periodo,"
                           "anio) values (?,?,?,0,?,?)"),
            {proceso, desde, hasta, desde.month(), desde.year()});
    }

    // A pre-payroll line of the run (or of another process or period).
    void linea_pre(int trabajador, int tipo, int concepto, const char* monto, const QVariant& sucursal = {},
                   int proceso = proceso_corrida, const QDate& desde = inicio_corrida(),
                   const QDate& hasta = fin_corrida(), const char* cantidad = "1")
    {
        sql(QStringLiteral("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,"
                           "fecha_fin,cantidad,monto,periodo,anio,suc_id) values (?,?,?,?,?,?,?,?,?,?,?)"),
            {proceso, tipo, trabajador, concepto, desde, hasta, *Decimal::de_sql(QString::fromLatin1(cantidad)),
             *Decimal::de_sql(QString::fromLatin1(monto)), desde.month(), desde.year(), sucursal});
    }

    int contar_filas(const QString& tabla, const QString& condicion = QString())
    {
        // Table and condition are joined into the statement as SQL text; the condition comes
        // without its "where", and an empty one counts the whole table.
        return valor_unico(c(), QStringLiteral("select count(*) from ") + tabla +
                                    (condicion.isEmpty() ? QString() : QStringLiteral(" where ") + condicion))
            .toInt();
    }

    bool periodo_procesado(int proceso, const QDate& desde)
    {
        // Matches the whole day, from desde up to but excluding the next one, so a start date
        // stored with a time of day is still found.
        return valor_unico(c(),
                           QStringLiteral("select procesado from trab_proceso_calendario where id_proceso=? "
                                          "and fecha_desde>=? and fecha_desde<?"),
                           {proceso, desde, desde.addDays(1)})
                   .toInt() != 0;
    }
};
