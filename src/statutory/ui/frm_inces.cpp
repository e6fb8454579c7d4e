/*
 * Builds the quarterly declaration in one sheet and lets a double-click on its rows lead further.
 * The row's contents decide the action: the fees row opens another window, and a row with a
 * concept id offers to exclude that concept. The quarter's end date is kept from the last
 * successful build, so the fees window follows what was built and not what the combo shows now.
 */
#include "statutory/ui/frm_inces.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/inces.h"

namespace {

// "Liq" under this application and section is also the housing-fund window's key: a tick changed
// there is what this window restores the next time it is built.
const QString ajustes_inces = QStringLiteral("SistFPW");
const QString opciones_inces = QStringLiteral("RepNon");
const QString clave_utilidades = QStringLiteral("Uti");
const QString clave_liquidados_inces = QStringLiteral("Liq");

// Must keep giving "1" for a ticked box, the text the constructor looks for.
QString marca_inces(bool si)
{
    return si ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

FrmInces::FrmInces(QWidget* padre, const QDate& hoy) : QWidget(padre), hoy_(hoy)
{
    setObjectName(QStringLiteral("FrmInces"));
    setWindowTitle(QStringLiteral("Declaracion trimestral INCES"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbTrimestre = crear_combo(marco, "cmbTrimestre");
    txtAnio = crear_caja(marco, "txtAnio");
    txtAnio->setAlignment(Qt::AlignRight);
    chkDirectivo = crear_casilla(marco, "chkDirectivo", QStringLiteral("Incluir Directivos"));
    ChkDet = crear_casilla(marco, "ChkDet", QStringLiteral("Detallados"));
    ChkUti = crear_casilla(marco, "ChkUti", QStringLiteral("Incluir Utilidades"));
    chkLiq = crear_casilla(marco, "chkLiq", QStringLiteral("Incluir Liquidados"));
    lblProcesando = new QLabel(QStringLiteral("Espere Procesando......."), this);
    lblProcesando->setObjectName(QStringLiteral("lblProcesando"));
    QFont negrita = lblProcesando->font();
    negrita.setBold(true);
    lblProcesando->setFont(negrita);
    lblProcesando->hide();

    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Mes:"), marco), 0, 0);
    g->addWidget(cmbTrimestre, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Año:"), marco), 0, 2);
    g->addWidget(txtAnio, 0, 3);
    g->addWidget(chkDirectivo, 0, 4);
    g->addWidget(ChkDet, 1, 0);
    g->addWidget(ChkUti, 1, 1);
    g->addWidget(chkLiq, 1, 2);
    // The label was created as a child of the window; adding it to this layout makes it a child of
    // marco.
    g->addWidget(lblProcesando, 1, 3, 1, 2);

    fpReporte = colocar_grid_reporte(this, marco);

    connect(ChkUti, &QCheckBox::clicked, this,
            [](bool si) { guardar_ajuste(ajustes_inces, opciones_inces, clave_utilidades, marca_inces(si)); });
    connect(chkLiq, &QCheckBox::clicked, this,
            [](bool si) { guardar_ajuste(ajustes_inces, opciones_inces, clave_liquidados_inces, marca_inces(si)); });
    // Shifts Qt's indexes, counted from 0, to the sheet's, counted from 1.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });

    // Opening.
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);
    // Takes index 0, so that the index of each later entry is its quarter: the third quarter is
    // index 3, and 0 means none chosen.
    cmbTrimestre->addItem(QStringLiteral("(Seleccione)"));
    for (int t = 1; t <= 4; ++t)
        cmbTrimestre->addItem(texto_trimestre(t));
    cmbTrimestre->setCurrentIndex(0);
    txtAnio->setText(QString::number(hoy.year()));
    // Both boxes start ticked when nothing is stored. setChecked does not emit clicked, so reading
    // a setting does not write it again.
    ChkUti->setChecked(leer_ajuste(ajustes_inces, opciones_inces, clave_utilidades, QStringLiteral("1")) ==
                       QLatin1String("1"));
    chkLiq->setChecked(leer_ajuste(ajustes_inces, opciones_inces, clave_liquidados_inces, QStringLiteral("1")) ==
                       QLatin1String("1"));
}

OpcionesInces FrmInces::opciones() const
{
    OpcionesInces o;
    o.trimestre = cmbTrimestre->currentIndex();
    o.anio = txtAnio->text();
    o.incluir_directivos = chkDirectivo->isChecked();
    o.detallados = ChkDet->isChecked();
    o.incluir_utilidades = ChkUti->isChecked();
    o.incluir_liquidados = chkLiq->isChecked();
    return o;
}

void FrmInces::verReporte()
{
    const OpcionesInces o = opciones();
    Hoja& h = fpReporte->hoja();
    // Works on a copy of the sheet's font and changes only the family, so the size and the other
    // attributes stay. It is set before the build, which then lays out with it.
    QFont fuente = h.fuente();
    fuente.setFamily(QStringLiteral("Arial"));
    h.poner_fuente(fuente);
    if (!o.detallados)
        lblProcesando->show();
    // The build holds this thread until it ends and reports the seconds through the callback.
    // Without processEvents the label would not repaint until the build was over.
    const auto r = construir_inces(
        conexion(), contexto_sesion().empresa, h, o, palette().color(backgroundRole()), [this](qint64 segundos) {
            lblProcesando->setText(QStringLiteral("Espere Procesando....... %1 segundos").arg(segundos));
            QApplication::processEvents();
        });
    lblProcesando->hide();
    fpReporte->sincronizar();
    // Moves only on success. After building quarter 2 of 2024 it holds 30 June 2024, and choosing
    // another quarter in the combo does not change it.
    if (r)
        fin_trimestre_ = fin_trimestre(o.trimestre, o.anio.trimmed().toInt());
    else
        mostrar_error(r.error());
}

// The column is ignored: a double-click anywhere on a row counts for the row. The fees row is
// tested first because opening its listing writes nothing and needs no permission, while excluding
// a concept does.
void FrmInces::doble_clic(int col, int fila)
{
    Q_UNUSED(col);
    const Hoja& h = fpReporte->hoja();
    // Keeps the cell reads below within the rows the sheet has.
    if (fila < 1 || fila > h.filas())
        return;
    if (h.texto(1, fila) == etiqueta_honorarios_inces()) {
        abrir_ventana(QStringLiteral("FrmRepHP"), Apertura::Modal, QString(), fin_trimestre_);
        return;
    }
    // An id of 0 marks a row with no concept behind it, such as those of the summary build, and
    // ends here before permission is asked.
    const int id = static_cast<int>(h.numero(columna_id_inces, fila));
    if (id == 0)
        return;
    if (!puede_escribir(this))
        return;
    // The prompt proposes "0", so accepting it unchanged excludes nothing; -1 has to be typed on
    // purpose.
    const auto respuesta = avisos().entrada(
        QStringLiteral("Inces"), QStringLiteral("Colocar -1 si desea excluir el concepto"), QStringLiteral("0"));
    if (!respuesta)
        return;
    // Text that is not a number gives no value and is dropped in silence, as is a number other
    // than -1.
    const auto numero = numero_escrito(*respuesta);
    if (!numero || *numero != Decimal(-1))
        return;
    // Has three outcomes: an error is shown, true is confirmed to the user, and false passes
    // without a message. The sheet is not rebuilt here, so it stays as it was until the next
    // verReporte.
    const auto cambiado = excluir_concepto_inces(conexion(), id);
    if (!cambiado)
        mostrar_error(cambiado.error());
    else if (*cambiado)
        mostrar_informacion(QStringLiteral("Proceso Completado con Éxito!!!"));
}

// Offers the released key to tecla_reporte and hands on to QWidget those it refuses.
void FrmInces::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
