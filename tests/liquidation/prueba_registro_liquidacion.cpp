// The stored liquidations: numbers, what a save stores, the saved list and
// its deletion, and the saved sheet drawn again from what was stored.
#include "common/auditoria.h"
#include "common/sesion.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/liquidacion_guardada.h"
#include "liquidation/pago_liquidacion.h"
#include "liquidation/recibo_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "loans/prestamos_liquidados.h"
#include "support/herramientas.h"

namespace {

const QString nombre7 = QStringLiteral("Nombre7 Apellido7 V 7000");

class RegistroLiquidacion : public PruebaLiquidacion {
protected:
    // What the window hands to a save of worker 7's sheet.
    static GuardadoLiquidacion guardado(int id = 0, const char* codigo = "7")
    {
        return {id, QString::fromLatin1(codigo), QDate(2025, 7, 10), nombre7};
    }
    // What the window hands to the saved sheet once worker 7 is loaded.
    static EntradaLiquidacionGuardada guardada(int id)
    {
        const EntradaHojaLiquidacion v = entrada();
        EntradaLiquidacionGuardada e;
        e.id_liquidacion = id;
        e.nombre = v.nombre;
        e.ingreso = v.ingreso;
        e.cargo = v.cargo;
        e.cuenta_prestaciones = v.cuenta_prestaciones;
        e.empresa_razon_social = v.empresa_razon_social;
        e.empresa_ciudad = v.empresa_ciudad;
        return e;
    }
    void encabezado(int id, const QDate& egreso = QDate(2025, 7, 10), int trabajador = 7,
                    const char* motivo = "Por Renuncia Trabajador")
    {
        sql("insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_dia, liq_sdo, liq_sdi, liq_sin, liq_mov) "
            "values (?,?,?,60,3000,100,123.45,?)",
            {id, trabajador, egreso, QString::fromUtf8(motivo)});
    }
    void renglon(int liq, const char* cuenta, const char* descripcion, const char* dias, const char* monto,
                 int marca = 0)
    {
        sql("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon, ren_man) values (?,?,?,?,?,?)",
            {liq, QString::fromUtf8(cuenta), QString::fromUtf8(descripcion),
             *Decimal::de_sql(QString::fromLatin1(dias)), *Decimal::de_sql(QString::fromLatin1(monto)), marca});
    }
    qint64 cuenta(const char* texto) { return valor_unico(c(), QString::fromLatin1(texto)).toLongLong(); }
    // The stored lines as "description|days|amount|mark", by line id.
    QStringList lineas(int liq)
    {
        QStringList r;
        Consulta q(c(), QStringLiteral("select ren_des,ren_dia,ren_mon,ren_man from ren_liquidacion where ren_liq=? "
                                       "order by ren_id"));
        EXPECT_TRUE(q.ejecutar({liq}));
        while (q.siguiente())
            r << q.texto(0) + '|' + q.decimal(1, 3)->texto() + '|' + q.decimal(2, 2)->texto() + '|' + q.texto(3);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(RegistroLiquidacion);

TEST_P(RegistroLiquidacion, NumeroNuevoYRegrabado)
{
    Hoja h;
    ASSERT_TRUE(verReporte(c(), contexto_de(sesion()), entrada(), h, QColor()));
    const struct {
        std::vector<int> previas;
        int nuevo;
    } casos[] = {{{}, 1}, {{41, 3}, 42}, {{40000}, 40001}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nuevo);
        sql("delete from enc_liquidacion");
        // What the last one recorded of his loans goes with it.
        sql("delete from trab_nomina where id_liq is not null");
        for (int id : k.previas)
            encabezado(id);
        EXPECT_EQ(leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h)), k.nuevo);
    }
    // Saved again, even with another code in the box: the same number and
    // worker, the lines stored anew.
    const int antes = static_cast<int>(cuenta("select max(ren_id) from ren_liquidacion"));
    const QStringList primeras = lineas(40001);
    EXPECT_EQ(leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(40001, "8"), h)), 40001);
    EXPECT_EQ(cuenta("select liq_trab from enc_liquidacion where liq_id=40001"), 7);
    EXPECT_EQ(lineas(40001), primeras);
    EXPECT_GT(cuenta("select min(ren_id) from ren_liquidacion where ren_liq=40001"), antes);
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Actualizó liquidación nro 40001 del trabajador ") + nombre7), 2);
}

// The sheet deducts his loans' balance, 600,00; a repayment of 300,00
// recorded after it was built leaves 300,00 owed: its save is refused
// naming both, as its payment is, and nothing is written. Built again with
// the boxes the payroll gives now, it is saved.
TEST_P(RegistroLiquidacion, LosPrestamosQueDescuentaSonLosQueDebeAlGuardar)
{
    Hoja h;
    const HojaCalculoLiquidacion r = leido(verReporte(c(), contexto_de(sesion()), entrada(), h, QColor()));
    linea_nomina(7, 21, prestamo_7, {2025, 6, 1}, {2025, 6, 15}, 6, 2025, "-300");
    const QString rechazo = QStringLiteral(
        "La liquidación le descuenta 600,00 de préstamos, pero su saldo de préstamos es ahora 300,00: un abono, una "
        "nómina suya convertida u otra liquidación después de hacer la hoja se lo rebajó, y pagaría dos veces esa "
        "diferencia. Pulse «Recalcular», que trae el saldo de sus préstamos, y Ver para calcular de nuevo la "
        "liquidación.");
    const auto guardada = guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h);
    ASSERT_FALSE(guardada);
    EXPECT_EQ(guardada.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(guardada.error().mensaje(), rechazo + QStringLiteral(" No se guardó nada."));
    // Unsaved, its loans are paid by nobody.
    EXPECT_TRUE(mensaje_de(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, QDate(2025, 7, 10),
                                                     r.nominas_saldadas, prestamos_de_hoja(h)))
                    .startsWith(QStringLiteral("La liquidación descuenta 600,00 de préstamos, que se abonan a sus "
                                               "préstamos al guardarla: guárdela antes de liquidarla")));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 0);

    EntradaHojaLiquidacion e = entrada();
    e.abonos = QStringLiteral("-700,00");
    Hoja de_nuevo;
    ASSERT_TRUE(verReporte(c(), contexto_de(sesion()), e, de_nuevo, QColor()));
    EXPECT_GT(leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), de_nuevo)), 0);
}

TEST_P(RegistroLiquidacion, GuardaLasLineasDeLaHojaComoSeEscribieron)
{
    EntradaHojaLiquidacion e = entrada();
    e.incluir_vencidas = true;
    e.vacaciones_vencidas = QStringLiteral("1");
    e.texto_motivo = QStringLiteral("Renuncia d'Ana ");
    e.otras_lineas = {{QStringLiteral("X1"), QStringLiteral("Bono Especial"), 2_d, 100_d},
                      {QStringLiteral("X'2"), QStringLiteral("Préstamo d'Ana "), 0_d, -80.25_d}};
    Hoja h;
    ASSERT_TRUE(verReporte(c(), contexto_de(sesion()), e, h, QColor()));
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h));
    ASSERT_EQ(id, 1);

    // The rows below the header whose mark is 0 or -1, as the sheet shows
    // them: the overdue block's first line stands on row 20, under its
    // column titles.
    EXPECT_EQ(h.texto(2, 20), QStringLiteral("Días de Vacaciones"));
    QStringList esperadas;
    int informativas = 0;
    for (int f = 16; f <= h.filas(); ++f) {
        if (h.texto(10, f).isEmpty())
            continue;
        const int marca = h.valor(10, f).toInt();
        // The comparison's two lines are informative, and stored with it.
        if (marca < -1 && !h.texto(2, f).startsWith(QStringLiteral("GARANTIA DE PRESTACIONES SOCIALES ART. 142"))) {
            ++informativas;
            continue;
        }
        esperadas << h.texto(2, f) + '|' +
                         (h.ver(5, f).tipo == TipoCelda::Numero
                              ? h.decimal(5, f, 3)->texto()
                              : numero_escrito(h.texto(5, f)).value_or(Decimal()).texto()) +
                         '|' + h.decimal(7, f, 2)->texto() + '|' + QString::number(marca);
    }
    EXPECT_GE(informativas, 4);  // totals, the overdue block's totals and FAOV
    const QStringList guardadas = lineas(id);
    EXPECT_EQ(guardadas, esperadas);

    // The overdue block's lines come first, computed; the other lines are
    // marked -1, stored as typed.
    EXPECT_EQ(guardadas.first(), QStringLiteral("Días de Vacaciones|15|1.500|0"));
    EXPECT_TRUE(guardadas.contains(QStringLiteral("Préstamo d'Ana |0|-80,25|-1")));
    EXPECT_TRUE(guardadas.contains(QStringLiteral("Indemnización Antiguedad ART 80 LOTTT|30|3.266,7|0")));
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_cc='X''2'"), 1);
    // Each with the name of the salary it showed.
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_tsd='Salario Diario'"), 7);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from ren_liquidacion where ren_tsd=?"),
                          {QStringLiteral("Diario con Alíc. Bono")})
                  .toInt(),
              2);
    const auto enc = leido(leer_encabezado_liquidacion(c(), id));
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc->id_trabajador, 7);
    EXPECT_EQ(enc->egreso, QDate(2025, 7, 10));
    EXPECT_EQ(enc->dias, 60_d);
    EXPECT_EQ(enc->sueldo, 3000_d);
    EXPECT_EQ(enc->diario, 100_d);
    EXPECT_EQ(enc->integral, 0_d);
    EXPECT_EQ(enc->motivo, QStringLiteral("Renuncia d'Ana "));
}

TEST_P(RegistroLiquidacion, CifrasGrandesAlCentimoYLasQueNoCabenNoEscribenNada)
{
    const Decimal grande = 1234567.89_d;
    const int id = leido(guardar_liquidacion(c(), 0, 7, {2025, 7, 10}, {grande, grande, grande, grande, "x"}));
    ASSERT_TRUE(guardar_renglon_liquidacion(c(), id, 0, {"C1", "Línea", 12345.678_d, grande}, marca_otra_linea));
    const auto enc = leido(leer_encabezado_liquidacion(c(), id));
    ASSERT_TRUE(enc);
    for (const Decimal& v : {enc->dias, enc->sueldo, enc->diario, enc->integral})
        EXPECT_EQ(v, grande);
    const auto otras = leido(otras_lineas_guardadas(c(), id));
    ASSERT_EQ(otras.size(), 1u);
    EXPECT_EQ(otras[0].linea.dias, 12345.678_d);
    EXPECT_EQ(otras[0].linea.monto, grande);
    // The saved sheet pays it to the cent.
    Hoja h;
    const auto r = ver_liquidacion(c(), contexto_de(sesion()), guardada(id), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    ASSERT_EQ(r->lineas_pago.size(), 1u);
    EXPECT_EQ(r->lineas_pago[0].monto, grande);
    EXPECT_EQ(h.texto(7, 12), QStringLiteral("1.234.567,89"));

    // An amount its column cannot hold refuses the whole save.
    EntradaHojaLiquidacion e = entrada();
    e.otras_lineas = {{QStringLiteral("X1"), QStringLiteral("Demasiado"), 0_d, 100000000_d}};
    ASSERT_TRUE(verReporte(c(), contexto_de(sesion()), e, h, QColor()));
    const auto refusado = guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h);
    EXPECT_EQ(mensaje_de(refusado), QStringLiteral("El campo Monto de Demasiado admite hasta 99.999.999,99"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 1);
    EXPECT_EQ(mensaje_de(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(0, "7a"), h)),
              QStringLiteral("El código del trabajador debe ser un número"));
    Hoja vacia;
    vacia.poner_filas(5);
    EXPECT_FALSE(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), vacia));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);
}

TEST_P(RegistroLiquidacion, MontosQueLasColumnasGuardan)
{
    // The header's figures are double(10,2); a line's days double(15,5)
    // (declared (11,3) on the desktop file), its amount double(11,3), money
    // kept to the cent.
    enum Campo { sueldo, monto, dias };
    const struct {
        Campo campo;
        Decimal valor;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {sueldo, 99999999.99_d, ""},
        {monto, -9999999.99_d, ""},
        {dias, 99999999.99999_d, ""},
        {sueldo, 100000000_d, "El campo Sueldo Mensual admite hasta 99.999.999,99"},
        {sueldo, 1500.505_d, "El campo Sueldo Mensual admite 2 decimales"},
        {monto, 100000000_d, "El campo Monto de Línea admite hasta 99.999.999,99"},
        {monto, -10000000_d, "El campo Monto de Línea admite desde -9.999.999,99"},
        {monto, -50.565_d, "El campo Monto de Línea admite 2 decimales"},
        {dias, 10000000000_d, "El campo Cantidad de Línea admite hasta %1"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor.texto_sql().toStdString());
        ValoresLiquidacion v{1_d, 1_d, 1_d, 1_d, "x"};
        LineaLiquidacion l{"C1", "Línea", 1_d, 1_d};
        (k.campo == sueldo ? v.sueldo : k.campo == monto ? l.monto : l.dias) = k.valor;
        const auto id = guardar_liquidacion(c(), 0, 7, {2025, 7, 10}, v);
        const auto r = id ? guardar_renglon_liquidacion(c(), *id, 0, l, marca_otra_linea) : Resultado<void>(id.error());
        if (*k.rechazo) {
            // The desktop file declares the days' column as it was made.
            QString esperado = QString::fromUtf8(k.rechazo);
            if (esperado.contains(QStringLiteral("%1")))
                esperado = esperado.arg(es_servidor() ? QStringLiteral("9.999.999.999,99999")
                                                      : QStringLiteral("99.999.999,999"));
            EXPECT_EQ(mensaje_de(r), esperado);
            EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 0);
        } else {
            ASSERT_TRUE(r) << mensaje_de(r).toStdString();
            Consulta q(c(),
                       "select liq_sdo,ren_mon,ren_dia from enc_liquidacion join ren_liquidacion on ren_liq=liq_id");
            ASSERT_TRUE(q.ejecutar() && q.siguiente());
            EXPECT_EQ(q.decimal(0, 2), v.sueldo);
            EXPECT_EQ(q.decimal(1, 3), l.monto);
            EXPECT_EQ(q.decimal(2, 5), l.dias);
        }
        sql("delete from ren_liquidacion");
        sql("delete from enc_liquidacion");
    }
}

TEST_P(RegistroLiquidacion, TextosCortadosPorCaracteresIgualEnAmbosTiposYRevisados)
{
    const QString roto = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
    const QString mezcla = QStringLiteral("a😀").repeated(120);  // 240 characters, 360 UTF-16 units
    const auto no_cabe = [](const char* campo) {
        return QStringLiteral("El campo %1 tiene el carácter «😀», que la base de datos no puede guardar")
            .arg(QString::fromUtf8(campo));
    };
    const auto invalido = [](const char* campo) {
        return QStringLiteral("El campo %1 tiene caracteres no válidos").arg(QString::fromUtf8(campo));
    };
    // The reason (100 characters) and a line's description (200).
    struct Caso {
        bool motivo;
        QString texto;
        QString guardado;  // what reads back on both kinds; empty: refused
        QString rechazo_escritorio;
        QString rechazo_servidor;
    } casos[] = {
        {true, QStringLiteral("Ñ").repeated(150), QStringLiteral("Ñ").repeated(100), {}, {}},
        {true, QStringLiteral("Renuncia D'Amico "), QStringLiteral("Renuncia D'Amico "), {}, {}},
        {true, mezcla, QStringLiteral("a😀").repeated(50), {}, no_cabe("Motivo")},
        {true, roto, {}, invalido("Motivo"), invalido("Motivo")},
        {false, QStringLiteral("Ñ").repeated(250), QStringLiteral("Ñ").repeated(200), {}, {}},
        {false, mezcla, QStringLiteral("a😀").repeated(100), {}, no_cabe("Descripción")},
        {false, roto, {}, invalido("Descripción"), invalido("Descripción")},
    };
    const int id = leido(guardar_liquidacion(c(), 0, 7, {2025, 7, 10}, {1_d, 1_d, 1_d, 1_d, "x"}));
    // The refusal of a save, empty when it stored.
    const auto guardar = [&](const Caso& k) -> QString {
        if (k.motivo) {
            const auto r = guardar_liquidacion(c(), id, 7, {2025, 7, 10}, {1_d, 1_d, 1_d, 1_d, k.texto});
            return r ? QString() : r.error().mensaje();
        }
        const auto r = guardar_renglon_liquidacion(c(), id, 0, {"C1", k.texto, 1_d, 1_d}, marca_otra_linea);
        return r ? QString() : r.error().mensaje();
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto.left(10).toStdString());
        const qint64 lineas_antes = cuenta("select count(*) from ren_liquidacion");
        const QString rechazo = guardar(k);
        EXPECT_EQ(rechazo, es_servidor() ? k.rechazo_servidor : k.rechazo_escritorio);
        if (!rechazo.isEmpty()) {
            EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), lineas_antes);
            continue;
        }
        const QString guardado = valor_unico(c(),
                                             k.motivo ? "select liq_mov from enc_liquidacion where liq_id=?"
                                                      : "select ren_des from ren_liquidacion where ren_id="
                                                        "(select max(ren_id) from ren_liquidacion where ren_liq=?)",
                                             {id})
                                     .toString();
        EXPECT_EQ(guardado, k.guardado);
    }
}

TEST_P(RegistroLiquidacion, GuardadaYReabiertaPagaLoMismo)
{
    EntradaHojaLiquidacion e = entrada();
    e.incluir_vencidas = true;
    e.vacaciones_vencidas = QStringLiteral("1");
    e.otras_lineas = {{QStringLiteral("X1"), QStringLiteral("Bono Especial"), 2_d, 100_d},
                      {QStringLiteral("X2"), QStringLiteral("Descuento Uniforme"), 0_d, -50.56_d}};
    Hoja viva;
    const auto r = verReporte(c(), contexto_de(sesion()), e, viva, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), viva));

    Hoja h;
    const auto g = ver_liquidacion(c(), contexto_de(sesion()), guardada(id), h, QColor());
    ASSERT_TRUE(g) << mensaje_de(g).toStdString();
    EXPECT_EQ(formatear_monto(g->neto()), formatear_monto(r->neto()));
    EXPECT_EQ(neto_impreso(h), neto_impreso(viva));
    ASSERT_EQ(g->lineas_pago.size(), r->lineas_pago.size());
    for (size_t i = 0; i < r->lineas_pago.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->lineas_pago[i].cuenta, r->lineas_pago[i].cuenta);
        EXPECT_EQ(g->lineas_pago[i].monto, redondear(r->lineas_pago[i].monto, 2, Redondeo::MitadLejosDeCero));
    }
    // Every cell as it was saved: the header, the overdue-vacation block
    // with its totals and FAOV, the comparison, the reason.
    EXPECT_EQ(foto_hoja(h), foto_hoja(viva));
    EXPECT_EQ(fila_de(h, QStringLiteral("VACACIONES VENCIDAS 10/07/2025 Al "), 1), 17);
    EXPECT_GT(fila_de(h, QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'"), 1), 17);
    EXPECT_EQ(h.texto(7, 11), QStringLiteral("60,00"));
    EXPECT_EQ(h.texto(6, 15), QStringLiteral("Por Renuncia Trabajador"));
    EXPECT_FALSE(h.ver(3, 30).bloqueada);
    // The block's lines and its FAOV are stored in it, not among the
    // assignments and deductions.
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_blq like 'VACACIONES VENCIDAS%'"), 8);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_blq like 'VACACIONES VENCIDAS%' and "
                     "ren_des='FAOV' and ren_mon<0"),
              1);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_blq='COMPARATIVO DEL ART 142 LITERAL ''D''' "
                     "and ren_man=-2"),
              2);
    // The other lines' dialog lists only the other lines.
    EXPECT_EQ(leido(otras_lineas_guardadas(c(), id)).size(), 2u);

    // Drawn twice: the same grid, boxes, totals and payment lines, and an
    // audit row each time.
    Hoja otra;
    const auto g2 = ver_liquidacion(c(), contexto_de(sesion()), guardada(id), otra, QColor());
    ASSERT_TRUE(g2);
    EXPECT_EQ(foto_hoja(otra), foto_hoja(h));
    EXPECT_EQ(g2->cajas.art80, g->cajas.art80);
    EXPECT_EQ(g2->cajas.interes, g->cajas.interes);
    EXPECT_EQ(g2->total_asignaciones, g->total_asignaciones);
    EXPECT_EQ(g2->total_deducciones, g->total_deducciones);
    ASSERT_EQ(g2->lineas_pago.size(), g->lineas_pago.size());
    EXPECT_EQ(g2->lineas_pago.back().monto, g->lineas_pago.back().monto);
    EXPECT_EQ(auditorias(QStringLiteral("Visualizó liquidación nro 1 del trabajador ") + nombre7), 2);

    // His salary history changed since, and with it Literal C: the
    // liquidation keeps the comparison it was saved with.
    sql("update trab_hist_sdo set ths_sdo_act=9000 where ths_trab=7");
    ASSERT_TRUE(ver_liquidacion(c(), contexto_de(sesion()), guardada(id), h, QColor()));
    EXPECT_EQ(foto_hoja(h), foto_hoja(viva));
}

TEST_P(RegistroLiquidacion, AnticiposDelSaldoInicialSeDescuentanUnaVez)
{
    const QDate egreso(2025, 7, 10);
    // His opening balance of 02/2024, before his first ledger month: a
    // guarantee of 50.000,00 deposited before the company used the program.
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
        "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc, ti_esi) values (7,2,2024,0,50000,0,0,0,0,?)",
        {c().dialecto().valor_verdadero});
    // Drawn, once saved, as the window draws the liquidation open: its own
    // loans are what it deducts again.
    int abierta = 0;
    const auto hoja = [&](const QString& anticipos, Hoja& h) {
        EntradaHojaLiquidacion e = entrada();
        e.anticipos = anticipos;
        e.id_liquidacion = abierta;
        return leido(verReporte(c(), contexto_de(sesion()), e, h, QColor()));
    };
    const auto figuras = [&] {
        return leido(leer_figuras_liquidacion(c(), 7, egreso, egreso));
    };
    Hoja sin_anticipos;
    const HojaCalculoLiquidacion antes = hoja(QStringLiteral("0,00"), sin_anticipos);
    EXPECT_EQ(figuras().anticipos, 0_d);

    // 30.000,00 of it advanced to him then, and no advance in payroll:
    // «Anticipos:» holds them, named.
    sql("update trab_intereses set ti_prestamo=30000 where ti_esi<>0");
    const FigurasLiquidacion f = figuras();
    EXPECT_EQ(f.anticipos, 30000_d);
    EXPECT_EQ(origen_anticipos(f.origen_anticipos), QStringLiteral("30.000,00 del saldo inicial de 02/2024"));
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(formatear_monto(f.anticipos), h);
    // Literals A and B are compared, and paid as Literal D, as deposited,
    // before the advances ...
    EXPECT_EQ(r.acum_prest_monto, 53500_d);
    EXPECT_EQ(r.acum_prest_monto, antes.acum_prest_monto);
    EXPECT_EQ(
        linea(h, fila_de(h, QStringLiteral("GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''A Y B''"))).total,
        QStringLiteral("53.500,00"));
    EXPECT_EQ(linea(h, fila_de(h, literal_d)).total, QStringLiteral("53.500,00"));
    // ... which come off once, below, saying where from.
    const int d = fila_de(h, QStringLiteral("Anticipo de Prestaciones"));
    EXPECT_EQ(linea(h, d), (LineaHoja{"Anticipo de Prestaciones: 30.000,00 del saldo inicial de 02/2024", "0,00", "",
                                      "-30.000,00", "C.ANT", 0}));
    EXPECT_EQ(r.neto(), antes.neto() - 30000_d);
    pagos_igual_neto(h, r);
    // Saved and reopened: as it was saved.
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h));
    abierta = id;
    Hoja g;
    const auto reabierta = leido(ver_liquidacion(c(), contexto_de(sesion()), guardada(id), g, QColor()));
    EXPECT_EQ(linea(g, fila_de(g, QStringLiteral("Anticipo de Prestaciones"))), linea(h, d));
    EXPECT_EQ(reabierta.neto(), r.neto());

    // Advances in payroll: those booked up to the balance's month it holds
    // already; those after it count besides it.
    concepto(20, "A", 2002, anticipo);
    linea_nomina(7, 20, 2002, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, "1000");
    linea_nomina(7, 20, 2002, {2025, 3, 1}, {2025, 3, 31}, 3, 2025, "5000");
    EXPECT_EQ(figuras().anticipos, 35000_d);
    const QString ambos = QStringLiteral("30.000,00 del saldo inicial de 02/2024 y 5.000,00 de nómina");
    const struct {
        const char* caja;
        QString linea;
    } casos[] = {
        {"35.000,00", QStringLiteral("Anticipo de Prestaciones: ") + ambos},
        // A figure typed over theirs says so.
        {"34.000,00", QStringLiteral("Anticipo de Prestaciones: escrito a mano; el saldo inicial y la nómina dan "
                                     "35.000,00 (") +
                          ambos + QLatin1Char(')')},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caja);
        Hoja x;
        const HojaCalculoLiquidacion rx = hoja(QString::fromLatin1(k.caja), x);
        const int fila = fila_de(x, QStringLiteral("Anticipo de Prestaciones"));
        EXPECT_EQ(x.texto(2, fila), k.linea);
        EXPECT_EQ(rx.neto(), antes.neto() - *numero_escrito(QString::fromLatin1(k.caja)));
        pagos_igual_neto(x, rx);
    }
}

TEST_P(RegistroLiquidacion, NetoDeCeroOMenosDiceLoQueAdeuda)
{
    // Worker 7's sheet, his interest typed at 150,24, pays 13.166,64 and
    // withholds about 206,51 besides his advances and loans (less 400,00
    // repaid). A net of 0 or below prints no receipt of money received, only what he
    // owes, and nothing is shown while either sheet is drawn. His payroll
    // lent him 20.000,00 and advanced him 14.000,00.
    linea_nomina(7, 21, prestamo_7, {2024, 3, 1}, {2024, 3, 31}, 3, 2024, "19000");
    linea_nomina(7, 21, anticipo_7, {2024, 3, 1}, {2024, 3, 31}, 3, 2024, "13500");
    const struct {
        const char* anticipos;
        const char* prestamos;
        const char* neto;
        QString adeudo;
    } casos[] = {
        {"500,00", "20.000,00", "-7.139,87",
         QStringLiteral("El trabajador adeuda 7.139,87: los préstamos superan lo que se le paga")},
        {"14.000,00", "1.000,00", "-1.639,87",
         QStringLiteral("El trabajador adeuda 1.639,87: los anticipos superan lo que se le paga")},
        {"7.000,00", "7.000,00", "-639,87",
         QStringLiteral("El trabajador adeuda 639,87: los préstamos y anticipos superan lo que se le paga")},
        {"6.500,00", "6.900,00", "-39,87",
         QStringLiteral("El trabajador adeuda 39,87: las deducciones superan lo que se le paga")},
        {"12.360,13", "1.000,00", "0,00",
         QStringLiteral("El neto de la liquidación es 0,00: las deducciones igualan lo que se le paga")},
        {"12.360,11", "1.000,00", "0,02", QString()},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.anticipos);
        EntradaHojaLiquidacion e = entrada();
        e.anticipos = QString::fromLatin1(k.anticipos);
        e.prestamos = QString::fromLatin1(k.prestamos);
        e.interes = QStringLiteral("150,24");
        Hoja h;
        const HojaCalculoLiquidacion r = leido(verReporte(c(), contexto_de(sesion()), e, h, QColor()));
        EXPECT_EQ(neto_impreso(h), QString::fromLatin1(k.neto));
        EXPECT_EQ(r.adeudo, k.adeudo);
        pagos_igual_neto(h, r);
        // Said under the net, and so again once saved and reopened; never a
        // stored line.
        const int neto = fila_de(h, QStringLiteral("TOTAL NETO A PAGAR Bs. "), 1);
        EXPECT_EQ(h.texto(1, neto + 1), k.adeudo);
        // The receipt: money received only for a net above 0.
        const auto recibo = [&k](const Hoja& x) {
            const QString declaracion = x.texto(1, fila_de(x, QStringLiteral("Yo, "), 1));
            const QString sin_recibo = x.texto(1, fila_de(x, QStringLiteral("Esta liquidación"), 1));
            if (k.adeudo.isEmpty()) {
                EXPECT_TRUE(declaracion.contains(QStringLiteral("He recibido"))) << declaracion.toStdString();
                EXPECT_TRUE(declaracion.contains(QStringLiteral("(Bs. 0,02), por concepto")))
                    << declaracion.toStdString();
                EXPECT_TRUE(sin_recibo.isEmpty());
            } else {
                EXPECT_EQ(fila_de(x, QStringLiteral("Yo, "), 1), 0);
                EXPECT_EQ(sin_recibo, sin_recibo_liquidacion(k.adeudo));
            }
        };
        recibo(h);
        EXPECT_TRUE(r.avisos.empty()) << r.avisos.front().mensaje().toStdString();
        const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h));
        // What he still owes stays owed on his loans.
        EXPECT_EQ(leido(prestamos_de_liquidacion(c(), id)),
                  std::max(Decimal(), prestamos_de_hoja(h) + std::min(centimos(r.neto()), Decimal())));
        EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_des like 'El %'"), 0);
        EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_des like 'Esta %'"), 0);
        Hoja g;
        const auto reabierta = leido(ver_liquidacion(c(), contexto_de(sesion()), guardada(id), g, QColor()));
        EXPECT_EQ(reabierta.adeudo, k.adeudo);
        EXPECT_EQ(g.texto(1, fila_de(g, QStringLiteral("TOTAL NETO A PAGAR Bs. "), 1) + 1), k.adeudo);
        recibo(g);
        EXPECT_TRUE(reabierta.avisos.empty());
        // Deleted, his loans owe again what it deducted.
        ASSERT_TRUE(eliminar_liquidacion(c(), contexto_de(sesion()), id, nombre7));
    }
}

TEST_P(RegistroLiquidacion, ReabiertaMuestraLoQueSeGuardo)
{
    // Profit sharing at a rate per day (30 / 360) on the three months'
    // integral salary (4500), food tickets the company pays nothing for, no
    // interest and no advance: lines of 0, days of five places and a salary
    // that is not the line's amount over its days.
    EntradaHojaLiquidacion e = entrada();
    e.dias_utilidad = QStringLiteral("0,08333");
    e.dias_cesta = QStringLiteral("30");
    e.empresa_monto_cesta = 0_d;
    e.interes = QStringLiteral("0,00");
    e.anticipos = QStringLiteral("0,00");
    Hoja viva;
    const auto r = verReporte(c(), contexto_de(sesion()), e, viva, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    const int u = fila_de(viva, QStringLiteral("Utilidades ART. 131 LOTTT"));
    ASSERT_GT(u, 0);
    EXPECT_EQ(linea(viva, u), (LineaHoja{"Utilidades ART. 131 LOTTT", "0,08333", "4.500,00", "374,99", "E.UTI", 0,
                                         "Integral del Trimestre"}));
    // The net is the sum of the lines as they show.
    Decimal lineas_vistas;
    for (int f = 20; f <= viva.filas(); ++f)
        if (viva.valor(10, f).toString() == "0" || viva.valor(10, f).toString() == "-1")
            lineas_vistas += *viva.decimal(7, f, 2);
    EXPECT_EQ(lineas_vistas, r->neto());

    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), viva));
    Hoja h;
    const auto g = ver_liquidacion(c(), contexto_de(sesion()), guardada(id), h, QColor());
    ASSERT_TRUE(g) << mensaje_de(g).toStdString();
    // Every cell and row as it was: the lines of 0 in their blocks, the
    // integral salary's row hidden, the same totals and net.
    EXPECT_EQ(foto_hoja(h), foto_hoja(viva));
    EXPECT_EQ(g->total_asignaciones, r->total_asignaciones);
    EXPECT_EQ(g->total_deducciones, r->total_deducciones);
    EXPECT_EQ(g->neto(), r->neto());
    // The boxes as the sheet had them.
    EXPECT_EQ(g->cajas.utilidad, std::optional<Decimal>(0.08333_d));
    EXPECT_EQ(g->cajas.cesta, std::optional<Decimal>(30_d));
    EXPECT_EQ(g->cajas.vacaciones, std::optional<Decimal>(5.67_d));
    EXPECT_EQ(g->cajas.bono, std::optional<Decimal>(5.67_d));
    EXPECT_EQ(g->cajas.interes, std::optional<Decimal>(0_d));
    EXPECT_EQ(g->cajas.art80, std::optional<Decimal>(30_d));
    // Saved again from the reopened sheet: the same lines.
    const QStringList primeras = lineas(id);
    ASSERT_EQ(leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(id), h)), id);
    EXPECT_EQ(lineas(id), primeras);
    Hoja otra;
    ASSERT_TRUE(ver_liquidacion(c(), contexto_de(sesion()), guardada(id), otra, QColor()));
    EXPECT_EQ(foto_hoja(otra), foto_hoja(viva));
}

TEST_P(RegistroLiquidacion, HojaGuardadaLineaPorLinea)
{
    encabezado(5);
    renglon(5, "C.PSO", "Prestación de Antiguedad ART. 142 LOTTT  Literal D ", "60", "3500");
    renglon(5, "C.PSO", "Intereses Sobre Prestaciones Sociales ART. 143 LOTTT", "0", "150.25");
    renglon(5, "E.VAC", "Vacaciones Fraccionadas ART. 196 LOTTT ", "12.5", "1500");
    renglon(5, "C.PSO", "Indemnización ART.92 LOTTT ", "10", "3500");
    renglon(5, "C.ANT", "Anticipo de Prestaciones", "0", "-100");
    renglon(5, "C.PSO", "Indemnización Antiguedad ART 80 LOTTT", "30", "3266.7");
    renglon(5, "E.SSO", "Seguro Social Obligatorio", "4", "0");
    renglon(5, "X9", "Guardada a mano", "0", "20", -1);
    EntradaLiquidacionGuardada e = guardada(5);
    e.otras_lineas = {{QStringLiteral("X1"), QStringLiteral("Bono Especial"), 0_d, 50_d},
                      {QStringLiteral("X2"), QStringLiteral("Uniforme"), 2_d, -20_d}};
    Hoja h;
    const auto r = ver_liquidacion(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();

    // Rows 11 to 15 as stored; the integral salary shown.
    EXPECT_EQ(h.texto(7, 13), QStringLiteral("100,00"));
    EXPECT_EQ(h.texto(7, 14), QStringLiteral("123,45"));
    EXPECT_NE(h.alto_fila(14), 0);
    EXPECT_EQ(h.texto(1, 7), nombre7);
    EXPECT_EQ(h.texto(6, 10), QStringLiteral("ANALISTA"));

    const int a = fila_de(h, literal_d);
    ASSERT_EQ(a, 20);
    const LineaHoja asignaciones[] = {
        {literal_d, "60,00", "", "3.500,00", "C.PSO", 0},
        {"Intereses Sobre Prestaciones Sociales ART. 143 LOTTT", "0,00", "", "150,25", "C.PSO", 0},
        {"Vacaciones Fraccionadas ART. 196 LOTTT ", "12,50", "120,00", "1.500,00", "E.VAC", 0, "Monto por Día"},
        {"Indemnización ART.92 LOTTT ", "10,00", "350,00", "3.500,00", "C.PSO", 0, "Monto por Día"},
        {"Indemnización Antiguedad ART 80 LOTTT", "30,00", "108,89", "3.266,70", "C.PSO", 0, "Monto por Día"},
        {"Guardada a mano", "0,00", "", "20,00", "X9", -1},
        {"Bono Especial", "0,00", "", "50,00", "X1", -1},
        {"Total Asignaciones", "", "", "11.986,95", "", -2},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(linea(h, a + i), asignaciones[i]) << i;
    EXPECT_EQ(h.ver(2, a - 1).borde(LadoSuperior).estilo, Qt::SolidLine);  // from the titles row
    const int d = fila_de(h, QStringLiteral("Anticipo de Prestaciones"));
    EXPECT_EQ(linea(h, d), (LineaHoja{"Anticipo de Prestaciones", "0,00", "", "-100,00", "C.ANT", 0}));
    EXPECT_EQ(linea(h, d + 1), (LineaHoja{"Uniforme", "2,00", "", "-20,00", "X2", -1}));
    EXPECT_EQ(linea(h, d + 2), (LineaHoja{"Total Deducciones", "", "", "-120,00", "", -2}));
    EXPECT_EQ(fila_de(h, QStringLiteral("Seguro Social")), 0);  // stored at 0: nowhere
    EXPECT_EQ(r->total_asignaciones, 11986.95_d);
    EXPECT_EQ(r->total_deducciones, -120_d);
    EXPECT_EQ(h.texto(1, d + 4), QStringLiteral("TOTAL NETO A PAGAR Bs. 11.866,95"));

    // One payment line per line shown, with its account and amount.
    ASSERT_EQ(r->lineas_pago.size(), 9u);
    EXPECT_EQ(r->lineas_pago[7].cuenta, QStringLiteral("C.ANT"));
    EXPECT_EQ(r->lineas_pago[7].descripcion, QStringLiteral("Anticipo de Prestaciones"));
    EXPECT_EQ(r->lineas_pago[7].monto, -100_d);
    EXPECT_EQ(r->lineas_pago[8].monto, -20_d);

    // The boxes: the later "Indemnización" gives its days; no bonus line.
    EXPECT_EQ(r->cajas.interes, std::optional<Decimal>(150.25_d));
    EXPECT_EQ(formatear_monto(*r->cajas.vacaciones), QStringLiteral("12,50"));
    EXPECT_EQ(r->cajas.art80, std::optional<Decimal>(30_d));
    EXPECT_EQ(r->cajas.bono, std::nullopt);
    EXPECT_EQ(r->cajas.cesta, std::nullopt);
}

TEST_P(RegistroLiquidacion, VacacionesVencidasGuardadasAntesDeRetenerSuFaov)
{
    // A liquidation saved when an overdue-vacation block's FAOV was only
    // shown reopens as it was paid: its block whole in the net, the FAOV an
    // informative row, 0,5 % of 3.001,00 in cents on its own (15,01), and
    // the block's total what its rows show.
    encabezado(6);
    const QString bloque = QStringLiteral("VACACIONES VENCIDAS 10/07/2025 Al 31/07/2025");
    for (const auto& [descripcion, monto] : {std::pair{"Días de Vacaciones", "1500"}, {"Bono de Vacaciones", "1501"}})
        sql("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon, ren_man, ren_sdo, ren_ded, "
            "ren_blq, ren_tsd) values (6, '', ?, 15, ?, 0, 100, 0, ?, 'Salario Diario')",
            {QString::fromUtf8(descripcion), *Decimal::de_sql(QString::fromLatin1(monto)), bloque});
    sql("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon, ren_man, ren_sdo, ren_ded) "
        "values (6, 'C.PSO', 'Prestación de Antiguedad ART. 142 LOTTT  Literal D ', 60, 3500, 0, 0, 0)");
    Hoja h;
    const auto r = ver_liquidacion(c(), contexto_de(sesion()), guardada(6), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    const int t = fila_de(h, QStringLiteral("Total Asignaciones"));
    EXPECT_EQ(linea(h, t + 1), (LineaHoja{"FAOV", "", "", "15,01", "", -2}));
    EXPECT_EQ(h.texto(7, t + 2), QStringLiteral("15,01"));
    EXPECT_EQ(h.texto(7, t + 3), QStringLiteral("2.985,99"));
    EXPECT_EQ(r->neto(), 6501_d);
    Decimal pagos;
    for (const LineaPago& p : r->lineas_pago)
        pagos += p.monto;
    EXPECT_EQ(pagos, 6501_d);
    // It paid one overdue period: its one block.
    EXPECT_EQ(r->cajas.vencidas, std::optional<int>(1));
}

// The egress the window loads for a worker chosen: his record's (with the
// reason of his liquidation saved for it), else his latest liquidation
// saved for his employment (hired 01/03/2023).
TEST_P(RegistroLiquidacion, EgresoDeSuFicha)
{
    const auto registrado = [this] {
        const auto r = leido(egreso_en_ficha(c(), 7));
        return r ? fecha_visible(r->egreso) + QLatin1Char('|') + r->motivo : QStringLiteral("ninguno");
    };
    EXPECT_EQ(registrado(), QStringLiteral("ninguno"));
    EXPECT_FALSE(leido(egreso_en_ficha(c(), 99)));
    encabezado(1, {2022, 12, 31}, 7, "Por Renuncia Voluntaria");  // before his hire
    encabezado(2, {2025, 7, 10});
    encabezado(3, {2025, 8, 31}, 7, "Por Culminación de Contrato");
    encabezado(4, {2025, 9, 30}, 8);
    const struct {
        const char* fecha_egr;
        const char* egreso;
    } casos[] = {
        {nullptr, "31/08/2025|Por Culminación de Contrato"},
        {"2025-07-10", "10/07/2025|Por Renuncia Trabajador"},
        {"2025-09-15", "15/09/2025|"},
        {"2022-12-31", "31/08/2025|Por Culminación de Contrato"},  // an earlier employment's
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.egreso);
        sql("update trabajador set fecha_egr=? where id_trabajador=7",
            {k.fecha_egr ? QVariant(QDate::fromString(QString::fromLatin1(k.fecha_egr), Qt::ISODate)) : QVariant()});
        EXPECT_EQ(registrado(), QString::fromUtf8(k.egreso));
    }
}

TEST_P(RegistroLiquidacion, SinLineasSinNumeroYBorrada)
{
    encabezado(6);
    Hoja h;
    auto r = ver_liquidacion(c(), contexto_de(sesion()), guardada(6), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_TRUE(r->lineas_pago.empty());
    const int a = fila_de(h, QStringLiteral("CÁLCULOS PARA LA LIQUIDACIÓN"), 1);
    EXPECT_EQ(linea(h, a + 3), (LineaHoja{"Total Asignaciones", "", "", "0,00", "", -2}));
    EXPECT_EQ(h.texto(1, a + 5), QStringLiteral("DEDUCCIONES"));
    EXPECT_EQ(linea(h, a + 8), (LineaHoja{"Total Deducciones", "", "", "0,00", "", -2}));
    EXPECT_EQ(h.texto(1, a + 10), QStringLiteral("TOTAL NETO A PAGAR Bs. ") + formatear_monto(Decimal()));

    // No liquidation: nothing drawn, no payment lines.
    const QStringList antes = foto_hoja(h);
    r = ver_liquidacion(c(), contexto_de(sesion()), guardada(0), h, QColor());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->lineas_pago.empty());
    EXPECT_EQ(foto_hoja(h), antes);
    // One deleted meanwhile: refused, the grid cut back.
    EXPECT_EQ(mensaje_de(ver_liquidacion(c(), contexto_de(sesion()), guardada(9), h, QColor())),
              QStringLiteral("La liquidación nro 9 ya no existe"));
    EXPECT_EQ(h.filas(), 5);
    EXPECT_EQ(auditorias(QStringLiteral("Visualizó liquidación nro 6 del trabajador ") + nombre7), 1);
}

// The save names the worker's pre-payroll still waiting whose days run
// past the egress (10/07/2025), with its net (its money lines alone);
// runs that end by the egress, and other workers', are not named.
TEST_P(RegistroLiquidacion, NombraLaPrenominaPendienteTrasElEgreso)
{
    concepto(20, "D", 2002, deduccion);
    concepto(20, "C", 2003, cantidad);
    auto linea_pre = [&](int trabajador, int concepto, const QDate& desde, const QDate& hasta, const char* monto) {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (20,1,?,?,?,?,?,1,7,2025)",
            {trabajador, concepto, desde, hasta, *Decimal::de_sql(QString::fromLatin1(monto))});
    };
    EXPECT_EQ(leido(aviso_prenomina_pendiente(c(), QStringLiteral("7"), QDate(2025, 7, 10))), QString());
    linea_pre(7, 2000, {2025, 7, 1}, {2025, 7, 10}, "1000");
    linea_pre(8, 2000, {2025, 7, 1}, {2025, 7, 15}, "1500");
    EXPECT_EQ(leido(aviso_prenomina_pendiente(c(), QStringLiteral("7"), QDate(2025, 7, 10))), QString());
    linea_pre(7, 2000, {2025, 7, 16}, {2025, 7, 31}, "1500");
    linea_pre(7, 2002, {2025, 7, 16}, {2025, 7, 31}, "-120.5");
    linea_pre(7, 2003, {2025, 7, 16}, {2025, 7, 31}, "15");
    linea_pre(7, 2000, {2025, 7, 1}, {2025, 7, 15}, "750");
    const QString pendiente = QStringLiteral(
        "Tiene pre-nómina sin convertir después de su egreso del 10/07/2025: PROCESO 20 del 01/07/2025 al "
        "15/07/2025, neto 750,00; PROCESO 20 del 16/07/2025 al 31/07/2025, neto 1.379,50. Calcúlela de nuevo en "
        "Pre-Nómina antes de convertirla: no se le pagan días después de su egreso.");
    // Calculated again, it stops at his egress once his record holds it:
    // said until then.
    EXPECT_EQ(leido(aviso_prenomina_pendiente(c(), QStringLiteral(" 7 "), QDate(2025, 7, 10))),
              pendiente + QStringLiteral(" El egreso del 10/07/2025 no está registrado en la ficha de Nombre7 "
                                         "Apellido7: regístrelo en «Fecha de Egreso:» de su ficha (Maestros → "
                                         "Trabajadores) para que la pre-nómina se calcule hasta él."));
    sql("update trabajador set fecha_egr=? where id_trabajador=7", {QDate(2025, 7, 10)});
    EXPECT_EQ(leido(aviso_prenomina_pendiente(c(), QStringLiteral(" 7 "), QDate(2025, 7, 10))), pendiente);
    EXPECT_EQ(leido(aviso_prenomina_pendiente(c(), QStringLiteral("7a"), QDate(2025, 7, 10))), QString());
}

TEST_P(RegistroLiquidacion, ListaYEliminacion)
{
    encabezado(1, {2024, 5, 31}, 7);
    encabezado(2, {2025, 1, 15}, 8);
    renglon(1, "A", "Uno", "1", "10");
    renglon(1, "A", "Dos", "1", "-5", -1);
    renglon(2, "A", "Tres", "1", "10");
    const auto lista = leido(listar_liquidaciones(c()));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].id, 2);
    EXPECT_EQ(lista[0].egreso, QDate(2025, 1, 15));
    EXPECT_EQ(lista[0].trabajador, QStringLiteral("Nombre8 Apellido8"));
    EXPECT_EQ(lista[1].id, 1);

    // The stored other lines of a liquidation.
    const auto otras = leido(otras_lineas_guardadas(c(), 1));
    ASSERT_EQ(otras.size(), 1u);
    EXPECT_EQ(otras[0].linea.descripcion, QStringLiteral("Dos"));
    EXPECT_EQ(otras[0].linea.monto, -5_d);

    ASSERT_TRUE(eliminar_liquidacion(c(), contexto_de(sesion()), 1, QStringLiteral("Nombre7 Apellido7")));
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_liq=1"), 0);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 1);
    EXPECT_EQ(leido(listar_liquidaciones(c())).size(), 1u);
    EXPECT_EQ(auditorias(QStringLiteral("Eliminó liquidación nro 1 del trabajador Nombre7 Apellido7")), 1);
}

}  // namespace
