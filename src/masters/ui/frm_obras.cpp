/*
 * Lays out a modal dialog whose list rows carry the whole record, most of it in hidden columns, so
 * opening a row does not read the record again. Control runs in a circle: listar fills the list
 * and disables Frame1, editar copies a row into the inputs and enables it, obra_editada turns the
 * inputs back into an Obra, and guardar or eliminar pass the work to the database functions and
 * end in listar again. Whether Frame1 is enabled is the shared state that tells if a work is in
 * hand.
 */
#include "masters/ui/frm_obras.h"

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
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"

namespace {

// The order is shared by the header labels, the row texts built in listar and the reads in editar,
// so a new column has to go into all of them at the same place. columnas_obra stays last because
// it serves as the count.
enum ColumnaObra { col_id, col_des, col_obs, col_fi, col_ff, col_cc, col_monto, columnas_obra };

QLineEdit* caja(QWidget* padre, const char* nombre, bool solo_lectura = false)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(solo_lectura);
    return e;
}

}  // namespace

FrmObras::FrmObras(const QString& codigo_menu, QWidget* padre, int centro)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      codigo_menu_(codigo_menu), centro_(centro)
{
    setObjectName(QStringLiteral("FrmObras"));
    setWindowTitle(QStringLiteral("Obras"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Descripción"), QStringLiteral("Ubicación"),
                            QStringLiteral("Inicio"), QStringLiteral("Fin"), QStringLiteral("Centro"),
                            QStringLiteral("Monto")});
    // Only the id and the description are seen; the rest must stay in the row because editar takes
    // its values from there.
    for (int col = col_obs; col < columnas_obra; ++col)
        Lista->setColumnHidden(col, true);
    Lista->setMinimumSize(320, 260);

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = caja(Frame1, "txtId");
    txtDesc = caja(Frame1, "txtDesc");
    txtDesc->setMaxLength(100);
    marcar_obligatorio(txtDesc);
    txtObs = caja(Frame1, "txtObs");
    txtObs->setMaxLength(300);
    DtpFi = crear_fecha(Frame1, "DtpFi");
    DtpFf = crear_fecha(Frame1, "DtpFf");
    // Matches the box, which starts unticked: toggled fires only on a change, so the connection
    // below would not disable the date at the start.
    DtpFf->setEnabled(false);
    chkFf = new QCheckBox(Frame1);
    chkFf->setObjectName(QStringLiteral("chkFf"));
    cmbCC = new QComboBox(Frame1);
    cmbCC->setObjectName(QStringLiteral("cmbCC"));
    txtMonto = caja(Frame1, "txtMonto");
    txtAbono = caja(Frame1, "txtAbono", true);
    txtSaldo = caja(Frame1, "txtSaldo", true);
    for (QLineEdit* e : {txtMonto, txtAbono, txtSaldo})
        e->setAlignment(Qt::AlignRight);
    txtAbono->setText(QStringLiteral("0,00"));
    txtSaldo->setText(QStringLiteral("0,00"));

    auto* fin = new QHBoxLayout;
    fin->addWidget(chkFf);
    fin->addWidget(DtpFf, 1);
    auto* campos = new QFormLayout(Frame1);
    campos->addRow(QStringLiteral("Código:"), txtId);
    campos->addRow(QStringLiteral("Descripción:"), txtDesc);
    campos->addRow(QStringLiteral("Ubicación:"), txtObs);
    campos->addRow(QStringLiteral("Fecha de inicio:"), DtpFi);
    campos->addRow(QStringLiteral("Fecha Fin:"), fin);
    campos->addRow(QStringLiteral("Centro de Costo:"), cmbCC);
    campos->addRow(QStringLiteral("Monto:"), txtMonto);
    campos->addRow(QStringLiteral("Abonos:"), txtAbono);
    campos->addRow(QStringLiteral("Saldo:"), txtSaldo);

    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    CmdEli = crear_boton(this, "CmdEli", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    QHBoxLayout* botones = fila_botones({cmdAdd, CmdEli, cmdSalir});
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Lista, 1);
    cuerpo->addWidget(Frame1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo);
    todo->addLayout(botones);

    // This also fires when editar sets the box from code, which is why editar does not enable or
    // disable DtpFf itself.
    connect(chkFf, &QCheckBox::toggled, DtpFf, &QWidget::setEnabled);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editar(item); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmObras::guardar);
    connect(CmdEli, &QPushButton::clicked, this, &FrmObras::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // The combo is filled once, here, and listar does not refresh it. Its item data must be centre
    // ids, since editar searches for them and obra_editada saves them.
    ListaCombo centros(cmbCC);
    cargar_centros_obra(conexion(), centros, centro_);
    listar();
}

void FrmObras::listar()
{
    Lista->clear();
    Frame1->setEnabled(false);
    // Added before the read, so a new work can still be entered when the query fails. It must stay
    // the first row: editar knows it by position, not by its text.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    const auto obras = listar_obras(conexion(), centro_);
    if (!obras) {
        mostrar_error(obras.error());
        return;
    }
    for (const Obra& o : *obras) {
        auto* item =
            new QTreeWidgetItem(Lista, {QString::number(o.id), o.descripcion, o.ubicacion, fecha_visible(o.inicio),
                                        fecha_visible(o.fin), o.nombre_centro, formatear_monto(o.monto)});
        // The cell shows only the centre's name, so the id travels beside it for editar to find in
        // the combo.
        item->setData(col_cc, Qt::UserRole, o.centro);
    }
}

void FrmObras::editar(QTreeWidgetItem* item)
{
    if (!item)
        return;
    Frame1->setEnabled(true);
    const bool nueva = Lista->indexOfTopLevelItem(item) == 0;
    txtId->setText(nueva ? QStringLiteral("0") : item->text(col_id));
    txtDesc->setText(nueva ? QString() : item->text(col_des));
    txtObs->setText(nueva ? QString() : item->text(col_obs));
    const QDate inicio = leer_fecha_visible(item->text(col_fi));
    DtpFi->setDate(!nueva && inicio.isValid() ? inicio : QDate::currentDate());
    const QDate fin = leer_fecha_visible(item->text(col_ff));
    // The tick stands for a stored end date. A row without one leaves the box unticked, and DtpFf
    // then shows today merely as a starting point for whoever ticks it.
    chkFf->setChecked(!nueva && fin.isValid());
    DtpFf->setDate(fin.isValid() ? fin : QDate::currentDate());
    // The work's centre; none: the one centre when the combo offers only one.
    const int centro = nueva ? 0 : item->data(col_cc, Qt::UserRole).toInt();
    // Index 0 is not a centre, so only a match above it counts; findData gives -1 for a centre the
    // combo lacks, which then gets the same default as no centre. With one centre after the first
    // entry the count is 2 and index 1 is taken; with three it is 4 and index 0 is.
    const int i = centro != 0 ? cmbCC->findData(centro) : -1;
    if (i > 0)
        cmbCC->setCurrentIndex(i);
    else
        cmbCC->setCurrentIndex(cmbCC->count() == 2 ? 1 : 0);
    // The amount is read back from its formatted text in the hidden column; a cell that holds no
    // number counts as 0.
    const Decimal monto = numero_escrito(item->text(col_monto)).value_or(Decimal(0));
    txtMonto->setText(formatear_monto(monto));
    const Decimal abonos = total_abonado_obra(conexion(), txtId->text().toLongLong());
    txtAbono->setText(formatear_monto(abonos));
    // An amount of 1500 with 600 collected leaves 900. The balance is worked out only when a row
    // is opened: typing another amount does not move it.
    txtSaldo->setText(formatear_monto(monto - abonos));
    txtDesc->setFocus();
}

Resultado<std::optional<Obra>> FrmObras::obra_editada()
{
    if (!Frame1->isEnabled())
        return std::optional<Obra>();
    // An empty amount is 0; one that is no number refuses the save.
    const auto monto = numero_de_campo(QStringLiteral("Monto"), txtMonto->text(), Decimal());
    if (!monto)
        return monto.error();
    Obra o;
    // Text that is no number would quietly become 0 here, so guardar tests the code before it
    // calls this.
    o.id = txtId->text().trimmed().toLongLong();
    o.descripcion = txtDesc->text();
    o.ubicacion = txtObs->text();
    o.inicio = DtpFi->date();
    if (chkFf->isChecked())
        o.fin = DtpFf->date();
    // Nothing chosen (-1) and the first entry (0) both give centre 0.
    o.centro = cmbCC->currentIndex() > 0 ? cmbCC->currentData().toInt() : 0;
    o.monto = *monto;
    return std::optional<Obra>(o);
}

void FrmObras::guardar()
{
    bool id_valido = true;
    // txtId can be typed into, so its text is tested first, and an empty box fails too. With the
    // frame closed the test does not count: obra_editada gives nullopt and guardar_obra decides
    // what to answer.
    txtId->text().trimmed().toLongLong(&id_valido);
    if (Frame1->isEnabled() && !id_valido) {
        mostrar_error(QStringLiteral("El código de la obra debe ser un número"));
        return;
    }
    const auto obra = obra_editada();
    if (!obra) {
        mostrar_error(obra.error());
        return;
    }
    const auto r = guardar_obra(conexion(), contexto_sesion(), codigo_menu_, *obra);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso completado con Éxito!!!"));
    despues_de_cambiar();
}

void FrmObras::eliminar()
{
    const qint64 id = Frame1->isEnabled() ? txtId->text().trimmed().toLongLong() : 0;
    // Checked before the question, so that nobody is asked to confirm a delete that is then
    // refused. A closed frame is not stopped earlier: it arrives here as id 0.
    if (const auto v = verificar_eliminacion_obra(conexion(), contexto_sesion(), codigo_menu_, id); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar la información seleccionada?")))
        return;
    const auto r = eliminar_obra(conexion(), contexto_sesion(), codigo_menu_, id);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!"));
    despues_de_cambiar();
}

// Reached only after a success; a refused save or delete returns earlier and leaves the frame open
// with what was typed.
void FrmObras::despues_de_cambiar()
{
    limpiar_controles(this);
    listar();
}
