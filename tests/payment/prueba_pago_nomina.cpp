// The checks before a payroll payment, in the window's order, and what
// the payment learns before its question; on both kinds.
#include <functional>

#include "apoyo_pago_nomina.h"
#include "payment/pago_nomina.h"

class VerificacionPago : public PruebaPagoNomina {
protected:
    void preparar() override { pago_de_prueba(); }
    QString rechazo(const PagoNomina& p)
    {
        const auto r = rechazo_pago_nomina(c(), contexto_de(sesion()), p);
        return r ? QStringLiteral("bien") : r.error().mensaje();
    }
};
TAZVEL_AMBOS_TIPOS(VerificacionPago);

TEST_P(VerificacionPago, ChequeosEnOrden)
{
    // The last close is July's, whose month takes no more movements.
    sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-07-31',0,0)");
    // Everything wrong: each check speaks only once the ones before it pass.
    PagoNomina p;
    derechos(-1, -1);
    EXPECT_EQ(rechazo(p), "No posee los suficientes permisos para realizar esta operación");
    derechos(0, 0);
    EXPECT_EQ(rechazo(p), "No posee los suficientes permisos para realizar esta operación");
    derechos(0, -1);
    EXPECT_EQ(rechazo(p), "Debe Seleccionar una forma de pago, para poder continuar");
    p.forma_pago = QStringLiteral("TR");
    EXPECT_EQ(rechazo(p), "Debe Seleccionar un Banco o Caja, para poder continuar");
    p.cuenta = QStringLiteral("BANCO1");
    EXPECT_EQ(rechazo(p), "Debe visualizar un proceso.");
    FilaPago f;
    f.codigo = QStringLiteral("1");
    p.filas = {f};
    EXPECT_EQ(rechazo(p), "Debe seleccionar al menos un trabajador");
    p.filas.front().marcada = true;
    // A payment of 0 or below is none.
    EXPECT_EQ(rechazo(p),
              "No se pudo pagar la nómina del  al : el egreso suma 0,00, y un egreso se registra solo por "
              "un total mayor que 0,00; no se registró nada");
    // Judged as recorded, in cents: under half a cent is 0,00.
    p.filas.front().monto = Decimal::literal("0.004");
    EXPECT_EQ(rechazo(p),
              "No se pudo pagar la nómina del  al : el egreso suma 0,00, y un egreso se registra solo por "
              "un total mayor que 0,00; no se registró nada");
    p.filas.front().monto = Decimal::literal("100");
    EXPECT_EQ(rechazo(p), "Seleccione una fecha de pago");
    p.fecha = QDate(2024, 8, 1);
    EXPECT_EQ(rechazo(p), "La fecha seleccionada es mayor al ultimo cierre");
    p.fecha = QDate(2024, 7, 15);
    EXPECT_EQ(rechazo(p), "Debe seleccionar un beneficiario");
    p.codigo_beneficiario = QStringLiteral("7");
    EXPECT_EQ(rechazo(p),
              "Ya existe un cierre administrativo superior a esta fecha por favor consulte con "
              "administración");
    p.fecha = QDate(2024, 6, 15);
    EXPECT_EQ(rechazo(p), "bien");
}

// A payroll paid whole is refused before any other check (nothing chosen
// but the run), naming each movement and the workers it paid with their
// sums; the road to annul it named. A line left to pay, or workers shown
// that were paid nothing, leave it to the other checks.
TEST_P(VerificacionPago, NominaPagadaSeRechazaAntesDeTodo)
{
    linea(1, 9101, "266206.96");
    linea(2, 9101, "110000");
    const int d2 = linea(2, 9105, "-0.65");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo) "
        "values (1,'BANCO1',?,'555','TR','CAJA NOMINA',0)",
        {QDate(2024, 1, 31)});
    sql("update trab_nomina set id_mov=1, fecha_pago=? where id_principal<>?", {QDate(2024, 1, 31), d2});
    derechos(-1, -1);
    PagoNomina p;
    p.corrida = opciones().corrida;
    const auto verificado = [&] {
        return verificar_pago_nomina(c(), contexto_de(sesion()), p);
    };
    const QString sin_permiso = QStringLiteral("No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(mensaje_de(verificado()), sin_permiso);

    sql("update trab_nomina set id_mov=1, fecha_pago=? where id_principal=?", {QDate(2024, 1, 31), d2});
    const AntesDelPago antes = leido(verificado());
    EXPECT_EQ(aviso_corrida_pagada(antes.pagada),
              "Esta nómina ya fue pagada:\nel egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 555) de la cuenta "
              "BANCO1 - UNO por 376.206,31 a 1 ZAPATA Nombre1 (266.206,96), 2 ARIAS Nombre2 (109.999,35)\nNo le queda "
              "nada por pagar. Para pagarla de nuevo anule ese egreso con «Anular» en la ventana del movimiento, que "
              "abre Procesos → Nómina → Ver Pago → Anular Pago.");
    EXPECT_EQ(movimientos_de_pagos(antes.pagada), std::vector<qint64>{1});
    p.filtro = filtro_trabajador(QStringLiteral("EF"), 0);
    EXPECT_EQ(mensaje_de(verificado()), sin_permiso);

    // Twenty workers named at most.
    PagoCorrida muchos;
    muchos.egreso.fecha = QDate(2024, 1, 31);
    for (int i = 1; i <= 23; ++i)
        muchos.trabajadores.push_back({i, QStringLiteral("X"), Decimal::literal("1")});
    muchos.monto = Decimal::literal("23");
    const QString nombrado = nombre_pago_corrida(muchos);
    EXPECT_TRUE(nombrado.startsWith("un pago sin movimiento del 31/01/2024 por 23,00 a 1 X (1,00), 2 X (1,00)"))
        << nombrado.toStdString();
    EXPECT_TRUE(nombrado.endsWith(", 20 X (1,00), y otros 3")) << nombrado.toStdString();
}

// With a filter ("Modalidad:" or the bank) the run is not said to be paid
// while workers outside it are still owed: the workers shown are, and what
// remains outside is named with its sum, so that the clerk changes the
// filter. Paid whole, the run is paid whatever the filter.
TEST_P(VerificacionPago, PagadaConFiltroNombraLoQueQuedaFuera)
{
    linea(1, 9101, "266206.96");
    linea(2, 9101, "110000");
    linea(2, 9105, "-0.65");
    linea(3, 9101, "300");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo) "
        "values (1,'BANCO1',?,'555','TR','CAJA NOMINA',0),(2,'BANCO1',?,'556','EF','CAJA NOMINA',0)",
        {QDate(2024, 1, 31), QDate(2024, 1, 31)});
    sql("update trab_nomina set id_mov=1, fecha_pago=? where id_trabajador=1", {QDate(2024, 1, 31)});
    derechos(-1, -1);
    PagoNomina p;
    p.corrida = opciones().corrida;
    const auto aviso = [&] {
        const AntesDelPago antes = leido(verificar_pago_nomina(c(), contexto_de(sesion()), p));
        return aviso_corrida_pagada(antes.pagada, antes.por_pagar_fuera);
    };
    const QString pagado = QStringLiteral(
        "el egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 555) de la cuenta BANCO1 - UNO por 266.206,96 a 1 "
        "ZAPATA Nombre1 (266.206,96)");
    // Worker 1 has the one current account.
    p.filtro = filtro_trabajador(QStringLiteral("CC"), 0);
    EXPECT_EQ(aviso(), "Los trabajadores que muestra el filtro ya cobraron esta nómina:\n" + pagado +
                           "\nA ellos no les queda nada por pagar. Fuera del filtro quedan 2 trabajadores por pagar, "
                           "por 110.299,35: 2 ARIAS Nombre2 (109.999,35) y 3 MORA Nombre3 (300,00). Para pagarlos "
                           "elija su modalidad o su banco junto a «Modalidad:», o «(Todos)», y pulse «Ver». Para "
                           "pagar de nuevo a los del filtro anule ese egreso con «Anular» en la ventana del "
                           "movimiento, que abre Procesos → Nómina → Ver Pago → Anular Pago.");
    // Worker 3 paid in cash too: bank 3's workers are both paid.
    sql("update trab_nomina set id_mov=2, fecha_pago=? where id_trabajador=3", {QDate(2024, 1, 31)});
    p.filtro = filtro_trabajador(QStringLiteral("(Todos)"), 3);
    EXPECT_EQ(aviso(), "Los trabajadores que muestra el filtro ya cobraron esta nómina:\n" + pagado +
                           "\nel egreso Id Movimiento 2 del 31/01/2024 (Nro. Movimiento 556) de la cuenta BANCO1 - "
                           "UNO por 300,00 a 3 MORA Nombre3 (300,00)\nA ellos no les queda nada por pagar. Fuera del "
                           "filtro queda 1 trabajador por pagar, por 109.999,35: 2 ARIAS Nombre2 (109.999,35). Para "
                           "pagarlos elija su modalidad o su banco junto a «Modalidad:», o «(Todos)», y pulse «Ver». "
                           "Para pagar de nuevo a los del filtro anule esos egresos con «Anular» en la ventana del "
                           "movimiento, que abre Procesos → Nómina → Ver Pago → Anular Pago.");
    // The rest paid: the run is paid, with a filter or without.
    sql("update trab_nomina set id_mov=2, fecha_pago=? where id_trabajador=2", {QDate(2024, 1, 31)});
    EXPECT_TRUE(aviso().startsWith("Esta nómina ya fue pagada:\n" + pagado + "\n")) << aviso().toStdString();
    EXPECT_TRUE(leido(por_pagar_fuera_del_filtro(c(), opciones())).empty());
}

// Before its question the payment names the workers of the selection the
// account does not pay as they collect: from a bank account, cash and
// another bank (whoever collects in the payment's own form aside); from a
// cash box, those who collect in an account. Line rows and summed rows
// alike; nobody named, the question is the plain one.
TEST_P(VerificacionPago, NombraQuienNoCobraComoPagaLaCuenta)
{
    sql("insert into bancos (id_banco, descripcion) values (3,'BANESCO'),(4,'MERCANTIL')");
    sql("update trabajador set nro_cb='01340000000000000001' where id_trabajador=1");
    sql("update trabajador set nro_cb='01050000000000000002' where id_trabajador=2");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values "
        "('BAN1','BANESCO NOMINA',0,3),('CAJA1','CAJA CHICA',-1,1)");
    derechos(0);
    linea(1, 9101, "100");
    linea(2, 9101, "200");
    linea(3, 9101, "300");
    const QString mercantil = QStringLiteral("2 ARIAS Nombre2: su cuenta es del banco MERCANTIL");
    struct Caso {
        const char* cuenta;
        const char* forma;
        bool resumen;
        bool solo_el_1;
        QStringList nombrados;
    };
    const Caso casos[] = {
        {"BAN1", "TR", false, false, {mercantil, "3 MORA Nombre3: cobra en efectivo"}},
        {"BAN1", "TR", true, false, {mercantil, "3 MORA Nombre3: cobra en efectivo"}},
        {"BAN1", "EF", false, false, {mercantil}},
        {"BAN1", "TR", false, true, {}},
        {"CAJA1",
         "EF",
         false,
         false,
         {"1 ZAPATA Nombre1: cobra en su cuenta del banco BANESCO",
          "2 ARIAS Nombre2: cobra en su cuenta del banco MERCANTIL"}},
    };
    const auto pago = [this](const Caso& k) {
        PagoNomina p;
        p.cuenta = QString::fromLatin1(k.cuenta);
        p.texto_cuenta =
            p.cuenta == QLatin1String("BAN1") ? QStringLiteral("BANESCO NOMINA") : QStringLiteral("CAJA CHICA");
        p.forma_pago = QString::fromLatin1(k.forma);
        p.fecha = QDate(2024, 1, 31);
        p.codigo_beneficiario = QStringLiteral("7");
        p.resumen = k.resumen;
        p.corrida = opciones().corrida;
        p.texto_proceso = QStringLiteral("PROCESO 10");
        p.texto_nomina = QStringLiteral("(Todos)");
        p.filas = (k.resumen ? listar_pagos_cuenta(c(), opciones()) : listar_pagos_trabajador(c(), opciones())).filas;
        for (FilaPago& f : p.filas)
            f.marcada = !k.solo_el_1 || f.codigo == QLatin1String("1");
        return p;
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.cuenta) + " " + k.forma + (k.resumen ? " resumen" : "") +
                     (k.solo_el_1 ? " solo 1" : ""));
        const PagoNomina p = pago(k);
        const AntesDelPago antes = leido(verificar_pago_nomina(c(), contexto_de(sesion()), p));
        EXPECT_TRUE(antes.pagada.empty());
        const QString pregunta = pregunta_pago_nomina(p, antes);
        if (k.nombrados.isEmpty()) {
            EXPECT_EQ(pregunta, pregunta_pago_nomina(p));
            continue;
        }
        EXPECT_EQ(pregunta.split(QStringLiteral("\n\n")).front().split(QLatin1Char('\n')).mid(1), k.nombrados);
        EXPECT_TRUE(pregunta.endsWith(QStringLiteral("\n\n") + pregunta_pago_nomina(p))) << pregunta.toStdString();
    }
    // A cédula no bank file carries: the bank's file leaves him out, so a
    // transfer never reaches him; a cash box pays him all the same.
    sql("update trabajador set cedula='ABC' where id_trabajador=1");
    const PagoNomina banco = pago({"BAN1", "TR", false, true, {}});
    const QString pregunta =
        pregunta_pago_nomina(banco, leido(verificar_pago_nomina(c(), contexto_de(sesion()), banco)));
    EXPECT_TRUE(pregunta.contains("\n1 ZAPATA Nombre1: su cédula «ABC» no es válida")) << pregunta.toStdString();
    const PagoNomina caja = pago({"CAJA1", "EF", false, true, {}});
    EXPECT_FALSE(pregunta_pago_nomina(caja, leido(verificar_pago_nomina(c(), contexto_de(sesion()), caja)))
                     .contains(QStringLiteral("cédula")));

    // A cédula of ten digits: Mercantil's file gives it 8, so a transfer
    // from a Mercantil account names its worker, and which file would carry
    // him; Banesco's file carries it.
    sql("update trabajador set cedula='12345678' where id_trabajador=1");
    sql("update trabajador set cedula='1234567890' where id_trabajador=2");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('MER1','MERCANTIL NOMINA',0,4)");
    PagoNomina desde_mercantil = pago({"BAN1", "TR", false, false, {}});
    desde_mercantil.cuenta = QStringLiteral("MER1");
    desde_mercantil.texto_cuenta = QStringLiteral("MERCANTIL NOMINA");
    for (FilaPago& f : desde_mercantil.filas)
        f.marcada = f.codigo == QLatin1String("2");
    const AntesDelPago antes = leido(verificar_pago_nomina(c(), contexto_de(sesion()), desde_mercantil));
    ASSERT_EQ(antes.fuera.size(), 1u);
    EXPECT_EQ(antes.fuera.front().motivo, MotivoFuera::SinCedula);
    const QString nombrado = pregunta_pago_nomina(desde_mercantil, antes);
    EXPECT_TRUE(nombrado.startsWith(
        "Estos trabajadores de la selección no cobran por la cuenta que paga, MERCANTIL NOMINA (MERCANTIL):\n2 "
        "ARIAS Nombre2: su cédula «1234567890» tiene 10 dígitos: no cabe en el archivo «Mercantil» (8 dígitos); sí "
        "en «Mercantil 2»\n\nLa cédula de cada trabajador está en «Cédula:»"))
        << nombrado.toStdString();
    EXPECT_TRUE(nombrado.endsWith(pregunta_pago_nomina(desde_mercantil)));
    sql("update trabajador set id_banco=3 where id_trabajador=2");
    const PagoNomina banesco = pago({"BAN1", "TR", false, false, {}});
    EXPECT_FALSE(pregunta_pago_nomina(banesco, leido(verificar_pago_nomina(c(), contexto_de(sesion()), banesco)))
                     .contains(QStringLiteral("ARIAS")));
}

// A worker whose ticked lines sum 0,00 or below is never booked: by line
// the question names him and the payment leaves his rows out (all the
// rows ticked of such workers: nothing to pay); a summary row sums several
// workers and is paid whole, so rows ticked so that one of its workers
// sums 0,00 or below are refused, naming him.
TEST_P(VerificacionPago, QuienSumaCeroOMenosNoSePaga)
{
    derechos(0);
    // Both collect in an account of the paying account's bank.
    sql("update trabajador set nro_cb='01340000000000000001', id_banco=1 where id_trabajador in (1,2)");
    linea(1, 9101, "200");
    linea(1, 9107, "100");  // Z01, on 2.1.09
    linea(1, 9105, "-10.25");
    linea(2, 9101, "300");
    linea(2, 9105, "-47.92");
    const auto pago = [this](bool resumen, const std::function<bool(const FilaPago&)>& si) {
        PagoNomina p;
        p.cuenta = QStringLiteral("BANCO1");
        p.texto_cuenta = QStringLiteral("UNO");
        p.forma_pago = QStringLiteral("TR");
        p.fecha = QDate(2024, 1, 31);
        p.codigo_beneficiario = QStringLiteral("7");
        p.resumen = resumen;
        p.corrida = opciones().corrida;
        p.texto_proceso = QStringLiteral("PROCESO 10");
        p.texto_nomina = QStringLiteral("(Todos)");
        p.filas = (resumen ? listar_pagos_cuenta(c(), opciones()) : listar_pagos_trabajador(c(), opciones())).filas;
        for (FilaPago& f : p.filas)
            f.marcada = si(f);
        return p;
    };
    // By line, ARIAS's deduction alone ticked with ZAPATA's rows.
    const PagoNomina por_linea =
        pago(false, [](const FilaPago& f) { return f.codigo == QLatin1String("1") || f.monto < Decimal(); });
    EXPECT_EQ(total_marcado(por_linea.filas), Decimal::literal("289.75"));
    const AntesDelPago antes = leido(verificar_pago_nomina(c(), contexto_de(sesion()), por_linea));
    EXPECT_TRUE(antes.fuera.empty());
    EXPECT_EQ(pregunta_pago_nomina(por_linea, antes),
              "A estos trabajadores las filas marcadas les suman 0,00 o menos: no se les paga y sus líneas quedan "
              "sin pagar, como el archivo del banco los deja fuera:\n2 ARIAS Nombre2 (-47,92)\n\n¿Confirma pagar "
              "289,75 de PROCESO 10 / (Todos) del 01/01/2024 al 15/01/2024 con UNO (TR)?");
    // His deduction alone: nothing to pay.
    EXPECT_EQ(
        rechazo(pago(false, [](const FilaPago& f) { return f.codigo == QLatin1String("2") && f.monto < Decimal(); })),
        "Las filas marcadas de estos trabajadores suman 0,00 o menos y no se les paga: no queda nada que "
        "pagar.\n2 ARIAS Nombre2 (-47,92)");

    // By summary: 2.1.09 (Z01 of ZAPATA), 2.1.01 (A01 of both), 2.1.05
    // (D01 of both); A01's row left unticked leaves ARIAS -47,92.
    const PagoNomina resumen = pago(true, [](const FilaPago& f) { return f.codigo != QLatin1String("2.1.01"); });
    ASSERT_EQ(resumen.filas.size(), 3u);
    EXPECT_EQ(rechazo(resumen), "bien");
    EXPECT_EQ(mensaje_de(verificar_pago_nomina(c(), contexto_de(sesion()), resumen)),
              "Con las filas marcadas a estos trabajadores les queda 0,00 o menos, y no se les paga:\n2 ARIAS "
              "Nombre2 (-47,92)\n\nCada fila del resumen suma las líneas de varios trabajadores y se paga entera: "
              "marque también las filas de lo que cobran, o pague por línea (sin «Resumen»).");
    // Every row ticked: each worker above 0, nobody named.
    const PagoNomina entero = pago(true, [](const FilaPago&) { return true; });
    const AntesDelPago todo = leido(verificar_pago_nomina(c(), contexto_de(sesion()), entero));
    EXPECT_TRUE(pregunta_pago_nomina(entero, todo).startsWith(QStringLiteral("¿Confirma pagar 541,83 de ")))
        << pregunta_pago_nomina(entero, todo).toStdString();
}
