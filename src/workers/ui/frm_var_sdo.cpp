/*
 * Builds the filter frame and the tickable list, and carries a mass salary change from listing
 * through preview to the run. verReporte turns the filters into a query and detalle_lista adds a
 * row per result; previsualizar then stores new amounts on ticked rows, and procesar gathers those
 * amounts, has them checked, asks, and runs the change. The rows themselves are the working state:
 * the check box marks the selection and two data roles hold the amounts as text. Listing again
 * deletes the rows, so ticks and previews go with them.
 */
#include "workers/ui/frm_var_sdo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "masters/catalogos.h"
#include "workers/lista_trabajadores.h"
#include "workers/variacion_sueldo.h"
#include "workers/ui/ventanas_workers.h"

namespace {

// The order must match the header labels and the texts detalle_lista passes. ColCodigo matters
// most: it carries the check box as well as the worker id that procesar and abrir_trabajador read
// back with toInt().
enum ColumnaVariacion {
    ColCodigo,
    ColApellido,
    ColNombre,
    ColIngreso,
    ColCondicion,
    ColDpto,
    ColSueldoActual,
    ColNuevo
};
// The exact values behind the amount columns ("Sueldo Nuevo": only once
// previewed).
constexpr int rol_actual = Qt::UserRole;
// Both roles live in ColSueldoActual, the new amount too, because monto_fila reads that column
// whatever the role. Its absence is how a row not yet previewed is recognised.
constexpr int rol_nuevo = Qt::UserRole + 1;

// These three texts together locate the stored tick of chkPor; changing one makes the constructor
// read another entry and fall back to "0".
const QString app_ajuste = QStringLiteral("SistTZP");
const QString seccion_ajuste = QStringLiteral("Registro");
const QString clave_porcentaje = QStringLiteral("vsp");

QComboBox* combo_variacion(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setMinimumWidth(160);
    return c;
}

// Index 0 is the unfiltered first row and -1 means nothing is selected; both give 0, and only a
// later row gives its own id.
int id_filtro(QComboBox* combo)
{
    return combo->currentIndex() > 0 ? item_data_combo(ListaCombo(combo)) : 0;
}

// A missing or unreadable amount comes back as zero, so zero alone does not tell whether a preview
// exists. Callers that need to know test the role with isValid() instead.
Decimal monto_fila(const QTreeWidgetItem* item, int rol)
{
    return Decimal::de_sql(item->data(ColSueldoActual, rol).toString()).value_or(Decimal());
}

}  // namespace

FrmVarSdo::FrmVarSdo(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmVarSdo"));
    setWindowTitle(QStringLiteral("Variación de Sueldo"));

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbTipo = combo_variacion(Frame1, "cmbTipo");
    txtBuscar = crear_caja(Frame1, "txtBuscar");
    cmbDpto = combo_variacion(Frame1, "cmbDpto");
    cmbCargo = combo_variacion(Frame1, "cmbCargo");
    cmbOD = combo_variacion(Frame1, "cmbOD");
    txtVariar = crear_caja(Frame1, "txtVariar");
    txtVariar->setToolTip(QStringLiteral("Monto a Variar"));
    chkPor = new QCheckBox(QStringLiteral("En Base a Porcentaje"), Frame1);
    chkPor->setObjectName(QStringLiteral("chkPor"));
    DTPFecha = crear_fecha(Frame1, "DTPFecha");
    cmdhe = crear_boton(Frame1, "cmdhe", QStringLiteral("Vista Previa"));
    txtTotal = crear_caja(Frame1, "txtTotal", 0, true);
    cmdProcesar = crear_boton(Frame1, "cmdProcesar", QStringLiteral("Procesar"));
    chkTodos = new QCheckBox(QStringLiteral("Todos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Apellido"), QStringLiteral("Nombre"),
                            QStringLiteral("Fecha Ingreso"), QStringLiteral("Condición"),
                            QStringLiteral("Departamento"), QStringLiteral("Sueldo Actual"),
                            QStringLiteral("Sueldo Nuevo")});

    auto* g = new QGridLayout(Frame1);
    const auto etiqueta = [this](const char* texto) {
        return new QLabel(QString::fromUtf8(texto), Frame1);
    };
    g->addWidget(etiqueta("Tipo Empleado:"), 0, 0);
    g->addWidget(cmbTipo, 0, 1);
    g->addWidget(etiqueta("Empleado:"), 0, 2);
    g->addWidget(txtBuscar, 0, 3);
    g->addWidget(etiqueta("Otros Datos:"), 0, 4);
    g->addWidget(cmbOD, 0, 5);
    g->addWidget(cmdhe, 0, 6);
    g->addWidget(etiqueta("Departamento:"), 1, 0);
    g->addWidget(cmbDpto, 1, 1);
    g->addWidget(etiqueta("Cargo:"), 1, 2);
    g->addWidget(cmbCargo, 1, 3);
    g->addWidget(etiqueta("Valor a Variar:"), 1, 4);
    g->addWidget(txtVariar, 1, 5);
    g->addWidget(cmdProcesar, 1, 6);
    g->addWidget(chkPor, 2, 0, 1, 2);
    g->addWidget(etiqueta("Fecha:"), 2, 2);
    g->addWidget(DTPFecha, 2, 3);
    g->addWidget(etiqueta("Total Seleccionado:"), 2, 4);
    g->addWidget(txtTotal, 2, 5);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(chkTodos);
    todo->addWidget(Lista, 1);

    connect(cmdhe, &QPushButton::clicked, this, [this] { calcular_variacion(); });
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmVarSdo::procesar);
    connect(chkPor, &QCheckBox::toggled, this, [](bool si) {
        // Written at each toggle, so the choice is kept even when nothing is processed.
        guardar_ajuste(app_ajuste, seccion_ajuste, clave_porcentaje, si ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool si) {
        {
            // Each setCheckState would otherwise emit itemChanged and add up the whole list again:
            // 200 rows would mean up to 200 passes. The block ends before the single total below.
            const QSignalBlocker quieta(Lista);
            for (int i = 0; i < Lista->topLevelItemCount(); ++i)
                Lista->topLevelItem(i)->setCheckState(ColCodigo, si ? Qt::Checked : Qt::Unchecked);
        }
        total_seleccionado();
    });
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int col) {
        // Only the code column holds the check box, so changes in other columns cannot alter the
        // total.
        if (col == ColCodigo)
            total_seleccionado();
    });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &FrmVarSdo::abrir_trabajador);

    aplicar_estilo(this);
    asignar_imagenes(Lista);
    ListaCombo tipos(cmbTipo);
    cargar_tipos_empleado(conexion(), tipos);
    cmbOD->addItem(QStringLiteral("(Seleccione)"));
    if (const auto campos = campos_numericos(conexion())) {
        // The field id travels as item data; verReporte and procesar read it back with
        // currentData(), so the visible description never serves as a key.
        for (const CampoNumerico& c : *campos)
            cmbOD->addItem(c.descripcion, c.id);
    } else {
        mostrar_error(campos.error());
    }
    cmbOD->setCurrentIndex(0);
    ListaCombo departamentos(cmbDpto);
    cargar_departamentos_filtro(conexion(), departamentos);
    ListaCombo cargos(cmbCargo);
    cargar_cargos_filtro(conexion(), cargos);
    {
        // The toggled handler is already connected, so without the blocker restoring the tick
        // would write the setting it has just read.
        const QSignalBlocker quieta(chkPor);
        chkPor->setChecked(leer_ajuste(app_ajuste, seccion_ajuste, clave_porcentaje, QStringLiteral("0")) ==
                           QLatin1String("1"));
    }
    txtTotal->setText(formatear_monto(Decimal()));
}

void FrmVarSdo::verReporte()
{
    FiltroVariacion f;
    f.tipo_trabajador = id_filtro(cmbTipo);
    f.dpto = id_filtro(cmbDpto);
    f.cargo = id_filtro(cmbCargo);
    f.texto = txtBuscar->text();
    f.campo = cmbOD->currentIndex() > 0 ? cmbOD->currentData().toString() : QString();
    // Cleared before the query, so a failed one leaves an empty list and not rows that belong to
    // earlier filters.
    Lista->clear();
    {
        // Unticks the box without running its handler, which would walk the list and total it for
        // nothing.
        const QSignalBlocker quieta(chkTodos);
        chkTodos->setChecked(false);
    }
    const auto filas = listar_variacion(conexion(), f);
    if (filas) {
        // Setting the check state of new rows would emit itemChanged and total the list once per
        // row. The blocker lives only in this branch, so signals work again before the total
        // below.
        const QSignalBlocker quieta(Lista);
        for (const FilaVariacion& fila : *filas)
            detalle_lista(fila);
    } else {
        mostrar_error(filas.error());
    }
    total_seleccionado();
    // An empty result is told apart from a failed query, whose error has already been shown.
    if (filas && filas->empty())
        mostrar_informacion(
            QStringLiteral("Ningún trabajador cumple los filtros elegidos: no hay sueldos que "
                           "variar."));
}

void FrmVarSdo::detalle_lista(const FilaVariacion& w)
{
    // Passing Lista as parent appends the row and gives the tree its ownership. The last column
    // shows a formatted zero although rol_nuevo stays unset, so the row still counts as not
    // previewed.
    auto* item = new QTreeWidgetItem(
        Lista, {QString::number(w.id), w.apellido, w.nombre, fecha_visible(w.fecha_ingreso), w.condicion,
                w.departamento, formatear_monto(w.actual), formatear_monto(Decimal())});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ColCodigo, Qt::Unchecked);
    // Kept as text with two decimals so that totals and previews never parse the formatted figure
    // of the cell.
    item->setData(ColSueldoActual, rol_actual, w.actual.texto_sql(2));
    if (!w.sexo.isEmpty())
        item->setIcon(ColCodigo, imagenes_lista().value(w.sexo == QLatin1String("Femenino") ? 0 : 4));
}

// Adds the current amounts of the ticked rows, not the previewed ones: ticked rows of 1000.00 and
// 1500.50 give 2500.50 before and after a preview. No ticks give zero.
void FrmVarSdo::total_seleccionado()
{
    Decimal total;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lista->topLevelItem(i);
        if (item->checkState(ColCodigo) == Qt::Checked)
            total += monto_fila(item, rol_actual);
    }
    txtTotal->setText(formatear_monto(total));
}

bool FrmVarSdo::previsualizar(bool solo_pendientes)
{
    // Parsed before any row is touched, so text that is no number leaves earlier previews as they
    // were.
    const std::optional<Decimal> valor = numero_escrito(txtVariar->text());
    if (!valor) {
        mostrar_error(QStringLiteral("Debe especificar un monto a variar"));
        return false;
    }
    const QSignalBlocker quieta(Lista);
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Lista->topLevelItem(i);
        // An unticked row keeps the preview it may already have, and ticking it again brings that
        // amount back into play.
        if (item->checkState(ColCodigo) != Qt::Checked)
            continue;
        if (solo_pendientes && item->data(ColSueldoActual, rol_nuevo).isValid())
            continue;
        // Starts from the stored current amount, not from the last preview, so repeated previews
        // do not build up: a row at 1000.00 is worked out from 1000.00 each time.
        const Decimal nuevo = nuevo_sueldo(monto_fila(item, rol_actual), *valor, chkPor->isChecked());
        item->setText(ColNuevo, formatear_monto(nuevo));
        item->setData(ColSueldoActual, rol_nuevo, nuevo.texto_sql(2));
    }
    return true;
}

bool FrmVarSdo::calcular_variacion()
{
    return previsualizar(false);
}

void FrmVarSdo::procesar()
{
    if (!puede_escribir(this))
        return;
    // The pointers stay valid through the preview, which only changes texts and data. The
    // verReporte call at the end deletes the rows, so they must not be used after it.
    std::vector<QTreeWidgetItem*> marcadas;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        if (Lista->topLevelItem(i)->checkState(ColCodigo) == Qt::Checked)
            marcadas.push_back(Lista->topLevelItem(i));
    const bool faltan = std::any_of(marcadas.begin(), marcadas.end(), [](const QTreeWidgetItem* item) {
        return !item->data(ColSueldoActual, rol_nuevo).isValid();
    });
    // Fills the gaps only. If two rows were previewed with 10 in the box and a third is ticked
    // after typing 20, the third takes 20 and the others keep their amounts. With every ticked row
    // previewed, the box is not read at all.
    if (faltan && !previsualizar(true))
        return;
    std::vector<CambioSueldo> cambios;
    for (const QTreeWidgetItem* item : marcadas)
        cambios.push_back({item->text(ColCodigo).toInt(), item->text(ColApellido), item->text(ColNombre),
                           monto_fila(item, rol_actual), monto_fila(item, rol_nuevo)});
    const bool campo = cmbOD->currentIndex() > 0;
    const QString id = campo ? cmbOD->currentData().toString() : QString();
    // What the run would refuse is said before its question.
    if (const auto v = verificar_variacion(conexion(), cambios, id); !v) {
        mostrar_error(v.error());
        return;
    }
    if (preguntar(QStringLiteral("¿Confirma actualizar los sueldos a los trabajadores seleccionados?"))) {
        // The second text passed below is this one cut to 100 characters and trimmed again, since
        // the cut can fall just after a space.
        const QString descripcion = campo ? cmbOD->currentText().trimmed() : QString();
        if (const auto r = procesar_variacion(conexion(), contexto_sesion(), cambios, id, descripcion,
                                              descripcion.left(100).trimmed(), DTPFecha->date());
            !r) {
            mostrar_error(r.error());
            return;
        }
    }
    mostrar_informacion(QStringLiteral("Proceso completado con Éxito!!"));
    verReporte();
}

void FrmVarSdo::abrir_trabajador(QTreeWidgetItem* item)
{
    if (!item || ventana_registrada(ventana_trabajador).isEmpty())
        return;
    // Must be set before the window opens, because the worker window picks its worker from this
    // session value. The check above keeps the session untouched when no such window is
    // registered.
    sesion().id_trabajador_actual = item->text(ColCodigo).toInt();
    abrir_ventana(ventana_trabajador, Apertura::Modal);
}
