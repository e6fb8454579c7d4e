/*
 * Shows one worker's vacation periods in a list and lets the user add or delete them. A click on a
 * row runs elegir, which fills the day boxes with proposed figures and then has calcular_fechas
 * work out the end date, the return date and the rest-day counts. agregar stores the dates shown
 * at that moment and the salary, but not the day figures or the counts. After a successful insert
 * or delete the list is rebuilt from the database. The week type in tipo_semana_ is read once, in
 * the constructor, and goes into each date calculation.
 */
#include "annual/ui/frm_vacaciones.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annual/vacaciones_trabajador.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "engine/calendario.h"
#include "hoja/impresion.h"

namespace {

// Data role on column 0 that carries a period's start date as a QDate. The "(Nueva)" row has no
// value under it, which is how elegir and eliminar tell it from a stored period.
constexpr int rol_inicio = Qt::UserRole;

// An invalid date gives an empty cell.
QString texto_fecha(const QDate& d)
{
    return d.isValid() ? fecha_visible(d) : QString();
}

}  // namespace

FrmVacaciones::FrmVacaciones(int id_trabajador, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      id_trabajador_(id_trabajador)
{
    setObjectName(QStringLiteral("FrmVacaciones"));
    setWindowTitle(QStringLiteral("Vacaciones"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Fin"),
                            QStringLiteral("Fecha Regreso"), QStringLiteral("Periodo Disfrute")});
    Lista->setMinimumWidth(420);

    auto* dias = new QGroupBox(this);
    txtDiasLey = crear_caja_numero(dias, "txtDiasLey", QString());
    txtBonoLey = crear_caja_numero(dias, "txtBonoLey", QString());
    // The read-only boxes (this one, txtDBonoLey and txtCont2) are filled by elegir for
    // information; calcular_fechas does not read them, so they have no effect on the dates.
    txtBonoLey->setReadOnly(true);
    txtDiaAdic = crear_caja_numero(dias, "txtDiaAdic", QString());
    txtDBonoLey = crear_caja_numero(dias, "txtDBonoLey", QString());
    txtDBonoLey->setReadOnly(true);
    txtCont1 = crear_caja_numero(dias, "txtCont1", QString());
    txtCont2 = crear_caja_numero(dias, "txtCont2", QString());
    txtCont2->setReadOnly(true);
    txtSueldo = crear_caja_numero(dias, "txtSueldo", QString());
    DTPInicio = crear_fecha(dias, "DTPInicio");
    DTPFin = crear_fecha(dias, "DTPFin");
    DTPRegreso = crear_fecha(dias, "DTPRegreso");
    txtSabados = crear_caja_numero(dias, "txtSabados", QString());
    txtDomingos = crear_caja_numero(dias, "txtDomingos", QString());
    txtFeriados = crear_caja_numero(dias, "txtFeriados", QString());
    auto* izquierda = new QFormLayout;
    izquierda->addRow(QStringLiteral("Por Ley:"), txtDiasLey);
    izquierda->addRow(QStringLiteral("Bono por Ley:"), txtBonoLey);
    izquierda->addRow(QStringLiteral("Día Adicional:"), txtDiaAdic);
    izquierda->addRow(QStringLiteral("Bono Adicional:"), txtDBonoLey);
    izquierda->addRow(QStringLiteral("Contrato Colectivo 1:"), txtCont1);
    izquierda->addRow(QStringLiteral("Contrato Colectivo 2:"), txtCont2);
    izquierda->addRow(QStringLiteral("Sueldo:"), txtSueldo);
    auto* derecha = new QFormLayout;
    derecha->addRow(QStringLiteral("Inicio:"), DTPInicio);
    derecha->addRow(QStringLiteral("Finalización:"), DTPFin);
    derecha->addRow(QStringLiteral("Regreso:"), DTPRegreso);
    derecha->addRow(QStringLiteral("Sábados:"), txtSabados);
    derecha->addRow(QStringLiteral("Domingos:"), txtDomingos);
    derecha->addRow(QStringLiteral("Feriados:"), txtFeriados);
    auto* columnas = new QHBoxLayout(dias);
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);

    cmdAdd =
        crear_boton(this, "cmdAdd", QStringLiteral("Agregar"), QStringLiteral("Agrega vacaciones sin ser procesadas"));
    cmdVac = crear_boton(this, "cmdVac", QStringLiteral("Feriados"),
                         QStringLiteral("Muestra el formulario de días feriados"));

    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addWidget(Lista, 1);
    todo->addWidget(dias);
    todo->addLayout(fila_botones({cmdAdd, cmdVac}));

    // itemClicked reports mouse clicks only. Making a row current from code, as cargar_vacaciones
    // does, proposes nothing and leaves the day boxes alone.
    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { elegir(item); });
    // The key presses go to the list while it has the focus, so the dialog must watch them there
    // to catch Delete.
    Lista->installEventFilter(this);
    // Both signals are needed: dateChanged covers a new date, while editingFinished also fires
    // when the date stayed the same, so leaving the box recalculates after a day figure was
    // edited. The calculation writes to DTPFin and DTPRegreso, which are not connected to it, so
    // it does not call itself again.
    connect(DTPInicio, &QDateEdit::dateChanged, this, &FrmVacaciones::calcular_fechas);
    connect(DTPInicio, &QDateEdit::editingFinished, this, &FrmVacaciones::calcular_fechas);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmVacaciones::agregar);
    connect(cmdVac, &QPushButton::clicked, this, [] { abrir_ventana(QStringLiteral("FrmDiasF"), Apertura::Modal); });

    aplicar_estilo(this);
    asignar_imagenes(Lista);
    limpiar_controles(this);
    mostrar_empresa(this);
    cargar_vacaciones();
    // Must be read before the start date is set below, since a change of that date runs
    // calcular_fechas, which passes tipo_semana_ on. If the read fails, the member keeps its
    // initial 0.
    const auto tipo = dias_turno(conexion(), id_trabajador_);
    if (tipo)
        tipo_semana_ = *tipo;
    else
        mostrar_error(tipo.error());
    DTPInicio->setDate(QDate::currentDate());
}

void FrmVacaciones::cargar_vacaciones()
{
    // "(Nueva)" is added and made current before the query, so it is there even if the query
    // fails. After a deletion the selection also returns to it, so a second Delete cannot hit the
    // neighbouring period.
    Lista->clear();
    auto* nueva = new QTreeWidgetItem(Lista, {QStringLiteral("(Nueva)")});
    Lista->setCurrentItem(nueva);
    const auto periodos = periodos_vacaciones(conexion(), id_trabajador_);
    if (!periodos) {
        mostrar_error(periodos.error());
        return;
    }
    const QIcon icono = imagenes_lista().value(0);
    for (const PeriodoVacaciones& p : *periodos) {
        auto* item =
            new QTreeWidgetItem(Lista, {texto_fecha(p.inicio), texto_fecha(p.fin), texto_fecha(p.regreso), p.periodo});
        // The real date is kept next to its formatted text, so that deleting does not depend on
        // parsing what the cell shows.
        item->setData(0, rol_inicio, p.inicio);
        item->setIcon(0, icono);
        // Periods not yet confirmed are drawn in a different colour; the foreground belongs to a
        // single cell, hence the loop over the columns.
        if (!p.confirmado) {
            for (int col = 0; col < Lista->columnCount(); ++col)
                item->setForeground(col, color_luz_3d());
        }
    }
}

void FrmVacaciones::elegir(QTreeWidgetItem* item)
{
    // A missing role value converts to an invalid date, which marks the "(Nueva)" row. A null item
    // does not count as new.
    const bool nueva = item && !item->data(0, rol_inicio).toDate().isValid();
    const PropuestaVacaciones p = proponer_vacaciones(conexion(), id_trabajador_, nueva);
    // Pairs each box with its company figure. A figure that is absent leaves its box untouched,
    // and for a stored period all four are absent because proponer_vacaciones reads them only for
    // a new one.
    const std::pair<QLineEdit*, const std::optional<Decimal>*> empresa[] = {
        {txtDiasLey, &p.dias_ley}, {txtBonoLey, &p.bono_ley}, {txtCont1, &p.contrato_1}, {txtCont2, &p.contrato_2}};
    for (const auto& [caja, valor] : empresa) {
        if (*valor)
            caja->setText(numero_en_caja(**valor));
    }
    // Both boxes get the number of periods already recorded for the worker: with 3 rows stored,
    // each shows 3.
    txtDiaAdic->setText(QString::number(p.adicionales));
    txtDBonoLey->setText(QString::number(p.adicionales));
    // The dates are recomputed from DTPInicio with the figures just set; the dates of the clicked
    // period are not copied into the date boxes.
    calcular_fechas();
}

void FrmVacaciones::calcular_fechas()
{
    // Days that do not read count no dates: the box is named instead.
    const auto ley = dias_escritos(QStringLiteral("Por Ley"), txtDiasLey->text());
    const auto adicionales = dias_escritos(QStringLiteral("Día Adicional"), txtDiaAdic->text());
    const auto contrato = dias_escritos(QStringLiteral("Contrato Colectivo 1"), txtCont1->text());
    // Checks the three results in the order of the form and reports the first that failed.
    // Returning here leaves the previous dates and counts on screen.
    for (const auto* leido : {&ley, &adicionales, &contrato}) {
        if (!*leido) {
            mostrar_error(leido->error());
            return;
        }
    }
    DiasVacaciones d;
    d.ley = *ley;
    d.adicionales = *adicionales;
    d.contrato = *contrato;
    const auto f = calcular_fechas_vacaciones(conexion(), DTPInicio->date(), d, tipo_semana_);
    if (!f) {
        mostrar_error(f.error());
        return;
    }
    // Reached only with a complete result, so the five boxes change together.
    DTPFin->setDate(f->fin);
    DTPRegreso->setDate(f->regreso);
    txtSabados->setText(QString::number(f->sabados));
    txtDomingos->setText(QString::number(f->domingos));
    txtFeriados->setText(QString::number(f->feriados));
}

void FrmVacaciones::agregar()
{
    if (!puede_escribir(this))
        return;
    // The end and return dates are taken as they stand, including any change made by hand; nothing
    // is recalculated here. The selected row plays no part, because this is an insert in every
    // case.
    NuevasVacaciones v;
    v.id_trabajador = id_trabajador_;
    v.inicio = DTPInicio->date();
    v.fin = DTPFin->date();
    v.regreso = DTPRegreso->date();
    const auto sueldo = sueldo_escrito(txtSueldo->text());
    if (!sueldo) {
        mostrar_error(sueldo.error());
        return;
    }
    v.sueldo = *sueldo;
    const auto r = registrar_vacaciones(conexion(), v);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    cargar_vacaciones();
}

void FrmVacaciones::eliminar()
{
    // Deleting needs its own permission, and it is tested before the question so that a user
    // without it is not asked.
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!avisos().pregunta_no(QStringLiteral("Decisión"), QStringLiteral("¿Desea Eliminar las vacaciones?")))
        return;
    const QTreeWidgetItem* item = Lista->currentItem();
    // With no current row, or with "(Nueva)", the date is invalid and eliminar_vacaciones refuses
    // it with a message, so no separate check is made here.
    const auto r = eliminar_vacaciones(conexion(), id_trabajador_, item ? item->data(0, rol_inicio).toDate() : QDate());
    if (!r) {
        // A rule's refusal is already worded for the user and is shown as it is; other failures go
        // through fallo_sql first.
        mostrar_error(r.error().es_regla() ? r.error() : fallo_sql(r.error()));
        return;
    }
    cargar_vacaciones();
}

bool FrmVacaciones::eventFilter(QObject* objeto, QEvent* evento)
{
    // The type test must come before the cast, since the event is a QKeyEvent only for key events.
    // Returning true after eliminar stops the list from handling the key as well; other events
    // follow the normal path.
    if (objeto == Lista && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
