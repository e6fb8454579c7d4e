// The toolbar offers only what the window in front does. Every window the
// program registers, made by name on the program's company and put in the
// main window as a child: the window buttons of the toolbar ("Ver",
// "Imprimir", "Exportar", "Guardar", "Eliminar") are enabled as the window
// offers them; each enabled one, pressed, does something the clerk sees (a
// message or question, a window opened, the window's own picture changed)
// and never lets a failure escape; what the window does not offer it does
// not do when asked all the same.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/registro.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "shell/principal.h"
#include "shell/ui/mdi_principal.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Records what is said and asked, answering No and cancelling: a window
// pressed blind must not write what a question guards.
class AvisosAlPulsar final : public ServicioAvisos {
public:
    AvisosAlPulsar() { instalar_avisos(this); }
    ~AvisosAlPulsar() override { instalar_avisos(nullptr); }
    void mensaje(TipoAviso, const QString&, const QString& texto) override { textos << texto; }
    bool pregunta(const QString&, const QString& texto) override
    {
        textos << texto;
        return false;
    }
    std::optional<QString> entrada(const QString&, const QString& texto, const QString&, bool) override
    {
        textos << texto;
        return std::nullopt;
    }
    std::optional<int> eleccion(const QString&, const QString& texto, const QStringList&) override
    {
        textos << texto;
        return std::nullopt;
    }
    QStringList textos;
};

struct BotonAccion {
    const char* clave;
    OrdenVentana accion;
};
constexpr BotonAccion botones_barra_ventana[] = {
    {"Ver", OrdenVentana::Ver},         {"Imprimir", OrdenVentana::Imprimir}, {"Exportar", OrdenVentana::Exportar},
    {"Guardar", OrdenVentana::Guardar}, {"Eliminar", OrdenVentana::Eliminar},
};

// A window no command opens works under the menu of the window that opens
// it: here one with every right.
const QString menu_sin_comando = QStringLiteral("99.999");

class BarraVentanas : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        sesion().usuario_tipo_codigo = usuario_de_prueba;
        registrar_ventanas();
        registrar_consultas();
        fijar_derechos(c(), menu_sin_comando);
    }
};
TAZVEL_SOLO_ESCRITORIO(BarraVentanas);

TEST_P(BarraVentanas, CadaVentanaOfreceLoQueHaceYLoHace)
{
    // A caret that blinks is no change the clerk made.
    QApplication::setCursorFlashTime(0);
    QPointer<MDIPrincipal> principal(new MDIPrincipal);
    principal->show();
    // What a window opens by name is recorded, not opened.
    AbridorGuion abridor;
    AvisosAlPulsar avisos;
    // A dialog that a button opens (the preview, the export's folder) is
    // counted and closed.
    QStringList modales;
    QTimer cerrar_modales;
    QObject::connect(&cerrar_modales, &QTimer::timeout, [&modales] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            modales << m->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        }
    });
    cerrar_modales.start(10);

    struct Huella {
        qsizetype textos, modales;
        std::size_t pedidos;
        QSet<QWidget*> sueltas;
        QImage imagen;
    };
    const auto sueltas = [] {
        QSet<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                r.insert(w);
        return r;
    };
    // The window's picture once it stands still: the views lay themselves
    // out (their scroll bars) on later turns of the event loop.
    const auto quieta = [](QWidget* w) {
        QImage previa;
        for (int vuelta = 0; vuelta < 50; ++vuelta) {
            QTest::qWait(1);
            QImage ahora = w->grab().toImage();
            if (ahora == previa)
                break;
            previa = std::move(ahora);
        }
        return previa;
    };
    const auto huella = [&](QWidget* w) {
        QApplication::processEvents();
        return Huella{avisos.textos.size(), modales.size(), abridor.pedidos.size(), sueltas(),
                      w ? quieta(w) : QImage()};
    };
    // What the clerk saw since `antes`; empty when nothing.
    const auto visto = [&](const Huella& antes, QWidget* w) {
        const Huella ahora = huella(w);
        QStringList r = avisos.textos.mid(antes.textos);
        for (const QString& m : modales.mid(antes.modales))
            r << QStringLiteral("ventana ") + m;
        for (std::size_t i = antes.pedidos; i < abridor.pedidos.size(); ++i)
            r << QStringLiteral("abre ") + abridor.pedidos[i].nombre;
        for (QWidget* s : ahora.sueltas - antes.sueltas) {
            r << QStringLiteral("ventana ") + s->windowTitle();
            s->close();
        }
        if (!w)
            r << QStringLiteral("se cerró");
        else if (ahora.imagen != antes.imagen)
            r << QStringLiteral("cambió");
        return r;
    };

    // "Ver" builds what the window shows again from its filters: its sheets
    // and lists are emptied first, so that a report shown as it opened,
    // built again alike, still shows it did something.
    const auto vaciar_vista = [](QWidget* w) {
        for (GridHoja* g : w->findChildren<GridHoja*>()) {
            g->hoja().poner_filas(0);
            g->sincronizar();
        }
        for (QTreeWidget* t : w->findChildren<QTreeWidget*>())
            t->clear();
    };

    int con_botones = 0;
    for (const QString& nombre : ventanas_registradas()) {
        SCOPED_TRACE(nombre.toStdString());
        const ComandoMenu* comando = comando_de_ventana(nombre);
        const QString menu = comando && !comando->permiso.isEmpty() ? comando->permiso : menu_sin_comando;
        const qsizetype dichos = avisos.textos.size();
        QPointer<QWidget> w(crear_ventana(nombre, nullptr, ArgumentoVentana(), menu));
        // One that needs what its opener hands it says so as it is made: it
        // is not looked at.
        if (!w || avisos.textos.size() > dichos) {
            delete w.data();
            continue;
        }
        QPointer<QMdiSubWindow> sub(principal->area()->addSubWindow(w));
        sub->show();
        principal->area()->setActiveSubWindow(sub);
        ASSERT_EQ(principal->ventana_activa(), w.data());

        const OrdenesVentana ofrece = acciones_ventana(w);
        for (const BotonAccion& b : botones_barra_ventana)
            EXPECT_EQ(principal->accion(QLatin1String(b.clave))->isEnabled(), ofrece.testFlag(b.accion)) << b.clave;

        // What it does not declare it does not do, asked directly.
        if (VentanaReporte* v = ventana_reporte(w)) {
            const std::pair<OrdenVentana, void (VentanaReporte::*)()> propias[] = {
                {OrdenVentana::Ver, &VentanaReporte::verReporte},
                {OrdenVentana::Guardar, &VentanaReporte::guardar},
                {OrdenVentana::Eliminar, &VentanaReporte::eliminar},
                {OrdenVentana::Imprimir, &VentanaReporte::Imprimir},
            };
            for (const auto& [accion, llamar] : propias) {
                if (v->acciones().testFlag(accion))
                    continue;
                const Huella antes = huella(w);
                (v->*llamar)();
                EXPECT_EQ(visto(antes, w), QStringList()) << static_cast<unsigned>(accion);
            }
        }

        // Each button it offers does something, or says why not.
        if (ofrece)
            ++con_botones;
        for (const BotonAccion& b : botones_barra_ventana) {
            if (!w || !ofrece.testFlag(b.accion))
                continue;
            principal->area()->setActiveSubWindow(sub);
            if (b.accion == OrdenVentana::Ver)
                vaciar_vista(w);
            const Huella antes = huella(w);
            principal->accion(QLatin1String(b.clave))->trigger();
            const QStringList hecho = visto(antes, w);
            EXPECT_FALSE(hecho.isEmpty()) << b.clave;
            for (const QString& t : hecho)
                EXPECT_FALSE(t.startsWith(QStringLiteral("Ha sucedido el siguiente error")))
                    << b.clave << ": " << t.toStdString();
        }
        // The subwindow takes its window with it.
        delete sub.data();
        delete w.data();
    }
    EXPECT_GT(con_botones, 50);
    // With no window in front the window buttons are off.
    QApplication::processEvents();
    for (const BotonAccion& b : botones_barra_ventana)
        EXPECT_FALSE(principal->accion(QLatin1String(b.clave))->isEnabled()) << b.clave;
    principal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
