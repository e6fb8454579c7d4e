// The payee of a movement being made, as the clerk picks him: the
// "Beneficiario:" link and F4 list every payee of the kind whatever code
// the box holds, and part of a name those whose name holds it; a kind with
// nobody says so and opens the payees editor on request, and the payee
// registered there is chosen at once.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_editor_beneficiarios.h"
#include "../apoyo_tesoreria.h"
#include "common/ui/busqueda_ventana.h"
#include "masters/consultas_masters.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/consultas_treasury.h"
#include "treasury/ui/frm_ing_egr.h"

class BeneficiarioMovimiento : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        pagados();
        registrar_consultas_treasury();
        registrar_consultas_masters();
        fijar_derechos(c(), menu_movimientos);
    }
    // The search, once shown, checked and left on the row that holds
    // `elegir` (none: left without a choice): its filter and rows.
    void en_la_busqueda(const QString& elegir)
    {
        al_mostrarse<FrmBusAsi>([this, elegir](FrmBusAsi* d) {
            filtro_ = d->findChild<QLineEdit*>("txtBuscar")->text();
            auto* lista = d->findChild<QTreeWidget*>("Lista");
            filas_ = textos_lista(lista);
            if (elegir.isEmpty()) {
                d->reject();
                return;
            }
            lista->setCurrentItem(lista->findItems(elegir, Qt::MatchContains).value(0));
            d->findChild<QPushButton*>("cmdAceptar")->click();
        });
    }
    QString filtro_;
    QStringList filas_;
};
TAZVEL_SOLO_ESCRITORIO(BeneficiarioMovimiento);

TEST_P(BeneficiarioMovimiento, ElEnlaceYF4ListanTodosLosDelTipo)
{
    FrmIngEgr v{SolicitudMovimiento{}};
    v.cmbClasificacion->setCurrentIndex(beneficiario_otros);
    EXPECT_TRUE(v.txtcodBenef->toolTip().contains("F5"));
    // The link on a movement being made searches, whatever code the box
    // holds: never "Solo se puede corregir un movimiento registrado".
    v.txtcodBenef->setText("4");
    en_la_busqueda("CAJA");
    emit v.Label8->linkActivated(QString());
    EXPECT_EQ(filtro_, "");
    EXPECT_EQ(filas_, QStringList({"00000004  -  JUAN", "00000007  -  CAJA NOMINA"}));
    EXPECT_EQ(v.txtcodBenef->text(), "7");
    EXPECT_EQ(v.txtDescBenef->text(), "CAJA NOMINA");
    EXPECT_TRUE(avisos_->textos().empty());

    // Part of a name in the box searches by it.
    v.txtcodBenef->setText("jua");
    en_la_busqueda("JUAN");
    pulsar_tecla(v.txtcodBenef, Qt::Key_F4);
    EXPECT_EQ(filtro_, "jua");
    EXPECT_EQ(filas_, QStringList{"00000004  -  JUAN"});
    EXPECT_EQ(v.txtcodBenef->text(), "4");
    EXPECT_EQ(v.txtDescBenef->text(), "JUAN");

    // Every client by the link, his code in its form.
    v.cmbClasificacion->setCurrentIndex(beneficiario_cliente);
    v.txtcodBenef->setText("J 30123");
    en_la_busqueda("12345678");
    emit v.Label8->linkActivated(QString());
    EXPECT_EQ(filas_.size(), 3);
    EXPECT_EQ(v.txtcodBenef->text(), "V 12345678");
    EXPECT_EQ(v.txtDescBenef->text(), "LUIS");
    EXPECT_TRUE(avisos_->preguntas.empty());
}

TEST_P(BeneficiarioMovimiento, UnTipoSinNadieLoDiceYElEditorRegistraAlElegido)
{
    sql("delete from beneficiarios");
    AbridorGuion abridor;
    FrmIngEgr v{SolicitudMovimiento{}};
    v.cmbClasificacion->setCurrentIndex(beneficiario_otros);
    const QString ninguno = QStringLiteral(
        "No hay beneficiarios de «Otros» registrados.\n¿Desea registrar uno en el editor de beneficiarios (F5)?");
    // Said; No opens nothing and chooses nobody.
    avisos_->responder(false);
    pulsar_tecla(v.txtcodBenef, Qt::Key_F4);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{ninguno});
    EXPECT_TRUE(abridor.pedidos.empty());
    EXPECT_EQ(v.txtcodBenef->text(), "");

    // Yes: the editor, and the payee registered there is chosen at once.
    registrar_en_el_editor(abridor, QStringLiteral("BANAVIH"));
    avisos_->responder(true);
    emit v.Label8->linkActivated(QString());
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({ninguno, ninguno}));
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmBenef");
    EXPECT_EQ(v.txtcodBenef->text(), id_beneficiario(QStringLiteral("BANAVIH")));
    EXPECT_EQ(v.txtDescBenef->text(), "BANAVIH");

    // A supplier's name nobody has: the offer registers a payee of
    // «Otros», and the kind follows him.
    v.cmbClasificacion->setCurrentIndex(beneficiario_proveedor);
    v.txtcodBenef->setText("FONDO");
    registrar_en_el_editor(abridor, QStringLiteral("FONDO MUTUAL"));
    avisos_->responder(true);
    pulsar_tecla(v.txtcodBenef, Qt::Key_Return);
    EXPECT_EQ(avisos_->preguntas.back(),
              "No hay proveedores que coincidan con «FONDO».\n¿Desea registrar un "
              "beneficiario de «Otros» en el editor de beneficiarios (F5)?");
    EXPECT_EQ(v.cmbClasificacion->currentIndex(), beneficiario_otros);
    EXPECT_EQ(v.txtcodBenef->text(), id_beneficiario(QStringLiteral("FONDO MUTUAL")));
    EXPECT_EQ(v.txtDescBenef->text(), "FONDO MUTUAL");

    // F5 opens the editor straight away; closed with nobody registered,
    // the payee stays.
    abridor.al_abrir = {};
    pulsar_tecla(v.txtcodBenef, Qt::Key_F5);
    EXPECT_EQ(abridor.pedidos.size(), 3u);
    EXPECT_EQ(v.txtDescBenef->text(), "FONDO MUTUAL");
    EXPECT_EQ(avisos_->preguntas.size(), 3u);
}
