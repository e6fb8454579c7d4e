#pragma once
// Modal windows in offscreen tests: what to do with the next one that
// opens, from a timer, so that the test never waits on a person.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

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
