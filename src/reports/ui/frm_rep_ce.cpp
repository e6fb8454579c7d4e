/*
 * Reports on a set of concepts that the user picks by moving them between two lists. ListaD offers
 * the concepts of the chosen process and ListaV holds the picked ones; the buttons move ticked
 * entries through the shared helper mover. A change of process reloads ListaD alone, so a
 * selection can span several processes. When the report runs, construir takes the contents of
 * ListaV through elegidos and adds the other filters.
 */
#include "reports/ui/frm_rep_ce.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "bd/conexion.h"
#include "common/listas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "definitions/procesos.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/filtro_nomina.h"

namespace {

DisenoReporte diseno_rep_ce()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepCE");
    d.titulo = QStringLiteral("Conceptos Especiales");
    d.tag = QStringLiteral("Reportes");
    d.maximizada = true;
    d.margenes = MargenesReporte{300, 300, 100, 100};
    return d;
}

QListWidget* crear_lista(QWidget* padre, const char* nombre)
{
    auto* l = new QListWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// Giving the list to the item's constructor appends the item and makes the list its owner. The id
// rides in Qt::UserRole, where the other functions look it up. The explicit unticked state is
// needed too: an item with no check state shows no box, even with the checkable flag.
void agregar_concepto(QListWidget* lista, int id, const QString& descripcion)
{
    auto* item = new QListWidgetItem(descripcion, lista);
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// Compares ids, not texts, so two concepts with the same description stay distinct.
bool tiene_concepto(const QListWidget* lista, int id)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == id)
            return true;
    return false;
}

// The ticked entries of `origen` go to the end of `destino` (where it does
// not hold them already) and leave `origen`.
void mover(QListWidget* origen, QListWidget* destino)
{
    // Copies first and removes in a second pass, so the positions stay put while reading and the
    // moved entries keep their order. A ticked entry that destino already has is not copied but
    // still leaves origen.
    for (int i = 0; i < origen->count(); ++i) {
        const QListWidgetItem* item = origen->item(i);
        const int id = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && !tiene_concepto(destino, id))
            agregar_concepto(destino, id, item->text());
    }
    // Runs backwards because takeItem shifts the later rows down. With rows 1 and 2 ticked, 2 goes
    // first and then 1; going forwards, removing 1 would move the other to row 1 and the loop
    // would skip it. takeItem also hands over ownership, hence the delete.
    for (int i = origen->count() - 1; i >= 0; --i)
        if (origen->item(i)->checkState() == Qt::Checked)
            delete origen->takeItem(i);
}

}  // namespace

FrmRepCE::FrmRepCE(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rep_ce(), padre)
{
    QWidget* f = filtros();
    cmbProceso = crear_combo(f, "cmbProceso");
    cmbDpto = crear_combo(f, "cmbDpto");
    DTPDesde = crear_fecha(f, "DTPDesde");
    DTPHasta = crear_fecha(f, "DTPHasta");
    cmbOrdenar = crear_combo(f, "cmbOrdenar");
    trabajador = new CampoTrabajador(f);
    ListaD = crear_lista(f, "ListaD");
    ListaV = crear_lista(f, "ListaV");
    cmdAgr = crear_boton(f, "cmdAgr", QStringLiteral(">"));
    cmdEli = crear_boton(f, "cmdEli", QStringLiteral("<"));

    auto* g = new QGridLayout(f);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Proceso:"), f), 0, 0);
    g->addWidget(cmbProceso, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Departamento:"), f), 1, 0);
    g->addWidget(cmbDpto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), f), 2, 0);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(DTPDesde);
    fechas->addWidget(DTPHasta);
    g->addLayout(fechas, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), f), 3, 0);
    g->addWidget(cmbOrdenar, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Trabajador:"), f), 4, 0);
    g->addWidget(trabajador, 4, 1);
    auto* botones = new QVBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAgr);
    botones->addWidget(cmdEli);
    botones->addStretch(1);
    g->addWidget(ListaD, 0, 2, 5, 1);
    g->addLayout(botones, 0, 3, 5, 1);
    g->addWidget(ListaV, 0, 4, 5, 1);
    ListaD->setMaximumHeight(140);
    ListaV->setMaximumHeight(140);

    {
        ListaCombo procesos(cmbProceso);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        ListaCombo dptos(cmbDpto);
        cargar_dptos_reporte(conexion(), dptos);
    }
    // The period opens on the month so far: for a hoy of 17 May, from 1 May to 17 May.
    DTPDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    DTPHasta->setDate(hoy);
    llenar_orden(cmbOrdenar,
                 {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                  QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Nacimiento")});
    preparar_conceptos_especiales(conexion(), contexto_sesion(), fpReporte->hoja(), fondo());
    sincronizar();
    // The first load is explicit, since the connections follow only after the process list is
    // filled.
    cargar_disponibles();

    connect(cmbProceso, &QComboBox::currentIndexChanged, this, &FrmRepCE::cargar_disponibles);
    connect(cmdAgr, &QPushButton::clicked, this, &FrmRepCE::agregar);
    connect(cmdEli, &QPushButton::clicked, this, &FrmRepCE::quitar);
}

// Leaves ListaV alone. A concept already picked can thus appear here again, and mover keeps it
// from entering ListaV twice.
void FrmRepCE::cargar_disponibles()
{
    ListaD->clear();
    // A failed read leaves the list empty.
    const auto conceptos = conceptos_disponibles(conexion(), id_filtro(cmbProceso));
    if (!conceptos)
        return;
    for (const ConceptoElegido& c : *conceptos)
        agregar_concepto(ListaD, c.id, c.descripcion);
}

void FrmRepCE::agregar()
{
    mover(ListaD, ListaV);
}

// The returned concepts join ListaD even if they belong to another process; the next change of
// process clears them from there.
void FrmRepCE::quitar()
{
    mover(ListaV, ListaD);
}

// Takes the whole of ListaV in its order, ticked or not: ticks serve only for moving entries. An
// empty list gives an empty vector.
std::vector<ConceptoElegido> FrmRepCE::elegidos() const
{
    std::vector<ConceptoElegido> r;
    for (int i = 0; i < ListaV->count(); ++i)
        r.push_back({ListaV->item(i)->data(Qt::UserRole).toInt(), ListaV->item(i)->text()});
    return r;
}

Resultado<void> FrmRepCE::construir(Hoja& h)
{
    FiltroConceptosEspeciales f;
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.id_dpto = id_filtro(cmbDpto);
    // With no worker code in the field, the filter gets 0.
    f.id_trabajador = trabajador->codigo().value_or(0);
    f.orden = cmbOrdenar->currentIndex();
    f.conceptos = elegidos();
    return conceptos_especiales(conexion(), contexto_sesion(), h, f, fondo());
}
