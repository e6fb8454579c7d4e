// The concept catalogue on the reports' fixture, on both kinds: a block per
// process, the kind and movement filters, the accounts' columns, the
// frozen rows, the concept id of a row, two statements.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/apoyo_reportes.h"
#include "reports/catalogo_conceptos.h"

class CatalogoConceptos : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, "
            "aju_inf, depreciable) values ('2.1.02','Sueldos por pagar',0,0,0,0,0,0,0)");
        // Process 2 holds only the fixture's concepts.
        sql("delete from trab_conceptos where id_tipo_nomina=2 and id_concepto_nomina not in (20,21,22,23)");
        concepto_reporte(924, "PRE", "Préstamo", true, 5);
        concepto_reporte(925, "HEX", "Horas Extras", false, 3);
        sql("update trab_conceptos set tipo_movimiento='Monto', valor_manual=? where id_concepto_nomina in (924,925)",
            {c().dialecto().valor_verdadero});
    }
    QString construir(const FiltroCatalogo& f)
    {
        const auto r = catalogo_conceptos(c(), contexto_de(sesion()), h, f, Qt::white);
        return r ? QString() : r.error().mensaje();
    }
    static FiltroCatalogo mensual()
    {
        FiltroCatalogo f;
        f.id_proceso = 2;
        return f;
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(CatalogoConceptos);

TEST_P(CatalogoConceptos, UnProcesoConSusConceptosYCuentas)
{
    ASSERT_EQ(construir(mensual()), "");
    EXPECT_EQ(h.texto(1, 4), "Listado de Conceptos");
    EXPECT_EQ(h.columnas(), columnas_catalogo);
    EXPECT_EQ(h.texto(1, 6), "Mensual");
    EXPECT_TRUE(h.fuente_celda(1, 6).bold());
    const QStringList filas = filas_hoja(h, 7);
    ASSERT_EQ(filas.size(), 8);
    EXPECT_EQ(filas[0], "Código|Descripción|Concepto|Valor Manual|Tipo||Cuenta|Descripción");
    EXPECT_EQ(filas[1], "SUE|Sueldo|Asignación|No|Total|20.00|2.1.02|Sueldos por pagar");
    EXPECT_EQ(filas[2], "BON|Bono|Asignación|No|Total|21.00||");
    EXPECT_EQ(filas[3], "HEX|Horas Extras|Asignación|Si|Monto|925.00||");
    EXPECT_EQ(filas[4], "PRE|Préstamo|Deducción|Si|Monto|924.00||");
    // An account missing from the chart: no name.
    EXPECT_EQ(filas[5], "IVS|IVSS|Deducción|No|Total|22.00|2.1.07|");
    EXPECT_EQ(filas[6], "AHP|Ahorro Patronal|Asignación|No|Total|23.00||");
    EXPECT_EQ(filas[7], "|||||||");
    EXPECT_EQ(h.ver(1, 7).fondo, color_luz_3d());
    EXPECT_EQ(h.filas_congeladas(), 7);
    // Without the accounts their columns are filled but hidden; the id
    // never shows.
    for (int col : {6, 7, 8})
        EXPECT_FALSE(h.columna_visible(col)) << col;
    FiltroCatalogo f = mensual();
    f.cuentas = true;
    ASSERT_EQ(construir(f), "");
    EXPECT_FALSE(h.columna_visible(6));
    EXPECT_TRUE(h.columna_visible(7));
    EXPECT_TRUE(h.columna_visible(8));
    EXPECT_TRUE(h.ver(2, 8).bloqueada);

    // The concept of a row: only concept rows have one.
    EXPECT_EQ(concepto_de_fila(h, 8), 20);
    for (int fila : {1, 6, 7, 14, 99})
        EXPECT_EQ(concepto_de_fila(h, fila), 0) << fila;

    // Kind and movement.
    f.tipo = QStringLiteral("Deducción");
    f.movimiento = QStringLiteral("Monto");
    ASSERT_EQ(construir(f), "");
    EXPECT_EQ(filas_hoja(h, 8), QStringList({"PRE|Préstamo|Deducción|Si|Monto|924.00||", "|||||||"}));
}

TEST_P(CatalogoConceptos, UnBloquePorProcesoConDosSentencias)
{
    const QStringList procesos = [&] {
        QStringList r;
        Consulta q(c(), "select descripcion from trab_tipo_nomina order by id_tipo_nomina");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0);
        return r;
    }();
    ASSERT_GE(procesos.size(), 2);
    const qint64 antes = c().sentencias();
    ASSERT_EQ(construir({}), "");
    EXPECT_EQ(c().sentencias() - antes, 2);
    EXPECT_EQ(h.filas_congeladas(), 5);
    // Each block: title, headings (a row whose column 1 is "Código"), its
    // concepts, an empty row.
    QStringList titulos;
    for (int fila = 7; fila <= h.filas(); ++fila)
        if (h.texto(1, fila) == "Código")
            titulos << h.texto(1, fila - 1);
    EXPECT_EQ(titulos, procesos);
    EXPECT_EQ(h.texto(1, h.filas()), "");
}
