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
        {-1, nullptr, "la empresa no registra días de utilidades («Utilidad:» está vacía: se toman 30 días)",
         "Días: el proceso no los calcula antes de su total; la empresa no registra días de utilidades "
         "(«Utilidad:» está vacía: se toman 30 días)."},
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

}  // namespace prueba_base_utilidades
