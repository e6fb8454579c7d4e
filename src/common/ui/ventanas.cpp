/*
 * Keeps the program's registries: window factories by name, menu actions by control, and the one
 * installed opener. Registration reduces the three factory forms to FabricaVentanaMenu, the only
 * one crear_ventana calls. abrir_ventana only forwards to the opener, which must be installed
 * first. The menu code travels as a property on the widget, where menu_de_ventana finds it later.
 */
#include "common/ui/ventanas.h"

#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QWidget>

#include "common/registro.h"

namespace {

// The map key is folded to lower case, so the spelling given at registration is kept here.
struct Registrada {
    QString nombre;
    FabricaVentanaMenu fabrica;
};

// The property that keeps the menu a window was built under.
constexpr const char* propiedad_menu = "tazvel_codigo_menu";

// By the name in lower case.
QMap<QString, Registrada>& registro()
{
    // A local static is built on first use, so registration works however early it is called.
    static QMap<QString, Registrada> r;
    return r;
}

QMap<QString, std::function<void()>>& acciones()
{
    static QMap<QString, std::function<void()>> a;
    return a;
}

// Answers a reference to the pointer, so that instalar_abridor_ventanas can assign through it.
AbridorVentanas*& abridor()
{
    static AbridorVentanas* a = nullptr;
    return a;
}

QString clave(const QString& nombre)
{
    return nombre.trimmed().toLower();
}

}  // namespace

void registrar_ventana(const QString& nombre, FabricaVentanaMenu fabrica)
{
    registro().insert(clave(nombre), {nombre.trimmed(), std::move(fabrica)});
}

void registrar_ventana(const QString& nombre, FabricaVentanaCon fabrica)
{
    // An empty factory must stay empty: wrapped in the lambda it would pass the check in
    // crear_ventana and throw when called.
    if (!fabrica) {
        registrar_ventana(nombre, FabricaVentanaMenu());
        return;
    }
    registrar_ventana(nombre,
                      FabricaVentanaMenu([f = std::move(fabrica)](QWidget* padre, const ArgumentoVentana& argumento,
                                                                  const QString&) { return f(padre, argumento); }));
}

void registrar_ventana(const QString& nombre, FabricaVentana fabrica)
{
    if (!fabrica) {
        registrar_ventana(nombre, FabricaVentanaMenu());
        return;
    }
    registrar_ventana(nombre, FabricaVentanaMenu([f = std::move(fabrica)](QWidget* padre, const ArgumentoVentana&,
                                                                          const QString&) { return f(padre); }));
}

void olvidar_ventana(const QString& nombre)
{
    registro().remove(clave(nombre));
}

QString ventana_registrada(const QString& nombre)
{
    const auto i = registro().constFind(clave(nombre));
    return i == registro().constEnd() ? QString() : i->nombre;
}

QStringList ventanas_registradas()
{
    QStringList r;
    for (const Registrada& v : registro())
        r << v.nombre;
    return r;
}

QWidget* crear_ventana(const QString& nombre, QWidget* padre, const ArgumentoVentana& argumento,
                       const QString& codigo_menu)
{
    const auto i = registro().constFind(clave(nombre));
    if (i == registro().constEnd() || !i->fabrica)
        return nullptr;
    QWidget* w = i->fabrica(padre, argumento, codigo_menu);
    if (!w)
        return nullptr;
    // The name goes on only after the factory ran, so a constructor does not see it yet.
    if (w->objectName().isEmpty())
        w->setObjectName(i->nombre);
    // Set after the build as well; a window that needs the code in its constructor takes it from
    // the factory's third argument.
    if (!codigo_menu.isEmpty())
        fijar_menu_ventana(w, codigo_menu);
    return w;
}

void fijar_menu_ventana(QWidget* ventana, const QString& codigo_menu)
{
    ventana->setProperty(propiedad_menu, codigo_menu);
}

QString menu_de_ventana(const QWidget* ventana)
{
    // Climbs from the window itself, so the nearest code wins: a dialog without one answers its
    // parent's. Validity is tested, not emptiness, so a code set as empty also ends the climb.
    for (const QWidget* w = ventana; w; w = w->parentWidget()) {
        const QVariant menu = w->property(propiedad_menu);
        if (menu.isValid())
            return menu.toString();
    }
    return QString();
}

QString ventana_no_disponible()
{
    return QStringLiteral("Esta ventana todavía no está disponible");
}

bool segun_ventana(QWidget* control, const QString& ventana)
{
    const bool hay = !ventana_registrada(ventana).isEmpty();
    control->setEnabled(hay);
    if (!hay)
        control->setToolTip(ventana_no_disponible());
    return hay;
}

AbridorVentanas* instalar_abridor_ventanas(AbridorVentanas* nuevo)
{
    AbridorVentanas* anterior = abridor();
    abridor() = nuevo;
    return anterior;
}

AbridorVentanas* abridor_ventanas()
{
    return abridor();
}

bool abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso, const ArgumentoVentana& argumento)
{
    if (!abridor()) {
        qCWarning(registro_ventanas).noquote() << "sin ventana principal que abra" << nombre;
        return false;
    }
    return abridor()->abrir_ventana(nombre, como, nombre_uso, argumento);
}

void registrar_accion_menu(const QString& control, std::function<void()> accion)
{
    // The control name is used as given: unlike window names, its letter case counts.
    acciones().insert(control, std::move(accion));
}

std::function<void()> accion_menu(const QString& control)
{
    // An unknown control gives an empty function, which the caller must test before calling.
    return acciones().value(control);
}

QMenu* menu_emergente(const QString& nombre)
{
    // A QMenu is normally a top-level widget even with a parent, so these are tried first; the
    // second pass searches inside each window.
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas) {
        if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == nombre)
            return m;
    }
    for (QWidget* w : ventanas) {
        if (auto* m = w->findChild<QMenu*>(nombre))
            return m;
    }
    return nullptr;
}
