#include "reports/ui/frm_rep_tallas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/catalogos.h"
#include "common/listas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/tallas_medidas.h"
#include "reports/ui/filtros_personal.h"

namespace {

// "(Todos)" then the column's distinct values, their filter value as data.
void llenar_talla(QComboBox* combo, const QString& columna)
{
    combo->clear();
    combo->addItem(QStringLiteral("(Todos)"));
    const auto valores = valores_talla(conexion(), columna);
    if (valores) {
        for (const ValorTalla& v : *valores)
            combo->addItem(v.texto, v.valor);
    } else {
        mostrar_error(valores.error());
    }
    combo->setCurrentIndex(0);
}

// The optional keeps "no filter" apart from a chosen entry whose value happens to be an empty
// text. Position 0 and an empty list (-1) both mean no filter.
std::optional<QString> talla(const QComboBox* combo)
{
    if (combo->currentIndex() <= 0)
        return std::nullopt;
    return combo->currentData().toString();
}

// Same rule as talla(), for the numeric columns. The entry's data must hold a Decimal:
// value<Decimal>() gives a default-constructed one when the QVariant cannot be converted, with no
// error.
std::optional<Decimal> medida(const QComboBox* combo)
{
    if (combo->currentIndex() <= 0)
        return std::nullopt;
    return combo->currentData().value<Decimal>();
}

}  // namespace

FrmRepTallas::FrmRepTallas(QWidget* padre)
    : BaseReporte(diseno_personal("FrmRepTallas", QStringLiteral("Tallas y Medidas")), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    cmbTipo = lista_tipos_empleado(m);
    txtBuscar = crear_caja(m, "txtBuscar");
    txtBuscar->setToolTip(QStringLiteral("Escriba parte del nombre para buscar"));
    cmbsexo = crear_combo(m, "cmbsexo");
    cmbSucursal = lista_sucursales(m);
    cmbDpto = lista_dptos(m);
    cmbCargo = crear_combo(m, "cmbCargo");
    cmbOrdenar = lista_orden(m);
    const std::pair<const char*, QWidget*> izquierda[] = {
        {"Tipo Empleado:", cmbTipo}, {"Empleado:", txtBuscar}, {"Sexo:", cmbsexo},           {"Sucursal:", cmbSucursal},
        {"Dpto:", cmbDpto},          {"Cargo:", cmbCargo},     {"Ordenar Por:", cmbOrdenar},
    };
    // `fila` numbers the rows of one column of the frame; it goes back to 0 before the right-hand
    // lists so that both columns start at the top.
    int fila = 0;
    for (const auto& [etiqueta, control] : izquierda)
        fila_filtro(m, fila++, 0, QString::fromUtf8(etiqueta), control);
    cmbEst = crear_combo(m, "cmbEst");
    cmbPes = crear_combo(m, "cmbPes");
    cmbFra = crear_combo(m, "cmbFra");
    cmbChe = crear_combo(m, "cmbChe");
    cmbCam = crear_combo(m, "cmbCam");
    cmbPan = crear_combo(m, "cmbPan");
    cmbBot = crear_combo(m, "cmbBot");
    const std::pair<const char*, QComboBox*> derecha[] = {
        {"Estatura:", cmbEst}, {"Peso:", cmbPes},       {"Franelas:", cmbFra}, {"Chemises:", cmbChe},
        {"Camisas:", cmbCam},  {"Pantalones:", cmbPan}, {"Botas:", cmbBot},
    };
    fila = 0;
    for (const auto& [etiqueta, control] : derecha)
        fila_filtro(m, fila++, 1, QString::fromUtf8(etiqueta), control);
    colocar_marco(filtros(), m, true);

    cmbsexo->addItems({QStringLiteral("(Todos)"), QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    ListaCombo cargos(cmbCargo);
    llenar_combo(conexion(), QStringLiteral("(Todos)"), cargos,
                 QStringLiteral("select id_cargo,descripcion from trab_cargos"));
    // Each list is tied to its column by name, so this order need not follow the one on screen.
    // valores_talla() is called once per pair, and each failure shows its own message.
    const std::pair<QComboBox*, const char*> listas[] = {
        {cmbEst, "estatura"}, {cmbPes, "peso"},    {cmbPan, "pantalon"}, {cmbBot, "bota"},
        {cmbFra, "franela"},  {cmbChe, "chemise"}, {cmbCam, "camisa"},
    };
    for (const auto& [combo, columna] : listas)
        llenar_talla(combo, QString::fromLatin1(columna));
    preparar_tallas(fpReporte->hoja());
    sincronizar();
}

Resultado<void> FrmRepTallas::construir(Hoja& h)
{
    FiltroTallas f;
    f.tipo_trabajador = id_filtro(cmbTipo);
    f.buscar = txtBuscar->text();
    // The whole word is sent here, "Femenino" or "Masculino", not just an initial.
    if (cmbsexo->currentIndex() > 0)
        f.sexo = cmbsexo->currentText();
    f.sucursal = id_filtro(cmbSucursal);
    f.dpto = id_filtro(cmbDpto);
    f.cargo = id_filtro(cmbCargo);
    f.orden = cmbOrdenar->currentIndex();
    // Height and weight go through medida() as Decimal, the five garment sizes through talla() as
    // text. A new measure needs the reader that fits the type stored in its entries.
    f.estatura = medida(cmbEst);
    f.peso = medida(cmbPes);
    f.franela = talla(cmbFra);
    f.chemise = talla(cmbChe);
    f.camisa = talla(cmbCam);
    f.pantalon = talla(cmbPan);
    f.bota = talla(cmbBot);
    // Taken at each run, not when the window opens.
    f.hoy = QDate::currentDate();
    return tallas_medidas(conexion(), contexto_sesion(), h, f, fondo());
}
