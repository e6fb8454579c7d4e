#pragma once
// FrmDpto, "Departamento": the rows of the code table its opener names
// (TablaNombrada; "dpto" from the worker window), each with its
// cost centre (columns "Descripción", "ID", "cc"), with "Eliminar" and an
// import.
//
// FrmClasif: the rows of one class code of the table its opener names
// ("Clasificacion") with the code (TablaNombrada); captioned by the code ("Sucursal",
// "Municipio", "Parroquia", ...), with an amount ("Precio Venta:") for the
// codes that have one (columns "Descripción", "ID", "monto").
//
// Both keep the id of the last row saved (id_guardado) and close after a
// save when the opener asked them to.
//
// FrmParentesco, "Parentesco": the kinships (columns "Descripción", "ID").
//
// All three are catalogue windows (ventana_catalogo.h) with "Eliminar";
// each save, delete and import asks the user's rights on the menu the
// window was opened under (FrmClasif's saves and deletes through its core).
#include <functional>

#include "masters/clasificaciones.h"
#include "masters/tabla_maestra.h"
#include "masters/ui/ventana_catalogo.h"
#include "masters/ui/ventanas_masters.h"

class QComboBox;
class QLabel;

// What FrmDpto and FrmClasif share: the opener's hand-over, "Eliminar",
// the required description left to the core's check.
class EditorTablaNombrada : public VentanaCatalogo {
public:
    bool validar_campos() const override { return true; }
    // The id of the last row saved; 0 before any.
    qint64 id_guardado() const { return id_guardado_; }

protected:
    using VentanaCatalogo::VentanaCatalogo;
    bool cerrar_tras_guardar() override;
    bool con_eliminar() const override { return true; }
    // After a save: the audit verb into accion_auditoria() and the row's id
    // into id_guardado(); after a delete, "Eliminó".
    void entregar_guardado(qint64 id_antes, const Resultado<qint64>& r);
    void entregar_eliminado(const Resultado<void>& r);
    // The delete after the question "¿Confirma eliminar el registro?".
    Resultado<bool> eliminar_confirmado(const std::function<Resultado<void>()>& eliminar);
    // The table named could not be taken: nothing to change.
    void sin_tabla(const Fallo& error);

    bool cerrar_al_guardar_ = false;
    qint64 id_guardado_ = 0;
};

class FrmDpto : public EditorTablaNombrada {
    Q_OBJECT
public:
    explicit FrmDpto(const TablaNombrada& tabla, QWidget* padre = nullptr);

    QComboBox* cmbCosto;

protected:
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;
    Resultado<bool> eliminar_registro() override;
    std::optional<Importacion> importacion() const override;

private:
    Resultado<TablaMaestra> tabla_ = Fallo::regla(QString());
};

class FrmClasif : public EditorTablaNombrada {
    Q_OBJECT
public:
    FrmClasif(const TablaNombrada& tabla, const QString& codigo_menu, QWidget* padre = nullptr);

    QLineEdit* txtMonto;
    QLabel* Label2;

protected:
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;
    Resultado<bool> eliminar_registro() override;
    std::optional<Importacion> importacion() const override;

private:
    Resultado<TablaClasificacion> tabla_ = Fallo::regla(QString());
    QString codigo_menu_;
};

class FrmParentesco : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit FrmParentesco(QWidget* padre = nullptr);

protected:
    bool validar_campos() const override { return true; }
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;
    bool con_eliminar() const override { return true; }
    Resultado<bool> eliminar_registro() override;
};
