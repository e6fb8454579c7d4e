// Custom advance reports: the concept lists by process and kind, the checks
// of "Guardar", a pair saved once whatever its titles, the listing with its
// descriptions, and deletion by pair (both kinds).
#include <gtest/gtest.h>

#include "bd/conexion.h"
#include "common/listas.h"
#include "loans/apoyo_reportes_anticipo.h"
#include "loans/reportes_anticipo.h"
#include "support/resultados.h"
#include "support/textos_prueba.h"

namespace {

// "title|advance concept|repayment concept|their processes" of each report.
QStringList reportes(Conexion& c)
{
    QStringList r;
    for (const ReporteAnticipo& x : leido(listar_reportes_anticipo(c)))
        r << QStringList{x.des_reporte, x.cant, x.cabo, x.nant, x.nabo}.join(QLatin1Char('|'));
    r.sort();
    return r;
}

}  // namespace

class ReportesAnticipo : public PruebaReportesAnticipo {
protected:
    void preparar() override { conceptos_anticipo(); }
};
TAZVEL_AMBOS_TIPOS(ReportesAnticipo);

TEST_P(ReportesAnticipo, ConceptosDelProcesoPorTipo)
{
    ListaEnMemoria l;
    cargar_conceptos_proceso(c(), l, 30, QStringLiteral("Deducción"));
    EXPECT_EQ(l.textos(), QStringList({"(Seleccione)", "CONCEPTO DAB"}));  // "Total" only
    EXPECT_EQ(l.dato(1).toInt(), 803);
    EXPECT_EQ(l.indice(), -1);  // nothing chosen
    cargar_conceptos_proceso(c(), l, 20, QStringLiteral("Asignación"));
    EXPECT_EQ(l.textos(), QStringList({"(Seleccione)", "CONCEPTO ANT"}));
    cargar_conceptos_proceso(c(), l, 0, QStringLiteral("Asignación"));  // "(Todos)"
    EXPECT_EQ(l.textos(), QStringList({"(Seleccione)"}));
}

TEST_P(ReportesAnticipo, GuardarActualizaElTituloDelParYElimina)
{
    EleccionAnticipo e{20, 801, 20, 802, QStringLiteral("Anticipo Q'15")};
    ASSERT_EQ(mensaje_de(guardar_reporte_anticipo(c(), e)), "");
    EXPECT_EQ(reportes(c()), QStringList({"Anticipo Q'15|CONCEPTO ANT|CONCEPTO DAN|PROCESO 20|PROCESO 20"}));
    // The same pair with another title: the title changes, no second row.
    e.titulo = QStringLiteral(" Vales ");
    ASSERT_EQ(mensaje_de(guardar_reporte_anticipo(c(), e)), "");
    e = {20, 801, 30, 803, QStringLiteral("Cruzado")};
    ASSERT_EQ(mensaje_de(guardar_reporte_anticipo(c(), e)), "");
    EXPECT_EQ(reportes(c()), QStringList({" Vales |CONCEPTO ANT|CONCEPTO DAN|PROCESO 20|PROCESO 20",
                                          "Cruzado|CONCEPTO ANT|CONCEPTO DAB|PROCESO 20|PROCESO 30"}));

    // A report whose concept is gone lists with empty descriptions.
    sql("delete from trab_conceptos where id_concepto_nomina=803");
    EXPECT_EQ(reportes(c()), QStringList({" Vales |CONCEPTO ANT|CONCEPTO DAN|PROCESO 20|PROCESO 20",
                                          "Cruzado|CONCEPTO ANT||PROCESO 20|"}));

    // Deleting a pair deletes exactly its report; a pair without one, nothing.
    ASSERT_EQ(mensaje_de(eliminar_reporte_anticipo(c(), 801, 802)), "");
    ASSERT_EQ(mensaje_de(eliminar_reporte_anticipo(c(), 801, 999)), "");
    EXPECT_EQ(reportes(c()), QStringList({"Cruzado|CONCEPTO ANT||PROCESO 20|"}));
}

TEST(ReportesAnticipoRechazos, EnSuOrden)
{
    const struct {
        EleccionAnticipo e;
        const char* mensaje;
    } casos[] = {
        {{0, 0, 0, 0, ""}, "Debe Seleccionar un Proceso de Nómina en Anticipos"},
        {{20, 0, 20, 802, "T"}, "Debe Seleccionar un Concepto de Nómina en Anticipos"},
        {{20, 801, 0, 0, "T"}, "Debe Seleccionar un Proceso de Nómina en Abonos"},
        {{20, 801, 20, 0, "T"}, "Debe Seleccionar un Concepto de Nómina en Abonos"},
        {{20, 801, 20, 802, "   "}, "Dene Seleccionar un Titulo del Reporte"},
        {{20, 801, 20, 802, "Seleccione un titulo del reporte..."}, "Dene Seleccionar un Titulo del Reporte"},
        {{20, 801, 20, 802, "T"}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rechazo_reporte_anticipo(c.e), QString::fromUtf8(c.mensaje)) << c.mensaje;
}

TEST_P(ReportesAnticipo, ElTituloSeRevisaContraSuColumna)
{
    const auto titulo = [this] {
        return valor_unico(c(), "select des_reporte from trab_ant_per").toString();
    };
    probar_textos(
        es_servidor(), "Título del reporte", 250,
        [this](const QString& t) {
            return guardar_reporte_anticipo(c(), {20, 801, 20, 802, t});
        },
        titulo, [&] { return static_cast<qint64>(qHash(titulo())); });
}
