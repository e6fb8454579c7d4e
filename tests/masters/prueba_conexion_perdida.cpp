// The server connection lost in the middle of saving a position: the clerk
// reads what he was doing and why, in one sentence, whichever statement
// meets the dead connection first.
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "masters/cargos.h"
#include "support/base_prueba.h"

class ConexionPerdida : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
};
TAZVEL_SOLO_SERVIDOR(ConexionPerdida);

// Lost before the first read (the description's width, read once per
// connection) or, a save before having read it, before the new code and
// its insert: the same words, with the window's prefix once.
TEST_P(ConexionPerdida, GuardarUnCargoDiceLoMismoEnCualquierSentencia)
{
    const QString esperado =
        "Ha sucedido el siguiente error: no se pudo guardar el cargo: se perdió la conexión con el servidor; "
        "cierre la empresa y vuelva a entrar";
    for (const bool guardado_antes : {false, true}) {
        SCOPED_TRACE(guardado_antes);
        ASSERT_TRUE(c().abrir(base_->parametros())) << c().fallo().mensaje().toStdString();
        if (guardado_antes) {
            ASSERT_TRUE(guardar_cargo(c(), contexto_de(sesion()), {0, "Contador"}));
        }
        perder_conexion();
        const Resultado<qint64> r = guardar_cargo(c(), contexto_de(sesion()), {0, "Analista"});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), esperado);
        EXPECT_EQ(r.error().tipo(), TipoFallo::BaseDatos);
        EXPECT_FALSE(r.error().detalle().isEmpty());
        EXPECT_EQ(fallo_sql(r.error()).mensaje(), esperado);
    }
}
