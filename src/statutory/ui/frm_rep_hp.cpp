/*
 * Fills a dialog's grid with the fees report once, during construction. A failed report still
 * leaves the window built and sized, with the error shown over it.
 */
#include "statutory/ui/frm_rep_hp.h"

#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/inces.h"

FrmRepHP::FrmRepHP(QWidget* padre, const QDate& hasta) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmRepHP"));
    setWindowTitle(QStringLiteral("Honorarios Profesionales"));
    // CustomizeWindowHint turns off the default title-bar buttons, so only the title and the close
    // button asked for here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(fpReporte);
    aplicar_estilo(this);
    Hoja& h = fpReporte->hoja();
    // The widths first: the article's wrapped text sets its row's height.
    h.poner_columnas(5);
    const double anchos[] = {16, 11, 11, 40, 14};
    // Sheet columns count from 1 and the array from 0: column 4 takes anchos[3], a width of 40
    // digits.
    for (int col = 1; col <= 5; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos[col - 1]));
    const auto r = reporte_honorarios(conexion(), h, hasta);
    fpReporte->sincronizar();
    setFixedSize(760, 480);
    if (!r)
        mostrar_error(r.error());
}
