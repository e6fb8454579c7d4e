/*
 * Lists the stored document templates and merges the chosen one with a worker's data for printing.
 * The constructor fills the list and restores the tick box from the settings; after that, the
 * selected row supplies a path to print or to hand back, and a double-clicked row supplies the id
 * to edit. The merge values gather in variables_ in a fixed order: the variable list, the worker's
 * data, then the values typed by the user. The row texts are the only link between the list and
 * the records, so the column positions matter.
 */
#include "office/ui/frm_lst_doc.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "office/documentos_personalizados.h"
#include "office/ui/impresion_documentos.h"

namespace {

// These two names locate the saved values; changing either one makes the window start again from
// the defaults.
const QString aplicacion = QStringLiteral("SistTZP");
const QString seccion = QStringLiteral("Registro");
const QString sin_documento = QStringLiteral("Debe seleccionar un documento para continuar");

}  // namespace

// The pointer is shared with whoever opened the window, so the string stays alive until both sides
// have let go of it. It is null when no one waits for a path.
FrmlstDoc::FrmlstDoc(int id_trabajador, const QDate& hasta, QWidget* padre,
                     std::shared_ptr<QString> plantilla_fideicomiso)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), id_trabajador_(id_trabajador),
      hasta_(hasta), plantilla_fideicomiso_(std::move(plantilla_fideicomiso))
{
    setObjectName(QStringLiteral("FrmlstDoc"));
    setWindowTitle(QStringLiteral("Lista de Documentos"));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    // The column order is relied on elsewhere: ruta_elegida reads text(1) and abrir_documento
    // reads text(2).
    Lista->setHeaderLabels({QStringLiteral("Título"), QStringLiteral("Ruta"), QStringLiteral("ID")});
    Lista->header()->resizeSection(0, 260);
    Lista->header()->resizeSection(1, 260);
    chkPer = crear_casilla(this, "chkPer", QStringLiteral("Cargar Variables Personalizadas"));
    DtpFecha = crear_fecha_opcional(this, "DtpFecha");
    cmdVariable = crear_boton(this, "cmdVariable", QStringLiteral("Variable"));
    cmdFideicomiso = crear_boton(this, "cmdFideicomiso", QStringLiteral("Fideicomiso"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    segun_ventana(cmdVariable, QStringLiteral("FrmVariables"));

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(chkPer);
    opciones->addStretch(1);
    opciones->addWidget(new QLabel(QStringLiteral("Fecha Personalizada"), this));
    opciones->addWidget(DtpFecha);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista, 1);
    todo->addLayout(opciones);
    todo->addLayout(fila_botones({cmdVariable, cmdFideicomiso, cmdImprimir, cmdSalir}));
    resize(640, 400);
    setFixedSize(size());

    aplicar_estilo(this);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* fila) { abrir_documento(fila); });
    // Uses clicked, which reacts to the user only. The setChecked call at the end of the
    // constructor does not emit it, so restoring the state does not write the setting back.
    connect(chkPer, &QCheckBox::clicked, this, [this](bool marcada) {
        guardar_ajuste(aplicacion, seccion, QStringLiteral("vv"), marcada ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(cmdVariable, &QPushButton::clicked, this,
            [] { abrir_ventana(QStringLiteral("FrmVariables"), Apertura::Modal); });
    connect(cmdFideicomiso, &QPushButton::clicked, this, &FrmlstDoc::fideicomiso);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmlstDoc::imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    cargar_documentos();
    // A setting that was never saved reads as "0", which leaves the box unticked.
    chkPer->setChecked(leer_ajuste(aplicacion, seccion, QStringLiteral("vv"), QStringLiteral("0")) ==
                       QLatin1String("1"));
}

void FrmlstDoc::cargar_documentos()
{
    // Destroys the rows, so a QTreeWidgetItem pointer taken before this call must not be used
    // after it.
    Lista->clear();
    // The first row carries id 0 and no path: a double-click on it opens a new record, while
    // printing it is refused for want of a path. It is added before the query, so it is there even
    // when the query fails.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)"), QString(), QStringLiteral("0")});
    poner_fecha_opcional(DtpFecha, QDate::currentDate());
    vaciar_fecha(DtpFecha);
    const auto documentos = listar_documentos(conexion(), tipo_documento_sel);
    if (!documentos) {
        mostrar_error(documentos.error());
        return;
    }
    for (const DocumentoPersonalizado& d : *documentos)
        new QTreeWidgetItem(Lista, {d.referencia, d.ruta, QString::number(d.id)});
}

QString FrmlstDoc::ruta_elegida() const
{
    const QTreeWidgetItem* fila = Lista->currentItem();
    return fila ? fila->text(1).trimmed() : QString();
}

void FrmlstDoc::imprimir()
{
    variables_.cargar_lista_variables();
    if (auto r = variables_.cargar_variables_documento(conexion(), id_trabajador_, hasta_); !r) {
        mostrar_error(r.error());
        return;
    }
    // The typed values go in last, on top of what the two loads above have set.
    cargar_variables_personales();
    const QString ruta = ruta_elegida();
    if (ruta.isEmpty()) {
        mostrar_error(sin_documento);
        return;
    }
    if (auto r = combinar_documento(ruta, variables_, opciones_impresion_documento(true, this)); !r)
        mostrar_error(r.error());
}

void FrmlstDoc::cargar_variables_personales()
{
    QString v01 = leer_ajuste(aplicacion, seccion, QStringLiteral("v01"));
    QString v02 = leer_ajuste(aplicacion, seccion, QStringLiteral("v02"));
    if (!chkPer->isChecked())
        return;
    const QString titulo = QStringLiteral("Variables Personalizadas");
    // The stored value is the proposed answer. With "A" stored, a cancel gives "", which becomes
    // the variable's value and is also saved below, so the next print proposes an empty text
    // instead of "A".
    v01 = avisos().entrada(titulo, QStringLiteral("Introduzca el valor de la variable 01"), v01).value_or(QString());
    variables_.fijar(QStringLiteral("TAZVEL_VAR01_TRA"), v01);
    v02 = avisos().entrada(titulo, QStringLiteral("Introduzca el valor de la variable 02"), v02).value_or(QString());
    variables_.fijar(QStringLiteral("TAZVEL_VAR02_TRA"), v02);
    // Both values are saved only after both questions have been answered.
    guardar_ajuste(aplicacion, seccion, QStringLiteral("v01"), v01);
    guardar_ajuste(aplicacion, seccion, QStringLiteral("v02"), v02);
}

void FrmlstDoc::fideicomiso()
{
    const QString ruta = ruta_elegida();
    if (ruta.isEmpty()) {
        mostrar_error(sin_documento);
        return;
    }
    // Written before accept(), so the path is in place when the opener regains control.
    if (plantilla_fideicomiso_)
        *plantilla_fideicomiso_ = ruta;
    accept();
}

void FrmlstDoc::abrir_documento(QTreeWidgetItem* fila)
{
    if (!fila)
        return;
    // The id is read from the row before the list is rebuilt; "(Nuevo)" gives 0.
    abrir_ventana(QStringLiteral("FrmDocumentos"), Apertura::Modal, QString(), fila->text(2).toInt());
    // Runs however the record window was closed. It deletes the row that fila points to and drops
    // the selection.
    cargar_documentos();
}
