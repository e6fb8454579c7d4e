// The treasury movement writer, on both kinds.
#include "apoyo_tesoreria.h"
#include "support/textos_prueba.h"
#include "treasury/movimientos.h"

// Each test builds a movement with movimiento_simple(), hands it to escribir_movimiento() and
// reads the tables back in SQL, so what is judged is the stored row or its absence. The accepted
// codes (J 30123, V-12345678, P-001, 15 and 7) must name payees present once preparar() has run.
class EscrituraMovimientos : public PruebaTesoreria {
protected:
    void preparar() override
    {
        // The base's set-up runs first, as pagados() adds to the database it leaves ready.
        PruebaTesoreria::preparar();
        pagados();
    }
    // Gives a movement of two lines that add up to 1184.50 (1234.50 less 50), above 0 so that an
    // expense of it can be recorded. Tests change one part of it and leave the rest valid, so a
    // refusal can only come from that part.
    static MovimientoTesoreria movimiento_simple(LadoMovimiento lado, const Pagado& pagado, const QString& concepto)
    {
        MovimientoTesoreria m;
        m.lado = lado;
        // The order matters: tests reach the concept as encabezado[3] and the payee's name as
        // encabezado[4]. A column put in between would make them change another field.
        m.encabezado = {{"banco", "BANCO1"},
                        {"fecha", QDate(2024, 7, 31)},
                        {"tipo_mov", "TR"},
                        {"concepto", concepto},
                        {"beneficiario", "X"}};
        m.pagado = pagado;
        m.lineas = {{{"descripcion", concepto}, {"monto", 1234.5_d}, {"cc_mov", "1.1.01"}},
                    {{"descripcion", "SEGUNDA"}, {"monto", -50_d}}};
        return m;
    }
};
TAZVEL_AMBOS_TIPOS(EscrituraMovimientos);

TEST_P(EscrituraMovimientos, CadaTipoDePagadoLlenaSusColumnasYNuloLasDemas)
{
    // A code is taken whole or refused naming the box and the form its
    // kind expects: never a client code cut into a letter and what is left;
    // one in its form that names nobody is refused too.
    const QString cliente = QStringLiteral(
        " del campo Beneficiario no es válido: escriba la letra de su tipo, un espacio y su código (por ejemplo "
        "«J 30123»)");
    const QString elegir = QStringLiteral(" Escriba parte de su nombre en la caja y pulse Enter o F4 para elegirlo.");
    const QString nadie = QStringLiteral("El campo Beneficiario no nombra a nadie: no hay ");
    struct Caso {
        int tipo;
        const char* codigo;
        // The six columns joined with a bar, an empty one written NULL, so a value landing in
        // another kind's column shows up too.
        const char* columnas;  // tipo_benef|tipo|codcli|codprov|id_trabajador|id_benef; null: refused
        QString rechazo;
    };
    // Kind 0 splits its code in two: «J 30123» becomes tipo J and codcli 30123, and a hyphen
    // separates as well as a space. Without a separator, «J30123» is refused. The other kinds put
    // the whole code in one column.
    const Caso casos[] = {
        {0, "J 30123", "0|J|30123|NULL|NULL|NULL", {}},
        {0, "V-12345678", "0|V|12345678|NULL|NULL|NULL", {}},
        {1, "P-001", "1|NULL|NULL|P-001|NULL|NULL", {}},
        {2, "15", "2|NULL|NULL|NULL|15|NULL", {}},
        {3, "7", "3|NULL|NULL|NULL|NULL|7", {}},
        {0, "23456789", nullptr, "El código de cliente «23456789»" + cliente},
        {0, "J30123", nullptr, "El código de cliente «J30123»" + cliente},
        {2, "15a", nullptr,
         "El campo Beneficiario lleva el código de un trabajador, un número entero: «15a» no lo es." + elegir},
        {3, "NOMINA QUINCENA 1 DIC", nullptr,
         "El campo Beneficiario lleva el código de un beneficiario de «Otros», un número entero: «NOMINA QUINCENA 1 "
         "DIC» no lo es." +
             elegir},
        {0, "J 99", nullptr, nadie + "ningún cliente de código «J 99»." + elegir},
        {1, "P-999", nullptr, nadie + "ningún proveedor de código «P-999»." + elegir},
        {2, "16", nullptr, nadie + "ningún trabajador de código «16»." + elegir},
        {3, "1", nullptr, nadie + "ningún beneficiario de «Otros» de código «1»." + elegir},
    };
    // Both the id expected next and the number of headers there should be. Five cases are stored,
    // so it ends at 5 and stays there through the refusals.
    qint64 esperado = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        const auto id = escribir_movimiento(c(), movimiento_simple(LadoMovimiento::Egreso, {k.tipo, k.codigo}, "PAGO"));
        if (!k.columnas) {
            ASSERT_FALSE(id);
            EXPECT_EQ(id.error().mensaje(), k.rechazo);
            // A refusal must leave no header behind: the count is still that of the movements
            // stored so far.
            EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), QString::number(esperado));
            continue;
        }
        ASSERT_TRUE(id) << id.error().mensaje().toStdString();
        // Ids start at 1 in the empty table and go up by one, so the first stored case gets 1 and
        // the fifth gets 5.
        EXPECT_EQ(*id, ++esperado);
        EXPECT_EQ(fila_texto("select tipo_benef, tipo, codcli, codprov, id_trabajador, id_benef from enc_cxp "
                             "where id_mov=?",
                             {*id}),
                  QString(k.columnas));
    }
}

TEST_P(EscrituraMovimientos, ColumnasNoDadasTomanElPorOmisionYLosTextosQuedanComoSeEscriben)
{
    // A quote, a semicolon and a comment mark would each break a statement that had the text
    // pasted into it. Reading the same text back shows it travelled as a value.
    const QString concepto = "PAGO A D'ANGELO; --";
    const auto id = escribir_movimiento(c(), movimiento_simple(LadoMovimiento::Egreso, {3, "7"}, concepto));
    ASSERT_TRUE(id) << id.error().mensaje().toStdString();
    // The movement gives neither status nor anticipo; PENDIENTE and 0 come from the writer or the
    // table.
    EXPECT_EQ(fila_texto("select status, concepto, anticipo, banco, tipo_mov from enc_cxp where id_mov=?", {*id}),
              "PENDIENTE|" + concepto + "|0|BANCO1|TR");
    // The hour changes with each run, so the test asks only that there is one, though the header
    // never gave it.
    EXPECT_FALSE(fila_texto("select hr from enc_cxp where id_mov=? and hr is not null", {*id}).isEmpty());
    EXPECT_EQ(importe("select sum(monto) from ren_cxp where id_mov=?", {*id}), 1184.5_d);
    // The second line has no cc_mov, so exactly one line matches the account, and it carries the
    // concept as its description.
    EXPECT_EQ(fila_texto("select count(*), min(descripcion) from ren_cxp where id_mov=? and cc_mov='1.1.01'", {*id}),
              "1|" + concepto);

    // An income goes to its own tables, numbered on its own.
    sql("insert into enc_cxc (id_mov, banco, anticipo) values (41,'BANCO1',0)");
    // The row with id 41 is put in by hand so that the two counters differ: the next income must
    // be 42, while the expense table has only reached 1.
    const auto ingreso = escribir_movimiento(c(), movimiento_simple(LadoMovimiento::Ingreso, {1, "P-001"}, "COBRO"));
    ASSERT_TRUE(ingreso) << ingreso.error().mensaje().toStdString();
    EXPECT_EQ(*ingreso, 42);
    // The join counts the lines hanging from the new header: both must carry its id in ren_cxc.
    EXPECT_EQ(fila_texto("select h.codprov, count(*) from enc_cxc h join ren_cxc r on r.id_mov=h.id_mov "
                         "where h.id_mov=42 group by h.codprov"),
              "P-001|2");
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp where id_mov=42"), "0");
}

TEST_P(EscrituraMovimientos, NombreDeColumnaNoValidoNoEscribeNada)
{
    MovimientoTesoreria m = movimiento_simple(LadoMovimiento::Egreso, {3, "7"}, "PAGO");
    // A column name can't be bound as a parameter the way a value can; it becomes part of the
    // statement's text. One that is not a plain name must therefore stop the whole movement, valid
    // columns included.
    m.encabezado.push_back({"concepto) values (1); --", "x"});
    EXPECT_FALSE(escribir_movimiento(c(), m));
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "0");
}

TEST_P(EscrituraMovimientos, CadaTextoSeRevisaContraSuColumnaAntesDeEscribir)
{
    // The payee's name, the concept and a line's description, each through
    // the writer; the other texts stay plain.
    struct Campo {
        const char* campo;
        // The most characters the column takes, which probar_textos() needs to choose its texts
        // around the limit.
        int ancho;
        // Reads back the row written last, found by its highest id, as the helper writes several
        // in a row.
        const char* lectura;
        // Puts the text under test in its place in the movement; it relies on the order
        // movimiento_simple() gives to columns and lines.
        void (*poner)(MovimientoTesoreria&, const QString&);
    } campos[] = {
        {"Beneficiario", 150, "select beneficiario from enc_cxp where id_mov=(select max(id_mov) from enc_cxp)",
         [](MovimientoTesoreria& m, const QString& t) {
             m.encabezado[4].second = t;
         }},
        {"Concepto", 255, "select concepto from enc_cxp where id_mov=(select max(id_mov) from enc_cxp)",
         [](MovimientoTesoreria& m, const QString& t) {
             m.encabezado[3].second = t;
         }},
        {"Concepto (línea 2)", 150,
         "select descripcion from ren_cxp where id_registro=(select max(id_registro) from ren_cxp)",
         [](MovimientoTesoreria& m, const QString& t) {
             // The second line is used so that the «línea 2» in the message proves the line's
             // position is counted from 1.
             m.lineas[1][0].second = t;
         }},
    };
    for (const Campo& k : campos) {
        // The helper gets three callbacks: one writes a text, one reads back the last stored, and
        // one counts rows so that it can tell whether a refused text left something.
        probar_textos(
            es_servidor(), QString::fromUtf8(k.campo), k.ancho,
            [&](const QString& texto) {
                // Built afresh for each text, so nothing of the previous one remains.
                MovimientoTesoreria m = movimiento_simple(LadoMovimiento::Egreso, {3, "7"}, "PAGO");
                k.poner(m, texto);
                return escribir_movimiento(c(), m);
            },
            [&] { return valor_unico(c(), QString::fromLatin1(k.lectura)).toString(); },
            [&] {
                // Headers and lines are added together, so a header left without its lines would
                // be noticed as well.
                return valor_unico(c(), "select (select count(*) from enc_cxp)+(select count(*) from ren_cxp)")
                    .toLongLong();
            });
    }
}

TEST_P(EscrituraMovimientos, CadaMontoSeRevisaContraSuColumnaAntesDeEscribir)
{
    // A line's amount (typed or worked out) is stored as given and reads
    // back equal, or the movement is refused naming the line and the
    // largest amount its column takes; lines take negatives. It is money:
    // beyond the cent it is refused, whoever hands it over, never stored
    // to be summed and paid rounded.
    const struct {
        // The limits are not symmetrical: the largest amount has ten whole digits and the lowest
        // nine. 9999999999.99999 is refused for its decimals, not rounded up to an amount beyond
        // the limit.
        Decimal monto;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {9999999999.99_d, ""},
        {-999999999.99_d, ""},
        {10000000000_d, "El campo Monto (línea 2) admite hasta 9.999.999.999,99"},
        {-1000000000_d, "El campo Monto (línea 2) admite desde -999.999.999,99"},
        {0.005_d, "El campo Monto (línea 2) admite 2 decimales"},
        {-99.995_d, "El campo Monto (línea 2) admite 2 decimales"},
        {9999999999.99999_d, "El campo Monto (línea 2) admite 2 decimales"},
    };
    // Counts the four tables at once, so a refused income that left a row among the expenses would
    // be caught too.
    const auto escritas = [this] {
        return valor_unico(c(),
                           "select (select count(*) from enc_cxp)+(select count(*) from ren_cxp)+"
                           "(select count(*) from enc_cxc)+(select count(*) from ren_cxc)")
            .toLongLong();
    };
    for (const LadoMovimiento lado : {LadoMovimiento::Egreso, LadoMovimiento::Ingreso}) {
        const QString lineas = lado == LadoMovimiento::Egreso ? "ren_cxp" : "ren_cxc";
        for (const auto& k : casos) {
            SCOPED_TRACE(lineas.toStdString() + " " + k.monto.texto_sql().toStdString());
            MovimientoTesoreria m = movimiento_simple(lado, {3, "7"}, "PAGO");
            // With the first line at 1234.50, an amount of -999999999.99 would make the total
            // negative and the expense would be refused for that. Raising the first line to
            // 9999999999.99 leaves 9000000000.00, so only the column's limits are judged.
            m.lineas[1][1].second = k.monto;
            // An expense pays more than 0 whatever its second line takes off.
            if (k.monto < 0)
                m.lineas[0][1].second = 9999999999.99_d;
            // Taken anew for each case, because the accepted ones add rows.
            const qint64 antes = escritas();
            const auto id = escribir_movimiento(c(), m);
            if (*k.rechazo) {
                ASSERT_FALSE(id);
                EXPECT_EQ(id.error().mensaje(), QString::fromUtf8(k.rechazo));
                EXPECT_EQ(escritas(), antes);
                continue;
            }
            ASSERT_TRUE(id) << id.error().mensaje().toStdString();
            // The amount is found by the description of the second line, the one that was changed,
            // within this movement alone.
            EXPECT_EQ(importe("select monto from " + lineas + " where id_mov=? and descripcion='SEGUNDA'", {*id}),
                      k.monto);
        }
    }
    // The lines of a movement there is (an update's), an amount handed over
    // as text as well.
    const auto id = escribir_movimiento(c(), movimiento_simple(LadoMovimiento::Egreso, {3, "7"}, "PAGO"));
    ASSERT_TRUE(id) << id.error().mensaje().toStdString();
    // Called directly, without the header's writer, so the check must also be made here. Lines are
    // numbered within the call: this one is «línea 1» although the movement already has two.
    const auto r = escribir_lineas(c(), LadoMovimiento::Egreso, *id,
                                   {{{"descripcion", "TERCERA"}, {"monto", QStringLiteral("100.005")}}});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "El campo Monto (línea 1) admite 2 decimales");
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp where descripcion='TERCERA'"), "0");
}
