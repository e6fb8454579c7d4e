/*
 * Runs the pre-payroll of a single worker from a page of the worker's window: choose a process and
 * a period, calculate, look at the sheet, then delete the run or convert it into payroll. The
 * combos, the two dates and the worker set by cargar_parte are the input; corrida turns them into
 * the run that the button actions pass to the engine, the sheet and the conversion. The grid's
 * sheet is the output, and distribuir_pagos also reads its figures back from it. The chosen
 * process is shared with other windows through sesion().id_proceso_actual. cargar_parte has to
 * give a worker before the buttons have anyone to work on.
 */
#include "payroll/ui/pagina_prenomina_trabajador.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/cursor_espera.h"
#include "common/ui/fallos.h"
#include "common/ui/fechas_qt.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/frm_vmi.h"
#include "engine/soporte_prenomina.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "masters/catalogos.h"
#include "payroll/conversion_nomina.h"
#include "payroll/periodos_nomina.h"
#include "payroll/revision_prenomina.h"
#include "treasury/ui/movimiento_tesoreria.h"
#include "workers/ui/partes_trabajador.h"

namespace {

const QString titulo_pregunta_trabajador = QStringLiteral("Decisión");
const QString sin_proceso_elegido = QStringLiteral("Debe seleccionar un proceso de nómina");
// The two window names are used both to look the window up in the registry, which decides whether
// its button is enabled, and to open it, so each must match the name the window is registered
// under.
const QString ventana_valores_manuales = QStringLiteral("FrmVMI");
const QString ventana_plan_saldo = QStringLiteral("FrmDctoPrestamo");
// Shown by distribuir_pagos in two cases: the sheet has no positive amount, or no loan concept
// matches its text.
const QString sin_informacion = QStringLiteral("No hay información que procesar");

QComboBox* combo_pagina(QWidget* padre, const char* nombre, const QString& ayuda)
{
    QComboBox* c = crear_combo(padre, nombre);
    c->setToolTip(ayuda);
    return c;
}

}  // namespace

// The process list is filled and its selection cleared before the signals are connected, so
// elegir_proceso does not run while the page is being built and the session's current process
// stays as it was. Connecting earlier would change that.
PaginaPrenominaTrabajador::PaginaPrenominaTrabajador(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("PaginaPreNomina"));
    cmbProcesos = combo_pagina(this, "cmbProcesos", QStringLiteral("Seleccione el proceso de nómina a realizar"));
    cmbProCan = combo_pagina(this, "cmbProCan", QStringLiteral("Seleccione el periodo a procesar"));
    DTPFd = crear_fecha(this, "DTPFd");
    DtpFh = crear_fecha(this, "DtpFh");
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Pre-Nómina"),
                              QStringLiteral("Realiza los cálculos del proceso de nómina seleccionado"));
    cmdVM = crear_boton(this, "cmdVM", QStringLiteral("Valor Manual"),
                        QStringLiteral("Abre el formulario de valores manuales"));
    cmdVer =
        crear_boton(this, "cmdVer", QStringLiteral("Ver"), QStringLiteral("Visualiza una pre-nómina ya realizada"));
    cmdEli = crear_boton(this, "cmdEli", QStringLiteral("Eliminar"), QStringLiteral("Elimina la pre-nómina "));
    cmdNomina = crear_boton(this, "cmdNomina", QStringLiteral("Confirmar"),
                            QStringLiteral("Oficializa en nómina el proceso seleccionado"));
    Imprimir =
        crear_boton(this, "Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprime la pre-nómina realizada"));
    cmdDist = crear_boton(this, "cmdDist", QStringLiteral("Distribuir Pagos"));
    chkAportes = crear_casilla(this, "chkAportes", QStringLiteral("Ver Conceptos Especiales"));
    chkAportes->setToolTip(QStringLiteral("Muestra los conceptos especiales (Aportes)"));
    fpNomina = new GridHoja(this);
    fpNomina->setObjectName(QStringLiteral("fpNomina"));
    lblProcesando = new QLabel(QStringLiteral("Espere Procesando......."), this);
    lblProcesando->setObjectName(QStringLiteral("lblProcesando"));
    lblProcesando->hide();
    Barrad = new QStatusBar(this);
    Barrad->setObjectName(QStringLiteral("Barrad"));
    Barrad->setSizeGripEnabled(false);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Proceso:"), this), 0, 0);
    g->addWidget(cmbProcesos, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Calendario:"), this), 0, 2);
    g->addWidget(cmbProCan, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Desde:"), this), 1, 0);
    g->addWidget(DTPFd, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta:"), this), 1, 2);
    g->addWidget(DtpFh, 1, 3);
    g->addWidget(chkAportes, 2, 0, 1, 2);
    g->addWidget(lblProcesando, 2, 2, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmdProcesar, cmdVM, cmdVer, cmdEli, cmdNomina, Imprimir, cmdDist})
        botones->addWidget(b);
    botones->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(g);
    todo->addLayout(botones);
    todo->addWidget(fpNomina, 1);
    todo->addWidget(Barrad);

    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, sesion().filtro_procesos, false);
    }
    // Starts with no process chosen. An index of -1 is read as process 0 by the other methods, and
    // corrida then answers with an error the caller shows.
    cmbProcesos->setCurrentIndex(-1);
    // Shown for loan processes; on once the plan for a balance is there.
    cmdDist->setVisible(false);
    // A button whose window is not registered stays disabled, with a tooltip saying so, since its
    // action would have nothing to open.
    if (ventana_registrada(ventana_plan_saldo).isEmpty()) {
        cmdDist->setEnabled(false);
        cmdDist->setToolTip(ventana_no_disponible());
    }
    if (ventana_registrada(ventana_valores_manuales).isEmpty()) {
        cmdVM->setEnabled(false);
        cmdVM->setToolTip(ventana_no_disponible());
    }

    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, &PaginaPrenominaTrabajador::elegir_proceso);
    connect(cmbProCan, &QComboBox::currentIndexChanged, this, &PaginaPrenominaTrabajador::elegir_periodo);
    connect(cmdProcesar, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::procesar);
    connect(cmdVM, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::valor_manual);
    connect(cmdVer, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::verReporte);
    connect(cmdEli, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::eliminar);
    connect(cmdNomina, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::confirmar);
    connect(Imprimir, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::imprimir);
    connect(cmdDist, &QPushButton::clicked, this, &PaginaPrenominaTrabajador::distribuir_pagos);
}

void PaginaPrenominaTrabajador::cargar_parte(int id_trabajador)
{
    // Negative ids are brought to 0, so the member never holds one: -3 becomes 0, 25 stays 25.
    trabajador_ = std::max(0, id_trabajador);
    // Another worker's sheet does not stay on view.
    preparar_hoja(fpNomina->hoja(), 5, 8);
    fpNomina->sincronizar();
}

// Answers success without storing anything: this page keeps no data to be saved along with the
// worker's record. Its runs are written by the button actions, at the moment they are pressed.
Resultado<void> PaginaPrenominaTrabajador::guardar_satelite(Conexion&, int)
{
    return {};
}

// Also runs when the selection is cleared, with process 0. The period list is read for the current
// worker as well as the process, and the button for distributing payments follows the loan flag of
// the process just chosen.
void PaginaPrenominaTrabajador::elegir_proceso()
{
    // Both dates go back to today before the periods are loaded, so the dates of the former
    // process do not linger. Doing it after the load would overwrite dates that elegir_periodo had
    // set from a period selected meanwhile.
    DTPFd->setDate(QDate::currentDate());
    DtpFh->setDate(DTPFd->date());
    const int proceso = cmbProcesos->currentIndex() >= 0 ? cmbProcesos->currentData().toInt() : 0;
    ListaCombo periodos(cmbProCan);
    aviso_si_fallo(cargar_periodos(conexion(), proceso, periodos, periodos_abiertos, fuente_pre_nomina, trabajador_));
    sesion().id_proceso_actual = proceso;
    FlagsProceso flags;
    if (const auto leidos = cargar_flags_proceso(conexion(), proceso, flags); !leidos)
        mostrar_error(leidos.error());
    cmdDist->setVisible(flags.prestamo);
}

void PaginaPrenominaTrabajador::elegir_periodo()
{
    asignar_periodo(ListaCombo(cmbProCan), DTPFd, DtpFh);
}

// Builds the run afresh from the controls at each call, so a caller should keep the one it got for
// a whole operation. The text given is the message for a missing process, which differs between
// callers; the error is returned here, not shown.
Resultado<SeleccionPrenomina> PaginaPrenominaTrabajador::corrida(const QString& sin_proceso) const
{
    const int proceso = cmbProcesos->currentIndex() >= 0 ? cmbProcesos->currentData().toInt() : 0;
    return corrida_trabajador(conexion(), trabajador_, proceso, DTPFd->date(), DtpFh->date(), sin_proceso);
}

QString PaginaPrenominaTrabajador::descripcion(const SeleccionPrenomina& c) const
{
    return descripcion_corrida(cmbProcesos->currentText(),
                               valor_o_aviso(descripcion_tipo_empleado(conexion(), c.tipo_trabajador)), c.desde,
                               c.hasta);
}

// Equal dates pass, so a run of one day is accepted; only a start later than the end is refused,
// with the message shown here.
bool PaginaPrenominaTrabajador::fechas_en_orden()
{
    if (DTPFd->date() > DtpFh->date()) {
        mostrar_error(QStringLiteral("La fecha de inicio no puede ser mayor a la fecha final"));
        return false;
    }
    return true;
}

void PaginaPrenominaTrabajador::mostrar_procesando(bool si)
{
    lblProcesando->setVisible(si);
    // Lets the label be painted before the long work that follows blocks the event loop. User
    // input is excluded, so a second click cannot start another action in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The result has three states. No value means the user may not write or declined, so nothing was
// calculated; false means the engine ran but did not complete, by cancellation or failure; true
// means it completed. A completed run's message and a failure are shown here, while a cancellation
// stays silent, so callers need not report again.
std::optional<bool> PaginaPrenominaTrabajador::calcular(const SeleccionPrenomina& c, bool regreso_vacaciones)
{
    if (!puede_escribir(this))
        return std::nullopt;
    if (!preguntar(QStringLiteral("¿Confirma realizar la pre-nómina?")))
        return std::nullopt;
    mostrar_procesando(true);
    ResultadoPrenomina r;
    {
        // The wait cursor and the options live only in this block, so the cursor object is gone
        // before the result messages appear.
        CursorEspera espera;
        OpcionesPrenomina o;
        // The engine's question on a run that is there already.
        o.confirmar_recalculo = [](const QString& pregunta) {
            return preguntar_no(pregunta);
        };
        // Called by the engine as it advances. Events are processed so the status bar repaints,
        // again without user input, because the calculation is still in progress on the same
        // connection.
        o.avance = [this](const AvancePrenomina& a) {
            Barrad->showMessage(a.texto);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        };
        r = calcular_prenomina_trabajador(conexion(), c, regreso_vacaciones, o);
    }
    Barrad->clearMessage();
    mostrar_procesando(false);
    if (r.completada()) {
        if (!r.mensaje.isEmpty())
            mostrar_informacion(r.mensaje);
    } else if (!r.cancelada && !r.estado.error().mensaje().isEmpty()) {
        mostrar_error(r.estado.error());
    }
    return r.completada();
}

void PaginaPrenominaTrabajador::procesar()
{
    const auto c = corrida(sin_proceso_elegido);
    if (!c) {
        mostrar_error(c.error());
        return;
    }
    if (!fechas_en_orden())
        return;
    const std::optional<bool> completada = calcular(*c, true);
    // No value means nothing was calculated, so the sheet is left alone. An incomplete run goes on
    // to verReporte all the same, and the sheet then shows what is stored.
    if (!completada)
        return;
    // Only a run the engine completed is recorded as processed.
    if (*completada)
        registrar_auditoria(QStringLiteral("Procesó la Pre-Nómina ") + descripcion(*c), QString());
    verReporte();
}

// The run is taken before the modal window opens and the same one is calculated after it closes,
// whatever was done there; calcular still asks for confirmation.
void PaginaPrenominaTrabajador::valor_manual()
{
    const auto c = corrida(QStringLiteral("Debe especificar un proceso de nómina"));
    if (!c) {
        mostrar_error(c.error());
        return;
    }
    abrir_ventana(ventana_valores_manuales, Apertura::Modal, QString(), EntregaValorManual{trabajador_, c->id_proceso});
    // This tests whether the optional holds a value, not the bool inside it: a calculation that
    // failed still redraws the sheet, and only a refusal or a declined question skips it.
    if (calcular(*c, false))
        verReporte();
}

void PaginaPrenominaTrabajador::verReporte()
{
    if (!fechas_en_orden())
        return;
    const auto c = corrida(sin_proceso_elegido);
    if (!c) {
        mostrar_error(c.error());
        return;
    }
    registrar_auditoria(QStringLiteral("Imprimió la Pre-Nómina ") + descripcion(*c), QString());
    mostrar_procesando(true);
    hoja_revision_trabajador(*c);
    mostrar_procesando(false);
    // Locking comes after the sheet is written, and the grid is synchronized again because
    // hoja_revision_trabajador did so before the lock.
    bloquear_hoja(fpNomina->hoja());
    fpNomina->sincronizar();
}

// Rewrites the grid's sheet from the stored run. It works from the run it is given, not from the
// controls, so the callers that delete or convert redraw the run they acted on even if the lists
// have changed since. When the read fails, the sheet keeps its former content.
void PaginaPrenominaTrabajador::hoja_revision_trabajador(const SeleccionPrenomina& c)
{
    FiltroRevision f;
    f.corrida = c;
    f.id_trabajador = c.id_trabajador;
    f.orden = orden_nombre;
    f.aportes = chkAportes->isChecked();
    // A review that cannot be read is not drawn as one of zeros.
    const auto trabajadores = leer_revision(conexion(), f);
    if (!trabajadores) {
        mostrar_error(trabajadores.error());
        return;
    }
    escribir_revision(conexion(), contexto_sesion(), fpNomina->hoja(), f.corrida.desde, f.corrida.hasta, *trabajadores,
                      f.aportes, palette().color(backgroundRole()));
    fpNomina->sincronizar();
}

void PaginaPrenominaTrabajador::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    const auto c = corrida(sin_proceso_elegido);
    if (!c) {
        mostrar_error(c.error());
        return;
    }
    // The carriage returns split the question into lines: process "Quincenal" and type "Obreros"
    // give the question, then "Quincenal", then "Obreros?".
    if (avisos().pregunta_no(
            titulo_pregunta_trabajador,
            QStringLiteral("¿Desea Eliminar la Pre-Nómina \r") + cmbProcesos->currentText() + QLatin1Char('\r') +
                valor_o_aviso(descripcion_tipo_empleado(conexion(), c->tipo_trabajador)) + QLatin1Char('?'))) {
        if (const auto eliminada = eliminar_prenomina(conexion(), *c); eliminada)
            registrar_auditoria(QStringLiteral("Eliminó la Pre-Nómina ") + descripcion(*c), QString());
        else
            mostrar_error(eliminada.error());
    }
    // Redrawn after either answer, so the sheet shows the run as it is stored now: without its
    // lines once deleted, unchanged after a No or a failure.
    hoja_revision_trabajador(*c);
}

// The order matters: permission, then the checks that can refuse, then the questions, then the
// conversion. Nothing is converted until all of them have passed, and the user is not asked about
// a run that would be refused anyway.
void PaginaPrenominaTrabajador::confirmar()
{
    if (!puede_escribir(this))
        return;
    const auto c = corrida(sin_proceso_elegido);
    if (!c) {
        mostrar_error(c.error());
        return;
    }
    sesion().id_proceso_actual = c->id_proceso;
    // Two different outcomes are told apart: a failed result means the check could not be made,
    // while a successful one with text carries the reason for refusing. Only a successful empty
    // text lets the conversion go on.
    const auto rechazo = rechazo_conversion(conexion(), c->id_proceso);
    if (!rechazo) {
        mostrar_error(rechazo.error());
        return;
    }
    if (!rechazo->isEmpty()) {
        mostrar_error(*rechazo);
        return;
    }
    // His run without lines or with a negative net is refused before the
    // questions.
    if (const auto guardas = verificar_conversion(conexion(), *c); !guardas) {
        mostrar_rechazo_pago(guardas.error(), this);
        return;
    }
    // His lines of the run converted already are asked about, No by
    // default.
    const auto existente = nomina_existente(conexion(), *c);
    if (!existente) {
        mostrar_error(existente.error());
        return;
    }
    // With 0 existing lines this question is skipped and only the general confirmation below is
    // asked; with 4, both must be answered with a yes. The same count is passed on to the
    // conversion.
    if (existente->lineas > 0 && !preguntar_no(pregunta_nomina_existente(*existente)))
        return;
    if (!avisos().pregunta_no(titulo_pregunta_trabajador, QStringLiteral("¿Confirma procesar la Pre-Nómina?")))
        return;
    // The lambda limits the wait cursor to the conversion, so it has ended before any message is
    // shown.
    const auto r = [&] {
        CursorEspera espera;
        return convertir_en_nomina(conexion(), *c, sesion().empresa.empresa_gobierno != 0, existente->lineas);
    }();
    if (r) {
        registrar_auditoria(QStringLiteral("Convirtió  en Nómina la Pre-Nómina ") + descripcion(*c), QString());
        if (r->periodo_procesado) {
            // The period processed leaves the list; the dates stay.
            const QSignalBlocker quieto(cmbProCan);
            ListaCombo periodos(cmbProCan);
            aviso_si_fallo(cargar_periodos(conexion(), c->id_proceso, periodos, periodos_abiertos, fuente_pre_nomina,
                                           trabajador_));
        }
        avisos().mensaje(TipoAviso::Informacion, titulos_avisos().informacion, r->mensaje);
    } else {
        mostrar_rechazo_pago(r.error(), this);
    }
    hoja_revision_trabajador(*c);
}

// Takes its figures from the sheet on view, not from the database, so the sheet has to be showing
// the run first; an empty one is refused. After the plan window closes it goes on to confirmar,
// which makes its own checks and questions.
void PaginaPrenominaTrabajador::distribuir_pagos()
{
    if (!puede_escribir(this))
        return;
    // The amount is the sheet's last total; the loan concept, the last
    // concept line's description.
    const Hoja& h = fpNomina->hoja();
    const int ultima = h.filas();
    const auto monto = ultima > 0 ? Decimal::de_valor_sql(h.valor(6, ultima), 2) : std::nullopt;
    if (!monto || *monto <= Decimal()) {
        mostrar_error(sin_informacion);
        return;
    }
    QString concepto;
    // Walks up from the last row to the first text in column 3. With 12 rows, blanks in 12 and 11
    // and "Préstamo" in 10, it stops with "Préstamo"; if the whole column is blank, the text stays
    // empty and the search below decides.
    for (int fila = ultima; fila >= 1 && concepto.isEmpty(); --fila)
        concepto = h.texto(3, fila).trimmed();
    const int proceso = cmbProcesos->currentIndex() >= 0 ? cmbProcesos->currentData().toInt() : 0;
    const auto id_prestamo = buscar_concepto_prestamo(conexion(), proceso, concepto);
    if (!id_prestamo) {
        mostrar_error(sin_informacion);
        return;
    }
    sesion().id_proceso_actual = proceso;
    abrir_ventana(ventana_plan_saldo, Apertura::Modal, QString(),
                  EntregaSaldoPrestamo{trabajador_, *monto, *id_prestamo});
    confirmar();
}

void PaginaPrenominaTrabajador::imprimir()
{
    mostrar_vista_previa(fpNomina->hoja(), this);
}

// Registers a factory rather than a page: a page is created when the function is called with a
// worker window. Its parent is that window's tab widget, which therefore deletes it.
void registrar_pagina_prenomina()
{
    registrar_parte_trabajador(QStringLiteral("PreNómina"), [](FrmTrab* ventana) {
        auto* pagina = new PaginaPrenominaTrabajador(ventana->SSTab1);
        ventana->agregar_parte(pagina, pagina, QStringLiteral("PreNómina"));
    });
}
