// The worker record on both kinds: the value rules of the save, the new id,
// the round trip through the load, the photo, the satellites inside the one
// transaction, and the delete with its right and its refusals.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "workers/trabajador.h"

namespace {

// Why the files cannot carry the cédula of a worker about to be saved: the
// files' one rule, what the window's question names; none for a cédula
// every file without a field of fixed width carries.
TEST(CedulaDelTrabajador, LoQueLosArchivosNoLlevan)
{
    // An empty por_que means the files can carry the cédula. "V-" has no digits and counts as no
    // cédula, "0" has a digit but is zero, and "12.345.678" passes because the points are ignored.
    const struct {
        const char* cedula;
        bool venezolano;
        const char* por_que;
    } casos[] = {
        {"", true, "no tiene cédula"},
        {"V-", true, "no tiene cédula"},
        {"0", true, "su cédula «0» no es válida: es cero"},
        {"E-0000", false, "su cédula «E-0000» no es válida: es cero"},
        {"12A45", true, "su cédula «12A45» no es válida: admite solo dígitos, con una V o una E delante"},
        {"12.345.678", true, ""},
        {"1234567890", false, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cedula);
        Trabajador t;
        t.nombre = QStringLiteral("Marta");
        t.apellido = QStringLiteral("Gil");
        t.cedula = QString::fromLatin1(k.cedula);
        t.venezolano = k.venezolano;
        EXPECT_EQ(cedula_fuera_de_archivos(t), QString::fromUtf8(k.por_que));
        // The yes-or-no check must agree with the reason: true exactly when there is a reason to
        // give.
        EXPECT_EQ(trabajador_sin_cedula(t), *k.por_que != 0);
        // An accepted cédula has no question to check.
        if (!*k.por_que)
            continue;
        // The question has two wordings. With at least one digit, as in "12A45", it quotes the
        // reason; with none, as in "V-", it just says that there is no cédula.
        const bool digitos = std::any_of(t.cedula.begin(), t.cedula.end(), [](QChar ch) { return ch.isDigit(); });
        EXPECT_TRUE(pregunta_sin_cedula(t).startsWith(
            digitos ? QStringLiteral("El trabajador Marta Gil no tiene una cédula que los archivos lleven: ") +
                          QString::fromUtf8(k.por_que) + QStringLiteral(". ")
                    : QStringLiteral("El trabajador Marta Gil no tiene cédula. ")))
            << pregunta_sin_cedula(t).toStdString();
    }
}

// A cédula longer than some files' field (Mercantil's 8, the 9 of others)
// is asked about at the save, naming those files with the digits each
// gives; one every file carries, or one none does (asked as «0» is), asks
// nothing of the kind.
TEST(CedulaDelTrabajador, LaQueAlgunosArchivosNoLlevan)
{
    Trabajador t;
    t.nombre = QStringLiteral("Nora");
    t.apellido = QStringLiteral("Díaz");
    t.cedula = QStringLiteral("1234567890");
    // Ten digits are more than fields of 9 and of 8 hold, so files of both widths are listed, each
    // with its own width in parentheses.
    EXPECT_EQ(pregunta_cedula_larga(t),
              "El trabajador Nora Díaz tiene una cédula de 10 dígitos («1234567890»), más de los que le dan estos "
              "archivos, que lo dejarán fuera hasta que se corrija:\nde pago de los bancos: B.O.D. (9), Mercantil "
              "(8), Provincial 2 (9), Del Tesoro (9), Banesco(Cesta Tickets) (9), Abono Tarjetas (9), "
              "Bicentenario(Nuevo Formato) (9)\nde fideicomiso: Banesco (9)\n¿Desea guardarlo con esa cédula?");
    // The letter, the hyphen and the points are not counted, which leaves 9 digits. Only the file
    // with 8 remains in the list, and the question still shows the cédula as typed.
    t.cedula = QStringLiteral("V-123.456.789");
    EXPECT_TRUE(pregunta_cedula_larga(t).contains(
        "cédula de 9 dígitos («V-123.456.789»), más de los que le dan estos archivos, que lo dejarán fuera hasta que "
        "se corrija:\nde pago de los bancos: Mercantil (8)\n¿"))
        << pregunta_cedula_larga(t).toStdString();
    // "0012345678" has ten characters, but its leading zeros do not count and the remaining eight
    // digits fit everywhere. "0" and the empty text belong to the other question, so this one
    // stays empty.
    for (const char* cabe : {"12.345.678", "0012345678", "0", ""}) {
        t.cedula = QString::fromLatin1(cabe);
        EXPECT_EQ(pregunta_cedula_larga(t), QString()) << cabe;
    }
}

// Base of the tests that save, load and delete worker records. It sets the session user and starts
// with no rights row for men_id 11.001.006, so a test that deletes a worker has to grant the right
// itself.
class RegistroTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        sesion().usuario_actual = "CONTABLE";
        // permiso_eliminar_trabajadores inserts its row with this same type and code, V and
        // 000000000; with other values the right would not be found for this user.
        sesion().usuario_tipo_codigo = "V;000000000";
        ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='11.001.006'"));
    }

    // A worker with every required entry, as the window would hand it.
    static Trabajador ficha_rosa()
    {
        Trabajador t;
        t.cedula = "12345678";
        t.nombre = "Rosa";
        t.apellido = "Núñez";
        // Amounts are held as the text typed, with a point for thousands and a comma for decimals;
        // the save turns them into numbers.
        t.sueldo = "2.750,40";
        t.tipotrabajador = 1;
        t.tipocargo = 2;
        t.tipoturno = 1;
        t.dpto = 1;
        t.cond_laboral = "Activo";
        t.fecha_ing = QDate(2020, 3, 15);
        t.diario = "91,68";
        return t;
    }

    // Gives the session user a rights row for workers. lectura restricts instead of granting: with
    // it set, the delete is refused even when eliminar is set as well.
    void permiso_eliminar_trabajadores(bool lectura, bool eliminar)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                 "eliminar) values ('11.001.006','V','000000000',?,0,0,?)",
                                 {lectura, eliminar}));
    }

    // Gives the row as stored, without going through leer_trabajador, so the tests can see nulls
    // and raw values that the load would convert.
    QSqlRecord fila_trabajador(int id)
    {
        Consulta q(c(), "select * from trabajador where id_trabajador=?");
        EXPECT_TRUE(q.ejecutar({id})) << q.error().toStdString();
        EXPECT_TRUE(q.siguiente());
        // The record is a copy of the current row and stays valid after the query is gone.
        return q.qt().record();
    }

    qint64 trabajadores() { return valor_unico(c(), "select count(*) from trabajador").toLongLong(); }
};
TAZVEL_AMBOS_TIPOS(RegistroTrabajador);

TEST_P(RegistroTrabajador, ReglasDeLosValores)
{
    // Ids 3 and 9 leave gaps: the new worker must get 10, one more than the highest, and not fill
    // a gap.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo) values (3,'A',0,0,0,0),(9,'B',0,0,0,0)"));
    Trabajador t = ficha_rosa();
    t.franela = "xl";
    t.bota = "42a";
    t.estatura = "1,72";
    t.peso = "";
    t.porc_con = "";
    t.islr = "3,5";
    // A supervisor that is no number is stored as null and does not refuse the save.
    t.id_sup = "jefe";
    // Seven days from Monday to Sunday: the last two set dddsa and ddddo to -1, while dddlu stays
    // 0.
    t.descanso = {false, false, false, false, false, true, true};
    t.lefp = true;
    // The cédula has no letter in front, so this flag decides the nationality, stored as "E".
    t.venezolano = false;
    t.nombre = "Rosa's";  // a quote is just a character
    // std::nullopt means no new photo, and the empty list means no satellites to save along with
    // the record.
    const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_TRUE(r->nuevo);
    EXPECT_EQ(r->id, 10);

    const QSqlRecord f = fila_trabajador(10);
    // Expected values by column. An invalid QVariant stands for null, numbers are compared with a
    // small tolerance, and the rest as text. Empty weight and commission become 0, and the sizes
    // are stored in capitals.
    const struct {
        const char* columna;
        QVariant esperado;
    } casos[] = {
        {"nombre", "Rosa's"},
        {"sueldo", 2750.4},
        {"diario", 91.68},
        {"islr", 3.5},
        {"porc_con", 0},
        {"estatura", 1.72},
        {"peso", 0},
        {"franela", "XL"},
        {"bota", "42A"},
        {"venezolano", "E"},
        {"lefp", -1},
        {"dddlu", 0},
        {"dddsa", -1},
        {"ddddo", -1},
        {"id_banco", 0},
        {"id_obr", 0},
        {"cla_id", QVariant()},
        {"id_mun", QVariant()},
        {"id_par", QVariant()},
        {"id_sup", QVariant()},
        {"fecha_egr", QVariant()},
    };
    for (const auto& caso : casos) {
        const QVariant v = f.value(QLatin1String(caso.columna));
        if (!caso.esperado.isValid())
            EXPECT_TRUE(v.isNull()) << caso.columna << " = " << v.toString().toStdString();
        else if (caso.esperado.typeId() == QMetaType::Double || caso.esperado.typeId() == QMetaType::Int)
            EXPECT_NEAR(v.toDouble(), caso.esperado.toDouble(), 1e-6) << caso.columna;
        else
            EXPECT_EQ(v.toString(), caso.esperado.toString()) << caso.columna;
    }
    EXPECT_EQ(leer_fecha(f.value("fecha_ing")), QDate(2020, 3, 15));
    // The quote in the name has to come through whole in the audit text too.
    EXPECT_EQ(auditorias("Incluyó al Trabajador Rosa's Núñez"), 1);
}

TEST_P(RegistroTrabajador, PrimeroEsElUnoYUnGuardadoSinCambiosNoInserta)
{
    // The id expected below is 1 only if the table is empty, so that is checked first.
    ASSERT_EQ(trabajadores(), 0);
    Trabajador t = ficha_rosa();
    t.cla_id = 0;
    t.email = "rosa@example.com";
    t.descanso[6] = true;
    t.fecha_nac = QDate(1990, 7, 1);
    // A numeric supervisor is kept, unlike "jefe" in the test above, and comes back as text.
    t.id_sup = "1";
    const auto nuevo = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
    ASSERT_TRUE(nuevo.ok()) << nuevo.error().mensaje().toStdString();
    ASSERT_EQ(nuevo->id, 1);

    const auto lectura = leer_trabajador(c(), 1);
    ASSERT_TRUE(lectura.ok());
    // Two levels: the result tells whether the read worked, and the optional whether the worker
    // exists. This is a reference into lectura, which has to outlive it.
    const std::optional<Trabajador>& leido = *lectura;
    ASSERT_TRUE(leido);
    // The load writes amounts in the form they are typed in, so what it returns can be saved again
    // as it stands.
    EXPECT_EQ(leido->sueldo, "2.750,40");
    EXPECT_EQ(leido->diario, "91,68");
    EXPECT_EQ(leido->nombre, "Rosa");
    EXPECT_EQ(leido->fecha_nac, QDate(1990, 7, 1));
    EXPECT_EQ(leido->id_sup, "1");
    EXPECT_TRUE(leido->descanso[6]);
    EXPECT_FALSE(leido->descanso[0]);

    // The row is kept as it was before the loaded record is saved back. Any column that the load
    // loses or the save rewrites shows up as a difference in the loop below.
    const QSqlRecord antes = fila_trabajador(1);
    // The loaded record carries its id, and this makes the save an update instead of an insert.
    const auto otra_vez = guardar_trabajador(c(), contexto_de(sesion()), *leido, std::nullopt, {});
    ASSERT_TRUE(otra_vez.ok()) << otra_vez.error().mensaje().toStdString();
    EXPECT_FALSE(otra_vez->nuevo);
    EXPECT_EQ(trabajadores(), 1);
    const QSqlRecord despues = fila_trabajador(1);
    for (int i = 0; i < antes.count(); ++i)
        EXPECT_EQ(antes.value(i), despues.value(i)) << antes.fieldName(i).toStdString();
    // The update is audited even though no value changed.
    EXPECT_EQ(auditorias("Actualizó al Trabajador Rosa Núñez"), 1);
}

// A text its column cannot hold as typed is refused with the field named
// and nothing stored, the same on both kinds; what fits is stored exactly.
TEST_P(RegistroTrabajador, TextosQueLaColumnaNoGuardaComoSeEscribieron)
{
    // Fifty letters that take two bytes each in UTF-8: the width is counted in characters, so this
    // fits, and one letter more does not.
    const QString cincuenta = QString("Ñ").repeated(50);
    // The refused cases go before the one that is saved, so the table must still be empty after
    // each of them. The invalid texts come from a byte that is not UTF-8 and from half of a
    // surrogate pair.
    struct Caso {
        QString nombre;
        QString apellido;
        QString motivo;  // empty: saved
    } casos[] = {
        {cincuenta + "a", "Núñez", "El campo Nombre admite 50 caracteres"},
        {"Rosa", QString(51, QLatin1Char('z')), "El campo Apellido admite 50 caracteres"},
        {QString::fromUtf8("Ro\xffsa"), "Núñez", "El campo Nombre tiene caracteres no válidos"},
        {"Rosa" + QString(QChar(0xDC00)), "Núñez", "El campo Nombre tiene caracteres no válidos"},
        {cincuenta, "Núñez", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.motivo.toStdString());
        Trabajador t = ficha_rosa();
        t.nombre = k.nombre;
        t.apellido = k.apellido;
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        if (!k.motivo.isEmpty()) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), k.motivo);
            EXPECT_EQ(trabajadores(), 0);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        const auto leido = leer_trabajador(c(), r->id);
        ASSERT_TRUE(leido.ok() && *leido);
        EXPECT_EQ((*leido)->nombre, k.nombre);
        EXPECT_EQ((*leido)->apellido, "Núñez");
    }
    // An update is checked alike, and leaves the row as it was.
    Trabajador t = *leer_trabajador(c(), 1).valor_o(std::nullopt);
    // One character more than the 255 the field admits.
    t.direccion = QString(256, QLatin1Char('d'));
    const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().mensaje(), "El campo Dirección admite 255 caracteres");
    EXPECT_EQ(leer_trabajador(c(), 1).valor_o(std::nullopt)->direccion, "");
}

// The cédula is stored as its digits; a letter typed in front of it is the
// nationality, another letter is refused; an older row with its letter in
// front reads the same way.
TEST_P(RegistroTrabajador, CedulaGuardadaComoSusDigitos)
{
    // A letter in front wins over the box: "V12345678" with the box off is stored as V, and
    // "E-81234567" with it on as E. Without a letter the box decides.
    const struct {
        const char* tecleada;
        bool venezolano;       // the box
        const char* guardada;  // "cedula venezolano", or the refusal
    } casos[] = {
        {"V12345678", false, "12345678 V"},
        {"12.345.678", true, "12345678 V"},
        {"E-81234567", true, "81234567 E"},
        {"J-1234567", true, "El campo Cédula admite solo dígitos, con una V o una E delante: «J-1234567»"},
    };
    // Keeps the id of the last worker saved. The "J" case is refused and leaves it alone, so the
    // older row below is made out of the third worker.
    int id = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tecleada);
        Trabajador t = ficha_rosa();
        t.cedula = QString::fromUtf8(k.tecleada);
        t.venezolano = k.venezolano;
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        if (!r) {
            EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.guardada));
            continue;
        }
        id = r->id;
        Consulta q(c(), "select cedula, venezolano from trabajador where id_trabajador=?");
        ASSERT_TRUE(q.ejecutar({id}) && q.siguiente());
        EXPECT_EQ(q.texto(0) + " " + q.texto(1), QString::fromUtf8(k.guardada));
    }
    EXPECT_EQ(trabajadores(), 3);
    // Written with SQL because the save stores digits only. The letter and the venezolano column
    // disagree on purpose: the load must drop the E and the point, and believe the letter.
    ASSERT_TRUE(
        ejecutar_sql(c(), "update trabajador set cedula='E-8.123456', venezolano='V' where id_trabajador=?", {id}));
    const std::optional<Trabajador> t = leer_trabajador(c(), id).valor_o(std::nullopt);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cedula, "8123456");
    EXPECT_FALSE(t->venezolano);
}

TEST_P(RegistroTrabajador, NulosSeLeenComoTextosNulos)
{
    // The columns not named here stay null. lefp is 1, where the save writes -1, and both must
    // read as true; the blank after "Masculino" must be trimmed.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, sexo, vendedor, instalador, "
                             "cobrador, zurdo, lefp) values (4,'Ana','Masculino ',0,0,0,0,1)"));
    const std::optional<Trabajador> t = leer_trabajador(c(), 4).valor_o(std::nullopt);
    ASSERT_TRUE(t);
    // isNull, not isEmpty: a null column must stay distinct from a stored empty text.
    EXPECT_TRUE(t->cedula.isNull());
    EXPECT_TRUE(t->sueldo.isNull());
    EXPECT_FALSE(t->fecha_ing.isValid());
    EXPECT_EQ(t->sexo, "Masculino");
    EXPECT_TRUE(t->lefp);
    // -1 stands for a shift type that was never chosen.
    EXPECT_EQ(t->tipoturno, -1);
    // A worker who does not exist is a successful read with nothing in it, not an error.
    const auto ninguno = leer_trabajador(c(), 5);
    ASSERT_TRUE(ninguno.ok());
    EXPECT_FALSE(*ninguno);
}

TEST_P(RegistroTrabajador, RechazosNoEscribenNada)
{
    Trabajador t = ficha_rosa();
    // The field is read as a number, so text with SQL in it is refused and quoted back in the
    // message.
    t.sueldo = "1500; drop table trabajador";
    const auto sueldo = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
    ASSERT_FALSE(sueldo.ok());
    EXPECT_EQ(sueldo.error().mensaje(), "El campo Sueldo «1500; drop table trabajador» no es un número válido");
    t = ficha_rosa();
    t.id = 77;  // not on file
    // An id other than 0 asks for an update. When no row has it the save fails, and does not
    // insert the worker under a new id.
    const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_EQ(trabajadores(), 0);
    EXPECT_EQ(auditorias("Actualizó al Trabajador Rosa Núñez"), 0);
}

// A percentage, a commission or a size that is no number refuses the save
// naming its box, nothing written; what reads is stored exactly.
TEST_P(RegistroTrabajador, NumerosQueNoSeLeenRechazanElGuardado)
{
    // Comma and point are both taken as the decimal sign, but a percent sign is not dropped, and
    // the letter O in "1O" is not read as a zero.
    const struct {
        const char* islr;
        const char* comision;
        const char* peso;
        const char* rechazo;  // empty: saved, with `islr_guardado`
        double islr_guardado;
    } casos[] = {
        {"3,5", "", "", "", 3.5},
        {"3.5", "2,25", "70,5", "", 3.5},
        {"3,5%", "", "", "El campo % ISLR «3,5%» no es un número válido", 0},
        {"3,5 %", "", "", "El campo % ISLR «3,5 %» no es un número válido", 0},
        {"3,50%", "", "", "El campo % ISLR «3,50%» no es un número válido", 0},
        {"tres", "", "", "El campo % ISLR «tres» no es un número válido", 0},
        {"1O", "", "", "El campo % ISLR «1O» no es un número válido", 0},
        {"3,5", "5%", "", "El campo % Comisión «5%» no es un número válido", 0},
        {"3,5", "", "mucho", "El campo Peso «mucho» no es un número válido", 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.islr) + " / " + k.comision + " / " + k.peso);
        // Each case starts with an empty table, since a refusal is checked by finding no workers
        // at all.
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador"));
        Trabajador t = ficha_rosa();
        t.islr = QString::fromUtf8(k.islr);
        t.porc_con = QString::fromUtf8(k.comision);
        t.peso = QString::fromUtf8(k.peso);
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        if (*k.rechazo) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.rechazo));
            // The refusal is a rule the user can act on, not a database failure.
            EXPECT_TRUE(r.error().es_regla());
            EXPECT_EQ(trabajadores(), 0);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        EXPECT_NEAR(fila_trabajador(r->id).value("islr").toDouble(), k.islr_guardado, 1e-9);
    }
    // Two of the cases are saved, "3,5" and "3.5". The audit entries outlive the workers deleted
    // between cases, so both are still counted here.
    EXPECT_EQ(auditorias("Incluyó al Trabajador Rosa Núñez"), 2);
}

// The salary typed is the salary stored and shown, the same on both kinds:
// the largest the salary history holds (where it goes when it changes)
// goes in and reads back equal; a cent more, or a decimal beyond the two
// the record shows, is refused naming the field (the server would store
// another number, the window would show it rounded); a negative figure and
// a missing hire date are refused in words, nothing written.
TEST_P(RegistroTrabajador, LoTecleadoEsLoGuardado)
{
    // The sixteen digits of 1234567890123456 go beyond what any amount holds, so that general
    // limit answers before the salary's own. The salary must be greater than 0, while the ISLR
    // percentage may be empty but not negative.
    const struct {
        const char* sueldo;
        const char* islr;
        bool con_ingreso;
        const char* rechazo;  // empty: saved as `guardado`
        Decimal guardado;
    } casos[] = {
        {"99.999.999,99", "", true, "", 99999999.99_d},
        {"100.000.000,00", "", true, "El campo Sueldo admite hasta 99.999.999,99", 0_d},
        {"99.999.999.999.999,00", "", true, "El campo Sueldo admite hasta 99.999.999,99", 0_d},
        {"1234567890123456", "", true,
         "El campo Sueldo «1234567890123456» es demasiado grande: un monto llega hasta 999.999.999.999.999,999999",
         0_d},
        {"150.000,50", "", true, "", 150000.5_d},
        {"150.000,505", "", true, "El campo Sueldo admite 2 decimales", 0_d},
        {"1.500,12345", "", true, "El campo Sueldo admite 2 decimales", 0_d},
        {"2.500,00", "3,125", true, "El campo % ISLR admite 2 decimales", 0_d},
        {"-130.000", "", true, "El campo Sueldo «-130.000» debe ser mayor que 0", 0_d},
        {"2.500,00", "-3", true, "El campo % ISLR «-3» no puede ser negativo", 0_d},
        {"2.500,00", "", false, "Debe especificar la fecha de ingreso", 0_d},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sueldo);
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador"));
        Trabajador t = ficha_rosa();
        t.sueldo = QString::fromUtf8(k.sueldo);
        t.islr = QString::fromUtf8(k.islr);
        // Leaves the hire date invalid, which is how a missing one reaches the save.
        if (!k.con_ingreso)
            t.fecha_ing = QDate();
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        if (*k.rechazo) {
            EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.rechazo));
            EXPECT_EQ(trabajadores(), 0);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        // Read from the column and not through the load, which shows two decimals and would hide a
        // further one. Comparing as Decimal also keeps floating-point rounding out of it.
        Consulta q(c(), "select sueldo from trabajador where id_trabajador=?");
        ASSERT_TRUE(q.ejecutar({r->id}) && q.siguiente());
        EXPECT_EQ(q.decimal(0, 5), k.guardado);
    }
}

TEST_P(RegistroTrabajador, FotoGuardadaLeidaYBorrada)
{
    // The length is given because the data has a zero byte in the middle, where a plain C string
    // would end. The photo must come back byte for byte.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0\x01\x02\xff", 12);
    const auto r = guardar_trabajador(c(), contexto_de(sesion()), ficha_rosa(), bytes, {});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // Reads the record anew at each call, so every check sees what is stored at that moment. It
    // expects the worker to exist.
    const auto foto = [this, &r] {
        return leer_trabajador(c(), r->id).valor().value().foto;
    };
    EXPECT_EQ(foto(), bytes);
    // A save without a new photo keeps the one stored.
    Trabajador t = leer_trabajador(c(), r->id).valor().value();
    // The record goes back with its photo loaded in it, but only the separate photo argument
    // replaces the stored one, and std::nullopt leaves it alone.
    ASSERT_TRUE(guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {}).ok());
    EXPECT_EQ(foto(), bytes);
    // Since a save without a photo keeps the old one, removing it takes a call of its own.
    ASSERT_TRUE(borrar_foto_trabajador(c(), r->id).ok());
    EXPECT_TRUE(foto().isEmpty());
}

// A satellite that writes nothing: it notes the id and the connection it was given and then
// succeeds or fails as falla says, so a test can make the save fail after the worker's own row is
// written.
class SateliteDePrueba : public SateliteTrabajador {
public:
    Resultado<void> guardar_satelite(Conexion& c, int id_trabajador) override
    {
        conexion_recibida = &c;
        // Noted before falla is looked at, so a call that fails leaves its trace as well.
        ids.push_back(id_trabajador);
        if (!falla)
            return {};
        return Fallo::regla("no se pudo");
    }
    std::vector<int> ids;
    Conexion* conexion_recibida = nullptr;
    bool falla = false;
};

TEST_P(RegistroTrabajador, SatelitesEnLaMismaTransaccion)
{
    SateliteDePrueba bien;
    SateliteDePrueba mal;
    mal.falla = true;
    // The one that succeeds goes first, so the failure arrives when the worker and a satellite are
    // already done and all of it has to be undone. The satellite's own message must come back
    // unchanged.
    const auto r = guardar_trabajador(c(), contexto_de(sesion()), ficha_rosa(), QByteArray("foto"), {&bien, &mal});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().mensaje(), "no se pudo");
    // The new worker's id reached both, on the save's connection, and
    // nothing stayed.
    ASSERT_EQ(bien.ids.size(), 1u);
    EXPECT_EQ(bien.ids[0], 1);
    // The same connection object matters: on another one a satellite would write outside the
    // transaction and its rows would survive the rollback.
    EXPECT_EQ(bien.conexion_recibida, &c());
    EXPECT_EQ(trabajadores(), 0);
    // The audit entry belongs to the same transaction and goes away with the worker.
    EXPECT_EQ(auditorias("Incluyó al Trabajador Rosa Núñez"), 0);

    mal.falla = false;
    ASSERT_TRUE(guardar_trabajador(c(), contexto_de(sesion()), ficha_rosa(), std::nullopt, {&bien, &mal}).ok());
    // The id is 1 again because the failed save left no row behind.
    EXPECT_EQ(mal.ids.back(), 1);
}

TEST_P(RegistroTrabajador, EliminarPideSuDerechoYNoDejaLineasHuerfanas)
{
    ASSERT_TRUE(guardar_trabajador(c(), contexto_de(sesion()), ficha_rosa(), std::nullopt, {}).ok());
    // No row of rights: refused.
    EXPECT_FALSE(verificar_eliminacion_trabajador(c(), contexto_de(sesion()), 1).ok());
    // The delete checks the right by itself and does not rely on the caller having asked
    // verificar_eliminacion_trabajador first.
    EXPECT_FALSE(eliminar_trabajador(c(), contexto_de(sesion()), 1).ok());
    // Not read-only, and allowed to delete: from here on only the worker's lines can cause a
    // refusal.
    permiso_eliminar_trabajadores(false, true);
    // The check the window asks before its question refuses as the delete
    // does, naming the worker and his lines.
    const struct {
        const char* linea;
        const char* rechazo;
    } casos[] = {
        {"insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, monto) values (1,1,1,null,10)",
         "No se puede eliminar al Trabajador 1 Núñez Rosa: tiene líneas de nómina procesada registradas"},
        {"insert into trab_pre_nomina (id_proceso, id_trabajador, id_concepto, monto) values (1,1,1,10)",
         "No se puede eliminar al Trabajador 1 Núñez Rosa: tiene líneas de pre-nómina registradas; elimine antes "
         "su pre-nómina"},
    };
    for (const auto& caso : casos) {
        ASSERT_TRUE(ejecutar_sql(c(), QString::fromUtf8(caso.linea))) << caso.linea;
        // The check and the delete are both tried with the line in place, and must give the same
        // text. A question asked after the check would otherwise lead to a delete that is refused
        // for another reason.
        const auto previa = verificar_eliminacion_trabajador(c(), contexto_de(sesion()), 1);
        const auto con_lineas = eliminar_trabajador(c(), contexto_de(sesion()), 1);
        ASSERT_FALSE(previa.ok());
        ASSERT_FALSE(con_lineas.ok());
        EXPECT_EQ(previa.error().mensaje(), QString::fromUtf8(caso.rechazo));
        EXPECT_EQ(con_lineas.error().mensaje(), QString::fromUtf8(caso.rechazo));
        EXPECT_EQ(trabajadores(), 1);
        // Both tables are emptied whichever case ran, so the next case meets only its own line and
        // the delete after the loop meets none.
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_nomina"));
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_pre_nomina"));
    }

    // The check alone deletes nothing: the worker is still there for the delete that follows.
    EXPECT_TRUE(verificar_eliminacion_trabajador(c(), contexto_de(sesion()), 1).ok());
    const auto r = eliminar_trabajador(c(), contexto_de(sesion()), 1);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(trabajadores(), 0);
    EXPECT_EQ(auditorias("Eliminó al Trabajador Rosa Núñez"), 1);
    // With the right still granted, the refusal now comes from the missing worker.
    const auto ninguno = verificar_eliminacion_trabajador(c(), contexto_de(sesion()), 1);
    ASSERT_FALSE(ninguno.ok());
    EXPECT_EQ(ninguno.error().mensaje(), "No hay ningún trabajador que eliminar");
}

TEST_P(RegistroTrabajador, SoloLecturaNoElimina)
{
    ASSERT_TRUE(guardar_trabajador(c(), contexto_de(sesion()), ficha_rosa(), std::nullopt, {}).ok());
    // Both flags are set, and read-only must win over the right to delete.
    permiso_eliminar_trabajadores(true, true);
    EXPECT_FALSE(eliminar_trabajador(c(), contexto_de(sesion()), 1).ok());
    EXPECT_EQ(trabajadores(), 1);
}

TEST_P(RegistroTrabajador, MedidasDistintasEnArchivo)
{
    // Three workers with two different boot sizes and one height, so repeated values have to be
    // folded into one.
    for (const char* talla : {"40", "42", "40"}) {
        Trabajador t = ficha_rosa();
        t.bota = talla;
        t.estatura = "1,6";
        ASSERT_TRUE(guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {}).ok());
    }
    const auto m = medidas_en_archivo(c());
    ASSERT_TRUE(m);
    QStringList botas = m->bota;
    // Sorted here so that the test does not depend on the order in which the sizes come.
    botas.sort();
    EXPECT_EQ(botas, QStringList({"40", "42"}));
    // The height is given back with a decimal comma, in the form it was typed.
    EXPECT_EQ(m->estatura, QStringList({"1,6"}));
}

}  // namespace
