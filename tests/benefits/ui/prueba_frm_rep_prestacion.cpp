// The social-benefit ledger window: the options an empty settings store
// gives, the year lists of the rate table, the start on an opening balance,
// the worker lookup and the run and save through the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "benefits/ui/frm_rep_prestacion.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/avisos_guion.h"

namespace {

class VentanaPrestaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void tasas(std::initializer_list<int> anios)
    {
        sql("delete from trab_tasa_interes");
        for (int anio : anios)
            sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc) values (?,1,12)", {anio});
    }

    FrmRepPrestacion& abrir()
    {
        ventana_ = std::make_unique<FrmRepPrestacion>(nullptr, QDate(2024, 6, 10));
        return *ventana_;
    }

    void TearDown() override
    {
        ventana_.reset();
        PruebaMotor::TearDown();
    }

    std::unique_ptr<FrmRepPrestacion> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaPrestaciones);

TEST_P(VentanaPrestaciones, OpcionesDeUnAlmacenVacio)
{
    tasas({});
    FrmRepPrestacion& v = abrir();
    EXPECT_TRUE(v.chkLey->isChecked());
    EXPECT_TRUE(v.chkBono->isChecked());
    for (QCheckBox* c : {v.chk2doAdic, v.chkFijo, v.chkMes, v.chkMesAdic, v.chkNeg, v.chkSueldo, v.ChkTrim})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(v.cmbPrestacion->currentText(), QStringLiteral("(A partir del 3er mes)"));
    EXPECT_EQ(v.cmbInteres->currentIndex(), -1);
    EXPECT_EQ(v.CmbAnoD->count(), 0);
    EXPECT_EQ(v.cmbAnoH->count(), 0);
    EXPECT_EQ(v.CmbMesH->currentText(), QStringLiteral("06"));
    for (QPushButton* b : {v.cmdLimpiar, v.cmdLiquidar, v.cmdInicial, v.cmdReporte})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // A click is remembered.
    v.chkFijo->click();
    ventana_.reset();
    EXPECT_TRUE(abrir().chkFijo->isChecked());
}

TEST_P(VentanaPrestaciones, AbreEnElSaldoInicialYBuscaAlTrabajador)
{
    tasas({2015, 2016, 2017});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (101,'101','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2016, 3, 15)});
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_esi) values (101,9,2016,?)",
        {c().dialecto().valor_verdadero});
    FrmRepPrestacion& v = abrir();
    EXPECT_EQ(v.cmbMesD->currentText(), QStringLiteral("09"));
    EXPECT_EQ(v.CmbAnoD->currentText(), QStringLiteral("2016"));
    EXPECT_EQ(v.cmbAnoH->currentText(), QStringLiteral("2017"));
    v.cmbMesD->setCurrentIndex(0);
    v.CmbAnoD->setCurrentIndex(0);
    v.txtcodigo->setText(QStringLiteral("101"));
    v.buscar_nombre();
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("ANA PEREZ"));
    EXPECT_EQ(v.cmbMesD->currentText(), QStringLiteral("03"));
    EXPECT_EQ(v.CmbAnoD->currentText(), QStringLiteral("2016"));
}

TEST_P(VentanaPrestaciones, VerYGuardar)
{
    tasas({2016, 2017});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (101,'101','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2010, 3, 15)});
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_esi) values (101,9,2016,?)",
        {c().dialecto().valor_verdadero});
    AvisosGuion avisos;
    FrmRepPrestacion& v = abrir();
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_TRUE(avisos.mostrados[0].texto.startsWith(QStringLiteral("Hay un saldo inicial de prestaciones!!")));
    v.cmbMesD->setCurrentIndex(9);  // October 2016
    v.CmbMesH->setCurrentIndex(11);
    v.cmbAnoH->setCurrentIndex(v.cmbAnoH->findText(QStringLiteral("2016")));
    v.verReporte();
    EXPECT_EQ(v.desde_texto, QStringLiteral("10/2016"));
    EXPECT_EQ(v.hasta_texto, QStringLiteral("12/2016"));
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_EQ(avisos.mostrados[1].texto, QStringLiteral("Proceso Completado"));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses where ti_anio=2016 and "
                                              "ti_periodo>=10"))
                  .toInt(),
              3);
}

TEST_P(VentanaPrestaciones, RegistradaPorSuNombre)
{
    registrar_ventanas_benefits();
    EXPECT_EQ(ventana_registrada(QStringLiteral("frmrepprestacion")), QStringLiteral("FrmRepPrestacion"));
}

}  // namespace
