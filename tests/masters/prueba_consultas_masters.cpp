// The company catalogues' look-ups of the shared dialogs: the searches of
// clients, suppliers and contracts, contar_busqueda on suppliers and clients,
// and the selection of open works.
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "masters/consultas_masters.h"
#include "support/base_prueba.h"
#include "support/resultados.h"

// Clients, suppliers and works are laid so that each look-up has a row to find and one to leave
// out or confuse it with.
class ConsultasCatalogos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Must run before the tests: the searches and the selection are called through the common
        // headers, and this registers the catalogues' own queries for them.
        registrar_consultas_masters();
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into clientes (tipo, codigo, nombre, razonsocial, juridico, fec_ncto) "
                                 "values ('J','C1','ACME','ACME CA',0,'2020-01-01'),"
                                 "('V','C1','ACME DOS','ACME DOS',0,'2020-01-01')"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into proveedor (codprov, tipo, codigo, nombre) values "
                                 "('P1','J','J-1','Papelera'),('P2','V','V-2','Pintores')"));
        // A work with no obr_ff is open; Cerca has a date there and so counts as closed.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into obras (obr_id, obr_des, obr_obs, obr_ff) values "
                                 "(1,'Galpón','',NULL),(2,'Cerca','','2020-01-01')"));
    }
    // Writes code and type together, since two clients share the code C1 and only the type tells
    // which was listed.
    static QStringList codigos(const Resultado<std::vector<FilaBusqueda>>& filas)
    {
        QStringList r;
        for (const FilaBusqueda& f : leido(filas))
            r << f.codigo + QLatin1Char('/') + f.tipo;
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(ConsultasCatalogos);

TEST_P(ConsultasCatalogos, Busquedas)
{
    // Types 3 and 9 both search suppliers but return different codes: 3 gives codprov, as P1, and
    // 9 gives codigo, as V-2. Case does not matter in the text.
    const struct {
        int tipo;
        const char* texto;
        QStringList esperado;
    } casos[] = {
        {2, "acme dos", {"C1/V"}},
        // Two clients with the same code: only the first is listed.
        {2, "acme", {"C1/J"}},
        {3, "pa", {"P1/J"}},
        {9, "pin", {"V-2/V"}},
        // Parcels, contracts and suppliers by codigo need a text.
        {7, "  ", {}},
        {8, "", {}},
        {9, "", {}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(codigos(filas_busqueda(c(), k.tipo, k.texto, false)), k.esperado) << k.tipo << " " << k.texto;
}

TEST_P(ConsultasCatalogos, CodigoUnicoDelTextoEscrito)
{
    EXPECT_EQ(leido(contar_busqueda(c(), "proveedor", "codprov", "papel", true, false, false)), "P1");
    // "p" fits both Papelera and Pintores, and a code is returned only for a single match.
    EXPECT_EQ(leido(contar_busqueda(c(), "proveedor", "codprov", "p", true, false, false)), "");

    // Inactive clients do not count, in the count as in the fetch.
    (void)ejecutar_sql(c(), "alter table clientes add column inactivo int(1) not null default 0");
    // Rows are counted, not different codes: both clients have C1, yet two matches still give an
    // empty text.
    EXPECT_EQ(leido(contar_busqueda(c(), "clientes", "codigo", "acme", false, false, false)), "");
    ASSERT_TRUE(ejecutar_sql(c(), "update clientes set inactivo=1 where tipo='V'"));
    // With the V client inactive one match is left, so its code comes back.
    EXPECT_EQ(leido(contar_busqueda(c(), "clientes", "codigo", "acme", false, false, false)), "C1");
}

TEST_P(ConsultasCatalogos, ObrasAbiertas)
{
    PeticionSeleccion p;
    // Mode 9 selects works, as the title and button below show.
    p.modo = 9;
    ListaEnMemoria l;
    const AspectoSeleccion a = cargar_seleccion(c(), l, p);
    EXPECT_EQ(a.titulo, "Obras");
    EXPECT_EQ(a.boton, "Obras");
    EXPECT_TRUE(a.boton_habilitado);
    // Cerca, the closed work, is left out.
    EXPECT_EQ(l.textos(), (QStringList{"(Seleccione)", "Galpón"}));
    EXPECT_EQ(l.indice(), 0);
}
