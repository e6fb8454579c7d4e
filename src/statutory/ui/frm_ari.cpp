/*
 * Builds the A.R.I window and runs its form: buscar_trabajador turns a typed code into the name,
 * dependants and vacation days, opciones gathers the boxes into an OpcionesAri, and verReporte has
 * construir_ari fill the grid's sheet from it. The boxes are the only store between these steps,
 * so whatever the user overtypes after the look-up is what the form uses. The constructor must
 * load company numbers, year, month and settings before its first verReporte, which saves two of
 * those boxes back.
 */
#include "statutory/ui/frm_ari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/cursor_espera.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/exportar_ventana.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "statutory/ari.h"
#include "statutory/formulario_ari.h"

namespace {

// The constructor reads with these names and verReporte and the "Sueldo Promedio" box write with
// them; changing one loses the values users already have stored under it.
const QString ajustes_ari = QStringLiteral("SistNPW");
const QString seccion_ari = QStringLiteral("RegAri");
const QString clave_promedio = QStringLiteral("sdop");
const QString clave_unidad = QStringLiteral("unt");
const QString clave_articulo = QStringLiteral("art");

// A company number as a box shows it; an empty box when it cannot be read.
QString numero_empresa(const char* columna)
{
    // An unreadable number gives an empty box rather than a 0, which would look like a real
    // company figure.
    const auto n = empresa_numero(conexion(), QString::fromLatin1(columna));
    return n ? numero_en_caja(*n) : QString();
}

}  // namespace

FrmAri::FrmAri(QWidget* padre, const QDate& hoy, int id_trabajador) : QDialog(padre), hoy_(hoy)
{
    setObjectName(QStringLiteral("FrmAri"));
    setWindowTitle(QStringLiteral("A.R.I"));
    setModal(true);

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    Label3 = new QLabel(QStringLiteral("<a href=\"#\">Trabajador</a>"), marco);
    Label3->setObjectName(QStringLiteral("Label3"));
    campo = new CampoTrabajador(marco);
    // These two point at the boxes inside campo, not at boxes of their own: text set through
    // either name shows in the same control, and campo owns them.
    txtcodigo = campo->txtcodigo;
    txtNombre = campo->txtNombre;
    txtAnio = crear_caja(marco, "txtAnio", 4);
    cmbMesD = crear_combo(marco, "cmbMesD");
    txtut = crear_caja(marco, "txtut");
    txtArt63 = crear_caja(marco, "txtArt63");
    txtCarga = crear_caja(marco, "txtCarga");
    txtVac = crear_caja(marco, "txtVac");
    txtUti = crear_caja(marco, "txtUti");
    txtGe = crear_caja(marco, "txtGe");
    txtSM = crear_caja(marco, "txtSM");
    chkSdoProm = crear_casilla(marco, "chkSdoProm", QStringLiteral("Sueldo Promedio"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmbExcel = crear_boton(this, "cmbExcel", QStringLiteral("Exportar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    auto* g = new QGridLayout(marco);
    const auto etiqueta = [marco](const char* t) {
        return new QLabel(QString::fromUtf8(t), marco);
    };
    g->addWidget(Label3, 0, 0);
    g->addWidget(campo, 0, 1, 1, 3);
    g->addWidget(etiqueta("Año"), 0, 4);
    g->addWidget(txtAnio, 0, 5);
    g->addWidget(etiqueta("Mes:"), 0, 6);
    g->addWidget(cmbMesD, 0, 7);
    g->addWidget(etiqueta("U.T"), 1, 0);
    g->addWidget(txtut, 1, 1);
    g->addWidget(etiqueta("ART.  63 DE LA LEY"), 1, 2);
    g->addWidget(txtArt63, 1, 3);
    g->addWidget(etiqueta("Carga Familiar"), 1, 4);
    g->addWidget(txtCarga, 1, 5);
    g->addWidget(etiqueta("Vacaciones"), 1, 6);
    g->addWidget(txtVac, 1, 7);
    g->addWidget(etiqueta("Utilidades"), 2, 0);
    g->addWidget(txtUti, 2, 1);
    g->addWidget(etiqueta("Gastos por educación %"), 2, 2);
    g->addWidget(txtGe, 2, 3);
    g->addWidget(etiqueta("Servicios Médicos %"), 2, 4);
    g->addWidget(txtSM, 2, 5);
    g->addWidget(chkSdoProm, 2, 6, 1, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addWidget(fpReporte, 1);
    todo->addLayout(fila_botones({cmdVer, cmdImprimir, cmbExcel, cmdSalir}));
    resize(1000, 700);

    // The "#" link leads nowhere and only makes the label clickable. Text set by code does not
    // emit editingFinished, so the look-up is called here directly after the search.
    connect(Label3, &QLabel::linkActivated, this, [this] {
        campo->buscar(QString());
        buscar_trabajador();
    });
    connect(txtcodigo, &QLineEdit::editingFinished, this, &FrmAri::buscar_trabajador);
    connect(cmdVer, &QPushButton::clicked, this, &FrmAri::verReporte);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmAri::Imprimir);
    connect(cmbExcel, &QPushButton::clicked, this, [this] { exportar_excel(this); });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    txtGe->setText(numero_empresa("gto_edu"));
    txtSM->setText(numero_empresa("ser_med"));
    aplicar_estilo(this);
    txtAnio->setText(QString::number(hoy.year()));
    {
        ListaCombo meses(cmbMesD);
        cargar_meses(meses, QStringLiteral("Seleccione"), hoy);
    }
    txtUti->setText(numero_empresa("emp_utilidad"));
    // Read before any verReporte can run, since that writes both boxes back: built earlier, the
    // form would save empty texts over the stored values. With nothing stored the boxes open on 0
    // and 10.
    txtut->setText(leer_ajuste(ajustes_ari, seccion_ari, clave_unidad, QStringLiteral("0")));
    txtArt63->setText(leer_ajuste(ajustes_ari, seccion_ari, clave_articulo, QStringLiteral("10")));
    preparar_formulario_ari(fpReporte->hoja());
    fpReporte->sincronizar();
    // A worker handed over goes through the same steps as one typed by hand. The year box must be
    // filled by now, because buscar_trabajador counts the vacation days from it, and the sheet
    // prepared, because verReporte writes on it.
    if (id_trabajador > 0) {
        txtcodigo->setText(QString::number(id_trabajador));
        buscar_trabajador();
        verReporte();
    }
    const bool promedio =
        leer_ajuste(ajustes_ari, seccion_ari, clave_promedio, QStringLiteral("0")) == QLatin1String("1");
    chkSdoProm->setChecked(promedio);
    // Connected after setChecked, so restoring the stored state neither saves it again nor
    // rebuilds the form. That is why a stored "1" needs the explicit verReporte below; for a
    // worker handed over, that build replaces the one made above with the box still unticked.
    connect(chkSdoProm, &QCheckBox::toggled, this, [this](bool marcado) {
        guardar_ajuste(ajustes_ari, seccion_ari, clave_promedio, marcado ? QStringLiteral("1") : QStringLiteral("0"));
        verReporte();
    });
    if (promedio)
        verReporte();
}

OpcionesAri FrmAri::opciones() const
{
    // Most boxes go over as raw text, so reading them as numbers, and refusing them, is left to
    // construir_ari; only the two percentages are trimmed here.
    OpcionesAri o;
    o.codigo = txtcodigo->text();
    o.anio = txtAnio->text();
    // The month travels as the position in the combo; a combo with nothing selected answers -1,
    // which becomes 0, the position of its first entry.
    o.mes = std::max(0, cmbMesD->currentIndex());
    o.unidad = txtut->text();
    o.art63 = txtArt63->text();
    o.carga = txtCarga->text();
    o.vacaciones = txtVac->text();
    o.utilidades = txtUti->text();
    o.educacion = txtGe->text().trimmed();
    o.medicos = txtSM->text().trimmed();
    o.sueldo_promedio = chkSdoProm->isChecked();
    o.empresa = sesion().empresa.empresa_razon_social;
    o.hoy = hoy_;
    return o;
}

void FrmAri::buscar_trabajador()
{
    bool ok = false;
    // An empty or non-numeric code ends the look-up quietly, with every box as it was; this
    // matters because editingFinished also fires when the user merely leaves the box.
    const int id = txtcodigo->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // The answer has two levels: a failed result is a database error and is shown, while a good
    // result holding nothing means no worker has that code, and is passed over in silence.
    const auto t = buscar_trabajador_ari(conexion(), id);
    if (!t) {
        mostrar_error(t.error());
        return;
    }
    if (!*t)
        return;
    const TrabajadorAri& w = **t;
    // Writes the id back in plain form, so " 007" typed for worker 7 becomes "7", the text
    // opciones later hands to the form.
    txtcodigo->setText(QString::number(w.id));
    txtNombre->setText(w.nombre + QLatin1Char(' ') + w.apellido);
    const auto carga = carga_familiar(conexion(), w.id);
    if (!carga) {
        mostrar_error(carga.error());
        return;
    }
    // The boxes are filled one step at a time, so an error further down leaves the name and
    // dependants already showing the new worker.
    txtCarga->setText(QString::number(*carga));
    // The vacation days count from the year typed: one that is no year
    // counts nothing.
    bool anio_valido = false;
    const int anio = txtAnio->text().trimmed().toInt(&anio_valido);
    if (!anio_valido) {
        mostrar_error(QStringLiteral("El año debe ser un número entero"));
        return;
    }
    const auto dias = dias_vacaciones_ari(conexion(), anio, w.fecha_ing);
    if (!dias) {
        mostrar_error(dias.error());
        return;
    }
    txtVac->setText(QString::number(*dias));
}

void FrmAri::verReporte()
{
    guardar_ajuste(ajustes_ari, seccion_ari, clave_unidad, txtut->text());
    guardar_ajuste(ajustes_ari, seccion_ari, clave_articulo, txtArt63->text());
    OpcionesAri o = opciones();
    // Handed over as a function, not as an answer, so puede_escribir is asked only if
    // construir_ari calls it. The options live only as long as this call, so the captured window
    // outlives them.
    o.guardar_porcentajes = [this] {
        return puede_escribir(this);
    };
    Resultado<void> r;
    {
        // The inner block ends the wait cursor before any error message opens, so the user does
        // not face a dialog under a busy pointer.
        CursorEspera cursor;
        r = construir_ari(conexion(), fpReporte->hoja(), o);
    }
    // Done on failure too, so that the grid shows the sheet as construir_ari left it and not the
    // previous picture.
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

void FrmAri::Imprimir()
{
    mostrar_vista_previa(fpReporte->hoja(), this);
}
