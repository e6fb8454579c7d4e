/*
 * Two modal dialogs work on the calendar of one payroll process: the first turns a start date, a
 * count and a periodicity into one creation request, the second shows the stored periods with a
 * tick and writes the ticks back. Both take the process as an optional id and fall back on their
 * own combo box. Two shared helpers build that combo and pick between the two sources, so the
 * other methods ask id_proceso() and need not know which one applies. The first dialog opens the
 * second on the process it holds at that moment.
 */
#include "masters/ui/frm_calendario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/catalogos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/calendario.h"

namespace {

// Under this role column 0 of a row keeps the period's start as a QDate, so that guardar() need
// not parse the date back from the text shown.
constexpr int rol_desde = Qt::UserRole;

// The window's own list of processes, for when it was opened without one:
// the periodic processes, as the pre-payroll window offers them, none
// chosen.
QComboBox* lista_procesos(QWidget* ventana, bool hace_falta)
{
    // The combo is built even when a process was given, because FrmModCal connects to it in either
    // case. It is then hidden, since a visible child that belongs to no layout would be drawn over
    // the dialog's top left corner.
    auto* combo = new QComboBox(ventana);
    combo->setObjectName(QStringLiteral("cmbProcesos"));
    combo->setMinimumWidth(200);
    if (hace_falta) {
        // Filling happens before the caller connects to the combo, so it sets off no listing.
        ListaCombo procesos(combo);
        llenar_procesos_calendario(conexion(), procesos);
    } else {
        combo->hide();
    }
    return combo;
}

// The test is whether an id was given, not which value it has: a given 0 or -1 still wins over the
// combo.
int proceso_de(const std::optional<int>& dado, QComboBox* combo)
{
    if (dado)
        return *dado;
    return item_data_combo(ListaCombo(combo));
}

}  // namespace

// ---- FrmCalendario ----

FrmCalendario::FrmCalendario(QWidget* padre, std::optional<int> id_proceso)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), proceso_(id_proceso)
{
    setObjectName(QStringLiteral("FrmCalendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setModal(true);

    cmbProcesos = lista_procesos(this, !proceso_);
    Dtpinicio = crear_fecha(this, "Dtpinicio");
    txtPeriodos = new QLineEdit(QStringLiteral("0"), this);
    txtPeriodos->setObjectName(QStringLiteral("txtPeriodos"));
    cmbperiodo = new QComboBox(this);
    cmbperiodo->setObjectName(QStringLiteral("cmbperiodo"));
    // These texts go back to periodicidad_de_texto() when the request is built, so what is shown
    // here and what is understood there must stay the same strings.
    for (const char* texto : textos_periodicidad)
        cmbperiodo->addItem(QString::fromUtf8(texto));
    // Adding the first item to an empty QComboBox selects it. Going back to -1 leaves the choice
    // to the user, and currentText() is empty until one is made.
    cmbperiodo->setCurrentIndex(-1);
    cmdCrear = crear_boton(this, "cmdCrear", QStringLiteral("Crear"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* campos = new QFormLayout;
    // With a given process the row is left out altogether, label included, and the combo stays
    // hidden outside the layout.
    if (!proceso_)
        campos->addRow(QStringLiteral("Proceso:"), cmbProcesos);
    campos->addRow(QStringLiteral("Fecha de Inicio:"), Dtpinicio);
    campos->addRow(QStringLiteral("Periodos a Crear:"), txtPeriodos);
    campos->addRow(QStringLiteral("Tipo de nómina:"), cmbperiodo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCrear);
    botones->addWidget(cmdVer);
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(campos);
    todo->addLayout(botones);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCrear, &QPushButton::clicked, this, &FrmCalendario::crear_calendario);
    connect(cmdVer, &QPushButton::clicked, this, &FrmCalendario::ver);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    mostrar_empresa(this);
}

int FrmCalendario::id_proceso() const
{
    return proceso_de(proceso_, cmbProcesos);
}

// There are three ways out. A missing right, an unreadable count or a broken rule keeps the window
// open with the input in place. Any other failure closes it as rejected, and success closes it as
// accepted.
void FrmCalendario::crear_calendario()
{
    if (!puede_escribir(this))
        return;
    // An empty optional means the text could not be read as a count, which is a different case
    // from a count of 0.
    const std::optional<int> cantidad = leer_cantidad_periodos(txtPeriodos->text());
    if (!cantidad) {
        mostrar_error(QStringLiteral("Escriba en \"Periodos a Crear:\" un número entero"));
        return;
    }
    SolicitudCalendario s;
    s.id_proceso = id_proceso();
    s.inicio = Dtpinicio->date();
    s.cantidad = *cantidad;
    s.periodicidad = periodicidad_de_texto(cmbperiodo->currentText());
    // The leading :: is needed: inside this method the plain name finds the member, which takes no
    // arguments and hides the free function.
    const auto r = ::crear_calendario(conexion(), contexto_sesion(), s);
    // A request refused by a rule: the user may correct it.
    if (!r && r.error().es_regla()) {
        // Returning here skips done(), so the date, count and periodicity stay as typed for
        // another try.
        mostrar_error(r.error());
        return;
    }
    // A run that failed has written nothing; either way the window is done,
    // and says what it did.
    if (!r)
        avisos().mensaje(TipoAviso::Critico, QApplication::applicationDisplayName(), r.error().mensaje());
    else
        mostrar_informacion(aviso_calendario_creado(*r, proceso_ ? QString() : cmbProcesos->currentText()));
    // The result code tells the caller of exec() whether periods were created; closing with
    // "Salir" gives Rejected too.
    done(r ? QDialog::Accepted : QDialog::Rejected);
}

void FrmCalendario::ver()
{
    // id_proceso() yields a plain int, so the second window is opened as with a given process and
    // keeps its own list hidden. exec() blocks until it closes, which is why it can live on the
    // stack.
    FrmModCal marcas(this, id_proceso());
    marcas.exec();
}

// ---- FrmModCal ----

FrmModCal::FrmModCal(QWidget* padre, std::optional<int> id_proceso)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      proceso_(id_proceso)
{
    setObjectName(QStringLiteral("FrmModCal"));
    setWindowTitle(QStringLiteral("Calendarios"));
    setModal(true);

    cmbProcesos = lista_procesos(this, !proceso_);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Ult. Nómina"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
                            QStringLiteral("Mes"), QStringLiteral("Año")});
    Lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Lista->setMinimumSize(420, 300);
    cmdCrear = crear_boton(this, "cmdCrear", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCrear);
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    if (!proceso_) {
        auto* arriba = new QFormLayout;
        arriba->addRow(QStringLiteral("Proceso:"), cmbProcesos);
        todo->addLayout(arriba);
    }
    todo->addWidget(Lista);
    todo->addLayout(botones);

    // Connected after the combo was filled, so building the window lists once, through the direct
    // call below. With a given process the combo is empty and this signal does not come.
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &FrmModCal::listar_calendario);
    connect(cmdCrear, &QPushButton::clicked, this, &FrmModCal::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    listar_calendario();
}

int FrmModCal::id_proceso() const
{
    return proceso_de(proceso_, cmbProcesos);
}

// The list is emptied before the query, so a failed read shows no rows instead of those of the
// process chosen before.
void FrmModCal::listar_calendario()
{
    Lista->clear();
    const auto periodos = periodos_del_proceso(conexion(), id_proceso());
    if (!periodos) {
        mostrar_error(periodos.error());
        return;
    }
    for (const PeriodoProceso& p : *periodos) {
        // Passing Lista as parent appends the row and gives the list its ownership. The month is
        // padded to two digits: 3 becomes "03", 12 stays "12".
        auto* fila = new QTreeWidgetItem(
            Lista,
            {QString(), p.desde.toString(QStringLiteral("dd/MM/yyyy")), p.hasta.toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("%1").arg(p.periodo, 2, 10, QLatin1Char('0')), QString::number(p.anio)});
        fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
        // Column 0 has an empty text because the tick is its whole content; guardar() reads the
        // same column.
        fila->setCheckState(0, p.ultima() ? Qt::Checked : Qt::Unchecked);
        fila->setData(0, rol_desde, p.desde);
    }
}

// Sends a mark for each row, ticked or not, so that a tick taken away is written as well as one
// added. The start date tells which period a mark belongs to.
void FrmModCal::guardar()
{
    if (!puede_escribir(this))
        return;
    std::vector<MarcaUltimaNomina> marcas;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* fila = Lista->topLevelItem(i);
        marcas.push_back({fila->data(0, rol_desde).toDate(), fila->checkState(0) == Qt::Checked});
    }
    // The process is asked for again here. It matches the rows because a change in the combo lists
    // them anew.
    const auto r = guardar_ultimas_nominas(conexion(), id_proceso(), marcas);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso completado con Éxito!!"));
    accept();
}
