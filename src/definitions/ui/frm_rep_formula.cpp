/*
 * Reports the formulas of a range of concepts. The two number boxes hold the whole selection:
 * construir reads them when the report is built, and the description boxes beside them are there
 * for the reader alone. Typing, the search dialog and the constructor's handed-over concept all
 * end in the same boxes, followed by mostrar_descripcion.
 */
#include "definitions/ui/frm_rep_formula.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "definitions/concepto_numero.h"
#include "definitions/reporte_formulas.h"
#include "hoja/ui/hoja_grid.h"

namespace {

// The search dialog's kind for payroll concepts.
constexpr int busqueda_conceptos = 12;

DisenoReporte diseno_rep_formula()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepFormula");
    d.titulo = QStringLiteral("Reporte de Fórmulas");
    return d;
}

}  // namespace

FrmRepFormula::FrmRepFormula(QWidget* padre, const EntregaReporteFormula& entrega)
    : BaseReporte(diseno_rep_formula(), padre)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione Conceptos"), filtros());
    txtDesde = crear_caja(marco, "txtDesde", 0, false);
    txtDesde->setMaximumWidth(90);
    txtdescrip1 = crear_caja(marco, "txtdescrip1", 0, true);
    txtHasta = crear_caja(marco, "txtHasta", 0, false);
    txtHasta->setMaximumWidth(90);
    txtdescrip2 = crear_caja(marco, "txtdescrip2", 0, true);
    auto* rejilla = new QGridLayout(marco);
    rejilla->addWidget(new QLabel(QStringLiteral("Desde:"), marco), 0, 0);
    rejilla->addWidget(txtDesde, 0, 1);
    rejilla->addWidget(txtdescrip1, 0, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Hasta:"), marco), 1, 0);
    rejilla->addWidget(txtHasta, 1, 1);
    rejilla->addWidget(txtdescrip2, 1, 2);
    rejilla->setColumnStretch(2, 1);
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);

    // The description boxes are left out, so the search and the lookup on leaving apply to the
    // number boxes alone.
    for (QLineEdit* e : {txtDesde, txtHasta})
        e->installEventFilter(this);
    resize(760, 560);

    const int numero = entrega.id_concepto;
    // The same number goes into both ends, so 15 gives the range 15 to 15, a single concept.
    // Setting the text moves no focus, so the descriptions are asked for here, and the boxes must
    // be filled before verReporte because construir reads them.
    if (numero > 0) {
        for (QLineEdit* e : {txtDesde, txtHasta}) {
            e->setText(QString::number(numero));
            mostrar_descripcion(e);
        }
        verReporte();
    }
}

// Any box other than txtDesde counts as txtHasta, so call it with one of those two.
QLineEdit* FrmRepFormula::descripcion_de(QLineEdit* caja) const
{
    return caja == txtDesde ? txtdescrip1 : txtdescrip2;
}

// Hands the texts over as typed. A failed query is returned to the caller instead of being shown
// here, and nothing has been written to the sheet by then.
Resultado<void> FrmRepFormula::construir(Hoja& h)
{
    const auto conceptos = conceptos_reporte_formulas(conexion(), txtDesde->text(), txtHasta->text());
    if (!conceptos)
        return conceptos.error();
    escribir_reporte_formulas(conexion(), contexto_sesion().empresa, h, *conceptos, fondo());
    return {};
}

void FrmRepFormula::mostrar_descripcion(QLineEdit* caja)
{
    const auto numero = numero_concepto(caja->text());
    // Text that numero_concepto does not accept ends quietly, without a query or a message, since
    // the user may just be passing through the box.
    if (!numero)
        return;
    const auto descripcion = descripcion_concepto(conexion(), *numero);
    if (!descripcion) {
        mostrar_error(descripcion.error());
        return;
    }
    descripcion_de(caja)->setText(*descripcion);
}

void FrmRepFormula::buscar_concepto(QLineEdit* caja)
{
    const auto eleccion = elegir_busqueda(busqueda_conceptos, caja->text(), this);
    // Leaving the dialog without a choice empties the box.
    caja->setText(eleccion ? eleccion->codigo : QString());
    mostrar_descripcion(caja);
    (caja == txtDesde ? txtHasta : txtdescrip2)->setFocus();
}

// A search request is consumed here, so the box does not also act on the key. Losing the focus is
// passed on after the lookup, because the box still has to handle it itself.
bool FrmRepFormula::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtDesde || objeto == txtHasta) {
        auto* e = static_cast<QLineEdit*>(objeto);
        if (pide_busqueda(evento)) {
            buscar_concepto(e);
            return true;
        }
        if (evento->type() == QEvent::FocusOut)
            mostrar_descripcion(e);
    }
    return QWidget::eventFilter(objeto, evento);
}
