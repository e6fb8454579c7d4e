// The windows' forms of the worker look-ups: the shared connection and the
// copies they leave in the session for the window.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "workers/ui/sesion_trabajador.h"

class SesionTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override { ASSERT_TRUE(insertar_trabajadores_muestra(c())); }
};
TAZVEL_AMBOS_TIPOS(SesionTrabajador);

// The name look-up on the shared connection: with or without his id card,
// empty for a missing worker.
TEST_P(SesionTrabajador, NombreDeTrabajador)
{
    EXPECT_EQ(leido(nombre_completo_trabajador(25, true)), "V 12345678 Ana Pérez");
    EXPECT_EQ(leido(nombre_completo_trabajador(25)), "Ana Pérez");
    EXPECT_EQ(leido(nombre_completo_trabajador(26)), "Luis Pérez Gómez");
    EXPECT_EQ(leido(nombre_completo_trabajador(99)), "");
}

// The worker searches leave the worker found in the session (0: none or
// more than one).
TEST_P(SesionTrabajador, BusquedasDejanElTrabajadorEnLaSesion)
{
    const struct {
        const char* texto;
        bool palabras;
        int id;
    } casos[] = {
        {"25", false, 25}, {"ana", false, 25}, {"pérez", false, 0}, {"luis pérez", true, 26}, {"pérez", true, 0},
    };
    for (const auto& caso : casos) {
        sesion().id_trabajador_actual = -5;
        const auto r = caso.palabras ? buscar_trabajador_palabras(caso.texto) : buscar_trabajador(caso.texto);
        EXPECT_EQ(leido(r), caso.id) << caso.texto;
        EXPECT_EQ(sesion().id_trabajador_actual, caso.id) << caso.texto;
    }
}
