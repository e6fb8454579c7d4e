// Worker look-ups: names, salary, the worker a text names.
#include "bd/consulta.h"
#include "common/sesion.h"
#include "masters/nombre_trabajador.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "workers/consultas_workers.h"
#include "workers/nombres_trabajador.h"

// Checks the worker look-ups on both kinds of database against sample workers that preparar
// inserts into an otherwise bare schema. The tests compare the answers for full records, for
// worker 26, who lacks a department and a hire date, and for id 99, who does not exist. A missing
// worker is a normal answer (0 or an empty name), while a failed query is an error, and the tests
// keep the two apart.
class NombresTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override { ASSERT_TRUE(insertar_trabajadores_muestra(c())); }
};
TAZVEL_AMBOS_TIPOS(NombresTrabajador);

TEST_P(NombresTrabajador, SueldoPorClave)
{
    EXPECT_EQ(leido(sueldo_trabajador(c(), 25)), 1500.5_d);
    // Worker 26 exists and 99 does not, yet both give 0: the amount alone does not tell a caller
    // whether the worker is there.
    EXPECT_EQ(leido(sueldo_trabajador(c(), 26)), 0);
    EXPECT_EQ(leido(sueldo_trabajador(c(), 99)), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(NombresTrabajador, NombresDeTrabajador)
{
    // The third argument puts the nationality and the cédula before the name.
    auto t = leido(nombre_completo_trabajador(c(), 25, true));
    EXPECT_EQ(t.nombre, "V 12345678 Ana Pérez");
    EXPECT_EQ(t.id_dpto, 4);
    EXPECT_EQ(t.fecha_ingreso, QDate(2015, 6, 1));
    EXPECT_EQ(leido(nombre_completo_trabajador(c(), 25)).nombre, "Ana Pérez");

    // No department, no hire date: department 0, hire date today.
    t = leido(nombre_completo_trabajador(c(), 26));
    EXPECT_EQ(t.nombre, "Luis Pérez Gómez");
    EXPECT_EQ(t.id_dpto, 0);
    EXPECT_EQ(t.fecha_ingreso, QDate::currentDate());

    // A missing worker: empty name, department 0, no hire date.
    t = leido(nombre_completo_trabajador(c(), 99));
    EXPECT_FALSE(t.existe);
    EXPECT_EQ(t.nombre, "");
    EXPECT_EQ(t.id_dpto, 0);
    EXPECT_FALSE(t.fecha_ingreso.isValid());

    // This look-up puts the surname first; its flag leaves the first name alone.
    EXPECT_EQ(leido(nombre_trabajador_id(c(), 25)), "Pérez Ana");
    EXPECT_EQ(leido(nombre_trabajador_id(c(), 25, true)), "Ana");
    EXPECT_EQ(leido(nombre_trabajador_id(c(), 99)), "");
}

TEST_P(NombresTrabajador, BuscarTrabajador)
{
    const struct {
        const char* texto;
        int id;
    } casos[] = {
        {"25", 25},    {" 27 ", 27},       {"30", 0},
        {"2.5", 0},    {"Pérez Ana", 0},  // only "Pérez" is looked for: two workers share it
        {"ana", 25},   {"Rosa Pérez", 27}, {"Mor", 27},
        {"Gómez", 26}, {" Ana", 0},  // the first word is empty: every worker matches
        {"zz", 0},     {"%", 0},     // wildcards are looked for as they stand
        {"_na", 0},    {"' or ''='", 0},
    };
    for (const auto& caso : casos) {
        // -5 is a marker: the search must answer by its result and leave the session's current
        // worker as it was.
        sesion().id_trabajador_actual = -5;
        EXPECT_EQ(leido(buscar_trabajador(c(), caso.texto)), caso.id) << caso.texto;
        EXPECT_EQ(sesion().id_trabajador_actual, -5) << caso.texto;
    }
    // With one worker left the empty first word has a single match; above, " Ana" matched several
    // and gave 0.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador where id_trabajador<>26"));
    EXPECT_EQ(leido(buscar_trabajador(c(), " x")), 26);  // the only worker matches an empty word
    ASSERT_TRUE(ejecutar_sql(c(), "update trabajador set nombre='50%' where id_trabajador=26"));
    // "0%" is found inside "50%", so the percent sign matches itself.
    EXPECT_EQ(leido(buscar_trabajador(c(), "0%")), 26);
}

TEST_P(NombresTrabajador, BuscarTrabajadorPorPalabras)
{
    // Every word must be in the first names or the surnames.
    const struct {
        const char* texto;
        int id;
    } casos[] = {
        {"ana pérez", 25}, {"Pérez  Ana", 25}, {"luis pérez", 26}, {"gómez luis", 26}, {"pérez", 0},
        {"rosa pérez", 0}, {"27", 27},         {"30", 0},          {"   ", 0},         {"ana ' or ''='", 0},
    };
    // Here "rosa pérez" gives 0, though the first-word search above finds 27 by "Rosa" alone.
    for (const auto& caso : casos) {
        EXPECT_EQ(leido(buscar_trabajador_palabras(c(), caso.texto)), caso.id) << caso.texto;
    }
}

TEST_P(NombresTrabajador, NombreParaLasSalasDeAbajo)
{
    // An empty function clears any earlier registration, so the call has nothing to delegate to.
    instalar_nombre_trabajador({});
    const auto sin_instalar = nombre_trabajador(c(), 25);
    ASSERT_FALSE(sin_instalar);
    EXPECT_EQ(sin_instalar.error().mensaje(), "No está disponible la consulta de trabajadores");

    registrar_consultas_workers();
    EXPECT_EQ(leido(nombre_trabajador(c(), 25)), "Ana Pérez");
    EXPECT_EQ(leido(nombre_trabajador(c(), 99)), "");
    // Without the table the query itself fails, which must not pass for the empty name of a
    // missing worker.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trabajador"));
    EXPECT_FALSE(nombre_trabajador(c(), 25));
}
