// Trust deposits and the accounting entry of benefits: the two bank
// layouts digit by digit, the sums of the months per worker and who is
// listed, the listing records, the trust file's lines, the preset payment
// lines, the documents loop, the entry proposal by payable account and its
// posting (numbers, rollback, two clerks at once).
#include <gtest/gtest.h>

#include <QSet>
#include <thread>

#include "bd/conexion.h"
#include "benefits/contabilizacion_prestaciones.h"
#include "benefits/fideicomiso.h"
#include "common/contexto.h"
#include "engine/apoyo_motor.h"
#include "treasury/registro_egreso.h"
#include "support/rechazo.h"
#include "support/filas_guardadas.h"
#include "support/resultados.h"

namespace {

// Builds the worker both layout tests start from. The sum comes as text and goes through
// Decimal::de_sql, so 2350.80 is exact and never passes through a double. The result is
// dereferenced unchecked, so `suma` must be a number de_sql can read.
TrabajadorFideicomiso maria(const char* suma = "2350.80",
                            const QString& cuenta = QStringLiteral("01080123456789012345"))
{
    TrabajadorFideicomiso t;
    t.id_trabajador = 1;
    t.nombre = QStringLiteral("MARIA");
    t.apellido = QStringLiteral("GONZALEZ");
    // Stored in lower case on purpose: both layouts are expected to write it as a capital V.
    t.venezolano = QStringLiteral("v");
    t.cedula = QStringLiteral("14567890");
    t.nro_cf = cuenta;
    t.suma = *Decimal::de_sql(QString::fromLatin1(suma));
    return t;
}

}  // namespace

TEST(LineasFideicomiso, DisenoABanesco)
{
    // Layout A by position: 8 digits of the company number, the letter and 9 digits of cédula, the
    // fixed text 001APO002AO, then the sum in cents over 19 digits (2350.80 gives 235080) and 76
    // zeros. That is 8 + 10 + 11 + 19 + 76 = 124 characters.
    const QString esperada = QStringLiteral("87654321V014567890001APO002AO0000000000000235080") + QString(76, '0');
    const auto a = linea_fideicomiso_a(QStringLiteral("87654321"), maria());
    ASSERT_TRUE(a) << mensaje_de(a);
    EXPECT_EQ(*a, esperada);
    EXPECT_EQ(a->size(), 124);
    // Half a cent goes away from zero, as the payment records it; a sum too
    // long for 19 digits is refused.
    EXPECT_EQ(linea_fideicomiso_a("87654321", maria("0.125"))->mid(29, 19), QStringLiteral("0000000000000000013"));
    // This one goes through layout B, whose amount field has 15 digits: 12345678901234 is
    // 1234567890123400 in cents, 16 digits, so the line is refused instead of cut.
    EXPECT_TRUE(rechazo_de(linea_fideicomiso_b(maria("12345678901234"), false)).contains("no cabe"));

    // A company number is accepted when exactly 8 digits remain after the blanks around it are
    // dropped; 7 digits, 9 digits, a letter or nothing at all are turned down.
    struct Caso {
        const char* nro;
        bool valido;
    } casos[] = {{"87654321", true}, {" 87654321 ", true}, {"", false},
                 {"8765432", false}, {"876543210", false}, {"8765432A", false}};
    // revisar_nro_fideicomiso answers with the reason for the refusal, so an empty answer means
    // the number is good.
    for (const Caso& k : casos)
        EXPECT_EQ(revisar_nro_fideicomiso(QString::fromLatin1(k.nro)).isEmpty(), k.valido) << k.nro;
}

TEST(LineasFideicomiso, DisenoBProvincial)
{
    // The 28 characters every case shares: the letter, the cédula zero-filled to 10 digits (layout
    // A uses 9), a blank, the sum in cents over 15 digits and another blank.
    const QString base = QStringLiteral("V0014567890 000000000235080 ");
    // A deposit is marked "C  000" and an advance "PA 004"; the rest of the line is the same.
    // First name and surname are each padded to 20 characters, so MARIA takes 15 blanks and
    // GONZALEZ 12. An account that is missing or one digit short does not stop the line: it is
    // written as stored and the notice is added at the end.
    struct Caso {
        const char* que;
        TrabajadorFideicomiso t;
        bool anticipo;
        QString esperada;
    } casos[] = {
        {"depósito", maria(), false,
         base + "C  000 01080123456789012345 MARIA" + QString(15, ' ') + ",GONZALEZ" + QString(12, ' ')},
        {"anticipo", maria(), true,
         base + "PA 004 01080123456789012345 MARIA" + QString(15, ' ') + ",GONZALEZ" + QString(12, ' ')},
        {"cuenta de 19", maria("2350.80", "0108012345678901234"), false,
         base + "C  000 0108012345678901234 MARIA" + QString(15, ' ') + ",GONZALEZ" + QString(12, ' ') +
             " **Cuenta Bancaria Incompleta** "},
        {"sin cuenta", maria("2350.80", QString()), false,
         base + "C  000  MARIA" + QString(15, ' ') + ",GONZALEZ" + QString(12, ' ') +
             " **Cuenta Bancaria Incompleta** "},
        // The account as stored: its blanks are kept and do not count.
        {"cuenta con blancos", maria("2350.80", "01080123456789012345 "), false,
         base + "C  000 01080123456789012345  MARIA" + QString(15, ' ') + ",GONZALEZ" + QString(12, ' ')},
    };
    for (const Caso& k : casos) {
        const auto b = linea_fideicomiso_b(k.t, k.anticipo);
        ASSERT_TRUE(b) << k.que;
        EXPECT_EQ(*b, k.esperada) << k.que;
    }
    // 28 characters of the common start, 7 of the mark, 20 of the account and a blank, then 20 for
    // the name, the comma and 20 for the surname: 97.
    EXPECT_EQ(linea_fideicomiso_b(maria(), false)->size(), 97);
    // A name of 20 characters or more is written whole.
    TrabajadorFideicomiso largo = maria();
    // 22 characters, two over the padded width: the name is not cut, so this line grows past 97
    // and the comma follows the name at once.
    largo.nombre = QStringLiteral("MARIA ALEJANDRA DE LOS");
    EXPECT_TRUE(linea_fideicomiso_b(largo, false)->endsWith(",GONZALEZ" + QString(12, ' ')));
    EXPECT_TRUE(linea_fideicomiso_b(largo, false)->contains(" MARIA ALEJANDRA DE LOS,GONZALEZ"));
}

TEST(LineasFideicomiso, NombreDelArchivoYLineasMarcadas)
{
    // The name carries day, month abbreviation and two-digit year, then hours, minutes and seconds
    // on the 24-hour clock with leading zeros: 15:04:09 becomes 150409.
    EXPECT_EQ(nombre_archivo_fideicomiso(QDate(2024, 7, 2), QTime(15, 4, 9)), QStringLiteral("BNom02jul24150409.txt"));
    std::vector<FilaFideicomiso> filas(3);
    // Only the middle row is left unmarked, so the result shows both that it is skipped and that
    // the others keep their order.
    for (int i = 0; i < 3; ++i) {
        filas[i].linea = QStringLiteral("linea %1").arg(i);
        filas[i].registro.seleccionado = i != 1;
    }
    const auto lineas = lineas_archivo_fideicomiso(filas);
    ASSERT_TRUE(lineas);
    EXPECT_EQ(lineas->lista(), (QStringList{"linea 0", "linea 2"}));
    for (auto& f : filas)
        f.registro.seleccionado = false;
    // With no row marked the call is refused, so no empty file can come of it.
    EXPECT_EQ(rechazo_de(lineas_archivo_fideicomiso(filas)), QStringLiteral("Debe seleccionar al menos un trabajador"));
}

namespace {

// A merge that records what it was asked; it fails on one worker.
class CombinacionGuion : public CombinacionDocumentos {
public:
    // Writes the step down before deciding whether to fail, so a failed load still appears in
    // `pasos` and the tests can count it.
    Resultado<void> cargar_variables(int id) override
    {
        pasos << QStringLiteral("valores %1").arg(id);
        if (id == falla)
            return Fallo::regla(QStringLiteral("sin plantilla"));
        return {};
    }
    // Noted as name=value, which lets the expected list check the variable and its value in one
    // entry.
    void fijar_variable(const QString& nombre, const QString& valor) override { pasos << nombre + "=" + valor; }
    Resultado<void> imprimir(const QString& plantilla, bool preguntar) override
    {
        // The suffix is present only when the caller asks for the printer to be chosen, which is
        // how the tests tell the first document from the following ones.
        pasos << plantilla + (preguntar ? " impresora" : "");
        return {};
    }
    // Every call in the order it came; a test that uses the object twice must clear it in between.
    QStringList pasos;
    // The id that fails on loading. 0 means none, since the tests use no worker with id 0.
    int falla = 0;
};

}  // namespace

TEST(LineasFideicomiso, DocumentosDeLosMarcados)
{
    CombinacionGuion g;
    // Without a template the answer is 0 documents and the merge is not touched at all, not even
    // to load values.
    EXPECT_EQ(documentos_fideicomiso(QString(), {5, 7}, QDate(2024, 6, 1), g), 0);
    EXPECT_TRUE(g.pasos.isEmpty());
    EXPECT_EQ(documentos_fideicomiso("carta.docx", {5, 7}, QDate(2024, 6, 1), g), 2);
    // The three steps are repeated for each worker: load his values, set the variable to the year
    // of the date, print. The printer is asked for on the first document only, and the return
    // value counts the documents printed.
    EXPECT_EQ(g.pasos, (QStringList{"valores 5", "TAZVEL_VAR01_TRA=2024", "carta.docx impresora", "valores 7",
                                    "TAZVEL_VAR01_TRA=2024", "carta.docx"}));
    // A failure stops the loop; what was printed stays printed.
    g.pasos.clear();
    g.falla = 7;
    // Worker 5 leaves three steps and worker 7 only his failed load, which makes the 4 expected
    // below; worker 9 is never reached. The refusal is the merge's own message, passed on
    // unchanged.
    EXPECT_EQ(rechazo_de(documentos_fideicomiso("carta.docx", {5, 7, 9}, QDate(2025, 1, 1), g)), "sin plantilla");
    EXPECT_EQ(g.pasos.size(), 4);
}

namespace {

// Fixture for the tests against a database: it seeds the payroll types and a branch, and offers
// short ways to add workers and ledger months, to build the April to June request and to record a
// payment.
class FideicomisoPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // Types 40 and 41 and branch 90 are the ids the workers below refer to: 40 is the default
        // of `Empleado::tipo`, while 41 and 90 serve the filter tests.
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values "
            "(40,'Empleado',0),(41,'Obrero',0)");
        sql("insert into clasificacion (cla_id, cla_des, cla_cod) values (90,'ORIENTE',4)");
    }

    // Filled by position, so the order of the fields is part of how the tests are read, and moving
    // one would silently change the calls. Only id and surname have to be given. A null pointer is
    // stored as NULL and an empty text stays empty, a difference some tests depend on; branch 0 is
    // also stored as NULL.
    struct Empleado {
        int id;
        const char* apellido;
        const char* nombre = "ANA";
        const char* cuenta = "01080123456789012345";
        const char* cc_pso = "2.1.01";
        const char* cc_cxp = "2.1.03";
        int tipo = 40;
        const char* condicion = "Activo";
        int sucursal = 0;
        bool directivo = false;
    };
    void empleado(const Empleado& e)
    {
        // The cédula is 14567890 plus the id, so each worker gets his own and worker 1 has
        // 14567891, the number the listing test looks for.
        sql("insert into trabajador (id_trabajador, cedula, venezolano, nombre, apellido, fecha_ing, cond_laboral, "
            "tipotrabajador, cla_id, directivo, nro_cf, cc_pso, cc_cxp, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,'V',?,?,?,?,?,?,?,?,?,?,0,0,0,0)",
            {e.id, QString::number(14567890 + e.id), QString::fromLatin1(e.nombre), QString::fromLatin1(e.apellido),
             QDate(2015, 3, 10), QString::fromLatin1(e.condicion), e.tipo,
             e.sucursal ? QVariant(e.sucursal) : QVariant(), e.directivo ? 1 : 0,
             e.cuenta ? QVariant(QString::fromLatin1(e.cuenta)) : QVariant(),
             e.cc_pso ? QVariant(QString::fromLatin1(e.cc_pso)) : QVariant(),
             e.cc_cxp ? QVariant(QString::fromLatin1(e.cc_cxp)) : QVariant()});
    }

    // One month of a worker's ledger. `prestaciones` is what a deposit adds up and `prestamo` what
    // an advance adds up; a null pointer stores NULL, which is not the same row as one with 0.
    void mes(int id, int periodo, int anio, const char* prestaciones, const char* prestamo = nullptr)
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_prestamo) "
            "values (?,?,?,?,?)",
            {id, periodo, anio,
             prestaciones ? QVariant(*Decimal::de_sql(QString::fromLatin1(prestaciones))) : QVariant(),
             prestamo ? QVariant(*Decimal::de_sql(QString::fromLatin1(prestamo))) : QVariant()});
    }

    // The evidence's months 04 to 06/2024 of 700, 800 and 850.80 (and
    // months around them that do not count).
    void tres_meses(int id)
    {
        // The rows of 999 are traps: the month before, the month after and the same month a year
        // earlier. If any were counted, the deposit would no longer be 700 + 800 + 850.80 =
        // 2350.80, nor the advance 100 + 25.50 = 125.50.
        mes(id, 3, 2024, "999");
        mes(id, 4, 2024, "700", "100");
        mes(id, 5, 2024, "800");
        mes(id, 6, 2024, "850.80", "25.50");
        mes(id, 7, 2024, "999");
        mes(id, 4, 2023, "999");
    }

    // Both ends are included and count as whole months, so the first of June as the end still
    // takes in June.
    static EntradaFideicomiso abril_junio(bool anticipo = false)
    {
        EntradaFideicomiso e;
        e.desde = QDate(2024, 4, 1);
        e.hasta = QDate(2024, 6, 1);
        e.anticipo = anticipo;
        return e;
    }

    // The request recorded on `cx` as Ana's deposit of 30/06/2024 from the
    // account BANCO1.
    static auto registrar(Conexion& cx, const SolicitudMovimiento& s)
    {
        // The model is made from the request, lines and total included; only what a clerk would
        // type in the window is filled in here.
        ModeloMovimiento m = nuevo_movimiento(cx, s);
        m.banco = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("DP");
        m.numero = QStringLiteral("31");
        m.fecha = QDate(2024, 6, 30);
        m.concepto = QStringLiteral("FIDEICOMISO");
        Contexto ana;
        ana.usuario = QStringLiteral("ANA");
        // What the request wants done at recording time travels separately from the model and has
        // to be handed over here; leaving out `s.al_registrar` would record the movement without
        // it.
        return registrar_egreso(cx, ana, m, s.al_registrar);
    }

    // "id sum" of the workers summed.
    static QStringList sumas(const Resultado<std::vector<TrabajadorFideicomiso>>& r)
    {
        // The check is an EXPECT because a function that returns a value cannot use ASSERT. After
        // a failure the list comes back empty, so the caller's comparison fails as well.
        QStringList s;
        EXPECT_TRUE(r) << mensaje_de(r);
        if (r)
            for (const auto& t : *r)
                s << QStringLiteral("%1 %2").arg(t.id_trabajador).arg(t.suma.texto_sql(2));
        return s;
    }
};
TAZVEL_AMBOS_TIPOS(FideicomisoPrueba);

}  // namespace

TEST_P(FideicomisoPrueba, SumasDeLosMesesYQuienEntra)
{
    // The ids deliberately disagree with the alphabet: the results are expected by surname, which
    // puts GONZALEZ, id 1, last.
    empleado({1, "GONZALEZ", "MARIA"});
    tres_meses(1);
    empleado({2, "ALVAREZ"});  // no rows
    empleado({3, "BRAVO"});
    mes(3, 5, 2024, "0");
    mes(3, 6, 2024, nullptr);  // an empty value counts 0
    // The only worker of type 41 and of branch 90, so either filter must return him alone. Being
    // on vacation does not leave him out.
    empleado({4, "CASTRO", "ANA", "01080123456789012345", "2.1.01", "2.1.03", 41, "Vacaciones", 90});
    mes(4, 4, 2024, "10");
    // Workers on leave are summed too. The next two, one who has left and one marked as a
    // director, have months with money and must still be absent from every result.
    empleado({5, "DIAZ", "ANA", nullptr, "2.1.01", "2.1.03", 40, "Reposo"});
    mes(5, 6, 2024, "20");
    empleado({6, "ESPINOZA", "ANA", nullptr, "2.1.01", "2.1.03", 40, "Egresado"});
    mes(6, 6, 2024, "30");
    empleado({7, "FARIAS", "ANA", nullptr, "2.1.01", "2.1.03", 40, "Activo", 0, true});
    mes(7, 6, 2024, "40");

    // A worker with no months, or with months worth 0 or NULL, is still returned here with 0.00;
    // dropping the zeros is left to the list and to the payment.
    EXPECT_EQ(sumas(sumar_trabajadores_fideicomiso(c(), abril_junio())),
              (QStringList{"2 0.00", "3 0.00", "4 10.00", "5 20.00", "1 2350.80"}));
    // The same months, but summing the loan column: only GONZALEZ has amounts there, 100 and
    // 25.50.
    EXPECT_EQ(sumas(sumar_trabajadores_fideicomiso(c(), abril_junio(true))),
              (QStringList{"2 0.00", "3 0.00", "4 0.00", "5 0.00", "1 125.50"}));
    EntradaFideicomiso e = abril_junio();
    e.id_sucursal = 90;
    EXPECT_EQ(sumas(sumar_trabajadores_fideicomiso(c(), e)), QStringList{"4 10.00"});
    e = abril_junio();
    e.id_nomina = 41;
    EXPECT_EQ(sumas(sumar_trabajadores_fideicomiso(c(), e)), QStringList{"4 10.00"});
    // One month; any day of the months counts as the month.
    e = abril_junio();
    // From 15 to 30 June both ends fall in the same month, so the sum is June's whole 850.80,
    // without any share by days.
    e.desde = QDate(2024, 6, 15);
    e.hasta = QDate(2024, 6, 30);
    EXPECT_EQ(sumas(sumar_trabajadores_fideicomiso(c(), e)).last(), QStringLiteral("1 850.80"));
    // May as the end against June as the start: a reversed range is refused and does not come back
    // as an empty result.
    e.hasta = QDate(2024, 5, 1);
    EXPECT_EQ(rechazo_de(sumar_trabajadores_fideicomiso(c(), e)),
              QStringLiteral("El periodo final es anterior al inicial"));

    // The list: rows above 0 only; "Solo con Ctas Banacarias" leaves out a
    // blank account, the payment keeps its line.
    OpcionesListaFideicomiso o;
    o.banco = BancoFideicomiso::Provincial;
    o.seleccionadas = true;
    auto l = listar_fideicomiso(c(), abril_junio(), o);
    ASSERT_TRUE(l) << mensaje_de(l);
    // ALVAREZ and BRAVO drop out with sums of 0, leaving CASTRO 10, DIAZ 20 and GONZALEZ 2350.80,
    // which make the total of 2380.80.
    ASSERT_EQ(l->filas.size(), 3u);
    EXPECT_EQ(l->total.texto_sql(2), QStringLiteral("2380.80"));
    const FilaFideicomiso& f = l->filas[2];
    EXPECT_EQ(f.id_trabajador, 1);
    EXPECT_EQ(f.registro.nombre, QStringLiteral("GONZALEZ MARIA"));
    EXPECT_EQ(f.registro.cedula, QStringLiteral("V0014567891"));
    EXPECT_EQ(f.registro.cuenta, QStringLiteral("01080123456789012345"));
    EXPECT_EQ(f.registro.monto.texto_sql(2), QStringLiteral("2350.80"));
    EXPECT_TRUE(f.registro.seleccionado);
    EXPECT_EQ(f.linea.left(28), QStringLiteral("V0014567891 000000000235080 "));
    // DIAZ has a NULL account. He stays in the list, and the notice takes the place of the account
    // in his record.
    EXPECT_EQ(l->filas[1].registro.cuenta, QStringLiteral(" **Cuenta Bancaria Incompleta** "));
    // Now DIAZ is left out, and his 20 leaves the total as well: 2380.80 - 20 = 2360.80.
    // `seleccionadas` only sets the mark each row starts with.
    o.solo_con_cuenta = true;
    o.seleccionadas = false;
    l = listar_fideicomiso(c(), abril_junio(), o);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->filas.size(), 2u);
    EXPECT_EQ(l->filas[0].id_trabajador, 4);
    EXPECT_FALSE(l->filas[0].registro.seleccionado);
    EXPECT_EQ(l->total.texto_sql(2), QStringLiteral("2360.80"));
    EXPECT_TRUE(l->sin_cedula.isEmpty());
    // A worker whose cédula the files' rule refuses (none, letters, zeros,
    // more digits than the layout's field) is never written: left out of
    // the rows and the total, and named with why; the list is built all
    // the same. Any other cédula is written zero-filled.
    const QString letras = "su cédula «ABC» no es válida: admite solo dígitos, con una V o una E delante";
    // An expected text that starts with "=" means the worker is listed and gives his identity as
    // written in the file; any other text is the reason he is left out. 1234567890 separates the
    // layouts: it fills the 10 digits of B and does not fit the 9 of A. Leading zeros do not count
    // against the width, so 001234567 is accepted by both.
    const struct {
        QVariant cedula;
        QString provincial;  // why layout B leaves him out, or his identity there
        QString banesco;     // the same in layout A
    } cedulas[] = {
        {QVariant(QMetaType(QMetaType::QString)), "no tiene cédula", "no tiene cédula"},
        {QStringLiteral("  "), "no tiene cédula", "no tiene cédula"},
        {QStringLiteral("ABC"), letras, letras},
        {QStringLiteral("0"), "su cédula «0» no es válida: es cero", "su cédula «0» no es válida: es cero"},
        {QStringLiteral("00000000"), "su cédula «00000000» no es válida: es cero",
         "su cédula «00000000» no es válida: es cero"},
        {QStringLiteral("E-000"), "su cédula «E-000» no es válida: es cero", "su cédula «E-000» no es válida: es cero"},
        {QStringLiteral("12"), "=V0000000012", "=V000000012"},
        {QStringLiteral("1234567890"), "=V1234567890",
         "su cédula «1234567890» no es válida: el archivo le da 9 dígitos"},
        {QStringLiteral("001234567"), "=V0001234567", "=V001234567"},
    };
    o.solo_con_cuenta = false;
    // Layout A asks for a company number of 8 digits; without it the Banesco rounds would be
    // refused before any cédula was looked at.
    o.nro_empresa = QStringLiteral("12345678");
    for (const auto& k : cedulas) {
        sql("update trabajador set cedula=? where id_trabajador=1", {k.cedula});
        for (const BancoFideicomiso banco : {BancoFideicomiso::Provincial, BancoFideicomiso::Banesco}) {
            const QString& esperado = banco == BancoFideicomiso::Provincial ? k.provincial : k.banesco;
            SCOPED_TRACE((k.cedula.toString() + " " + texto_banco_fideicomiso(banco)).toStdString());
            o.banco = banco;
            l = listar_fideicomiso(c(), abril_junio(), o);
            ASSERT_TRUE(l) << mensaje_de(l);
            if (esperado.startsWith(QLatin1Char('='))) {
                ASSERT_EQ(l->filas.size(), 3u);
                EXPECT_TRUE(l->sin_cedula.isEmpty());
                // In layout A the identity comes after the 8 digits of the company number, in
                // layout B it opens the line. The length is that of the expected text less its "="
                // sign.
                EXPECT_EQ(l->filas[2].linea.mid(banco == BancoFideicomiso::Banesco ? 8 : 0, esperado.size() - 1),
                          esperado.mid(1));
                continue;
            }
            ASSERT_EQ(l->filas.size(), 2u);
            // CASTRO's 10 and DIAZ's 20: the sum of the worker left out is not in the total, and
            // he is named below with his id and the reason.
            EXPECT_EQ(l->total.texto_sql(2), QStringLiteral("30.00"));
            EXPECT_EQ(l->sin_cedula, QStringList{"1 GONZALEZ MARIA: " + esperado});
        }
    }
    // The loop ends with another cédula on worker 1; his own is put back before the payment is
    // checked.
    sql("update trabajador set cedula='14567891' where id_trabajador=1");

    const auto lineas = sumar_fideicomiso(c(), abril_junio());
    ASSERT_TRUE(lineas) << mensaje_de(lineas);
    // Each line is charged to the worker's `cc_pso`, with no document and no cost centre. DIAZ is
    // there although he has no bank account, since the payment does not look at it.
    QStringList pago;
    for (const LineaPago& p : *lineas)
        pago << p.cuenta + " | " + p.descripcion + " | " + p.monto.texto_sql(2) + " | " + p.documento + " | " +
                    (p.centro_costo.isValid() ? "cc" : "");
    EXPECT_EQ(pago, (QStringList{"2.1.01 | Fideicomiso CASTRO ANA | 10.00 |  | ",
                                 "2.1.01 | Fideicomiso DIAZ ANA | 20.00 |  | ",
                                 "2.1.01 | Fideicomiso GONZALEZ MARIA | 2350.80 |  | "}));
}

TEST_P(FideicomisoPrueba, RechazosDeLaListaYDelPago)
{
    empleado({1, "GONZALEZ", "MARIA"});
    OpcionesListaFideicomiso o;
    // These two banks can be chosen but have no layout, so the refusal names the bank and no list
    // is built.
    for (const auto banco : {BancoFideicomiso::FondoComun, BancoFideicomiso::Bicentenario}) {
        o.banco = banco;
        EXPECT_EQ(rechazo_de(listar_fideicomiso(c(), abril_junio(), o)),
                  "El banco " + texto_banco_fideicomiso(banco) + " no tiene diseño de archivo de fideicomiso");
    }
    o.banco = BancoFideicomiso::Banesco;
    o.nro_empresa = QStringLiteral("1234");
    EXPECT_EQ(rechazo_de(listar_fideicomiso(c(), abril_junio(), o)),
              QStringLiteral("El número de la empresa en el fideicomiso debe tener 8 dígitos"));
    // Nothing above 0: no lines to pay.
    EXPECT_EQ(rechazo_de(sumar_fideicomiso(c(), abril_junio())), QStringLiteral("No hay información que procesar"));
    // A worker to pay without his benefits account: no partial lines. Every
    // such worker is named, with what he would be paid; one whose sum is
    // 0,00 as recorded is paid nothing and needs none.
    tres_meses(1);
    empleado({2, "PEREZ", "ANA", nullptr, nullptr});
    mes(2, 5, 2024, "75.50");
    empleado({4, "ROJAS", "LUIS", nullptr, nullptr});
    // 0.004 becomes 0.00 once rounded to cents, so ROJAS is owed nothing and is not named, even
    // without an account. The rounding therefore comes before the check for the account.
    mes(4, 5, 2024, "0.004");
    EXPECT_EQ(rechazo_de(sumar_fideicomiso(c(), abril_junio())),
              QStringLiteral("El trabajador 2 PEREZ ANA (75,50) no tiene cuenta contable de prestaciones"));
    empleado({3, "GIL", "MARTA", nullptr, nullptr});
    // 10.005 is rounded away from zero to 10.01, the amount shown in the message. With two workers
    // the wording turns plural, and they are named by surname, GIL before PEREZ.
    mes(3, 6, 2024, "10.005");
    EXPECT_EQ(rechazo_de(sumar_fideicomiso(c(), abril_junio())),
              QStringLiteral("Los trabajadores 3 GIL MARTA (10,01) y 2 PEREZ ANA (75,50) no tienen cuenta contable "
                             "de prestaciones"));
    // A request as constructed has no dates, and it is refused before any sum is made.
    EntradaFideicomiso sin_fechas;
    EXPECT_EQ(rechazo_de(sumar_fideicomiso(c(), sin_fechas)),
              QStringLiteral("Seleccione el periodo inicial y el periodo final"));
}

// The trust bank credits each worker's trust what its file declares: the
// payment's preset lines and total are the file's, to the cent, and a
// worker the file leaves out (no cédula; in layout A a cédula of 10
// digits) is named with his sum before it; only a Yes pays him. No leaves
// his months unpaid.
TEST_P(FideicomisoPrueba, ElPagoEsElDelArchivo)
{
    empleado({1, "GONZALEZ", "MARIA"});
    tres_meses(1);  // 2.350,80
    empleado({2, "PEREZ", "ANA"});
    mes(2, 5, 2024, "75.125");  // 75,13: the file's cents and the payment's
    empleado({3, "ROJAS", "LUIS"});
    // Ten digits fit layout B but not the 9 of layout A, so the same worker is in one bank's file
    // and out of the other's.
    sql("update trabajador set cedula='1234567890' where id_trabajador=3");
    mes(3, 5, 2024, "10");
    empleado({9, "DIAZ", "NORA"});
    sql("update trabajador set cedula='' where id_trabajador=9");
    // Rounded to 6300.15. Listed in neither layout for want of a cédula, she is the one the
    // question turns on.
    mes(9, 5, 2024, "6300.145");
    const QString gonzalez = "Fideicomiso GONZALEZ MARIA|2350.80", perez = "Fideicomiso PEREZ ANA|75.13",
                  rojas = "Fideicomiso ROJAS LUIS|10.00", diaz = "Fideicomiso DIAZ NORA|6300.15";
    const QString nora = "9 DIAZ NORA 6.300,15: no está en el archivo, no tiene cédula";
    const QString luis =
        "3 ROJAS LUIS 10,00: no está en el archivo, su cédula «1234567890» no es válida: el archivo le da 9 dígitos";
    const auto provincial = BancoFideicomiso::Provincial;
    const auto banesco = BancoFideicomiso::Banesco;
    // The totals follow from the cents: 2350.80 + 75.13 + 10.00 = 2435.93; with DIAZ's 6300.15 it
    // is 8736.08; without ROJAS, in Banesco, 2425.93. With no bank given only the missing cédula
    // matters, so ROJAS is paid.
    struct Caso {
        const char* nombre;
        std::optional<BancoFideicomiso> banco;
        std::optional<bool> respuesta;  // none: no question can be asked
        QStringList nombrados;
        QStringList lineas;
        Decimal total;
    } casos[] = {
        {"Provincial, sin pregunta", provincial, std::nullopt, {}, {gonzalez, perez, rojas}, 2435.93_d},
        {"Provincial, Sí", provincial, true, {nora}, {diaz, gonzalez, perez, rojas}, 8736.08_d},
        {"Banesco, No", banesco, false, {nora, luis}, {gonzalez, perez}, 2425.93_d},
        {"sin banco, No", std::nullopt, false, {nora}, {gonzalez, perez, rojas}, 2435.93_d},
        {"Provincial, No", provincial, false, {nora}, {gonzalez, perez, rojas}, 2435.93_d},  // recorded below
    };
    // Keeps the request of the last case, the No in Provincial, which is recorded after the loop;
    // a case added at the end of the table would change what is recorded.
    std::optional<SolicitudMovimiento> ultima;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        QStringList preguntas;
        OpcionesPagoFideicomiso o;
        o.banco = k.banco;
        if (k.respuesta)
            o.pagar_fuera = [&preguntas, &k](const QString& p) {
                // The question is kept as well as answered, so that its number and text can be
                // checked afterwards. Where a case has no answer the callback stays unset, and
                // those the file leaves out are simply not paid.
                preguntas << p;
                return *k.respuesta;
            };
        const auto s = solicitud_fideicomiso(c(), abril_junio(), o);
        ASSERT_TRUE(s) << mensaje_de(s);
        // One question covers all the workers left out, however many: Banesco names two in a
        // single one.
        ASSERT_EQ(preguntas.size(), k.respuesta ? 1 : 0);
        if (k.respuesta) {
            // The first line of the question is the introduction; the workers follow, one to a
            // line, in surname order.
            EXPECT_EQ(preguntas[0].split('\n').mid(1, static_cast<int>(k.nombrados.size())), k.nombrados);
        }
        QStringList lineas;
        Decimal total;
        for (const LineaPago& l : s->lineas) {
            lineas << l.descripcion + '|' + l.monto.texto_sql(2);
            total += l.monto;
        }
        EXPECT_EQ(lineas, k.lineas);
        EXPECT_EQ(total, k.total);
        // Without those the file leaves out, its rows and total are the
        // payment's, cent for cent.
        if (k.banco && k.respuesta != true) {
            // Reached by the No and also by the case without a question, since an empty optional
            // differs from true. After a Yes the payment rightly holds more than the file, so
            // there is nothing to compare.
            OpcionesListaFideicomiso lista;
            lista.banco = *k.banco;
            lista.nro_empresa = QStringLiteral("12345678");
            const auto l = listar_fideicomiso(c(), abril_junio(), lista);
            ASSERT_TRUE(l) << mensaje_de(l);
            QStringList filas;
            for (const FilaFideicomiso& f : l->filas)
                filas << "Fideicomiso " + f.registro.nombre + '|' + f.registro.monto.texto_sql(2);
            EXPECT_EQ(filas, k.lineas);
            EXPECT_EQ(l->total, k.total);
            if (*k.banco == provincial) {
                // The 15 digits of the amount in layout B start at position 12. PEREZ's 75.125 has
                // to read 7513 cents there, the same 75.13 the payment line carries.
                EXPECT_EQ(l->filas[1].linea.mid(12, 15), QStringLiteral("000000000007513"));
            }
        }
        ultima = *s;
    }
    OpcionesPagoFideicomiso si;
    si.banco = provincial;
    si.pagar_fuera = [](const QString& p) {
        // The whole question is compared, because the clerk decides by it: it gives the file's
        // total and the total with the others added, 2.435,93 + 6.300,15 = 8.736,08.
        EXPECT_EQ(p,
                  "El archivo de fideicomiso de 04/2024 a 06/2024 no lleva los depósitos de estos trabajadores, y "
                  "el banco abona en el fideicomiso de cada uno solo lo que el archivo declara:\n9 DIAZ NORA "
                  "6.300,15: no está en el archivo, no tiene cédula\n\nLos depósitos del archivo suman 2.435,93; "
                  "con los de ellos, 8.736,08.\n¿Desea pagar también sus depósitos, aunque el archivo no los "
                  "lleve?");
        return true;
    };
    // Paid on a Yes, she needs her benefits account; on a No, she does not.
    sql("update trabajador set cc_pso=null where id_trabajador=9");
    EXPECT_EQ(rechazo_de(solicitud_fideicomiso(c(), abril_junio(), si)),
              QStringLiteral("El trabajador 9 DIAZ NORA (6.300,15) no tiene cuenta contable de prestaciones"));
    // Recorded, the No pays the file's workers' months alone; hers stay
    // unpaid.
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    // `ultima` was prepared before her account was removed and has no line for her, so the
    // movement is made with the file's total alone.
    EXPECT_EQ(nuevo_movimiento(c(), *ultima).texto_total(), "2.435,93");
    const auto r = registrar(c(), *ultima);
    ASSERT_TRUE(r) << mensaje_de(r);
    // The absence of worker 9 is the point: nothing marks her months as paid, so a later payment
    // can still take them.
    EXPECT_EQ(filas_texto(c(), "select id_trabajador from trab_pago_unico order by id_trabajador"),
              QStringList({"1", "2", "3"}));
}

// A month of the payment deleted from the ledger while the movement window
// was open (with the run of processed payroll that counted it), or saved
// again: its recording is refused naming the worker, nothing recorded;
// prepared again, it pays what the ledger holds now.
TEST_P(FideicomisoPrueba, UnMesQueSeVaMientrasSePreparaRechazaElPago)
{
    empleado({1, "GONZALEZ", "MARIA"});
    empleado({2, "ALVAREZ"});
    tres_meses(1);
    mes(2, 5, 2024, "10");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    // Prepared while the ledger still has all three of GONZALEZ's months; the deletion below
    // happens between preparing and recording.
    const auto s = solicitud_fideicomiso(c(), abril_junio());
    ASSERT_TRUE(s) << mensaje_de(s);
    sql("delete from trab_intereses where ti_id_trabajador=1 and ti_periodo=5 and ti_anio=2024");
    const auto r = registrar(c(), *s);
    ASSERT_FALSE(r);
    // The kind of failure sets data that changed meanwhile apart from a broken rule, and the
    // message tells the clerk to look at the list again.
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(r.error().mensaje(),
              QStringLiteral("El libro de prestaciones de GONZALEZ MARIA cambió desde que se preparó el pago de los "
                             "depósitos de fideicomiso de 04/2024 a 06/2024 (se eliminó un mes con la nómina que lo "
                             "contó, o se guardó de nuevo): vea la lista de nuevo y pague lo que el libro guarda "
                             "ahora. No se registró nada."));
    // ALVAREZ's month did not change, yet his line is not recorded either: the payment goes in
    // whole or not at all.
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pago_unico").toInt(), 0);
    // The new request sums what is left, 700 + 850.80 = 1550.80 for GONZALEZ, and is recorded with
    // one payment row for each of the two workers.
    const auto de_nuevo = solicitud_fideicomiso(c(), abril_junio());
    ASSERT_TRUE(de_nuevo) << mensaje_de(de_nuevo);
    ASSERT_TRUE(registrar(c(), *de_nuevo));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pago_unico").toInt(), 2);
}

// Two clerks press "Liquidar" for the same months, each on his connection,
// and record the expense: the second is refused, nothing of his written.
TEST_P(FideicomisoPrueba, DosLiquidacionesDeLosMismosMesesPaganUnaVez)
{
    empleado({1, "GONZALEZ", "MARIA"});
    tres_meses(1);
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    // A second connection to the same database stands for the other clerk. Both requests are
    // prepared before either is recorded, so neither can see the other's payment while preparing.
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    const auto suya = solicitud_fideicomiso(otra, abril_junio());
    ASSERT_TRUE(suya) << mensaje_de(suya);
    const auto nuestra = solicitud_fideicomiso(c(), abril_junio());
    ASSERT_TRUE(nuestra) << mensaje_de(nuestra);
    EXPECT_EQ(nuestra->lineas.size(), 1u);
    // Months overlapping those, another total.
    EntradaFideicomiso mayo_junio = abril_junio();
    // May and June alone sum 800 + 850.80 = 1650.80. It is neither the same range nor the same
    // total as the first payment, so only a comparison month by month can find the clash.
    mayo_junio.desde = QDate(2024, 5, 1);
    const auto solapada = solicitud_fideicomiso(c(), mayo_junio);
    ASSERT_TRUE(solapada) << mensaje_de(solapada);
    const auto primero = registrar(otra, *suya);
    ASSERT_TRUE(primero) << mensaje_de(primero);
    // The same months once more, after the other clerk has recorded them: the refusal names the
    // movement that got there first.
    const auto segundo = registrar(c(), *nuestra);
    ASSERT_FALSE(segundo);
    EXPECT_EQ(segundo.error().tipo(), TipoFallo::Cambio);
    EXPECT_TRUE(segundo.error().mensaje().startsWith("Este pago ya fue registrado por el movimiento " +
                                                     QString::number(primero->id_mov) + " mientras se preparaba"))
        << segundo.error().mensaje().toStdString();
    // One header and one line: the winner's. The refused recording left neither behind.
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from ren_cxp").toInt(), 1);
    // Under the recording's lock the overlapping months are refused,
    // naming the movement that paid them.
    const auto tercero = registrar(c(), *solapada);
    ASSERT_FALSE(tercero);
    EXPECT_EQ(tercero.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(tercero.error().mensaje(),
              "Ya existe el pago de los depósitos de fideicomiso de GONZALEZ MARIA de 04/2024 a 06/2024: el egreso "
              "Id Movimiento " +
                  QString::number(primero->id_mov) +
                  " del 30/06/2024 (Nro. Movimiento 31) de la cuenta BANCO1 - UNO. Para pagarlo de nuevo anule ese "
                  "egreso con «Anular» en la ventana del movimiento, que se abre con doble clic en la pestaña «Pagos» "
                  "de la ficha del trabajador GONZALEZ MARIA.");
    // The id also travels as data in the error, so a caller need not take it out of the message.
    EXPECT_EQ(tercero.error().id_movimiento(), primero->id_mov);
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 1);
}

TEST_P(FideicomisoPrueba, NumeroDeLaEmpresaGuardado)
{
    // Before anything is saved, reading gives an empty text and not a failure.
    EXPECT_EQ(leer_nro_fideicomiso(c()), QString());
    // Saved with blanks around it and read back without them, the same tolerance
    // revisar_nro_fideicomiso shows.
    ASSERT_TRUE(guardar_nro_fideicomiso(c(), QStringLiteral(" 87654321 ")));
    EXPECT_EQ(leer_nro_fideicomiso(c()), QStringLiteral("87654321"));
}

TEST_P(FideicomisoPrueba, LasMismasSentenciasParaTresYTreintaTrabajadores)
{
    // Returns how many statements the list, the payment lines and the entry proposal send
    // together. The workers are inserted before the counter is read, so their inserts do not
    // count.
    auto sentencias = [this](int trabajadores, int primero) {
        for (int i = 0; i < trabajadores; ++i) {
            empleado({primero + i, "PEREZ"});
            mes(primero + i, 5, 2024, "10");
        }
        OpcionesListaFideicomiso o;
        o.banco = BancoFideicomiso::Provincial;
        qint64 antes = c().sentencias();
        EXPECT_TRUE(listar_fideicomiso(c(), abril_junio(), o));
        EXPECT_TRUE(sumar_fideicomiso(c(), abril_junio()));
        EXPECT_TRUE(propuesta_prestaciones(c(), QDate(2024, 4, 1), QDate(2024, 6, 1)));
        return c().sentencias() - antes;
    };
    // The count must not grow with the workers; one query per worker in any of the three calls
    // would make the two sides differ. The workers of one call are still there for the other, so
    // the ids start at 100 and 200 to keep them from clashing.
    EXPECT_EQ(sentencias(3, 100), sentencias(30, 200));
}

namespace {

// Adds to the trust fixture what the accounting entry needs: ledger accounts, three workers spread
// over two payable accounts, and readers that turn the proposal and the journal into text to
// compare.
class ContabilizacionPrueba : public FideicomisoPrueba {
protected:
    // The ledger accounts the entries name.
    void cuentas(std::initializer_list<const char*> codigos)
    {
        for (const char* codigo : codigos)
            sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, "
                "aju_inf, depreciable) values (?,'CUENTA',1,0,0,0,0,0,0)",
                {QString::fromLatin1(codigo)});
    }

    // The evidence's workers: two of "2.1.03" with 200 and 75.50, one of
    // "2.1.04" whose months sum 0.
    void evidencia()
    {
        cuentas({"2.1.01.01", "2.1.01.02", "2.1.01.03", "2.1.03", "2.1.04"});
        empleado({1, "GONZALEZ", "MARIA", nullptr, "2.1.01.01", "2.1.03"});
        mes(1, 4, 2024, "100");
        mes(1, 6, 2024, "100");
        empleado({2, "PEREZ", "ANA", nullptr, "2.1.01.02", "2.1.03"});
        // The loan of 40 must not show up anywhere in the entry: only the 75.50 of benefits is
        // credited.
        mes(2, 5, 2024, "75.50", "40");
        empleado({3, "ROJAS", "LUIS", nullptr, "2.1.01.03", "2.1.04"});
        mes(3, 5, 2024, "0");
    }

    static QStringList textos(const std::vector<RenglonPrestaciones>& r)
    {
        QStringList s;
        // The four texts go in a single arg call, which replaces %1 to %4 at once, so a percent
        // sign inside a name could not be taken for a marker.
        for (const auto& x : r)
            s << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                     .arg(x.trabajador, x.cuenta, x.debe.texto_sql(2), x.haber.texto_sql(2))
                     .arg(x.id_trabajador);
        return s;
    }

    // After a failure it reports and returns no lines, so the test goes on to its own comparison
    // instead of reading an empty result.
    std::vector<RenglonPrestaciones> propuesta()
    {
        const auto r = propuesta_prestaciones(c(), QDate(2024, 4, 1), QDate(2024, 6, 1));
        EXPECT_TRUE(r) << mensaje_de(r);
        return r ? *r : std::vector<RenglonPrestaciones>();
    }

    // The proposal is made anew on each call, and `fecha` is only the date of the entry: the
    // months stay April to June whatever day is posted.
    Resultado<QString> contabilizar(const QDate& fecha = QDate(2024, 7, 2))
    {
        return contabilizar_prestaciones(c(), propuesta(), QDate(2024, 4, 1), QDate(2024, 6, 1), fecha);
    }

    // The journal: "id number description date module day" and each line.
    QStringList diario()
    {
        QStringList r;
        Consulta a(c(),
                   "select as_id,as_numero,as_descripcion,as_fecha,as_modulo,as_dia_asi from enc_asiento "
                   "order by as_id");
        EXPECT_TRUE(a.ejecutar());
        while (a.siguiente())
            r << QStringList{a.texto(0), a.texto(1), a.texto(2), leer_fecha(a.valor(3)).toString("dd/MM/yyyy"),
                             a.texto(4), a.texto(5)}
                     .join(" | ");
        // Within an entry the lines are read by worker id downwards, so the totals, which carry id
        // 0, come after the workers.
        Consulta l(c(),
                   "select das_id,das_cc_asi,das_descripcion,das_documento,das_debe,das_haber,das_id_trab,"
                   "das_fecha,das_id_obr,das_tipo,das_codigo,das_codprov,das_id_cc,das_cc_banco,das_id_ben "
                   "from ren_asiento order by das_id,das_id_trab desc");
        EXPECT_TRUE(l.ejecutar());
        // The last two pieces stand for six columns: the brackets hold three texts, expected
        // empty, and the number counts how many of the other three are NULL, expected 3.
        while (l.siguiente())
            r << QStringList{l.texto(0),
                             l.texto(1),
                             l.texto(2),
                             l.texto(3),
                             l.decimal(4, 2)->texto_sql(2),
                             l.decimal(5, 2)->texto_sql(2),
                             l.texto(6),
                             leer_fecha(l.valor(7)).toString("dd/MM/yyyy"),
                             l.texto(8),
                             "[" + l.texto(9) + l.texto(10) + l.texto(11) + "]",
                             QString::number(l.es_nulo(12) + l.es_nulo(13) + l.es_nulo(14))}
                     .join(" | ");
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(ContabilizacionPrueba);

// Shared by the expected texts of the lines and of the header, so a change in the wording of the
// period is made here once.
const QString periodo = QStringLiteral("PERÍODO 01/04/2024 Al 01/06/2024");

}  // namespace

TEST_P(ContabilizacionPrueba, PropuestaPorCuentaPorPagar)
{
    evidencia();
    // Each worker is credited on his own account, and each payable account is debited with the sum
    // of its workers, 200 + 75.50 = 275.50. ROJAS sums 0 and gets no line, but his account 2.1.04
    // still gets its total, with 0.00. Debit and credit both come to 275.50.
    EXPECT_EQ(textos(propuesta()),
              (QStringList{"GONZALEZ MARIA / PRESTACIONES " + periodo + " | 2.1.01.01 | 0.00 | 200.00 | 1",
                           "PEREZ ANA / PRESTACIONES " + periodo + " | 2.1.01.02 | 0.00 | 75.50 | 2",
                           "TOTAL PRESTACIONES POR PAGAR " + periodo + " | 2.1.03 | 275.50 | 0.00 | 0",
                           "TOTAL PRESTACIONES POR PAGAR " + periodo + " | 2.1.04 | 0.00 | 0.00 | 0"}));
}

TEST_P(ContabilizacionPrueba, SinTrabajadoresUnSoloTotal)
{
    // With no workers there is still one total, with a blank account and 0.00, so the proposal is
    // never an empty list.
    EXPECT_EQ(textos(propuesta()), QStringList{"TOTAL PRESTACIONES POR PAGAR " + periodo + " |  | 0.00 | 0.00 | 0"});
    // A last worker alone on his account, and workers without one.
    empleado({1, "ZAPATA", "ANA", nullptr, "2.1.01", nullptr});
    mes(1, 4, 2024, "5");
    empleado({2, "BLANCO", "ANA", nullptr, "2.1.01", ""});
    mes(2, 4, 2024, "6");
    empleado({3, "ARAUJO", "ANA", nullptr, "2.1.01", "2.1.09"});
    mes(3, 4, 2024, "7");
    const QStringList r = textos(propuesta());
    ASSERT_EQ(r.size(), 5);
    EXPECT_TRUE(r[2].endsWith(" |  | 11.00 | 0.00 | 0")) << r[2].toStdString();
    EXPECT_TRUE(r[4].endsWith(" | 2.1.09 | 7.00 | 0.00 | 0")) << r[4].toStdString();
}

TEST_P(ContabilizacionPrueba, AsientoEnUnaTransaccion)
{
    evidencia();
    const auto primero = contabilizar();
    ASSERT_TRUE(primero) << mensaje_de(primero);
    // The number is the date of the entry followed by a four-digit sequence within that day.
    EXPECT_EQ(*primero, QStringLiteral("20240702-0001"));
    const QString doc = QStringLiteral("PR 20240702");
    // Everything hangs from entry id 1: the header, then one line for each line of the proposal,
    // the 0.00 total included. The document of the lines is PR and the date of the entry, not the
    // months covered.
    EXPECT_EQ(diario(), (QStringList{"1 | 20240702-0001 | ASIENTO DE PRESTACIONES SOCIALES " + periodo +
                                         " | 02/07/2024 | Conceptos Especiales | 1",
                                     "1 | 2.1.01.02 | PEREZ ANA / PRESTACIONES " + periodo + " | " + doc +
                                         " | 0.00 | 75.50 | 2 | 02/07/2024 | 0 | [] | 3",
                                     "1 | 2.1.01.01 | GONZALEZ MARIA / PRESTACIONES " + periodo + " | " + doc +
                                         " | 0.00 | 200.00 | 1 | 02/07/2024 | 0 | [] | 3",
                                     "1 | 2.1.03 | TOTAL PRESTACIONES POR PAGAR " + periodo + " | " + doc +
                                         " | 275.50 | 0.00 | 0 | 02/07/2024 | 0 | [] | 3",
                                     "1 | 2.1.04 | TOTAL PRESTACIONES POR PAGAR " + periodo + " | " + doc +
                                         " | 0.00 | 0.00 | 0 | 02/07/2024 | 0 | [] | 3"}));
    // A second posting that day: the next id and day sequence; another day
    // starts its own sequence.
    EXPECT_EQ(contabilizar(), QStringLiteral("20240702-0002"));
    EXPECT_EQ(contabilizar(QDate(2024, 7, 3)), QStringLiteral("20240703-0001"));
    // The ids run on across days while the sequence starts again: three entries, with the third
    // numbered 0001 on its own day.
    EXPECT_EQ(valor_unico(c(), "select max(as_id) from enc_asiento").toInt(), 3);

    // A failure on the third line leaves neither the header nor a line.
    const QStringList antes = diario();
    // The database is made to refuse the line of account 2.1.03. The lines of the two workers go
    // before it, so by then the header and two lines have been sent and have to be undone.
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "ren_asiento", "new.das_cc_asi='2.1.03'"));
    EXPECT_FALSE(contabilizar(QDate(2024, 7, 4)));
    // Comparing the whole journal, and not a count, also shows that the earlier entries were left
    // as they were.
    EXPECT_EQ(diario(), antes);
    // The refusal is about the date although the inserts are still being rejected, so the date is
    // checked before the lines are written.
    EXPECT_EQ(rechazo_de(contabilizar(QDate())), QStringLiteral("Seleccione la fecha a contabilizar"));
}

namespace {

// A class of its own, with nothing added, so that the test with two threads can be registered
// through a different macro from the rest.
class ContabilizacionServidor : public ContabilizacionPrueba {};
TAZVEL_SOLO_SERVIDOR(ContabilizacionServidor);

// One clerk's postings on his own connection.
void contabilizar_varias(const ParametrosConexion& p, const std::vector<RenglonPrestaciones>& renglones, int veces,
                         QStringList* fallos)
{
    // Opened inside the thread, so the two clerks share no connection. Failures are gathered as
    // text in a list that belongs to this thread alone, which needs no lock, and are checked once
    // both have finished.
    Conexion c;
    if (!c.abrir(p)) {
        *fallos << c.fallo().mensaje();
        return;
    }
    // A failed posting is noted and the loop goes on, so a single clash does not hide the ones
    // after it.
    for (int i = 0; i < veces; ++i)
        if (const auto r =
                contabilizar_prestaciones(c, renglones, QDate(2024, 4, 1), QDate(2024, 6, 1), QDate(2024, 7, 2));
            !r)
            *fallos << r.error().mensaje();
}

}  // namespace

TEST_P(ContabilizacionServidor, DosAsientosALaVezNuncaElMismoNumero)
{
    evidencia();
    // Worked out once before the threads start: both post the same lines on the same date, so they
    // compete for the same day's sequence on every round.
    const std::vector<RenglonPrestaciones> renglones = propuesta();
    constexpr int veces = 15;
    QStringList fallos1, fallos2;
    std::thread a(contabilizar_varias, base_->parametros(), renglones, veces, &fallos1);
    std::thread b(contabilizar_varias, base_->parametros(), renglones, veces, &fallos2);
    // Both joins come before the lists are read; until then the threads may still be writing to
    // them.
    a.join();
    b.join();
    EXPECT_EQ(fallos1 + fallos2, QStringList());
    Consulta q(c(), "select as_id,as_numero from enc_asiento");
    ASSERT_TRUE(q.ejecutar());
    // Sets drop repeats, so 30 ids and 30 numbers after 2 x 15 postings mean that none was given
    // twice and none was lost.
    QSet<qint64> ids;
    QSet<QString> numeros;
    while (q.siguiente()) {
        ids << q.entero(0);
        numeros << q.texto(1);
    }
    EXPECT_EQ(ids.size(), 2 * veces);
    EXPECT_EQ(numeros.size(), 2 * veces);
    // Each entry has 4 lines, two workers and two totals, so 30 entries make 120; a smaller count
    // would mean a header left without some of its lines.
    EXPECT_EQ(valor_unico(c(), "select count(*) from ren_asiento").toInt(), 2 * veces * 4);
}
