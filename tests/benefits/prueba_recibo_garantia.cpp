// The quarterly guarantee receipts: the three amounts by month (hire month
// to the last one, the quarter, advances), the layout of the two copies and
// the page of each worker, a worker without hire date, and the fixed
// number of statements.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <tuple>

#include "bd/conexion.h"
#include "benefits/recibo_garantia.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/hoja_pintura.h"
#include "support/herramientas.h"
#include "support/resultados.h"

// Named: the room's tests are built together.
namespace prueba_recibo_garantia {

constexpr int proceso_anticipos = 31;
constexpr int concepto_anticipo = 3101;

// Each test fills the database through empleado(), libro() and anticipo_en(), then runs
// recibos_garantia() with seleccion() and reads the result back from the sheet. GoogleTest builds
// a new fixture object for each test, so hoja_ starts unused.
class ReciboGarantiaPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // Type 40 is the one empleado() writes in tipotrabajador.
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (40,'Empleado',0)");
        proceso(proceso_anticipos);
        // anticipo_en() books its payroll lines under this process and concept; the concept
        // carries the anticipo flag.
        concepto(proceso_anticipos, "ANT", concepto_anticipo, anticipo);
        empresa_.empresa_rif = QStringLiteral("J-30123456-7");
        empresa_.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA");
        empresa_.empresa_direccion = QStringLiteral("AV. PRINCIPAL");
    }

    // The ID number is 1000 + id and the first name is fixed, so receipts are looked up as the
    // surname followed by " ANA". An invalid date is stored as a NULL typed as a date, which gives
    // the worker without hire date.
    void empleado(int id, const QString& apellido, const QDate& ingreso)
    {
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "directivo, vendedor, instalador, cobrador, zurdo) values (?,?,'ANA',?,?,'Activo',40,0,0,0,0,0)",
            {id, QString::number(1000 + id), apellido,
             ingreso.isValid() ? QVariant(ingreso) : QVariant(QMetaType(QMetaType::QDate))});
    }

    // The amount travels as text into a Decimal, so 400.25 is not rounded through a double. The
    // conversion is dereferenced unchecked: pass only well-formed numbers.
    void libro(int id, int mes, int anio, const char* garantia)
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones) "
            "values (?,?,?,15,?)",
            {id, mes, anio, *Decimal::de_sql(QString::fromLatin1(garantia))});
    }

    void anticipo_en(int id, int mes, int anio, const char* monto)
    {
        // The line covers days 1 to 15 of the month (the first plus 14 days) and is booked to that
        // same month and year.
        const QDate d(anio, mes, 1);
        linea_nomina(id, proceso_anticipos, concepto_anticipo, d, d.addDays(14), mes, anio, monto);
    }

    static SeleccionReciboPrestaciones seleccion(const QDate& hasta)
    {
        SeleccionReciboPrestaciones s;
        // empleado() writes directivo as 0, so this filter drops none of the workers created here.
        s.trabajadores.sin_directivos = true;
        s.fecha_hasta = hasta;
        return s;
    }

    DatosEmpresa empresa_;
    Hoja hoja_;
};
TAZVEL_AMBOS_TIPOS(ReciboGarantiaPrueba);

// Guarantee adds the hire month to the last month, the quarter adds the last three months, and
// advances follow the same span as the guarantee.
TEST_P(ReciboGarantiaPrueba, MontosYDosCopiasPorTrabajador)
{
    // Hired in September 2024: August's row and advance come before the hire
    // month, February 2025's after the last month.
    empleado(1, QStringLiteral("ARAUJO"), QDate(2024, 9, 30));
    // September counts whole though the hire falls on its last day: 100 + 200 + 300 + 400.25 + 500
    // = 1500.25. The quarter is 300 + 400.25 + 500 = 1200.25. The 1000 and 600 outside the span
    // would show up in either sum.
    for (const auto& [mes, anio, g] : {std::tuple{8, 2024, "1000"},
                                       {9, 2024, "100"},
                                       {10, 2024, "200"},
                                       {11, 2024, "300"},
                                       {12, 2024, "400.25"},
                                       {1, 2025, "500"},
                                       {2, 2025, "600"}})
        libro(1, mes, anio, g);
    // Only October and January count: 70 + 30.10 = 100.10.
    anticipo_en(1, 8, 2024, "50");
    anticipo_en(1, 10, 2024, "70");
    anticipo_en(1, 1, 2025, "30.10");
    anticipo_en(1, 2, 2025, "11");
    // Hired after the last month: only the quarter's rows count; December
    // has no row.
    empleado(2, QStringLiteral("BRICEÑO"), QDate(2025, 3, 1));
    // The quarter ignores the hire date, so it gives 80 + 20 = 100 while guarantee and advances
    // stay at 0.
    libro(2, 11, 2024, "80");
    libro(2, 1, 2025, "20");
    anticipo_en(2, 1, 2025, "5");

    const auto r = recibos_garantia(c(), seleccion(QDate(2025, 1, 31)), empresa_, hoja_);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(*r, 2);
    // Each worker takes two copies of filas_recibo rows plus two closing rows, which is why the
    // second worker starts at 2 * filas_recibo + 3.
    ASSERT_EQ(hoja_.filas(), 2 * (2 * filas_recibo + 2));

    struct Esperado {
        int primera;
        const char* nombre;
        double g, q, a;
    } esperados[] = {{1, "ARAUJO ANA", 1500.25, 1200.25, 100.10}, {2 * filas_recibo + 3, "BRICEÑO ANA", 0, 100, 0}};
    for (const Esperado& e : esperados) {
        for (int copia : {e.primera, e.primera + filas_recibo}) {
            SCOPED_TRACE(copia);
            // Turns a row counted from 1 within the copy into a sheet row: fila(1) is the copy's
            // own first row.
            auto fila = [copia](int n) {
                return copia + n - 1;
            };
            EXPECT_EQ(hoja_.texto(2, fila(5)), "J-30123456-7");
            EXPECT_EQ(hoja_.texto(2, fila(6)), "EMPRESA DE PRUEBA");
            EXPECT_EQ(hoja_.texto(2, fila(9)), "RECIBO DE GARANTIA DE PRESTACIONES SOCIALES 01/2025");
            ASSERT_TRUE(hoja_.union_en(10, fila(9)));
            EXPECT_EQ(hoja_.texto(4, fila(10)), QString::fromUtf8(e.nombre));
            EXPECT_EQ(hoja_.texto(2, fila(13)), "Trimestre");
            // A quarter ending in January reaches back into the previous year.
            EXPECT_EQ(hoja_.texto(4, fila(13)), "11-2024 Al 01-2025");
            EXPECT_DOUBLE_EQ(hoja_.numero(columnas_recibo, fila(15)), e.g);
            EXPECT_DOUBLE_EQ(hoja_.numero(columnas_recibo, fila(17)), e.q);
            EXPECT_DOUBLE_EQ(hoja_.numero(columnas_recibo, fila(19)), e.a);
            EXPECT_EQ(hoja_.texto(6, fila(22)), "Recibí Conforme C.I.");
            EXPECT_EQ(hoja_.ver(2, fila(3)).borde(LadoSuperior).color, color_luz_3d());
            EXPECT_EQ(hoja_.ver(10, fila(24)).borde(LadoInferior).color, color_luz_3d());
        }
        // The "." row, then the row that begins the next page.
        const int punto = e.primera + 2 * filas_recibo;
        EXPECT_EQ(hoja_.texto(1, punto), ".");
        EXPECT_TRUE(hoja_.salto_fila(punto + 1));
        EXPECT_FALSE(hoja_.salto_fila(punto));
    }
}

TEST_P(ReciboGarantiaPrueba, CadaTrabajadorEnSuPaginaDelPdf)
{
    REQUIERE_PDFTOTEXT();
    const char* apellidos[] = {"ALFARO", "BLANCO", "CASTRO"};
    for (int i = 0; i < 3; ++i)
        empleado(i + 1, QString::fromLatin1(apellidos[i]), QDate(2020, 1, 31));
    ASSERT_TRUE(recibos_garantia(c(), seleccion(QDate(2024, 2, 29)), empresa_, hoja_));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("recibos.pdf"));
    ASSERT_TRUE(exportar_pdf(hoja_, ruta));
    const auto paginas = paginas_pdf(ruta);
    ASSERT_TRUE(paginas);
    // Both copies must share one page: were they split, the name would appear once on each of two
    // pages, failing both the count of 2 and con_nombre.
    for (const char* a : apellidos) {
        const QString nombre = QString::fromLatin1(a) + QStringLiteral(" ANA");
        int con_nombre = 0;
        for (const QString& p : *paginas) {
            if (p.count(nombre) == 0)
                continue;
            ++con_nombre;
            EXPECT_EQ(p.count(nombre), 2) << a;
            EXPECT_EQ(p.count(QStringLiteral("12-2023 Al 02-2024")), 2) << a;
        }
        EXPECT_EQ(con_nombre, 1) << a;
    }
}

// The worker lacking the date is second by surname, so the run has one finished worker before it
// stops and never reaches CASTRO. The message names the worker by id, not by ID number.
TEST_P(ReciboGarantiaPrueba, SinFechaDeIngresoSeDetieneNombrandolo)
{
    empleado(1, QStringLiteral("ALFARO"), QDate(2020, 1, 31));
    empleado(2, QStringLiteral("BLANCO"), QDate());
    empleado(3, QStringLiteral("CASTRO"), QDate(2020, 1, 31));
    const auto r = recibos_garantia(c(), seleccion(QDate(2024, 2, 29)), empresa_, hoja_);
    EXPECT_TRUE(rechazo_de(r).contains(QStringLiteral("El trabajador 2 no tiene fecha de ingreso")));
    // The first worker's receipts stay.
    EXPECT_EQ(hoja_.filas(), 2 * filas_recibo);
    EXPECT_EQ(hoja_.texto(4, 10), "ALFARO ANA");
}

// An equal count for 2 and 60 workers shows that no statement is run per worker.
TEST_P(ReciboGarantiaPrueba, SentenciasFijasPorTrabajadores)
{
    auto sentencias = [this](int trabajadores) {
        // The lambda runs twice on the same database, so it clears the previous workers first,
        // with the rows that refer to them deleted before trabajador.
        sql("delete from trab_nomina");
        sql("delete from trab_intereses");
        sql("delete from trabajador");
        for (int i = 1; i <= trabajadores; ++i) {
            empleado(i, QStringLiteral("APELLIDO%1").arg(i), QDate(2022, 5, 10));
            libro(i, 12, 2023, "100");
            anticipo_en(i, 1, 2024, "10");
        }
        // Read after the inserts, so the setup, which grows with the number of workers, stays out
        // of the difference.
        const qint64 antes = c().sentencias();
        Hoja h;
        EXPECT_TRUE(recibos_garantia(c(), seleccion(QDate(2024, 2, 29)), empresa_, h));
        // Row 19 of the first copy holds the advances; finding the 10 there shows the counted run
        // really read the data.
        EXPECT_DOUBLE_EQ(h.numero(columnas_recibo, 19), 10);
        return c().sentencias() - antes;
    };
    EXPECT_EQ(sentencias(2), sentencias(60));
}

}  // namespace prueba_recibo_garantia
