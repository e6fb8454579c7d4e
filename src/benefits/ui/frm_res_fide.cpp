/*
 * Shows the trust summary for a range of months, filtered by worker type, branch and process. The
 * constructor leaves those three lists empty, and they are filled when a selection arrives through
 * tomar_argumento() and recibir(), which then builds the report. For the build, construir() takes
 * its input from filtro(), which reads the controls together with one option from the settings
 * store. An id of 0 stands for no filter, both in the selection received and in the filter sent.
 */
#include "benefits/ui/frm_res_fide.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/fechas.h"
#include "common/listas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "definitions/procesos.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"

namespace {

DisenoReporte diseno_res_fide()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmResFide");
    d.titulo = QStringLiteral("Resumen Fideicomiso");
    return d;
}

QDateEdit* mes(QWidget* padre, const char* nombre, const QDate& hoy)
{
    QDateEdit* f = crear_fecha(padre, nombre);
    f->setDisplayFormat(QStringLiteral("MM/yyyy"));
    // Only month and year are visible, so the hidden day is fixed at the first: 17 May is held as
    // 1 May.
    f->setDate(primer_dia_mes(hoy));
    return f;
}

// The entry whose data is the id; the first entry when none is.
void elegir(QComboBox* c, int id)
{
    // An id of 0, or one the list does not hold, ends at the first entry, and an empty list at no
    // selection.
    const int i = id > 0 ? c->findData(id) : -1;
    c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
}

// The inverse of elegir(): the first entry gives 0 and any later one its id, so a 0 handed over
// comes back as 0 in the filter.
int id_elegido(const QComboBox* c)
{
    return c->currentIndex() > 0 ? c->currentData().toInt() : 0;
}

}  // namespace

FrmResFide::FrmResFide(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_res_fide(), padre)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    DTPDesde = mes(marco, "DTPDesde", hoy);
    DTPHasta = mes(marco, "DTPHasta", hoy);
    cmbOrdenar = crear_combo(marco, "cmbOrdenar");
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Cedula"),
                          QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Egreso")});
    cmbOrdenar->setCurrentIndex(0);
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbSucursal = crear_combo(marco, "cmbSucursal");
    cmbProcesos = crear_combo(marco, "cmbProcesos");
    Cmbver = crear_combo(marco, "Cmbver");
    Cmbver->addItems({QStringLiteral("Resumido"), QStringLiteral("Detallado")});
    Cmbver->setCurrentIndex(0);

    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Período:"), marco), 0, 0);
    g->addWidget(DTPDesde, 0, 1);
    g->addWidget(DTPHasta, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Ordenar Por:"), marco), 1, 0);
    g->addWidget(cmbOrdenar, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Trabajador:"), marco), 2, 0);
    g->addWidget(cmbNomina, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Sucursal:"), marco), 0, 3);
    g->addWidget(cmbSucursal, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Proceso:"), marco), 1, 3);
    g->addWidget(cmbProcesos, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Ver:"), marco), 2, 3);
    g->addWidget(Cmbver, 2, 4);
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);

    // The sheet gets its size before its titles, so the window shows an empty report with headings
    // until a build fills it.
    Hoja& h = fpReporte->hoja();
    h.poner_columnas(columnas_resumen_fideicomiso);
    h.poner_filas(7);
    titulos_resumen_fideicomiso(h);
    sincronizar();
}

// Runs its three queries again for each selection received. The first entries are selected
// afterwards, as the starting point for elegir().
void FrmResFide::cargar_combos()
{
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(conexion(), sucursales);
    ListaCombo tipos(cmbNomina);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    ListaCombo procesos(cmbProcesos);
    llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
    for (QComboBox* c : {cmbSucursal, cmbNomina, cmbProcesos})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// The order matters: the lists must be filled before the ids are looked up in them, and the report
// is built last, from the finished controls. An invalid date leaves the month already shown.
void FrmResFide::recibir(const SeleccionResumenFideicomiso& s)
{
    cargar_combos();
    elegir(cmbNomina, s.id_nomina);
    elegir(cmbSucursal, s.id_sucursal);
    elegir(cmbProcesos, s.id_proceso);
    if (s.desde.isValid())
        DTPDesde->setDate(primer_dia_mes(s.desde));
    if (s.hasta.isValid())
        DTPHasta->setDate(primer_dia_mes(s.hasta));
    verReporte();
}

// An argument that does not hold this type of selection is ignored, and the window stays as it
// was.
void FrmResFide::tomar_argumento(const ArgumentoVentana& argumento)
{
    if (const auto* s = argumento_ventana<SeleccionResumenFideicomiso>(argumento))
        recibir(*s);
}

FiltroResumenFideicomiso FrmResFide::filtro() const
{
    FiltroResumenFideicomiso f;
    // Set to the first of the month again, because editing the field can leave another day behind
    // the month shown.
    f.desde = primer_dia_mes(DTPDesde->date());
    f.hasta = primer_dia_mes(DTPHasta->date());
    f.id_nomina = id_elegido(cmbNomina);
    f.nomina = cmbNomina->currentText();
    f.id_sucursal = id_elegido(cmbSucursal);
    f.sucursal = cmbSucursal->currentText();
    f.id_proceso = std::max(0, cmbProcesos->currentData().toInt());
    // The position is cast to the order type, so the entries of the list must follow its values.
    // No selection counts as the first entry.
    f.orden = static_cast<OrdenResumenFideicomiso>(std::max(0, cmbOrdenar->currentIndex()));
    f.detallado = Cmbver->currentIndex() == 1;
    bool numero = false;
    // The key that the check box chkBono of the ledger window writes. It is read for each filter,
    // so a click there affects the next build here. Text that is not a number gives 1.
    const int bono =
        leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegDsn"), QStringLiteral("prBono"), QStringLiteral("1"))
            .trimmed()
            .toInt(&numero);
    f.dia_primer_anio = numero ? bono : 1;
    return f;
}

Resultado<void> FrmResFide::construir(Hoja& h)
{
    return resumen_fideicomiso(conexion(), contexto_sesion().empresa, filtro(), h, fondo());
}
