// The supervisor key prompt: it empties the key when it opens, leaves the
// trimmed key on "Aceptar" or Enter, and an empty key on "Salir" or close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/sesion.h"
#include "common/ui/clave_ventana.h"

namespace {
template <typename F>
void al_mostrarse(F f)
{
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no se mostró la ventana";
            return;
        }
        QTimer::singleShot(5000, d, &QDialog::reject);
        f(d);
    });
}
}  // namespace

TEST(ClaveVentana, AceptarSalirYCerrar)
{
    reiniciar_sesion();
    sesion().clave_autorizacion = "anterior";
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Acceso");
        EXPECT_EQ(sesion().clave_autorizacion, "");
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

    sesion().clave_autorizacion = "anterior";
    al_mostrarse([](QDialog* d) {
        d->findChild<QLineEdit*>("txtClave")->setText("otra");
        d->close();
    });
    EXPECT_EQ(pedir_clave_autorizacion(), "");
}
