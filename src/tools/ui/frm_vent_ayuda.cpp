/*
 * Builds the suite maintenance dialog and runs its repairs and file imports. A repair has its own
 * slot, which calls a maintenance function with the shared connection inside ocupado and reports
 * the outcome. The longer walks also receive the callback made by progreso, which writes each step
 * into the window caption. The file imports share one path instead: a table pairs each button with
 * a function that builds its Importacion, and importar runs it on the click. pasos_ is the step
 * counter shared by walks and imports, and it is set to zero before each of them.
 */
#include "tools/ui/frm_vent_ayuda.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/ventanas.h"
#include "schema/reparacion.h"
#include "schema/ui/reparacion_ventana.h"
#include "schema/upgrade/actualizacion.h"
#include "tools/importaciones_documentos.h"
#include "tools/importaciones_maestros.h"
#include "tools/importaciones_pagos.h"
#include "common/ui/controles.h"

namespace {

// Kept as a constant because pagos puts it back after its progress has overwritten the caption.
const QString titulo = QStringLiteral("Ventana de Ayuda");

// A box with the OK button alone and the program's name as its title.
void caja(const QString& texto)
{
    avisos().mensaje(TipoAviso::Informacion, QApplication::applicationDisplayName(), texto);
}

// What a date typed in the input box that does not read as one shows.
const QString fecha_no_valida = QStringLiteral("La fecha no es válida: escríbala como DD/MM/AAAA");

// The closing box of the tax-id repair, with the codes it left as they were.
QString cierre_rif(const ResultadoRif& r)
{
    // With "A1" and "B2" left over, the box shows this line, a blank line, the heading and then
    // one code per line. With none left over, only this line is shown.
    QString texto = QStringLiteral("proceso completado");
    if (!r.dejados.isEmpty())
        texto += QStringLiteral("\n\nCódigos que no son números y quedaron como estaban:\n") +
                 r.dejados.join(QLatin1Char('\n'));
    return texto;
}

}  // namespace

FrmVentAyuda::FrmVentAyuda(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmVentAyuda"));
    setWindowTitle(titulo);
    setModal(true);

    // Creation order is Qt's default tab order, so these follow the column from top to bottom and
    // the frame's buttons come after them.
    Command12 = crear_boton(this, "Command12", QStringLiteral("Pagos"));
    cmdCli = crear_boton(this, "cmdCli", QStringLiteral("Clientes"));
    cmdProv = crear_boton(this, "cmdProv", QStringLiteral("Proveedores"));
    cmdIndice = crear_boton(this, "cmdIndice", QStringLiteral("Índice"));
    Command1 = crear_boton(this, "Command1", QStringLiteral("Crear Tablas"));
    Command2 = crear_boton(this, "Command2", QStringLiteral("Relacion "));
    Command3 = crear_boton(this, "Command3", QStringLiteral("Corrige AMP;"));
    Command4 = crear_boton(this, "Command4", QStringLiteral("Ajustar Compra"));
    CmdIn = crear_boton(this, "CmdIn", QStringLiteral("Clientes Código"));
    Command5 = crear_boton(this, "Command5", QStringLiteral("Vendedor"));
    Command6 = crear_boton(this, "Command6", QStringLiteral("Status EncCxc"));
    Command7 = crear_boton(this, "Command7", QStringLiteral("Costo Articulo"));
    cmdAduana = crear_boton(this, "cmdAduana", QStringLiteral("Total Aduana"));
    Menu = crear_boton(this, "Menu", QStringLiteral("Menú"));
    Command10 = crear_boton(this, "Command10", QStringLiteral("FFiscal"));
    cmdActualiza = crear_boton(this, "cmdActualiza", QStringLiteral("Actualiza"));
    Command13 = crear_boton(this, "Command13", QStringLiteral("Nro Reporte Z"));
    Command11 = crear_boton(this, "Command11", QStringLiteral("Contáctanos"));
    // Rows appear in the order of this table. An empty text means that the button gets no label,
    // as for Command4 and Command11.
    const std::pair<QPushButton*, QString> filas[] = {
        {Command12, QStringLiteral("Verifica el pago en los documentos pendientes (Factura $)")},
        {cmdCli, QStringLiteral("Importa Clientes desde otra empresa registrada en el sistema")},
        {cmdProv, QStringLiteral("Importa Proveedores desde otra empresa registrada en el sistema")},
        {cmdIndice, QStringLiteral("Corrige los Índices creados")},
        {Command1, QStringLiteral("Crea las tablas que talfan al momento de migrar access")},
        {Command2, QStringLiteral("Corrige la relación de caja chica")},
        {Command3, QStringLiteral("Corrige la&AMP; en los clientes y proveedores")},
        {Command4, QString()},
        {CmdIn, QStringLiteral("Corrige Índice en la Tabla de Clientes")},
        {Command5, QStringLiteral("Coloca el vendedor en la factura asociada al cliente")},
        {Command6, QStringLiteral("Corrige el status pendiente en las cuentas por cobrar y pagar")},
        {Command7, QStringLiteral("Actualiza el costo en el artículo y el inventario")},
        {cmdAduana, QStringLiteral("Elimina los montos > 0 en total aduana")},
        {Menu, QStringLiteral("Importar Menú del Sistema")},
        {Command10, QStringLiteral("Importar Menú del Sistema")},
        {cmdActualiza, QStringLiteral("Actualiza el sistema al 06052017")},
        {Command13, QStringLiteral("Crea los reportes Z por día")},
        {Command11, QString()},
    };
    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (const auto& [b, texto] : filas) {
        b->setMinimumWidth(130);
        rejilla->addWidget(b, fila, 0);
        // Only the label is skipped for an empty text. The row still advances below, so the next
        // button does not land on this one.
        if (!texto.isEmpty()) {
            auto* etiqueta = new QLabel(texto, this);
            etiqueta->setObjectName(b->objectName() + QStringLiteral("_etiqueta"));
            // "&" is a letter of the caption, not a shortcut.
            etiqueta->setTextFormat(Qt::PlainText);
            rejilla->addWidget(etiqueta, fila, 1);
        }
        ++fila;
    }

    auto* migracion = new QGroupBox(QStringLiteral("Migración"), this);
    migracion->setObjectName(QStringLiteral("fraMigracion"));
    cmdev = crear_boton(migracion, "cmdev", QStringLiteral("enc_venta"));
    cmddv = crear_boton(migracion, "cmddv", QStringLiteral("ren_venta"));
    cmdec = crear_boton(migracion, "cmdec", QStringLiteral("enc_compra"));
    cmdrc = crear_boton(migracion, "cmdrc", QStringLiteral("ren_compra"));
    cmdPagos = crear_boton(migracion, "cmdPagos", QStringLiteral("Pagos en Lotes"));
    Command8 = crear_boton(migracion, "Command8", QStringLiteral("Anticipo en Lotes"));
    cmdei = crear_boton(migracion, "cmdei", QStringLiteral("ret ISLR"));
    cmdri = crear_boton(migracion, "cmdri", QStringLiteral("ret IVA"));
    cmdCompo = crear_boton(migracion, "cmdCompo", QStringLiteral("enc_compo"));
    cmdRenC = crear_boton(migracion, "cmdRenC", QStringLiteral("ren_compo"));
    cmdCCompo = crear_boton(migracion, "cmdCCompo", QStringLiteral("Componentes"));
    Command9 = crear_boton(migracion, "Command9", QStringLiteral("Activo Fijo"));
    auto* l_migracion = new QGridLayout(migracion);
    // This order fills the frame from left to right, two to a row: index 5, Command8, goes to row
    // 2, column 1, and index 6, cmdei, to row 3, column 0. The loop's bound of 12 has to follow
    // the array when a button is added or removed.
    QPushButton* const importaciones[] = {cmdev, cmddv, cmdec,    cmdrc,   cmdPagos,  Command8,
                                          cmdei, cmdri, cmdCompo, cmdRenC, cmdCCompo, Command9};
    for (int i = 0; i < 12; ++i)
        l_migracion->addWidget(importaciones[i], i / 2, i % 2);

    auto* todo = new QHBoxLayout(this);
    todo->addLayout(rejilla);
    // The frame is shorter than the left column, so it is held at the top instead of being centred
    // or stretched.
    todo->addWidget(migracion, 0, Qt::AlignTop);

    // No behaviour of their own.
    Command3->setEnabled(false);
    // Both stay off for the life of the dialog, because ocupado gives back the state it found
    // instead of turning everything on.
    Command10->setEnabled(false);

    connect(Command12, &QPushButton::clicked, this, &FrmVentAyuda::pagos);
    connect(cmdCli, &QPushButton::clicked, this, &FrmVentAyuda::clientes);
    connect(cmdProv, &QPushButton::clicked, this, &FrmVentAyuda::proveedores);
    connect(cmdIndice, &QPushButton::clicked, this, &FrmVentAyuda::indice);
    connect(Command1, &QPushButton::clicked, this, &FrmVentAyuda::crear_tablas);
    connect(Command2, &QPushButton::clicked, this, &FrmVentAyuda::relacion);
    connect(Command4, &QPushButton::clicked, this, &FrmVentAyuda::ajustar_compra);
    connect(CmdIn, &QPushButton::clicked, this, &FrmVentAyuda::codigos_clientes);
    connect(Command5, &QPushButton::clicked, this, &FrmVentAyuda::vendedor);
    connect(Command6, &QPushButton::clicked, this, &FrmVentAyuda::status_movimientos);
    connect(cmdAduana, &QPushButton::clicked, this, &FrmVentAyuda::total_aduana);
    connect(cmdActualiza, &QPushButton::clicked, this, &FrmVentAyuda::actualiza);
    connect(Command13, &QPushButton::clicked, this, &FrmVentAyuda::reportes_z);
    connect(Command11, &QPushButton::clicked, this, &FrmVentAyuda::contactanos);
    // The file imports: each builds its import when clicked (the user's
    // name and login are the session's of that moment).
    const std::pair<QPushButton*, std::function<Importacion()>> importaciones_botones[] = {
        {cmdev,
         [] {
             // Sales headers take the login, whereas the payment and advance imports below take
             // usuario_actual.
             return importacion_encabezados_venta(sesion().usuario_login);
         }},
        {cmddv,
         [] {
             return importacion_renglones_venta();
         }},
        {cmdec,
         [] {
             return importacion_encabezados_compra();
         }},
        {cmdrc,
         [] {
             return importacion_renglones_compra();
         }},
        {cmdPagos,
         [] {
             return importacion_pagos(sesion().usuario_actual);
         }},
        {Command8,
         [] {
             return importacion_anticipos(sesion().usuario_actual);
         }},
        {cmdei,
         [] {
             return importacion_retenciones_islr();
         }},
        {cmdri,
         [] {
             return importacion_retenciones_iva();
         }},
        {cmdCompo,
         [] {
             return importacion_encabezados_componentes();
         }},
        {cmdRenC,
         [] {
             return importacion_renglones_componentes();
         }},
        {Command9,
         [] {
             return importacion_activos_fijos();
         }},
        {Menu,
         [] {
             return importacion_menu();
         }},
        {Command7,
         [this] {
             // This import reports its steps to the caption. It calls mostrar_progreso directly
             // because importar has already set the counter to zero by the time this function
             // runs.
             return importacion_costos_articulos([this](const QString& codigo) { mostrar_progreso(codigo); });
         }},
    };
    // The function is copied into the connection, since the table is local to the constructor and
    // gone when a click arrives. The form "crear = crear" is needed because C++17 does not let a
    // lambda capture a structured binding by its plain name.
    for (const auto& [b, crear] : importaciones_botones)
        connect(b, &QPushButton::clicked, this, [this, crear = crear] { importar(crear); });
    // This button sits in the import frame but reads no file, so it has a slot of its own instead
    // of a row in the table above.
    connect(cmdCCompo, &QPushButton::clicked, this, &FrmVentAyuda::componentes);
    aplicar_estilo(this);
    // Measured after the style is applied, so that whatever the style changes is already counted
    // when the size is fixed.
    adjustSize();
    setFixedSize(sizeHint());
}

// Runs the job in the same thread between two passes over the buttons. The search is recursive and
// reaches those in the frame. The job's own error and closing boxes are opened from inside it,
// before the buttons are given back.
template <typename F>
void FrmVentAyuda::ocupado(F trabajo)
{
    const auto botones = findChildren<QPushButton*>();
    std::vector<std::pair<QPushButton*, bool>> estados;
    for (QPushButton* b : botones) {
        // The state must be read before the button is turned off; the other way round every button
        // would be remembered as off and stay so. Command3 is stored as false and remains
        // disabled, while cmdCli is stored as true and returns.
        estados.emplace_back(b, b->isEnabled());
        b->setEnabled(false);
    }
    trabajo();
    for (const auto& [b, activo] : estados)
        b->setEnabled(activo);
}

void FrmVentAyuda::mostrar_progreso(const QString& texto)
{
    setWindowTitle(texto);
    // The counter rises before the test, so steps 1, 51, 101 and so on are drawn and the first one
    // shows at once. User input is left out of the pass, which keeps a click or the close button
    // from acting in the middle of a walk.
    if (++pasos_ % 50 == 1)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Starts a new count and returns the callback for one walk. The callback holds this dialog's
// pointer, so it must not be kept beyond the dialog's life; the slots here pass it straight to a
// call that ends before they do.
ProgresoSuite FrmVentAyuda::progreso()
{
    pasos_ = 0;
    return [this](const QString& texto) {
        mostrar_progreso(texto);
    };
}

void FrmVentAyuda::importar(const std::function<Importacion()>& crear)
{
    // Needed for imports that report steps, so that their first one is drawn whatever the previous
    // job left in the counter.
    pasos_ = 0;
    // The import is built by crear() once the buttons are off. Holding crear by reference is
    // enough, because ocupado does not return before the job ends.
    ocupado([this, &crear] {
        (void)importar_archivo(crear(), [this] { return elegir_archivo(filtro_importacion(), this); });
    });
}

void FrmVentAyuda::componentes()
{
    ocupado([this] {
        const auto r = copiar_renglones_plantilla(conexion(), progreso());
        if (!r)
            mostrar_error(r.error());
        else
            caja(QStringLiteral("Proceso Completado"));
    });
}

void FrmVentAyuda::pagos()
{
    ocupado([this] {
        const auto r = marcar_documentos_pagados(conexion(), progreso());
        // The caption is put back before the result is looked at, so it returns after a failure
        // too. On success no box follows, and the restored title is the sign that the walk has
        // ended.
        setWindowTitle(titulo);
        if (!r)
            mostrar_error(r.error());
    });
}

void FrmVentAyuda::clientes()
{
    // The flag picks the table to work on: false for customers, true for suppliers.
    corregir_rif(false);
}

void FrmVentAyuda::proveedores()
{
    corregir_rif(true);
}

void FrmVentAyuda::corregir_rif(bool proveedores)
{
    // The answer chooses between two different jobs. Yes asks for the copy from another company
    // and ends with a notice, changing nothing; No goes on to the tax-id repair.
    if (preguntar(proveedores ? QStringLiteral("¿desea migrar a los proveedores?")
                              : QStringLiteral("¿desea migrar los clientes?"))) {
        // The copy from another company is a window this system does not
        // have.
        mostrar_informacion(QStringLiteral("La migración desde otra empresa no está disponible en este sistema"));
        return;
    }
    ocupado([this, proveedores] {
        // Both repairs return the same type, which lets one branch report for the two. Each call
        // of progreso starts its count anew, and only the chosen side is evaluated.
        const auto r = proveedores ? corregir_rif_proveedores(conexion(), progreso())
                                   : corregir_rif_clientes(conexion(), progreso());
        if (!r)
            mostrar_error(r.error());
        else
            caja(cierre_rif(*r));
    });
}

void FrmVentAyuda::indice()
{
    // The result goes unopened to the function that reports it, so success and failure are not
    // told apart here. crear_tablas works the same way.
    ocupado([] { avisar_reparacion_llaves(reparar_llaves(conexion())); });
}

void FrmVentAyuda::crear_tablas()
{
    ocupado([] { avisar_reparacion_tablas(reparar_tablas(conexion())); });
}

void FrmVentAyuda::relacion()
{
    ocupado([] {
        // No progress callback is passed, so the caption stays as it is and the closing box is the
        // only sign of the end.
        const auto r = vencer_compras_caja_chica(conexion());
        if (!r)
            mostrar_error(r.error());
        else
            caja(QStringLiteral("Proceso realizado con Éxito!!"));
    });
}

void FrmVentAyuda::ajustar_compra()
{
    ocupado([this] {
        const auto r = recalcular_compras(conexion(), progreso());
        if (!r) {
            mostrar_error(r.error());
            // This leaves only the lambda; ocupado still goes on to give the buttons back.
            return;
        }
        setWindowTitle(QStringLiteral("listo"));
        // Success is told by the caption alone. The counter draws only one step in 50, so this
        // last text gets a pass of its own.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void FrmVentAyuda::codigos_clientes()
{
    ocupado([this] {
        // The customers being numbered pass through the caption, and the closing box comes only
        // after the whole walk has succeeded.
        const auto r = numerar_clientes(conexion(), progreso());
        if (!r)
            mostrar_error(r.error());
        else
            mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!"));
    });
}

void FrmVentAyuda::vendedor()
{
    ocupado([this] {
        const auto r = asignar_vendedores(conexion(), progreso());
        // Success shows no box, and the caption keeps the last text the walk wrote.
        if (!r)
            mostrar_error(r.error());
    });
}

void FrmVentAyuda::status_movimientos()
{
    ocupado([] {
        const auto r = corregir_estado_movimientos(conexion());
        if (!r)
            mostrar_error(r.error());
        else
            mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!"));
    });
}

void FrmVentAyuda::total_aduana()
{
    // The question and the date both come before ocupado, so nothing is written until the user has
    // confirmed and given a valid date.
    if (!preguntar_no(QStringLiteral("¿Confirma colocar en cero (0) total aduana?")))
        return;
    // Today is offered as the starting date, in the same visible format that is read back below.
    const auto texto = avisos().entrada(titulos_avisos().informacion, QStringLiteral("Introduzca la fecha a partir de"),
                                        fecha_visible(QDate::currentDate()));
    // No text at all and text that does not read as a date both become an invalid QDate, so one
    // test stops both before any amount is touched.
    const QDate desde = texto ? leer_fecha_visible(*texto) : QDate();
    if (!desde.isValid()) {
        mostrar_error(fecha_no_valida);
        return;
    }
    ocupado([&desde] {
        const auto r = anular_totales_aduana(conexion(), desde);
        if (!r)
            mostrar_error(r.error());
        else
            caja(QStringLiteral("Total Registrados Afectados (%1)\n").arg(*r));
    });
}

void FrmVentAyuda::actualiza()
{
    ocupado([] {
        // The outcome is a tally and not a Resultado, so there is no error branch. Unexpected
        // failures are counted in inesperados: with 3 the box gains a second paragraph naming that
        // number, with 0 it keeps the first text alone.
        const ResultadoActualizacion r = actualizar_base_datos(conexion());
        // Handed over before the box is shown, so the record does not wait for the user to close
        // it.
        anotar_actualizacion(QStringLiteral("suite"), r);
        QString texto = QStringLiteral("Proceso realizado con exito!!!\nCierre el sistema y abralo nuevamente");
        if (r.inesperados > 0)
            texto += QStringLiteral("\n\nSentencias que fallaron sin estar previstas: %1").arg(r.inesperados);
        mostrar_informacion(texto);
    });
}

void FrmVentAyuda::reportes_z()
{
    if (preguntar_no(QStringLiteral("Se crearán los números de reporte Z por día \r¿Desea continuar?"))) {
        // A return inside the lambda cannot end the slot, so the failure is carried out in this
        // flag. Without it the closing box would follow the error box.
        bool fallo = false;
        ocupado([&fallo] {
            const auto r = numerar_reportes_z(conexion());
            if (!r) {
                mostrar_error(r.error());
                fallo = true;
            }
        });
        if (fallo)
            return;
    }
    mostrar_informacion(QStringLiteral("Proceso completado!!"));
}

void FrmVentAyuda::contactanos()
{
    // The about box that opened this window is displayed under it: closing
    // this one turns to it.
    reject();
}
