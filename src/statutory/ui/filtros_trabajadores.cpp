/*
 * Fills the worker filter combos from the database and turns what is chosen in them into a
 * FiltroTrabajadores. A missing combo, or a type or branch combo still on its first entry, leaves
 * its part of the filter at the default. The "Método Clásico" box stands apart, keeping its state
 * in the settings.
 */
#include "statutory/ui/filtros_trabajadores.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/listas.h"
#include "common/ui/controles.h"
#include "masters/catalogos.h"

FiltrosTrabajadoresUi crear_filtros_trabajadores(QWidget* padre)
{
    FiltrosTrabajadoresUi f;
    f.cmbTipot = crear_combo(padre, "cmbTipot");
    f.cmbOrdenar = crear_combo(padre, "cmbOrdenar");
    f.cmbSucursal = crear_combo(padre, "cmbSucursal");
    ListaCombo tipos(f.cmbTipot);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    f.cmbOrdenar->addItems(
        {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"), QStringLiteral("Cédula")});
    f.cmbOrdenar->setCurrentIndex(0);
    ListaCombo sucursales(f.cmbSucursal);
    llenar_combo(conexion(), QStringLiteral("(Seleccione)"), sucursales,
                 QStringLiteral("select cla_id,cla_des from clasificacion where cla_cod=4"));
    return f;
}

FiltroTrabajadores leer_filtros_trabajadores(const FiltrosTrabajadoresUi& f)
{
    FiltroTrabajadores r;
    if (f.cmbTipot && f.cmbTipot->currentIndex() > 0)
        r.id_nomina = f.cmbTipot->currentData().toInt();
    if (f.cmbSucursal && f.cmbSucursal->currentIndex() > 0)
        r.id_sucursal = f.cmbSucursal->currentData().toLongLong();
    // The entry's position becomes the enum value, so the texts added in
    // crear_filtros_trabajadores must keep the order of OrdenTrabajadores: "Código", at position
    // 2, gives value 2, and the -1 of an empty combo is clamped to 0.
    if (f.cmbOrdenar)
        r.orden = static_cast<OrdenTrabajadores>(std::clamp(f.cmbOrdenar->currentIndex(), 0, 3));
    return r;
}

QCheckBox* crear_metodo_clasico(QWidget* padre)
{
    const QString aplicacion = QStringLiteral("SistFPW");
    const QString seccion = QStringLiteral("NOM");
    const QString clave = QStringLiteral("MC");
    QCheckBox* c = crear_casilla(padre, "chkMet", QStringLiteral("Método Clásico"));
    c->setChecked(leer_ajuste(aplicacion, seccion, clave, QStringLiteral("0")) == QLatin1String("1"));
    // setChecked does not emit clicked, so restoring the state above writes nothing back. The
    // strings are captured by copy because the function's own end when it returns.
    QObject::connect(c, &QCheckBox::clicked, c, [=](bool si) {
        guardar_ajuste(aplicacion, seccion, clave, si ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return c;
}
