/*
 * Lists one worker's overtime entries and lets the user add, change or delete them. The list and
 * the fields are tied by a remembered key, the day and turno of the entry loaded by a
 * double-click, with turno -1 standing for a new entry. Saving uses that key to tell a change from
 * an addition, and deleting uses it to name the entry. After either succeeds, everything is read
 * again and the fields return to a new entry.
 */
#include "masters/ui/frm_hora_extra.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/horas_extras.h"
#include "masters/nombre_trabajador.h"
#include "common/ui/controles.h"
#include "common/ui/fallos.h"

namespace {

// Each row keeps its dates and turno as raw values under these roles of column 0, so loading an
// entry does not have to parse the formatted text of the cells.
constexpr int rol_dia = Qt::UserRole;
constexpr int rol_turno = Qt::UserRole + 1;
constexpr int rol_nomina = Qt::UserRole + 2;

const QString horas_vacias = QStringLiteral("0,00");

}  // namespace

FrmHoraExtra::FrmHoraExtra(int id_trabajador, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      id_trabajador_(id_trabajador)
{
    setObjectName(QStringLiteral("FrmHoraExtra"));
    setWindowTitle(QStringLiteral("Horas Extras"));
    setModal(true);

    txtcodigo = crear_caja(this, "txtcodigo", 0, true);
    txtcodigo->setMaximumWidth(90);
    txtnombre = crear_caja(this, "txtnombre", 0, true);
    DTPHe = crear_fecha(this, "DTPHe");
    DTPNomina = crear_fecha(this, "DTPNomina");
    cmbTurno = new QComboBox(this);
    cmbTurno->setObjectName(QStringLiteral("cmbTurno"));
    // The combo position is the turno value that is saved and compared, so the order of these
    // names must agree with the stored numbers.
    cmbTurno->addItems(turnos_hora_extra());
    txthoras = new QLineEdit(this);
    txthoras->setObjectName(QStringLiteral("txthoras"));
    txthoras->setAlignment(Qt::AlignRight);
    txtNota = new QPlainTextEdit(this);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    txtNota->setMaximumHeight(60);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    // elegir reads the hours from column 3 and the note from column 4, so moving a column means
    // changing it and cargar_horas_extras too.
    Lista->setHeaderLabels({QStringLiteral("Día "), QStringLiteral("Procesar"), QStringLiteral("Turno"),
                            QStringLiteral("Horas Extras"), QStringLiteral("Nota")});
    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* trabajador = new QHBoxLayout;
    trabajador->addWidget(txtcodigo);
    trabajador->addWidget(txtnombre, 1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Trabajdor:"), trabajador);
    campos->addRow(QStringLiteral("Día:"), DTPHe);
    campos->addRow(QStringLiteral("Procesar:"), DTPNomina);
    campos->addRow(QStringLiteral("Turno:"), cmbTurno);
    campos->addRow(QStringLiteral("Horas:"), txthoras);
    campos->addRow(QStringLiteral("Nota:"), txtNota);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdGuardar);
    botones->addWidget(cmdEliminar);
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addWidget(Lista, 1);
    todo->addLayout(botones);
    resize(560, 440);

    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { elegir(item); });
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmHoraExtra::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmHoraExtra::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // Without a positive id the code box stays empty, which is what eliminar later checks before
    // doing anything.
    if (id_trabajador_ > 0) {
        txtcodigo->setText(QString::number(id_trabajador_));
        txtnombre->setText(valor_o_aviso(nombre_trabajador(conexion(), id_trabajador_)));
    }
    cargar_horas_extras();
}

// The -1 in turno_editado_ is what marks a new entry; the day beside it then plays no part in a
// save. DTPNomina is left alone, so picking "(Nuevo)" keeps the processing date on screen, and
// only a full reload sets it to today.
void FrmHoraExtra::nueva_entrada()
{
    dia_editado_ = QDate::currentDate();
    turno_editado_ = -1;
    DTPHe->setDate(QDate::currentDate());
    cmbTurno->setCurrentIndex(-1);
    txthoras->setText(horas_vacias);
    txtNota->clear();
}

void FrmHoraExtra::cargar_horas_extras()
{
    // The fields are reset before the read, so a failed one still leaves a usable new entry and no
    // key of a row that is gone.
    nueva_entrada();
    DTPNomina->setDate(QDate::currentDate());
    Lista->clear();
    // Must be the first row, since elegir knows it by position 0. It is added ahead of the read so
    // that it is there even when the read fails.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    const auto entradas = listar_horas_extras(conexion(), id_trabajador_);
    if (!entradas) {
        mostrar_error(entradas.error());
        return;
    }
    for (const HoraExtra& h : *entradas) {
        auto* item = new QTreeWidgetItem(Lista, {fecha_visible(h.dia), fecha_visible(h.fecha_nomina),
                                                 nombre_turno_hora_extra(h.turno), formatear_monto(h.horas), h.nota});
        item->setData(0, rol_dia, h.dia);
        // Anything but 0 is kept as 1: a turno of 0 stays 0, a 2 becomes 1. A row can therefore
        // never carry the -1 that means a new entry.
        item->setData(0, rol_turno, h.turno == 0 ? 0 : 1);
        item->setData(0, rol_nomina, h.fecha_nomina);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmHoraExtra::elegir(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (Lista->indexOfTopLevelItem(item) == 0) {
        nueva_entrada();
    } else {
        // The key is stored apart from the fields because the user may change both day and turno;
        // the old pair is still needed to find the entry being replaced.
        dia_editado_ = item->data(0, rol_dia).toDate();
        turno_editado_ = item->data(0, rol_turno).toInt();
        DTPHe->setDate(dia_editado_);
        DTPNomina->setDate(item->data(0, rol_nomina).toDate());
        cmbTurno->setCurrentIndex(turno_editado_);
        // Hours and note are taken from the cells as shown, so the hours return to the box in the
        // format formatear_monto gave them.
        txthoras->setText(item->text(3));
        txtNota->setPlainText(item->text(4));
    }
    DTPHe->setFocus();
}

void FrmHoraExtra::guardar()
{
    if (!puede_escribir(this))
        return;
    HoraExtra h;
    h.dia = DTPHe->date();
    // This is -1 while no turno is chosen, as nueva_entrada leaves it, and goes to
    // guardar_hora_extra as it is.
    h.turno = cmbTurno->currentIndex();
    h.fecha_nomina = DTPNomina->date();
    // Hours that are no number are as good as none.
    h.horas = horas_extras_escritas(txthoras->text()).value_or(Decimal());
    h.nota = txtNota->toPlainText();
    std::optional<ClaveHoraExtra> editada;
    // An empty key asks for an addition. For an entry loaded with turno 0 and switched to 1, the
    // key still says 0 while h.turno says 1.
    if (turno_editado_ >= 0)
        editada = ClaveHoraExtra{dia_editado_, turno_editado_};
    const auto r = guardar_hora_extra(conexion(), id_trabajador_, editada, h);
    // Returns before the reload, which would wipe the fields the user needs to correct.
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    cargar_horas_extras();
}

// Asks for the delete permission instead of the default one, and puts the question to the user
// only after the other checks have passed.
void FrmHoraExtra::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (txtcodigo->text().isEmpty()) {
        mostrar_informacion(QStringLiteral("No hay información que eliminar"));
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar la hora extra seleccionada?")))
        return;
    // The key is the one remembered from the double-click, not what the fields show now: changing
    // the date box first does not change which entry is deleted.
    const auto r = eliminar_hora_extra(conexion(), id_trabajador_, {dia_editado_, turno_editado_});
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    cargar_horas_extras();
}
