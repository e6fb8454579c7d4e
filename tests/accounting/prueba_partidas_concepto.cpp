// The budget items of a concept on both kinds.
#include "accounting/partidas_concepto.h"

#include "apoyo_contabilidad.h"

class PartidasConcepto : public PruebaContabilidad {
protected:
    void preparar() override
    {
        cuenta_plan("6.1.02", "Sueldos");
        cuenta_plan("6.1.01", "Bonos");
    }
    QStringList partidas(int concepto)
    {
        QStringList r;
        const auto l = partidas_concepto(concepto);
        EXPECT_TRUE(l) << ultimo_error().toStdString();
        if (l)
            for (const PartidaConcepto& p : *l)
                r << p.codigo + "=" + p.descripcion;
        return r;
    }
    qint64 filas(int concepto)
    {
        return valor("select count(*) from trab_conceptos_ppto where id_con=?", {concepto}).toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(PartidasConcepto);

TEST_P(PartidasConcepto, AgregarRepetirYEliminar)
{
    EXPECT_EQ(guardar_partida(7, "").rechazo, "Debe seleccionar una cuenta contable");
    for (const char* codigo : {"6.1.02", "6.1.01", "X.NO.EXISTE"}) {
        const ResultadoContable r = guardar_partida(7, codigo);
        EXPECT_TRUE(r.hecho) << codigo << ": " << r.error.toStdString();
    }
    ASSERT_TRUE(guardar_partida(8, "6.1.02").hecho);
    // A code outside the chart is stored, not listed.
    EXPECT_EQ(partidas(7), QStringList({"6.1.01=Bonos", "6.1.02=Sueldos"}));
    EXPECT_EQ(filas(7), 3);
    // The same account twice: the database's refusal.
    const ResultadoContable otra = guardar_partida(7, "6.1.02");
    EXPECT_FALSE(otra.hecho);
    EXPECT_FALSE(otra.error.isEmpty());
    EXPECT_EQ(filas(7), 3);

    ASSERT_TRUE(eliminar_partida(7, "6.1.02").hecho);
    EXPECT_EQ(partidas(7), QStringList({"6.1.01=Bonos"}));
    EXPECT_EQ(partidas(8), QStringList({"6.1.02=Sueldos"}));
}
