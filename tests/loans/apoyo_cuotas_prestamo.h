#pragma once
// A worker with two loans and their instalments: worker 7 (type 1,
// department 44) got 1000 under loan concept 900 "CREDITO VEHICULO" and 500
// under 904 "PRESTAMO PERSONAL" of loan process 30, and repaid 200 of the
// first; deduction process 20 deducts instalments by its repayment concepts
// ABO (903) and ABP (905), and has the ordinary deduction ISLR (901).
// Instalments of 15/04/2025 under ABO (loan 900) and ABP (loan 904), and
// one of 01/05/2025 under ABO without a loan. Loan process 30 has the
// "Total" repayment concept REP (906).
#include <QDate>
#include <QString>
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/apoyo_prenomina.h"
#include "loans/cuotas_prestamo.h"
#include "treasury/movimientos.h"

class CuotasPrueba : public PruebaPrenomina {
protected:
    void preparar() override
    {
        const int v = c().dialecto().valor_verdadero;
        proceso(20);
        proceso(30);
        sql("update trab_tipo_nomina set prestamo=? where id_tipo_nomina=30", {v});
        sql("insert into dpto (dpt_id,dpt_des,dpt_cc) values (44,'VENTAS',44)");
        trabajador(7, 1, 44);
        trabajador(8, 1, 44);
        concepto(30, "CRE", 900, prestamo);
        concepto(30, "PER", 904, prestamo);
        sql("update trab_conceptos set descripcion='CREDITO VEHICULO' where id_concepto_nomina=900");
        sql("update trab_conceptos set descripcion='PRESTAMO PERSONAL' where id_concepto_nomina=904");
        concepto(30, "REP", 906, deduccion | prestamo);
        concepto(20, "ISLR", 901, deduccion);
        concepto(20, "ABO", 903, deduccion | prestamo);
        concepto(20, "ABP", 905, deduccion | prestamo);
        linea_nomina(7, 30, 900, {2025, 3, 10}, {2025, 3, 10}, 3, 2025, "1000");
        linea_nomina(7, 30, 904, {2025, 3, 12}, {2025, 3, 12}, 3, 2025, "500");
        sql("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
            "monto,periodo,anio,id_prestamo) values (20,1,7,903,'2025-03-15','2025-03-15',1,-200,3,2025,900)");
        cuota(7, "ABO", 20, {2025, 4, 15}, "266.66667", 900);
        cuota(7, "ABP", 20, {2025, 4, 15}, "250", 904);
        sql("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,procesado) "
            "values (7,'ABO','2025-05-01',20,75,0)");
        sql("insert into iva (id,tipoiva,fechad,valor) values (50,'$','2020-01-01',36.5)");
        sql("insert into trab_auditoria (ta_accion) values ('antes')");
    }

    // The instalments as "code|date|process|amount|loan", of one worker
    // (of all with 0).
    QStringList cuotas_de(int trabajador)
    {
        Consulta q(c(),
                   "select id_concepto,fecha_dscto,id_proceso,monto,id_prestamo from trab_dscto_prestamo "
                   "where id_trabajador=? or ?=0 order by fecha_dscto,id_concepto,id_trabajador");
        EXPECT_TRUE(q.ejecutar({trabajador, trabajador})) << q.error().toStdString();
        QStringList r;
        while (q.siguiente())
            r << QStringList{q.texto(0), q.fecha(1).toString(Qt::ISODate), q.texto(2), q.decimal(3, 5)->texto_sql(),
                             q.es_nulo(4) ? QStringLiteral("NULL") : q.texto(4)}
                     .join(QLatin1Char('|'));
        return r;
    }
    QStringList cuotas_guardadas() { return cuotas_de(0); }
    QString ultima_auditoria()
    {
        return valor_unico(c(), "select ta_accion from trab_auditoria order by ta_id desc").toString();
    }
    int auditorias() { return valor_unico(c(), "select count(*) from trab_auditoria").toInt(); }

    // An income of the worker into a bank account (or a cash box).
    void ingreso(const char* cuenta, const QDate& fecha, std::initializer_list<Decimal> montos, int trabajador = 7)
    {
        MovimientoTesoreria m;
        m.lado = LadoMovimiento::Ingreso;
        m.encabezado = {{"banco", QString::fromLatin1(cuenta)},
                        {"fecha", fecha},
                        {"tipo_mov", "DP"},
                        {"concepto", "ABONO"},
                        {"beneficiario", "X"}};
        m.pagado = Pagado{2, QString::number(trabajador)};
        for (const Decimal& d : montos)
            m.lineas.push_back({{"descripcion", "ABONO"}, {"monto", d}});
        Transaccion t(c(), ModoTransaccion::Escritura);
        ASSERT_TRUE(escribir_movimiento(c(), m));
        ASSERT_TRUE(t.confirmar());
    }
    void cuentas()
    {
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('CAJA1','CAJA',?,1)",
            {c().dialecto().valor_verdadero});
    }
};
