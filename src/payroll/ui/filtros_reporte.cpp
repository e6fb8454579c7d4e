/*
 * Filter controls for payroll reports: linked process, period and date boxes, an order list, and a
 * worker field. Choosing a process reloads the periods, and a change of period then sets the two
 * dates. The worker field turns a typed code into a name when editing ends, while Enter opens the
 * search with the typed text.
 */
#include "payroll/ui/filtros_reporte.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/controles.h"
#include "common/ui/fechas_qt.h"
#include "payroll/periodos_nomina.h"
#include "workers/nombres_trabajador.h"

namespace {

// The search dialog's kind for workers.
constexpr int busqueda_trabajadores = 10;

}  // namespace

void enlazar_periodos_procesados(QComboBox* procesos, QComboBox* periodos, QDateEdit* desde, QDateEdit* hasta)
{
    // `periodos` is the context object, so the connection ends with it; the refill sets the dates
    // through the second connection whenever it changes the current index.
    QObject::connect(procesos, &QComboBox::currentIndexChanged, periodos, [procesos, periodos] {
        ListaCombo lista(periodos);
        if (const auto r = cargar_periodos(conexion(), id_filtro(procesos), lista, periodos_procesados, fuente_nomina);
            !r)
            mostrar_error(r.error());
    });
    QObject::connect(periodos, &QComboBox::currentIndexChanged, desde, [periodos, desde, hasta] {
        ListaCombo lista(periodos);
        asignar_periodo(lista, desde, hasta);
    });
}

int id_filtro(const QComboBox* combo)
{
    // A null combo, no selection (-1) and the first entry all give 0, so a real id must not stand
    // in the first entry.
    if (!combo || combo->currentIndex() <= 0)
        return 0;
    return std::max(0, item_data_combo(ListaCombo(const_cast<QComboBox*>(combo))));
}

void llenar_orden(QComboBox* combo, const QStringList& opciones, int indice)
{
    combo->clear();
    combo->addItems(opciones);
    // An index outside the list falls back to the first: with three options, 5 or -1 selects 0.
    combo->setCurrentIndex(indice >= 0 && indice < opciones.size() ? indice : 0);
}

int orden_guardado()
{
    // Text that is no number reads as 0. The range is not checked here; llenar_orden does that
    // against its options.
    return leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegORD"), QStringLiteral("Ord"), QStringLiteral("0"))
        .toInt();
}

CampoTrabajador::CampoTrabajador(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("campoTrabajador"));
    txtcodigo = crear_caja(this, "txtcodigo", 10);
    txtcodigo->setMaximumWidth(80);
    txtNombre = crear_caja(this, "txtNombre", 0, true);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(txtcodigo);
    fila->addWidget(txtNombre, 1);
    // The filter sees Enter before the box does, which lets eventFilter take it for the search.
    txtcodigo->installEventFilter(this);
    connect(txtcodigo, &QLineEdit::editingFinished, this, &CampoTrabajador::mostrar_nombre);
}

std::optional<int> CampoTrabajador::codigo() const
{
    bool numero = false;
    // Empty text, "12a" or a number too big for an int gives no code, which stays distinct from a
    // typed 0.
    const int c = txtcodigo->text().trimmed().toInt(&numero);
    return numero ? std::optional<int>(c) : std::nullopt;
}

void CampoTrabajador::buscar(const QString& texto)
{
    const auto eleccion = elegir_busqueda(busqueda_trabajadores, texto, this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    // setText does not emit editingFinished, so the name has to be refreshed by hand.
    txtcodigo->setText(eleccion->codigo);
    mostrar_nombre();
}

void CampoTrabajador::mostrar_nombre()
{
    const auto c = codigo();
    if (!c)
        return;
    if (const auto t = nombre_completo_trabajador(conexion(), *c))
        txtNombre->setText(t->nombre);
}

bool CampoTrabajador::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtcodigo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Return and the keypad's Enter are separate keys. Returning true keeps the key from the
        // box, so editingFinished does not fire for it; with an empty box the key follows its
        // normal course.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !txtcodigo->text().isEmpty()) {
            buscar(txtcodigo->text());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
