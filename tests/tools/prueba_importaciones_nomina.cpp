// The salary import on both kinds: each line sets a worker's salary, a
// worker that does not exist refuses the file by name, a salary of 0 or
// less refuses it by line and field, and the count is of
// the lines stored; a huge line is quoted short in the refusal.
#include <QTemporaryDir>

#include "support/herramientas.h"
#include "tools/apoyo_variables_defecto.h"
#include "tools/importaciones_nomina.h"

namespace {

class ImportacionSueldos : public PruebaVariablesDefecto {
protected:
    void preparar() override
    {
        trabajador(1);
        trabajador(2);
    }
    ResultadoImportacion cargar(const QByteArray& contenido)
    {
        return cargar_archivo_importacion(c(), importacion_sueldos(), archivo_de_prueba(dir_.path(), contenido), false,
                                          false);
    }
    // Each worker's "id|salary", the salary at cents.
    QStringList sueldos()
    {
        Consulta q(c(), "select id_trabajador, sueldo from trabajador order by 1");
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + '|' + q.decimal(1, 2).value_or(Decimal()).texto_sql(2);
        return r;
    }

    QTemporaryDir dir_;
};
TAZVEL_AMBOS_TIPOS(ImportacionSueldos);

TEST_P(ImportacionSueldos, UnTrabajadorQueNoExisteRechazaElArchivoPorSuNombre)
{
    const auto r = cargar("1;1777\n999999;1500\n");
    EXPECT_FALSE(r.estado);
    EXPECT_EQ(r.guardadas, 0);
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(r.rechazadas[0].motivo, "El trabajador 999999 no existe");
    EXPECT_EQ(sueldos(), QStringList({"1|1000.00", "2|1000.00"}));

    // The lines stored are counted: a code that is no number is left out,
    // the same salary again is stored all the same.
    const auto bien = cargar("1;1777\nabc;5\n2;1000\n");
    ASSERT_TRUE(bien.estado) << describir_fallo_importacion(bien).toStdString();
    EXPECT_EQ(bien.guardadas, 2);
    EXPECT_EQ(bien.omitidas.size(), 1u);
    EXPECT_EQ(sueldos(), QStringList({"1|1777.00", "2|1000.00"}));
}

// 0 or less is no salary: every such line is refused naming its line and
// the field, and nothing is stored.
TEST_P(ImportacionSueldos, SueldoDeCeroOMenosRechazaElArchivo)
{
    const auto r = cargar("1;1777\n2;0\n1;-1\n2;-1.500,00\n");
    EXPECT_FALSE(r.estado);
    EXPECT_EQ(r.guardadas, 0);
    QStringList rechazos;
    for (const LineaRechazada& l : r.rechazadas)
        rechazos << QString::number(l.numero) + ": " + l.motivo;
    EXPECT_EQ(rechazos, QStringList({"2: El campo Sueldos «0» debe ser mayor que 0",
                                     "3: El campo Sueldos «-1» debe ser mayor que 0",
                                     "4: El campo Sueldos «-1.500,00» debe ser mayor que 0"}));
    EXPECT_EQ(sueldos(), QStringList({"1|1000.00", "2|1000.00"}));
}

// The salary in the file is the salary stored, the same on both kinds: the
// largest the column holds to the cent goes in and reads back equal; one
// cent more, 16 digits or a third decimal refuse the file naming the line
// and the field, nothing stored.
TEST_P(ImportacionSueldos, LoQueDiceElArchivoEsLoGuardado)
{
    const struct {
        const char* sueldo;
        const char* rechazo;  // empty: stored as `guardado`
        Decimal guardado;
    } casos[] = {
        {"9.999.999.999,99", "", 9999999999.99_d},
        {"10.000.000.000,00", "El campo Sueldos admite hasta 9.999.999.999,99", 0_d},
        {"12.345.678.901,00", "El campo Sueldos admite hasta 9.999.999.999,99", 0_d},
        {"1234567890123456", "El campo Sueldos «1234567890123456» no es un número", 0_d},
        {"1.500,50", "", 1500.5_d},
        {"1.500,505", "El campo Sueldos admite 2 decimales", 0_d},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sueldo);
        const auto r = cargar(QByteArray("1;") + k.sueldo + "\n");
        if (*k.rechazo) {
            EXPECT_FALSE(r.estado);
            ASSERT_EQ(r.rechazadas.size(), 1u);
            EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.rechazo));
            EXPECT_EQ(sueldos(), QStringList({"1|1000.00", "2|1000.00"}));
            continue;
        }
        ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
        Consulta q(c(), "select sueldo from trabajador where id_trabajador=1");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        EXPECT_EQ(q.decimal(0, 5), k.guardado);
        ASSERT_TRUE(ejecutar_sql(c(), "update trabajador set sueldo=1000 where id_trabajador=1"));
    }
}

TEST_P(ImportacionSueldos, NominaProcesadaConLoQueSusColumnasGuardan)
{
    // Quantity and amount are double(15,5), the amount money to the cent,
    // the income-tax rate double(10,5); named by the file's headings.
    const struct {
        const char* campos;   // quantity;amount;month;year;rate
        const char* rechazo;  // empty: stored
    } casos[] = {
        {"9.999.999.999,99999;-999.999.999,99;1;2024;99.999,99999", ""},
        {"1;10.000.000.000;1;2024;0", "El campo Monto(100.00) admite hasta 9.999.999.999,99"},
        {"10.000.000.000;1;1;2024;0", "El campo Cantidad admite hasta 9.999.999.999,99999"},
        {"1;1;1;2024;100.000", "El campo Porc ISLR (3.00) admite hasta 99.999,99999"},
        {"1;1,004;1;2024;0", "El campo Monto(100.00) admite 2 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campos);
        const auto r = cargar_archivo_importacion(
            c(), importacion_nomina(),
            archivo_de_prueba(dir_.path(), QByteArray("1;1;1;1;01/01/2024;15/01/2024;") + k.campos + "\n"), false,
            false);
        Consulta q(c(), "select cantidad,monto,porc_islr from trab_nomina");
        ASSERT_TRUE(q.ejecutar());
        if (*k.rechazo) {
            ASSERT_EQ(r.rechazadas.size(), 1u);
            EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.rechazo));
            EXPECT_FALSE(q.siguiente());
            continue;
        }
        ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(q.decimal(0, 5), 9999999999.99999_d);
        EXPECT_EQ(q.decimal(1, 5), -999999999.99_d);
        EXPECT_EQ(q.decimal(2, 5), 99999.99999_d);
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_nomina"));
    }
}

TEST_P(ImportacionSueldos, UnaLineaEnormeSeCitaCorta)
{
    const QByteArray enorme = "1;" + QByteArray(1024 * 1024, '9') + "x\n";
    const auto r = cargar(enorme);
    EXPECT_FALSE(r.estado);
    ASSERT_EQ(r.rechazadas.size(), 1u);
    const QString aviso = describir_fallo_importacion(r);
    EXPECT_LT(aviso.size(), 300);
    EXPECT_TRUE(aviso.contains("\nLínea 1 «1;" + QString(58, QLatin1Char('9')) + "…»: El campo Sueldos «" +
                               QString(60, QLatin1Char('9')) + "…» no es un número"))
        << aviso.toStdString();
    EXPECT_EQ(sueldos(), QStringList({"1|1000.00", "2|1000.00"}));
}

}  // namespace
