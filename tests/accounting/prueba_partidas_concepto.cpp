// The budget items of a concept on both kinds.
#include "accounting/partidas_concepto.h"

#include "apoyo_contabilidad.h"

class PartidasConcepto : public PruebaContabilidad {
protected:
    void preparar() override
    {
        // Inserted in reverse order of code, so the sorted list expected below cannot come from
        // the order of insertion.
        cuenta_plan("6.1.02", "Sueldos");
        cuenta_plan("6.1.01", "Bonos");
    }
    QStringList partidas(int concepto)
    {
        QStringList r;
        const auto l = partidas_concepto(c(), concepto);
        EXPECT_TRUE(l) << mensaje_de(l);
        if (l)
            for (const PartidaConcepto& p : *l)
                r << p.codigo + "=" + p.descripcion;
        return r;
    }
    // Counts what is stored, including codes that partidas does not list.
    qint64 filas(int concepto)
    {
        return valor("select count(*) from trab_conceptos_ppto where id_con=?", {concepto}).toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(PartidasConcepto);

TEST_P(PartidasConcepto, AgregarRepetirYEliminar)
{
    EXPECT_EQ(rechazo_de(guardar_partida(c(), 7, "")), "Debe seleccionar una cuenta contable");
    for (const char* codigo : {"6.1.02", "6.1.01", "X.NO.EXISTE"}) {
        const auto r = guardar_partida(c(), 7, codigo);
        EXPECT_TRUE(r) << codigo << ": " << mensaje_de(r);
    }
    // The same account under another concept is accepted: repetition is refused within a concept
    // only.
    ASSERT_TRUE(guardar_partida(c(), 8, "6.1.02"));
    // A code outside the chart is stored, not listed.
    EXPECT_EQ(partidas(7), QStringList({"6.1.01=Bonos", "6.1.02=Sueldos"}));
    EXPECT_EQ(filas(7), 3);
    // The same account twice: the database's refusal.
    const auto otra = guardar_partida(c(), 7, "6.1.02");
    EXPECT_TRUE(fallo_con_mensaje(otra));
    // The type separates a duplicate from any other failure, and the count still at 3 shows that
    // nothing was added.
    EXPECT_EQ(otra.error().tipo(), TipoFallo::Duplicado);
    EXPECT_EQ(filas(7), 3);

    ASSERT_TRUE(eliminar_partida(c(), 7, "6.1.02"));
    EXPECT_EQ(partidas(7), QStringList({"6.1.01=Bonos"}));
    // Concept 8 keeps its row for the same account, so the deletion went by concept and code
    // together.
    EXPECT_EQ(partidas(8), QStringList({"6.1.02=Sueldos"}));
}
