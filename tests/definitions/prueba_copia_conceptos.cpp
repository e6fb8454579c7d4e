// The copy of concepts between processes: the new codes, what the copies
// keep, the formulas that come to name the copies (whole words, the copies'
// formulas only) and the copy that writes all or nothing.
#include "apoyo_definiciones.h"
#include "definitions/copia_conceptos.h"

class CopiaConceptos : public PruebaDefiniciones {
protected:
    void preparar() override
    {
        proceso(20, "ORIGEN");
        proceso(21, "DESTINO");
        concepto(20, "PNQ_LSS", true, 1, "sLunesPeriodo");
        concepto(20, "PNQ_SSO", true, 2, "IF(TSUELDOMES>3996;pnq_lss*2;PNQ_LSS)+PNQ_TOPE");
        concepto(20, "PNQ_TOPE", false, 3, "5");
        concepto(21, "PNQ_OLD", false, 1, "PNQ_SSO*2+PNQ_LSS");
        sql("update trab_conceptos set cc_pasivo='2.1.01', base_islr=-1, recibo=-1, valor_manual=-1 "
            "where id_tipo_nomina=20 and id_concepto='PNQ_SSO'");
    }
    qint64 conceptos() { return cuenta("select count(*) from trab_conceptos"); }
};
TAZVEL_AMBOS_TIPOS(CopiaConceptos);

TEST(CodigoConPrefijo, ElPrefijoOcupaLosPrimerosCaracteres)
{
    struct Caso {
        const char* prefijo;
        const char* codigo;
        const char* nuevo;
    } casos[] = {
        {"X", "PNE_BDT", "XNE_BDT"},       {"XY", "PNE_BDT", "XYE_BDT"},
        {"ZW", "PNQ_SSO", "ZWQ_SSO"},      {"ABCDEFG", "PNE_BDT", "ABCDEFG"},  // as long as the code
        {"ABCDEFGHI", "PNE", "ABCDEFGHI"},                                     // longer
        {" Z ", "P12", " Z 12"},  // blanks count for the text, not for the length
    };
    for (const Caso& k : casos)
        EXPECT_EQ(codigo_con_prefijo(k.prefijo, k.codigo), k.nuevo) << k.prefijo << " " << k.codigo;
}

TEST_P(CopiaConceptos, CandidatosDelOrigen)
{
    auto l = candidatos_copia(c(), 20, "  ");
    EXPECT_EQ(mensaje_de(l), "Debe especificar un caracter para reemplazo");

    l = candidatos_copia(c(), 20, "ZW");
    ASSERT_TRUE(l.ok()) << mensaje_de(l).toStdString();
    ASSERT_EQ(l->size(), 3u);  // in priority order
    EXPECT_EQ((*l)[0].codigo, "PNQ_LSS");
    EXPECT_EQ((*l)[0].codigo_nuevo, "ZWQ_LSS");
    EXPECT_EQ((*l)[1].descripcion, "CONCEPTO PNQ_SSO");
    EXPECT_EQ((*l)[2].codigo_nuevo, "ZWQ_TOPE");
    const auto ninguno = candidatos_copia(c(), 99, "ZW");
    ASSERT_TRUE(ninguno.ok());
    EXPECT_TRUE(ninguno->empty());
}

TEST_P(CopiaConceptos, LasCopiasNombranLasCopias)
{
    const auto r = copiar_conceptos(c(), 20, 21, {{"PNQ_SSO", "ZWQ_SSO"}, {"PNQ_LSS", "ZWQ_LSS"}});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    // The copied codes become the new ones wherever they stand as whole
    // words, whatever their case; PNQ_TOPE was not copied.
    EXPECT_EQ(formula(21, "ZWQ_SSO"), "IF(TSUELDOMES>3996;ZWQ_LSS*2;ZWQ_LSS)+PNQ_TOPE");
    EXPECT_EQ(formula(21, "ZWQ_LSS"), "sLunesPeriodo");
    // What the target had, and the source, stay as they were.
    EXPECT_EQ(formula(21, "PNQ_OLD"), "PNQ_SSO*2+PNQ_LSS");
    EXPECT_EQ(formula(20, "PNQ_SSO"), "IF(TSUELDOMES>3996;pnq_lss*2;PNQ_LSS)+PNQ_TOPE");
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=20"), 3);

    // The copy keeps the source's own columns and priority; the accounts and
    // the later flags take the table's defaults.
    Consulta q(c(),
               "select descripcion, tipo_concepto, tipo_movimiento, prioridad, recibo, valor_manual, cc_pasivo, "
               "base_islr, id_concepto_nomina from trab_conceptos where id_tipo_nomina=21 and "
               "id_concepto='ZWQ_SSO'");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), "CONCEPTO PNQ_SSO");
    EXPECT_EQ(q.texto(1), "Deducción");
    EXPECT_EQ(q.texto(2), "Total");
    EXPECT_EQ(q.valor(3).toInt(), 2);
    EXPECT_EQ(q.valor(4).toInt(), -1);
    EXPECT_EQ(q.valor(5).toInt(), -1);
    EXPECT_TRUE(q.es_nulo(6) || q.texto(6).isEmpty());
    EXPECT_EQ(q.valor(7).toInt(), 0);
    EXPECT_GT(q.valor(8).toInt(), id_concepto(21, "PNQ_OLD"));
}

TEST_P(CopiaConceptos, SoloPalabrasEnterasYEnUnaPasada)
{
    proceso(30);
    proceso(31);
    concepto(30, "P1", false, 1, "P10+P1*P1_B");
    concepto(30, "P10", false, 2, "P1");
    concepto(31, "OTRO", false, 1, "P10*P1");
    // Copying P1 as X1 leaves P10 alone, in the copy and everywhere else.
    Resultado<void> r = copiar_conceptos(c(), 30, 31, {{"P1", "X1"}});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(formula(31, "X1"), "P10+X1*P1_B");
    EXPECT_EQ(formula(31, "OTRO"), "P10*P1");

    // Each name is rewritten once: P1 becomes P2 and P2 becomes P3, never
    // P1 becomes P3.
    proceso(32);
    concepto(30, "P2", false, 3, "P1+P2");
    r = copiar_conceptos(c(), 30, 32, {{"P1", "P2"}, {"P2", "P3"}});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(formula(32, "P2"), "P10+P2*P1_B");
    EXPECT_EQ(formula(32, "P3"), "P2+P3");
}

TEST_P(CopiaConceptos, ElOrigenComoDestino)
{
    const auto r = copiar_conceptos(c(), 20, 20, {{"PNQ_SSO", "ZWQ_SSO"}, {"PNQ_LSS", "ZWQ_LSS"}});
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=20"), 5);
    EXPECT_EQ(formula(20, "ZWQ_SSO"), "IF(TSUELDOMES>3996;ZWQ_LSS*2;ZWQ_LSS)+PNQ_TOPE");
    // The concepts it had keep their formulas.
    EXPECT_EQ(formula(20, "PNQ_SSO"), "IF(TSUELDOMES>3996;pnq_lss*2;PNQ_LSS)+PNQ_TOPE");
    // The copies keep their source priorities, even when taken.
    EXPECT_EQ(prioridad(20, "ZWQ_LSS").toInt(), 1);
}

TEST_P(CopiaConceptos, TodoONada)
{
    const qint64 antes = conceptos();
    const QString largo(21, QLatin1Char('Z'));
    struct Caso {
        const char* nombre;
        int origen;
        int destino;
        std::vector<ConceptoACopiar> copias;
    } casos[] = {
        // Two rows under one new code (a prefix as long as the codes).
        {"dos con un código", 20, 21, {{"PNQ_LSS", "PNQ_XXXX"}, {"PNQ_SSO", "PNQ_XXXX"}}},
        {"código que el destino tiene", 20, 21, {{"PNQ_LSS", "ZWQ_LSS"}, {"PNQ_SSO", "pnq_old"}}},
        {"concepto que el origen no tiene", 20, 21, {{"PNQ_LSS", "ZWQ_LSS"}, {"NOESTA", "ZWESTA"}}},
        {"proceso de destino inexistente", 20, 99, {{"PNQ_LSS", "ZWQ_LSS"}}},
        {"código más largo que su columna", 20, 21, {{"PNQ_LSS", "ZWQ_LSS"}, {"PNQ_SSO", largo}}},
        {"código en blanco", 20, 21, {{"PNQ_LSS", "  "}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto r = copiar_conceptos(c(), k.origen, k.destino, k.copias);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(mensaje_de(r).isEmpty());
        EXPECT_EQ(conceptos(), antes);
    }
    // Nothing to copy: done, nothing written.
    EXPECT_TRUE(copiar_conceptos(c(), 20, 21, {}).ok());
    EXPECT_EQ(conceptos(), antes);
}

TEST_P(CopiaConceptos, FormulaQueNoCabeConLosCodigosNuevos)
{
    const int ancho = ancho_formula();
    ASSERT_GT(ancho, 10);
    QString larga = QStringLiteral("P1");
    while (larga.size() + 3 <= ancho)
        larga += QStringLiteral("+P1");
    proceso(30);
    concepto(20, "P1", false, 9, larga);
    const qint64 antes = conceptos();
    const auto r = copiar_conceptos(c(), 20, 30, {{"P1", "PLARGO"}});
    // Longer than its column on either kind: nothing is copied.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "La fórmula de PLARGO no cabe con los códigos nuevos");
    EXPECT_EQ(conceptos(), antes);
}
