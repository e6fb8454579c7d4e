#include "loans/ui/frm_rep_prestamo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QWidget>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "workers/nombres_trabajador.h"

namespace {

// "Incluir Abonos", one value for both reports.
const QString aplicacion = QStringLiteral("SistNPW");
const QString seccion = QStringLiteral("RegPNO");
const QString clave_abono = QStringLiteral("Abono");

// The captions that differ between the two reports.
struct Textos {
    const char* ventana;
    const char* periodo;
    const char* trabajador;
    const char* liquidados;
    const char* abonos;
    const char* saldo;
};
const Textos textos_prestamos{"Préstamo a Trabajadores", "Periodo:",       "Trabajador:",
                              "Incluir Liquidados",      "Incluir Abonos", "Trabajadores con Saldo"};
const Textos textos_anticipos{
    "Reporte de Anticipos de Nóminas", "Período:", "Trabajador", "Incluir liquidados", "Incluir abonos",
    "Trabajadores con saldo"};

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

}  // namespace

FrmRepPrestamo::FrmRepPrestamo(QWidget* padre, const QDate& hoy) : FrmRepPrestamo(TipoSaldos::Prestamos, padre, hoy)
{
}

FrmRepPrestamo::FrmRepPrestamo(TipoSaldos tipo, QWidget* padre, const QDate& hoy)
    : QWidget(padre), tipo_(tipo), hoy_(hoy)
{
    const bool anticipos = tipo == TipoSaldos::Anticipos;
    const Textos& t = anticipos ? textos_anticipos : textos_prestamos;
    setObjectName(anticipos ? QStringLiteral("FrmTrabAntRep") : QStringLiteral("FrmRepPrestamo"));
    setWindowTitle(u(t.ventana));

    auto* filtros = new QWidget(this);
    cmbNomina = crear_combo(filtros, "cmbNomina");
    lblPrestamos = anticipos ? etiqueta_enlace(filtros, QStringLiteral("lblPrestamos"), QStringLiteral("Anticipo:"))
                             : new QLabel(QStringLiteral("Préstamo:"), filtros);
    lblPrestamos->setObjectName(QStringLiteral("lblPrestamos"));
    cmbPrestamos = crear_combo(filtros, "cmbPrestamos");
    cmbPrestamos->setMinimumContentsLength(30);
    cmbOrdenar = crear_combo(filtros, "cmbOrdenar");
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código")});
    DTPDesde = crear_fecha_opcional(filtros, "DTPDesde");
    DTPHasta = crear_fecha_opcional(filtros, "DTPHasta");
    poner_fecha_opcional(DTPHasta, hoy_);
    lblTrabajador = etiqueta_enlace(filtros, QStringLiteral("lblTrabajador"), u(t.trabajador));
    txtcodigo = crear_caja(filtros, "txtcodigo", 10);
    txtcodigo->setMaximumWidth(80);
    txtNombre = crear_caja(filtros, "txtNombre", 0, true);
    chkResumen = crear_casilla(filtros, "chkResumen", QStringLiteral("Resumido"));
    chkTodos = crear_casilla(filtros, "chkTodos", u(t.liquidados));
    chkAbonos = crear_casilla(filtros, "chkAbonos", u(t.abonos));
    ChkSaldo = crear_casilla(filtros, "ChkSaldo", u(t.saldo));
    ChkSaldo->setChecked(true);
    {
        auto* g = new QGridLayout(filtros);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Nómina:"), filtros), 0, 0);
        g->addWidget(cmbNomina, 0, 1);
        g->addWidget(lblPrestamos, 0, 2);
        g->addWidget(cmbPrestamos, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Ordenar Por:"), filtros), 0, 4);
        g->addWidget(cmbOrdenar, 0, 5);
        g->addWidget(new QLabel(u(t.periodo), filtros), 1, 0);
        auto* fechas = new QHBoxLayout;
        fechas->addWidget(DTPDesde);
        fechas->addWidget(DTPHasta);
        g->addLayout(fechas, 1, 1);
        g->addWidget(lblTrabajador, 1, 2);
        auto* trabajador = new QHBoxLayout;
        trabajador->addWidget(txtcodigo);
        trabajador->addWidget(txtNombre, 1);
        g->addLayout(trabajador, 1, 3, 1, 3);
        auto* casillas = new QHBoxLayout;
        for (QCheckBox* c : {chkResumen, chkTodos, chkAbonos, ChkSaldo})
            casillas->addWidget(c);
        casillas->addStretch(1);
        g->addLayout(casillas, 2, 0, 1, 6);
        g->setColumnStretch(6, 1);
    }
    fpReporte = colocar_grid_reporte(this, filtros);
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1000, 600);

    chkAbonos->setChecked(leer_ajuste(aplicacion, seccion, clave_abono, QStringLiteral("1")) != QLatin1String("0"));
    connect(chkAbonos, &QCheckBox::clicked, this, [](bool si) {
        guardar_ajuste(aplicacion, seccion, clave_abono, si ? QStringLiteral("1") : QStringLiteral("0"));
    });
    {
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
        ListaCombo prestamos(cmbPrestamos);
        if (anticipos)
            cargar_reportes_anticipo(conexion(), prestamos);
        else
            cargar_prestamos_reporte(conexion(), prestamos);
    }
    cmbOrdenar->setCurrentIndex(0);
    preparar_saldos(conexion(), contexto_sesion(), fpReporte->hoja(), tipo_, palette().color(backgroundRole()));
    fpReporte->sincronizar();

    connect(lblTrabajador, &QLabel::linkActivated, this, [this] { buscar_trabajador(QString()); });
    connect(txtcodigo, &QLineEdit::editingFinished, this, &FrmRepPrestamo::buscar_nombre);
    txtcodigo->installEventFilter(this);
}

FiltrosSaldos FrmRepPrestamo::filtros() const
{
    FiltrosSaldos f;
    f.tipo = tipo_;
    f.id_nomina = cmbNomina->currentIndex() > 0 ? cmbNomina->currentData().toInt() : 0;
    if (cmbPrestamos->currentIndex() > 0) {
        if (tipo_ == TipoSaldos::Prestamos)
            f.id_prestamo = cmbPrestamos->currentData().toInt();
        else
            f.anticipo = anticipo_de_dato(cmbPrestamos->currentData(), cmbPrestamos->currentText().trimmed());
    }
    switch (cmbOrdenar->currentIndex()) {
        case 1:
            f.orden = OrdenSaldos::Nombre;
            break;
        case 2:
            f.orden = OrdenSaldos::Codigo;
            break;
        default:
            f.orden = OrdenSaldos::Apellido;
            break;
    }
    f.desde = fecha_opcional(DTPDesde);
    f.hasta = fecha_opcional(DTPHasta);
    f.hoy = hoy_;
    // The code only as a whole number; anything else chooses no worker.
    bool numero = false;
    const int codigo = txtcodigo->text().trimmed().toInt(&numero);
    if (numero)
        f.id_trabajador = codigo;
    f.resumido = chkResumen->isChecked();
    f.incluir_liquidados = chkTodos->isChecked();
    f.incluir_abonos = chkAbonos->isChecked();
    f.con_saldo = ChkSaldo->isChecked();
    return f;
}

void FrmRepPrestamo::verReporte()
{
    const auto r = construir_saldos(conexion(), contexto_sesion(), fpReporte->hoja(), filtros(),
                                    palette().color(backgroundRole()));
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

void FrmRepPrestamo::buscar_trabajador(const QString& texto)
{
    const auto eleccion = elegir_busqueda(10, texto, this);
    if (!eleccion || eleccion->codigo.isEmpty())
        return;
    txtcodigo->setText(eleccion->codigo);
    buscar_nombre();
}

void FrmRepPrestamo::buscar_nombre()
{
    bool numero = false;
    const int codigo = txtcodigo->text().trimmed().toInt(&numero);
    if (!numero)
        return;
    // A failed look-up leaves the name as it was.
    if (const auto nombre = nombre_completo_trabajador(conexion(), codigo))
        txtNombre->setText(nombre->nombre);
}

void FrmRepPrestamo::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}

void FrmRepPrestamo::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The loans report opens maximised inside the main window, the first time.
    if (tipo_ != TipoSaldos::Prestamos || maximizada_)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        maximizada_ = true;
        sub->showMaximized();
    }
}

bool FrmRepPrestamo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtcodigo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !txtcodigo->text().isEmpty()) {
            buscar_trabajador(txtcodigo->text());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

FrmTrabAntRep::FrmTrabAntRep(QWidget* padre, const QDate& hoy) : FrmRepPrestamo(TipoSaldos::Anticipos, padre, hoy)
{
    connect(lblPrestamos, &QLabel::linkActivated, this, &FrmTrabAntRep::definir_anticipos);
}

void FrmTrabAntRep::definir_anticipos()
{
    abrir_ventana(QStringLiteral("FrmTrabAnt"), Apertura::Modal);
    ListaCombo prestamos(cmbPrestamos);
    cargar_reportes_anticipo(conexion(), prestamos);
}
