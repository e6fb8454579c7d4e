#pragma once
// FrmMM, "MultiMonedas": the currency values of one treasury movement (each
// currency's description, symbol, rate and the movement's amount in it) as
// the multi-currency hook answers them for the document key it is given.
// "Guardar" (disabled for a document not saved yet) registers the corrected
// rates, under the "Modificar" right of the movement window's menu, and
// shows the values as the hook answers afterwards.
#include <QDialog>
#include <vector>

#include "treasury/multimonedas.h"

class QPushButton;
class QTableWidget;

class FrmMM : public QDialog {
    Q_OBJECT
public:
    explicit FrmMM(const ClaveMultimoneda& clave, QWidget* padre = nullptr);

    // The grid from the hook.
    void cargar_monedas();
    // "Guardar".
    void guardar();

    QTableWidget* fpMM;
    QPushButton* cmdGuardar;
    QPushButton* cmdSalir;

private:
    ClaveMultimoneda clave_;
    std::vector<MonedaDocumento> monedas_;
};
