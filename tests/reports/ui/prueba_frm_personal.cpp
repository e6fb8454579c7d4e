// The personnel report windows offscreen: registered by name, their lists
// at opening, F5 to F7 in the audit window with its margins and the
// module of its export's audit row, and the leave window's worker code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/ventanas.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rep_auditoria.h"
#include "reports/ui/frm_rep_per.h"
#include "reports/ui/ventanas_reports.h"
#include "support/herramientas.h"

// Drives the audit and the leave windows through typed pointers from abrir, and reads their lists,
// sheets and notices. The audit test sends key releases straight to single controls and expects
// the window to answer for them: F5 fills the sheet, F6 shows the preview and F7 exports. The two
// dialogs open while the key is being handled, so their handlers have to be set up before the key
// is sent.
class VentanasPersonal : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
    // Gives the caller ownership of the window, or null when the window is not a V, which is why
    // each test asserts the result first.
    template <class V>
    std::unique_ptr<V> abrir(const char* nombre)
    {
        return std::unique_ptr<V>(qobject_cast<V*>(crear_ventana(QString::fromLatin1(nombre))));
    }
    static QStringList entradas(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Sends the release without a press before it. sendEvent returns after the event has been
    // handled, so the result can be checked on the next line.
    static void tecla(QWidget* w, int k)
    {
        QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasPersonal);

TEST_P(VentanasPersonal, AuditoriaTeclas)
{
    // The window's lists are compared entry by entry, so the table has to hold just the row
    // inserted below.
    sql("delete from trab_auditoria");
    // The hour is kept as a date and time on 30/12/1899, day zero of that kind of date; only its
    // time is shown, as 08:30.
    sql("insert into trab_auditoria (ta_usuario, ta_maquina, ta_accion, ta_modulo, ta_fecha, ta_hora) "
        "values ('ana', '10.0.0.8', 'Registró', 'Maestros', ?, ?)",
        {QDateTime(QDate::currentDate(), {}), QDateTime(QDate(1899, 12, 30), QTime(8, 30))});
    auto v = abrir<FrmRepAuditoria>("FrmRepAuditoria");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte de Auditoría");
    EXPECT_EQ(entradas(v->cmbProcesos), QStringList({"(Todos)", "Maestros"}));
    EXPECT_EQ(entradas(v->cmbTrabajador), QStringList({"(Todos)", "ana"}));
    EXPECT_EQ(v->DTPDesde->date(), QDate::currentDate());
    const Hoja& h = v->fpReporte->hoja();
    // Six rows of heading before the first run; the single audit row then makes seven.
    EXPECT_EQ(h.filas(), 6);
    EXPECT_EQ(h.texto(6, 6), "Hora");

    v->show();
    tecla(v->txtBuscar, Qt::Key_F5);
    ASSERT_EQ(h.filas(), 7);
    EXPECT_EQ(h.texto(6, 7), "08:30");
    // From a date box too.
    v->fpReporte->hoja().poner_filas(0);
    // The sheet was emptied just before, so seven rows can only come from this key.
    tecla(v->DTPDesde, Qt::Key_F5);
    EXPECT_EQ(h.filas(), 7);

    // The activation is sent by hand, ahead of the preview that checks the margins.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(v.get(), &activa);
    bool vista = false;
    // The preview is rejected from inside the handler; otherwise it would stay open and tecla
    // would not return. The result leaves through vista, which stays false if no preview appears.
    al_mostrarse<FrmVistaPrevia>([&](FrmVistaPrevia* d) {
        const ConfigImpresion& c = v->fpReporte->hoja().impresion();
        vista = c.margen_izq == 100 && c.margen_der == 100 && c.margen_sup == 100 && c.margen_inf == 1000;
        d->reject();
    });
    tecla(v->fpReporte, Qt::Key_F6);
    EXPECT_TRUE(vista);

    // A folder of its own, removed at the end of the test, so the single .xlsx counted below is
    // the one from this export.
    QTemporaryDir dir;
    al_mostrarse<FrmDirectorio>([&](FrmDirectorio* d) {
        d->abrir(dir.path());
        d->accept();
    });
    tecla(v->cmbProcesos, Qt::Key_F7);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.xlsx")}).size(), 1);
    // The prefix picks the row written by the export and leaves out the "Registró" row inserted
    // above.
    Consulta q(conexion(), QStringLiteral("select ta_modulo from trab_auditoria where ta_accion like 'Export%'"));
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), "Reportes");
}

TEST_P(VentanasPersonal, PermisosCodigoDeTrabajador)
{
    auto v = abrir<FrmRepPer>("FrmRepPer");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte Permisos");
    EXPECT_EQ(entradas(v->cmbTipo),
              QStringList({"(Todos)", "Permisos", "Reposos", "Faltas Justificadas", "Faltas Injustificadas"}));
    EXPECT_EQ(entradas(v->cmbGrupo), QStringList({"(Ninguno)", "Trabajador", "Tipo Permiso"}));
    EXPECT_EQ(v->cmbNomina->currentText(), "(Todos)");
    EXPECT_EQ(v->fpReporte->hoja().columnas(), 4);

    v->trabajador->txtcodigo->setText(QStringLiteral("4"));
    v->cmbGrupo->setCurrentIndex(1);
    v->verReporte();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(v->fpReporte->hoja().filas(), 5);
    // A code that is not a number, here with a quote in it, is refused with a notice.
    v->trabajador->txtcodigo->setText(QStringLiteral("D'4"));
    v->verReporte();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados.front().texto.contains(QStringLiteral("Debe especificar un trabajador")));
}
