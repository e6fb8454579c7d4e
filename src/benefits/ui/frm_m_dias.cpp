/*
 * Shows one worker's month in a fixed grid and stores the three values typed there. The
 * constructor builds the cells and then loads them, since loading writes into items that must
 * already exist. The text received is parsed once into seleccion_, which actualizar() needs in
 * order to save; if it can't be parsed, the window still opens with fallback values, and saving
 * ends with an error.
 */
#include "benefits/ui/frm_m_dias.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "workers/nombres_trabajador.h"

// Customizing the hints and asking only for a title leaves the window without a close button, so
// leaving goes through the buttons or Escape.
FrmMDias::FrmMDias(const QString& seleccion, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      parametro_(seleccion)
{
    setObjectName(QStringLiteral("FrmMDias"));
    setWindowTitle(QStringLiteral("Días Adicionales"));
    setModal(true);
    fpAvanzado = new QTableWidget(6, 2, this);
    fpAvanzado->setObjectName(QStringLiteral("fpAvanzado"));
    fpAvanzado->horizontalHeader()->hide();
    fpAvanzado->verticalHeader()->hide();
    fpAvanzado->horizontalHeader()->setStretchLastSection(true);
    fpAvanzado->setColumnWidth(0, 180);
    // The order is tied to the row constants: positions 3, 4 and 5 must be the labels of
    // fila_dias, fila_prestaciones and fila_sueldo, because rows from fila_dias on are the
    // editable ones.
    const char* etiquetas[] = {
        "Código", "Trabajador", "Período", "Días Prestaciones", "Total Prestaciones", "Salario Integral Promedio"};
    for (int f = 0; f < 6; ++f) {
        auto* etiqueta = new QTableWidgetItem(QString::fromUtf8(etiquetas[f]));
        etiqueta->setFlags(Qt::ItemIsEnabled);
        fpAvanzado->setItem(f, 0, etiqueta);
        auto* valor = new QTableWidgetItem;
        valor->setFlags(f >= fila_dias ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                       : Qt::ItemIsEnabled);
        if (f >= fila_dias)
            valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fpAvanzado->setItem(f, 1, valor);
    }
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Actualizar"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fpAvanzado);
    todo->addLayout(fila_botones({cmdAdd, CmdSalir}));
    resize(460, 260);
    setFixedSize(size());
    connect(cmdAdd, &QPushButton::clicked, this, &FrmMDias::actualizar);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    aplicar_estilo(this);
    cargar_dias_adicionales();
}

void FrmMDias::cargar_dias_adicionales()
{
    const auto valor = [this](int fila, const QString& texto) {
        fpAvanzado->item(fila, 1)->setText(texto);
    };
    // The fallbacks go in first, so they remain when the selection can't be parsed or the load
    // fails.
    valor(fila_dias, numero_en_caja(Decimal(-1)));
    valor(fila_prestaciones, numero_en_caja(Decimal(-1)));
    valor(fila_sueldo, numero_en_caja(Decimal()));
    const QString parametro = parametro_;
    const QStringList partes = parametro.split(QLatin1Char(';'));
    // value() gives an empty string for a part that isn't there: "15;03-2024" fills code and
    // month, while "15" fills the code and leaves the month blank.
    valor(0, partes.value(0).trimmed());
    valor(2, partes.value(1).trimmed());
    seleccion_ = leer_seleccion_dias(parametro);
    if (!seleccion_)
        return;
    if (const auto nombre = nombre_trabajador_id(conexion(), seleccion_->id_trabajador))
        valor(1, *nombre);
    // The leading :: is required: the member of the same name would otherwise hide the free
    // function that reads the values.
    const auto v = ::cargar_dias_adicionales(conexion(), seleccion_->id_trabajador, seleccion_->mes);
    if (!v) {
        mostrar_error(v.error());
        return;
    }
    valor(fila_dias, numero_en_caja(v->dias));
    valor(fila_prestaciones, numero_en_caja(v->prestaciones));
    valor(fila_sueldo, numero_en_caja(v->sueldo_integral));
}

void FrmMDias::actualizar()
{
    if (!puede_escribir(this))
        return;
    if (!seleccion_) {
        mostrar_error(QStringLiteral("La fila elegida no indica un trabajador y un mes: \"%1\"").arg(parametro_));
        reject();
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma Guardar la información?")))
        return;
    ValoresDiasAdicionales v;
    // The pointers follow the row order, so row 4 writes destinos[4 - 3], the second one,
    // prestaciones.
    Decimal* destinos[] = {&v.dias, &v.prestaciones, &v.sueldo_integral};
    for (int f = fila_dias; f <= fila_sueldo; ++f) {
        const QString texto = fpAvanzado->item(f, 1)->text().trimmed();
        // A blank cell counts as zero. Text that isn't a number stops the method before anything
        // is saved, and the window stays open for correction.
        const auto n = texto.isEmpty() ? std::optional<Decimal>(Decimal()) : numero_escrito(texto);
        if (!n) {
            mostrar_error(QStringLiteral("El valor de \"%1\" no es un número").arg(fpAvanzado->item(f, 0)->text()));
            return;
        }
        *destinos[f - fila_dias] = *n;
    }
    const auto r = guardar_dias_adicionales(conexion(), seleccion_->id_trabajador, seleccion_->mes, v);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!"));
    accept();
}
