#pragma once
// FrmVentAyuda, "Ventana de Ayuda": the administrator's one-shot work on the
// suite's data, opened from the about box. A column of buttons with a label
// each (the payment status of sales documents, the tax ids of customers and
// suppliers, the key and table scripts, petty-cash due dates, the purchase
// recomputation, the customers' own codes, sellers, movement status, the
// customs amounts, the suite upgrade, the daily Z reports, two imports) and
// the frame "Migración" with the file imports. Only administrators open it:
// the opener refuses the others. The buttons are off while one runs; the
// walks show their progress in the caption.
#include <QDialog>
#include <functional>

#include "common/importacion.h"
#include "tools/mantenimiento_suite.h"

class QPushButton;

class FrmVentAyuda : public QDialog {
    Q_OBJECT
public:
    explicit FrmVentAyuda(QWidget* padre = nullptr);

    void pagos();
    void clientes();
    void proveedores();
    void indice();
    void crear_tablas();
    void relacion();
    void ajustar_compra();
    void codigos_clientes();
    void vendedor();
    void status_movimientos();
    void total_aduana();
    void actualiza();
    void reportes_z();
    void contactanos();
    void componentes();

    // Left column, top to bottom.
    QPushButton* Command12;
    QPushButton* cmdCli;
    QPushButton* cmdProv;
    QPushButton* cmdIndice;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* CmdIn;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* cmdAduana;
    QPushButton* Menu;
    QPushButton* Command10;
    QPushButton* cmdActualiza;
    QPushButton* Command13;
    QPushButton* Command11;
    // Frame "Migración".
    QPushButton* cmdev;
    QPushButton* cmddv;
    QPushButton* cmdec;
    QPushButton* cmdrc;
    QPushButton* cmdPagos;
    QPushButton* Command8;
    QPushButton* cmdei;
    QPushButton* cmdri;
    QPushButton* cmdCompo;
    QPushButton* cmdRenC;
    QPushButton* cmdCCompo;
    QPushButton* Command9;

private:
    // The buttons off while `trabajo` runs; each takes back its state.
    template <typename F>
    void ocupado(F trabajo);
    // The walk's progress in the caption, drawn now and then.
    void mostrar_progreso(const QString& texto);
    ProgresoSuite progreso();
    // A file import through the shared frame, the file chosen in the dialog.
    void importar(const std::function<Importacion()>& crear);
    int pasos_ = 0;
    // The tax-id repair of customers or suppliers, after its question.
    void corregir_rif(bool proveedores);
};
