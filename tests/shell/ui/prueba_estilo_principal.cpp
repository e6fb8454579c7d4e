// The common window style takes the main frame's icon while the frame is open.
#include <gtest/gtest.h>

#include <QPixmap>

#include "common/ui/estilo_ventana.h"
#include "shell/ui/mdi_principal.h"

TEST(EstiloVentana, IconoDeLaVentanaPrincipalSoloSiEstaAbierta)
{
    QWidget ventana;
    QPixmap propio(16, 16);
    propio.fill(Qt::green);
    ventana.setWindowIcon(QIcon(propio));
    aplicar_estilo(&ventana);
    EXPECT_EQ(ventana.windowIcon().pixmap(16).toImage().pixel(1, 1), QColor(Qt::green).rgb());

    MDIPrincipal principal;
    QPixmap suyo(16, 16);
    suyo.fill(Qt::red);
    principal.setWindowIcon(QIcon(suyo));
    aplicar_estilo(&ventana);
    EXPECT_EQ(ventana.windowIcon().pixmap(16).toImage().pixel(1, 1), QColor(Qt::red).rgb());
}
