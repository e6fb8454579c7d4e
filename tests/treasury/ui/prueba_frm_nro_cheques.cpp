// The cheque books window: a series generated after its question and
// listed, the used numbers shown with "Ver Usados", and a refused series.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../apoyo_ventanas_cuenta.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_nro_cheques.h"

class VentanaChequeras : public PruebaVentanasCuenta {};
TAZVEL_SOLO_ESCRITORIO(VentanaChequeras);

TEST_P(VentanaChequeras, GeneraYLista)
{
    FrmNroCheques v(QStringLiteral("BANCO1"));
    EXPECT_EQ(v.windowTitle(), "Chequeras BANCO1");
    EXPECT_EQ(auditorias("Entró Chequeras"), 1);
    EXPECT_EQ(auditorias("Visualizó Chequeras BANCO1 BANCO1"), 1);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);

    v.txtDesde->setText(QStringLiteral("101"));
    v.txtHasta->setText(QStringLiteral("103"));
    // A No stores nothing and lists again.
    avisos_->responder(false);
    v.cmdAceptar->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma Generar la Serie \ndesde 101 al 103?"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(auditorias("Visualizó Chequeras BANCO1 BANCO1"), 2);
    avisos_->responder(true);
    v.cmdAceptar->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(v.Lista, 0), (QStringList{"101", "No"}));
    EXPECT_EQ(textos_fila(v.Lista, 2), (QStringList{"103", "No"}));

    sql("update cb_nro_cheques set usado=-1 where numero=102");
    v.cmdVer->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    v.chkver->setChecked(true);
    v.cmdVer->click();
    EXPECT_EQ(textos_fila(v.Lista, 1), (QStringList{"102", "Si"}));

    // A series above itself: the message, the list as it was.
    v.txtDesde->setText(QStringLiteral("150"));
    v.txtHasta->setText(QStringLiteral("101"));
    v.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El número inicial de la serie no puede ser mayor que el final"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
}
