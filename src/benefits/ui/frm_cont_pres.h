#pragma once
// FrmContPres, "Prestaciones Sociales": the accounting entry of the
// guarantee deposits of the months the trust window hands over
// (PeriodoContabilizacion, benefits/contabilizacion_prestaciones.h), opened
// modally by name. It proposes the lines when it opens; "Contabilizar"
// asks, posts the entry on the date chosen and closes; "Salir" (or Escape)
// closes without posting. A failed posting is shown and the window stays.
#include <QDialog>
#include <vector>

#include "benefits/contabilizacion_prestaciones.h"

class QDateEdit;
class QPushButton;
class QTreeWidget;

class FrmContPres : public QDialog {
    Q_OBJECT
public:
    explicit FrmContPres(const PeriodoContabilizacion& periodo, QWidget* padre = nullptr);

    void contabilizar();

    QDateEdit* DtpFecha;
    QTreeWidget* lwTxt;
    QPushButton* cmdAceptar;
    QPushButton* cmdSalir;

private:
    PeriodoContabilizacion periodo_;
    std::vector<RenglonPrestaciones> renglones_;
};
