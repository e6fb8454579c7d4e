// Close and duplicate checks of the treasury, on both kinds.
#include "apoyo_tesoreria.h"
#include "treasury/verificaciones.h"

class Verificaciones : public PruebaTesoreria {
protected:
    // Fills only the document and clave2; the payroll case sets its dates, process and worker on
    // the returned key.
    static ClaveAsiento clave_asiento(DocumentoAsiento documento, const QString& clave2 = QString())
    {
        ClaveAsiento k;
        k.documento = documento;
        k.clave2 = clave2;
        return k;
    }
};
TAZVEL_AMBOS_TIPOS(Verificaciones);

TEST_P(Verificaciones, CierreAdministrativoYMesAbierto)
{
    // Starts with no closes on record. An empty text from validar_cierre then means the date is
    // accepted; today passes and tomorrow does not.
    sql("delete from cierre_adm");
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(validar_cierre(c(), hoy.addDays(1)), mensaje_fecha_cierre);
    EXPECT_EQ(validar_cierre(c(), hoy), QString(""));
    EXPECT_EQ(mes_abierto(c(), hoy), true);

    // The two rows differ in ca_activo, and the one that counts as a close has 0. July 2024 is
    // therefore not open, while June, whose row holds -1, still is.
    sql("insert into cierre_adm (ca_fecha, ca_activo, ca_contable) values ('2024-07-31',0,-1),('2024-06-30',-1,-1)");
    // The date of the close itself is accepted; the next day is already refused.
    EXPECT_EQ(validar_cierre(c(), QDate(2024, 7, 31)), QString(""));
    EXPECT_EQ(validar_cierre(c(), QDate(2024, 8, 1)), QString("La fecha seleccionada es mayor al ultimo cierre"));
    EXPECT_EQ(mes_abierto(c(), QDate(2024, 7, 5)), false);
    EXPECT_EQ(mes_abierto(c(), QDate(2024, 6, 5)), true);
    // The year counts as well as the month: the close of July 2024 does not touch July 2023.
    EXPECT_EQ(mes_abierto(c(), QDate(2023, 7, 5)), true);

    // Renaming the table makes the reads fail. The bare EXPECT_FALSE below checks that the result
    // is a failure, whereas the comparisons with false above check a value that was read.
    sql("alter table cierre_adm rename to cierre_adm_x");
    EXPECT_FALSE(validar_cierre(c(), hoy));
    EXPECT_FALSE(mes_abierto(c(), hoy));
}

TEST_P(Verificaciones, CierreContable)
{
    // With no accounting close on record the last one is taken as 1 January 1900, so the day after
    // it already counts as later.
    const auto sin_cierre = fecha_despues_cierre(c(), QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    ASSERT_TRUE(sin_cierre);
    EXPECT_TRUE(sin_cierre->despues);
    EXPECT_EQ(sin_cierre->fecha_ultimo_cierre, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));

    // The September entry is later but has as_cierre 0, so the last close remains 30 June.
    sql("insert into enc_asiento (as_id, as_fecha, as_cierre) values (1,'2024-06-30 00:00:00',-1),"
        "(2,'2024-09-30 00:00:00',0)");
    EXPECT_EQ(fecha_cierre_contable(c()), QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
    // The time takes part in the comparison: 09:00 on the closing day is after a close stamped at
    // midnight.
    EXPECT_TRUE(fecha_despues_cierre(c(), QDateTime(QDate(2024, 6, 30), QTime(9, 0)))->despues);
    EXPECT_FALSE(fecha_despues_cierre(c(), QDateTime(QDate(2024, 6, 29), QTime(9, 0)))->despues);

    // A close that cannot be read refuses: nothing passes it.
    sql("alter table enc_asiento rename to enc_asiento_x");
    EXPECT_FALSE(fecha_cierre_contable(c()));
    EXPECT_FALSE(fecha_despues_cierre(c(), QDateTime(QDate(2030, 1, 1), QTime(0, 0))));
}

TEST_P(Verificaciones, ConciliacionYAsientos)
{
    const QDateTime f(QDate(2024, 7, 31), QTime(10, 0));
    struct Caso {
        QVariant nro_asi;
        bool contabilizado;
    };
    // Only a real entry number counts as posted. The texts with asterisks, an empty text and a
    // NULL do not; the last case is a typed null so that it is bound as NULL and not as "".
    const Caso casos[] = {
        {"20240731-0001", true},      {"1234", true}, {"*Saldo Inicial*", false},
        {"Contado ** Ventas", false}, {"", false},    {QVariant(QMetaType(QMetaType::QString)), false}};
    int id = 0;
    for (const Caso& k : casos) {
        // Each case gets an income of its own, so no earlier nro_asi can influence the answer.
        ingreso(++id, "BANCO1", f);
        sql("update enc_cxc set nro_asi=? where id_mov=?", {k.nro_asi, id});
        ClaveAsiento clave = clave_asiento(DocumentoAsiento::Ingreso, QString::number(id));
        EXPECT_EQ(numero_asiento(c(), clave), k.contabilizado) << k.nro_asi.toString().toStdString();
    }
    // The key is a named variable because the call changes it: an unsaved document, "(Nuevo)", has
    // its clave2 turned into "0" and counts as not posted.
    ClaveAsiento nuevo = clave_asiento(DocumentoAsiento::Egreso, "(Nuevo)");
    EXPECT_EQ(numero_asiento(c(), nuevo), false);
    EXPECT_EQ(nuevo.clave2, "0");

    // A payroll entry is looked up by its dates, process and worker, not by clave2. With no rows
    // yet the answer is false.
    ClaveAsiento nomina = clave_asiento(DocumentoAsiento::Nomina);
    nomina.desde = QDate(2024, 7, 1);
    nomina.hasta = QDate(2024, 7, 15);
    nomina.id_proceso = 1;
    nomina.id_trabajador = 9;
    EXPECT_EQ(numero_asiento(c(), nomina), false);
    // The rows name a process, a payroll, workers and a concept that this test does not create, so
    // foreign keys are switched off for the insert and back on right after it. Each kind of
    // database has its own statement for that.
    sql(es_servidor() ? "set foreign_key_checks=0" : "pragma foreign_keys=off");
    // Worker 9 has entry 77 and worker 8 has none, in the same payroll and period.
    sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, monto, "
        "nro_asi) values (1,2,9,1,?,?,100,'77'),(1,2,8,1,?,?,100,null)",
        {nomina.desde, nomina.hasta, nomina.desde, nomina.hasta});
    sql(es_servidor() ? "set foreign_key_checks=1" : "pragma foreign_keys=on");
    EXPECT_EQ(numero_asiento(c(), nomina), true);
    nomina.id_trabajador = 8;
    EXPECT_EQ(numero_asiento(c(), nomina), false);
    // Worker 0 stands for no filter: the entry of worker 9 is enough for a yes.
    nomina.id_trabajador = 0;
    EXPECT_EQ(numero_asiento(c(), nomina), true);
    // Both rows belong to payroll 2, so asking for 3 finds nothing. Until this line the payroll
    // was unset and did not narrow the search.
    nomina.id_nomina = 3;
    EXPECT_EQ(numero_asiento(c(), nomina), false);

    egreso(20, "BANCO1", f);
    sql("update enc_cxp set f_conciliacion=? where id_mov=20", {f});
    egreso(21, "BANCO1", f);
    EXPECT_EQ(fecha_conciliacion(c(), 20, ClaseMovimiento::Egreso), true);
    EXPECT_EQ(fecha_conciliacion(c(), 21, ClaseMovimiento::Egreso), false);
    // Incomes and expenses have separate ids: 20 is a reconciled expense, but there is no income
    // 20.
    EXPECT_EQ(fecha_conciliacion(c(), 20, ClaseMovimiento::Ingreso), false);
}

TEST_P(Verificaciones, ChequeDuplicadoPorCuenta)
{
    egreso(1, "BANCO1", QDateTime(QDate(2024, 7, 31), QTime(10, 0)), "1001", "CH", "0000000007", "NOMINA");
    // The fallback "FALLO" keeps a failed read apart from a clean answer, since an empty optional
    // means that no duplicate was found. The same number in another account is not one.
    EXPECT_EQ(cheque_duplicado(c(), "1001", "BANCO2", "CH").valor_o(QStringLiteral("FALLO")), std::optional<QString>());
    EXPECT_EQ(cheque_duplicado(c(), "1002", "BANCO1", "CH").valor_o(QStringLiteral("FALLO")), std::optional<QString>());
    EXPECT_EQ(cheque_duplicado(c(), "1001", "BANCO1", "CH").valor_o(QStringLiteral("FALLO")),
              std::optional<QString>("Ya existe un cheque de número 1001 registrado, de fecha "
                                     "31/07/2024 beneficiario PROVEEDOR UNO egreso número 0000000007 "
                                     "concepto NOMINA"));
    // The warning is the caller's to show.
    EXPECT_TRUE(avisos_->mostrados.empty());

    // With the table gone the result is an error, not the empty answer that would let the cheque
    // through.
    sql("alter table enc_cxp rename to enc_cxp_x");
    EXPECT_FALSE(cheque_duplicado(c(), "1001", "BANCO1", "CH").ok());
}

TEST_P(Verificaciones, PagoDuplicadoRedondeaAlPar)
{
    // The lines of each payment are added up before comparing: the first totals 2500.00 and the
    // second 2501.00.
    egreso(1, "BANCO1", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), "", "TR", "", "NOMINA JUNIO");
    linea_egreso(1, "1000.10");
    linea_egreso(1, "1499.90");
    egreso(2, "BANCO2", QDateTime(QDate(2024, 7, 1), QTime(0, 0)), "", "TR", "", "NOMINA JULIO");
    linea_egreso(2, "2501.00");

    // Halves round to the even unit, so 2500.50 becomes 2500 and finds the first payment; rounding
    // up would have found the second.
    EXPECT_EQ(pago_duplicado(c(), 2500.50_d),
              QString("Ya existe un pago asociado\nBanco BANCO1\nFecha 01/06/2024\nConcepto NOMINA JUNIO\n"));
    // 2501.49 rounds down to 2501 and finds the second payment.
    EXPECT_EQ(pago_duplicado(c(), 2501.49_d),
              QString("Ya existe un pago asociado\nBanco BANCO2\nFecha 01/07/2024\nConcepto NOMINA JULIO\n"));
    // 2502.50 becomes 2502, which neither payment totals.
    EXPECT_EQ(pago_duplicado(c(), 2502.50_d), QString(""));
}

// A payment prepared when the expenses ran up to 1 and recorded as 3:
// refused when movement 2, recorded meanwhile, totals the same to the unit,
// carrying its id for the window to offer opening it.
TEST_P(Verificaciones, PagoRegistradoMientrasSePreparaba)
{
    // The fallback -1 tells a failed read from the 0 of an empty table.
    EXPECT_EQ(egresos_vistos(c()).valor_o(-1), 0);
    egreso(1, "BANCO1", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), "", "TR", "", "ANTES");
    linea_egreso(1, "2500");
    ASSERT_EQ(egresos_vistos(c()).valor_o(-1), 1);
    // Movement 2 totals 2500.40, which is 2500 to the unit and equal to movement 3. Movement 4, at
    // 2499.40, rounds to 2499 and matches neither.
    egreso(2, "BANCO2", QDateTime(QDate(2024, 7, 1), QTime(0, 0)), "", "TR", "", "FAOV JULIO");
    linea_egreso(2, "2000.10");
    linea_egreso(2, "500.30");
    sql("update enc_cxp set id_trabajador=5 where id_mov=2");
    egreso(3, "BANCO1", QDateTime(QDate(2024, 7, 2), QTime(0, 0)));
    linea_egreso(3, "2500");
    egreso(4, "BANCO1", QDateTime(QDate(2024, 7, 2), QTime(0, 0)));
    linea_egreso(4, "2499.40");
    const QString repetido =
        "Este pago ya fue registrado por el movimiento 2 mientras se preparaba (Banco BANCO2, "
        "Fecha 01/07/2024, Concepto FAOV JULIO); actualice la lista";
    struct Caso {
        const char* nombre;
        qint64 vistos, id_mov;
        // Left empty, the worker is not compared; a given one must be the worker of the earlier
        // movement, which is 5.
        std::optional<int> trabajador;
        QString mensaje;  // empty: it goes through
    } casos[] = {
        {"registrado mientras tanto", 1, 3, {}, repetido},
        {"del mismo trabajador", 1, 3, 5, repetido},
        {"de otro trabajador", 1, 3, 6, ""},
        {"ya visto al preparar", 2, 3, {}, ""},
        {"otro total", 1, 4, {}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // pago_sin_repetir returns a check that takes the connection and the id of the payment
        // already recorded. It looks at movements above k.vistos and leaves out the payment
        // itself, so with 2 already seen nothing remains to match movement 3.
        const auto r = pago_sin_repetir(k.vistos, k.trabajador)(c(), k.id_mov);
        if (k.mensaje.isEmpty()) {
            EXPECT_TRUE(r) << mensaje_de(r);
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
            EXPECT_EQ(r.error().mensaje(), k.mensaje);
            EXPECT_EQ(r.error().id_movimiento(), 2);
        }
    }
}

TEST_P(Verificaciones, MovimientoDuplicadoDaSuPregunta)
{
    ingreso(1, "BANCO1", QDateTime(QDate(2024, 7, 31), QTime(10, 0)), "555");
    // As with cheques, the same number in another account is no duplicate, and "FALLO" would
    // reveal a failed read.
    EXPECT_EQ(movimiento_duplicado(c(), "555", "BANCO2").valor_o(QStringLiteral("FALLO")), std::optional<QString>());
    EXPECT_EQ(movimiento_duplicado(c(), "555", "BANCO1").valor_o(QStringLiteral("FALLO")),
              std::optional<QString>("Ya existe un Movimiento de número 555 registrado, de fecha 31/07/2024 "
                                     "beneficiario CLIENTE UNO  concepto COBRO ¿Desea Continuar?"));
    // The question is the caller's to ask.
    EXPECT_TRUE(avisos_->preguntas.empty());

    // A failed read must surface as an error; otherwise it would pass for a number not used
    // before.
    sql("alter table enc_cxc rename to enc_cxc_x");
    EXPECT_FALSE(movimiento_duplicado(c(), "555", "BANCO1").ok());
}
