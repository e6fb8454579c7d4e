// The worker list on both kinds: the liquidated workers and those without
// condition left out unless asked, each order key, each filter, the typed
// text with an apostrophe, and what each row shows.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

#include "bd/consulta.h"
#include "common/listas.h"
#include "support/base_prueba.h"
#include "workers/lista_trabajadores.h"

namespace {

// One worker as preparar inserts it, the raw material for the expected id lists of the tests
// below. Surnames, names, cards and departments are arranged so that each order key gives a
// different sequence, and a list sorted by the wrong column cannot pass. Columns that may be null
// are QVariant, where an empty one is stored as null; the others are plain text or numbers.
// Changing a row means working out again the lists in which it appears.
struct TrabajadorDeLista {
    int id;
    const char* cedula;
    const char* nombre;
    const char* apellido;
    QVariant condicion;  // null: none
    int tipo;
    QVariant sucursal;
    QVariant dpto;
    QVariant cargo;
    const char* sexo;
};

// Departments (seeded): 1 COMPRAS, 2 VENTAS, 4 CONTABILIDAD, 6 INFORMATICA;
// positions (seeded): 1 Contador, 2 Vendedor. Branches 41 and 42.
const TrabajadorDeLista trabajadores_lista[] = {
    {1, "V-300", "Hilda", "Zambrano", "Activo", 1, 41, 2, 2, "Femenino"},
    {2, "V-700", "Bruno", "Alvarez", "Vacaciones", 2, 42, 1, 1, "Masculino"},
    {3, "V-100", "Carla", "O'Brien", "Reposo", 1, 41, 6, QVariant(), "Femenino"},
    {4, "V-500", "Ana", "Mendez", "Liquidado", 1, 41, 4, 1, "Femenino"},
    {5, "V-200", "Elena", "Perez", QVariant(), 2, QVariant(), QVariant(), QVariant(), ""},
    {6, "V-600", "Gabriel", "Rojas_Soto", "Activo", 1, 42, 2, 2, "Masculino"},
    {7, "V-400", "Diego", "Sosa", "Activo", 2, QVariant(), 1, 1, "Masculino"},
};

// Reduces a listing to its ids, in order. A failed query gives an empty list, and since none of
// the expected lists is empty, the comparison fails instead of passing unnoticed.
std::vector<int> ids_lista(const Resultado<std::vector<FilaTrabajador>>& filas)
{
    std::vector<int> r;
    if (filas)
        for (const FilaTrabajador& f : *filas)
            r.push_back(f.id);
    return r;
}

}  // namespace

class ListaTrabajadores : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }

    void preparar() override
    {
        // The two branches that the workers refer to through cla_id, added by the test itself,
        // unlike the departments and positions.
        for (int id : {41, 42})
            ASSERT_TRUE(ejecutar_sql(c(), "insert into clasificacion (cla_id, cla_des, cla_cod) values (?, ?, 4)",
                                     {id, QStringLiteral("Sucursal %1").arg(id)}));
        for (const TrabajadorDeLista& t : trabajadores_lista) {
            Consulta q(c(),
                       "insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                       "tipotrabajador, cla_id, dpto, tipocargo, sexo, email, fecha_ing, vendedor, instalador, "
                       "cobrador, zurdo) values (?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0)");
            // The email and the entry date are derived from the id: worker 3 entered on
            // 2020-01-03. An id above 31 would give an invalid date.
            ASSERT_TRUE(q.ejecutar({t.id, t.cedula, t.nombre, t.apellido, t.condicion, t.tipo, t.sucursal, t.dpto,
                                    t.cargo, t.sexo, QStringLiteral("t%1@correo.com").arg(t.id), QDate(2020, 1, t.id)}))
                << q.error().toStdString();
        }
    }

    // A filter that leaves nobody out. As the tests show, including the liquidated also brings in
    // workers without a condition, such as 5. Surname order is used unless another is asked for.
    static FiltroListaTrabajadores todos(OrdenListaTrabajadores orden = OrdenListaTrabajadores::Apellido)
    {
        FiltroListaTrabajadores f;
        f.incluir_liquidados = true;
        f.orden = orden;
        return f;
    }
};
TAZVEL_AMBOS_TIPOS(ListaTrabajadores);

TEST_P(ListaTrabajadores, LiquidadosYSinCondicionSoloSiSePiden)
{
    // The default filter drops 4 (liquidated) and 5 (no condition), and sorts by surname: Alvarez,
    // O'Brien, Rojas_Soto, Sosa, Zambrano.
    EXPECT_EQ(ids_lista(listar_trabajadores(c(), {})), (std::vector<int>{2, 3, 6, 7, 1}));
    EXPECT_EQ(ids_lista(listar_trabajadores(c(), todos())), (std::vector<int>{2, 4, 3, 5, 6, 7, 1}));
}

TEST_P(ListaTrabajadores, CadaOrden)
{
    // The department case tells description from id: CONTABILIDAD (4) and INFORMATICA (6) come
    // before VENTAS (2), so worker 4 precedes worker 1. Worker 5 has no department and still
    // appears, at the front.
    const struct {
        OrdenListaTrabajadores orden;
        std::vector<int> ids;
    } casos[] = {
        {OrdenListaTrabajadores::Apellido, {2, 4, 3, 5, 6, 7, 1}},
        {OrdenListaTrabajadores::Nombre, {4, 2, 3, 7, 5, 6, 1}},
        {OrdenListaTrabajadores::Codigo, {1, 2, 3, 4, 5, 6, 7}},
        {OrdenListaTrabajadores::Cedula, {3, 5, 1, 7, 4, 6, 2}},
        // By the department's description, not its id; none first; ties by code.
        {OrdenListaTrabajadores::Departamento, {5, 2, 7, 4, 3, 1, 6}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(ids_lista(listar_trabajadores(c(), todos(k.orden))), k.ids) << static_cast<int>(k.orden);

    // No key chosen: every worker, in whatever order the database gives.
    std::vector<int> sin_orden = ids_lista(listar_trabajadores(c(), todos(OrdenListaTrabajadores::Ninguno)));
    // Sorted here because without a key the sequence is not fixed; only the set of workers can be
    // compared.
    std::sort(sin_orden.begin(), sin_orden.end());
    EXPECT_EQ(sin_orden, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // The texts offered to the user have no entry for Ninguno.
    EXPECT_EQ(ordenes_trabajadores(), (QStringList{"Apellido", "Nombre", "Código", "Cédula", "Departamento"}));
}

TEST_P(ListaTrabajadores, Filtros)
{
    // Starts from the filter that admits everybody and applies one change, so each case shows the
    // effect of that change alone. The function passed in must take the filter by reference; by
    // value it would alter a copy and the case would run unfiltered.
    const auto con = [](auto cambio) {
        FiltroListaTrabajadores f = todos();
        cambio(f);
        return f;
    };
    const struct {
        const char* caso;
        FiltroListaTrabajadores filtro;
        std::vector<int> ids;
    } casos[] = {
        {"tipo", con([](FiltroListaTrabajadores& f) { f.tipo_trabajador = 2; }), {2, 5, 7}},
        {"sucursal", con([](FiltroListaTrabajadores& f) { f.sucursal = 41; }), {4, 3, 1}},
        {"departamento", con([](FiltroListaTrabajadores& f) { f.dpto = 2; }), {6, 1}},
        {"todos a la vez",
         con([](FiltroListaTrabajadores& f) {
             // The conditions add up: type 1 alone admits 1, 3, 4 and 6, branch 42 leaves only 6
             // of them, and department 2 keeps it.
             f.tipo_trabajador = 1;
             f.sucursal = 42;
             f.dpto = 2;
         }),
         {6}},
        // One letter anywhere in the card, name or surname.
        {"una letra", con([](FiltroListaTrabajadores& f) { f.texto = QStringLiteral("z"); }), {2, 4, 5, 1}},
        {"cédula", con([](FiltroListaTrabajadores& f) { f.texto = QStringLiteral("V-1"); }), {3}},
        {"nombre", con([](FiltroListaTrabajadores& f) { f.texto = QStringLiteral("abri"); }), {6}},
        {"apóstrofo", con([](FiltroListaTrabajadores& f) { f.texto = QStringLiteral("o'b"); }), {3}},
        {"sin liquidados",
         con([](FiltroListaTrabajadores& f) {
             // The same letter as in "una letra", now without 4 and 5: the text search must not
             // bring back workers that the condition leaves out.
             f.incluir_liquidados = false;
             f.texto = QStringLiteral("z");
         }),
         {2, 1}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(ids_lista(listar_trabajadores(c(), k.filtro)), k.ids) << k.caso;
}

TEST_P(ListaTrabajadores, LoQueMuestraCadaFila)
{
    // Sorted by code so that the position is the id minus one: at(2) is worker 3 and at(4) is
    // worker 5.
    const auto filas = listar_trabajadores(c(), todos(OrdenListaTrabajadores::Codigo));
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 7u);
    const FilaTrabajador& hilda = filas->at(0);
    EXPECT_EQ(hilda.cedula, "V-300");
    EXPECT_EQ(hilda.apellido, "Zambrano");
    EXPECT_EQ(hilda.nombre, "Hilda");
    EXPECT_EQ(hilda.fecha_ingreso, QDate(2020, 1, 1));
    EXPECT_EQ(hilda.condicion, "Activo");
    EXPECT_EQ(hilda.departamento, "VENTAS");
    EXPECT_EQ(hilda.cargo, "Vendedor");
    EXPECT_EQ(hilda.sexo, "Femenino");
    EXPECT_EQ(hilda.email, "t1@correo.com");
    // Without position, without department and condition: empty texts.
    EXPECT_EQ(filas->at(2).cargo, "");
    // Worker 3 lacks only the position. The row must still appear, and with its department, so a
    // missing position may not remove or blank the rest.
    EXPECT_EQ(filas->at(2).departamento, "INFORMATICA");
    // Worker 5 has nulls for department, position and condition, which must come out as empty
    // texts.
    const FilaTrabajador& elena = filas->at(4);
    EXPECT_EQ(elena.departamento, "");
    EXPECT_EQ(elena.cargo, "");
    EXPECT_EQ(elena.condicion, "");
    EXPECT_EQ(elena.sexo, "");
}

TEST_P(ListaTrabajadores, DepartamentosDelFiltro)
{
    ListaEnMemoria l;
    cargar_departamentos_filtro(c(), l);
    // Checked with ASSERT because the lines below read entries by position. It is a minimum, so
    // more departments do not break the test.
    ASSERT_GE(l.cantidad(), 9);
    EXPECT_EQ(l.texto(0), "(Todos)");
    EXPECT_EQ(l.dato(0).toInt(), 0);
    EXPECT_EQ(l.indice(), 0);
    EXPECT_EQ(l.texto(1), "COMPRAS");
    EXPECT_EQ(l.dato(1).toInt(), 1);
    EXPECT_TRUE(l.textos().contains("VENTAS"));
}
