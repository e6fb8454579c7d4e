/*
 * Builds the common body of the batch-account dialogs and turns its events into calls to
 * ver_lista, actualizar and cuenta_escrita. A derived dialog fills Lista through agregar_fila,
 * which stores the record's id in the row, and reads the selection back through marcados. The
 * event filter on txtCxP runs the account search or, when the box is left, the description
 * look-up; buscando_ keeps the two from overlapping.
 */
#include "accounting/ui/dialogo_cuentas_lote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/cuentas_lote.h"
#include "accounting/ui/caja_cuenta.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "definitions/ui/listas_conceptos.h"

// CustomizeWindowHint with just the title hint gives a title bar without a close button, so the
// dialog needs its own "Salir".
DialogoCuentasLote::DialogoCuentasLote(QWidget* padre, const char* nombre, const QString& titulo,
                                       const QStringList& columnas, const QString& etiqueta_cuenta)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QLatin1String(nombre));
    setWindowTitle(titulo);
    setModal(true);

    auto* marco = new QGroupBox(this);
    filtros_ = new QGridLayout;
    cmbFiltro = combo("cmbFiltro", QStringLiteral("Seleccione si desea filtrar por un tipo de empleado"));
    // The derived dialogs cast this combo's index to FiltroCuentas, so the texts must stay in the
    // order of that enum's values.
    cmbFiltro->addItems(textos_filtro_cuentas());
    cmdVer = crear_boton(marco, "cmdVer", QStringLiteral("Ver"));
    filtros_->addWidget(new QLabel(QStringLiteral("Filtrar por:"), this), 2, 0);
    filtros_->addWidget(cmbFiltro, 2, 1);
    filtros_->addWidget(cmdVer, 2, 2);
    filtros_->setColumnStretch(1, 1);

    destino_ = new QGridLayout;
    txtCxP = crear_caja(this, "txtCxP");
    lblC1 = crear_caja(this, "lblC1", 0, true);
    destino_->addWidget(new QLabel(etiqueta_cuenta, this), 0, 0);
    destino_->addWidget(txtCxP, 0, 1);
    destino_->addWidget(lblC1, 0, 2);
    destino_->setColumnStretch(2, 1);

    chkTodos = new QCheckBox(QStringLiteral("Seleccionar todos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    Lista = lista_conceptos(this, "Lista", columnas);
    Lista->setMinimumSize(520, 280);
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Actualizar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    // Once the grids join this layout, Qt moves their widgets, created as children of the dialog,
    // into the group box.
    auto* en_marco = new QVBoxLayout(marco);
    en_marco->addLayout(filtros_);
    en_marco->addLayout(destino_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addWidget(chkTodos);
    todo->addWidget(Lista, 1);
    todo->addLayout(fila_botones({cmdProcesar, cmdSalir}));

    txtCxP->installEventFilter(this);
    connect(cmdVer, &QPushButton::clicked, this, [this] { ver_lista(); });
    connect(cmdProcesar, &QPushButton::clicked, this, [this] { actualizar(); });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool si) { marcar_todos(Lista, si); });
}

QComboBox* DialogoCuentasLote::combo(const char* nombre, const QString& ayuda)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(nombre));
    c->setToolTip(ayuda);
    c->setMinimumWidth(240);
    return c;
}

void DialogoCuentasLote::agregar_fila(const QStringList& textos, int id)
{
    QTreeWidgetItem* item = agregar_fila_marcable(Lista, textos);
    // The id travels in column 0 under Qt::UserRole; marcados must read the same column and role.
    item->setData(0, Qt::UserRole, id);
    if (chkTodos->isChecked())
        item->setCheckState(0, Qt::Checked);
}

std::vector<int> DialogoCuentasLote::marcados() const
{
    std::vector<int> r;
    for (int i : filas_marcadas(Lista))
        r.push_back(Lista->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return r;
}

bool DialogoCuentasLote::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCxP && !buscando_) {
        if (pide_busqueda(evento)) {
            // The search and the setFocus below take the focus from txtCxP, which sends FocusOut
            // back into this filter. While the flag is set those events go straight to the base
            // class, so the description is looked up once, after the search.
            buscando_ = true;
            buscar_cuenta_contable(txtCxP, this);
            lblC1->setFocus();
            buscando_ = false;
            if (mostrar_descripcion_cuenta(txtCxP, lblC1))
                cuenta_escrita();
            // Consuming the key keeps an Enter from going on to the dialog, where it could press a
            // default button.
            return true;
        }
        if (deja_la_caja(evento) && mostrar_descripcion_cuenta(txtCxP, lblC1))
            cuenta_escrita();
    }
    return QDialog::eventFilter(objeto, evento);
}
