// A liquidation from the screen values to the payment, for José of a new
// company with three workers (Pedro, María, José): the sheet line by line,
// the guarantee against Literal C, the profit sharing of the fiscal year,
// the saved liquidation reopened as it was (its overdue-vacation block, its
// comparison and its reason), and the worker left liquidated by the payment.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "bd/conexion.h"
#include "hoja/hoja_pintura.h"
#include "hoja/impresion.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/consultas_liquidation.h"
#include "support/herramientas.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/liquidacion_guardada.h"
#include "liquidation/pago_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/registro_egreso.h"

namespace {

constexpr int pedro = 31, maria = 32, jose = 33;
const QDate egreso(2026, 11, 30);

class LiquidacionCompleta : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        const struct {
            int id;
            const char *nombre, *apellido, *sueldo;
            QDate ingreso;
        } trabajadores[] = {{pedro, "Pedro", "Pérez", "300000", {2019, 1, 10}},
                            {maria, "María", "Gómez", "180000", {2022, 6, 1}},
                            {jose, "José", "Rodríguez", "130000", {2025, 3, 15}}};
        for (const auto& t : trabajadores) {
            trabajador(t.id);
            sql("update trabajador set nombre=?, apellido=?, sueldo=?, fecha_ing=?, venezolano='V' "
                "where id_trabajador=?",
                {QString::fromUtf8(t.nombre), QString::fromUtf8(t.apellido),
                 *Decimal::de_sql(QString::fromLatin1(t.sueldo)), t.ingreso, t.id});
        }
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_utilidad=30, id_vac=null, id_bva=null, "
            "id_uti=null, "
            "id_ctt=null");
        proceso(20);
        concepto(20, "S", 2000, sueldo_integral);
        // His salary posted for October and November 2026.
        for (int mes : {10, 11})
            linea_nomina(jose, 20, 2000, {2026, mes, 1}, QDate(2026, mes, 1).addMonths(1).addDays(-1), mes, 2026,
                         "130000");
        // The profit-sharing factor of October's rates (30 / 360).
        sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, tasa_utilidad) values "
            "(2026, 10, 0, 0.08333)");
        // His ledger, stored up to November 2026: 107 days, 73.308,16, no
        // Literal C.
        const struct {
            int mes, anio, dias;
            const char* monto;
        } libro[] = {
            {8, 2025, 30, "20000"}, {2, 2026, 30, "20000"}, {8, 2026, 30, "20000"}, {11, 2026, 17, "13308.16"}};
        for (const auto& m : libro)
            sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
                "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (?,?,?,?,?,0,0,0,0)",
                {jose, m.mes, m.anio, m.dias, *Decimal::de_sql(QString::fromLatin1(m.monto))});
    }

    // The sheet's inputs as the window fills them for José leaving on
    // 30/11/2026 by his own resignation, January the first month of the
    // fiscal year.
    EntradaHojaLiquidacion entrada_jose()
    {
        const auto t = leido(leer_trabajador_liquidacion(c(), jose, egreso, false));
        EXPECT_TRUE(t);
        EntradaDatosLiquidacion ed;
        ed.ingreso = t->fecha_ingreso;
        ed.egreso = egreso;
        ed.dias_vac_ley = 15;
        ed.dias_bono_ley = 15;
        ed.mes_fiscal = 1;
        ed.utilidad = 30;
        ed.dias_utilidad_tipo = t->dias_utilidad_tipo;
        const DatosLiquidacion d = leido(calcular_datos_liquidacion(ed));
        const FigurasLiquidacion f = leido(leer_figuras_liquidacion(c(), jose, egreso, egreso));
        EntradaHojaLiquidacion e;
        e.motivo = 2;
        e.texto_motivo = QStringLiteral("Por Renuncia Voluntaria");
        e.codigo = QString::number(jose);
        e.nombre = t->nombre;
        e.ingreso = t->fecha_ingreso;
        e.egreso = egreso;
        e.sueldo = formatear_monto(t->sueldo_base);
        e.dias_vacaciones = formatear_monto(d.dias_vacaciones);
        e.dias_bono = formatear_monto(d.dias_bono);
        e.dias_utilidad = d.dias_utilidad.texto();
        e.dias_art80 = QStringLiteral("0,00");
        e.dias_cesta = QString::number(d.dias_cesta);
        e.vacaciones_vencidas = QString::number(d.vacaciones_vencidas);
        e.anticipos = formatear_monto(f.anticipos);
        e.prestamos = formatear_monto(f.prestamos);
        e.abonos = formatear_monto(f.abonos);
        e.incluir_vencidas = true;
        e.sueldo_ficha = t->sueldo_ficha;
        e.fecha_ultima_nomina = egreso;
        e.dias_adicionales = d.dias_adicionales;
        e.anios_servicio = d.servicio.anios;
        e.cuenta_prestaciones = QStringLiteral("C.PSO");
        e.empresa_razon_social = QStringLiteral("SIERRA");
        e.empresa_ciudad = QStringLiteral("Caracas");
        return e;
    }
    // What the window hands to reopen the saved liquidation `id` of the
    // sheet's inputs.
    static EntradaLiquidacionGuardada guardada(const EntradaHojaLiquidacion& e, int id)
    {
        EntradaLiquidacionGuardada g;
        g.id_liquidacion = id;
        g.nombre = e.nombre;
        g.ingreso = e.ingreso;
        g.cuenta_prestaciones = e.cuenta_prestaciones;
        g.empresa_razon_social = e.empresa_razon_social;
        g.empresa_ciudad = e.empresa_ciudad;
        return g;
    }
    // The sheet as the preview prints it: the PDF's non-empty rows, their
    // blanks folded.
    static QStringList en_papel(Hoja& h)
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("liquidacion.pdf"));
        configurar_impresion(h);
        EXPECT_TRUE(exportar_pdf(h, ruta));
        const auto paginas = paginas_pdf(ruta);
        EXPECT_TRUE(paginas);
        QStringList filas;
        for (const QString& f : paginas.value_or(QStringList()).join(QLatin1Char('\n')).split(QLatin1Char('\n')))
            if (!f.trimmed().isEmpty())
                filas << f.simplified();
        return filas;
    }
    QString condicion(int id)
    {
        return valor_unico(c(), QStringLiteral("select cond_laboral from trabajador where id_trabajador=?"), {id})
            .toString();
    }
    QDate fecha_egreso(int id)
    {
        Consulta q(c(), QStringLiteral("select fecha_egr from trabajador where id_trabajador=?"));
        EXPECT_TRUE(q.ejecutar({id}) && q.siguiente());
        return q.es_nulo(0) ? QDate() : q.fecha(0);
    }
};
TAZVEL_AMBOS_TIPOS(LiquidacionCompleta);

TEST_P(LiquidacionCompleta, JoseDeLaHojaAlPago)
{
    const EntradaHojaLiquidacion e = entrada_jose();
    // The screen values: 16 days over 12 for 8 months, 30 days of profit
    // sharing for the 11 months of 2026, one overdue period.
    EXPECT_EQ(e.sueldo, QStringLiteral("130.000,00"));
    EXPECT_EQ(e.dias_vacaciones, QStringLiteral("10,67"));
    EXPECT_EQ(e.dias_bono, QStringLiteral("10,67"));
    EXPECT_EQ(e.dias_utilidad, QStringLiteral("27,5"));
    EXPECT_EQ(e.vacaciones_vencidas, QStringLiteral("1"));

    Hoja viva;
    const auto r = verReporte(c(), contexto_de(sesion()), e, viva, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_TRUE(r->avisos.empty());

    // The guarantee of the ledger (107 days, 73.308,16) against Literal C
    // computed at the egress: 1 year and 8 months are 2 years, 60 days, at
    // 4.333,33 + 4.333,33 x 0,08333 + 4.333,33 x 17 / 360 = 4.899,06 a day.
    EXPECT_EQ(r->tipo_salario_lc, QStringLiteral("Integral Prestaciones"));  // October's payroll
    EXPECT_EQ(r->prest_dias_lc, 60);
    EXPECT_EQ(formatear_monto(r->prest_salario_lc), QStringLiteral("4.899,06"));
    const int c142 = fila_de(viva, QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'"), 1);
    ASSERT_GT(c142, 0);
    EXPECT_EQ(linea(viva, c142 + 3),
              (LineaHoja{"GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''A Y B'' ", "107,00", "685,12",
                         "73.308,16", "C.PSO", -2, "Promedio Integral del Libro"}));
    EXPECT_EQ(linea(viva, c142 + 4), (LineaHoja{"GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''C''", "60,00",
                                                "4.899,06", "293.943,60", "C.PSO", -2, "Integral Prestaciones"}));
    EXPECT_EQ(viva.texto(7, 11), QStringLiteral("107,00"));  // the ledger's days

    // Each line: days, daily salary and amount in their own columns, and
    // which salary that is.
    const int a = fila_de(viva, literal_d);
    const LineaHoja asignaciones[] = {
        // Literal C is the greater: its days at its daily integral salary.
        {literal_d, "60,00", "4.899,06", "293.943,60", "C.PSO", 0, "Integral Prestaciones"},
        // A line that pays 0,00 says why.
        {"Intereses Sobre Prestaciones Sociales ART. 143 LOTTT", "0,00", "", "0,00", "C.PSO", 0,
         "Sin intereses en el libro hasta 11/2026"},
        {"Vacaciones Fraccionadas ART. 196 LOTTT ", "10,67", "4.333,33", "46.236,63", "", 0, "Salario Diario"},
        {"Bono Vacacional Fraccionados ", "10,67", "4.333,33", "46.236,63", "", 0, "Salario Diario"},
        // 27,5 days at the daily salary with the bonus aliquot,
        // 4.333,33 x (1 + 31 / 360).
        {"Utilidades ART. 131 LOTTT", "27,50", "4.706,48", "129.428,20", "", 0, "Diario con Alíc. Bono"},
        {"Total Cesta Tickets", "30,00", "", "0,00", "", 0, "«Hora Cesta Tickets:» de la empresa en 0"},
    };
    for (int i = 0; i < static_cast<int>(std::size(asignaciones)); ++i)
        EXPECT_EQ(linea(viva, a + i), asignaciones[i]) << i;
    for (int f = a; f < a + static_cast<int>(std::size(asignaciones)); ++f) {
        EXPECT_EQ(viva.ver(5, f).tipo, TipoCelda::Numero) << f;
        EXPECT_EQ(viva.ver(7, f).tipo, TipoCelda::Numero) << f;
    }
    // Every line of days times a salary is the days times the salary shown.
    EXPECT_GE(lineas_multiplicadas(viva), 9);

    // The overdue vacations of his first year, before the comparison.
    const int b = fila_de(viva, QStringLiteral("VACACIONES VENCIDAS 30/11/2026 Al "), 1);
    ASSERT_GT(b, 0);
    EXPECT_LT(b, c142);
    EXPECT_EQ(linea(viva, b + 3),
              (LineaHoja{"Días de Vacaciones", "15,00", "4.333,33", "64.999,95", "", 0, "Salario Diario"}));
    const int total_bloque = fila_de(viva, QStringLiteral("Total Asignaciones"));
    const Decimal bloque = *viva.decimal(7, total_bloque);
    // Its FAOV, 0,5 %, is withheld: the block adds its "Total Vacaciones".
    EXPECT_EQ(viva.texto(7, total_bloque + 1), QStringLiteral("-") + formatear_monto(bloque * 0.005_d));
    EXPECT_EQ(*viva.decimal(7, total_bloque + 3), bloque - centimos(bloque * 0.005_d));
    Decimal pagos;
    for (const LineaPago& p : r->lineas_pago)
        pagos += p.monto;
    EXPECT_EQ(pagos, r->neto());
    EXPECT_EQ(formatear_monto(r->neto()), neto_impreso(viva));

    // Saved, then reopened: exactly what was saved, block, comparison and
    // reason included; so also through the ledger's hand-over, which finds
    // it by worker and date.
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, e.codigo, egreso, e.nombre}, viva));
    EXPECT_EQ(leido(liquidacion_guardada_de(c(), jose, egreso)), id);
    EXPECT_EQ(leido(liquidacion_guardada_de(c(), jose, egreso.addDays(-1))), 0);
    const EntradaLiquidacionGuardada g = guardada(e, id);
    Hoja reabierta;
    const auto gr = ver_liquidacion(c(), contexto_de(sesion()), g, reabierta, QColor());
    ASSERT_TRUE(gr) << mensaje_de(gr).toStdString();
    EXPECT_EQ(foto_hoja(reabierta), foto_hoja(viva));
    EXPECT_EQ(reabierta.texto(6, 15), QStringLiteral("Por Renuncia Voluntaria"));
    EXPECT_EQ(gr->neto(), r->neto());
    ASSERT_EQ(gr->lineas_pago.size(), r->lineas_pago.size());
    for (size_t i = 0; i < r->lineas_pago.size(); ++i)
        EXPECT_EQ(gr->lineas_pago[i].monto, r->lineas_pago[i].monto) << i;
    // The ledger changed afterwards: the saved liquidation does not.
    sql("update trab_intereses set ti_prestaciones=0 where ti_id_trabajador=?", {jose});
    Hoja otra;
    ASSERT_TRUE(ver_liquidacion(c(), contexto_de(sesion()), g, otra, QColor()));
    EXPECT_EQ(foto_hoja(otra), foto_hoja(viva));

    // Paid: José leaves liquidated on his egress date; the others stay.
    EXPECT_EQ(condicion(jose), QStringLiteral("Activo"));
    const auto pago = leido(preparar_pago_liquidacion(c(), e.codigo, gr->lineas_pago, egreso));
    ModeloMovimiento m = nuevo_movimiento(c(), pago.solicitud);
    m.banco = QStringLiteral("CAJA_PRINCIPAL");
    m.forma_pago = QStringLiteral("EF");
    m.numero = QStringLiteral("1");
    m.fecha = egreso;
    m.tipo_beneficiario = 2;
    m.codigo_beneficiario = e.codigo;
    m.concepto = QStringLiteral("LIQUIDACION");
    EXPECT_EQ(m.total(), r->neto());
    const auto registrado = registrar_egreso(c(), contexto_de(sesion()), m, pago.solicitud.al_registrar);
    ASSERT_TRUE(registrado) << mensaje_de(registrado).toStdString();
    EXPECT_EQ(condicion(jose), QStringLiteral("Liquidado"));
    EXPECT_EQ(fecha_egreso(jose), egreso);
    // The word the window gives once the movement is recorded.
    EXPECT_EQ(leido(aviso_liquidacion_pagada(c(), registrado->id_mov)),
              QStringLiteral("Se pagó la liquidación de Rodríguez José con el movimiento ") +
                  QString::number(registrado->id_mov) +
                  QStringLiteral(" del 30/11/2026 (CAJA PRINCIPAL); el trabajador queda Liquidado con fecha de "
                                 "egreso 30/11/2026."));
    for (int otro : {pedro, maria}) {
        EXPECT_EQ(condicion(otro), QStringLiteral("Activo"));
        EXPECT_EQ(fecha_egreso(otro), QDate());
    }
    // Paid once: "Liquidar" again, from the saved liquidation, is refused
    // naming the movement as its window shows it, and where to annul it;
    // nothing is written.
    const auto pagada_por = [](qint64 id_mov, const char* numero) {
        return liquidacion_ya_pagada(QStringLiteral("Rodríguez José"), id_mov, QStringLiteral("30/11/2026"), numero);
    };
    const QString pagada = pagada_por(registrado->id_mov, "1");
    const int egresos = contar_filas(c(), QStringLiteral("select count(*) from enc_cxp"));
    const auto rechazada = preparar_pago_liquidacion(c(), e.codigo, gr->lineas_pago, egreso);
    EXPECT_EQ(mensaje_de(rechazada), pagada);
    // It carries the movement, for the window to offer opening it.
    ASSERT_FALSE(rechazada);
    EXPECT_EQ(rechazada.error().id_movimiento(), registrado->id_mov);
    // Another egress date of the same employment is the same liquidation.
    EXPECT_EQ(mensaje_de(preparar_pago_liquidacion(c(), e.codigo, gr->lineas_pago, egreso.addDays(1))), pagada);
    EXPECT_EQ(contar_filas(c(), QStringLiteral("select count(*) from enc_cxp")), egresos);
    EXPECT_EQ(condicion(jose), QStringLiteral("Liquidado"));

    // The payment annulled: José back to his condition and no leaving date,
    // and the liquidation payable again, once.
    registrar_consultas_liquidation();
    sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
    PreguntasAnulacion si;
    si.confirmar = [](const QString&) {
        return true;
    };
    const auto anulado =
        anular_movimiento(c(), contexto_de(sesion()), {LadoMovimiento::Egreso, registrado->id_mov, egreso, {}, {}}, si);
    ASSERT_TRUE(anulado) << mensaje_de(anulado).toStdString();
    EXPECT_EQ(condicion(jose), QStringLiteral("Activo"));
    EXPECT_EQ(fecha_egreso(jose), QDate());
    const auto otra_vez = leido(preparar_pago_liquidacion(c(), e.codigo, gr->lineas_pago, egreso));
    ModeloMovimiento m2 = nuevo_movimiento(c(), otra_vez.solicitud);
    m2.banco = m.banco;
    m2.forma_pago = m.forma_pago;
    m2.numero = QStringLiteral("2");
    m2.fecha = egreso;
    m2.tipo_beneficiario = 2;
    m2.codigo_beneficiario = e.codigo;
    m2.concepto = m.concepto;
    const auto segundo = registrar_egreso(c(), contexto_de(sesion()), m2, otra_vez.solicitud.al_registrar);
    ASSERT_TRUE(segundo) << mensaje_de(segundo).toStdString();
    EXPECT_EQ(condicion(jose), QStringLiteral("Liquidado"));
    EXPECT_EQ(fecha_egreso(jose), egreso);
    EXPECT_EQ(mensaje_de(preparar_pago_liquidacion(c(), e.codigo, gr->lineas_pago, egreso)),
              pagada_por(segundo->id_mov, "2"));

    // The confirmation names the account by its kind (a cash account is no
    // bank) and writes the total as amounts show.
    EXPECT_TRUE(resumen_movimiento(m, QStringLiteral("CAJA PRINCIPAL"), true)
                    .startsWith(QStringLiteral("¿Confirma el egreso de la caja CAJA PRINCIPAL\r")));
    EXPECT_TRUE(resumen_movimiento(m, QStringLiteral("UNO"), false)
                    .startsWith(QStringLiteral("¿Confirma el egreso del banco UNO\r")));
    EXPECT_TRUE(
        resumen_movimiento(m, QString(), true)
            .contains(QStringLiteral("\rPor un total de ") + formatear_monto(r->neto()) + QStringLiteral("\r")));
}

TEST_P(LiquidacionCompleta, CadaLineaDiceElSalarioQueLaPaga)
{
    // The header's "Salario Diario" is his 130.000 over 30; the lines paid
    // with another salary name it, whether "Salario Integral en
    // Liquidación" is ticked or not (it changes only the integral salary of
    // the Art. 80 indemnity): with profit-sharing days (27,5) the fractions
    // take October's salary over 30, never below the header's, and the
    // profit sharing the daily salary with the bonus aliquot, 4.333,33 x
    // (360 + 30 + 1) / 360; with a rate per day (30 / 360) the fractions
    // take that salary (10,67 x 4.706,48 = 50.218,14) and the rate the
    // three months' integral salary (October and November, 260.000).
    const QString diario = QStringLiteral("Salario Diario");
    const QString con_bono = QStringLiteral("Diario con Alíc. Bono");
    struct Caso {
        const char* utilidad;
        bool integral;
        LineaHoja vacaciones, utilidades;
    } casos[] = {
        {"27,5",
         false,
         {"", "10,67", "4.333,33", "46.236,63", "", 0, diario},
         {"", "27,50", "4.706,48", "129.428,20", "", 0, con_bono}},
        {"27,5",
         true,
         {"", "10,67", "4.333,33", "46.236,63", "", 0, diario},
         {"", "27,50", "4.706,48", "129.428,20", "", 0, con_bono}},
        {"0,08333",
         false,
         {"", "10,67", "4.706,48", "50.218,14", "", 0, con_bono},
         {"", "0,08333", "260.000,00", "21.665,80", "", 0, "Integral del Trimestre"}},
        {"0,08333",
         true,
         {"", "10,67", "4.706,48", "50.218,14", "", 0, con_bono},
         {"", "0,08333", "260.000,00", "21.665,80", "", 0, "Integral del Trimestre"}},
    };
    for (Caso& k : casos) {
        SCOPED_TRACE(std::string(k.utilidad) + (k.integral ? " integral" : ""));
        EntradaHojaLiquidacion e = entrada_jose();
        e.dias_utilidad = QString::fromLatin1(k.utilidad);
        e.salario_integral = k.integral;
        e.incluir_vencidas = false;
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        EXPECT_EQ(h.texto(2, 13), diario);
        EXPECT_EQ(h.texto(7, 13), QStringLiteral("4.333,33"));
        k.vacaciones.descripcion = QStringLiteral("Vacaciones Fraccionadas ART. 196 LOTTT ");
        k.utilidades.descripcion = QStringLiteral("Utilidades ART. 131 LOTTT");
        const int v = fila_de(h, k.vacaciones.descripcion);
        EXPECT_EQ(linea(h, v), k.vacaciones);
        EXPECT_EQ(linea(h, v + 1).tipo_salario, k.vacaciones.tipo_salario);
        EXPECT_EQ(linea(h, fila_de(h, k.utilidades.descripcion)), k.utilidades);
        // A line named as the header shows the header's figure.
        for (int f = v; f < fila_de(h, QStringLiteral("Total Asignaciones")); ++f) {
            if (h.texto(8, f) == diario) {
                EXPECT_EQ(h.texto(6, f), h.texto(7, 13)) << f;
            }
        }
        // Saved and reopened, each line still says it.
        const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, e.codigo, egreso, e.nombre}, h));
        const EntradaLiquidacionGuardada g = guardada(e, id);
        Hoja reabierta;
        ASSERT_TRUE(ver_liquidacion(c(), contexto_de(sesion()), g, reabierta, QColor()));
        EXPECT_EQ(foto_hoja(reabierta), foto_hoja(h));
    }
}

TEST_P(LiquidacionCompleta, LasVacacionesVencidasSePaganSiSeIncluyen)
{
    // One overdue period: the question says what its answer does to the
    // liquidation; Yes pays the block (15 + 15 days and the 4 rest days of
    // the enjoyment at 4.333,33), No leaves it out of the net.
    EntradaHojaLiquidacion e = entrada_jose();
    ASSERT_TRUE(pregunta_vacaciones_vencidas(e));
    EXPECT_EQ(texto_pregunta_vencidas(e),
              QStringLiteral("El trabajador tiene vacaciones vencidas (1 período). ¿Desea incluirlas en la "
                             "liquidación? Si responde No, no se le pagan en ella."));
    e.vacaciones_vencidas = QStringLiteral("2");
    EXPECT_TRUE(texto_pregunta_vencidas(e).startsWith(
        QStringLiteral("El trabajador tiene vacaciones vencidas (2 períodos). ¿Desea incluirlas")));
    e.vacaciones_vencidas = QStringLiteral("1");

    Hoja con, sin;
    e.incluir_vencidas = true;
    const auto si = verReporte(c(), contexto_de(sesion()), e, con, QColor());
    e.incluir_vencidas = false;
    const auto no = verReporte(c(), contexto_de(sesion()), e, sin, QColor());
    ASSERT_TRUE(si && no);
    const int total_bloque = fila_de(con, QStringLiteral("Total Asignaciones"));
    ASSERT_LT(total_bloque, fila_de(con, literal_d));
    const Decimal bloque = *con.decimal(7, total_bloque);
    EXPECT_EQ(formatear_monto(bloque), QStringLiteral("147.333,22"));
    // What the block shows as withheld is withheld: Yes adds its "Total
    // Vacaciones", the assignments less their FAOV of 736,67.
    EXPECT_EQ(con.texto(2, total_bloque + 3), QStringLiteral("Total Vacaciones"));
    const Decimal vacaciones = *con.decimal(7, total_bloque + 3);
    EXPECT_EQ(formatear_monto(vacaciones), QStringLiteral("146.596,55"));
    EXPECT_EQ(si->neto() - no->neto(), vacaciones);
    EXPECT_EQ(fila_de(sin, QStringLiteral("VACACIONES VENCIDAS "), 1), 0);
    EXPECT_EQ(suma_pagos(*si), si->neto());
    EXPECT_EQ(suma_pagos(*no), no->neto());

    // On paper, as the preview prints it, the block's lines stand under
    // their column titles, each with the name of its salary whole; the
    // sheet's totals are labelled.
    REQUIERE_PDFTOTEXT();
    QStringList filas;
    ASSERT_NO_FATAL_FAILURE(filas = en_papel(con));
    const auto desde = [&filas](const QString& inicio) {
        for (int i = 0; i < filas.size(); ++i)
            if (filas[i].startsWith(inicio))
                return i;
        return -1;
    };
    const int b = desde(QStringLiteral("VACACIONES VENCIDAS 30/11/2026 Al "));
    ASSERT_GE(b, 0) << filas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(filas.value(b + 1), QStringLiteral("Concepto Días Sueldo Total Tipo de Salario"));
    EXPECT_EQ(filas.value(b + 2), QStringLiteral("Días de Vacaciones 15,00 4.333,33 64.999,95 Salario Diario"));
    const int u = desde(QStringLiteral("Utilidades ART. 131 LOTTT"));
    ASSERT_GE(u, 0);
    EXPECT_EQ(filas[u], QStringLiteral("Utilidades ART. 131 LOTTT 27,50 4.706,48 129.428,20 Diario con Alíc. Bono"));
    EXPECT_GE(desde(QStringLiteral("Total Asignaciones ") + formatear_monto(si->total_asignaciones)), 0);
    EXPECT_GE(desde(QStringLiteral("Total Deducciones ") + formatear_monto(si->total_deducciones)), 0);
}

TEST_P(LiquidacionCompleta, CadaTotalEsLaSumaDeSusLineas)
{
    // His overdue vacations included, and 20.000,00 of profit sharing paid
    // by the UTILIDADES payroll of 15/11/2026: every labelled total is the
    // sum of the lines it stands under, on the sheet and on paper; the
    // overdue-vacation block enters the assignments as its own line, and
    // the profit sharing already paid names the payroll that paid it.
    proceso(40);
    sql("update trab_tipo_nomina set descripcion='UTILIDADES', utilidad=? where id_tipo_nomina=40",
        {c().dialecto().valor_verdadero});
    concepto(40, "U", 4000);
    linea_nomina(jose, 40, 4000, {2026, 11, 15}, {2026, 11, 15}, 11, 2026, "20000");
    EntradaHojaLiquidacion e = entrada_jose();
    e.incluir_vencidas = false;
    // The question, put once everything was read: Yes.
    QStringList preguntas;
    e.preguntar_vencidas = [&preguntas](const QString& p) {
        preguntas << p;
        return true;
    };
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(preguntas.size(), 1);

    // Each "Total ..." row against the lines above it, back to its column
    // titles or the total before it; "Total Vacaciones" is its block's
    // assignments and deductions.
    const QStringList rotulos{QStringLiteral("Total Asignaciones"), QStringLiteral("Total Deducciones"),
                              QStringLiteral("Total Vacaciones")};
    int totales = 0;
    Decimal suma, asignaciones_bloque, deducciones_bloque;
    for (int f = 16; f <= h.filas(); ++f) {
        const QString d = h.texto(2, f);
        if (d == QStringLiteral("Concepto")) {
            suma = Decimal();
            continue;
        }
        const auto monto = h.decimal(7, f, 2);
        if (rotulos.contains(d)) {
            ASSERT_TRUE(monto) << f;
            ++totales;
            if (d == QStringLiteral("Total Vacaciones")) {
                EXPECT_EQ(*monto, asignaciones_bloque + deducciones_bloque) << f;
            } else {
                EXPECT_EQ(*monto, suma) << d.toStdString() << " " << f;
                (d == QStringLiteral("Total Asignaciones") ? asignaciones_bloque : deducciones_bloque) = *monto;
            }
            suma = Decimal();
            continue;
        }
        if (monto && !d.isEmpty() && !h.texto(10, f).isEmpty())
            suma += *monto;
    }
    EXPECT_EQ(totales, 5);  // the block's three, the assignments and the deductions
    const int vencidas = fila_de(h, QStringLiteral("Vacaciones Vencidas (bloques de arriba)"));
    ASSERT_GT(vencidas, 0);
    EXPECT_EQ(h.texto(1, vencidas - 3), QStringLiteral("CÁLCULOS PARA LA LIQUIDACIÓN DE RELACIÓN DE TRABAJO"));
    EXPECT_EQ(h.texto(7, vencidas), h.texto(7, fila_de(h, QStringLiteral("Total Vacaciones"))));
    EXPECT_EQ(*h.decimal(7, fila_de(h, QStringLiteral("Total Asignaciones"), 2), 2) +
                  *h.decimal(7, fila_de(h, QStringLiteral("Total Deducciones")), 2),
              *h.decimal(7, fila_de(h, QStringLiteral("Total Vacaciones")), 2));
    const int pagadas = fila_de(h, QStringLiteral("Utilidades pagadas en nómina UTILIDADES del 15/11/2026"));
    ASSERT_GT(pagadas, 0);
    EXPECT_EQ(h.texto(7, pagadas), QStringLiteral("-20.000,00"));
    EXPECT_EQ(suma_pagos(*r), r->neto());

    // On paper: the assignments' and deductions' lines add up to their
    // totals as printed (each line's amount the last figure of its row).
    REQUIERE_PDFTOTEXT();
    QStringList filas;
    ASSERT_NO_FATAL_FAILURE(filas = en_papel(h));
    const QRegularExpression cifra(QStringLiteral("-?[0-9.]+,[0-9]{2}"));
    const auto ultima_cifra = [&cifra](const QString& fila) -> std::optional<Decimal> {
        std::optional<Decimal> r;
        for (auto i = cifra.globalMatch(fila); i.hasNext();)
            r = numero_escrito(i.next().captured(0));
        return r;
    };
    for (const QString& bloque :
         {QStringLiteral("CÁLCULOS PARA LA LIQUIDACIÓN DE RELACIÓN DE TRABAJO"), QStringLiteral("DEDUCCIONES")}) {
        SCOPED_TRACE(bloque.toStdString());
        int i = static_cast<int>(filas.indexOf(bloque));
        ASSERT_GE(i, 0) << filas.join(QLatin1Char('\n')).toStdString();
        i += 2;  // its column titles
        Decimal en_papel;
        for (; i < filas.size() && !filas[i].startsWith(rotulos[0]) && !filas[i].startsWith(rotulos[1]); ++i) {
            const auto monto = ultima_cifra(filas[i]);
            ASSERT_TRUE(monto) << filas[i].toStdString();
            en_papel += *monto;
        }
        ASSERT_LT(i, filas.size());
        EXPECT_EQ(ultima_cifra(filas[i]), en_papel) << filas[i].toStdString();
    }
    EXPECT_TRUE(filas.contains(QStringLiteral("Utilidades pagadas en nómina UTILIDADES del 15/11/2026 -20.000,00")))
        << filas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
