/*
 * Builds the two frames of position boxes from static tables and files each box under its layout
 * column, so that loading, presets and saving go by column name and not by widget. Each column of
 * the layout is looked up first among the three switches and then among the boxes. Stored layouts
 * and presets flow into the controls, and guardar collects the controls again as texts for the
 * storing function. The account given to the constructor stays the one saved to, even after
 * another account's layout has been loaded into the controls.
 */
#include "treasury/ui/frm_cheque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
#include "treasury/configuracion_cheque.h"

namespace {

// A line of a frame: its label and the boxes of its x and y (no y: a single
// box under "Col").
struct LineaFormato {
    const char* etiqueta;
    // The layout column, which is the key of the box in cajas_; caja_x and caja_y are just the
    // object names of the widgets.
    const char* columna_x;
    const char* caja_x;
    const char* columna_y;
    const char* caja_y;
};

// The order here is the order of the rows on screen. These 17 rows give 34 boxes and the table
// below gives 4 x 2 + 1 = 9, which makes the 43 of the window.
const LineaFormato lineas_basicas[] = {
    {"Monto:", "pos_monto_ch_x", "txtmontox", "pos_monto_ch_y", "txtmontoy"},
    {"Beneficiario:", "pos_benef_ch_x", "txtbenex", "pos_benef_ch_y", "txtbeney"},
    {"Monto en Letras:", "pos_monto_ch_lt_x", "txtmontolx", "pos_monto_ch_lt_y", "txtmontoly"},
    {"Día Mes:", "pos_dia_mes_ch_x", "txtdiamesx", "pos_dia_mes_ch_y", "txtdiamesy"},
    {"Año:", "pos_ano_ch_x", "txtañox", "pos_ano_ch_y", "txtañoy"},
    {"Lugar:", "pos_lugar_ch_x", "txtlugarx", "pos_lugar_ch_y", "txtlugary"},
    {"Nro. Cheque:", "pos_numero_ch_x", "txtnrochx", "pos_numero_ch_y", "txtnrochy"},
    {"Banco:", "pos_banco_ch_x", "txtbancochx", "pos_banco_ch_y", "txtbancochy"},
    {"Comprobante:", "pos_comp_ch_x", "txtcompchx", "pos_comp_ch_y", "txtcompchy"},
    {"Nombre Empresa:", "pos_cta_emp_x", "txtEmpx", "pos_cta_emp_y", "txtEmpy"},
    {"Endosable:", "pos_cta_end_x", "txtEndx", "pos_cta_end_y", "txtEndy"},
    {"Concepto:", "pos_concepto_x", "txtConceptoX", "pos_concepto_y", "txtConceptoY"},
    {"Impreso por:", "pos_impreso_x", "txtImpX", "pos_impreso_y", "txtImpY"},
    {"Entidad Bancaria:", "pos_entidad_x", "txtEntX", "pos_entidad_y", "txtEntY"},
    {"Nro. Cuenta :", "pos_nro_cta_x", "txtNroCtaX", "pos_nro_cta_y", "txtNroCtaY"},
    {"Pagado a:", "pos_pagado_x", "txtPagX", "pos_pagado_y", "txtPagY"},
    {"Fecha Egreso:", "pos_fecha_x", "txtFecX", "pos_fecha_y", "txtFecY"},
};

// The last row has null for its second column, and marco then leaves the "Fila" cell empty.
const LineaFormato lineas_detalle[] = {
    {"Cta. Contable:", "pos_cta_ch_x", "txtCtax", "pos_cta_ch_y", "txtCtay"},
    {"Descripción:", "pos_descrip_ch_x", "txtdescripx", "pos_descrip_ch_y", "txtdescripy"},
    {"Monto:", "pos_descrip_monto_ch_x", "txtmontodx", "pos_descrip_monto_ch_y", "txtmontody"},
    {"Total Importe:", "pos_total_importe_ch_x", "txttotalix", "pos_total_importe_ch_y", "txttotaliy"},
    {"Espacio en Líneas:", "pos_lineas", "txtlineas", nullptr, nullptr},
};

// The boxes that hold "0" as the window is designed.
bool empieza_en_cero(const QString& columna)
{
    // Each prefix ends before the axis, so it takes in both the _x and the _y column: six boxes in
    // all. The other boxes start empty.
    return columna.startsWith(QLatin1String("pos_entidad_")) || columna.startsWith(QLatin1String("pos_nro_cta_")) ||
           columna.startsWith(QLatin1String("pos_fecha_"));
}

}  // namespace

FrmCheque::FrmCheque(const QString& cuenta, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      cuenta_(cuenta)
{
    setObjectName(QStringLiteral("FrmCheque"));
    setWindowTitle(QStringLiteral("Configuración de Cheques"));
    setModal(true);

    cmbPred = new QComboBox(this);
    cmbPred->setObjectName(QStringLiteral("cmbPred"));
    // elegir_formato switches on these positions, so a new or moved entry needs its case changed
    // there too.
    cmbPred->addItems({QStringLiteral("Formatos Predeterminados"), QStringLiteral("Media Carta"),
                       QStringLiteral("Carta"), QStringLiteral("Actual")});
    cmdBanco = crear_boton(this, "cmdBanco", QStringLiteral("..."));
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cmbPred, 1);
    arriba->addWidget(cmdBanco);

    // A generic lambda because the two tables are arrays of different lengths; taken by reference
    // they keep their length, which the range loop needs.
    const auto marco = [this](const QString& titulo, const auto& lineas) {
        auto* grupo = new QGroupBox(titulo, this);
        auto* rejilla = new QGridLayout(grupo);
        rejilla->addWidget(new QLabel(QStringLiteral("Col"), grupo), 0, 1, Qt::AlignCenter);
        rejilla->addWidget(new QLabel(QStringLiteral("Fila"), grupo), 0, 2, Qt::AlignCenter);
        int fila = 1;
        for (const LineaFormato& l : lineas) {
            rejilla->addWidget(new QLabel(QString::fromUtf8(l.etiqueta), grupo), fila, 0);
            const auto poner = [&](const char* columna, const char* nombre, int col) {
                auto* e = crear_caja(grupo, nombre);
                // Read as UTF-8 because some names, such as txtañox, hold a letter outside ASCII.
                e->setObjectName(QString::fromUtf8(nombre));
                e->setAlignment(Qt::AlignRight);
                e->setMaximumWidth(70);
                const QString c = QLatin1String(columna);
                if (empieza_en_cero(c))
                    e->setText(QStringLiteral("0"));
                // A column may stand in the tables once: a second box under the same key would
                // replace the first here, and the first would no longer be loaded or saved.
                cajas_.insert(c, e);
                rejilla->addWidget(e, fila, col);
            };
            poner(l.columna_x, l.caja_x, 1);
            if (l.columna_y)
                poner(l.columna_y, l.caja_y, 2);
            ++fila;
        }
        return grupo;
    };
    QGroupBox* basicos = marco(QStringLiteral("Datos Básicos del Cheque"), lineas_basicas);
    QGroupBox* detalles = marco(QStringLiteral("Detalles del Cheque"), lineas_detalle);

    chkLineas = new QCheckBox(QStringLiteral("Líneas"), this);
    chkLineas->setObjectName(QStringLiteral("chkLineas"));
    chkDH = new QCheckBox(QStringLiteral("Debe y Haber"), this);
    chkDH->setObjectName(QStringLiteral("chkDH"));
    chkCodigo = new QCheckBox(QStringLiteral("Incluir Código Proveedor"), this);
    chkCodigo->setObjectName(QStringLiteral("chkCodigo"));
    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Guardar"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(detalles);
    derecha->addWidget(chkLineas);
    derecha->addWidget(chkDH);
    derecha->addWidget(chkCodigo);
    derecha->addStretch(1);
    derecha->addLayout(fila_botones({cmdAceptar, CmdSalir}));
    auto* centro = new QHBoxLayout;
    centro->addWidget(basicos);
    centro->addLayout(derecha);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(centro);
    // The dialog takes the size its layout asks for and cannot be resized by hand.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires on the user's choice alone, also when the same entry is picked again.
    // Setting the index in code below therefore loads nothing, and "Actual" can be chosen twice
    // running to reload.
    connect(cmbPred, &QComboBox::activated, this, &FrmCheque::elegir_formato);
    connect(cmdBanco, &QPushButton::clicked, this, &FrmCheque::copiar_formato);
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmCheque::guardar);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    cmbPred->setCurrentIndex(0);
    // Recorded while the title is still the general one; the next step replaces it with the title
    // made for the account.
    registrar_auditoria(QStringLiteral("Entró  ") + windowTitle(), modulo_movimientos);
    setWindowTitle(titulo_configuracion_cheque(cuenta_));
    // Comes last because it writes into the boxes and switches built above.
    cargar_formato_cheque(cuenta_);
}

QLineEdit* FrmCheque::caja(const QString& columna) const
{
    // A missing key gives a null pointer and adds no entry, so callers can test the result for any
    // column.
    return cajas_.value(columna);
}

QCheckBox* FrmCheque::interruptor(const QString& columna) const
{
    // The whole name is compared: "lineas" is the switch, while "pos_lineas" is a box and falls
    // through to nullptr.
    if (columna == QLatin1String("lineas"))
        return chkLineas;
    if (columna == QLatin1String("debe_haber"))
        return chkDH;
    if (columna == QLatin1String("proveedor"))
        return chkCodigo;
    return nullptr;
}

void FrmCheque::cargar_formato_cheque(const QString& codigo)
{
    if (codigo.isEmpty())
        return;
    const auto formato = leer_formato_cheque(conexion(), codigo);
    // Two layers are told apart: a failed read, which is shown, and a good read that found no
    // account. Both leave the controls untouched.
    if (!formato) {
        mostrar_error(formato.error());
        return;
    }
    // No such account: the boxes stay as they are.
    if (!*formato)
        return;
    // An absent value clears a switch, and any value other than 0 sets it, so -1 and 1 both count
    // as on.
    for (const QString& columna : columnas_formato_cheque()) {
        const std::optional<double> valor = valor_formato_cheque(**formato, columna);
        if (QCheckBox* chk = interruptor(columna))
            chk->setChecked(valor.value_or(0) != 0);
        else if (QLineEdit* e = caja(columna))
            e->setText(texto_posicion_cheque(valor));
    }
}

void FrmCheque::poner_predeterminado(bool carta)
{
    // Writes just the boxes the preset names. The switches and the remaining boxes keep what they
    // held, including values loaded from another account.
    for (const auto& [columna, valor] :
         valores_formato_predeterminado(carta ? FormatoPredeterminado::Carta : FormatoPredeterminado::MediaCarta))
        if (QLineEdit* e = caja(columna))
            e->setText(QString::number(valor));
}

void FrmCheque::formato_media_carta()
{
    poner_predeterminado(false);
}

void FrmCheque::formato_carta()
{
    poner_predeterminado(true);
}

void FrmCheque::elegir_formato(int indice)
{
    // Position 0 is the heading entry and changes nothing.
    switch (indice) {
        case 1:
            formato_media_carta();
            break;
        case 2:
            formato_carta();
            break;
        case 3:
            // Reads the stored layout again, so edits not yet saved are lost.
            cargar_formato_cheque(cuenta_);
            break;
        default:
            break;
    }
}

void FrmCheque::copiar_formato()
{
    const auto codigo =
        avisos().entrada(QStringLiteral("Cuentas bancarias"), QStringLiteral("Seleccione la cuenta del banco"));
    if (!codigo || codigo->isEmpty())
        return;
    // cuenta_ is left alone, so a later "Guardar" stores the copied layout under this window's
    // account.
    cargar_formato_cheque(*codigo);
}

bool FrmCheque::guardar()
{
    QHash<QString, QString> textos;
    // Goes through the same column list as the loading, so what is read into a control is also
    // what is written back from it.
    for (const QString& columna : columnas_formato_cheque()) {
        // A set switch is sent as "-1", which loading reads back as on. Boxes are sent as typed,
        // with no check here.
        if (QCheckBox* chk = interruptor(columna))
            textos.insert(columna, chk->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
        else if (QLineEdit* e = caja(columna))
            textos.insert(columna, e->text());
    }
    const ResultadoConfiguracionCheque r = guardar_configuracion_cheque(conexion(), contexto_sesion(), cuenta_, textos);
    if (!r.estado) {
        // The result names the column at fault; a name that has no box moves no focus.
        if (QLineEdit* e = caja(r.columna))
            e->setFocus();
        mostrar_error(r.estado.error());
        return false;
    }
    // Reached only after a successful save; on a failure the window stays open with the typed
    // values.
    accept();
    return true;
}
