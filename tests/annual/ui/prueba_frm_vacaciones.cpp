// The vacation windows as a person uses them: a worker's periods (opened by
// name for the current worker) and the vacation book of a month.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "annual/ui/frm_libro_vac.h"
#include "annual/ui/frm_vacaciones.h"
#include "annual/ui/ventanas_annual.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_trabajador.h"

namespace {

class VentanasVacaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=7, emp_cont_1=0, emp_cont_2=3");
        sql("delete from trab_dia_feriado");
        sql("insert into trab_dia_feriado (dia_feriado) values (?)", {QDate(2024, 9, 11)});
        trabajador(7);
        // The five-day shift: two rest days.
        sql("update trabajador set tipoturno=1 where id_trabajador=7");
        const int v = c().dialecto().valor_verdadero;
        sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_fin, tv_fecha_regreso, "
            "tv_periodo, tv_confirmado) values (7,?,?,?,'2022-2022',?),(7,?,?,?,'2023-2023',0),"
            "(7,?,?,?,'2024-2024',?)",
            {QDate(2022, 8, 1), QDate(2022, 8, 19), QDate(2022, 8, 22), v, QDate(2023, 8, 7), QDate(2023, 8, 25),
             QDate(2023, 8, 28), QDate(2024, 8, 5), QDate(2024, 8, 23), QDate(2024, 8, 26), v});
        registrar_ventanas_annual();
    }

    static void pulsar_suprimir(QWidget* w)
    {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(w, &tecla);
    }

    qint64 periodos()
    {
        return valor_unico(c(), "select count(*) from trab_vacaciones where tv_id_trabajador=7").toLongLong();
    }

    AbridorGuion abridor_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasVacaciones);

TEST_P(VentanasVacaciones, PeriodosDelTrabajador)
{
    // Opened by the worker record, under its menu.
    std::unique_ptr<QWidget> w(crear_ventana("FrmVacaciones", nullptr, EntregaTrabajador{7}, "11.001.006"));
    auto* v = qobject_cast<FrmVacaciones*>(w.get());
    ASSERT_TRUE(v);
    fijar_derechos(c(), "11.001.006");
    EXPECT_EQ(v->windowTitle(), "Vacaciones");
    EXPECT_EQ(v->DTPInicio->date(), QDate::currentDate());
    ASSERT_EQ(v->Lista->topLevelItemCount(), 4);
    EXPECT_EQ(textos_fila(v->Lista, 0).value(0), "(Nueva)");
    EXPECT_EQ(textos_fila(v->Lista, 2), (QStringList{"07/08/2023", "25/08/2023", "28/08/2023", "2023-2023"}));
    // The unconfirmed period is greyed, the others are not.
    EXPECT_EQ(v->Lista->topLevelItem(2)->foreground(3).color(), color_luz_3d());
    EXPECT_NE(v->Lista->topLevelItem(1)->foreground(0).color(), color_luz_3d());

    // "(Nueva)" proposes the company's figures and the three periods, and
    // counts from the start: 15 days from Monday 02/09/2024 with the holiday
    // of Wednesday 11/09, Saturdays counted.
    v->DTPInicio->setDate(QDate(2024, 9, 2));
    clic_lista(v->Lista, v->Lista->topLevelItem(0));
    EXPECT_EQ(v->txtDiasLey->text(), "15");
    EXPECT_EQ(v->txtBonoLey->text(), "7");
    EXPECT_EQ(v->txtCont1->text(), "0");
    EXPECT_EQ(v->txtCont2->text(), "3");
    EXPECT_EQ(v->txtDiaAdic->text(), "3");
    EXPECT_EQ(v->txtDBonoLey->text(), "3");
    // 15 + 3 days end on Monday 23/09/2024, past Sunday 22/09.
    EXPECT_EQ(v->DTPFin->date(), QDate(2024, 9, 23));
    EXPECT_EQ(v->DTPRegreso->date(), QDate(2024, 9, 24));

    // A typed figure that does not read counts no dates: its box is named
    // (never its leading digits, never 0).
    v->txtDiasLey->setText("15 días");
    v->DTPInicio->setDate(QDate(2024, 9, 3));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El campo Por Ley «15 días» no es un número válido"});
    EXPECT_EQ(v->DTPFin->date(), QDate(2024, 9, 23));
    // Empty boxes are 0; the next start date counts the figures.
    v->txtDiasLey->setText("15");
    v->txtDiaAdic->setText("");
    v->txtCont1->setText("");
    v->DTPInicio->setDate(QDate(2024, 9, 2));
    EXPECT_EQ(v->DTPFin->date(), QDate(2024, 9, 19));
    EXPECT_EQ(v->DTPRegreso->date(), QDate(2024, 9, 20));
    EXPECT_EQ(v->txtSabados->text(), "2");
    EXPECT_EQ(v->txtDomingos->text(), "2");
    EXPECT_EQ(v->txtFeriados->text(), "1");

    // Another row leaves the company's figures as typed.
    clic_lista(v->Lista, v->Lista->topLevelItem(1));
    EXPECT_EQ(v->txtDiasLey->text(), "15");
    EXPECT_EQ(v->txtDiaAdic->text(), "3");

    // A salary that does not read records nothing; recorded, the list shows
    // it; the same start again is refused.
    avisos_->mostrados.clear();
    v->txtSueldo->setText("abc");
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El campo Sueldo «abc» no es un número válido"});
    EXPECT_EQ(periodos(), 3);
    avisos_->mostrados.clear();
    v->txtSueldo->clear();
    v->cmdAdd->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    ASSERT_EQ(v->Lista->topLevelItemCount(), 5);
    EXPECT_EQ(textos_fila(v->Lista, 4), (QStringList{"02/09/2024", "23/09/2024", "24/09/2024", "2024-2024"}));
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(periodos(), 4);

    // The worker record's "Vacaciones" is live now that the window is there.
    FrmTrab trabajador;
    EXPECT_TRUE(trabajador.CmdVac->isEnabled());

    // The holidays window, by name.
    v->cmdVac->click();
    ASSERT_EQ(abridor_.pedidos.size(), 1u);
    EXPECT_EQ(abridor_.pedidos[0].nombre, "FrmDiasF");
    EXPECT_EQ(abridor_.pedidos[0].como, Apertura::Modal);
}

TEST_P(VentanasVacaciones, SuprimirPreguntaYBorraSoloLaFila)
{
    FrmVacaciones v(7);
    bajo_menu(c(), &v, "11.001.006");
    // "(Nueva)": asked, then the warning, and nothing goes.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(0));
    avisos_->responder(true);
    pulsar_suprimir(v.Lista);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea Eliminar las vacaciones?"});
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(periodos(), 3);

    // No: nothing goes; Yes: only that period.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(2));
    avisos_->responder(false);
    pulsar_suprimir(v.Lista);
    EXPECT_EQ(periodos(), 3);
    v.Lista->setCurrentItem(v.Lista->topLevelItem(2));
    avisos_->responder(true);
    pulsar_suprimir(v.Lista);
    EXPECT_EQ(periodos(), 2);
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(v.Lista, 1).value(0), "01/08/2022");
    EXPECT_EQ(textos_fila(v.Lista, 2).value(0), "05/08/2024");
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
}

TEST_P(VentanasVacaciones, LibroDelMes)
{
    std::unique_ptr<QWidget> w(crear_ventana("FrmLibroVac"));
    auto* registrada = qobject_cast<FrmLibroVac*>(w.get());
    ASSERT_TRUE(registrada);
    EXPECT_EQ(registrada->windowTitle(), "Libro de Vacaciones");

    // Opened in January: December of the current year.
    FrmLibroVac v(nullptr, QDate(2025, 1, 20));
    EXPECT_EQ(v.cmbMes->currentText(), "Diciembre");
    EXPECT_EQ(v.cmbMes->itemText(0), "(Seleccione)");
    EXPECT_EQ(v.txtAnio->text(), "2025");
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Libro de Registro de Vacaciones Art. 235 LOT Diciembre / 2025");
    EXPECT_EQ(h.filas(), 10);

    v.cmbMes->setCurrentIndex(8);
    v.txtAnio->setText("2024");
    ver_reporte(&v);
    EXPECT_EQ(h.texto(1, 4), "Libro de Registro de Vacaciones Art. 235 LOT Agosto / 2024");
    ASSERT_EQ(h.filas(), 11);
    EXPECT_EQ(h.texto(15, 11), "05/08/2024");
    ASSERT_NE(grid_reporte(&v), nullptr);

    // A bad year: the warning, no rows.
    v.txtAnio->setText("dos mil");
    ver_reporte(&v);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El año debe ser un número entero"});
    EXPECT_EQ(h.filas(), 10);
}

}  // namespace
