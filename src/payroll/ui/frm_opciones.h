#pragma once
// FrmOpciones, "Opciones Pre-Nómina": what can be done for the one worker
// of a pre-payroll run that the pre-payroll window hands it (EntregaOpciones:
// the worker, the process and the two dates): "Re-Calcular" computes his run again with the settings of
// the pre-payroll window's own run (FrmPreNomina::recalcular_trabajador)
// and closes; the other options open their windows by name, modal, and
// leave the dialog open ("Modificar Conceptos" stays disabled until its
// window is registered). "&Procesar" answers procesada(), "&Salir" (or Esc)
// takes it back: the pre-payroll window builds its sheet again only after
// a re-calculation. Opened by name, the dialog writes its answer into the
// RespuestaOpciones its opener hands it with the run. "Modificar Conceptos"
// and "Valores Manuales" hand their windows the worker and the run.
#include <QDialog>
#include <memory>

#include "payroll/ajuste_conceptos.h"

// What the dialog answers its opener.
struct RespuestaOpciones {
    bool procesada = false;  // "&Procesar" was the last word; "&Salir" takes it back
};

// What the pre-payroll window hands the dialog: the worker and his run (its
// pre-payroll lines), and where the answer goes.
struct EntregaOpciones {
    SeleccionAjuste corrida;
    std::shared_ptr<RespuestaOpciones> respuesta;
};

class QLabel;
class QPushButton;
class QRadioButton;

class FrmOpciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmOpciones(QWidget* padre = nullptr, EntregaOpciones entrega = {});

    // "&Procesar".
    void procesar();
    // "&Salir" and Esc.
    void reject() override;
    // The answer: an option processed and not taken back by "&Salir".
    bool procesada() const { return respuesta_->procesada; }

    QLabel* lblNombre;
    QRadioButton* OptRecal;
    QRadioButton* OptCon;
    QRadioButton* OptVm;
    QRadioButton* OptPer;
    QRadioButton* OptHe;
    QRadioButton* OptTrab;
    QPushButton* cmdAgregar;
    QPushButton* cmdSalir;

protected:
    void showEvent(QShowEvent* e) override;

private:
    SeleccionAjuste corrida_;
    std::shared_ptr<RespuestaOpciones> respuesta_;
};
