// The mass salary change window and the salary-history windows: the
// preview as the list shows it, the run with its question, the mended run
// of rows never previewed, the option kept in the settings, and the
// history's editor with its checks.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_hist_sdo.h"
#include "workers/ui/frm_var_sdo.h"

namespace {

class VentanaVariacionSueldo : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = "CONTABLE";
        guardar_ajuste("SistTZP", "Registro", "vsp", "0");
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, sueldo, "
                                 "vendedor, instalador, cobrador, zurdo) values "
                                 "(12,'Ana','Pérez','Activo',2500,0,0,0,0), (13,'Luis','Arias','Activo',1500,0,0,0,0), "
                                 "(14,'Rosa','Zea','Liquidado',900,0,0,0,0)"));
    }
    static void marcar(FrmVarSdo& v, int fila, bool si)
    {
        v.Lista->topLevelItem(fila)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList nuevos(const FrmVarSdo& v)
    {
        QStringList r;
        for (int i = 0; i < v.Lista->topLevelItemCount(); ++i)
            r << v.Lista->topLevelItem(i)->text(7);
        return r;
    }
    QString sueldo(int id)
    {
        Consulta q(c(), "select sueldo from trabajador where id_trabajador=?");
        EXPECT_TRUE(q.ejecutar({id}) && q.siguiente());
        return q.decimal(0, 2)->texto_sql(2);
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaVariacionSueldo);

TEST_P(VentanaVariacionSueldo, VistaPrevia)
{
    FrmVarSdo v;
    bajo_menu(c(), &v, "11.004.004");
    EXPECT_EQ(v.cmbOD->currentText(), "(Seleccione)");
    v.verReporte();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);  // Arias, Pérez; never Zea
    EXPECT_EQ(textos_fila(v.Lista, 1).mid(0, 3), (QStringList{"12", "Pérez", "Ana"}));
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(6), "2.500,00");
    const QString sin_previa = v.Lista->topLevelItem(0)->text(7);

    marcar(v, 1, true);
    EXPECT_EQ(v.txtTotal->text(), "2.500,00");
    v.chkPor->setChecked(true);
    v.txtVariar->setText("8");
    ASSERT_TRUE(v.calcular_variacion());
    EXPECT_EQ(nuevos(v), (QStringList{sin_previa, "2.700,00"}));

    v.chkTodos->setChecked(true);
    EXPECT_EQ(v.txtTotal->text(), "4.000,00");
    v.txtVariar->setText("-25");
    ASSERT_TRUE(v.calcular_variacion());
    EXPECT_EQ(nuevos(v), (QStringList{"1.200,00", "2.000,00"}));

    v.chkPor->setChecked(false);
    v.txtVariar->setText("-12,5");
    ASSERT_TRUE(v.calcular_variacion());
    EXPECT_EQ(nuevos(v), (QStringList{"-12,50", "-12,50"}));

    // Unticked after its preview: the text stays, the row is not processed.
    marcar(v, 0, false);
    v.txtVariar->setText("doce");
    EXPECT_FALSE(v.calcular_variacion());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un monto a variar"});
    EXPECT_EQ(nuevos(v), (QStringList{"-12,50", "-12,50"}));
}

TEST_P(VentanaVariacionSueldo, ProcesarYSuOpcion)
{
    FrmVarSdo v;
    bajo_menu(c(), &v, "11.004.004");
    v.chkPor->setChecked(true);
    EXPECT_EQ(leer_ajuste("SistTZP", "Registro", "vsp"), "1");
    v.verReporte();
    v.txtVariar->setText("8");
    v.DTPFecha->setDate(QDate(2024, 9, 16));

    // No: nothing written, the list reloaded all the same.
    marcar(v, 1, true);
    avisos_->responder(false);
    v.procesar();
    EXPECT_EQ(sueldo(12), "2500.00");
    EXPECT_EQ(avisos_->textos().back(), "Proceso completado con Éxito!!");
    EXPECT_EQ(v.Lista->topLevelItem(1)->checkState(0), Qt::Unchecked);

    // Ticked but never previewed: previewed first, never set to zero.
    marcar(v, 1, true);
    avisos_->responder(true);
    v.procesar();
    EXPECT_EQ(sueldo(12), "2700.00");
    EXPECT_EQ(sueldo(13), "1500.00");
    Consulta q(c(), "select ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act from trab_hist_sdo");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), "12");
    EXPECT_EQ(q.fecha(1), QDate(2024, 9, 16));
    EXPECT_EQ(q.decimal(2, 2), 2500_d);
    EXPECT_EQ(q.texto(3), "");
    EXPECT_EQ(q.decimal(5, 2), 2700_d);
    EXPECT_FALSE(q.siguiente());
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(6), "2.700,00");

    FrmVarSdo otra;
    bajo_menu(c(), &otra, "11.004.004");
    EXPECT_TRUE(otra.chkPor->isChecked());
}

TEST_P(VentanaVariacionSueldo, HistorialDeUnCampoYSuEditor)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, "
                             "ths_sdo_act) values (12,'2024-01-01',1800,'','',2000), "
                             "(12,'2024-02-01',0,'APRIMA','Prima',50)"));
    FrmHistSdo h(PedidoHistorialSueldo{12, "APRIMA", "Prima"});
    bajo_menu(c(), &h, "11.001.006");
    ASSERT_EQ(h.fpReporte->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(h.fpReporte, 1).mid(0, 3), (QStringList{"50,00", "0,00", "01/02/2024"}));

    // The editor on a new row of the field: its checks in order, then the row.
    FrmHSEmp e(12, 0, "APRIMA", "Prima");
    bajo_menu(c(), &e, "11.001.006");
    e.txtNuevo->setText("-1");
    e.actualizar();
    e.txtFecha->setText("15/03/2024");
    e.actualizar();
    e.txtNuevo->setText("60");
    e.txtAnterior->setText("x");
    e.actualizar();
    e.eliminar();  // nothing on a new row
    e.txtAnterior->clear();
    avisos_->responder(true);
    e.actualizar();
    // A negative amount was given: it is named for what it is.
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{"Debe especificar una fecha", "El campo Sueldo Nuevo «-1» no puede ser negativo",
                                    "Debe especificar el sueldo anterior"}));
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    h.cargar_historial_sueldo();
    ASSERT_EQ(h.fpReporte->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(h.fpReporte, 1).mid(0, 3), (QStringList{"60,00", "0,00", "15/03/2024"}));

    // The Delete key on "(Nuevo)" does nothing; on a row it asks first.
    h.fpReporte->setCurrentItem(h.fpReporte->topLevelItem(0));
    QKeyEvent borrar(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(h.fpReporte, &borrar);
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    h.fpReporte->setCurrentItem(h.fpReporte->topLevelItem(2));
    avisos_->responder(true);
    QCoreApplication::sendEvent(h.fpReporte, &borrar);
    EXPECT_EQ(h.fpReporte->topLevelItemCount(), 2);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_hist_sdo where ths_var=''").toInt(), 1);

    // The minimum salary: a number only; No still says done.
    h.txtSal->setText("abc");
    h.actualizar_minimo();
    EXPECT_EQ(avisos_->textos().back(), "Debe especificar solo números");
    h.txtSal->setText("175,50");
    avisos_->responder(true);
    h.actualizar_minimo();
    EXPECT_EQ(avisos_->textos().back(), "Proceso completado con Éxito!!");
    EXPECT_EQ(valor_unico(c(), "select sal_min from trabajador where id_trabajador=12").toDouble(), 175.5);
}

}  // namespace
