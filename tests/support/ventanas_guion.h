#pragma once
// Window tests: an opener of windows by name that records what was asked
// and opens nothing (installed for its lifetime), and list helpers.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "common/ui/ventanas.h"
#include "support/herramientas.h"

// A window the test built itself works under the menu, as crear_ventana
// gives it one, with those rights for the session's user (fijar_derechos).
inline void bajo_menu(Conexion& c, QWidget* ventana, const QString& menu, Derechos d = todos_los_derechos)
{
    fijar_menu_ventana(ventana, menu);
    fijar_derechos(c, menu, d);
}

class AbridorGuion : public AbridorVentanas {
public:
    struct Pedido {
        QString nombre;
        Apertura como;
        QString nombre_uso;
        ArgumentoVentana argumento;
    };
    AbridorGuion() { anterior_ = instalar_abridor_ventanas(this); }
    ~AbridorGuion() override { instalar_abridor_ventanas(anterior_); }
    bool abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso,
                       const ArgumentoVentana& argumento) override
    {
        pedidos.push_back({nombre, como, nombre_uso, argumento});
        // What the window would have done.
        if (al_abrir)
            al_abrir();
        return respuesta;
    }
    std::vector<Pedido> pedidos;
    std::function<void()> al_abrir;
    bool respuesta = true;

private:
    AbridorVentanas* anterior_ = nullptr;
};

// The first row of the list whose first column reads `texto`.
inline QTreeWidgetItem* fila_lista(QTreeWidget* lista, const QString& texto)
{
    const auto hallados = lista->findItems(texto, Qt::MatchExactly);
    return hallados.isEmpty() ? nullptr : hallados.first();
}

// Every column of the list's row `i` (none when there is no such row).
inline QStringList textos_fila(const QTreeWidget* lista, int i)
{
    QStringList r;
    const QTreeWidgetItem* item = lista->topLevelItem(i);
    for (int col = 0; item && col < lista->columnCount(); ++col)
        r << item->text(col);
    return r;
}

// The first column of every row of the list, in order.
inline QStringList textos_lista(const QTreeWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r << lista->topLevelItem(i)->text(0);
    return r;
}

// A click on a row, as the user gives it.
inline void clic_lista(QTreeWidget* lista, QTreeWidgetItem* item)
{
    ASSERT_TRUE(item);
    lista->setCurrentItem(item);
    emit lista->itemClicked(item, 0);
}
