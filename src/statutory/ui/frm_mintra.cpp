/*
 * Lists workers for a date range in a report grid and writes that listing out as a text file, one
 * line per sheet row. verReporte fills the sheet and remembers the workers it left out; generar
 * then describes the job to the shared file writer through callbacks that read the same sheet. The
 * file is therefore made from the rows already in the grid, not from a new query.
 */
#include "statutory/ui/frm_mintra.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/fechas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/archivo_legal.h"
#include "statutory/mintra.h"

FrmMintra::FrmMintra(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmMintra"));
    setWindowTitle(QStringLiteral("Mintra"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    DTPDesde = crear_fecha(marco, "DTPDesde");
    DTPHasta = crear_fecha(marco, "DTPHasta");
    // The whole group is kept in archivo_ because generar hands it to the file writer; the three
    // public pointers below are aliases of the same widgets.
    archivo_ = crear_controles_archivo_legal(marco, carpeta_de_clase(QStringLiteral("Mintra")));
    txtRuta = archivo_.txtRuta;
    cmddir = archivo_.cmddir;
    cmdGenerar = archivo_.cmdGenerar;
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Desde:"), marco), 0, 0);
    g->addWidget(DTPDesde, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta:"), marco), 0, 2);
    g->addWidget(DTPHasta, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Guardar en:"), marco), 1, 0);
    g->addWidget(txtRuta, 1, 1, 1, 3);
    g->addWidget(cmddir, 1, 4);
    g->addWidget(cmdGenerar, 1, 5);
    fpReporte = colocar_grid_reporte(this, marco);
    connect(cmdGenerar, &QPushButton::clicked, this, &FrmMintra::generar);

    // Opening.
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);
    // The range opens on the whole month of hoy: 10 February 2024 gives 1 to 29 February. The
    // dates are set before the sheet is prepared because its title is made from them.
    DTPDesde->setDate(primer_dia_mes(hoy));
    DTPHasta->setDate(ultimo_dia_mes(hoy));
    preparar_hoja_mintra(conexion(), contexto_sesion().empresa, fpReporte->hoja(),
                         titulo_mintra(DTPDesde->date(), DTPHasta->date()), palette().color(backgroundRole()));
    fpReporte->sincronizar();
}

void FrmMintra::verReporte()
{
    const auto r = construir_mintra(conexion(), contexto_sesion().empresa, fpReporte->hoja(), DTPDesde->date(),
                                    DTPHasta->date(), palette().color(backgroundRole()));
    fpReporte->sincronizar();
    // Replaced by each build and emptied when one fails, so generar does not report names from an
    // earlier listing.
    sin_cedula_ = r ? *r : QStringList();
    if (!r)
        mostrar_error(r.error());
}

QString FrmMintra::Linea(int fila) const
{
    return linea_mintra(fpReporte->hoja(), fila);
}

void FrmMintra::generar()
{
    GeneracionLegal g;
    g.hoja = &fpReporte->hoja();
    g.primera_fila = fila_titulos_legal;
    // The name is worked out when the writer calls this, not when the job is described. The
    // callbacks capture this and g points at the grid's sheet, so the grid must outlive the call
    // below.
    g.preparar = [this]() -> std::optional<QString> {
        return archivo_mintra(DTPDesde->date(), DTPHasta->date());
    };
    g.linea = [this](int fila) {
        return Linea(fila);
    };
    g.sin_cedula = sin_cedula_;
    generar_archivo_legal(archivo_, g);
}

void FrmMintra::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
