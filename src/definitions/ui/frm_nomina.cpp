/*
 * Maintains the payroll processes with a list and an entry frame that work as one. listar_procesos
 * writes each process into a row as text, cargar_fila turns a clicked row back into the frame's
 * fields, and guardar builds a process from those fields. No copy of the records is kept besides
 * the rows, so the hidden columns matter as much as the visible ones. After a save or a deletion
 * the controls are cleared and the list is read again from the database.
 */
#include "definitions/ui/frm_nomina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/traspaso.h"
#include "common/formato.h"

namespace {

// Text of the first row. The code recognizes that row by its position 0 and not by this text, so a
// process of the same name would still load as a normal one.
const QString nuevo_proceso = QStringLiteral("(Nuevo)");

// Columns of the list.
enum ColumnaProceso {
    // The values are column positions, so their order must match the header labels set in the
    // constructor. A new column has to go into both at the same place.
    col_descripcion,
    col_periodo,
    col_vacaciones,
    col_prestamo,
    col_codigo,
    col_utilidad,
    col_prestaciones,
    col_tickets,
    col_especial,
    col_periodica,
};

}  // namespace

FrmNomina::FrmNomina(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmNomina"));
    setWindowTitle(QStringLiteral("Nóminas"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    txtCodigo = new QLineEdit(marco);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    // The user never types here. The box carries the id from the clicked row to guardar, with "0"
    // standing for a new process.
    txtCodigo->setEnabled(false);
    txtCodigo->setMaximumWidth(80);
    txtNombre = new QLineEdit(marco);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setToolTip(QStringLiteral("Breve Descripción del proceso"));
    txtNombre->setMaxLength(100);
    marcar_obligatorio(txtNombre);
    cmbPeriodo = new QComboBox(marco);
    cmbPeriodo->setObjectName(QStringLiteral("cmbPeriodo"));
    cmbPeriodo->setToolTip(QStringLiteral("Modalidad de pago del proceso"));
    cmbPeriodo->addItems(periodicidades());
    marcar_obligatorio(cmbPeriodo);

    // The frame is captured by value as the parent, so each box made here belongs to it and is
    // deleted with it.
    auto casilla = [marco](const char* nombre, const QString& texto, const QString& ayuda) {
        auto* c = new QCheckBox(texto, marco);
        c->setObjectName(QLatin1String(nombre));
        c->setToolTip(ayuda);
        return c;
    };
    chkPrestamo =
        casilla("chkPrestamo", QStringLiteral("Préstamos"), QStringLiteral("Seleccione si el proceso es de préstamo"));
    chkVacaciones = casilla("chkVacaciones", QStringLiteral("Vacaciones"),
                            QStringLiteral("Seleccione si el proceso es de vacaciones"));
    chkUtilidades = casilla("chkUtilidades", QStringLiteral("Utilidades"),
                            QStringLiteral("Seleccione si el proceso es de utilidades"));
    chkPrestaciones = casilla("chkPrestaciones", QStringLiteral("Prestaciones"),
                              QStringLiteral("Seleccione si el proceso es de prestaciones"));
    chkTickets = casilla("chkTickets", QStringLiteral("Cesta Tickets"),
                         QStringLiteral("Seleccione si el proceso es de cesta tickets"));
    chkEspecial = casilla("chkEspecial", QStringLiteral("Especial"), QString());
    chkPeriodica = casilla("chkPeriodica", QStringLiteral("Periódica"), QString());

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código:"), txtCodigo);
    campos->addRow(QStringLiteral("Nombre:"), txtNombre);
    campos->addRow(QStringLiteral("Periodo:"), cmbPeriodo);
    auto* marcas = new QGridLayout;
    const QList<QCheckBox*> casillas = {chkPrestamo, chkVacaciones, chkUtilidades, chkPrestaciones,
                                        chkTickets,  chkEspecial,   chkPeriodica};
    // Fills downwards, four to a column: box 3 goes to row 3 of the first column, box 4 to row 0
    // of the second, and the seventh (6) to row 2 there.
    for (int i = 0; i < casillas.size(); ++i)
        marcas->addWidget(casillas[i], i % 4, i / 4);
    auto* en_marco = new QHBoxLayout(marco);
    en_marco->addLayout(campos, 2);
    en_marco->addLayout(marcas, 1);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setToolTip(QStringLiteral("Clic para agregar un proceso o modificar uno existente"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Periodo"), QStringLiteral("Vacaciones"),
                            QStringLiteral("Préstamo"), QStringLiteral("codigo"), QStringLiteral("Utilidad"),
                            QStringLiteral("Prestaciones"), QStringLiteral("Cesta Tickets"), QStringLiteral("Especial"),
                            QStringLiteral("periodica")});
    // Hidden from the user but still filled: cargar_fila reads all three, and eliminar_proceso
    // takes the id from col_codigo.
    for (int c : {col_codigo, col_especial, col_periodica})
        Lista->hideColumn(c);
    // Sends the list's key events through eventFilter, where Delete is caught.
    Lista->installEventFilter(this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marco, 1);
    arriba->addWidget(imgLogo);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(arriba);
    todo->addWidget(Lista, 1);

    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { cargar_fila(item); });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { abrir_conceptos(item); });

    aplicar_estilo(this);
    mostrar_logo(imgLogo);
    asignar_imagenes(Lista);
    registrar_auditoria(QStringLiteral("Entró al formulario procesos de nómina "), QString());
    mostrar_empresa(this);
    listar_procesos();
}

// Puts the frame in the state where no row is loaded: no code, no name, no period, and the name
// locked until cargar_fila unlocks it. The check boxes are not touched here.
void FrmNomina::a_reposo()
{
    txtCodigo->clear();
    txtNombre->clear();
    txtNombre->setEnabled(false);
    cmbPeriodo->setCurrentIndex(-1);
}

void FrmNomina::listar_procesos()
{
    a_reposo();
    // This destroys the row items, so a QTreeWidgetItem pointer taken before a refresh must not be
    // used after it.
    Lista->clear();
    Lista->setColumnWidth(col_descripcion, txtNombre->width());
    // Added before the query, so a new process can be started even when reading the saved ones
    // fails. It must stay the first row, since cargar_fila and eliminar_proceso know it by index
    // 0.
    auto* primera = new QTreeWidgetItem(Lista, {nuevo_proceso});
    primera->setData(0, Qt::UserRole, QStringLiteral("A1"));
    // The leading :: is needed: without it the name would mean this method, which hides the free
    // function.
    const auto procesos = ::listar_procesos(conexion());
    if (!procesos) {
        mostrar_error(procesos.error());
        return;
    }
    const QIcon icono = imagenes_menu().value(11);
    for (const Proceso& p : *procesos) {
        auto* item = new QTreeWidgetItem(Lista);
        item->setText(col_descripcion, p.descripcion);
        item->setIcon(col_descripcion, icono);
        item->setText(col_periodo, p.periodicidad);
        // The flags are kept as the words si_no returns. cargar_fila ticks a box for exactly "Si",
        // so a change of that wording must be made in both places.
        item->setText(col_vacaciones, si_no(p.vacacion));
        item->setText(col_prestamo, si_no(p.prestamo));
        item->setText(col_codigo, QString::number(p.id));
        item->setText(col_utilidad, si_no(p.utilidad));
        item->setText(col_prestaciones, si_no(p.prestacion));
        item->setText(col_tickets, si_no(p.tickets));
        item->setText(col_especial, si_no(p.especial));
        item->setText(col_periodica, si_no(p.periodica));
    }
}

// Copies a row into the frame without a query, so it shows the values as of the last listing.
void FrmNomina::cargar_fila(QTreeWidgetItem* item)
{
    if (!item)
        return;
    txtNombre->setEnabled(true);
    if (Lista->indexOfTopLevelItem(item) == 0) {
        // A new process: the period and the flags shown stay.
        txtCodigo->setText(QStringLiteral("0"));
        txtNombre->clear();
        txtNombre->setFocus();
        return;
    }
    txtNombre->setText(item->text(col_descripcion));
    // findText gives -1 for a period the combo does not have, which leaves the combo with nothing
    // selected.
    cmbPeriodo->setCurrentIndex(cmbPeriodo->findText(item->text(col_periodo)));
    txtCodigo->setText(item->text(col_codigo));
    const std::pair<QCheckBox*, int> marcas[] = {{chkVacaciones, col_vacaciones}, {chkPrestamo, col_prestamo},
                                                 {chkUtilidades, col_utilidad},   {chkPrestaciones, col_prestaciones},
                                                 {chkTickets, col_tickets},       {chkEspecial, col_especial},
                                                 {chkPeriodica, col_periodica}};
    for (const auto& [casilla, columna] : marcas)
        casilla->setChecked(item->text(columna) == QLatin1String("Si"));
}

// Fills in just the two fields the user must give and leaves the judgement to proceso_completo, so
// the rule is not repeated in the window.
bool FrmNomina::validar_campos() const
{
    Proceso p;
    p.descripcion = txtNombre->text();
    p.periodicidad = cmbPeriodo->currentText();
    return proceso_completo(p);
}

void FrmNomina::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!validar_campos()) {
        mostrar_error(QStringLiteral("Los Campos Azules son obligatorios"));
        return;
    }
    Proceso p;
    // Text that is not a number, the empty box included, turns into 0, the same id the "(Nuevo)"
    // row puts there.
    p.id = txtCodigo->text().toInt();
    p.descripcion = txtNombre->text();
    p.periodicidad = cmbPeriodo->currentText();
    p.prestamo = chkPrestamo->isChecked();
    p.vacacion = chkVacaciones->isChecked();
    p.utilidad = chkUtilidades->isChecked();
    p.prestacion = chkPrestaciones->isChecked();
    p.tickets = chkTickets->isChecked();
    p.especial = chkEspecial->isChecked();
    p.periodica = chkPeriodica->isChecked();
    // On an error the method leaves before the clearing below, so what was typed stays in the
    // frame.
    if (const auto r = guardar_proceso(conexion(), contexto_sesion(), p); !r) {
        mostrar_error(r.error());
        return;
    }
    // The controls are cleared first because listar_procesos resets the code, name and period but
    // not the flags.
    limpiar_controles(this);
    listar_procesos();
}

void FrmNomina::eliminar_proceso()
{
    QTreeWidgetItem* item = Lista->currentItem();
    // Index 0 is "(Nuevo)", which cannot be deleted, and -1 an item that is not a top-level row.
    // The permission is checked last, so pressing Delete on such a row brings no check at all.
    if (!item || Lista->indexOfTopLevelItem(item) <= 0 || !puede_escribir(this, permiso_eliminar))
        return;
    // Read before the question, so the deletion goes to the row that was current when the key was
    // released.
    const int id = item->text(col_codigo).toInt();
    if (!preguntar_no(QStringLiteral("¿Desea eliminar el proceso de nómina?")))
        return;
    if (const auto r = ::eliminar_proceso(conexion(), id); !r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_controles(this);
    listar_procesos();
}

void FrmNomina::abrir_conceptos(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The concepts window is given the description and not the id; the first row hands over its
    // own text, "(Nuevo)".
    abrir_ventana(QStringLiteral("FrmConceptos"), Apertura::Modal, QString(),
                  EntregaConceptos{item->text(col_descripcion)});
}

// Acts on the release of the key, so holding Delete down does not act on its press events. True is
// returned to keep the list from handling that release too; everything else goes on to the base
// class.
bool FrmNomina::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Lista && evento->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar_proceso();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmNomina::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Repeated here because the constructor lists the processes before the layout has given
    // txtNombre its real width.
    Lista->setColumnWidth(col_descripcion, txtNombre->width());
    // Inside the main window it opens maximized, the first time.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !maximizada_) {
        maximizada_ = true;
        sub->showMaximized();
    }
}
