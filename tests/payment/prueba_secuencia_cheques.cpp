// The cheque run: one expense movement per worker with a ticked row, its
// cheque numbers, vouchers, lines and marks, the refusals before it, and
// nothing left by a failure; on both kinds.
#include <QStringList>

#include "apoyo_pago_nomina.h"
#include "bd/conexion.h"
#include "payment/pago_nomina.h"

class SecuenciaChequesPrueba : public PruebaPagoNomina {
protected:
    static QDate desde() { return QDate(2024, 9, 16); }
    static QDate hasta() { return QDate(2024, 9, 30); }

    void preparar() override
    {
        pago_de_prueba();
        sql("update trabajador set nombre='MARIA', apellido='GONZALEZ' where id_trabajador=2");
        sql("update trab_conceptos set descripcion='SUELDO' where id_concepto_nomina=9101");
        sql("update cy_correlativos set compegr='0000000007'");
        derechos(0);
    }
    // A line of the September run.
    int linea_septiembre(int trabajador, int concepto, const char* monto)
    {
        const int tipo = trabajador == 1 ? 71 : trabajador == 2 ? 72 : 73;
        return linea_procesada(trabajador, tipo, concepto, monto, "1", 10, desde(), hasta());
    }
    // The run of every worker type listed, by line or by account.
    PagoNomina pago(bool resumen = false)
    {
        OpcionesListadoPago o;
        o.corrida = {10, 0, desde(), hasta()};
        o.concepto_corrida = QStringLiteral("PROCESO 10");
        const ListadoPagos l = resumen ? listar_pagos_cuenta(c(), o) : listar_pagos_trabajador(c(), o);
        EXPECT_TRUE(l.estado);
        PagoNomina p;
        p.cuenta = QStringLiteral("BANCO1");
        p.texto_cuenta = QStringLiteral("UNO");
        p.forma_pago = QStringLiteral("CH");
        p.fecha = hasta();
        p.resumen = resumen;
        p.corrida = o.corrida;
        p.filas = l.filas;
        return p;
    }
    // Runs it typing `inicial` (nullopt: cancelled) and answering `si`.
    Resultado<SecuenciaCheques> pagar(const PagoNomina& p, std::optional<QString> inicial = QStringLiteral("200"),
                                      bool si = true)
    {
        OpcionesSecuenciaCheques o;
        o.cheque_inicial = [this, inicial] {
            ++pedidos_;
            return inicial;
        };
        o.confirmar = [this, si](const QString& pregunta) {
            preguntas_ << pregunta;
            return si;
        };
        return pago_secuencia_cheques(c(), contexto_de(sesion()), p, o);
    }
    // "id_mov" of each payroll line in key order ("-" unpaid).
    QStringList marcas()
    {
        QStringList r;
        for (const QString& f :
             filas(QStringLiteral("select id_mov, fecha_pago from trab_nomina order by id_principal")))
            r << (f.endsWith(QLatin1String("|NULL")) ? QStringLiteral("-") : f.section(QLatin1Char('|'), 0, 0));
        return r;
    }
    // Nothing of a run stays: no movement, line or mark, the counter as it was.
    void nada_escrito(const char* caso)
    {
        EXPECT_EQ(filas("select count(*) from enc_cxp"), QStringList{"0"}) << caso;
        EXPECT_EQ(filas("select count(*) from ren_cxp"), QStringList{"0"}) << caso;
        EXPECT_EQ(filas("select count(*) from trab_nomina where id_mov is not null or fecha_pago is not null"),
                  QStringList{"0"})
            << caso;
        EXPECT_EQ(filas("select compegr from cy_correlativos"), QStringList{"0000000007"}) << caso;
        EXPECT_EQ(c().transacciones_abiertas(), 0) << caso;
    }

    int pedidos_ = 0;
    QStringList preguntas_;
};
TAZVEL_AMBOS_TIPOS(SecuenciaChequesPrueba);

TEST_P(SecuenciaChequesPrueba, UnMovimientoPorTrabajador)
{
    // MARIA GONZALEZ: SUELDO ticked, D01 unticked. ZAPATA: A01, I01. MORA:
    // nothing ticked, no cheque.
    const int sueldo = linea_septiembre(2, 9101, "1234.5");
    linea_septiembre(2, 9105, "-10.25");
    linea_septiembre(1, 9101, "200");
    linea_septiembre(1, 9104, "30");
    linea_septiembre(3, 9101, "50");
    PagoNomina p = pago();
    ASSERT_EQ(p.filas.size(), 5u);
    for (FilaPago& f : p.filas)
        f.marcada = f.codigo != "3" && f.concepto != "CONCEPTO D01";

    const auto r = pagar(p);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_TRUE(r->escrita);
    EXPECT_EQ(preguntas_, QStringList{"¿Confirma generar los pagos con secuencia de cheques desde 200 hasta 201 "
                                      "del banco UNO?"});
    ASSERT_EQ(r->cheques.size(), 2u);
    EXPECT_EQ(r->cheques[0].id_trabajador, 2);
    EXPECT_EQ(r->cheques[0].nro_cheque, "00000200");
    EXPECT_EQ(r->cheques[1].id_trabajador, 1);
    EXPECT_EQ(r->cheques[1].nro_cheque, "00000201");
    const QString maria = QString::number(r->cheques[0].id_mov), zapata = QString::number(r->cheques[1].id_mov);

    // Each cheque's payee is its worker (kind "Trabajador").
    EXPECT_EQ(filas("select id_mov, banco, tipo_mov, nro_mov, comp_egr, tipo_benef, id_trabajador, id_benef, "
                    "beneficiario, concepto, banco_ing from enc_cxp order by id_mov"),
              QStringList({maria + "|BANCO1|CH|00000200|0000000008|2|2|NULL|MARIA GONZALEZ|PAGO NÓMINA TRABAJADOR "
                                   "MARIA GONZALEZ DIA 30/09/2024|",
                           zapata + "|BANCO1|CH|00000201|0000000009|2|1|NULL|Nombre1 ZAPATA|PAGO NÓMINA TRABAJADOR "
                                    "Nombre1 ZAPATA DIA 30/09/2024|"}));
    EXPECT_EQ(filas("select compegr from cy_correlativos"), QStringList{"9"});
    // Every listed row of the worker, ticked or not, without worker.
    Consulta q(c(), QStringLiteral("select id_mov, descripcion, monto, cc_mov, id_trab from ren_cxp "
                                   "order by id_mov, id_registro"));
    ASSERT_TRUE(q.ejecutar());
    QStringList lineas;
    while (q.siguiente())
        lineas << QStringList{q.texto(0), q.texto(1), q.decimal(2, 2)->texto_sql(2), q.texto(3),
                              q.es_nulo(4) ? QStringLiteral("NULL") : q.texto(4)}
                      .join(QLatin1Char('|'));
    EXPECT_EQ(lineas,
              QStringList({maria + "|GONZALEZ MARIA/SUELDO/ Desde16/09/2024 Hasta 30/09/2024|1234.50|2.1.01|NULL",
                           maria + "|GONZALEZ MARIA/CONCEPTO D01/ Desde16/09/2024 Hasta 30/09/2024|-10.25|"
                                   "2.1.05|NULL",
                           zapata + "|ZAPATA Nombre1/SUELDO/ Desde16/09/2024 Hasta 30/09/2024|200.00|2.1.01|NULL",
                           zapata + "|ZAPATA Nombre1/CONCEPTO I01/ Desde16/09/2024 Hasta 30/09/2024|30.00||"
                                    "NULL"}));
    // Each worker's lines carry his movement.
    EXPECT_EQ(marcas(), QStringList({maria, maria, zapata, zapata, "-"}));
    EXPECT_EQ(filas("select fecha_pago from trab_nomina where id_principal=?", {sueldo}).value(0).left(10),
              "2024-09-30");
}

TEST_P(SecuenciaChequesPrueba, RechazosYRespuestasQueNoEscriben)
{
    linea_septiembre(2, 9101, "100");
    linea_septiembre(1, 9101, "200");
    struct Caso {
        const char* nombre;
        std::function<void(PagoNomina&)> cambio;
        std::optional<QString> inicial;
        bool si;
        QString mensaje;  // empty: ends without a word
        int pedidos;      // times the first number was asked
        int preguntas;
    };
    const Caso casos[] = {
        {"sin cuenta",
         [](PagoNomina& p) {
             p.cuenta.clear();
             p.filas.clear();
             p.fecha = QDate();
         },
         "200", true, "Debe especificar un banco para continuar", 0, 0},
        {"nada marcado",
         [](PagoNomina& p) {
             for (FilaPago& f : p.filas)
                 f.marcada = false;
             p.fecha = QDate();
         },
         "200", true, "No hay información que procesar", 0, 0},
        {"resumen", [this](PagoNomina& p) { p = pago(true); }, "200", true, "No hay información que procesar", 0, 0},
        {"sin fecha", [](PagoNomina& p) { p.fecha = QDate(); }, "200", true,
         "Debe especificar una fecha del movimiento", 0, 0},
        {"solo lectura", [this](PagoNomina&) { derechos(-1); }, "200", true,
         "No posee los suficientes permisos para realizar esta operación", 0, 0},
        {"después del cierre",
         [this](PagoNomina&) {
             sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-09-15',-1,0)");
         },
         "200", true, "La fecha seleccionada es mayor al ultimo cierre", 0, 0},
        {"mes cerrado",
         [this](PagoNomina&) {
             sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-09-30',0,0)");
         },
         "200", true, "Ya existe un cierre administrativo superior a esta fecha por favor consulte con administración",
         0, 0},
        {"cancelado", nullptr, std::nullopt, true, "", 1, 0},
        {"no es número", nullptr, "doscientos", true, "El nro de cheque inicial debe ser un número entero", 1, 0},
        {"vacío", nullptr, "", true, "El nro de cheque inicial debe ser un número entero", 1, 0},
        {"negativo", nullptr, "-5", true, "El nro de cheque inicial debe ser un número entero", 1, 0},
        {"sin sitio para el último", nullptr, "2147483647", true, "El nro de cheque inicial debe ser un número entero",
         1, 0},
        {"No", nullptr, "200", false, "", 1, 1},
    };
    for (const Caso& k : casos) {
        sql("delete from cierre_adm");
        derechos(0);
        pedidos_ = 0;
        preguntas_.clear();
        PagoNomina p = pago();
        if (k.cambio)
            k.cambio(p);
        const auto r = pagar(p, k.inicial, k.si);
        if (!k.mensaje.isEmpty()) {
            ASSERT_FALSE(r) << k.nombre;
            EXPECT_EQ(r.error().mensaje(), k.mensaje) << k.nombre;
        } else {
            ASSERT_TRUE(r) << k.nombre << mensaje_de(r);
            EXPECT_FALSE(r->escrita) << k.nombre;
        }
        EXPECT_EQ(pedidos_, k.pedidos) << k.nombre;
        EXPECT_EQ(preguntas_.size(), k.preguntas) << k.nombre;
        nada_escrito(k.nombre);
    }
}

// Workers whose cheque comes to 0,00 or below as recorded (in cents) are
// all named, each with his total, before the first number is asked; the
// cheques are recorded to the cent, a row of 0,00 writing no line.
TEST_P(SecuenciaChequesPrueba, CadaChequeDeCeroOMenosSeNombra)
{
    sql("update trabajador set nombre='Nombre2', apellido='ARIAS' where id_trabajador=2");
    linea_septiembre(2, 9101, "100");
    linea_septiembre(2, 9105, "-130.50");
    linea_septiembre(3, 9101, "50.005");
    linea_septiembre(3, 9105, "-0.004");
    linea_septiembre(1, 9101, "100");
    linea_septiembre(1, 9105, "-99.996");  // 0,004: no cheque either
    // The listing leaves their rows unticked; ticked by hand.
    PagoNomina todos = pago();
    for (FilaPago& f : todos.filas) {
        EXPECT_EQ(f.marcada, f.codigo == QLatin1String("3")) << f.codigo.toStdString();
        f.marcada = true;
    }
    const auto r = pagar(todos);
    EXPECT_EQ(mensaje_de(r),
              "No se pudo pagar la nómina del 16/09/2024 al 30/09/2024: los egresos a ARIAS Nombre2 "
              "(-30,50) y a ZAPATA Nombre1 (0,00) suman 0,00 o menos, y un egreso se registra solo "
              "por un total mayor que 0,00; no se registró nada");
    EXPECT_EQ(pedidos_, 0);
    nada_escrito("dos de tres");

    // Without them, the other's cheque is his rows to the cent.
    PagoNomina p = pago();
    for (FilaPago& f : p.filas)
        f.marcada = f.codigo == QLatin1String("3");
    const auto pagado = pagar(p);
    ASSERT_TRUE(pagado) << mensaje_de(pagado);
    ASSERT_TRUE(pagado->escrita);
    Consulta q(c(), QStringLiteral("select monto from ren_cxp"));
    ASSERT_TRUE(q.ejecutar());
    QStringList montos;
    while (q.siguiente())
        montos << q.decimal(0, 5)->texto_sql(5);
    EXPECT_EQ(montos, QStringList({"50.01000"}));
    EXPECT_EQ(filas("select count(*) from trab_nomina where id_mov is not null"), QStringList{"2"});
}

TEST_P(SecuenciaChequesPrueba, NumeroInicialEscrito)
{
    linea_septiembre(2, 9101, "100");
    linea_septiembre(1, 9101, "200");
    linea_septiembre(3, 9101, "300");
    const struct {
        const char* escrito;
        QStringList cheques;
    } casos[] = {
        {"1500", {"00001500", "00001501", "00001502"}},
        {" 1.500 ", {"00001500", "00001501", "00001502"}},
        {"0", {"00000000", "00000001", "00000002"}},
        {"200,5", {"00000200", "00000201", "00000202"}},  // a half to the even neighbour
        {"201,5", {"00000202", "00000203", "00000204"}},
        {"123456789", {"123456789", "123456790", "123456791"}},
    };
    for (const auto& k : casos) {
        preguntas_.clear();
        const auto r = pagar(pago(), QString::fromUtf8(k.escrito), false);
        ASSERT_TRUE(r) << k.escrito << mensaje_de(r);
        QStringList numeros;
        for (const ChequeTrabajador& ch : r->cheques)
            numeros << ch.nro_cheque;
        EXPECT_EQ(numeros, k.cheques) << k.escrito;
        EXPECT_EQ(preguntas_.value(0), "¿Confirma generar los pagos con secuencia de cheques desde " +
                                           QString::number(k.cheques.first().toLongLong()) + " hasta " +
                                           QString::number(k.cheques.last().toLongLong()) + " del banco UNO?")
            << k.escrito;
    }
    nada_escrito("respondido No");
}

TEST_P(SecuenciaChequesPrueba, UnFalloEnElSegundoNoDejaNada)
{
    linea_septiembre(2, 9101, "100");
    linea_septiembre(1, 9101, "200");
    sql(es_servidor() ? "create trigger falla_cheque before insert on enc_cxp for each row begin "
                        "if new.nro_mov='00000201' then signal sqlstate '45000' set message_text='cheque rechazado'; "
                        "end if; end"
                      : "create trigger falla_cheque before insert on enc_cxp when new.nro_mov='00000201' "
                        "begin select raise(abort, 'cheque rechazado'); end");
    const auto r = pagar(pago());
    sql("drop trigger falla_cheque");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().startsWith("No se pudo pagar la nómina del 16/09/2024 al 30/09/2024: "))
        << r.error().mensaje().toStdString();
    EXPECT_TRUE(r.error().detalle().contains("cheque rechazado")) << r.error().detalle().toStdString();
    nada_escrito("fallo en el segundo");
}

// A list read before another clerk's payment: the cheque run is refused
// before any cheque, naming the line paid, and leaves nothing; the other
// payment keeps its line. Read again, the run pays what is left.
TEST_P(SecuenciaChequesPrueba, OtroPagoEntreLaListaYLaSecuencia)
{
    linea_septiembre(2, 9101, "100");
    linea_septiembre(1, 9101, "200");
    const int i01 = linea_septiembre(1, 9104, "30");
    const PagoNomina nuestro = pago();
    ASSERT_EQ(nuestro.filas.size(), 3u);

    // The other clerk, on his own connection, pays ZAPATA's I01 by cheque.
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    PagoNomina suyo = nuestro;
    for (FilaPago& f : suyo.filas)
        f.marcada = f.concepto == "CONCEPTO I01";
    OpcionesSecuenciaCheques o;
    o.cheque_inicial = [] {
        return std::optional<QString>(QStringLiteral("900"));
    };
    o.confirmar = [](const QString&) {
        return true;
    };
    const auto primero = pago_secuencia_cheques(otra, contexto_de(sesion()), suyo, o);
    ASSERT_TRUE(primero) << mensaje_de(primero);
    ASSERT_EQ(primero->cheques.size(), 1u);
    const QString suya = QString::number(primero->cheques[0].id_mov);
    // His cheque carries every listed row of ZAPATA, so A01 as well.
    EXPECT_EQ(marcas(), QStringList({"-", suya, suya}));

    const auto r = pagar(nuestro);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              "La línea de ZAPATA Nombre1 / SUELDO ya fue pagada por el movimiento " + suya + "; actualice la lista");
    EXPECT_EQ(filas("select count(*) from enc_cxp"), QStringList{"1"});
    EXPECT_EQ(filas("select count(*) from ren_cxp where id_mov<>?", {primero->cheques[0].id_mov}), QStringList{"0"});
    EXPECT_EQ(filas("select compegr from cy_correlativos"), QStringList{"8"});
    EXPECT_EQ(marcas(), QStringList({"-", suya, suya}));
    EXPECT_EQ(filas("select id_mov from trab_nomina where id_principal=?", {i01}), QStringList{suya});

    const auto resto = pagar(pago());
    ASSERT_TRUE(resto) << mensaje_de(resto);
    ASSERT_EQ(resto->cheques.size(), 1u);
    EXPECT_EQ(resto->cheques[0].id_trabajador, 2);
    EXPECT_EQ(marcas(), QStringList({QString::number(resto->cheques[0].id_mov), suya, suya}));
}
