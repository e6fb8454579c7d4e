/*
 * Edits shifts and, in a second dialog, the weekly timetable of one shift. FrmTurno fills the
 * hooks of VentanaCatalogo: listing goes through agregar_filas, a click through elegir_propio, and
 * "Guardar" through validar_campos and guardar_registro, with the shift's id kept as data on its
 * row and copied to txtCodigo when picked. A double-click runs FrmHsemana on that id. There a day
 * is written or deleted directly in the database, and the grid is then blanked and read back, so
 * the grid holds no unsaved edits.
 */
#include "masters/ui/frm_turno.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/turnos.h"

namespace {

constexpr int rol_id = Qt::UserRole;
// cargar_horario writes the grid's times with this format and elegir_fila parses them with it.
// Both must keep using the same one, or the parse fails and the pickers stay where they were.
const QString formato_hora = QStringLiteral("HH:mm:ss");

}  // namespace

// ---- FrmTurno ----

FrmTurno::FrmTurno(QWidget* padre)
    : VentanaCatalogo(padre,
                      {"FrmTurno",
                       QStringLiteral("Turnos"),
                       {QStringLiteral("Descripción"), QStringLiteral("H. Semanal"), QStringLiteral("Tipo Turno")},
                       {},
                       {},
                       {},
                       {},
                       {},
                       QStringLiteral("Descripción:"),
                       QStringLiteral("Los Campos Azules son obligatorios")})
{
    txtDescripcion->setMaxLength(largo_descripcion_turno);
    txtHoras = new QLineEdit(this);
    txtHoras->setObjectName(QStringLiteral("txtHoras"));
    // 168 is 7 days of 24 hours. The validator doesn't stop the box from being left empty, which
    // is why validar_campos tests for that.
    txtHoras->setValidator(new QIntValidator(0, 168, txtHoras));
    marcar_obligatorio(txtHoras);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(tipos_turno());
    cmbTipo->setCurrentIndex(-1);
    campos->addRow(QStringLiteral("Horas semanales:"), txtHoras);
    campos->addRow(QStringLiteral("Tipo:"), cmbTipo);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { abrir_horario(item); });
    // In the order save, delete, import. This window overrides neither con_eliminar nor
    // importacion, so those two buttons are hidden and only the save's right comes into play.
    pide_derechos_ = {true, true, true};
    // Has to come last: it lists the rows through agregar_filas, and hooks such as elegir_propio
    // use txtHoras and cmbTipo, which must exist by then.
    terminar(QStringLiteral("Entró al formulario turnos"));
}

// Column order matters here: elegir_propio reads the hours back from column 1 and the kind from
// column 2. The id travels as data on column 0, out of the clerk's sight.
Resultado<void> FrmTurno::agregar_filas()
{
    const auto turnos = listar_turnos(conexion());
    if (!turnos)
        return turnos.error();
    for (const Turno& t : *turnos)
        agregar_fila({t.descripcion, QString::number(t.horas_semana), nombre_tipo_turno(t.tipo)}, 10)
            ->setData(0, rol_id, t.id);
    return {};
}

// A null item stands for "(Nuevo)"; elegir has already set code 0 and emptied the description by
// then.
void FrmTurno::elegir_propio(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The base class leaves the code of an existing row to this hook. guardar_registro takes the
    // id from here, so without this line a save would go to whichever code was set before.
    txtCodigo->setText(QString::number(item->data(0, rol_id).toInt()));
    txtHoras->setText(item->text(1));
    // The kind is found again by its text; findText answers -1 for a text not in the list, which
    // leaves no kind chosen.
    cmbTipo->setCurrentIndex(cmbTipo->findText(item->text(2)));
}

// The kind is not among the required fields, so a shift can reach guardar_registro with none
// chosen.
bool FrmTurno::validar_campos() const
{
    return VentanaCatalogo::validar_campos() && !txtHoras->text().isEmpty();
}

Resultado<qint64> FrmTurno::guardar_registro()
{
    const auto horas = horas_semana_escritas(txtHoras->text());
    // The text is parsed again here rather than relying on the validator alone; an unreadable
    // number ends the save with a message and nothing written.
    if (!horas)
        return Fallo::regla(QStringLiteral("Las horas semanales deben ser un número entero"));
    Turno t;
    t.id = txtCodigo->text().toInt();
    t.descripcion = txtDescripcion->text();
    t.horas_semana = *horas;
    // Kinds count from 1 and the list from 0: the first entry is saved as 1, and no choice (-1) as
    // 0.
    t.tipo = cmbTipo->currentIndex() + 1;
    return guardar_turno(conexion(), contexto_sesion(), t);
}

void FrmTurno::abrir_horario(QTreeWidgetItem* item)
{
    // Index 0 is "(Nuevo)", which has no timetable yet, and -1 means the item is not a top-level
    // row.
    if (!item || Lista->indexOfTopLevelItem(item) <= 0)
        return;
    // Kept in members, not locals, so that turno_horario() and nombre_horario() still answer after
    // the dialog has closed.
    nombre_horario_ = item->text(0);
    turno_horario_ = item->data(0, rol_id).toInt();
    FrmHsemana horario(this, turno_horario_, nombre_horario_);
    horario.exec();
}

// ---- FrmHsemana ----

FrmHsemana::FrmHsemana(QWidget* padre, int id_turno, const QString& nombre_turno)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      id_turno_(id_turno)
{
    setObjectName(QStringLiteral("FrmHsemana"));
    setWindowTitle(QStringLiteral("Horario Semana"));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont grande = Label1->font();
    grande.setPointSize(14);
    grande.setBold(true);
    Label1->setFont(grande);
    cmbDia = new QComboBox(this);
    cmbDia->setObjectName(QStringLiteral("cmbDia"));
    cmbDia->addItems(dias_horario());
    // No day is chosen at first; agregar_dia and eliminar_dia both refuse to work until one is.
    cmbDia->setCurrentIndex(-1);
    auto hora = [this](const char* nombre) {
        auto* h = new QTimeEdit(QTime(0, 0), this);
        h->setObjectName(QLatin1String(nombre));
        h->setDisplayFormat(QStringLiteral("HH:mm"));
        return h;
    };
    hEnt1 = hora("hEnt1");
    hSal1 = hora("hSal1");
    hEnt2 = hora("hEnt2");
    hSal2 = hora("hSal2");
    cmdAgr = crear_boton(this, "cmdAgr", QStringLiteral("+"));
    CmdEli = crear_boton(this, "CmdEli", QStringLiteral("-"));

    // One row for each weekday. cargar_horario stops at this row count, so the two stay in step.
    fpturno = new QTableWidget(7, 5, this);
    fpturno->setObjectName(QStringLiteral("fpturno"));
    fpturno->setHorizontalHeaderLabels({QStringLiteral("Día"), QStringLiteral("Entrada"), QStringLiteral("Salida"),
                                        QStringLiteral("Entrada"), QStringLiteral("Salida")});
    fpturno->verticalHeader()->hide();
    fpturno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fpturno->setSelectionBehavior(QAbstractItemView::SelectRows);
    fpturno->setSelectionMode(QAbstractItemView::SingleSelection);
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Multiplied before it is halved, so 12.5 digits are not cut to 12: with digits 8 pixels wide
    // this column gets 100 and the others 96.
    fpturno->setColumnWidth(0, ancho * 25 / 2);
    for (int col = 1; col < 5; ++col)
        fpturno->setColumnWidth(col, ancho * 12);
    // Room for all the columns and the seven rows without scrolling, plus 4 pixels over. With
    // 8-pixel digits the width is 100 + 4 * 96 + 4 = 488.
    fpturno->setMinimumSize(fpturno->horizontalHeader()->length() + 4,
                            fpturno->horizontalHeader()->height() + 7 * fpturno->rowHeight(0) + 4);

    auto* entradas = new QGridLayout;
    entradas->addWidget(new QLabel(QStringLiteral("Día:"), this), 0, 0);
    entradas->addWidget(cmbDia, 0, 1, 1, 4);
    entradas->addWidget(new QLabel(QStringLiteral("Mañana:"), this), 1, 0);
    entradas->addWidget(hEnt1, 1, 1);
    entradas->addWidget(hSal1, 1, 2);
    entradas->addWidget(new QLabel(QStringLiteral("Tarde:"), this), 2, 0);
    entradas->addWidget(hEnt2, 2, 1);
    entradas->addWidget(hSal2, 2, 2);
    entradas->addWidget(cmdAgr, 1, 3);
    entradas->addWidget(CmdEli, 2, 3);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addWidget(Label1);
    todo->addLayout(entradas);
    todo->addWidget(fpturno, 1);

    connect(cmdAgr, &QPushButton::clicked, this, &FrmHsemana::agregar_dia);
    connect(CmdEli, &QPushButton::clicked, this, &FrmHsemana::eliminar_dia);
    connect(fpturno, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { elegir_fila(fila); });

    aplicar_estilo(this);
    mostrar_empresa(this);
    Label1->setText(nombre_turno);
    registrar_auditoria(QStringLiteral("Entró al formulario horas de la semana "), QString());
    // The order counts: limpiar_horario puts an item in each cell, and cargar_horario writes into
    // those items without testing for null.
    limpiar_horario();
    cargar_horario();
}

void FrmHsemana::limpiar_horario()
{
    // setItem hands the new item to the table, which deletes the one it replaces, so repeated
    // calls don't pile up items.
    for (int fila = 0; fila < fpturno->rowCount(); ++fila)
        for (int col = 0; col < fpturno->columnCount(); ++col)
            fpturno->setItem(fila, col, new QTableWidgetItem);
}

// Expects a grid already blanked: it fills rows from the top and leaves the rest alone, so rows of
// a longer earlier timetable would otherwise remain. On a failed read the grid stays blank.
void FrmHsemana::cargar_horario()
{
    const auto dias = horario_turno(conexion(), id_turno_);
    if (!dias) {
        mostrar_error(dias.error());
        return;
    }
    int fila = 0;
    for (const DiaHorario& d : *dias) {
        // Past the last row item() would answer null and the setText below would crash.
        if (fila >= fpturno->rowCount())
            break;
        // An invalid time turns into empty text, which elegir_fila later skips.
        const QString textos[5] = {nombre_dia(QDate(), d.dia), d.entrada1.toString(formato_hora),
                                   d.salida1.toString(formato_hora), d.entrada2.toString(formato_hora),
                                   d.salida2.toString(formato_hora)};
        for (int col = 0; col < 5; ++col)
            fpturno->item(fila, col)->setText(textos[col]);
        ++fila;
    }
}

void FrmHsemana::agregar_dia()
{
    if (!puede_escribir(this))
        return;
    if (cmbDia->currentIndex() < 0) {
        avisos().mensaje(TipoAviso::Critico, QStringLiteral("Advertencia"), QStringLiteral("Debe Seleccionar un dia"));
        return;
    }
    // Weekdays are stored from 1 and the list counts from 0, so the third entry (index 2) is day
    // 3.
    const DiaHorario d{cmbDia->currentIndex() + 1, hEnt1->time(), hSal1->time(), hEnt2->time(), hSal2->time()};
    const auto r = guardar_dia_horario(conexion(), contexto_sesion(), id_turno_, d);
    if (!r)
        avisos().mensaje(TipoAviso::Critico, titulos_avisos().advertencia, r.error().mensaje());
    // Done after a failure too, so the grid shows what is stored and not what was attempted.
    limpiar_horario();
    cargar_horario();
}

void FrmHsemana::eliminar_dia()
{
    // With no day chosen it returns silently, before the rights are looked at.
    if (cmbDia->currentIndex() < 0 || !puede_escribir(this, permiso_eliminar))
        return;
    const QString pregunta = QStringLiteral("¿Desea Eliminar el día ") + cmbDia->currentText() +
                             QStringLiteral(" del horario ") + Label1->text().trimmed() + QStringLiteral("?");
    if (!avisos().pregunta_no(QStringLiteral("Decisión"), pregunta))
        return;
    const auto r = eliminar_dia_horario(conexion(), id_turno_, cmbDia->currentIndex() + 1);
    if (!r)
        mostrar_error(r.error());
    limpiar_horario();
    cargar_horario();
}

void FrmHsemana::elegir_fila(int fila)
{
    const QTableWidgetItem* dia = fpturno->item(fila, 0);
    // Rows below the last stored day hold items with empty text; a double-click there changes
    // nothing.
    if (!dia || dia->text().isEmpty())
        return;
    // The grid spells the weekdays with their accents, the day list without.
    for (int n = 1; n <= 7; ++n) {
        if (nombre_dia(QDate(), n) == dia->text()) {
            cmbDia->setCurrentIndex(n - 1);
            break;
        }
    }
    // Same order as grid columns 1 to 4, so column col belongs to horas[col - 1].
    QTimeEdit* horas[4] = {hEnt1, hSal1, hEnt2, hSal2};
    for (int col = 1; col < 5; ++col) {
        const QTime t = QTime::fromString(fpturno->item(fila, col)->text(), formato_hora);
        // A cell without a readable time leaves its picker at the time it already showed.
        if (t.isValid())
            horas[col - 1]->setTime(t);
    }
}
