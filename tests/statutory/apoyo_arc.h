/*
 * Seeds a small company with payroll lines and purchase invoices whose yearly totals can be worked
 * out by hand, for tests of the AR-C. Small helpers each insert one row, and preparar() calls them
 * in dependency order: payroll type, concepts, workers, their lines, then suppliers and their
 * invoices. Tests add rows of their own with the same helpers and build the query options with
 * opciones(). Changing a seeded amount shifts the totals of every test that relies on it.
 */
#pragma once
// The AR-C tests' company (year 2025).
//
// Concepts: 801 income-tax base, 802 a loan and 803 an advance flagged as
// base, 804 a base concept of the food-ticket payroll (type 7), 805 the
// income-tax withholding.
// Workers:
//   1 juan pérez, V 12.345.678, tax id V123456789: January base 1000 at 3 %,
//     withheld 30; March base 500 at 3 % and 200 at 5 % plus a loan, an
//     advance and a food-ticket line, withheld 20; April a withholding of 15
//     and its reversal; December base 800 at 3 %, withheld 24.
//   2 maría gómez, E 81.000.002, tax id E810000020: lines of 2024 only.
//   3 no lines.
// Suppliers:
//   P1 "Proveedora Uno", J 301234567: March base 2500 at 5 %.
//   P2 "Proveedor Dos", V 11222333: May 11 % then 1 %; June 1 % then 11 %;
//      July a document withholding twice (3 % and 0.5 %); August rate 0.
//   P3 "Tres", J 309999999: declared in 2025, never withheld.
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "statutory/apoyo_legal.h"
#include "statutory/arc.h"

class PruebaArc : public PruebaLegal {
protected:
    // The nationality letter and the identity number are separate arguments and columns. rif is a
    // QVariant so that a worker can be stored with a null tax id, as worker 3 is.
    void trabajador(int id, const QString& venezolano, const QString& cedula, const QString& nombre,
                    const QString& apellido, const QVariant& rif, int tipo = 1, int sucursal = 0)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, rif, "
                           "fecha_ing, tipocargo, cond_laboral, tipotrabajador, cla_id, vendedor, instalador, "
                           "cobrador, zurdo) values (?,?,?,?,?,?,?,1,'Activo',?,?,0,0,0,0)"),
            {id, cedula, nombre, apellido, venezolano, rif, QDate(2019, 7, 1), tipo, sucursal});
    }
    // The id is stored twice: as text with a C in front (801 gives "C801") in id_concepto, and as
    // the plain number in id_concepto_nomina. The number is what linea() writes in its payroll
    // rows.
    void concepto(int id, int tipo_nomina, const char* tipo, bool base, bool prestamo = false, bool anticipo = false,
                  bool islr = false)
    {
        // Databases store true differently, so the flags take the dialect's own value and never a
        // literal 1 or -1.
        const int v = c().dialecto().valor_verdadero;
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes, base_faov, "
                           "base_islr) values (?,?,?,?,'Total',0,0,0,?,0,0,?,0,?,?,0,0,0,?)"),
            {tipo_nomina, QStringLiteral("C%1").arg(id), QStringLiteral("CONCEPTO %1").arg(id), QString::fromUtf8(tipo),
             prestamo ? v : 0, id, anticipo ? v : 0, islr ? v : 0, base ? v : 0});
    }
    // A payroll line of the month; its start date on the 1st.
    void linea(int trabajador, int concepto, const char* monto, int mes, const char* porc = "0", int anio = 2025)
    {
        // Every line goes under process 1 and payroll 1, those of concept 804 included, so the
        // food-ticket type is known only from the concept's row. The amounts must be valid decimal
        // text with a point, because the parse result is dereferenced unchecked. Withholdings are
        // passed as negative amounts and their reversals as positive ones.
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio, suc_id, porc_islr) "
                           "values (1,1,?,?,?,?,1,?,?,?,1,?)"),
            {trabajador, concepto, QDate(anio, mes, 1), QDate(anio, mes, 15),
             *Decimal::de_sql(QString::fromLatin1(monto)), mes, anio, *Decimal::de_sql(QString::fromLatin1(porc))});
    }
    void proveedor(const QString& codprov, const QString& tipo, const QString& codigo, const QString& nombre)
    {
        sql(QStringLiteral("insert into proveedor (codprov, tipo, codigo, nombre) values (?,?,?,?)"),
            {codprov, tipo, codigo, nombre});
    }
    // A purchase invoice: its first withholding (base, rate, subtrahend,
    // date) and optionally a second.
    void compra(const QString& numero, const QString& codprov, const QDate& declarada, const char* base,
                const char* porc, const char* sustraendo, const QDate& fecha, const char* base2 = "0",
                const char* porc2 = "0", const char* sustraendo2 = "0", const QDate& fecha2 = QDate(1900, 1, 1))
    {
        // Turns decimal text into a bindable value without passing through double, so rates such
        // as 0.5 stay exact. The text must parse, as the result is dereferenced unchecked.
        auto d = [](const char* t) {
            return QVariant::fromValue(*Decimal::de_sql(QString::fromLatin1(t)));
        };
        // Both withholdings share one row. An invoice with a single one still fills the second set
        // of columns, with zeros and the date 1900-01-01 and not with nulls.
        sql(QStringLiteral("insert into enccompra (tipo_doc, numero, codprov, fecha_declaracion, total_islr, "
                           "porc_ret_islr, ret_stndo, fecha_islr, total_islr2, porc_ret_islr2, ret_stndo2, "
                           "fecha_islr2) values ('FC',?,?,?,?,?,?,?,?,?,?,?)"),
            {numero, codprov, declarada, d(base), d(porc), d(sustraendo), fecha, d(base2), d(porc2), d(sustraendo2),
             fecha2});
    }

    void preparar() override
    {
        // Type 7 is marked as a ticket payroll through its last column; concept 804 below belongs
        // to it.
        sql(QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, periodicidad, dias, prestamo, "
                           "vacacion, tickets) values (7,'CESTA TICKET','Mensual',30,0,0,?)"),
            {c().dialecto().valor_verdadero});
        concepto(801, 1, "Asignación", true);
        concepto(802, 1, "Asignación", true, true);
        concepto(803, 1, "Asignación", true, false, true);
        concepto(804, 7, "Asignación", true);
        concepto(805, 1, "Deducción", false, false, false, true);
        trabajador(1, QStringLiteral("V"), QStringLiteral("12345678"), QStringLiteral("juan"), QStringLiteral("pérez"),
                   QStringLiteral("V123456789"));
        // The only worker of type 2, so that a choice by worker type can be told apart from one
        // that takes everybody.
        trabajador(2, QStringLiteral("E"), QStringLiteral("81000002"), QStringLiteral("maría"), QStringLiteral("gómez"),
                   QStringLiteral("E810000020"), 2, 0);
        trabajador(3, QStringLiteral("V"), QStringLiteral("3000003"), QStringLiteral("Tres"),
                   QStringLiteral("Sin Lineas"), QVariant());
        // January: 1000 at 3 % is 30, the same amount as the withholding on the next line.
        linea(1, 801, "1000", 1, "3");
        linea(1, 805, "-30", 1);
        // March: the base lines at 3 % and 5 % give 15 + 10 = 25, yet 20 is withheld, so a
        // computed tax cannot pass for the recorded one.
        linea(1, 801, "500", 3, "3");
        linea(1, 801, "200", 3, "5");
        // These three lines also carry a base flag and a rate. March adds up to 1150 with them and
        // to 700 without them.
        linea(1, 802, "300", 3, "3");
        linea(1, 803, "100", 3, "3");
        linea(1, 804, "50", 3, "3");
        linea(1, 805, "-20", 3);
        // The pair cancels out, so April has lines but a net withholding of 0 and no base. Over
        // the year worker 1 is withheld 30 + 20 + 0 + 24 = 74.
        linea(1, 805, "-15", 4);
        linea(1, 805, "15", 4);
        linea(1, 801, "800", 12, "3");
        linea(1, 805, "-24", 12);
        // Complete in itself (900 at 2 % is 18) but a year early, so it shows up if the year
        // filter is lost.
        linea(2, 801, "900", 5, "2", 2024);
        linea(2, 805, "-18", 5, "0", 2024);

        proveedor(QStringLiteral("P1"), QStringLiteral("J"), QStringLiteral("301234567"),
                  QStringLiteral("Proveedora Uno"));
        proveedor(QStringLiteral("P2"), QStringLiteral("V"), QStringLiteral("11222333"),
                  QStringLiteral("Proveedor Dos"));
        proveedor(QStringLiteral("P3"), QStringLiteral("J"), QStringLiteral("309999999"), QStringLiteral("Tres"));
        compra(QStringLiteral("1"), QStringLiteral("P1"), QDate(2025, 3, 20), "2500", "5", "0", QDate(2025, 3, 15));
        // May and June hold the same two amounts, 110 and 1, in opposite order of number and date.
        // The month's total is 111 both times, while the first and the last rate swap places.
        compra(QStringLiteral("2"), QStringLiteral("P2"), QDate(2025, 5, 20), "1000", "11", "0", QDate(2025, 5, 2));
        compra(QStringLiteral("3"), QStringLiteral("P2"), QDate(2025, 5, 20), "100", "1", "0", QDate(2025, 5, 10));
        compra(QStringLiteral("4"), QStringLiteral("P2"), QDate(2025, 6, 20), "100", "1", "0", QDate(2025, 6, 2));
        compra(QStringLiteral("5"), QStringLiteral("P2"), QDate(2025, 6, 20), "1000", "11", "0", QDate(2025, 6, 10));
        // First part: 1000 at 3 % less the subtrahend of 10 is 20. Second part: 200 at 0.5 % is 1.
        // The document comes to 21.
        compra(QStringLiteral("6"), QStringLiteral("P2"), QDate(2025, 7, 20), "1000", "3", "10", QDate(2025, 7, 5),
               "200", "0.5", "0", QDate(2025, 7, 6));
        // Has a base but no tax, unlike the P3 invoice below, where the base is zero too.
        compra(QStringLiteral("7"), QStringLiteral("P2"), QDate(2025, 8, 20), "700", "0", "0", QDate(2025, 8, 5));
        compra(QStringLiteral("8"), QStringLiteral("P3"), QDate(2025, 2, 20), "0", "0", "0", QDate(2025, 2, 5));
    }

    static OpcionesArc opciones(BuscarArc b, bool todos = true)
    {
        OpcionesArc o;
        o.buscar = b;
        o.anio = QStringLiteral("2025");
        o.todos = todos;
        return o;
    }
};
