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
        SCOPED_TRACE(e.nombre);
        const QString sin_permiso = QStringLiteral("No posee los suficientes permisos para realizar esta operación");
        const size_t preguntas = avisos_->preguntas.size();
        const size_t mostrados = avisos_->mostrados.size();
        e.escribir(solo_lectura);
        EXPECT_EQ(avisos_->preguntas.size(), preguntas);
        const auto textos = avisos_->textos();
        EXPECT_EQ(std::count(textos.begin() + static_cast<std::ptrdiff_t>(mostrados), textos.end(), sin_permiso), 1);
        EXPECT_EQ(e.leer(), e.antes);

        const size_t antes_de_escribir = avisos_->mostrados.size();
        e.escribir(todos_los_derechos);
        const auto despues = avisos_->textos();
        EXPECT_EQ(std::count(despues.begin() + static_cast<std::ptrdiff_t>(antes_de_escribir), despues.end(),
                             sin_permiso),
                  0);
        EXPECT_EQ(e.leer(), e.despues) << QStringList(despues.begin(), despues.end()).join(" / ").toStdString();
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
