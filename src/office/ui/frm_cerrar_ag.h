#pragma once
// FrmCerrarAg, "Finalizar Agenda": one date of an agenda entry, as the
// desktop's agenda hands it over. Shows the entry's note and, once
// processed, the date of the work, the observation and "Procesado por:";
// "Guardar" closes the date for every holder (office/agenda.h), "Liberar"
// (the owner, on a processed date) withdraws the processing; another holder
// of a processed date can only look. Modal; "Salir" and Esc close.
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmCerrarAg : public QDialog {
    Q_OBJECT
public:
    FrmCerrarAg(int id_agenda, const QDate& fecha, QWidget* padre = nullptr);

    void cargar_ocurrencia();
    void cerrar();
    void liberar();

    QPlainTextEdit* txtNota;
    QDateEdit* DTPFecha;
    QPlainTextEdit* txtObser;
    QLabel* lblProcesado;
    QPushButton* cmdAdd;
    QPushButton* cmdSalir;

private:
    int id_agenda_;
    QDate fecha_;
    int tipo_ = 0;
};
