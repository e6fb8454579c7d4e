#pragma once
// FrmConSCta, "Conceptos Sin Cuentas Contables": one ledger account, or one
// kind of additional account, for many payroll concepts
// (accounting/cuentas_lote.h). "Ver" lists the "Total" concepts shown on
// receipts of the process chosen; "Actualizar" gives the checked ones the
// code typed (their kind back to none) or the kind chosen (their code
// emptied), the two exclusive: choosing a kind empties the code, leaving the
// code box with a code sets the kind back to "(Seleccione)".
#include "accounting/ui/dialogo_cuentas_lote.h"

class FrmConSCta : public DialogoCuentasLote {
    Q_OBJECT
public:
    explicit FrmConSCta(QWidget* padre = nullptr);

    void ver_lista() override;
    void actualizar() override;

    QComboBox* cmbCta;
    QComboBox* cmbTipo;

protected:
    void cuenta_escrita() override;
};
