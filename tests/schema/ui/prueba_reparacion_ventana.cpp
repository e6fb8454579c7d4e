// The closing messages of the repair commands as the maintenance window
// shows them: the information box when nothing unexpected failed, the
// warning box with the failures otherwise.
#include <gtest/gtest.h>

#include "common/sesion.h"
#include "schema/ui/reparacion_ventana.h"
#include "support/avisos_guion.h"

// Hand-built repair results go through the tables and keys notices, and the boxes that AvisosGuion
// recorded are then read back in call order. The inesperadas count picks the box: zero gives the
// bare closing text as information, while a higher count adds the number and the detalles lines to
// that same text in a warning.
TEST(ReparacionVentana, MensajesDeCierre)
{
    reiniciar_sesion();
    AvisosGuion avisos;
    ResultadoReparacion bien;
    bien.sentencias = 132;
    // Forty failures with inesperadas left untouched still close with the plain message, so
    // fallidas alone raises no warning.
    bien.fallidas = 40;
    avisar_reparacion_tablas(bien);
    avisar_reparacion_llaves(bien);
    ResultadoReparacion mal = bien;
    mal.inesperadas = 2;
    mal.detalles = QStringList{"renventa: sin tabla", "rencompra: sin tabla"};
    avisar_reparacion_llaves(mal);
    // A count of one exercises the singular "1 sentencia falló".
    mal.inesperadas = 1;
    mal.detalles = QStringList{"empresa: disco lleno"};
    avisar_reparacion_tablas(mal);
    ASSERT_EQ(avisos.mostrados.size(), 4u);
    EXPECT_EQ(avisos.mostrados[0].texto, "listo");
    EXPECT_EQ(avisos.mostrados[0].tipo, TipoAviso::Informacion);
    EXPECT_EQ(avisos.mostrados[1].texto, "Proceso Completado");
    EXPECT_EQ(avisos.mostrados[1].titulo, "Tazvel Manager Información");
    EXPECT_EQ(avisos.mostrados[2].texto,
              "Proceso Completado, pero 2 sentencias fallaron:\nrenventa: sin tabla\nrencompra: sin tabla");
    EXPECT_EQ(avisos.mostrados[2].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos.mostrados[2].titulo, "Tazvel Manager Advertencia");
    EXPECT_EQ(avisos.mostrados[3].texto, "listo, pero 1 sentencia falló:\nempresa: disco lleno");
}
