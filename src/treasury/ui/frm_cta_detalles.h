#pragma once
// FrmCtaDetalles, "Cuentas Bancarias": the company's bank and cash accounts
// (treasury/cuentas_bancarias.h), a child window of the main frame opened
// by the menu command of "11.004.006". "(Nuevo)" first, then every account
// as the database gives them, its code and description in upper case, the
// picture 12 for a bank account and 14 for a cash account, and its
// balance after every movement recorded in "Saldo"
// (saldos_cuentas_bancarias). A double-click opens the account editor
// (FrmCtasBancarias) on the row's code under the rights of "11.004.006",
// and the list is loaded again when it closes, as when the menu brings the
// window back (the balances after the payments made meanwhile).
#include <QWidget>

#include "common/ui/ventanas.h"

class QTreeWidget;
class QTreeWidgetItem;

class FrmCtaDetalles : public QWidget, public LeeAlVolver {
    Q_OBJECT
public:
    explicit FrmCtaDetalles(QWidget* padre = nullptr);

    // The list afresh, the row chosen before chosen again.
    void listar();
    void leer_de_nuevo() override { listar(); }
    // The double-click on a row (nullptr: none chosen).
    void abrir_cuenta(QTreeWidgetItem* item);

    QTreeWidget* Lista;
};
