#pragma once
// The personnel reports' fixture: the payroll reports' company
// (apoyo_reportes.h) with the workers' cédulas 3 "9876543", 4 "10222333",
// 5 "12345678", 6 "5432100", and helpers for the columns and overtime
// entries each test sets.
#include <QDate>
#include <QString>
#include <QVariant>

#include "reports/apoyo_reportes.h"

class PruebaPersonal : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        const std::pair<int, const char*> cedulas[] = {
            {3, "9876543"}, {4, "10222333"}, {5, "12345678"}, {6, "5432100"}};
        for (const auto& [id, cedula] : cedulas)
            poner(id, "cedula", QString::fromLatin1(cedula));
    }
    // One column of a worker.
    void poner(int id, const char* columna, const QVariant& valor)
    {
        sql(QStringLiteral("update trabajador set %1=? where id_trabajador=?").arg(QLatin1String(columna)),
            {valor, id});
    }
    // An overtime entry.
    void hora_extra(int id, const QDate& fecha, int turno, const char* horas, const char* nota = "")
    {
        sql(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,nota) "
                           "values (?,?,?,?,?,?)"),
            {id, fecha, turno, fecha, *Decimal::de_sql(QString::fromLatin1(horas)), QString::fromUtf8(nota)});
    }
};
