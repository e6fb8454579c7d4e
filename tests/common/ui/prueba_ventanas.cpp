// Windows by name: the registry every room fills, the opener the main window
// installs, and the desktop's opener of addresses.
#include <optional>
#include <gtest/gtest.h>

#include <QUrl>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"

namespace {

// Scripted opener that logs each request and then runs the registered factory without showing the
// window. It returns respuesta whatever the factory gave, so a test can check how the result
// travels back even for a name that has no factory.
class AbridorGuion : public AbridorVentanas {
public:
    struct Pedido {
        QString nombre;
        Apertura como;
        QString nombre_uso;
    };
    bool abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso,
                       const ArgumentoVentana& argumento) override
    {
        pedidos.push_back({nombre, como, nombre_uso});
        // No parent is passed, so the widget is deleted here; for an unregistered name the pointer
        // is null and delete does nothing.
        QWidget* w = crear_ventana(nombre, nullptr, argumento);
        delete w;
        return respuesta;
    }
    std::vector<Pedido> pedidos;
    bool respuesta = true;
};

TEST(Ventanas, RegistroSinDistinguirMayusculas)
{
    QWidget* padre_recibido = nullptr;
    // The factory keeps a reference to a local of this test, so the name must be withdrawn before
    // the test ends.
    registrar_ventana(QStringLiteral("frmTrab"), [&](QWidget* padre) -> QWidget* {
        padre_recibido = padre;
        return new QWidget;
    });
    registrar_ventana(QStringLiteral("FrmNombrada"), [](QWidget*) -> QWidget* {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("FrmPropia"));
        return w;
    });

    // Case and surrounding blanks are ignored, and the answer is the spelling used at
    // registration, not the one asked for.
    for (const char* pedido : {"frmTrab", "FrmTrab", "FRMTRAB", " frmtrab "})
        EXPECT_EQ(ventana_registrada(QString::fromLatin1(pedido)), QStringLiteral("frmTrab")) << pedido;
    // A mere prefix of a registered name is no match.
    EXPECT_TRUE(ventana_registrada(QStringLiteral("FrmTra")).isEmpty());
    EXPECT_EQ(crear_ventana(QStringLiteral("FrmNoExiste")), nullptr);

    // A window without a name of its own takes the registered one.
    QWidget padre;
    // Declared after padre and so destroyed first, which avoids a double delete if the widget is
    // its child.
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FRMTRAB"), &padre));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmTrab"));
    EXPECT_EQ(padre_recibido, &padre);
    std::unique_ptr<QWidget> propia(crear_ventana(QStringLiteral("frmnombrada")));
    EXPECT_EQ(propia->objectName(), QStringLiteral("FrmPropia"));

    // Registering again replaces; a withdrawn window is gone.
    registrar_ventana(QStringLiteral("FRMTRAB"), [](QWidget*) -> QWidget* { return nullptr; });
    // The replacement takes over the spelling as well as the factory, so the old spelling now
    // answers with the new one.
    EXPECT_EQ(ventana_registrada(QStringLiteral("frmTrab")), QStringLiteral("FRMTRAB"));
    olvidar_ventana(QStringLiteral("frmtrab"));
    olvidar_ventana(QStringLiteral("FrmNombrada"));
    EXPECT_TRUE(ventana_registrada(QStringLiteral("frmTrab")).isEmpty());
}

TEST(Ventanas, AbrirPasaPorElAbridorInstalado)
{
    // The installed opener is global state; this test needs it empty, so others must put back what
    // they found.
    ASSERT_EQ(abridor_ventanas(), nullptr);
    // Without the main window nothing opens.
    EXPECT_FALSE(abrir_ventana(QStringLiteral("FrmTurno"), Apertura::Modal));

    AbridorGuion guion;
    // Installing returns the previous opener: null here, and guion when it is withdrawn at the
    // end.
    EXPECT_EQ(instalar_abridor_ventanas(&guion), nullptr);
    EXPECT_TRUE(abrir_ventana(QStringLiteral("FrmTurno"), Apertura::Modal));
    EXPECT_TRUE(abrir_ventana(QStringLiteral("FrmCargo"), Apertura::Dialogo, QStringLiteral("Cargos")));
    guion.respuesta = false;
    EXPECT_FALSE(abrir_ventana(QStringLiteral("FrmNomina"), Apertura::Hija));
    // Three, not four: the first attempt came before guion was installed, while the refused
    // "FrmNomina" was still recorded.
    ASSERT_EQ(guion.pedidos.size(), 3u);
    EXPECT_EQ(guion.pedidos[1].nombre, QStringLiteral("FrmCargo"));
    EXPECT_EQ(guion.pedidos[1].como, Apertura::Dialogo);
    EXPECT_EQ(guion.pedidos[1].nombre_uso, QStringLiteral("Cargos"));
    EXPECT_EQ(guion.pedidos[2].como, Apertura::Hija);
    // guion is a local, so it has to be withdrawn before it goes out of scope.
    EXPECT_EQ(instalar_abridor_ventanas(nullptr), &guion);
}

TEST(Escritorio, LaDireccionLlegaAlAbridor)
{
    std::vector<QUrl> abiertas;
    instalar_abridor_escritorio([&](const QUrl& u) {
        abiertas.push_back(u);
        return true;
    });
    EXPECT_TRUE(abrir_con_escritorio(QUrl(QStringLiteral("https://ejemplo.test/enlaces.html"))));
    // An empty or broken address is not handed over.
    EXPECT_FALSE(abrir_con_escritorio(QUrl()));
    // The unclosed IPv6 bracket makes this QUrl invalid though it is not empty.
    EXPECT_FALSE(abrir_con_escritorio(QUrl(QStringLiteral("http://[::1"))));
    // Removes the lambda, which refers to the local vector abiertas.
    instalar_abridor_escritorio(nullptr);
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].toString(), QStringLiteral("https://ejemplo.test/enlaces.html"));
}

}  // namespace

// A window handed a typed value by its opener reads it in its factory; one
// registered without an argument ignores what it is handed.
TEST(Ventanas, ArgumentoTipado)
{
    // The type itself is the key: argumento_ventana<Clave> gives a pointer when the argument holds
    // a Clave, and null when the opener passed nothing.
    struct Clave {
        int id_trabajador;
    };
    std::optional<int> recibido;
    bool vacio = false;
    registrar_ventana(QStringLiteral("FrmConArgumento"), [&](QWidget*, const ArgumentoVentana& a) -> QWidget* {
        if (const Clave* k = argumento_ventana<Clave>(a))
            recibido = k->id_trabajador;
        else
            vacio = true;
        return new QWidget;
    });
    AbridorGuion abridor;
    AbridorVentanas* anterior = instalar_abridor_ventanas(&abridor);
    // The value passes from abrir_ventana through AbridorGuion and crear_ventana to the factory
    // before the call returns, so recibido is already 12 on the next line.
    EXPECT_TRUE(abrir_ventana(QStringLiteral("frmconargumento"), Apertura::Modal, QString(), Clave{12}));
    EXPECT_EQ(recibido, 12);
    EXPECT_TRUE(abrir_ventana(QStringLiteral("FrmConArgumento"), Apertura::Modal));
    EXPECT_TRUE(vacio);
    // Puts the earlier opener back while abridor is still alive; the factory goes next because it
    // refers to recibido and vacio.
    instalar_abridor_ventanas(anterior);
    olvidar_ventana(QStringLiteral("FrmConArgumento"));
}
