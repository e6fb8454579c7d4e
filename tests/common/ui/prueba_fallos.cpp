// A window's side of a core outcome: the warning box with the failure the
// core returned, and the value the window goes on with.
#include <gtest/gtest.h>

#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/fallos.h"
#include "support/avisos_guion.h"

// A number box that holds no number: the warning box, then 0, as the
// number reader always did for the windows.
TEST(FallosVentana, NumeroNoValidoAvisaYDaCero)
{
    reiniciar_sesion();
    AvisosGuion avisos;
    EXPECT_EQ(valor_o_aviso(texto_a_numero(QStringLiteral("1.234,5"))), 1234.5_d);
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_EQ(valor_o_aviso(texto_a_numero(QStringLiteral("a,b"))), 0);
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos.mostrados[0].titulo, QStringLiteral("Tazvel Manager Advertencia"));
    EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("«a,b» no es un número"));
}

TEST(FallosVentana, AvisoSiFallo)
{
    reiniciar_sesion();
    AvisosGuion avisos;
    EXPECT_TRUE(aviso_si_fallo(Resultado<void>()));
    EXPECT_FALSE(aviso_si_fallo(Fallo::regla(QStringLiteral("Debe seleccionar un proceso"))));
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("Debe seleccionar un proceso"));
}
