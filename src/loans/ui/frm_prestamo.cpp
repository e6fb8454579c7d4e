#include "loans/ui/frm_prestamo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/catalogos.h"
#include "common/listas.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"

FrmPrestamo::FrmPrestamo(const SeleccionPrestamo& seleccion, QWidget* padre) : QDialog(padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("FrmPrestamo"));
    setWindowTitle(QStringLiteral("Préstamo a Trabajadores ") + seleccion.concepto);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblTrabajador = new QLabel(this);
    lblTrabajador->setObjectName(QStringLiteral("lblTrabajador"));
    QFont negrita = lblTrabajador->font();
    negrita.setBold(true);
    lblTrabajador->setFont(negrita);
    txtmonto = crear_caja(this, "txtmonto");
    txtmonto->setEnabled(false);
    txtmonto->setAlignment(Qt::AlignRight);
    txtPeriodos = crear_caja(this, "txtPeriodos");
    txtPeriodos->setAlignment(Qt::AlignRight);
    DTPInicio = crear_fecha(this, "DTPInicio");
    cmbperiodo = crear_combo(this, "cmbperiodo");
    for (const PeriodoDescuento p : {PeriodoDescuento::Semanal, PeriodoDescuento::Quincenal, PeriodoDescuento::Mensual})
        cmbperiodo->addItem(texto_periodo(p), static_cast<int>(p));
    cmbperiodo->setCurrentIndex(-1);
    cmbProcesos = crear_combo(this, "cmbProcesos");
    cmbnomina = crear_combo(this, "cmbnomina");
    cmdCrear = crear_boton(this, "cmdCrear", QStringLiteral("Crear"));
    cmdCrear->setToolTip(QStringLiteral("Crea un concepto de préstamo en el proceso seleccionado"));
    cmdver = crear_boton(this, "cmdver", QStringLiteral("Visualizar"));
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Procesar"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));
    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels({QStringLiteral("Concepto"), QStringLiteral("Fecha"), QStringLiteral("Monto")});

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Total Préstamo:"), txtmonto);
    campos->addRow(QStringLiteral("Cuotas a Pagar:"), txtPeriodos);
    campos->addRow(QStringLiteral("A partir de:"), DTPInicio);
    campos->addRow(QStringLiteral("Periodo Dscto:"), cmbperiodo);
    campos->addRow(QStringLiteral("Procesos:"), cmbProcesos);
    auto* concepto = new QHBoxLayout;
    concepto->addWidget(cmbnomina, 1);
    concepto->addWidget(cmdCrear);
    campos->addRow(QStringLiteral("Concepto Asociado:"), concepto);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addWidget(lblTrabajador);
    todo->addLayout(campos);
    todo->addWidget(lista, 1);
    todo->addLayout(fila_botones({cmdver, cmdProcesar, CmdSalir}));

    connect(cmdCrear, &QPushButton::clicked, this, &FrmPrestamo::crear);
    connect(cmdver, &QPushButton::clicked, this, &FrmPrestamo::visualizar);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmPrestamo::procesar);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, [this] { llenar_conceptos_abono(); });

    mostrar_empresa(this);
    aplicar_estilo(this);
    DTPInicio->setDate(QDate::currentDate());
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(procesos, 0, false);
    }
    cmbProcesos->setCurrentIndex(-1);
    llenar_conceptos_abono();
    const auto nombre = nombre_completo_trabajador(seleccion.id_trabajador);
    lblTrabajador->setText(QString::number(seleccion.id_trabajador) + QLatin1Char(' ') + nombre.valor_o(QString()));
    txtmonto->setText(seleccion.monto.texto(2));
    registrar_auditoria(QStringLiteral("Entró al formulario descuento de prestamo "), QString());
}

int FrmPrestamo::proceso() const
{
    return cmbProcesos->currentIndex() < 0 ? 0 : cmbProcesos->currentData().toInt();
}

QString FrmPrestamo::codigo_abono() const
{
    return cmbnomina->currentIndex() < 0 ? QString() : cmbnomina->currentData().toString();
}

void FrmPrestamo::llenar_conceptos_abono(const QString& codigo)
{
    cmbnomina->clear();
    if (proceso() <= 0)
        return;
    const auto conceptos = listar_conceptos_abono(proceso());
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    for (const ConceptoAbono& c : *conceptos)
        cmbnomina->addItem(c.descripcion, c.codigo);
    cmbnomina->setCurrentIndex(codigo.isEmpty() ? -1 : cmbnomina->findData(codigo));
}

void FrmPrestamo::crear()
{
    if (proceso() <= 0) {
        mostrar_error(QStringLiteral("Debe seleccionar un proceso"));
        cmbProcesos->setFocus();
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma crear un concepto asociado al proceso de nómina?")))
        return;
    const auto codigo = crear_concepto_abono(proceso(), seleccion_.concepto);
    if (!codigo) {
        mostrar_error(codigo.error());
        return;
    }
    llenar_conceptos_abono(*codigo);
}

void FrmPrestamo::visualizar()
{
    EntradaPlan e;
    e.cuotas = txtPeriodos->text();
    if (cmbperiodo->currentIndex() >= 0)
        e.periodo = static_cast<PeriodoDescuento>(cmbperiodo->currentData().toInt());
    e.id_proceso = proceso();
    e.codigo_abono = codigo_abono();
    if (const auto r = rechazo_plan(e)) {
        mostrar_error(r->mensaje);
        QWidget* foco[] = {txtPeriodos, cmbperiodo, cmbProcesos, cmbnomina};
        foco[static_cast<int>(r->campo)]->setFocus();
        return;
    }
    lista->clear();
    plan_ = generar_cuotas(seleccion_.monto, *leer_cuotas(e.cuotas), DTPInicio->date(), *e.periodo);
    for (const CuotaPrestamo& k : plan_)
        lista->addTopLevelItem(new QTreeWidgetItem(
            {cmbnomina->currentText(), k.fecha.toString(QStringLiteral("dd/MM/yyyy")), k.monto.texto()}));
}

void FrmPrestamo::procesar()
{
    ConcesionPrestamo c;
    c.seleccion = seleccion_;
    c.id_proceso_descuento = proceso();
    c.codigo_abono = codigo_abono();
    c.cuotas = plan_;
    c.trabajador = lblTrabajador->text();
    if (const auto r = rechazo_concesion(c)) {
        mostrar_error(*r);
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma generar el prestamo ") + seleccion_.concepto +
                   QStringLiteral(" con fecha ") + seleccion_.fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" y los abonos automáticos a partir de ") +
                   DTPInicio->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("?")))
        return;
    if (const auto r = procesar_prestamo(c); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}
