#pragma once
// FrmTxt, "Generar TXT": the net pay of a processed payroll run as the
// upload file of one of the banks' layouts. "Ver" builds the file's lines
// into the list, "Generar" writes them to the folder chosen and offers to
// open the file, "Imprimir" hands the run to the bank payment listing.
#include <QDialog>

#include "payment/archivo_banco.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FrmTxt : public QDialog {
    Q_OBJECT
public:
    explicit FrmTxt(QWidget* padre = nullptr);

    // "Ver": the checks, then the chosen layout's lines; a build that stops
    // part-way shows its failure and keeps the lines it made.
    void ver();
    // "Generar": writes the lines of the last complete build, made from the
    // boxes as they show now (a box the build reads changed after "Ver"
    // empties the list: "Visualize y luego genere el archivo"), unless it
    // credits nobody (then it says
    // why: archivo_sin_abonos); a file that credits workers at another
    // bank than the paying account's is written only when the clerk says
    // so (pregunta_otro_banco, No by default). The workers the file leaves
    // out are named in that question, else once it is written.
    void generar();
    // "Imprimir": the checks, then the bank payment listing.
    void imprimir();
    // What the controls hold now, with the company's bank-match flag read
    // anew; a failed read of the flag is the answer (no file is built on a
    // guess of whom it credits).
    Resultado<DatosArchivoBanco> datos() const;
    // The last build.
    const ArchivoBanco& archivo() const { return archivo_; }
    // The payment-date box; an invalid date empties it.
    void poner_fecha_pago(const QDate& fecha);
    // The generator of the batch numbers (the window's own is seeded from the
    // clock when it opens).
    void poner_sorteo(Sorteo sorteo) { sorteo_ = std::move(sorteo); }

    QComboBox* cmbProceso;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbSucursal;
    QDateEdit* DtpFecha;
    QComboBox* cmbidcb;
    QComboBox* cmbBanco;
    QLabel* lblDoc;
    QLineEdit* txtNroDoc;
    QDateEdit* dtpFechaEnvio;
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QLineEdit* txtTotal;
    QListWidget* lwTxt;
    QPushButton* cmdVer;
    QPushButton* cmdGenerar;
    QPushButton* cmdImp;
    QPushButton* cmdSalir;
    QLabel* pLogo;

private:
    // Forgets the last build and empties the list and the total.
    void descartar_lineas();
    // Copies the run into the program-wide selection.
    void fijar_corrida(const CorridaPago& corrida);

    Sorteo sorteo_;
    ArchivoBanco archivo_;
};
