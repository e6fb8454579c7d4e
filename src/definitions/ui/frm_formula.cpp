/*
 * Edits one concept's formula. The constructor reads the stored formula into the text box. From
 * then on that text is the working copy: picked names are appended to it, and saving tries it out,
 * stores it and closes the dialog. Every query takes the process and concept handed over in
 * entrega_, which stays the same for the life of the window.
 */
#include "definitions/ui/frm_formula.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/editor_formula.h"
#include "definitions/traspaso.h"

FrmFormula::FrmFormula(const EntregaFormula& entrega, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      entrega_(entrega)
{
    setObjectName(QStringLiteral("FrmFormula"));
    setWindowTitle(QStringLiteral("Fórmulas"));
    setModal(true);

    cmbVariables = new QComboBox(this);
    cmbVariables->setObjectName(QStringLiteral("cmbVariables"));
    cmbVariables->addItems(fuentes_nombres());
    // Qt selects the first entry of a combo as it is filled, so the selection is taken back to
    // start with no source chosen.
    cmbVariables->setCurrentIndex(-1);
    cmbCampos = new QComboBox(this);
    cmbCampos->setObjectName(QStringLiteral("cmbCampos"));
    cmbCampos->setMinimumWidth(320);
    // As designed, until a source is chosen: the first five sources' titles,
    // each standing for itself.
    for (const QString& t : fuentes_nombres().mid(0, 5))
        cmbCampos->addItem(t, t);
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("+"));
    cmdAgregar->setMaximumWidth(30);
    txtFormula = new QLineEdit(this);
    txtFormula->setObjectName(QStringLiteral("txtFormula"));
    txtFormula->setMinimumWidth(560);
    txtFormula->setFont(QFont(QStringLiteral("Calibri"), 9));
    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* campos = new QHBoxLayout;
    campos->addWidget(cmbCampos, 1);
    campos->addWidget(cmdAgregar);
    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Variables:"), cmbVariables);
    formulario->addRow(QStringLiteral("Campos:"), campos);
    formulario->addRow(QStringLiteral("Fórmula:"), txtFormula);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(formulario);
    todo->addLayout(fila_botones({cmdGuardar, cmdSalir}));
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the combo is filled and reset above, so those index changes do not run
    // llenar_campos while the window is being built.
    connect(cmbVariables, &QComboBox::currentIndexChanged, this, &FrmFormula::llenar_campos);
    connect(cmdAgregar, &QPushButton::clicked, this, &FrmFormula::agregar_nombre);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmFormula::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    aplicar_estilo(this);
    mostrar_empresa(this);
    registrar_auditoria(QStringLiteral("Entró al formulario de formulas"), QString());
    // A failed query and a concept missing from the process each show their own message. Either
    // way the window still opens, with the formula box empty.
    const auto f = formula_de_concepto(conexion(), proceso(), entrega_.concepto);
    if (!f)
        mostrar_error(f.error());
    else if (!f->existe)
        mostrar_error(QStringLiteral("El concepto %1 no existe en el proceso").arg(entrega_.concepto));
    else
        txtFormula->setText(f->formula);
}

int FrmFormula::proceso() const
{
    return entrega_.id_proceso;
}

void FrmFormula::llenar_campos()
{
    // The position in the combo is itself the source number nombres_de_fuente gets, so the order
    // of fuentes_nombres must agree with the numbering used there.
    const int fuente = cmbVariables->currentIndex();
    if (fuente < 0)
        return;
    // Emptied before the query, so after an error no names of the previous source are left to
    // pick.
    cmbCampos->clear();
    const auto nombres = nombres_de_fuente(conexion(), fuente, proceso());
    if (!nombres) {
        mostrar_error(nombres.error());
        return;
    }
    // The description is what the user reads; the name goes in the item's data, which is where
    // agregar_nombre takes it from.
    for (const NombreFormula& n : *nombres)
        cmbCampos->addItem(n.descripcion, n.nombre);
    cmbCampos->setCurrentIndex(-1);
}

void FrmFormula::agregar_nombre()
{
    if (cmbCampos->currentIndex() < 0 || cmbCampos->currentText().isEmpty())
        return;
    // The name goes to the end wherever the cursor stands, and no operator is put in: "A+" with "
    // B " picked becomes "A+B".
    txtFormula->setText(txtFormula->text() + cmbCampos->currentData().toString().trimmed());
}

void FrmFormula::guardar()
{
    if (!puede_escribir(this))
        return;
    const QString formula = txtFormula->text();
    const Evaluacion prueba = probar_formula(conexion(), proceso(), formula);
    // The question comes up just when the trial failed, and a yes goes on to store the formula. A
    // failed trial is thus a warning and not a bar.
    if (!prueba && !preguntar(QStringLiteral("La fórmula no se pudo evaluar con todas sus variables en 1:\n") +
                              prueba.error().mensaje() + QStringLiteral("\n¿Desea guardarla de todos modos?")))
        return;
    // When storing fails the dialog stays open with the text as typed, so the user can try again.
    if (const auto r = guardar_formula(conexion(), contexto_sesion(), proceso(), entrega_.concepto, formula); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}
