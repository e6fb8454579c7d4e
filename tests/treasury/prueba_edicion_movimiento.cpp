// The movement editor's model: the hand-over, a recorded movement loaded,
// the automatic numbers, the cheque number check and the corrections.
#include <gtest/gtest.h>

#include <functional>

#include "apoyo_tesoreria.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/rechazo.h"
#include "treasury/actualizacion_movimiento.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/registro_egreso.h"
#include "treasury/registro_ingreso.h"

namespace {

class EdicionMovimiento : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'VENTAS',null)");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        derechos_movimientos(0, -1);
        pagado(1, "P01", "PROVEEDOR");
    }
    // The user's lectura and modificar flags on the movement window's menu.
    void derechos_movimientos(int lectura, int modificar)
    {
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',?,0,?,0)",
            {lectura, modificar});
    }
    // A correction to a value (a payee's of kind `tipo`), by what it
    // corrects ("la cuenta bancaria", ...): the check before the window's
    // question and the correction itself.
    struct CorreccionPrueba {
        const char* nombre;
        std::function<Resultado<CambioCorreccion>(const ModeloMovimiento&)> verificar;
        std::function<Resultado<CambioCorreccion>(ModeloMovimiento&)> corregir;
    };
    CorreccionPrueba correccion(Correccion que, const QString& valor, int tipo = 1)
    {
        switch (que) {
            case Correccion::Cuenta:
                return {"la cuenta bancaria",
                        [=, this](const ModeloMovimiento& m) {
                            return verificar_correccion_cuenta(c(), contexto(), m, valor);
                        },
                        [=, this](ModeloMovimiento& m) {
                            return corregir_cuenta(c(), contexto(), m, valor);
                        }};
            case Correccion::Comprobante:
                return {"el comprobante",
                        [=, this](const ModeloMovimiento& m) {
                            return verificar_correccion_comprobante(c(), contexto(), m, valor);
                        },
                        [=, this](ModeloMovimiento& m) {
                            return corregir_comprobante(c(), contexto(), m, valor);
                        }};
            case Correccion::Beneficiario:
                break;
        }
        return {"el beneficiario",
                [=, this](const ModeloMovimiento& m) {
                    return verificar_correccion_beneficiario(c(), contexto(), m, tipo, valor);
                },
                [=, this](ModeloMovimiento& m) {
                    return corregir_beneficiario(c(), contexto(), m, tipo, valor);
                }};
    }
    // The three corrections of movement 5 to values it does not hold.
    std::vector<CorreccionPrueba> correcciones()
    {
        return {correccion(Correccion::Cuenta, QStringLiteral("BANCO2")),
                correccion(Correccion::Comprobante, QStringLiteral("0000000099")),
                correccion(Correccion::Beneficiario, QStringLiteral("P01"))};
    }
    // The header's corrected columns and the corrections' audit rows.
    QString encabezado()
    {
        return fila_texto(
            "select banco, comp_egr, tipo_benef, codcli, codprov, beneficiario from enc_cxp where "
            "id_mov=5");
    }
    QString auditadas() { return fila_texto("select count(*) from trab_auditoria where ta_accion like 'Cambió%'"); }
    // A recorded expense of BANCO1 paid to a client, with two lines.
    void egreso_cliente(int id)
    {
        egreso(id, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", "CH", "0000000031", "PAGO");
        sql("update enc_cxp set tipo_benef=0, tipo='J', codcli='30123', beneficiario=' ACME ' where id_mov=?", {id});
        sql("insert into ren_cxp (id_mov, cc_mov, descripcion, monto, id_cc) values (?,'6.1','UNO',1000.5,7),"
            "(?,'6.2','DOS',0.25,null)",
            {id, id});
    }
};
TAZVEL_AMBOS_TIPOS(EdicionMovimiento);

TEST_P(EdicionMovimiento, LineasPresetasYTotal)
{
    SolicitudMovimiento s;
    s.lineas = {{"6.1", "SUELDO", Decimal::literal("120"), "", QVariant("7")},
                {"6.2", "CERO", Decimal::literal("0"), "FA12", QVariant()},
                {"6.3", "DESCUENTO", Decimal::literal("-20"), "F", QVariant("abc")}};
    s.tipo_beneficiario = 2;
    s.codigo_beneficiario = "15";
    s.concepto = "Pago de nóminas Individual";
    const ModeloMovimiento m = nuevo_movimiento(c(), s);
    ASSERT_EQ(m.lineas.size(), 2u);
    EXPECT_EQ(m.lineas[0].descripcion, "SUELDO");
    EXPECT_EQ(m.lineas[0].monto, "120,00");
    EXPECT_EQ(m.lineas[0].centro_costo, "VENTAS");
    EXPECT_EQ(m.lineas[1].descripcion, "DESCUENTO");
    EXPECT_EQ(m.lineas[1].centro_costo, "");
    EXPECT_EQ(m.texto_total(), "100,00");
    // The zero line's document does not count; the last shown one wins.
    EXPECT_EQ(m.documento_tipo, "F");
    EXPECT_EQ(m.documento_numero, "");
    EXPECT_EQ(m.tipo_beneficiario, 2);
    EXPECT_EQ(m.codigo_beneficiario, "15");
    EXPECT_EQ(m.concepto, "Pago de nóminas Individual");
    EXPECT_EQ(m.titulo(), "Egreso de cuenta ");
    EXPECT_EQ(m.mov_actual, 0);
}

// A movement line is kept to the cent: typed with more decimals it is
// refused naming the line, before the window's question and by the writers
// of the window's lines (a new expense or income, the update of a recorded
// one), nothing written. The total is the sum of the lines' cents, and 0 or
// below is judged on it; so does the one writer every payment calls.
TEST_P(EdicionMovimiento, LineasAlCentimo)
{
    egreso_cliente(5);
    pagado(0, "J 30123", "ACME");
    const auto lineas = [](std::initializer_list<const char*> montos) {
        std::vector<LineaMovimiento> r;
        for (const char* monto : montos) {
            LineaMovimiento l;
            l.cuenta = QStringLiteral("6.1");
            l.descripcion = QStringLiteral("AJUSTE");
            l.importe = *Decimal::de_sql(QString::fromLatin1(monto));
            r.push_back(l);
        }
        return r;
    };
    const struct {
        std::initializer_list<const char*> montos;
        const char* rechazo;
    } casos[] = {
        {{"0.004", "0.004"}, "El campo Monto (línea 1) admite 2 decimales"},
        {{"100", "-99.995"}, "El campo Monto (línea 2) admite 2 decimales"},
        {{"5", "1.000001"}, "El campo Monto (línea 2) admite 2 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rechazo);
        for (const LadoMovimiento lado : {LadoMovimiento::Egreso, LadoMovimiento::Ingreso}) {
            ModeloMovimiento m;
            m.lado = lado;
            m.banco = QStringLiteral("BANCO1");
            m.forma_pago = QStringLiteral("DP");
            m.numero = QStringLiteral("77");
            m.fecha = QDate(2024, 5, 10);
            m.tipo_beneficiario = 1;
            m.codigo_beneficiario = QStringLiteral("P01");
            m.concepto = QStringLiteral("AJUSTE");
            m.lineas = lineas(k.montos);
            EXPECT_EQ(mensaje_de(rechazo_grabar(c(), contexto(), m)), k.rechazo);
            const QString escrito = lado == LadoMovimiento::Egreso
                                        ? mensaje_de(registrar_egreso(c(), contexto(QStringLiteral("ANA")), m))
                                        : mensaje_de(registrar_ingreso(c(), m, QStringLiteral("ANA")));
            EXPECT_EQ(escrito, k.rechazo);
        }
        ModeloMovimiento r = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
        r.lineas = lineas(k.montos);
        EXPECT_EQ(mensaje_de(actualizar_movimiento(c(), contexto(), r)), k.rechazo);
    }
    EXPECT_EQ(fila_texto("select (select count(*) from enc_cxp)+(select count(*) from enc_cxc)"), "1");
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp where id_mov=5 and monto in (1000.5, 0.25)"), "2");

    // The total: each line to the cent, added (a line read with more
    // decimals is recorded so).
    ModeloMovimiento m;
    m.lineas = lineas({"0.005", "0.005", "100", "-99.99"});
    EXPECT_EQ(m.total(), Decimal::literal("0.03"));
    EXPECT_EQ(m.texto_total(), "0,03");
    // The writer: a line beyond the cent is refused whoever hands it over.
    MovimientoTesoreria mov;
    mov.encabezado = {{"banco", "BANCO1"}, {"fecha", QDate(2024, 5, 10)}, {"beneficiario", "PROVEEDOR"}};
    mov.lineas = {{{"descripcion", "UNO"}, {"monto", Decimal::literal("0.004")}},
                  {{"descripcion", "DOS"}, {"monto", Decimal::literal("0.004")}}};
    EXPECT_EQ(mensaje_de(escribir_movimiento(c(), mov)), "El campo Monto (línea 1) admite 2 decimales");
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "1");
}

TEST_P(EdicionMovimiento, MovimientoRegistrado)
{
    egreso_cliente(5);
    ingreso(6, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
    sql("update enc_cxc set tipo_benef=null, id_benef=4, beneficiario='OTRO' where id_mov=6");

    const ModeloMovimiento e = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    EXPECT_TRUE(e.encontrado);
    EXPECT_EQ(e.codigo_beneficiario, "J 30123");
    EXPECT_EQ(e.nombre_beneficiario, "ACME");
    EXPECT_EQ(e.comprobante, "0000000031");
    EXPECT_EQ(e.banco, "BANCO1");
    EXPECT_EQ(e.forma_pago, "CH");
    ASSERT_EQ(e.lineas.size(), 2u);
    EXPECT_EQ(e.lineas[0].monto, "1.000,50");
    EXPECT_EQ(e.lineas[0].centro_costo, "VENTAS");
    EXPECT_EQ(e.lineas[1].monto, "0,25");
    EXPECT_EQ(e.texto_total(), "1.000,75");
    EXPECT_EQ(e.texto_id(), "Id Movimiento 5");

    const ModeloMovimiento i = abrir_movimiento_registrado(c(), LadoMovimiento::Ingreso, 6);
    EXPECT_EQ(i.tipo_beneficiario, 3);
    EXPECT_EQ(i.codigo_beneficiario, "4");
    EXPECT_EQ(i.nombre_beneficiario, "OTRO");
    EXPECT_EQ(i.comprobante, "");
    EXPECT_EQ(i.banco, "BANCO2");

    const ModeloMovimiento nada = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 99);
    EXPECT_FALSE(nada.encontrado);
    EXPECT_TRUE(nada.lineas.empty());
    EXPECT_EQ(nada.texto_total(), "0,00");
}

TEST_P(EdicionMovimiento, UnMovimientoQueNoSeLeeNoAbreVacio)
{
    egreso_cliente(5);
    const auto lineas = [this] {
        return fila_texto("select count(*) from ren_cxp where id_mov=5");
    };
    // Its lines cannot be read, or one of their amounts (a number the
    // desktop file stored as text) is none.
    const struct {
        const char* rompe;
        const char* arregla;
        const char* mensaje;  // after "No se pudo leer el egreso Id Movimiento 5: "; null: the database's words
        bool escritorio;
    } casos[] = {
        {"alter table ren_cxp rename to ren_cxp_x", "alter table ren_cxp_x rename to ren_cxp", nullptr, false},
        {"update ren_cxp set monto='abc' where descripcion='DOS'",
         "update ren_cxp set monto=0.25 where descripcion='DOS'",
         "el monto de la línea 2 (6.2 DOS) no se lee: «abc» no es un número", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rompe);
        if (k.escritorio && es_servidor())
            continue;
        sql(k.rompe);
        ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
        ASSERT_TRUE(m.fallo_lectura);
        const QString mensaje = m.fallo_lectura->mensaje();
        const QString cabeza = QStringLiteral("No se pudo leer el egreso Id Movimiento 5: ");
        EXPECT_TRUE(mensaje.startsWith(cabeza)) << mensaje.toStdString();
        if (k.mensaje) {
            EXPECT_EQ(mensaje.mid(cabeza.size()), QString::fromUtf8(k.mensaje));
        }
        EXPECT_FALSE(mensaje.contains(QStringLiteral("ren_cxp"))) << mensaje.toStdString();
        // Nothing half read: no header, no lines, no total.
        EXPECT_FALSE(m.encontrado);
        EXPECT_TRUE(m.lineas.empty());
        EXPECT_EQ(m.banco, "");
        EXPECT_TRUE(m.registrado);
        EXPECT_EQ(m.mov_actual, 5);

        // Nothing writes over it, even with lines typed in.
        m.fecha = QDate(2024, 5, 10);
        m.banco = QStringLiteral("BANCO1");
        m.codigo_beneficiario = QStringLiteral("J 30123");
        LineaMovimiento l;
        l.cuenta = QStringLiteral("6.1");
        l.descripcion = QStringLiteral("OTRA");
        l.importe = Decimal(5);
        m.poner_linea(l);
        for (const auto& r : {rechazo_grabar(c(), contexto(), m), actualizar_movimiento(c(), contexto(), m),
                              rechazo_correccion(c(), contexto(), m, Correccion::Cuenta)}) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), mensaje);
        }
        sql(k.arregla);
        EXPECT_EQ(lineas(), "2");
        EXPECT_EQ(fila_texto("select banco from enc_cxp where id_mov=5"), "BANCO1");
    }
    // Read again once it can be.
    const ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    EXPECT_FALSE(m.fallo_lectura);
    EXPECT_EQ(m.texto_total(), "1.000,75");
}

TEST_P(EdicionMovimiento, NumerosAutomaticos)
{
    sql("update cy_correlativos set corefec='0041'");
    EXPECT_EQ(numero_efectivo(c(), "").valor_o("FALLO"), "");
    EXPECT_EQ(fila_texto("select corefec from cy_correlativos"), "0041");
    EXPECT_EQ(numero_efectivo(c(), "x").valor_o("FALLO"), "0042");
    EXPECT_EQ(fila_texto("select corefec from cy_correlativos"), "42");

    EXPECT_EQ(numero_cheque(c(), "BANCO2", " ").valor_o("FALLO"), "0");
    sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO1',101,-1),('BANCO1',102,0)");
    EXPECT_EQ(numero_cheque(c(), "BANCO1", "").valor_o("FALLO"), "102");
    EXPECT_EQ(numero_cheque(c(), "BANCO1", "555").valor_o("FALLO"), "555");
}

TEST_P(EdicionMovimiento, NumeroDeChequeNuevo)
{
    egreso_cliente(5);
    AvisosGuion guion;
    ModeloMovimiento m;
    m.forma_pago = "CH";
    m.banco = "BANCO1";
    const auto sin_numero = verificar_numero_cheque(c(), m);
    ASSERT_FALSE(sin_numero.ok());
    EXPECT_EQ(sin_numero.error().mensaje(), aviso_falta_numero);
    m.numero = "900";
    const auto repetido = verificar_numero_cheque(c(), m);
    ASSERT_FALSE(repetido.ok());
    EXPECT_TRUE(repetido.error().mensaje().startsWith("Ya existe un cheque de número 900"))
        << repetido.error().mensaje().toStdString();
    m.banco = "BANCO2";
    EXPECT_TRUE(verificar_numero_cheque(c(), m).ok());
    m.lado = LadoMovimiento::Ingreso;
    m.numero.clear();
    EXPECT_TRUE(verificar_numero_cheque(c(), m).ok());
    // The window shows what comes back; nothing here.
    EXPECT_TRUE(guion.textos().empty());
}

TEST_P(EdicionMovimiento, CorreccionesRechazadas)
{
    egreso_cliente(5);
    const Correccion cuenta = Correccion::Cuenta;
    SolicitudMovimiento s;
    EXPECT_FALSE(rechazo_correccion(c(), contexto(), nuevo_movimiento(c(), s), cuenta).ok());

    ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    EXPECT_TRUE(rechazo_correccion(c(), contexto(), m, cuenta).ok());
    derechos_movimientos(-1, -1);
    EXPECT_EQ(rechazo_correccion(c(), contexto(), m, cuenta).error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    derechos_movimientos(0, 0);
    EXPECT_EQ(rechazo_correccion(c(), contexto(), m, cuenta).error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    derechos_movimientos(0, -1);
    sql("update enc_cxp set nro_asi='20240510-0001' where id_mov=5");
    m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    EXPECT_EQ(rechazo_correccion(c(), contexto(), m, Correccion::Comprobante).error().mensaje(),
              "El egreso Id Movimiento 5 ya está contabilizado (comprobante contable 20240510-0001): no se puede "
              "corregir el comprobante.");
    sql("update enc_cxp set nro_asi=null where id_mov=5");
    sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-05-31',0,-1)");
    m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    const auto cerrado = rechazo_correccion(c(), contexto(), m, cuenta);
    ASSERT_FALSE(cerrado.ok());
    EXPECT_TRUE(cerrado.error().mensaje().startsWith("Ya existe un cierre administrativo"));
}

// Each correction names what it changes, from the movement as stored (not
// what the window's boxes hold) to the new value, before and after it
// writes; it writes its value and its audit row together. The same value
// again: nothing to change, nothing written, no audit row.
TEST_P(EdicionMovimiento, LasCorreccionesNombranDeQueAQue)
{
    egreso_cliente(5);
    const auto todas = correcciones();
    const struct {
        const char* antes;
        const char* despues;
        const char* pregunta;
        const char* hecho;
        const char* sin_cambio;
        const char* auditoria;
    } casos[] = {
        {"UNO", "DOS", "¿Cambiar la cuenta bancaria UNO del egreso 5 por DOS?",
         "Se cambió la cuenta bancaria del egreso 5: UNO → DOS",
         "El egreso 5 ya tiene la cuenta bancaria DOS: no se cambió nada.",
         "Cambió la cuenta bancaria del movimiento 5 a BANCO2"},
        {"0000000031", "0000000099", "¿Cambiar el comprobante 0000000031 del egreso 5 por 0000000099?",
         "Se cambió el comprobante del egreso 5: 0000000031 → 0000000099",
         "El egreso 5 ya tiene el comprobante 0000000099: no se cambió nada.",
         "Cambió el comprobante del egreso 5 a 0000000099"},
        {"ACME (Clientes J 30123)", "PROVEEDOR (Proveedores P01)",
         "¿Cambiar el beneficiario ACME (Clientes J 30123) del egreso 5 por PROVEEDOR (Proveedores P01)?",
         "Se cambió el beneficiario del egreso 5: ACME (Clientes J 30123) → PROVEEDOR (Proveedores P01)",
         "El egreso 5 ya tiene el beneficiario PROVEEDOR (Proveedores P01): no se cambió nada.",
         "Cambió el beneficiario del movimiento 5 a Proveedores P01 PROVEEDOR"},
    };
    ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    // Updated first from the same model: its own update is no change of
    // another clerk's.
    pagado(0, "J 30123", "ACME");
    m.concepto = QStringLiteral("PAGO DE MAYO");
    ASSERT_TRUE(actualizar_movimiento(c(), contexto(), m).ok());
    // The boxes already show the new values, unsaved: they change nothing.
    m.banco = QStringLiteral("BANCO2");
    m.comprobante = QStringLiteral("0000000099");
    m.tipo_beneficiario = 1;
    m.codigo_beneficiario = QStringLiteral("P01");
    m.nombre_beneficiario = QStringLiteral("PROVEEDOR");
    for (std::size_t i = 0; i < todas.size(); ++i) {
        const auto& k = casos[i];
        SCOPED_TRACE(todas[i].nombre);
        const QString guardado = encabezado();
        const CambioCorreccion previsto = leido(todas[i].verificar(m));
        EXPECT_EQ(previsto.antes, QString::fromUtf8(k.antes));
        EXPECT_EQ(previsto.despues, QString::fromUtf8(k.despues));
        EXPECT_FALSE(previsto.sin_cambio);
        EXPECT_EQ(pregunta_correccion(m, previsto), QString::fromUtf8(k.pregunta));
        EXPECT_EQ(encabezado(), guardado);

        const CambioCorreccion hecho = leido(todas[i].corregir(m));
        EXPECT_FALSE(hecho.sin_cambio);
        EXPECT_EQ(aviso_correccion(m, hecho), QString::fromUtf8(k.hecho));
        EXPECT_EQ(auditorias(QString::fromUtf8(k.auditoria)), 1);
    }
    EXPECT_EQ(encabezado(), "BANCO2|0000000099|1|NULL|P01|PROVEEDOR");
    EXPECT_EQ(m.banco, "BANCO2");
    EXPECT_EQ(m.codigo_beneficiario, "P01");
    // Its own corrections are no change of another clerk's, nor of its own
    // to update.
    EXPECT_TRUE(movimiento_sin_cambios(m));

    for (std::size_t i = 0; i < todas.size(); ++i) {
        SCOPED_TRACE(todas[i].nombre);
        const CambioCorreccion previsto = leido(todas[i].verificar(m));
        EXPECT_TRUE(previsto.sin_cambio);
        EXPECT_EQ(aviso_correccion(m, previsto), QString::fromUtf8(casos[i].sin_cambio));
        const CambioCorreccion hecho = leido(todas[i].corregir(m));
        EXPECT_TRUE(hecho.sin_cambio);
        EXPECT_EQ(aviso_correccion(m, hecho), QString::fromUtf8(casos[i].sin_cambio));
    }
    EXPECT_EQ(auditadas(), "3");
}

// What a correction says it wrote is the row read back after writing, not
// the value it was given: here a trigger of the database's own upper-cases
// the voucher, and blanks around it are never stored.
TEST_P(EdicionMovimiento, ElAvisoNombraLoEscrito)
{
    egreso_cliente(5);
    sql(es_servidor() ? "create trigger mayusculas before update on enc_cxp for each row "
                        "set new.comp_egr=upper(new.comp_egr)"
                      : "create trigger mayusculas after update of comp_egr on enc_cxp begin update enc_cxp set "
                        "comp_egr=upper(new.comp_egr) where id_mov=new.id_mov; end");
    ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    const CambioCorreccion previsto = leido(verificar_correccion_comprobante(c(), contexto(), m, " a-12 "));
    EXPECT_EQ(previsto.despues, "a-12");
    const CambioCorreccion hecho = leido(corregir_comprobante(c(), contexto(), m, " a-12 "));
    EXPECT_EQ(aviso_correccion(m, hecho), "Se cambió el comprobante del egreso 5: 0000000031 → A-12");
    EXPECT_EQ(m.comprobante, "A-12");
    EXPECT_EQ(fila_texto("select comp_egr from enc_cxp where id_mov=5"), "A-12");
    // The movement as written is the one read: correcting it again goes on.
    EXPECT_EQ(leido(corregir_cuenta(c(), contexto(), m, "BANCO2")).despues, "DOS");
}

// An expense that paid something keeps the account its money left from:
// the account's correction is refused before the question and under the
// correction's lock (paid after the window read it), naming what it paid;
// its voucher is still corrected.
TEST_P(EdicionMovimiento, UnPagoGuardaSuCuenta)
{
    egreso_cliente(5);
    ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    EXPECT_TRUE(verificar_correccion_cuenta(c(), contexto(), m, "BANCO2").ok());
    sql("insert into trab_pago_unico (id_mov, tpu_clase, id_trabajador, tpu_desde, tpu_hasta, tpu_des) values "
        "(5,'FAOV',0,'2024-04-01','2024-04-30','los aportes FAOV de Ana del 01/04/2024 al 30/04/2024')");
    const QString rechazo = QStringLiteral(
        "No se puede corregir la cuenta bancaria del egreso Id Movimiento 5: pagó los aportes FAOV de Ana del "
        "01/04/2024 al 30/04/2024, y un pago guarda la cuenta de la que salió (BANCO1). Para pagarlo desde otra "
        "cuenta, anúlelo con «Anular» y pague de nuevo. No se corrigió nada.");
    const auto previsto = verificar_correccion_cuenta(c(), contexto(), m, "BANCO2");
    ASSERT_FALSE(previsto.ok());
    EXPECT_EQ(previsto.error().mensaje(), rechazo);
    const auto corregido = corregir_cuenta(c(), contexto(), m, "BANCO2");
    ASSERT_FALSE(corregido.ok());
    EXPECT_EQ(corregido.error().mensaje(), rechazo);
    EXPECT_EQ(encabezado(), "BANCO1|0000000031|0|30123|NULL| ACME ");
    EXPECT_EQ(leido(corregir_comprobante(c(), contexto(), m, "0000000099")).despues, "0000000099");
}

// A payee stored without his name (as the payroll payment leaves one of
// "Otros") is named by his record's, as the vouchers name him: choosing
// him again changes nothing.
TEST_P(EdicionMovimiento, ElBeneficiarioSinNombreSeNombraPorSuFicha)
{
    egreso_cliente(5);
    pagado(0, "J 30123", "ACME");
    sql("update enc_cxp set beneficiario='' where id_mov=5");
    ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
    const CambioCorreccion mismo = leido(verificar_correccion_beneficiario(c(), contexto(), m, 0, "J 30123"));
    EXPECT_TRUE(mismo.sin_cambio);
    EXPECT_EQ(aviso_correccion(m, mismo),
              "El egreso 5 ya tiene el beneficiario ACME (Clientes J 30123): no se "
              "cambió nada.");
    EXPECT_TRUE(leido(corregir_beneficiario(c(), contexto(), m, 0, "J 30123")).sin_cambio);
    EXPECT_EQ(auditadas(), "0");
    EXPECT_EQ(leido(verificar_correccion_beneficiario(c(), contexto(), m, 1, "P01")).antes, "ACME (Clientes J 30123)");
}

// What a correction can know before the window's question is refused by
// its check, and again by the correction: a value its column cannot hold,
// an account or a payee there is not, a payee without a name, a voucher on
// an income. Nothing is written.
TEST_P(EdicionMovimiento, ValoresRechazadosAntesDeLaPregunta)
{
    egreso_cliente(5);
    ingreso(6, "BANCO1", QDateTime(QDate(2024, 5, 12), QTime(0, 0)));
    pagado(1, "P02", "");
    const QString inicial = encabezado();
    const QString ingreso_inicial = fila_texto("select comp_ing, banco from enc_cxc where id_mov=6");
    const struct {
        const char* nombre;
        LadoMovimiento lado;
        Correccion que;
        const char* valor;
        QString rechazo;
    } casos[] = {
        {"comprobante largo", LadoMovimiento::Egreso, Correccion::Comprobante, "00000000001",
         QStringLiteral("El campo Comprobante admite 10 caracteres")},
        {"cuenta inexistente", LadoMovimiento::Egreso, Correccion::Cuenta, "BANCO9",
         QStringLiteral("No existe la cuenta bancaria «BANCO9»: no se corrigió la cuenta bancaria.")},
        {"beneficiario inexistente", LadoMovimiento::Egreso, Correccion::Beneficiario, "P99",
         QStringLiteral("El campo Beneficiario no nombra a nadie: no hay ningún proveedor de código «P99». Escriba "
                        "parte de su nombre en la caja y pulse Enter o F4 para elegirlo.")},
        {"beneficiario sin nombre", LadoMovimiento::Egreso, Correccion::Beneficiario, "P02",
         QStringLiteral("El beneficiario Proveedores P02 no tiene nombre: no se corrigió el beneficiario.")},
        {"comprobante de un ingreso", LadoMovimiento::Ingreso, Correccion::Comprobante, "7",
         QStringLiteral("Un ingreso no lleva comprobante de egreso: no se corrigió nada.")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        ModeloMovimiento m = abrir_movimiento_registrado(c(), k.lado, k.lado == LadoMovimiento::Egreso ? 5 : 6);
        const CorreccionPrueba prueba = correccion(k.que, QString::fromUtf8(k.valor));
        EXPECT_EQ(rechazo_de(prueba.verificar(m)), k.rechazo);
        EXPECT_EQ(rechazo_de(prueba.corregir(m)), k.rechazo);
        EXPECT_EQ(encabezado(), inicial);
        EXPECT_EQ(fila_texto("select comp_ing, banco from enc_cxc where id_mov=6"), ingreso_inicial);
        EXPECT_EQ(auditadas(), "0");
    }
}

// Another clerk accounted, annulled, changed (header or lines) or deleted
// the movement after it was read: each correction is refused naming what
// changed, and writes nothing.
TEST_P(EdicionMovimiento, CorreccionDeUnMovimientoCambiadoTrasLeerlo)
{
    egreso_cliente(5);
    const struct {
        const char* caso;
        const char* otro_usuario;
        QString rechazo;  // after "El egreso Id Movimiento 5 ", before the correction's name
    } casos[] = {
        {"contabilizado", "update enc_cxp set nro_asi='20240510-0001' where id_mov=5",
         "se contabilizó después de abrirlo (comprobante contable 20240510-0001) y un movimiento contabilizado no "
         "se modifica: no se corrigió "},
        {"anulado", "update enc_cxp set status='ANULADO' where id_mov=5",
         "fue anulado por otro usuario después de abrirlo: no se corrigió "},
        {"cambiado", "update enc_cxp set concepto='OTRO' where id_mov=5",
         "cambió después de abrirlo (otro usuario lo modificó): no se corrigió "},
        {"líneas", "update ren_cxp set monto=2 where id_mov=5 and descripcion='DOS'",
         "cambió después de abrirlo (otro usuario cambió sus líneas: suman 1.002,50 en vez de 1.000,75): no se "
         "corrigió "},
        {"eliminado", "delete from enc_cxp where id_mov=5",
         "ya no existe: otro usuario lo eliminó después de abrirlo: no se corrigió "},
    };
    for (const auto& k : casos)
        for (const auto& correccion : correcciones()) {
            SCOPED_TRACE(k.caso);
            SCOPED_TRACE(correccion.nombre);
            sql("delete from ren_cxp where id_mov=5");
            sql("delete from enc_cxp where id_mov=5");
            egreso_cliente(5);
            ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
            sql(k.otro_usuario);
            const QString antes = fila_texto("select banco, comp_egr, tipo_benef, codprov from enc_cxp");
            const auto r = correccion.corregir(m);
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
            EXPECT_EQ(r.error().mensaje(),
                      "El egreso Id Movimiento 5 " + k.rechazo + QString::fromUtf8(correccion.nombre) + ".");
            EXPECT_EQ(fila_texto("select banco, comp_egr, tipo_benef, codprov from enc_cxp"), antes);
            EXPECT_EQ(auditadas(), "0");
        }
}

// The server's connection lost before a correction, or right after its
// statement (at its audit row): the correction is named with why, and
// neither the change nor its audit row stays.
class CorreccionSinConexion : public EdicionMovimiento {};
TAZVEL_SOLO_SERVIDOR(CorreccionSinConexion);

TEST_P(CorreccionSinConexion, NiCambioNiExito)
{
    egreso_cliente(5);
    const QString perdida =
        QStringLiteral(": se perdió la conexión con el servidor; cierre la empresa y vuelva a entrar");
    for (const bool tras_la_sentencia : {false, true})
        for (const auto& correccion : correcciones()) {
            SCOPED_TRACE(tras_la_sentencia);
            SCOPED_TRACE(correccion.nombre);
            ASSERT_TRUE(c().abrir(base_->parametros())) << c().fallo().mensaje().toStdString();
            ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
            if (tras_la_sentencia)
                ASSERT_TRUE(cortar_conexion_al(c(), "insert", "trab_auditoria"));
            else
                perder_conexion();
            EXPECT_EQ(mensaje_de(correccion.corregir(m)), QStringLiteral("No se pudo corregir ") +
                                                              QString::fromUtf8(correccion.nombre) +
                                                              QStringLiteral(" del egreso Id Movimiento 5") + perdida);
            ASSERT_TRUE(c().abrir(base_->parametros()));
            sql("drop trigger if exists corte");
            EXPECT_EQ(fila_texto("select banco, comp_egr, tipo_benef, codprov from enc_cxp where id_mov=5"),
                      "BANCO1|0000000031|0|NULL");
            EXPECT_EQ(auditadas(), "0");
        }
}

// Each correction's check before the question, and the correction by
// itself, refuse what the window refuses before asking for the value (a
// movement whose read failed, a user without the right, a closed month,
// a movement read annulled), and write nothing.
TEST_P(EdicionMovimiento, LasCorreccionesRechazanLoQueLaVentanaRechaza)
{
    egreso_cliente(5);
    const QString sin_permiso = QStringLiteral("No posee los suficientes permisos para realizar esta operación");
    const QString leido = QStringLiteral("No se pudo leer el egreso Id Movimiento 5: se perdió la conexión");
    const struct {
        const char* nombre;
        std::function<void(ModeloMovimiento&)> prepara;
        QString rechazo;  // its beginning
    } casos[] = {
        {"lectura fallida", [&](ModeloMovimiento& m) { m.fallo_lectura = Fallo::base_datos(leido); }, leido},
        {"sin permiso", [this](ModeloMovimiento&) { derechos_movimientos(0, 0); }, sin_permiso},
        {"solo lectura", [this](ModeloMovimiento&) { derechos_movimientos(-1, -1); }, sin_permiso},
        {"mes cerrado",
         [this](ModeloMovimiento&) {
             sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-05-31',0,-1)");
         },
         QStringLiteral("Ya existe un cierre administrativo superior a esta fecha")},
        {"anulado",
         [this](ModeloMovimiento& m) {
             sql("update enc_cxp set status='ANULADO' where id_mov=5");
             m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
         },
         QStringLiteral("El egreso Id Movimiento 5 está anulado: un movimiento anulado no cambia ni toma montos. "
                        "No se corrigió ")},
    };
    for (const auto& k : casos)
        for (const auto& correccion : correcciones()) {
            SCOPED_TRACE(k.nombre);
            SCOPED_TRACE(correccion.nombre);
            derechos_movimientos(0, -1);
            sql("delete from cierre_adm");
            sql("update enc_cxp set status='PENDIENTE' where id_mov=5");
            ModeloMovimiento m = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 5);
            k.prepara(m);
            for (const auto& r : {correccion.verificar(m), correccion.corregir(m)}) {
                ASSERT_FALSE(r);
                EXPECT_TRUE(r.error().mensaje().startsWith(k.rechazo)) << r.error().mensaje().toStdString();
            }
            EXPECT_EQ(encabezado(), "BANCO1|0000000031|0|30123|NULL| ACME ");
            EXPECT_EQ(auditadas(), "0");
        }
}

TEST_P(EdicionMovimiento, AccesoALasNotasAuditado)
{
    AvisosGuion guion;
    ModeloMovimiento m;
    m.mov_actual = 5;
    m.concepto = QStringLiteral("PAGO");
    m.nombre_beneficiario = QStringLiteral("ANA");
    registrar_acceso_notas(c(), contexto(), m, QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(auditorias(QStringLiteral("Entró a modificar observaciones de Ingresos/Egresos acceso permitido por "
                                        "SUPERVISOR nro mov 5 PAGO / ANA")),
              1);
    EXPECT_TRUE(guion.textos().empty());
}

TEST_P(EdicionMovimiento, CentrosDeCostoYCuentaDeUnaLinea)
{
    sql("insert into tipo_centro_costo (tcc_id, descripcion) values (1,'OPERATIVO')");
    sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (8,'ADMINISTRACION',1),(9,'ZONA',1)");
    ListaEnMemoria centros;
    ASSERT_TRUE(llenar_centros_costo_movimiento(c(), centros).ok());
    // Only those that have a type, by description, after an empty entry.
    EXPECT_EQ(centros.textos(), QStringList({"", "ADMINISTRACION", "ZONA"}));
    EXPECT_EQ(centros.dato(1).toInt(), 8);
    EXPECT_EQ(centros.indice(), 0);

    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf, "
        "depreciable) values ('6.1','GASTOS',-1,0,0,0,0,0,0),('6','TITULO',0,0,0,0,0,0,0)");
    const struct {
        const char* codigo;
        bool hallada;
        const char* descripcion;
    } casos[] = {{"6.1", true, "GASTOS"}, {"6", false, "antes"}, {"x'y", false, "antes"}};
    for (const auto& caso : casos) {
        const auto descripcion = descripcion_cuenta_movimiento(c(), caso.codigo);
        ASSERT_TRUE(descripcion.ok());
        EXPECT_EQ(descripcion->has_value(), caso.hallada) << caso.codigo;
        EXPECT_EQ(descripcion->value_or(QStringLiteral("antes")), caso.descripcion) << caso.codigo;
    }
}

}  // namespace
