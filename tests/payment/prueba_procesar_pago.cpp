// The payment of the ticked rows: one expense movement with its lines, the
// voucher, the marks on exactly the lines paid, the bank charges, and
// nothing left by a failure; on both kinds.
#include <QSet>
#include <algorithm>
#include <map>
#include <thread>

#include "apoyo_pago_nomina.h"
#include "bd/conexion.h"
#include "bd/escritura_masiva.h"
#include "common/sesion.h"
#include "payment/pago_nomina.h"
#include "payroll/ajuste_conceptos.h"
#include "support/a_la_vez.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/comprobante_movimiento.h"
#include "support/rechazo.h"

class ProcesarPago : public PruebaPagoNomina {
protected:
    void preparar() override
    {
        pago_de_prueba();
        sql("update cuentas_bancarias set min_ob=10000, min_bs=25, porc_ob=2 where codigo='BANCO1'");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('CAJA1','CAJA',-1,1)");
        sql("update empresa set cc_tr='6.1.01'");
        sql("update cy_correlativos set compegr='0000000249'");
    }
    // The run's lines: worker 2's A01 100 and D01 -10.25, worker 1's A01 200.
    void lineas_de_pago()
    {
        a2_ = linea(2, 9101, "100");
        d2_ = linea(2, 9105, "-10.25");
        a1_ = linea(1, 9101, "200");
    }
    PagoNomina pago(bool resumen = false) { return pago_en(c(), resumen); }
    // The run as the company of that connection lists it.
    PagoNomina pago_en(Conexion& cx, bool resumen = false)
    {
        PagoNomina p;
        p.cuenta = QStringLiteral("BANCO1");
        p.forma_pago = QStringLiteral("TR");
        p.fecha = QDate(2024, 2, 29);
        p.numero = QStringLiteral("4512");
        p.codigo_beneficiario = QStringLiteral("7");
        p.beneficiario = QStringLiteral("CAJA NOMINA");
        p.resumen = resumen;
        p.corrida = opciones().corrida;
        p.texto_proceso = QStringLiteral("Semanal");
        p.texto_nomina = QStringLiteral("Obreros");
        const ListadoPagos l = resumen ? listar_pagos_cuenta(cx, opciones()) : listar_pagos_trabajador(cx, opciones());
        EXPECT_TRUE(l.estado);
        p.filas = l.filas;
        return p;
    }
    qint64 pagar(const PagoNomina& p, OpcionesPagoNomina o = {})
    {
        o.hoy = QDate(2024, 10, 7);
        o.usuario = QStringLiteral("ANA");
        const auto r = procesar_pago(c(), p, o);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r ? *r : 0;
    }
    QString fila(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return filas(texto, valores).value(0, QStringLiteral("<sin fila>"));
    }
    // "id_mov" of each line of the run, in key order ("-" unpaid).
    QStringList marcas()
    {
        Consulta q(c(), QStringLiteral("select id_mov, fecha_pago from trab_nomina order by id_principal"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << (q.es_nulo(1) ? QStringLiteral("-") : q.texto(0));
        return r;
    }
    // The charges recorded, or those on the expense `origen`.
    QStringList cargos(qint64 origen = 0)
    {
        Consulta q(c(), QStringLiteral("select e.tipo_mov, e.concepto, r.monto, r.cc_mov from enc_cxp e "
                                       "join ren_cxp r on r.id_mov=e.id_mov where e.tipo_mov='ND' and "
                                       "(?=0 or e.id_origen=?) order by e.id_mov"));
        EXPECT_TRUE(q.ejecutar({origen, origen}));
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char('|') + q.texto(1) + QLatin1Char('|') + formatear_monto(*q.decimal(2, 2)) +
                     QLatin1Char('|') + q.texto(3);
        return r;
    }
    // BANCO1's Banesco file of the run, workers 1 and 2 with accounts.
    Resultado<ArchivoBanco> archivo_banco1()
    {
        sql("update trabajador set nro_cb='01020000000000000001' where id_trabajador=1");
        sql("update trabajador set nro_cb='01020000000000000002' where id_trabajador=2");
        sql("update cuentas_bancarias set nro_cuenta='01020000000000000555' where codigo='BANCO1'");
        DatosArchivoBanco d;
        d.diseno = diseno_banesco;
        d.cuenta_empresa = QStringLiteral("BANCO1");
        d.corrida = opciones().corrida;
        d.documento = QStringLiteral("LOTE 7");
        d.fecha_envio = QDate(2024, 2, 29);
        d.empresa_rif = QStringLiteral("J-12345678-9");
        const auto s = seleccion_archivo_banco(c(), d);
        if (!s)
            return s.error();
        return construir_archivo_banco(c(), d, *s);
    }
    // Annuls or deletes the expense from its window, Yes to each question,
    // which are kept in `preguntas`.
    Resultado<Anulacion> quitar_pago(qint64 id, bool eliminar, std::vector<QString>& preguntas)
    {
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',0,-1,-1,-1)");
        MovimientoAnulable m;
        m.id_mov = id;
        m.fecha = QDate(2024, 2, 29);
        PreguntasAnulacion si;
        si.confirmar = [&preguntas](const QString& pregunta) {
            preguntas.push_back(pregunta);
            return true;
        };
        return eliminar ? eliminar_movimiento(c(), contexto_de(sesion()), m, si)
                        : anular_movimiento(c(), contexto_de(sesion()), m, si);
    }
    // The worker's line saved at that amount with «Modificar Conceptos», as
    // another clerk would, his other lines as they are.
    static Resultado<QString> ajustar(Conexion& cx, int trabajador, int id, const Decimal& monto)
    {
        SeleccionAjuste s;
        s.procesada = true;
        s.id_proceso = 10;
        s.id_trabajador = trabajador;
        s.desde = desde_prueba();
        s.hasta = hasta_prueba();
        auto leidas = leer_conceptos_ajuste(cx, s);
        if (!leidas)
            return leidas.error();
        for (LineaAjuste& l : leidas->lineas)
            if (l.id == id)
                l.monto = monto;
        return guardar_ajuste_conceptos(cx, s, leidas->lineas, leidas->observacion);
    }
    // A sum of amounts, to the cent.
    Decimal suma(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(c(), texto);
        EXPECT_TRUE(q.ejecutar(valores) && q.siguiente()) << texto.toStdString();
        return q.es_nulo(0) ? Decimal() : q.decimal(0, 2).value_or(Decimal::literal("-1"));
    }
    // What the payments booked (their charges aside) and what the lines
    // they marked sum.
    std::pair<Decimal, Decimal> asentado_y_marcado()
    {
        return {suma(QStringLiteral("select sum(r.monto) from ren_cxp r join enc_cxp e on e.id_mov=r.id_mov where "
                                    "e.tipo_mov<>'ND'")),
                suma(QStringLiteral("select sum(monto) from trab_nomina where fecha_pago is not null"))};
    }
    int a1_ = 0, a2_ = 0, d2_ = 0;
};
TAZVEL_AMBOS_TIPOS(ProcesarPago);

// The payee is one there is: a code that names nobody is refused by the
// checks before the question and again by the payment, nothing written.
// One paid without a name typed is named on the voucher by his kind and
// code, a worker included.
TEST_P(ProcesarPago, ElBeneficiarioExisteYElComprobanteLoNombra)
{
    lineas_de_pago();
    derechos(0);
    PagoNomina p = pago();
    p.codigo_beneficiario = QStringLiteral("1");
    const QString rechazo = QStringLiteral(
        "El campo Beneficiario no nombra a nadie: no hay ningún beneficiario de «Otros» de código «1». Escriba parte "
        "de su nombre en la caja y pulse Enter o F4 para elegirlo.");
    EXPECT_EQ(mensaje_de(rechazo_pago_nomina(c(), contexto_de(sesion()), p)), rechazo);
    EXPECT_EQ(mensaje_de(procesar_pago(c(), p)), rechazo);
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");

    const struct {
        int tipo;
        const char* codigo;
        int linea;  // the payroll line of the one row ticked
        const char* nombre;
    } casos[] = {{beneficiario_otros, "7", a1_, "CAJA NOMINA"}, {beneficiario_trabajador, "2", a2_, "Nombre2 ARIAS"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        p = pago();
        for (FilaPago& f : p.filas)
            f.marcada = f.id_row == k.linea;
        p.tipo_beneficiario = k.tipo;
        p.codigo_beneficiario = QString::fromLatin1(k.codigo);
        p.beneficiario.clear();
        const qint64 id = pagar(p);
        const auto comprobante = leer_comprobante(c(), TipoComprobante::Egreso, id);
        ASSERT_TRUE(comprobante && comprobante->cabecera) << mensaje_de(comprobante);
        EXPECT_EQ(comprobante->cabecera->beneficiario, QString::fromUtf8(k.nombre));
    }
}

TEST_P(ProcesarPago, EncabezadoLineasYMarcasPorLinea)
{
    lineas_de_pago();
    PagoNomina p = pago();
    p.recargo = true;
    p.filas[2].marcada = false;  // worker 1's A01
    const qint64 id = pagar(p);
    EXPECT_EQ(fila("select concepto, tipo_benef, id_benef, recargo, banco_ing, comp_egr, banco, tipo_mov, nro_mov, "
                   "beneficiario from enc_cxp where id_mov=?",
                   {id}),
              "PAGO NÓMINA/SEMANAL/Obreros DIA 29/02/2024|3|7|-1|||BANCO1|TR|4512|CAJA NOMINA");
    Consulta q(c(), QStringLiteral("select descripcion, monto, cc_mov, id_cc, id_trab from ren_cxp where id_mov=? "
                                   "order by id_registro"));
    ASSERT_TRUE(q.ejecutar({id}));
    QStringList lineas;
    while (q.siguiente())
        lineas << q.texto(0) + QLatin1Char('|') + q.decimal(1, 2)->texto_sql(2) + QLatin1Char('|') + q.texto(2) +
                      QLatin1Char('|') + q.texto(3) + QLatin1Char('|') + q.texto(4);
    EXPECT_EQ(lineas, QStringList({"ARIAS Nombre2/CONCEPTO A01|100.00|2.1.01|0|2",
                                   "ARIAS Nombre2/CONCEPTO D01|-10.25|2.1.05|0|2"}));
    // The confirmation names it as recorded, and its commission.
    EXPECT_EQ(aviso_nomina_pagada(c(), {id}),
              QStringLiteral("Proceso Completado: el egreso Id Movimiento %1 del 29/02/2024 (Nro. Movimiento "
                             "4512) de la cuenta BANCO1 - UNO por 89,75. Registró además en la cuenta BANCO1 - UNO, "
                             "como nota de débito aparte, la comisión por transferencia a otros bancos («% del "
                             "Recargo Fijo» de la cuenta) de 1,80 (Id Movimiento %2).")
                  .arg(id)
                  .arg(id + 1));
    // Each ticked row marks its own line; the unticked one stays unpaid.
    EXPECT_EQ(marcas(), QStringList({QString::number(id), QString::number(id), "-"}));
    EXPECT_EQ(fila("select fecha_pago from trab_nomina where id_principal=?", {a2_}).left(10), "2024-02-29");
    p = pago();  // worker 1's line, still unpaid
    p.recargo = false;
    EXPECT_EQ(fila("select recargo from enc_cxp where id_mov=?", {pagar(p)}), "0");
}

TEST_P(ProcesarPago, ComprobanteYNumero)
{
    // Each payment pays a line of its own: one of nothing is none.
    const auto nuevo_pago = [this](const char* forma) {
        linea(2, 9101, "100");
        PagoNomina p = pago();
        p.forma_pago = QString::fromLatin1(forma);
        return p;
    };
    for (const char* forma : {"EF", "DP", "TR"})
        EXPECT_EQ(fila("select comp_egr from enc_cxp where id_mov=?", {pagar(nuevo_pago(forma))}), "") << forma;
    EXPECT_EQ(fila("select compegr from cy_correlativos"), "0000000249");
    PagoNomina p = nuevo_pago("CH");
    EXPECT_EQ(fila("select comp_egr from enc_cxp where id_mov=?", {pagar(p)}), "0000000250");
    EXPECT_EQ(fila("select compegr from cy_correlativos"), "250");
    // No number: the day of the payment's writing.
    p = nuevo_pago("TR");
    p.numero.clear();
    EXPECT_EQ(fila("select nro_mov from enc_cxp where id_mov=?", {pagar(p)}), "07102024");
}

TEST_P(ProcesarPago, CargosBancarios)
{
    // Each payment pays a line of its own, its total: one of nothing is none.
    const auto pago_nuevo = [this](const char* monto = "10000") {
        linea(2, 9101, monto);
        return pago();
    };
    struct Caso {
        const char* forma;
        const char* cuenta;
        bool recargo;
        QStringList esperados;
    };
    const QString recargo = "ND|RECARGO TX ALTO VALOR TR 4512 Beneficiario CAJA NOMINA monto 25,00|25,00|6.1.01";
    const QString comision =
        "ND| 2% COMISIÓN TRF OTROS BANCOS TR 4512 Beneficiario CAJA NOMINA monto 200,00|200,00|6.1.01";
    // Said with their amounts and account before the question, and once
    // written.
    derechos(0);
    PagoNomina primero = pago_nuevo();
    primero.recargo = true;
    const AntesDelPago antes = leido(verificar_pago_nomina(c(), contexto_de(sesion()), primero));
    EXPECT_EQ(antes.cargos,
              "Registrará además en la cuenta BANCO1 - UNO, como notas de débito aparte, el recargo por transferencia "
              "de alto valor («Monto. del Recargo» de la cuenta) de 25,00 y la comisión por transferencia a otros "
              "bancos («% del Recargo Fijo» de la cuenta) de 200,00.");
    EXPECT_TRUE(pregunta_pago_nomina(primero, antes).endsWith(pregunta_pago_nomina(primero) + "\n\n" + antes.cargos));
    const qint64 id = pagar(primero);
    const QString aviso = aviso_nomina_pagada(c(), {id});
    EXPECT_TRUE(aviso.endsWith(
        QStringLiteral(" por 10.000,00. Registró además en la cuenta BANCO1 - UNO, como notas de débito aparte, el "
                       "recargo por transferencia de alto valor («Monto. del Recargo» de la cuenta) de 25,00 (Id "
                       "Movimiento %1) y la comisión por transferencia a otros bancos («% del Recargo Fijo» de la "
                       "cuenta) de 200,00 (Id Movimiento %2).")
            .arg(id + 1)
            .arg(id + 2)))
        << aviso.toStdString();
    const Caso casos[] = {
        // Another payment of the same number and total: charges of its own.
        {"TR", "BANCO1", true, {recargo, comision}},
        {"TR", "BANCO1", false, {}},
        {"DP", "BANCO1", true, {}},
        {"TR", "CAJA1", true, {}},
    };
    for (const Caso& k : casos) {
        PagoNomina p = pago_nuevo();
        p.forma_pago = QString::fromLatin1(k.forma);
        p.cuenta = QString::fromLatin1(k.cuenta);
        p.recargo = k.recargo;
        EXPECT_EQ(cargos(pagar(p)), k.esperados) << k.forma << k.cuenta << k.recargo;
    }
    // Under the threshold: the commission alone.
    sql("delete from ren_cxp where id_mov in (select id_mov from enc_cxp where tipo_mov='ND')");
    sql("delete from enc_cxp where tipo_mov='ND'");
    PagoNomina p = pago_nuevo("9999.99");
    p.recargo = true;
    pagar(p);
    EXPECT_EQ(cargos(), QStringList({"ND| 2% COMISIÓN TRF OTROS BANCOS TR 4512 Beneficiario CAJA NOMINA monto 200,00|"
                                     "200,00|6.1.01"}));
    // No threshold: none.
    sql("delete from ren_cxp where id_mov in (select id_mov from enc_cxp where tipo_mov='ND')");
    sql("delete from enc_cxp where tipo_mov='ND'");
    sql("update cuentas_bancarias set min_ob=0 where codigo='BANCO1'");
    p = pago_nuevo("20000");
    p.recargo = true;
    pagar(p);
    EXPECT_TRUE(cargos().isEmpty());
}

// A transfer annulled or deleted takes its charges with it in the same
// transaction, naming each (its id and amount) in the question and once
// done; its lines paid again from the same account with the same ticks
// record charges of their own, said in the question and once written.
TEST_P(ProcesarPago, AnuladaSeLlevaSusCargosYPagadaDeNuevoLosRegistra)
{
    derechos(0);
    linea(2, 9101, "10000");
    PagoNomina p = pago();
    p.recargo = true;
    const QString anuncio =
        "Registrará además en la cuenta BANCO1 - UNO, como notas de débito aparte, el recargo por transferencia "
        "de alto valor («Monto. del Recargo» de la cuenta) de 25,00 y la comisión por transferencia a otros "
        "bancos («% del Recargo Fijo» de la cuenta) de 200,00.";
    // The charges of an expense, as its annulment names them.
    const auto nombrados = [](qint64 id) {
        return QStringLiteral(
                   "incluye sus notas de débito Id Movimiento %1 (el recargo por transferencia de alto "
                   "valor («Monto. del Recargo» de la cuenta) de 25,00) y Id Movimiento %2 (la comisión "
                   "por transferencia a otros bancos («% del Recargo Fijo» de la cuenta) de 200,00); "
                   "deja sin pagar la nómina de ARIAS Nombre2 por 10.000,00.")
            .arg(id + 1)
            .arg(id + 2);
    };
    qint64 id = pagar(p);
    for (const bool eliminar : {false, true}) {
        SCOPED_TRACE(eliminar ? "eliminar" : "anular");
        const QString estado = "select id_mov, status from enc_cxp where id_mov>=? order by id_mov";
        const QStringList antes = filas(estado, {id});
        EXPECT_EQ(cargos(id).size(), 2);
        // A failure at the expense's own header, after its charges: nothing
        // of it stays.
        ASSERT_TRUE(rechazar_cambios(c(), eliminar ? "delete" : "update", "enc_cxp",
                                     QString::fromLatin1(eliminar ? "old.id_mov=%1" : "new.id_mov=%1").arg(id)));
        std::vector<QString> preguntas;
        EXPECT_FALSE(quitar_pago(id, eliminar, preguntas));
        sql("drop trigger rechazo");
        EXPECT_EQ(filas(estado, {id}), antes);
        EXPECT_EQ(cargos(id).size(), 2);

        preguntas.clear();
        const auto hecho = quitar_pago(id, eliminar, preguntas);
        ASSERT_TRUE(hecho) << mensaje_de(hecho);
        const QString obra = eliminar ? "eliminación" : "anulación";
        EXPECT_EQ(preguntas, std::vector<QString>({QStringLiteral("¿Desea %1 el egreso Id Movimiento %2? La %3 ")
                                                       .arg(eliminar ? "eliminar" : "anular")
                                                       .arg(id)
                                                       .arg(obra) +
                                                   nombrados(id)}));
        EXPECT_EQ(hecho->aviso, QStringLiteral("Se %1 el egreso Id Movimiento %2. La %3 ")
                                        .arg(eliminar ? "eliminó" : "anuló")
                                        .arg(id)
                                        .arg(obra) +
                                    nombrados(id));
        EXPECT_EQ(filas(estado, {id}), eliminar ? QStringList()
                                                : QStringList({QStringLiteral("%1|ANULADO").arg(id),
                                                               QStringLiteral("%1|ANULADO").arg(id + 1),
                                                               QStringLiteral("%1|ANULADO").arg(id + 2)}));
        EXPECT_EQ(fila("select count(*) from ren_cxp where id_mov in (?,?,?) and monto<>0", {id, id + 1, id + 2}), "0");

        // Paid again: the same charges, said and recorded on the new expense.
        p = pago();
        p.recargo = true;
        EXPECT_EQ(leido(verificar_pago_nomina(c(), contexto_de(sesion()), p)).cargos, anuncio);
        id = pagar(p);
        EXPECT_EQ(cargos(id).size(), 2);
        EXPECT_TRUE(aviso_nomina_pagada(c(), {id}).endsWith(
            QStringLiteral("Registró además en la cuenta BANCO1 - UNO, como notas de débito aparte, el recargo por "
                           "transferencia de alto valor («Monto. del Recargo» de la cuenta) de 25,00 (Id Movimiento "
                           "%1) y la comisión por transferencia a otros bancos («% del Recargo Fijo» de la cuenta) "
                           "de 200,00 (Id Movimiento %2).")
                .arg(id + 1)
                .arg(id + 2)));
    }
}

// The charges are worked out on what is paid, whichever road pays it: the
// run paid by line, annulled, then by summary, from the same account with
// the same ticks and no number typed, is announced and records the same
// charges, under the number the movement takes. The account's transfer
// fee, which the payroll payment never records, is said not to be.
TEST_P(ProcesarPago, PorLineaOPorResumenLosMismosCargos)
{
    derechos(0);
    sql("update cuentas_bancarias set monto_tr=5 where codigo='BANCO1'");
    linea(2, 9101, "10000");
    linea(2, 9105, "-10.25");
    linea(1, 9101, "200");
    std::map<bool, QString> anunciados;
    std::map<bool, QStringList> registrados;
    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        PagoNomina p = pago(resumen);
        p.recargo = true;
        p.numero.clear();
        anunciados[resumen] = leido(verificar_pago_nomina(c(), contexto_de(sesion()), p)).cargos;
        const qint64 id = pagar(p);
        registrados[resumen] = cargos(id);
        EXPECT_EQ(fila("select count(*) from enc_cxp where id_origen=? and nro_mov='07102024'", {id}), "2");
        std::vector<QString> preguntas;
        EXPECT_TRUE(quitar_pago(id, false, preguntas));
    }
    EXPECT_EQ(registrados[false],
              QStringList({"ND|RECARGO TX ALTO VALOR TR 07102024 Beneficiario CAJA NOMINA monto 25,00|25,00|6.1.01",
                           "ND| 2% COMISIÓN TRF OTROS BANCOS TR 07102024 Beneficiario CAJA NOMINA monto "
                           "203,80|203,80|6.1.01"}));
    EXPECT_EQ(registrados[true], registrados[false]);
    EXPECT_EQ(anunciados[false],
              "Registrará además en la cuenta BANCO1 - UNO, como notas de débito aparte, el recargo por "
              "transferencia de alto valor («Monto. del Recargo» de la cuenta) de 25,00 y la comisión por "
              "transferencia a otros bancos («% del Recargo Fijo» de la cuenta) de 203,80. No registrará la comisión "
              "por transferencia («Monto Transferencia» de la cuenta) de 5,00: el pago de nómina no la registra; si "
              "el banco la cobra, regístrela aparte como nota de débito de la cuenta BANCO1 - UNO.");
    EXPECT_EQ(anunciados[true], anunciados[false]);
}

TEST_P(ProcesarPago, ResumenMarcaSoloLoSumado)
{
    lineas_de_pago();
    const int z2 = linea(2, 9107, "50");
    PagoNomina p = pago(true);
    // 2.1.09 (Z01), 2.1.01 (both A01 lines), 2.1.05 (D01).
    ASSERT_EQ(p.filas.size(), 3u);
    p.filas[0].marcada = false;
    // A line of the sum paid meanwhile by another movement: nothing is paid,
    // and the clerk reads which line.
    sql("update trab_nomina set id_mov=3, fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), a1_});
    const auto rechazado = procesar_pago(c(), p);
    ASSERT_FALSE(rechazado);
    EXPECT_EQ(rechazado.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(rechazado.error().mensaje(),
              "La línea de ZAPATA Nombre1 / CONCEPTO A01 ya fue pagada por el movimiento 3; actualice la lista");
    EXPECT_EQ(rechazado.error().id_movimiento(), 3);
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(marcas(), QStringList({"-", "-", "3", "-"}));
    sql("update trab_nomina set id_mov=null, fecha_pago=null where id_principal=?", {a1_});

    const qint64 id = pagar(p);
    EXPECT_EQ(fila("select id_trab from ren_cxp where id_mov=?", {id}), "0");
    const QString m = QString::number(id);
    EXPECT_EQ(marcas(), QStringList({m, m, m, "-"}));
    // The unticked account's lines are listed again.
    const ListadoPagos otra = listar_pagos_cuenta(c(), opciones());
    ASSERT_EQ(otra.filas.size(), 1u);
    EXPECT_EQ(otra.filas[0].codigo, "2.1.09");
    EXPECT_EQ(claves(otra.filas[0]), std::vector<qint64>{z2});

    // Annulled, the movement releases its lines.
    std::vector<QString> preguntas;
    ASSERT_TRUE(quitar_pago(id, false, preguntas));
    EXPECT_EQ(marcas(), QStringList({"-", "-", "-", "-"}));
    EXPECT_EQ(listar_pagos_cuenta(c(), opciones()).filas.size(), 3u);
}

// Called without its checks, a payment by summary books no worker whose
// lines in its ticked rows sum 0,00 or below: a summary row is paid whole,
// so it refuses them, naming them as its checks do (rows of such workers
// alone: nothing to pay), nothing written.
TEST_P(ProcesarPago, ResumenNoAsientaAQuienSumaCeroOMenos)
{
    linea(1, 9101, "200");
    const int z1 = linea(1, 9107, "100");  // Z01, on 2.1.09
    const int d1 = linea(1, 9105, "-10.25");
    linea(2, 9101, "300");
    linea(2, 9105, "-47.92");
    const auto marcado = [this](const std::function<bool(const FilaPago&)>& si) {
        PagoNomina p = pago(true);
        EXPECT_EQ(p.filas.size(), 3u);  // 2.1.09, 2.1.01 (both A01), 2.1.05 (both D01)
        for (FilaPago& f : p.filas)
            f.marcada = si(f);
        return p;
    };
    const auto r = procesar_pago(c(), marcado([](const FilaPago& f) { return f.codigo == QLatin1String("2.1.05"); }));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              "Las filas marcadas de estos trabajadores suman 0,00 o menos y no se les paga: no queda nada que "
              "pagar.\n1 ZAPATA Nombre1 (-10,25)\n2 ARIAS Nombre2 (-47,92)");
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");

    // A01's row left unticked: ARIAS's deduction alone would be out of its
    // row, which no line would hold.
    const auto sin_a01 = procesar_pago(c(), marcado([](const FilaPago& f) { return f.codigo != "2.1.01"; }));
    ASSERT_FALSE(sin_a01);
    EXPECT_EQ(sin_a01.error().mensaje(),
              "Con las filas marcadas a estos trabajadores les queda 0,00 o menos, y no se les paga:\n2 ARIAS Nombre2 "
              "(-47,92)\n\nCada fila del resumen suma las líneas de varios trabajadores y se paga entera: marque "
              "también las filas de lo que cobran, o pague por línea (sin «Resumen»).");
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is not null"), "0");

    // Every row ticked: each row books what its lines sum.
    const qint64 id = pagar(marcado([](const FilaPago&) { return true; }));
    EXPECT_EQ(fila("select count(*) from trab_nomina where id_mov=? and id_principal in (?,?)", {id, z1, d1}), "2");
    const auto [asentado, marcado_] = asentado_y_marcado();
    EXPECT_EQ(asentado, Decimal::literal("541.83"));
    EXPECT_EQ(marcado_, asentado);
}

// «Ver», then another clerk changes a listed line with «Modificar
// Conceptos» after the clerk's question: the payment by line, by summary
// or by a cheque run refuses it under its lock naming the worker, the
// concept, the amount listed and the one stored, nothing written; the
// checks before the question refuse it alike. Listed again, the run is
// paid as its lines stand, each movement what the lines it marks sum. By
// summary the change takes ARIAS below 0 (his deduction -10,25 made
// -150,00, his lines -50,00): listed again he is left out and unpaid.
TEST_P(ProcesarPago, UnaLineaCambiadaTrasVerNoSePaga)
{
    derechos(0);
    const struct {
        const char* caso;
        bool resumen;
        bool cheques;
        int trabajador;  // whose line is changed: ZAPATA's A01 or ARIAS's D01
        Decimal monto;
        const char* rechazo;
        Decimal pagado;  // once listed again
        int pagadas;     // lines marked then
    } casos[] = {
        {"por línea", false, false, 1, 250_d,
         "La línea de ZAPATA Nombre1 / CONCEPTO A01 cambió después de listarla: la lista la muestra por 200,00 y está "
         "guardada por 250,00; no se pagó nada. Pulse «Ver» para listar de nuevo lo que queda por pagar",
         339.75_d, 3},
        {"resumen", true, false, 2, -150_d,
         "La línea de ARIAS Nombre2 / CONCEPTO D01 cambió después de listarla: la lista la muestra por -10,25 y está "
         "guardada por -150,00; no se pagó nada. Pulse «Ver» para listar de nuevo lo que queda por pagar",
         200_d, 1},
        {"cheques", false, true, 1, 250_d,
         "La línea de ZAPATA Nombre1 / CONCEPTO A01 cambió después de listarla: la lista la muestra por 200,00 y está "
         "guardada por 250,00; no se pagó nada. Pulse «Ver» para listar de nuevo lo que queda por pagar",
         339.75_d, 3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        sql("delete from ren_cxp");
        sql("delete from enc_cxp");
        sql("delete from trab_nomina");
        lineas_de_pago();
        const int cambiada = k.trabajador == 1 ? a1_ : d2_;
        const auto cambiar = [&] {
            const auto r = ajustar(c(), k.trabajador, cambiada, k.monto);
            EXPECT_TRUE(r) << mensaje_de(r);
        };
        PagoNomina p = pago(k.resumen);
        OpcionesSecuenciaCheques o;
        o.cheque_inicial = [] {
            return std::optional<QString>(QStringLiteral("700"));
        };
        bool cambiar_al_confirmar = true;
        o.confirmar = [&](const QString&) {
            if (cambiar_al_confirmar)
                cambiar();
            return true;
        };
        if (k.cheques) {
            p.forma_pago = QStringLiteral("CH");
            const auto r = pago_secuencia_cheques(c(), contexto_de(sesion()), p, o);
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
            EXPECT_EQ(r.error().mensaje(), k.rechazo);
        } else {
            ASSERT_TRUE(verificar_pago_nomina(c(), contexto_de(sesion()), p));
            cambiar();
            EXPECT_EQ(mensaje_de(verificar_pago_nomina(c(), contexto_de(sesion()), p)), k.rechazo);
            const auto r = procesar_pago(c(), p);
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
            EXPECT_EQ(r.error().mensaje(), k.rechazo);
        }
        EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
        EXPECT_EQ(marcas(), QStringList({"-", "-", "-"}));

        p = pago(k.resumen);
        if (k.cheques) {
            p.forma_pago = QStringLiteral("CH");
            cambiar_al_confirmar = false;
            const auto r = pago_secuencia_cheques(c(), contexto_de(sesion()), p, o);
            ASSERT_TRUE(r && r->escrita) << mensaje_de(r);
        } else {
            pagar(p);
        }
        const auto [asentado, marcado] = asentado_y_marcado();
        EXPECT_EQ(asentado, k.pagado);
        EXPECT_EQ(marcado, asentado);
        EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is not null"), QString::number(k.pagadas));
    }
}

// The program's own set-up gives its pay concepts no ledger account: the
// summary lists their lines on rows of no account, so that its total is
// the run's net as by line, and a payment by summary pays and marks every
// line of the run (the contribution aside).
TEST_P(ProcesarPago, ResumenSinCuentaContablePagaLaCorridaEntera)
{
    // The set-up's fortnightly process 1: SUELDO QUINCENAL (3), SEGURO
    // SOCIAL OBLIGATORIO (14), ABONO A PRESTAMO (20, on the worker's loan
    // account), APORTE SEGURO SOCIAL OBLIGATORIO (22, a contribution).
    linea(1, 3, "75002.5", 1);
    linea(1, 14, "-1384.66", 1);
    linea(1, 20, "-10331.14", 1);
    linea(1, 22, "3115.49", 1);
    linea(2, 3, "105001.25", 1);
    linea(2, 14, "-1938.48", 1);
    const ListadoPagos resumen = listar_pagos_cuenta(c(), opciones(1));
    ASSERT_TRUE(resumen.estado) << mensaje_de(resumen.estado);
    EXPECT_EQ(textos(resumen), QStringList({
                                   "PRE1|ABONO A PRESTAMO|PROCESO 1|-10.331,14|PRE1||0",
                                   "Sin cuenta contable|SEGURO SOCIAL OBLIGATORIO|PROCESO 1|-3.323,14|||0",
                                   "Sin cuenta contable|SUELDO QUINCENAL|PROCESO 1|180.003,75|||0",
                               }));
    EXPECT_EQ(resumen.total, Decimal::literal("166349.47"));
    EXPECT_EQ(resumen.total, listar_pagos_trabajador(c(), opciones(1)).total);

    PagoNomina p = pago(true);
    p.corrida = opciones(1).corrida;
    p.filas = resumen.filas;
    const qint64 id = pagar(p);
    Consulta pagado(c(), QStringLiteral("select sum(monto) from ren_cxp where id_mov=?"));
    ASSERT_TRUE(pagado.ejecutar({id}) && pagado.siguiente());
    EXPECT_EQ(*pagado.decimal(0, 2), Decimal::literal("166349.47"));
    EXPECT_EQ(marcas(), QStringList({QString::number(id), QString::number(id), QString::number(id), "-",
                                     QString::number(id), QString::number(id)}));
}

// The same run paid by summary or by line posts the same amounts to the
// same accounts: the lines no account block sums (a loan concept whose
// liability account is Null, an advance deducted) go to the worker's loan
// or advance account either way, and only those of no account at all to
// none; each way marks every line.
TEST_P(ProcesarPago, ResumenAsientaComoPorLinea)
{
    std::map<bool, QStringList> asentado;
    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        sql("delete from trab_nomina");
        linea(1, 9101, "200");
        linea(1, 9103, "30");
        lineas_del_resto();
        linea(2, 9101, "100");
        const PagoNomina p = pago(resumen);
        EXPECT_EQ(total_marcado(p.filas), Decimal::literal("245"));
        const qint64 id = pagar(p);
        Consulta q(c(), QStringLiteral("select coalesce(cc_mov,''), monto from ren_cxp where id_mov=?"));
        ASSERT_TRUE(q.ejecutar({id}));
        std::map<QString, Decimal> por_cuenta;
        while (q.siguiente())
            por_cuenta[q.texto(0).trimmed()] += *q.decimal(1, 2);
        for (const auto& [cuenta, monto] : por_cuenta)
            asentado[resumen] << cuenta + QLatin1Char('|') + formatear_monto(monto);
        const QString m = QString::number(id);
        EXPECT_EQ(marcas(), QStringList({m, m, m, m, m, m, m}));
    }
    EXPECT_EQ(asentado[true],
              QStringList({"|20,00", "2.1.01|300,00", "2.1.07|30,00", "ANT1|-50,00", "PRE1|-15,00", "PRE2|-40,00"}));
    EXPECT_EQ(asentado[true], asentado[false]);
}

// A line whose amount is 0 is paid by no row: neither form lists it on its
// own, sums it into a row's marks, or marks it paid; the lines with an
// amount are paid once.
TEST_P(ProcesarPago, LineasDeMontoCeroNoSeMarcanEnNingunaForma)
{
    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        sql("delete from trab_nomina");
        lineas_de_pago();
        const int cero = linea(2, 9101, "0");
        PagoNomina p = pago(resumen);
        ASSERT_EQ(p.filas.size(), resumen ? 2u : 3u);
        for (const FilaPago& f : p.filas) {
            const std::vector<qint64> suyas = claves(f);
            EXPECT_EQ(std::count(suyas.begin(), suyas.end(), cero), 0);
        }
        const qint64 id = pagar(p);
        const QString m = QString::number(id);
        EXPECT_EQ(marcas(), QStringList({m, m, m, "-"}));
        EXPECT_EQ(fila("select count(*) from trab_nomina where id_principal=? and fecha_pago is null", {cero}), "1");
    }
}

// Rows left unticked pay nothing and count for nothing: the ticked rows'
// total is what the question names, what the movement records and what
// the bank charges are worked on (the whole list, 10.990,05, would pass
// the account's 10.000,00 threshold; the ticked 5.989,75 does not).
TEST_P(ProcesarPago, ElTotalEsElDeLasFilasMarcadas)
{
    linea(2, 9101, "6000");
    linea(2, 9105, "-10.25");
    linea(1, 9101, "5000.30");
    PagoNomina p = pago();
    ASSERT_EQ(p.filas.size(), 3u);
    for (FilaPago& f : p.filas)
        f.marcada = f.codigo != QLatin1String("1");
    p.recargo = true;
    EXPECT_EQ(total_marcado(p.filas), Decimal::literal("5989.75"));
    EXPECT_TRUE(pregunta_pago_nomina(p).startsWith(QStringLiteral("¿Confirma pagar 5.989,75 de ")))
        << pregunta_pago_nomina(p).toStdString();
    const qint64 id = pagar(p);
    EXPECT_EQ(fila("select sum(monto) from ren_cxp where id_mov=?", {id}).toDouble(), 5989.75);
    EXPECT_EQ(cargos(), QStringList({"ND| 2% COMISIÓN TRF OTROS BANCOS TR 4512 Beneficiario CAJA NOMINA monto "
                                     "119,80|119,80|6.1.01"}));
    EXPECT_EQ(fila("select count(*) from trab_nomina where id_trabajador=1 and fecha_pago is null"), "1");
}

// The payment records its lines to the cent, a half away from zero: the
// movement adds up to the total its question names; a row of 0,00 writes
// no line and its payroll line is marked with the rest.
TEST_P(ProcesarPago, LineasEnCentimos)
{
    linea(2, 9101, "100.005");
    linea(2, 9105, "-10.004");
    const int menudo = linea(2, 9103, "0.004");
    linea(1, 9101, "200");
    PagoNomina p = pago();
    ASSERT_EQ(p.filas.size(), 4u);
    EXPECT_EQ(total_marcado(p.filas), Decimal::literal("290.01"));
    EXPECT_TRUE(pregunta_pago_nomina(p).startsWith(QStringLiteral("¿Confirma pagar 290,01 de ")))
        << pregunta_pago_nomina(p).toStdString();
    const qint64 id = pagar(p);
    Consulta q(c(), QStringLiteral("select monto from ren_cxp where id_mov=? order by id_registro"));
    ASSERT_TRUE(q.ejecutar({id}));
    QStringList montos;
    Decimal suma;
    while (q.siguiente()) {
        montos << q.decimal(0, 5)->texto_sql(5);
        suma += *q.decimal(0, 5);
    }
    EXPECT_EQ(montos, QStringList({"100.01000", "-10.00000", "200.00000"}));
    EXPECT_EQ(suma, total_marcado(p.filas));
    EXPECT_EQ(fila("select id_mov from trab_nomina where id_principal=?", {menudo}), QString::number(id));
}

// A run whose lines carry fractions of a cent, written to a bank file and
// paid by transfer by line or by summary: the file credits each worker
// what the payment records for his lines (each to the cent, a half away
// from zero, added), and its total is the movement's.
TEST_P(ProcesarPago, ElArchivoDelBancoAbonaLoQueElPagoRegistra)
{
    sql("update trabajador set nro_cb='01020000000000000001' where id_trabajador=1");
    sql("update trabajador set nro_cb='01020000000000000002' where id_trabajador=2");
    sql("update cuentas_bancarias set nro_cuenta='01020000000000000555' where codigo='BANCO1'");
    linea(1, 9101, "200.005");  // 200,01
    linea(1, 9105, "-0.004");   // 0,00
    linea(2, 9101, "23.4567");  // 23,46
    linea(2, 9101, "0.005");    // 0,01
    const auto archivo = archivo_banco1();
    ASSERT_TRUE(archivo && archivo->completo) << mensaje_de(archivo);
    QStringList abonos;
    for (const FilaNeto& f : archivo->abonos)
        abonos << QString::number(f.id_trabajador) + '|' + f.total.texto_sql(2);
    EXPECT_EQ(abonos, QStringList({"1|200.01", "2|23.47"}));
    EXPECT_EQ(archivo->total, Decimal::literal("223.48"));
    // Written so: each credit record, and the total in the header and the
    // trailer.
    const QStringList lineas = archivo->lineas.lista();
    ASSERT_EQ(lineas.size(), 6);
    EXPECT_EQ(lineas[3].mid(32, 15), QStringLiteral("000000000020001"));
    EXPECT_EQ(lineas[4].mid(32, 15), QStringLiteral("000000000002347"));
    EXPECT_TRUE(lineas[2].contains(QStringLiteral("000000000022348VES"))) << lineas[2].toStdString();
    EXPECT_TRUE(lineas[5].endsWith(QStringLiteral("000000000022348"))) << lineas[5].toStdString();

    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        sql("update trab_nomina set id_mov=null, fecha_pago=null");
        // The listing's total, its question's and the movement's.
        EXPECT_EQ((resumen ? listar_pagos_cuenta(c(), opciones()) : listar_pagos_trabajador(c(), opciones())).total,
                  archivo->total);
        const PagoNomina p = pago(resumen);
        EXPECT_EQ(total_marcado(p.filas), archivo->total);
        const qint64 id = pagar(p);
        // What the movement records, by the worker of each line row.
        Consulta q(c(), QStringLiteral("select id_trab, monto from ren_cxp where id_mov=? order by id_registro"));
        ASSERT_TRUE(q.ejecutar({id}));
        std::map<qint64, Decimal> por_trabajador;
        Decimal total;
        while (q.siguiente()) {
            por_trabajador[q.entero(0)] += *q.decimal(1, 5);
            total += *q.decimal(1, 5);
        }
        EXPECT_EQ(total, archivo->total);
        if (!resumen) {
            EXPECT_EQ(por_trabajador,
                      (std::map<qint64, Decimal>{{1, Decimal::literal("200.01")}, {2, Decimal::literal("23.47")}}));
        }
    }
}

// A worker's pay paid by the transfer with his deduction left unticked: the
// question says it stays unpaid and that no payment can book it alone;
// BANCO1's file credits him what the transfer booked, naming the
// deduction apart, not netted, and totals what the movement records.
TEST_P(ProcesarPago, ElArchivoAbonaLoQueLaTransferenciaRegistro)
{
    linea(1, 9101, "200");
    linea(2, 9101, "500");
    const int deduccion = linea(2, 9105, "-50");
    PagoNomina p = pago();
    for (FilaPago& f : p.filas)
        f.marcada = f.id_row != deduccion;
    p.texto_cuenta = QStringLiteral("UNO");
    EXPECT_EQ(pregunta_pago_nomina(p),
              "A estos trabajadores se les paga lo marcado, y sus filas sin marcar, que suman 0,00 o menos (sus "
              "deducciones), quedan sin pagar: ningún pago podrá registrarlas solas, y el archivo del banco les abona "
              "lo que registre este pago:\n2 ARIAS Nombre2 (-50,00)\n\n¿Confirma pagar 700,00 de Semanal / Obreros "
              "del 01/01/2024 al 15/01/2024 con UNO (TR)?");
    const qint64 id = pagar(p);
    const auto archivo = archivo_banco1();
    ASSERT_TRUE(archivo && archivo->completo) << mensaje_de(archivo);
    QStringList abonos;
    for (const FilaNeto& f : archivo->abonos)
        abonos << QString::number(f.id_trabajador) + '|' + f.total.texto_sql(2);
    EXPECT_EQ(abonos, QStringList({"1|200.00", "2|500.00"}));
    EXPECT_EQ(archivo->total, 700_d);
    EXPECT_EQ(valor_unico(c(), "select sum(monto) from ren_cxp where id_mov=?", {id}).toDouble(), 700.0);
    EXPECT_TRUE(archivo->aviso.startsWith(
        QStringLiteral("A estos trabajadores el archivo abona lo que les registró la transferencia de esta cuenta; "
                       "sus líneas aún sin pagar no van en él:\n2 ARIAS Nombre2: le abona 500,00, lo registrado con "
                       "la transferencia 4512, el egreso Id Movimiento %1 ")
            .arg(id)))
        << archivo->aviso.toStdString();
    EXPECT_TRUE(archivo->aviso.contains(
        "por 500,00; sin pagar quedan -50,00\nUnas líneas sin pagar que suman 0,00 o menos (deducciones que su pago "
        "no llevó) no las registra ningún pago."))
        << archivo->aviso.toStdString();
}

// The cash box paid a worker's pay line; the bank then pays "the rest",
// every row ticked, his deductions among them. By line he is named before
// the question and left unpaid; a summary does not list his lines. Either
// way the transfer's expense is what BANCO1's file sends, which leaves him
// out naming the cash box's payment.
TEST_P(ProcesarPago, QuienCobroPorCajaNoSeAsientaEnElBanco)
{
    derechos(0);
    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        sql("delete from trab_nomina");
        linea(1, 9101, "200.005");  // 200,01
        linea(1, 9105, "-10.25");
        const int sueldo = linea(2, 9101, "300");
        const int deduccion = linea(2, 9105, "-47.92");
        PagoNomina caja = pago();
        caja.cuenta = QStringLiteral("CAJA1");
        caja.forma_pago = QStringLiteral("EF");
        for (FilaPago& f : caja.filas)
            f.marcada = f.id_row == sueldo;
        const qint64 en_caja = pagar(caja);

        PagoNomina p = pago(resumen);
        for (FilaPago& f : p.filas) {
            f.marcada = true;
            const std::vector<qint64> suyas = claves(f);
            EXPECT_EQ(std::count(suyas.begin(), suyas.end(), deduccion), resumen ? 0 : f.id_row == deduccion);
        }
        const AntesDelPago antes = leido(verificar_pago_nomina(c(), contexto_de(sesion()), p));
        EXPECT_EQ(pregunta_pago_nomina(p, antes).contains(
                      "A estos trabajadores las filas marcadas les suman 0,00 o menos: no se les paga y sus líneas "
                      "quedan sin pagar, como el archivo del banco los deja fuera:\n2 ARIAS Nombre2 (-47,92)\n\n"),
                  !resumen);
        EXPECT_EQ(total_marcado(p.filas), Decimal::literal("189.76"));
        const qint64 id = pagar(p);
        Consulta q(c(), QStringLiteral("select monto from ren_cxp where id_mov=?"));
        ASSERT_TRUE(q.ejecutar({id}));
        Decimal asentado;
        while (q.siguiente())
            asentado += *q.decimal(0, 5);
        EXPECT_EQ(asentado, Decimal::literal("189.76"));
        EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is null"), "1");
        EXPECT_EQ(fila("select count(*) from trab_nomina where id_principal=? and fecha_pago is null", {deduccion}),
                  "1");

        const auto archivo = archivo_banco1();
        ASSERT_TRUE(archivo && archivo->completo) << mensaje_de(archivo);
        EXPECT_EQ(archivo->total, Decimal::literal("189.76"));
        ASSERT_EQ(archivo->abonos.size(), 1u);
        EXPECT_EQ(archivo->abonos.front().id_trabajador, 1);
        ASSERT_EQ(archivo->fuera.size(), 1u);
        EXPECT_EQ(archivo->fuera.front().motivo, MotivoFuera::PagadoAparte);
        EXPECT_TRUE(archivo->aviso.contains(
            QStringLiteral("\n2 ARIAS Nombre2: pagado en efectivo, el egreso Id Movimiento %1 del 29/02/2024 (Nro. "
                           "Movimiento 4512) de la cuenta CAJA1 - CAJA por 300,00; lo que le queda por cobrar de "
                           "esta cuenta suma -47,92 y no hay nada que abonar\n")
                .arg(en_caja)))
            << archivo->aviso.toStdString();
    }
}

// Another user holds the company longer than the payment waits (the
// desktop file taken for writing, the server's numbering locked): the
// clerk reads why in his words, nothing is paid; once free, the run is paid
// once.
TEST_P(ProcesarPago, EmpresaOcupadaNoPagaNadaYLuegoPagaUnaVez)
{
    lineas_de_pago();
    const PagoNomina p = pago();
    sql(es_servidor() ? "set session innodb_lock_wait_timeout=1" : "PRAGMA busy_timeout=200");
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    {
        Transaccion t(otra, ModoTransaccion::Escritura);
        ASSERT_TRUE(t.iniciada());
        if (es_servidor()) {
            ASSERT_TRUE(ejecutar_sql(otra, "select count(*) from cy_correlativos for update"));
        }
        const auto r = procesar_pago(c(), p);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), "La empresa está ocupada por otro usuario; intente de nuevo en unos segundos");
        EXPECT_EQ(r.error().tipo(), TipoFallo::Ocupada);
    }
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(marcas(), QStringList({"-", "-", "-"}));
    const QString id = QString::number(pagar(p));
    EXPECT_EQ(marcas(), QStringList({id, id, id}));
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "1");
    if (es_servidor())
        sql("set session innodb_lock_wait_timeout=50");
}

// Two clerks on two connections pay from lists each read before the other
// paid: the first pays, the second is refused naming a line, and no line
// is paid twice; by line and by account, and a list that pays only what
// is still unpaid goes through.
TEST_P(ProcesarPago, UnaListaLeidaAntesDeOtroPagoNoPagaDosVeces)
{
    for (const bool resumen : {false, true}) {
        SCOPED_TRACE(resumen ? "resumen" : "por línea");
        sql("delete from ren_cxp");
        sql("delete from enc_cxp");
        sql("delete from trab_nomina");
        lineas_de_pago();
        Conexion otra;
        ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
        // Both lists read before either pays; the other clerk pays worker
        // 2's lines alone (by line) or the 2.1.01 account (both A01).
        const PagoNomina nuestro = pago(resumen);
        PagoNomina suyo = nuestro;
        for (FilaPago& f : suyo.filas)
            f.marcada = resumen ? f.codigo == "2.1.01" : f.codigo == "2";
        const auto primero = procesar_pago(otra, suyo);
        ASSERT_TRUE(primero) << mensaje_de(primero);

        const auto segundo = procesar_pago(c(), nuestro);
        ASSERT_FALSE(segundo);
        EXPECT_EQ(segundo.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(segundo.error().mensaje(), QStringLiteral("La línea de ARIAS Nombre2 / CONCEPTO A01 ya fue pagada "
                                                            "por el movimiento ") +
                                                 QString::number(*primero) + "; actualice la lista");
        EXPECT_EQ(fila("select count(*) from enc_cxp"), "1");
        EXPECT_EQ(fila("select count(*) from ren_cxp where id_mov<>?", {*primero}), "0");
        const QString suya = QString::number(*primero);
        EXPECT_EQ(marcas(), resumen ? QStringList({suya, "-", suya}) : QStringList({suya, suya, "-"}));

        // Ticking only what the other clerk left unpaid pays it; the
        // deductions' account alone leaves its worker at -10,25, and books
        // nobody.
        PagoNomina resto = nuestro;
        for (size_t i = 0; i < resto.filas.size(); ++i)
            resto.filas[i].marcada = !suyo.filas[i].marcada;
        if (resumen) {
            const auto deducciones = procesar_pago(c(), resto);
            ASSERT_FALSE(deducciones);
            EXPECT_TRUE(deducciones.error().mensaje().endsWith(
                QStringLiteral("no queda nada que pagar.\n2 ARIAS Nombre2 (-10,25)")))
                << mensaje_de(deducciones);
            EXPECT_EQ(marcas(), QStringList({suya, "-", suya}));
            continue;
        }
        const qint64 id = pagar(resto);
        const QString nueva = QString::number(id);
        EXPECT_EQ(marcas(), QStringList({suya, suya, nueva}));
        EXPECT_EQ(fila("select count(*) from ren_cxp where id_mov=?", {id}), "1");
    }
}

TEST_P(ProcesarPago, ResumenDeMilesDeLineasLasMarcaTodas)
{
    // One summary row pays more lines than one statement marks: one of them
    // paid meanwhile by another movement refuses the whole payment; once
    // it is free again every line is marked.
    constexpr int lineas = 1203;
    Transaccion t(c());
    EscrituraMasiva w(c(), QStringLiteral("trab_nomina"), {QStringLiteral("id_trabajador"), QStringLiteral("monto")},
                      {{QStringLiteral("id_proceso"), 10},
                       {QStringLiteral("id_nomina"), 72},
                       {QStringLiteral("id_concepto"), 9101},
                       {QStringLiteral("fecha_inicio"), desde_prueba()},
                       {QStringLiteral("fecha_fin"), hasta_prueba()},
                       {QStringLiteral("cantidad"), 1},
                       {QStringLiteral("periodo"), 1},
                       {QStringLiteral("anio"), 2024}});
    for (int i = 0; i < lineas; ++i) {
        w.entero(2);
        w.decimal(Decimal(1 + i % 7));
        ASSERT_TRUE(w.fila());
    }
    ASSERT_TRUE(w.terminar());
    ASSERT_TRUE(t.confirmar());
    PagoNomina p = pago(true);
    ASSERT_EQ(p.filas.size(), 1u);
    ASSERT_EQ(p.filas[0].lineas.size(), static_cast<size_t>(lineas));
    const int pagada = valor_unico(c(), QStringLiteral("select min(id_principal) + 600 from trab_nomina")).toInt();
    sql("update trab_nomina set id_mov=3, fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), pagada});
    const auto r = procesar_pago(c(), p);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is not null"), "1");

    sql("update trab_nomina set id_mov=null, fecha_pago=null");
    const qint64 id = pagar(p);
    EXPECT_EQ(fila("select count(*) from trab_nomina where id_mov=? and fecha_pago is not null", {id}),
              QString::number(lineas));
    EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is null"), "0");
}

TEST_P(ProcesarPago, UnFalloNoDejaNadaYUnCargoFallidoSolo)
{
    lineas_de_pago();
    sql(es_servidor() ? "create trigger falla_marca before update on trab_nomina for each row begin "
                        "signal sqlstate '45000' set message_text='marca rechazada'; end"
                      : "create trigger falla_marca before update on trab_nomina "
                        "begin select raise(abort, 'marca rechazada'); end");
    PagoNomina p = pago();
    p.forma_pago = QStringLiteral("CH");
    const auto r = procesar_pago(c(), p);
    ASSERT_FALSE(r);
    EXPECT_TRUE(
        r.error().mensaje().startsWith("No se pudo pagar la nómina Semanal / Obreros del 01/01/2024 al "
                                       "15/01/2024: "))
        << r.error().mensaje().toStdString();
    EXPECT_TRUE(r.error().detalle().contains("marca rechazada")) << r.error().detalle().toStdString();
    sql("drop trigger falla_marca");
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(fila("select count(*) from ren_cxp"), "0");
    EXPECT_EQ(fila("select compegr from cy_correlativos"), "0000000249");
    EXPECT_EQ(marcas(), QStringList({"-", "-", "-"}));
    EXPECT_EQ(c().transacciones_abiertas(), 0);

    // A charge that fails is told and left out; the payment stays.
    sql(es_servidor() ? "create trigger falla_comision before insert on ren_cxp for each row begin "
                        "if new.descripcion like '%COMISIÓN%' then signal sqlstate '45000' "
                        "set message_text='comision rechazada'; end if; end"
                      : "create trigger falla_comision before insert on ren_cxp when new.descripcion like "
                        "'%COMISIÓN%' begin select raise(abort, 'comision rechazada'); end");
    // The rows' 289,75 above the account's threshold: both charges are due.
    sql("update cuentas_bancarias set min_ob=200 where codigo='BANCO1'");
    p = pago();
    p.recargo = true;
    std::vector<QString> avisados;
    OpcionesPagoNomina o;
    o.al_fallar_cargo = [&avisados](const Fallo& f) {
        avisados.push_back(f.mensaje());
    };
    const qint64 id = pagar(p, o);
    ASSERT_EQ(avisados.size(), 1u);
    EXPECT_EQ(cargos().size(), 1);
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "2");
    EXPECT_EQ(marcas(), QStringList({QString::number(id), QString::number(id), QString::number(id)}));
}

// A payment committed whose movement cannot be read back (the server's
// connection lost, the desktop file's table gone): the confirmation says
// the payroll was paid, by which movement, why it is not shown and where
// the clerk finds it.
TEST_P(ProcesarPago, PagadaAunqueNoSeLeaDeNuevo)
{
    lineas_de_pago();
    const qint64 id = pagar(pago());
    if (es_servidor())
        perder_conexion();
    else
        sql("alter table enc_cxp rename to enc_cxp_aparte");
    const QString aviso = aviso_nomina_pagada(c(), {id});
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Proceso Completado: la nómina quedó pagada con el egreso Id "
                                                "Movimiento %1.\n\nNo se pudo leer el egreso: ")
                                     .arg(id)))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(".\n\nBúsquelo entre los egresos de tesorería o en Procesos → Nómina → Ver Pago."))
        << aviso.toStdString();
    if (es_servidor()) {
        EXPECT_EQ(aviso.count(QStringLiteral("se perdió la conexión")), 1) << aviso.toStdString();
        ASSERT_TRUE(c().abrir(base_->parametros()));
    }
}

// A payment of more lines than one statement re-reads: a paid line in any
// block refuses it; unpaid, every line is marked once.
TEST_P(ProcesarPago, MuchasLineasEnVariasSentencias)
{
    int ultima = 0;
    for (int i = 0; i < 600; ++i)
        ultima = linea(i < 300 ? 2 : 1, 9101, "1");
    const PagoNomina p = pago();
    ASSERT_EQ(p.filas.size(), 600u);
    sql("update trab_nomina set id_mov=9, fecha_pago=? where id_principal=?", {QDate(2024, 1, 20), ultima});
    const auto r = procesar_pago(c(), p);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              "La línea de ZAPATA Nombre1 / CONCEPTO A01 ya fue pagada por el movimiento 9; actualice la lista");
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is not null"), "1");

    sql("update trab_nomina set id_mov=null, fecha_pago=null");
    const qint64 id = pagar(p);
    EXPECT_EQ(fila("select count(*) from trab_nomina where id_mov=?", {id}), "600");
    EXPECT_EQ(fila("select count(*) from ren_cxp where id_mov=?", {id}), "600");
}

namespace {
// Pays each of the payments on a connection of its own.
void pagar_en(const ParametrosConexion& parametros, const std::vector<PagoNomina>& pagos, QStringList* fallos)
{
    Conexion c;
    if (!c.abrir(parametros)) {
        *fallos << c.fallo().mensaje();
        return;
    }
    for (const PagoNomina& p : pagos)
        if (const auto r = procesar_pago(c, p); !r)
            *fallos << r.error().mensaje();
}
}  // namespace

// The desktop file keeps write transactions apart by itself.
class ProcesarPagoServidor : public ProcesarPago {};
TAZVEL_SOLO_SERVIDOR(ProcesarPagoServidor);

// The server's connection lost before the checks of "Procesar", or after
// its question, at the account's read that opens the payment: the clerk
// reads once that the payroll was not paid, and why; nothing is written.
TEST_P(ProcesarPagoServidor, ConexionPerdidaDiceQueNoSePagoLaNomina)
{
    lineas_de_pago();
    derechos(0);
    const PagoNomina p = pago();
    for (const bool en_la_verificacion : {true, false}) {
        SCOPED_TRACE(en_la_verificacion);
        ASSERT_TRUE(c().abrir(base_->parametros())) << c().fallo().mensaje().toStdString();
        perder_conexion();
        const QString mensaje = en_la_verificacion ? mensaje_de(verificar_pago_nomina(c(), contexto_de(sesion()), p))
                                                   : mensaje_de(procesar_pago(c(), p));
        EXPECT_EQ(mensaje,
                  "No se pudo pagar la nómina Semanal / Obreros del 01/01/2024 al 15/01/2024: se perdió la conexión "
                  "con el servidor; cierre la empresa y vuelva a entrar");
    }
    ASSERT_TRUE(c().abrir(base_->parametros()));
    EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
    EXPECT_EQ(marcas(), QStringList({"-", "-", "-"}));
}

// Two clerks press "Procesar" on the same list at the same moment: one
// movement pays every line once, the other clerk is refused naming a line.
TEST_P(ProcesarPagoServidor, DosUsuariosPaganLaMismaListaALaVez)
{
    for (int i = 0; i < 300; ++i)
        linea(i % 2 ? 1 : 2, 9101, "10");
    const PagoNomina p = pago();
    ASSERT_EQ(p.filas.size(), 300u);
    QStringList fallos1, fallos2;
    std::thread a(pagar_en, base_->parametros(), std::vector<PagoNomina>{p}, &fallos1);
    std::thread b(pagar_en, base_->parametros(), std::vector<PagoNomina>{p}, &fallos2);
    a.join();
    b.join();
    const QStringList fallos = fallos1 + fallos2;
    ASSERT_EQ(fallos.size(), 1) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fallos[0].startsWith("La línea de ")) << fallos[0].toStdString();
    EXPECT_TRUE(fallos[0].endsWith("; actualice la lista")) << fallos[0].toStdString();
    EXPECT_EQ(fila("select count(*) from enc_cxp where tipo_mov='TR'"), "1");
    EXPECT_EQ(fila("select count(*) from ren_cxp r join enc_cxp e on e.id_mov=r.id_mov where e.tipo_mov='TR'"), "300");
    EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is null"), "0");
    EXPECT_EQ(fila("select count(distinct id_mov) from trab_nomina"), "1");
}

// One clerk pays ZAPATA's lines by line (2.000,00 and -200,00, listed)
// while another saves his deduction at -300,00 with «Modificar Conceptos»,
// each on his connection, started together: either the payment commits
// first and the adjustment is refused naming its movement, or the
// adjustment does and the payment is refused naming the line changed. In
// every round a paid line keeps what was paid, and the movement is what the
// lines it marks sum.
TEST_P(ProcesarPagoServidor, AjusteYPagoDeSusLineasALaVez)
{
    constexpr int rondas = 24;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        sql("delete from ren_cxp");
        sql("delete from enc_cxp");
        sql("delete from trab_nomina");
        linea(1, 9101, "2000");
        const int d1 = linea(1, 9105, "-200");
        const PagoNomina p = pago();
        const auto [paga, ajusta] = dos_a_la_vez(
            base_->parametros(), [&p](Conexion& cx) { return procesar_pago(cx, p); },
            [d1](Conexion& cx) { return ajustar(cx, 1, d1, -300_d); });
        EXPECT_NE(paga.hecho, ajusta.hecho) << paga.fallo.toStdString() << " / " << ajusta.fallo.toStdString();
        const Decimal deduccion = suma(QStringLiteral("select monto from trab_nomina where id_principal=?"), {d1});
        const auto [asentado, marcado] = asentado_y_marcado();
        EXPECT_EQ(marcado, asentado);
        if (paga.hecho) {
            EXPECT_TRUE(ajusta.fallo.startsWith("La línea del concepto CONCEPTO D01 ya fue pagada por el movimiento "))
                << ajusta.fallo.toStdString();
            EXPECT_EQ(deduccion, -200_d);
            EXPECT_EQ(asentado, 1800_d);
        } else {
            EXPECT_EQ(paga.fallo,
                      "La línea de ZAPATA Nombre1 / CONCEPTO D01 cambió después de listarla: la lista la muestra por "
                      "-200,00 y está guardada por -300,00; no se pagó nada. Pulse «Ver» para listar de nuevo lo que "
                      "queda por pagar");
            EXPECT_EQ(deduccion, -300_d);
            EXPECT_EQ(fila("select count(*) from enc_cxp"), "0");
        }
    }
}

TEST_P(ProcesarPagoServidor, DosRunsALaVez)
{
    constexpr int veces = 8;
    for (int i = 0; i < veces; ++i) {
        linea(2, 9101, "10");
        linea(1, 9111, "20", 11);
    }
    // One cheque per line: each payment ticks one row of its run.
    const auto pagos_de = [this](int proceso) {
        const ListadoPagos l = listar_pagos_trabajador(c(), opciones(proceso));
        EXPECT_TRUE(l.estado);
        std::vector<PagoNomina> r;
        for (size_t i = 0; i < l.filas.size(); ++i) {
            PagoNomina p = pago();
            p.forma_pago = QStringLiteral("CH");
            p.corrida = opciones(proceso).corrida;
            p.filas = l.filas;
            for (size_t j = 0; j < p.filas.size(); ++j)
                p.filas[j].marcada = i == j;
            r.push_back(p);
        }
        return r;
    };
    const std::vector<PagoNomina> pagos10 = pagos_de(10), pagos11 = pagos_de(11);
    ASSERT_EQ(pagos10.size(), size_t(veces));
    ASSERT_EQ(pagos11.size(), size_t(veces));
    QStringList fallos1, fallos2;
    std::thread a(pagar_en, base_->parametros(), pagos10, &fallos1);
    std::thread b(pagar_en, base_->parametros(), pagos11, &fallos2);
    a.join();
    b.join();
    EXPECT_EQ(fallos1 + fallos2, QStringList());

    Consulta q(c(),
               "select e.id_mov, e.comp_egr, count(r.id_mov) from enc_cxp e left join ren_cxp r "
               "on r.id_mov=e.id_mov group by e.id_mov, e.comp_egr");
    ASSERT_TRUE(q.ejecutar());
    QSet<qint64> ids;
    QSet<QString> comprobantes;
    while (q.siguiente()) {
        ids << q.entero(0);
        comprobantes << q.texto(1);
        EXPECT_EQ(q.entero(2), 1) << q.entero(0);
    }
    EXPECT_EQ(ids.size(), 2 * veces);
    EXPECT_EQ(comprobantes.size(), 2 * veces);
    EXPECT_EQ(fila("select count(*) from trab_nomina where fecha_pago is null or id_mov is null"), "0");
    EXPECT_EQ(fila("select count(distinct id_mov) from trab_nomina"), QString::number(2 * veces));
    EXPECT_EQ(fila("select compegr from cy_correlativos"), QString::number(249 + 2 * veces));
}

// Two companies open at once: the shared connection stays on the first
// while a payment is posted on the second company's own connection.
class PagoEnOtraEmpresa : public ProcesarPago {
protected:
    void preparar() override
    {
        // The second company is laid as the first, through the shared
        // connection before it goes back to the first, with a run of its
        // own: worker 1's A01, 700.
        QString motivo;
        otra_base_ = BaseDePrueba::crear(GetParam(), &motivo, EstadoBase::EmpresaDelPrograma);
        ASSERT_TRUE(otra_base_) << motivo.toStdString();
        for (const BaseDePrueba* base : {otra_base_.get(), base_.get()}) {
            ASSERT_TRUE(conexion().abrir(base->parametros())) << conexion().fallo().mensaje().toStdString();
            ProcesarPago::preparar();
            derechos(0);
            if (base == otra_base_.get())
                linea(1, 9101, "700");
            else
                lineas_de_pago();
        }
        ASSERT_TRUE(otra_.abrir(otra_base_->parametros())) << otra_.fallo().mensaje().toStdString();
    }
    void TearDown() override
    {
        otra_.cerrar();
        otra_base_.reset();
        ProcesarPago::TearDown();
    }
    // Pays the listed run of the connection's company by cheque: as one
    // movement, or as a cheque run from number 300. The first movement.
    static qint64 pagar_en(Conexion& cx, const PagoNomina& p, bool secuencia)
    {
        if (!secuencia) {
            const auto r = procesar_pago(cx, p);
            EXPECT_TRUE(r) << mensaje_de(r);
            return r ? *r : 0;
        }
        OpcionesSecuenciaCheques o;
        o.cheque_inicial = [] {
            return std::optional<QString>(QStringLiteral("300"));
        };
        o.confirmar = [](const QString&) {
            return true;
        };
        const auto r = pago_secuencia_cheques(cx, contexto_de(sesion()), p, o);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r && r->escrita && !r->cheques.empty() ? r->cheques.front().id_mov : 0;
    }
    // A company's payments: movements, the sum of their lines, the
    // voucher counter and the payroll lines marked.
    static QStringList pagos(Conexion& cx)
    {
        Consulta q(cx, QStringLiteral("select (select count(*) from enc_cxp), (select coalesce(sum(monto),0) from "
                                      "ren_cxp), (select compegr from cy_correlativos), (select count(*) from "
                                      "trab_nomina where id_mov is not null)"));
        if (!q.ejecutar() || !q.siguiente())
            return {q.error()};
        return {q.texto(0), q.decimal(1, 2)->texto_sql(2), q.texto(2), q.texto(3)};
    }
    void sin_pagos(Conexion& cx)
    {
        for (const char* s :
             {"delete from ren_cxp", "delete from enc_cxp", "update trab_nomina set id_mov=null, fecha_pago=null",
              "update cy_correlativos set compegr='0000000249'"})
            ASSERT_TRUE(ejecutar_sql(cx, QString::fromLatin1(s))) << s;
    }

    std::unique_ptr<BaseDePrueba> otra_base_;
    Conexion otra_;
};
TAZVEL_AMBOS_TIPOS(PagoEnOtraEmpresa);

// Each company keeps its own movements, vouchers and marks, whichever
// posting pays.
TEST_P(PagoEnOtraEmpresa, CadaEmpresaGuardaSusPagos)
{
    const struct {
        const char* caso;
        bool secuencia;
        QStringList primera;  // the first company after its own payment
    } casos[] = {
        {"un movimiento", false, {"1", "289.75", "250", "3"}},
        {"secuencia de cheques", true, {"2", "289.75", "251", "3"}},
    };
    const QStringList sin_pagar = {"0", "0.00", "0000000249", "0"};
    const QStringList segunda = {"1", "700.00", "250", "1"};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        sin_pagos(c());
        sin_pagos(otra_);
        PagoNomina suyo = pago_en(otra_);
        suyo.forma_pago = QStringLiteral("CH");
        ASSERT_EQ(suyo.filas.size(), 1u);
        const qint64 id = pagar_en(otra_, suyo, k.secuencia);
        EXPECT_EQ(pagos(otra_), segunda);
        EXPECT_EQ(valor_unico(otra_, QStringLiteral("select id_mov from trab_nomina")).toLongLong(), id);
        EXPECT_EQ(pagos(c()), sin_pagar);

        PagoNomina nuestro = pago();
        nuestro.forma_pago = QStringLiteral("CH");
        pagar_en(c(), nuestro, k.secuencia);
        EXPECT_EQ(pagos(c()), k.primera);
        EXPECT_EQ(pagos(otra_), segunda);
    }
}
