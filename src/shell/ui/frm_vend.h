#pragma once
// FrmVend, "Usuario": the suite's users (shell/usuarios.h). The user shown
// is the letter in cmbtipo and the code in txtcodigo; leaving txtcodigo, a
// click on the list of users or a choice in the search dialog (kind 14)
// loads that user by its key. The toolbar "Barra" has "Incluir", "Guardar",
// "Buscar", "Eliminar", "Cancelar" and "Salir"; Esc closes without saving.
// The tabs: "Básicos" (the record), "Configuración" (rights flags and the
// document types), "Menú" (modules assigned and not; a double-click on an
// assigned one opens FrmMenuTZM), "Ventas" (user type) and "Exportar " (the
// user into other companies of the same server). The password and the
// contracts key are shown masked. Every write (save, delete, modules given
// or taken away, export) asks first the "Modificar" right, "Eliminar" for
// the delete, on the menu the window was opened under.
#include <QDialog>

#include "shell/usuarios.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class FrmVend : public QDialog {
    Q_OBJECT
public:
    explicit FrmVend(QWidget* padre = nullptr);

    // True when the required fields are filled.
    bool validar() const;
    // "Guardar": validates, stores the user shown and clears the window; a
    // refusal or failure is shown and the window keeps what it shows.
    void guardar_datos();
    // "Incluir", "Cancelar" and after a save or delete.
    void limpiar_usuario();
    // The user of the key shown: its fields when it exists (otherwise the
    // fields keep what they show), then the modules, document types and
    // companies lists.
    void cargar_datos_usuario();
    // The users whose code or name holds the text of txtDescrip ("+").
    void buscar_lista();
    // "Eliminar".
    void eliminar();
    // "Buscar": the search dialog over the users.
    void buscar();

    // The "Menú" tab.
    void modulo_disponibles();
    void asignar_modulos();  // ">"
    void quitar_modulos();   // "<"
    // The rights of each item of the assigned module (FrmMenuTZM).
    void abrir_permisos(QTreeWidgetItem* modulo);
    // The "Configuración" tab's document types.
    void cargar_documentos();
    // The "Exportar " tab.
    void cargar_empresas_exportar();
    void exportar();

    // The user as the controls show it.
    Usuario usuario() const;

    QToolBar* Barra;
    QAction* accion(const QString& clave) const;
    QLineEdit* txtDescrip;
    QPushButton* cmdAdd;
    QTreeWidget* ListaC;
    QTabWidget* SSTab1;
    // Básicos
    QComboBox* cmbtipo;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QComboBox* cmbSexo;
    QComboBox* cmbciv;
    QLineEdit* msktel1;
    QLineEdit* txtDir;
    QLineEdit* txtLogin;
    QLineEdit* txtPass;
    QLineEdit* txtClave;
    QCheckBox* chkActivo;
    QCheckBox* chkCajero;
    QLineEdit* txtcorreo;
    QComboBox* cmbDpto;
    QComboBox* cmbAlmacen;
    QComboBox* cmbSucursal;
    QPushButton* cmdSucursal;
    // Configuración
    QCheckBox* chkPrecio;
    QCheckBox* chkPedido;
    QCheckBox* chkLeer;
    QCheckBox* chkIncluir;
    QCheckBox* chkModificar;
    QCheckBox* chkEliminar;
    QCheckBox* chkmInv;
    QCheckBox* chkInv;
    QCheckBox* chkPagos;
    QCheckBox* chkCV;
    QTreeWidget* Lista;
    // Menú
    QTreeWidget* ListaCd;
    QTreeWidget* ListaCa;
    QPushButton* cmdAgr;
    QPushButton* cmdEli;
    QCheckBox* chktcd;
    QCheckBox* chktca;
    // Ventas
    QComboBox* cmbTipoU;
    QCheckBox* chkAVta;
    // Exportar
    QTreeWidget* ListaExpor;
    QCheckBox* chktodos;
    QPushButton* cmdExportar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void estado_edicion(bool editando);
    void mostrar_usuario(const Usuario& u);
    void elegir_usuario(QTreeWidgetItem* item);
    void elegir_sucursal();
    QList<QCheckBox*> casillas() const;

    // The user type loaded, kept when the stored one has no entry.
    int tipou_cargado_ = 0;
};
