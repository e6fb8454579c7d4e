// The most-used windows as the toolbar lists them, and where the list shows.
#include <gtest/gtest.h>

#include "bd/consulta.h"
#include "shell/mas_usados.h"
#include "support/base_prueba.h"

namespace {

class MasUsados : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    void uso(const char* login, const QString& formulario, int modal, int usos, const char* sistema = "Personal")
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QStringLiteral("insert into mas_usados (id_login, formulario, nombre, modal, uso, "
                                                "sistema) values (?,?,?,?,?,?)"),
                                 {QString::fromLatin1(login), formulario, QStringLiteral("Ventana ") + formulario,
                                  modal, usos, QString::fromLatin1(sistema)}));
    }
};

TEST_P(MasUsados, LasOchoDelLoginMasUsadasPrimero)
{
    const auto ninguna = ventanas_mas_usadas(c(), QStringLiteral("rosa"));
    ASSERT_TRUE(ninguna);
    EXPECT_TRUE(ninguna->empty());

    // Ten windows of rosa, used 1 to 10 times (inserted out of order).
    for (int i : {3, 7, 1, 10, 5, 2, 9, 4, 8, 6})
        uso("rosa", QStringLiteral("Frm%1").arg(i), i % 2, i);
    // Not hers, or not this program's: never listed, however used.
    uso("pedro", QStringLiteral("FrmDePedro"), 0, 50);
    uso("rosa", QStringLiteral("FrmFacturas"), 0, 60, "Administrativo");

    const std::vector<UsoVentana> l = ventanas_mas_usadas(c(), QStringLiteral("rosa")).valor();
    QStringList nombres;
    for (const UsoVentana& u : l)
        nombres << u.formulario;
    EXPECT_EQ(nombres, (QStringList{"Frm10", "Frm9", "Frm8", "Frm7", "Frm6", "Frm5", "Frm4", "Frm3"}));
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].nombre, QStringLiteral("Ventana Frm10"));
    EXPECT_EQ(l[0].modal, 0);
    EXPECT_EQ(l[1].modal, 1);

    const std::vector<UsoVentana> p = ventanas_mas_usadas(c(), QStringLiteral("pedro")).valor();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].formulario, QStringLiteral("FrmDePedro"));
}

TEST_P(MasUsados, SinTablaFalla)
{
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("drop table mas_usados")));
    const auto r = ventanas_mas_usadas(c(), QStringLiteral("rosa"));
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
}

TAZVEL_AMBOS_TIPOS(MasUsados);

TEST(PosicionMasUsados, BajoElRatonDentroDeLaPantalla)
{
    const QSize ventana(512, 258);
    const QRect pantalla(0, 0, 1280, 800);
    struct Caso {
        QPoint raton;
        QPoint esperada;
    };
    const Caso casos[] = {
        {{900, 40}, {388, 80}},    // right edge at the pointer, a toolbar's height below it
        {{200, 40}, {0, 80}},      // would start left of the screen
        {{900, 700}, {388, 542}},  // would end below the screen
    };
    for (const Caso& k : casos)
        EXPECT_EQ(posicion_mas_usados(k.raton, 40, ventana, pantalla), k.esperada) << k.raton.x() << "," << k.raton.y();
    // A second screen to the right keeps its own edges.
    EXPECT_EQ(posicion_mas_usados({1400, 40}, 40, ventana, QRect(1280, 0, 1280, 800)), QPoint(1280, 80));
}

}  // namespace
