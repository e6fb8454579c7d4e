#pragma once
// FrmBusAsi, the search window. The caller sets sesion().tipo_busqueda and
// texto_busqueda (and as a rule clears codigo_busqueda), runs
// mostrar_busqueda() and reads codigo_busqueda and tipo_fila_busqueda.
#include <QDialog>
#include <vector>

#include "common/busqueda.h"

class QCheckBox;
class QEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmBusAsi : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusAsi(QWidget* padre = nullptr);

    // Refills the list from the search box for the kind in hand.
    void llenar_busqueda();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void aceptar();

    QCheckBox* chk_ver_;
    QLineEdit* txt_buscar_;
    QTreeWidget* lista_;
    QCheckBox* chk_trab_;
    QPushButton* cmd_aceptar_;
    QPushButton* cmd_salir_;
    std::vector<FilaBusqueda> filas_;
};

// Shows the search window modally; true when a row was chosen.
bool mostrar_busqueda(QWidget* padre = nullptr);

// Whether the event is a key that asks a box for its search: Enter, Return
// or F4 pressed.
bool pide_busqueda(const QEvent* evento);

// Looks the ledger account up (kind 0) from the box's text and puts the
// chosen code in the box; left without a choice, the box is emptied.
void buscar_cuenta_contable(QLineEdit* caja, QWidget* padre);
