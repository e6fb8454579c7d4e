// The days-worked window and the overtime window as a person uses them:
// a worker type's day listed, a worker's row taken into the edit row (his
// saved day, or his shift's defaults and nothing of the worker before),
// the counts computed as the times change, "+" storing the day; the
// overtime entries of the worker handed over, their checks and the move of
// an entry from Diurno to Nocturno.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/ventanas.h"
#include "masters/apoyo_dias_trabajados.h"
#include "masters/apoyo_nombre_trabajador.h"
#include "masters/feriados.h"
#include "masters/ui/frm_diastrab.h"
#include "masters/ui/frm_hora_extra.h"
#include "masters/ui/ventanas_masters.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"

namespace {

// The counts of the edit row: th, hf, ed, bn, em, en.
QStringList cuentas_diastrab(const FrmDiastrab& v)
{
    return {v.txtH->text(), v.txtHf->text(), v.txtEd->text(), v.txtBn->text(), v.txtEm->text(), v.txtEn->text()};
}

QStringList fila_diastrab(const QTreeWidget* lista, int i)
{
    QStringList r;
    const QTreeWidgetItem* item = lista->topLevelItem(i);
    for (int col = 0; item && col < lista->columnCount(); ++col)
        r << item->text(col);
    return r;
}

}  // namespace

class VentanasDiasTrabajados : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        instalar_nombre_trabajador_prueba();
        apoyo_dias::sembrar();
    }

    // The window on the Tuesday, the crew's day listed.
    std::unique_ptr<FrmDiastrab> abrir_martes()
    {
        auto v = std::make_unique<FrmDiastrab>();
        bajo_menu(c(), v.get(), "11.004.005");
        v->dtpDia->setDate(apoyo_dias::martes());
        v->cmbNomina->setCurrentIndex(v->cmbNomina->findData(apoyo_dias::tipo_cuadrilla));
        return v;
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasDiasTrabajados);

TEST_P(VentanasDiasTrabajados, SeAbrenPorSuNombre)
{
    registrar_ventanas_masters();
    for (const char* nombre : {"FrmDiastrab", "FrmHoraExtra"}) {
        EXPECT_EQ(ventana_registrada(QString::fromLatin1(nombre).toLower()), nombre);
        std::unique_ptr<QWidget> v(crear_ventana(nombre));
        ASSERT_TRUE(v) << nombre;
        EXPECT_EQ(v->objectName(), nombre);
    }
    FrmDiastrab v;
    EXPECT_EQ(v.windowTitle(), "Días Trabajados");
    // No worker type chosen at opening: nothing listed.
    EXPECT_EQ(v.cmbNomina->currentIndex(), -1);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(v.cmbTurno->currentIndex(), -1);
}

TEST_P(VentanasDiasTrabajados, DiaDeUnTrabajadorCalculadoYGuardado)
{
    auto v = abrir_martes();
    EXPECT_EQ(v->lblDiaSemana->text(), "Martes");
    EXPECT_EQ(v->lblFeriado->text(), "");
    ASSERT_EQ(v->Lista->topLevelItemCount(), 2);
    EXPECT_EQ(fila_diastrab(v->Lista, 0),
              (QStringList{"Ana Pérez", "Soldador", "Partido", "", "", "", "", "", "", "", "", "", "", ""}));

    // "+" with no worker chosen.
    v->cmdAgregar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar un trabajador"});

    // Ana has no saved day: her shift's Tuesday, its first block, computed.
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    EXPECT_EQ(v->txtdescripcion->text(), "Ana Pérez");
    EXPECT_EQ(v->txtCodigo->text(), QString::number(apoyo_dias::ana));
    EXPECT_EQ(v->cmbturnoa->currentText(), "Partido");
    EXPECT_EQ(v->cmbTurno->currentText(), "Partido");
    EXPECT_EQ(v->HEntm->time(), QTime(7, 0));
    EXPECT_EQ(v->HSalT->time(), QTime(11, 0));
    EXPECT_EQ(cuentas_diastrab(*v), (QStringList{"4", "6", "0", "0", "0", "0"}));

    // New times recompute.
    v->HEntm->setTime(QTime(5, 0));
    v->HSalT->setTime(QTime(21, 0));
    EXPECT_EQ(cuentas_diastrab(*v), (QStringList{"16", "0", "2", "4", "4", "0"}));
    v->chkReposo->setChecked(true);
    v->txtEd->setText("2,5");  // corrected by hand
    v->cmdAgregar->click();
    EXPECT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(v->txtCodigo->text().isEmpty());
    EXPECT_EQ(fila_diastrab(v->Lista, 0), (QStringList{"Ana Pérez", "Soldador", "Partido", "Partido", "05:00", "21:00",
                                                       "16", "2,5", "4", "0", "4", "Si", "No", "No"}));

    // Luis after Ana: his own shift's defaults, none of her values.
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    EXPECT_TRUE(v->chkReposo->isChecked());
    EXPECT_EQ(v->txtEd->text(), "2,5");
    clic_lista(v->Lista, v->Lista->topLevelItem(1));
    EXPECT_EQ(v->cmbTurno->currentText(), "Semanal");
    EXPECT_FALSE(v->chkReposo->isChecked());
    EXPECT_EQ(v->HEntm->time(), QTime(7, 0));
    EXPECT_EQ(v->HSalT->time(), QTime(12, 0));
    EXPECT_EQ(v->txtH->text(), "5");

    // Ana again: her saved day as stored, counts included.
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    EXPECT_EQ(v->HEntm->time(), QTime(5, 0));
    EXPECT_EQ(cuentas_diastrab(*v), (QStringList{"16", "0", "2,5", "4", "4", "0"}));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dias_trabajados where id_trabajador=? and reposo=-1",
                          {apoyo_dias::ana})
                  .toInt(),
              1);
}

TEST_P(VentanasDiasTrabajados, OtroDiaYFeriado)
{
    ASSERT_TRUE(agregar_feriado(c(), contexto_sesion(), apoyo_dias::martes().addDays(-2)).ok());
    auto v = abrir_martes();
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    v->cmdAnt->click();
    EXPECT_EQ(v->dtpDia->date(), apoyo_dias::martes().addDays(-1));
    EXPECT_EQ(v->lblDiaSemana->text(), "Lunes");
    // The edit row emptied; the shift of the day stays chosen.
    EXPECT_TRUE(v->txtCodigo->text().isEmpty());
    EXPECT_EQ(v->cmbTurno->currentText(), "Partido");
    EXPECT_EQ(v->Lista->topLevelItemCount(), 2);
    v->cmdAnt->click();
    EXPECT_EQ(v->lblDiaSemana->text(), "Domingo");
    EXPECT_EQ(v->lblFeriado->text(), "F");

    // A count that is not a whole number where the column keeps one.
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    v->txtBn->setText("1,5");
    v->cmdAgregar->click();
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos()[0].contains("BN"));
    EXPECT_EQ(v->txtBn->text(), "1,5");
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dias_trabajados").toInt(), 0);
}

// A day whose holiday mark cannot be read is no holiday on a guess: the
// reason is shown, and "+" stores nothing until it reads.
TEST_P(VentanasDiasTrabajados, FeriadoQueNoSeLeeNoGuardaElDia)
{
    auto v = abrir_martes();
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    ASSERT_TRUE(ejecutar_sql(c(), "alter table trab_dia_feriado rename to trab_dia_feriado_fuera"));
    v->cmdAnt->click();
    ASSERT_FALSE(avisos_->textos().empty());
    EXPECT_EQ(avisos_->textos().back(),
              "No se pudieron leer los datos: la base de datos no pudo hacerlo; el detalle "
              "quedó anotado para el soporte técnico");
    const QString motivo = avisos_->textos().back();
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    v->cmdAgregar->click();
    EXPECT_EQ(avisos_->textos().back(), motivo);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dias_trabajados").toInt(), 0);
    ASSERT_TRUE(ejecutar_sql(c(), "alter table trab_dia_feriado_fuera rename to trab_dia_feriado"));
    v->cmdSig->click();
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    v->cmdAgregar->click();
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dias_trabajados").toInt(), 1);
}

TEST_P(VentanasDiasTrabajados, HorasExtrasDelTrabajadorEntregado)
{
    FrmHoraExtra v(apoyo_dias::ana);
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_EQ(v.windowTitle(), "Horas Extras");
    EXPECT_EQ(v.txtcodigo->text(), QString::number(apoyo_dias::ana));
    EXPECT_TRUE(v.txtcodigo->isReadOnly());
    EXPECT_EQ(v.txtnombre->text(), " Ana  Pérez ");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "(Nuevo)");

    v.cmdGuardar->click();
    v.cmbTurno->setCurrentIndex(0);
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), (std::vector<QString>{"Debe seleccionar el turno de la hora extra",
                                                       "Debe colocar el total de horas extras"}));

    v.DTPHe->setDate(apoyo_dias::martes());
    v.DTPNomina->setDate(QDate(2024, 5, 15));
    v.txthoras->setText("2,5");
    v.txtNota->setPlainText("inventario");
    v.cmdGuardar->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(fila_diastrab(v.Lista, 1), (QStringList{"07/05/2024", "15/05/2024", "Diurno", "2,50", "inventario"}));
    EXPECT_EQ(v.turno_editado(), -1);
    EXPECT_EQ(v.txthoras->text(), "0,00");

    // Picked, turned Nocturno and saved: the same entry moves.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    EXPECT_EQ(v.turno_editado(), 0);
    EXPECT_EQ(v.cmbTurno->currentText(), "Diurno");
    EXPECT_EQ(v.txthoras->text(), "2,50");
    v.cmbTurno->setCurrentIndex(1);
    v.cmdGuardar->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(2), "Nocturno");
    EXPECT_EQ(
        valor_unico(c(), "select count(*) from trab_the where id_trabajador=? and turno=1", {apoyo_dias::ana}).toInt(),
        1);

    // Deleted after asking.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    avisos_->responder(true);
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma eliminar la hora extra seleccionada?"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
}

TEST_P(VentanasDiasTrabajados, HorasExtrasSinTrabajador)
{
    FrmHoraExtra v(0);
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_TRUE(v.txtcodigo->text().isEmpty());
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No hay información que eliminar"});
    EXPECT_TRUE(avisos_->preguntas.empty());
}
