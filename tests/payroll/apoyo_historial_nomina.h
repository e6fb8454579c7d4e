#pragma once
// Fixtures of the payroll history's tests: worker 1's payrolls of two
// processes (11 a social-benefit one), with lines of every kind the history
// and its payment tell apart, and a line of worker 2.
#include <QDate>
#include <QString>
#include <QStringList>

#include "bd/consulta.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/historial_nomina.h"

class PruebaHistorialNomina : public PruebaNominaProcesada {
protected:
    static QDate quincena_1() { return QDate(2024, 1, 1); }
    static QDate fin_quincena_1() { return QDate(2024, 1, 15); }
    static QDate quincena_2() { return QDate(2024, 1, 16); }
    static QDate fin_quincena_2() { return QDate(2024, 1, 31); }
    static NominaHistorial nomina_historial(int proceso, const QDate& desde, const QDate& hasta)
    {
        return {proceso, QStringLiteral("PROCESO %1").arg(proceso), desde, hasta};
    }

    // Process 10: A01 (liability 2.1.01), A02 an advance, A03 and A04 with
    // additional accounts 1 (the worker's 2.1.07) and 2 (he has none), D01 a
    // deduction (2.1.05), AP1 a contribution, C01 of movement type
    // "Cantidad". Process 11 (social benefits): P01 with additional account
    // 1, P02 a loan deduction. Worker 1's fortnights:
    //   10, 1-15 Jan: every concept once, A01 also at 0 and one A01 paid by
    //                 movement 3 on 20 Jan;
    //   10, 16-31 Jan: A01 0.25 x 2, A02 0.75 x 2, D01 -10 x 0, AP1;
    //   11, 1-15 Jan: P01 40, P02 -15.
    // Worker 2: A01 999 in 10, 1-15 Jan.
    void historial_de_prueba()
    {
        trabajador(1);
        trabajador(2);
        sql("update trabajador set cc_pre='PRE', cc_ant='ANT', cc_pso='PSO' where id_trabajador=1");
        proceso(10);
        proceso(11);
        sql("update trab_tipo_nomina set prestacion=-1 where id_tipo_nomina=11");
        concepto(10, QStringLiteral("A01"), 9101, 0, 1);
        concepto(10, QStringLiteral("A02"), 9102, anticipo, 2);
        concepto(10, QStringLiteral("A03"), 9103, 0, 3);
        concepto(10, QStringLiteral("A04"), 9104, 0, 4);
        concepto(10, QStringLiteral("D01"), 9105, deduccion, 5);
        concepto(10, QStringLiteral("AP1"), 9106, aportes, 6);
        concepto(10, QStringLiteral("C01"), 9107, cantidad, 7);
        concepto(11, QStringLiteral("P01"), 9111, 0, 1);
        concepto(11, QStringLiteral("P02"), 9112, deduccion | prestamo, 2);
        sql("update trab_conceptos set cc_pasivo='2.1.01' where id_concepto_nomina=9101");
        sql("update trab_conceptos set cc_pasivo='2.1.05' where id_concepto_nomina=9105");
        sql("update trab_conceptos set cta_adic=1, cc_pasivo='X' where id_concepto_nomina in (9103,9111)");
        sql("update trab_conceptos set cta_adic=2, cc_pasivo='X' where id_concepto_nomina=9104");
        sql("insert into cta_adicional (cta_id, cta_des) values (1,'Sindicato'),(2,'Otra')");
        sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, "
            "aju_inf, depreciable) values ('2.1.07','Sindicato por pagar',0,0,0,0,0,0,0)");
        sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (1,1,'2.1.07')");

        const QDate d1 = quincena_1(), h1 = fin_quincena_1(), d2 = quincena_2(), h2 = fin_quincena_2();
        linea_procesada(1, 1, 9101, "100.005", "1", 10, d1, h1);
        linea_procesada(1, 1, 9102, "50", "1", 10, d1, h1);
        linea_procesada(1, 1, 9103, "30", "1", 10, d1, h1);
        linea_procesada(1, 1, 9104, "20", "1", 10, d1, h1);
        linea_procesada(1, 1, 9105, "-10.25", "1", 10, d1, h1);
        linea_procesada(1, 1, 9106, "7", "1", 10, d1, h1);
        linea_procesada(1, 1, 9107, "3", "1", 10, d1, h1);
        linea_procesada(1, 1, 9101, "0", "1", 10, d1, h1);
        const int pagada = linea_procesada(1, 1, 9101, "5", "1", 10, d1, h1);
        sql("update trab_nomina set id_mov=3, fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), pagada});
        linea_procesada(1, 1, 9101, "0.25", "2", 10, d2, h2);
        linea_procesada(1, 1, 9102, "0.75", "2", 10, d2, h2);
        linea_procesada(1, 1, 9105, "-10", "0", 10, d2, h2);
        linea_procesada(1, 1, 9106, "4", "1", 10, d2, h2);
        linea_procesada(1, 1, 9111, "40", "1", 11, d1, h1);
        linea_procesada(1, 1, 9112, "-15", "1", 11, d1, h1);
        linea_procesada(2, 1, 9101, "999", "1", 10, d1, h1);
    }

    // The first column of the first row as text ("" with no row).
    QString texto_unico(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return valor_unico(c(), texto, valores).toString();
    }

    // The payment marks of the lines, in their order: "concept worker id_mov
    // day" (Null as "-").
    QStringList marcas_pago()
    {
        Consulta q(c(), QStringLiteral("select id_concepto, id_trabajador, id_mov, fecha_pago from trab_nomina "
                                       "order by id_principal"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.texto(0), q.texto(1), q.es_nulo(2) ? QStringLiteral("-") : q.texto(2),
                          q.es_nulo(3) ? QStringLiteral("-") : q.fecha(3).toString(Qt::ISODate));
        return r;
    }
};
