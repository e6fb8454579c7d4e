// Counters and next numbers of the treasury, on both kinds.
#include <QSet>
#include <thread>

#include "apoyo_tesoreria.h"
#include "treasury/correlativos.h"

// Checks how a next number is worked out from a counter stored as text, how taking a voucher moves
// that counter on, and how ids and cheque numbers are drawn from the movement tables. The tests
// write the tables directly, call the function, then compare its answer and, where a counter may
// have moved, the stored text read through guardado. The last test runs on the server only: two
// threads save at once on their own connections, and the rows left behind must show no number used
// twice.
class Correlativos : public PruebaTesoreria {
protected:
    QVariant guardado(const QString& contador)
    {
        return valor_unico(c(), QStringLiteral("select %1 from cy_correlativos").arg(contador));
    }
};
TAZVEL_AMBOS_TIPOS(Correlativos);

TEST_P(Correlativos, SiguienteValorYValoresPorOmision)
{
    struct Caso {
        const char* contador;
        QVariant guardado;
        const char* siguiente;
    };
    const QVariant nulo(QMetaType(QMetaType::QString));
    // The stored text's width is kept and grows only when needed: "0000000" gives "0000001", "99"
    // gives "100". A Null counter takes a starting text that depends on its name, and for corefec
    // that is empty.
    const Caso casos[] = {
        {"compegr", "0000000", "0000001"}, {"compegr", "12", "13"},          {"compegr", "99", "100"},
        {"comping", "n/a", "N/A"},         {"comping", "41", "42"},          {"codart", nulo, "000001"},
        {"codpro", nulo, "000000001"},     {"numventa", nulo, "0000000001"}, {"corefec", nulo, ""},
    };
    for (const Caso& k : casos) {
        const QString contador = QString::fromLatin1(k.contador);
        sql(QStringLiteral("update cy_correlativos set %1=?").arg(contador), {k.guardado});
        const auto siguiente = proximo_correlativo(c(), contador);
        ASSERT_TRUE(siguiente) << siguiente.error().mensaje().toStdString();
        EXPECT_EQ(*siguiente, QString::fromLatin1(k.siguiente))
            << k.contador << " " << k.guardado.toString().toStdString();
    }
}

TEST_P(Correlativos, ComprobanteDeDiezDigitosGuardadoSinCeros)
{
    // The voucher handed out is padded to ten digits while the counter is stored bare, so 12
    // returns "0000000013" and leaves "13" for the next call to continue from.
    sql("update cy_correlativos set compegr='12', comping='n/a', corefec=null");
    EXPECT_EQ(tomar_comprobante(c(), "compegr"), QString("0000000013"));
    EXPECT_EQ(guardado("compegr"), QVariant("13"));
    EXPECT_EQ(tomar_comprobante(c(), "compegr"), QString("0000000014"));

    // Not in use: no voucher, the counter left alone.
    EXPECT_EQ(tomar_comprobante(c(), "comping"), QString(""));
    EXPECT_EQ(guardado("comping"), QVariant("n/a"));

    // A Null counter starts at 1.
    EXPECT_EQ(tomar_comprobante(c(), "corefec"), QString("0000000001"));
    EXPECT_EQ(guardado("corefec"), QVariant("1"));
}

TEST_P(Correlativos, GuardarFallaSinRegistroONombreInvalido)
{
    // With the row gone an update matches nothing, which must come back as a failure and not as a
    // silent success.
    sql("delete from cy_correlativos");
    EXPECT_FALSE(actualizar_correlativo(c(), "compegr", "5"));
    EXPECT_FALSE(tomar_comprobante(c(), "compegr"));
    EXPECT_FALSE(actualizar_correlativo(c(), "compegr='1', codart", "5"));
    EXPECT_FALSE(proximo_correlativo(c(), "compegr) from cy_correlativos; --"));
    EXPECT_FALSE(proximo_correlativo(c(), "no_existe"));
}

TEST_P(Correlativos, IdsYCheques)
{
    EXPECT_EQ(proximo_id_cxp(c()), 0);
    EXPECT_EQ(proximo_id_cxc(c()), 0);
    EXPECT_EQ(proximo_cheque(c(), "BANCO1"), 0);

    const QDateTime f(QDate(2024, 7, 31), QTime(10, 0));
    egreso(3, "BANCO1", f, "", "CH", "0000000009");
    egreso(8, "BANCO1", f, "", "CH", "0000000012");
    egreso(5, "BANCO2", f, "", "CH", "0000000040");
    ingreso(11, "BANCO1", f);
    // The highest id in use is returned, not the next free one: ids 3, 8 and 5 give 8 whatever the
    // bank.
    EXPECT_EQ(proximo_id_cxp(c()), 8);
    EXPECT_EQ(proximo_id_cxc(c()), 11);

    sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO1',101,-1),('BANCO1',102,0),"
        "('BANCO1',103,0),('BANCO2',50,0)");
    // The lowest unused number of that account: 101 is used, and 50 belongs to BANCO2.
    EXPECT_EQ(proximo_cheque(c(), "BANCO1"), 102);
    sql("update cb_nro_cheques set usado=-1 where id_cb='BANCO1'");
    EXPECT_EQ(proximo_cheque(c(), "BANCO1"), 0);
}

namespace {
// One clerk's saves: each draws an expense id and an egress voucher inside
// its transaction, writes the movement and commits.
void guardar_egresos(const ParametrosConexion& p, int veces, QStringList* fallos)
{
    Conexion c;
    if (!c.abrir(p)) {
        *fallos << c.fallo().mensaje();
        return;
    }
    for (int i = 0; i < veces; ++i) {
        Transaccion t(c);
        const auto id = proximo_id_cxp(c);
        const auto comprobante = tomar_comprobante(c, "compegr");
        if (!t.iniciada() || !id || !comprobante) {
            *fallos << c.fallo().mensaje();
            continue;
        }
        Consulta q(c, "insert into enc_cxp (id_mov, banco, comp_egr, tipo_mov, anticipo) values (?,'BANCO1',?,'CH',0)");
        // The id drawn is the last one used, hence the + 1.
        if (!q.ejecutar({*id + 1, *comprobante}) || !t.confirmar())
            *fallos << c.fallo().mensaje();
    }
}
}  // namespace

// The desktop file keeps write transactions apart by itself.
class CorrelativosServidor : public Correlativos {};
TAZVEL_SOLO_SERVIDOR(CorrelativosServidor);

TEST_P(CorrelativosServidor, DosCajerosALaVezNuncaElMismoNumero)
{
    constexpr int veces = 25;
    // One list per thread, since both append without a lock; they are read only after the joins.
    QStringList fallos1, fallos2;
    std::thread a(guardar_egresos, base_->parametros(), veces, &fallos1);
    std::thread b(guardar_egresos, base_->parametros(), veces, &fallos2);
    a.join();
    b.join();
    EXPECT_EQ(fallos1 + fallos2, QStringList());

    Consulta q(c(), "select id_mov, comp_egr from enc_cxp");
    ASSERT_TRUE(q.ejecutar());
    QSet<qint64> ids;
    QSet<QString> comprobantes;
    while (q.siguiente()) {
        ids << q.entero(0);
        comprobantes << q.texto(1);
    }
    // A set drops repeats, so 50 distinct values means none of the 2 x 25 saves shared a number or
    // was lost.
    EXPECT_EQ(ids.size(), 2 * veces);
    EXPECT_EQ(comprobantes.size(), 2 * veces);
}
