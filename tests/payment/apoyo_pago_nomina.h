#pragma once
// Fixtures of the payment tests: a processed run of process 10 (fortnight
// of January 2024) with lines of every kind the payment tells apart, a
// social-benefits process 11, workers with their accounts, cost centres and
// banks, a bank account and a beneficiary.
#include <QDate>
#include <QString>
#include <QStringList>

#include "bd/consulta.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "payment/lineas_pago.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "support/filas_guardadas.h"

class PruebaPagoNomina : public PruebaNominaProcesada {
protected:
    // Process 10: A01 (liability 2.1.01), A02 an advance, A05 with additional
    // account kind 1 (worker 1 has 2.1.07, worker 2 none), I01 an interest
    // concept without account, D01 a deduction (2.1.05), P02 a loan
    // deduction (liability X), Z01 (2.1.09) summing 0, AP1 a contribution.
    // Process 11 (social benefits): P01. Workers 1 (ZAPATA, type 71 with
    // cost centre 4, department 95 with cost centre 9, current account,
    // bank 3) and 2 (ARIAS, type 72 without centre, savings account, bank
    // 4); worker 3 (MORA, cash, type 73 which has no row).
    void pago_de_prueba()
    {
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, Variable, id_cc) values "
            "(71,'Obreros',0,4),(72,'Empleados',0,0)");
        sql("insert into dpto (dpt_id, dpt_des, dpt_cc) values (95,'Planta',9),(96,'Oficina',null)");
        trabajador(1, 71, 95);
        trabajador(2, 72);
        llaves(false);  // type 73 has no row
        trabajador(3, 73);
        llaves(true);
        sql("update trabajador set apellido='ZAPATA', tipo_cb='CC', id_banco=3, cc_pre='PRE1', cc_ant='ANT1', "
            "cc_pso='PSO1' where id_trabajador=1");
        sql("update trabajador set apellido='ARIAS', tipo_cb='CA', id_banco=4, cc_pre='PRE2', cc_ant='ANT2', "
            "cc_pso='PSO2' where id_trabajador=2");
        sql("update trabajador set apellido='MORA', tipo_cb='EF', id_banco=3 where id_trabajador=3");
        proceso(10);
        proceso(11);
        sql("update trab_tipo_nomina set prestacion=-1 where id_tipo_nomina=11");
        concepto(10, QStringLiteral("A01"), 9101, 0, 1);
        concepto(10, QStringLiteral("A02"), 9102, anticipo, 2);
        concepto(10, QStringLiteral("A05"), 9103, 0, 3);
        concepto(10, QStringLiteral("I01"), 9104, interes, 4);
        concepto(10, QStringLiteral("D01"), 9105, deduccion, 5);
        concepto(10, QStringLiteral("P02"), 9106, deduccion | prestamo, 6);
        concepto(10, QStringLiteral("Z01"), 9107, 0, 7);
        concepto(10, QStringLiteral("AP1"), 9108, aportes, 8);
        concepto(11, QStringLiteral("P01"), 9111, 0, 10);
        sql("update trab_conceptos set cc_pasivo='2.1.01' where id_concepto_nomina=9101");
        sql("update trab_conceptos set cc_pasivo='2.1.05' where id_concepto_nomina=9105");
        sql("update trab_conceptos set cc_pasivo='X' where id_concepto_nomina=9106");
        sql("update trab_conceptos set cc_pasivo='2.1.09' where id_concepto_nomina=9107");
        sql("update trab_conceptos set cc_pasivo='2.1.99' where id_concepto_nomina=9108");
        sql("update trab_conceptos set cta_adic=1, cc_pasivo='' where id_concepto_nomina=9103");
        sql("insert into cta_adicional (cta_id, cta_des) values (1,'Sindicato')");
        sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, "
            "aju_inf, depreciable) values ('2.1.07','Sindicato por pagar',0,0,0,0,0,0,0)");
        sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (1,1,'2.1.07')");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
        sql("insert into beneficiarios (benef_id, benef_descrip) values (7,'CAJA NOMINA')");
        sql("delete from cierre_adm");
    }

    // The user "V;000000000" in hand, with these flags on the payment
    // window's menu.
    void derechos(int lectura, int modificar = -1)
    {
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sql("delete from permisologia where men_id='11.002.003'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('11.002.003','V','000000000',?,-1,?,-1)",
            {lectura, modificar});
    }

    // The rows of a query, columns joined by "|" (Null as "NULL").
    QStringList filas(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return filas_texto(c(), texto, valores);
    }

    // The run's lines: see each test.
    int linea(int trabajador, int concepto, const char* monto, int proceso = 10)
    {
        const int tipo = trabajador == 1 ? 71 : trabajador == 2 ? 72 : 73;
        return linea_procesada(trabajador, tipo, concepto, monto, "1", proceso);
    }

    // Lines of process 10 that no account block of the summary sums, with
    // the account the listing by line gives them: P02 made a loan concept
    // of Null liability account (worker 1 -15 on PRE1, worker 2 -40 on
    // PRE2), worker 1's advance deducted (A02 -50, ANT1) and worker 2's A05
    // (20, no account of the kind: none at all).
    void lineas_del_resto()
    {
        sql("update trab_conceptos set cc_pasivo=null where id_concepto_nomina=9106");
        linea(1, 9106, "-15");
        linea(2, 9106, "-40");
        linea(1, 9102, "-50");
        linea(2, 9103, "20");
    }

    static OpcionesListadoPago opciones(int proceso = 10, int tipo = 0)
    {
        OpcionesListadoPago o;
        o.corrida = {proceso, tipo, desde_prueba(), hasta_prueba()};
        o.concepto_corrida = QStringLiteral("PROCESO %1").arg(proceso);
        return o;
    }

    // A row as "code|name|concept|amount|account|centre|line" (the line key
    // as "L" when above 0).
    static QString texto_fila(const FilaPago& f)
    {
        return QStringList{f.codigo,
                           f.trabajador,
                           f.concepto,
                           formatear_monto(f.monto),
                           f.cuenta,
                           f.id_cc,
                           f.id_row > 0 ? QStringLiteral("L") : QString::number(f.id_row)}
            .join(QLatin1Char('|'));
    }
    // The keys of the lines a row pays, in its order.
    static std::vector<qint64> claves(const FilaPago& f) { return claves_lineas(f.lineas); }
    static QStringList textos(const ListadoPagos& l)
    {
        QStringList r;
        for (const FilaPago& f : l.filas)
            r << texto_fila(f);
        return r;
    }
};
