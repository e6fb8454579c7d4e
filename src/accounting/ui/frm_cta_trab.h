#pragma once
// FrmCtaTrab, "Asignación de Cuentas en Lotes": one ledger account under a
// kind of additional account for many workers of one type
// (accounting/cuentas_lote.h). "Ver" lists the "Activo" and "Vacaciones"
// workers of the type with their code of the kind; "Actualizar" gives the
// checked ones the code typed, under the kind the list was built for, and
// lists them again.
#include "accounting/ui/dialogo_cuentas_lote.h"

class FrmCtaTrab : public DialogoCuentasLote {
    Q_OBJECT
public:
    explicit FrmCtaTrab(QWidget* padre = nullptr);

    void ver_lista() override;
    void actualizar() override;

    QComboBox* cmbCta;
    QComboBox* cmbTipo;

private:
    int cta_listada_ = 0;
};
