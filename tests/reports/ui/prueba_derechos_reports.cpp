// The one write of the report windows, the processed payroll's "Liquidar",
// asks the rights of the window's menu first: a read-only user reads the
// refusal once, before any question, and no payment dialog opens; a user
// with every right gets the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/ui/ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rnp.h"
#include "reports/ui/ventanas_reports.h"
#include "support/herramientas.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_ing_egr.h"

class DerechosReportes : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Sueldo e IVSS', '20,22')");
        registrar_ventanas_reports();
    }

    // One write: how the window is made to write under the rights given,
    // what is read back, before and after.
    struct Escritura {
        const char* nombre;
        std::function<void(const Derechos&)> escribir;
        std::function<QString()> leer;
        QString antes;
        QString despues;
    };

    std::vector<Escritura> escrituras()
    {
        return {
            {"Liquidar las nóminas procesadas",
             [this](const Derechos& d) {
                 std::unique_ptr<FrmRNP> v(qobject_cast<FrmRNP*>(crear_ventana(QStringLiteral("FrmRNP"))));
                 ASSERT_TRUE(v);
                 bajo_menu(c(), v.get(), QStringLiteral("11.003.006"), d);
                 v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(2));
                 v->DTPDesde->setDate(desde());
                 v->DTPHasta->setDate(hasta());
                 ver_reporte(v.get());
                 v->cmbFiltros->setCurrentIndex(v->cmbFiltros->findText("Sueldo e IVSS"));
                 QTimer::singleShot(0, [this] {
                     if (auto* pago = qobject_cast<FrmIngEgr*>(QApplication::activeModalWidget())) {
                         ++dialogos_;
                         pago->reject();
                     }
                 });
                 v->mnDetallado->trigger();
                 QApplication::processEvents();
             },
             [this] { return QString::number(dialogos_); }, QStringLiteral("0"), QStringLiteral("1")},
        };
    }

    void probar(const Escritura& e)
    {
        probar_con_derechos(*avisos_, {e.nombre, permiso_modificar, e.escribir, e.leer, e.antes, e.despues});
    }

    // The payment dialogs that opened.
    int dialogos_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(DerechosReportes);

TEST_P(DerechosReportes, CadaEscrituraPideSusDerechos)
{
    for (const Escritura& e : escrituras())
        probar(e);
}

class DerechosReportesServidor : public DerechosReportes {};
TAZVEL_SOLO_SERVIDOR(DerechosReportesServidor);

TEST_P(DerechosReportesServidor, Liquidar)
{
    probar(escrituras().front());
}
