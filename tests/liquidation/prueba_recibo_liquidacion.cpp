// The receipt declaration under the liquidation sheet's net.
#include <gtest/gtest.h>

#include "hoja/hoja.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/recibo_liquidacion.h"
#include "support/resultados.h"

namespace {

const DatosReciboLiquidacion datos_recibo{QStringLiteral("Comercial Tazvel, C.A."), QStringLiteral("Caracas"),
                                          QStringLiteral("E 7000 Nombre7 Apellido7")};

TEST(ReciboLiquidacion, DeclaracionFirmasYNombre)
{
    Hoja h;
    HojaLiquidacion l(h, QVariant());
    ASSERT_TRUE(texto_recibo_liquidacion(l, 1234.5_d, datos_recibo));
    ASSERT_EQ(h.filas(), 3 + 3 + 1 + 1);

    // The paragraph: one cell over every column, wrapped, as tall as its
    // text plus 2.
    const QString t = h.texto(1, 3);
    ASSERT_TRUE(h.union_en(1, 3));
    EXPECT_EQ(h.union_en(10, 3)->col, 1);
    EXPECT_EQ(h.union_en(1, 3)->filas, 1);
    EXPECT_TRUE(h.ver(1, 3).ajustar);
    EXPECT_EQ(h.alto_fila(3), h.alto_necesario(3) + 2);
    EXPECT_GT(h.alto_fila(3), h.alto_defecto() * 3);

    const QString letras = QStringLiteral(" UN MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100 CENTIMOS ");
    const QString monto = QStringLiteral("1.234,50");
    // The fixed pieces.
    EXPECT_EQ(t.size() - datos_recibo.razon_social.size() - datos_recibo.ciudad.size() - letras.size() - monto.size(),
              586);
    // Where the pieces meet, with nothing between them.
    const char* juntas[] = {
        "Yo, __________________Venezolano (a), mayor de edad, titular de la Cédula de Identidad Nro. "
        "________________y de este domicilio",
        "satisfacción de la Empresa Comercial Tazvel, C.A. La  cantidad de: UN MIL DOSCIENTOS TREINTA Y CUATRO CON "
        "50/100 CENTIMOS (Bs. 1.234,50), por concepto de LIQUIDACIÓN",
        "declaro que  la empresa antes mencionada, no me adeuda ningún otro concepto. Además",
        "se otorga el presente documento en la ciudad de Caracas a los ____ días del mes de __________ de",
    };
    for (const char* j : juntas)
        EXPECT_TRUE(t.contains(QString::fromUtf8(j))) << j;
    EXPECT_TRUE(t.startsWith(QStringLiteral("Yo, ")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("__________ de")));

    // Signature lines, their captions and the window's name line.
    const QString firma(39, QLatin1Char('_'));
    EXPECT_TRUE(h.texto(2, 5).isEmpty());
    EXPECT_EQ(h.texto(2, 6), firma);
    EXPECT_EQ(h.texto(5, 6), firma);
    EXPECT_EQ(h.texto(2, 7), QStringLiteral("Recibido por: (Trabajador y C.I.)"));
    EXPECT_EQ(h.texto(5, 7), QStringLiteral("Entregado por: (Dpto. Recursos Humanos)"));
    EXPECT_EQ(h.texto(2, 8), datos_recibo.nombre);
    for (int f = 4; f <= 8; ++f)
        EXPECT_EQ(h.alto_fila(f), h.alto_defecto()) << f;

    // The live and the saved sheet of the same net: the same declaration,
    // whatever stands above it.
    Hoja otra;
    HojaLiquidacion guardada(otra, QVariant());
    guardada.encabezado_reporte(QStringLiteral("TOTAL NETO A PAGAR Bs. 1.234,50"), 12);
    ASSERT_TRUE(texto_recibo_liquidacion(guardada, 1500.25_d + -265.75_d, datos_recibo));
    EXPECT_EQ(otra.texto(1, 5), t);
    EXPECT_EQ(otra.texto(2, 10), datos_recibo.nombre);
}

TEST(ReciboLiquidacion, NetoEnLetrasYEnCifras)
{
    struct Caso {
        const char* nombre;
        Decimal neto;
        const char* ciudad;
        const char* fragmento;
        bool escrito;
    } casos[] = {
        // The words round the cents half to even, the figures half away.
        {"céntimo a medias", 1234.565_d, "Caracas",
         "de: UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100 CENTIMOS (Bs. 1.234,57), por", true},
        {"menos de uno", 0.5_d, "Caracas", "de: CERO CON 50/100 CENTIMOS (Bs. 0,50), por", true},
        {"sin ciudad", 10_d, "", "en la ciudad de  a los ____", true},
        // Beyond what words write: the declaration is drawn without them and
        // the failure comes back to be shown.
        {"sin letras", 1000000000000_d, "Caracas", "La  cantidad de:(Bs. 1.000.000.000.000,00), por", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Hoja h;
        HojaLiquidacion l(h, QVariant());
        DatosReciboLiquidacion d = datos_recibo;
        d.ciudad = QString::fromLatin1(k.ciudad);
        const auto r = texto_recibo_liquidacion(l, k.neto, d);
        EXPECT_EQ(r.ok(), k.escrito) << mensaje_de(r).toStdString();
        EXPECT_TRUE(h.texto(1, 3).contains(QString::fromUtf8(k.fragmento))) << h.texto(1, 3).toStdString();
        EXPECT_EQ(h.filas(), 8);
    }
}

// A net of 0 or below receives nothing: no declaration of money received,
// no signatures, nothing to show; the paragraph says what he owes and why,
// from the sheet's payment lines.
TEST(ReciboLiquidacion, SinNetoNoHayRecibo)
{
    const struct {
        const char* nombre;
        std::vector<LineaPago> lineas;
        QString texto;
    } casos[] = {
        {"préstamos mayores que lo que se le paga",
         {{"C.PSO", "Prestación", 12370.79_d, {}, {}}, {"C.PRE", "Préstamos", -17000_d, {}, {}}},
         QStringLiteral("Esta liquidación no tiene recibo de pago: el trabajador no recibe nada. El trabajador "
                        "adeuda 4.629,21: los préstamos superan lo que se le paga.")},
        {"neto de 0,00",
         {{"C.PSO", "Prestación", 100_d, {}, {}}, {"E.SSO", "SEGURO SOCIAL OBLIGATORIO", -100_d, {}, {}}},
         QStringLiteral("Esta liquidación no tiene recibo de pago: el trabajador no recibe nada. El neto de la "
                        "liquidación es 0,00: las deducciones igualan lo que se le paga.")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Hoja h;
        HojaLiquidacion l(h, QVariant());
        Decimal neto;
        for (const LineaPago& p : k.lineas) {
            l.agregar_linea_pago(p.cuenta, p.descripcion, p.monto);
            neto += p.monto;
        }
        const auto r = texto_recibo_liquidacion(l, neto, datos_recibo);
        EXPECT_TRUE(r) << mensaje_de(r).toStdString();
        ASSERT_EQ(h.filas(), 3);
        EXPECT_EQ(h.texto(1, 3), k.texto);
        EXPECT_EQ(h.union_en(10, 3)->col, 1);
        EXPECT_TRUE(h.ver(1, 3).ajustar);
    }
}

}  // namespace
