#include "common/ui/ventanas.h"

#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QWidget>

#include "common/registro.h"

namespace {

struct Registrada {
    QString nombre;
    FabricaVentanaCon fabrica;
};

// By the name in lower case.
QMap<QString, Registrada>& registro()
{
    static QMap<QString, Registrada> r;
    return r;
}

QMap<QString, std::function<void()>>& acciones()
{
    static QMap<QString, std::function<void()>> a;
    return a;
}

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

void registrar_ventana(const QString& nombre, FabricaVentanaCon fabrica)
{
    registro().insert(clave(nombre), {nombre.trimmed(), std::move(fabrica)});
}

void registrar_ventana(const QString& nombre, FabricaVentana fabrica)
{
    if (!fabrica) {
        registrar_ventana(nombre, FabricaVentanaCon());
        return;
    }
    registrar_ventana(nombre, FabricaVentanaCon([f = std::move(fabrica)](QWidget* padre, const ArgumentoVentana&) {
                          return f(padre);
                      }));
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

QWidget* crear_ventana(const QString& nombre, QWidget* padre, const ArgumentoVentana& argumento)
{
    const auto i = registro().constFind(clave(nombre));
    if (i == registro().constEnd() || !i->fabrica)
        return nullptr;
    QWidget* w = i->fabrica(padre, argumento);
    if (w && w->objectName().isEmpty())
        w->setObjectName(i->nombre);
    return w;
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
    acciones().insert(control, std::move(accion));
}

std::function<void()> accion_menu(const QString& control)
{
    return acciones().value(control);
}

QMenu* menu_emergente(const QString& nombre)
{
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
