/*
 * Edits opening balances as rows of a list and writes them together. The editor boxes hold one row
 * at a time: agregar checks them and copies them into the list, and cargar_fila copies a row back.
 * Until the save the rows live in the list alone, with hidden columns for the values not shown,
 * and filas rebuilds them from its texts. fila_actual_ ties the two sides: it is the 1-based row
 * being edited, or 0 for a new one, and limpiar_editor resets it after an add or a removal.
 * Importing bypasses the list.
 */
#include "treasury/ui/frm_saldo_ini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/ui/lista_formas_pago.h"

namespace {

// The columns of the list; from "concepto" on they are hidden.
enum ColumnaSaldo { colFp, colNumero, colFecha, colNombre, colMonto, colConcepto, colCodigo, colClase, colSaldoIni };

// The day the date picker shows as empty.

}  // namespace

FrmSaldoIni::FrmSaldoIni(const QString& cuenta, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cuenta_(cuenta)
{
    setObjectName(QStringLiteral("FrmSaldoIni"));
    setModal(true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* hoja = new QWidget(SSTab1);
    SSTab1->addTab(hoja, QStringLiteral("Saldo Inicial"));

    cmbFp = new QComboBox(hoja);
    cmbFp->setObjectName(QStringLiteral("cmbFp"));
    cmbFp->addItems(formas_pago_saldo_inicial());
    // The codes must already be in the box, since the tooltips are set on the entries present at
    // the call.
    describir_formas_pago(cmbFp);
    txtNroDepCh = crear_caja(hoja, "txtNroDepCh");
    DtpFecha = crear_fecha_opcional(hoja, "DtpFecha");
    cmbClasificacion = new QComboBox(hoja);
    cmbClasificacion->setObjectName(QStringLiteral("cmbClasificacion"));
    cmbClasificacion->addItems(clasificaciones_saldo_inicial());
    txtcodBenef = crear_caja(hoja, "txtcodBenef");
    txtDescBenef = crear_caja(hoja, "txtDescBenef");
    txtMonto = crear_caja(hoja, "txtMonto");
    txtMonto->setAlignment(Qt::AlignRight);
    txtConcepto = crear_caja(hoja, "txtConcepto");
    chkSaldoIni = new QCheckBox(QStringLiteral("Saldo Inicial"), hoja);
    chkSaldoIni->setObjectName(QStringLiteral("chkSaldoIni"));
    cmdAdd = crear_boton(hoja, "cmdAdd", QStringLiteral("+"), QStringLiteral("Agrega el Registro en la lista"));
    cmdEliminar =
        crear_boton(hoja, "cmdEliminar", QStringLiteral("-"), QStringLiteral("Elimina el Registro en la lista"));

    Lista = new QTreeWidget(hoja);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("FP"), QStringLiteral("Nro Doc."), QStringLiteral("Fecha"),
                            QStringLiteral("Beneficiario"), QStringLiteral("Monto"), QStringLiteral("concepto"),
                            QStringLiteral("codBenef"), QStringLiteral("clasificacion"), QStringLiteral("saldoini")});
    // Hidden, not left out: filas and cargar_fila read the concept, payee code, classification and
    // opening mark back from these cells.
    for (int col = colConcepto; col <= colSaldoIni; ++col)
        Lista->setColumnHidden(col, true);
    Lista->setColumnWidth(colFp, 40);
    Lista->setColumnWidth(colNombre, 220);
    Lista->setMinimumSize(560, 200);

    auto* editor = new QGridLayout;
    editor->addWidget(new QLabel(QStringLiteral("Forma de Pago:"), hoja), 0, 0);
    editor->addWidget(cmbFp, 0, 1);
    editor->addWidget(new QLabel(QStringLiteral("Nro Dep/Cheque:"), hoja), 0, 2);
    editor->addWidget(txtNroDepCh, 0, 3);
    editor->addWidget(new QLabel(QStringLiteral("Fecha:"), hoja), 1, 0);
    editor->addWidget(DtpFecha, 1, 1);
    editor->addWidget(new QLabel(QStringLiteral("Clasificación:"), hoja), 1, 2);
    editor->addWidget(cmbClasificacion, 1, 3);
    editor->addWidget(new QLabel(QStringLiteral("Beneficiario:"), hoja), 2, 0);
    editor->addWidget(txtcodBenef, 2, 1);
    editor->addWidget(txtDescBenef, 2, 2, 1, 2);
    editor->addWidget(new QLabel(QStringLiteral("Monto:"), hoja), 3, 0);
    editor->addWidget(txtMonto, 3, 1);
    editor->addWidget(chkSaldoIni, 3, 3);
    editor->addWidget(new QLabel(QStringLiteral("Concepto:"), hoja), 4, 0);
    editor->addWidget(txtConcepto, 4, 1, 1, 3);
    auto* mas_menos = new QHBoxLayout;
    mas_menos->addStretch(1);
    mas_menos->addWidget(cmdAdd);
    mas_menos->addWidget(cmdEliminar);
    auto* pagina = new QVBoxLayout(hoja);
    pagina->addLayout(editor);
    pagina->addLayout(mas_menos);
    pagina->addWidget(Lista, 1);

    cmdImportar = crear_boton(this, "cmdImportar", QStringLiteral("Importar"));
    cmdguardar = crear_boton(this, "cmdguardar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cmdImportar);
    arriba->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(SSTab1, 1);
    todo->addLayout(fila_botones({cmdguardar, cmdSalir}));

    // Built after the boxes it works on and before the event filters below, because eventFilter
    // uses pagado_ without testing it.
    pagado_ = std::make_unique<CajasPagado>(cmbClasificacion, txtcodBenef, txtDescBenef, this);
    pagado_->vaciar_sin_eleccion = true;
    pagado_->al_elegir = [this] {
        txtMonto->setFocus();
    };
    txtcodBenef->installEventFilter(this);
    txtDescBenef->installEventFilter(this);
    txtMonto->installEventFilter(this);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmSaldoIni::agregar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmSaldoIni::eliminar);
    // The lambda drops the signal's column argument, so a double-click on whichever cell loads the
    // whole row.
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { cargar_fila(item); });
    connect(cmdguardar, &QPushButton::clicked, this, &FrmSaldoIni::guardar);
    connect(cmdImportar, &QPushButton::clicked, this, &FrmSaldoIni::importar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // Starts with no payment form or classification selected; a filled combo box would otherwise
    // stand on its first entry.
    limpiar_editor();
    setWindowTitle(titulo_saldo_inicial(cuenta_));
}

// The payee boxes get the first look at an event, and one they consume stops here. The amount is
// rewritten on losing focus but the event still goes on, so the box handles its own focus change
// as usual.
bool FrmSaldoIni::eventFilter(QObject* objeto, QEvent* evento)
{
    if (pagado_->filtrar(objeto, evento))
        return true;
    if (objeto == txtMonto && evento->type() == QEvent::FocusOut) {
        normalizar_monto();
    }
    return QDialog::eventFilter(objeto, evento);
}

QDate FrmSaldoIni::fecha() const
{
    return fecha_opcional(DtpFecha);
}

void FrmSaldoIni::poner_fecha(const QDate& fecha)
{
    poner_fecha_opcional(DtpFecha, fecha);
}

// Takes the boxes as they stand, without checking; agregar does that on the result. With nothing
// selected, the payment form is empty text and the classification is -1.
FilaSaldoInicial FrmSaldoIni::fila_editor() const
{
    FilaSaldoInicial f;
    f.forma_pago = cmbFp->currentText();
    f.numero = txtNroDepCh->text();
    f.fecha = fecha();
    f.beneficiario = txtDescBenef->text();
    f.monto = txtMonto->text();
    f.concepto = txtConcepto->text();
    f.codigo = txtcodBenef->text();
    f.clasificacion = cmbClasificacion->currentIndex();
    f.saldo_inicial = chkSaldoIni->checkState() != Qt::Unchecked;
    return f;
}

// Reads each cell back in the form agregar wrote it: the date through leer_fecha_visible, the
// opening mark as "1" or "0". What is still in the editor and not added is not among the rows.
std::vector<FilaSaldoInicial> FrmSaldoIni::filas() const
{
    std::vector<FilaSaldoInicial> v;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lista->topLevelItem(i);
        FilaSaldoInicial f;
        f.forma_pago = item->text(colFp);
        f.numero = item->text(colNumero);
        f.fecha = leer_fecha_visible(item->text(colFecha));
        f.beneficiario = item->text(colNombre);
        f.monto = item->text(colMonto);
        f.concepto = item->text(colConcepto);
        f.codigo = item->text(colCodigo);
        // toInt gives 0 on unreadable text, which is also a real position, so ok decides: "2"
        // becomes 2 and an empty cell becomes -1.
        bool ok = false;
        const int clase = item->text(colClase).toInt(&ok);
        f.clasificacion = ok ? clase : -1;
        f.saldo_inicial = item->text(colSaldoIni) == QLatin1String("1");
        v.push_back(f);
    }
    return v;
}

void FrmSaldoIni::limpiar_editor()
{
    cmbFp->setCurrentIndex(-1);
    txtNroDepCh->clear();
    poner_fecha(QDate());
    txtDescBenef->clear();
    txtMonto->setText(QStringLiteral("0,00"));
    txtConcepto->clear();
    txtcodBenef->clear();
    cmbClasificacion->setCurrentIndex(-1);
    chkSaldoIni->setChecked(false);
    cmbFp->setFocus();
    // Back to adding: without this, the next "+" would overwrite the row loaded before.
    fila_actual_ = 0;
}

void FrmSaldoIni::agregar()
{
    // The name reads backwards: a false rechazo is the refusal and carries the message, a true one
    // lets the add go on.
    if (const auto rechazo = rechazo_lista_saldo_inicial(conexion(), contexto_sesion(), false); !rechazo) {
        mostrar_error(rechazo.error());
        return;
    }
    const FilaSaldoInicial f = fila_editor();
    // Empty text means the row passed; otherwise it is the message to show.
    const QString falta = verificar_fila_saldo_inicial(f);
    if (!falta.isEmpty()) {
        mostrar_error(falta);
        return;
    }
    // With no row loaded, or a position past the end, a blank row is appended and becomes the
    // current one. With 3 rows and fila_actual_ at 0, the new count 4 is taken and index 3 is
    // filled; with fila_actual_ at 2, index 1 is overwritten.
    if (fila_actual_ <= 0 || fila_actual_ > Lista->topLevelItemCount()) {
        // Giving the list as parent both appends the item and hands over its ownership, so the
        // pointer need not be kept.
        new QTreeWidgetItem(Lista);
        fila_actual_ = Lista->topLevelItemCount();
    }
    QTreeWidgetItem* item = Lista->topLevelItem(fila_actual_ - 1);
    item->setText(colFp, f.forma_pago);
    item->setText(colNumero, f.numero);
    item->setText(colFecha, fecha_visible(f.fecha));
    item->setText(colNombre, f.beneficiario);
    item->setText(colMonto, f.monto);
    item->setTextAlignment(colMonto, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(colConcepto, f.concepto);
    item->setText(colCodigo, f.codigo);
    // Stored as the position in the combo box, so the order of its entries must not change between
    // adding a row and loading it.
    item->setText(colClase, QString::number(f.clasificacion));
    item->setText(colSaldoIni, f.saldo_inicial ? QStringLiteral("1") : QStringLiteral("0"));
    limpiar_editor();
}

// Copies a row into the editor and leaves it in the list, where nothing changes until agregar
// writes over it. The position is kept 1-based so that 0 can mean no row.
void FrmSaldoIni::cargar_fila(QTreeWidgetItem* item)
{
    if (!item || Lista->topLevelItemCount() == 0)
        return;
    fila_actual_ = Lista->indexOfTopLevelItem(item) + 1;
    // A code that is not in the box gives -1, which leaves nothing selected.
    cmbFp->setCurrentIndex(cmbFp->findText(item->text(colFp)));
    txtNroDepCh->setText(item->text(colNumero));
    poner_fecha(leer_fecha_visible(item->text(colFecha)));
    txtDescBenef->setText(item->text(colNombre));
    txtMonto->setText(item->text(colMonto));
    txtConcepto->setText(item->text(colConcepto));
    txtcodBenef->setText(item->text(colCodigo));
    bool ok = false;
    const int clase = item->text(colClase).toInt(&ok);
    // A number outside the entries clears the selection: with 3 entries, 0 to 2 are taken and 3
    // gives -1.
    cmbClasificacion->setCurrentIndex(ok && clase >= 0 && clase < cmbClasificacion->count() ? clase : -1);
    chkSaldoIni->setChecked(item->text(colSaldoIni) == QLatin1String("1"));
}

void FrmSaldoIni::eliminar()
{
    if (const auto rechazo = rechazo_lista_saldo_inicial(conexion(), contexto_sesion(), true); !rechazo) {
        mostrar_error(rechazo.error());
        return;
    }
    // Only a row loaded by a double-click can be removed.
    if (fila_actual_ <= 0 || fila_actual_ > Lista->topLevelItemCount())
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar el movimiento?")))
        return;
    // takeTopLevelItem detaches the item and leaves its ownership to the caller, hence the delete.
    delete Lista->takeTopLevelItem(fila_actual_ - 1);
    // The position must be reset as well: after removing row 2 of 4, the old row 3 sits at 2 and
    // the next add would overwrite it.
    limpiar_editor();
}

// Starts the search directly; events in the payee boxes reach the same pagado_ object through
// eventFilter.
void FrmSaldoIni::buscar_beneficiario()
{
    pagado_->buscar();
}

// Calls the leaving step directly, so no focus change is needed to run it.
void FrmSaldoIni::buscar_nombre()
{
    pagado_->salir_codigo();
}

// The text is trimmed for the first test, so a box holding only blanks also ends as zero.
void FrmSaldoIni::normalizar_monto()
{
    // An emptied box is 0 and a number shows as a box shows it; what is no
    // number stays as typed, for the save to refuse naming the amount.
    if (txtMonto->text().trimmed().isEmpty())
        txtMonto->setText(numero_en_caja(Decimal()));
    else if (const auto monto = numero_escrito(txtMonto->text()))
        txtMonto->setText(numero_en_caja(*monto));
}

// The rows are read once, so what was checked is exactly what is handed to the store after the
// question. A refusal or a No returns false with the window open and the list intact, ready to be
// corrected.
bool FrmSaldoIni::guardar()
{
    const std::vector<FilaSaldoInicial> lista = filas();
    if (const auto v = verificar_saldos_iniciales(conexion(), contexto_sesion(), cuenta_, lista); !v) {
        mostrar_error(v.error());
        return false;
    }
    if (!preguntar(QStringLiteral("¿Confirma guardar los Saldo Iniciales?")))
        return false;
    if (const auto r = guardar_saldos_iniciales(conexion(), contexto_sesion(), cuenta_, lista); !r) {
        mostrar_error(r.error());
        return false;
    }
    mostrar_informacion(QStringLiteral("Proceso Completado con Éxito!!"));
    // Closes only after the store succeeded, since the list is the one place the rows were kept
    // until then.
    accept();
    return true;
}

void FrmSaldoIni::importar()
{
    // Checked first, so the user is not led through the notice, the question and the choice of a
    // file for an import already refused.
    if (const auto v = verificar_importacion_saldos(conexion(), contexto_sesion(), cuenta_); !v) {
        mostrar_error(v.error());
        return;
    }
    mostrar_informacion(aviso_campos_saldos);
    if (!preguntar(QStringLiteral("¿Desea cargar los saldos iniciales?")))
        return;
    // The folder dialog's hand-back: the path chosen (empty: none).
    const QString ruta = elegir_archivo(QString(), this);
    if (ruta.isEmpty()) {
        mostrar_error(QStringLiteral("No seleccionó ningún archivo"));
        return;
    }
    // A No here does not cancel: the import goes on with con_titulo false.
    const bool con_titulo = preguntar(QStringLiteral("¿El archivo tiene título?"));
    if (const auto r = importar_saldos_iniciales(conexion(), contexto_sesion(), cuenta_, ruta, con_titulo); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(aviso_saldos_importados);
}
