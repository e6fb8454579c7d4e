// The agenda windows offscreen: keeping an entry in "Agenda", the users of
// "Asignar Agendas", and "Finalizar Agenda" as the desktop opens it for a
// holder, another holder and the owner.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "office/apoyo_agenda.h"
#include "office/ui/frm_ag_user.h"
#include "office/ui/frm_agenda.h"
#include "office/ui/frm_cerrar_ag.h"
#include "office/ui/ventanas_office.h"

namespace {

// Drives the agenda windows by their widgets and compares the notices, the questions and the
// stored rows. Windows are created by name, which needs the registration done in preparar, except
// the user assignment window, which is built directly. Notices pile up during a test, so an
// expected list holds those of the earlier clicks too, and an answer is queued before the click
// that asks for it. cerrar sets the session user before building the closing window, because what
// that window offers depends on who opens it.
class VentanasAgenda : public PruebaAgenda {
protected:
    void preparar() override
    {
        PruebaAgenda::preparar();
        registrar_ventanas_office();
    }
    // The closing window as the desktop opens it for `usuario`.
    std::unique_ptr<FrmCerrarAg> cerrar(const char* usuario, int id, const QDate& fecha)
    {
        sesion().usuario_actual = QString::fromUtf8(usuario);
        // No parent is given, so the returned pointer owns the window; qobject_cast yields null if
        // the name gave another class.
        std::unique_ptr<FrmCerrarAg> v(qobject_cast<FrmCerrarAg*>(
            crear_ventana(QStringLiteral("FrmCerrarAg"), nullptr, CierreAgenda{id, fecha_visible(fecha)})));
        EXPECT_TRUE(v);
        return v;
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasAgenda);

TEST_P(VentanasAgenda, GuardarUnaEntradaYVolverAGuardarla)
{
    std::unique_ptr<FrmAgenda> v(qobject_cast<FrmAgenda*>(crear_ventana(QStringLiteral("FrmAgenda"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Agenda");
    ASSERT_EQ(v->Lista->topLevelItemCount(), 1);
    EXPECT_EQ(v->Lista->topLevelItem(0)->text(0), "(Nuevo)");
    EXPECT_FALSE(v->Frame1->isEnabled());
    EXPECT_FALSE(v->cmdAsignar->isEnabled());
    EXPECT_FALSE(v->cmdEli->isEnabled());

    v->elegir_agenda(v->Lista->topLevelItem(0));
    EXPECT_TRUE(v->Frame1->isEnabled());
    EXPECT_EQ(v->txtId->text(), "0");
    // The save is tried at three stages: no subject, a subject without a date, then both. The
    // first two add one notice each and leave the entry open for more typing.
    v->cmdAdd->click();
    v->txtTema->setText(QStringLiteral("Pagar IVSS"));
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Debe especificar un tema", "Debe seleccionar la fecha de inicio"}));
    poner_fecha_opcional(v->DtpFecha, QDate(2024, 3, 1));
    // The chosen index is what gets stored: 4 here and 3 below come back as age_cat 4 and age_rep
    // 3, and the list shows them as "Debe Hacerse" and "Quincena".
    v->cmbClas->setCurrentIndex(4);
    v->cmbRepetir->setCurrentIndex(3);
    v->cmdAdd->click();
    ASSERT_EQ(v->Lista->topLevelItemCount(), 2);
    // Row 0 is still "(Nuevo)", so the saved entry is row 1.
    QTreeWidgetItem* fila = v->Lista->topLevelItem(1);
    EXPECT_EQ(fila->text(1), "Tarea");
    EXPECT_EQ(fila->text(3), "01/03/2024");
    EXPECT_EQ(fila->text(4), "Debe Hacerse");
    EXPECT_EQ(fila->text(6), "");
    EXPECT_EQ(fila->text(7), "Quincena");
    EXPECT_FALSE(v->Frame1->isEnabled());

    // Opened again, "Tarea" is the fourth type: saved again it stores 3.
    v->elegir_agenda(fila);
    EXPECT_TRUE(v->cmdAsignar->isEnabled());
    EXPECT_EQ(v->cmbTipo->currentIndex(), 3);
    EXPECT_FALSE(fecha_opcional(v->DTPRecord).isValid());
    EXPECT_FALSE(v->FRecor->isEnabled());
    // Ticking the box enables the group but sets no date, so the save goes through and age_rec
    // stays null.
    v->ChkRecord->setChecked(true);
    EXPECT_TRUE(v->FRecor->isEnabled());
    v->cmdAdd->click();
    EXPECT_FALSE(v->cmdAsignar->isEnabled());
    Consulta q(c(), "select age_tip, age_cat, age_rep, age_rec from agenda");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.entero(0), 3);
    EXPECT_EQ(q.entero(1), 4);
    EXPECT_EQ(q.entero(2), 3);
    EXPECT_TRUE(q.es_nulo(3));
    // A second row would mean that saving the opened entry had inserted a copy instead of updating
    // it.
    EXPECT_FALSE(q.siguiente());
}

TEST_P(VentanasAgenda, MarcarTodosYPasarUsuarios)
{
    const int id = entrada(cada_semana, QDate(2024, 3, 1));
    FrmAgUser v(id);
    EXPECT_EQ(v.windowTitle(), "Asignar Agendas");
    EXPECT_EQ(v.ListaCA->topLevelItemCount(), 0);
    v.chktca->setChecked(true);  // on an empty list: nothing
    // The number of users is read, not fixed, so the checks below work with differences.
    const int disponibles = v.ListaCd->topLevelItemCount();
    ASSERT_GE(disponibles, 3);
    // Ticking and unticking must leave no row marked, or the assignment below would move more
    // users than beto.
    v.chktcd->setChecked(true);
    v.chktcd->setChecked(false);
    for (int i = 0; i < disponibles; ++i)
        EXPECT_EQ(v.ListaCd->topLevelItem(i)->checkState(0), Qt::Unchecked);
    // Found by name, so the order of the list does not matter.
    for (int i = 0; i < disponibles; ++i)
        if (v.ListaCd->topLevelItem(i)->text(0) == "beto")
            v.ListaCd->topLevelItem(i)->setCheckState(0, Qt::Checked);
    v.cmdAgr->click();
    ASSERT_EQ(v.ListaCA->topLevelItemCount(), 1);
    EXPECT_EQ(v.ListaCA->topLevelItem(0)->text(0), "beto");
    EXPECT_EQ(v.ListaCA->topLevelItem(0)->text(1), "login_beto");
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), disponibles - 1);
    // A weekly entry gets a single pending occurrence on assignment, dated on its start day, 1
    // March 2024, and not a whole series.
    EXPECT_EQ(ocurrencias(id), std::vector<Fila>{pendiente("beto", QDate(2024, 3, 1))});
    // This box was ticked earlier on the empty list, and setChecked signals only a change of
    // state; clearing it first makes the next line mark beto's row.
    v.chktca->setChecked(false);
    v.chktca->setChecked(true);
    v.cmdEli->click();
    EXPECT_EQ(v.ListaCA->topLevelItemCount(), 0);
    // Taking the user off the entry also removes his pending occurrence.
    EXPECT_TRUE(ocurrencias(id).empty());
    EXPECT_TRUE(avisos_->textos().empty());
}

TEST_P(VentanasAgenda, FinalizarVerYLiberar)
{
    const QDate fecha(2024, 3, 1);
    const int id = entrada(una_sola_vez, fecha, {}, {}, 2);
    // Two holders, so that the steps below can show what one holder's closing means for the other.
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"ana", "beto"}));

    auto v = cerrar("beto", id, fecha);
    EXPECT_EQ(v->windowTitle(), "Finalizar Agenda");
    EXPECT_EQ(v->txtNota->toPlainText(), "Revisar nómina");
    EXPECT_EQ(v->cmdAdd->text(), "Guardar");
    // Clicked with no date, then with no observation: each gives its own notice, and neither
    // reaches the question.
    v->cmdAdd->click();
    poner_fecha_opcional(v->DTPFecha, QDate(2024, 3, 5));
    v->cmdAdd->click();
    v->txtObser->setPlainText(QStringLiteral("Hecho"));
    avisos_->responder(false);
    v->cmdAdd->click();  // not confirmed
    // Element 3 is the processing date; it is still null, so a No has written nothing.
    EXPECT_EQ(std::get<3>(ocurrencias(id).front()), QDate());
    avisos_->responder(true);
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Debe seleccionar la fecha en que se procesó la Cita",
                                    "Debe especificar una observación Cita", "Proceso Completado con Éxito!!"}));
    EXPECT_EQ(avisos_->preguntas.back(), "Este proceso es irreversible,¿Desea Continuar?");
    EXPECT_EQ(v->result(), QDialog::Accepted);

    // Another holder (not the owner) only looks.
    sql("update agenda set age_usu='carla'");
    // beto closed it, yet ana's window shows it as processed with his date and text. With carla as
    // owner, ana is a mere holder and cannot press the button.
    v = cerrar("ana", id, fecha);
    EXPECT_EQ(v->lblProcesado->text(), "Procesado por:beto");
    EXPECT_EQ(fecha_opcional(v->DTPFecha), QDate(2024, 3, 5));
    EXPECT_EQ(v->txtObser->toPlainText(), "Hecho");
    EXPECT_FALSE(v->cmdAdd->isEnabled());

    // The owner releases it.
    sql("update agenda set age_usu='ana'");
    // Same user and same entry as before; ownership alone turns the button into "Liberar".
    v = cerrar("ana", id, fecha);
    EXPECT_EQ(v->cmdAdd->text(), "Liberar");
    EXPECT_TRUE(v->cmdAdd->isEnabled());
    avisos_->responder(true);
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->preguntas.back(), "Este proceso es irreversible,¿Desea liberar la agenda?");
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado con Éxito!!");
    const auto filas = ocurrencias(id);
    // The release reaches both holders' rows, not just that of beto, who had closed it.
    ASSERT_EQ(filas.size(), 2u);
    for (const Fila& f : filas) {
        EXPECT_EQ(std::get<3>(f), QDate());
        EXPECT_EQ(std::get<5>(f), "");
        EXPECT_EQ(std::get<6>(f), QDate::currentDate());
    }
}

TEST_P(VentanasAgenda, CadaEntradaLlevaLaPrimeraImagenDeLista)
{
    // Pictures told apart by their colour; the program's come back after.
    struct Restaurar {
        // imagenes_lista() returns the program's shared list by reference. The destructor puts it
        // back even when an ASSERT leaves the test early, and as restaurar is declared before the
        // window it is destroyed after it.
        QList<QIcon> previas = imagenes_lista();
        ~Restaurar() { imagenes_lista() = previas; }
    } restaurar;
    imagenes_lista().clear();
    for (int i = 0; i < 3; ++i) {
        QPixmap p(16, 16);
        p.fill(QColor(0, i * 80, 0));
        imagenes_lista() << QIcon(p);
    }
    // Two entries plus "(Nuevo)" give the three rows; a second entry shows that the picture does
    // not advance with the row.
    entrada(0, QDate(2024, 3, 1));
    entrada(0, QDate(2024, 4, 1));
    std::unique_ptr<FrmAgenda> v(qobject_cast<FrmAgenda*>(crear_ventana(QStringLiteral("FrmAgenda"))));
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Lista->topLevelItemCount(), 3);
    EXPECT_TRUE(v->Lista->topLevelItem(0)->icon(0).isNull());  // "(Nuevo)"
    // Copies of one QIcon share their cacheKey, so this proves which list element was used and not
    // merely a similar look.
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(v->Lista->topLevelItem(i)->icon(0).cacheKey(), imagenes_lista().at(0).cacheKey()) << i;
    EXPECT_EQ(v->Lista->iconSize(), QSize(16, 16));
}

}  // namespace
