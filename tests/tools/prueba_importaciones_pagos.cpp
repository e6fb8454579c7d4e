// The payment and advance imports: pending treasury movements, one per row
// of its sign, each in a savepoint of its own, on both kinds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"
#include "support/herramientas.h"
#include "tools/importaciones_pagos.h"

namespace {

// Each test loads semicolon-separated text through the payment or advance importer and reads back
// the treasury tables, a header in enc_cxc or enc_cxp and its line in ren_cxc or ren_cxp. New rows
// are found by position: preparar() keeps the highest id_mov of both header tables, and the tests
// expect the next movements at that mark plus 1, plus 2 and so on. Results come back as text
// joined by bars, so one comparison covers a whole row.
class ImportacionPagos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        // BCO2 is the account the good rows name. The customers' codcli values cover two ways of
        // writing a code: C07 is matched as it stands, while 0315 is also found by a file that
        // says 315.
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BCO2','DOS',0,1)");
        sql("insert into clientes (tipo, codigo, nombre, juridico, fec_ncto, codcli) values "
            "('V','14567890','MARIA PEREZ',0,'2020-01-01','C07'),('J','30123','JUAN',-1,'2020-01-01','0315')");
        // Taken once per test before any import, so a test that imports several times has to count
        // from here or take a mark of its own.
        antes_cxc = mayor("enc_cxc");
        antes_cxp = mayor("enc_cxp");
    }

    // The assertion needs a void function, and on failure it leaves this helper alone: the calling
    // test goes on with its next statement.
    void sql(const QString& texto)
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar()) << q.error().toStdString();
    }
    // An empty table gives 0, so the first movement expected is still the mark plus 1. The table
    // name is set into the text because a name cannot be bound as a value.
    qint64 mayor(const char* tabla)
    {
        return valor_unico(c(), QStringLiteral("select coalesce(max(id_mov),0) from %1").arg(QLatin1String(tabla)))
            .toLongLong();
    }
    // With no row the result is an empty string, so a missing movement fails the comparison
    // instead of reading past the end. A NULL column reads as the word NULL and an empty text as
    // nothing between two bars.
    QString fila(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return filas_texto(c(), texto, valores).value(0);
    }
    // Amounts are compared as decimals, so 1500.75 matches however many zeros the database adds. A
    // value that cannot be read becomes -999999, which no test expects, and so shows up as a
    // failure.
    Decimal importe(const QString& texto, std::initializer_list<QVariant> valores)
    {
        return Decimal::de_valor_sql(valor_unico(c(), texto, valores), 5).value_or(Decimal::literal("-999999"));
    }
    // With con_titulo the first line of the content is taken as headings and not as a row.
    ResultadoImportacion importar(const Importacion& i, const QByteArray& contenido, bool con_titulo = false)
    {
        return cargar_archivo_importacion(c(), i, archivo_de_prueba(carpeta.path(), contenido), con_titulo, false);
    }

    // Holds the files written for the imports and removes them when the fixture is destroyed.
    QTemporaryDir carpeta;
    qint64 antes_cxc = 0;
    qint64 antes_cxp = 0;
    // The header columns both movements are checked by, the other account
    // and voucher columns after them.
    static constexpr const char* columnas =
        "banco, Date_Format(fecha,'%Y-%m-%d'), tipo_mov, nro_mov, banco_mov, concepto, observacion, beneficiario, "
        "tipo_benef, tipo, codcli, codprov, id_trabajador, id_benef, status, usuario, hr is not null";
};

// A row naming an unknown account does not spoil the file: the import still succeeds, row 1 is
// reported as left out and row 2 is stored.
TEST_P(ImportacionPagos, UnaCuentaQueNoExisteSeNombraYLaLineaQuedaFuera)
{
    const ResultadoImportacion r = importar(importacion_pagos(QStringLiteral("ANA"), nullptr),
                                            "FV;310;C07;MARIA PEREZ;02/11/2024;10;BCO9;1.1.03\r\n"
                                            "FV;311;C07;MARIA PEREZ;02/11/2024;10;BCO2;1.1.03\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 1);
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].motivo, "La línea 1: la cuenta bancaria «BCO9» no existe");
    // The top id moves by exactly 1, for the row that names BCO2.
    EXPECT_EQ(mayor("enc_cxc"), antes_cxc + 1);
}

// Five rows give two movements: 310 with 1.500,75 and 314 with 20. Row 3 is reported, and rows 2
// and 4, with 0 and -5, appear neither as stored nor as left out.
TEST_P(ImportacionPagos, PagosSonIngresosPendientes)
{
    // Shared with the import, which writes the last stored movement into it; the test reads it
    // once the load is over.
    auto ultimo = std::make_shared<UltimoMovimiento>();
    const ResultadoImportacion r = importar(importacion_pagos(QStringLiteral("ANA"), ultimo),
                                            "FV;310;C07;MARIA PEREZ;02/11/2024;1.500,75;BCO2;1.1.03\r\n"
                                            "FV;311;C07;MARIA PEREZ;03/11/2024;0;BCO2;1.1.03\r\n"
                                            "FV;312;C99;NADIE;03/11/2024;7;BCO2;1.1.03\r\n"
                                            "FV;313;C07;MARIA PEREZ;03/11/2024;-5;BCO2;1.1.03\r\n"
                                            "ND;314;C07;MARIA PEREZ;15/03/2023;20;BCO2;1.1.04\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // The unknown customer is named once among the lines left out; the
    // rows of amount 0 or below are passed over in silence.
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].numero, 3);
    EXPECT_EQ(r.omitidas[0].motivo, "El cliente C99 no existe");

    const qint64 uno = antes_cxc + 1;
    const qint64 dos = antes_cxc + 2;
    EXPECT_EQ(mayor("enc_cxc"), dos);
    EXPECT_EQ(mayor("enc_cxp"), antes_cxp);
    // The voucher number is the row's date without its slashes, 02/11/2024 giving 02112024. The
    // customer goes in by its type and codigo, V and 14567890, not by the C07 of the file. The
    // time is tested for presence alone, the 1 after ANA, because its value changes with each run.
    EXPECT_EQ(fila(QStringLiteral("select %1, banco_egr, comp_ing from enc_cxc where id_mov=?").arg(columnas), {uno}),
              "BCO2|2024-11-02|TR|02112024|NULL|ABONOS A FACTURAS ANTERIORES|ABONOS A FACTURAS ANTERIORES|"
              "MARIA PEREZ|0|V|14567890|NULL|NULL|NULL|PENDIENTE|ANA|1||NULL");
    // The second movement takes its date and voucher number from its own row, not from the first
    // one or from today.
    EXPECT_EQ(fila("select nro_mov, Date_Format(fecha,'%Y-%m-%d') from enc_cxc where id_mov=?", {dos}),
              "15032023|2023-03-15");
    // Each header has one line, tied by id_mov, and the document type, number and ledger account
    // come from the row: FV, 310 and 1.1.03 for the first.
    EXPECT_EQ(filas_texto(c(),
                          "select id_mov, tipo_doc, numero, descripcion, Date_Format(fecha,'%Y-%m-%d'), cc_mov "
                          "from ren_cxc where id_mov>? order by id_mov",
                          {antes_cxc}),
              QStringList({QStringLiteral("%1|FV|310|ABONOS A FACTURAS ANTERIORES|2024-11-02|1.1.03").arg(uno),
                           QStringLiteral("%1|ND|314|ABONOS A FACTURAS ANTERIORES|2023-03-15|1.1.04").arg(dos)}));
    // In the file the dot groups thousands and the comma starts the decimals, so 1.500,75 is
    // 1500.75.
    EXPECT_EQ(importe("select monto from ren_cxc where id_mov=?", {uno}), Decimal::literal("1500.75"));
    // The last row stored is what counts, here the fifth line of the file.
    EXPECT_EQ(ultimo->id, dos);
    EXPECT_EQ(ultimo->concepto, concepto_abonos);
}

// Advances work with the opposite sign: -45,50 is stored and 10 is passed over in silence. The X
// and abc in the document columns do not refuse the row, since an advance keeps no document.
TEST_P(ImportacionPagos, AnticiposSonEgresosSinDocumento)
{
    const ResultadoImportacion r = importar(importacion_anticipos(QStringLiteral("ANA")),
                                            "Tipo;Num;Cod;Nombre;Fecha;Monto;Banco;Cuenta\r\n"
                                            "X;abc;315;JUAN;05/03/2024;-45,50;BCO2;2.1\r\n"
                                            "X;abc;315;JUAN;05/03/2024;10;BCO2;2.1\r\n"
                                            "X;abc;7;OTRO;05/03/2024;-1;BCO2;2.1\r\n",
                                            true);
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // Code 7 is looked up as 0007, which no customer has.
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].motivo, "El cliente 0007 no existe");
    const qint64 id = antes_cxp + 1;
    // The movement lands among the outgoing ones, and the incoming table must not move.
    EXPECT_EQ(mayor("enc_cxp"), id);
    EXPECT_EQ(mayor("enc_cxc"), antes_cxc);
    // The same columns as for a payment, with banco_ing and comp_egr in place of banco_egr and
    // comp_ing. Code 315 found customer 0315, whose codigo 30123 is what the header keeps.
    EXPECT_EQ(fila(QStringLiteral("select %1, banco_ing, comp_egr from enc_cxp where id_mov=?").arg(columnas), {id}),
              "BCO2|2024-03-05|TR|05032024|NULL|ABONOS A FACTURAS ANTERIORES|ABONOS A FACTURAS ANTERIORES|"
              "JUAN|0|J|30123|NULL|NULL|NULL|PENDIENTE|ANA|1||NULL");
    // min() lets the columns stand beside the count in one row; with a count of 1 it gives that
    // line's own values, and NULL where it has none.
    EXPECT_EQ(fila("select count(*), min(tipo_doc), min(numero), min(cc_mov) from ren_cxp where id_mov=?", {id}),
              "1|NULL|NULL|2.1");
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=?", {id}), Decimal::literal("-45.5"));
}

// Two outcomes are told apart here: a field that cannot be read refuses the whole file, while a
// row whose account does not exist is left out and the rest is stored.
TEST_P(ImportacionPagos, UnCampoQueNoSeLeeNoGuardaNada)
{
    const char* buena = "FV;310;C07;MARIA PEREZ;02/11/2024;10;BCO2;1.1.03\r\n";
    struct Caso {
        const char* nombre;
        const char* linea;
        const char* motivo;
    };
    // One fault per line: a letter O inside the number, a well-formed date that is not in the
    // calendar, an amount in words, and a missing last field.
    const Caso casos[] = {
        {"documento que no es entero", "FV;31O;C07;M;02/11/2024;10;BCO2;1",
         "El número de documento «31O» no es un número entero"},
        {"fecha", "FV;1;C07;M;31/02/2024;10;BCO2;1", "La fecha «31/02/2024» no es una fecha (DD/MM/AAAA)"},
        {"monto", "FV;1;C07;M;02/11/2024;diez;BCO2;1", "El monto «diez» no es un número"},
        {"campos", "FV;1;C07;M;02/11/2024;10;BCO2", "tiene 7 campos; se esperan 8"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const ResultadoImportacion r =
            importar(importacion_pagos(QStringLiteral("ANA")), QByteArray(buena) + k.linea + "\r\n");
        EXPECT_FALSE(r.estado);
        ASSERT_EQ(r.rechazadas.size(), 1u);
        EXPECT_EQ(r.rechazadas[0].numero, 2);
        EXPECT_TRUE(r.rechazadas[0].motivo.contains(QString::fromUtf8(k.motivo)))
            << r.rechazadas[0].motivo.toStdString();
    }
    // Checked after the loop, so it covers the good row of all four refused files.
    EXPECT_EQ(mayor("enc_cxc"), antes_cxc);
    // A row the database refuses (an account that is no bank account under
    // the keys) leaves nothing of its movement.
    const ResultadoImportacion r = importar(importacion_pagos(QStringLiteral("ANA")),
                                            "FV;310;C07;MARIA PEREZ;02/11/2024;10;BCO2;1.1.03\r\n"
                                            "FV;311;C07;MARIA PEREZ;02/11/2024;10;NOHAY;1.1.03\r\n");
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].numero, 2);
    EXPECT_EQ(mayor("enc_cxc"), antes_cxc + 1);
    EXPECT_EQ(fila("select count(*) from ren_cxc where id_mov>?", {antes_cxc}), "1");
}

TEST_P(ImportacionPagos, MontosQueLasColumnasGuardan)
{
    // The movement's line keeps the amount in a double(15,5), money to the
    // cent; an advance is negative, a whole digit less.
    const struct {
        bool anticipo;
        const char* monto;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {false, "9.999.999.999,99", ""},
        {true, "-999.999.999,99", ""},
        {false, "10.000.000.000", "El campo monto admite hasta 9.999.999.999,99"},
        {true, "-1.000.000.000", "El campo monto admite desde -999.999.999,99"},
        {false, "1,005", "El campo monto admite 2 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto);
        const char* tabla = k.anticipo ? "cxp" : "cxc";
        // The mark is taken again on each round, because the cases that are stored raise the
        // highest id for those after them.
        const qint64 antes = mayor(k.anticipo ? "enc_cxp" : "enc_cxc");
        // The same row serves both importers except for its amount, whose sign has to suit the
        // kind or the row would be passed over without a refusal.
        const ResultadoImportacion r = importar(
            k.anticipo ? importacion_anticipos(QStringLiteral("ANA")) : importacion_pagos(QStringLiteral("ANA")),
            QByteArray("FV;310;0315;JUAN;02/11/2024;") + k.monto + ";BCO2;1.1.03\r\n");
        // The first character decides: an empty reason begins with the terminating zero, which is
        // false, and the case goes on to the stored checks.
        if (*k.rechazo) {
            EXPECT_FALSE(r.estado);
            ASSERT_EQ(r.rechazadas.size(), 1u);
            EXPECT_EQ(r.rechazadas[0].numero, 1);
            EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.rechazo));
            EXPECT_EQ(mayor(k.anticipo ? "enc_cxp" : "enc_cxc"), antes);
            continue;
        }
        ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
        // The expected value is read from the very text put in the file, so a digit lost on the
        // way to the column would show.
        EXPECT_EQ(
            importe(QStringLiteral("select monto from ren_%1 where id_mov=?").arg(QLatin1String(tabla)), {antes + 1}),
            Decimal::de_texto(QString::fromUtf8(k.monto)));
    }
}

TAZVEL_AMBOS_TIPOS(ImportacionPagos);

}  // namespace
