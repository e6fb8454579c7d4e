// The leave, rest and absence report on both kinds: the title, the period
// by first day, the quantity in hours or days, the worker code and type,
// the three layouts with their counts, and an empty period.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/reporte_permisos.h"

// Fills the leave table with five records around June 2024 and checks the report drawn from them,
// plain, by type and by worker. The records are chosen for their edges: one ends after the month,
// one starts the day before it, one is measured in hours and one lasts a single day. junio() gives
// the filter and ver() draws it on the shared sheet h, returning the rows from 6, where the
// headings or the first block begin.
class ReportePermisos : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        permiso(3, {2024, 6, 3}, {2024, 6, 5}, "0", 1, "Médico");
        permiso(3, {2024, 6, 10}, {2024, 6, 12}, "4.5", 1, "");
        // Starts on the last day of June and ends in July; it belongs to June with its full 3
        // days.
        permiso(4, {2024, 6, 30}, {2024, 7, 2}, "0", 2, "Reposo");
        // Overlaps June until the 3rd but starts on 31 May, so no June report lists it.
        permiso(5, {2024, 5, 31}, {2024, 6, 3}, "0", 1, "Antes");
        permiso(4, {2024, 6, 12}, {2024, 6, 12}, "0", 7, "");
    }
    // Hours of "0" make the report count days, both ends included: 3 to 5 June is 3. Any other
    // figure here is shown as hours, 4.5 as "4,5 Horas".
    void permiso(int trabajador, const QDate& desde, const QDate& hasta, const char* horas, int tipo, const char* nota)
    {
        sql(QStringLiteral("insert into trab_permisos (tp_trab, tp_desde, tp_hasta, tp_hora, tp_tipo, tp_nota) "
                           "values (?,?,?,?,?,?)"),
            {trabajador, desde, hasta, *Decimal::de_sql(QString::fromLatin1(horas)), tipo, QString::fromUtf8(nota)});
    }
    // Leaves the type, worker type and code at their defaults, which limit nothing.
    static FiltroPermisos junio(GrupoPermisos g = GrupoPermisos::Ninguno)
    {
        FiltroPermisos f;
        f.desde = QDate(2024, 6, 1);
        f.hasta = QDate(2024, 6, 30);
        f.grupo = g;
        return f;
    }
    QStringList ver(const FiltroPermisos& f)
    {
        const auto r = reporte_permisos(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(ReportePermisos);

TEST_P(ReportePermisos, Titulo)
{
    FiltroPermisos f = junio();
    f.tipo = 1;
    EXPECT_EQ(titulo_permisos(f), "Reporte de Permisos desde 01/06/2024 Al 30/06/2024");
    f.tipo = 0;
    EXPECT_EQ(titulo_permisos(f), "Reporte de Permisos / Reposos / Faltas desde 01/06/2024 Al 30/06/2024");
}

TEST_P(ReportePermisos, SinAgrupar)
{
    // Pedro's records come out by first day, the 12th before the 30th, though they were inserted
    // the other way round. The same day at both ends counts as 1.
    EXPECT_EQ(ver(junio()), QStringList({
                                "Trabajador|Tipo Permiso|Desde|Hasta|Cantidad|Nota",
                                "3 Rojas María|Permisos|03/06/2024|05/06/2024|3 Días|Médico",
                                "3 Rojas María|Permisos|10/06/2024|12/06/2024|4,5 Horas|",
                                "4 Silva Pedro|Faltas Injustificadas|12/06/2024|12/06/2024|1 Días|",
                                "4 Silva Pedro|Reposos|30/06/2024|02/07/2024|3 Días|Reposo",
                                "Total Permisos (4)|||||",
                            }));
    EXPECT_EQ(h.texto(1, 4), "Reporte de Permisos / Reposos / Faltas desde 01/06/2024 Al 30/06/2024");
    EXPECT_TRUE(h.ver(6, 6).negrita);
    EXPECT_TRUE(h.ver(1, h.filas()).negrita);
    EXPECT_FALSE(h.ver(1, 7).bloqueada);

    // A worker code wins over the worker type.
    FiltroPermisos f = junio();
    // Pedro is not of type 1, so the two conditions together would find nobody. The 4 rows are the
    // headings, his two records and the total.
    f.tipo_trabajador = 1;
    f.codigo = QStringLiteral("4");
    EXPECT_EQ(ver(f).size(), 4);
    EXPECT_EQ(h.texto(1, 7), "4 Silva Pedro");
    // A code that is not a plain number is refused with an error before any listing. The call is
    // made directly because ver() expects success.
    f.codigo = QStringLiteral("4 or 1=1");
    const auto r = reporte_permisos(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "Debe especificar un trabajador");
}

TEST_P(ReportePermisos, AgrupadoPorTipo)
{
    // The total counts records, not different people: both of those under "Permisos" are María's
    // and it says 2. Each block is its name, the headings, the records, the total and an empty
    // row.
    EXPECT_EQ(ver(junio(GrupoPermisos::Tipo)), QStringList({
                                                   "Permisos||||",
                                                   "Trabajador|Desde|Hasta|Cantidad|Nota",
                                                   "3 Rojas María|03/06/2024|05/06/2024|3 Días|Médico",
                                                   "3 Rojas María|10/06/2024|12/06/2024|4,5 Horas|",
                                                   "Total Trabajadores (2)||||",
                                                   "||||",
                                                   "Reposos||||",
                                                   "Trabajador|Desde|Hasta|Cantidad|Nota",
                                                   "4 Silva Pedro|30/06/2024|02/07/2024|3 Días|Reposo",
                                                   "Total Trabajadores (1)||||",
                                                   "||||",
                                                   "Faltas Injustificadas||||",
                                                   "Trabajador|Desde|Hasta|Cantidad|Nota",
                                                   "4 Silva Pedro|12/06/2024|12/06/2024|1 Días|",
                                                   "Total Trabajadores (1)||||",
                                                   "||||",
                                               }));
    // "Obreros": the kind of the other type keeps its block with 0.
    FiltroPermisos f = junio(GrupoPermisos::Tipo);
    f.tipo_trabajador = 2;
    const QStringList filas = ver(f);
    ASSERT_GE(filas.size(), 4);
    EXPECT_EQ(filas.mid(0, 4), QStringList({"Permisos||||", "Trabajador|Desde|Hasta|Cantidad|Nota",
                                            "Total Trabajadores (0)||||", "||||"}));
    // 4 rows for the block without records and 5 for each of the other two, with one record each:
    // 4 + 5 + 5 = 14.
    EXPECT_EQ(filas.size(), 14);
}

TEST_P(ReportePermisos, AgrupadoPorTrabajador)
{
    FiltroPermisos f = junio(GrupoPermisos::Trabajador);
    // Only María has records of type 1, so Pedro gets no block at all.
    f.tipo = 1;
    EXPECT_EQ(ver(f), QStringList({
                          "3 Rojas María||||",
                          "Tipo Permiso|Desde|Hasta|Cantidad|Nota",
                          "Permisos|03/06/2024|05/06/2024|3 Días|Médico",
                          "Permisos|10/06/2024|12/06/2024|4,5 Horas|",
                          "Total Permisos (2)||||",
                          "||||",
                      }));
    f.tipo = 0;
    // Each worker has two records, and a block is those plus four fixed rows. The second block
    // therefore starts at row 6 + 6 = 12.
    EXPECT_EQ(ver(f).size(), 6 + 6);
    EXPECT_EQ(h.texto(1, 12), "4 Silva Pedro");
    // The last row is the empty one that closes the block, so the total is just above it.
    EXPECT_EQ(h.texto(1, h.filas() - 1), "Total Permisos (2)");
}

TEST_P(ReportePermisos, PeriodoSinRegistros)
{
    FiltroPermisos f = junio();
    f.desde = f.hasta = QDate(2023, 1, 1);
    // Without grouping, the headings and a total of 0 are drawn even with no records.
    EXPECT_EQ(ver(f), QStringList({"Trabajador|Tipo Permiso|Desde|Hasta|Cantidad|Nota", "Total Permisos (0)|||||"}));
    f.grupo = GrupoPermisos::Tipo;
    ver(f);
    // Grouped, there is nothing below the title: a type gets its block only if the period has
    // records of it, even when the worker filter then leaves that block at 0.
    EXPECT_EQ(h.filas(), 5);
    EXPECT_EQ(h.texto(1, 4), "Reporte de Permisos / Reposos / Faltas desde 01/01/2023 Al 01/01/2023");
}
