// The statutory bases of the concepts: what each list holds for a base, and
// the flags written for the checked concepts in one transaction.
#include "apoyo_definiciones.h"
#include "definitions/bases_legales.h"

// Runs the base lists and the flag writer against a small fixed set of concepts in processes 60
// and 61. preparar() gives the concepts different kinds and flags, and id() turns a process and
// code into the row number that the calls and expectations use. ids() reduces a list to those
// numbers in list order, so a comparison checks order as well as membership. The write test reads
// the table back with plain SQL instead of through the lists.
class BasesLegales : public PruebaDefiniciones {
protected:
    void preparar() override
    {
        proceso(60);
        proceso(61);
        concepto(60, "A1", false, 1);
        concepto(60, "D1", true, 2);
        concepto(60, "S1", false, 3);
        concepto(60, "E1", true, 4);
        concepto(61, "A1", false, 1);
        sql("update trab_conceptos set sueldo_integral=-1 where id_tipo_nomina=60 and id_concepto='S1'");
        // E1 is created as a deduction, and this flag makes it special. It still turns up under
        // the "Deducción" filter, but its class reads Especial.
        sql("update trab_conceptos set aportes=-1 where id_tipo_nomina=60 and id_concepto='E1'");
        // In the housing-fund base: A1 of both; D1 holds a value that is
        // neither 0 nor -1.
        sql("update trab_conceptos set base_faov=-1 where id_concepto='A1' and id_tipo_nomina in (60,61)");
        // With 1 here D1 belongs to neither list: -1 means assigned and 0 means available. That is
        // why no expected list names it.
        sql("update trab_conceptos set base_faov=1 where id_tipo_nomina=60 and id_concepto='D1'");
        sql("update trab_conceptos set base_faov=0 where id_tipo_nomina=60 and id_concepto in ('S1','E1')");
    }
    int id(int proceso, const char* codigo) { return id_concepto(proceso, QString::fromLatin1(codigo)); }
    std::vector<int> ids(const std::vector<ConceptoBase>& l)
    {
        std::vector<int> r;
        for (const ConceptoBase& k : l)
            r.push_back(k.id);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(BasesLegales);

TEST_P(BasesLegales, ListasDeUnaBase)
{
    // The type narrows the available side and leaves the assigned side alone: A1 is an assignment,
    // yet it stays assigned under "Deducción". S1 appears under both "Asignación" and "Sueldo
    // Integral", the latter through its sueldo_integral flag.
    struct Caso {
        int proceso;
        const char* tipo;
        std::vector<int> disponibles, asignados;
    } casos[] = {
        {60, "(Todos)", {id(60, "S1"), id(60, "E1")}, {id(60, "A1")}},
        {60, "Deducción", {id(60, "E1")}, {id(60, "A1")}},
        {60, "Asignación", {id(60, "S1")}, {id(60, "A1")}},
        {60, "Sueldo Integral", {id(60, "S1")}, {id(60, "A1")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        const auto l = listar_conceptos_base(c(), k.proceso, QString::fromUtf8(k.tipo), BaseLegal::Faov);
        ASSERT_TRUE(l.ok()) << mensaje_de(l).toStdString();
        EXPECT_EQ(ids(l->disponibles), k.disponibles);
        EXPECT_EQ(ids(l->asignados), k.asignados);
    }
    // Every process: A1 of both counts.
    const auto todos = listar_conceptos_base(c(), 0, "(Todos)", BaseLegal::Faov);
    ASSERT_TRUE(todos);
    EXPECT_EQ(ids(todos->asignados).size(),
              2u + static_cast<size_t>(cuenta("select count(*) from trab_conceptos where base_faov=-1 and "
                                              "id_tipo_nomina not in (60,61)")));
    const auto l = listar_conceptos_base(c(), 60, "(Todos)", BaseLegal::Faov);
    EXPECT_EQ(l->disponibles[0].descripcion, "CONCEPTO S1");
    EXPECT_EQ(l->disponibles[0].clase, ClaseConcepto::Asignacion);
    EXPECT_EQ(l->disponibles[1].clase, ClaseConcepto::Especial);
    EXPECT_EQ(mensaje_de(listar_conceptos_base(c(), 60, "(Todos)", BaseLegal::Ninguna)), "Debe seleccionar una base");
}

TEST_P(BasesLegales, MarcaYDesmarca)
{
    Resultado<void> r = asignar_base(c(), {id(60, "S1"), id(60, "E1")}, BaseLegal::Ivss, true);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=60 and base_ivss=-1"), 2);
    // Unmarks one of the two just marked; S1 must keep its -1, so the write reaches no further
    // than the numbers passed.
    r = asignar_base(c(), {id(60, "E1")}, BaseLegal::Ivss, false);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(valor("select base_ivss from trab_conceptos where id_concepto_nomina=?", {id(60, "E1")}).toInt(), 0);
    EXPECT_EQ(valor("select base_ivss from trab_conceptos where id_concepto_nomina=?", {id(60, "S1")}).toInt(), -1);
    // The other bases are left as they were.
    EXPECT_EQ(valor("select base_faov from trab_conceptos where id_concepto_nomina=?", {id(60, "S1")}).toInt(), 0);

    // One failing update writes none.
    rechazar("UPDATE", "trab_conceptos", QStringLiteral("new.id_concepto_nomina=%1").arg(id(60, "A1")));
    // D1 comes before A1, the row whose update is refused, so anything written for D1 has to be
    // rolled back.
    r = asignar_base(c(), {id(60, "D1"), id(60, "A1")}, BaseLegal::Islr, true);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(mensaje_de(r).startsWith("Ha sucedido el siguiente error: "));
    EXPECT_EQ(valor("select base_islr from trab_conceptos where id_concepto_nomina=?", {id(60, "D1")}).toInt(), 0);
    // The refusal set above covers A1's row alone, so this failure comes from Ninguna itself.
    EXPECT_FALSE(asignar_base(c(), {id(60, "D1")}, BaseLegal::Ninguna, true).ok());
}
