/*
 * Shows and edits the manual values of a process as a sheet of workers by concepts. verReporte
 * reads concepts, workers and values, keeps the first two in conceptos_ and trabajadores_ and
 * draws the sheet; saving, deleting and refreshing later translate cells back through those lists.
 * The sheet and the lists must therefore change together, which is why vaciar resets them all at
 * once. proceso_ and the two stored names say what is listed, whatever the combos show by then.
 */
#include "definitions/ui/frm_valor_manual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/conceptos.h"
#include "definitions/procesos.h"
#include "definitions/ui/frm_vmi.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"

namespace {

// The sheet: row 1 the headings, a worker a row from row 2; column 1 the
// worker's id, column 2 his name, a concept a column from column 3.
constexpr int fila_primer_trabajador = 2;
// Concept j of conceptos_ sits in column 3 + j and worker i of trabajadores_ in row 2 + i. Every
// conversion between cells and lists uses these two constants.
constexpr int col_primer_concepto = 3;

}  // namespace

FrmValorManual::FrmValorManual(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmValorManual"));
    setWindowTitle(QStringLiteral("Valores Manuales"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbProcesos = crear_combo(marco, "cmbProcesos");
    cmbProcesos->setMinimumWidth(200);
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbNomina->setMinimumWidth(160);
    cmbTipo = crear_combo(marco, "cmbTipo");
    // The text itself is passed to conceptos_manuales as the kind, so these entries are more than
    // labels.
    cmbTipo->addItems({QStringLiteral("(Todos)"), tipo_asignacion(), tipo_deduccion()});
    cmbDpto = crear_combo(marco, "cmbDpto");
    cmbSucursal = crear_combo(marco, "cmbSucursal");
    cmbOrdenar = crear_combo(marco, "cmbOrdenar");
    cmbOrdenar->addItems(ordenes_trabajadores());
    txtBuscar = new QLineEdit(marco);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    chkVac = new QCheckBox(QStringLiteral("Incluir Trabajadores en Vacaciones"), marco);
    chkVac->setObjectName(QStringLiteral("chkVac"));
    auto* filtros = new QGridLayout(marco);
    const std::pair<const char*, QWidget*> campos[] = {
        {"Proceso:", cmbProcesos},  {"Nómina:", cmbNomina},   {"Tipo:", cmbTipo},     {"Departamento:", cmbDpto},
        {"Sucursal:", cmbSucursal}, {"Ordenar:", cmbOrdenar}, {"Buscar:", txtBuscar},
    };
    // Four label and control pairs to a row: number 5, "Ordenar:", goes to row 1, columns 2 and 3.
    // After the loop i is 7, which puts the check box in row 1 at column 6, across two columns.
    int i = 0;
    for (const auto& [texto, control] : campos) {
        filtros->addWidget(new QLabel(QString::fromUtf8(texto), marco), i / 4, (i % 4) * 2);
        filtros->addWidget(control, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    filtros->addWidget(chkVac, i / 4, (i % 4) * 2, 1, 2);

    lblActualizando = new QLabel(this);
    lblActualizando->setObjectName(QStringLiteral("lblActualizando"));
    QFont negrita = lblActualizando->font();
    negrita.setBold(true);
    lblActualizando->setFont(negrita);
    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    pLogo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marco, 1);
    arriba->addWidget(pLogo);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(arriba);
    todo->addWidget(lblActualizando);
    todo->addWidget(fpReporte, 1);

    // The view counts rows and columns from 0 and the sheet from 1, hence the + 1 on both.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
    // Keeps the row highlight on the row of the active cell.
    connect(&fpReporte->hoja(), &Hoja::activa_cambiada, this,
            [this](int, int fila) { resaltado_.mover(fpReporte->hoja(), fila); });

    aplicar_estilo(this);
    vaciar();
    mostrar_logo(pLogo);
    mostrar_empresa(this);
    cmbOrdenar->setCurrentIndex(0);
    cmbTipo->setCurrentIndex(0);
    // The list takes each worker's condition as his record holds it: the
    // return from vacation to "Activo" belongs to the engine's vacation
    // records, above this room.
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
        ListaCombo nominas(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), nominas, false);
        ListaCombo dptos(cmbDpto);
        llenar_combo(conexion(), QStringLiteral("(Todos)"), dptos, QStringLiteral("select dpt_id,dpt_des from dpto"));
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }
    // Comes after the combos are filled, since the entry quotes the process and payroll they show.
    registrar_auditoria(QStringLiteral("Entró al formulario valores manuales ") + cmbProcesos->currentText() +
                            QStringLiteral(" de la nómina ") + cmbNomina->currentText(),
                        QString());
}

// Uses the names stored by verReporte and not the combos, which the user may have changed since.
// The audit text thus names what the sheet holds.
QString FrmValorManual::de_lo_listado() const
{
    return QStringLiteral(" del proceso ") + nombre_proceso_ + QStringLiteral(" de la nómina ") + nombre_nomina_;
}

// Returns to the state in which nothing is listed. With proceso_ at -1, sin_hoja refuses to save
// or delete until verReporte has succeeded again.
void FrmValorManual::vaciar()
{
    Hoja& h = fpReporte->hoja();
    h.poner_filas(0);
    h.poner_columnas(0);
    conceptos_.clear();
    trabajadores_.clear();
    proceso_ = -1;
    resaltado_.olvidar();
    fpReporte->sincronizar();
}

// All three queries are made before vaciar. If one of them fails, the sheet on screen and the
// lists behind it stay as they were and can still be saved.
void FrmValorManual::verReporte()
{
    const int proceso = cmbProcesos->currentIndex() < 0 ? -1 : cmbProcesos->currentData().toInt();
    if (proceso < 0) {
        mostrar_error(QStringLiteral("Elija en «Proceso:» el proceso antes de «Ver»."));
        return;
    }
    if (cmbNomina->currentIndex() < 0) {
        mostrar_error(QStringLiteral("Elija en «Nómina:» el tipo de trabajador antes de «Ver»."));
        return;
    }
    FiltroValoresManuales f;
    f.id_tipo = cmbNomina->currentIndex() < 0 ? -1 : cmbNomina->currentData().toInt();
    f.con_vacaciones = chkVac->isChecked();
    // The first entry, or no entry at all, gives 0, so no branch is asked for. The department
    // below works the same way.
    f.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toInt() : 0;
    f.id_dpto = cmbDpto->currentIndex() > 0 ? cmbDpto->currentData().toInt() : 0;
    f.buscar = txtBuscar->text();
    // The position in the combo is the order number, so it depends on the sequence
    // ordenes_trabajadores returns.
    f.orden = cmbOrdenar->currentIndex();
    const auto conceptos =
        conceptos_manuales(conexion(), proceso, cmbTipo->currentText(), OrdenConceptosManuales::TipoYPrioridad);
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    const auto trabajadores = trabajadores_valores_manuales(conexion(), f);
    if (!trabajadores) {
        mostrar_error(trabajadores.error());
        return;
    }
    const auto valores = valores_manuales_proceso(conexion(), proceso);
    if (!valores) {
        mostrar_error(valores.error());
        return;
    }
    vaciar();
    conceptos_ = *conceptos;
    trabajadores_ = *trabajadores;
    // Kept from the moment of listing: saving and deleting go to this process even if another one
    // is chosen in the combo meanwhile.
    proceso_ = proceso;
    nombre_proceso_ = cmbProcesos->currentText();
    nombre_nomina_ = cmbNomina->currentText();
    cargar_hoja_valores(*valores);
    // Recorded once the sheet is on screen.
    registrar_auditoria(QStringLiteral("Visualizó los valores manuales") + de_lo_listado(), QString());
}

// Gives the reason why an action has nothing to work on, or an empty text when it may go ahead.
// accion is a verb that completes the sentence, such as "guardar".
QString FrmValorManual::sin_hoja(const QString& accion) const
{
    if (proceso_ < 0)
        return QStringLiteral(
                   "Elija en «Proceso:» el proceso y en «Nómina:» el tipo de trabajador y pulse «Ver»: no "
                   "hay valores que ") +
               accion + QLatin1Char('.');
    if (trabajadores_.empty())
        return QStringLiteral("La hoja no tiene trabajadores: no hay valores que ") + accion + QLatin1Char('.');
    return {};
}

// Draws the sheet from conceptos_ and trabajadores_, so both must be set before the call; the
// values are looked up by worker id and concept code.
void FrmValorManual::cargar_hoja_valores(const ValoresProceso& valores)
{
    Hoja& h = fpReporte->hoja();
    // Two fixed columns and one heading row come on top of the data: 5 concepts and 40 workers
    // make 7 columns and 41 rows.
    const int columnas = col_primer_concepto - 1 + static_cast<int>(conceptos_.size());
    const int filas = fila_primer_trabajador - 1 + static_cast<int>(trabajadores_.size());
    h.poner_columnas(columnas);
    h.poner_filas(filas);
    h.bloque(1, 1, columnas, filas).bloquear();
    h.congelar(1, 0);

    h.celda(1, 1).texto(QStringLiteral("Código")).negrita();
    h.celda(2, 1).texto(QStringLiteral("Trabajador")).negrita();
    h.poner_ancho_columna(1, 60);
    h.poner_ancho_columna(2, 260);
    // Wide enough for ten digits in the sheet's font, plus 12 to spare.
    const double ancho_monto = Hoja::ancho_texto(QStringLiteral("0000000000"), h.fuente()) + 12;
    for (size_t j = 0; j < conceptos_.size(); ++j) {
        const int col = col_primer_concepto + static_cast<int>(j);
        const ConceptoManual& c = conceptos_[j];
        h.celda(col, 1)
            .texto(descripcion_manual(c))
            .negrita()
            .ajustar()
            .alinear(AlineacionH::Centro)
            .letra(color_tipo_concepto(c.tipo_concepto));
        h.poner_ancho_columna(col, ancho_monto);
    }
    // Measured after all headings and column widths are in place, since the height a wrapped
    // heading needs depends on them.
    h.poner_alto_fila(1, h.alto_necesario(1));

    for (size_t i = 0; i < trabajadores_.size(); ++i) {
        const int fila = fila_primer_trabajador + static_cast<int>(i);
        const TrabajadorManual& t = trabajadores_[i];
        h.celda(1, fila).texto(QString::number(t.id));
        h.celda(2, fila).texto(t.nombre);
        for (size_t j = 0; j < conceptos_.size(); ++j)
            poner_monto_manual(h, col_primer_concepto + static_cast<int>(j), fila,
                               valores.valor(t.id, conceptos_[j].codigo));
    }
    fpReporte->sincronizar();
}

// Collects every amount on the sheet, changed or not, and saves them in one call. The concepts go
// along once, so each row's values must be in the order of conceptos_, without gaps.
void FrmValorManual::guardar()
{
    if (!puede_escribir(this))
        return;
    if (const QString falta = sin_hoja(QStringLiteral("guardar")); !falta.isEmpty()) {
        mostrar_error(falta);
        return;
    }
    const Hoja& h = fpReporte->hoja();
    std::vector<FilaValoresManuales> filas;
    for (size_t i = 0; i < trabajadores_.size(); ++i) {
        FilaValoresManuales f;
        f.id_trabajador = trabajadores_[i].id;
        for (size_t j = 0; j < conceptos_.size(); ++j)
            f.valores.push_back(monto_de_celda(h, col_primer_concepto + static_cast<int>(j),
                                               fila_primer_trabajador + static_cast<int>(i)));
        filas.push_back(f);
    }
    // The number the callback gets is used as an index into trabajadores_, which works because
    // filas was built in that same order.
    const auto r = guardar_valores_manuales(
        conexion(), contexto_sesion(), proceso_, conceptos_, filas,
        QStringLiteral("Actualizó los valores manuales") + de_lo_listado(), [this](size_t i) {
            lblActualizando->setText(QStringLiteral("Actualizando... ") + trabajadores_[i].nombre);
            // Painted at once, because the save runs in this thread and a normal update would wait
            // until control returns to the event loop.
            lblActualizando->repaint();
        });
    // Cleared before the result is looked at, so the progress text goes away after a failure as
    // well.
    lblActualizando->clear();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Completado"));
}

// Deletes the values of the listed process for every worker on the sheet, not just for a selected
// row.
void FrmValorManual::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    // Nothing listed: said before the question.
    if (const QString falta = sin_hoja(QStringLiteral("eliminar")); !falta.isEmpty()) {
        mostrar_error(falta);
        return;
    }
    if (!avisos().pregunta_no(QStringLiteral("Decisión"),
                              QStringLiteral("¿Desea Eliminar los valores manuales de estos trabajadores?")))
        return;
    std::vector<int> ids;
    for (const TrabajadorManual& t : trabajadores_)
        ids.push_back(t.id);
    if (const auto r = eliminar_valores_manuales(conexion(), contexto_sesion(), proceso_, ids,
                                                 QStringLiteral("Eliminó los valores manuales") + de_lo_listado());
        !r) {
        mostrar_error(r.error());
        return;
    }
    // Nothing is listed afterwards, so a following "Guardar" cannot write the old amounts from the
    // sheet back.
    vaciar();
}

void FrmValorManual::doble_clic(int col, int fila)
{
    // Row 2 gives index 0. The heading row gives -1 and is turned away by the check below.
    const int i = fila - fila_primer_trabajador;
    if (i < 0 || i >= static_cast<int>(trabajadores_.size()))
        return;
    fila_doble_clic_ = fila;
    const int trabajador = trabajadores_[static_cast<size_t>(i)].id;
    // The code and name columns, 1 and 2, open the worker's window. A double-click from column 3
    // on falls on an amount and opens nothing.
    if (col >= col_primer_concepto || trabajador <= 0)
        return;
    abrir_ventana(QStringLiteral("FrmVMI"), Apertura::Modal, QString(), EntregaValorManual{trabajador, proceso_});
    // Relies on the modal window being closed by now, so that the row is read with whatever was
    // stored there.
    refrescar_fila_trabajador();
}

// Reads the values of one worker again and rewrites that row alone. Amounts typed in other rows
// and not yet saved stay, while those in this row give way to the stored ones.
void FrmValorManual::refrescar_fila_trabajador()
{
    const int i = fila_doble_clic_ - fila_primer_trabajador;
    if (i < 0 || i >= static_cast<int>(trabajadores_.size()))
        return;
    const int id = trabajadores_[static_cast<size_t>(i)].id;
    const auto valores = valores_manuales_proceso(conexion(), proceso_, id);
    if (!valores) {
        mostrar_error(valores.error());
        return;
    }
    Hoja& h = fpReporte->hoja();
    for (size_t j = 0; j < conceptos_.size(); ++j)
        poner_monto_manual(h, col_primer_concepto + static_cast<int>(j), fila_doble_clic_,
                           valores->valor(id, conceptos_[j].codigo));
}

void FrmValorManual::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Inside the main window it opens maximized, the first time.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !maximizada_) {
        maximizada_ = true;
        sub->showMaximized();
    }
}
