// Additional concepts: the concepts offered for the mark (not special, not
// marked, of one process or all, by description), the marked ones of every
// process, and the marks written in one transaction.
#include "apoyo_definiciones.h"
#include "definitions/adicionales.h"

class Adicionales : public PruebaDefiniciones {
protected:
    void preparar() override
    {
        proceso(20);
        proceso(21);
        concepto(20, "B", false, 1);
        concepto(20, "A", true, 2);
        concepto(20, "E", false, 3);
        concepto(21, "C", false, 1);
        sql("update trab_conceptos set aportes=-1 where id_tipo_nomina=20 and id_concepto='E'");
        sql("update trab_conceptos set adicional=-1 where id_tipo_nomina=21 and id_concepto='C'");
    }
    std::vector<int> ids(const Resultado<std::vector<ConceptoBase>>& l)
    {
        std::vector<int> r;
        for (const ConceptoBase& k : l.valor_o(std::vector<ConceptoBase>{}))
            r.push_back(k.id);
        return r;
    }
    int adicional(int proceso, const char* codigo)
    {
        return valor("select adicional from trab_conceptos where id_tipo_nomina=? and id_concepto=?",
                     {proceso, QString::fromLatin1(codigo)})
            .toInt();
    }
};
TAZVEL_AMBOS_TIPOS(Adicionales);

TEST_P(Adicionales, ListasYMarcas)
{
    const int a = id_concepto(20, "A"), b = id_concepto(20, "B"), c = id_concepto(21, "C");
    // One process: by description; the special one left out.
    EXPECT_EQ(ids(conceptos_no_adicionales(this->c(), 20)), (std::vector<int>{a, b}));
    EXPECT_EQ(ids(conceptos_adicionales(this->c())), std::vector<int>{c});
    // Every process: the seeded concepts too, still none special or marked.
    const auto todos = conceptos_no_adicionales(this->c(), 0);
    ASSERT_TRUE(todos);
    EXPECT_EQ(static_cast<qint64>(todos->size()),
              cuenta("select count(*) from trab_conceptos where aportes=0 and adicional=0"));
    EXPECT_GT(todos->size(), 50u);

    // Marked: off the left, on the right; unmarked: back.
    ASSERT_TRUE(marcar_adicionales(this->c(), {a, b}, true).ok());
    EXPECT_EQ(adicional(20, "A"), -1);
    EXPECT_EQ(adicional(20, "B"), -1);
    EXPECT_TRUE(ids(conceptos_no_adicionales(this->c(), 20)).empty());
    EXPECT_EQ(ids(conceptos_adicionales(this->c())), (std::vector<int>{a, b, c}));
    ASSERT_TRUE(marcar_adicionales(this->c(), {c}, false).ok());
    EXPECT_EQ(adicional(21, "C"), 0);
    EXPECT_EQ(ids(conceptos_no_adicionales(this->c(), 21)), std::vector<int>{c});
}

TEST_P(Adicionales, UnaMarcaQueFallaDejaTodoComoEstaba)
{
    const int a = id_concepto(20, "A"), b = id_concepto(20, "B");
    rechazar("UPDATE", "trab_conceptos", QStringLiteral("new.id_concepto='B'"));
    const auto r = marcar_adicionales(c(), {a, b}, true);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(mensaje_de(r).startsWith("Ha sucedido el siguiente error: ")) << mensaje_de(r).toStdString();
    EXPECT_EQ(adicional(20, "A"), 0);
    EXPECT_EQ(adicional(20, "B"), 0);
}
