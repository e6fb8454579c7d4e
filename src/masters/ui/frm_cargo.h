#pragma once
// FrmCargo, "Cargos  Trabajadores": the positions a worker can hold
// (columns "Descripción", "Codigo"). "Eliminar" deletes the position picked
// after a question (No by default); one that workers hold is refused
// saying how many and what to do.
//
// Frm_tipo_empleado, "Tipo Empleado": the worker types, with their
// variable-pay flag and cost centre (columns "Descripción", "Variable",
// "ID", "cc").
//
// Both are catalogue windows (ventana_catalogo.h) with an import of
// semicolon files.
#include "masters/ui/ventana_catalogo.h"

class QCheckBox;
class QComboBox;

class FrmCargo : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit FrmCargo(QWidget* padre = nullptr);

protected:
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;
    bool con_eliminar() const override { return true; }
    Resultado<bool> eliminar_registro() override;
    std::optional<Importacion> importacion() const override;
};

class Frm_tipo_empleado : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit Frm_tipo_empleado(QWidget* padre = nullptr);

    QCheckBox* chkVariable;
    QComboBox* cmbCosto;

protected:
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;
    std::optional<Importacion> importacion() const override;
};
