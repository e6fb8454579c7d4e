#pragma once
// Fixture of the catalogue tests that ask the user's rights: a company as
// the program makes it, the seeded user logged in, and his flags on the
// menu item in hand set by each test.
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class PruebaCatalogos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        derechos(0, -1, -1);
    }
    // The logged-in user as the windows hand him to the core, and the menu
    // item whose rights the catalogue checks.
    Contexto ctx() const { return contexto_de(sesion()); }
    static QString menu() { return QStringLiteral("79.599.431"); }
    // The user's lectura, modificar and eliminar flags on the menu item
    // (-1 yes, 0 no).
    void derechos(int lectura, int modificar, int eliminar)
    {
        ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='79.599.431'"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                 "eliminar) values ('79.599.431','V','000000000',?,0,?,?)",
                                 {lectura, modificar, eliminar}));
    }
};
