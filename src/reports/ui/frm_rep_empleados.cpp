/*
 * Collects eight filter controls into a FiltroListadoTrabajadores and lets listado_trabajadores()
 * write the sheet. The constructor places the controls in a computed grid, fills fixed lists from
 * literals and the others through the connection, and prepares the sheet before sincronizar().
 * Nothing is kept between runs except the reference day: construir() reads the controls again each
 * time.
 */
#include "reports/ui/frm_rep_empleados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "bd/conexion.h"
#include "common/listas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/listado_trabajadores.h"

namespace {

DisenoReporte diseno_rep_empleados()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepEmpleados");
    d.titulo = QStringLiteral("Empleados");
    d.tag = QStringLiteral("Reportes");
    d.maximizada = true;
    return d;
}

}  // namespace

FrmRepEmpleados::FrmRepEmpleados(QWidget* padre, const QDate& hoy)
    : BaseReporte(diseno_rep_empleados(), padre), hoy_(hoy)
{
    QWidget* f = filtros();
    cmbCondicion = crear_combo(f, "cmbCondicion");
    cmbNomina = crear_combo(f, "cmbNomina");
    cmbOrdenar = crear_combo(f, "cmbOrdenar");
    cmbFiltro = crear_combo(f, "cmbFiltro");
    cmbSucursal = crear_combo(f, "cmbSucursal");
    cmbMunicipio = crear_combo(f, "cmbMunicipio");
    cmbParroquia = crear_combo(f, "cmbParroquia");
    chkDir = crear_casilla(f, "chkDir", QStringLiteral("Incluir Dirección"));

    auto* g = new QGridLayout(f);
    g->setContentsMargins(0, 0, 0, 0);
    // The labels are narrow literals with accented letters, so they are converted with fromUtf8
    // when the QLabel is made.
    const std::pair<const char*, QWidget*> campos[] = {
        {"Condición:", cmbCondicion}, {"Agrupar Por:", cmbNomina}, {"Ordenar Por:", cmbOrdenar},
        {"Nómina:", cmbFiltro},       {"Sucursal:", cmbSucursal},  {"Municipio:", cmbMunicipio},
        {"Parroquia:", cmbParroquia},
    };
    int i = 0;
    for (const auto& [etiqueta, control] : campos) {
        // Four pairs go on a row and each pair takes two columns, label then control. "Municipio:"
        // has i = 5, so it lands on row 5 / 4 = 1, with its label in column (5 % 4) * 2 = 2 and
        // its list in column 3.
        g->addWidget(new QLabel(QString::fromUtf8(etiqueta), f), i / 4, (i % 4) * 2);
        g->addWidget(control, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    // The seven pairs end at row 1, column 5, which leaves column 7 free for the box, under the
    // "Nómina:" list. An eighth pair would take columns 6 and 7 of that row and collide with it.
    g->addWidget(chkDir, 1, 7);

    // The final 1 is the opening position, "Activo".
    llenar_orden(cmbCondicion,
                 {QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Retirado"),
                  QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")},
                 1);
    llenar_orden(cmbNomina, {QStringLiteral("Tipo Trabajador"), QStringLiteral("Cargo"), QStringLiteral("Departamento"),
                             QStringLiteral("Sexo")});
    llenar_orden(cmbOrdenar, {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código")});
    {
        ListaCombo municipios(cmbMunicipio);
        cargar_clasificacion_6(conexion(), municipios);
        ListaCombo parroquias(cmbParroquia);
        cargar_clasificacion_7(conexion(), parroquias);
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
        ListaCombo tipos(cmbFiltro);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    preparar_listado_trabajadores(conexion(), contexto_sesion(), fpReporte->hoja(), fondo());
    sincronizar();
}

Resultado<void> FrmRepEmpleados::construir(Hoja& h)
{
    FiltroListadoTrabajadores f;
    if (cmbCondicion->currentIndex() > 0)
        f.condicion = cmbCondicion->currentText();
    // Grouping and order travel as positions, so the entries in the constructor cannot be
    // reordered alone: "Departamento" is grouping 2.
    f.agrupar = cmbNomina->currentIndex();
    f.orden = cmbOrdenar->currentIndex();
    f.id_tipo = id_filtro(cmbFiltro);
    f.id_sucursal = id_filtro(cmbSucursal);
    // left(150) returns a shorter name whole and cuts a longer one before the outer blanks are
    // trimmed. The text is sent whichever entry is chosen, next to the id; the same holds for
    // municipality and parish below.
    f.sucursal = cmbSucursal->currentText().left(150).trimmed();
    f.id_municipio = id_filtro(cmbMunicipio);
    f.municipio = cmbMunicipio->currentText().left(150).trimmed();
    f.id_parroquia = id_filtro(cmbParroquia);
    f.parroquia = cmbParroquia->currentText().left(150).trimmed();
    f.direccion = chkDir->isChecked();
    f.hoy = hoy_;
    return listado_trabajadores(conexion(), contexto_sesion(), h, f, fondo());
}
