// The windows' form of the kind of the session's process.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "definitions/ui/sesion_proceso.h"
#include "support/base_prueba.h"

// Lays three process types that differ in their flags, points the shared session at one id after
// another, and checks what the session's three flag readers return for each.
class SesionProceso : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
};
TAZVEL_AMBOS_TIPOS(SesionProceso);

// The kind of the session's process.
TEST_P(SesionProceso, TipoDelProcesoDeLaSesion)
{
    const char* proceso =
        "insert into trab_tipo_nomina (id_tipo_nomina, descripcion, prestamo, vacacion, utilidad, "
        "prestacion, tickets, periodica) values (?,?,?,?,?,?,?,?)";
    // The last six values follow the column list, so this row sets tickets and periodica; -1 marks
    // a set flag, 0 a clear one.
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {1, "Quincenal", 0, 0, 0, 0, -1, -1}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {2, "Vacaciones", 0, -1, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {4, "Utilidades", 0, 0, -1, 0, 0, 0}));
    const struct {
        int proceso;
        bool tickets, vacacion, utilidad;
    } casos[] = {{1, true, false, false}, {2, false, true, false}, {4, false, false, true}, {9, false, false, false}};
    for (const auto& caso : casos) {
        // The readers take no id, so the session must hold it before they are called; 9 has no
        // inserted row and must read false three times.
        sesion().id_proceso_actual = caso.proceso;
        EXPECT_EQ(leido(nomina_tickets()), caso.tickets) << caso.proceso;
        EXPECT_EQ(leido(nomina_vacacion()), caso.vacacion) << caso.proceso;
        EXPECT_EQ(leido(nomina_utilidad()), caso.utilidad) << caso.proceso;
    }
}
