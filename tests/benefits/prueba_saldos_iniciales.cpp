// Opening balances of social benefits: the file read into rows with the
// workers' names, the lines refused by their numbers and values, the load
// into the ledger all or none, one balance alone per worker, never next to
// months of the ledger it already holds.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bd/conexion.h"
#include "benefits/cuadro_garantia.h"
#include "benefits/cuadro_prestaciones.h"
#include "benefits/saldos_iniciales.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "engine/apoyo_tasas.h"
#include "hoja/hoja.h"
#include "engine/apoyo_motor.h"
#include "support/herramientas.h"
#include "support/resultados.h"

namespace {

// Fixture of two workers, 102 and 103, over an empty ledger. A test writes its lines to a file,
// has them read, and hands the rows to the load; it then counts the ledger to see that a refused
// file left nothing behind. The load is also given rows that skipped the reader, built by filas(),
// to prove that it checks them itself.
class SaldosIniciales : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        trabajador(102);
        trabajador(103);
        // Without a where clause this sets one hire date for both workers. The cases on months
        // before it depend on this date: 02/2018 is refused as earlier than 16/03/2018.
        sql("update trabajador set fecha_ing=?", {QDate(2018, 3, 16)});
    }

    QString archivo(const QByteArray& contenido) { return archivo_de_prueba(dir_.path(), contenido); }

    // Counts the rows of every worker, so a right line of 103 stored beside a refused one of 102
    // would show up here.
    int filas_libro() { return valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(); }

    // The file's lines as rows, unchecked, as a caller could hand them to
    // the load.
    static std::vector<SaldoInicialPrestaciones> filas(const QByteArray& contenido)
    {
        std::vector<SaldoInicialPrestaciones> r;
        // Each line needs at least eight fields, with numbers in fields 1 to 6: they are indexed
        // and unwrapped with no check. Files with a heading, a blank line or a short line can go
        // only through the reader.
        for (const QString& linea : separar_lineas(QString::fromUtf8(contenido))) {
            SaldoInicialPrestaciones s;
            const QStringList l = linea.split(QLatin1Char(';'));
            const auto n = [&](int i) {
                return numero_escrito(l[i]).value();
            };
            // Numbered from 1 by position: the first row gets 0 + 1. The numbers must match those
            // of the reader, because tests compare the refusal texts of both word by word.
            s.linea = static_cast<int>(r.size()) + 1;
            s.id_trabajador = l[0].toInt();
            // The same name the refusals of the load quote for the workers of the fixture, such as
            // Nombre102 Apellido102.
            s.trabajador = QStringLiteral("Nombre%1 Apellido%1").arg(s.id_trabajador);
            // The seven texts after the worker's code, kept as typed. Refusals quote them in that
            // form, «-9.000,00» for instance, which the parsed number could not give back.
            s.campos = l.mid(1);
            s.mes = static_cast<int>(n(1).parte_entera());
            s.anio = static_cast<int>(n(2).parte_entera());
            s.dias = static_cast<int>(n(3).parte_entera());
            s.prestaciones = n(4);
            s.anticipos = n(5);
            s.intereses = n(6);
            // Only the exact text -1 marks an opening balance; any other text becomes a plain
            // month of the ledger here, without a complaint.
            s.saldo_inicial = l[7] == QStringLiteral("-1");
            r.push_back(s);
        }
        return r;
    }

    // Holds the files written by archivo() and removes them when the fixture of the test is
    // destroyed.
    QTemporaryDir dir_;
};
TAZVEL_AMBOS_TIPOS(SaldosIniciales);

TEST_P(SaldosIniciales, CargaUnaVezConSusSumas)
{
    // CRLF, then a line of 9 fields ended by CR alone.
    const auto leida = leido(leer_saldos_iniciales(c(), archivo("102;12;2019;90;9000,00;500,00;420,30;-1\r\n"
                                                                "103;1;2020;5;1.100,00;0;1,5;0;sobra\r")));
    ASSERT_TRUE(leida.rechazadas.empty());
    ASSERT_EQ(leida.saldos.size(), 2u);
    const SaldoInicialPrestaciones& s = leida.saldos[0];
    EXPECT_EQ(s.trabajador, QStringLiteral("Nombre102 Apellido102"));
    // The worker's code is not among the fields, and the amounts stay as written, with their
    // decimal comma.
    EXPECT_EQ(s.campos, (QStringList{"12", "2019", "90", "9000,00", "500,00", "420,30", "-1"}));
    EXPECT_EQ(leida.saldos[1].campos.size(), 7);  // the ninth field dropped
    // The load returns how many rows it stored, here one per line.
    EXPECT_EQ(leido(guardar_saldos_iniciales(c(), leida.saldos)), 2);

    // The seventh column is computed by the load: total less advances plus interest. For 102 that
    // is 9000 - 500 + 420.30 = 8920.30, for 103 it is 1100 - 0 + 1.50 = 1101.50. The last column
    // keeps the mark of the opening balance, -1 or 0.
    Consulta q(c(), QStringLiteral("select ti_anio,ti_periodo,ti_dias,ti_prestaciones,ti_prestamo,ti_int_mensual,"
                                   "ti_acum_prestaciones,ti_esi from trab_intereses where ti_id_trabajador=?"));
    for (const auto& [id, esperado] :
         {std::pair{102, QStringList{"2019", "12", "90", "9000", "500", "420.3", "8920.3", "-1"}},
          std::pair{103, QStringList{"2020", "1", "5", "1100", "0", "1.5", "1101.5", "0"}}}) {
        ASSERT_TRUE(q.ejecutar({id}) && q.siguiente()) << id;
        QStringList leidos;
        // Columns 3 to 6 are amounts and pass through Decimal with the five places of the ledger,
        // which prints 420.30 as 420.3; the other columns are compared as integers.
        for (int i = 0; i < 8; ++i)
            leidos << (i >= 3 && i <= 6 ? Decimal::de_valor_sql(q.valor(i), 5).value_or(Decimal()).texto_sql()
                                        : QString::number(q.entero(i)));
        EXPECT_EQ(leidos, esperado) << id;
    }
    // The balance is found again by its mark, and given back as month and year, in that order.
    EXPECT_EQ(leido(saldo_inicial_prestaciones(c(), 102)), (std::pair{12, 2019}));

    // The same rows again: refused by the first, nothing more stored.
    const auto otra = guardar_saldos_iniciales(c(), leida.saldos);
    ASSERT_FALSE(otra);
    EXPECT_EQ(
        otra.error().mensaje(),
        QStringLiteral("La línea 1: el trabajador 102 Nombre102 Apellido102 ya tiene prestaciones en 12/2019; no se "
                       "cargó ningún saldo"));
    // Still the two rows of the first load: the refused one neither added nor replaced any.
    EXPECT_EQ(filas_libro(), 2);
    // An empty list stores nothing and succeeds.
    EXPECT_EQ(leido(guardar_saldos_iniciales(c(), {})), 0);
}

// An opening balance holds what was accrued up to its month: the ledger's
// months before it would count twice, those after it were computed without
// it.
TEST_P(SaldosIniciales, SaldoInicialJuntoAMesesDelLibro)
{
    // Only 102 gets months, so a line of 103 in the same file is right by itself and shows whether
    // a refusal holds back the whole file.
    for (int mes : {10, 11})
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones) "
            "values (102,?,2019,15,1000)",
            {mes});
    // Passes on only the rows the reader accepted. A line refused by the reader would be lost here
    // and the load would return 0, so the cases must be readable files whose fault shows only
    // against the ledger.
    const auto cargar = [&](const QByteArray& linea) {
        return guardar_saldos_iniciales(c(), leido(leer_saldos_iniciales(c(), archivo(linea))).saldos);
    };
    // The order of the cases matters. The second one stores 12/2019 as a plain month, and that is
    // why the third one lists three later months, 10, 11 and 12, while the first one listed two.
    const struct {
        QByteArray linea;
        QString rechazo;  // empty: loaded
    } casos[] = {
        {"103;12;2019;90;1,00;0;0;-1\n102;12;2019;90;9000,00;0;0;-1\n",
         QStringLiteral("La línea 2: el trabajador 102 Nombre102 Apellido102 ya tiene en el libro de prestaciones "
                        "meses anteriores a su saldo inicial de 12/2019 (10/2019, 11/2019). El saldo inicial guarda lo "
                        "acumulado hasta su mes: esos meses se contarían dos veces. Bórrelos del libro, o ponga en el "
                        "archivo como mes del saldo inicial uno anterior a 10/2019 con lo acumulado hasta él; no se "
                        "cargó ningún saldo")},
        {"102;12;2019;15;1000,00;0;0;0\n", {}},  // a month of the ledger, not a balance
        {"102;9;2019;75;7500,00;0;0;-1\n",
         QStringLiteral("La línea 1: el trabajador 102 Nombre102 Apellido102 ya tiene en el libro de prestaciones "
                        "meses posteriores a su saldo inicial de 09/2019 (10/2019, 11/2019, 12/2019), calculados sin "
                        "él. Bórrelos del libro primero y vuelva a calcularlos después de cargar el saldo; no se cargó "
                        "ningún saldo")},
    };
    // Starts at the two months inserted above. A loaded case adds what the load returned; a
    // refused one must leave the count as it was, also in the first case, whose line for 103 was
    // right.
    int filas = 2;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea.toStdString());
        const auto r = cargar(k.linea);
        if (k.rechazo.isEmpty())
            filas += leido(r);
        else
            EXPECT_EQ(rechazo_de(r), k.rechazo);
        EXPECT_EQ(filas_libro(), filas);
    }
    // 2 + 1: one case out of three was loaded.
    EXPECT_EQ(filas, 3);
    // Once the clerk deleted them the balance goes in; a month before it
    // does not.
    sql("delete from trab_intereses where ti_id_trabajador=102");
    EXPECT_EQ(leido(cargar("102;9;2019;75;7500,00;0;0;-1\n")), 1);
    EXPECT_EQ(rechazo_de(cargar("102;8;2019;60;6000,00;0;0;0\n")),
              QStringLiteral("La línea 1: el trabajador 102 Nombre102 Apellido102 tiene en el libro de prestaciones su "
                             "saldo inicial de 09/2019, que guarda lo acumulado hasta su mes: el mes 08/2019 de la "
                             "línea, anterior a él, se contaría dos veces; no se cargó ningún saldo"));
    // The balance of 09/2019 is alone: the line for 08/2019 was refused even though it is a plain
    // month, since the balance already includes it.
    EXPECT_EQ(filas_libro(), 1);
}

// What no balance can hold, and a balance that does not go alone: every
// line named with its field, by the reading and by the load itself, and
// nothing stored (not even the right line of another worker).
TEST_P(SaldosIniciales, ArchivosQueNoSonUnSaldo)
{
    // Fixed and handed to both the reader and the load, so that the current month of the messages
    // is 12/2026 whatever day the test runs.
    const QDate hoy(2026, 12, 16);
    // A right line that goes first in every case. The lines of the case therefore start at number
    // 2, and its absence from the ledger shows that one bad line stops the others.
    const QByteArray otro = "103;11;2026;30;1.000,00;0;0;-1\n";
    const QString junto = QStringLiteral(
        "El campo Saldo Inicial (si=-1, no=0): el trabajador 102 Nombre102 Apellido102 tiene en el archivo, junto a su "
        "saldo inicial, %1. Un trabajador tiene un solo saldo inicial, que guarda lo acumulado hasta su mes, sin meses "
        "del libro antes ni después de él en el mismo archivo");
    // Takes the month and then the reason. The year is written with at least four digits, so year
    // 0 reads 12/0000, and it is refused for being before the hire date, not for its form.
    const QString mes = QStringLiteral("El mes %1 (campos Mes y Año) es %2");
    // The numbers count the lines of the whole file, with the line of 103 as 1. The limits are
    // tried close by: advances of 6.000,01 over a total of 6.000,00 fail by one cent, and 01/2027
    // is the month right after the current one.
    const struct {
        const char* nombre;
        QByteArray lineas;
        std::vector<int> rechazadas;
        QString motivo;  // of the first line refused
    } casos[] = {
        {"dos saldos",
         "102;6;2024;30;3.000,00;0;0;-1\n102;12;2024;60;6.000,00;0;0;-1\n",
         {2, 3},
         junto.arg(QStringLiteral("la línea 3 (saldo inicial de 12/2024)"))},
        {"dos saldos y otra línea mala",
         "102;6;2024;30;3.000,00;0;0;-1\n102;12;2024;60;6.000,00;0;0;-1\n103;13;2024;5;1,00;0;0;0\n",
         {2, 3, 4},
         junto.arg(QStringLiteral("la línea 3 (saldo inicial de 12/2024)"))},
        {"mes anterior antes",
         "102;6;2024;30;3.000,00;0;0;0\n102;12;2024;60;6.000,00;0;0;-1\n",
         {2, 3},
         junto.arg(QStringLiteral("la línea 3 (saldo inicial de 12/2024)"))},
        {"mes anterior después",
         "102;12;2024;60;6.000,00;0;0;-1\n102;6;2024;30;3.000,00;0;0;0\n",
         {2, 3},
         junto.arg(QStringLiteral("la línea 3 (mes del libro 06/2024)"))},
        {"mes posterior antes",
         "102;12;2024;30;3.000,00;0;0;0\n102;6;2024;60;6.000,00;0;0;-1\n",
         {2, 3},
         junto.arg(QStringLiteral("la línea 3 (saldo inicial de 06/2024)"))},
        {"mes posterior después",
         "102;6;2024;60;6.000,00;0;0;-1\n102;12;2024;30;3.000,00;0;0;0\n",
         {2, 3},
         junto.arg(QStringLiteral("la línea 3 (mes del libro 12/2024)"))},
        {"total negativo",
         "102;12;2024;60;-9.000,00;0;0;-1\n",
         {2},
         QStringLiteral("El campo Total de Prestaciones «-9.000,00» es negativo")},
        {"días negativos",
         "102;12;2024;-30;9.000,00;0;0;-1\n",
         {2},
         QStringLiteral("El campo Días Acumulado de prestaciones «-30» es negativo")},
        {"intereses negativos",
         "102;12;2024;60;9.000,00;0;-1,00;-1\n",
         {2},
         QStringLiteral("El campo Intereses Acumulados «-1,00» es negativo")},
        {"anticipos negativos",
         "102;12;2024;60;9.000,00;-5,00;0;-1\n",
         {2},
         QStringLiteral("El campo Anticipos «-5,00» es negativo")},
        {"anticipos sobre el total",
         "102;12;2024;60;6.000,00;6.000,01;0;-1\n",
         {2},
         QStringLiteral("El campo Anticipos «6.000,01» es mayor que el campo Total de Prestaciones «6.000,00»")},
        {"año 0",
         "102;12;0;60;6.000,00;0;0;-1\n",
         {2},
         mes.arg(QStringLiteral("12/0000"), QStringLiteral("anterior al ingreso del trabajador el 16/03/2018"))},
        {"año 30000",
         "102;12;30000;60;6.000,00;0;0;-1\n",
         {2},
         mes.arg(QStringLiteral("12/30000"), QStringLiteral("posterior al mes en curso, 12/2026"))},
        {"mes futuro",
         "102;1;2027;60;6.000,00;0;0;-1\n",
         {2},
         mes.arg(QStringLiteral("01/2027"), QStringLiteral("posterior al mes en curso, 12/2026"))},
        {"antes del ingreso",
         "102;2;2018;60;6.000,00;0;0;-1\n",
         {2},
         mes.arg(QStringLiteral("02/2018"), QStringLiteral("anterior al ingreso del trabajador el 16/03/2018"))},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QByteArray contenido = otro + k.lineas;
        const auto leida = leido(leer_saldos_iniciales(c(), archivo(contenido), hoy));
        EXPECT_TRUE(leida.saldos.empty());
        std::vector<int> lineas;
        for (const LineaRechazada& l : leida.rechazadas)
            lineas.push_back(l.numero);
        EXPECT_EQ(lineas, k.rechazadas);
        // The comparison above has already recorded the failure; leaving here avoids indexing an
        // empty list.
        if (leida.rechazadas.empty())
            continue;
        EXPECT_EQ(leida.rechazadas[0].motivo, k.motivo);
        // The expected text is built from what the reader refused, then compared with what the
        // load says of the same lines as unchecked rows. Both must refuse the same lines with the
        // same reasons, so a rule changed in one of them alone breaks this test.
        ResultadoImportacion rechazo;
        rechazo.rechazadas = leida.rechazadas;
        EXPECT_EQ(rechazo_de(guardar_saldos_iniciales(c(), filas(contenido), hoy)),
                  describir_fallo_importacion(rechazo));
        EXPECT_EQ(filas_libro(), 0);
    }
    // The same file without its wrong lines goes in.
    EXPECT_EQ(leido(guardar_saldos_iniciales(c(), filas(otro), hoy)), 1);
}

// Faults of form, which the reader finds in the text of the line, and a worker's code that does
// not exist. They are not tried through filas(), which cannot convert such lines.
TEST_P(SaldosIniciales, LineasRechazadasNoCarganNada)
{
    const struct {
        const char* nombre;
        QByteArray contenido;
        std::vector<int> lineas;
        QString motivo;  // of the first line refused
    } casos[] = {
        {"titulo",
         "Id_Trabajador;Mes;Año;Dias;Prest;Anticipos;Int;Saldo\r\n102;12;2019;90;9000,00;500,00;420,30;-1\r\n",
         {1},
         QStringLiteral("El campo Id_Trabajador «Id_Trabajador» no es un número")},
        {"sin trabajador",
         "102;12;2019;90;9000,00;500,00;420,30;-1\n999;12;2019;90;1,00;0;0;-1\n",
         {2},
         QStringLiteral("No hay un trabajador con el código 999")},
        {"mes 13", "102;13;2019;90;1,00;0;0;0\n", {1}, QStringLiteral("El campo Mes «13» no está entre 1 y 12")},
        {"marca 1",
         "102;11;2019;90;1,00;0;0;1\n",
         {1},
         QStringLiteral("El campo Saldo Inicial (si=-1, no=0) «1» no es -1 (sí) ni 0 (no)")},
        {"monto",
         "102;11;2019;90;1.23,4;0;0;0\n",
         {1},
         QStringLiteral("El campo Total de Prestaciones «1.23,4» no es un número válido")},
        {"campos y linea vacia",
         "102;11;2019;90;1,00;0;0\n\n103;11;2019;90;1,00;0;0;0\n",
         {1, 2},
         QStringLiteral("La línea 1 tiene 7 campos; se esperan 8")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto leida = leido(leer_saldos_iniciales(c(), archivo(k.contenido)));
        EXPECT_TRUE(leida.saldos.empty());
        std::vector<int> lineas;
        for (const LineaRechazada& l : leida.rechazadas)
            lineas.push_back(l.numero);
        EXPECT_EQ(lineas, k.lineas);
        if (!leida.rechazadas.empty()) {
            EXPECT_EQ(leida.rechazadas[0].motivo, k.motivo);
        }
    }
    // A month the list repeats stops the load before any insert.
    auto leida = leido(leer_saldos_iniciales(c(), archivo("102;11;2019;90;1,00;0;0;0\n102;11;2019;5;2,00;0;0;0\n")));
    // The reader lets the repeated month through; had it refused a line, the list would be empty
    // and the load would succeed with 0. It is the load that finds the repetition, and it names
    // the second line, not the first.
    const auto r = guardar_saldos_iniciales(c(), leida.saldos);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("La línea 2:")));
    EXPECT_EQ(filas_libro(), 0);
}

TEST_P(SaldosIniciales, MontosQueLasColumnasGuardan)
{
    // The ledger's amounts are double(15,5), the balance it stores too;
    // money goes in to the cent, so that the running balance stays in cents.
    const struct {
        const char* linea;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {"102;11;2019;90;9.999.999.999,99;9.999.999.999,99;9.999.999.999,99;0", ""},
        {"102;11;2019;90;10.000.000.000;0;0;0", "El campo Total de Prestaciones admite hasta 9.999.999.999,99"},
        {"102;11;2019;90;41.907,735;0;0;0", "El campo Total de Prestaciones admite 2 decimales"},
        {"102;11;2019;90;43.794,36;1.886,635;0;0", "El campo Anticipos admite 2 decimales"},
        {"102;11;2019;90;43.794,36;0;0,004;0", "El campo Intereses Acumulados admite 2 decimales"},
        {"102;11;2019;90;9.999.999.999;0;1;0",
         "El campo Saldo (Total de Prestaciones - Anticipos + Intereses Acumulados) admite hasta "
         "9.999.999.999,99"},
        {"102;11;2019;90;-1;0;0;0", "El campo Total de Prestaciones «-1» es negativo"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea);
        const QByteArray contenido = QByteArray(k.linea) + "\n";
        const auto leida = leido(leer_saldos_iniciales(c(), archivo(contenido)));
        if (*k.rechazo) {
            EXPECT_TRUE(leida.saldos.empty());
            ASSERT_EQ(leida.rechazadas.size(), 1u);
            EXPECT_EQ(leida.rechazadas[0].numero, 1);
            EXPECT_EQ(leida.rechazadas[0].motivo, QString::fromUtf8(k.rechazo));
            // Handed over as rows, the load refuses them as well.
            EXPECT_TRUE(rechazo_de(guardar_saldos_iniciales(c(), filas(contenido)))
                            .endsWith(QStringLiteral("\nLínea 1 «%1»: %2").arg(k.linea, QString::fromUtf8(k.rechazo))));
            EXPECT_EQ(filas_libro(), 0);
            continue;
        }
        ASSERT_EQ(leida.saldos.size(), 1u);
        ASSERT_EQ(leido(guardar_saldos_iniciales(c(), leida.saldos)), 1);
        // Reads without a filter by worker, which works because the ledger holds just the row of
        // this case.
        Consulta q(c(), "select ti_prestaciones,ti_prestamo,ti_int_mensual,ti_acum_prestaciones from trab_intereses");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(q.decimal(i, 5), 9999999999.99_d) << i;
        // The next cases expect an empty ledger, both to count 0 rows after a refusal and to read
        // back only their own.
        sql("delete from trab_intereses");
    }
}

// A line beyond the cent is refused as any bad line is: named with its
// number and field among the others, and nothing of the file stored.
TEST_P(SaldosIniciales, UnaLineaMasAllaDelCentimoSeNombra)
{
    const QByteArray contenido =
        "103;10;2026;0;1.000,00;0;0;-1\n"
        "102;10;2026;0;43.794,36;1.886,635;0;-1\n";
    // With this date 10/2026 is a past month; the cents are then the only thing wrong in the file.
    const auto leida = leido(leer_saldos_iniciales(c(), archivo(contenido), QDate(2026, 12, 16)));
    EXPECT_TRUE(leida.saldos.empty());
    ASSERT_EQ(leida.rechazadas.size(), 1u);
    ResultadoImportacion rechazo;
    rechazo.rechazadas = leida.rechazadas;
    // Only the end is compared: the refused line quoted whole, with the worker's code, and its
    // reason.
    EXPECT_TRUE(describir_fallo_importacion(rechazo).endsWith(
        QStringLiteral("\nLínea 2 «102;10;2026;0;43.794,36;1.886,635;0;-1»: El campo Anticipos admite 2 decimales")))
        << describir_fallo_importacion(rechazo).toStdString();
    EXPECT_EQ(rechazo_de(guardar_saldos_iniciales(c(), filas(contenido), QDate(2026, 12, 16))),
              describir_fallo_importacion(rechazo));
    EXPECT_EQ(filas_libro(), 0);
}

// Balances loaded in cents carry on in the guarantee to the cent: what the
// table shows of each month (benefits, interest, balance) is what its save
// stores.
TEST_P(SaldosIniciales, LaGarantiaSobreSaldosEnCentimosGuardaLoQueMuestra)
{
    constexpr int proceso_sueldo = 21;
    constexpr int concepto_sueldo = 2101;
    proceso(proceso_sueldo);
    concepto(proceso_sueldo, "SUELDO", concepto_sueldo, sueldo_integral);
    sql("insert into trab_cargos (id_cargo, descripcion) values (90,'ANALISTA')");
    sql("update trabajador set tipocargo=90, sueldo=3000");
    sql("update empresa set emp_bono_vac_ley=15");
    // One rate for all these years, with decimals, so that the monthly interest does not come out
    // in whole cents by itself and its rounding is put to the test.
    anios_de_tasa(c(), 2011, 2026, Decimal::literal("12.37"));
    const QDate hoy(2026, 12, 16);
    // The balances are of 02/2026, the month before the first one of the guarantee. They come to
    // 43.794,36 - 1.886,63 = 41.907,73 for 102 and 41.907,73 + 1.469,25 = 43.376,98 for 103.
    const auto leida = leido(leer_saldos_iniciales(c(),
                                                   archivo("102;2;2026;0;43.794,36;1.886,63;0;-1\n"
                                                           "103;2;2026;0;41.907,73;0;1.469,25;-1\n"),
                                                   hoy));
    ASSERT_TRUE(leida.rechazadas.empty());
    ASSERT_EQ(leido(guardar_saldos_iniciales(c(), leida.saldos, hoy)), 2);
    for (int id : {102, 103}) {
        for (int mes = 3; mes <= 11; ++mes) {
            // Each payroll line covers its whole month: the first of the next month less one day,
            // 01/03 to 31/03 for March.
            const QDate desde(2026, mes, 1);
            linea_nomina(id, proceso_sueldo, concepto_sueldo, desde, desde.addMonths(1).addDays(-1), mes, 2026,
                         id == 102 ? "3127.45" : "2988.91");
        }
    }
    EntradaGarantia e;
    e.mes_desde = 3;
    e.anio_desde = 2026;
    e.mes_hasta = 11;
    e.anio_hasta = 2026;
    e.condicion = QStringLiteral("Activo");
    e.orden = OrdenGarantia::Codigo;
    e.opciones.fecha_interes = QDate(2026, 3, 1);
    e.hoy = hoy;
    Hoja h;
    const auto cuadro = verReporte(c(), sesion().empresa, e, h, Qt::white);
    ASSERT_TRUE(cuadro) << mensaje_de(cuadro);
    // Nine months, March to November, for two workers: 18 rows.
    ASSERT_EQ(leido(guardar_garantia(c(), *cuadro)), 18);
    Consulta q(c(), QStringLiteral("select ti_prestaciones,ti_int_mensual,ti_acum_prestaciones from trab_intereses "
                                   "where ti_id_trabajador=? and ti_anio=2026 and ti_periodo=?"));
    int meses = 0;
    // The sheet also has rows without a worker's code; those have no row in the ledger to compare
    // with.
    for (int f = 1; f <= h.filas(); ++f) {
        if (h.texto(col_id_garantia, f).isEmpty())
            continue;
        const int id = static_cast<int>(h.numero(col_id_garantia, f));
        // The text of column 1 begins with the two digits of the month.
        const int mes = h.texto(1, f).left(2).toInt();
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(id).arg(h.texto(1, f)).toStdString());
        ASSERT_TRUE(q.ejecutar({id, mes}) && q.siguiente());
        // Gives the stored amounts the format of the sheet. A missing one becomes -1, so it cannot
        // pass for a zero.
        QStringList guardado;
        for (int i = 0; i < 3; ++i)
            guardado << formatear_monto(q.decimal(i, 5).value_or(Decimal(-1)));
        EXPECT_EQ((QStringList{h.texto(16, f), h.texto(18, f), h.texto(20, f)}), guardado);
        // The balance is in cents.
        EXPECT_EQ(q.decimal(2, 5), redondear(*q.decimal(2, 5), 2));
        ++meses;
    }
    // Without this count the loop could skip every row and the test would still pass.
    EXPECT_EQ(meses, 18);
}

}  // namespace
