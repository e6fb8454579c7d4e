/*
 * Lists workers under the filters the clerk sets and opens the windows that work on one of them.
 * verReporte turns the boxes into a FiltroListaTrabajadores; listar runs it, remembers it in
 * listado_ for leer_de_nuevo and fills the tree through detalle_lista. Row 0 is the "(Nuevo)" row,
 * which trabajador_elegido turns into worker 0. The three opening methods meet in
 * abrir_de_trabajador, which writes the chosen worker to the session before it calls
 * abrir_ventana. The constructor fills the filter lists but runs no listing.
 */
#include "workers/ui/frm_trab_det.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "masters/catalogos.h"
#include "workers/lista_trabajadores.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/ventanas_workers.h"

namespace {

// These names are looked up in the window registry twice, by boton_ventana when the button is
// built and by abrir_de_trabajador on the click, so both must use the same constant or a lit
// button would open nothing.
const QString ventana_horas_extras = QStringLiteral("FrmHoraExtra");
const QString ventana_permisos = QStringLiteral("FrmPermisos");
const QString ayuda_lista = QStringLiteral("Doble clic para agregar un trabajador o modificar uno existente");

QComboBox* combo_filtro(QWidget* padre, const char* nombre, const QString& ayuda)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setToolTip(ayuda);
    c->setMinimumWidth(160);
    return c;
}

// A button that opens a window of the worker; disabled until that window
// exists.
QPushButton* boton_ventana(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda,
                           const QString& ventana)
{
    // The registry is asked once, while the button is built: a window registered later leaves the
    // button disabled until a new FrmTrabDet is created.
    const bool hay = !ventana_registrada(ventana).isEmpty();
    QPushButton* b = crear_boton(padre, nombre, texto, hay ? ayuda : ventana_no_disponible());
    b->setEnabled(hay);
    return b;
}

int id_combo(QComboBox* combo)
{
    return item_data_combo(ListaCombo(combo));
}

}  // namespace

FrmTrabDet::FrmTrabDet(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmtrabdet"));
    setWindowTitle(QStringLiteral("Trabajadores"));

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbTipo = combo_filtro(Frame1, "cmbTipo", QStringLiteral("Seleccione si desea filtrar por un tipo de empleado"));
    txtBuscar = new QLineEdit(Frame1);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    txtBuscar->setToolTip(QStringLiteral("Escriba parte del nombre para buscar"));
    cmbSucursal = combo_filtro(Frame1, "cmbSucursal", QStringLiteral("Filtrar por sucursales"));
    cmbDpto = combo_filtro(Frame1, "cmbDpto", QStringLiteral("Filtrar por sucursales"));
    cmbOrdenar = combo_filtro(Frame1, "cmbOrdenar", QStringLiteral("Seleccione si desea ordenar"));
    cmbOrdenar->addItems(ordenes_trabajadores());
    ChkLiquidado = new QCheckBox(QStringLiteral("Incluir Liquidados"), Frame1);
    ChkLiquidado->setObjectName(QStringLiteral("ChkLiquidado"));
    ChkLiquidado->setToolTip(QStringLiteral("Muestra los empleados liquidados"));
    cmdhe = boton_ventana(Frame1, "cmdhe", QStringLiteral("Horas Extras"),
                          QStringLiteral("Registrar horas extras del trabajador"), ventana_horas_extras);
    cmdPermisos = boton_ventana(Frame1, "cmdPermisos", QStringLiteral("Permisos"),
                                QStringLiteral("Permisos/Reposos relacionados con el empleado"), ventana_permisos);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cédula"), QStringLiteral("Apellido"),
                            QStringLiteral("Nombre"), QStringLiteral("Fecha Ingreso"), QStringLiteral("Condición"),
                            QStringLiteral("Departamento"), QStringLiteral("Cargo"), QStringLiteral("Correo")});
    Lista->setToolTip(ventana_registrada(ventana_trabajador).isEmpty() ? ventana_no_disponible() : ayuda_lista);

    auto* filtros = new QGridLayout(Frame1);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo Empleado:"), Frame1), 0, 0);
    filtros->addWidget(cmbTipo, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Empleado:"), Frame1), 0, 2);
    filtros->addWidget(txtBuscar, 0, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Ordenar Por:"), Frame1), 0, 4);
    filtros->addWidget(cmbOrdenar, 0, 5);
    filtros->addWidget(cmdhe, 0, 6);
    filtros->addWidget(new QLabel(QStringLiteral("Sucursal:"), Frame1), 1, 0);
    filtros->addWidget(cmbSucursal, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Departamento:"), Frame1), 1, 2);
    filtros->addWidget(cmbDpto, 1, 3);
    filtros->addWidget(ChkLiquidado, 1, 4, 1, 2);
    filtros->addWidget(cmdPermisos, 1, 6);
    filtros->setColumnStretch(3, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Lista, 1);

    connect(txtBuscar, &QLineEdit::returnPressed, this, &FrmTrabDet::verReporte);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { abrir_trabajador(); });
    connect(cmdhe, &QPushButton::clicked, this, &FrmTrabDet::abrir_horas_extras);
    connect(cmdPermisos, &QPushButton::clicked, this, &FrmTrabDet::abrir_permisos);

    aplicar_estilo(this);
    ListaCombo tipos(cmbTipo);
    cargar_tipos_empleado(conexion(), tipos);
    asignar_imagenes(Lista);
    // The "(Nuevo)" row stands before the first listing, so a new worker can be opened without
    // listing anybody.
    agregar_nuevo();
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(conexion(), sucursales);
    ListaCombo departamentos(cmbDpto);
    cargar_departamentos_filtro(conexion(), departamentos);
    // The combo's position is used as the enum's value, here and in verReporte, so
    // ordenes_trabajadores() has to keep the order of OrdenListaTrabajadores.
    cmbOrdenar->setCurrentIndex(static_cast<int>(OrdenListaTrabajadores::Apellido));
}

void FrmTrabDet::agregar_nuevo()
{
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
}

void FrmTrabDet::verReporte()
{
    FiltroListaTrabajadores f;
    f.incluir_liquidados = ChkLiquidado->isChecked();
    // A filter list on its first entry, or with nothing chosen, sends 0; a later position sends
    // the id stored with that entry. With the branch list on position 2 and id 15 stored there,
    // sucursal is 15.
    f.tipo_trabajador = cmbTipo->currentIndex() > 0 ? id_combo(cmbTipo) : 0;
    f.texto = txtBuscar->text();
    f.sucursal = cmbSucursal->currentIndex() > 0 ? id_combo(cmbSucursal) : 0;
    f.dpto = cmbDpto->currentIndex() > 0 ? id_combo(cmbDpto) : 0;
    f.orden = cmbOrdenar->currentIndex() < 0 ? OrdenListaTrabajadores::Ninguno
                                             : static_cast<OrdenListaTrabajadores>(cmbOrdenar->currentIndex());
    listar(f);
}

void FrmTrabDet::leer_de_nuevo()
{
    // Before the first verReporte there is nothing to repeat, and the return of the window leaves
    // the list alone.
    if (listado_)
        listar(*listado_);
}

void FrmTrabDet::listar(const FiltroListaTrabajadores& f)
{
    // Stored before the query, so a listing that fails is still the one leer_de_nuevo tries again.
    // When the call comes from there, f refers to the value inside listado_ itself, so listado_
    // must not be emptied while f is in use.
    listado_ = f;
    Lista->clear();
    agregar_nuevo();
    const auto filas = listar_trabajadores(conexion(), f);
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    for (const FilaTrabajador& w : *filas)
        detalle_lista(w);
}

void FrmTrabDet::detalle_lista(const FilaTrabajador& w)
{
    auto* item =
        new QTreeWidgetItem(Lista, {QString::number(w.id), w.cedula, w.apellido, w.nombre,
                                    fecha_visible(w.fecha_ingreso), w.condicion, w.departamento, w.cargo, w.email});
    // value() gives an empty icon when the picture asked for is not there, so the row still
    // appears.
    if (!w.sexo.isEmpty())
        item->setIcon(0, imagenes_lista().value(w.sexo == QLatin1String("Femenino") ? 0 : 4));
}

int FrmTrabDet::trabajador_elegido() const
{
    QTreeWidgetItem* item = Lista->currentItem();
    // Position 0 is the "(Nuevo)" row and -1 means the item is not at top level; both count as no
    // worker. Otherwise the id is read back from column 0, so that column must keep the bare
    // number.
    if (!item || Lista->indexOfTopLevelItem(item) <= 0)
        return 0;
    return item->text(0).toInt();
}

void FrmTrabDet::abrir_de_trabajador(const QString& ventana, bool con_trabajador)
{
    if (ventana_registrada(ventana).isEmpty() || Lista->topLevelItemCount() == 0)
        return;
    const int id = trabajador_elegido();
    if (con_trabajador && id == 0) {
        mostrar_error(QStringLiteral("Debe seleccionar a un trabajador para continuar"));
        return;
    }
    // This goes before abrir_ventana because the worker window takes its worker from the session
    // while it is being built; with 0 it opens with no worker loaded.
    sesion().id_trabajador_actual = id;
    if (ventana != ventana_trabajador) {
        abrir_ventana(ventana, Apertura::Modal, QString(), id);
        return;
    }
    // A save or delete there shows at once in the list behind it.
    const QPointer<FrmTrabDet> lista(this);
    // The callback may run after this list is gone, hence the guarded pointer. It calls
    // verReporte, so the rows come back under what the boxes hold at that moment.
    abrir_ventana(ventana, Apertura::Modal, QString(), AlCambiarTrabajadores{[lista] {
                      if (lista)
                          lista->verReporte();
                  }});
}

void FrmTrabDet::abrir_trabajador()
{
    abrir_de_trabajador(ventana_trabajador, false);
}

void FrmTrabDet::abrir_horas_extras()
{
    abrir_de_trabajador(ventana_horas_extras, true);
}

void FrmTrabDet::abrir_permisos()
{
    abrir_de_trabajador(ventana_permisos, true);
}
