// The supervisor key prompt: it empties the key when it opens, leaves the
// trimmed key on "Aceptar" or Enter, and an empty key on "Salir" or close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "support/herramientas.h"
#include "common/ui/clave_ventana.h"

TEST(ClaveVentana, AceptarSalirYCerrar)
{
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Acceso");
        EXPECT_EQ(static_cast<FrmClave*>(d)->clave(), "");
        auto* txt = d->findChild<QLineEdit*>("txtClave");
        EXPECT_EQ(txt->echoMode(), QLineEdit::Password);
        txt->setText("  s3cr3t  ");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(txt, &enter);
    });
    EXPECT_EQ(pedir_clave_autorizacion(), "s3cr3t");

    al_mostrarse([](QDialog* d) {
        d->findChild<QLineEdit*>("txtClave")->setText("otra");
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    EXPECT_EQ(pedir_clave_autorizacion(), "otra");

    al_mostrarse([](QDialog* d) {
        d->findChild<QLineEdit*>("txtClave")->setText("otra");
        d->findChild<QPushButton*>("cmdSalir")->click();
    });
    EXPECT_EQ(pedir_clave_autorizacion(), "");

    al_mostrarse([](QDialog* d) {
        d->findChild<QLineEdit*>("txtClave")->setText("otra");
        d->close();
    });
    EXPECT_EQ(pedir_clave_autorizacion(), "");
}
