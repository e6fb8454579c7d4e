#pragma once
// The housing-fund tests' company: a housing-fund concept and a plain one,
// workers with June 2025 payroll lines, liquidations dated in June.
//
//   1 José Luis Díaz, E 81.234.567, hired 01/07/2019: base 2345.67
//   2 left out of the file (nfaov)
//   3 a director: base 1000
//   4 lines of worker type 0 alone
//   5 no housing-fund payroll, a liquidation whose "Faov (1%)" is -10
//   6 no payroll, liquidated with "Faov (1%)" -15.50
//   7 no payroll, liquidated without a "Faov" line
//   8 base 500 and a liquidation whose "Faov (1%)" is -15.50
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "statutory/faov.h"
#include "apoyo_legal.h"

class PruebaFaov : public PruebaLegal {
protected:
    void trabajador(int id, const QString& cedula, const QString& nombre, const QString& apellido, int nfaov = 0,
                    int directivo = 0)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, fecha_ing, "
                           "tipocargo, cond_laboral, tipotrabajador, vendedor, instalador, cobrador, zurdo, nfaov, "
                           "directivo) values (?,?,?,?,'E',?,1,'Activo',1,0,0,0,0,?,?)"),
            {id, cedula, nombre, apellido, QDate(2019, 7, 1), nfaov, directivo});
    }
    // A June 2025 line of the concept (901 housing-fund base, 902 not).
    void linea(int trabajador, int concepto, const char* monto, int id_nomina = 1, int suc_id = 1)
    {
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio, suc_id) values (1,?,?,?,?,?,1,?,6,2025,?)"),
            {id_nomina, trabajador, concepto, QDate(2025, 6, 1), QDate(2025, 6, 15),
             *Decimal::de_sql(QString::fromLatin1(monto)), suc_id});
    }
    void liquidacion(int id, int trabajador, const QDate& egreso, const char* faov = nullptr)
    {
        sql(QStringLiteral("insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_dia, liq_sdo, liq_sdi, "
                           "liq_sin, liq_mov) values (?,?,?,0,0,0,0,'Renuncia')"),
            {id, trabajador, egreso});
        sql(QStringLiteral("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon) values "
                           "(?,'','Utilidades ART. 131 LOTTT',0,900)"),
            {id});
        if (faov)
            sql(QStringLiteral("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon) values "
                               "(?,'','Faov (1%)',0,?)"),
                {id, *Decimal::de_sql(QString::fromLatin1(faov))});
    }
    void concepto(int id, bool faov)
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes, base_faov) "
                           "values (1,?,?,'Asignación','Total',0,0,0,0,0,0,?,0,0,0,0,0,?)"),
            {QStringLiteral("C%1").arg(id), QStringLiteral("CONCEPTO %1").arg(id), id,
             faov ? c().dialecto().valor_verdadero : 0});
    }

    void preparar() override
    {
        concepto(901, true);
        concepto(902, false);
        trabajador(1, QStringLiteral("81.234.567"), QStringLiteral("José Luis"), QStringLiteral("Díaz"));
        trabajador(2, QStringLiteral("9.000.002"), QStringLiteral("Dos"), QStringLiteral("Fuera"), -1);
        trabajador(3, QStringLiteral("9.000.003"), QStringLiteral("Tres"), QStringLiteral("Directivo"), 0, -1);
        trabajador(4, QStringLiteral("9.000.004"), QStringLiteral("Cuatro"), QStringLiteral("Tipo Cero"));
        trabajador(5, QStringLiteral("9.000.005"), QStringLiteral("Cinco"), QStringLiteral("Liquidado"));
        trabajador(6, QStringLiteral("9.000.006"), QStringLiteral("Seis"), QStringLiteral("Sin Nomina"));
        trabajador(7, QStringLiteral("9.000.007"), QStringLiteral("Siete"), QStringLiteral("Sin Faov"));
        trabajador(8, QStringLiteral("9.000.008"), QStringLiteral("Ocho"), QStringLiteral("Mixto"));
        linea(1, 901, "2000");
        linea(1, 901, "345.67", 2, 2);  // another type and branch count in the base
        linea(1, 902, "999");
        linea(2, 901, "700");
        linea(3, 901, "1000");
        linea(4, 901, "400", 0);
        linea(5, 902, "300");
        linea(8, 901, "500");
        liquidacion(1, 5, QDate(2025, 6, 20), "-10");
        liquidacion(2, 6, QDate(2025, 6, 30), "-15.50");
        liquidacion(3, 7, QDate(2025, 6, 10));
        liquidacion(4, 8, QDate(2025, 6, 5), "-15.50");
        liquidacion(5, 8, QDate(2025, 7, 1), "-99");  // outside the range
    }

    // An earlier expense of 132.00 (the listing's contributions without the
    // liquidations come to 131.87 as recorded).
    void pago_anterior()
    {
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
        sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
            "values (1,'BANCO1','2025-06-30','','TR','FAOV MAYO','FONDO',0)");
        sql("insert into ren_cxp (id_mov, descripcion, monto) values (1,'PAGO',132)");
    }

    OpcionesFaov junio() const
    {
        OpcionesFaov o;
        o.desde = QDate(2025, 6, 1);
        o.hasta = QDate(2025, 6, 30);
        o.mes = 6;
        o.anio = 2025;
        o.nro_afiliacion = QStringLiteral("A-77");
        return o;
    }
};
