/*
 * Edits one worker's amounts for one process on a sheet whose rows follow conceptos_ in order. The
 * constructor builds the controls and then fills the sheet through cargar_conceptos_manuales,
 * which the Ver button runs again. Sheet row r stands for conceptos_[r - 2], and guardar depends
 * on that to pair each amount with its concept. For that reason the sheet and the list are emptied
 * together and refilled only once both queries have succeeded. Range checks and the transaction
 * are left to guardar_valores_manuales.
 */
#include "definitions/ui/frm_vmi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "definitions/conceptos.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "workers/nombres_trabajador.h"

namespace {

// The sheet: row 1 the headings, a concept a row from row 2; column 1 its
// description, column 2 the amount, column 3 its code.
constexpr int primera_fila = 2;
constexpr int vmi_descripcion = 1;
constexpr int vmi_monto = 2;
constexpr int vmi_codigo = 3;

}  // namespace

// CustomizeWindowHint removes the default title-bar buttons, so the window is left through its own
// buttons or with Esc.
FrmVMI::FrmVMI(QWidget* padre, const EntregaValorManual& entrega)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmVMI"));
    setModal(true);
    id_trabajador_ = entrega.id_trabajador;
    id_proceso_ = entrega.id_proceso;

    cmbtipo = new QComboBox(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    cmbtipo->addItems({QStringLiteral("(Todos)"), tipo_asignacion(), tipo_deduccion()});
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("&Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("&Salir"));
    fpValorManual = new GridHoja(this);
    fpValorManual->setObjectName(QStringLiteral("fpValorManual"));
    fpValorManual->setMinimumSize(520, 320);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    arriba->addWidget(cmbtipo);
    arriba->addWidget(cmdVer);
    arriba->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(fpValorManual, 1);
    todo->addLayout(fila_botones({cmdAgregar, cmdSalir}));

    connect(cmdVer, &QPushButton::clicked, this, &FrmVMI::cargar_conceptos_manuales);
    connect(cmdAgregar, &QPushButton::clicked, this, &FrmVMI::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // Only the row of the current cell matters here: moving sideways within a row reaches mover
    // with the same number and changes nothing.
    connect(&fpValorManual->hoja(), &Hoja::activa_cambiada, this,
            [this](int, int fila) { resaltado_.mover(fpValorManual->hoja(), fila); });

    aplicar_estilo(this);
    setWindowTitle(QStringLiteral("Valor Manual Tabajador ") +
                   valor_o_aviso(nombre_completo_trabajador(conexion(), id_trabajador_)).nombre);
    cmbtipo->setCurrentIndex(0);
    cargar_conceptos_manuales();
}

void FrmVMI::cargar_conceptos_manuales()
{
    Hoja& h = fpValorManual->hoja();
    // Amounts typed but not stored are lost at this point, because listing again starts from an
    // empty sheet and takes its amounts from the database.
    h.poner_filas(0);
    h.poner_columnas(0);
    conceptos_.clear();
    // Without this, the next move to the row number highlighted before would be taken as no
    // change, and the rebuilt row would stay unpainted.
    resaltado_.olvidar();
    const auto conceptos =
        conceptos_manuales(conexion(), id_proceso_, cmbtipo->currentText(), OrdenConceptosManuales::Descripcion);
    if (!conceptos) {
        fpValorManual->sincronizar();
        mostrar_error(conceptos.error());
        return;
    }
    const auto valores = valores_manuales_proceso(conexion(), id_proceso_, id_trabajador_);
    if (!valores) {
        fpValorManual->sincronizar();
        mostrar_error(valores.error());
        return;
    }
    conceptos_ = *conceptos;
    // One heading row plus one row per concept: 3 concepts give 2 - 1 + 3 = 4 rows, and none
    // leaves the heading alone.
    const int filas = primera_fila - 1 + static_cast<int>(conceptos_.size());
    h.poner_columnas(vmi_codigo);
    h.poner_filas(filas);
    // The whole sheet is locked first and poner_monto_manual then unlocks its own cell, so the
    // amounts alone stay editable. Locking after the loop would close them too.
    h.bloque(1, 1, vmi_codigo, filas).bloquear();
    h.congelar(1, 0);
    h.celda(vmi_descripcion, 1).texto(QStringLiteral("Concepto")).negrita();
    h.celda(vmi_monto, 1).texto(QStringLiteral("Monto")).negrita().alinear(AlineacionH::Derecha);
    h.celda(vmi_codigo, 1).texto(QStringLiteral("Código")).negrita();
    h.poner_ancho_columna(vmi_descripcion, 280);
    h.poner_ancho_columna(vmi_monto, 120);
    h.poner_ancho_columna(vmi_codigo, 90);
    for (size_t i = 0; i < conceptos_.size(); ++i) {
        const int fila = primera_fila + static_cast<int>(i);
        const ConceptoManual& c = conceptos_[i];
        h.celda(vmi_descripcion, fila)
            .texto(descripcion_manual(c))
            .ajustar()
            .letra(color_tipo_concepto(c.tipo_concepto));
        // A concept the worker has no stored row for still gets an editable cell, filled with the
        // default value that valor returns.
        poner_monto_manual(h, vmi_monto, fila, valores->valor(id_trabajador_, c.codigo));
        h.celda(vmi_codigo, fila).texto(c.codigo);
        h.poner_alto_fila(fila, h.alto_necesario(fila));
    }
    fpValorManual->sincronizar();
}

// Sends all the listed concepts, changed or not. Those hidden by the kind chosen at the last
// listing are not in conceptos_ and keep their stored amounts.
void FrmVMI::guardar()
{
    if (!puede_escribir(this))
        return;
    FilaValoresManuales f;
    f.id_trabajador = id_trabajador_;
    // The amounts go in with the same index as conceptos_: concept 0 is read from row 2, concept 1
    // from row 3. guardar_valores_manuales refuses a row whose count differs from that of the
    // concepts.
    for (size_t i = 0; i < conceptos_.size(); ++i)
        f.valores.push_back(monto_de_celda(fpValorManual->hoja(), vmi_monto, primera_fila + static_cast<int>(i)));
    if (const auto r = guardar_valores_manuales(conexion(), contexto_sesion(), id_proceso_, conceptos_, {f}, QString());
        !r) {
        // The window stays open after a failure, with the typed amounts still in the sheet to
        // correct and store again.
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!"));
    accept();
}
