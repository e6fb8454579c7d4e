// A list window the menu or "Ventanas" brings back while it is open shows
// what is stored now: the balances after a payment recorded meanwhile, the
// periods after a conversion, the workers after one was added; what the
// clerk typed and did not apply stays as typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "common/sesion.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/ui/frm_nomina_procesada.h"
#include "payroll/ui/ventanas_payroll.h"
#include "shell/ui/mdi_principal.h"
#include "treasury/ui/frm_cta_detalles.h"
#include "treasury/ui/ventanas_treasury.h"
#include "workers/ui/frm_trab_det.h"
#include "workers/ui/ventanas_workers.h"

namespace {

class VentanasReleidas : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        corrida_de_dos_trabajadores();
        sql("insert into bancos (id_banco, descripcion) values (901,'BANCO DE PRUEBA')");
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('NOMINA1','UNO',0,901)");
        sql("insert into vendedores (tipo, codigo, nombre, id_login, id_password, activo, tipou) "
            "values ('V','111','ROSA','rosa','x',-1,1)");
        for (const char* menu : {"11.004.006", "11.002.009", "11.001.006"})
            sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
                "values (?,'V','111',-1,-1,-1,-1)",
                {QString::fromLatin1(menu)});
        sesion().usuario_actual = QStringLiteral("ROSA");
        sesion().usuario_tipo_codigo = QStringLiteral("V;111");
        registrar_ventanas_treasury();
        registrar_ventanas_payroll();
        registrar_ventanas_workers();
        principal_ = new MDIPrincipal;
        principal_->show();
    }

    void TearDown() override
    {
        if (principal_)
            principal_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaNominaProcesada::TearDown();
    }

    // The menu command; the child window in front, which must be the one
    // instance of its name.
    template <class Ventana>
    Ventana* desde_el_menu(const char* comando)
    {
        principal_->accion(QString::fromLatin1(comando))->trigger();
        auto* v = qobject_cast<Ventana*>(principal_->ventana_activa());
        int abiertas = 0;
        for (QMdiSubWindow* s : principal_->area()->subWindowList())
            abiertas += s->widget() && v && s->widget()->objectName() == v->objectName();
        EXPECT_EQ(abiertas, 1) << comando;
        return v;
    }

    // The window chosen in "Ventanas"; the child window in front.
    QWidget* por_ventanas(const QWidget* ventana)
    {
        QMenu* menu = principal_->menu(QStringLiteral("mn_31"));
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->text() == ventana->windowTitle())
                a->trigger();
        return principal_->ventana_activa();
    }

    static QString saldo(const FrmCtaDetalles* v, const QString& codigo)
    {
        for (int i = 0; i < v->Lista->topLevelItemCount(); ++i)
            if (v->Lista->topLevelItem(i)->text(0) == codigo)
                return v->Lista->topLevelItem(i)->text(2);
        return QStringLiteral("<sin fila>");
    }

    QPointer<MDIPrincipal> principal_;
};

TEST_P(VentanasReleidas, LaListaTraidaDeNuevoMuestraLoGuardadoAhora)
{
    // "Cuentas Bancarias": a payment recorded while it stays open.
    FrmCtaDetalles* cuentas = desde_el_menu<FrmCtaDetalles>("mn_cb");
    ASSERT_TRUE(cuentas);
    EXPECT_EQ(saldo(cuentas, "NOMINA1"), "0,00");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo) "
        "values (1,'NOMINA1',?,'555','TR','NOMINA',0)",
        {QDate(2024, 1, 15)});
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (1,'PAGO',150.25)");
    EXPECT_EQ(saldo(cuentas, "NOMINA1"), "0,00");
    EXPECT_EQ(desde_el_menu<FrmCtaDetalles>("mn_cb"), cuentas);
    EXPECT_EQ(saldo(cuentas, "NOMINA1"), "-150,25");

    // "Nómina": the next fortnight converted; the chosen period, the dates
    // and the worker typed stay.
    FrmNominaProcesada* nomina = desde_el_menu<FrmNominaProcesada>("mn_19");
    ASSERT_TRUE(nomina);
    nomina->cmbProcesos->setCurrentIndex(nomina->cmbProcesos->findData(1));
    ASSERT_EQ(nomina->cmbProCan->count(), 1);
    nomina->cmbProCan->setCurrentIndex(0);
    const QString periodo = nomina->cmbProCan->currentText();
    nomina->DTPHasta->setDate(QDate(2024, 1, 14));
    nomina->txtcodigo->setText(QStringLiteral("2"));
    linea_procesada(1, 1, 9001, "100", "1", 1, QDate(2024, 1, 16), QDate(2024, 1, 31));
    EXPECT_EQ(desde_el_menu<FrmNominaProcesada>("mn_19"), nomina);
    EXPECT_EQ(nomina->cmbProCan->count(), 2);
    EXPECT_EQ(nomina->cmbProCan->currentText(), periodo);
    EXPECT_EQ(nomina->cmbProcesos->currentData().toInt(), 1);
    EXPECT_EQ(nomina->DTPHasta->date(), QDate(2024, 1, 14));
    EXPECT_EQ(nomina->txtcodigo->text(), "2");

    // Brought back through "Ventanas" as well: the balance after another
    // payment, the periods after another conversion.
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo) "
        "values (2,'NOMINA1',?,'556','TR','NOMINA',0)",
        {QDate(2024, 1, 31)});
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (2,'PAGO',49.75)");
    EXPECT_EQ(por_ventanas(cuentas), cuentas);
    EXPECT_EQ(saldo(cuentas, "NOMINA1"), "-200,00");
    linea_procesada(1, 1, 9001, "100", "1", 1, QDate(2024, 2, 1), QDate(2024, 2, 15));
    EXPECT_EQ(por_ventanas(nomina), nomina);
    EXPECT_EQ(nomina->cmbProCan->count(), 3);
    EXPECT_EQ(nomina->cmbProCan->currentText(), periodo);

    // "Trabajadores": listed again under its last listing's filters, the
    // text typed since kept in its box.
    FrmTrabDet* trabajadores = desde_el_menu<FrmTrabDet>("mn_10");
    ASSERT_TRUE(trabajadores);
    // Nothing listed yet: nothing is listed on its return either.
    EXPECT_EQ(desde_el_menu<FrmTrabDet>("mn_10"), trabajadores);
    EXPECT_EQ(trabajadores->Lista->topLevelItemCount(), 1);  // "(Nuevo)"
    trabajadores->verReporte();
    EXPECT_EQ(trabajadores->Lista->topLevelItemCount(), 3);  // "(Nuevo)" and two workers
    trabajadores->txtBuscar->setText(QStringLiteral("NADIE"));
    trabajador(3, 1);
    EXPECT_EQ(desde_el_menu<FrmTrabDet>("mn_10"), trabajadores);
    EXPECT_EQ(trabajadores->Lista->topLevelItemCount(), 4);
    EXPECT_EQ(trabajadores->txtBuscar->text(), "NADIE");
}

TAZVEL_SOLO_ESCRITORIO(VentanasReleidas);

}  // namespace
