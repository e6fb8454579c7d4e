// The report-window protocol as the toolbar runs it: what a window lets
// escape is shown in the common form, and the next command still runs.
#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "hoja/ui/ventana_reporte.h"
#include "support/avisos_guion.h"

namespace {

class VentanaQueFalla : public QWidget, public VentanaReporte {
public:
    int vistas = 0;
    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar; }
    void verReporte() override
    {
        ++vistas;
        if (vistas == 1)
            throw std::runtime_error("sin datos para el periodo");
    }
    void guardar() override { throw 7; }
};

}  // namespace

TEST(VentanaReporte, LoQueLaVentanaDejaEscaparSeMuestra)
{
    AvisosGuion avisos;
    VentanaQueFalla v;
    ver_reporte(&v);
    guardar_ventana(&v);
    ver_reporte(&v);
    EXPECT_EQ(v.vistas, 2);
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_EQ(avisos.mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos.mostrados[0].texto, "Ha sucedido el siguiente error: sin datos para el periodo");
    EXPECT_EQ(avisos.mostrados[1].texto, "Ha sucedido el siguiente error: falla desconocida");
}
