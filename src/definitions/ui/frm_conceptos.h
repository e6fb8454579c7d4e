#pragma once
// FrmConceptos, "Conceptos": the concepts of one payroll process in
// priority order (definitions/conceptos.h). A click on a concept loads it
// into the fields; "Guardar" stores the fields as a new concept or over the
// loaded one; "Subir"/"Bajar" move the selected concept; "..." changes the
// loaded concept's code, offering to rewrite the formulas that name it;
// "Eliminar" deletes the selected concept when nothing uses it. A click on
// "Cuenta Contable:" or "C.C. Gasto:" picks the account kind (selection
// mode 3); Enter or F4 in an account box looks the account up (search kind
// 0). The formula editor (double-click), the concept copy ("Importar"),
// the budget accounts ("Presupuesto") and the accumulator ("Personalizar")
// open by name and stay unavailable until their windows are registered.
#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "definitions/conceptos.h"
#include "definitions/traspaso.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class FrmConceptos : public QDialog {
    Q_OBJECT
public:
    explicit FrmConceptos(const EntregaConceptos& entrega, QWidget* padre = nullptr);

    // Code, description, kind, type and process are given.
    bool validar_campos() const;
    // The list of the process shown, through the filter; a failure is shown
    // when `avisar`, else only logged.
    void listar_conceptos(bool avisar = true);
    // The fields of a new concept.
    void limpiar_concepto();
    // Loads the selected concept into the fields.
    void cargar_concepto();
    void guardar_concepto();
    void eliminar_concepto();
    void mover(bool subir);
    void cambiar_codigo();
    // Picks the account kind of the liability or the expense side.
    void elegir_tipo_cuenta(bool gasto);
    // Opens or closes the "C.C. Gasto:" panel.
    void alternar_panel();
    // The windows this one opens.
    void abrir_formula();
    void importar();
    void abrir_presupuesto();
    void personalizar();

    // The account kinds held for the save.
    const std::optional<int>& tipo_cuenta_pasivo() const { return cta_adic_; }
    const std::optional<int>& tipo_cuenta_gasto() const { return ccg_asi_; }
    // The process shown (-1: none).
    int proceso() const;

    QComboBox* cmbNomina;
    QLineEdit* txtId;
    QComboBox* cmbVer;
    QLineEdit* txtCodigo;
    QPushButton* cmdCodigo;
    QLineEdit* txtDescripcion;
    QComboBox* cmbConcepto;
    QComboBox* cmbTipo;
    QPushButton* cmdSubir;
    QPushButton* cmdBajar;
    QPlainTextEdit* txtFormula;
    QLabel* lblCuenta;
    QLineEdit* txtCc;
    QPushButton* cmdCC;
    QWidget* panelGasto;
    QLabel* lblGasto;
    QLineEdit* txtCCG;
    std::array<QCheckBox*, cantidad_marcas> marcas{};
    QTreeWidget* Lista;
    QPushButton* cmdGuardar;
    QPushButton* cmdEliminar;
    QPushButton* cmdLimpiar;
    QPushButton* cmdImportar;
    QPushButton* cmdPresupuesto;
    QPushButton* cmdPersonalizar;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // The fields as a concept of the process shown.
    Concepto datos() const;
    void buscar_cuenta(QLineEdit* caja);
    const Concepto* seleccionado() const;
    void seleccionar_posicion(int posicion);

    std::vector<Concepto> conceptos_;  // the list's concepts, in its order
    std::optional<int> cta_adic_;
    std::optional<int> ccg_asi_;
};
