// Annulling and deleting a recorded movement: the checks in order, the
// releases of an expense and of an income, named in the confirmation and
// in what the window is told, the linked movement on request, and a
// failure halfway that leaves every table as it was; on both kinds. On
// the server, the connection lost anywhere: one sentence, never "no
// right"; two clerks annulling one payment, or one annulling it while
// another accounts it or its charge: exactly one of them does it.
#include <chrono>
#include <thread>

#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "support/herramientas.h"
#include "support/a_la_vez.h"
#include "support/rechazo.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/edicion_movimiento.h"

namespace {

// One fixed day serves the movements and the records to be annulled, so the sentences can be
// compared literally: the audit texts read 10/05/2024. The closing cases lie on both sides of it,
// 30 April and 31 May 2024, and moving this day past either would change what they check.
const QDateTime dia_anulacion(QDate(2024, 5, 10), QTime(0, 0));

// How an operation ended, a refusal and a failure told apart.
enum class Desenlace { Rechazado, Desistido, NoConfirmado, Hecho, Fallido };

// An error becomes Rechazado when es_regla() holds and Fallido otherwise, so a lost connection
// cannot pass for a refusal. A conflict with another clerk is checked through r.error().tipo()
// instead, because this mapping would not tell it from other errors.
Desenlace desenlace(const Resultado<Anulacion>& r)
{
    if (!r)
        return r.error().es_regla() ? Desenlace::Rechazado : Desenlace::Fallido;
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when DesenlaceAnulacion grows. Hecho leaves the switch and meets the return below it.
    switch (r->desenlace) {
        case DesenlaceAnulacion::Desistido:
            return Desenlace::Desistido;
        case DesenlaceAnulacion::NoConfirmado:
            return Desenlace::NoConfirmado;
        case DesenlaceAnulacion::Hecho:
            break;
    }
    return Desenlace::Hecho;
}

// Gives an empty text for every result that holds a value, Desistido and NoConfirmado included.
// That lets the case tables write "" for an act given up at a question and compare it like any
// refusal.
QString mensaje(const Resultado<Anulacion>& r)
{
    return r ? QString() : r.error().mensaje();
}

// Whether the window closes.
bool cerrar(const Resultado<Anulacion>& r)
{
    // An error and Desistido keep the window open; NoConfirmado and Hecho close it. Answering No
    // to the reconciliation question therefore differs from answering No to the final
    // confirmation, though neither writes anything.
    return r && r->desenlace != DesenlaceAnulacion::Desistido;
}

// The questions as the movement window asks them, answered by the script.
PreguntasAnulacion preguntas_ventana()
{
    PreguntasAnulacion p;
    // This callback serves the reconciliation question as well as the confirmation, so a
    // reconciled movement calls it twice, reconciliation first. Tests that script answers must
    // queue them in that order.
    p.confirmar = [](const QString& pregunta) {
        return preguntar(pregunta);
    };
    // The question about the linked movement has its own callback, but both end in the same list
    // of asked questions. The tests can thus count the questions and read their order from
    // avisos_->preguntas.
    p.confirmar_enlazado = [](const QString& pregunta) {
        return avisos().pregunta(QStringLiteral("Tazvel Manager"), pregunta);
    };
    return p;
}

}  // namespace

class AnulacionMovimiento : public PruebaTesoreria {
protected:
    // The base preparation runs first because the statements after it need its database. The
    // session's user must match the tipo and codigo that derechos_anulacion writes, V and
    // 000000000, or the rights row would belong to somebody else and each operation would be
    // refused. Emptying cierre_adm keeps a closing date from refusing the tests that are not about
    // closings.
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        derechos_anulacion(0, -1);
        sql("delete from cierre_adm");
    }
    // Replaces the rights row instead of adding one, so that a test can call it repeatedly and
    // still have a single row for this user. incluir and modificar stay at -1: when a case is
    // refused for rights, the cause is one of the two values given here. The pair (0, -1) lets the
    // operations through, while (-1, -1) and (0, 0) are both refused.
    void derechos_anulacion(int lectura, int eliminar)
    {
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',?,-1,-1,?)",
            {lectura, eliminar});
    }
    void llaves_anulacion(bool activas)
    {
        if (es_servidor())
            sql(QStringLiteral("set foreign_key_checks=%1").arg(activas ? 1 : 0));
        else
            sql(QStringLiteral("pragma foreign_keys=%1").arg(activas ? QStringLiteral("on") : QStringLiteral("off")));
    }
    // Passes no record of what a window had read, so the act is judged on the stored rows alone.
    // The test that compares with an earlier reading calls anular_movimiento directly with one
    // more argument.
    Resultado<Anulacion> anula(const MovimientoAnulable& m)
    {
        return anular_movimiento(c(), contexto(), m, preguntas_ventana());
    }
    Resultado<Anulacion> elimina(const MovimientoAnulable& m)
    {
        return eliminar_movimiento(c(), contexto(), m, preguntas_ventana());
    }
    // The account and beneficiary texts are supplied by the caller and come back in the audit
    // sentence; the income test sets DOS here and then expects "banco DOS". The id is not checked,
    // so ids that are not recorded can be built too.
    static MovimientoAnulable anulable(LadoMovimiento lado, qint64 id)
    {
        return {lado, id, dia_anulacion.date(), QStringLiteral("UNO"), QStringLiteral("PROVEEDOR UNO")};
    }
    // Annuls or deletes the expense, the script answering its questions so.
    Resultado<Anulacion> quita_egreso(qint64 id, bool eliminar, const std::vector<bool>& respuestas)
    {
        // Clearing first makes the number of questions afterwards belong to this call alone. The
        // answers are queued before the operation starts, as its questions are answered while it
        // runs.
        avisos_->preguntas.clear();
        for (const bool r : respuestas)
            avisos_->responder(r);
        const MovimientoAnulable m = anulable(LadoMovimiento::Egreso, id);
        return eliminar ? elimina(m) : anula(m);
    }

    // Expense 5 of BANCO1 that paid: four payroll lines of worker 1 (his net
    // 90: an assignment and a deduction, beside a quantity and an employer's
    // contribution a payment from the payroll history marks too; another
    // line belongs to expense 6), one commitment instalment, its tax movement
    // 7, and purchase document FA 100 named by two of its three lines (FA 101
    // is named by none). Income 8 names sales document FA 200 twice, and a
    // payroll line, an instalment and a tax movement point at its id.
    void pagos_registrados()
    {
        egreso(5, "BANCO1", dia_anulacion, "900", "TR");
        egreso(6, "BANCO1", dia_anulacion, "901", "TR");
        egreso(7, "BANCO1", dia_anulacion, "902", "TF");
        // The link goes from the tax movement to its expense: 7 carries id_igtf 5, and 5 itself
        // holds nothing about 7. Removing 5 therefore has to look for the rows that point at it.
        sql("update enc_cxp set id_igtf=5 where id_mov=7");
        // The first two lines name the same document, so its release must appear once in the
        // sentence. The third names none and has nulls in the document columns. preferencial is 2
        // on the first line so that a test can see it zeroed along with monto.
        sql("insert into ren_cxp (id_mov, descripcion, monto, preferencial, tipo_doc, numero, codprov) values "
            "(5,'UNO',100,2,'FA','100','P1'),(5,'DOS',50,0,'FA','100','P1'),(5,'TRES',25,0,null,null,null),"
            "(7,'IGTF',3,0,null,null,null)");
        ingreso(8, "BANCO2", dia_anulacion, "77");
        sql("insert into ren_cxc (id_mov, descripcion, monto, preferencial, tipo_doc, numero) values "
            "(8,'COBRO',40,0,'FA',200),(8,'COBRO',60,0,'FA',200)");
        egreso(9, "BANCO1", dia_anulacion, "903", "TF");
        // Expenses and incomes are numbered in separate tables, so 8 can be an income's id and
        // still be held in columns that refer to expenses. This row, the payroll line and the
        // instalment marked 8 catch a release that would take an income's id for an expense's.
        sql("update enc_cxp set id_igtf=8 where id_mov=9");
        // The payroll lines below are inserted before the worker they name, so enforced keys could
        // refuse them. The keys go back on at the end, and the operations under test run with them
        // enforced.
        llaves_anulacion(false);
        sql("insert into enccompra (tipo_doc, numero, codprov, status) values ('FA','100','P1','PAGADO'),"
            "('FA','101','P1','PAGADO')");
        sql("insert into encventa (tipo_doc, numero, sta_pago) values ('FA',200,'PAGADO'),('FA',201,'PAGADO')");
        // The sentence must say 90,00 for the first four lines: 100 of concept 10 less 10 of
        // concept 14. Adding the quantity 15 and the contribution -9 as well would give 96. All
        // four carry id_mov 5 and must still be released, though two of them do not count in the
        // sum.
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "monto, id_mov, fecha_pago) values (1,1,1,10,'2024-05-01','2024-05-15',100,5,'2024-05-10'),"
            "(1,1,1,14,'2024-05-01','2024-05-15',-10,5,'2024-05-10'),"
            "(1,1,1,2,'2024-05-01','2024-05-15',15,5,'2024-05-10'),"
            "(1,1,1,22,'2024-05-01','2024-05-15',-9,5,'2024-05-10'),"
            "(1,1,1,3,'2024-04-16','2024-04-30',90,6,'2024-05-01'),"
            "(1,1,1,4,'2024-04-01','2024-04-15',80,8,'2024-04-20')");
        sql("insert into ren_compromiso (ren_com, ren_fecha, ren_pago) values (1,'2024-05-01',5),(1,'2024-06-01',8)");
        sql("insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, zurdo) "
            "values (1,'Ana','ZAPATA',0,0,0,0)");
        llaves_anulacion(true);
    }

    // The movements and what they paid laid again.
    void de_nuevo()
    {
        // Lines are deleted before their headers, as the foreign keys are enforced at this point.
        // The audit table is not emptied: audit entries pile up over the rounds of a loop, and a
        // test using this must count them with that in mind.
        for (const char* tabla : {"ren_compromiso", "trab_nomina", "trabajador", "encventa", "enccompra", "ren_cxc",
                                  "enc_cxc", "ren_cxp", "enc_cxp"})
            sql(QStringLiteral("delete from ") + QLatin1String(tabla));
        pagos_registrados();
    }

    // The rows of a query, columns joined by "|" (Null as "NULL"), rows by ";".
    QString filas(const QString& texto) { return filas_texto(c(), texto).join(QLatin1Char(';')); }
    // What the operations may touch, one text per table (the first five:
    // the movements and the payroll lines).
    QStringList estado_tablas(bool todas = true)
    {
        // Two lists taken before and after an operation are equal when nothing the queries read
        // has changed. The last query counts audit rows, so the full form also catches an
        // operation that was refused yet left an audit entry. Columns such as nro_asi and
        // f_conciliacion are not read, and a case may set or reset them without disturbing the
        // comparison.
        QStringList r;
        for (const char* texto :
             {"select id_mov, status from enc_cxp order by id_mov",
              "select id_mov, status from enc_cxc order by id_mov",
              "select id_mov, monto, preferencial from ren_cxp order by id_registro",
              "select id_mov, monto, preferencial from ren_cxc order by id_registro",
              "select id_concepto, id_mov, fecha_pago from trab_nomina order by id_concepto",
              "select ren_fecha, ren_pago from ren_compromiso order by ren_fecha",
              "select numero, status from enccompra order by numero",
              "select numero, sta_pago from encventa order by numero", "select count(*) from trab_auditoria"}) {
            // The short form depends on the order of the list above: after five texts it stops,
            // before the instalments, the documents and the audit count. A query inserted among
            // the first five would push the payroll lines out of it.
            if (!todas && r.size() == 5)
                break;
            r << filas(QString::fromLatin1(texto));
        }
        return r;
    }
    // The amounts of the lines of a movement, to two decimals.
    QString montos(const QString& tabla, int id)
    {
        // The table name is put into the text because a placeholder can stand only for a value;
        // the id is bound. Ordering by id_registro keeps the amounts in the order the lines were
        // recorded.
        Consulta q(c(),
                   QStringLiteral("select monto, preferencial from %1 where id_mov=? order by id_registro").arg(tabla));
        EXPECT_TRUE(q.ejecutar({id}));
        QStringList r;
        // Each line reads "monto/preferencial", for instance 100.00/2.00 for the first line of
        // expense 5. Fixed decimals make both database kinds give the same text. Lines set to zero
        // give 0.00/0.00 and deleted lines give an empty text, which is how the tests tell
        // annulling from deleting.
        while (q.siguiente())
            r << q.decimal(0, 2).value_or(Decimal()).texto_sql(2) + QLatin1Char('/') +
                     q.decimal(1, 2).value_or(Decimal()).texto_sql(2);
        return r.join(QLatin1Char(' '));
    }
    QString fecha_pago_texto(const QString& condicion)
    {
        // The date goes through fecha() and ISO format, so the expected text does not depend on
        // how an engine writes dates. The condition is joined in as SQL, and 1=1 takes every row.
        // Rows come by concept: with pagos_registrados the order is 2, 3, 4, 10, 14, 22, so the
        // lines of expense 6 and income 8 are second and third.
        Consulta q(c(), QStringLiteral("select id_mov, fecha_pago from trab_nomina where ") + condicion +
                            QStringLiteral(" order by id_concepto"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << (q.es_nulo(0) ? QStringLiteral("NULL") : q.texto(0)) + QLatin1Char('|') +
                     (q.es_nulo(1) ? QStringLiteral("NULL") : q.fecha(1).toString(Qt::ISODate));
        return r.join(QLatin1Char(';'));
    }
};
TAZVEL_AMBOS_TIPOS(AnulacionMovimiento);

TEST_P(AnulacionMovimiento, LasComprobacionesRechazanEnOrdenSinEscribir)
{
    pagos_registrados();
    const QStringList antes = estado_tablas();
    const QString conciliado = QStringLiteral("update enc_cxp set f_conciliacion='2024-05-20' where id_mov=5");
    const QString contabilizado = QStringLiteral("update enc_cxp set nro_asi='20240510-0001' where id_mov=5");
    // An empty message has two readings: for Rechazado it stands for the sentence about missing
    // rights, for Desistido it means no error at all. The number of answers is also the number of
    // questions expected, so a case without answers states that the refusal comes before anything
    // is asked.
    const struct {
        const char* caso;
        int lectura, eliminar;
        std::vector<QString> preparar;
        std::vector<bool> respuestas;
        Desenlace desenlace;
        const char* anular;  // the message of each operation
        const char* eliminar_msg;
    } casos[] = {
        {"solo lectura", -1, -1, {}, {}, Desenlace::Rechazado, "", ""},
        {"sin eliminar", 0, 0, {}, {}, Desenlace::Rechazado, "", ""},
        {"despues del cierre",
         0,
         -1,
         {QStringLiteral("insert into cierre_adm (ca_fecha, ca_activo) values ('2024-04-30',-1)")},
         {},
         Desenlace::Rechazado,
         "La fecha seleccionada es mayor al ultimo cierre",
         "La fecha seleccionada es mayor al ultimo cierre"},
        {"mes cerrado",
         0,
         -1,
         {QStringLiteral("insert into cierre_adm (ca_fecha, ca_activo) values ('2024-05-31',0)")},
         {},
         Desenlace::Rechazado,
         "Ya existe un cierre administrativo superior a esta fecha por favor consulte con administración",
         "Ya existe un cierre administrativo superior a esta fecha por favor consulte con administración"},
        {"conciliado y No", 0, -1, {conciliado}, {false}, Desenlace::Desistido, "", ""},
        // The reconciliation question comes before the accounting refusal.
        {"conciliado y contabilizado",
         0,
         -1,
         {conciliado, contabilizado},
         {true},
         Desenlace::Rechazado,
         "No se puede anular un movimiento ya contabilizado",
         "No se puede eliminar un movimiento ya contabilizado"},
        {"asociado contabilizado",
         0,
         -1,
         {QStringLiteral("update enc_cxp set id_mov_bi=8 where id_mov=5"),
          QStringLiteral("update enc_cxc set nro_asi='20240510-0002' where id_mov=8")},
         {},
         Desenlace::Rechazado,
         "El movimiento asociado al egreso ya fue contabilizado",
         "El movimiento asociado al egreso ya fue contabilizado"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // Each case starts from a movement with no closing, reconciliation, entry or link. Without
        // this reset a condition left by the previous case could refuse first and hide the check
        // meant here. The updates have no where clause, as a case may have touched income 8 as
        // well as expense 5.
        sql("delete from cierre_adm");
        sql("update enc_cxp set f_conciliacion=null, nro_asi=null, id_mov_bi=null");
        sql("update enc_cxc set nro_asi=null");
        derechos_anulacion(k.lectura, k.eliminar);
        for (const QString& s : k.preparar)
            sql(s);
        // Both operations run on the same rows without laying them again. That works because no
        // case may write: if the first did, the second would start from other data and the
        // comparison after the loop would show it.
        for (const bool eliminar : {false, true}) {
            SCOPED_TRACE(eliminar);
            const auto r = quita_egreso(5, eliminar, k.respuestas);
            EXPECT_EQ(desenlace(r), k.desenlace);
            EXPECT_FALSE(cerrar(r));
            const QString esperado = QString::fromUtf8(eliminar ? k.eliminar_msg : k.anular);
            EXPECT_EQ(mensaje(r),
                      esperado.isEmpty() && k.desenlace == Desenlace::Rechazado ? aviso_sin_permiso() : esperado);
            // An exact count matters for the reconciled and accounted case: one question is asked,
            // it is answered Yes, and the refusal follows without reaching the confirmation.
            EXPECT_EQ(avisos_->preguntas.size(), k.respuestas.size());
            if (!k.respuestas.empty()) {
                EXPECT_EQ(avisos_->preguntas.front(), "¿Movimiento esta conciliado desea continuar?");
            }
        }
        sql("update enc_cxp set f_conciliacion=null, nro_asi=null, id_mov_bi=null");
        sql("update enc_cxc set nro_asi=null");
        EXPECT_EQ(estado_tablas(), antes);
    }
}

// What goes with expense 5 and what it paid, as its annulment or deletion
// names and puts it back.
const char* const devuelto_egreso_5 =
    "elimina su egreso del impuesto a las grandes transacciones financieras Id Movimiento 7 (de 3,00); deja sin "
    "pagar la nómina de ZAPATA Ana por 90,00; deja sin pagar la cuota de compromiso que pagó; deja pendiente el "
    "documento de compra FA 100.";

TEST_P(AnulacionMovimiento, AnularUnEgresoLiberaLoQuePago)
{
    pagos_registrados();
    avisos_->responder(true);
    // A single Yes is queued, which is enough because expense 5 is neither reconciled nor linked
    // to an income here. The confirmation and the final notice share one clause, so the clerk is
    // told of the same releases before and after.
    const auto r = anula(anulable(LadoMovimiento::Egreso, 5));
    ASSERT_EQ(desenlace(r), Desenlace::Hecho) << mensaje(r).toStdString();
    EXPECT_TRUE(cerrar(r));
    // Asked naming what it puts back, and told what it put back.
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({QStringLiteral("¿Desea anular el egreso Id Movimiento 5? La "
                                                                       "anulación ") +
                                                        devuelto_egreso_5}));
    EXPECT_EQ(r->aviso, QStringLiteral("Se anuló el egreso Id Movimiento 5. La anulación ") + devuelto_egreso_5);
    // Annulling keeps the expense as a row marked ANULADO but removes its tax movement altogether,
    // which is why 7 is missing from the result. Expense 9, which is also a tax movement but
    // points at 8, stays pending.
    EXPECT_EQ(filas("select id_mov, status from enc_cxp where id_mov in (5,6,7,9) order by id_mov"),
              "5|ANULADO;6|PENDIENTE;9|PENDIENTE");
    // The three lines of the expense remain with both amounts at zero, while those of tax movement
    // 7 are gone with it, hence the empty text in the next check.
    EXPECT_EQ(montos("ren_cxp", 5), "0.00/0.00 0.00/0.00 0.00/0.00");
    EXPECT_EQ(montos("ren_cxp", 7), "");
    // All four lines marked 5 lose both the movement and the payment date, including the two left
    // out of the 90,00. The lines marked 6 and 8 keep theirs.
    EXPECT_EQ(fecha_pago_texto("1=1"), "NULL|NULL;6|2024-05-01;8|2024-04-20;NULL|NULL;NULL|NULL;NULL|NULL");
    EXPECT_EQ(filas("select ren_pago from ren_compromiso order by ren_fecha"), "NULL;8");
    EXPECT_EQ(filas("select numero, status from enccompra order by numero"), "100|PENDIENTE;101|PAGADO");
    EXPECT_EQ(filas("select numero, sta_pago from encventa order by numero"), "200|PAGADO;201|PAGADO");
    // The audit text is matched to the letter, and the two operations differ in spacing: annulling
    // writes two blanks before "nro movimiento" and deleting writes one. Reports or searches over
    // these texts would notice a change here.
    EXPECT_EQ(auditorias(QStringLiteral("Anuló movimiento de egreso del banco UNO de fecha 10/05/2024 beneficiario "
                                        "PROVEEDOR UNO  nro movimiento 5")),
              1);

    // Annulled once: not again, and deleting it releases nothing a second
    // time (the document has been paid by another movement since).
    sql("update enccompra set status='PAGADO' where numero='100'");
    // The confirmation of the first annulment is still in the list; it must go before the second
    // attempt can be shown to ask nothing. As that attempt is refused unasked, the Yes for the
    // deletion is queued only after it.
    avisos_->preguntas.clear();
    const auto otra = anula(anulable(LadoMovimiento::Egreso, 5));
    EXPECT_EQ(desenlace(otra), Desenlace::Rechazado);
    EXPECT_EQ(mensaje(otra), "El egreso Id Movimiento 5 ya está anulado");
    EXPECT_TRUE(avisos_->preguntas.empty());
    avisos_->responder(true);
    const auto eliminado = elimina(anulable(LadoMovimiento::Egreso, 5));
    ASSERT_EQ(desenlace(eliminado), Desenlace::Hecho);
    // The question has no clause after it because nothing is left to put back: the payroll lines
    // and the instalment no longer carry 5 and the tax movement is gone. The notice is empty for
    // the same reason. The document, paid again meanwhile, must not be set to pending by this
    // deletion.
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({"¿Desea eliminar el egreso Id Movimiento 5?"}));
    EXPECT_EQ(eliminado->aviso, "");
    EXPECT_EQ(filas("select count(*) from enc_cxp where id_mov=5"), "0");
    EXPECT_EQ(filas("select count(*) from ren_cxp where id_mov=5"), "0");
    EXPECT_EQ(filas("select status from enccompra where numero='100'"), "PAGADO");
}

// The payroll lines an expense paid, named by worker with his sum, in the
// order of the names; past twenty workers the rest together. Asked before
// anything is written (No: nothing released).
TEST_P(AnulacionMovimiento, LaNominaQueDejaSinPagarNombraTrabajadoresYMontos)
{
    egreso(10, "BANCO1", dia_anulacion, "910", "TR");
    llaves_anulacion(false);
    // Twenty-two workers are two more than the sentence names one by one, so the closing clause
    // for the others has to be plural. The surname number is padded to two digits to make
    // alphabetical order equal numeric order; unpadded, APELLIDO10 would come before APELLIDO2.
    for (int t = 1; t <= 22; ++t) {
        sql("insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, zurdo) "
            "values (?,'Nombre',?,0,0,0,0)",
            {t, QStringLiteral("APELLIDO%1").arg(t, 2, 10, QLatin1Char('0'))});
        // Salary and social security: his net, 100,01.
        for (const auto& [concepto, monto] : {std::pair{3, "100.25"}, std::pair{14, "-0.24"}})
            sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
                "monto, id_mov, fecha_pago) values (1,1,?,?,'2024-05-01','2024-05-15',?,10,'2024-05-10')",
                {t, concepto, QString::fromLatin1(monto)});
    }
    llaves_anulacion(true);
    QStringList devuelto;
    // Each worker's net is 100.25 - 0.24 = 100.01, written with a decimal comma in the sentence.
    // The two beyond the twentieth are added together: 2 x 100.01 = 200.02.
    for (int t = 1; t <= 20; ++t)
        devuelto << QStringLiteral("deja sin pagar la nómina de APELLIDO%1 Nombre por 100,01")
                        .arg(t, 2, 10, QLatin1Char('0'));
    devuelto << QStringLiteral("deja sin pagar la nómina de otros 2 trabajadores por 200,02");
    avisos_->responder(false);
    const auto r = anula(anulable(LadoMovimiento::Egreso, 10));
    EXPECT_EQ(desenlace(r), Desenlace::NoConfirmado);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({QStringLiteral("¿Desea anular el egreso Id Movimiento 10? La "
                                                                       "anulación ") +
                                                        devuelto.join(QStringLiteral("; ")) + QLatin1Char('.')}));
    // Two lines for each of 22 workers make 44. All still carry the expense after the No, so the
    // sums in the question were worked out by reading and not by releasing first.
    EXPECT_EQ(filas("select count(*) from trab_nomina where id_mov=10"), "44");
}

TEST_P(AnulacionMovimiento, EliminarUnEgresoBorraSusLineasYLiberaLoQuePago)
{
    pagos_registrados();
    avisos_->responder(true);
    const auto r = elimina(anulable(LadoMovimiento::Egreso, 5));
    ASSERT_EQ(desenlace(r), Desenlace::Hecho) << mensaje(r).toStdString();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({QStringLiteral("¿Desea eliminar el egreso Id Movimiento 5? La "
                                                                       "eliminación ") +
                                                        devuelto_egreso_5}));
    EXPECT_EQ(r->aviso, QStringLiteral("Se eliminó el egreso Id Movimiento 5. La eliminación ") + devuelto_egreso_5);
    // Expense 5 and its tax movement 7 are both gone. As only those two had lines in this fixture,
    // the whole line table must be empty, which also rules out lines left behind without a header.
    EXPECT_EQ(filas("select id_mov from enc_cxp order by id_mov"), "6;9");
    EXPECT_EQ(filas("select count(*) from ren_cxp"), "0");
    EXPECT_EQ(fecha_pago_texto("1=1"), "NULL|NULL;6|2024-05-01;8|2024-04-20;NULL|NULL;NULL|NULL;NULL|NULL");
    EXPECT_EQ(filas("select ren_pago from ren_compromiso order by ren_fecha"), "NULL;8");
    EXPECT_EQ(filas("select numero, status from enccompra order by numero"), "100|PENDIENTE;101|PAGADO");
    EXPECT_EQ(auditorias(QStringLiteral("Eliminó movimiento de egreso del banco UNO de fecha 10/05/2024 beneficiario "
                                        "PROVEEDOR UNO nro movimiento 5")),
              1);
}

// Shows that the side of the movement, and not just its number, decides what is released. Payroll,
// instalments, tax movements and purchases belong to expenses, so for income 8 they stay as they
// were even where they hold an 8.
TEST_P(AnulacionMovimiento, UnIngresoLiberaSoloSusDocumentosDeVenta)
{
    for (const bool eliminar : {false, true}) {
        SCOPED_TRACE(eliminar);
        // The rows are laid afresh in each round because the first one leaves income 8 annulled,
        // and deleting an annulled movement releases nothing; the second round would then have no
        // document to name.
        de_nuevo();
        avisos_->responder(true);
        MovimientoAnulable m = anulable(LadoMovimiento::Ingreso, 8);
        m.texto_cuenta = QStringLiteral("DOS");
        const auto r = eliminar ? elimina(m) : anula(m);
        ASSERT_EQ(desenlace(r), Desenlace::Hecho) << mensaje(r).toStdString();
        // Two lines name FA 200, yet the document is mentioned once. FA 201 is on no line and
        // stays paid, so the release goes by the movement's own lines.
        EXPECT_EQ(r->aviso, eliminar ? "Se eliminó el ingreso Id Movimiento 8. La eliminación deja pendiente de cobro "
                                       "el documento de venta FA 200."
                                     : "Se anuló el ingreso Id Movimiento 8. La anulación deja pendiente de cobro el "
                                       "documento de venta FA 200.");
        EXPECT_EQ(filas("select id_mov, status from enc_cxc"), eliminar ? "" : "8|ANULADO");
        EXPECT_EQ(montos("ren_cxc", 8), eliminar ? "" : "0.00/0.00 0.00/0.00");
        EXPECT_EQ(filas("select numero, sta_pago from encventa order by numero"), "200|PENDIENTE;201|PAGADO");
        // What points at its id as if it were an expense stays.
        EXPECT_EQ(fecha_pago_texto("id_concepto=4"), "8|2024-04-20");
        EXPECT_EQ(filas("select ren_pago from ren_compromiso order by ren_fecha"), "5;8");
        EXPECT_EQ(filas("select id_mov from enc_cxp where id_igtf=8"), "9");
        EXPECT_EQ(filas("select numero, status from enccompra order by numero"), "100|PAGADO;101|PAGADO");
    }
    // Counted after both rounds: de_nuevo leaves the audit table alone, so the entries of the
    // annulment and of the deletion are there together, one of each.
    EXPECT_EQ(auditorias(QStringLiteral("Anuló movimiento de ingreso del banco DOS de fecha 10/05/2024 beneficiario "
                                        "PROVEEDOR UNO  nro movimiento 8")),
              1);
    EXPECT_EQ(auditorias(QStringLiteral("Eliminó movimiento de ingreso del banco DOS de fecha 10/05/2024 beneficiario "
                                        "PROVEEDOR UNO nro movimiento 8")),
              1);
}

TEST_P(AnulacionMovimiento, ElMovimientoEnlazadoSoloAPedido)
{
    // Each operation is tried with a No and a Yes to the second question. A No leaves the income
    // and its amounts 40 and 60 as they were, and the expense is still removed. The two operations
    // word the question differently, so each text is given in full.
    const struct {
        bool eliminar;
        bool si;
        const char* pregunta;
        const char* ingreso;
        const char* lineas;
    } casos[] = {
        {false, false, "¿Tiene movimientos de ingresos asociados desea Anularlos?", "8|PENDIENTE",
         "40.00/0.00 60.00/0.00"},
        {false, true, "¿Tiene movimientos de ingresos asociados desea Anularlos?", "8|ANULADO", "0.00/0.00 0.00/0.00"},
        {true, false, "¿Tiene movimientos de ingreso asociados desea eliminarlos?", "8|PENDIENTE",
         "40.00/0.00 60.00/0.00"},
        {true, true, "¿Tiene movimientos de ingreso asociados desea eliminarlos?", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pregunta);
        SCOPED_TRACE(k.si);
        de_nuevo();
        // The link is set after the rows are laid, since laying them deletes the headers and would
        // lose it. It is kept on the expense, in id_mov_bi; the opposite link at the end of this
        // test is kept on the income, in id_mov_be.
        sql("update enc_cxp set id_mov_bi=8 where id_mov=5");
        avisos_->preguntas.clear();
        // The first answer is for the confirmation and the second for the linked movement. The
        // order shows in the checks: two questions in total, the linked one last.
        avisos_->responder(true);
        avisos_->responder(k.si);
        const MovimientoAnulable m = anulable(LadoMovimiento::Egreso, 5);
        const auto r = k.eliminar ? elimina(m) : anula(m);
        ASSERT_EQ(desenlace(r), Desenlace::Hecho) << mensaje(r).toStdString();
        ASSERT_EQ(avisos_->preguntas.size(), 2u);
        EXPECT_EQ(avisos_->preguntas.back(), QString::fromUtf8(k.pregunta));
        EXPECT_EQ(filas("select id_mov, status from enc_cxc"), k.ingreso);
        EXPECT_EQ(montos("ren_cxc", 8), k.lineas);
        // The linked movement releases nothing of its own.
        EXPECT_EQ(filas("select numero, sta_pago from encventa order by numero"), "200|PAGADO;201|PAGADO");
    }
    // An income's linked expense: its own question.
    de_nuevo();
    sql("update enc_cxc set id_mov_be=6 where id_mov=8");
    avisos_->preguntas.clear();
    avisos_->responder(true);
    avisos_->responder(true);
    EXPECT_EQ(desenlace(anula(anulable(LadoMovimiento::Ingreso, 8))), Desenlace::Hecho);
    ASSERT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(avisos_->preguntas.back(), "¿Tiene movimientos de egreso asociados desea Anularlos?");
    EXPECT_EQ(filas("select status from enc_cxp where id_mov=6"), "ANULADO");
}

TEST_P(AnulacionMovimiento, NoALaConfirmacionNoEscribeNada)
{
    pagos_registrados();
    // With a linked income there is a second question to ask after the confirmation. The count of
    // one in each round proves that a No stops the operation before it.
    sql("update enc_cxp set id_mov_bi=8 where id_mov=5");
    const QStringList antes = estado_tablas();
    for (const bool eliminar : {false, true}) {
        avisos_->preguntas.clear();
        avisos_->responder(false);
        const MovimientoAnulable m = anulable(LadoMovimiento::Egreso, 5);
        const auto r = eliminar ? elimina(m) : anula(m);
        EXPECT_EQ(desenlace(r), Desenlace::NoConfirmado);
        EXPECT_TRUE(cerrar(r));
        // Nothing more is asked.
        EXPECT_EQ(avisos_->preguntas.size(), 1u);
    }
    EXPECT_EQ(estado_tablas(), antes);
}

TEST_P(AnulacionMovimiento, UnFalloTrasElEncabezadoDejaTodoComoEstaba)
{
    pagos_registrados();
    // The link gives income 8 a second movement to annul or delete, and that is where its failure
    // is brought about. Expense 5 has no link and fails at its instalment instead.
    sql("update enc_cxc set id_mov_be=6 where id_mov=8");
    // Expenses fail at the instalments, after their payroll lines; the
    // income fails at its linked expense's lines, after its header.
    ASSERT_TRUE(rechazar_cambios(c(), "update", "ren_compromiso"));
    const QStringList antes = estado_tablas(false);
    const struct {
        LadoMovimiento lado;
        int id;
        bool eliminar;
    } casos[] = {
        {LadoMovimiento::Egreso, 5, false},
        {LadoMovimiento::Egreso, 5, true},
        {LadoMovimiento::Ingreso, 8, false},
        {LadoMovimiento::Ingreso, 8, true},
    };
    // The rows are not laid again between cases, so each case also relies on the one before having
    // been rolled back whole. A header left annulled by the first would turn the next outcome or
    // its comparison wrong.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.id);
        SCOPED_TRACE(k.eliminar);
        // With ren_cxp under another name, the statements on the linked expense's lines fail. The
        // name must be put back before estado_tablas runs, as that reads the same table.
        if (k.lado == LadoMovimiento::Ingreso)
            sql("alter table ren_cxp rename to ren_cxp_x");
        // The confirmation, and for the income the linked expense.
        avisos_->responder(true);
        if (k.lado == LadoMovimiento::Ingreso)
            avisos_->responder(true);
        const MovimientoAnulable m = anulable(k.lado, k.id);
        const auto r = k.eliminar ? elimina(m) : anula(m);
        EXPECT_EQ(desenlace(r), Desenlace::Fallido);
        EXPECT_FALSE(mensaje(r).isEmpty());
        EXPECT_FALSE(cerrar(r));
        if (k.lado == LadoMovimiento::Ingreso)
            sql("alter table ren_cxp_x rename to ren_cxp");
        EXPECT_EQ(estado_tablas(false), antes);
        EXPECT_EQ(filas("select numero, status from enccompra order by numero"), "100|PAGADO;101|PAGADO");
        EXPECT_EQ(filas("select numero, sta_pago from encventa order by numero"), "200|PAGADO;201|PAGADO");
        // The short state leaves out the audit table, so it is checked here. No entry may claim an
        // annulment or deletion that was undone.
        EXPECT_EQ(filas("select count(*) from trab_auditoria where ta_accion like 'Anul%' or ta_accion like 'Elimin%'"),
                  "0");
    }
}

// An expense's bank charges (id_origen) go with it, checked as it is: an
// accounted one refuses the operation naming it; a reconciled one asks (No:
// nothing written); charges changed by another clerk after the question
// refuse as a conflict. Annulling takes the standing charges, deleting
// every one, each named.
TEST_P(AnulacionMovimiento, SusCargosVanConElYSeCompruebanComoEl)
{
    const QString recargo =
        "Id Movimiento 11 (el recargo por transferencia de alto valor («Monto. del Recargo» de la cuenta) de 4,00)";
    // Expense 10 of 1.000,00; its surcharge 11 of 4,00 and its commission 12, annulled.
    const auto de_nuevo_con_cargos = [this] {
        // Only the expense tables are emptied, as no payroll or document takes part in this test.
        // Charges 11 and 12 point at 10 through id_origen. With 12 already annulled, annulling has
        // one charge to take and deleting has two.
        for (const char* tabla : {"ren_cxp", "enc_cxp"})
            sql(QStringLiteral("delete from ") + QLatin1String(tabla));
        for (const int id : {10, 11, 12})
            egreso(id, "BANCO1", dia_anulacion, "910", id == 10 ? "TR" : "ND", QString(),
                   id == 11   ? "RECARGO TX ALTO VALOR TR 910"
                   : id == 12 ? " 1% COMISIÓN TRF OTROS BANCOS TR 910"
                              : "");
        sql("update enc_cxp set id_origen=10 where id_mov in (11,12)");
        sql("update enc_cxp set status='ANULADO' where id_mov=12");
        linea_egreso(10, "1000");
        linea_egreso(11, "4");
        linea_egreso(12, "0");
    };
    // The condition is put on charge 11 while expense 10 itself is free of it, so the outcome can
    // come only from checking the charges. Deleting is held back by it just as annulling is.
    const struct {
        const char* caso;
        const char* preparar;
        std::vector<bool> respuestas;
        Desenlace desenlace;
        QString anular, eliminar;  // the refusal of each operation
    } casos[] = {
        {"contabilizado",
         "update enc_cxp set nro_asi='20240510-0003' where id_mov=11",
         {},
         Desenlace::Rechazado,
         "No se puede anular un movimiento cuya nota de débito " + recargo + " ya está contabilizada",
         "No se puede eliminar un movimiento cuya nota de débito " + recargo + " ya está contabilizada"},
        {"conciliado y No",
         "update enc_cxp set f_conciliacion='2024-05-20' where id_mov=11",
         {false},
         Desenlace::Desistido,
         "",
         ""},
    };
    for (const auto& k : casos)
        for (const bool eliminar : {false, true}) {
            SCOPED_TRACE(k.caso);
            SCOPED_TRACE(eliminar);
            de_nuevo_con_cargos();
            sql(QString::fromUtf8(k.preparar));
            const QStringList antes = estado_tablas(false);
            const auto r = quita_egreso(10, eliminar, k.respuestas);
            EXPECT_EQ(desenlace(r), k.desenlace);
            EXPECT_EQ(mensaje(r), eliminar ? k.eliminar : k.anular);
            if (!k.respuestas.empty()) {
                EXPECT_EQ(avisos_->preguntas, std::vector<QString>({"Su nota de débito " + recargo +
                                                                    " está conciliada. ¿Desea continuar?"}));
            }
            EXPECT_EQ(estado_tablas(false), antes);
        }

    // Another clerk records a charge on it while the question is open.
    for (const bool eliminar : {false, true}) {
        SCOPED_TRACE(eliminar);
        de_nuevo_con_cargos();
        const QStringList antes = estado_tablas(false);
        PreguntasAnulacion p;
        // The callback runs after the checks and before the write, so a row added in it stands for
        // what another clerk saves while the question is on screen. Charge 13 was not in the
        // question, and the operation must stop instead of taking it along unannounced.
        p.confirmar = [this](const QString&) {
            egreso(13, "BANCO1", dia_anulacion, "910", "ND");
            sql("update enc_cxp set id_origen=10 where id_mov=13");
            return true;
        };
        const MovimientoAnulable m = anulable(LadoMovimiento::Egreso, 10);
        const auto r = eliminar ? eliminar_movimiento(c(), contexto(), m, p) : anular_movimiento(c(), contexto(), m, p);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(mensaje(r),
                  "Otro usuario cambió las notas de débito que lleva el egreso Id Movimiento 10 "
                  "mientras se confirmaba; vuelva a intentarlo");
        // The state before was taken without charge 13, which the callback saved and the refused
        // operation left in place. It has to go before the two states can match.
        sql("delete from enc_cxp where id_mov=13");
        EXPECT_EQ(estado_tablas(false), antes);
    }

    // Annulled, the standing charge goes with it; deleted, every one.
    for (const bool eliminar : {false, true}) {
        SCOPED_TRACE(eliminar);
        de_nuevo_con_cargos();
        const auto r = quita_egreso(10, eliminar, {true});
        ASSERT_EQ(desenlace(r), Desenlace::Hecho) << mensaje(r).toStdString();
        // The clause follows the number of charges. Annulling names 11 alone, in the singular,
        // since 12 was already annulled. Deleting names both, in the plural, and marks 12 as
        // annulled.
        const QString clausula =
            eliminar ? "La eliminación incluye sus notas de débito " + recargo +
                           " y Id Movimiento 12 (la comisión por transferencia a otros bancos («% del Recargo Fijo» "
                           "de la cuenta), anulada)."
                     : "La anulación incluye su nota de débito " + recargo + ".";
        EXPECT_EQ(avisos_->preguntas, std::vector<QString>({(eliminar ? "¿Desea eliminar el egreso Id Movimiento 10? "
                                                                      : "¿Desea anular el egreso Id Movimiento 10? ") +
                                                            clausula}));
        EXPECT_EQ(r->aviso,
                  (eliminar ? "Se eliminó el egreso Id Movimiento 10. " : "Se anuló el egreso Id Movimiento 10. ") +
                      clausula);
        EXPECT_EQ(filas("select id_mov, status from enc_cxp order by id_mov"),
                  eliminar ? "" : "10|ANULADO;11|ANULADO;12|ANULADO");
        // Holds for both operations: after a deletion there are no lines, and after an annulment
        // the 1000 and the 4 are zero along with the commission's own 0.
        EXPECT_EQ(filas("select count(*) from ren_cxp where monto<>0"), "0");
    }
}

// Its tax movement ("TF", id_igtf) goes with it as its charges do: an
// accounted one refuses either operation naming it, a reconciled one asks
// (No: nothing written).
TEST_P(AnulacionMovimiento, SuImpuestoSeCompruebaComoSusCargos)
{
    // The same words serve the refusal and the question, so both must name the tax movement by its
    // id and its amount, 3,00, which comes from its single line.
    const QString impuesto = "egreso del impuesto a las grandes transacciones financieras Id Movimiento 7 (de 3,00)";
    const struct {
        const char* caso;
        const char* preparar;
        std::vector<bool> respuestas;
        Desenlace desenlace;
        QString anular, eliminar;
    } casos[] = {
        {"contabilizado",
         "update enc_cxp set nro_asi='20240510-0004' where id_mov=7",
         {},
         Desenlace::Rechazado,
         "No se puede anular un movimiento cuyo " + impuesto + " ya está contabilizado",
         "No se puede eliminar un movimiento cuyo " + impuesto + " ya está contabilizado"},
        {"conciliado y No",
         "update enc_cxp set f_conciliacion='2024-05-20' where id_mov=7",
         {false},
         Desenlace::Desistido,
         "",
         ""},
    };
    for (const auto& k : casos)
        for (const bool eliminar : {false, true}) {
            SCOPED_TRACE(k.caso);
            SCOPED_TRACE(eliminar);
            de_nuevo();
            sql(QString::fromUtf8(k.preparar));
            const QStringList antes = estado_tablas();
            const auto r = quita_egreso(5, eliminar, k.respuestas);
            EXPECT_EQ(desenlace(r), k.desenlace);
            EXPECT_EQ(mensaje(r), eliminar ? k.eliminar : k.anular);
            if (!k.respuestas.empty()) {
                EXPECT_EQ(avisos_->preguntas,
                          std::vector<QString>({"Su " + impuesto + " está conciliado. ¿Desea continuar?"}));
            }
            EXPECT_EQ(estado_tablas(), antes);
            // Annulling or deleting an expense removes its tax movement, so its row is looked for
            // on its own: after a refusal or a No it must still be there.
            EXPECT_EQ(filas("select count(*) from enc_cxp where id_mov=7"), "1");
        }
}

// An act from the movement window carries what the window read: the
// movement deleted by another clerk (and its id taken by the next payment),
// annulled, accounted or changed since is refused before any question,
// naming what happened, nothing written; a reconciliation since is no
// change.
TEST_P(AnulacionMovimiento, LoQueLaVentanaLeyoSigueGuardadoOSeRechaza)
{
    // Expense 1 paid run 10 of worker 1; run 12 is still to pay.
    const auto pago_1 = [this] {
        // Does not touch the workers, so the one inserted below is enough for every round. The
        // payroll lines and the expense are rebuilt each time, because a case may delete the
        // expense or hand its id to another.
        for (const char* tabla : {"trab_nomina", "ren_cxp", "enc_cxp"})
            sql(QStringLiteral("delete from ") + QLatin1String(tabla));
        egreso(1, "BANCO1", dia_anulacion, "900", "TR");
        // User and time are fixed here so that the row put in its place under the same id differs
        // in both.
        sql("update enc_cxp set usuario='ANA', hr='2024-05-10 09:00:00' where id_mov=1");
        linea_egreso(1, "150");
        llaves_anulacion(false);
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "monto, id_mov, fecha_pago) values (10,1,1,10,'2024-05-01','2024-05-15',150,1,'2024-05-10'),"
            "(12,1,1,10,'2024-05-16','2024-05-31',150,null,null)");
        llaves_anulacion(true);
    };
    llaves_anulacion(false);
    sql("insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, zurdo) "
        "values (1,'Ana','ZAPATA',0,0,0,0)");
    llaves_anulacion(true);
    const QString sin_escribir = QStringLiteral(": no se escribió nada.");
    // In the first case the new expense repeats the id, the number 900, the beneficiary and the
    // total of 150,00; the date, the user and the time are what set it apart. Acting on the id
    // alone would release run 12, which the clerk never opened. Each refusal says what happened,
    // so the texts are compared whole.
    const struct {
        const char* caso;
        std::vector<const char*> otro_usuario;
        QString rechazo;  // empty: done
    } casos[] = {
        {"eliminado y su id tomado por el pago siguiente",
         {"delete from ren_cxp where id_mov=1", "delete from enc_cxp where id_mov=1",
          "update trab_nomina set id_mov=null, fecha_pago=null where id_proceso=10",
          "insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo, usuario, hr) values "
          "(1,'BANCO1','2024-05-31','900','TR','PROVEEDOR UNO',0,'LUIS','2024-05-31 11:00:00')",
          "insert into ren_cxp (id_mov, descripcion, monto) values (1,'PAGO',150)",
          "update trab_nomina set id_mov=1, fecha_pago='2024-05-31' where id_proceso=12"},
         "El egreso Id Movimiento 1 que abrió ya no existe: otro usuario lo eliminó y ese Id Movimiento es ahora el "
         "de otro egreso (del 31/05/2024, beneficiario PROVEEDOR UNO, por 150,00)" +
             sin_escribir},
        {"eliminado",
         {"delete from ren_cxp where id_mov=1", "delete from enc_cxp where id_mov=1"},
         "El egreso Id Movimiento 1 ya no existe: otro usuario lo eliminó después de abrirlo" + sin_escribir},
        {"anulado",
         {"update enc_cxp set status='ANULADO' where id_mov=1", "update ren_cxp set monto=0 where id_mov=1"},
         "El egreso Id Movimiento 1 fue anulado por otro usuario después de abrirlo" + sin_escribir},
        {"contabilizado",
         {"update enc_cxp set nro_asi='20240510-0007' where id_mov=1"},
         "El egreso Id Movimiento 1 se contabilizó después de abrirlo (comprobante contable 20240510-0007) y un "
         "movimiento contabilizado no se modifica" +
             sin_escribir},
        {"sus líneas",
         {"update ren_cxp set monto=160 where id_mov=1"},
         "El egreso Id Movimiento 1 cambió después de abrirlo (otro usuario cambió sus líneas: suman 160,00 en vez "
         "de 150,00)" +
             sin_escribir},
        {"conciliado", {"update enc_cxp set f_conciliacion='2024-05-20' where id_mov=1"}, ""},
    };
    for (const auto& k : casos)
        for (const bool eliminar : {false, true}) {
            SCOPED_TRACE(k.caso);
            SCOPED_TRACE(eliminar);
            pago_1();
            const MovimientoAnulable m = anulable(LadoMovimiento::Egreso, 1);
            // The reading has to come before the other clerk's statements, as it stands for what
            // the window showed. Taken after them, it would match the stored rows and no conflict
            // could be seen.
            const ModeloMovimiento leido = abrir_movimiento_registrado(c(), LadoMovimiento::Egreso, 1);
            ASSERT_TRUE(leido.guardado);
            for (const char* s : k.otro_usuario)
                sql(QString::fromUtf8(s));
            // Taken after the other clerk's changes, not before: the refusal must keep those
            // changes and add nothing to them.
            const QStringList antes = estado_tablas();
            avisos_->preguntas.clear();
            // Done: the reconciliation question and the confirmation.
            if (k.rechazo.isEmpty())
                for (int i = 0; i < 2; ++i)
                    avisos_->responder(true);
            // The last argument carries the stored state as the window read it. For the reconciled
            // case it does not stop the act, which asks its two questions and is carried out.
            const auto r = eliminar ? eliminar_movimiento(c(), contexto(), m, preguntas_ventana(), leido.guardado)
                                    : anular_movimiento(c(), contexto(), m, preguntas_ventana(), leido.guardado);
            if (k.rechazo.isEmpty()) {
                EXPECT_EQ(desenlace(r), Desenlace::Hecho) << mensaje(r).toStdString();
                continue;
            }
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
            EXPECT_EQ(mensaje(r), k.rechazo);
            EXPECT_TRUE(avisos_->preguntas.empty());
            EXPECT_EQ(estado_tablas(), antes);
        }
}

TEST_P(AnulacionMovimiento, SoloUnMovimientoRegistrado)
{
    // 0 is an id no row was given and 99 a plausible one that is missing; the tables hold no
    // movement at all in this test. Both must be refused by name before a question is asked, since
    // there is nothing to confirm.
    for (const qint64 id : {0, 99}) {
        SCOPED_TRACE(id);
        avisos_->preguntas.clear();
        const auto r = anula(anulable(LadoMovimiento::Egreso, id));
        EXPECT_EQ(desenlace(r), Desenlace::Rechazado);
        EXPECT_EQ(mensaje(r), "El movimiento no está registrado");
        EXPECT_TRUE(avisos_->preguntas.empty());
    }
}

// The server connection lost before the annulment, at its reconciliation
// question or at its confirmation: whichever statement meets it (the
// rights' read, a check's, the write's), the clerk reads what he asked for
// on which movement and why, once; never that he has no right.
class AnulacionSinConexion : public AnulacionMovimiento {};
TAZVEL_SOLO_SERVIDOR(AnulacionSinConexion);

TEST_P(AnulacionSinConexion, DiceQueNoSeAnuloNiSeElimino)
{
    enum class Momento { Antes, Conciliacion, Confirmacion };
    const QString perdida =
        QStringLiteral(": se perdió la conexión con el servidor; cierre la empresa y vuelva a entrar");
    pagos_registrados();
    // Being reconciled gives the expense two questions, and with them two moments at which the
    // connection can drop between statements.
    sql("update enc_cxp set f_conciliacion='2024-05-20' where id_mov=5");
    for (const Momento momento : {Momento::Antes, Momento::Conciliacion, Momento::Confirmacion})
        for (const bool eliminar : {false, true}) {
            SCOPED_TRACE(static_cast<int>(momento));
            SCOPED_TRACE(eliminar);
            // The round before ended with the connection lost, so each one opens it again. The
            // rows need no such care: no round manages to write, and the last check confirms the
            // expense is still pending.
            ASSERT_TRUE(c().abrir(base_->parametros())) << c().fallo().mensaje().toStdString();
            if (momento == Momento::Antes)
                perder_conexion();
            PreguntasAnulacion p;
            // The counter belongs to this callback and starts at 0 in each round. Question 1 is
            // the reconciliation and 2 the confirmation. It returns true even after dropping the
            // connection, so the operation goes on and meets the loss at its next statement.
            p.confirmar = [&, preguntas = 0](const QString&) mutable {
                ++preguntas;
                if ((momento == Momento::Conciliacion && preguntas == 1) ||
                    (momento == Momento::Confirmacion && preguntas == 2))
                    perder_conexion();
                return true;
            };
            const MovimientoAnulable m = anulable(LadoMovimiento::Egreso, 5);
            const auto r =
                eliminar ? eliminar_movimiento(c(), contexto(), m, p) : anular_movimiento(c(), contexto(), m, p);
            // Must be Fallido and not Rechazado. When the connection is lost beforehand the
            // failing statement may be the reading of the rights, and an empty answer there must
            // not be taken for a user without them.
            EXPECT_EQ(desenlace(r), Desenlace::Fallido);
            EXPECT_EQ(mensaje(r), (eliminar ? QStringLiteral("No se pudo eliminar el egreso Id Movimiento 5")
                                            : QStringLiteral("No se pudo anular el egreso Id Movimiento 5")) +
                                      perdida);
        }
    ASSERT_TRUE(c().abrir(base_->parametros()));
    EXPECT_EQ(filas("select status from enc_cxp where id_mov=5"), "PENDIENTE");
}

// Two clerks at once on the server, each on his connection, every question
// answered Yes: expense 10 paid worker 1's two payroll lines with its
// surcharge 11 (a charge, id_origen 10) and its tax movement 12 (id_igtf
// 10).
class AnulacionALaVez : public AnulacionMovimiento {
protected:
    // The worker is inserted once because pago_con_cargo does not delete workers; the payroll
    // lines of each round refer to this one.
    void preparar() override
    {
        AnulacionMovimiento::preparar();
        sql("insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, zurdo) "
            "values (1,'Ana','ZAPATA',0,0,0,0)");
    }
    void pago_con_cargo()
    {
        // The audit table is emptied too, unlike in de_nuevo, so that a round can count its own
        // annulments and expect exactly one.
        for (const char* tabla : {"trab_auditoria", "trab_nomina", "ren_cxp", "enc_cxp"})
            sql(QStringLiteral("delete from ") + QLatin1String(tabla));
        egreso(10, "BANCO1", dia_anulacion, "910", "TR");
        egreso(11, "BANCO1", dia_anulacion, "910", "ND", QString(), "RECARGO TX ALTO VALOR TR 910");
        sql("update enc_cxp set id_origen=10 where id_mov=11");
        egreso(12, "BANCO1", dia_anulacion, "910", "TF");
        sql("update enc_cxp set id_igtf=10 where id_mov=12");
        linea_egreso(10, "150");
        linea_egreso(11, "4");
        linea_egreso(12, "3");
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "monto, id_mov, fecha_pago) values (1,1,1,10,'2024-05-01','2024-05-15',100,10,'2024-05-10'),"
            "(1,1,1,14,'2024-05-01','2024-05-15',50,10,'2024-05-10')");
    }
    // Static and given its connection and context, since it runs on another thread and must not
    // use the fixture's own connection. No callback is set for a linked movement because expense
    // 10 has none.
    static Resultado<void> anular_en(Conexion& cx, const Contexto& k)
    {
        PreguntasAnulacion si;
        si.confirmar = [](const QString&) {
            return true;
        };
        const auto r = anular_movimiento(cx, k, anulable(LadoMovimiento::Egreso, 10), si);
        if (!r)
            return r.error();
        // An annulment that ended without being carried out is turned into an error. Success here
        // then means exactly that this clerk annulled the payment, which the comparison of the two
        // results relies on.
        if (r->desenlace != DesenlaceAnulacion::Hecho)
            return Fallo::regla(QStringLiteral("No se confirmó"));
        return {};
    }
    // The accounting of a movement as the suite does it: its row held in
    // its transaction, refused once annulled, then its entry's number.
    static Resultado<void> contabilizar_en(Conexion& cx, qint64 id)
    {
        Transaccion t(cx, ModoTransaccion::Escritura);
        if (!t.iniciada())
            return t.fallo();
        // The lock on the row lasts until the transaction ends. An annulment that writes the same
        // row has to wait for it, or this query waits for the annulment and then reads its result,
        // so the status checked is still true when the entry number is written.
        Consulta q(cx, QStringLiteral("select status from enc_cxp where id_mov=? for update"));
        if (!q.ejecutar({id}))
            return q.fallo();
        // A missing row counts as annulled: an annulment deletes the tax movement instead of
        // marking it, so for id 12 there may be no row to read. Returning here leaves the
        // transaction unconfirmed.
        if (!q.siguiente() || q.texto(0) == QLatin1String("ANULADO"))
            return Fallo::cambio(QStringLiteral("Anulado: no se contabiliza"));
        Consulta w(cx, QStringLiteral("update enc_cxp set nro_asi='20240510-0009' where id_mov=?"));
        if (!w.ejecutar({id}))
            return w.fallo();
        return t.confirmar();
    }
};
TAZVEL_SOLO_SERVIDOR(AnulacionALaVez);

TEST_P(AnulacionALaVez, DosAnulacionesDeUnPagoSoloUnaLoAnula)
{
    const Contexto k = contexto();
    for (int ronda = 0; ronda < 24; ++ronda) {
        SCOPED_TRACE(ronda);
        pago_con_cargo();
        // The second clerk starts 0, 3 or 6 ms late, eight rounds of each. The delays move the
        // point at which the two meet, from both checking at once to one arriving when the other
        // is further on.
        const auto tarde = std::chrono::milliseconds(3 * (ronda % 3));
        const auto [uno, otro] = dos_a_la_vez(
            base_->parametros(), [&k](Conexion& cx) { return anular_en(cx, k); },
            [&k, tarde](Conexion& cx) {
                std::this_thread::sleep_for(tarde);
                return anular_en(cx, k);
            });
        // The two flags must differ: equal values would mean that both annulled the payment or
        // that neither did. The round stops here, as the checks below need a single winner.
        ASSERT_NE(uno.hecho, otro.hecho) << uno.fallo.toStdString() << " / " << otro.fallo.toStdString();
        const QString rechazo = uno.hecho ? otro.fallo : uno.fallo;
        // Which sentence appears depends on when the loser met the annulment: at its first check,
        // or after confirming, when it came to write. Both are right, and the timing decides.
        EXPECT_TRUE(rechazo == "El egreso Id Movimiento 10 ya está anulado" ||
                    rechazo ==
                        "El egreso Id Movimiento 10 ya está anulado: otro usuario lo anuló mientras se "
                        "confirmaba; no se escribió nada")
            << rechazo.toStdString();
        // The payment and its charge are marked and tax movement 12 is deleted, the same result as
        // with a single clerk. A second annulment that got through in part would show in these
        // rows, in the payroll marks or in the audit count.
        EXPECT_EQ(filas("select id_mov, status from enc_cxp order by id_mov"), "10|ANULADO;11|ANULADO");
        EXPECT_EQ(filas("select count(*) from trab_nomina where id_mov is not null"), "0");
        EXPECT_EQ(filas("select count(*) from trab_auditoria where ta_accion like 'Anuló%'"), "1");
    }
}

TEST_P(AnulacionALaVez, AnularContraContabilizarNuncaAmbos)
{
    const Contexto k = contexto();
    for (int ronda = 0; ronda < 24; ++ronda) {
        SCOPED_TRACE(ronda);
        pago_con_cargo();
        // The expense itself, its charge or its tax movement, accounted a
        // little later in some rounds.
        const qint64 cual = 10 + ronda % 3;
        // Delays of 0, 4, 8 and 12 ms turn in fours while the movements turn in threes, so the 24
        // rounds meet each of the twelve combinations twice.
        const auto tarde = std::chrono::milliseconds(4 * (ronda % 4));
        const auto [anula, contabiliza] = dos_a_la_vez(
            base_->parametros(), [&k](Conexion& cx) { return anular_en(cx, k); },
            [cual, tarde](Conexion& cx) {
                std::this_thread::sleep_for(tarde);
                return contabilizar_en(cx, cual);
            });
        ASSERT_NE(anula.hecho, contabiliza.hecho)
            << anula.fallo.toStdString() << " / " << contabiliza.fallo.toStdString();
        if (anula.hecho) {
            // No entry number may be left on an annulled row. Movement 12 is gone, so an
            // accounting of it that came late found nothing to update.
            EXPECT_EQ(filas("select id_mov, status, nro_asi from enc_cxp order by id_mov"),
                      "10|ANULADO|NULL;11|ANULADO|NULL");
        } else {
            // The refusal differs with the movement accounted and with the moment it was noticed,
            // so only the stem shared by the forms of the word is looked for.
            EXPECT_TRUE(anula.fallo.contains("contabiliz")) << anula.fallo.toStdString();
            // When the accounting wins, the annulment must have left nothing halfway: no row
            // marked, the tax movement still there and both payroll lines still paid by expense
            // 10.
            EXPECT_EQ(filas("select count(*) from enc_cxp where status='ANULADO'"), "0");
            EXPECT_EQ(filas("select count(*) from enc_cxp where id_mov=12"), "1");
            EXPECT_EQ(filas("select count(*) from trab_nomina where id_mov=10"), "2");
        }
    }
}
