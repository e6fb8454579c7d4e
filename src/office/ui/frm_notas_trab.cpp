/*
 * Builds the dialog for one dated note on a worker and moves the note between its controls and the
 * database. The constructor fills the motives, puts today in the date box and then loads the note
 * over these defaults. The combo holds each motive's id as item data, and elegir_motivo turns an
 * id into a selection both when loading and after the catalogue editor closes. guardar checks
 * permission and motive before it stores, then keeps the id it gets back.
 */
#include "office/ui/frm_notas_trab.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "masters/ui/ventanas_masters.h"
#include "office/notas.h"

namespace {

// The motives' catalogue and its editor.
const QString tabla_motivos = QStringLiteral("notas");
const QString ventana_catalogo = QStringLiteral("FrmNac");

}  // namespace

// An id_mov below 0 is taken as 0, the mark of a new note. The window flags customise the title
// bar and request no close button.
FrmNotasTrab::FrmNotasTrab(int id_mov, int id_trabajador, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      id_mov_(id_mov > 0 ? id_mov : 0), id_trabajador_(id_trabajador)
{
    setObjectName(QStringLiteral("FrmNotasTrab"));
    setWindowTitle(QStringLiteral("Notas"));

    cmbNotas = crear_combo(this, "cmbNotas");
    cmdnotas = crear_boton(this, "cmdnotas", QStringLiteral("..."));
    cmdnotas->setFixedWidth(30);
    DtpFecha = crear_fecha(this, "DtpFecha");
    txtObser = new QPlainTextEdit(this);
    txtObser->setObjectName(QStringLiteral("txtObser"));
    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    marcar_obligatorio(cmbNotas);

    auto* motivo = new QHBoxLayout;
    motivo->addWidget(cmbNotas, 1);
    motivo->addWidget(cmdnotas);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Motivo:"), motivo);
    campos->addRow(QStringLiteral("Fecha:"), DtpFecha);
    campos->addRow(QStringLiteral("Observación:"), txtObser);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos, 1);
    todo->addLayout(fila_botones({cmdGuardar, cmdSalir}));
    setFixedSize(420, 280);

    aplicar_estilo(this);
    segun_ventana(cmdnotas, ventana_catalogo);
    connect(cmdnotas, &QPushButton::clicked, this, &FrmNotasTrab::editar_motivos);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmNotasTrab::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    // The motives must be listed before the note is loaded, or elegir_motivo would find no row for
    // its id. Today's date also goes in first, so that a valid stored date replaces it.
    cargar_motivos();
    DtpFecha->setDate(QDate::currentDate());
    cargar_nota_trabajador();
}

void FrmNotasTrab::cargar_motivos()
{
    ListaCombo lista(cmbNotas);
    llenar_combo_tabla(conexion(), lista, tabla_motivos);
    // A combo makes its first row current when it is filled; -1 makes the user choose a motive
    // instead of keeping that one by accident.
    cmbNotas->setCurrentIndex(-1);
}

bool FrmNotasTrab::elegir_motivo(int id_motivo)
{
    // findData gives -1 for an id that is not listed, and an id of 0 or less goes straight to -1,
    // so either way the selection is cleared.
    const int i = id_motivo > 0 ? cmbNotas->findData(id_motivo) : -1;
    cmbNotas->setCurrentIndex(i);
    return i >= 0;
}

void FrmNotasTrab::cargar_nota_trabajador()
{
    const auto n = leer_nota_trabajador(conexion(), id_mov_);
    if (!n) {
        mostrar_error(n.error());
        return;
    }
    // Finding no note is not an error: the form keeps the constructor's values, with no motive,
    // today's date and an empty text.
    if (!n->hallada)
        return;
    if (n->fecha.isValid())
        DtpFecha->setDate(n->fecha);
    txtObser->setPlainText(n->observacion);
    // A motive gone from the catalogue: the note loads without one.
    if (!elegir_motivo(n->id_motivo))
        mostrar_error(QStringLiteral("El motivo de esta nota ya no existe; seleccione otro"));
}

void FrmNotasTrab::editar_motivos()
{
    // Reloading the list drops the selection, so the id is taken first and looked for again
    // afterwards. If that motive was deleted meanwhile, nothing stays selected.
    const int recordado = item_data_combo(ListaCombo(cmbNotas));
    abrir_ventana(ventana_catalogo, Apertura::Modal, QString(), TablaNombrada{tabla_motivos, QString(), false});
    cargar_motivos();
    elegir_motivo(recordado);
}

void FrmNotasTrab::guardar()
{
    if (!puede_escribir(this))
        return;
    const int motivo = item_data_combo(ListaCombo(cmbNotas));
    if (motivo < 0 || cmbNotas->currentText().isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar un motivo"));
        return;
    }
    const auto id =
        guardar_nota_trabajador(conexion(), id_mov_, id_trabajador_, motivo, DtpFecha->date(), txtObser->toPlainText());
    if (!id) {
        mostrar_error(id.error());
        return;
    }
    // Reached only after a successful save; the failures above leave the dialog open with what was
    // typed.
    id_mov_ = *id;
    accept();
}
