#pragma once
// Modal windows in offscreen tests: what to do with the next one that
// opens, from a timer, so that the test never waits on a person.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "common/ui/ventanas.h"

// Runs `accion` on the next modal window that becomes active (polling every
// few milliseconds, for at most two seconds).
inline void con_la_proxima_modal(std::function<void(QWidget*)> accion, QWidget* distinta_de = nullptr)
{
    auto* t = new QTimer;
    auto intentos = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, intentos, accion, distinta_de] {
        QWidget* m = QApplication::activeModalWidget();
        if ((m && m != distinta_de) || ++*intentos > 200) {
            t->stop();
            t->deleteLater();
            if (m && m != distinta_de)
                accion(m);
        }
    });
    t->start(10);
}

// Stand-in windows registered by name: a modal one (made over a parent) is a
// dialog that calls `al_abrir(nombre, true)` once shown and closes itself; a
// child window (made without one) is a plain widget that calls
// `al_abrir(nombre, false)` when made. Both are captioned "Título " + name;
// the menu code the last one was built under is menu_ultima_falsa().
using AlAbrirFalsa = std::function<void(const QString& nombre, bool modal)>;

class DialogoFalso : public QDialog {
public:
    DialogoFalso(const QString& nombre, QWidget* padre, AlAbrirFalsa al_abrir)
        : QDialog(padre), nombre_(nombre), al_abrir_(std::move(al_abrir))
    {
        setObjectName(nombre);
        setWindowTitle(QStringLiteral("Título ") + nombre);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        al_abrir_(nombre_, isModal());
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    QString nombre_;
    AlAbrirFalsa al_abrir_;
};

inline QString& menu_ultima_falsa()
{
    static QString menu;
    return menu;
}

inline void registrar_ventana_falsa(const QString& nombre, AlAbrirFalsa al_abrir)
{
    registrar_ventana(nombre,
                      [nombre, al_abrir](QWidget* padre, const ArgumentoVentana&, const QString& menu) -> QWidget* {
                          menu_ultima_falsa() = menu;
                          if (padre)
                              return new DialogoFalso(nombre, padre, al_abrir);
                          auto* w = new QWidget;
                          w->setObjectName(nombre);
                          w->setWindowTitle(QStringLiteral("Título ") + nombre);
                          al_abrir(nombre, false);
                          return w;
                      });
}
