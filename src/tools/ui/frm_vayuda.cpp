/*
 * Builds the payroll maintenance dialog and runs one job for each button. Clicking a button calls
 * its slot, which mostly runs the job inside ocupado, so that no second one can be started
 * meanwhile. The repairs call a payroll tool with the shared connection, and the Resultado that
 * comes back picks an error box or a closing text. The two file imports hand a description and a
 * file picker to importar_archivo. Copying from another company must first pass three gates: no
 * workers, a chosen company and a confirmation.
 */
#include "tools/ui/frm_vayuda.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/ventanas.h"
#include "schema/empresa_nueva.h"
#include "tools/importaciones_nomina.h"
#include "tools/mantenimiento_nomina.h"
#include "tools/ui/carga_variables_defecto.h"
#include "common/ui/controles.h"

namespace {

// The closing text depends on the button: this one ends the deduction, period and payment-date
// repairs, while exito ends the index and custom-list key repairs.
const QString completado = QStringLiteral("Proceso Completado");

// The repair's failure, or its closing box.
template <typename T>
void informar(const Resultado<T>& r, const QString& texto)
{
    // The value inside r is never read, only whether it failed, so a Resultado of any type fits.
    if (!r)
        mostrar_error(r.error());
    else
        mostrar_informacion(texto);
}
const QString exito = QStringLiteral("Proceso Realizado con Éxito!!");

}  // namespace

// CustomizeWindowHint drops the default title bar hints, which is why the title and the close
// button are asked for by name.
FrmVayuda::FrmVayuda(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmVayuda"));
    setWindowTitle(QStringLiteral("Ayuda"));
    setModal(true);

    // Qt's default tab order follows creation order, so the buttons are created in the order of
    // the rows below.
    cmdDeducciones = crear_boton(this, "cmdDeducciones", QStringLiteral("Deducciones"));
    cmdPerAnio = crear_boton(this, "cmdPerAnio", QStringLiteral("Periodo y año"));
    cmdFP = crear_boton(this, "cmdFP", QStringLiteral("Fecha Pago"));
    cmdCC = crear_boton(this, "cmdCC", QStringLiteral("Corrige Cuentas"));
    Command1 = crear_boton(this, "Command1", QStringLiteral("Actualizar"));
    cmdSdo = crear_boton(this, "cmdSdo", QStringLiteral("Sueldos"));
    Command2 = crear_boton(this, "Command2", QStringLiteral("ID Personalizado"));
    // The position in this table is the grid row: cmdDeducciones lands in row 0 and Command2 in
    // row 6.
    const std::pair<QPushButton*, QString> filas[] = {
        {cmdDeducciones, QStringLiteral("Corrige las deducciones con monto positivo")},
        {cmdPerAnio, QStringLiteral("Actualiza el periodo y el año en la nomina procesada")},
        {cmdFP, QStringLiteral("Crea Fecha de Pago para las nominas procesadas")},
        {cmdCC, QStringLiteral("Corrige las cuentas contables en las nóminas")},
        {Command1, QStringLiteral("Actualiza la descripción en las variables adicionales del trabajador")},
        {cmdSdo, QStringLiteral("Actualiza los sueldos en lotes")},
        {Command2, QStringLiteral("Corrige la clave primaria en la tabla personalizada")},
    };
    // It has no parent yet; addLayout further down places it under the dialog's main layout.
    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (const auto& [b, texto] : filas) {
        b->setMinimumWidth(130);
        rejilla->addWidget(b, fila, 0);
        auto* etiqueta = new QLabel(texto, this);
        // The label takes its button's object name plus a suffix, so the two can be looked up as a
        // pair.
        etiqueta->setObjectName(b->objectName() + QStringLiteral("_etiqueta"));
        rejilla->addWidget(etiqueta, fila, 1);
        ++fila;
    }

    auto* saldos = new QGroupBox(QStringLiteral("Cargar Saldos Iniciales de prestaciones "), this);
    saldos->setObjectName(QStringLiteral("fraSaldos"));
    cmdInicial = crear_boton(saldos, "cmdInicial", QStringLiteral("Inicial"));
    cmdNomina = crear_boton(saldos, "cmdNomina", QStringLiteral("Nómina"));
    auto* l_saldos = new QHBoxLayout(saldos);
    l_saldos->addWidget(cmdInicial);
    l_saldos->addWidget(cmdNomina);

    auto* empresa = new QGroupBox(QStringLiteral("Inicializar Empresa"), this);
    empresa->setObjectName(QStringLiteral("fraEmpresa"));
    Command3 = crear_boton(empresa, "Command3", QStringLiteral("Cargar Variables por Defecto"));
    Command4 = crear_boton(empresa, "Command4", QStringLiteral("Cargar Variables de una Empresa"));
    auto* l_empresa = new QHBoxLayout(empresa);
    l_empresa->addWidget(Command3);
    l_empresa->addWidget(Command4);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addWidget(saldos);
    todo->addWidget(empresa);
    adjustSize();
    // sizeHint is worked out from the layouts, so the size can be fixed only once the grid and
    // both frames are in place.
    setFixedSize(sizeHint());

    connect(cmdDeducciones, &QPushButton::clicked, this, &FrmVayuda::deducciones);
    connect(cmdPerAnio, &QPushButton::clicked, this, &FrmVayuda::periodo_anio);
    connect(cmdFP, &QPushButton::clicked, this, &FrmVayuda::fecha_pago);
    connect(cmdCC, &QPushButton::clicked, this, &FrmVayuda::centros_costo);
    connect(Command1, &QPushButton::clicked, this, &FrmVayuda::indices);
    connect(cmdSdo, &QPushButton::clicked, this, &FrmVayuda::sueldos);
    connect(Command2, &QPushButton::clicked, this, &FrmVayuda::clave_personalizado);
    connect(cmdInicial, &QPushButton::clicked, this, &FrmVayuda::inicial);
    connect(cmdNomina, &QPushButton::clicked, this, &FrmVayuda::nomina);
    connect(Command3, &QPushButton::clicked, this, &FrmVayuda::variables_defecto);
    connect(Command4, &QPushButton::clicked, this, &FrmVayuda::variables_empresa);
    aplicar_estilo(this);
}

// The search for buttons is recursive, so those inside the two frames go off too. The job runs in
// the same thread and the buttons come back when it returns. They are all turned on without a look
// at their earlier state, which fits as long as no button of this dialog starts disabled.
template <typename F>
void FrmVayuda::ocupado(F trabajo)
{
    const auto botones = findChildren<QPushButton*>();
    for (QPushButton* b : botones)
        b->setEnabled(false);
    trabajo();
    for (QPushButton* b : botones)
        b->setEnabled(true);
}

void FrmVayuda::deducciones()
{
    ocupado([] { informar(corregir_deducciones(conexion()), completado); });
}

void FrmVayuda::periodo_anio()
{
    ocupado([] { informar(corregir_periodo_anio(conexion()), completado); });
}

void FrmVayuda::fecha_pago()
{
    ocupado([] { informar(crear_fecha_pago(conexion()), completado); });
}

void FrmVayuda::centros_costo()
{
    // Success shows no box here; only a failure does.
    ocupado([this] {
        int escritas = 0;
        const auto r = corregir_centros_costo(conexion(), [this, &escritas](qint64 id) {
            // The caption keeps the last line's id; it is drawn now and then.
            setWindowTitle(QString::number(id));
            // With 450 lines, events are processed twice, at 200 and at 400. User input is left
            // out of the pass, so a click cannot act in the middle of the walk.
            if (++escritas % 200 == 0)
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (!r)
            mostrar_error(r.error());
    });
}

void FrmVayuda::indices()
{
    ocupado([] { informar(crear_indices_nomina(conexion()), exito); });
}

void FrmVayuda::clave_personalizado()
{
    ocupado([] { informar(corregir_clave_personalizado(conexion()), exito); });
}

void FrmVayuda::sueldos()
{
    // The picker goes in as a function, so importar_archivo decides when the user is asked for the
    // file.
    ocupado([this] {
        (void)importar_archivo(importacion_sueldos(), [this] { return elegir_archivo(filtro_importacion(), this); });
    });
}

void FrmVayuda::nomina()
{
    ocupado([this] {
        (void)importar_archivo(importacion_nomina(), [this] { return elegir_archivo(filtro_importacion(), this); });
    });
}

void FrmVayuda::inicial()
{
    // The window is asked for by its registered name, so this dialog does not depend on its class.
    abrir_ventana(QStringLiteral("FrmSip"), Apertura::Modal);
}

void FrmVayuda::variables_defecto()
{
    // The questions and the outcome box belong to the called function, so its bool is not used.
    ocupado([] { ejecutar_carga_variables_defecto(); });
}

void FrmVayuda::variables_empresa()
{
    const auto trabajadores = cantidad_trabajadores(conexion());
    // This tests for a failed query; a count of zero is a success and goes on.
    if (!trabajadores) {
        mostrar_error(trabajadores.error());
        return;
    }
    if (*trabajadores > 0) {
        mostrar_error(QStringLiteral("Para realizar este proceso no deben existir trabajadores"));
        return;
    }
    PeticionSeleccion peticion;
    peticion.modo = 12;
    // A missing answer becomes a null QVariant, so the test below covers it together with a null
    // or empty choice.
    const QVariant elegida = elegir_seleccion(peticion, this).value_or(QVariant());
    if (elegida.isNull() || elegida.toString().isEmpty())
        return;
    const QString nombre = elegida.toString();
    if (!preguntar_no(QStringLiteral("¿Confirma importar los datos de la empresa %1?").arg(nombre)))
        return;
    // A desktop company is its folder's file.
    const QString origen = conexion().es_servidor()
                               ? nombre
                               : QDir(QDir(carpeta_datos()).filePath(nombre)).filePath(nombre_archivo_empresa());
    // A reference to origen is enough, because ocupado returns only after the job has ended.
    ocupado([&origen] {
        informar(importar_variables_empresa(conexion(), origen), QStringLiteral("Proceso realizado con Éxito!!!"));
    });
}
