/*
 * Fills a test database with payroll types, concepts, workers and the lines of one quarter, and
 * offers further helpers with which a test adds purchases and liquidations. preparar() goes from
 * the types to their concepts, then the workers, and last the payroll lines, which refer to all
 * three by number. Lines for a full month pass through mes() to linea(). A line belongs to a
 * payroll type through its proceso value, so the flags set by tipo() are what tells regular pay
 * from loans, benefits or food tickets.
 */
#pragma once
// The INCES tests' company: payroll types, their concepts and workers, the
// second quarter of 2025 as the declaration's example (a regular type with
// bases 2000, 2100, 0 and a profit-sharing type with 900, 0, 0), and
// helpers for purchases and liquidations.
//
//   types  91 "NOMINA REGULAR", 92 "UTILIDADES 2025" (utilidad -1), 93 a
//          benefit type, 94 a loan type, 95 a food-ticket type
//   concepts of 91: 911 SUELDO (Total, integral), 912 DIAS (Monto), 913
//          HORAS (Cantidad), 914 BONO (Total, outside the integral salary),
//          915 EXCLUIDO (Total, integral, einces -1)
//   concepts of 92: 921 UTILIDAD (Total)
//   workers 1 and 2, 3 a director
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "apoyo_legal.h"

class PruebaInces : public PruebaLegal {
protected:
    QVariant si() { return c().dialecto().valor_verdadero; }

    // The flags are bound in column order, prestamo first, while the parameters begin with
    // utilidad; keep both lists in step when adding one. A set flag is passed as -1.
    void tipo(int id, const QString& descripcion, int utilidad = 0, int prestacion = 0, int prestamo = 0,
              int tickets = 0)
    {
        sql(QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, periodicidad, dias, prestamo, "
                           "vacacion, utilidad, prestacion, tickets) values (?,?,'Mensual',30,?,0,?,?,?)"),
            {id, descripcion, prestamo, utilidad, prestacion, tickets});
    }
    // id_concepto_nomina holds the bare number that linea() uses, and id_concepto the same number
    // as text, such as C911. The integral flag takes the dialect's true value, but einces is
    // stored exactly as given.
    void concepto(int tipo, int id, const QString& descripcion, const QString& movimiento, bool integral,
                  int einces = 0, int prioridad = 0)
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes, einces, "
                           "prioridad) values (?,?,?,'Asignación',?,0,?,0,0,0,0,?,0,0,0,0,0,?,?)"),
            {tipo, QStringLiteral("C%1").arg(id), descripcion, movimiento, integral ? si() : QVariant(0), id, einces,
             prioridad});
    }
    void trabajador(int id, int directivo = 0)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, fecha_ing, "
                           "tipocargo, cond_laboral, tipotrabajador, vendedor, instalador, cobrador, zurdo, nfaov, "
                           "directivo) values (?,?,'N','A','V',?,1,'Activo',1,0,0,0,0,0,?)"),
            {id, QString::number(id), QDate(2019, 7, 1), directivo});
    }
    // A processed payroll line of the type (`proceso`) and concept.
    void linea(int proceso, int trabajador, int concepto, const QDate& inicio, const QDate& fin, const char* monto,
               int periodo = 0, int id_nomina = 1)
    {
        // A periodo of 0 means the month of the start date. The year also comes from the start
        // date, so a line running from December into January counts in the older year. The amount
        // has to parse, since it is dereferenced directly.
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio, suc_id) values (?,?,?,?,?,?,1,?,?,?,1)"),
            {proceso, id_nomina, trabajador, concepto, inicio, fin, *Decimal::de_sql(QString::fromLatin1(monto)),
             periodo ? periodo : inicio.month(), inicio.year()});
    }
    // A line for the whole month.
    void mes(int proceso, int trabajador, int concepto, int m, int anio, const char* monto)
    {
        // The last day is found by going one month ahead and one day back: 1 April becomes 1 May,
        // then 30 April. This handles short months and December without a table of lengths.
        const QDate d(anio, m, 1);
        linea(proceso, trabajador, concepto, d, d.addMonths(1).addDays(-1), monto);
    }
    void articulo(const QString& codigo, bool inces)
    {
        sql(QStringLiteral("insert into articulos (codigo, descripcion, venta, inactivo, descuento, foto, id, inces) "
                           "values (?,?,0,0,0,'',0,?)"),
            {codigo, codigo, inces ? -1 : 0});
    }
    void proveedor(const QString& codigo)
    {
        sql(QStringLiteral("insert into proveedor (codprov, nombre) values (?,?)"), {codigo, codigo});
    }
    // Document type, number and supplier together identify a purchase; renglon() has to repeat the
    // same three for its row to belong to this header. The two dates are separate so that a test
    // can put them in different periods.
    void compra(const QString& tipo_doc, const QString& numero, const QString& proveedor, const QDate& emision,
                const QDate& declaracion)
    {
        sql(QStringLiteral("insert into enccompra (tipo_doc, numero, codprov, fecha_emision, fecha_declaracion) "
                           "values (?,?,?,?,?)"),
            {tipo_doc, numero, proveedor, emision, declaracion});
    }
    void renglon(const QString& tipo_doc, const QString& numero, const QString& proveedor, const QString& articulo,
                 const QString& descripcion, const char* cantidad, const char* precio)
    {
        sql(QStringLiteral("insert into rencompra (tipo_doc, numero, codprov, codart, desc_art, cantidad, precio) "
                           "values (?,?,?,?,?,?,?)"),
            {tipo_doc, numero, proveedor, articulo, descripcion, *Decimal::de_sql(QString::fromLatin1(cantidad)),
             *Decimal::de_sql(QString::fromLatin1(precio))});
    }
    void liquidacion(int id, int trabajador, const QDate& egreso,
                     std::initializer_list<std::pair<const char*, const char*>> lineas)
    {
        sql(QStringLiteral("insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_dia, liq_sdo, liq_sdi, "
                           "liq_sin, liq_mov) values (?,?,?,0,0,0,0,'Renuncia')"),
            {id, trabajador, egreso});
        // Each pair is a description and an amount as text. An empty list leaves a liquidation
        // with a header and no rows.
        for (const auto& [descripcion, monto] : lineas)
            sql(QStringLiteral("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon) values "
                               "(?,'',?,0,?)"),
                {id, QString::fromUtf8(descripcion), *Decimal::de_sql(QString::fromLatin1(monto))});
    }

    void preparar() override
    {
        tipo(91, QStringLiteral("NOMINA REGULAR"));
        tipo(92, QStringLiteral("UTILIDADES 2025"), -1);
        tipo(93, QStringLiteral("PRESTACIONES"), 0, -1);
        tipo(94, QStringLiteral("PRESTAMOS"), 0, 0, -1);
        tipo(95, QStringLiteral("CESTA TICKET"), 0, 0, 0, -1);
        concepto(91, 911, QStringLiteral("SUELDO"), QStringLiteral("Total"), true, 0, 1);
        concepto(91, 912, QStringLiteral("DIAS"), QStringLiteral("Monto"), true);
        concepto(91, 913, QStringLiteral("HORAS"), QStringLiteral("Cantidad"), true);
        concepto(91, 914, QStringLiteral("BONO"), QStringLiteral("Total"), false);
        concepto(91, 915, QStringLiteral("EXCLUIDO"), QStringLiteral("Total"), true, -1);
        concepto(92, 921, QStringLiteral("UTILIDAD"), QStringLiteral("Total"), false);
        // Concepts 931, 941 and 951 have the same movement and integral flag as 911, so it is the
        // payroll type that sets their lines apart.
        for (int t = 93; t <= 95; ++t)
            concepto(t, t * 10 + 1, QStringLiteral("OTRO %1").arg(t), QStringLiteral("Total"), true);
        trabajador(1);
        trabajador(2);
        trabajador(3, -1);
        // The second quarter of 2025.
        mes(91, 1, 911, 4, 2025, "1500");
        // April's 2000 is split between two workers, 1500 + 500, so it comes out right only if
        // workers are added together. June gets no line at all, which gives the zero of the
        // example.
        mes(91, 2, 911, 4, 2025, "500");
        mes(91, 1, 911, 5, 2025, "2100");
        mes(92, 1, 921, 4, 2025, "900");
        // If these types were counted, April would show: one of them turns 2000 into 2777, all
        // three into 4331.
        for (int t = 93; t <= 95; ++t)
            mes(t, 1, t * 10 + 1, 4, 2025, "777");
    }
};
