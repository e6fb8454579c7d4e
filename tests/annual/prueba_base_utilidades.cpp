// Where a profit-sharing run's days come from, as the receipts and the
// window say it: the company's "Utilidad:" as its record holds it, beside
// the 30 days the engine takes for an empty or 0 one (both kinds).
#include <gtest/gtest.h>

#include "annual/apoyo_utilidades.h"
#include "annual/base_utilidades.h"
#include "support/resultados.h"

// Named: the room's tests are built together.
namespace prueba_base_utilidades {

class BaseUtilidadesTexto : public PruebaUtilidades {
protected:
    static constexpr int concepto_dias = 4000;

    void preparar() override { procesos_utilidades(QStringLiteral("TSDOINTV*2")); }

    // The days concept right before the paying one, with its formula.
    void dias(const QString& formula)
    {
        concepto_formula(proceso_util, QStringLiteral("DIAS"), concepto_dias, 0, formula, cantidad);
    }
};
TAZVEL_AMBOS_TIPOS(BaseUtilidadesTexto);

TEST_P(BaseUtilidadesTexto, LosDiasDicenLoQueRegistraLaEmpresa)
{
    const struct {
        int utilidad;         // the record's "Utilidad:"; -1: empty
        const char* formula;  // the days concept's; null: none
        const char* origen;   // the receipt's "Según:"
        const char* cola;     // how the window's account ends
    } casos[] = {
        {120, "csUtilidad", "la Utilidad de la empresa (120 días)",
         "Días: los de la empresa (Utilidad: 120 días), que lee la fórmula de CONCEPTO DIAS (DIAS)."},
        {0, "csUtilidad", "la Utilidad de la empresa («Utilidad:» está en 0: se toman 30 días)",
         "Días: los de la empresa («Utilidad:» está en 0: se toman 30 días), que lee la fórmula de CONCEPTO DIAS "
         "(DIAS)."},
        {120, "110", "la fórmula de CONCEPTO DIAS (la empresa registra 120 días)",
         "Días: los da la fórmula de CONCEPTO DIAS (DIAS), 110; la empresa registra Utilidad: 120 días."},
        {0, "110", "la fórmula de CONCEPTO DIAS (la empresa no registra días de utilidades: «Utilidad:» está en 0)",
         "Días: los da la fórmula de CONCEPTO DIAS (DIAS), 110; la empresa no registra días de utilidades: "
         "«Utilidad:» está en 0."},
        // Without a days concept the paying formula's own: 2 here, not the
        // company's 30.
        {-1, nullptr, "la fórmula de CONCEPTO UTIL (la empresa no registra días de utilidades: «Utilidad:» está vacía)",
         "Días: el proceso no los calcula antes de su total: los da su fórmula, la de CONCEPTO UTIL (UTIL); la "
         "empresa no registra días de utilidades: «Utilidad:» está vacía."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.utilidad << " " << (k.formula ? k.formula : "sin días"));
        sql("delete from trab_conceptos where id_concepto_nomina=?", {concepto_dias});
        if (k.formula)
            dias(QString::fromLatin1(k.formula));
        sql("update empresa set emp_utilidad=?", {k.utilidad < 0 ? QVariant() : QVariant(k.utilidad)});
        const BaseUtilidades b = leido(base_utilidades(c(), proceso_util));
        // The figure the engine takes stays.
        EXPECT_EQ(b.dias_empresa, Decimal(k.utilidad > 0 ? k.utilidad : 30));
        EXPECT_EQ(origen_dias_utilidad(b), QString::fromUtf8(k.origen));
        const QString texto = texto_base_utilidades(b, DisenoUtilidades::Meses, false);
        EXPECT_TRUE(texto.endsWith(QString::fromUtf8(k.cola))) << texto.toStdString();
    }
}

// What the window and the receipt say the run pays with "Utilidad:" empty
// is what the run pays: a days formula's days, or the company's 30 that the
// paying formula reads; before a process is chosen, no days at all.
TEST_P(BaseUtilidadesTexto, LosTextosNombranLosDiasQuePagaLaCorrida)
{
    empleado(7);  // four years in service
    sql("update empresa set emp_utilidad=null");
    const struct {
        const char* dias;  // the days concept's formula; null: none
        const char* pago;  // the paying concept's
        int pagados;       // the days the run multiplies the daily salary by
        const char* origen;
        const char* cola;
    } casos[] = {
        {"110", "TSDOINTV*DIAS", 110,
         "la fórmula de CONCEPTO DIAS (la empresa no registra días de utilidades: «Utilidad:» está vacía)",
         "Días: los da la fórmula de CONCEPTO DIAS (DIAS), 110; la empresa no registra días de utilidades: "
         "«Utilidad:» está vacía."},
        {nullptr, "TSDOINTV*csUtilidad", 30, "la Utilidad de la empresa («Utilidad:» está vacía: se toman 30 días)",
         "Días: los de la empresa («Utilidad:» está vacía: se toman 30 días), que lee la fórmula de CONCEPTO UTIL "
         "(UTIL)."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pago);
        sql("delete from trab_pre_nomina");
        sql("delete from trab_conceptos where id_concepto_nomina=?", {concepto_dias});
        if (k.dias)
            dias(QString::fromLatin1(k.dias));
        sql("update trab_conceptos set formula=? where id_concepto_nomina=?", {k.pago, concepto_util});
        const ResultadoPrenominaVac r = procesar_prenomina_util(c(), entrada(), {{7, true, Decimal(10)}});
        ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
        const auto pagada = linea(7, concepto_util);
        ASSERT_TRUE(pagada);
        EXPECT_EQ(pagada->monto, Decimal(10 * k.pagados));

        const BaseUtilidades b = leido(base_utilidades(c(), proceso_util));
        EXPECT_EQ(origen_dias_utilidad(b), QString::fromUtf8(k.origen));
        const QString texto = texto_base_utilidades(b, DisenoUtilidades::Meses, false);
        EXPECT_TRUE(texto.endsWith(QString::fromUtf8(k.cola))) << texto.toStdString();
    }
    // No process chosen yet: the window names no days.
    const QString texto = texto_base_utilidades(leido(base_utilidades(c(), -1)), DisenoUtilidades::Meses, false);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Días: los da el proceso que se elija en «Proceso:».")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("30 días"))) << texto.toStdString();
}

}  // namespace prueba_base_utilidades
