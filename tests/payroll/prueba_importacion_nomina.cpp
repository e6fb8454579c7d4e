// The import of processed payroll lines: every field read and checked
// before anything is written, the department from the worker, one
// transaction with its audit row, and the periods that already have lines
// named for the window's question.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/importacion_nomina.h"
#include "support/avisos_guion.h"

namespace {

// Fixture for the import: archivo_nomina() writes a file, cargar() imports it and lineas() reads
// back what was stored, so a test can compare the file with the table.
class ImportacionNomina : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        // The departments, 3 and 4, appear in no file field; the stored lines must get them from
        // the worker.
        trabajador(1, 1, 3);
        trabajador(2, 2, 4);
        concepto(1, QStringLiteral("A01"), 9001);
        concepto(1, QStringLiteral("D01"), 9002, deduccion);
    }

    QString archivo_nomina(const QByteArray& contenido)
    {
        // The counter gives each file a name of its own, so a test can write several without
        // overwriting one. The QFile closes when the function returns, so the contents are written
        // out before the caller opens the path.
        const QString ruta = dir_.filePath(QStringLiteral("nomina%1.txt").arg(++archivos_));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }

    ResultadoImportacion cargar(const QString& ruta)
    {
        return cargar_archivo_importacion(c(), importacion_nomina_procesada(c(), contexto_de(sesion())), ruta, false,
                                          false);
    }

    // The stored lines: worker, concept, department, amount, month/year.
    QStringList lineas()
    {
        // Ordering by id_principal returns the lines in the order they were stored, which the
        // tests compare with the order of the file.
        Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,dpto,monto,cantidad,periodo,anio,fecha_inicio "
                                       "from trab_nomina order by id_principal"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente()) {
            r << QStringLiteral("%1 %2 d%3 %4 x%5 %6/%7 %8")
                     .arg(q.entero(0))
                     .arg(q.entero(1))
                     .arg(q.entero(2))
                     .arg(q.decimal(3, 5)->texto_sql(2), q.decimal(4, 5)->texto_sql(2))
                     .arg(q.entero(5))
                     .arg(q.entero(6))
                     .arg(q.fecha(7).toString(Qt::ISODate));
        }
        return r;
    }

    static QByteArray tres_lineas()
    {
        return "1;1;1;9001;01/01/2024;15/01/2024;1;100.00;1;2024\r\n"
               "1;1;1;9002;01/01/2024;15/01/2024;1;-150.25;1;2024\r\n"
               "1;2;2;9002;2024-01-01;2024-01-15;2.5;150.25;1;2024;sobra\r\n";
    }

    QTemporaryDir dir_;
    int archivos_ = 0;
};

TEST_P(ImportacionNomina, GuardaCadaLineaConElDepartamentoDelTrabajador)
{
    const ResultadoImportacion r = cargar(archivo_nomina(tres_lineas()));
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 3);
    // The amount keeps the file's sign, whatever the concept.
    EXPECT_EQ(lineas(),
              (QStringList{"1 9001 d3 100.00 x1.00 1/2024 2024-01-01", "1 9002 d3 -150.25 x1.00 1/2024 2024-01-01",
                           "2 9002 d4 150.25 x2.50 1/2024 2024-01-01"}));
    // The newest audit row must state the number of lines stored and that they came from a file.
    EXPECT_TRUE(valor_unico(c(), QStringLiteral("select ta_accion from trab_auditoria order by ta_id desc"))
                    .toString()
                    .startsWith(QStringLiteral("Importó 3 líneas a la nómina procesada desde el archivo ")));
    EXPECT_TRUE(avisos_->preguntas.empty());
}

TEST_P(ImportacionNomina, UnaLineaMalaNoGuardaNadaYSeNombra)
{
    struct Caso {
        const char* linea;
        const char* motivo;
    };
    const Caso casos[] = {
        {"1;1;1;9001;01/01/2024;15/01/2024;1", "La línea 4 tiene 7 campos; se esperan 10"},
        {"", "La línea está vacía"},
        {"1;1;77;9001;01/01/2024;15/01/2024;1;10.00;1;2024", "No existe el trabajador 77"},
        {"1;1;1;5555;01/01/2024;15/01/2024;1;10.00;1;2024", "No existe el concepto 5555"},
        {"1;1;1;9001;01/01/2024;15/01/2024;1;10,50;1;2024",
         "La cantidad y el monto deben escribirse con punto decimal, como 100.00"},
        {"1;1;1 or 1=1;9001;01/01/2024;15/01/2024;1;10.00;1;2024",
         "El código de el trabajador «1 or 1=1» no es un número entero"},
        {"1;1;1;9001;31/02/2024;15/01/2024;1;10.00;1;2024", "Las fechas deben escribirse DD/MM/AAAA"},
        {"1;1;1;9001;01/01/2024;15/01/2024;1;10.00;13;2024", "El mes «13» no está entre 1 y 12"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.linea);
        // A good fifth line follows the bad one, which puts the empty case in the middle of the
        // file. The line break that ends tres_lineas() on its own is not taken for an empty line:
        // that file loads as 3.
        const ResultadoImportacion r = cargar(
            archivo_nomina(tres_lineas() + QByteArray(k.linea) + "\r\n1;1;1;9001;01/01/2024;15/01/2024;1;1;1;2024"));
        EXPECT_FALSE(r.estado.ok());
        ASSERT_EQ(r.rechazadas.size(), 1u);
        EXPECT_EQ(r.rechazadas[0].numero, 4);
        EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.motivo));
        // The three good lines before the bad one must not be stored either.
        EXPECT_TRUE(lineas().isEmpty());
    }
}

TEST_P(ImportacionNomina, MontosQueLasColumnasGuardan)
{
    // Quantity and amount are double(15,5), the amount money to the cent;
    // an amount keeps its sign, one whole digit less below 0.
    const struct {
        const char* cantidad;
        const char* monto;
        const char* rechazo;  // empty: stored as written
    } casos[] = {
        {"9999999999.99999", "-999999999.99", ""},
        {"1", "10000000000", "El campo Monto admite hasta 9.999.999.999,99"},
        {"1", "-1000000000", "El campo Monto admite desde -999.999.999,99"},
        {"10000000000", "1", "El campo Cantidad admite hasta 9.999.999.999,99999"},
        {"1", "1500.505", "El campo Monto admite 2 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto);
        const ResultadoImportacion r = cargar(archivo_nomina(QByteArray("1;1;1;9001;01/01/2024;15/01/2024;") +
                                                             k.cantidad + ';' + k.monto + ";1;2024\r\n"));
        if (*k.rechazo) {
            ASSERT_EQ(r.rechazadas.size(), 1u);
            EXPECT_EQ(r.rechazadas[0].numero, 1);
            EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.rechazo));
            EXPECT_TRUE(lineas().isEmpty());
            continue;
        }
        ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
        Consulta q(c(), QStringLiteral("select cantidad,monto from trab_nomina"));
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        // Both sides are compared as decimals, so a digit lost in the double column would show.
        EXPECT_EQ(q.decimal(0, 5), Decimal::de_sql(QString::fromUtf8(k.cantidad)));
        EXPECT_EQ(q.decimal(1, 5), Decimal::de_sql(QString::fromUtf8(k.monto)));
        // The table is emptied so that the next case finds its own line alone, or none when it is
        // rejected.
        sql(QStringLiteral("delete from trab_nomina"));
    }
}

TEST_P(ImportacionNomina, ElMismoArchivoDosVecesNombraSusPeriodos)
{
    const QString ruta = archivo_nomina(tres_lineas());
    // The lines are read once and asked about before and after the load, so the different answers
    // come from the table and not from the file.
    const auto leidas = leer_archivo_importacion(ruta, false);
    ASSERT_TRUE(leidas);
    EXPECT_EQ(periodos_ocupados(c(), *leidas), QString());
    ASSERT_TRUE(cargar(ruta).estado.ok());
    // The second time the period already has lines: named, for the question.
    const auto ocupados = periodos_ocupados(c(), *leidas);
    ASSERT_TRUE(ocupados) << mensaje_de(ocupados);
    // The three lines make one entry although one of them has payroll 2 and ISO dates: they share
    // the process and, once parsed, the period.
    EXPECT_EQ(*ocupados, QStringLiteral("\nProceso 1 del 01/01/2024 al 15/01/2024: 3 líneas"));
    EXPECT_EQ(pregunta_periodos_ocupados(*ocupados),
              QStringLiteral("La nómina procesada ya tiene líneas en estos períodos:\nProceso 1 del 01/01/2024 al "
                             "15/01/2024: 3 líneas\n¿Desea agregar las líneas del archivo de todas formas?"));
    EXPECT_TRUE(avisos_->preguntas.empty());
}

TEST_P(ImportacionNomina, ImportacionCompletaConSusPreguntas)
{
    // What the windows' import frame asks and shows around the load: the
    // load question, no title or delete question, the columns of its
    // information box and the success text.
    const Importacion i = importacion_nomina_procesada(c(), contexto_de(sesion()));
    EXPECT_EQ(i.pregunta_cargar, QStringLiteral("¿Desea cargar la nómina?"));
    EXPECT_FALSE(i.pregunta_titulo);
    EXPECT_TRUE(i.pregunta_borrar.isEmpty());
    EXPECT_EQ(i.exito, QStringLiteral("Proceso Realizado con Éxito!!"));
    // The line break added after the last name makes the comparison cover the whole third column;
    // a longer name that merely starts with "Id trabajador" would not match.
    EXPECT_TRUE((i.columnas.join(QLatin1Char('\n')) + QLatin1Char('\n'))
                    .startsWith(QStringLiteral("Proceso\nNómina\nId trabajador\n")));
    // The lines in, without a question when the period had none.
    EXPECT_TRUE(cargar(archivo_nomina(tres_lineas())).estado.ok());
    EXPECT_TRUE(avisos_->preguntas.empty());
}

}  // namespace

// Runs the suite's TEST_P cases; each starts from the workers and concepts of preparar().
TAZVEL_AMBOS_TIPOS(ImportacionNomina);
