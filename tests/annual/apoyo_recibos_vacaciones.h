#pragma once
// Fixtures of the receipt tests: a vacation process and a profit-sharing
// process with their concepts, workers with a position, a bank and an
// account, their vacation rows and the runs' pre-payroll lines.
#include <QDate>

#include "annual/recibos_vacaciones.h"
#include "hoja/hoja.h"
#include "payroll/apoyo_corrida_prenomina.h"

class PruebaRecibosVac : public PruebaCorridaPrenomina {
protected:
    static constexpr int proceso_vac = 30;
    static constexpr int proceso_util = 40;
    static QDate inicio_vac() { return QDate(2023, 8, 1); }
    static QDate pago_util() { return QDate(2024, 12, 15); }

    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        proceso(proceso_vac);
        proceso(proceso_util);
        sql("update trab_tipo_nomina set utilidad=? where id_tipo_nomina=?",
            {c().dialecto().valor_verdadero, proceso_util});
        for (const int p : {proceso_vac, proceso_util}) {
            concepto(p, QStringLiteral("A01"), p * 100 + 1, 0, 1);
            concepto(p, QStringLiteral("A02"), p * 100 + 2, 0, 2);
            concepto(p, QStringLiteral("D01"), p * 100 + 3, deduccion, 1);
            concepto(p, QStringLiteral("E01"), p * 100 + 4, aportes, 3);
        }
        sql("insert into dpto (dpt_id, dpt_des) values (50,'Ventas'),(51,'Planta')");
        sql("insert into trab_cargos (id_cargo, descripcion) values (7,'Analista')");
        sql("insert into bancos (id_banco, descripcion) values (90,'Banco Uno')");
    }

    // A worker of department 50 with a position, an account and a bank.
    void empleado(int id, int dpto = 50)
    {
        trabajador(id, 1, dpto);
        sql("update trabajador set tipocargo=7, nro_cb='0102-1', id_banco=90, sueldo=3000, islr=2 "
            "where id_trabajador=?",
            {id});
    }

    // His vacation row starting on `inicio`.
    void vacacion(int id, const QDate& inicio = inicio_vac(), const char* periodo = "2022-2023")
    {
        sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_fin,tv_fecha_regreso,tv_periodo,"
            "tv_sueldo,tv_bono,tv_diario) values (?,?,?,?,?,2500,500,80)",
            {id, inicio, inicio.addDays(14), inicio.addDays(15), QString::fromLatin1(periodo)});
    }

    // The vacation run's lines of the worker: 1000 for 15 days, 500 for 5,
    // -40, and an employer contribution that never shows.
    void lineas_vacacion(int id, const QDate& inicio = inicio_vac())
    {
        linea_pre(id, 1, proceso_vac * 100 + 1, "1000", {}, proceso_vac, inicio, inicio, "15");
        linea_pre(id, 1, proceso_vac * 100 + 2, "500", {}, proceso_vac, inicio, inicio, "5");
        linea_pre(id, 1, proceso_vac * 100 + 3, "-40", {}, proceso_vac, inicio, inicio);
        linea_pre(id, 1, proceso_vac * 100 + 4, "77", {}, proceso_vac, inicio, inicio);
    }

    // A worker with his vacation row and the vacation run's lines.
    void con_vacaciones(int id)
    {
        empleado(id);
        vacacion(id);
        lineas_vacacion(id);
    }

    void linea_util(int id, const char* monto, int concepto = 1, int tipo = 1)
    {
        linea_pre(id, tipo, proceso_util * 100 + concepto, monto, {}, proceso_util, pago_util(), pago_util());
    }

    static EntradaRecibosVac entrada_vac()
    {
        EntradaRecibosVac e;
        e.seleccion.modo_recibo = 1;
        e.seleccion.id_proceso = proceso_vac;
        e.seleccion.desde = inicio_vac();
        e.seleccion.hasta = inicio_vac();
        e.empresa.empresa_rif = QStringLiteral("J-123 ");
        e.empresa.empresa_razon_social = QStringLiteral(" EMPRESA DE PRUEBA");
        e.empresa.empresa_direccion = QStringLiteral("AV. PRINCIPAL");
        e.empresa.empresa_ciudad = QStringLiteral("Caracas");
        e.hoy = QDate(2025, 1, 10);
        return e;
    }

    static EntradaRecibosVac entrada_util()
    {
        EntradaRecibosVac e = entrada_vac();
        e.seleccion.modo_recibo = 0;
        e.seleccion.id_proceso = proceso_util;
        e.seleccion.desde = pago_util();
        e.seleccion.hasta = pago_util();
        return e;
    }

    // The first row at or after `desde` whose cell in `col` reads `texto`;
    // 0 when none does.
    static int fila_con(const Hoja& h, int col, const QString& texto, int desde = 1)
    {
        for (int r = desde; r <= h.filas(); ++r) {
            if (h.texto(col, r) == texto)
                return r;
        }
        return 0;
    }
};
