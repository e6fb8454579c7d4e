#pragma once
// The payroll reports' fixture, a company as the program makes it:
//  - process 2 "Mensual"; worker types 1 "Empleados", 2 "Obreros";
//    departments 1 "Administración", 2 "Planta", 3 "Ventas"; banks 1 "Banco
//    Caroní", 2 "Banco Lara"; branch 4 "Centro";
//  - concepts of process 2: 20 "Sueldo" (priority 1), 21 "Bono" (2), 22
//    "IVSS" (deduction, 30), 23 "Ahorro Patronal" (special, 40);
//  - workers 3 María Rojas (type 1, department 1, "CC", bank 1, branch 4),
//    4 Pedro Silva (type 2, department 2, "CH", bank 2), 5 Rosa Toro (type
//    1, department 1, "DP"), 6 Luis Vera (type 1, department 3, no line);
//  - unpaid lines of 01/02/2024-29/02/2024 with the worker's type and
//    department: María Sueldo 2000, Bono 300, IVSS -80, Ahorro Patronal 100;
//    Pedro Sueldo 1200, IVSS -48; Rosa Sueldo 900, IVSS -36.
#include <QDate>
#include <QSettings>

#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"

class PruebaReportes : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    static QDate desde() { return {2024, 2, 1}; }
    static QDate hasta() { return {2024, 2, 29}; }

    void preparar() override
    {
        // The window options a test kept stay with it: each test opens the
        // windows on the program's defaults.
        QSettings(QStringLiteral("Tazvel"), QStringLiteral("SistNPW")).clear();
        sql("update trab_tipo_nomina set descripcion='Mensual' where id_tipo_nomina=2");
        sql("update trab_tipo_empleado set descripcion='Empleados' where id_tipo_e=1");
        sql("update trab_tipo_empleado set descripcion='Obreros' where id_tipo_e=2");
        sql("update dpto set dpt_des='Administración' where dpt_id=1");
        sql("update dpto set dpt_des='Planta' where dpt_id=2");
        sql("update dpto set dpt_des='Ventas' where dpt_id=3");
        sql("update bancos set descripcion='Banco Caroní' where id_banco=1");
        sql("insert into bancos (id_banco, descripcion) values (2, 'Banco Lara')");
        sql("insert into clasificacion (cla_id, cla_des, cla_cod) values (4, 'Centro', 4)");
        sql("delete from trab_conceptos where id_concepto_nomina in (20,21,22,23)");
        concepto_reporte(20, "SUE", "Sueldo", false, 1, "2.1.02");
        concepto_reporte(21, "BON", "Bono", false, 2);
        concepto_reporte(22, "IVS", "IVSS", true, 30, "2.1.07");
        concepto_reporte(23, "AHP", "Ahorro Patronal", false, 40);
        sql("update trab_conceptos set aportes=? where id_concepto_nomina=23", {c().dialecto().valor_verdadero});
        persona(3, "María", "Rojas", 1, 1, "CC", 1, 4);
        persona(4, "Pedro", "Silva", 2, 2, "CH", 2);
        persona(5, "Rosa", "Toro", 1, 1, "DP");
        persona(6, "Luis", "Vera", 1, 3, "");
        linea(3, 20, "2000");
        linea(3, 21, "300");
        linea(3, 22, "-80");
        linea(3, 23, "100");
        linea(4, 20, "1200");
        linea(4, 22, "-48");
        linea(5, 20, "900");
        linea(5, 22, "-36");
    }

    void concepto_reporte(int id, const char* codigo, const char* descripcion, bool deduccion, int prioridad,
                          const char* pasivo = "")
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, cc_pasivo) "
                           "values (2,?,?,?,'Total',0,0,0,?,0,0,0,?,0,0,0,?)"),
            {QString::fromUtf8(codigo), QString::fromUtf8(descripcion),
             deduccion ? QStringLiteral("Deducción") : QStringLiteral("Asignación"), prioridad, id,
             QString::fromUtf8(pasivo)});
    }

    void persona(int id, const char* nombre, const char* apellido, int tipo, int dpto, const char* forma, int banco = 0,
                 int sucursal = 0)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, "
                           "tipotrabajador, dpto, tipo_cb, id_banco, cla_id, vendedor, instalador, cobrador, zurdo) "
                           "values (?,?,?,?,?,'Activo',?,?,?,?,?,0,0,0,0)"),
            {id, QString::number(id * 1000 + 7), QString::fromUtf8(nombre), QString::fromUtf8(apellido),
             QDate(2020, 1, 6), tipo, dpto, QString::fromUtf8(forma), banco, sucursal});
    }

    // An unpaid line of the February run with the worker's type and department.
    void linea(int trabajador, int concepto, const char* monto, const QDate& inicio = desde(),
               const QDate& fin = hasta())
    {
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio, dpto) "
                           "select 2, tipotrabajador, id_trabajador, ?, ?, ?, 1, ?, ?, ?, dpto from trabajador "
                           "where id_trabajador=?"),
            {concepto, inicio, fin, *Decimal::de_sql(QString::fromLatin1(monto)), fin.month(), fin.year(), trabajador});
    }
};

// The text of a cell, and a number cell as the exact amount ("" when none).
inline QString celda(const Hoja& h, int col, int fila)
{
    return h.texto(col, fila);
}
inline QString monto(const Hoja& h, int col, int fila)
{
    const auto d = h.decimal(col, fila, 2);
    return d ? d->texto_sql(2) : QString();
}

// Rows `desde` to the last as "col1|col2|...": number cells as their exact
// amount at 2 places, other cells as their text.
inline QStringList filas_hoja(const Hoja& h, int desde)
{
    QStringList r;
    for (int f = desde; f <= h.filas(); ++f) {
        QStringList celdas;
        for (int c = 1; c <= h.columnas(); ++c)
            celdas << (h.ver(c, f).tipo == TipoCelda::Numero ? monto(h, c, f) : h.texto(c, f));
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}
