/*
 * Builds the filter controls that personnel report windows share and reads back the text chosen in
 * a list. A window makes a frame with marco_filtros, fills it through fila_filtro and places it
 * with colocar_marco. The type, branch and department lists are loaded through conexion() while
 * they are being built. Widgets are handed to Qt parents, which own and delete them.
 */
#include "reports/ui/filtros_personal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "masters/catalogos.h"

DisenoReporte diseno_personal(const char* nombre, const QString& titulo, bool empresa)
{
    DisenoReporte d;
    d.nombre = QString::fromLatin1(nombre);
    d.titulo = titulo;
    d.tag = QStringLiteral("Reportes");
    d.empresa = empresa;
    return d;
}

void colocar_marco(QWidget* filtros, QGroupBox* marco, bool ancho)
{
    // The constructor installs the layout on `filtros`, and a widget holds only one, so call this
    // once per widget.
    auto* capa = new QHBoxLayout(filtros);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco, ancho ? 1 : 0);
    // The trailing stretch takes the spare width and keeps a narrow frame at the left.
    if (!ancho)
        capa->addStretch(1);
}

QWidget* par_fechas(QWidget* padre, QDateEdit* desde, QDateEdit* hasta)
{
    auto* par = new QWidget(padre);
    auto* fila = new QHBoxLayout(par);
    fila->setContentsMargins(0, 0, 0, 0);
    // Adding the boxes to this layout makes `par` their parent, whatever parent they had before.
    fila->addWidget(desde);
    fila->addWidget(hasta);
    return par;
}

QComboBox* lista_tipos_empleado(QWidget* padre)
{
    QComboBox* c = crear_combo(padre, "cmbTipo");
    c->setToolTip(QStringLiteral("Seleccione si desea filtrar por un tipo de empleado"));
    ListaCombo lista(c);
    cargar_tipos_empleado(conexion(), lista);
    return c;
}

QComboBox* lista_sucursales(QWidget* padre, const QString& ayuda)
{
    QComboBox* c = crear_combo(padre, "cmbSucursal");
    c->setToolTip(ayuda);
    ListaCombo lista(c);
    cargar_clasificacion_4(conexion(), lista);
    return c;
}

QComboBox* lista_dptos(QWidget* padre, bool por_nombre)
{
    QComboBox* c = crear_combo(padre, "cmbDpto");
    ListaCombo lista(c);
    // Without `por_nombre` the statement has no order by, so the order is up to the database.
    llenar_combo(conexion(), QStringLiteral("(Todos)"), lista,
                 por_nombre ? QStringLiteral("select dpt_id,dpt_des from dpto order by dpt_des")
                            : QStringLiteral("select dpt_id,dpt_des from dpto"));
    return c;
}

QComboBox* lista_orden(QWidget* padre)
{
    QComboBox* c = crear_combo(padre, "cmbOrdenar");
    c->setToolTip(QStringLiteral("Seleccione si desea ordenar"));
    llenar_orden(c, {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código")});
    return c;
}

QGroupBox* marco_filtros(QWidget* padre, const QString& titulo)
{
    auto* m = new QGroupBox(titulo, padre);
    // The grid is installed on the frame and owned by it, so the pointer need not be kept.
    new QGridLayout(m);
    return m;
}

void fila_filtro(QGroupBox* marco, int fila, int col, const QString& etiqueta, QWidget* control)
{
    // The cast is unchecked: `marco` must have a grid layout, as marco_filtros gives it. Pair 0
    // uses grid columns 0 and 1, pair 1 uses 2 and 3.
    auto* g = static_cast<QGridLayout*>(marco->layout());
    g->addWidget(new QLabel(etiqueta, marco), fila, 2 * col);
    g->addWidget(control, fila, 2 * col + 1);
}

void llenar_textos(QComboBox* combo, const Resultado<QStringList>& textos)
{
    combo->clear();
    // Added before the result is looked at, so the list is usable after a failure too.
    combo->addItem(QStringLiteral("(Todos)"));
    if (textos)
        combo->addItems(*textos);
    else
        mostrar_error(textos.error());
    combo->setCurrentIndex(0);
}

std::optional<QString> texto_elegido(const QComboBox* combo)
{
    if (combo->currentIndex() <= 0)
        return std::nullopt;
    return combo->currentText();
}
