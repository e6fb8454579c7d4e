#pragma once
// FrmMasUsados: the eight windows that the login used most in this program,
// as icons (a child window or a modal one), shown modally by the toolbar's
// "Más Usados". A double-click chooses one and closes the list; whoever
// showed the list opens the chosen window once the list has closed.
// Frameless, orange.
#include <QDialog>
#include <optional>

#include "shell/mas_usados.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

class FrmMasUsados : public QDialog {
    Q_OBJECT
public:
    // Lists the uses of `login` on the open company.
    explicit FrmMasUsados(const QString& login, QWidget* padre = nullptr);

    // A double-click on an item: it is the choice, and the list closes.
    void elegir(QListWidgetItem* item);
    // The window chosen; none when the list was left with "Salir".
    const std::optional<UsoVentana>& elegida() const { return elegida_; }

    QListWidget* Lista;
    QPushButton* cmdSalir;

private:
    std::optional<UsoVentana> elegida_;
};
