// The kind flags of a process and the process combo by filter.
#include <algorithm>
#include <vector>

#include "bd/consulta.h"
#include "common/listas.h"
#include "definitions/procesos.h"
#include "support/base_prueba.h"

// Starts from a database without processes, so the ids inserted by each test are the whole table
// and the combo's contents can be compared exactly.
class TiposProceso : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
};
TAZVEL_AMBOS_TIPOS(TiposProceso);

TEST_P(TiposProceso, BanderasDelProceso)
{
    // The flags are bound in the order of the column list, with -1 for on. Process 1 has two set,
    // tickets and periodica; the others have one each.
    const char* proceso =
        "insert into trab_tipo_nomina (id_tipo_nomina, descripcion, prestamo, vacacion, utilidad, "
        "prestacion, tickets, periodica) values (?,?,?,?,?,?,?,?)";
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {1, "Quincenal", 0, 0, 0, 0, -1, -1}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {2, "Vacaciones", 0, -1, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {3, "Préstamos", -1, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {4, "Utilidades", 0, 0, -1, 0, 0, 0}));
    // Process 3 is a loan, a kind none of the three functions asks about, so all give false.
    // Process 9 does not exist and must also read as false.
    const struct {
        int proceso;
        bool tickets, vacacion, utilidad;
    } casos[] = {{1, true, false, false},
                 {2, false, true, false},
                 {3, false, false, false},
                 {4, false, false, true},
                 {9, false, false, false}};
    for (const auto& caso : casos) {
        EXPECT_EQ(leido(nomina_tickets(c(), caso.proceso)), caso.tickets) << caso.proceso;
        EXPECT_EQ(leido(nomina_vacacion(c(), caso.proceso)), caso.vacacion) << caso.proceso;
        EXPECT_EQ(leido(nomina_utilidad(c(), caso.proceso)), caso.utilidad) << caso.proceso;
    }
}

TEST_P(TiposProceso, ComboDeProcesosPorFiltro)
{
    const char* proceso =
        "insert into trab_tipo_nomina (id_tipo_nomina, descripcion, prestamo, vacacion, utilidad, "
        "prestacion, periodica) values (?,?,?,?,?,?,?)";
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {1, "Quincenal", 0, 0, 0, 0, -1}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {2, "Vacaciones", 0, -1, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {3, "Préstamos", -1, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {4, "Utilidades", 0, 0, -1, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {5, "Prestaciones", 0, 0, 0, -1, 0}));
    // Filters 1 and 2 give the vacation and the loan process, and 3 gives what is neither: 1, 4
    // and 5. Filters 4, 5 and 6 follow prestacion, utilidad and periodica. An unknown filter such
    // as 42 lists everything, as 0 does.
    const struct {
        int filtro;
        std::vector<int> ids;
    } casos[] = {{0, {1, 2, 3, 4, 5}}, {1, {2}}, {2, {3}}, {3, {1, 4, 5}}, {4, {5}}, {5, {4}}, {6, {1}},
                 {42, {1, 2, 3, 4, 5}}};
    for (const auto& caso : casos) {
        ListaEnMemoria l;
        llenar_combo_procesos(c(), l, caso.filtro, true);
        ASSERT_GE(l.cantidad(), 1);
        EXPECT_EQ(l.texto(0), "(Todos)");
        EXPECT_EQ(l.indice(), 0);
        std::vector<int> ids;
        for (int i = 1; i < l.cantidad(); ++i)
            ids.push_back(l.dato(i).toInt());
        // The ids are sorted before comparing, so this test fixes which processes appear and not
        // their order in the combo.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, caso.ids) << caso.filtro;
    }
    ListaEnMemoria l;
    llenar_combo_procesos(c(), l, procesos_vacacion, false);
    ASSERT_EQ(l.cantidad(), 1);
    EXPECT_EQ(l.texto(0), "Vacaciones");
    EXPECT_EQ(l.indice(), -1);
}
