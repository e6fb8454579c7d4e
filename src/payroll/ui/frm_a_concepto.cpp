/*
 * Lets the clerk correct the note, quantity and amount of one worker's payroll lines in a grid.
 * The lines are read into lineas_ and written as grid rows in the same order; saving walks a copy
 * of that vector and reads each row back into the element at the same position. The aportes box is
 * part of the selection, so a click on it reads the lines again and rebuilds the grid. The save
 * gets that same selection, so it works under the choice the rows were read with.
 */
#include "payroll/ui/frm_a_concepto.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/ui/hoja_valores.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

// Grid columns, counted from 1. col_clave must stay last: its value, 5, is also the column count
// given to poner_columnas.
enum ColumnaAjuste { col_concepto = 1, col_nota, col_cantidad, col_total, col_clave };

}  // namespace

frmAConcepto::frmAConcepto(QWidget* padre, const SeleccionAjuste& seleccion) : QDialog(padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("frmAConcepto"));
    setWindowTitle(QStringLiteral("Ajustar Conceptos de Nómina Trabajador"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    fpReporte->setMinimumSize(620, 300);
    chkAporte = crear_casilla(this, "chkAporte", QStringLiteral("Incluir Aportes"));
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("&Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("&Salir"));
    Label1 = new QLabel(QStringLiteral("Observaciones:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtObser = new QTextEdit(this);
    txtObser->setObjectName(QStringLiteral("txtObser"));
    txtObser->setAcceptRichText(false);
    txtObser->setMaximumHeight(70);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(chkAporte);
    todo->addWidget(fpReporte, 1);
    todo->addWidget(Label1);
    todo->addWidget(txtObser);
    todo->addLayout(fila_botones({cmdAgregar, cmdSalir}));

    aplicar_estilo(this);
    // Starts unticked whatever the opener put in the selection, because the load at the end of the
    // constructor overwrites seleccion_.aportes from this box.
    chkAporte->setChecked(false);

    // setChecked does not emit clicked, so setting the box from code loads nothing. A click drops
    // edits not yet saved, since the rows are written afresh.
    connect(chkAporte, &QCheckBox::clicked, this, &frmAConcepto::mostrar_conceptos_trabajador);
    connect(cmdAgregar, &QPushButton::clicked, this, &frmAConcepto::guardar_ajustes_conceptos);
    connect(cmdSalir, &QPushButton::clicked, this, &frmAConcepto::reject);

    mostrar_conceptos_trabajador();
}

void frmAConcepto::mostrar_conceptos_trabajador()
{
    Hoja& h = fpReporte->hoja();
    // Down to no rows and back to the heading row alone, so the first line appended lands on row
    // 2, as primera_fila expects.
    h.poner_filas(0);
    h.poner_columnas(col_clave);
    h.poner_filas(1);
    // Emptied together with the rows: element i has to be the line shown on row primera_fila + i.
    lineas_.clear();
    h.celda(col_concepto, 1).texto(QStringLiteral("Concepto"));
    h.celda(col_nota, 1).texto(QStringLiteral("Nota"));
    h.celda(col_cantidad, 1).texto(QStringLiteral("Cantidad"));
    h.celda(col_total, 1).texto(QStringLiteral("Total"));
    h.fila(1).negrita().fondo(color_luz_3d()).bloquear();
    h.congelar(1, 0);
    h.poner_ancho_columna(col_concepto, 240);
    h.poner_ancho_columna(col_nota, 180);
    h.poner_ancho_columna(col_cantidad, 90);
    h.poner_ancho_columna(col_total, 110);
    h.poner_ancho_columna(col_clave, 0);

    seleccion_.aportes = chkAporte->isChecked();
    const auto conceptos = leer_conceptos_ajuste(conexion(), seleccion_);
    // A failed read leaves the headings on the grid and lineas_ empty.
    if (!conceptos) {
        fpReporte->sincronizar();
        mostrar_error(conceptos.error());
        return;
    }
    for (const LineaAjuste& l : conceptos->lineas)
        agregar_fila_concepto(l);
    // With no lines the text already in the box stays.
    if (!conceptos->lineas.empty())
        txtObser->setPlainText(conceptos->observacion);
    fpReporte->sincronizar();
}

void frmAConcepto::agregar_fila_concepto(const LineaAjuste& l)
{
    Hoja& h = fpReporte->hoja();
    agregar_fila(h);
    const int fila = h.filas();
    h.celda(col_concepto, fila).texto(l.descripcion).bloquear();
    h.celda(col_nota, fila).texto(l.nota).bloquear(false);
    poner_monto_manual(h, col_cantidad, fila, l.cantidad);
    poner_monto_manual(h, col_total, fila, l.monto);
    // The line's id sits in a column of width 0. Saving pairs rows and lines by position and does
    // not read it back.
    h.celda(col_clave, fila).numero(static_cast<double>(l.id)).bloquear();
    // Comes after the cells are filled, so this lock is the last one set on them. A paid line
    // still joins lineas_, which keeps the positions matching.
    if (l.pagada) {
        // A paid line is only shown.
        h.bloque(col_nota, fila, col_total, fila).bloquear().letra(color_texto_gris());
        h.celda(col_concepto, fila).nota(QStringLiteral("Línea pagada: no puede modificarse"));
    }
    lineas_.push_back(l);
}

void frmAConcepto::guardar_ajustes_conceptos()
{
    if (!puede_escribir(this))
        return;
    const Hoja& h = fpReporte->hoja();
    // A copy: a refused save leaves lineas_ as it was read, while the grid keeps what was typed.
    std::vector<LineaAjuste> lineas = lineas_;
    for (size_t i = 0; i < lineas.size(); ++i) {
        // Element 0 is read from row 2, element 3 from row 5.
        const int fila = primera_fila + static_cast<int>(i);
        LineaAjuste& l = lineas[i];
        l.nota = h.texto(col_nota, fila);
        l.cantidad = monto_de_celda(h, col_cantidad, fila);
        l.monto = monto_de_celda(h, col_total, fila);
    }
    const auto r = guardar_ajuste_conceptos(conexion(), seleccion_, lineas, txtObser->toPlainText());
    if (!r) {
        // A line paid meanwhile offers the movement that paid it.
        mostrar_rechazo_pago(r.error(), this);
        return;
    }
    // What a processed line changed of his loans' plans.
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!!") +
                        (r->isEmpty() ? QString() : QLatin1Char('\n') + *r));
    // Reached only after a successful save; a refusal returns above and keeps the window open.
    accept();
}
