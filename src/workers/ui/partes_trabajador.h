#pragma once
// The worker window's tabs for the parts of the record kept in other
// tables: additional data, agreements, additional accounts and family
// members. agregar_partes_trabajador plugs all four into a window.
#include <QString>
#include <QWidget>
#include <functional>

#include "workers/ui/frm_trabajador.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The worker's additional fields: a value is stored at once with
// "Guardar"; a new worker gets a row of every field when he is saved.
class ParteAdicionales : public QWidget, public ParteTrabajador {
    Q_OBJECT
public:
    explicit ParteAdicionales(QWidget* padre = nullptr);
    void cargar_parte(int id_trabajador) override;
    Resultado<void> guardar_satelite(Conexion& c, int id_trabajador) override;

    // Refills the list for the worker shown.
    void cargar_adicionales();
    void seleccionar(QTreeWidgetItem* item);
    void guardar_valor();
    void abrir_campo(const QString& id);

    QTreeWidget* lista;
    QLineEdit* txtdescrip;
    QLineEdit* txtvalor;
    QDateEdit* dtpfecha;
    QPushButton* cmdGuardar;
    QPushButton* cmdAgregar;

private:
    int trabajador_ = 0;
    QString id_elegido_;
    QString letra_elegida_;
};

// Benefit-interest agreements: typed in place, stored with the worker; the
// Delete key deletes one at once. A blank row always waits at the end.
class ParteConvenios : public QWidget, public ParteTrabajador {
    Q_OBJECT
public:
    explicit ParteConvenios(QWidget* padre = nullptr);
    void cargar_parte(int id_trabajador) override;
    Resultado<void> guardar_satelite(Conexion& c, int id_trabajador) override;
    void eliminar_activo();

    QTableWidget* fpConvenio;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void agregar_fila(const QString& fecha, const QString& interes, int id);
};

// The worker's account of each additional account kind, stored with the
// worker; the first cell of a row opens the kind ("(Nuevo)": a new one).
class ParteCuentas : public QWidget, public ParteTrabajador {
    Q_OBJECT
public:
    explicit ParteCuentas(QWidget* padre = nullptr);
    void cargar_parte(int id_trabajador) override;
    Resultado<void> guardar_satelite(Conexion& c, int id_trabajador) override;
    // The account typed in the active cell: the only one matching it, else
    // the search dialog's choice.
    void buscar_cuenta_activa();
    void abrir_tipo(int fila);

    QTableWidget* fpCuenta;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int trabajador_ = 0;
};

// Family members: added or changed with "+" and stored with the worker,
// deleted at once with the Delete key.
class ParteFamiliares : public QWidget, public ParteTrabajador {
    Q_OBJECT
public:
    explicit ParteFamiliares(QWidget* padre = nullptr);
    void cargar_parte(int id_trabajador) override;
    Resultado<void> guardar_satelite(Conexion& c, int id_trabajador) override;
    void agregar();
    void editar(QTreeWidgetItem* item);
    void eliminar_elegido();
    void limpiar_familiar();

    QTreeWidget* ListAutorizados;
    QLineEdit* txtCedFam;
    QLineEdit* txtNombreFam;
    QComboBox* cmbParentesco;
    QDateEdit* DTPFechaNac;
    QComboBox* cmbSexFam;
    QLineEdit* txtEdad;
    QPushButton* cmdAdic;
    QPushButton* CmdIGf;  // "Importar GF"

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTreeWidgetItem* editado_ = nullptr;  // the member being changed; none: a new one
};

// Adds the four tabs to the window.
void agregar_partes_trabajador(FrmTrab* ventana);

// Parts that later rooms plug into every worker window made by name, after
// the four above: each room registers its own under a name (registering a
// name again replaces it); they are added in the order first registered.
using FabricaParteTrabajador = std::function<void(FrmTrab*)>;
void registrar_parte_trabajador(const QString& nombre, FabricaParteTrabajador fabrica);
// Adds the registered parts to the window.
void agregar_partes_registradas(FrmTrab* ventana);
