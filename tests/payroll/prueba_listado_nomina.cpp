// The totals listing of a processed payroll run: one row per worker and
// comment, the exact net pay and the signature line.
#include <gtest/gtest.h>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/listado_nomina.h"

namespace {

// Seeds one processed run with amounts small enough to add by hand. Each test fills a sheet from
// it and reads the cells back through filas().
class ListadoNominaPrueba : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        trabajador(1, 1, 0);
        trabajador(2, 2, 0);
        // Lower case on purpose: the listing is expected to show PÉREZ and ANA, the accented
        // letter raised too.
        sql(QStringLiteral("update trabajador set apellido='pérez',nombre='ana' where id_trabajador=2"));
        concepto(1, QStringLiteral("A01"), 9001);
        concepto(1, QStringLiteral("D01"), 9002, deduccion);
        concepto(1, QStringLiteral("P01"), 9003, aportes);
        concepto(1, QStringLiteral("C01"), 9004, cantidad);
        linea_procesada(1, 1, 9001, "100.10");
        // Deductions are stored negative, so the net is a plain sum: 100.10 - 10.05 = 90.05 for
        // worker 1's lines without a comment.
        linea_procesada(1, 1, 9002, "-10.05");
        linea_procesada(1, 1, 9003, "50");  // contribution: never counted
        linea_procesada(1, 1, 9004, "7");   // quantity: never counted
        const int comentada = linea_procesada(1, 1, 9001, "20.20");
        // Only this line gets the comment, which splits its 20.20 from the 90.05 into a second row
        // for the same worker.
        sql(QStringLiteral("update trab_nomina set comentario_02='segunda' where id_principal=?"), {comentada});
        linea_procesada(2, 2, 9001, "0.1");
        linea_procesada(2, 2, 9001, "0.2");
        // Another period.
        linea_procesada(2, 2, 9001, "999", "1", 1, QDate(2024, 1, 16), QDate(2024, 1, 31));
    }

    // Type 0 takes in every worker type; the spaces around the process text must be gone from the
    // sheet's heading.
    static OpcionesListado opciones(int tipo = 0)
    {
        OpcionesListado o;
        o.id_proceso = 1;
        o.texto_proceso = QStringLiteral("  NOMINA QUINCENAL  ");
        o.id_nomina = tipo;
        o.desde = desde_prueba();
        o.hasta = hasta_prueba();
        return o;
    }

    static QStringList filas(const Hoja& h)
    {
        QStringList r;
        // Data starts at row 7, under the six frozen heading rows; a sheet with headings alone
        // gives an empty list.
        for (int f = 7; f <= h.filas(); ++f) {
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(h.texto(1, f), h.texto(2, f), h.texto(3, f))
                     .arg(h.numero(4, f), 0, 'f', 2);
        }
        return r;
    }
};

TEST_P(ListadoNominaPrueba, UnaFilaPorTrabajadorYComentario)
{
    Hoja h;
    const ListadoNomina r = listado_nomina(c(), contexto_de(sesion()), h, opciones());
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("NOMINA QUINCENAL  Desde el 01/01/2024 Al 15/01/2024"));
    EXPECT_EQ(h.texto(1, 6), QStringLiteral("Trabajador"));
    EXPECT_EQ(h.texto(4, 6), QStringLiteral("Total"));
    EXPECT_EQ(h.texto(5, 6), QStringLiteral("Firma"));
    EXPECT_EQ(h.filas_congeladas(), 6);
    // Worker 1's two comments give two rows; ordered by surname.
    EXPECT_EQ(filas(h),
              (QStringList{"1000|APELLIDO1|NOMBRE1|90.05", "1000|APELLIDO1|NOMBRE1|20.20", "2000|PÉREZ|ANA|0.30"}));
    EXPECT_EQ(r.filas, 3);
    EXPECT_EQ(h.texto(5, 7), QString(32, QLatin1Char('_')));
    ASSERT_TRUE(h.union_en(5, 7));
    EXPECT_EQ(h.union_en(5, 7)->columnas, 2);
    EXPECT_EQ(r.observacion, QString());

    // One worker type alone.
    const ListadoNomina tipo = listado_nomina(c(), contexto_de(sesion()), h, opciones(2));
    EXPECT_EQ(tipo.filas, 1);
    // The sheet still held the three rows of the first listing, so this also checks that a new
    // listing leaves none of them behind.
    EXPECT_EQ(filas(h), (QStringList{"2000|PÉREZ|ANA|0.30"}));
}

TEST_P(ListadoNominaPrueba, SinLineasTotalSoloEncabezados)
{
    Hoja h;
    OpcionesListado o = opciones();
    // The range still encloses the seeded fortnight, yet nothing is listed: a line must match the
    // run's own start date, not merely fall inside the range.
    o.desde = QDate(2023, 1, 1);
    const ListadoNomina r = listado_nomina(c(), contexto_de(sesion()), h, o);
    EXPECT_TRUE(r.estado) << mensaje_de(r.estado);
    EXPECT_EQ(r.filas, 0);
    EXPECT_EQ(h.filas(), 6);
}

}  // namespace

TAZVEL_AMBOS_TIPOS(ListadoNominaPrueba);
