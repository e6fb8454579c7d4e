#pragma once
// FrmSip, "Saldo Inicial Prestaciones": loads the social benefits workers
// accrued before the system (benefits/saldos_iniciales.h). "Importar"
// shows the file's fields, asks, takes the file and lists its lines (a
// file with refused lines lists nothing and names them); "Confirmar"
// stores the listed rows in the ledger, all or none. The list stays after
// the load. A modal dialog of fixed size; Escape closes it.
#include <QDialog>
#include <vector>

#include "benefits/saldos_iniciales.h"

class QPushButton;
class QTreeWidget;

class FrmSip : public QDialog {
    Q_OBJECT
public:
    explicit FrmSip(QWidget* padre = nullptr);

    // "Importar" and "Confirmar".
    void importar();
    void confirmar();
    // Appends one list item.
    void agregar_saldo(const SaldoInicialPrestaciones& s);

    QTreeWidget* Lista;
    QPushButton* cmdImportar;
    QPushButton* cmdConfirmar;

private:
    std::vector<SaldoInicialPrestaciones> saldos_;
};
