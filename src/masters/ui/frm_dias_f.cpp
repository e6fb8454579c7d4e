/*
 * Keeps the list of public holidays: a calendar supplies the date to add and a list the date to
 * remove. Both actions check the user's right, hand the date to the holiday functions and, if that
 * succeeds, read the list again from the database. A failure shows its message and leaves the list
 * as it was.
 */
#include "masters/ui/frm_dias_f.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/feriados.h"

namespace {
// The row keeps its date as a QDate under this role, so that removing a day does not depend on the
// format of the text shown.
constexpr int rol_fecha = Qt::UserRole;
}

FrmDiasF::FrmDiasF(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmDiasF"));
    setWindowTitle(QStringLiteral("Días Feriados"));
    setModal(true);

    MesFeriado = new QCalendarWidget(this);
    MesFeriado->setObjectName(QStringLiteral("MesFeriado"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Días Feriados")});
    Lista->setMinimumWidth(140);
    cmdAdd = new QPushButton(QStringLiteral("=>"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDel = new QPushButton(QStringLiteral("<="), this);
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    // Buttons in a QDialog are auto-default, so Enter could press one of them. Switched off, Enter
    // does not add or remove a holiday by accident.
    for (QPushButton* b : {cmdAdd, cmdDel})
        b->setAutoDefault(false);

    auto* botones = new QVBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAdd);
    botones->addWidget(cmdDel);
    botones->addStretch();
    auto* fila = new QHBoxLayout;
    fila->addWidget(MesFeriado);
    fila->addLayout(botones);
    fila->addWidget(Lista);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(fila);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmDiasF::agregar);
    connect(cmdDel, &QPushButton::clicked, this, &FrmDiasF::eliminar);

    aplicar_estilo(this);
    mostrar_empresa(this);
    registrar_auditoria(QStringLiteral("Entró al formulario días feriados"), QString());
    listar();
    MesFeriado->setSelectedDate(QDate::currentDate());
}

void FrmDiasF::listar()
{
    // Emptied before the query: after a failed read the list is blank and shows no outdated days.
    Lista->clear();
    const auto dias = listar_feriados(conexion());
    if (!dias) {
        mostrar_error(dias.error());
        return;
    }
    for (const QDate& d : *dias) {
        auto* item = new QTreeWidgetItem(Lista, {d.toString(QStringLiteral("dd/MM/yyyy"))});
        item->setData(0, rol_fecha, d);
    }
}

void FrmDiasF::agregar()
{
    if (!puede_escribir(this))
        return;
    const auto r = agregar_feriado(conexion(), contexto_sesion(), MesFeriado->selectedDate());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // The whole list is read again instead of inserting one row, so order and content are those of
    // the stored data.
    listar();
}

void FrmDiasF::eliminar()
{
    // Removing asks for the deletion right, while adding asks for the default one of
    // puede_escribir().
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // Stays empty when no row is current. The call below is made all the same, so the answer to an
    // empty selection is up to eliminar_feriado().
    std::optional<QDate> dia;
    if (const QTreeWidgetItem* item = Lista->currentItem())
        dia = item->data(0, rol_fecha).toDate();
    const auto r = eliminar_feriado(conexion(), contexto_sesion(), dia);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    listar();
}
