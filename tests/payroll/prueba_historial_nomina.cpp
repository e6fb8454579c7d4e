// A worker's payroll history: its payrolls and lines, the preset lines of
// the payment with their accounts, and the marks the recording writes; on
// both kinds.
#include "apoyo_historial_nomina.h"
#include "bd/conexion.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "treasury/registro_egreso.h"

class HistorialNomina : public PruebaHistorialNomina {
protected:
    void preparar() override
    {
        historial_de_prueba();
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    }
    // Records the request's movement as the payment dialog would.
    Resultado<EgresoRegistrado> registrar_pago(const SolicitudMovimiento& s) { return registrar_pago(c(), s); }
    static Resultado<EgresoRegistrado> registrar_pago(Conexion& cx, const SolicitudMovimiento& s)
    {
        ModeloMovimiento m = nuevo_movimiento(cx, s);
        m.banco = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("DP");
        m.numero = QStringLiteral("55");
        m.fecha = QDate(2024, 2, 1);
        Contexto ana;
        ana.usuario = QStringLiteral("ANA");
        return registrar_egreso(cx, ana, m, s.al_registrar);
    }
    static QString texto_pago(const LineaPago& l)
    {
        return l.cuenta + QLatin1Char('|') + l.descripcion + QLatin1Char('|') + l.monto.texto_sql(2);
    }
};
TAZVEL_AMBOS_TIPOS(HistorialNomina);

TEST_P(HistorialNomina, NominasDelTrabajadorYSusLineas)
{
    const auto nominas = cargar_historial_nomina(c(), 1);
    ASSERT_TRUE(nominas) << mensaje_de(nominas);
    QStringList filas;
    for (const NominaHistorial& n : *nominas)
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(n.descripcion)
                     .arg(n.id_proceso)
                     .arg(fecha_visible(n.desde), fecha_visible(n.hasta));
    // Newest first; two processes of the same dates are two rows, the lines
    // of one are one.
    EXPECT_EQ(filas, QStringList({"PROCESO 10 10 16/01/2024 31/01/2024", "PROCESO 10 10 01/01/2024 15/01/2024",
                                  "PROCESO 11 11 01/01/2024 15/01/2024"}));
    EXPECT_EQ(cargar_historial_nomina(c(), 99)->size(), 0u);

    // Assignments, then deductions; the amount by unit to two decimals with
    // a half to the even digit, the amount itself for a quantity of 0.
    const auto lineas = detalle_historial_nomina(c(), 1, nomina_historial(10, quincena_2(), fin_quincena_2()));
    ASSERT_TRUE(lineas) << mensaje_de(lineas);
    QStringList detalle;
    for (const LineaHistorial& l : *lineas)
        detalle << l.concepto + QLatin1Char('|') + l.cantidad.texto_sql(2) + QLatin1Char('|') +
                       l.unitario.texto_sql(2) + QLatin1Char('|') + l.monto.texto_sql(2);
    EXPECT_EQ(detalle, QStringList({"CONCEPTO A01|2.00|0.12|0.25", "CONCEPTO A02|2.00|0.38|0.75",
                                    "CONCEPTO D01|0.00|-10.00|-10.00"}));
    // The other fortnight: no contribution, no "Cantidad" concept, no 0.
    const auto otra = detalle_historial_nomina(c(), 1, nomina_historial(10, quincena_1(), fin_quincena_1()));
    ASSERT_TRUE(otra);
    EXPECT_EQ(otra->size(), 6u);
}

TEST_P(HistorialNomina, LineasDelPagoConSusCuentas)
{
    const auto s = solicitud_pago_historial(
        c(), 1,
        {nomina_historial(10, quincena_1(), fin_quincena_1()), nomina_historial(11, quincena_1(), fin_quincena_1())});
    ASSERT_TRUE(s) << mensaje_de(s);
    QStringList r;
    for (const LineaPago& l : s->lineas)
        r << texto_pago(l);
    EXPECT_EQ(r, QStringList({
                     "2.1.01|CONCEPTO A01|100.01",  // liability; the paid line and the 0 left out
                     "ANT|CONCEPTO A02|50.00",      // an advance
                     "2.1.07|CONCEPTO A03|30.00",   // the worker's additional account
                     "|CONCEPTO A04|20.00",         // one he lacks: empty
                     "2.1.05|CONCEPTO D01|-10.25",  // deductions negative
                     "PSO|CONCEPTO P01|40.00",      // a social-benefit process before the additional account
                     "PRE|CONCEPTO P02|-15.00",     // a loan before the social-benefit process
                 }));
    // The other fortnight's lines leave -9,00: no payment, said before the
    // window's question.
    EXPECT_EQ(mensaje_de(solicitud_pago_historial(c(), 1, {nomina_historial(10, quincena_2(), fin_quincena_2())})),
              "No se pudo pagar la nómina de Nombre1 Apellido1: el egreso suma -9,00, y un egreso se registra solo "
              "por un total mayor que 0,00; no se registró nada");
}

TEST_P(HistorialNomina, ElPagoRegistradoMarcaLasLineasSinPagoDeLasNominasMarcadas)
{
    const QStringList antes = marcas_pago();
    const auto s = solicitud_pago_historial(c(), 1, {nomina_historial(10, quincena_1(), fin_quincena_1())});
    ASSERT_TRUE(s) << mensaje_de(s);
    EXPECT_EQ(s->lado, LadoMovimiento::Egreso);
    EXPECT_EQ(s->tipo_beneficiario, 2);
    EXPECT_EQ(s->codigo_beneficiario, QStringLiteral("1"));
    EXPECT_EQ(s->nombre_beneficiario, QStringLiteral("Nombre1 Apellido1"));
    EXPECT_EQ(s->concepto, QStringLiteral("Pago de nóminas Individual"));
    EXPECT_EQ(s->lineas.size(), 5u);
    // Nothing is marked until the movement is recorded.
    EXPECT_EQ(marcas_pago(), antes);

    const auto r = registrar_pago(*s);
    ASSERT_TRUE(r);
    const QString id = QString::number(r->id_mov);
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    QStringList esperado = antes;
    // Every unpaid line of worker 1 in that payroll, contribution, "Cantidad"
    // and 0 lines too; the line of movement 3 as it was.
    for (int i = 0; i < 8; ++i)
        esperado[i] = esperado[i].section(QLatin1Char(' '), 0, 1) + QLatin1Char(' ') + id + QLatin1Char(' ') + hoy;
    EXPECT_EQ(marcas_pago(), esperado);
    EXPECT_EQ(antes.at(8), "9101 1 3 2024-01-20");
    Consulta montos(c(), QStringLiteral("select monto from ren_cxp where id_mov=?"));
    ASSERT_TRUE(montos.ejecutar({r->id_mov}));
    Decimal total;
    while (montos.siguiente())
        total = total + montos.decimal(0, 2).value_or(Decimal());
    EXPECT_EQ(total.texto_sql(2), "189.76");

    // No payroll ticked: no line, and a recording marks nothing.
    const QStringList despues = marcas_pago();
    const auto vacia = solicitud_pago_historial(c(), 1, {});
    ASSERT_TRUE(vacia);
    EXPECT_TRUE(vacia->lineas.empty());
    EXPECT_TRUE(vacia->al_registrar(c(), 77).ok());
    EXPECT_EQ(marcas_pago(), despues);
}

// A payroll whose lines come to 0,00 is no payment: refused before the
// window's question as 0,004 is, whether its lines are all 0 or add up to
// 0; nothing recorded or marked.
TEST_P(HistorialNomina, NominaDeCeroSeRechazaAntesDePreguntar)
{
    const QDate febrero(2024, 2, 1), fin_febrero(2024, 2, 15);
    const struct {
        const char* lineas;  // amounts of A01, D01 and AP1 (a contribution)
        const char* monto[3];
    } casos[] = {
        {"todas 0", {"0", "0", "7"}},
        {"suman 0", {"100", "-100", "7"}},
        {"suman 0,004", {"0.004", "0", "7"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lineas);
        sql("delete from trab_nomina where fecha_inicio=?", {febrero});
        int i = 0;
        for (int concepto : {9101, 9105, 9106})
            linea_procesada(1, 1, concepto, caso.monto[i++], "1", 10, febrero, fin_febrero);
        const QStringList antes = marcas_pago();
        const auto s = solicitud_pago_historial(c(), 1, {nomina_historial(10, febrero, fin_febrero)});
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().mensaje(),
                  "No se pudo pagar la nómina de Nombre1 Apellido1: el egreso suma 0,00, y un "
                  "egreso se registra solo por un total mayor que 0,00; no se registró nada");
        EXPECT_EQ(marcas_pago(), antes);
    }
    EXPECT_EQ(texto_unico("select count(*) from enc_cxp"), "0");
}

TEST_P(HistorialNomina, SiLasMarcasFallanNoQuedaMovimiento)
{
    const auto s = solicitud_pago_historial(c(), 1, {nomina_historial(10, quincena_1(), fin_quincena_1())});
    ASSERT_TRUE(s);
    sql("alter table trab_nomina rename to trab_nomina_x");
    EXPECT_FALSE(registrar_pago(*s));
    sql("alter table trab_nomina_x rename to trab_nomina");
    EXPECT_EQ(texto_unico("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(texto_unico("select count(*) from ren_cxp"), "0");
    EXPECT_EQ(texto_unico("select count(*) from trab_nomina where id_mov is not null"), "1");
}

// A payroll with nothing left to pay is refused before any movement,
// naming what paid it; the refusal carries the movement, which the window
// offers to open for «Anular». A payment date with no movement names the
// day.
TEST_P(HistorialNomina, NominaPagadaSeRechazaNombrandoSuMovimiento)
{
    const struct {
        qint64 movimiento;  // 0: a payment date alone
        const char* rechazo;
    } casos[] = {
        {9,
         "La nómina PROCESO 11 del 01/01/2024 al 15/01/2024 ya fue pagada por el movimiento 9. Para pagarla de "
         "nuevo anule ese egreso con «Anular» en la ventana del movimiento."},
        {0, "La nómina PROCESO 11 del 01/01/2024 al 15/01/2024 ya fue pagada el 20/01/2024"},
    };
    for (const auto& caso : casos) {
        sql("update trab_nomina set id_mov=?, fecha_pago=? where id_proceso=11",
            {caso.movimiento > 0 ? QVariant(caso.movimiento) : QVariant(), QDate(2024, 1, 20)});
        const auto s = solicitud_pago_historial(c(), 1, {nomina_historial(11, quincena_1(), fin_quincena_1())});
        ASSERT_FALSE(s) << caso.movimiento;
        EXPECT_EQ(s.error().mensaje(), QString::fromUtf8(caso.rechazo));
        EXPECT_EQ(s.error().id_movimiento(), caso.movimiento);
    }
}

// Two clerks open the payment of the same payroll, each on his connection:
// the first records it; the second, whose lines were read before, is
// refused naming the line paid, and no second movement is written.
TEST_P(HistorialNomina, DosPagosDeLaMismaNominaPaganUnaVez)
{
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    const std::vector<NominaHistorial> nominas{nomina_historial(10, quincena_1(), fin_quincena_1())};
    const auto suya = solicitud_pago_historial(otra, 1, nominas);
    ASSERT_TRUE(suya) << mensaje_de(suya);
    const auto nuestra = solicitud_pago_historial(c(), 1, nominas);
    ASSERT_TRUE(nuestra) << mensaje_de(nuestra);

    const auto primero = registrar_pago(otra, *suya);
    ASSERT_TRUE(primero) << mensaje_de(primero);
    const QStringList marcadas = marcas_pago();
    const auto segundo = registrar_pago(*nuestra);
    ASSERT_FALSE(segundo);
    EXPECT_EQ(segundo.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(segundo.error().mensaje(),
              "La línea de Apellido1 Nombre1 / CONCEPTO A01 ya fue pagada por el "
              "movimiento " +
                  QString::number(primero->id_mov) + "; actualice la lista");
    EXPECT_EQ(texto_unico("select count(*) from enc_cxp"), "1");
    EXPECT_EQ(texto_unico("select count(distinct id_mov) from ren_cxp"), "1");
    EXPECT_EQ(marcas_pago(), marcadas);
}

// A line changed after the payment was prepared (another clerk's
// adjustment) refuses the recording under its lock, naming it with the
// amount listed and the one stored and the road; nothing is written.
TEST_P(HistorialNomina, UnaLineaCambiadaNoSeRegistra)
{
    const auto s = solicitud_pago_historial(c(), 1, {nomina_historial(10, quincena_1(), fin_quincena_1())});
    ASSERT_TRUE(s) << mensaje_de(s);
    const QStringList antes = marcas_pago();
    const QString a01 = texto_unico("select min(id_principal) from trab_nomina where id_trabajador=1");
    sql("update trab_nomina set monto=120 where id_principal=?", {a01.toLongLong()});
    const auto r = registrar_pago(*s);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              "La línea de Apellido1 Nombre1 / CONCEPTO A01 cambió después de listarla: la lista la muestra por "
              "100,01 y está guardada por 120,00; no se pagó nada. Pulse «Pagar» de nuevo para pagar lo que la "
              "nómina tiene ahora");
    EXPECT_EQ(texto_unico("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(marcas_pago(), antes);
}
