/*
 * Shows a worker's notes and movements in two pages, and asks for the code of a validation image
 * in a small dialog. The notes page remembers the worker and whether the date range applies, and
 * rebuilds its list through buscar_notas after each load, date change or edited note. The
 * movements page keeps the loaded records beside its table, row for row, so that a double-click
 * can find the record behind a row. Both pages treat a worker id of 0 or less as no worker and
 * query nothing for it.
 */
#include "workers/ui/listas_trabajador.h"

#include <QDateEdit>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "common/ui/controles.h"
#include "masters/ui/enlace_tesoreria.h"
#include "common/ui/ventanas.h"
#include "workers/nombres_trabajador.h"
#include "workers/notas_movimientos.h"

namespace {

const QString ventana_reporte_notas = QStringLiteral("FrmRepNotas");
const QString ventana_nota = QStringLiteral("FrmNotasTrab");

}  // namespace

PaginaNotas::PaginaNotas(QWidget* padre) : QWidget(padre)
{
    ListNotas = new QTreeWidget(this);
    ListNotas->setObjectName(QStringLiteral("ListNotas"));
    ListNotas->setRootIsDecorated(false);
    ListNotas->setHeaderLabels(
        {QStringLiteral("Nota"), QStringLiteral("Fecha "), QStringLiteral("Observación"), QStringLiteral("id_nota")});
    // Hidden but needed: abrir_nota reads the note's id from this column.
    ListNotas->setColumnHidden(3, true);
    DTPDesde = crear_fecha(this, "DTPDesde");
    DTPHasta = crear_fecha(this, "DTPHasta");
    cmdimprimir = crear_boton(this, "cmdimprimir", QStringLiteral("Imprimir"));
    // The notes report comes with its own window.
    if (ventana_registrada(ventana_reporte_notas).isEmpty()) {
        cmdimprimir->setEnabled(false);
        cmdimprimir->setToolTip(ventana_no_disponible());
    }
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Desde:"), this));
    fila->addWidget(DTPDesde);
    fila->addWidget(new QLabel(QStringLiteral("Hasta:"), this));
    fila->addWidget(DTPHasta);
    fila->addStretch();
    fila->addWidget(cmdimprimir);
    auto* l = new QVBoxLayout(this);
    l->addLayout(fila);
    l->addWidget(ListNotas);

    // Watching the loss of focus runs one query when the user leaves a date box, not one for each
    // step while the date is being changed.
    DTPDesde->installEventFilter(this);
    DTPHasta->installEventFilter(this);
    connect(cmdimprimir, &QPushButton::clicked, this, [this] {
        buscar_notas(true);
        abrir_ventana(ventana_reporte_notas, Apertura::Modal, QString(), notas_marcadas());
    });
    connect(ListNotas, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { abrir_nota(item); });
}

bool PaginaNotas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut && (objeto == DTPDesde || objeto == DTPHasta))
        buscar_notas(true);
    // The event is passed on, never swallowed, so the date box still handles its own loss of
    // focus.
    return QWidget::eventFilter(objeto, evento);
}

// Lists the worker's notes whatever the date boxes say, and leaves those boxes alone;
// fechas_de_notas is what sets them.
void PaginaNotas::cargar_notas(int id_trabajador)
{
    id_trabajador_ = id_trabajador;
    buscar_notas(false);
}

// Works on the worker remembered by cargar_notas, so it must be called after it. Setting the dates
// from code moves no focus, so the list is not queried again here.
void PaginaNotas::fechas_de_notas()
{
    // Today is the fallback that stays when there is no worker, the query fails or no range comes
    // back.
    DTPDesde->setDate(QDate::currentDate());
    DTPHasta->setDate(QDate::currentDate());
    if (id_trabajador_ <= 0)
        return;
    const auto rango = rango_notas_trabajador(conexion(), id_trabajador_);
    if (!rango) {
        mostrar_error(rango.error());
        return;
    }
    // Two levels: the outer result says whether the query worked, the inner one whether there is a
    // range to show.
    if (*rango) {
        DTPDesde->setDate((*rango)->first);
        DTPHasta->setDate((*rango)->second);
    }
}

void PaginaNotas::buscar_notas(bool con_rango)
{
    // Remembered so that abrir_nota can repeat the same kind of search after a note has been
    // edited.
    con_rango_ = con_rango;
    ListNotas->clear();
    // The "(Nuevo)" row comes first and is there even without a worker or after a failed query.
    // Its id of 0 tells the note window that no existing note was picked, and it starts unticked,
    // so it stays out of notas_marcadas unless someone ticks it.
    auto* nuevo =
        new QTreeWidgetItem(ListNotas, {QStringLiteral("(Nuevo)"), QString(), QString(), QStringLiteral("0")});
    nuevo->setCheckState(0, Qt::Unchecked);
    if (id_trabajador_ <= 0)
        return;
    const auto notas = con_rango ? notas_trabajador(conexion(), id_trabajador_, DTPDesde->date(), DTPHasta->date())
                                 : notas_trabajador(conexion(), id_trabajador_);
    if (!notas) {
        mostrar_error(notas.error());
        return;
    }
    for (const NotaTrabajador& n : *notas) {
        auto* item = new QTreeWidgetItem(ListNotas,
                                         {n.motivo, fecha_visible(n.fecha), n.observacion, QString::number(n.id_mov)});
        item->setCheckState(0, Qt::Checked);
    }
}

// Gathers the ticked rows as displayed, with dates already formatted, together with the worker's
// name. If the name cannot be read, the error is shown and the notes are still returned, without a
// name.
NotasParaImprimir PaginaNotas::notas_marcadas() const
{
    NotasParaImprimir n;
    n.id_trabajador = id_trabajador_;
    if (id_trabajador_ > 0) {
        const auto nombre = nombre_completo_trabajador(conexion(), id_trabajador_);
        if (nombre)
            n.nombre = nombre->nombre;
        else
            mostrar_error(nombre.error());
    }
    for (int i = 0; i < ListNotas->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListNotas->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            n.notas.push_back({item->text(0), item->text(1), item->text(2)});
    }
    return n;
}

void PaginaNotas::abrir_nota(QTreeWidgetItem* item)
{
    if (!item || ListNotas->topLevelItemCount() == 0)
        return;
    // The hidden id goes along with the worker: a row whose fourth column reads 57 asks for note
    // 57, the "(Nuevo)" row for note 0.
    abrir_ventana(ventana_nota, Apertura::Modal, QString(),
                  PedidoNotaTrabajador{item->text(3).toInt(), id_trabajador_});
    // Rebuilding the list deletes the row that was double-clicked, so item must not be used from
    // here on.
    buscar_notas(con_rango_);
}

PaginaPagos::PaginaPagos(QWidget* padre) : QWidget(padre)
{
    fpPagos = new QTableWidget(0, ColumnasPagos, this);
    fpPagos->setObjectName(QStringLiteral("fpPagos"));
    // As the movement window and the refusal of a second payment name them.
    fpPagos->setHorizontalHeaderLabels({QStringLiteral("Id Movimiento"), QStringLiteral("Tipo"),
                                        QStringLiteral("Fecha"), QStringLiteral("Comprobante"),
                                        QStringLiteral("Nro. Movimiento"), QStringLiteral("Cuenta"),
                                        QStringLiteral("Concepto"), QStringLiteral("Estado")});
    fpPagos->verticalHeader()->hide();
    fpPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fpPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
    fpPagos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The other columns fit their contents; the concept takes the width left over.
    fpPagos->horizontalHeader()->setSectionResizeMode(ColConcepto, QHeaderView::Stretch);
    // A double-click shows the row's movement in the treasury's movement
    // window, once the treasury installed it.
    if (!hay_abridor_movimiento())
        fpPagos->setToolTip(ventana_no_disponible());
    // Connected whether or not the treasury window is there; only the tooltip depends on that, and
    // it is decided once, when the page is built.
    connect(fpPagos, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { ver_movimiento(fila); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(fpPagos);
}

// The row number is used directly as an index into movimientos_. That holds because both are
// filled in the same order, so sorting the table would open the wrong movement.
void PaginaPagos::ver_movimiento(int fila)
{
    if (fila < 0 || fila >= static_cast<int>(movimientos_.size()))
        return;
    const MovimientoTrabajador& m = movimientos_.at(static_cast<size_t>(fila));
    ver_movimiento_registrado(m.ingreso, m.id_mov, this);
}

void PaginaPagos::cargar_movimientos_trabajador(int id_trabajador)
{
    // Table and records are emptied together, before the early returns, so no row is left without
    // its record when there is no worker or the query fails.
    fpPagos->setRowCount(0);
    movimientos_.clear();
    if (id_trabajador <= 0)
        return;
    auto movimientos = movimientos_trabajador(conexion(), id_trabajador);
    if (!movimientos) {
        mostrar_error(movimientos.error());
        return;
    }
    // Moved only after the error check, and before the loop, which reads from the member.
    movimientos_ = std::move(*movimientos);
    // Taken from the palette's disabled text, so the grey follows the active colour scheme.
    const QColor gris = palette().color(QPalette::Disabled, QPalette::Text);
    for (const MovimientoTrabajador& m : movimientos_) {
        // The row count before the insertion is the index of the new last row: 0 for the first
        // movement, 1 for the second.
        const int fila = fpPagos->rowCount();
        fpPagos->insertRow(fila);
        // The order must match the header labels set in the constructor, as the array position is
        // the column number.
        const QString textos[ColumnasPagos] = {QString::number(m.id_mov),
                                               m.tipo(),
                                               fecha_visible(m.fecha),
                                               m.comprobante,
                                               m.numero,
                                               m.cuenta,
                                               m.concepto,
                                               m.estado()};
        for (int col = 0; col < ColumnasPagos; ++col) {
            auto* celda = new QTableWidgetItem(textos[col]);
            // An annulled movement stays listed, greyed and struck through:
            // it pays nothing, and «Anular» is where it was annulled.
            if (m.anulado) {
                // font() returns a copy, so the strike-out shows only once the changed font is set
                // back on the cell.
                QFont letra = celda->font();
                letra.setStrikeOut(true);
                celda->setFont(letra);
                celda->setForeground(gris);
            }
            // The table takes ownership of the cell and deletes it when the rows are cleared.
            fpPagos->setItem(fila, col, celda);
        }
    }
}

// Shows the image and takes the typed code. codigo_ is filled only when "Aceptar" is pressed, so
// leaving the dialog in another way hands over no code.
FrmCaptcha::FrmCaptcha(const QByteArray& imagen, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmCaptcha"));
    setWindowTitle(QStringLiteral("Código Validación"));
    // The explicit hints give a title bar without a close button, which leaves the two buttons and
    // Esc as the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pfoto = new QLabel(this);
    pfoto->setObjectName(QStringLiteral("pfoto"));
    QPixmap foto;
    // Unreadable image data is reported, but the dialog is still built, with an empty picture.
    if (!foto.loadFromData(imagen))
        mostrar_error(QStringLiteral("No se pudo mostrar el código de validación "));
    pfoto->setPixmap(foto);
    txtcodigo = crear_caja(this, "txtcodigo");
    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Aceptar"));
    cmdCancelar = crear_boton(this, "cmdCancelar", QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pfoto);
    l->addWidget(txtcodigo);
    l->addLayout(botones);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        // Stored before accept(), so the code is already in place when the caller sees the dialog
        // accepted. The text is kept as typed, without trimming.
        codigo_ = txtcodigo->text();
        accept();
    });
    // Enter in an empty box does nothing.
    connect(txtcodigo, &QLineEdit::returnPressed, this, [this] {
        if (!txtcodigo->text().isEmpty())
            cmdAceptar->click();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        codigo_.clear();
        reject();
    });
}
