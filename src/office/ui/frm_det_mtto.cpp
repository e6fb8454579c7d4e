/*
 * Lists maintenance requests under filters the clerk sets and opens one in its own window.
 * verReporte gathers the boxes into a FiltroSolicitudes and listar runs it, keeping a copy in
 * listado_ so that leer_de_nuevo can repeat the same listing whatever the boxes say by then. Row 0
 * is "(Nuevo)" throughout, and the other rows carry their request number in column 0, which
 * abrir_solicitud reads back.
 */
#include "office/ui/frm_det_mtto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fechas_qt.h"
#include "common/ui/ventanas.h"
#include "office/solicitudes_mantenimiento.h"
#include "workers/nombres_trabajador.h"

FrmDetMtto::FrmDetMtto(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmDetMtto"));
    setWindowTitle(QStringLiteral("Solicitudes de Mantenimientos"));

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DTPDesde = crear_fecha(Frame1, "DTPDesde");
    DTPHasta = crear_fecha(Frame1, "DTPHasta");
    cmdMA = crear_boton(Frame1, "cmdMA", QStringLiteral("<"));
    cmdDA = crear_boton(Frame1, "cmdDA", QStringLiteral("H"));
    cmdMS = crear_boton(Frame1, "cmdMS", QStringLiteral(">"));
    cmbStatus = crear_combo(Frame1, "cmbStatus");
    txtCodTrab = crear_caja(Frame1, "txtCodTrab");
    txtNombre = crear_caja(Frame1, "txtNombre");
    txtNombre->setEnabled(false);
    marcar_obligatorio(cmbStatus);
    marcar_obligatorio(txtCodTrab);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Desde"), Frame1));
    periodo->addWidget(DTPDesde);
    periodo->addWidget(new QLabel(QStringLiteral("Hasta"), Frame1));
    periodo->addWidget(DTPHasta);
    for (QPushButton* b : {cmdMA, cmdDA, cmdMS}) {
        b->setFixedWidth(28);
        periodo->addWidget(b);
    }
    periodo->addStretch(1);
    auto* solicitante = new QHBoxLayout;
    solicitante->addWidget(txtCodTrab);
    solicitante->addWidget(txtNombre, 2);
    auto* filtros = new QGridLayout(Frame1);
    filtros->addWidget(new QLabel(QStringLiteral("Período:"), Frame1), 0, 0);
    filtros->addLayout(periodo, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Status:"), Frame1), 1, 0);
    filtros->addWidget(cmbStatus, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Solicitante:"), Frame1), 2, 0);
    filtros->addLayout(solicitante, 2, 1);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Número"), QStringLiteral("Trab"), QStringLiteral("Nombre"),
                            QStringLiteral("Fecha"), QStringLiteral("Status"), QStringLiteral("Manteminiento"),
                            QStringLiteral("Observación")});
    // Frame and list take the window's width; the list the rest of its height.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Lista, 1);
    resize(760, 480);

    // The three period buttons only set the two dates; the rows stay as they are until the next
    // listing.
    connect(cmdDA, &QPushButton::clicked, this, [this] { fijar_rango_fechas(DTPDesde, DTPHasta, rango_hoy); });
    connect(cmdMA, &QPushButton::clicked, this, [this] { fijar_rango_fechas(DTPDesde, DTPHasta, rango_mes_anterior); });
    connect(cmdMS, &QPushButton::clicked, this,
            [this] { fijar_rango_fechas(DTPDesde, DTPHasta, rango_mes_siguiente); });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { abrir_solicitud(item); });
    // Enter is pressed inside the text box, which gets the key before this window does; the filter
    // lets eventFilter see it first.
    txtCodTrab->installEventFilter(this);

    aplicar_estilo(this);
    const QDate hoy = QDate::currentDate();
    DTPHasta->setDate(hoy);
    // The period starts as the current month up to today: opened on 15 March, it runs from 1 March
    // to 15 March.
    DTPDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    ListaCombo status(cmbStatus);
    cargar_status_solicitudes(conexion(), status);
    // Lets a new request be opened before the first listing. No query is run here, so listado_
    // stays empty and leer_de_nuevo does nothing until then.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
}

void FrmDetMtto::verReporte()
{
    FiltroSolicitudes f;
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    if (cmbStatus->currentIndex() > 0)
        f.status = cmbStatus->currentText().trimmed();
    f.solicitante = txtCodTrab->text();
    listar(f);
}

void FrmDetMtto::leer_de_nuevo()
{
    if (listado_)
        listar(*listado_);
}

// Rebuilds the list from scratch. The filters are kept before the query runs, so a listing that
// failed is tried again by leer_de_nuevo.
void FrmDetMtto::listar(const FiltroSolicitudes& f)
{
    // From leer_de_nuevo, f refers to the value inside listado_ itself, and this is a harmless
    // self-assignment. Resetting listado_ first would leave f without an object for the query
    // below.
    listado_ = f;
    Lista->clear();
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    const auto filas = listar_solicitudes(conexion(), f);
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    // Column 0 must stay the plain number, since abrir_solicitud turns it back into the id with
    // toInt().
    for (const FilaSolicitud& s : *filas)
        new QTreeWidgetItem(Lista,
                            {QString::number(s.id), QString::number(s.trabajador), s.nombre,
                             s.fecha.toString(QStringLiteral("dd/MM/yyyy")), s.status, s.mantenimiento, s.observacion});
}

// Resolves the typed text to a worker in two steps: buscar_trabajador first, and the search window
// when that gives no positive id. Either way the box ends up holding the code found and the name
// box is filled from it. It does not list; the new requester counts from the next "Ver".
void FrmDetMtto::buscar_solicitante()
{
    const QString texto = txtCodTrab->text();
    if (texto.isEmpty())
        return;
    const auto id = buscar_trabajador(conexion(), texto);
    if (!id) {
        mostrar_error(id.error());
        return;
    }
    int trabajador = *id;
    if (trabajador <= 0) {
        const auto eleccion = elegir_busqueda(10, texto, this);
        // A search closed without a choice leaves the typed text and the name box untouched.
        if (!eleccion || eleccion->codigo.isEmpty())
            return;
        trabajador = eleccion->codigo.trimmed().toInt();
        txtCodTrab->setText(eleccion->codigo);
    } else {
        txtCodTrab->setText(QString::number(trabajador));
    }
    const auto nombre = nombre_completo_trabajador(conexion(), trabajador);
    if (!nombre) {
        mostrar_error(nombre.error());
        return;
    }
    txtNombre->setText(nombre->nombre);
}

// Passes 0 for the "(Nuevo)" row and the row's number for the others: a row showing 125 opens
// request 125. Lista is not read again afterwards.
void FrmDetMtto::abrir_solicitud(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int id = Lista->indexOfTopLevelItem(item) == 0 ? 0 : item->text(0).toInt();
    abrir_ventana(QStringLiteral("FrmSolMtto"), Apertura::Modal, QString(), id);
}

// Takes Return and the keypad's Enter in the requester box and answers true, so the key goes no
// further. The event is cast only after its type is checked, because the filter receives the box's
// other events too; those go on to the base class.
bool FrmDetMtto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCodTrab && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            buscar_solicitante();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Offers the released key to tecla_reporte and accepts the event when it was used, which keeps Qt
// from passing it to the parent widget. Other keys get the default handling.
void FrmDetMtto::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
