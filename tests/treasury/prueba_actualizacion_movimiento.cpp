// Updating a recorded movement: the checks before anything is written, the
// header guarded by its journal entry, the cheque expense's voucher, the
// lines replaced, the linked movement's total, the tax step, and the
// roll-back of a failure; a payment that keeps what it paid, an annulled
// movement that takes nothing, and a movement another clerk changed after
// it was read; on both kinds, and on the server against another clerk's
// annulment at the same time.
#include <chrono>
#include <functional>
#include <thread>

#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "support/a_la_vez.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "treasury/actualizacion_movimiento.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/registro_egreso.h"
#include "treasury/reimpresion.h"

class ActualizacionMovimiento : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        pagados();
        sql("insert into enc_asiento (as_id, as_numero, as_fecha, as_cierre) values (1,'20240430-0001',?,-1)",
            {QDateTime(QDate(2024, 4, 30), QTime(0, 0))});
        sql("update cy_correlativos set compegr='12'");
        sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO1',900,0)");
        // Expense 5 (a cheque without voucher, two lines) and income 6.
        egreso(5, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", "CH", QString(), "PAGO");
        sql("update enc_cxp set tipo_benef=3, id_benef=4, beneficiario='ANA', id_obr=3 where id_mov=5");
        linea_egreso(5, "100");
        linea_egreso(5, "50");
        ingreso(6, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
        sql("update enc_cxc set tipo_benef=3, id_benef=4, comp_ing='0000000007' where id_mov=6");
        sql("insert into ren_cxc (id_mov, descripcion, monto) values (6,'COBRO',80)");
        // The user may correct, annul and delete movements.
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',0,-1,-1,-1)");
    }

    // Expense 5 as a payroll payment: a transfer that paid worker 15's two
    // payroll lines of the fortnight (100 and 50, ledger account 6.1).
    void pago_de_nomina()
    {
        sql("update enc_cxp set tipo_mov='TR', nro_mov='TRF-Q2', comp_egr='' where id_mov=5");
        sql("update ren_cxp set cc_mov='6.1' where id_mov=5");
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "monto, id_mov, fecha_pago) values (1,1,15,4,'2024-05-01','2024-05-15',100,5,'2024-05-10'),"
            "(1,1,15,10,'2024-05-01','2024-05-15',50,5,'2024-05-10')");
    }
    // Another clerk, on his connection, annuls expense 5 (every question
    // answered Yes) and pays worker 15's lines again by a new transfer:
    // its id.
    static Resultado<qint64> anular_y_pagar(Conexion& cx, const Contexto& k)
    {
        PreguntasAnulacion si;
        si.confirmar = [](const QString&) {
            return true;
        };
        const MovimientoAnulable anulable{LadoMovimiento::Egreso, 5, QDate(2024, 5, 10), QStringLiteral("UNO"),
                                          QStringLiteral("ANA")};
        const auto anulacion = anular_movimiento(cx, k, anulable, si);
        if (!anulacion)
            return anulacion.error();
        if (anulacion->desenlace != DesenlaceAnulacion::Hecho)
            return Fallo::regla(QStringLiteral("No se anuló el egreso 5"));
        ModeloMovimiento pago;
        pago.banco = QStringLiteral("BANCO1");
        pago.forma_pago = QStringLiteral("TR");
        pago.numero = QStringLiteral("TRF-Q2B");
        pago.fecha = QDate(2024, 5, 10);
        pago.tipo_beneficiario = 2;
        pago.codigo_beneficiario = QStringLiteral("15");
        pago.nombre_beneficiario = QStringLiteral("Ana");
        pago.concepto = QStringLiteral("QUINCENA");
        pago.lineas = {linea("SUELDO", "100"), linea("BONO", "50")};
        const auto nuevo = registrar_egreso(cx, k, pago, [](Conexion& x, qint64 id) -> Resultado<void> {
            Consulta q(x, QStringLiteral("update trab_nomina set id_mov=?, fecha_pago=? where id_trabajador=15 and "
                                         "id_mov is null"));
            if (!q.ejecutar({id, QDate(2024, 5, 10)}))
                return q.fallo();
            if (q.filas_afectadas() != 2)
                return Fallo::cambio(QStringLiteral("La nómina de Ana ya estaba pagada"));
            return {};
        });
        if (!nuevo)
            return nuevo.error();
        return nuevo->id_mov;
    }

    // The update as the movement window runs it: its questions and notices
    // through the scripted prompts.
    static Resultado<void> actualizar(ModeloMovimiento& m, const TasaTransaccionesMovimiento& tasa = {})
    {
        PreguntasActualizacion preguntas;
        preguntas.confirmar = [](const QString& pregunta) {
            return preguntar(pregunta);
        };
        preguntas.avisar = [](const Fallo& fallo) {
            mostrar_error(fallo);
        };
        return actualizar_movimiento(conexion(), contexto(QStringLiteral("ANA")), m, tasa, preguntas);
    }
    // What the window shows after it.
    static QString aviso(const Resultado<void>& r) { return r ? aviso_proceso_completado : r.error().mensaje(); }

    ModeloMovimiento abierto(LadoMovimiento lado, qint64 id)
    {
        ModeloMovimiento m = abrir_movimiento_registrado(c(), lado, id);
        EXPECT_TRUE(m.encontrado);
        return m;
    }
    static LineaMovimiento linea(const char* descripcion, const char* monto)
    {
        LineaMovimiento l;
        l.cuenta = QStringLiteral("6.1");
        l.descripcion = QString::fromUtf8(descripcion);
        l.importe = *Decimal::de_sql(QString::fromLatin1(monto));
        return l;
    }
    QString lineas(const char* tabla, qint64 id)
    {
        Consulta q(c(), QStringLiteral("select descripcion, monto from %1 where id_mov=? order by id_registro")
                            .arg(QLatin1String(tabla)));
        EXPECT_TRUE(q.ejecutar({id}));
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char('=') + q.decimal(1, 2).value_or(Decimal()).texto_sql(2);
        return r.join(QLatin1Char(' '));
    }
};
TAZVEL_AMBOS_TIPOS(ActualizacionMovimiento);

TEST_P(ActualizacionMovimiento, LaFechaDebeSerPosteriorAlUltimoCierre)
{
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    m.concepto = QStringLiteral("CAMBIADO");
    m.fecha = QDate(2024, 4, 30);
    const auto r = actualizar(m);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(aviso(r), "No se Puede(n) incluir Registro(s) o Modificar menores a la Fecha 30/04/2024");
    EXPECT_EQ(fila_texto("select concepto, comp_egr from enc_cxp where id_mov=5"), "PAGO|NULL");

    m.codigo_beneficiario = QStringLiteral("  ");
    m.fecha = QDate(2024, 5, 1);
    EXPECT_EQ(aviso(actualizar(m)), "Debe especificar un beneficiario");
    m.codigo_beneficiario = QStringLiteral("4");
    const auto pasa = actualizar(m);
    EXPECT_TRUE(pasa.ok()) << aviso(pasa).toStdString();
    EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "CAMBIADO");
}

TEST_P(ActualizacionMovimiento, SoloSinAsientoSeActualiza)
{
    const struct {
        const char* nro_asi;
        bool hecho;
        const char* aviso;
    } casos[] = {
        {"   ", true, "Proceso Completado"},
        {"Contado", false, "Movimiento contabilizado no puede ser modificado"},
        {"20240510-0001", false, "Movimiento contabilizado no puede ser modificado"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nro_asi);
        sql("update enc_cxp set nro_asi=?, concepto='PAGO' where id_mov=5", {QString::fromLatin1(caso.nro_asi)});
        sql("update cy_correlativos set compegr='12'");
        ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
        m.comprobante.clear();
        m.concepto = QStringLiteral("Otro concepto");
        m.lineas.pop_back();
        const auto r = actualizar(m);
        EXPECT_EQ(r.ok(), caso.hecho);
        EXPECT_EQ(aviso(r), caso.aviso);
        if (caso.hecho) {
            EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "Otro concepto");
            EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=100.00");
        } else {
            // Nothing of the update stays: header, lines, counter, voucher.
            EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "PAGO");
            EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=100.00 PAGO=50.00");
            EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "12");
            EXPECT_EQ(m.comprobante, "");
        }
        sql("delete from ren_cxp where id_mov=5");
        linea_egreso(5, "100");
        linea_egreso(5, "50");
    }
    // Saving without any change writes nothing, no audit row; a change is
    // written once, and saving it again is no change.
    sql("update enc_cxp set nro_asi=null where id_mov=5");
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    EXPECT_TRUE(movimiento_sin_cambios(m));
    EXPECT_TRUE(actualizar(m).ok());
    m.concepto = QStringLiteral("Otro concepto más");
    EXPECT_FALSE(movimiento_sin_cambios(m));
    EXPECT_TRUE(actualizar(m).ok());
    EXPECT_TRUE(movimiento_sin_cambios(m));
    EXPECT_TRUE(actualizar(m).ok());
    EXPECT_EQ(auditorias(QStringLiteral("Actualizó documento CH 900 beneficiario ANA")), 2);
    EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=100.00 PAGO=50.00");
}

TEST_P(ActualizacionMovimiento, ChequeDeEgresoTomaSuComprobante)
{
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    ASSERT_EQ(m.comprobante, "");
    // A client payee, the works list on its first entry and lines with
    // their stored columns.
    m.tipo_beneficiario = 0;
    m.codigo_beneficiario = QStringLiteral("V 4711");
    m.nombre_beneficiario = QStringLiteral("CLIENTE");
    m.id_obra = 0;
    m.lineas = {linea("UNO", "2500.75")};
    m.lineas[0].tipo_doc = QStringLiteral("FA");
    m.lineas[0].numero = QStringLiteral("A-17");
    m.lineas[0].codprov = QStringLiteral("P1");
    m.lineas[0].id_trab = QStringLiteral("15");
    const auto r = actualizar(m);
    ASSERT_TRUE(r.ok()) << aviso(r).toStdString();
    EXPECT_EQ(m.comprobante, "0000000013");
    EXPECT_EQ(fila_texto("select comp_egr, tipo_benef, tipo, codcli, codprov, id_trabajador, id_benef, id_obr "
                         "from enc_cxp where id_mov=5"),
              "0000000013|0|V|4711|NULL|NULL|NULL|0");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "13");
    EXPECT_EQ(fila_texto("select usado from cb_nro_cheques where numero=900"), "-1");
    EXPECT_EQ(lineas("ren_cxp", 5), "UNO=2500.75");
    EXPECT_EQ(fila_texto("select tipo_doc, numero, codprov, id_trab, id_cc from ren_cxp where id_mov=5"),
              "FA|A-17|P1|15|NULL");
    // A voucher there stays and draws nothing.
    EXPECT_TRUE(actualizar(m).ok());
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "13");

    // An income paid by cheque gets none and keeps its own; its document
    // number is a number.
    ModeloMovimiento i = abierto(LadoMovimiento::Ingreso, 6);
    i.forma_pago = QStringLiteral("CH");
    i.lineas = {linea("COBRO", "80")};
    i.lineas[0].numero = QStringLiteral("  ");
    ASSERT_TRUE(actualizar(i).ok());
    EXPECT_EQ(fila_texto("select comp_ing, tipo_mov from enc_cxc where id_mov=6"), "0000000007|CH");
    EXPECT_EQ(fila_texto("select numero, id_trab from ren_cxc where id_mov=6"), "0|NULL");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "13");
}

// A cheque's number changes only to one no other standing cheque of its
// account carries (refused naming it, nothing written); the number it
// leaves goes back to the cheque book, the one it takes is used.
TEST_P(ActualizacionMovimiento, ElNumeroDeUnChequeNoSeRepiteYElQueDejaQuedaLibre)
{
    sql("delete from cb_nro_cheques");
    sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO1',700,-1),('BANCO1',701,-1),"
        "('BANCO1',702,-1),('BANCO1',705,0)");
    sql("update enc_cxp set nro_mov='00000700', comp_egr='0000000041' where id_mov=5");
    // Another standing cheque of the account, an annulled one and one of
    // another account.
    egreso(8, "BANCO1", QDateTime(QDate(2024, 5, 12), QTime(0, 0)), "00000701", "CH", "0000000042");
    egreso(9, "BANCO1", QDateTime(QDate(2024, 5, 12), QTime(0, 0)), "00000702", "CH", "0000000043");
    sql("update enc_cxp set status='ANULADO' where id_mov=9");
    egreso(10, "BANCO2", QDateTime(QDate(2024, 5, 12), QTime(0, 0)), "00000705", "CH", "0000000044");
    const auto usados = [this] {
        return filas_texto(c(), "select numero, usado from cb_nro_cheques order by numero").join(QLatin1Char(';'));
    };
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    for (const char* numero : {"00000701", "701"}) {
        SCOPED_TRACE(numero);
        m.numero = QString::fromLatin1(numero);
        const auto r = actualizar(m);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(),
                  QStringLiteral("El cheque número ") + numero +
                      " de la cuenta BANCO1 ya es el del egreso Id Movimiento 8 del 12/05/2024, beneficiario "
                      "PROVEEDOR UNO: dos cheques no llevan el mismo número. No se guardó nada.");
        EXPECT_EQ(fila_texto("select nro_mov from enc_cxp where id_mov=5"), "00000700");
        EXPECT_EQ(usados(), "700|-1;701|-1;702|-1;705|0");
    }
    // A number no standing cheque of the account carries.
    m.numero = QStringLiteral("00000705");
    ASSERT_TRUE(actualizar(m).ok());
    EXPECT_EQ(fila_texto("select nro_mov from enc_cxp where id_mov=5"), "00000705");
    EXPECT_EQ(usados(), "700|0;701|-1;702|-1;705|-1");
    // Paid another way, its cheque is free again.
    m.forma_pago = QStringLiteral("TR");
    ASSERT_TRUE(actualizar(m).ok());
    EXPECT_EQ(usados(), "700|0;701|-1;702|-1;705|0");
}

TEST_P(ActualizacionMovimiento, ElEnlazadoDeUnaLineaTomaElTotal)
{
    const auto enlazar = [this](int lineas_ingreso) {
        sql("update enc_cxp set id_mov_bi=6 where id_mov=5");
        sql("update enc_cxc set id_mov_be=5 where id_mov=6");
        sql("delete from ren_cxc where id_mov=6");
        for (int i = 0; i < lineas_ingreso; ++i)
            sql("insert into ren_cxc (id_mov, descripcion, monto) values (6,'COBRO',80)");
    };
    enlazar(1);
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    m.lineas = {linea("UNO", "120"), linea("DOS", "0.5")};
    ASSERT_TRUE(actualizar(m).ok());
    EXPECT_EQ(lineas("ren_cxc", 6), "COBRO=120.50");

    // Three lines could not all take the total: refused, nothing written.
    enlazar(3);
    m.lineas = {linea("UNO", "300")};
    const auto r = actualizar(m);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(aviso(r).startsWith("El movimiento asociado tiene varias líneas")) << aviso(r).toStdString();
    EXPECT_EQ(lineas("ren_cxc", 6), "COBRO=80.00 COBRO=80.00 COBRO=80.00");
    EXPECT_EQ(lineas("ren_cxp", 5), "UNO=120.00 DOS=0.50");

    // Either side refused while the other is accounted.
    enlazar(1);
    sql("update enc_cxc set nro_asi='20240511-0001' where id_mov=6");
    EXPECT_EQ(aviso(actualizar(m)), "El movimiento asociado al egreso ya fue contabilizado");
    sql("update enc_cxc set nro_asi=null where id_mov=6");
    sql("update enc_cxp set nro_asi='20240510-0001' where id_mov=5");
    ModeloMovimiento i = abierto(LadoMovimiento::Ingreso, 6);
    EXPECT_EQ(aviso(actualizar(i)), "El movimiento asociado al egreso ya fue contabilizado");
    EXPECT_EQ(lineas("ren_cxc", 6), "COBRO=80.00");

    // Lines the column holds whose total it cannot: refused before anything
    // is written, never clipped on the other side.
    sql("update enc_cxp set nro_asi=null where id_mov=5");
    m = abierto(LadoMovimiento::Egreso, 5);
    m.lineas = {linea("UNO", "9999999999.99"), linea("DOS", "1")};
    EXPECT_EQ(aviso(actualizar(m)), "El campo Total admite hasta 9.999.999.999,99999");
    EXPECT_EQ(lineas("ren_cxp", 5), "UNO=120.00 DOS=0.50");
    EXPECT_EQ(lineas("ren_cxc", 6), "COBRO=80.00");
}

TEST_P(ActualizacionMovimiento, UnFalloDeshaceTodoYNoGuardaElComprobante)
{
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    m.concepto = QStringLiteral("NUEVO");
    m.lineas.push_back(linea("MALA", "1"));
    m.lineas.back().importe = Decimal::literal("999999999999999") * Decimal(10);
    const auto r = actualizar(m);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(aviso(r).isEmpty());
    EXPECT_EQ(m.comprobante, "");
    EXPECT_EQ(fila_texto("select concepto, comp_egr from enc_cxp where id_mov=5"), "PAGO|NULL");
    EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=100.00 PAGO=50.00");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "12");
    EXPECT_EQ(fila_texto("select usado from cb_nro_cheques"), "0");
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Actualizó%'"), "0");
}

TEST_P(ActualizacionMovimiento, ImpuestoConUnaTasa)
{
    sql("update empresa set cc_igtf='6.9'");
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    m.forma_pago = QStringLiteral("TR");
    // No rate: nothing asked.
    ASSERT_TRUE(actualizar(m).ok());
    EXPECT_TRUE(avisos_->preguntas.empty());
    // A rate: asked; No adds nothing, Yes the tax movement of this expense.
    const TasaTransaccionesMovimiento tasa{Decimal::literal("2"), QDate()};
    avisos_->responder(false);
    ASSERT_TRUE(actualizar(m, tasa).ok());
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma Generar IGTF al movimiento?");
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp where tipo_mov='TF'"), "0");
    avisos_->responder(true);
    ASSERT_TRUE(actualizar(m, tasa).ok());
    EXPECT_EQ(fila_texto("select e.id_igtf, e.concepto, e.usuario from enc_cxp e where e.tipo_mov='TF'"),
              "5|Impuesto a las Grandes Transacciones Financieras TR 900 ANA monto 150,00|ANA");
    EXPECT_EQ(importe("select l.monto from ren_cxp l join enc_cxp e on e.id_mov=l.id_mov where e.tipo_mov='TF'"),
              Decimal::literal("3"));
}

TEST_P(ActualizacionMovimiento, UnTextoQueSuColumnaNoGuardaNoCambiaNada)
{
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    m.nombre_beneficiario = QString(301, QLatin1Char('b'));
    const auto largo = actualizar(m);
    ASSERT_FALSE(largo);
    EXPECT_EQ(largo.error().mensaje(), "El campo Beneficiario admite 150 caracteres");

    m = abierto(LadoMovimiento::Egreso, 5);
    m.lineas = {linea("nueva", "10")};
    m.lineas[0].descripcion = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
    const auto roto = actualizar(m);
    ASSERT_FALSE(roto);
    EXPECT_EQ(roto.error().mensaje(), "El campo Concepto (línea 1) tiene caracteres no válidos");

    EXPECT_EQ(fila_texto("select beneficiario, comp_egr from enc_cxp where id_mov=5"), "ANA|NULL");
    EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=100.00 PAGO=50.00");
}

// An expense that paid two payroll lines keeps what it paid: the money it
// moved (a line added, an amount, a line's ledger account, its date) is
// refused as it stands when "Actualizar" is pressed, naming what it paid,
// the change and the road, before any question and with nothing written;
// what moves no money (its concept, a line's description) is stored.
TEST_P(ActualizacionMovimiento, UnPagoGuardaLoQuePago)
{
    sql("update enc_cxp set tipo_mov='TR', nro_mov='TRF-Q2', comp_egr='' where id_mov=5");
    sql("update ren_cxp set cc_mov='6.1' where id_mov=5");
    const auto abrir = [this] {
        ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
        // Stamped by a payment after the window read it.
        sql("update trab_nomina set id_mov=5 where id_trabajador=15");
        return m;
    };
    sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, monto, "
        "fecha_pago) values (1,1,15,4,'2024-05-01','2024-05-15',100,'2024-05-10'),"
        "(1,1,15,10,'2024-05-01','2024-05-15',50,'2024-05-10')");
    const struct {
        const char* cambio;
        std::function<void(ModeloMovimiento&)> cambiar;
    } casos[] = {
        {"tendría 3 líneas en vez de 2 (total 250,00 en vez de 150,00)",
         [](ModeloMovimiento& m) {
             m.lineas.push_back(linea("AJUSTE", "100"));
         }},
        {"el monto de la línea 2 pasaría de 50,00 a 50,01",
         [](ModeloMovimiento& m) {
             m.lineas[1].importe = Decimal::literal("50.01");
         }},
        {"la cuenta contable de la línea 1 pasaría de «6.1» a «6.2»",
         [](ModeloMovimiento& m) {
             m.lineas[0].cuenta = QStringLiteral("6.2");
         }},
        {"su fecha pasaría del 10/05/2024 al 11/05/2024",
         [](ModeloMovimiento& m) {
             m.fecha = QDate(2024, 5, 11);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cambio);
        sql("update trab_nomina set id_mov=null");
        ModeloMovimiento m = abrir();
        m.concepto = QStringLiteral("OTRO");
        caso.cambiar(m);
        const auto r = actualizar(m, {Decimal::literal("2"), QDate()});
        EXPECT_EQ(aviso(r),
                  QStringLiteral("No se puede actualizar el egreso Id Movimiento 5: pagó la nómina de Ana por "
                                 "150,00, y un pago guarda lo que pagó; con este cambio ") +
                      QString::fromUtf8(caso.cambio) +
                      ". Para cambiarlo, anúlelo con «Anular» y pague de nuevo; el concepto, el "
                      "comprobante, el beneficiario y las descripciones de las líneas sí pueden cambiarse "
                      "sin anularlo. No se guardó nada.");
        EXPECT_TRUE(avisos_->preguntas.empty());
        EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "PAGO");
        EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=100.00 PAGO=50.00");
    }
    ModeloMovimiento m = abrir();
    m.concepto = QStringLiteral("QUINCENA 2");
    m.lineas[0].descripcion = QStringLiteral("SUELDO ANA");
    const auto r = actualizar(m);
    ASSERT_TRUE(r.ok()) << aviso(r).toStdString();
    EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "QUINCENA 2");
    EXPECT_EQ(lineas("ren_cxp", 5), "SUELDO ANA=100.00 PAGO=50.00");
    EXPECT_EQ(fila_texto("select count(*) from trab_nomina where id_mov=5"), "2");
}

// A payment keeps its form as it keeps its account: a payroll cheque of
// BANCO1 turned into a transfer, a deposit or cash (the bank's file would
// then credit its worker again), and a FAOV transfer turned into a cheque,
// are refused naming the change and the road, nothing written; the
// window is told it keeps it. Its concept is still stored with its form
// as it was; an expense that paid nothing changes its form.
TEST_P(ActualizacionMovimiento, UnPagoGuardaSuFormaDePago)
{
    const QString nomina = QStringLiteral("la nómina de Ana por 150,00");
    const QString faov = QStringLiteral("los aportes FAOV de Ana del 01/04/2024 al 30/04/2024");
    const struct {
        const char* caso;
        const char* forma;
        const char* nueva;
        QString pagado;
    } casos[] = {
        {"cheque de nómina a transferencia", "CH", "TR", nomina},
        {"cheque de nómina a depósito", "CH", "DP", nomina},
        {"cheque de nómina a efectivo", "CH", "EF", nomina},
        {"transferencia del FAOV a cheque", "TR", "CH", faov},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        sql("delete from trab_nomina");
        sql("delete from trab_pago_unico");
        sql("update enc_cxp set tipo_mov=?, comp_egr='0000000031', concepto='PAGO' where id_mov=5",
            {QString::fromLatin1(k.forma)});
        if (k.pagado == nomina)
            sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                "fecha_fin, monto, id_mov, fecha_pago) values (1,1,15,4,'2024-05-01','2024-05-15',100,5,"
                "'2024-05-10'),(1,1,15,10,'2024-05-01','2024-05-15',50,5,'2024-05-10')");
        else
            sql("insert into trab_pago_unico (id_mov, tpu_clase, id_trabajador, tpu_desde, tpu_hasta, tpu_des) "
                "values (5,'FAOV',0,'2024-04-01','2024-04-30',?)",
                {faov});
        ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
        EXPECT_EQ(guarda_lo_pagado(c(), m), Resultado<bool>(true));
        m.forma_pago = QString::fromLatin1(k.nueva);
        m.concepto = QStringLiteral("OTRO");
        EXPECT_EQ(aviso(actualizar(m)),
                  QStringLiteral("No se puede actualizar el egreso Id Movimiento 5: pagó ") + k.pagado +
                      QStringLiteral(", y un pago guarda lo que pagó; con este cambio su forma de pago pasaría de ") +
                      QString::fromLatin1(k.forma) + QStringLiteral(" a ") + QString::fromLatin1(k.nueva) +
                      QStringLiteral(". Para cambiarlo, anúlelo con «Anular» y pague de nuevo; el concepto, el "
                                     "comprobante, el beneficiario y las descripciones de las líneas sí pueden "
                                     "cambiarse sin anularlo. No se guardó nada."));
        EXPECT_EQ(fila_texto("select tipo_mov, concepto from enc_cxp where id_mov=5"),
                  QString::fromLatin1(k.forma) + QStringLiteral("|PAGO"));
        m.forma_pago = QString::fromLatin1(k.forma);
        ASSERT_EQ(aviso(actualizar(m)), aviso_proceso_completado);
        EXPECT_EQ(fila_texto("select tipo_mov, concepto from enc_cxp where id_mov=5"),
                  QString::fromLatin1(k.forma) + QStringLiteral("|OTRO"));
    }
    sql("delete from trab_pago_unico");
    ModeloMovimiento libre = abierto(LadoMovimiento::Egreso, 5);
    EXPECT_EQ(guarda_lo_pagado(c(), libre), Resultado<bool>(false));
    EXPECT_EQ(guarda_lo_pagado(c(), abierto(LadoMovimiento::Ingreso, 6)), Resultado<bool>(false));
    libre.forma_pago = QStringLiteral("DP");
    ASSERT_EQ(aviso(actualizar(libre)), aviso_proceso_completado);
    EXPECT_EQ(fila_texto("select tipo_mov from enc_cxp where id_mov=5"), "DP");
}

// What the model itself wrote, and what no writer of the movement writes,
// is no other clerk's change: an income's line added without a document
// number (stored as 0), saved, then its concept saved again from the same
// model; a cheque's printed mark, its reconciliation, the name of the cost
// centre its lines keep (which they keep, renamed). Another clerk's change
// of its form is still refused, naming it.
TEST_P(ActualizacionMovimiento, SusPropiasEscriturasNoSonCambiosDeOtro)
{
    ModeloMovimiento i = abierto(LadoMovimiento::Ingreso, 6);
    i.poner_linea(linea("AJUSTE", "20"));
    ASSERT_EQ(aviso(actualizar(i)), aviso_proceso_completado);
    i.concepto = QStringLiteral("COBRO DE MAYO");
    ASSERT_EQ(aviso(actualizar(i)), aviso_proceso_completado);
    EXPECT_EQ(fila_texto("select concepto from enc_cxc where id_mov=6"), "COBRO DE MAYO");
    EXPECT_EQ(lineas("ren_cxc", 6), "COBRO=80.00 AJUSTE=20.00");
    EXPECT_EQ(fila_texto("select min(numero), max(numero) from ren_cxc where id_mov=6"), "0|0");

    sql("insert into centro_costo (cc_id, descripcion) values (3,'ADMINISTRACION')");
    sql("update ren_cxp set id_cc=3 where id_mov=5");
    ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
    ASSERT_EQ(m.lineas.at(0).centro_costo, "ADMINISTRACION");
    const struct {
        const char* caso;
        std::function<void()> hecho;
    } casos[] = {
        {"reimpreso",
         [&] {
             ASSERT_TRUE(marcar_comprobante_impreso(c(), TipoComprobante::Egreso, 5).ok());
         }},
        {"conciliado",
         [&] {
             sql("update enc_cxp set f_conciliacion='2024-05-20' where id_mov=5");
         }},
        {"centro de costo renombrado",
         [&] {
             sql("update centro_costo set descripcion='ADMIN' where cc_id=3");
         }},
    };
    int vez = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        k.hecho();
        m.concepto = QStringLiteral("PAGO %1").arg(++vez);
        ASSERT_EQ(aviso(actualizar(m)), aviso_proceso_completado);
        EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), m.concepto);
        EXPECT_EQ(fila_texto("select count(*), min(id_cc), max(id_cc) from ren_cxp where id_mov=5"), "2|3|3");
    }
    sql("update enc_cxp set tipo_mov='TR' where id_mov=5");
    m.concepto = QStringLiteral("PAGO FINAL");
    const auto r = actualizar(m);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              "El egreso Id Movimiento 5 cambió después de abrirlo (otro usuario cambió su forma "
              "de pago de CH a TR): no se guardó nada.");
    EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "PAGO 3");
}

// An expense that paid two payroll lines, held by a window while another
// clerk annuls it and pays the lines again: the held model's "Actualizar"
// (its concept alone, or an amount too) and its account's correction are
// refused as a conflict naming the annulment, before any question.
// Opened afresh, the annulled expense takes no update, no typed amount and
// no correction: refused naming it. It stays annulled with its lines at 0,
// the lines stay paid by the new expense, and no update is audited.
TEST_P(ActualizacionMovimiento, UnEgresoAnuladoNoTomaNada)
{
    pago_de_nomina();
    ModeloMovimiento concepto = abierto(LadoMovimiento::Egreso, 5);
    concepto.concepto = QStringLiteral("OTRO");
    ModeloMovimiento monto = concepto;
    monto.lineas[0].importe = Decimal(200);
    ModeloMovimiento cuenta = abierto(LadoMovimiento::Egreso, 5);
    const qint64 nuevo = leido(anular_y_pagar(c(), contexto()));
    ASSERT_GT(nuevo, 5);

    const QString despues = QStringLiteral("El egreso Id Movimiento 5 fue anulado por otro usuario después de abrirlo");
    for (ModeloMovimiento* m : {&concepto, &monto}) {
        const auto r = actualizar(*m, {Decimal::literal("2"), QDate()});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(r.error().mensaje(), despues + ": no se guardó nada.");
    }
    EXPECT_TRUE(avisos_->preguntas.empty());
    const auto corregida = corregir_cuenta(c(), contexto(), cuenta, QStringLiteral("BANCO2"));
    ASSERT_FALSE(corregida);
    EXPECT_EQ(corregida.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(corregida.error().mensaje(), despues + ": no se corrigió la cuenta bancaria.");

    ModeloMovimiento abierto_despues = abierto(LadoMovimiento::Egreso, 5);
    EXPECT_TRUE(abierto_despues.anulado());
    const QString anulado =
        QStringLiteral("El egreso Id Movimiento 5 está anulado: un movimiento anulado no cambia ni toma montos.");
    abierto_despues.lineas[0].importe = Decimal(77);
    EXPECT_EQ(rechazo_de(rechazo_grabar(c(), contexto(), abierto_despues)), anulado + " No se guardó nada.");
    EXPECT_EQ(rechazo_de(actualizar(abierto_despues)), anulado + " No se guardó nada.");
    const QString sin_cuenta = anulado + " No se corrigió la cuenta bancaria.";
    EXPECT_EQ(rechazo_de(verificar_correccion_cuenta(c(), contexto(), abierto_despues, QStringLiteral("BANCO2"))),
              sin_cuenta);
    EXPECT_EQ(rechazo_de(corregir_cuenta(c(), contexto(), abierto_despues, QStringLiteral("BANCO2"))), sin_cuenta);

    EXPECT_EQ(fila_texto("select status, banco, concepto from enc_cxp where id_mov=5"), "ANULADO|BANCO1|PAGO");
    EXPECT_EQ(lineas("ren_cxp", 5), "PAGO=0.00 PAGO=0.00");
    EXPECT_EQ(fila_texto("select count(*), min(id_mov), max(id_mov) from trab_nomina where id_trabajador=15"),
              QStringLiteral("2|%1|%1").arg(nuevo));
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Actualizó%'"), "0");
}

// A payment's lines are known by what they pay (their ledger account, and
// the worker or document they name), not by their place: swapped, with
// their descriptions changed or not, they move the same money and are
// stored; an amount moved from one account's line to the other's is
// refused naming it.
TEST_P(ActualizacionMovimiento, LasLineasDeUnPagoSeReconocenPorLoQuePagan)
{
    pago_de_nomina();
    const auto cambio = [](ModeloMovimiento& m, bool cuentas) {
        std::swap(m.lineas[0], m.lineas[1]);
        if (cuentas)
            std::swap(m.lineas[0].cuenta, m.lineas[1].cuenta);
    };
    const struct {
        const char* caso;
        std::function<void(ModeloMovimiento&)> cambiar;
        const char* rechazo;  // empty: stored
        const char* guardadas;
    } casos[] = {
        {"intercambiadas", [&](ModeloMovimiento& m) { cambio(m, false); }, "", "BONO=50.00 SUELDO=100.00"},
        {"intercambiadas con otra descripción",
         [&](ModeloMovimiento& m) {
             cambio(m, false);
             m.lineas[0].descripcion = QStringLiteral("BONO ANA");
         },
         "", "BONO ANA=50.00 SUELDO=100.00"},
        {"monto de otra cuenta", [&](ModeloMovimiento& m) { cambio(m, true); },
         "con este cambio el monto de la línea 1 pasaría de 100,00 a 50,00", "SUELDO=100.00 BONO=50.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        sql("delete from ren_cxp where id_mov=5");
        sql("insert into ren_cxp (id_mov, cc_mov, descripcion, monto) values (5,'6.1','SUELDO',100),"
            "(5,'6.2','BONO',50)");
        ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
        m.concepto = QStringLiteral("QUINCENA");
        k.cambiar(m);
        const auto r = actualizar(m);
        if (*k.rechazo == '\0') {
            EXPECT_TRUE(r.ok()) << aviso(r).toStdString();
        } else {
            EXPECT_TRUE(rechazo_de(r).contains(QString::fromUtf8(k.rechazo))) << aviso(r).toStdString();
        }
        EXPECT_EQ(lineas("ren_cxp", 5), k.guardadas);
        EXPECT_EQ(fila_texto("select count(*) from trab_nomina where id_mov=5"), "2");
    }
}

// Another clerk annulled, deleted, accounted or changed the movement after
// this model read it: "Actualizar" is refused as a conflict naming what
// changed, with nothing written.
TEST_P(ActualizacionMovimiento, ActualizarUnMovimientoCambiadoTrasLeerlo)
{
    const struct {
        const char* caso;
        const char* otro_usuario;
        QString rechazo;  // after "El egreso Id Movimiento 5 "
    } casos[] = {
        {"anulado", "update enc_cxp set status='ANULADO' where id_mov=5",
         "fue anulado por otro usuario después de abrirlo: no se guardó nada."},
        {"eliminado", "delete from enc_cxp where id_mov=5",
         "ya no existe: otro usuario lo eliminó después de abrirlo: no se guardó nada."},
        {"contabilizado", "update enc_cxp set nro_asi='20240510-0001' where id_mov=5",
         "se contabilizó después de abrirlo (comprobante contable 20240510-0001) y un movimiento contabilizado no se "
         "modifica: no se guardó nada."},
        {"cuenta", "update enc_cxp set banco='BANCO2' where id_mov=5",
         "cambió después de abrirlo (otro usuario cambió su cuenta de BANCO1 a BANCO2): no se guardó nada."},
        {"fecha", "update enc_cxp set fecha='2024-05-11' where id_mov=5",
         "cambió después de abrirlo (otro usuario cambió su fecha del 10/05/2024 al 11/05/2024): no se guardó "
         "nada."},
        {"líneas", "update ren_cxp set monto=60 where id_mov=5 and monto=50",
         "cambió después de abrirlo (otro usuario cambió sus líneas: suman 160,00 en vez de 150,00): no se guardó "
         "nada."},
        {"descripción", "update ren_cxp set descripcion='OTRA' where id_mov=5 and monto=50",
         "cambió después de abrirlo (otro usuario lo modificó): no se guardó nada."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        sql("delete from ren_cxp where id_mov=5");
        sql("delete from enc_cxp where id_mov=5");
        egreso(5, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", "TR", QString(), "PAGO");
        sql("update enc_cxp set tipo_benef=3, id_benef=4, beneficiario='ANA' where id_mov=5");
        linea_egreso(5, "100");
        linea_egreso(5, "50");
        ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
        m.concepto = QStringLiteral("CAMBIADO");
        sql(QString::fromUtf8(k.otro_usuario));
        const QString antes = lineas("ren_cxp", 5);
        const auto r = actualizar(m);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(r.error().mensaje(), "El egreso Id Movimiento 5 " + k.rechazo);
        EXPECT_EQ(lineas("ren_cxp", 5), antes);
        EXPECT_EQ(fila_texto("select count(*) from enc_cxp where concepto='CAMBIADO'"), "0");
        EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Actualizó%'"), "0");
    }
}

// On the server, "Actualizar" of a payroll payment from a model read
// before, its concept alone or an amount too, against another clerk who
// annuls the payment and pays its lines again, each on his connection and
// started together: the other clerk always commits; the update either
// came first (stored, then annulled) or is refused (the annulment named,
// or the payment's rule); in every round the annulled expense's lines stay
// at 0 and the payroll lines are paid by the new expense.
class ActualizacionALaVez : public ActualizacionMovimiento {};
TAZVEL_SOLO_SERVIDOR(ActualizacionALaVez);

TEST_P(ActualizacionALaVez, ActualizarContraAnularYPagarDeNuevo)
{
    const Contexto k = contexto(QStringLiteral("ANA"));
    constexpr int rondas = 24;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        for (const char* limpiar :
             {"delete from trab_nomina where id_trabajador=15", "delete from ren_cxp", "delete from enc_cxp"})
            sql(QString::fromLatin1(limpiar));
        egreso(5, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "TRF-Q2", "TR", QString(), "PAGO");
        sql("update enc_cxp set tipo_benef=3, id_benef=4, beneficiario='ANA' where id_mov=5");
        linea_egreso(5, "100");
        linea_egreso(5, "50");
        pago_de_nomina();
        ModeloMovimiento m = abierto(LadoMovimiento::Egreso, 5);
        m.concepto = QStringLiteral("OTRO");
        if (ronda % 2 == 1)
            m.lineas[1].importe = Decimal(150);
        // The update starts a little later in some rounds.
        const auto tarde = std::chrono::milliseconds(5 * (ronda % 4));
        qint64 nuevo = 0;
        const auto [actualiza, anula] = dos_a_la_vez(
            base_->parametros(),
            [&m, &k, tarde](Conexion& cx) {
                std::this_thread::sleep_for(tarde);
                ModeloMovimiento suyo = m;
                return actualizar_movimiento(cx, k, suyo);
            },
            [&k, &nuevo](Conexion& cx) -> Resultado<void> {
                const auto id = anular_y_pagar(cx, k);
                if (!id)
                    return id.error();
                nuevo = *id;
                return {};
            });
        ASSERT_TRUE(anula.hecho) << anula.fallo.toStdString();
        if (!actualiza.hecho) {
            EXPECT_TRUE(actualiza.fallo.startsWith(
                            "El egreso Id Movimiento 5 fue anulado por otro usuario después de abrirlo") ||
                        actualiza.fallo.startsWith("No se puede actualizar el egreso Id Movimiento 5: pagó"))
                << actualiza.fallo.toStdString();
        }
        EXPECT_EQ(fila_texto("select status from enc_cxp where id_mov=5"), "ANULADO");
        EXPECT_EQ(fila_texto("select count(*) from ren_cxp where id_mov=5 and monto<>0"), "0");
        EXPECT_EQ(fila_texto("select count(*), min(id_mov), max(id_mov) from trab_nomina where id_trabajador=15"),
                  QStringLiteral("2|%1|%1").arg(nuevo));
    }
}
