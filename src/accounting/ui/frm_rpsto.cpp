/*
 * Gathers the budget filters and has construir_presupuesto lay the report on the sheet. The centre
 * list depends on the kind of centre: cargar_centros reads cmbCC and refills cmbPartida, once in
 * the constructor and again each time the user picks a kind. construir turns combo positions into
 * filter values, with 0 standing for no choice, so the order of the fixed entries matters.
 */
#include "accounting/ui/frm_rpsto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "accounting/presupuesto.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "hoja/ui/hoja_grid.h"

namespace {

DisenoReporte diseno_rpsto()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRpsto");
    d.titulo = QStringLiteral("Reporte Presupuesto");
    d.teclas = true;
    return d;
}

QComboBox* lista_fija(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setMinimumWidth(140);
    return c;
}

}  // namespace

FrmRpsto::FrmRpsto(QWidget* padre) : BaseReporte(diseno_rpsto(), padre)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    cmbAnio = lista_fija(marco, "cmbAnio");
    cmbMes = lista_fija(marco, "cmbMes");
    cmbCC = lista_fija(marco, "cmbCC");
    cmbPartida = lista_fija(marco, "cmbPartida");
    cmbPartida->setMinimumWidth(260);
    cmbcalculos = lista_fija(marco, "cmbcalculos");
    chkInv = new QCheckBox(QStringLiteral("Incluir Movimientos de Inventarios"), marco);
    chkInv->setObjectName(QStringLiteral("chkInv"));
    auto* rejilla = new QGridLayout(marco);
    rejilla->addWidget(new QLabel(QStringLiteral("Año:"), marco), 0, 0);
    rejilla->addWidget(cmbAnio, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Mes:"), marco), 0, 2);
    rejilla->addWidget(cmbMes, 0, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Cálculos:"), marco), 0, 4);
    rejilla->addWidget(cmbcalculos, 0, 5);
    rejilla->addWidget(new QLabel(QStringLiteral("Partida:"), marco), 1, 0);
    // cmbCC, beside the label "Partida:", supplies the kind of centre, and cmbPartida, beside
    // "Centro Costo:", supplies the centre itself.
    rejilla->addWidget(cmbCC, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Centro Costo:"), marco), 1, 2);
    rejilla->addWidget(cmbPartida, 1, 3);
    rejilla->addWidget(chkInv, 1, 4, 1, 2);
    rejilla->setColumnStretch(6, 1);

    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);
    resize(900, 600);

    // construir tells the two calculations apart by index, so "Contable" must stay second.
    cmbcalculos->addItems({QStringLiteral("Administrativo"), QStringLiteral("Contable")});
    cmbMes->addItem(QStringLiteral("(Todos)"));
    cmbMes->addItems(meses_presupuesto());
    {
        ListaCombo tipos(cmbCC);
        cargar_tipos_centro(conexion(), tipos);
    }
    // Runs after cmbCC is loaded because it reads the kind selected there.
    cargar_centros();
    cargar_anios();
    // activated fires only when the user picks an entry, not when code changes the index, so this
    // initial load has to call cargar_centros itself.
    connect(cmbCC, &QComboBox::activated, this, [this] { cargar_centros(); });
}

void FrmRpsto::cargar_centros()
{
    ListaCombo centros(cmbPartida);
    cargar_centros_costo(conexion(), centros, cmbCC->currentIndex() > 0 ? cmbCC->currentData().toInt() : 0);
}

void FrmRpsto::cargar_anios()
{
    cmbAnio->clear();
    // Added before the query, so a failed look-up still leaves a valid first entry whose data is
    // 0. The error is shown and the window opens without years.
    cmbAnio->addItem(QStringLiteral("(Seleccione)"), 0);
    const auto anios = anios_presupuesto(conexion());
    if (!anios)
        mostrar_error(anios.error());
    else
        for (int anio : *anios)
            cmbAnio->addItem(QString::number(anio), anio);
    cmbAnio->setCurrentIndex(0);
    cmbMes->setCurrentIndex(0);
}

Resultado<void> FrmRpsto::construir(Hoja& h)
{
    FiltrosPresupuesto f;
    f.anio = cmbAnio->currentIndex() > 0 ? cmbAnio->currentData().toInt() : 0;
    f.mes = std::max(0, cmbMes->currentIndex());
    f.tipo_centro = cmbCC->currentIndex() > 0 ? cmbCC->currentData().toInt() : 0;
    f.centro = cmbPartida->currentIndex() > 0 ? cmbPartida->currentData().toInt() : 0;
    // Any index other than 1, an empty selection included, falls to Administrativo.
    f.calculo = cmbcalculos->currentIndex() == 1 ? CalculoPresupuesto::Contable : CalculoPresupuesto::Administrativo;
    f.inventario = chkInv->isChecked();
    return construir_presupuesto(conexion(), contexto_sesion().empresa, h, f, fondo());
}
