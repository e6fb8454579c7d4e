#include "liquidation/liquidacion_guardada.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "engine/busquedas.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/recibo_liquidacion.h"
#include "liquidation/vacaciones_vencidas.h"
#include "liquidation/hoja_liquidacion.h"

namespace {

using namespace hoja_liq;

struct Renglon {
    QString cuenta, descripcion;
    Decimal dias, monto;
    int marca = 0;
    // The salary the line showed and its block (true: the deductions);
    // none on lines stored before they were kept.
    std::optional<Decimal> salario;
    std::optional<bool> deduccion;
    // The heading of the block other than the assignments and deductions it
    // stood in (an overdue-vacation block, the comparison); empty: neither.
    QString bloque;
    // The name of the salary it showed; empty on lines stored before it.
    QString tipo_salario;
    // The run of processed payroll it settles.
    std::optional<NominaSaldada> nomina;

    bool es_deduccion() const { return deduccion ? *deduccion : monto < 0; }
    // A line of 0 shows only when its block was stored with it.
    bool se_muestra() const { return deduccion || !monto.es_cero(); }
    bool en_bloque_propio() const { return !bloque.isEmpty(); }
};

// The box each stored assignment may set, by the text its description
// contains (with case); the amount for the interest, the days for the rest.
void poner_cajas(CajasLiquidacionGuardada& c, const Renglon& r)
{
    const struct {
        const char* texto;
        std::optional<Decimal> CajasLiquidacionGuardada::*caja;
        bool monto;
    } cajas[] = {
        {"Intereses Sobre Prestaciones", &CajasLiquidacionGuardada::interes, true},
        {"Vacaciones Fraccionadas", &CajasLiquidacionGuardada::vacaciones, false},
        {"Bono Vacacional", &CajasLiquidacionGuardada::bono, false},
        {"Cesta Tickets", &CajasLiquidacionGuardada::cesta, false},
        {"Indemnización", &CajasLiquidacionGuardada::art80, false},
        {"Utilidades ART.", &CajasLiquidacionGuardada::utilidad, false},
    };
    for (const auto& k : cajas)
        if (r.descripcion.contains(QString::fromUtf8(k.texto))) {
            c.*k.caja = k.monto ? r.monto : r.dias;
            if (k.caja == &CajasLiquidacionGuardada::interes)
                c.interes_escrito = interes_escrito_a_mano(r.tipo_salario);
        }
}

// An assignment's salary: the one it showed; on a line stored without it,
// its amount over its days, none for the Literal D and interest lines and
// for 0 days.
Decimal salario_asignacion(const Renglon& r)
{
    if (r.salario)
        return *r.salario;
    const QString d = r.descripcion.trimmed();
    if (d == QStringLiteral("Prestación de Antiguedad ART. 142 LOTTT  Literal D") ||
        d == QStringLiteral("Intereses Sobre Prestaciones Sociales ART. 143 LOTTT") || r.dias.es_cero())
        return Decimal();
    return dividir(r.monto, r.dias, calculo, Redondeo::MitadPar);
}

// The name of that salary: the one stored; an amount over its days for a
// line stored without its salary.
QString tipo_salario_asignacion(const Renglon& r)
{
    return r.salario ? r.tipo_salario : tipos_salario::por_dia();
}

// Why a stored line shows 0,00, or which months its interest is, as it was
// saved: the salary's name column of a line without salary holds it.
void motivo_guardado(HojaLiquidacion& hl, const Decimal& salario, const QString& motivo)
{
    if (salario <= 0 && !motivo.isEmpty())
        hl.motivo_cero(motivo);
}

}  // namespace

Resultado<std::optional<EncabezadoLiquidacion>> leer_encabezado_liquidacion(Conexion& c, int id_liquidacion)
{
    Consulta q(c, QStringLiteral("select a.liq_id,b.id_trabajador,a.liq_egr,a.liq_mov,a.liq_dia,a.liq_sdo,"
                                 "a.liq_sdi,a.liq_sin from enc_liquidacion as a inner join trabajador as b "
                                 "on a.liq_trab=b.id_trabajador where a.liq_id=?"));
    if (!q.ejecutar({id_liquidacion}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<EncabezadoLiquidacion>();
    EncabezadoLiquidacion e;
    e.id = static_cast<int>(q.entero(0));
    e.id_trabajador = static_cast<int>(q.entero(1));
    e.egreso = q.fecha(2);
    e.motivo = q.texto(3);
    Decimal* valores[] = {&e.dias, &e.sueldo, &e.diario, &e.integral};
    for (int i = 0; i < 4; ++i) {
        const auto v = q.decimal(4 + i, 2);
        if (!v)
            return q.fallo();
        *valores[i] = *v;
    }
    return std::optional<EncabezadoLiquidacion>(e);
}

Resultado<HojaLiquidacionGuardada> ver_liquidacion(Conexion& c, const Contexto& contexto,
                                                   const EntradaLiquidacionGuardada& e, Hoja& h,
                                                   const QColor& fondo_ventana)
{
    HojaLiquidacionGuardada r;
    if (e.id_liquidacion < 1)
        return r;
    auto refusar = [&h](Fallo f) -> Resultado<HojaLiquidacionGuardada> {
        h.poner_filas(filas_encabezado);
        return f;
    };

    // Everything read first.
    const auto leido = leer_encabezado_liquidacion(c, e.id_liquidacion);
    if (!leido)
        return refusar(leido.error());
    if (!*leido)
        return refusar(Fallo::regla(QStringLiteral("La liquidación nro ") + QString::number(e.id_liquidacion) +
                                    QStringLiteral(" ya no existe")));
    const EncabezadoLiquidacion& enc = **leido;
    std::vector<Renglon> renglones;
    {
        Consulta q(c, QStringLiteral("select ren_cc,ren_des,ren_dia,ren_mon,ren_man,ren_sdo,ren_ded,ren_blq,ren_tsd,"
                                     "ren_npr,ren_nde,ren_nha from ren_liquidacion where ren_liq=? order by ren_id"));
        if (!q.ejecutar({e.id_liquidacion}))
            return refusar(q.fallo());
        while (q.siguiente()) {
            const auto dias = q.decimal(2, decimales_dias_liquidacion);
            const auto monto = q.decimal(3, 2);
            if (!dias || !monto)
                return refusar(q.fallo());
            Renglon r{q.texto(0),   q.texto(1),   *dias, *monto, static_cast<int>(q.entero(4)),
                      std::nullopt, std::nullopt, {},    {},     std::nullopt};
            if (!q.es_nulo(5)) {
                const auto salario = q.decimal(5, decimales_dias_liquidacion);
                if (!salario)
                    return refusar(q.fallo());
                r.salario = *salario;
            }
            if (!q.es_nulo(6))
                r.deduccion = q.entero(6) != 0;
            r.bloque = q.texto(7);
            r.tipo_salario = q.texto(8);
            if (!q.es_nulo(9))
                r.nomina = NominaSaldada{static_cast<int>(q.entero(9)),          q.fecha(10),   q.fecha(11),
                                         static_cast<int>(dias->parte_entera()), r.descripcion, std::nullopt};
            renglones.push_back(std::move(r));
        }
    }
    // A liquidation stored with its lines' places brings its comparison with
    // it (or had none); one stored before them takes it from the ledger.
    const bool con_puestos =
        std::any_of(renglones.begin(), renglones.end(), [](const Renglon& r) { return r.deduccion.has_value(); });
    std::optional<AcumuladoPrestaciones> ledger;
    if (!con_puestos) {
        auto leido_ledger = prestaciones_acumuladas(c, enc.id_trabajador, enc.egreso);
        if (!leido_ledger)
            return refusar(leido_ledger.error());
        ledger = *leido_ledger;
    }
    const auto cc = centro_costo_trabajador(c, enc.id_trabajador);
    if (!cc)
        return refusar(cc.error());
    registrar_auditoria(c, contexto,
                        QStringLiteral("Visualizó liquidación nro ") + QString::number(e.id_liquidacion) +
                            QStringLiteral(" del trabajador ") + e.nombre,
                        QStringLiteral("Movimientos"));

    // The grid, emptied, with the company heading.
    h.poner_filas(0);
    h.poner_filas(filas_encabezado);
    HojaLiquidacion hl(h, cc->valor_intercambio ? QVariant(*cc->valor_intercambio) : QVariant());
    encabezado_empresa(c, contexto.empresa, h, QString(), h.columnas(), fondo_ventana, false);
    // The integral salary's row as the sheet that was saved had it: hidden
    // with its 0.
    hl.encabezado_liquidacion(
        {e.nombre, e.ingreso, enc.egreso, e.cargo, enc.dias, enc.sueldo, enc.diario,
         enc.integral.es_cero() ? std::nullopt : std::optional<Decimal>(enc.integral), enc.motivo},
        tamano_titulo);
    if (ledger) {
        AcumuladoPrestaciones& a = *ledger;
        const Decimal salario_lc =
            a.prest_dias_lc > 0 ? dividir(a.prest_monto_lc, Decimal(a.prest_dias_lc), calculo, Redondeo::MitadPar)
                                : Decimal();
        if (a.prest_monto_lc > 0)
            hl.comparativo_art142(a.acum_prest_dias, a.acum_prest_monto, a.prest_dias_lc, salario_lc, a.prest_monto_lc,
                                  tipos_salario::integral_prestaciones(), e.cuenta_prestaciones, tamano_titulo);
    }

    // The blocks stored with their headings, as the sheet drew them: each
    // overdue-vacation block with its totals, the comparison.
    if (con_puestos)
        r.cajas.vencidas = 0;
    for (size_t i = 0; i < renglones.size();) {
        const QString& titulo = renglones[i].bloque;
        if (titulo.isEmpty()) {
            ++i;
            continue;
        }
        const bool vencidas = titulo != titulo_comparativo();
        if (vencidas && r.cajas.vencidas)
            ++*r.cajas.vencidas;
        hl.abrir_bloque(titulo, tamano_titulo);
        const int primera_linea = hl.fila_actual() + 1;
        Decimal asignaciones;
        // An overdue-vacation block's negative line is its FAOV, withheld
        // (drawn by the block's totals); none on one saved before.
        Decimal faov;
        std::optional<QString> cuenta_faov;
        std::vector<Decimal> comparados;  // the comparison's A and B, then C
        for (; i < renglones.size() && renglones[i].bloque == titulo; ++i) {
            const Renglon& l = renglones[i];
            if (vencidas && l.monto < 0) {
                faov -= centimos(l.monto);
                cuenta_faov = l.cuenta;
                continue;
            }
            hl.detalle_reporte(l.descripcion, l.dias, l.monto, vencidas, false, l.salario.value_or(Decimal()), l.cuenta,
                               vencidas ? l.marca : marca_informativa, l.tipo_salario);
            motivo_guardado(hl, l.salario.value_or(Decimal()), l.tipo_salario);
            asignaciones += centimos(l.monto);
            comparados.push_back(l.monto);
        }
        if (vencidas)
            totales_vacaciones_vencidas(hl, primera_linea, asignaciones, faov, cuenta_faov);
        else if (comparados.size() == 2)
            hl.nota_art142(comparados[0], comparados[1]);
    }

    // Assignments: the overdue-vacation blocks as one line, the stored ones
    // by line id (a line at 0,00 with why, as it was saved), then the other
    // lines.
    hl.abrir_bloque(titulo_asignaciones(), tamano_titulo);
    int primera = hl.fila_actual();
    hl.linea_vacaciones_vencidas();
    for (const Renglon& l : renglones) {
        if (l.en_bloque_propio() || !l.se_muestra() || l.es_deduccion())
            continue;
        hl.detalle_reporte(l.descripcion, l.dias, l.monto, true, false, salario_asignacion(l), l.cuenta, l.marca,
                           tipo_salario_asignacion(l));
        motivo_guardado(hl, salario_asignacion(l), l.salario ? l.tipo_salario : QString());
        poner_cajas(r.cajas, l);
    }
    for (const LineaLiquidacion& o : e.otras_lineas)
        if (o.monto > 0)
            hl.detalle_reporte(o.descripcion, o.dias, o.monto, true, false, salario_otra_linea(o), o.cuenta,
                               marca_otra_linea, tipos_salario::por_dia());
    r.total_asignaciones = hl.total_asignaciones();
    hl.cerrar_bloque(primera, rotulo_total_asignaciones(), r.total_asignaciones);

    // Deductions: each pays its amount.
    hl.abrir_bloque(titulo_deducciones(), tamano_titulo);
    primera = hl.fila_actual();
    auto deduccion = [&](const QString& cuenta, const QString& descripcion, const Decimal& dias, const Decimal& monto,
                         const Decimal& salario, int marca, const QString& tipo_salario) {
        hl.detalle_reporte(descripcion, dias, monto, false, false, salario, cuenta, marca, tipo_salario);
        motivo_guardado(hl, salario, tipo_salario);
        r.total_deducciones += centimos(monto);
        if (!monto.es_cero())
            hl.agregar_linea_pago(cuenta, descripcion, centimos(monto));
    };
    for (const Renglon& l : renglones)
        if (!l.en_bloque_propio() && l.se_muestra() && l.es_deduccion()) {
            deduccion(l.cuenta, l.descripcion, l.dias, l.monto, l.salario.value_or(Decimal()), l.marca, l.tipo_salario);
            if (l.nomina) {
                h.celda(col_nomina, hl.fila_actual()).texto(clave_nomina_saldada(*l.nomina));
                r.nominas_saldadas.push_back(*l.nomina);
            }
        }
    for (const LineaLiquidacion& o : e.otras_lineas)
        if (o.monto < 0)
            deduccion(o.cuenta, o.descripcion, o.dias, o.monto, Decimal(), marca_otra_linea, QString());
    hl.cerrar_bloque(primera, rotulo_total_deducciones(), r.total_deducciones);

    r.adeudo = hl.neto_a_pagar(r.neto(), tamano_titulo);
    if (const auto hecho = texto_recibo_liquidacion(hl, r.neto(), {e.empresa_razon_social, e.empresa_ciudad, e.nombre});
        !hecho)
        r.avisos.push_back(hecho.error());
    r.lineas_pago = hl.lineas_pago();
    return r;
}
