/*
 * Edits the user's agenda entries in one dialog, with the list above and the fields of one entry
 * below. cargar_agendas turns the entries into rows of text, elegir_agenda reads a row's texts
 * back into the fields, and guardar_agenda builds an entry from the fields, stores it and lists
 * again. id_ ties these steps together: 0 stands for a new entry, another value for the entry
 * opened. Opening a row does not query the database, so what a cell shows must be readable back.
 */
#include "office/ui/frm_agenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "office/agenda.h"
#include "office/ui/frm_ag_user.h"

namespace {

// The list's columns.
enum Columna { c_id, c_tipo, c_tema, c_fecha, c_categoria, c_nota, c_recordatorio, c_repetir, c_caduca, c_fin };

// An invalid date becomes an empty cell. The format matters beyond display, because elegir_agenda
// parses the cell again with leer_fecha_visible.
QString texto_fecha(const QDate& fecha)
{
    return fecha.isValid() ? fecha_visible(fecha) : QString();
}

// Finds the item by exact, case-sensitive text, which works because rows and combos take their
// texts from the same naming functions. A text the combo lacks leaves the selection as it was: the
// first item, after limpiar_agenda.
void poner_texto(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i >= 0)
        lista->setCurrentIndex(i);
}

}  // namespace

FrmAgenda::FrmAgenda(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Tipo"), QStringLiteral("Tema"),
                            QStringLiteral("Fecha"), QStringLiteral("Categoria"), QStringLiteral("Nota"),
                            QStringLiteral("Fecha_Record"), QStringLiteral("Repetir"), QStringLiteral("Caduca"),
                            QStringLiteral("Fin")});

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = crear_caja(Frame1, "txtId", 0, true);
    cmbTipo = crear_combo(Frame1, "cmbTipo");
    // An item's position is the code guardar_agenda stores: "(Seleccione)" takes index 0, so
    // nombre_tipo_agenda(2) sits at index 2 and is saved as tipo 2. Sorting the items or inserting
    // one would change the codes saved.
    cmbTipo->addItems(
        {QStringLiteral("(Seleccione)"), nombre_tipo_agenda(1), nombre_tipo_agenda(2), nombre_tipo_agenda(3)});
    txtTema = crear_caja(Frame1, "txtTema", 255);
    DtpFecha = crear_fecha_opcional(Frame1, "DtpFecha");
    cmbClas = crear_combo(Frame1, "cmbClas");
    // Code 0 is listed by its own name here, without a leading "(Seleccione)", so the loop starts
    // at 0 to keep index and code equal. The frequencies below follow the same rule.
    for (int i = 0; i <= 5; ++i)
        cmbClas->addItem(nombre_categoria_agenda(i));
    txtNota = crear_caja(Frame1, "txtNota", 255);
    FRecor = new QGroupBox(Frame1);
    FRecor->setObjectName(QStringLiteral("FRecor"));
    DTPRecord = crear_fecha_opcional(FRecor, "DTPRecord");
    FRepetir = new QGroupBox(Frame1);
    FRepetir->setObjectName(QStringLiteral("FRepetir"));
    cmbRepetir = crear_combo(FRepetir, "cmbRepetir");
    for (int i = 0; i <= 4; ++i)
        cmbRepetir->addItem(nombre_frecuencia_agenda(i));
    DtpCaduca = crear_fecha_opcional(FRepetir, "DtpCaduca");
    ChkRecord = crear_casilla(this, "ChkRecord", QStringLiteral("Recordatorio"));
    ChkRepetir = crear_casilla(this, "ChkRepetir", QStringLiteral("Repetir"));
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdAsignar = crear_boton(this, "cmdAsignar", QStringLiteral("Asignar"));
    cmdEli = crear_boton(this, "cmdEli", QStringLiteral("Anular"));
    cmdEli->setEnabled(false);  // no action of its own
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* recordar = new QFormLayout(FRecor);
    recordar->addRow(QStringLiteral("A partir de:"), DTPRecord);
    auto* repetir = new QFormLayout(FRepetir);
    repetir->addRow(QStringLiteral("Cada:"), cmbRepetir);
    repetir->addRow(QStringLiteral("Caduca:"), DtpCaduca);
    auto* campos = new QFormLayout(Frame1);
    campos->addRow(QStringLiteral("ID:"), txtId);
    campos->addRow(QStringLiteral("Tipo:"), cmbTipo);
    campos->addRow(QStringLiteral("Tema:"), txtTema);
    campos->addRow(QStringLiteral("Inicio:"), DtpFecha);
    campos->addRow(QStringLiteral("Categoría:"), cmbClas);
    campos->addRow(QStringLiteral("Nota:"), txtNota);
    campos->addRow(FRecor);
    campos->addRow(FRepetir);
    auto* casillas = new QHBoxLayout;
    casillas->addWidget(ChkRecord);
    casillas->addWidget(ChkRepetir);
    casillas->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista, 1);
    todo->addWidget(Frame1);
    todo->addLayout(casillas);
    todo->addLayout(fila_botones({cmdAdd, cmdAsignar, cmdEli, cmdSalir}));
    resize(760, 600);

    aplicar_estilo(this);
    asignar_imagenes(Lista);
    // toggled comes only when the tick changes, so limpiar_agenda also disables both groups
    // itself: unticking a box that is already unticked sends no signal.
    connect(ChkRecord, &QCheckBox::toggled, FRecor, &QWidget::setEnabled);
    connect(ChkRepetir, &QCheckBox::toggled, FRepetir, &QWidget::setEnabled);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* fila) { elegir_agenda(fila); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmAgenda::guardar_agenda);
    // id_ is read at the click, not when the connection is made, so the assignment gets the entry
    // open at that moment. The button is enabled only while a listed entry is open.
    connect(cmdAsignar, &QPushButton::clicked, this, [this] {
        FrmAgUser asignacion(id_, this);
        asignacion.exec();
    });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Both calls use the controls, so they come after the last one is created.
    limpiar_agenda();
    cargar_agendas();
}

// Brings the dialog to its resting state: no entry open, fields blank and locked. It must leave
// Lista alone, because elegir_agenda calls it and then still reads the row it was handed.
void FrmAgenda::limpiar_agenda()
{
    id_ = 0;
    cmdAsignar->setEnabled(false);
    Frame1->setEnabled(false);
    txtId->clear();
    for (QComboBox* lista : {cmbTipo, cmbRepetir, cmbClas})
        lista->setCurrentIndex(0);
    txtTema->clear();
    txtNota->clear();
    for (QDateEdit* fecha : {DtpFecha, DTPRecord, DtpCaduca})
        vaciar_fecha(fecha);
    ChkRecord->setChecked(false);
    ChkRepetir->setChecked(false);
    FRecor->setEnabled(false);
    FRepetir->setEnabled(false);
}

void FrmAgenda::cargar_agendas()
{
    Lista->clear();
    // Added before the query, so a new entry can be opened even when the read fails. It also fixes
    // row 0 as the "(Nuevo)" row, which elegir_agenda relies on.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    const auto agendas = agendas_del_usuario(conexion(), sesion().usuario_actual);
    if (!agendas) {
        mostrar_error(agendas.error());
        return;
    }
    const QIcon icono = imagenes_lista().value(0);
    for (const EntradaAgenda& e : *agendas) {
        auto* fila = new QTreeWidgetItem(
            Lista, {QString::number(e.id), nombre_tipo_agenda(e.tipo), e.tema, texto_fecha(e.inicio),
                    nombre_categoria_agenda(e.categoria), e.nota, texto_fecha(e.recordatorio),
                    nombre_frecuencia_agenda(e.repeticion), texto_fecha(e.caduca), texto_fecha(e.fin)});
        fila->setIcon(c_id, icono);
    }
}

// Clears first, so that nothing of the entry opened before remains, then copies the row's texts.
// For a row with ID 57, id_ becomes 57 and "Asignar" is enabled; for row 0 the copy is skipped,
// id_ stays 0 and the fields open blank.
void FrmAgenda::elegir_agenda(QTreeWidgetItem* fila)
{
    if (!fila)
        return;
    limpiar_agenda();
    if (Lista->indexOfTopLevelItem(fila) > 0) {
        id_ = fila->text(c_id).toInt();
        cmdAsignar->setEnabled(true);
        poner_texto(cmbTipo, fila->text(c_tipo));
        poner_texto(cmbClas, fila->text(c_categoria));
        poner_texto(cmbRepetir, fila->text(c_repetir));
        txtTema->setText(fila->text(c_tema));
        txtNota->setText(fila->text(c_nota));
        poner_fecha_opcional(DtpFecha, leer_fecha_visible(fila->text(c_fecha)));
        poner_fecha_opcional(DTPRecord, leer_fecha_visible(fila->text(c_recordatorio)));
        poner_fecha_opcional(DtpCaduca, leer_fecha_visible(fila->text(c_caduca)));
    }
    Frame1->setEnabled(true);
    txtId->setText(QString::number(id_));
    cmbTipo->setFocus();
}

void FrmAgenda::guardar_agenda()
{
    EntradaAgenda e;
    e.id = id_;
    e.tipo = cmbTipo->currentIndex();
    e.tema = txtTema->text();
    e.inicio = fecha_opcional(DtpFecha);
    e.categoria = cmbClas->currentIndex();
    e.nota = txtNota->text();
    e.recordatorio = fecha_opcional(DTPRecord);
    e.repeticion = cmbRepetir->currentIndex();
    e.caduca = fecha_opcional(DtpCaduca);
    // The :: is needed: inside the class the plain name finds this method, which takes no
    // arguments and hides the free function.
    const auto r = ::guardar_agenda(conexion(), e, sesion().usuario_actual);
    if (!r) {
        mostrar_error(r.error());
        // Leaves before the clearing, so a refused entry stays in the fields with its id_ and can
        // be corrected and saved again.
        return;
    }
    limpiar_agenda();
    cargar_agendas();
}
