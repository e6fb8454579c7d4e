// The social-benefit ledger window: the options an empty settings store
// gives, the year lists of the rate table, the start on an opening balance,
// the worker lookup and the run and save through the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "benefits/ui/frm_rep_prestacion.h"
#include "benefits/ui/frm_sip.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"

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
        instalar_dialogo_archivo({});
        PruebaMotor::TearDown();
    }

    // The file the open-file dialog answers.
    void elegir(const QByteArray& contenido)
    {
        const QString ruta = archivo_de_prueba(dir_.path(), contenido);
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    QTemporaryDir dir_;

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
    EXPECT_EQ(ventana_registrada(QStringLiteral("frmsip")), QStringLiteral("FrmSip"));
}

TEST_P(VentanaPrestaciones, SaldoInicialImportadoYLibroQueAbreEnEl)
{
    tasas({2019, 2020});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (102,'102','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2015, 3, 15)});
    AvisosGuion avisos;
    FrmSip v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Saldo Inicial Prestaciones"));
    // A refused line: named, nothing listed.
    elegir("102;13;2019;90;9000,00;500,00;420,30;-1\r\n");
    avisos.responder(true);
    v.cmdImportar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_TRUE(avisos.mostrados[0].texto.startsWith(QStringLiteral("El archivo a migrar debe tener lo siguiente:\n"
                                                                    "Id_Trabajador\nMes\nAño\n")));
    EXPECT_EQ(avisos.mostrados[1].texto,
              QStringLiteral("No se importó ninguna línea del archivo.\nLínea 1 «102;13;2019;90;9000,00;500,00;420,30;-1»: "
                             "El mes 13 no está entre 1 y 12"));
    // No: nothing read.
    elegir("102;12;2019;90;9000,00;500,00;420,30;-1\r\n");
    avisos.responder(false);
    v.cmdImportar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    avisos.responder(true);
    v.cmdImportar->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    QStringList fila;
    for (int col = 0; col < v.Lista->columnCount(); ++col)
        fila << v.Lista->topLevelItem(0)->text(col);
    EXPECT_EQ(fila, (QStringList{"102", "ANA PEREZ", "12", "2019", "90", "9000,00", "500,00", "420,30", "-1"}));
    // Not confirmed: nothing stored; confirmed: stored and said.
    avisos.responder(false);
    v.cmdConfirmar->click();
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 0);
    const std::size_t antes = avisos.mostrados.size();
    avisos.responder(true);
    v.cmdConfirmar->click();
    ASSERT_EQ(avisos.mostrados.size(), antes + 1);
    EXPECT_EQ(avisos.mostrados.back().texto, QStringLiteral("Proceso Completado con Éxito!!"));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 1);
    // The ledger window opens on the opening balance's month.
    FrmRepPrestacion& p = abrir();
    EXPECT_EQ(p.cmbMesD->currentText(), QStringLiteral("12"));
    EXPECT_EQ(p.CmbAnoD->currentText(), QStringLiteral("2019"));
}

}  // namespace
