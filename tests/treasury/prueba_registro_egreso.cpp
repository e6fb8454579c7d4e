// Recording a new expense from the movement model: header, lines, voucher
// and cheque mark, the charges of a transfer, and the roll-back of a
// failure, the request's action included; on both kinds.
#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "support/herramientas.h"
#include "treasury/comprobante_movimiento.h"
#include "treasury/pagos_unicos.h"
#include "treasury/registro_egreso.h"

class RegistroEgreso : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        pagados();
        sql("update empresa set cc_tr='6.1.01'");
        sql("insert into bancos (id_banco, descripcion) values (2,'BANCO DOS')");
        sql("update cuentas_bancarias set monto_tr=5, min_ob=1000, min_bs=10, porc_ob=1.5 where codigo='BANCO1'");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, monto_tr, min_ob, min_bs, porc_ob) "
            "values ('CAJA1','CAJA',-1,1,5,1000,10,1.5)");
        sql("insert into tipo_centro_costo (tcc_id, descripcion) values (1,'OPERATIVO')");
        sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'VENTAS',1)");
        sql("update cy_correlativos set compegr='41'");
        sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO1',123,0)");
    }

    // An expense of 2.000,00 to "Ana Díaz" (another payee, id 4), number 900.
    static ModeloMovimiento modelo(const QString& forma, const QString& cuenta = QStringLiteral("BANCO1"))
    {
        ModeloMovimiento m;
        m.cuenta_inicial = cuenta;
        m.banco = cuenta;
        m.forma_pago = forma;
        m.numero = QStringLiteral("900");
        m.fecha = QDate(2024, 6, 3);
        m.tipo_beneficiario = 3;
        m.codigo_beneficiario = QStringLiteral("4");
        m.nombre_beneficiario = QStringLiteral("Ana Díaz");
        m.concepto = QStringLiteral("pago de honorarios");
        m.concepto_movimiento = QStringLiteral("NOTA");
        m.beneficiario_codigo = QStringLiteral("x");
        m.lineas = {linea("6.1", "Honorarios", Decimal::literal("2050"), "VENTAS"),
                    linea("", "Descuento", Decimal::literal("-50"), "")};
        return m;
    }
    static LineaMovimiento linea(const char* cuenta, const char* descripcion, const Decimal& importe,
                                 const char* centro)
    {
        LineaMovimiento l;
        l.cuenta = QString::fromUtf8(cuenta);
        l.descripcion = QString::fromUtf8(descripcion);
        l.importe = importe;
        l.centro_costo = QString::fromUtf8(centro);
        return l;
    }
    qint64 registrar(const ModeloMovimiento& m)
    {
        const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m);
        EXPECT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        return r ? r->id_mov : 0;
    }
    // The charges posted: amount and concept of each "ND", by id.
    QStringList cargos()
    {
        QStringList r;
        Consulta q(c(),
                   "select e.concepto, l.monto from enc_cxp e join ren_cxp l on l.id_mov=e.id_mov "
                   "where e.tipo_mov='ND' order by e.id_mov");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.decimal(1, 2).value_or(Decimal()).texto(2) + QStringLiteral(" ") + q.texto(0);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(RegistroEgreso);

TEST_P(RegistroEgreso, DepositoSinComprobanteNiCargos)
{
    egreso(3, "BANCO2", QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    ModeloMovimiento m = modelo("DP");
    m.lineas.push_back(linea("6.3", "Otro", Decimal::literal("0.5"), "BORRADO"));
    const qint64 id = registrar(m);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(fila_texto("select banco, tipo_mov, nro_mov, concepto, beneficiario, tipo_benef, id_benef, codprov, "
                         "comp_egr, status, usuario, observacion, id_benef2 from enc_cxp where id_mov=4"),
              "BANCO1|DP|900|PAGO DE HONORARIOS|Ana Díaz|3|4|NULL||PENDIENTE|ANA|NOTA|0");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "41");
    EXPECT_EQ(fila_texto("select usado from cb_nro_cheques"), "0");
    EXPECT_TRUE(cargos().isEmpty());
    // Lines in order: the cost centre by description, Null without one, 0 when gone.
    Consulta q(c(), "select cc_mov, monto, id_cc from ren_cxp where id_mov=4 order by id_registro");
    ASSERT_TRUE(q.ejecutar());
    QStringList lineas;
    while (q.siguiente())
        lineas << q.texto(0) + "|" + q.decimal(1, 2).value_or(Decimal()).texto_sql(2) + "|" +
                      (q.es_nulo(2) ? QStringLiteral("NULL") : q.texto(2));
    EXPECT_EQ(lineas, QStringList({"6.1|2050.00|7", "|-50.00|NULL", "6.3|0.50|0"}));
    EXPECT_EQ(auditorias(QStringLiteral("Registró Egreso de cuenta BANCO1fecha 03/06/2024 monto 2.000,50")), 1);
}

TEST_P(RegistroEgreso, ChequeTomaComprobanteYMarcaLaChequera)
{
    ModeloMovimiento m = modelo("CH");
    m.numero = QStringLiteral("123");
    const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(r->comprobante, "0000000042");
    EXPECT_EQ(fila_texto("select comp_egr from enc_cxp where id_mov=?", {r->id_mov}), "0000000042");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "42");
    EXPECT_EQ(fila_texto("select usado from cb_nro_cheques where numero=123"), "-1");
    // A number outside the cheque books marks nothing.
    m.numero = QStringLiteral("777");
    registrar(m);
    EXPECT_EQ(fila_texto("select count(*) from cb_nro_cheques where usado<>0"), "1");
}

// A transfer's charges are said with their amounts and account in its
// question before anything is written, recorded linked to it, and named
// once written: in what the paying windows say and on its voucher.
TEST_P(RegistroEgreso, TransferenciaConSusCargos)
{
    ModeloMovimiento m = modelo("TR");
    m.recargo = true;
    const QString cargos_dichos = QStringLiteral(
        "la comisión por transferencia («Monto Transferencia» de la cuenta) de 5,00, el recargo por transferencia "
        "de alto valor («Monto. del Recargo» de la cuenta) de 10,00 y la comisión por transferencia a otros bancos "
        "(«% del Recargo Fijo» de la cuenta) de 30,00");
    const auto pregunta = pregunta_egreso(c(), m, QStringLiteral("UNO"), false);
    ASSERT_TRUE(pregunta.ok()) << pregunta.error().mensaje().toStdString();
    EXPECT_EQ(*pregunta, resumen_movimiento(m, QStringLiteral("UNO"), false) +
                             "\r\rRegistrará además en la cuenta BANCO1 - UNO, como notas de débito aparte, " +
                             cargos_dichos + ".");
    EXPECT_TRUE(cargos().isEmpty());
    const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(r->cargos, std::vector<qint64>({2, 3, 4}));
    EXPECT_EQ(cargos(), QStringList({"5,00 Pago a Terceros Movimiento TR 900 Ana Díaz monto 2.000,00",
                                     "10,00 RECARGO TX ALTO VALOR TR 900 Ana Díaz monto 10,00",
                                     "30,00  1.5% COMISIÓN TRF OTROS BANCOS TR 900 Ana Díaz monto 30,00"}));
    const auto aviso = aviso_pago_registrado(c(), r->id_mov);
    ASSERT_TRUE(aviso.ok()) << aviso.error().mensaje().toStdString();
    EXPECT_EQ(
        *aviso,
        "Proceso Completado: el egreso Id Movimiento 1 del 03/06/2024 (Nro. Movimiento 900) de la cuenta BANCO1 - "
        "UNO por 2.000,00. Registró además en la cuenta BANCO1 - UNO, como notas de débito aparte, la comisión "
        "por transferencia («Monto Transferencia» de la cuenta) de 5,00 (Id Movimiento 2), el recargo por "
        "transferencia de alto valor («Monto. del Recargo» de la cuenta) de 10,00 (Id Movimiento 3) y la "
        "comisión por transferencia a otros bancos («% del Recargo Fijo» de la cuenta) de 30,00 (Id "
        "Movimiento 4).");
    const auto comprobante = leer_comprobante(c(), TipoComprobante::Egreso, r->id_mov);
    ASSERT_TRUE(comprobante.ok());
    EXPECT_EQ(comprobante->cargos.value(0),
              "La comisión por transferencia («Monto Transferencia» de la cuenta) de 5,00, nota de débito Id "
              "Movimiento 2 de la cuenta BANCO1 - UNO");
    EXPECT_EQ(comprobante->cargos.size(), 3);
    // The same transfer recorded again is an expense of its own: it says
    // and records its own charges, which go with it when it is annulled.
    EXPECT_EQ(*pregunta_egreso(c(), m, QStringLiteral("UNO"), false), *pregunta);
    registrar(m);
    EXPECT_EQ(cargos().size(), 6);
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp where id_origen=5"), "3");

    // A surcharge of 0 takes the fee; a cash account has neither surcharge nor commission.
    sql("delete from ren_cxp");
    sql("delete from enc_cxp");
    sql("update cuentas_bancarias set min_bs=0 where codigo='BANCO1'");
    m.numero = QStringLiteral("901");
    registrar(m);
    EXPECT_EQ(cargos().value(1), "5,00 RECARGO TX ALTO VALOR TR 901 Ana Díaz monto 0,00");
    registrar(modelo("TR", QStringLiteral("CAJA1")));
    EXPECT_EQ(cargos().size(), 4);
}

TEST_P(RegistroEgreso, UnCargoQueFallaSeAvisaYElEgresoSigue)
{
    sql(es_servidor() ? "create trigger falla_comision before insert on ren_cxp for each row begin "
                        "if new.descripcion like '%COMISIÓN%' then signal sqlstate '45000' "
                        "set message_text='comision rechazada'; end if; end"
                      : "create trigger falla_comision before insert on ren_cxp when new.descripcion like "
                        "'%COMISIÓN%' begin select raise(abort, 'comision rechazada'); end");
    ModeloMovimiento m = modelo("TR");
    m.recargo = true;
    // Told as it fails, while the expense is being written.
    std::vector<QString> avisados;
    int abiertas = -1;
    QString detalle;
    const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m, {}, [&](const Fallo& fallo) {
        avisados.push_back(fallo.mensaje());
        detalle = fallo.detalle();
        abiertas = c().transacciones_abiertas();
    });
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    ASSERT_EQ(avisados.size(), 1u);
    // Named as the charge's expense, apart from what the movement is for.
    EXPECT_TRUE(avisados[0].startsWith("No se pudo guardar el egreso: ")) << avisados[0].toStdString();
    EXPECT_TRUE(detalle.contains("comision rechazada")) << detalle.toStdString();
    EXPECT_GT(abiertas, 0);
    EXPECT_EQ(cargos().size(), 2);
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp where id_mov=?", {r->id_mov}), "2");
}

TEST_P(RegistroEgreso, UnFalloNoDejaNada)
{
    ModeloMovimiento m = modelo("CH");
    m.numero = QStringLiteral("123");
    m.recargo = true;
    // A cheque (voucher and mark) and a transfer (its three charges written
    // before the lines), each failing on its third line and in the action.
    for (const char* forma : {"CH", "TR"}) {
        SCOPED_TRACE(forma);
        m.forma_pago = QString::fromLatin1(forma);
        ModeloMovimiento tercera = m;
        // An amount out of range refuses the third line before anything is
        // written.
        tercera.lineas.push_back(linea("6.9", "Malo", Decimal::literal("999999999999999") * Decimal(10), ""));
        EXPECT_FALSE(registrar_egreso(c(), contexto(QStringLiteral("ANA")), tercera).ok());

        qint64 visto = 0;
        const auto rechazo = [&visto](Conexion&, qint64 id) -> Resultado<void> {
            visto = id;
            return Fallo::regla(QString());
        };
        const auto rechazado = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m, rechazo);
        ASSERT_FALSE(rechazado.ok());
        // An action that fails without a message is told so.
        EXPECT_EQ(rechazado.error().mensaje(), "El pago no pudo completarse");
        EXPECT_EQ(visto, 1);
        for (const char* tabla : {"enc_cxp", "ren_cxp"})
            EXPECT_EQ(fila_texto(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabla))), "0") << tabla;
    }
    m.forma_pago = QStringLiteral("CH");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "41");
    EXPECT_EQ(fila_texto("select usado from cb_nro_cheques"), "0");
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Registró%'"), "0");

    // The action runs inside the transaction and sees the movement.
    const auto marca = [](Conexion& conexion, qint64 id) -> Resultado<void> {
        if (valor_unico(conexion, "select count(*) from ren_cxp where id_mov=?", {id}).toInt() == 2)
            return {};
        return Fallo::regla(QStringLiteral("las líneas no se ven"));
    };
    const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m, marca);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(r->id_mov, 1);
}

TEST_P(RegistroEgreso, UnMontoQueSuColumnaNoGuardaNoEscribeNada)
{
    // The lines' amounts are checked before the voucher is drawn and the
    // cheque marked: a refused one leaves both as they were. A line is
    // kept to the cent.
    const struct {
        Decimal monto;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {10000000000_d, "El campo Monto (línea 3) admite hasta 9.999.999.999,99"},
        {0.000001_d, "El campo Monto (línea 3) admite 2 decimales"},
        {9999999999.99999_d, "El campo Monto (línea 3) admite 2 decimales"},
        {9999999999.99_d, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto.texto_sql().toStdString());
        ModeloMovimiento m = modelo("CH");
        m.numero = QStringLiteral("123");
        m.lineas.push_back(linea("6.9", "Tercera", k.monto, ""));
        const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m);
        if (*k.rechazo) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.rechazo));
            EXPECT_EQ(fila_texto("select (select count(*) from enc_cxp)+(select count(*) from ren_cxp)"), "0");
            EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "41");
            EXPECT_EQ(fila_texto("select usado from cb_nro_cheques"), "0");
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        EXPECT_EQ(importe("select monto from ren_cxp where descripcion='Tercera'"), k.monto);
    }
}

// A refusal while recording says what the clerk did: saving the expense,
// or what the request pays, whichever statement met it.
TEST_P(RegistroEgreso, UnRechazoDiceLoQueSeHacia)
{
    const auto repetido = [](Conexion& conexion, qint64) {
        return ejecutar_sql(conexion, "insert into bancos (id_banco, descripcion) values (2,'OTRO')");
    };
    struct Caso {
        OperacionEscritura operacion;
        const char* mensaje;
    } casos[] = {
        {{}, "No se pudo guardar el egreso: ya existe un registro con los mismos datos"},
        {{AccionSentencia::Pagar, "enc_liquidacion"},
         "No se pudo pagar la liquidación: ya existe un registro con los mismos datos"},
    };
    for (const Caso& k : casos) {
        ModeloMovimiento m = modelo("DP");
        m.operacion = k.operacion;
        const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m, repetido);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().mensaje(), k.mensaje);
        EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "0");
    }
}

// An expense pays: one whose total is 0 or below is never recorded, by the
// movement window or by the writer the payroll payment calls, each refusal
// saying what the clerk was paying; nothing of it is written.
TEST_P(RegistroEgreso, UnEgresoDeCeroOMenosNoSeRegistra)
{
    const QString suma = QStringLiteral(
        ": el egreso a Ana Díaz suma %1, y un egreso se registra solo por un total mayor que 0,00; no se registró "
        "nada");
    const struct Caso {
        const char* nombre;
        OperacionEscritura operacion;
        bool por_la_ventana;
        Decimal descuento;  // off 2.050,00
        QString rechazo;
    } casos[] = {
        {"la ventana de movimientos",
         {},
         true,
         Decimal::literal("-2050"),
         QStringLiteral("No se pudo guardar el egreso") + suma.arg("0,00")},
        {"una liquidación",
         {AccionSentencia::Pagar, "enc_liquidacion"},
         true,
         Decimal::literal("-9189.86"),
         QStringLiteral("No se pudo pagar la liquidación") + suma.arg("-7.139,86")},
        {"los aportes FAOV",
         {.accion = AccionSentencia::Pagar,
          .tabla = "trab_pago_unico",
          .clave = "del 01/05/2024 al 31/05/2024",
          .registro = "los aportes FAOV"},
         true,
         Decimal::literal("-2050.01"),
         QStringLiteral("No se pudieron pagar los aportes FAOV del 01/05/2024 al 31/05/2024") + suma.arg("-0,01")},
        {"la nómina, por el escritor",
         {.accion = AccionSentencia::Pagar, .tabla = "trab_nomina", .clave = "SEMANAL", .registro = "la nómina"},
         false,
         Decimal::literal("-2100"),
         QStringLiteral("No se pudo pagar la nómina SEMANAL") + suma.arg("-50,00")},
        // A line beyond the cent is refused naming it before its total is
        // judged, by the window and by the writer alike.
        {"la ventana, 0,004",
         {},
         true,
         Decimal::literal("-2049.996"),
         QStringLiteral("El campo Monto (línea 2) admite 2 decimales")},
        {"el escritor, 0,00036",
         {.accion = AccionSentencia::Pagar, .tabla = "trab_nomina", .clave = "SEMANAL", .registro = "la nómina"},
         false,
         Decimal::literal("-2049.99964"),
         QStringLiteral("El campo Monto (línea 2) admite 2 decimales")},
        {"el escritor, -0,004",
         {.accion = AccionSentencia::Pagar, .tabla = "trab_nomina", .clave = "SEMANAL", .registro = "la nómina"},
         false,
         Decimal::literal("-2050.004"),
         QStringLiteral("El campo Monto (línea 2) admite 2 decimales")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        bool pagado = false;
        const auto paga = [&pagado](Conexion&, qint64) -> Resultado<void> {
            pagado = true;
            return {};
        };
        QString rechazo;
        if (k.por_la_ventana) {
            ModeloMovimiento m = modelo("CH");
            m.numero = QStringLiteral("123");
            m.operacion = k.operacion;
            m.lineas = {linea("6.1", "Honorarios", Decimal::literal("2050"), ""),
                        linea("", "Descuento", k.descuento, "")};
            const auto r = registrar_egreso(c(), contexto(QStringLiteral("ANA")), m, paga);
            ASSERT_FALSE(r.ok());
            rechazo = r.error().mensaje();
        } else {
            const OperacionEnCurso pagando(c(), k.operacion);
            MovimientoTesoreria mov;
            mov.encabezado = {{"banco", "BANCO1"}, {"fecha", QDate(2024, 6, 3)}, {"beneficiario", "Ana Díaz"}};
            mov.lineas = {{{"descripcion", "Honorarios"}, {"monto", Decimal::literal("2050")}},
                          {{"descripcion", "Descuento"}, {"monto", k.descuento}}};
            const auto r = escribir_movimiento(c(), mov);
            ASSERT_FALSE(r.ok());
            rechazo = r.error().mensaje();
        }
        EXPECT_EQ(rechazo, k.rechazo);
        EXPECT_FALSE(pagado);
        EXPECT_EQ(fila_texto("select (select count(*) from enc_cxp)+(select count(*) from ren_cxp)"), "0");
        EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "41");
        EXPECT_EQ(fila_texto("select usado from cb_nro_cheques"), "0");
    }
    // A cent above 0 is paid, and so is half a cent, recorded as one.
    EXPECT_TRUE(verificar_total_egreso(Decimal::literal("0.01"), {}));
    EXPECT_TRUE(verificar_total_egreso(Decimal::literal("0.005"), {}));
    // A request's line of 0,00 is no line of the movement.
    SolicitudMovimiento s;
    s.lineas = {{"", "Menos de medio céntimo", Decimal::literal("0.00008"), {}, {}},
                {"", "Honorarios", Decimal::literal("10.005"), {}, {}}};
    const ModeloMovimiento m = nuevo_movimiento(c(), s);
    ASSERT_EQ(m.lineas.size(), 1u);
    EXPECT_EQ(m.lineas[0].importe, Decimal::literal("10.01"));
    EXPECT_EQ(m.texto_total(), "10,01");
}

// What a payment records: each line to the cent, a half away from zero, a
// line of 0,00 left out, the total the sum of the lines so recorded; and a
// refusal of several expenses names every one of them with its total.
TEST(MontoEgreso, LineasYTotalesEnCentimos)
{
    std::vector<LineaPago> lineas;
    QStringList anotadas;
    for (const char* m : {"10.005", "-0.005", "0.00008", "-0.004", "2100.045"})
        if (anotar_linea_pago(lineas, {"", QString::fromLatin1(m), *Decimal::de_sql(QString::fromLatin1(m)), {}, {}}))
            anotadas << lineas.back().descripcion + QLatin1Char('=') + lineas.back().monto.texto_sql(2);
    EXPECT_EQ(anotadas, QStringList({"10.005=10.01", "-0.005=-0.01", "2100.045=2100.05"}));
    EXPECT_EQ(total_lineas_pago(lineas), Decimal::literal("2110.05"));
    // The total is of the lines as recorded, not their sum rounded.
    EXPECT_EQ(
        total_lineas_pago({{"", "", Decimal::literal("0.004"), {}, {}}, {"", "", Decimal::literal("0.004"), {}, {}}}),
        Decimal());

    const OperacionEscritura nomina{
        .accion = AccionSentencia::Pagar, .tabla = "trab_nomina", .clave = "SEMANAL", .registro = "la nómina"};
    const auto rechazo = [&nomina](const std::vector<TotalEgreso>& egresos) {
        const auto r = verificar_totales_egreso(egresos, nomina);
        return r ? QStringLiteral("bien") : r.error().mensaje();
    };
    EXPECT_EQ(rechazo({{"ARIAS Nombre2", Decimal::literal("-30.50")},
                       {"MORA Nombre3", Decimal::literal("10")},
                       {"ZAPATA Nombre1", Decimal::literal("0.004")}}),
              "No se pudo pagar la nómina SEMANAL: los egresos a ARIAS Nombre2 (-30,50) y a ZAPATA Nombre1 (0,00) "
              "suman 0,00 o menos, y un egreso se registra solo por un total mayor que 0,00; no se registró nada");
    // One alone reads as verificar_total_egreso's.
    EXPECT_EQ(rechazo({{"ARIAS Nombre2", Decimal::literal("-30.50")}, {"MORA Nombre3", Decimal::literal("10")}}),
              "No se pudo pagar la nómina SEMANAL: el egreso a ARIAS Nombre2 suma -30,50, y un egreso se registra solo "
              "por un total mayor que 0,00; no se registró nada");
    EXPECT_EQ(rechazo({{"MORA Nombre3", Decimal::literal("0.005")}}), "bien");
}

TEST(NumeroLlano, ComoLoEscribeElResumen)
{
    const struct {
        Decimal valor;
        const char* texto;
    } casos[] = {{Decimal::literal("1234.50"), " 1234.5"},
                 {Decimal::literal("0.5"), " .5"},
                 {Decimal::literal("-20"), "-20"},
                 {Decimal::literal("-0.25"), "-.25"},
                 {Decimal(0), " 0"},
                 {Decimal::literal("1.5"), " 1.5"}};
    for (const auto& caso : casos)
        EXPECT_EQ(numero_llano(caso.valor), caso.texto);
}
