#pragma once
// What the liquidation tests share: a sheet's lines read back, and a
// company (legal days 15, 15 and 30, the rates of 2023 to 2025) with two
// workers, a payroll process (worker 7's loan and advance in it), a
// benefit ledger stored up to the egress and the calculation sheet's inputs
// for worker 7.
#include <ostream>

#include "common/formato.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "liquidation/calculo_liquidacion.h"
#include "support/resultados.h"

// One line of the sheet as it shows: description, days, salary, total,
// account, mark and the name of its salary.
struct LineaHoja {
    QString descripcion, dias, salario, total, cuenta;
    int marca = 0;
    QString tipo_salario = QString();
    bool operator==(const LineaHoja&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const LineaHoja& l)
{
    return os << '[' << l.descripcion.toStdString() << " | " << l.dias.toStdString() << " | " << l.salario.toStdString()
              << " | " << l.total.toStdString() << " | " << l.cuenta.toStdString() << " | " << l.marca << " | "
              << l.tipo_salario.toStdString() << ']';
}

inline LineaHoja linea(const Hoja& h, int f)
{
    return {h.texto(2, f), h.texto(5, f),          h.texto(6, f), h.texto(7, f),
            h.texto(9, f), h.valor(10, f).toInt(), h.texto(8, f)};
}

// The row whose description (column 2) or heading (column 1) starts so; 0
// when none.
inline int fila_de(const Hoja& h, const QString& inicio, int col = 2)
{
    for (int f = 1; f <= h.filas(); ++f)
        if (h.texto(col, f).startsWith(inicio))
            return f;
    return 0;
}

inline const QString literal_d = QStringLiteral("Prestación de Antiguedad ART. 142 LOTTT  Literal D ");

// The clerk's multiplication on every line with days and a salary but
// Literal D (its salary is the ledger's average) and the comparison's: the
// days shown times the salary shown, to the cent, is the total shown. How
// many lines were multiplied.
inline int lineas_multiplicadas(const Hoja& h)
{
    int n = 0;
    for (int f = 1; f <= h.filas(); ++f) {
        const auto dias = numero_escrito(h.texto(5, f));
        const auto salario = numero_escrito(h.texto(6, f));
        if (!dias || !salario || h.texto(2, f) == literal_d || h.valor(10, f).toInt() == -2)
            continue;
        ++n;
        EXPECT_EQ(numero_escrito(h.texto(7, f)), centimos(*dias * *salario)) << linea(h, f);
    }
    return n;
}

inline Decimal suma_pagos(const HojaCalculoLiquidacion& r)
{
    Decimal s;
    for (const LineaPago& p : r.lineas_pago)
        s += p.monto;
    return s;
}

// The net as the sheet prints it.
inline QString neto_impreso(const Hoja& h)
{
    const int f = fila_de(h, QStringLiteral("TOTAL NETO A PAGAR Bs. "), 1);
    return f ? h.texto(1, f).mid(23) : QString();
}

// Every cell's text and every row's height, to compare two drawings.
inline QStringList foto_hoja(const Hoja& x)
{
    QStringList filas;
    for (int f = 1; f <= x.filas(); ++f) {
        QStringList celdas;
        for (int col = 1; col <= x.columnas(); ++col)
            celdas << x.texto(col, f);
        filas << celdas.join(QLatin1Char('|')) + QLatin1Char('@') + QString::number(x.alto_fila(f));
    }
    return filas;
}

// The refusal of a liquidation paid by the cash expense `id_mov` of
// document number `numero` dated `fecha`, made out to `trabajador`.
inline QString liquidacion_ya_pagada(const QString& trabajador, qint64 id_mov, const QString& fecha, const char* numero)
{
    return QStringLiteral("Ya existe el pago de la liquidación de ") + trabajador +
           QStringLiteral(": el egreso Id Movimiento ") + QString::number(id_mov) + QStringLiteral(" del ") + fecha +
           QStringLiteral(" (Nro. Movimiento ") + QString::fromLatin1(numero) +
           QStringLiteral(
               ") de la cuenta CAJA_PRINCIPAL - CAJA PRINCIPAL. Para pagarlo de nuevo anule ese egreso "
               "con «Anular» en la ventana del movimiento, que se abre con doble clic en la pestaña "
               "«Pagos» de la ficha del trabajador ") +
           trabajador + QLatin1Char('.');
}

class PruebaLiquidacion : public PruebaMotor {
protected:
    // Worker 7's loan and advance concepts.
    static constexpr int prestamo_7 = 2190, anticipo_7 = 2191;
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        sql("update trabajador set sueldo=3000, fecha_ing=? where id_trabajador=7", {QDate(2023, 3, 1)});
        sql("update trabajador set sueldo=3000, fecha_ing=? where id_trabajador=8", {QDate(2025, 3, 1)});
        sql("update empresa set id_vac=null, id_bva=null, id_uti=null, id_ctt=null, cc_vac='E.VAC', cc_bva='E.BVA', "
            "cc_uti='E.UTI', cc_tic='E.TIC', cc_sso='E.SSO', cc_spf='E.SPF', cc_fao='E.FAO', cc_inc='E.INC', "
            "emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_utilidad=30");
        tasas_de(2023, 2025);
        // Worker 7's history gives Literal C its salary without June's
        // payroll: 1500 a month, 60 days at 56,6665 (3.399,99), under the
        // ledger's guarantee.
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) "
            "values (7,?,0,1500,'')",
            {QDate(2023, 3, 1)});
        proceso(20);
        concepto(20, "S", 2000, sueldo_integral);
        concepto(20, "B", 2001, sueldo_integral | prestaciones);
        // May 2025, the month before the period's end: salary 3600, and a
        // bonus that the vacation salary leaves out.
        linea_nomina(7, 20, 2000, {2025, 5, 1}, {2025, 5, 31}, 5, 2025, "3600");
        linea_nomina(7, 20, 2001, {2025, 5, 1}, {2025, 5, 31}, 5, 2025, "900");
        // What the boxes deduct, as a process of its own holds it: a loan
        // of 1000 repaid 400, and an advance of 500.
        proceso(21);
        concepto(21, "PRE", prestamo_7, prestamo);
        concepto(21, "ANT", anticipo_7, anticipo);
        linea_nomina(7, 21, prestamo_7, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, "1000");
        linea_nomina(7, 21, prestamo_7, {2024, 2, 1}, {2024, 2, 29}, 2, 2024, "-400");
        linea_nomina(7, 21, anticipo_7, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, "500");
        // The guarantee: 60 days, 3500, stored up to the egress month.
        ledger(7, 3, 2024, 30, "2000");
        ledger(7, 9, 2024, 30, "1500");
        ledger(7, 7, 2025, 0, "0");
        // Worker 8's, stored up to the egress month, credits nothing.
        ledger(8, 7, 2025, 0, "0");
    }
    void ledger(int trabajador, int mes, int anio, int dias, const char* monto)
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (?,?,?,?,?,0,0,0,0)",
            {trabajador, mes, anio, dias, *Decimal::de_sql(QString::fromLatin1(monto))});
    }
    void literal_c(int dias, const char* monto)
    {
        sql("update trab_intereses set ti_diaslc=?, ti_montolc=? where ti_id_trabajador=7",
            {dias, *Decimal::de_sql(QString::fromLatin1(monto))});
    }

    // Worker 7, hired 01/03/2023, leaving 10/07/2025 by his own resignation;
    // last regular payroll ending 15/06/2025.
    static EntradaHojaLiquidacion entrada()
    {
        EntradaHojaLiquidacion e;
        e.motivo = 1;
        e.texto_motivo = QStringLiteral("Por Renuncia Trabajador");
        e.codigo = QStringLiteral("7");
        e.nombre = QStringLiteral("Nombre7 Apellido7 V 7000");
        e.ingreso = QDate(2023, 3, 1);
        e.egreso = QDate(2025, 7, 10);
        e.sueldo = QStringLiteral("3.000,00");
        e.dias_vacaciones = QStringLiteral("5,67");
        e.dias_bono = QStringLiteral("5,67");
        e.dias_utilidad = QStringLiteral("10");
        e.interes = QStringLiteral("150,25");
        e.dias_art80 = QStringLiteral("30");
        e.dias_cesta = QStringLiteral("10");
        e.vacaciones_vencidas = QStringLiteral("0");
        e.anticipos = QStringLiteral("500,00");
        e.prestamos = QStringLiteral("1.000,00");
        e.abonos = QStringLiteral("-400,00");
        e.indemnizacion = true;
        e.faov = true;
        e.salario_integral = false;
        e.sueldo_ficha = 3000_d;
        e.fecha_ultima_nomina = QDate(2025, 6, 15);
        e.dias_adicionales = 2_d;
        e.anios_servicio = 2;
        e.cargo = QStringLiteral("ANALISTA");
        e.cuenta_prestaciones = QStringLiteral("C.PSO");
        e.cuenta_anticipos = QStringLiteral("C.ANT");
        e.cuenta_prestamos = QStringLiteral("C.PRE");
        e.otras_lineas = {{QStringLiteral("X1"), QStringLiteral("Bono Especial"), 2_d, 100_d},
                          {QStringLiteral("X2"), QStringLiteral("Descuento Uniforme"), 0_d, -50.57_d}};
        e.empresa_monto_cesta = 20_d;
        e.empresa_razon_social = QStringLiteral("Comercial Tazvel, C.A.");
        e.empresa_ciudad = QStringLiteral("Caracas");
        return e;
    }

    // The payment lines add up to the printed net, exactly.
    static void pagos_igual_neto(const Hoja& h, const HojaCalculoLiquidacion& r)
    {
        EXPECT_EQ(suma_pagos(r), r.neto());
        EXPECT_EQ(formatear_monto(suma_pagos(r)), neto_impreso(h));
        for (const LineaPago& p : r.lineas_pago)
            EXPECT_FALSE(p.monto.es_cero()) << p.descripcion.toStdString();
    }
};
