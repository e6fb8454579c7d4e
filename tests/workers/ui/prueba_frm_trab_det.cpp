// The worker list window: what it shows on opening, the list asked by Enter
// and by the toolbar's "Ver" with its filters read from the controls, the
// icons by sex, and the hand-over of the chosen worker to the worker,
// overtime and leave windows, which stay disabled while not registered.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_trab_det.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/ventanas_workers.h"

namespace {

// Drives the worker list window against a test database holding three workers and compares its
// rows, icons, hand-overs and refusals with fixed expectations. The fixture inserts the workers
// before a test, and the tests then act through the window's own controls or methods. Windows that
// the list would open are looked up in a shared registry, so a test registers them before building
// the list, and the teardown removes them again. A scripted opener records what was requested, and
// its callback runs code at the moment a window would open.
const QStringList ventanas_del_trabajador{"frmTrab", "FrmHoraExtra", "FrmPermisos"};

// Reads column 0 from top to bottom, so a comparison checks the order of the rows as well as which
// ones are there. The "(Nuevo)" row is included.
QStringList codigos_lista_trabajadores(const QTreeWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r << lista->topLevelItem(i)->text(0);
    return r;
}

}  // namespace

class VentanaListaTrabajadores : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The three rows are chosen to tell the filters apart: by surname Arias (5) comes before Zea
    // (3), the opposite of their order by code; 8 is the only liquidated one and has no sex; 5
    // alone has type 2. Changing a row changes the lists expected below.
    void preparar() override
    {
        const struct {
            int id;
            const char* nombre;
            const char* apellido;
            const char* condicion;
            int tipo;
            const char* sexo;
        } filas[] = {
            {3, "Rosa", "Zea", "Activo", 1, "Femenino"},
            {5, "Luis", "Arias", "Activo", 2, "Masculino"},
            {8, "Ana", "Mora", "Liquidado", 1, ""},
        };
        for (const auto& f : filas)
            ASSERT_TRUE(ejecutar_sql(c(),
                                     "insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                                     "tipotrabajador, sexo, dpto, fecha_ing, vendedor, instalador, cobrador, zurdo) "
                                     "values (?, ?, ?, ?, ?, ?, ?, 2, ?, 0, 0, 0, 0)",
                                     {f.id, QString::number(f.id * 111), f.nombre, f.apellido, f.condicion, f.tipo,
                                      f.sexo, QDate(2021, 3, f.id)}));
        // The icon list outlives a single test, so it is filled only when empty and does not grow
        // from test to test. Six differently coloured icons cover the positions 0 and 4 compared
        // later.
        if (imagenes_lista().isEmpty())
            for (int i = 0; i < 6; ++i) {
                QPixmap p(16, 16);
                p.fill(QColor::fromHsv(i * 50, 255, 255));
                imagenes_lista().append(QIcon(p));
            }
    }
    // The registry is shared between tests. A name left in it would enable the buttons that
    // SinSusVentanasNoAbre expects to find disabled.
    void TearDown() override
    {
        for (const QString& v : ventanas_del_trabajador)
            olvidar_ventana(v);
        PruebaBD::TearDown();
    }
    // The windows the list opens, as stand-ins (the opener makes none).
    static void registrar_ventanas_del_trabajador()
    {
        for (const QString& v : ventanas_del_trabajador)
            registrar_ventana(v, [](QWidget* padre) -> QWidget* { return new QWidget(padre); });
    }
    // Row 0 is "(Nuevo)", so listed workers start at row 1.
    static void elegir_fila(FrmTrabDet& v, int fila) { v.Lista->setCurrentItem(v.Lista->topLevelItem(fila)); }
};
TAZVEL_SOLO_ESCRITORIO(VentanaListaTrabajadores);

TEST_P(VentanaListaTrabajadores, AlAbrirSoloNuevo)
{
    registrar_ventanas_workers();
    // The lookup ignores case and gives back the name as it was registered.
    EXPECT_EQ(ventana_registrada("FRMTRABDET"), "frmtrabdet");
    std::unique_ptr<QWidget> w(crear_ventana("frmtrabdet"));
    ASSERT_TRUE(w);
    // The window already exists, so its name can leave the registry before the checks, and a
    // failed assertion cannot leave it behind.
    olvidar_ventana("frmtrabdet");
    auto* v = qobject_cast<FrmTrabDet*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Trabajadores");
    EXPECT_EQ(codigos_lista_trabajadores(v->Lista), QStringList{"(Nuevo)"});
    EXPECT_EQ(v->cmbTipo->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbSucursal->currentText(), "(Seleccione)");
    EXPECT_EQ(v->cmbDpto->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");
    EXPECT_FALSE(v->ChkLiquidado->isChecked());
    EXPECT_TRUE(ventana_reporte(v));
}

TEST_P(VentanaListaTrabajadores, EnterYVerListan)
{
    FrmTrabDet v;
    bajo_menu(c(), &v, "11.001.006");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before returning, so the list can be read on the next line, and
    // the event may live on the stack.
    QCoreApplication::sendEvent(v.txtBuscar, &enter);
    // By surname, Arias (5) goes before Zea (3); 8 is left out because he is liquidated and the
    // box is not checked.
    EXPECT_EQ(codigos_lista_trabajadores(v.Lista), (QStringList{"(Nuevo)", "5", "3"}));
    const QTreeWidgetItem* rosa = v.Lista->topLevelItem(2);
    EXPECT_EQ(textos_fila(v.Lista, 2),
              (QStringList{"3", "333", "Zea", "Rosa", "03/03/2021", "Activo", "VENTAS", "", ""}));
    // Copies of a QIcon share their cacheKey, so equal keys show that the row took that very icon
    // from the list.
    EXPECT_EQ(rosa->icon(0).cacheKey(), imagenes_lista().at(0).cacheKey());
    EXPECT_EQ(v.Lista->topLevelItem(1)->icon(0).cacheKey(), imagenes_lista().at(4).cacheKey());

    // The filters as the controls hold them: liquidated ones, a worker type,
    // the order by code; the sexless worker without icon.
    v.ChkLiquidado->setChecked(true);
    v.cmbTipo->setCurrentIndex(v.cmbTipo->findText("EMPLEADOS"));
    v.cmbOrdenar->setCurrentText("Código");
    ver_reporte(&v);
    // Checking the box adds the liquidated to the active ones instead of replacing them: 3 and 8
    // are both of type 1, while 5, of type 2, drops out.
    EXPECT_EQ(codigos_lista_trabajadores(v.Lista), (QStringList{"(Nuevo)", "3", "8"}));
    EXPECT_TRUE(v.Lista->topLevelItem(2)->icon(0).isNull());
    EXPECT_TRUE(v.Lista->topLevelItem(0)->icon(0).isNull());

    v.cmbTipo->setCurrentIndex(0);
    v.txtBuscar->setText("ari");
    v.verReporte();
    // "ari" is found inside "Arias" whatever the case. The box and the order by code stay as set
    // above.
    EXPECT_EQ(codigos_lista_trabajadores(v.Lista), (QStringList{"(Nuevo)", "5"}));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaListaTrabajadores, EntregaElTrabajadorElegido)
{
    // Registered before the window is built, so that its two buttons are enabled.
    registrar_ventanas_del_trabajador();
    FrmTrabDet v;
    bajo_menu(c(), &v, "11.001.006");
    v.verReporte();
    AbridorGuion abridor;
    std::vector<int> entregados;
    // The worker window finds him in the session; the others are handed him.
    abridor.al_abrir = [&] {
        // A request that carries no int gives null here, and the code is then read from the
        // session.
        const int* id = argumento_ventana<int>(abridor.pedidos.back().argumento);
        entregados.push_back(id ? *id : sesion().id_trabajador_actual);
    };
    ASSERT_TRUE(v.cmdhe->isEnabled());
    ASSERT_TRUE(v.cmdPermisos->isEnabled());

    // "(Nuevo)": a new worker; the other two want a worker.
    sesion().id_trabajador_actual = 77;
    elegir_fila(v, 0);
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(0), 0);
    v.cmdhe->click();
    v.cmdPermisos->click();
    EXPECT_EQ(avisos_->textos(), (std::vector<QString>{"Debe seleccionar a un trabajador para continuar",
                                                       "Debe seleccionar a un trabajador para continuar"}));
    // A worker: his code to each window.
    elegir_fila(v, 2);
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(2), 0);
    elegir_fila(v, 1);
    v.cmdhe->click();
    v.cmdPermisos->click();

    std::vector<QString> nombres;
    for (const auto& p : abridor.pedidos) {
        nombres.push_back(p.nombre);
        EXPECT_EQ(p.como, Apertura::Modal);
    }
    EXPECT_EQ(nombres, (std::vector<QString>{"frmTrab", "frmTrab", "FrmHoraExtra", "FrmPermisos"}));
    // 0 comes from "(Nuevo)", 3 from the double click on row 2, and 5 twice from the two buttons
    // on row 1. The two refused clicks opened nothing, so they add no entry.
    EXPECT_EQ(entregados, (std::vector<int>{0, 3, 5, 5}));
}

// The worker window opened from the list: a save or a delete there lists
// the workers again behind it, without "Ver".
TEST_P(VentanaListaTrabajadores, GuardarOBorrarEnLaFichaRefrescaLaLista)
{
    registrar_ventanas_workers();
    sesion().usuario_actual = "CONTABLE";
    // A user who may delete workers.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='11.001.006'"));
    // The type and code of this row, joined by a semicolon, form the value put in the session
    // below. Deleting the menu's other rows first leaves this as its only permission.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
                             "values ('11.001.006','V','000000000',0,-1,-1,-1)"));
    sesion().usuario_tipo_codigo = "V;000000000";
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (900,'Analista')"));
    FrmTrabDet v;
    bajo_menu(c(), &v, "11.001.006");
    AbridorGuion abridor;
    // All of this runs inside the double click, while the list is still waiting for the window it
    // opened. The list is therefore checked before control returns to it.
    abridor.al_abrir = [&] {
        const auto& p = abridor.pedidos.back();
        std::unique_ptr<QWidget> w(crear_ventana(p.nombre, &v, p.argumento));
        auto* ficha = qobject_cast<FrmTrab*>(w.get());
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on.
        ASSERT_TRUE(ficha);
        ficha->boton_barra(1)->trigger();
        // An empty cédula would make the save ask a question first.
        ficha->txtCedula->setText("30111223");
        ficha->txtNombre->setText("Eva");
        ficha->txtApellido->setText("Bello");
        ficha->txtSueldo->setText("100");
        ficha->cmbTipot->setCurrentIndex(0);
        ficha->cmbCargo->setCurrentIndex(ficha->cmbCargo->findData(900));
        ficha->cmbTurno->setCurrentIndex(0);
        ficha->cmbDpto->setCurrentIndex(ficha->cmbDpto->findData(2));
        ficha->cmbCondicion->setCurrentText("Activo");
        // The hire date starts unchecked for a new worker, and the save refuses a record without
        // it.
        ficha->findChild<QCheckBox*>("chkDTPingreso")->setChecked(true);
        ficha->boton_barra(2)->trigger();
        // Still open: the list behind it already has her.
        const QString id = QString::number(sesion().id_trabajador_actual);
        EXPECT_TRUE(codigos_lista_trabajadores(v.Lista).contains(id)) << id.toStdString();
        // Shown again (a save clears the window) and deleted: she leaves the
        // list while the window is still open.
        ficha->txtCodigo->setText(id);
        // The answer must be set before the delete is triggered, because the delete asks for
        // confirmation.
        avisos_->responder(true);
        ficha->boton_barra(4)->trigger();
        EXPECT_FALSE(codigos_lista_trabajadores(v.Lista).contains(id)) << id.toStdString();
        EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where id_trabajador=?", {id}).toInt(), 0);
    };
    elegir_fila(v, 0);
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(0), 0);
    EXPECT_EQ(abridor.pedidos.size(), 1u);
    // "(Nuevo)", 5 and 3: the list was never asked for here, so these rows come from the
    // refreshes, with the new worker already gone.
    EXPECT_EQ(codigos_lista_trabajadores(v.Lista).size(), 3);
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(avisos_->textos().empty()) << avisos_->textos().front().toStdString();
}

TEST_P(VentanaListaTrabajadores, SinSusVentanasNoAbre)
{
    FrmTrabDet v;
    bajo_menu(c(), &v, "11.001.006");
    v.verReporte();
    AbridorGuion abridor;
    EXPECT_FALSE(v.cmdhe->isEnabled());
    EXPECT_FALSE(v.cmdPermisos->isEnabled());
    EXPECT_EQ(v.cmdhe->toolTip(), ventana_no_disponible());
    EXPECT_EQ(v.Lista->toolTip(), ventana_no_disponible());
    elegir_fila(v, 1);
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    // Called directly because click() does nothing on a disabled button. Even with a worker
    // chosen, the method must neither open a window nor show a message.
    v.abrir_permisos();
    EXPECT_TRUE(abridor.pedidos.empty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}
