#pragma once
// FrmlstDoc, "Lista de Documentos": the custom document templates of the
// worker kind, "(Nuevo)" first. "Imprimir" values the worker the window was
// opened for (the period end `hasta` for the benefit rows), asks the two
// personal variables when "Cargar Variables Personalizadas" is ticked and
// prints the chosen template with the printer dialog shown
// (office/combinar_documento.h). "Fideicomiso" leaves the chosen path where
// the trust window asked (plantilla_fideicomiso) and closes. A double-click
// opens the template's record ("FrmDocumentos", with its id) and lists
// again; "Variable" opens "FrmVariables". The box's state and the last
// personal values live in the settings "SistTZP"/"Registro" ("vv", "v01",
// "v02"). Modal, fixed size.
#include <QDate>
#include <QDialog>
#include <memory>

#include "office/variables_documento.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmlstDoc : public QDialog {
    Q_OBJECT
public:
    FrmlstDoc(int id_trabajador, const QDate& hasta, QWidget* padre = nullptr,
              std::shared_ptr<QString> plantilla_fideicomiso = nullptr);

    void cargar_documentos();
    void imprimir();
    // The personal variables 01 and 02: asked when the box is ticked (a
    // cancel answers ""), stored as the next defaults.
    void cargar_variables_personales();
    void fideicomiso();
    void abrir_documento(QTreeWidgetItem* fila);
    // The merge values of the last print.
    const VariablesDocumento& variables() const { return variables_; }

    QTreeWidget* Lista;
    QCheckBox* chkPer;
    QDateEdit* DtpFecha;
    QPushButton* cmdVariable;
    QPushButton* cmdFideicomiso;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;

private:
    // The selected row's path, trimmed; empty when none or "(Nuevo)".
    QString ruta_elegida() const;

    int id_trabajador_;
    QDate hasta_;
    std::shared_ptr<QString> plantilla_fideicomiso_;
    VariablesDocumento variables_;
};
