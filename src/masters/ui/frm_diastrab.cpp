/*
 * An attendance sheet for one payroll type and one date: the list shows the workers with their
 * saved day, if any, and a row of controls edits one of them. Picking a worker loads the saved
 * day, or else proposes the timetable of the shift. A new shift or time counts the hours again,
 * and agregar() stores the row and lists anew. The hidden code box says whose row it is, and
 * feriado_ keeps the holiday answer for the current date. Writes by the program block signals, so
 * that showing stored hours does not recount them.
 */
#include "masters/ui/frm_diastrab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/catalogos.h"
#include "masters/dias_trabajados.h"
#include "masters/feriados.h"
#include "masters/turnos.h"
#include "common/formato.h"

namespace {

// What a list row keeps beside its texts.
constexpr int rol_trabajador = Qt::UserRole;
// The ids are kept beside the shift texts because the combos are set by id, not by description.
constexpr int rol_turno_a = Qt::UserRole + 1;
constexpr int rol_turno = Qt::UserRole + 2;  // 0: no saved day
// Times are kept as QTime next to their text, so the row can be loaded without parsing.
constexpr int rol_entrada = Qt::UserRole + 3;
constexpr int rol_salida = Qt::UserRole + 4;
// This value has no column of its own. The role carries it from the saved day to the hidden txtHf,
// so that saving again does not lose it.
constexpr int rol_hf = Qt::UserRole + 5;

// Columns of the list.
enum Columna {
    // The order must match the labels given to setHeaderLabels(); a column added in just one of
    // the two puts texts under the wrong title. The first column also carries the roles above.
    col_trabajador,
    col_cargo,
    col_turno_a,
    col_turno,
    col_entrada,
    col_salida,
    col_ht,
    col_ed,
    col_bn,
    col_en,
    col_em,
    col_reposo,
    col_inasistente,
    col_descanso,
};

const QString formato_hora = QStringLiteral("HH:mm");

QLineEdit* caja(QWidget* padre, const char* nombre)
{
    auto* c = new QLineEdit(QStringLiteral("0"), padre);
    c->setObjectName(QLatin1String(nombre));
    c->setMaximumWidth(48);
    return c;
}

QTimeEdit* hora(QWidget* padre, const char* nombre)
{
    auto* h = new QTimeEdit(QTime(0, 0), padre);
    h->setObjectName(QLatin1String(nombre));
    h->setDisplayFormat(formato_hora);
    return h;
}

// Gives 0 when nothing is chosen, so that the methods which look up a timetable can test for an id
// above 0.
int id_elegido(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

}  // namespace

FrmDiastrab::FrmDiastrab(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmDiastrab"));
    setWindowTitle(QStringLiteral("Días Trabajados"));

    cmbNomina = new QComboBox(this);
    cmbNomina->setObjectName(QStringLiteral("cmbNomina"));
    cmbNomina->setMinimumWidth(200);
    dtpDia = crear_fecha(this, "dtpDia");
    cmdAnt = crear_boton(this, "cmdAnt", QStringLiteral("<"));
    cmdSig = crear_boton(this, "cmdSig", QStringLiteral(">"));
    lblDiaSemana = new QLabel(this);
    lblDiaSemana->setObjectName(QStringLiteral("lblDiaSemana"));
    lblFeriado = new QLabel(this);
    lblFeriado->setObjectName(QStringLiteral("lblFeriado"));

    txtdescripcion = new QLineEdit(this);
    txtdescripcion->setObjectName(QStringLiteral("txtdescripcion"));
    txtdescripcion->setEnabled(false);
    txtCargo = new QLineEdit(this);
    txtCargo->setObjectName(QStringLiteral("txtCargo"));
    txtCargo->setEnabled(false);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    // Holds the id of the worker in the edit row. Empty means that nobody is picked, and agregar()
    // then refuses to save.
    txtCodigo->setVisible(false);
    cmbturnoa = new QComboBox(this);
    cmbturnoa->setObjectName(QStringLiteral("cmbturnoa"));
    cmbTurno = new QComboBox(this);
    cmbTurno->setObjectName(QStringLiteral("cmbTurno"));
    HEntm = hora(this, "HEntm");
    HSalT = hora(this, "HSalT");
    txtH = caja(this, "txtH");
    txtEd = caja(this, "txtEd");
    txtBn = caja(this, "txtBn");
    txtEn = caja(this, "txtEn");
    txtEm = caja(this, "txtEm");
    txtHf = caja(this, "txtHf");
    // Hidden, yet it takes part like the other boxes: it is calculated, loaded from a saved day
    // and stored.
    txtHf->setVisible(false);
    chkReposo = new QCheckBox(QStringLiteral("Reposo"), this);
    chkReposo->setObjectName(QStringLiteral("chkReposo"));
    ChkIna = new QCheckBox(QStringLiteral("Inasistente"), this);
    ChkIna->setObjectName(QStringLiteral("ChkIna"));
    chkDescanso = new QCheckBox(QStringLiteral("Descanso"), this);
    chkDescanso->setObjectName(QStringLiteral("chkDescanso"));
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("+"));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Trabajador"), QStringLiteral("Cargo"), QStringLiteral("Turno A"),
                            QStringLiteral("Turno"), QStringLiteral("Entrada"), QStringLiteral("Salida"),
                            QStringLiteral("HT"), QStringLiteral("ED"), QStringLiteral("BN"), QStringLiteral("EN"),
                            QStringLiteral("EM"), QStringLiteral("Reposo"), QStringLiteral("Inasistente"),
                            QStringLiteral("Descanso")});

    // The day line.
    auto* linea_dia = new QHBoxLayout;
    linea_dia->addWidget(new QLabel(QStringLiteral("Nómina:"), this));
    linea_dia->addWidget(cmbNomina);
    linea_dia->addSpacing(12);
    linea_dia->addWidget(new QLabel(QStringLiteral("Día:"), this));
    linea_dia->addWidget(cmdAnt);
    linea_dia->addWidget(dtpDia);
    linea_dia->addWidget(cmdSig);
    linea_dia->addWidget(lblDiaSemana);
    linea_dia->addWidget(lblFeriado);
    linea_dia->addStretch();

    // The edit row, in the order of the list's columns.
    auto* edicion = new QGridLayout;
    // The two captions of grid row 0 each span two columns: 2 and 3 above the shifts "A" and "D",
    // 4 and 5 above the times.
    edicion->addWidget(new QLabel(QStringLiteral("TURNO"), this), 0, 2, 1, 2, Qt::AlignCenter);
    edicion->addWidget(new QLabel(QStringLiteral("HORARIO DE"), this), 0, 4, 1, 2, Qt::AlignCenter);
    const QStringList titulos = {QStringLiteral("Trabajador"), QStringLiteral("Cargo"),   QStringLiteral("A"),
                                 QStringLiteral("D"),          QStringLiteral("ENTRADA"), QStringLiteral("SALIDA"),
                                 QStringLiteral("HT"),         QStringLiteral("ED"),      QStringLiteral("BN"),
                                 QStringLiteral("EN"),         QStringLiteral("EM")};
    // There are 11 titles for 15 controls. The last four, three check boxes and the button, carry
    // their own text and need none.
    for (int i = 0; i < titulos.size(); ++i)
        edicion->addWidget(new QLabel(titulos.at(i), this), 1, i, Qt::AlignCenter);
    const QList<QWidget*> controles = {txtdescripcion, txtCargo,  cmbturnoa, cmbTurno,    HEntm,
                                       HSalT,          txtH,      txtEd,     txtBn,       txtEn,
                                       txtEm,          chkReposo, ChkIna,    chkDescanso, cmdAgregar};
    // The position in the list is the grid column, so a control put in the middle moves those
    // after it and needs its title in the same place.
    for (int i = 0; i < controles.size(); ++i)
        edicion->addWidget(controles.at(i), 2, i);

    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(linea_dia);
    todo->addLayout(edicion);
    todo->addWidget(Lista, 1);
    resize(1100, 560);

    // The edit row is cleared first, since its worker belongs to the list about to be replaced.
    // Otherwise he could still be saved after the change.
    connect(cmbNomina, &QComboBox::currentIndexChanged, this, [this] {
        limpiar_dia();
        cargar_lista_dias();
    });
    connect(dtpDia, &QDateEdit::dateChanged, this, &FrmDiastrab::cambiar_dia);
    // Just moves the date; dateChanged then runs cambiar_dia(), the same path as a date typed by
    // hand. Month and year ends are handled by addDays(): one day before 1 January is 31 December.
    connect(cmdAnt, &QPushButton::clicked, this, [this] { dtpDia->setDate(dtpDia->date().addDays(-1)); });
    connect(cmdSig, &QPushButton::clicked, this, [this] { dtpDia->setDate(dtpDia->date().addDays(1)); });
    // Covers moves with the keyboard as well as the mouse. The click below is connected too
    // because clicking the row that is already current changes nothing here, yet should load it
    // again. On a click to another row both run, and the second repeats the same loading.
    connect(Lista, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { mostrar_dia_trabajador(item); });
    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { mostrar_dia_trabajador(item); });
    // activated comes from the user's choice and not from setCurrentIndex(), so loading a worker
    // does not put the timetable over his saved times.
    connect(cmbTurno, &QComboBox::activated, this, &FrmDiastrab::cargar_horario_turno_dia);
    connect(HEntm, &QTimeEdit::timeChanged, this, &FrmDiastrab::calcular_horas_dia);
    connect(HSalT, &QTimeEdit::timeChanged, this, &FrmDiastrab::calcular_horas_dia);
    connect(cmdAgregar, &QPushButton::clicked, this, &FrmDiastrab::agregar);

    aplicar_estilo(this);
    mostrar_empresa(this);
    {
        // The connection above is already in place, and filling the combo would start listings.
        // The braces end the block right after, so the user's first choice is heard.
        const QSignalBlocker bloqueo(cmbNomina);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, false);
        // No payroll type is chosen at the start, and cargar_lista_dias() returns at once until
        // there is one.
        cmbNomina->setCurrentIndex(-1);
    }
    cargar_combos_turno();
    // Called directly because the date was set before dateChanged was connected. It gives feriado_
    // its first answer.
    etiquetas_dia();
}

// The one place where feriado_ is set. It must run after a change of date and before hours are
// counted or a day is saved, or these would use the answer for another day.
void FrmDiastrab::etiquetas_dia()
{
    const QDate dia = dtpDia->date();
    // The whole result is kept, not just the flag, so that "not a holiday" and "could not be read"
    // stay apart. In the second case the label is empty, the hours are not counted and agregar()
    // refuses to save.
    feriado_ = es_feriado(conexion(), dia);
    if (!feriado_)
        mostrar_error(feriado_.error());
    lblFeriado->setText(feriado_.valor_o(false) ? QStringLiteral("F") : QString());
    lblDiaSemana->setText(nombre_dia(dia));
}

void FrmDiastrab::cargar_combos_turno()
{
    const auto turnos = listar_turnos(conexion());
    if (!turnos) {
        avisos().mensaje(TipoAviso::Critico, titulos_avisos().advertencia, turnos.error().mensaje());
        return;
    }
    // Both combos get the same shifts with the id as item data, which is what elegir_turno()
    // searches for.
    for (QComboBox* combo : {cmbturnoa, cmbTurno}) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        for (const Turno& t : *turnos)
            combo->addItem(t.descripcion, t.id);
        combo->setCurrentIndex(-1);
    }
}

// Selects by id without telling anyone. An id of 0, or one that is not in the combo, leaves it
// with no selection, as findData() gives -1 when it finds nothing.
void FrmDiastrab::elegir_turno(QComboBox* combo, int id_turno)
{
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(id_turno > 0 ? combo->findData(id_turno) : -1);
}

void FrmDiastrab::poner_horas(const QTime& entrada, const QTime& salida)
{
    // Both editors are blocked before either is set. Otherwise the first setTime() would count
    // hours from the new entry and the old exit, and a saved day would lose its stored counts.
    const QSignalBlocker b1(HEntm);
    const QSignalBlocker b2(HSalT);
    // An invalid time is shown as 00:00, since QTimeEdit needs a valid one.
    HEntm->setTime(entrada.isValid() ? entrada : QTime(0, 0));
    HSalT->setTime(salida.isValid() ? salida : QTime(0, 0));
}

// The order matters: the holiday answer must be that of the new date before the last step counts
// hours with it. The row is cleared because its worker's data belong to the old date. The shift
// stays chosen, so the last step can propose its timetable for the new day of the week.
void FrmDiastrab::cambiar_dia()
{
    etiquetas_dia();
    limpiar_dia();
    cargar_lista_dias();
    cargar_horario_turno_dia();
}

void FrmDiastrab::cargar_lista_dias()
{
    if (cmbNomina->currentIndex() < 0)
        return;
    const auto filas = listar_dias_trabajados(conexion(), cmbNomina->currentData().toInt(), dtpDia->date());
    if (!filas)
        return;
    // clear() can change the current item, and the signal would load a row while the list is being
    // rebuilt.
    const QSignalBlocker bloqueo(Lista);
    Lista->clear();
    for (const FilaDiaTrabajado& f : *filas) {
        auto* item = new QTreeWidgetItem(Lista);
        item->setText(col_trabajador, f.nombre);
        item->setText(col_cargo, f.cargo);
        item->setText(col_turno_a, f.turno_a);
        item->setData(col_trabajador, rol_trabajador, f.id_trabajador);
        item->setData(col_trabajador, rol_turno_a, f.id_turno_a);
        // Set to 0 first and replaced below when there is a saved day; mostrar_dia_trabajador()
        // takes 0 as the sign to propose the shift's timetable.
        item->setData(col_trabajador, rol_turno, 0);
        if (!f.dia)
            continue;
        const DiaGuardado& g = *f.dia;
        item->setData(col_trabajador, rol_turno, g.id_turno);
        item->setData(col_trabajador, rol_entrada, g.entrada);
        item->setData(col_trabajador, rol_salida, g.salida);
        // Kept as text, because it goes back into txtHf as it is.
        item->setData(col_trabajador, rol_hf, texto_horas(g.hf));
        item->setText(col_turno, g.turno);
        item->setText(col_entrada, g.entrada.toString(formato_hora));
        item->setText(col_salida, g.salida.toString(formato_hora));
        item->setText(col_ht, texto_horas(g.th));
        item->setText(col_ed, texto_horas(g.ed));
        item->setText(col_bn, texto_horas(g.bn));
        item->setText(col_en, texto_horas(g.en));
        item->setText(col_em, texto_horas(g.em));
        // The three flags are stored as si_no() texts, and mostrar_dia_trabajador() compares them
        // with "Si". A change of wording has to be made in both places.
        item->setText(col_reposo, si_no(g.reposo));
        item->setText(col_inasistente, si_no(g.inasistente));
        item->setText(col_descanso, si_no(g.descanso));
    }
}

// Fills the edit row from the list row alone. Without a saved day it zeroes the row and lets the
// shift's timetable propose times and hours; with one it copies the stored values and counts
// nothing.
void FrmDiastrab::mostrar_dia_trabajador(QTreeWidgetItem* item)
{
    if (!item)
        return;
    txtdescripcion->setText(item->text(col_trabajador));
    txtCargo->setText(item->text(col_cargo));
    // From here on agregar() saves for this worker.
    txtCodigo->setText(QString::number(item->data(col_trabajador, rol_trabajador).toInt()));
    const int id_turno_a = item->data(col_trabajador, rol_turno_a).toInt();
    const int id_turno = item->data(col_trabajador, rol_turno).toInt();
    elegir_turno(cmbturnoa, id_turno_a);
    if (id_turno == 0) {
        // No saved day: his shift's timetable for the day, nothing of the
        // worker shown before.
        if (cmbTurno->findData(id_turno_a) >= 0)
            elegir_turno(cmbTurno, id_turno_a);
        // Zeroed before the timetable is asked for, since that step can return without touching
        // the boxes. The previous worker's hours would then remain and be saved for this one.
        poner_horas(QTime(0, 0), QTime(0, 0));
        for (QLineEdit* c : {txtH, txtEd, txtBn, txtEn, txtEm, txtHf})
            c->setText(QStringLiteral("0"));
        for (QCheckBox* c : {chkReposo, ChkIna, chkDescanso})
            c->setChecked(false);
        // poner_horas() is silent, so the count has to come from this call.
        cargar_horario_turno_dia();
        return;
    }
    // The saved day as it was stored, counts included.
    elegir_turno(cmbTurno, id_turno);
    // Because this write is silent, the counts copied below stay as stored even if they had been
    // corrected by hand.
    poner_horas(item->data(col_trabajador, rol_entrada).toTime(), item->data(col_trabajador, rol_salida).toTime());
    txtH->setText(item->text(col_ht));
    txtEd->setText(item->text(col_ed));
    txtBn->setText(item->text(col_bn));
    txtEn->setText(item->text(col_en));
    txtEm->setText(item->text(col_em));
    txtHf->setText(item->data(col_trabajador, rol_hf).toString());
    chkReposo->setChecked(item->text(col_reposo) == QLatin1String("Si"));
    ChkIna->setChecked(item->text(col_inasistente) == QLatin1String("Si"));
    chkDescanso->setChecked(item->text(col_descanso) == QLatin1String("Si"));
}

// Empties the worker and his hours but leaves both shift combos alone; cambiar_dia() relies on
// that. Until a worker is picked again, agregar() refuses to save.
void FrmDiastrab::limpiar_dia()
{
    txtCodigo->clear();
    txtdescripcion->clear();
    txtCargo->clear();
    poner_horas(QTime(0, 0), QTime(0, 0));
    for (QLineEdit* c : {txtH, txtEd, txtBn, txtEn, txtEm, txtHf})
        c->setText(QStringLiteral("0"));
    for (QCheckBox* c : {chkReposo, ChkIna, chkDescanso})
        c->setChecked(false);
}

void FrmDiastrab::cargar_horario_turno_dia()
{
    const int id_turno = id_elegido(cmbTurno);
    if (id_turno > 0) {
        // Two layers to test: the query may fail, or succeed without default hours for that shift
        // and day. Either way the row keeps the times and counts it has.
        const auto horas = horas_por_defecto(conexion(), id_turno, dia_semana(dtpDia->date()));
        if (!horas || !*horas)
            return;
        // The pair holds the entry first and the exit second.
        poner_horas((*horas)->first, (*horas)->second);
    }
    // Needed because setting the times above sends no signal. With no shift chosen this call
    // returns at once.
    calcular_horas_dia();
}

// Counts the hours from the times in the row, the timetable of the chosen shift, the limits and
// the kind of day, and writes them over the boxes. Counts typed by hand are lost when a time or
// the shift changes afterwards, so corrections belong last.
void FrmDiastrab::calcular_horas_dia()
{
    const int id_turno = id_elegido(cmbTurno);
    // Without a shift there is no timetable to measure against, and the boxes keep what they hold.
    if (id_turno <= 0)
        return;
    const QDate dia = dtpDia->date();
    const auto horario = horario_del_dia(conexion(), id_turno, dia_semana(dia));
    const auto limites = limites_horas(conexion());
    // All three answers are needed. If one is missing the boxes stay as they are, with no partial
    // count.
    if (!horario || !limites || !feriado_)
        return;
    DatosHorasDia d;
    d.entrada = HEntm->time();
    d.salida = HSalT->time();
    // dia_semana() numbers Sunday as 1, whereas QDate::dayOfWeek() gives it 7; do not swap one for
    // the other.
    d.domingo = dia_semana(dia) == 1;
    d.feriado = *feriado_;
    d.horario = *horario;
    d.limites = *limites;
    // The :: picks the free function, which the member of the same name hides here.
    const HorasDia h = ::calcular_horas_dia(d);
    txtH->setText(texto_horas(h.th));
    txtHf->setText(texto_horas(h.hf));
    txtEd->setText(texto_horas(h.ed));
    txtBn->setText(texto_horas(h.bn));
    txtEm->setText(texto_horas(h.em));
    txtEn->setText(texto_horas(h.en));
}

// Saves the row as it stands, after checking in turn the right to write, the worker, the holiday
// answer and the hours typed. The first obstacle stops it, with the row left in place.
void FrmDiastrab::agregar()
{
    if (!puede_escribir(this))
        return;
    const QString& titulo = titulos_avisos().advertencia;
    if (txtCodigo->text().trimmed().isEmpty()) {
        avisos().mensaje(TipoAviso::Critico, titulo, QStringLiteral("Debe seleccionar un trabajador"));
        return;
    }
    // The stored day carries the holiday flag, so it is not saved while that answer is unknown.
    // Changing the date asks again.
    if (!feriado_) {
        avisos().mensaje(TipoAviso::Critico, titulo, feriado_.error().mensaje());
        return;
    }
    // The hours are taken from the boxes and not counted anew, so corrections by hand are kept.
    // Mind the order: txtEn comes before txtBn here, unlike on screen, and as they are all strings
    // the compiler would not notice a swap.
    const auto horas =
        horas_escritas(txtH->text(), txtEd->text(), txtEn->text(), txtBn->text(), txtEm->text(), txtHf->text());
    if (!horas) {
        avisos().mensaje(TipoAviso::Critico, titulo, horas.error().mensaje());
        return;
    }
    DiaTrabajado d;
    d.id_trabajador = txtCodigo->text().toInt();
    d.dia = dtpDia->date();
    // A combo without a selection is passed on as id 0.
    d.id_turno = id_elegido(cmbTurno);
    d.id_turno_a = id_elegido(cmbturnoa);
    d.entrada = HEntm->time();
    d.salida = HSalT->time();
    d.horas = *horas;
    d.reposo = chkReposo->isChecked();
    d.inasistente = ChkIna->isChecked();
    d.descanso = chkDescanso->isChecked();
    d.feriado = *feriado_;
    const auto r = guardar_dia(conexion(), d);
    if (!r) {
        // The edit row stays, for the user to mend.
        avisos().mensaje(TipoAviso::Critico, titulo, r.error().mensaje());
        return;
    }
    // Cleared only after a successful save. The code box is then empty, so pressing "+" again asks
    // for a worker instead of storing the same day twice.
    limpiar_dia();
    cargar_lista_dias();
}
