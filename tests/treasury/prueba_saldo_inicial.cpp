// Opening balances: the checks of a typed row, the save of the list as
// movements in one transaction, and the import of client balances from a
// file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "apoyo_ventanas_cuenta.h"
#include "bd/textos.h"
#include "treasury/saldo_inicial.h"

namespace {

// Fixture for the saves and the import. Rows are built by fila, stored headers are read back as
// one "|"-joined text by cabecera, and movimientos tells whether a refused operation left anything
// behind.
class SaldoInicial : public PruebaVentanasCuenta {
protected:
    // The payees the rows name.
    void preparar() override
    {
        // The base preparation runs first and the payees are added on top of it. The first
        // argument of pagado uses the same numbers as clasificacion: 0, 1 and 3 give a payee for
        // each class the saved rows name.
        PruebaVentanasCuenta::preparar();
        pagado(0, "V 7654321", "CLIENTE");
        pagado(1, "P01", "PROVEEDOR");
        pagado(3, "15", "PEDRO");
    }
    static FilaSaldoInicial fila(const char* fp, const char* numero, QDate fecha, int clase, const char* codigo,
                                 const char* monto, const char* concepto, bool saldo)
    {
        // The texts go through fromUtf8 so accents such as the one in "tránsito" survive, and the
        // amount stays as typed because parsing it is part of what is tested. The flag saldo picks
        // the side of the movement: true is stored in enc_cxc with a reconciliation date, false in
        // enc_cxp without one.
        FilaSaldoInicial f;
        f.forma_pago = QString::fromUtf8(fp);
        f.numero = QString::fromUtf8(numero);
        f.fecha = fecha;
        f.clasificacion = clase;
        f.codigo = QString::fromUtf8(codigo);
        // Built from f.codigo, so the code must be assigned first; "P01" gives "NOMBRE P01", the
        // name the header checks expect.
        f.beneficiario = QStringLiteral("NOMBRE ") + f.codigo;
        f.monto = QString::fromUtf8(monto);
        f.concepto = QString::fromUtf8(concepto);
        f.saldo_inicial = saldo;
        return f;
    }
    // The header's columns of a movement, dates as "YYYY-MM-DD".
    QString cabecera(const char* tabla, qint64 id, const char* columnas)
    {
        // Table and column names cannot be bound as parameters, so they are spliced into the text
        // and only the id is bound. Both go in a single arg call, which replaces the markers in
        // one pass and does not rescan the '%' signs of Date_Format inside columnas.
        return fila_texto(
            QStringLiteral("select %1 from %2 where id_mov=?").arg(QLatin1String(columnas), QLatin1String(tabla)),
            {id});
    }
    // The header's columns the two roads write.
    static constexpr const char* columnas_saldo =
        "banco, Date_Format(fecha,'%Y-%m-%d'), Date_Format(f_conciliacion,'%Y-%m-%d'), tipo_mov, nro_mov, concepto, "
        "beneficiario, tipo_benef, tipo, codcli, codprov, id_trabajador, id_benef, nro_asi, status, usuario";
    // Counts the headers of both tables through the shared connection. A refused save or import
    // must leave it at 0 when the test seeded no movement of its own.
    qint64 movimientos() { return cuantas("select (select count(*) from enc_cxc) + (select count(*) from enc_cxp)"); }
    QString importar(const QByteArray& contenido, bool con_titulo)
    {
        // The content is written as raw bytes, so the test controls its encoding and line ends.
        // Success comes back as "OK n" and failure as the message, which lets one string
        // comparison cover both outcomes.
        const QString ruta = archivo_de_prueba(carpeta.path(), contenido);
        const Resultado<int> r = importar_saldos_iniciales(c(), contexto(usuario), "BANCO1", ruta, con_titulo);
        return r ? QStringLiteral("OK %1").arg(*r) : r.error().mensaje();
    }
    // Deleted with its files when the fixture is destroyed, and googletest builds a new fixture
    // for each test, so an imported file does not outlive its test.
    QTemporaryDir carpeta;
    // The user the window names, as the seeded session has him.
    const QString usuario = QStringLiteral("ANA");
};
TAZVEL_AMBOS_TIPOS(SaldoInicial);

TEST(FilaSaldoInicial, ChequeosDeMasEnSuOrden)
{
    FilaSaldoInicial f;
    // Cleared explicitly so the amount check fires whatever a default row holds.
    f.monto.clear();
    // Index i pairs a complaint with the step of completar that cures it, so both arrays must keep
    // the same order and length.
    const char* esperados[] = {"Debe seleccionar una Forma de Pago", "Debe especificar el número de movimiento",
                               "Debe especificar una fecha",         "Debe seleccionar una clasificación",
                               "Debe especificar un beneficiario",   "Debe seleccionar un monto",
                               "Debe especificar un concepto"};
    const std::function<void(FilaSaldoInicial&)> completar[] = {
        [](FilaSaldoInicial& x) { x.forma_pago = "EF"; },
        [](FilaSaldoInicial& x) { x.numero = " "; },  // a blank passes
        [](FilaSaldoInicial& x) { x.fecha = QDate(2024, 1, 2); },
        [](FilaSaldoInicial& x) { x.clasificacion = 3; },
        [](FilaSaldoInicial& x) { x.codigo = "15"; },
        [](FilaSaldoInicial& x) { x.monto = "1.500,5"; },
        [](FilaSaldoInicial& x) { x.concepto = "apertura"; },
    };
    // On pass i the first i fields are filled and the rest are still missing, so getting message i
    // proves that check i runs before the later ones. On pass 2, for example, the date is reported
    // although classification, payee, amount and concept are missing too.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(verificar_fila_saldo_inicial(f), QString::fromUtf8(esperados[i]));
        completar[i](f);
    }
    // An empty text means the row is accepted.
    EXPECT_EQ(verificar_fila_saldo_inicial(f), "");
    // An amount is read as typed and kept to the cent, the field named.
    for (const auto& [monto, rechazo] : {std::pair{"abc", "El campo Monto «abc» no es un número válido"},
                                         {"0.004", "El campo Monto admite 2 decimales"},
                                         {"1,005", "El campo Monto admite 2 decimales"}}) {
        // The other fields stay complete, so the amount is the sole possible reason for refusal.
        // In "0.004" the point is taken as a decimal mark, giving three decimals, while in
        // "1.500,5" above it groups thousands.
        f.monto = QString::fromLatin1(monto);
        EXPECT_EQ(verificar_fila_saldo_inicial(f), QString::fromUtf8(rechazo)) << monto;
    }
}

TEST(FilaSaldoInicial, NumeroDeMovimientoImportado)
{
    // The number is day, month and two-digit year, followed by the day of the year without
    // padding. 5 March 2024 gives 05, 03, 24 and 31+29+5=65; 31 December 2023 ends in 365 and 1
    // January in 1, so the length varies from seven to nine digits.
    EXPECT_EQ(numero_movimiento_importado(QDate(2024, 3, 5)), "05032465");
    EXPECT_EQ(numero_movimiento_importado(QDate(2023, 12, 31)), "311223365");
    EXPECT_EQ(numero_movimiento_importado(QDate(2024, 1, 1)), "0101241");
}

TEST_P(SaldoInicial, GuardaIngresosYEgresosConSuLinea)
{
    // Seeds one movement on each side with different ids, so the expected new ids are known:
    // incomes go on from 41 and expenses from 76, each table with its own sequence.
    ingreso(40, "BANCO1", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    egreso(75, "BANCO1", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    // The first two rows carry the opening balance flag and become incomes 41 and 42; the third
    // does not and becomes expense 76.
    const std::vector<FilaSaldoInicial> filas = {
        fila("EF", "D1", QDate(2024, 1, 10), 0, "V 7654321", "1500,5", "apertura banco", true),
        fila("DP", "D2", QDate(2024, 1, 11), 3, "15", "20", "otro saldo", true),
        fila("CH", "C9", QDate(2024, 1, 12), 1, "P01", "1.000,25", "cheque en tránsito", false),
    };
    const Resultado<int> r = guardar_saldos_iniciales(c(), contexto(usuario), "BANCO1", filas);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(*r, 3);
    EXPECT_TRUE(avisos_->preguntas.empty());

    // The concept is stored in capitals, and the code "V 7654321" is split into tipo V and codcli
    // 7654321. Only the column of the row's own payee class is filled. The reconciliation date
    // repeats the movement date.
    EXPECT_EQ(cabecera("enc_cxc", 41, columnas_saldo),
              "BANCO1|2024-01-10|2024-01-10|EF|D1|APERTURA BANCO|NOMBRE V 7654321|0|V|7654321|NULL|NULL|NULL|"
              "*Saldo Inicial*|PENDIENTE|ANA");
    // Class 3 stores its code in id_benef and leaves tipo, codcli and codprov null.
    EXPECT_EQ(cabecera("enc_cxc", 42, columnas_saldo),
              "BANCO1|2024-01-11|2024-01-11|DP|D2|OTRO SALDO|NOMBRE 15|3|NULL|NULL|NULL|NULL|15|*Saldo Inicial*|"
              "PENDIENTE|ANA");
    // The cheque is still in transit, so its reconciliation date is NULL; class 1 stores its code
    // in codprov.
    EXPECT_EQ(cabecera("enc_cxp", 76, columnas_saldo),
              "BANCO1|2024-01-12|NULL|CH|C9|CHEQUE EN TRÁNSITO|NOMBRE P01|1|NULL|NULL|P01|NULL|NULL|"
              "*Saldo Inicial*|PENDIENTE|ANA");
    // The time column is checked only for being filled, since its value would depend on when the
    // test runs.
    EXPECT_EQ(cuantas("select count(*) from enc_cxc where id_mov in (41,42) and hr is not null"), 2);
    EXPECT_EQ(cuantas("select count(*) from enc_cxp where id_mov=76 and hr is not null"), 1);
    // One line is written for each header.
    EXPECT_EQ(cuantas("select count(*) from ren_cxc where id_mov in (41,42)"), 2);
    EXPECT_EQ(cuantas("select count(*) from ren_cxp where id_mov=76"), 1);
    // The typed "1500,5" and "1.000,25" must come back as exact decimals, with the point read as a
    // thousands mark and the comma as the decimal one.
    EXPECT_EQ(importe("select monto from ren_cxc where id_mov=41"), Decimal::literal("1500.5"));
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=76"), Decimal::literal("1000.25"));
    EXPECT_EQ(fila_texto("select descripcion, Date_Format(fecha,'%Y-%m-%d') from ren_cxp where id_mov=76"),
              "CHEQUE EN TRÁNSITO|2024-01-12");
}

TEST_P(SaldoInicial, OtraEmpresaGuardaEnLaSuya)
{
    // A second company in the same state, open on a connection of its own
    // while the shared one stays on the first, and a user other than the
    // session's; what it writes is undone.
    QString motivo;
    // Borrows a second database of the same kind and initial state; motivo receives the reason if
    // none can be lent.
    const auto segunda = BaseDePrueba::prestar(GetParam(), &motivo, estado_inicial());
    ASSERT_TRUE(segunda) << motivo.toStdString();
    Conexion otra;
    ASSERT_TRUE(otra.abrir(segunda->parametros())) << otra.fallo().mensaje().toStdString();
    // Opened before the inserts and the save, so the single rollback at the end takes all of them
    // back.
    ASSERT_TRUE(otra.iniciar_transaccion());
    // The row saved below names account BANCO9 and payee 15, so both are added to this company
    // first.
    ASSERT_TRUE(ejecutar_sql(otra,
                             "insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) "
                             "values ('BANCO9','NUEVE',0,1)"));
    ASSERT_TRUE(ejecutar_sql(otra, "insert into beneficiarios (benef_id, benef_descrip) values (15,'PEDRO')"));
    const std::vector<FilaSaldoInicial> una = {fila("EF", "D1", QDate(2024, 1, 10), 3, "15", "20", "x", true)};

    const Resultado<int> r = guardar_saldos_iniciales(otra, contexto(QStringLiteral("LUIS")), "BANCO9", una);
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // Read through the same connection, because the rows are not committed at this point. LUIS in
    // usuario shows that the user comes from the context passed in.
    EXPECT_EQ(valor_unico(otra, "select count(*) from enc_cxc where banco='BANCO9' and usuario='LUIS'").toInt(), 1);
    // Counted on the shared connection: the save used the one it was handed and wrote nothing to
    // the first company.
    EXPECT_EQ(movimientos(), 0);
    // The first company has no such account.
    EXPECT_EQ(guardar_saldos_iniciales(c(), contexto(usuario), "BANCO9", una).error().mensaje(),
              "No se encontró la cuenta bancaria BANCO9");
    // The rollback comes before closing and handing the database back, so it returns without the
    // rows written here.
    otra.deshacer_transaccion();
    otra.cerrar();
    (void)segunda->devolver(true);
}

TEST_P(SaldoInicial, UnaFilaQueFallaNoGuardaNinguna)
{
    struct Caso {
        const char* nombre;
        FilaSaldoInicial mala;
    };
    // One bad amount, then two codes that are not whole numbers under classes 3 and 2.
    const Caso casos[] = {
        {"monto", fila("EF", "2", QDate(2024, 1, 2), 1, "P01", "abc", "x", false)},
        {"código de otro beneficiario", fila("EF", "2", QDate(2024, 1, 2), 3, "abc", "5", "x", false)},
        {"código de trabajador", fila("EF", "2", QDate(2024, 1, 2), 2, "12b", "5", "x", true)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The valid row goes first, so a save that kept rows one by one would leave a movement
        // behind.
        const Resultado<int> r =
            guardar_saldos_iniciales(c(), contexto(usuario), "BANCO1",
                                     {fila("EF", "1", QDate(2024, 1, 2), 1, "P01", "5", "x", true), caso.mala});
        ASSERT_FALSE(r.ok());
        EXPECT_FALSE(r.error().mensaje().isEmpty());
    }
    // Checked once after the three attempts: a single surviving row from one of them would make it
    // fail.
    EXPECT_EQ(movimientos(), 0);
}

TEST_P(SaldoInicial, MontosQueSuColumnaGuarda)
{
    // A typed row or a line of the file whose amount is beyond the cent or
    // its column refuses the whole save or file, naming the row or line and
    // the limit, never in a driver's words ("0.004" is no «No coinciden los
    // tipos»); the largest is stored and reads back equal.
    const struct {
        const char* monto;    // as typed; the file writes it the same
        const char* rechazo;  // empty: stored
    } casos[] = {
        {"10.000.000.000", "admite hasta 9.999.999.999,99"},
        {"1,000001", "admite 2 decimales"},
        {"0.004", "admite 2 decimales"},
        {"0,004", "admite 2 decimales"},
        {"9.999.999.999,99999", "admite 2 decimales"},
        {"9.999.999.999,99", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto);
        // The first row is valid, so the message must name row 2, counted from 1.
        const Resultado<int> r =
            guardar_saldos_iniciales(c(), contexto(usuario), "BANCO1",
                                     {fila("EF", "1", QDate(2024, 1, 2), 1, "P01", "5", "x", true),
                                      fila("CH", "2", QDate(2024, 1, 2), 1, "P01", k.monto, "x", false)});
        const QString linea = QStringLiteral("V;1;A;%1;01/01/2024\n").arg(QString::fromUtf8(k.monto));
        const QString importado = importar(QStringLiteral("V;1;A;5;01/01/2024\n").toUtf8() + linea.toUtf8(), false);
        // Tests the first character: an empty text starts with the terminator and marks the case
        // that is stored.
        if (*k.rechazo) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), QStringLiteral("El campo Monto (fila 2) ") + QString::fromUtf8(k.rechazo));
            // The import calls the field Valor where the typed row says Monto, and it quotes the
            // offending line without its line end, hence trimmed.
            EXPECT_EQ(importado,
                      QStringLiteral("No se importó ninguna línea del archivo.\nLínea 2 %1: El campo Valor %2")
                          .arg(citar(linea.trimmed()), QString::fromUtf8(k.rechazo)));
            EXPECT_EQ(movimientos(), 0);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        EXPECT_EQ(importado, "OK 2");
        // The typed row has no opening balance flag and lands in enc_cxp, while the positive
        // amount of the file lands in enc_cxc. The highest id picks the second row of each
        // operation, not the valid row of 5 before it.
        EXPECT_EQ(importe("select monto from ren_cxp where id_mov=(select max(id_mov) from ren_cxp)"), 9999999999.99_d);
        EXPECT_EQ(importe("select monto from ren_cxc where id_mov=(select max(id_mov) from ren_cxc)"), 9999999999.99_d);
    }
}

TEST_P(SaldoInicial, GuardarRechazado)
{
    const std::vector<FilaSaldoInicial> una = {fila("EF", "1", QDate(2024, 1, 2), 1, "P01", "5", "x", true)};
    // An empty list is refused rather than reported as a save of zero rows.
    EXPECT_EQ(guardar_saldos_iniciales(c(), contexto(usuario), "BANCO1", {}).error().mensaje(),
              "No hay registros que procesar");
    EXPECT_EQ(guardar_saldos_iniciales(c(), contexto(usuario), "NOHAY", una).error().mensaje(),
              "No se encontró la cuenta bancaria NOHAY");
    // With an empty code the message ends in the space that precedes the code.
    EXPECT_EQ(guardar_saldos_iniciales(c(), contexto(usuario), "", una).error().mensaje(),
              "No se encontró la cuenta bancaria ");
    // The separate check gives the same refusals as the save and writes nothing, which the count
    // at the end confirms.
    EXPECT_EQ(verificar_saldos_iniciales(c(), contexto(), "NOHAY", una).error().mensaje(),
              "No se encontró la cuenta bancaria NOHAY");
    EXPECT_TRUE(verificar_saldos_iniciales(c(), contexto(), "BANCO1", una).ok());
    // The account exists and the row is valid, so from here the refusal can come only from the
    // rights.
    derechos_cuenta(-1, -1, -1);
    EXPECT_EQ(guardar_saldos_iniciales(c(), contexto(usuario), "BANCO1", una).error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(verificar_saldos_iniciales(c(), contexto(), "BANCO1", una).error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(rechazo_lista_saldo_inicial(c(), contexto(), false).error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(rechazo_lista_saldo_inicial(c(), contexto(), true).error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    // With the three values at -1 both flags were refused; with this mix the same user gets
    // opposite answers depending on the flag.
    derechos_cuenta(0, 0, -1);
    EXPECT_FALSE(rechazo_lista_saldo_inicial(c(), contexto(), false));
    EXPECT_TRUE(rechazo_lista_saldo_inicial(c(), contexto(), true));
    EXPECT_EQ(movimientos(), 0);
    EXPECT_TRUE(avisos_->preguntas.empty());
}

TEST_P(SaldoInicial, ImportaSaldosDeClientes)
{
    ingreso(40, "BANCO1", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    egreso(75, "BANCO1", QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    // Windows-1252 text, CR LF, a title line.
    const QByteArray contenido =
        "Tipo;Rif;Nombre;Valor;Fecha\r\n"
        "V;7654321;D'Amico;1.200,5;05/03/2024\r\n"
        "E;8123456;Pe\xf1"
        "a;-150,5;31/12/2023\r\n"
        "V;9000001;Cero;0;01/01/2024\r\n"
        "J;30123;Acme;10;02/01/2024;sobra\r\n";
    // The title is skipped and not counted, and the surplus field does not stop its line.
    EXPECT_EQ(importar(contenido, true), "OK 4");
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_TRUE(avisos_->preguntas.empty());

    // The apostrophe is stored as ´. Unlike in the typed rows, the concept keeps its case and is
    // built from a prefix and the client's name. The number comes from the date, as in
    // numero_movimiento_importado.
    EXPECT_EQ(cabecera("enc_cxc", 41, columnas_saldo),
              "BANCO1|2024-03-05|2024-03-05|EF|05032465|*Saldo Inicial* D´Amico|D´Amico|0|V|7654321|NULL|NULL|NULL|"
              "*Saldo Inicial*|PENDIENTE|ANA");
    // Dates are read day first: 02/01/2024 is 2 January, giving 02, 01, 24 and day 2 of the year.
    EXPECT_EQ(cabecera("enc_cxc", 42, "codcli, nro_mov"), "30123|0201242");
    // A negative amount becomes an expense with no reconciliation date. The ñ shows that the bytes
    // were decoded as Windows-1252.
    EXPECT_EQ(cabecera("enc_cxp", 76, columnas_saldo),
              "BANCO1|2023-12-31|NULL|EF|311223365|*Saldo Inicial* Peña|Peña|0|E|8123456|NULL|NULL|NULL|"
              "*Saldo Inicial*|PENDIENTE|ANA");
    // Zero goes to the expenses as well, leaving the incomes to the amounts above it.
    EXPECT_EQ(cabecera("enc_cxp", 77, "codcli, beneficiario"), "9000001|Cero");
    EXPECT_EQ(fila_texto("select descripcion from ren_cxc where id_mov=41"), "* Saldo inicial * D´Amico");
    EXPECT_EQ(importe("select monto from ren_cxc where id_mov=41"), Decimal::literal("1200.5"));
    // The sign chooses the table and is then dropped: -150,5 is stored as 150.5.
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=76"), Decimal::literal("150.5"));
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=77"), Decimal(0));
    // The seeded income 40 is left out, so the two lines belong to 41 and 42.
    EXPECT_EQ(cuantas("select count(*) from ren_cxc where id_mov>40"), 2);
}

TEST_P(SaldoInicial, ImportacionesQueNoGuardanNada)
{
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        bool con_titulo;
    };
    // Each content has one defect. Without the title flag the heading is parsed as data, and a
    // blank line at the end counts as a line. The second, third and fourth cases start with a
    // valid line, which must not be kept.
    const Caso casos[] = {
        {"título leído como línea", "Tipo;Rif;Nombre;Valor;Fecha\nV;1;A;5;01/01/2024\n", false},
        {"línea en blanco al final", "V;1;A;5;01/01/2024\n\n", false},
        {"valor que no es número", "V;1;A;5;01/01/2024\nV;2;B;x5;01/01/2024\n", false},
        {"fecha que no es fecha", "V;1;A;5;01/01/2024\nV;2;B;5;32/01/2024\n", false},
        {"faltan campos", "V;1;A;5\n", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString r = importar(caso.contenido, caso.con_titulo);
        // Only the opening sentence is compared, since what follows depends on the line at fault.
        EXPECT_TRUE(r.startsWith("No se importó ninguna línea del archivo.")) << r.toStdString();
    }
    EXPECT_EQ(movimientos(), 0);

    // A missing account and a read-only user are refused before the file is read.
    EXPECT_EQ(verificar_importacion_saldos(c(), contexto(), "NOHAY").error().mensaje(),
              "No se encontró la cuenta bancaria NOHAY");
    // The path does not exist, so receiving the account's message instead of one about the file
    // proves the order of the checks.
    EXPECT_EQ(importar_saldos_iniciales(c(), contexto(usuario), "NOHAY", QStringLiteral("/no/se/usa"), false)
                  .error()
                  .mensaje(),
              "No se encontró la cuenta bancaria NOHAY");
    EXPECT_TRUE(verificar_importacion_saldos(c(), contexto(), "BANCO1").ok());
    derechos_cuenta(-1, -1, -1);
    EXPECT_EQ(verificar_importacion_saldos(c(), contexto(), "BANCO1").error().mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    // The same proof for the rights: this time the account exists and only the file is missing.
    EXPECT_EQ(importar_saldos_iniciales(c(), contexto(usuario), "BANCO1", QStringLiteral("/no/se/usa"), false)
                  .error()
                  .mensaje(),
              "No posee los suficientes permisos para realizar esta operación");
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(movimientos(), 0);
}

}  // namespace
