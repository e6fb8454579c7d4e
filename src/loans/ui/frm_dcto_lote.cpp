/*
 * Keeps a two-step batch dialog in memory until the last step writes it. The process lists drive
 * the concept lists under them; ver() reads the totals into filas_ and mirrors them in the tree,
 * corregir() changes one entry of both, and generar() hands the whole vector to generar_lote. The
 * tree is only a view: what gets written comes from filas_, so each change of an amount has to
 * reach both. Listing comes first, since filas_ is filled nowhere else.
 */
#include "loans/ui/frm_dcto_lote.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "loans/prestamo.h"

namespace {
// With nothing selected the answer is 0, the same number the "(Seleccione)" entry carries, so
// callers need one test, <= 0, for both cases.
int dato(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}
}  // namespace

FrmDctoLote::FrmDctoLote(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmDctoLote"));
    setWindowTitle(QStringLiteral("Asignar Descuentos"));

    auto* fuente = new QGroupBox(QStringLiteral("Seleccione Concepto"), this);
    cmbProcesos = crear_combo(fuente, "cmbProcesos");
    cmbConceptos = crear_combo(fuente, "cmbConceptos");
    DTPDesde = crear_fecha(fuente, "DTPDesde");
    DTPHasta = crear_fecha(fuente, "DTPHasta");
    cmdVer = crear_boton(fuente, "cmdVer", QStringLiteral("Ver"),
                         QStringLiteral("Visualiza el listado del filtro seleccionado"));
    auto* destino = new QGroupBox(QStringLiteral("Asociar A"), this);
    cmbProceso2 = crear_combo(destino, "cmbProceso2");
    cmbConcepto2 = crear_combo(destino, "cmbConcepto2");
    DTPDcto = crear_fecha_opcional(destino, "DTPDcto");
    cmdCrear =
        crear_boton(destino, "cmdCrear", QStringLiteral("Generar"), QStringLiteral("Genera el descuento seleccionado"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Trabajador"), QStringLiteral("Monto")});

    auto* g1 = new QGridLayout(fuente);
    g1->addWidget(new QLabel(QStringLiteral("Proceso:"), fuente), 0, 0);
    g1->addWidget(cmbProcesos, 0, 1, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("Conceptos:"), fuente), 1, 0);
    g1->addWidget(cmbConceptos, 1, 1, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("Periodo:"), fuente), 2, 0);
    g1->addWidget(DTPDesde, 2, 1);
    g1->addWidget(DTPHasta, 2, 2);
    g1->addWidget(cmdVer, 2, 3);
    auto* g2 = new QGridLayout(destino);
    g2->addWidget(new QLabel(QStringLiteral("Procesos:"), destino), 0, 0);
    g2->addWidget(cmbProceso2, 0, 1, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Concepto Asociado:"), destino), 1, 0);
    g2->addWidget(cmbConcepto2, 1, 1, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Descontar el día:"), destino), 2, 0);
    g2->addWidget(DTPDcto, 2, 1);
    g2->addWidget(cmdCrear, 2, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fuente);
    todo->addWidget(destino);
    todo->addWidget(Lista, 1);

    // A change of process refills only the concept list of its own group; the source and the
    // repayment side are chosen independently.
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmDctoLote::llenar_conceptos);
    connect(cmbProceso2, &QComboBox::currentIndexChanged, this, &FrmDctoLote::llenar_conceptos_abono);
    connect(cmdVer, &QPushButton::clicked, this, &FrmDctoLote::ver);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* fila) { corregir(fila); });
    connect(cmdCrear, &QPushButton::clicked, this, &FrmDctoLote::generar);

    aplicar_estilo(this);
    for (QComboBox* c : {cmbProcesos, cmbProceso2}) {
        ListaCombo procesos(c);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
    }
    // Called directly so that both concept lists are in their starting state whether or not
    // filling the process lists raised a change of index.
    llenar_conceptos();
    llenar_conceptos_abono();
    const QDate hoy = QDate::currentDate();
    // The period starts as the current month up to today: opened on 18 March, it runs from 1 to 18
    // March.
    DTPDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    DTPHasta->setDate(hoy);
}

// Rebuilds the source concepts for the chosen process. The "(Seleccione)" entry goes in before the
// read, so after a failed read the list still holds an entry worth 0, which ver() refuses.
void FrmDctoLote::llenar_conceptos()
{
    cmbConceptos->clear();
    cmbConceptos->addItem(QStringLiteral("(Seleccione)"), 0);
    const auto conceptos = conceptos_lote(conexion(), dato(cmbProcesos));
    if (!conceptos)
        mostrar_error(conceptos.error());
    else
        for (const ConceptoNomina& c : *conceptos)
            cmbConceptos->addItem(c.descripcion, c.id);
    cmbConceptos->setCurrentIndex(0);
}

// Rebuilds the repayment concepts. Without a process the list stays empty, and generar() then
// passes an empty codigo_abono.
void FrmDctoLote::llenar_conceptos_abono()
{
    cmbConcepto2->clear();
    if (dato(cmbProceso2) <= 0)
        return;
    const auto conceptos = listar_conceptos_abono(conexion(), dato(cmbProceso2));
    if (!conceptos)
        mostrar_error(conceptos.error());
    else
        for (const ConceptoAbono& c : *conceptos)
            cmbConcepto2->addItem(c.descripcion, c.codigo);
    // Qt selects the first item added to an empty combo box; going back to -1 makes the user
    // choose the repayment concept himself.
    cmbConcepto2->setCurrentIndex(-1);
}

void FrmDctoLote::ver()
{
    // The tree and filas_ are emptied together and before any check, so a refused or failed
    // listing leaves no rows on screen and nothing old for generar() to send.
    Lista->clear();
    filas_.clear();
    if (dato(cmbConceptos) <= 0) {
        mostrar_error(QStringLiteral("Debe Seleccionar un concepto!!!"));
        return;
    }
    const auto filas = listar_lote(conexion(), dato(cmbConceptos), DTPDesde->date(), DTPHasta->date());
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    filas_ = *filas;
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const FilaLote& f = filas_[i];
        auto* fila =
            new QTreeWidgetItem(Lista, {QString::number(f.id_trabajador), f.trabajador, formatear_monto(f.monto)});
        // Each row carries its index in filas_, which corregir() uses to find the entry to change.
        // The indexes hold because filas_ is replaced only here, together with the rows.
        fila->setData(0, Qt::UserRole, static_cast<int>(i));
        fila->setCheckState(0, Qt::Checked);
    }
}

// Asks for a new amount, offering the one shown. Cancelling changes nothing, and text that
// numero_escrito cannot read as a number is refused before the row is looked up.
void FrmDctoLote::corregir(QTreeWidgetItem* fila)
{
    if (!fila)
        return;
    const auto respuesta =
        avisos().entrada(QStringLiteral("Préstamos"), QStringLiteral("Introduzca el nuevo monto"), fila->text(2));
    if (!respuesta)
        return;
    const auto monto = numero_escrito(*respuesta);
    if (!monto) {
        mostrar_error(QStringLiteral("Debe especificar un monto"));
        return;
    }
    FilaLote& elegida = filas_[static_cast<std::size_t>(fila->data(0, Qt::UserRole).toInt())];
    // The new amount goes into a copy, which is verified alone as a list of one. Only a copy that
    // passes replaces the stored entry, so a refusal leaves filas_ and the tree with the old
    // amount.
    FilaLote corregida = elegida;
    corregida.monto = *monto;
    if (const auto v = verificar_filas_lote(conexion(), {corregida}); !v) {
        mostrar_error(v.error());
        return;
    }
    elegida = corregida;
    fila->setText(2, formatear_monto(*monto));
}

// Gathers the choices and filas_ into one Lote, with the corrections made so far. rechazo_lote
// runs before the question, so the user is not asked about replacing instalments for a batch that
// would be refused anyway.
void FrmDctoLote::generar()
{
    if (!puede_escribir(this))
        return;
    Lote l;
    l.id_concepto_fuente = dato(cmbConceptos);
    l.id_proceso = dato(cmbProceso2);
    l.codigo_abono = cmbConcepto2->currentIndex() < 0 ? QString() : cmbConcepto2->currentData().toString();
    l.fecha = fecha_opcional(DTPDcto);
    l.filas = filas_;
    if (const auto r = rechazo_lote(l)) {
        mostrar_error(*r);
        return;
    }
    // The answer only sets reemplazar; it does not cancel. generar_lote runs after a yes and after
    // a no.
    l.reemplazar = preguntar_no(QStringLiteral("¿Confirma Eliminar los préstamos ya generados?"));
    const auto r = generar_lote(conexion(), contexto_sesion(), l);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // A loan's plan it replaced by a lower one: where the rest went; one a
    // row put above the balance: what came off its last instalments.
    std::map<int, QString> nombres;
    // Names are keyed by worker id for texto_ajuste, and simplified() trims them and reduces inner
    // runs of spaces to one. If an id came twice, the later name would stand.
    for (const FilaLote& f : filas_)
        nombres[f.id_trabajador] = f.trabajador.simplified();
    // An empty text means there is no adjustment to tell, and the success message is then shown
    // without a second line.
    const QString replaneo = texto_ajuste(*r, nombres);
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!") +
                        (replaneo.isEmpty() ? QString() : QLatin1Char('\n') + replaneo));
}
