/*
 * Shows one worker's payrolls in an upper list and the lines of the selected one in a lower list,
 * and pays the ticked ones. Row i of the upper list stands for nominas_[i]; the detail and the
 * payment both find their payroll by that index, so the list must keep the order it was filled in.
 * Selecting and ticking are separate: the current row decides what the lower list shows, the check
 * marks decide what is paid.
 */
#include "payroll/ui/frm_historial.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

// The list pictures of payroll rows and line rows.
constexpr int imagen_nomina = 1;
constexpr int imagen_linea = 10;

// Picture numbers count from 1 and the picture list from 0, so picture 10 is entry 9. A number
// past the end of the list leaves the row without an icon.
void poner_imagen(QTreeWidgetItem* item, int imagen)
{
    if (imagen - 1 < imagenes_lista().size())
        item->setIcon(0, imagenes_lista().at(imagen - 1));
}

QTreeWidget* crear_lista(QWidget* padre, const char* nombre, const QStringList& columnas)
{
    auto* lista = new QTreeWidget(padre);
    lista->setObjectName(QLatin1String(nombre));
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels(columnas);
    asignar_imagenes(lista);
    return lista;
}

}  // namespace

FrmHistorial::FrmHistorial(int id_trabajador, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      id_trabajador_(id_trabajador)
{
    setObjectName(QStringLiteral("FrmHistorial"));
    setWindowTitle(QStringLiteral("Historial"));
    Lista_enc = crear_lista(
        this, "Lista_enc",
        {QStringLiteral("Nomina"), QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Tipo")});
    // The process type: what the row stands for, not for the clerk.
    Lista_enc->setColumnHidden(3, true);
    Lista_det = crear_lista(
        this, "Lista_det",
        {QStringLiteral("Concepto"), QStringLiteral("Cantidad"), QStringLiteral("Monto"), QStringLiteral("Total")});
    cmdPagar = crear_boton(this, "cmdPagar", QStringLiteral("Pagar"));
    auto* l = new QVBoxLayout(this);
    l->addSpacing(18);  // the company label
    l->addWidget(Lista_enc, 1);
    l->addWidget(Lista_det, 1);
    l->addLayout(fila_botones({cmdPagar}));
    resize(560, 520);

    connect(Lista_enc, &QTreeWidget::itemClicked, this, &FrmHistorial::mostrar_detalle);
    // itemChanged also fires when a check mark changes, for instance from the keyboard.
    // mostrar_detalle goes by the current row, not by the one that was ticked.
    connect(Lista_enc, &QTreeWidget::itemChanged, this, &FrmHistorial::mostrar_detalle);
    connect(cmdPagar, &QPushButton::clicked, this, &FrmHistorial::pagar);

    aplicar_estilo(this);
    mostrar_empresa(this);
    registrar_auditoria(QStringLiteral("Entró al historial de nómina "), QString());
    cargar_historial();
}

void FrmHistorial::cargar_historial()
{
    // Setting flags, check state and icon on an item already in the list emits itemChanged, which
    // would run mostrar_detalle for each row while the list is being filled. The blocker holds the
    // list's signals until the method returns.
    const QSignalBlocker bloqueo(Lista_enc);
    Lista_enc->clear();
    // Cleared along with the list, so a failed read leaves both empty and no index points at an
    // old payroll.
    nominas_.clear();
    const auto nominas = cargar_historial_nomina(conexion(), id_trabajador_);
    if (!nominas) {
        mostrar_error(fallo_sql(nominas.error(), QStringLiteral("Ha Sucedido el Siguiente Error")));
        return;
    }
    nominas_ = *nominas;
    for (const NominaHistorial& n : nominas_) {
        auto* item = new QTreeWidgetItem(
            Lista_enc, {n.descripcion, fecha_visible(n.desde), fecha_visible(n.hasta), QString::number(n.id_proceso)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the check box only once the item has a check state, so it is set even though it
        // starts unticked.
        item->setCheckState(0, Qt::Unchecked);
        poner_imagen(item, imagen_nomina);
    }
}

void FrmHistorial::mostrar_detalle()
{
    if (Lista_enc->topLevelItemCount() == 0)
        return;
    // Cleared before the index is tested: without a current row the lower list ends up empty
    // instead of showing another payroll's lines.
    Lista_det->clear();
    // No current item gives -1, which the range test below turns away.
    const int fila = Lista_enc->indexOfTopLevelItem(Lista_enc->currentItem());
    if (fila < 0 || fila >= static_cast<int>(nominas_.size()))
        return;
    const auto lineas = detalle_historial_nomina(conexion(), id_trabajador_, nominas_.at(fila));
    if (!lineas) {
        mostrar_error(lineas.error());
        return;
    }
    for (const LineaHistorial& l : *lineas) {
        auto* item = new QTreeWidgetItem(
            Lista_det, {l.concepto, numero_en_caja(l.cantidad), numero_en_caja(l.unitario), numero_en_caja(l.monto)});
        for (int col = 1; col <= 3; ++col)
            item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        poner_imagen(item, imagen_linea);
    }
}

// Collects the ticked payrolls in list order, whatever row is selected. Ticks on rows 0 and 2 give
// nominas_[0] and nominas_[2]; no tick gives an empty vector, which pagar passes on as it is.
std::vector<NominaHistorial> FrmHistorial::marcadas() const
{
    std::vector<NominaHistorial> r;
    for (int i = 0; i < Lista_enc->topLevelItemCount() && i < static_cast<int>(nominas_.size()); ++i)
        if (Lista_enc->topLevelItem(i)->checkState(0) == Qt::Checked)
            r.push_back(nominas_.at(i));
    return r;
}

void FrmHistorial::pagar()
{
    if (!puede_escribir(this))
        return;
    // What is paid already refuses before the question, naming the movement
    // that paid it (offered for «Anular»); the recording reads the lines
    // again under its lock.
    const auto solicitud = solicitud_pago_historial(conexion(), id_trabajador_, marcadas());
    if (!solicitud) {
        mostrar_rechazo_pago(solicitud.error(), this);
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma procesar el pago?")))
        return;
    // The recording marks the lines paid; the lists stay as they are.
    if (const auto id_mov = abrir_movimiento_tesoreria(*solicitud, this))
        mostrar_pago_registrado(*id_mov);
}
