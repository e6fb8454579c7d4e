#pragma once
// A room's writing windows as a table: each write (a save, a delete, a run,
// an import, a payment, ...) with the menu its window works under, how a
// person makes it write and what reads back what it changes. Each write is
// tried as three users:
//   - read-only ("Solo Lectura"): refused with "No posee los suficientes
//     permisos para realizar esta operación", that message once, before any
//     question, nothing written;
//   - every right but the write's own ("Modificar", or "Eliminar" for a
//     delete): the same;
//   - every right: written, never refused.
// probar_derechos is that check; the tables below are the rooms' three
// ways of writing a row, each run through it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/ui/ventanas.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"

// The three users of a write.
inline Derechos sin_el_derecho(TipoPermiso derecho)
{
    Derechos d = todos_los_derechos;
    (derecho == permiso_eliminar ? d.eliminar : d.modificar) = false;
    return d;
}

// `intentar(d, escribe)` gives the session's user the rights `d` on the
// window's menu, makes the window write and leaves in the prompts what was
// shown and asked meanwhile (`escribe`: the user may write, so the answers
// of the questions are his); `avisos()` answers the fixture's scripted
// prompts as they stand then. With `solo_el_aviso` the refusal is all that
// was shown; without it, the refusal once among what the window showed on
// being built.
inline void probar_derechos(TipoPermiso derecho, const std::function<void(const Derechos&, bool)>& intentar,
                            const std::function<QString()>& leer, const std::function<const AvisosGuion&()>& avisos,
                            bool solo_el_aviso = true)
{
    const auto refusals = [&avisos] {
        const auto textos = avisos().textos();
        return std::count(textos.begin(), textos.end(), aviso_sin_permiso());
    };
    const QString antes = leer();
    for (const Derechos& d : {solo_lectura, sin_el_derecho(derecho)}) {
        SCOPED_TRACE(d.lectura ? "solo lectura" : "sin el derecho de la escritura");
        intentar(d, false);
        if (solo_el_aviso)
            EXPECT_EQ(avisos().textos(), std::vector<QString>{aviso_sin_permiso()});
        else
            EXPECT_EQ(refusals(), 1);
        EXPECT_TRUE(avisos().preguntas.empty()) << avisos().preguntas.front().toStdString();
        EXPECT_EQ(leer(), antes);
    }
    intentar(todos_los_derechos, true);
    EXPECT_EQ(refusals(), 0);
    const auto textos = avisos().textos();
    EXPECT_NE(leer(), antes) << QStringList(textos.begin(), textos.end()).join(QStringLiteral(" / ")).toStdString();
}

// ---- A window opened, filled and pressed ----

struct EscrituraVentana {
    const char* nombre;   // window and write, named in a failure
    const char* menu;     // the menu the window is opened under
    TipoPermiso derecho;  // the right the write asks besides reading only
    const char* lectura;  // one value that the write changes
    // The window (its menu is given to it after).
    std::function<std::unique_ptr<QWidget>()> abrir;
    // Fills it and presses what writes.
    std::function<void(QWidget*)> escribir;
    // The answers of a user who may write to the questions asked, in order,
    // and what he types into the input boxes.
    std::vector<bool> respuestas = {};
    std::vector<QString> entradas = {};
};

inline void probar_escrituras(Conexion& c, AvisosGuion& avisos, const std::vector<EscrituraVentana>& tabla)
{
    for (const EscrituraVentana& e : tabla) {
        SCOPED_TRACE(e.nombre);
        const QString menu = QString::fromLatin1(e.menu);
        const auto intentar = [&](const Derechos& d, bool escribe) {
            fijar_derechos(c, menu, d);
            std::unique_ptr<QWidget> ventana = e.abrir();
            fijar_menu_ventana(ventana.get(), menu);
            avisos.mostrados.clear();
            avisos.preguntas.clear();
            for (bool si : escribe ? e.respuestas : std::vector<bool>())
                avisos.responder(si);
            for (const QString& texto : escribe ? e.entradas : std::vector<QString>())
                avisos.escribir(texto);
            e.escribir(ventana.get());
        };
        probar_derechos(
            e.derecho, intentar, [&] { return valor_unico(c, QString::fromLatin1(e.lectura)).toString(); },
            [&]() -> const AvisosGuion& { return avisos; });
        EXPECT_EQ(avisos.preguntas.size(), e.respuestas.size() + e.entradas.size());
    }
}

// Only the rows named, each once, in the table's order (a few of a room's
// writes run on the other kind too); a name not in the table fails.
inline void probar_escrituras(Conexion& c, AvisosGuion& avisos, const std::vector<EscrituraVentana>& tabla,
                              const QStringList& nombres)
{
    std::vector<EscrituraVentana> elegidas;
    for (const EscrituraVentana& e : tabla)
        if (nombres.contains(QString::fromUtf8(e.nombre)))
            elegidas.push_back(e);
    ASSERT_EQ(elegidas.size(), static_cast<size_t>(nombres.size()));
    probar_escrituras(c, avisos, elegidas);
}

// ---- A window prepared, then its action ----

struct AccionVentana {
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

// Runs every row, in order; `avisos` is the fixture's scripted prompts,
// made afresh for the action (what the preparation asked or showed is not
// counted).
inline void comprobar_derechos(Conexion& c, std::unique_ptr<AvisosGuion>& avisos,
                               const std::vector<AccionVentana>& filas)
{
    const auto nuevos_avisos = [&avisos] {
        avisos.reset();
        avisos = std::make_unique<AvisosGuion>();
    };
    for (const AccionVentana& f : filas) {
        SCOPED_TRACE(f.nombre);
        const auto intentar = [&](const Derechos& d, bool) {
            fijar_derechos(c, f.menu, d);
            nuevos_avisos();
            std::function<void()> pulsar = f.preparar(f.menu);
            nuevos_avisos();
            pulsar();
            // A window the action would have shown is handled by now.
            QCoreApplication::processEvents();
        };
        probar_derechos(f.derecho, intentar, f.leer, [&]() -> const AvisosGuion& { return *avisos; });
    }
}

// ---- A write done as the user given ----

struct EscrituraConDerechos {
    const char* nombre;
    TipoPermiso accion;
    // Builds the window, gives the user the rights (bajo_menu) and writes.
    std::function<void(const Derechos&)> escribir;
    std::function<QString()> leer;
    QString antes;
    QString despues;
    // The answers of a user who may write to the questions asked, in order,
    // and to the input boxes (nullopt: cancelled).
    std::vector<bool> respuestas = {};
    std::vector<std::optional<QString>> entradas = {};
};

// Each row: read as `antes` first, refused to those who may not write
// (what the window showed on being built may stand beside the refusal),
// written as `despues` by one who may.
inline void probar_con_derechos(AvisosGuion& avisos, const EscrituraConDerechos& e)
{
    SCOPED_TRACE(e.nombre);
    EXPECT_EQ(e.leer(), e.antes);
    const auto intentar = [&](const Derechos& d, bool escribe) {
        avisos.mostrados.clear();
        avisos.preguntas.clear();
        for (bool r : escribe ? e.respuestas : std::vector<bool>())
            avisos.responder(r);
        for (const auto& entrada : escribe ? e.entradas : std::vector<std::optional<QString>>())
            avisos.escribir(entrada);
        e.escribir(d);
    };
    probar_derechos(
        e.accion, intentar, e.leer, [&]() -> const AvisosGuion& { return avisos; }, false);
    EXPECT_EQ(e.leer(), e.despues);
}
