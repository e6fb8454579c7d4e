#pragma once
// FrmBusAsi, the search window, opened on a kind and a starting text: its
// choice comes back from elegir_busqueda (or eleccion()).
#include <QDialog>
#include <optional>
#include <vector>

#include "common/busqueda.h"

class QCheckBox;
class QEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// What one opening of the search window sets beyond its kind and text.
struct OpcionesBusqueda {
    // Every worker listed, the liquidated too, whatever "Todos los
    // Trabajadores" is saved as (the worker record, which keeps every
    // worker): the box shows ticked and fixed for this opening, and the
    // choice saved for the other searches stays as it was.
    bool todos_trabajadores = false;
};

class FrmBusAsi : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusAsi(int tipo = 0, const QString& texto = QString(), QWidget* padre = nullptr,
                       const OpcionesBusqueda& opciones = {});

    // The kind of search it was opened on.
    int tipo() const { return tipo_; }

    // Refills the list from the search box for the kind in hand.
    void llenar_busqueda();
    // The row chosen with "Aceptar"; none until then.
    const std::optional<EleccionBusqueda>& eleccion() const { return eleccion_; }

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
    int tipo_;
    std::vector<FilaBusqueda> filas_;
    std::optional<EleccionBusqueda> eleccion_;
};

// Shows the search window modally on the kind and the text; the row chosen,
// none when it was left.
std::optional<EleccionBusqueda> elegir_busqueda(int tipo, const QString& texto, QWidget* padre = nullptr,
                                                const OpcionesBusqueda& opciones = {});

// Whether the event is a key that asks a box for its search: Enter, Return
// or F4 pressed.
bool pide_busqueda(const QEvent* evento);

// Looks the ledger account up (kind 0) from the box's text and puts the
// chosen code in the box; left without a choice, the box is emptied.
void buscar_cuenta_contable(QLineEdit* caja, QWidget* padre);
