#pragma once
// The rights table of a room's windows: each writing action made by a user
// without the right (refused: the message once, no question before it,
// nothing written) and by a user with every right (written).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "avisos_guion.h"
#include "common/permisos.h"
#include "herramientas.h"

struct EscrituraVentana {
    const char* nombre;   // window and action, for the trace
    QString menu;         // the menu code the window works under
    TipoPermiso derecho;  // permiso_modificar for saves and runs, permiso_eliminar for deletes
    // Builds the window under `menu` (fijar_menu_ventana) and fills it;
    // answers the action: scripts its questions (yes) and presses the
    // button. It keeps the window alive.
    std::function<std::function<void()>(const QString& menu)> preparar;
    // What the action writes, read back.
    std::function<QString()> leer;
};

// The users refused an action: read-only, and for a delete also one with
// every right but "Eliminar".
inline std::vector<Derechos> derechos_sin_permiso(TipoPermiso derecho)
{
    std::vector<Derechos> r{solo_lectura};
    if (derecho == permiso_eliminar)
        r.push_back(Derechos{false, true, true, false});
    return r;
}

// Runs every row, in order, on the session's connection; `avisos` is the
// fixture's scripted prompts, made afresh for the action (what the
// preparation asked or showed is not counted).
inline void comprobar_derechos(Conexion& c, std::unique_ptr<AvisosGuion>& avisos,
                               const std::vector<EscrituraVentana>& filas)
{
    const auto nuevos_avisos = [&avisos] {
        avisos.reset();
        avisos = std::make_unique<AvisosGuion>();
    };
    const auto intentar = [&](const EscrituraVentana& f, Derechos d) {
        fijar_derechos(c, f.menu, d);
        nuevos_avisos();
        std::function<void()> pulsar = f.preparar(f.menu);
        nuevos_avisos();
        pulsar();
        // A window the action would have shown is handled by now.
        QCoreApplication::processEvents();
    };
    for (const EscrituraVentana& f : filas) {
        SCOPED_TRACE(f.nombre);
        const QString antes = f.leer();
        for (const Derechos& d : derechos_sin_permiso(f.derecho)) {
            SCOPED_TRACE(d.lectura ? "solo lectura" : "sin eliminar");
            intentar(f, d);
            EXPECT_EQ(avisos->textos(), std::vector<QString>{aviso_sin_permiso()});
            EXPECT_TRUE(avisos->preguntas.empty()) << avisos->preguntas.front().toStdString();
            EXPECT_EQ(f.leer(), antes);
        }
        intentar(f, todos_los_derechos);
        QStringList mostrados;
        for (const QString& t : avisos->textos())
            mostrados << t;
        EXPECT_FALSE(mostrados.contains(aviso_sin_permiso()));
        EXPECT_NE(f.leer(), antes) << mostrados.join(QLatin1Char('\n')).toStdString();
    }
}
