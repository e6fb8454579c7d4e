/*
 * Shows the currency values of one document in a grid where the rate alone can be edited, and
 * sends the edited rates back. The constructor keeps the key and runs the first load; reading and
 * saving both use that same key and its date. monedas_ keeps the rows as last read, because the
 * grid holds nothing but text: a save copies them, puts the typed rates into the copy and
 * registers the whole set. Once registration has been tried, the grid is read again.
 */
#include "treasury/ui/frm_mm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"

FrmMM::FrmMM(const ClaveMultimoneda& clave, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      clave_(clave)
{
    setObjectName(QStringLiteral("FrmMM"));
    setWindowTitle(QStringLiteral("MultiMonedas"));
    setModal(true);
    fpMM = new QTableWidget(0, 4, this);
    fpMM->setObjectName(QStringLiteral("fpMM"));
    fpMM->setHorizontalHeaderLabels(
        {QStringLiteral("Moneda"), QStringLiteral("Símbolo"), QStringLiteral("V.Moneda"), QStringLiteral("V. Total")});
    fpMM->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #C0C0C0; }"));
    fpMM->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fpMM, 1);
    todo->addLayout(fila_botones({cmdGuardar, cmdSalir}));
    resize(480, 260);

    connect(cmdGuardar, &QPushButton::clicked, this, &FrmMM::guardar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    aplicar_estilo(this);
    // One part of the key is enough: an empty documento with id_1 at 0 and id_2 at 7 still enables
    // the button.
    cmdGuardar->setEnabled(!clave_.documento.isEmpty() || clave_.id_1 != 0 || clave_.id_2 != 0);
    cargar_monedas();
}

void FrmMM::cargar_monedas()
{
    // Emptied before the query, so a failed read leaves no rows of an earlier load on screen.
    fpMM->setRowCount(0);
    const auto monedas = consultar_valor_moneda(conexion(), clave_, clave_.fecha);
    if (!monedas) {
        mostrar_error(monedas.error());
        return;
    }
    monedas_ = *monedas;
    for (const MonedaDocumento& m : monedas_) {
        const int fila = fpMM->rowCount();
        fpMM->insertRow(fila);
        const QString textos[] = {m.mon_des, m.mon_sim, numero_en_caja(m.mm_valor), formatear_monto(m.valor)};
        for (int col = 0; col < 4; ++col) {
            auto* celda = new QTableWidgetItem(textos[col]);
            if (col >= 2)
                celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Description and symbol stay read-only because guardar uses them to find the currency
            // a rate belongs to.
            if (col != 2)
                celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
            fpMM->setItem(fila, col, celda);
        }
    }
}

void FrmMM::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!preguntar(QStringLiteral("¿Confirma actualizar la información?")))
        return;
    // The rates typed, each to the first currency of its description and
    // symbol; one that is no number stops the save naming its currency
    // (never the rate that was there before).
    std::vector<MonedaDocumento> monedas = monedas_;
    // If the third of three rates fails, the first two are dropped with the copy, monedas_ is
    // untouched, and the early return leaves the typed text in the grid.
    for (int fila = 0; fila < fpMM->rowCount(); ++fila) {
        const auto texto = [&](int col) {
            return fpMM->item(fila, col) ? fpMM->item(fila, col)->text() : QString();
        };
        const auto tasa = numero_de_campo(QStringLiteral("V.Moneda de ") + texto(0), texto(2));
        if (!tasa) {
            mostrar_error(tasa.error());
            return;
        }
        for (MonedaDocumento& m : monedas) {
            if (m.mon_des == texto(0) && m.mon_sim == texto(1)) {
                m.mm_valor = *tasa;
                break;
            }
        }
    }
    monedas_ = std::move(monedas);
    // A refused registration is shown and then followed by the reload, so the typed rates do not
    // stay in the grid.
    if (const auto r = registrar_monedas_tasa(conexion(), clave_, clave_.fecha, monedas_); !r)
        mostrar_error(r.error());
    cargar_monedas();
}
