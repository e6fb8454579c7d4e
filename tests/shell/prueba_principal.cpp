// The main window's vocabulary: every command's right code and every group
// code is a row of the menu catalogue the upgrade lays, groups as groups.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "schema/upgrade/permisos.h"
#include "shell/principal.h"

TEST(MenuPrincipal, CodigosDelCatalogo)
{
    QMap<QString, int> catalogo;
    for (const char* script : {"suite", "nomina"})
        for (const FilaMenu& f : catalogo_menu(QString::fromLatin1(script)))
            catalogo.insert(f.codigo, f.principal);

    QSet<QString> controles;
    for (const ComandoMenu& c : comandos_menu()) {
        EXPECT_FALSE(controles.contains(c.control)) << c.control.toStdString();
        controles.insert(c.control);
        if (c.permiso.isEmpty())
            continue;
        ASSERT_TRUE(catalogo.contains(c.permiso)) << c.permiso.toStdString();
        EXPECT_EQ(catalogo.value(c.permiso) == -1, c.tipo == 'S') << c.permiso.toStdString();
    }
    for (const MenuPrincipal& m : menus_principales())
        controles.insert(m.control);
    for (const GrupoMenu& g : grupos_menu()) {
        EXPECT_EQ(catalogo.value(g.codigo), -1) << g.codigo.toStdString();
        EXPECT_TRUE(controles.contains(g.control)) << g.control.toStdString();
    }
}
