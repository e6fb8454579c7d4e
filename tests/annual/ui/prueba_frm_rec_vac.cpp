// The receipt window: the kind by the hand-over, the receipts built when it
// becomes active and at each option (remembered for the next opening), the
// print of one receipt a page into a PDF file without the user's footer,
// and the export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

#include "annual/apoyo_recibos_vacaciones.h"
#include "annual/ui/frm_rec_vac.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "hoja/ui/exportar_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/impresora.h"
#include "hoja/ui/vista_previa.h"
#include "support/herramientas.h"
#include "support/impresora_pdf.h"

// Named: the room's tests are built together.
namespace prueba_frm_rec_vac {

class DialogosGuion final : public DialogosExportacion {
public:
    QString pedir_clave() override { return QString(); }
    std::optional<QString> elegir_carpeta(const QString&) override { return carpeta; }
    QString carpeta;
};

class VentanaRecibosVac : public PruebaRecibosVac {
protected:
    void preparar() override
    {
        PruebaRecibosVac::preparar();
        ASSERT_TRUE(dir_.isValid());
        impresora_.ruta = dir_.filePath(QStringLiteral("recibos.pdf"));
        instalar_impresora(&impresora_);
        for (const int id : {1, 2}) {
            con_vacaciones(id);
            linea_util(id, "100");
        }
        Sesion& s = sesion();
        s.empresa.empresa_rif = QStringLiteral("J-123");
        s.empresa.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA");
        s.empresa.empresa_ciudad = QStringLiteral("Caracas");
        s.pie_con_usuario = -1;
        s.usuario_actual = QStringLiteral("USUARIA DE PRUEBA");
        entregar(entrada_vac().seleccion);
    }

    void TearDown() override
    {
        instalar_impresora(nullptr);
        PruebaRecibosVac::TearDown();
    }

    // What the openers hand the window.
    void entregar(const SeleccionRecibosVac& r)
    {
        entrega_ = EntregaRecibos();
        entrega_.modo = r.modo_recibo;
        entrega_.procesada = r.es_nomina_procesada;
        entrega_.id_proceso = r.id_proceso;
        entrega_.id_nomina = r.id_nomina;
        entrega_.desde = r.desde;
        entrega_.hasta = r.hasta;
    }
    EntregaRecibos entrega_;

    // The window opened as its openers show it: it becomes active.
    static void activar(FrmRecVac& v)
    {
        v.show();
        v.activateWindow();
        QApplication::processEvents();
    }

    static int recibos(const FrmRecVac& v, const QString& titulo)
    {
        int n = 0;
        const Hoja& h = const_cast<FrmRecVac&>(v).fpReporte->hoja();
        for (int r = 1; r <= h.filas(); ++r)
            n += h.texto(1, r) == titulo;
        return n;
    }

    QTemporaryDir dir_;
    ImpresoraPdf impresora_;
};

const QString titulo_vac = QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE VACACIONES ");
const QString titulo_util = QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE UTILIDADES");

// Vacation receipts when it becomes active; an option rebuilds them at once
// and is there at the next opening; the profit-sharing kind shows its own
// option.
TEST_P(VentanaRecibosVac, OpcionesYTipoDeRecibo)
{
    {
        FrmRecVac v(nullptr, entrega_);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Recibo de Vacaciones"));
        EXPECT_FALSE(v.ChkServ->isHidden());
        EXPECT_TRUE(v.ChkSi->isHidden());
        EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
        activar(v);
        ASSERT_TRUE(v.isActiveWindow());
        EXPECT_EQ(recibos(v, titulo_vac), 2);
        EXPECT_EQ(fila_con(v.fpReporte->hoja(), 1, QStringLiteral("Días de Disfrute:")), 0);

        v.ChkDd->click();
        EXPECT_EQ(leer_ajuste(QStringLiteral("SistTZP"), QStringLiteral("Vacacion"), QStringLiteral("dd")),
                  QStringLiteral("1"));
        EXPECT_GT(fila_con(v.fpReporte->hoja(), 1, QStringLiteral("Días de Disfrute:")), 0);
        v.chkResumen->click();
        v.chkResumen->click();
        EXPECT_EQ(leer_ajuste(QStringLiteral("SistTZP"), QStringLiteral("Vacacion"), QStringLiteral("fr")),
                  QStringLiteral("0"));
    }
    FrmRecVac otra(nullptr, entrega_);
    EXPECT_TRUE(otra.ChkDd->isChecked());
    EXPECT_FALSE(otra.chkResumen->isChecked());

    entregar(entrada_util().seleccion);
    FrmRecVac u(nullptr, entrega_);
    EXPECT_EQ(u.windowTitle(), QStringLiteral("Recibo de Utilidades"));
    EXPECT_TRUE(u.ChkServ->isHidden());
    EXPECT_FALSE(u.ChkSi->isHidden());
    activar(u);
    EXPECT_EQ(recibos(u, titulo_util), 2);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// One receipt a printed page, without the user's footer, which comes back.
TEST_P(VentanaRecibosVac, DosRecibosEnDosPaginas)
{
    REQUIERE_PDFTOTEXT();
    FrmRecVac v(nullptr, entrega_);
    v.construir();
    al_mostrarse<FrmVistaPrevia>([](FrmVistaPrevia* d) {
        d->imprimir();
        d->accept();
    });
    v.imprimir();
    EXPECT_EQ(sesion().pie_con_usuario, -1);
    const QStringList paginas = impresora_.paginas().value_or(QStringList());
    ASSERT_EQ(paginas.size(), 2) << paginas.join(QStringLiteral("\n----\n")).toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Apellido%1 Nombre%1").arg(i + 1)));
        EXPECT_FALSE(paginas[i].contains(QStringLiteral("Apellido%1 Nombre%1").arg(2 - i)));
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("TOTAL GENERAL:")));
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("1.460,00")));
        EXPECT_FALSE(paginas[i].contains(QStringLiteral("USUARIA DE PRUEBA")));
    }
}

// The export writes the grid as a workbook named after the window.
TEST_P(VentanaRecibosVac, ExportaElLibro)
{
    FrmRecVac v(nullptr, entrega_);
    v.construir();
    DialogosGuion d;
    d.carpeta = dir_.path();
    EXPECT_EQ(exportar_excel(&v, d), ResultadoExportacion::Exportado);
    const QStringList libros = QDir(dir_.path()).entryList({QStringLiteral("ReporteRecVac*.xlsx")});
    EXPECT_EQ(libros.size(), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Exportó archivo de excel en Recibo de Vacaciones")), 1);
}

TAZVEL_SOLO_ESCRITORIO(VentanaRecibosVac);

}  // namespace prueba_frm_rec_vac
