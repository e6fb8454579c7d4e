// The note windows offscreen: a desktop note kept, shared and deleted by its
// author and read by another user, and a worker's note created and changed
// as the worker window hands it over.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "common/ui/argumentos_ventana.h"
#include "common/ui/ventanas.h"
#include "masters/ui/ventanas_masters.h"
#include "office/apoyo_notas.h"
#include "office/ui/frm_notas.h"
#include "office/ui/frm_notas_trab.h"
#include "office/ui/ventanas_office.h"
#include "support/herramientas.h"
#include "support/rechazo.h"
#include "support/ventanas_guion.h"

namespace {

class VentanasNotas : public PruebaNotas {
protected:
    void preparar() override
    {
        PruebaNotas::preparar();
        registrar_ventanas_office();
        // The catalogue editor stands in for the masters' one.
        registrar_ventana(QStringLiteral("FrmNac"), [](QWidget* padre) -> QWidget* { return new QDialog(padre); });
    }
    void TearDown() override
    {
        olvidar_ventana(QStringLiteral("FrmNac"));
        PruebaNotas::TearDown();
    }
    // The note window as the desktop opens it for the login.
    std::unique_ptr<FrmNotas> nota(int id, const char* login)
    {
        sesion().usuario_login = QString::fromUtf8(login);
        return std::unique_ptr<FrmNotas>(
            qobject_cast<FrmNotas*>(crear_ventana(QStringLiteral("FrmNotas"), nullptr, id)));
    }
    // Under the worker window's menu, whose notes list opens it.
    std::unique_ptr<FrmNotasTrab> abrir_nota_trabajador(int id_mov, int id_trabajador)
    {
        fijar_derechos(c(), QStringLiteral("11.001.006"));
        return std::unique_ptr<FrmNotasTrab>(qobject_cast<FrmNotasTrab*>(
            crear_ventana(QStringLiteral("FrmNotasTrab"), nullptr, PedidoNotaTrabajador{id_mov, id_trabajador},
                          QStringLiteral("11.001.006"))));
    }
    // Whether the control would show with its window.
    static bool a_la_vista(const QWidget* w) { return !w->isHidden(); }
};
TAZVEL_SOLO_ESCRITORIO(VentanasNotas);

TEST_P(VentanasNotas, NotaNuevaGuardadaCompartidaYEliminada)
{
    auto v = nota(0, "ana");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Notas");
    EXPECT_FALSE(a_la_vista(v->ChkDejar));
    AbridorGuion abridor;
    emit v->cmdCompartir->linkActivated(QStringLiteral("#"));
    v->cmdEliminar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Debe guardar la nota para continuar", "No hay información que eliminar"}));
    EXPECT_TRUE(abridor.pedidos.empty());

    // A failed save leaves nothing and the note still new: the next save
    // inserts it.
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "ncomp"));
    v->txtNota->setPlainText(QStringLiteral("Cita con O'Neill"));
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos().size(), 3u);
    EXPECT_EQ(v->id_nota(), 0);
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("drop trigger rechazo")));
    v->cmdAdd->click();
    EXPECT_EQ(v->id_nota(), 1);
    EXPECT_EQ(v->result(), 0);  // still open, to be shared
    EXPECT_EQ(notas(), (std::vector<Nota>{{1, "Cita con O'Neill", "ana", QDate::currentDate()}}));

    // "Compartir Con..." opens the sharing list on the note: the author is
    // not offered; a tick shares at once, a cleared box withdraws.
    abridor.al_abrir = [&] {
        const int* id = argumento_ventana<int>(abridor.pedidos.back().argumento);
        ASSERT_TRUE(id);
        EXPECT_EQ(*id, 1);
        auto d = std::unique_ptr<FrmCompartir>(
            qobject_cast<FrmCompartir*>(crear_ventana(QStringLiteral("FrmCompartir"), nullptr, *id)));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Compartir Nota");
        QTreeWidgetItem* luis = fila_lista(d->Lista, QStringLiteral("Luis"));
        QTreeWidgetItem* beto = fila_lista(d->Lista, QStringLiteral("Beto"));
        ASSERT_TRUE(luis && beto);
        EXPECT_EQ(luis->text(1), "luis");
        EXPECT_FALSE(fila_lista(d->Lista, QStringLiteral("Ana")));
        luis->setCheckState(0, Qt::Checked);
        beto->setCheckState(0, Qt::Checked);
        EXPECT_EQ(compartidas(), (std::vector<Compartida>{{1, "ana", 1}, {1, "beto", 1}, {1, "luis", 1}}));
        beto->setCheckState(0, Qt::Unchecked);
        // Opened again, the boxes show the rows.
        FrmCompartir otra(1, QStringLiteral("ana"));
        EXPECT_EQ(fila_lista(otra.Lista, QStringLiteral("Beto"))->checkState(0), Qt::Unchecked);
        EXPECT_EQ(fila_lista(otra.Lista, QStringLiteral("Luis"))->checkState(0), Qt::Checked);
    };
    emit v->cmdCompartir->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmCompartir");
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{1, "ana", 1}, {1, "luis", 1}}));

    // "Eliminar" asks nothing and removes the note and its sharing rows.
    v->cmdEliminar->click();
    EXPECT_EQ(v->result(), QDialog::Accepted);
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_TRUE(notas().empty());
    EXPECT_TRUE(compartidas().empty());
}

TEST_P(VentanasNotas, NotaDeOtroUsuarioSoloSeLee)
{
    sql("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values (3,'Reunión a las 3','ANA','2024-03-01')");
    sql("insert into ncomp (nco_id, nco_usu) values (3,'ANA'),(3,'luis')");

    // The author's, whatever the case of the login.
    auto propia = nota(3, "ana");
    EXPECT_TRUE(a_la_vista(propia->cmdAdd));
    EXPECT_TRUE(a_la_vista(propia->cmdEliminar));
    EXPECT_TRUE(a_la_vista(propia->cmdCompartir));
    EXPECT_FALSE(a_la_vista(propia->ChkDejar));

    auto v = nota(3, "luis");
    EXPECT_EQ(v->txtNota->toPlainText(), "Reunión a las 3");
    EXPECT_TRUE(v->txtNota->isReadOnly());
    EXPECT_FALSE(a_la_vista(v->cmdAdd));
    EXPECT_FALSE(a_la_vista(v->cmdEliminar));
    EXPECT_FALSE(a_la_vista(v->cmdCompartir));
    EXPECT_TRUE(a_la_vista(v->cmdSalir));
    EXPECT_TRUE(a_la_vista(v->ChkDejar));
    EXPECT_EQ(v->ChkDejar->text(), "Leído");
    EXPECT_FALSE(v->ChkDejar->isChecked());

    // "Leído" takes it off luis's desktop only; cleared, it comes back.
    v->ChkDejar->click();
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{3, "ANA", 1}, {3, "luis", 0}}));
    EXPECT_TRUE(nota(3, "luis")->ChkDejar->isChecked());
    v->ChkDejar->click();
    EXPECT_EQ(compartidas(), (std::vector<Compartida>{{3, "ANA", 1}, {3, "luis", 1}}));
    EXPECT_TRUE(avisos_->textos().empty());
}

TEST_P(VentanasNotas, NotaDeTrabajadorNuevaYCambiada)
{
    auto v = abrir_nota_trabajador(0, 7);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Notas");
    EXPECT_EQ(entradas_combo(v->cmbNotas), QStringList({"Retardo", "Felicitación"}));
    EXPECT_EQ(v->cmbNotas->currentIndex(), -1);
    EXPECT_EQ(v->DtpFecha->date(), QDate::currentDate());
    EXPECT_TRUE(v->txtObser->toPlainText().isEmpty());
    v->cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar un motivo"}));
    EXPECT_EQ(v->result(), 0);

    v->cmbNotas->setCurrentIndex(1);
    v->DtpFecha->setDate(QDate(2024, 3, 7));
    v->txtObser->setPlainText(QStringLiteral("Llamado de atención a O'Neill"));
    v->cmdGuardar->click();
    EXPECT_EQ(v->result(), QDialog::Accepted);
    Consulta q(c(), QStringLiteral("select id_mov from ren_notas"));
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    const int id = static_cast<int>(q.entero(0));
    EXPECT_EQ(nota_trabajador(id),
              (FilaNota{QDate(2024, 3, 7), "Llamado de atención a O'Neill", 2, "NULL", "NULL", 7}));

    // Opened again it shows the note; a change keeps the worker.
    auto w = abrir_nota_trabajador(id, 9);
    EXPECT_EQ(w->cmbNotas->currentText(), "Felicitación");
    EXPECT_EQ(w->DtpFecha->date(), QDate(2024, 3, 7));
    EXPECT_EQ(w->txtObser->toPlainText(), "Llamado de atención a O'Neill");
    w->cmbNotas->setCurrentIndex(0);
    w->txtObser->setPlainText(QStringLiteral("Retardo de 10 minutos"));
    w->cmdGuardar->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(nota_trabajador(id), (FilaNota{QDate(2024, 3, 7), "Retardo de 10 minutos", 1, "NULL", "NULL", 7}));
    EXPECT_EQ(avisos_->textos().size(), 1u);
}

TEST_P(VentanasNotas, LosMotivosDespuesDelCatalogo)
{
    auto v = abrir_nota_trabajador(0, 7);
    ASSERT_TRUE(v->cmdnotas->isEnabled());
    v->cmbNotas->setCurrentIndex(1);
    AbridorGuion abridor;
    // The editor adds a motive: the one chosen stays chosen.
    abridor.al_abrir = [&] {
        const auto* tabla = argumento_ventana<TablaNombrada>(abridor.pedidos.back().argumento);
        ASSERT_TRUE(tabla);
        EXPECT_EQ(tabla->tabla, "notas");
        EXPECT_FALSE(tabla->cerrar_al_guardar);
        sql("insert into notas (not_id, not_des) values (3,'Ausencia')");
    };
    v->cmdnotas->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmNac");
    EXPECT_EQ(entradas_combo(v->cmbNotas), QStringList({"Retardo", "Felicitación", "Ausencia"}));
    EXPECT_EQ(v->cmbNotas->currentText(), "Felicitación");
    // Renamed, it stays chosen; deleted, nothing is chosen and nothing said.
    abridor.al_abrir = [&] {
        sql("update notas set not_des='Mención' where not_id=2");
    };
    v->cmdnotas->click();
    EXPECT_EQ(v->cmbNotas->currentText(), "Mención");
    abridor.al_abrir = [&] {
        sql("delete from notas where not_id=2");
    };
    v->cmdnotas->click();
    EXPECT_EQ(v->cmbNotas->currentIndex(), -1);
    EXPECT_TRUE(avisos_->textos().empty());
}

}  // namespace
