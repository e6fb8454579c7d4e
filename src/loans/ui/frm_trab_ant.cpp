#include "loans/ui/frm_trab_ant.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "loans/reportes_anticipo.h"

namespace {

const QString asignacion = QStringLiteral("Asignación");
const QString deduccion = QStringLiteral("Deducción");

// The id of the chosen entry; 0 for none or the first ("(Todos)",
// "(Seleccione)").
int id_elegido(QComboBox* lista)
{
    return lista->currentIndex() > 0 ? lista->currentData().toInt() : 0;
}

}  // namespace

FrmTrabAnt::FrmTrabAnt(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmTrabAnt"));
    setWindowTitle(QStringLiteral("Anticipos Personalizados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    cmbNominaAnt = crear_combo(this, "cmbNominaAnt");
    cmbConceptoAnt = crear_combo(this, "cmbConceptoAnt");
    cmbNominaAbo = crear_combo(this, "cmbNominaAbo");
    cmbConceptoAbo = crear_combo(this, "cmbConceptoAbo");
    txtReporte = crear_caja(this, "txtReporte", 250);
    txtReporte->installEventFilter(this);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHeaderLabels({QStringLiteral("Reportes Personalizados"), QStringLiteral("idAnt"), QStringLiteral("idAbo"),
                            QStringLiteral("idNAnt"), QStringLiteral("idNAbo")});
    for (int c = 1; c <= 4; ++c)
        Lista->setColumnHidden(c, true);
    Lista->setRootIsDecorated(false);
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    CmdAnular = crear_boton(this, "CmdAnular", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    const auto lado = [this](const QString& titulo, QComboBox* proceso, QComboBox* concepto) {
        auto* marco = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(marco);
        l->addWidget(proceso);
        l->addWidget(concepto);
        return marco;
    };
    auto* lados = new QGridLayout;
    lados->addWidget(lado(QStringLiteral("Anticipos"), cmbNominaAnt, cmbConceptoAnt), 0, 0);
    lados->addWidget(lado(QStringLiteral("Abonos"), cmbNominaAbo, cmbConceptoAbo), 0, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(lados);
    todo->addWidget(txtReporte);
    todo->addWidget(Lista, 1);
    todo->addLayout(fila_botones({cmdAdd, CmdAnular, cmdSalir}));
    resize(560, 420);

    aplicar_estilo(this);
    connect(cmbNominaAnt, &QComboBox::currentIndexChanged, this,
            [this] { proceso_elegido(cmbNominaAnt, cmbConceptoAnt, asignacion); });
    connect(cmbNominaAbo, &QComboBox::currentIndexChanged, this,
            [this] { proceso_elegido(cmbNominaAbo, cmbConceptoAbo, deduccion); });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* fila) { elegir_reporte(fila); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmTrabAnt::guardar);
    connect(CmdAnular, &QPushButton::clicked, this, &FrmTrabAnt::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    ListaCombo anticipos(cmbNominaAnt);
    llenar_combo_procesos(conexion(), anticipos, procesos_todos, true);
    ListaCombo abonos(cmbNominaAbo);
    llenar_combo_procesos(conexion(), abonos, procesos_todos, true);
    listar_reportes();
}

void FrmTrabAnt::proceso_elegido(QComboBox* proceso, QComboBox* conceptos, const QString& tipo)
{
    ListaCombo lista(conceptos);
    cargar_conceptos_proceso(conexion(), lista, id_elegido(proceso), tipo);
}

void FrmTrabAnt::listar_reportes()
{
    for (QComboBox* lista : {cmbNominaAnt, cmbConceptoAnt, cmbNominaAbo, cmbConceptoAbo})
        lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
    txtReporte->setText(titulo_reporte_sugerido);
    Lista->clear();
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)")});
    const auto reportes = listar_reportes_anticipo(conexion());
    if (!reportes) {
        mostrar_error(reportes.error());
        return;
    }
    for (const ReporteAnticipo& r : *reportes)
        new QTreeWidgetItem(Lista, {r.des_reporte, r.cant, r.cabo, r.nant, r.nabo});
}

void FrmTrabAnt::elegir_texto(QComboBox* lista, const QString& texto)
{
    lista->setCurrentIndex(lista->findText(texto));
}

void FrmTrabAnt::elegir_reporte(QTreeWidgetItem* fila)
{
    if (!fila)
        return;
    if (Lista->indexOfTopLevelItem(fila) == 0) {
        for (QComboBox* lista : {cmbNominaAnt, cmbConceptoAnt, cmbNominaAbo, cmbConceptoAbo})
            lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
        txtReporte->setText(titulo_reporte_sugerido);
        return;
    }
    txtReporte->setText(fila->text(0));
    elegir_texto(cmbNominaAnt, fila->text(3));
    elegir_texto(cmbConceptoAnt, fila->text(1));
    elegir_texto(cmbNominaAbo, fila->text(4));
    elegir_texto(cmbConceptoAbo, fila->text(2));
}

void FrmTrabAnt::guardar()
{
    if (!puede_escribir(this))
        return;
    const EleccionAnticipo e{id_elegido(cmbNominaAnt), id_elegido(cmbConceptoAnt), id_elegido(cmbNominaAbo),
                             id_elegido(cmbConceptoAbo), txtReporte->text()};
    if (const auto r = guardar_reporte_anticipo(conexion(), e); !r) {
        mostrar_error(r.error());
        return;
    }
    listar_reportes();
}

void FrmTrabAnt::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    const int anticipo = id_elegido(cmbConceptoAnt);
    const int abono = id_elegido(cmbConceptoAbo);
    if (anticipo == 0 || abono == 0) {
        mostrar_error(QStringLiteral("No hay información que Eliminar"));
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma Eliminar el Reporte de Anticipo?")))
        return;
    if (const auto r = eliminar_reporte_anticipo(conexion(), anticipo, abono); !r) {
        mostrar_error(r.error());
        return;
    }
    listar_reportes();
}

bool FrmTrabAnt::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click in the title box while it shows the prompt empties it.
    if (objeto == txtReporte && evento->type() == QEvent::MouseButtonPress &&
        txtReporte->text() == titulo_reporte_sugerido)
        txtReporte->clear();
    return QDialog::eventFilter(objeto, evento);
}
