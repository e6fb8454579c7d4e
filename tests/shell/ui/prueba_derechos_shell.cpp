// The users window and the item rights windows write only with the rights
// of the menu the users window was opened under: a read-only user (or one
// without "Eliminar", for a delete) reads the refusal once, before any
// question, and the row stays as it was; a user with every right writes it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/permisos.h"
#include "common/sesion.h"
#include "shell/ui/frm_menu_tzm.h"
#include "shell/ui/frm_vend.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"
#include "support/herramientas.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

// Holds a table of writes and runs each one under different rights. An entry knows how to make its
// write through the real windows and how to read the result from the database, so the rights are
// judged by what was stored and not by the state of the buttons.
class DerechosUsuarios : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        // Two users with the same code and different types, so a write that went by the code alone
        // would touch the wrong one.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into vendedores (tipo, codigo, nombre, sexo, edocivil, tel1, direccion, "
                                 "activo) values ('J','123','ACME CA','Masculino','Soltero','1','Calle 1',-1),"
                                 "('V','123','ANA','Femenino','Casado','2','Calle 2',-1)"));
        // Only J;123 has module 11. That leaves V;123 a module to be assigned, and gives J;123 one
        // whose rights can be edited and which can be taken away.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into permisologia (men_id, tipo, codigo) values ('11','J','123')"));
    }

    // One write: how the window is made to write under the rights given, the
    // statement that reads the row back, what it reads before and after.
    struct Escritura {
        const char* nombre;
        TipoPermiso accion;
        // Makes its own windows at each call, so the same write can be repeated under other rights
        // with nothing left over from the last try.
        std::function<void(const Derechos&)> escribir;
        // Must give a single value in its first row, as probar() looks at nothing else. It is
        // compared as text.
        const char* lectura;
        const char* antes;
        const char* despues;
        // Answers for the questions the write asks; empty for those that ask none. Only the delete
        // needs one, a yes.
        std::vector<bool> respuestas;
    };

    // Looks at top-level items only and ignores spaces around the text. Returns null when there is
    // none, so callers check before ticking.
    static QTreeWidgetItem* item_de(QTreeWidget* l, int columna, const QString& texto)
    {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(columna).trimmed() == texto)
                return l->topLevelItem(i);
        return nullptr;
    }
    // The users window under "Crear Usuarios" with those rights, on the user
    // of that key.
    void abrir_usuario(FrmVend& v, const Derechos& d, const char* tipo, const char* codigo)
    {
        // The rights are set before the user is loaded, so loading and everything after it happen
        // under them.
        bajo_menu(c(), &v, menu_usuarios, d);
        v.cmbtipo->setCurrentText(QString::fromLatin1(tipo));
        v.txtcodigo->setText(QString::fromLatin1(codigo));
        // Setting the text from code does not emit editingFinished, so the load is asked for
        // directly.
        v.cargar_datos_usuario();
    }

    // The order is part of the data, since all the writes share one database. The first creates
    // G;900 and the last deletes it; the rights of J;123 on module 11 are edited before that
    // module is removed. The functions keep a pointer to the fixture and must not outlive it.
    std::vector<Escritura> escrituras()
    {
        return {
            {"Guardar un usuario nuevo",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmVend v;
                 // Goes before abrir_usuario(), which is what sets the rights, so the write under
                 // test is "Guardar".
                 v.accion("Incluir")->trigger();
                 abrir_usuario(v, d, "G", "900");
                 v.txtNombre->setText("GOBIERNO");
                 v.txtDir->setText("Centro");
                 v.msktel1->setText("0212");
                 v.cmbSexo->setCurrentIndex(0);
                 v.cmbciv->setCurrentIndex(1);
                 v.accion("Guardar")->trigger();
             },
             "select count(*) from vendedores where tipo='G' and codigo='900'",
             "0",
             "1",
             {}},
            {"Asignar un módulo",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmVend v;
                 abrir_usuario(v, d, "V", "123");
                 // Module 11 is offered here because ANA does not have it yet.
                 QTreeWidgetItem* nomina = item_de(v.ListaCd, 1, "11");
                 ASSERT_TRUE(nomina);
                 nomina->setCheckState(0, Qt::Checked);
                 v.cmdAgr->click();
             },
             "select count(*) from permisologia where men_id='11' and tipo='V' and codigo='123'",
             "0",
             "1",
             {}},
            {"Guardar los permisos de un ítem",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmVend v;
                 abrir_usuario(v, d, "J", "123");
                 // Each window has the one before as parent, and only the users window was given a
                 // menu, so the rights must reach the innermost one through it. Declared in this
                 // order, they are destroyed child first, and no parent deletes an object that
                 // lives on the stack.
                 FrmMenuTZM m(QStringLiteral("11"), QStringLiteral("J"), QStringLiteral("123"), &v);
                 FrmPermisoItem p(QStringLiteral("11"), QStringLiteral("Nómina"), QStringLiteral("J"),
                                  QStringLiteral("123"), &m);
                 // A ticked right is stored as -1, the value expected afterwards; the row begins
                 // with 0.
                 p.chkLeer->setChecked(true);
                 p.cmdguardar->click();
             },
             "select lectura from permisologia where men_id='11' and tipo='J' and codigo='123'",
             "0",
             "-1",
             {}},
            {"Marcar un ítem",
             permiso_modificar,
             [this](const Derechos& d) {
                 // Opened from the users window, under its menu.
                 FrmVend v;
                 abrir_usuario(v, d, "J", "123");
                 FrmMenuTZM m(QStringLiteral("11"), QStringLiteral("J"), QStringLiteral("123"), &v);
                 QTreeWidgetItem* item = item_de(m.Lista, 1, "11.003.004.001");
                 ASSERT_TRUE(item);
                 // The tick itself is the write: there is no button to press afterwards.
                 item->setCheckState(0, Qt::Checked);
                 // Refused, the tick goes back to what is stored.
                 EXPECT_EQ(item->checkState(0), d.modificar ? Qt::Checked : Qt::Unchecked);
             },
             "select count(*) from permisologia where men_id='11.003.004.001' and tipo='J' and codigo='123'",
             "0",
             "1",
             {}},
            {"Quitar un módulo",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmVend v;
                 abrir_usuario(v, d, "J", "123");
                 // The module comes from the row inserted in preparar(). The reading asks for
                 // men_id '11' exactly, so the row left by "Marcar un ítem" does not enter the
                 // count.
                 QTreeWidgetItem* nomina = item_de(v.ListaCa, 1, "11");
                 ASSERT_TRUE(nomina);
                 nomina->setCheckState(0, Qt::Checked);
                 v.cmdEli->click();
             },
             "select count(*) from permisologia where men_id='11' and tipo='J' and codigo='123'",
             "1",
             "0",
             {}},
            {"Eliminar un usuario",
             permiso_eliminar,
             [this](const Derechos& d) {
                 FrmVend v;
                 // This user exists only because the first entry of the table saved it.
                 abrir_usuario(v, d, "G", "900");
                 v.accion("Eliminar")->trigger();
             },
             "select count(*) from vendedores where tipo='G' and codigo='900'",
             "1",
             "0",
             {true}},
        };
    }

    void probar(const Escritura& e)
    {
        // Reads the database again each time it is called, so the same function serves for the row
        // before and after the write. The statement is copied into it.
        const auto leer = [this, sql = QString::fromLatin1(e.lectura)] {
            return filas_texto(c(), sql).value(0);
        };
        probar_con_derechos(*avisos_, {e.nombre, e.accion, e.escribir, leer, QString::fromUtf8(e.antes),
                                       QString::fromUtf8(e.despues), e.respuestas});
    }

    const QString menu_usuarios = QStringLiteral("11.005.001");
};
TAZVEL_SOLO_ESCRITORIO(DerechosUsuarios);

TEST_P(DerechosUsuarios, CadaEscrituraPideSusDerechos)
{
    // Runs in table order, which the entries rely on.
    for (const Escritura& e : escrituras())
        probar(e);
}

// A few of them on the server as well.
class DerechosUsuariosServidor : public DerechosUsuarios {};
TAZVEL_SOLO_SERVIDOR(DerechosUsuariosServidor);

TEST_P(DerechosUsuariosServidor, GuardarYEliminar)
{
    // The first and last entries make a pair, creating G;900 and deleting it, and need none of
    // those between. A new entry should go in the middle of the table, or this test would pick the
    // wrong ones.
    const auto todas = escrituras();
    probar(todas.front());
    probar(todas.back());
}
