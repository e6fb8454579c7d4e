#pragma once
// FrmNotasTrab, "Notas": one dated note on a worker, as the worker window's
// notes list hands it over (the note's id_mov, 0 for a new one, and the
// worker). The motive comes from the catalogue notas, kept with "..." (the
// catalogue editor FrmNac); "Guardar" stores the note and closes. Modal;
// "Salir" and Esc close without saving.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

class FrmNotasTrab : public QDialog {
    Q_OBJECT
public:
    FrmNotasTrab(int id_mov, int id_trabajador, QWidget* padre = nullptr);

    void cargar_motivos();
    void cargar_nota_trabajador();
    void editar_motivos();
    void guardar();

    QComboBox* cmbNotas;
    QPushButton* cmdnotas;
    QDateEdit* DtpFecha;
    QPlainTextEdit* txtObser;
    QPushButton* cmdGuardar;
    QPushButton* cmdSalir;

private:
    // Selects the motive by its id; false when the list has none such
    // (then nothing is selected).
    bool elegir_motivo(int id_motivo);

    int id_mov_;
    int id_trabajador_;
};
