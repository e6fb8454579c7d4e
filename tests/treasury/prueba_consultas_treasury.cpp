// Treasury's look-ups of the shared dialogs: the searches of ledger accounts,
// petty-cash reports and beneficiaries, the count of a typed account, and the
// selections of bank accounts and of an article's stock.
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "support/base_prueba.h"
#include "support/resultados.h"
#include "treasury/consultas_treasury.h"

// Fixture for the searches. It starts from the bare schema, so the rows inserted here are the ones
// the expected lists are built from.
class ConsultasTesoreria : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Registers treasury's queries with the shared look-ups, and so comes before any search or
        // selection is made.
        registrar_consultas_treasury();
        // Rows of a few tables only: their parents are left out.
        if (!es_servidor()) {
            ASSERT_TRUE(ejecutar_sql(c(), "PRAGMA foreign_keys=OFF"));
        }
        // The third value is movimiento: -1 for an account that takes movements, 0 for a title.
        // "TITULO CAJA" contains the searched word and must still be left out of the results.
        const char* cuenta =
            "insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, "
            "banco_caja, aju_inf, depreciable) values (?,?,?,0,0,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"42", "CAJA", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"1101", "BANCO O'HIGGINS", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"1102", "BANCO DEL SUR", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"A-7", "CAJA CHICA", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"9", "TITULO CAJA", 0}));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into rel_gto (id_rel, descrip_rel) values (5,'Viáticos')"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into beneficiarios (benef_id, benef_descrip) values (7,'CAJA NOMINA'),"
                                 "(8,'JUAN')"));
    }
    // Joins code and type as "42/xx", so one comparison covers the rows found, their order and
    // their type.
    static QStringList codigos(const Resultado<std::vector<FilaBusqueda>>& filas)
    {
        QStringList r;
        for (const FilaBusqueda& f : leido(filas))
            r << f.codigo + QLatin1Char('/') + f.tipo;
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(ConsultasTesoreria);

TEST_P(ConsultasTesoreria, Busquedas)
{
    // Codes are ordered as text, not as numbers, which puts 42 after 1102. Case is ignored: "caja"
    // finds "CAJA" and "CAJA CHICA".
    const struct {
        int tipo;
        const char* texto;
        QStringList esperado;
    } casos[] = {
        // Every account that takes movements, by code.
        {0, "", {"1101/xx", "1102/xx", "42/xx", "A-7/xx"}},
        {0, "caja", {"42/xx", "A-7/xx"}},
        // A quote in the text is searched for, not a broken statement.
        {0, "o'h", {"1101/xx"}},
        // Petty-cash reports by exact number only.
        {4, "5", {"5/xx"}},
        {4, "cinco", {}},
        {5, "caja", {"7/xx"}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(codigos(filas_busqueda(c(), k.tipo, k.texto, false)), k.esperado) << k.tipo << " " << k.texto;
}

TEST_P(ConsultasTesoreria, CuentaUnicaDelTextoEscrito)
{
    // The code comes back only when exactly one account matches. "zzz" finds none, "higgins" finds
    // 1101 by its description, and "banco" finds both 1101 and 1102, so neither is chosen.
    EXPECT_EQ(leido(contar_busqueda(c(), "plan_cuentas", "codigo", "zzz", false, false, false)), "");
    EXPECT_EQ(leido(contar_busqueda(c(), "plan_cuentas", "codigo", "higgins", false, false, false)), "1101");
    EXPECT_EQ(leido(contar_busqueda(c(), "plan_cuentas", "codigo", "banco", false, false, false)), "");
}

class SeleccionTesoreria : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void preparar() override { registrar_consultas_treasury(); }
    // The request is a member and keeps its fields between loads; a test sets the account, article
    // or date first, and only the mode is replaced here.
    AspectoSeleccion cargar(int modo, ListaEnMemoria& l)
    {
        peticion_.modo = modo;
        return cargar_seleccion(c(), l, peticion_);
    }
    PeticionSeleccion peticion_;
};
TAZVEL_AMBOS_TIPOS(SeleccionTesoreria);

TEST_P(SeleccionTesoreria, CuentaBancariaPreseleccionada)
{
    // Takes whichever account the initial data holds instead of a fixed code; the next line makes
    // sure that there is one.
    const QString codigo = valor_unico(c(), "select min(codigo) from cuentas_bancarias").toString();
    ASSERT_FALSE(codigo.isEmpty());
    ListaEnMemoria l;
    peticion_.cuenta = "";
    EXPECT_EQ(cargar(5, l).titulo, "Cuentas Bancarias");
    EXPECT_EQ(l.indice(), 0);
    peticion_.cuenta = codigo;
    cargar(5, l);
    EXPECT_EQ(aceptar_seleccion(l, 5), QVariant(codigo));
}

TEST_P(SeleccionTesoreria, ExistenciaDeArticulo)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into alm_art (id_alm, desc_alm) values (1,'Principal')"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into ubicacion (id_ubicacion, pasillo, estante, repisa, descripcion, venta, "
                             "compra, id_almacen) values (1,'A','1','2','Fondo',0,0,1)"));
    const char* mov =
        "insert into enc_mov_inv (mi_id, mi_cod_alm, mi_tipo_mov, mi_fecha, mi_confirmado) "
        "values (?,1,?,?,?)";
    // Of the four movements, only 1 and 2 are confirmed and dated up to 1 March 2024, the date
    // asked for below.
    ASSERT_TRUE(ejecutar_sql(c(), mov, {1, 1, QDate(2024, 2, 1), -1}));
    ASSERT_TRUE(ejecutar_sql(c(), mov, {2, -1, QDate(2024, 2, 20), -1}));
    ASSERT_TRUE(ejecutar_sql(c(), mov, {3, 1, QDate(2024, 2, 25), 0}));   // not confirmed
    ASSERT_TRUE(ejecutar_sql(c(), mov, {4, 1, QDate(2024, 3, 15), -1}));  // after the date
    const char* linea =
        "insert into det_mov_inv (mid_id_mov, mid_cod_alm, mid_tipo_mov, mid_cod_art, mid_cantidad, "
        "mid_id_ubicacion) values (?,1,?,'ART-1',?,1)";
    ASSERT_TRUE(ejecutar_sql(c(), linea, {1, 1, 20}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {2, -1, 5}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {3, 1, 100}));
    ASSERT_TRUE(ejecutar_sql(c(), linea, {4, 1, 100}));
    // A line whose kind is not its header's belongs to another movement.
    ASSERT_TRUE(ejecutar_sql(c(), linea, {1, -1, 7}));

    // The blanks around the code must be ignored, since the stored lines have "ART-1" without
    // them.
    peticion_.articulo = " ART-1 ";
    peticion_.fecha = QDate(2024, 3, 1);
    ListaEnMemoria l;
    const AspectoSeleccion a = cargar(2, l);
    EXPECT_EQ(a.titulo, "Existencia de Artículos");
    // Entry of 20 less exit of 5 gives 15. Counting the line with the other kind would give 8, and
    // either of the left-out entries would add 100.
    EXPECT_EQ(l.textos(), QStringList{"Existencia al 01/03/2024 de 15"});
    // The line only informs: the list is disabled and accepting it returns no value.
    EXPECT_FALSE(l.habilitada);
    EXPECT_FALSE(aceptar_seleccion(l, 2).isValid());
    EXPECT_TRUE(l.fallos.empty());

    // A stock that cannot be read is no stock of 0: the list tells the
    // failure and shows no line.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table det_mov_inv"));
    ListaEnMemoria fallida;
    cargar(2, fallida);
    EXPECT_TRUE(fallida.textos().isEmpty());
    EXPECT_EQ(fallida.fallos.size(), 1u);
    // The failure is recorded in the list itself, and no separate message is shown for it.
    EXPECT_TRUE(avisos_->mostrados.empty());
}
