#pragma once
// A room's writing windows as a table: each write (a save, a delete, a run,
// an import, ...) with the menu its window is opened under, how a person
// makes it write and what reads back what it changes. probar_escrituras
// does each one as three users:
//   - read-only ("Solo Lectura"): refused with "No posee los suficientes
//     permisos para realizar esta operación", that message alone, before
//     any question, nothing written;
//   - every right but the write's own ("Modificar", or "Eliminar" for a
//     delete): the same;
//   - every right: written.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/ui/ventanas.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"

struct EscrituraVentana {
    const char* nombre;    // window and write, named in a failure
    const char* menu;      // the menu the window is opened under
    TipoPermiso derecho;   // the right the write asks besides reading only
    const char* lectura;   // one value that the write changes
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
        Derechos sin_el_suyo = todos_los_derechos;
        (e.derecho == permiso_eliminar ? sin_el_suyo.eliminar : sin_el_suyo.modificar) = false;
        const auto hacer = [&](const Derechos& d, bool escribe) {
            fijar_derechos(c, QString::fromLatin1(e.menu), d);
            std::unique_ptr<QWidget> ventana = e.abrir();
            fijar_menu_ventana(ventana.get(), QString::fromLatin1(e.menu));
            avisos.mostrados.clear();
            avisos.preguntas.clear();
            for (bool si : escribe ? e.respuestas : std::vector<bool>())
                avisos.responder(si);
            for (const QString& texto : escribe ? e.entradas : std::vector<QString>())
                avisos.escribir(texto);
            const QVariant antes = valor_unico(c, QString::fromLatin1(e.lectura));
            e.escribir(ventana.get());
            return antes;
        };
        for (const Derechos& d : {solo_lectura, sin_el_suyo}) {
            const QVariant antes = hacer(d, false);
            EXPECT_EQ(avisos.textos(), std::vector<QString>{aviso_sin_permiso()});
            EXPECT_TRUE(avisos.preguntas.empty());
            EXPECT_EQ(valor_unico(c, QString::fromLatin1(e.lectura)), antes);
        }
        const QVariant antes = hacer(todos_los_derechos, true);
        EXPECT_EQ(avisos.preguntas.size(), e.respuestas.size() + e.entradas.size());
        EXPECT_NE(valor_unico(c, QString::fromLatin1(e.lectura)), antes)
            << (avisos.textos().empty() ? std::string() : avisos.textos().back().toStdString());
    }
}
