// The receipt windows: the grid receipts and the printed receipts, from the
// hand-over in the session to the pages printed into a PDF file; the
// company's name in the headings of the receipts and the horizontal sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

#include "common/ajustes.h"
#include "common/empresa.h"
#include "common/sesion.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/impresora.h"
#include "hoja/ui/vista_previa.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/hoja_horizontal.h"
#include "payroll/ui/frm_nomina_c.h"
#include "payroll/ui/frm_nomina_mc.h"
#include "schema/empresa_nueva.h"
#include "support/herramientas.h"
#include "support/impresora_pdf.h"

namespace {

class VentanasRecibos : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        corrida_de_dos_trabajadores();
        concepto(1, QStringLiteral("D01"), 9002, deduccion, 1);
        linea_procesada(1, 1, 9002, "-10.5");
        ASSERT_TRUE(dir_.isValid());
        impresora_.ruta = dir_.filePath(QStringLiteral("recibos.pdf"));
        instalar_impresora(&impresora_);

        entrega_.modo = 1;
        entrega_.id_proceso = 1;
        entrega_.id_nomina = 1;
        entrega_.desde = desde_prueba();
        entrega_.hasta = hasta_prueba();
        entrega_.procesada = true;
        Sesion& s = sesion();
        // The opener also leaves the run's process as the current one.
        s.id_proceso_actual = 1;
        s.pie_con_usuario = -1;
        s.usuario_actual = QStringLiteral("USUARIA DE PRUEBA");
        s.empresa.empresa_rif = QStringLiteral("J-123");
        s.empresa.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA");
        s.empresa.empresa_direccion = QStringLiteral("CARACAS");
    }

    void TearDown() override
    {
        instalar_impresora(nullptr);
        PruebaNominaProcesada::TearDown();
    }

    // Prints through the real preview and answers the pages printed.
    template <typename V>
    QStringList imprimir(V& v)
    {
        al_mostrarse<FrmVistaPrevia>([](FrmVistaPrevia* d) { d->imprimir(); });
        v.imprimir();
        const auto paginas = impresora_.paginas();
        return paginas.value_or(QStringList());
    }

    QTemporaryDir dir_;
    ImpresoraPdf impresora_;
    EntregaRecibos entrega_;
};

// Each worker's receipt twice a page by default, two workers a page with
// "DosTrabajadores por Hoja", the net pay on each, without the user's
// footer; the switch comes back.
TEST_P(VentanasRecibos, RecibosDelGridImpresos)
{
    REQUIERE_PDFTOTEXT();
    FrmNominaC v(nullptr, entrega_);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Nomina"));
    QStringList paginas = imprimir(v);
    EXPECT_EQ(sesion().pie_con_usuario, -1);
    ASSERT_EQ(paginas.size(), 2) << paginas.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(paginas[0].count(QStringLiteral("Nombre1 Apellido1")), 2);
    EXPECT_EQ(paginas[0].count(QStringLiteral("Nombre2")), 0);
    EXPECT_EQ(paginas[0].count(QStringLiteral("89,50")), 2) << paginas[0].toStdString();
    EXPECT_EQ(paginas[0].count(QStringLiteral("OCHENTA Y NUEVE CON 50/100")), 2);
    EXPECT_EQ(paginas[1].count(QStringLiteral("Nombre2 Apellido2")), 2);
    EXPECT_EQ(paginas[1].count(QStringLiteral("DOSCIENTOS CON 00/100")), 2);
    EXPECT_FALSE(paginas.join(QString()).contains(QStringLiteral("USUARIA DE PRUEBA")));

    v.chkTodos->setChecked(true);
    paginas = imprimir(v);
    ASSERT_EQ(paginas.size(), 1) << paginas.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(paginas[0].count(QStringLiteral("Nombre1 Apellido1")), 1);
    EXPECT_EQ(paginas[0].count(QStringLiteral("Nombre2 Apellido2")), 1);
    EXPECT_EQ(paginas[0].count(QStringLiteral("89,50")), 1);
}

// A failing read is reported and leaves no receipt on the grid.
TEST_P(VentanasRecibos, LecturaFallidaAvisada)
{
    FrmNominaC v(nullptr, entrega_);
    ASSERT_GT(v.fpReporte->hoja().filas(), 0);
    sql(QStringLiteral("drop table trab_intereses"));
    v.chkPrestaciones->setChecked(true);
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
}

// The printed receipts: a worker a page on the paper remembered, the
// integral salary switched by the toolbar, the profit-sharing title.
TEST_P(VentanasRecibos, RecibosImpresos)
{
    concepto(1, QStringLiteral("I01"), 9007, sueldo_integral, 9);
    linea_nomina(1, 1, 9007, QDate(2023, 12, 1), QDate(2023, 12, 15), 12, 2023, "1234.5");
    guardar_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegImpresora"), QStringLiteral("Papel"),
                   QStringLiteral("5"));
    FrmNominaMC v(nullptr, entrega_);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Nómina"));
    EXPECT_EQ(v.cmdSueldoIntegral->text(), QStringLiteral("Mostrar Sueldo Integral en el Recibo"));
    const Hoja& h = v.CRViewer1->hoja();
    EXPECT_EQ(h.impresion().pagina.pageSize().id(), QPageSize::Legal);
    EXPECT_FALSE(h.texto(1, 5).startsWith(QStringLiteral("Sueldo Integral")));

    v.cambiar_sueldo_integral();
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegImpresora"), QStringLiteral("Si")),
              QStringLiteral("1"));
    EXPECT_EQ(v.cmdSueldoIntegral->text(), QStringLiteral("Quitar Sueldo Integral en el Recibo"));
    EXPECT_EQ(h.texto(1, 5), QStringLiteral("Sueldo Integral: 1.234,50"));

    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QStringList paginas = imprimir(v);
        EXPECT_EQ(sesion().pie_con_usuario, -1);
        EXPECT_EQ(impresora_.pagina.id(), QPageSize::Legal);
        ASSERT_EQ(paginas.size(), 2) << paginas.join(QStringLiteral("\n----\n")).toStdString();
        EXPECT_EQ(paginas[0].count(QStringLiteral("Nombre1 Apellido1")), 1);
        EXPECT_EQ(paginas[0].count(QStringLiteral("89,50")), 1);
        EXPECT_EQ(paginas[1].count(QStringLiteral("Nombre2 Apellido2")), 1);
    }

    sql(QStringLiteral("update trab_tipo_nomina set utilidad=-1 where id_tipo_nomina=1"));
    v.cambiar_sueldo_integral();
    EXPECT_EQ(v.cmdSueldoIntegral->text(), QStringLiteral("Mostrar Sueldo Integral en el Recibo"));
    EXPECT_EQ(h.texto(4, 2), QStringLiteral("RECIBO DE PAGO DE UTILIDADES"));
    EXPECT_EQ(h.texto(1, 28).right(42), QStringLiteral("utilidades período 2024, y conceptos mencionados").right(42));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// A new company's record starts with the name typed at its creation: the
// receipts' heading and the horizontal sheet's show it.
TEST_P(VentanasRecibos, EmpresaNuevaEnLosEncabezados)
{
    ASSERT_TRUE(nombrar_empresa(c(), QStringLiteral("ANDES")));
    ASSERT_TRUE(leer_datos_empresa());
    FrmNominaC v(nullptr, entrega_);
    EXPECT_EQ(v.fpReporte->hoja().texto(1, 2), QStringLiteral("J000000000 ANDES"));
    OpcionesHojaHorizontal o;
    o.origen = OrigenHoja::Procesada;
    o.proceso = 1;
    o.desde = desde_prueba();
    o.hasta = hasta_prueba();
    Hoja h;
    const auto r = hoja_horizontal(c(), contexto_de(sesion()), h, o);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(h.texto(1, 2), QStringLiteral("J000000000 ANDES"));
}

TAZVEL_SOLO_ESCRITORIO(VentanasRecibos);

}  // namespace
