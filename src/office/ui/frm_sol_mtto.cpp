/*
 * Shows one maintenance request and carries out its saving, deletion and approval. The constructor
 * sets defaults, fills the departments and then loads the request over them. guardar, eliminar and
 * aprobar run the same course: permission, check, question, database write, and accept() only once
 * the write succeeds, so a refusal or a failure leaves the dialog open. The status boxes are
 * disabled for the user, yet they are where these actions read the statuses they pass on. Enter in
 * the requester box reaches buscar_solicitante through eventFilter.
 */
#include "office/ui/frm_sol_mtto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "office/solicitudes_mantenimiento.h"
#include "workers/nombres_trabajador.h"

namespace {
const QString realizado = QStringLiteral("Proceso realizado con Éxito!!!");
}  // namespace

FrmSolMtto::FrmSolMtto(int id_solicitud, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      id_(id_solicitud)
{
    setObjectName(QStringLiteral("FrmSolMtto"));
    setWindowTitle(QStringLiteral("Solicitud de Mantenimiento"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Seleccione Mantenimineto"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtMov = crear_caja(Frame1, "txtMov", 0, true);
    txtMov->setEnabled(false);
    DTPFecha = crear_fecha(Frame1, "DTPFecha");
    txtCodTrab = crear_caja(Frame1, "txtCodTrab");
    txtNombre = crear_caja(Frame1, "txtNombre");
    txtNombre->setEnabled(false);
    cmbDpto = crear_combo(Frame1, "cmbDpto");
    txtComentarios = new QPlainTextEdit(Frame1);
    txtComentarios->setObjectName(QStringLiteral("txtComentarios"));
    txtStatus = crear_caja(Frame1, "txtStatus", 0, true);
    txtStatus->setEnabled(false);
    txtStatus2 = crear_caja(Frame1, "txtStatus2", 0, true);
    txtStatus2->setEnabled(false);
    // Both statuses start as pending and stay so for a new request; cargar_solicitud replaces them
    // when it finds a stored one.
    for (QLineEdit* e : {txtStatus, txtStatus2})
        e->setText(status_pendiente);

    auto* solicitante = new QHBoxLayout;
    solicitante->addWidget(txtCodTrab);
    solicitante->addWidget(txtNombre, 2);
    auto* campos = new QFormLayout(Frame1);
    campos->addRow(QStringLiteral("Nro Mov:"), txtMov);
    campos->addRow(QStringLiteral("Fecha:"), DTPFecha);
    campos->addRow(QStringLiteral("Solicitante:"), solicitante);
    campos->addRow(QStringLiteral("Departamento:"), cmbDpto);
    campos->addRow(QStringLiteral("Comentario:"), txtComentarios);
    campos->addRow(QStringLiteral("Status:"), txtStatus);
    campos->addRow(QStringLiteral("Status en Mantenimiento:"), txtStatus2);

    cmdAprobar = crear_boton(this, "cmdAprobar", QStringLiteral("Aprobar"));
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    CmdAnular = crear_boton(this, "CmdAnular", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1, 1);
    todo->addLayout(fila_botones({cmdAprobar, cmdAdd, CmdAnular, cmdSalir}));
    resize(520, 380);
    setFixedSize(size());

    connect(cmdAprobar, &QPushButton::clicked, this, &FrmSolMtto::aprobar);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmSolMtto::guardar);
    connect(CmdAnular, &QPushButton::clicked, this, &FrmSolMtto::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    txtCodTrab->installEventFilter(this);

    aplicar_estilo(this);
    txtMov->setText(QString::number(id_));
    // Today's date is the default for a new request. cargar_solicitud must come last: it writes
    // over the defaults and needs the departments listed to select one by id.
    DTPFecha->setDate(QDate::currentDate());
    ListaCombo dptos(cmbDpto);
    cargar_departamentos_solicitud(conexion(), dptos);
    cargar_solicitud();
}

// Selects a department by its id. Row 0 counts as no department, here and in guardar, hence the
// test for > 0 and not >= 0. An id of 0 or less, or one not listed, leaves the current choice as
// it is.
void FrmSolMtto::seleccionar_dpto(int dpto)
{
    const int i = dpto > 0 ? cmbDpto->findData(dpto) : -1;
    if (i > 0)
        cmbDpto->setCurrentIndex(i);
}

void FrmSolMtto::cargar_solicitud()
{
    const auto r = leer_solicitud(conexion(), id_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // There are two levels to test: r itself fails when the read fails, while an empty value
    // inside it means that no request was found, and then the defaults stay.
    if (!*r)
        return;
    const SolicitudMantenimiento& s = **r;
    DTPFecha->setDate(s.fecha);
    txtStatus->setText(s.status);
    txtStatus2->setText(s.status2);
    txtCodTrab->setText(QString::number(s.trabajador));
    // A failed name lookup is shown but does not stop the load; the department and the comment are
    // still filled in.
    const auto nombre = nombre_completo_trabajador(conexion(), s.trabajador);
    if (!nombre)
        mostrar_error(nombre.error());
    else
        txtNombre->setText(nombre->nombre);
    // This is the department stored with the request, not the one on the worker's record that
    // buscar_solicitante uses.
    seleccionar_dpto(s.dpto);
    txtComentarios->setPlainText(s.observacion);
}

void FrmSolMtto::validar_trabajador(const QString& valor)
{
    const auto r = buscar_trabajador_palabras(conexion(), valor);
    // The id is set before the error is shown, and a failed lookup sets 0, so the id of an earlier
    // worker does not linger in the session.
    sesion().id_trabajador_actual = r ? *r : 0;
    if (!r)
        mostrar_error(r.error());
}

// Resolves the box's text to a worker in two stages. A text that matches worker 42 is replaced by
// "42"; a result of 0 opens the search window with the same text. An empty box skips the lookup
// and goes straight to the search, while a failed lookup stops here without opening it.
void FrmSolMtto::buscar_solicitante()
{
    const QString texto = txtCodTrab->text();
    int trabajador = 0;
    if (!texto.isEmpty()) {
        const auto r = buscar_trabajador_palabras(conexion(), texto);
        if (!r) {
            mostrar_error(r.error());
            return;
        }
        trabajador = *r;
    }
    if (trabajador > 0) {
        txtCodTrab->setText(QString::number(trabajador));
    } else {
        const auto eleccion = elegir_busqueda(10, texto, this);
        // Leaving the search without a choice keeps the requester, name and department as they
        // were.
        if (!eleccion || eleccion->codigo.isEmpty())
            return;
        trabajador = eleccion->codigo.trimmed().toInt();
        txtCodTrab->setText(eleccion->codigo);
    }
    const auto nombre = nombre_completo_trabajador(conexion(), trabajador);
    if (!nombre) {
        mostrar_error(nombre.error());
        return;
    }
    txtNombre->setText(nombre->nombre);
    // The worker's department, when he has one.
    seleccionar_dpto(nombre->id_dpto);
    cmbDpto->setFocus();
}

void FrmSolMtto::guardar()
{
    if (!puede_escribir(this))
        return;
    EdicionSolicitud e;
    e.id = id_;
    e.fecha = DTPFecha->date();
    e.solicitante = txtCodTrab->text();
    // Row 0 and no selection at all (-1) both go out as department 0.
    e.dpto = cmbDpto->currentIndex() > 0 ? cmbDpto->currentData().toInt() : 0;
    e.observacion = txtComentarios->toPlainText();
    e.status = txtStatus->text();
    // The check comes before the question, so the user is not asked to confirm data that would
    // then be refused.
    if (const auto v = validar_solicitud(conexion(), e); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma guardar la información suministrada?")))
        return;
    const auto r = guardar_solicitud(conexion(), e, sesion().usuario_login);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(realizado);
    accept();
}

void FrmSolMtto::eliminar()
{
    // Deletion asks for its own permission, permiso_eliminar, which guardar and aprobar do not
    // name.
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // The statuses are read once and handed to both the check and the deletion, so that both judge
    // the same pair.
    const QString status = txtStatus->text();
    const QString status2 = txtStatus2->text();
    if (const auto v = verificar_eliminacion_solicitud(id_, status, status2); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar la Solicitud?")))
        return;
    if (const auto r = eliminar_solicitud(conexion(), id_, status, status2); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(realizado);
    accept();
}

// Approves by id and statuses alone: changes typed in the date, requester, department or comment
// are not sent, so they need guardar first.
void FrmSolMtto::aprobar()
{
    if (!puede_escribir(this))
        return;
    const QString status = txtStatus->text();
    const QString status2 = txtStatus2->text();
    if (const auto v = verificar_aprobacion_solicitud(id_, status, status2); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma aprobar la Solicitud?")))
        return;
    if (const auto r = aprobar_solicitud(conexion(), id_, status, status2); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(realizado);
    accept();
}

bool FrmSolMtto::eventFilter(QObject* objeto, QEvent* evento)
{
    // The type is tested before the cast because only a key event may be treated as a QKeyEvent.
    // Key_Enter is the keypad's key. Returning true consumes the key; otherwise it would go on to
    // the box and could reach the dialog, where Enter presses the default button.
    if (objeto == txtCodTrab && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            buscar_solicitante();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
