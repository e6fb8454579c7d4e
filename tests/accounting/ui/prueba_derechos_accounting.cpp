// Every write of the accounting windows asks the user's rights on the menu
// the window was opened under: a read-only user, or one without the write's
// own right, is refused before anything is asked or written; a user with
// every right writes. The two reports write nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../apoyo_contabilidad.h"
#include "accounting/ui/frm_con_s_cta.h"
#include "accounting/ui/frm_cta_trab.h"
#include "accounting/ui/frmconppto.h"
#include "common/sesion.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

namespace {

// Drives the write actions of three accounting dialogs from one table of cases, each holding a
// menu code, the right the write needs, a query that shows its effect, a factory for the window
// and a script that fills and triggers it. The seed data has to come first, because the scripts
// find combo entries and rows by the texts inserted there. The desktop fixture hands over the
// whole table, while the server fixture inherits the same data and table and names two cases to
// run.
template <class V>
V* derechos_como(QWidget* w)
{
    // The cast is unchecked, so a script must name the same class its own case's factory builds.
    return static_cast<V*>(w);
}

void derechos_elegir_texto(QComboBox* c, const QString& texto)
{
    // findText gives -1 when no entry matches. The assertion then leaves this helper only: the
    // calling script carries on with the combo unchanged, and the test is marked as failed.
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
}

}  // namespace

class DerechosAccounting : public PruebaContabilidad {
protected:
    void preparar() override
    {
        sesion().usuario_tipo_codigo = usuario_de_prueba;
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (50,'Obreros',0)");
        sql("insert into cta_adicional (cta_id, cta_des) values (1,'Anticipos')");
        cuenta_plan("2.1.05", "Sueldos por pagar");
        cuenta_plan("6.1.01", "Bonos");
        trabajador(10, "Carlos", "Ruiz", "Activo", 50);
        proceso(40, "SEMANAL");
        concepto_recibo(40, "A1", 1);
        // Both budget item cases open their window on concept 7. This row is the one the delete
        // case removes, and it makes the add case's count start at 1.
        sql("insert into trab_conceptos_ppto (id_con, id_par) values (7,'2.1.05')");
    }

    std::vector<EscrituraVentana> escrituras()
    {
        return {
            {"FrmCtaTrab Actualizar",
             "11.004.007",
             permiso_modificar,
             "select count(*) from trab_cta where trc_trab=10",
             [] { return std::unique_ptr<QWidget>(new FrmCtaTrab); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmCtaTrab>(w);
                 derechos_elegir_texto(v->cmbCta, "Anticipos");
                 derechos_elegir_texto(v->cmbTipo, "Obreros");
                 // Listing comes after both combos, since it is refused without a kind and a
                 // worker type, and before "all" is checked, so that there are rows to check.
                 v->ver_lista();
                 v->chkTodos->setChecked(true);
                 v->txtCxP->setText("2.1.05");
                 v->cmdProcesar->click();
             },
             {true}},
            {"FrmConSCta Actualizar",
             "11.004.008",
             permiso_modificar,
             "select cta_adic from trab_conceptos where id_tipo_nomina=40 and id_concepto='A1'",
             [] { return std::unique_ptr<QWidget>(new FrmConSCta); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmConSCta>(w);
                 derechos_elegir_texto(v->cmbCta, "SEMANAL");
                 v->ver_lista();
                 // The target kind is chosen after listing; here cmbCta holds the process, not the
                 // kind as in FrmCtaTrab.
                 derechos_elegir_texto(v->cmbTipo, "Anticipos");
                 v->chkTodos->setChecked(true);
                 v->cmdProcesar->click();
             },
             {true}},
            // The concept window's budget items, under its menu.
            {"Frmconppto Agregar", "11.002.002", permiso_modificar,
             "select count(*) from trab_conceptos_ppto where id_con=7",
             [] { return std::unique_ptr<QWidget>(new Frmconppto(7)); },
             [](QWidget* w) {
                 auto* v = derechos_como<Frmconppto>(w);
                 // The top row is "(Nuevo)"; clicking it enables txtCC for a new item.
                 clic_lista(v->Lista, v->Lista->topLevelItem(0));
                 v->txtCC->setText("6.1.01");
                 v->cmdAgregar->click();
             }},
            {"Frmconppto Eliminar",
             "11.002.002",
             permiso_eliminar,
             "select count(*) from trab_conceptos_ppto where id_con=7 and id_par='2.1.05'",
             [] { return std::unique_ptr<QWidget>(new Frmconppto(7)); },
             [](QWidget* w) {
                 auto* v = derechos_como<Frmconppto>(w);
                 // The row is found by its account because the top row is "(Nuevo)", on which
                 // Delete does nothing.
                 clic_lista(v->Lista, fila_lista(v->Lista, "2.1.05"));
                 QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                 QApplication::sendEvent(v->Lista, &suprimir);
             },
             {true}},
        };
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosAccounting);

TEST_P(DerechosAccounting, CadaEscrituraPideLosDerechosDeSuMenu)
{
    probar_escrituras(c(), *avisos_, escrituras());
}

// A few writes on the server too.
class DerechosAccountingServidor : public DerechosAccounting {};
TAZVEL_SOLO_SERVIDOR(DerechosAccountingServidor);

TEST_P(DerechosAccountingServidor, AlgunasEscrituras)
{
    // These texts must match the names in the table exactly.
    probar_escrituras(c(), *avisos_, escrituras(),
                      {QStringLiteral("FrmCtaTrab Actualizar"), QStringLiteral("Frmconppto Eliminar")});
}
