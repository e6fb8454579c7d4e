#pragma once
// The payees editor as a window test meets it through the scripted opener
// (support/ventanas_guion.h): the clerk registers a payee in it, and the
// test reads back the id he got.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "support/ventanas_guion.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/ui/frm_bancos.h"
#include "treasury/ui/ventanas_treasury.h"

// From now on each opening of the payees editor through `abridor` builds
// it by name as the program does (under `menu`, with what its opener
// handed it) and registers a payee named `nombre`; it closes once he is.
inline void registrar_en_el_editor(AbridorGuion& abridor, const QString& nombre, const QString& menu = menu_movimientos)
{
    registrar_ventanas_treasury();
    abridor.al_abrir = [&abridor, nombre, menu] {
        std::unique_ptr<QWidget> w(
            crear_ventana(QStringLiteral("FrmBenef"), nullptr, abridor.pedidos.back().argumento, menu));
        auto* editor = qobject_cast<FrmBenef*>(w.get());
        ASSERT_TRUE(editor);
        editor->txtDescripcion->setText(nombre);
        editor->cmdAdd->click();
        EXPECT_EQ(editor->result(), QDialog::Accepted);
    };
}

// The id of the payee of «Otros» of that name; empty when there is none.
inline QString id_beneficiario(const QString& nombre)
{
    return valor_unico(conexion(), QStringLiteral("select benef_id from beneficiarios where benef_descrip=?"), {nombre})
        .toString();
}
