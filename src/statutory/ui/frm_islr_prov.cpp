/*
 * Builds a filter window over a report sheet and turns its controls into one options record that
 * the certificate builder reads. The constructor fills the controls and prepares the empty sheet;
 * verReporte then takes a snapshot through opciones, checks it, saves the agent's place settings,
 * builds into the grid's sheet and refreshes the grid. Beside that path, eventFilter watches the
 * beneficiary box and sends its keys to buscar_beneficiario and its loss of focus to
 * mostrar_beneficiario. Both paths share the position of cmbBuscar, which is cast straight to
 * BuscarArc.
 */
#include "statutory/ui/frm_islr_prov.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/busqueda.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "statutory/hoja_arc.h"

namespace {

const QString ajustes_arc = QStringLiteral("SistFPW");
const QString seccion_arc = QStringLiteral("ARC");
const QString clave_ciudad = QStringLiteral("Ciudad");
const QString clave_zona = QStringLiteral("Zona");
const QString clave_estado = QStringLiteral("Estado");

// The search dialog's kinds: suppliers by codprov, workers.
constexpr int busqueda_proveedores = 3;
constexpr int busqueda_trabajadores = 10;

}  // namespace

// The controls are created first, then laid out, then given their opening values. The grid has to
// exist before preparar_hoja_arc, which works on the sheet the grid owns, and sincronizar follows
// so that the grid shows the prepared sheet.
FrmIslrProv::FrmIslrProv(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIslrProv"));
    setWindowTitle(QStringLiteral("ISLR Proveedores"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbBuscar = crear_combo(marco, "cmbBuscar");
    txtAno = crear_caja(marco, "txtAno", 4);
    chkTodos = crear_casilla(marco, "chkTodos", QStringLiteral("Todos los Contribuyentes"));
    txtcodprov = crear_caja(marco, "txtcodprov", 10);
    txtNomcli = crear_caja(marco, "txtNomcli", 0, true);
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbSucursal = crear_combo(marco, "cmbSucursal");
    ChkSi = crear_casilla(marco, "ChkSi", QStringLiteral("Sueldo Integral"));
    auto* datos = new QGroupBox(QStringLiteral("Datos Complementarios"), this);
    txtCiudad = crear_caja(datos, "txtCiudad");
    txtZona = crear_caja(datos, "txtZona");
    txtEstado = crear_caja(datos, "txtEstado");

    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Buscar en:"), marco), 0, 0);
    g->addWidget(cmbBuscar, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Año:"), marco), 0, 2);
    g->addWidget(txtAno, 0, 3);
    g->addWidget(chkTodos, 0, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuyente:"), marco), 1, 0);
    g->addWidget(txtcodprov, 1, 1);
    g->addWidget(txtNomcli, 1, 2, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Nómina:"), marco), 2, 0);
    g->addWidget(cmbNomina, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Sucursal:"), marco), 2, 2);
    g->addWidget(cmbSucursal, 2, 3);
    g->addWidget(ChkSi, 2, 4);
    auto* d = new QGridLayout(datos);
    d->addWidget(new QLabel(QStringLiteral("Ciudad:"), datos), 0, 0);
    d->addWidget(txtCiudad, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Zona Postal:"), datos), 1, 0);
    d->addWidget(txtZona, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Estado:"), datos), 2, 0);
    d->addWidget(txtEstado, 2, 1);
    auto* filtros = new QWidget(this);
    auto* fila = new QHBoxLayout(filtros);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(marco, 1);
    fila->addWidget(datos);

    fpReporte = colocar_grid_reporte(this, filtros);
    teclas_reporte_en_controles(this);
    // The filter is set on this one box, so eventFilter gets its key and focus events before the
    // box handles them.
    txtcodprov->installEventFilter(this);

    // Opening.
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);
    // The order of these entries is a contract: opciones and both beneficiary methods cast the
    // position to BuscarArc. With "Trabajador" chosen the position is 2, so a new entry in the
    // middle would shift the meaning of those after it.
    cmbBuscar->addItems({QStringLiteral("(seleccione)"), QStringLiteral("Proveedor"), QStringLiteral("Trabajador")});
    cmbBuscar->setCurrentIndex(0);
    txtAno->setText(QString::number(hoy.year()));
    preparar_hoja_arc(fpReporte->hoja());
    fpReporte->sincronizar();
    txtCiudad->setText(leer_ajuste(ajustes_arc, seccion_arc, clave_ciudad));
    txtZona->setText(leer_ajuste(ajustes_arc, seccion_arc, clave_zona));
    txtEstado->setText(leer_ajuste(ajustes_arc, seccion_arc, clave_estado));
    {
        ListaCombo nominas(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), nominas, true);
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }
    chkTodos->setChecked(true);
    // The window opens on "Trabajador" (position 2) with all taxpayers ticked, replacing the
    // "(seleccione)" set above. ChkSi is unticked and disabled, so sueldo_integral stays false
    // unless other code enables or ticks it.
    cmbBuscar->setCurrentIndex(2);
    cmbBuscar->setEnabled(true);
    ChkSi->setChecked(false);
    ChkSi->setEnabled(false);
}

// Copies the controls as they stand and checks nothing; verReporte passes the result to
// revisar_opciones_arc. The year stays text here, so a blank or malformed one reaches that check
// unchanged.
OpcionesArc FrmIslrProv::opciones() const
{
    OpcionesArc o;
    // A combo without a selection reports -1; the clamp makes it 0, the "(seleccione)" position,
    // rather than a value outside the list.
    o.buscar = static_cast<BuscarArc>(std::max(0, cmbBuscar->currentIndex()));
    o.anio = txtAno->text();
    o.todos = chkTodos->isChecked();
    o.codigo = txtcodprov->text();
    // Position 0 and an empty combo (-1) both give id 0, so the first entry's own data is not
    // read. The branch below follows the same rule but keeps its id in 64 bits.
    o.id_tipo_empleado = cmbNomina->currentIndex() > 0 ? cmbNomina->currentData().toInt() : 0;
    o.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toLongLong() : 0;
    o.sueldo_integral = ChkSi->isChecked();
    return o;
}

void FrmIslrProv::verReporte()
{
    // Taking the focus comes before reading the options: if the beneficiary box had it, its
    // FocusOut runs mostrar_beneficiario, which may replace the typed code with the one the
    // look-up returns, and opciones then reads that code.
    fpReporte->setFocus();
    const OpcionesArc o = opciones();
    if (const auto anio = revisar_opciones_arc(o); !anio) {
        mostrar_error(anio.error());
        return;
    }
    // Saved after the check and before the build, so rejected options leave the stored values
    // alone, while a build that fails later still keeps what was typed.
    guardar_ajuste(ajustes_arc, seccion_arc, clave_ciudad, txtCiudad->text());
    guardar_ajuste(ajustes_arc, seccion_arc, clave_zona, txtZona->text());
    guardar_ajuste(ajustes_arc, seccion_arc, clave_estado, txtEstado->text());
    // The agent is put together from two sources: the session's company gives tax id, name,
    // address and telephones, and the three boxes give the place. The order of the initialisers
    // must follow the fields of AgenteArc.
    const DatosEmpresa& e = sesion().empresa;
    const AgenteArc agente{e.empresa_rif,     e.empresa_razon_social, e.empresa_direccion, e.empresa_telefonos,
                           txtCiudad->text(), txtZona->text(),        txtEstado->text()};
    const auto r = construir_arc(conexion(), fpReporte->hoja(), o, agente);
    // The grid is refreshed before the result is examined, so it matches the sheet even when the
    // build failed. A build that succeeds with zero rows is not an error and gets its own message.
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
    else if (fpReporte->hoja().filas() == 0)
        mostrar_informacion(QStringLiteral("Ningún contribuyente elegido tiene retenciones en el año ") + o.anio +
                            QStringLiteral(": no hay comprobantes que mostrar."));
}

// With un_solo_proveedor the count is tried first, and a non-empty code from it skips the dialog.
// For workers, for F4 and for a count that yields no code, unico is still empty and the dialog
// opens with the typed text. Closing it without a choice leaves unico empty, which clears the code
// and, through mostrar_beneficiario, the name.
void FrmIslrProv::buscar_beneficiario(bool un_solo_proveedor)
{
    const auto buscar = static_cast<BuscarArc>(std::max(0, cmbBuscar->currentIndex()));
    if (buscar == BuscarArc::Ninguno)
        return;
    QString unico;
    if (un_solo_proveedor && buscar == BuscarArc::Proveedor) {
        // A failed count opens the dialog as when several match (the
        // person then picks the supplier); the log keeps why.
        const auto contado = contar_busqueda(conexion(), QStringLiteral("proveedor"), QStringLiteral("codprov"),
                                             txtcodprov->text(), true, false, false);
        if (contado)
            unico = *contado;
        else
            qCWarning(registro_ventanas) << "búsqueda de proveedor:" << contado.error().mensaje();
    }
    if (unico.isEmpty()) {
        const int tipo = buscar == BuscarArc::Proveedor ? busqueda_proveedores : busqueda_trabajadores;
        const auto eleccion = elegir_busqueda(tipo, txtcodprov->text(), this);
        unico = eleccion ? eleccion->codigo : QString();
    }
    txtcodprov->setText(unico);
    mostrar_beneficiario();
}

// An empty code clears the name without a query. Otherwise there are two ways to find nothing, a
// failed query (!r) and a successful one without a match (!*r), and both end quietly without a
// message.
void FrmIslrProv::mostrar_beneficiario()
{
    if (txtcodprov->text().isEmpty()) {
        txtNomcli->clear();
        return;
    }
    // A failed look-up leaves both boxes as they are.
    const auto r = buscar_beneficiario_arc(conexion(), static_cast<BuscarArc>(std::max(0, cmbBuscar->currentIndex())),
                                           txtcodprov->text());
    if (!r || !*r)
        return;
    // The code is written back as the look-up returned it, so the box holds the stored form rather
    // than what was typed.
    txtcodprov->setText((*r)->codigo);
    txtNomcli->setText((*r)->nombre);
}

// Enter, from the main keys or the keypad, acts on the press and F4 on the release; both return
// true, so the box does not process them as well. FocusOut is only observed: it falls through to
// the base class, since the box still needs it to end its own editing state.
bool FrmIslrProv::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtcodprov) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                buscar_beneficiario(true);
                return true;
            }
        } else if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4) {
            buscar_beneficiario(false);
            return true;
        } else if (evento->type() == QEvent::FocusOut) {
            mostrar_beneficiario();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
