/*
 * Lets the user split a worker's integral-salary lines of one payroll period between the two
 * months it touches. Choosing a period reads its lines into a member and into the sheet, one row
 * per line in the same order, so row f belongs to element f - 1. Leaving a month cell recomputes
 * the other month from the line's total. Saving pairs the kept lines with the two amounts read
 * from the sheet and hands them over with the period that was loaded.
 */
#include "benefits/ui/frm_dist_si.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"

namespace {

constexpr int columnas = 7;
constexpr int col_total = 3;
constexpr int col_mes1 = 4;
constexpr int col_mes2 = 5;
const QString formato_monto = QStringLiteral("#,##0.00");
constexpr double monto_maximo = 99999999.99;

// Run when the window is built and again at each load, so the rows of the previous period go away.
// "M1" and "M2" are provisional titles that cargar_lineas replaces with the months of the period.
void preparar(Hoja& h)
{
    preparar_hoja(h, 0, columnas);
    const char* const titulos[columnas] = {"Código", "Concepto", "Total", "M1", "M2", "", ""};
    for (int c = 1; c <= columnas; ++c)
        h.poner_titulo_columna(c, QString::fromUtf8(titulos[c - 1]));
    h.poner_ancho_columna(1, ancho_digitos(h, 5.62));
    h.poner_ancho_columna(2, ancho_digitos(h, 44));
    // Columns 6 and 7 carry the process and payroll ids of each line, written by cargar_lineas but
    // not shown.
    h.ocultar_columna(6);
    h.ocultar_columna(7);
}

}  // namespace

FrmDistSI::FrmDistSI(QWidget* padre, int id_trabajador)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      id_trabajador_(id_trabajador)
{
    setObjectName(QStringLiteral("FrmDistSI"));
    setWindowTitle(QStringLiteral("Distribución Salario Integral"));
    setModal(true);

    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbProCan = crear_combo(seleccione, "cmbProCan");
    cmbProCan->setMinimumWidth(240);
    {
        auto* f = new QHBoxLayout(seleccione);
        f->addWidget(new QLabel(QStringLiteral("Calendario:"), seleccione));
        f->addWidget(cmbProCan);
        f->addStretch();
    }
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    cmdguardar = crear_boton(this, "cmdguardar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(seleccione);
    todo->addWidget(fpReporte, 1);
    todo->addLayout(fila_botones({cmdguardar, cmdSalir}));

    aplicar_estilo(this);
    resize(720, 380);
    setFixedSize(size());
    preparar(fpReporte->hoja());
    fpReporte->sincronizar();
    buscar_calendarios(cmbProCan);

    // `activated` fires only when the user chooses, so filling the list or setting its index from
    // code loads nothing.
    connect(cmbProCan, &QComboBox::activated, this, [this] {
        if (!cmbProCan->currentText().isEmpty())
            cargar_lineas();
    });
    // The signal brings the newly active cell, but the recalculation needs the one just left, so
    // the last position is kept in members. They are updated before salir_celda runs, and a nested
    // change of cell would already find the new position.
    connect(&fpReporte->hoja(), &Hoja::activa_cambiada, this, [this](int col, int fila) {
        const int col_antes = col_anterior_;
        const int fila_antes = fila_anterior_;
        col_anterior_ = col;
        fila_anterior_ = fila;
        salir_celda(col_antes, fila_antes);
    });
    connect(cmdguardar, &QPushButton::clicked, this, &FrmDistSI::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmDistSI::buscar_calendarios(QComboBox* combo)
{
    combo->clear();
    const auto periodos = periodos_distribucion(conexion());
    if (!periodos) {
        mostrar_error(periodos.error());
        return;
    }
    for (const PeriodoSi& p : *periodos)
        combo->addItem(p.texto());
    // No period is preselected; the sheet stays empty until the user picks one.
    combo->setCurrentIndex(-1);
}

void FrmDistSI::cargar_lineas()
{
    periodo_ = leer_periodo_si(cmbProCan->currentText());
    // Emptied before the read: if the read fails, salir_celda finds no valid row and guardar has
    // no line to pair.
    lineas_.clear();
    Sesion& s = sesion();
    // The session's current date range follows the period chosen here, even when reading its lines
    // then fails.
    s.fecha_desde_actual = periodo_.desde;
    s.fecha_hasta_actual = periodo_.hasta;
    Hoja& h = fpReporte->hoja();
    preparar(h);
    // Position 0,0 means no previous cell, so the first move on the new sheet does not recalculate
    // a row from where the cursor stood in the old one.
    col_anterior_ = fila_anterior_ = 0;
    h.poner_titulo_columna(col_mes1, periodo_.desde.toString(QStringLiteral("MM/yyyy")));
    h.poner_titulo_columna(col_mes2, periodo_.hasta.toString(QStringLiteral("MM/yyyy")));
    const auto lineas = lineas_distribucion(conexion(), id_trabajador_, periodo_);
    if (!lineas) {
        fpReporte->sincronizar();
        mostrar_error(lineas.error());
        return;
    }
    lineas_ = *lineas;
    for (const LineaSi& l : lineas_) {
        agregar_fila(h);
        const int f = h.filas();
        h.celda(1, f).texto(QString::number(l.id_concepto));
        h.celda(2, f).texto(l.descripcion);
        h.bloque(col_total, f, col_mes2, f).formato(formato_monto).limites(-monto_maximo, monto_maximo);
        h.celda(col_total, f).numero(l.monto);
        // Both months start at zero; until a month cell is left, the row does not add up to its
        // total.
        h.bloque(col_mes1, f, col_mes2, f).numero(Decimal());
        h.celda(6, f).numero(Decimal(l.id_proceso)).formato(QStringLiteral("0"));
        h.celda(7, f).numero(Decimal(l.id_nomina)).formato(QStringLiteral("0"));
        // The whole row is locked first and then the two month cells are opened; in the reverse
        // order nothing could be edited.
        h.bloque(1, f, columnas, f).bloquear();
        h.bloque(col_mes1, f, col_mes2, f).bloquear(false);
    }
    fpReporte->sincronizar();
}

// Gives the other month what remains of the total: with 500.00 in total and 200.00 in the first
// month, the second becomes 300.00. It works both ways, so the month left last decides the split.
// An amount above the total makes the other month negative, 600.00 giving -100.00.
void FrmDistSI::salir_celda(int col, int fila)
{
    // Also filters out the initial position 0,0 and rows without a loaded line.
    if ((col != col_mes1 && col != col_mes2) || fila < 1 || fila > static_cast<int>(lineas_.size()))
        return;
    Hoja& h = fpReporte->hoja();
    const int otra = col == col_mes1 ? col_mes2 : col_mes1;
    // A cell without a readable number counts as zero, so clearing one month gives the whole total
    // to the other.
    const Decimal total = h.decimal(col_total, fila, 2).value_or(Decimal());
    h.celda(otra, fila).numero(total - h.decimal(col, fila, 2).value_or(Decimal()));
}

void FrmDistSI::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!preguntar(QStringLiteral("¿Confirma actualizar los datos?")))
        return;
    const Hoja& h = fpReporte->hoja();
    std::vector<RepartoSi> repartos;
    // Bounded by both the sheet and the kept lines, so lineas_[f - 1] stays in range.
    for (int f = 1; f <= h.filas() && f <= static_cast<int>(lineas_.size()); ++f) {
        RepartoSi r;
        // Concept, process and payroll come from the line as it was read, not from the cells; only
        // the two amounts are taken from the sheet.
        r.linea = lineas_[f - 1];
        r.primer_mes = h.decimal(col_mes1, f, 2).value_or(Decimal());
        r.segundo_mes = h.decimal(col_mes2, f, 2).value_or(Decimal());
        repartos.push_back(r);
    }
    // Uses the period stored when the lines were loaded, which is the one the rows belong to.
    const auto r = guardar_distribucion(conexion(), id_trabajador_, periodo_, repartos);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!"));
    accept();
}
