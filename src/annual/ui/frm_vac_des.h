#pragma once
// FrmVacDes, "Datos Adicionales": the modal dialog of the main frame's
// hidden menu "mv_01" that edits one worker's additional vacation or
// profit-sharing figures (annual/datos_adicionales.h). It reads the
// row the list that popped the menu hands over (SeleccionDatosAdicionales,
// annual/ui/frm_pro_vacaciones.h) and the worker's id: in vacation mode it
// shows the row's figures, in profit-sharing mode it loads them from the
// worker. "Guardar" saves and closes; "Salir" and Esc close writing nothing.
// The list that opened it refreshes itself afterwards.
#include <QDialog>

#include "annual/ui/frm_pro_vacaciones.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmVacDes : public QDialog {
    Q_OBJECT
public:
    FrmVacDes(const SeleccionDatosAdicionales& seleccion, int id_trabajador, QWidget* padre = nullptr);

    // The profit-sharing mode's load from the worker row.
    void cargar_datos_utilidad();
    // "Guardar": saves and closes; a refusal or failure is shown and the
    // dialog stays open.
    void guardar_datos_adicionales();

    QLabel* lblTrab;
    QLabel* lblPend;
    QLineEdit* txtDias;
    QLineEdit* txtPend;
    QLineEdit* txtSueldoV;
    QLineEdit* txtDdu;
    QLineEdit* txtSueldoU;
    QCheckBox* chkRM;
    QCheckBox* ChkRU;
    QPlainTextEdit* txtObser;
    QPushButton* cmdGuardar;
    QPushButton* cmdSalir;

private:
    int id_trabajador_;
    bool utilidades_;
};
