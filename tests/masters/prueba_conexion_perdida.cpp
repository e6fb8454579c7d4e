// The server connection lost in the middle of saving a position: the clerk
// reads what he was doing and why, though the first statement to meet the
// dead connection is a read.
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

TEST_P(ConexionPerdida, GuardarUnCargoDiceQueNoSeGuardo)
{
    ASSERT_NO_FATAL_FAILURE(perder_conexion());
    const Resultado<qint64> r = guardar_cargo(c(), contexto_de(sesion()), {0, "Analista"});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(),
              "No se pudo guardar el cargo: se perdió la conexión con el servidor; cierre la "
              "empresa y vuelva a entrar");
    EXPECT_EQ(r.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_FALSE(r.error().detalle().isEmpty());
    EXPECT_EQ(fallo_sql(r.error()).mensaje(),
              "Ha sucedido el siguiente error: no se pudo guardar el cargo: se perdió la conexión con el servidor; "
              "cierre la empresa y vuelva a entrar");
}
