// The report-window base offscreen: the company label once whatever the
// resizes, margins set on activation and kept for the next preview, F5
// where the design maps it, the font-size rule, the worker-code field, and
// the modal variant that closes on Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "hoja/filas_reporte.h"
#include "hoja/impresion.h"
#include "hoja/ui/base_reporte.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/impresion_ventana.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rep_tc.h"
#include "support/herramientas.h"

namespace {

// A report of a few rows, counting its builds.
class ReporteMuestra : public BaseReporte {
public:
    explicit ReporteMuestra(const DisenoReporte& d) : BaseReporte(d) {}
    int construcciones = 0;
    // Filled in during the build: true only if the wait cursor was up and the filters were
    // disabled at that moment.
    bool cursor_espera = false;

protected:
    Resultado<void> construir(Hoja& h) override
    {
        ++construcciones;
        cursor_espera = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor &&
                        !filtros()->isEnabled();
        preparar_hoja(h, 5, 3);
        encabezado_empresa(h, QStringLiteral("Muestra"), 3, fondo(), false);
        for (int i = 0; i < 3; ++i)
            fila_montos(h, 1, QStringLiteral("Fila"), 2, {Decimal(i)});
        return {};
    }
};

// Only the key mapping varies between tests; tamanos stays on, so that the font-size test finds
// its CmbTam.
DisenoReporte diseno(bool teclas)
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmMuestra");
    d.titulo = QStringLiteral("Muestra");
    d.tag = QStringLiteral("Reportes");
    d.teclas = teclas;
    d.tamanos = true;
    return d;
}

// A modal report on the same design without keys; the count shows whether opening it is enough to
// build it.
class ModalMuestra : public BaseReporteModal {
public:
    ModalMuestra() : BaseReporteModal(diseno(false)) {}
    int construcciones = 0;

protected:
    Resultado<void> construir(Hoja& h) override
    {
        ++construcciones;
        preparar_hoja(h, 5, 2);
        return {};
    }
};

}  // namespace

class BaseReportePrueba : public PruebaReportes {};
TAZVEL_SOLO_ESCRITORIO(BaseReportePrueba);

TEST_P(BaseReportePrueba, EtiquetaDeLaEmpresaUnaVez)
{
    ReporteMuestra v(diseno(false));
    v.show();
    // Searches again at each call, so that a second label added by a resize would be counted.
    const auto etiquetas = [&] {
        return v.findChildren<QLabel*>(QStringLiteral("lblDinamic"));
    };
    ASSERT_EQ(etiquetas().size(), 1);
    const QString texto = etiquetas().first()->text();
    for (int i = 0; i < 10; ++i) {
        v.resize(500 + 40 * i, 400 + 10 * i);
        // Delivers the pending resize and layout events, so each size from 500 by 400 to 860 by
        // 490 takes effect before the count.
        QApplication::processEvents();
    }
    ASSERT_EQ(etiquetas().size(), 1);
    EXPECT_EQ(etiquetas().first()->text(), texto);
    EXPECT_EQ(v.property("tag").toString(), "Reportes");
    EXPECT_EQ(v.objectName(), "FrmMuestra");
}

TEST_P(BaseReportePrueba, MargenesAlActivarseYLaSiguienteVista)
{
    // The margins are shared between windows; values left by an earlier test would otherwise
    // decide the result.
    reiniciar_valores_impresion();
    FrmRepTc tc(nullptr, desde());
    ReporteMuestra otra(diseno(false));
    // Sent by hand, so no real window activation is needed. The margins come from the first window
    // and are read back on the sheet of the second.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(&tc, &activa);
    QApplication::sendEvent(&otra, &activa);  // sets none
    configurar_impresion(otra.fpReporte->hoja());
    const ConfigImpresion& cfg = otra.fpReporte->hoja().impresion();
    EXPECT_EQ(cfg.margen_izq, 700);
    EXPECT_EQ(cfg.margen_der, 500);
    EXPECT_EQ(cfg.margen_sup, 100);
    EXPECT_EQ(cfg.margen_inf, 100);
}

TEST_P(BaseReportePrueba, F5DondeSeAsigna)
{
    ReporteMuestra con(diseno(true));
    ReporteMuestra sin(diseno(false));
    for (ReporteMuestra* v : {&con, &sin}) {
        v->show();
        pulsar_tecla(v, Qt::Key_F5);
    }
    EXPECT_EQ(con.construcciones, 1);
    EXPECT_TRUE(con.cursor_espera);
    EXPECT_EQ(sin.construcciones, 0);
    // Both are put back when the build ends: no override cursor remains and the filters accept
    // input again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(con.filtros()->isEnabled());
}

TEST_P(BaseReportePrueba, TamanoDeLetra)
{
    ReporteMuestra v(diseno(false));
    ASSERT_TRUE(v.CmbTam);
    QStringList tamanos;
    for (int i = 0; i < v.CmbTam->count(); ++i)
        tamanos << v.CmbTam->itemText(i);
    EXPECT_EQ(tamanos, QStringList({"8", "9", "10", "11", "12", "13"}));
    EXPECT_EQ(v.CmbTam->currentText(), "8");
    v.verReporte();
    Hoja& h = v.fpReporte->hoja();
    const double titulo = h.fuente_celda(1, 4).pointSizeF();
    v.CmbTam->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it. Index 3 is size 11.
    emit v.CmbTam->activated(3);
    for (int f = 5; f <= h.filas(); ++f)
        EXPECT_EQ(h.fuente_celda(2, f).pointSizeF(), 11) << f;
    EXPECT_EQ(h.fuente_celda(1, 4).pointSizeF(), titulo);
    // Building again returns to the sheet's own size; the 11 picked before does not carry over.
    v.verReporte();
    EXPECT_EQ(h.fuente_celda(2, h.filas()).pointSizeF(), h.fuente().pointSizeF());
}

TEST_P(BaseReportePrueba, CampoTrabajador)
{
    CampoTrabajador campo;
    campo.show();
    campo.txtcodigo->setText(QStringLiteral("Rojas"));
    // Registered before the key press, because the search window opens from it. Rejecting it must
    // leave the typed text as it was.
    al_mostrarse<FrmBusAsi>([](QDialog* d) {
        EXPECT_EQ(static_cast<FrmBusAsi*>(d)->tipo(), 10);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "Rojas");
        d->reject();
    });
    pulsar_tecla(campo.txtcodigo, Qt::Key_Return);
    EXPECT_EQ(campo.txtcodigo->text(), "Rojas");
    EXPECT_FALSE(campo.codigo());
    campo.txtcodigo->setText(QStringLiteral("12a"));
    EXPECT_FALSE(campo.codigo());
    // A leading blank is accepted, a trailing letter is not.
    campo.txtcodigo->setText(QStringLiteral(" 3"));
    EXPECT_EQ(campo.codigo(), 3);
    campo.mostrar_nombre();
    EXPECT_EQ(campo.txtNombre->text(), "María Rojas");
}

TEST_P(BaseReportePrueba, OrdenGuardadoYPrimerasEntradas)
{
    EXPECT_EQ(orden_guardado(), 0);
    // The stored text is a position counting from 0, so 2 picks the third entry; a list of one
    // falls back to its first.
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegORD"), QStringLiteral("Ord"), QStringLiteral("2"));
    QComboBox orden;
    llenar_orden(&orden, {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código")},
                 orden_guardado());
    EXPECT_EQ(orden.currentText(), "Código");
    llenar_orden(&orden, {QStringLiteral("Apellido")}, orden_guardado());
    EXPECT_EQ(orden.currentText(), "Apellido");
    QComboBox lista;
    lista.addItem(QStringLiteral("(Todos)"), 0);
    lista.addItem(QStringLiteral("Mensual"), 2);
    // The id comes from the entry's data and not its position: entry 1 gives 2.
    EXPECT_EQ(id_filtro(&lista), 0);
    lista.setCurrentIndex(1);
    EXPECT_EQ(id_filtro(&lista), 2);
}

TEST_P(BaseReportePrueba, ModalSeConstruyeAlAbrirYCierraConEsc)
{
    ModalMuestra v;
    // Has to be in place before exec, which does not return until the window closes.
    al_mostrarse<BaseReporteModal>([](QDialog* d) { pulsar_tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(v.exec(), QDialog::Rejected);
    // Opened once, built once, with no call to verReporte.
    EXPECT_EQ(v.construcciones, 1);
    EXPECT_EQ(v.cmdImprimir->text(), "Imprimir");
    EXPECT_EQ(v.cmdSalir->text(), "Salir");
}
