#include "loans/ui/frm_ver_prestamo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "engine/vacaciones_prestamos.h"
#include "loans/ui/frmabopres.h"

namespace {
const QString amarillo = QStringLiteral("background-color: #ffff80;");

// A row of the list: the instalment's index among those read.
int indice_fila(const QTreeWidgetItem* fila)
{
    return fila ? fila->data(0, Qt::UserRole).toInt() : -1;
}
}  // namespace

FrmVerPrestamo::FrmVerPrestamo(int id_trabajador, const QString& contexto, QWidget* padre)
    : QDialog(padre), id_trabajador_(id_trabajador), contexto_(contexto)
{
    setObjectName(QStringLiteral("FrmVerPrestamo"));
    setWindowTitle(QStringLiteral("Deducción de Préstamos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cmbPrestamos = crear_combo(this, "cmbPrestamos");
    txtSaldo = crear_caja_numero(this, "txtSaldo", QString(), true);
    txtSaldo->setStyleSheet(amarillo);
    txtSinCuota = crear_caja_numero(this, "txtSinCuota", QString(), true);
    txtSinCuota->setToolTip(
        QStringLiteral("Parte del «Saldo Actual:» que ninguna cuota por descontar cubre: ninguna nómina la "
                       "descontará."));
    ChkTodos = crear_casilla(this, "ChkTodos", QStringLiteral("Todos"));
    DTPFecha = crear_fecha(this, "DTPFecha");
    txtMonto = crear_caja_numero(this, "txtMonto", QString());
    txtMonto->setStyleSheet(amarillo);
    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setRootIsDecorated(false);
    // The tick marks an instalment the payroll deducted already.
    lista->setHeaderLabels({QStringLiteral("Descontada"), QStringLiteral("Fecha"), QStringLiteral("Monto")});
    lista->setToolTip(QStringLiteral("Seleccione el Item y luego presione Eliminar"));
    lista->installEventFilter(this);
    cmdAbonar = crear_boton(this, "cmdAbonar", QStringLiteral("Abonar"));
    cmdGen = crear_boton(this, "cmdGen", QStringLiteral("Generar"),
                         QStringLiteral("Reparte en cuotas la parte del «Saldo Actual:» del préstamo elegido arriba "
                                        "que no tiene cuota («Sin Cuota:»); las cuotas por descontar se quedan. ") +
                             donde_se_otorga_prestamo());
    cmdAct = crear_boton(this, "cmdAct", QStringLiteral("Guardar"),
                         QStringLiteral("Cambia la fecha y el monto de la cuota elegida en la lista; no otorga "
                                        "préstamos."));
    cmdEli = crear_boton(this, "cmdEli", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* arriba = new QGridLayout;
    arriba->addWidget(cmbPrestamos, 0, 0, 1, 2);
    arriba->addWidget(new QLabel(QStringLiteral("Saldo Actual:"), this), 1, 0);
    arriba->addWidget(txtSaldo, 1, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Sin Cuota:"), this), 2, 0);
    arriba->addWidget(txtSinCuota, 2, 1);
    auto* edicion = new QHBoxLayout;
    edicion->addWidget(ChkTodos);
    edicion->addWidget(DTPFecha);
    edicion->addWidget(txtMonto);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(edicion);
    todo->addWidget(lista, 1);
    todo->addLayout(fila_botones({cmdAbonar, cmdGen, cmdAct, cmdEli, cmdSalir}));

    connect(cmbPrestamos, &QComboBox::activated, this, &FrmVerPrestamo::elegir_prestamo);
    connect(ChkTodos, &QCheckBox::clicked, this, &FrmVerPrestamo::marcar_todos);
    connect(lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* fila) { elegir_cuota(fila); });
    connect(cmdAct, &QPushButton::clicked, this, &FrmVerPrestamo::guardar);
    connect(cmdEli, &QPushButton::clicked, this, &FrmVerPrestamo::eliminar);
    connect(cmdAbonar, &QPushButton::clicked, this, &FrmVerPrestamo::abonar);
    connect(cmdGen, &QPushButton::clicked, this, &FrmVerPrestamo::generar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    txtMonto->clear();
    cmbPrestamos->addItem(QStringLiteral("(Todos)"), 0);
    const auto prestamos = prestamos_trabajador(conexion(), id_trabajador);
    if (!prestamos)
        mostrar_error(prestamos.error());
    else
        for (const ConceptoNomina& p : *prestamos)
            cmbPrestamos->addItem(p.descripcion, p.id);
    cmbPrestamos->setCurrentIndex(0);
    mostrar_saldo(0);
    listar_cuotas();
    registrar_auditoria(QStringLiteral("Entró al formulario descuento de préstamos"), QString());
}

int FrmVerPrestamo::prestamo() const
{
    return cmbPrestamos->currentIndex() < 0 ? 0 : cmbPrestamos->currentData().toInt();
}

void FrmVerPrestamo::mostrar_saldo(int id_prestamo)
{
    // A balance that cannot be read is no balance: the box stays empty
    // rather than showing 0,00, and the window says why.
    const auto saldo = totales_prestamo(conexion(), id_trabajador_, id_prestamo);
    txtSinCuota->clear();
    if (!saldo) {
        txtSaldo->clear();
        mostrar_error(saldo.error().con_prefijo(QStringLiteral("No se pudo leer el saldo del préstamo: ")));
        return;
    }
    txtSaldo->setText(formatear_monto(*saldo));
    const auto coberturas = CoberturasPrestamo::leer(conexion(), id_trabajador_);
    if (!coberturas) {
        mostrar_error(coberturas.error().con_prefijo(QStringLiteral("No se pudieron leer las cuotas del préstamo: ")));
        return;
    }
    const Decimal sin_cuota = coberturas->de(id_trabajador_, id_prestamo).sin_cuota();
    txtSinCuota->setText(formatear_monto(sin_cuota));
    txtSinCuota->setStyleSheet(sin_cuota > Decimal() ? QStringLiteral("color: #c00000; font-weight: bold;")
                                                     : QString());
}

void FrmVerPrestamo::informar(const QString& hecho, const AjustePlan& ajuste)
{
    mostrar_saldo(prestamo());
    const QString nuevas = texto_ajuste(ajuste);
    if (!hecho.isEmpty() || !nuevas.isEmpty())
        mostrar_informacion(hecho + (hecho.isEmpty() || nuevas.isEmpty() ? QString() : QStringLiteral(" ")) + nuevas);
}

void FrmVerPrestamo::elegir_prestamo()
{
    mostrar_saldo(prestamo());
    listar_cuotas();
}

void FrmVerPrestamo::listar_cuotas()
{
    lista->clear();
    const auto cuotas = cuotas_trabajador(conexion(), id_trabajador_, prestamo());
    cuotas_.clear();
    if (!cuotas) {
        mostrar_error(cuotas.error().con_prefijo(QStringLiteral("No se pudieron leer las cuotas del préstamo: ")));
        return;
    }
    cuotas_ = *cuotas;
    for (std::size_t i = 0; i < cuotas_.size(); ++i) {
        const CuotaRegistrada& k = cuotas_[i];
        auto* fila = new QTreeWidgetItem(lista, {QString(), fecha_visible(k.clave.fecha), k.monto.texto()});
        fila->setData(0, Qt::UserRole, static_cast<int>(i));
        if (k.descontada) {
            // Not to be ticked for "Eliminar": the run that deducted it says why.
            fila->setText(0, QStringLiteral("Sí"));
            const QString por = QStringLiteral("Descontada por ") + texto_nomina_convertida(*k.descontada) +
                                QStringLiteral(": no se cambia ni se elimina.");
            for (int columna = 0; columna < 3; ++columna)
                fila->setToolTip(columna, por);
            continue;
        }
        fila->setCheckState(0, k.procesado ? Qt::Checked : Qt::Unchecked);
    }
}

void FrmVerPrestamo::elegir_cuota(QTreeWidgetItem* fila)
{
    const int i = indice_fila(fila);
    if (i < 0 || fila->checkState(0) == Qt::Checked)
        return;
    const CuotaRegistrada& k = cuotas_[static_cast<std::size_t>(i)];
    cuota_sel_ = k.clave;
    DTPFecha->setDate(k.clave.fecha);
    txtMonto->setText(numero_en_caja(k.monto));
}

void FrmVerPrestamo::marcar_todos()
{
    const Qt::CheckState marca = ChkTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* fila = lista->topLevelItem(i); fila->data(0, Qt::CheckStateRole).isValid())
            fila->setCheckState(0, marca);
}

void FrmVerPrestamo::guardar()
{
    if (!puede_escribir(this))
        return;
    // Nothing picked: nothing to change, and no loan is granted here.
    if (!cuota_sel_) {
        mostrar_error(sin_cuota_elegida() + QLatin1Char(' ') + donde_se_otorga_prestamo());
        return;
    }
    const auto monto = numero_escrito(txtMonto->text());
    if (!monto) {
        mostrar_error(QStringLiteral("Debe especificar un monto"));
        return;
    }
    const auto r = actualizar_cuota(conexion(), contexto_sesion(), *cuota_sel_, DTPFecha->date(), *monto);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    cuota_sel_.reset();
    listar_cuotas();
    informar(QString(), *r);
}

void FrmVerPrestamo::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    std::vector<ClaveCuota> claves;
    QStringList fechas;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* fila = lista->topLevelItem(i);
        if (fila->checkState(0) == Qt::Checked) {
            claves.push_back(cuotas_[static_cast<std::size_t>(indice_fila(fila))].clave);
            fechas << fila->text(1);
        }
    }
    // Nothing marked: said before any question.
    if (claves.empty()) {
        mostrar_error(sin_cuota_marcada());
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma Eliminar las cuotas de abono a prestamo seleccionadas?")))
        return;
    const auto r = eliminar_cuotas(conexion(), claves);
    listar_cuotas();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    informar(claves.size() == 1 ? QStringLiteral("Se eliminó la cuota del ") + fechas.front() + QLatin1Char('.')
                                : QStringLiteral("Se eliminaron %1 cuotas: ").arg(claves.size()) +
                                      fechas.join(QStringLiteral(", ")) + QLatin1Char('.'),
             {*r, {}});
}

void FrmVerPrestamo::eliminar_seleccionada()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    const QTreeWidgetItem* fila = lista->currentItem();
    if (indice_fila(fila) < 0)
        return;
    if (!avisos().pregunta_no(QStringLiteral("Decisión"),
                              QStringLiteral("¿Desea Eliminar el Descuento correspondiente al ") + fila->text(1) +
                                  QStringLiteral("\rpor el monto de ") + fila->text(2) + QLatin1Char('?')))
        return;
    const auto r = eliminar_cuotas(conexion(), {cuotas_[static_cast<std::size_t>(indice_fila(fila))].clave});
    listar_cuotas();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    informar(QString(), {*r, {}});
}

void FrmVerPrestamo::abonar()
{
    if (prestamo() == 0) {
        mostrar_error(QStringLiteral("Debe seleccionar un préstamo"));
        return;
    }
    abrir_ventana(QStringLiteral("Frmabopres"), Apertura::Modal, QString(),
                  SeleccionAbono{id_trabajador_, contexto_ + QString::number(prestamo())});
    // The repayment lowers the balance and, from the last, the plan.
    mostrar_saldo(prestamo());
    listar_cuotas();
}

QString FrmVerPrestamo::sin_cuota_elegida() const
{
    if (lista->topLevelItemCount() > 0)
        return QStringLiteral(
            "Elija en la lista la cuota que quiere cambiar (un clic sobre ella), corrija su fecha y "
            "su monto y pulse «Guardar», que no otorga préstamos.");
    if (cmbPrestamos->count() <= 1)
        return QStringLiteral(
            "El trabajador no tiene préstamos ni cuotas que cambiar: «Guardar» cambia la fecha y "
            "el monto de una cuota de la lista, y no otorga préstamos.");
    return QStringLiteral("«") + cmbPrestamos->currentText() +
           QStringLiteral(
               "» no tiene cuotas que cambiar: elija arriba el préstamo cuyas cuotas quiere cambiar. "
               "«Guardar» cambia la fecha y el monto de una cuota de la lista, y no otorga préstamos.");
}

QString FrmVerPrestamo::sin_cuota_marcada() const
{
    if (lista->topLevelItemCount() > 0)
        return QStringLiteral(
            "No hay cuotas marcadas: marque en la lista las que quiere eliminar (la casilla de su fila, o "
            "«Todos» para todas) y pulse «Eliminar».");
    if (cmbPrestamos->count() <= 1)
        return QStringLiteral("El trabajador no tiene cuotas que eliminar.");
    return QStringLiteral("«") + cmbPrestamos->currentText() +
           QStringLiteral("» no tiene cuotas que eliminar: elija arriba el préstamo cuyas cuotas quiere eliminar.");
}

void FrmVerPrestamo::generar()
{
    // The part of the balance no instalment to come covers, read now;
    // nothing of it, said before the plan's window opens.
    const auto s = seleccion_sin_cuota(conexion(), id_trabajador_, prestamo(), cmbPrestamos->currentText());
    if (!s) {
        mostrar_error(s.error().es_regla()
                          ? s.error()
                          : s.error().con_prefijo(QStringLiteral("No se pudo leer el saldo del préstamo: ")));
        return;
    }
    abrir_ventana(QStringLiteral("FrmDctoPrestamo"), Apertura::Modal, QString(), *s);
    mostrar_saldo(prestamo());
    listar_cuotas();
}

bool FrmVerPrestamo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (objeto == lista && tecla->key() == Qt::Key_Delete) {
            eliminar_seleccionada();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
