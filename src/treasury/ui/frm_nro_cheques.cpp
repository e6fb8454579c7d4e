/*
 * Lists the cheque numbers of one account and creates new ones from a typed range. The account
 * code is fixed by the constructor and goes into each query; the range stays text here and is
 * passed on as typed to the check, the question and the store. listar rebuilds the whole list from
 * a query, and generar ends in it, so the rows shown are those read back and not the range typed.
 */
#include "treasury/ui/frm_nro_cheques.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "treasury/chequeras.h"
#include "treasury/configuracion_cheque.h"

// CustomizeWindowHint drops the default title-bar buttons and no close hint is given back; the
// window has no exit button of its own either.
FrmNroCheques::FrmNroCheques(const QString& cuenta, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      cuenta_(cuenta)
{
    setObjectName(QStringLiteral("FrmNroCheques"));
    setWindowTitle(QStringLiteral("Chequeras"));
    setModal(true);

    auto* serie = new QGroupBox(QStringLiteral("Serie"), this);
    txtDesde = crear_caja(serie, "txtDesde");
    txtHasta = crear_caja(serie, "txtHasta");
    cmdAceptar = crear_boton(serie, "cmdAceptar", QStringLiteral("Generar"));
    cmdVer = crear_boton(serie, "cmdVer", QStringLiteral("Ver"));
    chkver = new QCheckBox(QStringLiteral("Ver Usados"), serie);
    chkver->setObjectName(QStringLiteral("chkver"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Desde:"), txtDesde);
    campos->addRow(QStringLiteral("Hasta:"), txtHasta);
    auto* marco = new QVBoxLayout(serie);
    marco->addLayout(campos);
    marco->addWidget(chkver);
    marco->addLayout(fila_botones({cmdAceptar, cmdVer}));

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Número"), QStringLiteral("Usado")});
    Lista->setMinimumSize(220, 260);

    auto* todo = new QHBoxLayout(this);
    todo->addWidget(serie);
    todo->addWidget(Lista, 1);

    connect(cmdVer, &QPushButton::clicked, this, &FrmNroCheques::listar);
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmNroCheques::generar);

    aplicar_estilo(this);
    // Logged before the title changes, so the record is made with the plain "Chequeras".
    registrar_auditoria(QStringLiteral("Entró ") + windowTitle(), modulo_movimientos);
    setWindowTitle(titulo_chequeras(cuenta_));
    listar();
}

void FrmNroCheques::listar()
{
    // The check box is read here and has no signal connected: ticking it changes the list at the
    // next listar.
    const auto numeros = listar_chequera(conexion(), contexto_sesion(), cuenta_, chkver->isChecked());
    // Cleared after the query but before its result is tested, so a failed read shows an empty
    // list.
    Lista->clear();
    if (!numeros) {
        mostrar_error(numeros.error());
        return;
    }
    for (const NumeroChequera& n : *numeros) {
        auto* item = new QTreeWidgetItem(
            Lista, {QString::number(n.numero), n.usado ? QStringLiteral("Si") : QStringLiteral("No")});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmNroCheques::generar()
{
    const QString desde = txtDesde->text();
    const QString hasta = txtHasta->text();
    // The series is checked before the question, so a refused one is never put to the user.
    if (const auto v = verificar_serie_chequera(conexion(), contexto_sesion(), cuenta_, desde, hasta); !v) {
        mostrar_error(v.error());
        return;
    }
    // A No lists the numbers again, as a series stored does.
    if (preguntar(pregunta_serie_chequera(desde, hasta))) {
        // A failed store returns early: the list and the typed range stay as they were.
        if (const auto r = generar_chequera(conexion(), contexto_sesion(), cuenta_, desde, hasta); !r) {
            mostrar_error(r.error());
            return;
        }
    }
    listar();
}
