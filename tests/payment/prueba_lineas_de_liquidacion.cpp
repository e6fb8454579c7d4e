// A saved liquidation's loan deduction stands among the processed lines as
// the loans record it (loans/prestamos_liquidados.h: the loan's concept and
// process, dated on the egress, id_liq), but it is the liquidation's: no
// payroll pays or nets it. Worker 1, whose fortnight of process 10 nets
// 1.800,00, left on 10/01/2024 and his liquidation took 600,00 of his loan
// of process 12 (the loans'); that day the loans' run lent worker 2 300,00.
#include <QDate>
#include <map>

#include "apoyo_archivo_banco.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "payroll/historial_nomina.h"
#include "payroll/recibos_nomina.h"
#include "payroll/total_pagado.h"
#include "treasury/periodos_sin_pagar.h"

namespace {

const QDate egreso(2024, 1, 10);
constexpr int prestamos = 12;  // the loans' process
constexpr int concepto_prestamo = 9120;

// "worker:sum ..." by worker id.
QString por_trabajador(const std::map<qint64, Decimal>& sumas)
{
    QStringList r;
    for (const auto& [id, suma] : sumas)
        r << QStringLiteral("%1:%2").arg(id).arg(suma.texto_sql());
    return r.join(QLatin1Char(' '));
}

class LineasDeLiquidacion : public PruebaArchivoBanco {
protected:
    void preparar() override
    {
        archivo_de_prueba();
        dos_cobros();
        proceso(prestamos);
        sql("update trab_tipo_nomina set prestamo=? where id_tipo_nomina=?",
            {c().dialecto().valor_verdadero, prestamos});
        concepto(prestamos, QStringLiteral("L01"), concepto_prestamo, prestamo);
        linea_procesada(2, 1, concepto_prestamo, "300", "1", prestamos, egreso, egreso);
        liquidacion_ = linea_procesada(1, 1, concepto_prestamo, "-600", "1", prestamos, egreso, egreso);
        sql("update trab_nomina set id_liq=5, id_prestamo=? where id_principal=?", {concepto_prestamo, liquidacion_});
    }
    bool liquidacion_sin_pagar()
    {
        return valor_unico(c(), "select count(*) from trab_nomina where id_liq=5 and fecha_pago is null").toInt() == 1;
    }
    int liquidacion_ = 0;
};
TAZVEL_AMBOS_TIPOS(LineasDeLiquidacion);

// The payment by line and by "Resumen", of every process and of the loans',
// over the fortnight, the run's net, the bank file of the loans' run of the
// egress, its receipts and the payment from worker 1's payroll history:
// none takes the liquidation's line, and his fortnight is paid what its
// lines sum. The periods still to pay are those of the payroll.
TEST_P(LineasDeLiquidacion, NingunaNominaPagaLoQueDescontoLaLiquidacion)
{
    const struct {
        int proceso;
        const char* cobros;
        Decimal total;
    } casos[] = {{0, "1:1800 2:1600.25", 3400.25_d}, {prestamos, "2:300", 300_d}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.proceso);
        OpcionesListadoPago o;
        o.corrida = {k.proceso, 0, desde_prueba(), hasta_prueba()};
        for (const bool resumen : {false, true}) {
            SCOPED_TRACE(resumen ? "Resumen" : "por línea");
            const ListadoPagos l = resumen ? listar_pagos_cuenta(c(), o) : listar_pagos_trabajador(c(), o);
            ASSERT_TRUE(l.estado) << mensaje_de(l.estado);
            std::map<qint64, Decimal> cobros;
            for (const FilaPago& f : l.filas)
                for (const LineaListada& x : f.lineas) {
                    EXPECT_NE(x.id, liquidacion_);
                    cobros[x.id_trabajador] += x.monto;
                }
            EXPECT_EQ(por_trabajador(cobros), QString::fromLatin1(k.cobros));
            EXPECT_TRUE(l.sin_cobro.empty());
            EXPECT_EQ(l.total, k.total);
        }
        FiltroTotalPagado dentro;
        dentro.dentro_del_periodo = true;
        EXPECT_EQ(leido(total_pagado_periodo(c(), QStringLiteral("trab_nomina"), o.corrida, dentro)), k.total);
    }

    SeleccionArchivoBanco s;
    s.corrida = {prestamos, 0, egreso, egreso};
    std::map<qint64, Decimal> abonos;
    for (const FilaNeto& f : leido(leer_filas_neto(c(), s, CuentasFilas::Todas)))
        abonos[f.id_trabajador] += f.total;
    EXPECT_EQ(por_trabajador(abonos), QStringLiteral("2:300"));
    EXPECT_EQ(leido(total_pagado_periodo(c(), QStringLiteral("trab_nomina"), s.corrida)), 300_d);

    SeleccionRecibos recibos;
    recibos.id_proceso = prestamos;
    recibos.desde = desde_prueba();
    recibos.hasta = hasta_prueba();
    std::map<qint64, Decimal> netos;
    for (const ReciboTrabajador& r : leido(leer_recibos(c(), recibos, FormaRecibos::Hoja, {})))
        for (const LineaRecibo& x : r.lineas)
            netos[x.id_trabajador] += x.monto;
    EXPECT_EQ(por_trabajador(netos), QStringLiteral("2:300"));

    const std::vector<NominaHistorial> nominas{{10, QStringLiteral("PROCESO 10"), desde_prueba(), hasta_prueba()},
                                               {prestamos, QStringLiteral("PROCESO 12"), egreso, egreso}};
    const SolicitudMovimiento pago = leido(solicitud_pago_historial(c(), 1, nominas));
    EXPECT_EQ(total_lineas_pago(pago.lineas), 1800_d);
    ASSERT_TRUE(marcar_pago_historial(c(), 1, nominas, 77, QDate(2024, 1, 16)));
    EXPECT_TRUE(liquidacion_sin_pagar());

    // Worker 2's loan paid: the loans' process has nothing left to pay.
    sql("update trab_nomina set fecha_pago=? where id_trabajador=2 and id_proceso=?", {QDate(2024, 1, 16), prestamos});
    ListaEnMemoria periodos;
    llenar_combo_periodos(c(), prestamos, periodos);
    EXPECT_EQ(periodos.cantidad(), 0) << periodos.textos().join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(liquidacion_sin_pagar());
}

}  // namespace
