/*
 * Edits loan amounts on a worker-by-concept sheet and opens the steps that follow from them.
 * mostrar_hoja() reads a process into hoja_ and draws it; leer_montos() brings the typed cells
 * back into hoja_ before a save or a double-click. hoja_de_proceso_ records whose sheet is on
 * screen, and printing, saving and deleting are refused unless it matches the chosen process. A
 * double-click saves first, then opens the loan dialog and reads the sheet again.
 */
#include "loans/ui/frm_prestamos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/hoja_valores.h"
#include "definitions/valores_manuales.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "payroll/lista_personalizada.h"
#include "workers/regreso_vacaciones.h"

namespace {

// The sheet: row 1 the headings, a worker a row from row 2; column 1 the
// worker's id, column 2 his name, a concept a column from column 3.
constexpr int fila_primer_trabajador = 2;
constexpr int col_primer_concepto = 3;
// The custom list of loans (FrmPreNomPer's mode).
constexpr int lista_prestamos = 2;

}  // namespace

FrmPrestamos::FrmPrestamos(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmPrestamos"));
    setWindowTitle(QStringLiteral("Préstamos"));

    cmbProcesos = crear_combo(this, "cmbProcesos");
    cmbProcesos->setMinimumWidth(220);
    DTPDesde = crear_fecha(this, "DTPDesde");
    cmdPersonal = crear_boton(this, "cmdPersonal", QStringLiteral("Agregar Trabajador"));
    optHr = new QRadioButton(QStringLiteral("Hoja de Revisión"), this);
    optHr->setObjectName(QStringLiteral("optHr"));
    cmdEjecutar = crear_boton(this, "cmdEjecutar", QStringLiteral("Procesar"));
    fpPrestamo = new GridHoja(this);
    fpPrestamo->setObjectName(QStringLiteral("fpPrestamo"));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Proceso:"), this));
    filtros->addWidget(cmbProcesos);
    filtros->addWidget(new QLabel(QStringLiteral("Fecha:"), this));
    filtros->addWidget(DTPDesde);
    filtros->addWidget(cmdPersonal);
    filtros->addWidget(optHr);
    filtros->addWidget(cmdEjecutar);
    filtros->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(filtros);
    todo->addWidget(fpPrestamo, 1);

    connect(cmdPersonal, &QPushButton::clicked, this, &FrmPrestamos::agregar_trabajador);
    connect(cmdEjecutar, &QPushButton::clicked, this, &FrmPrestamos::procesar);
    // Qt counts model rows and columns from 0 and the sheet counts from 1, hence the added ones.
    connect(fpPrestamo, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });

    aplicar_estilo(this);
    mostrar_empresa(this);
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_prestamo, false);
    }
    // No process is chosen at opening, so the user has to pick one before "Ver" works. This comes
    // before the connection below, whose handler therefore does not run for it.
    cmbProcesos->setCurrentIndex(-1);
    // The sheet shown is always the chosen process's: another choice
    // empties it until "Ver".
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, [this] {
        // The comparison skips the clearing when no sheet is shown or when the choice comes back
        // to the same process.
        if (hoja_de_proceso_ > 0 && hoja_de_proceso_ != proceso())
            vaciar();
    });
    // Workers whose vacation has ended by today are listed as active.
    if (const auto r = actualizar_regreso_vacaciones(conexion(), QDate::currentDate(), 0); !r)
        mostrar_error(r.error());
    vaciar();
    registrar_auditoria(QStringLiteral("Entró al formulario Préstamos"), QString());
    DTPDesde->setDate(QDate::currentDate());
}

// Gives -1 with nothing selected; callers test <= 0.
int FrmPrestamos::proceso() const
{
    return cmbProcesos->currentIndex() < 0 ? -1 : cmbProcesos->currentData().toInt();
}

// Builds the tail of the audit texts from the current choices, for example " del proceso X de la
// nómina Personalizada de Fecha 05/03/2024". It reads the controls when called, so it must run
// while they still show what was acted on.
QString FrmPrestamos::de_lo_listado(const char* nomina) const
{
    return QStringLiteral(" del proceso ") + cmbProcesos->currentText() + QStringLiteral(" de la nómina ") +
           QString::fromUtf8(nomina) + QStringLiteral(" de Fecha ") +
           DTPDesde->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Resets the three things that have to agree: the cells, hoja_ and hoja_de_proceso_. The grid
// shows the change once sincronizar() has run.
void FrmPrestamos::vaciar()
{
    Hoja& h = fpPrestamo->hoja();
    h.poner_filas(0);
    h.poner_columnas(2);
    hoja_ = {};
    hoja_de_proceso_ = -1;
    fpPrestamo->sincronizar();
}

void FrmPrestamos::verReporte()
{
    if (proceso() <= 0) {
        mostrar_error(QStringLiteral("Elija en «Proceso:» el proceso de préstamos antes de «Ver»."));
        return;
    }
    (void)mostrar_hoja();
}

// Reads first and clears afterwards, so a failed read leaves the earlier sheet and its
// hoja_de_proceso_ as they were. After a good read the cells are rebuilt in the order of hoja_,
// and that order is what later ties a cell to its worker and concept.
bool FrmPrestamos::mostrar_hoja()
{
    const auto leida = leer_hoja_prestamos(conexion(), proceso());
    if (!leida) {
        mostrar_error(leida.error());
        return false;
    }
    vaciar();
    hoja_ = *leida;
    Hoja& h = fpPrestamo->hoja();
    // The two fixed columns come before the concepts: with 4 concepts this gives 3 - 1 + 4 = 6
    // columns, and 10 workers make 2 - 1 + 10 = 11 rows.
    const int columnas = col_primer_concepto - 1 + static_cast<int>(hoja_.columnas.size());
    h.poner_columnas(columnas);
    h.poner_filas(fila_primer_trabajador - 1 + static_cast<int>(hoja_.filas.size()));
    h.congelar(1, 0);
    h.celda(1, 1).texto(QStringLiteral("Código")).negrita();
    h.celda(2, 1).texto(QStringLiteral("Trabajador")).negrita();
    h.poner_ancho_columna(2, 260);
    // Amount columns are as wide as fifteen zeros in the sheet's font, whatever their title; long
    // titles wrap instead.
    const double ancho_monto = Hoja::ancho_texto(QStringLiteral("000000000000000"), h.fuente());
    for (size_t j = 0; j < hoja_.columnas.size(); ++j) {
        const int col = col_primer_concepto + static_cast<int>(j);
        h.celda(col, 1).texto(hoja_.columnas[j].titulo).negrita().ajustar().alinear(AlineacionH::Centro);
        h.poner_ancho_columna(col, ancho_monto);
    }
    // The height is worked out after the titles and the widths are set, since the wrapping of the
    // titles depends on both.
    h.poner_alto_fila(1, h.alto_necesario(1));
    for (size_t i = 0; i < hoja_.filas.size(); ++i) {
        const int fila = fila_primer_trabajador + static_cast<int>(i);
        const FilaPrestamos& f = hoja_.filas[i];
        h.celda(1, fila).texto(QString::number(f.id_trabajador));
        h.celda(2, fila).texto(f.nombre);
        for (size_t j = 0; j < f.montos.size(); ++j)
            poner_monto_manual(h, col_primer_concepto + static_cast<int>(j), fila, f.montos[j]);
    }
    // Ids, names and the heading row are locked; the amount cells from row 2 and column 3 on are
    // left out of both blocks.
    h.bloque(1, 1, 2, h.filas()).bloquear();
    h.bloque(1, 1, columnas, 1).bloquear();
    fpPrestamo->sincronizar();
    // Set last, because vaciar() above put it back to -1. From here on the sheet counts as the
    // chosen process's and can be printed, saved or deleted.
    hoja_de_proceso_ = proceso();
    // Recorded once the sheet is on screen.
    registrar_auditoria(QStringLiteral("Visualizó la Pre-Nómina préstamos") + de_lo_listado("Personalizado"),
                        QString());
    return true;
}

void FrmPrestamos::Imprimir()
{
    if (proceso() <= 0) {
        mostrar_error(QStringLiteral("Elija en «Proceso:» el proceso de préstamos y pulse «Ver» antes de «Imprimir»."));
        return;
    }
    // Catches a process chosen without "Ver": the sheet is then empty, and the message names the
    // process to show.
    if (hoja_de_proceso_ != proceso()) {
        mostrar_error(QStringLiteral("Pulse «Ver» para mostrar la pre-nómina de préstamos del proceso ") +
                      cmbProcesos->currentText() + QStringLiteral(" antes de «Imprimir»."));
        return;
    }
    mostrar_vista_previa(fpPrestamo->hoja(), window());
}

// Copies the amount cells back into hoja_ by position, the reverse of the drawing in
// mostrar_hoja(): the second concept of the first worker, montos[1] of filas[0], is read from
// column 4, row 2. Rows and columns must therefore stay in the order in which they were drawn.
void FrmPrestamos::leer_montos()
{
    const Hoja& h = fpPrestamo->hoja();
    for (size_t i = 0; i < hoja_.filas.size(); ++i)
        for (size_t j = 0; j < hoja_.filas[i].montos.size(); ++j)
            hoja_.filas[i].montos[j] = monto_de_celda(h, col_primer_concepto + static_cast<int>(j),
                                                      fila_primer_trabajador + static_cast<int>(i));
}

// True only when the amounts were stored. doble_clic() relies on this to avoid opening the loan
// dialog over unsaved amounts.
bool FrmPrestamos::guardar_hoja()
{
    if (!puede_escribir(this))
        return false;
    if (const QString falta = sin_hoja(QStringLiteral("guardar")); !falta.isEmpty()) {
        mostrar_error(falta);
        return false;
    }
    // Without this the save would send the amounts as last read, not as typed.
    leer_montos();
    const auto r = guardar_hoja_prestamos(
        conexion(), contexto_sesion(), proceso(), hoja_,
        QStringLiteral("Actualizó los valores de la Pre-Nómina préstamos") + de_lo_listado("Personalizada"));
    if (!r) {
        mostrar_error(r.error());
        return false;
    }
    mostrar_informacion(QStringLiteral("Datos Registrados"));
    return true;
}

void FrmPrestamos::guardar()
{
    (void)guardar_hoja();
}

// Deletes the manual values of exactly the workers listed in hoja_, for the chosen process. It
// needs the delete permission, not just the usual one for writing.
void FrmPrestamos::eliminar()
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
    for (const FilaPrestamos& f : hoja_.filas)
        ids.push_back(f.id_trabajador);
    if (const auto r = eliminar_valores_manuales(
            conexion(), contexto_sesion(), proceso(), ids,
            QStringLiteral("Eliminó la Pre-Nómina de préstamos") + de_lo_listado("Personalizada"));
        !r) {
        mostrar_error(fallo_sql(r.error()));
        return;
    }
    // The sheet keeps 2 - 1 = 1 row, the headings. With hoja_.filas emptied too, a further save or
    // delete is answered by sin_hoja() that there are no workers, while the sheet still belongs to
    // its process.
    fpPrestamo->hoja().poner_filas(fila_primer_trabajador - 1);
    hoja_.filas.clear();
    fpPrestamo->sincronizar();
    // The ending makes "1 trabajador" or "3 trabajadores". The last two values go in with one
    // arg() call, so a percent sign and digit in the process name is not taken for a placeholder.
    mostrar_informacion(QStringLiteral("Se eliminaron los valores de %1 trabajador%2 del proceso %3.")
                            .arg(ids.size())
                            .arg(ids.size() == 1 ? QString() : QStringLiteral("es"), cmbProcesos->currentText()));
}

// Empty when there is a sheet to act on, otherwise the text to show. The order matters: no process
// chosen, then a process not shown, then a sheet without workers, so that the message names the
// first step still to be done.
QString FrmPrestamos::sin_hoja(const QString& accion) const
{
    if (proceso() <= 0)
        return QStringLiteral("Elija en «Proceso:» el proceso de préstamos y pulse «Ver»: no hay valores que ") +
               accion + QLatin1Char('.');
    if (hoja_de_proceso_ != proceso())
        return QStringLiteral("Pulse «Ver» para mostrar la pre-nómina de préstamos del proceso ") +
               cmbProcesos->currentText() + QStringLiteral(": no hay valores que ") + accion + QLatin1Char('.');
    if (hoja_.filas.empty())
        return QStringLiteral("La hoja no tiene trabajadores: no hay valores que ") + accion +
               QStringLiteral(". Agréguelos a la lista de préstamos con «Agregar Trabajador».");
    return {};
}

void FrmPrestamos::agregar_trabajador()
{
    abrir_ventana(QStringLiteral("FrmPreNomPer"), Apertura::Modal, QString(), lista_de_modo(lista_prestamos));
    // The sheet shown takes the list as it is now.
    if (proceso() > 0)
        (void)mostrar_hoja();
}

// Turns the clicked cell into indexes of hoja_: column 4, row 3 is worker 1 and concept 1, counted
// from 0. A click on a heading, an id or a name gives a negative index, which is passed on to
// seleccion_prestamo as it is. The typed amounts are read first so that the loan takes the amount
// on screen.
void FrmPrestamos::doble_clic(int col, int fila)
{
    leer_montos();
    const auto s = seleccion_prestamo(conexion(), proceso(), DTPDesde->date(), hoja_, fila - fila_primer_trabajador,
                                      col - col_primer_concepto);
    if (!s) {
        mostrar_error(s.error());
        return;
    }
    // An empty selection ends quietly. The order of the test matters: the sheet is saved only when
    // there is a loan to grant, and a failed save stops the opening.
    if (!s->has_value() || !guardar_hoja())
        return;
    abrir_ventana(QStringLiteral("FrmPrestamo"), Apertura::Modal, QString(), **s);
    (void)mostrar_hoja();
}

// Opens the review sheet for a run of a single day: start and end are both the date chosen. The
// option and the process are checked first, each with a message saying what to do.
void FrmPrestamos::procesar()
{
    if (!optHr->isChecked()) {
        mostrar_error(
            QStringLiteral("Marque la opción «Hoja de Revisión» y pulse «Procesar»: «Procesar» muestra la hoja de "
                           "revisión de la pre-nómina de préstamos del proceso y la fecha elegidos."));
        return;
    }
    if (proceso() <= 0) {
        mostrar_error(
            QStringLiteral("Elija en «Proceso:» el proceso de préstamos cuya hoja de revisión quiere ver "
                           "y pulse «Procesar»."));
        return;
    }
    EntregaCorrida corrida;
    corrida.desde = DTPDesde->date();
    corrida.hasta = DTPDesde->date();
    corrida.id_proceso = proceso();
    registrar_auditoria(QStringLiteral("Visualizó la Pre-Nómina de préstamos") + de_lo_listado("Personalizada"),
                        QString());
    abrir_ventana(QStringLiteral("FrmHojaRevision"), Apertura::HijaSinContar, QString(), corrida);
}

// The parent is a QMdiSubWindow only inside the main window's area; shown elsewhere, the form
// keeps its size and the flag stays false. The flag is set before maximizing, so a later show
// event leaves alone the size the user has given the window.
void FrmPrestamos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Inside the main window it opens maximized, the first time.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !maximizada_) {
        maximizada_ = true;
        sub->showMaximized();
    }
}
