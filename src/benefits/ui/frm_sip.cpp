/*
 * Keeps the opening balances twice, as visible items in Lista and as records in saldos_. An import
 * empties both, reads the file over conexion() and refills them through agregar_saldo. A
 * confirmation checks the user's right, asks, and then writes saldos_, not the text on screen, so
 * the two have to stay in step.
 */
#include "benefits/ui/frm_sip.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"

FrmSip::FrmSip(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmSip"));
    setWindowTitle(QStringLiteral("Saldo Inicial Prestaciones"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    // agregar_saldo fills these by position: the id, the worker, then s.campos from "Mes" to
    // "Saldo Inicial". A change of order here needs the same change in campos.
    Lista->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Trabjador"), QStringLiteral("Mes"),
                            QStringLiteral("Año"), QStringLiteral("Dias Prest."), QStringLiteral("Total Prest."),
                            QStringLiteral("Anticipos"), QStringLiteral("Total Int."),
                            QStringLiteral("Saldo Inicial")});
    Lista->header()->resizeSection(1, 200);
    cmdImportar = new QPushButton(QStringLiteral("Importar"), this);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then press
    // it.
    cmdImportar->setAutoDefault(false);
    cmdConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdConfirmar->setAutoDefault(false);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdImportar);
    botones->addWidget(cmdConfirmar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista);
    todo->addLayout(botones);
    resize(760, 420);
    setFixedSize(size());

    connect(cmdImportar, &QPushButton::clicked, this, &FrmSip::importar);
    connect(cmdConfirmar, &QPushButton::clicked, this, &FrmSip::confirmar);
    aplicar_estilo(this);
}

void FrmSip::agregar_saldo(const SaldoInicialPrestaciones& s)
{
    // Lista owns the item as its parent, so Lista->clear() deletes it.
    new QTreeWidgetItem(Lista, QStringList{QString::number(s.id_trabajador), s.trabajador} + s.campos);
    saldos_.push_back(s);
}

void FrmSip::importar()
{
    mostrar_informacion(QStringLiteral("El archivo a migrar debe tener lo siguiente:\n") +
                        campos_saldo_inicial().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    if (!preguntar(QStringLiteral("¿Desea cargar las Prestaciones?")))
        return;
    const QString ruta = elegir_archivo(filtro_importacion(), this);
    if (ruta.isEmpty())
        return;
    // Cleared only once a file is chosen, so backing out earlier keeps the previous list. From
    // here a failed read leaves both empty, and "Confirmar" cannot store rows of the earlier file.
    Lista->clear();
    saldos_.clear();
    const auto r = leer_saldos_iniciales(conexion(), ruta);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // The read can succeed and still carry refused lines; r->saldos is then dropped whole. They
    // are wrapped in a ResultadoImportacion only because describir_fallo_importacion takes one.
    if (!r->rechazadas.empty()) {
        ResultadoImportacion rechazo;
        rechazo.rechazadas = r->rechazadas;
        mostrar_error(describir_fallo_importacion(rechazo));
        return;
    }
    for (const SaldoInicialPrestaciones& s : r->saldos)
        agregar_saldo(s);
}

void FrmSip::confirmar()
{
    // Opened from the administrators' maintenance window, which stands under
    // no menu: the administrator's right; under a menu, that menu's.
    if (menu_de_ventana(this).isEmpty()) {
        const auto administrador = usuario_administrador();
        // Two separate tests: this one is for a lookup that failed, the next for a lookup that
        // answered no.
        if (!administrador) {
            mostrar_error(administrador.error());
            return;
        }
        if (!*administrador) {
            mostrar_error(aviso_sin_permiso());
            return;
        }
    } else if (!puede_escribir(this)) {
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma Realizar la carga de los saldo iniciales?")))
        return;
    const auto r = guardar_saldos_iniciales(conexion(), saldos_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Completado con Éxito!!"));
}
