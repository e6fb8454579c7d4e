#pragma once
// FrmVerPrestamo, "Deducción de Préstamos": one worker's loans with their
// balance and instalments (loans/cuotas_prestamo.h). "(Todos)" lists the
// instalments that belong to no loan while the balance covers every loan.
// A click on an unticked row loads its date and amount; "Guardar" changes
// that instalment, "Eliminar" deletes the ticked ones (none ticked: says
// so, and what to tick, before its question; done: names them) and the
// Delete key the selected one, each by its key; "Abonar" opens the repayment of the
// chosen loan ("Frmabopres"), "Generar" a plan for the part of its balance
// with no instalment ("FrmDctoPrestamo", seleccion_sin_cuota), only when
// there is one (a balance above 0 its instalments to come do not cover,
// else said). No loan is granted here: "Guardar" with no instalment
// picked, and "Generar" with no balance, say why and where a loan is
// granted (donde_se_otorga_prestamo).
// "Sin Cuota:" shows the part of the balance shown that no instalment still
// to come covers (loans/cobertura_prestamo.h), red when above 0; a change
// or deletion that leaves part of a loan without instalment puts it in a
// new one after the plan's last, one that puts the plan above the balance
// lowers its last instalments, and each says so. An instalment a converted
// run deducted reads "Sí" under "Descontada", with no box to tick, the run
// in its tooltip: changing or deleting it is refused, naming the run and
// its payment. After "Abonar" the chosen loan's balance and instalments
// are read again (a repayment lowers the plan's last ones).
// Opened by the worker window with the worker and the context
// "tipo;dpto;sucursal;".
#include <QDialog>
#include <optional>
#include <vector>

#include "loans/cuotas_prestamo.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmVerPrestamo : public QDialog {
    Q_OBJECT
public:
    FrmVerPrestamo(int id_trabajador, const QString& contexto, QWidget* padre = nullptr);

    void elegir_prestamo();
    void listar_cuotas();
    void marcar_todos();
    void guardar();
    void eliminar();
    // The Delete key on the list.
    void eliminar_seleccionada();
    void abonar();
    void generar();

    QComboBox* cmbPrestamos;
    QLineEdit* txtSaldo;
    QLineEdit* txtSinCuota;
    QCheckBox* ChkTodos;
    QDateEdit* DTPFecha;
    QLineEdit* txtMonto;
    QTreeWidget* lista;
    QPushButton* cmdAbonar;
    QPushButton* cmdGen;
    QPushButton* cmdAct;
    QPushButton* cmdEli;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void elegir_cuota(QTreeWidgetItem* fila);
    int prestamo() const;
    void mostrar_saldo(int id_prestamo);
    // What was done, and where what a change left uncovered went.
    void informar(const QString& hecho, const AjustePlan& ajuste);
    // Why "Guardar" has no instalment to change.
    QString sin_cuota_elegida() const;
    // Why "Eliminar" has no instalment to delete: none ticked, or none listed.
    QString sin_cuota_marcada() const;

    int id_trabajador_;
    QString contexto_;
    std::vector<CuotaRegistrada> cuotas_;
    // The instalment last picked.
    std::optional<ClaveCuota> cuota_sel_;
};
