// Catalogue look-ups, the worker search and the common combo fillers.
#include <algorithm>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/catalogos.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class Catalogos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Tables laid only by the upgrade scripts.
        ASSERT_TRUE(ejecutar_sql(c(), "create table ncomp (nco_id int(10) not null, nco_usu varchar(30) not null, "
                                      "nco_ver int(1) default 1, primary key (nco_id, nco_usu))"));
        ASSERT_TRUE(ejecutar_sql(c(), "create table campus (cam_id int(10) not null, cam_des varchar(100), "
                                      "primary key (cam_id))"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos values (1,'Analista'),(2,NULL)"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_tipo_empleado values (2,'Obrero',0),(1,'Empleado',0)"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_turno (id_turno, descripcion) values (3,'Nocturno')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into dpto (dpt_id, dpt_des) values (4,'Ventas')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into notas (not_id, not_des) values (8,'Pendiente')"));
        const char* trabajador = "insert into trabajador (id_trabajador, venezolano, cedula, nombre, apellido, "
                                 "fecha_ing, dpto, sueldo, vendedor, instalador, cobrador, zurdo) "
                                 "values (?,?,?,?,?,?,?,?,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {25, "V", "12345678", "Ana", "Pérez", QDate(2015, 6, 1), 4, 1500.5}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador,
                                 {26, "E", "8123", "Luis", "Pérez Gómez", QVariant(), QVariant(), QVariant()}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {27, "V", "999", "Rosa", "Mora", QDate(2020, 1, 6), 4, 900}));
    }
};
TAZVEL_AMBOS_TIPOS(Catalogos);

TEST_P(Catalogos, DescripcionesPorClave)
{
    EXPECT_EQ(leido(descripcion_cargo(c(), 1)), "Analista");
    EXPECT_EQ(leido(descripcion_cargo(c(), 2)), "");  // a NULL description reads as empty
    EXPECT_EQ(leido(descripcion_cargo(c(), 99)), "");
    EXPECT_EQ(leido(descripcion_tipo_empleado(c(), 2)), "Obrero");
    EXPECT_EQ(leido(descripcion_turno_id(c(), 3)), "(3) Nocturno");
    EXPECT_EQ(leido(descripcion_turno_id(c(), 4)), "");
    EXPECT_EQ(leido(descripcion_turno(c(), 3)), "Nocturno");
    EXPECT_EQ(leido(descripcion_dpto(c(), 4)), "Ventas");
    EXPECT_EQ(leido(descripcion_dpto(c(), 5)), "");
    EXPECT_EQ(leido(descripcion_nota(c(), 8)), "Pendiente");
    EXPECT_EQ(leido(descripcion_nota(c(), 9)), "NO ESPECIFICADA");
    EXPECT_EQ(leido(sueldo_trabajador(c(), 25)), 1500.5_d);
    EXPECT_EQ(leido(sueldo_trabajador(c(), 26)), 0);
    EXPECT_EQ(leido(sueldo_trabajador(c(), 99)), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Catalogos, FallosAlLlamador)
{
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_turno"));
    const auto turno = descripcion_turno(c(), 3);
    ASSERT_FALSE(turno);
    EXPECT_EQ(turno.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_FALSE(turno.error().mensaje().isEmpty());
    EXPECT_FALSE(descripcion_turno_id(c(), 3));
    EXPECT_TRUE(avisos_->mostrados.empty());

    EXPECT_EQ(leido(descripcion_nota(c(), 9)), "NO ESPECIFICADA");
}

TEST_P(Catalogos, ClaveDeUsuario)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into vendedores (tipo, codigo, nombre, id_clave, activo) values "
                                  "('V','1','Supervisor','s3cr3t',-1),('V','2','Cajero','',-1),"
                                  "('V','3',NULL,'x'' or ''1''=''1',-1)"));
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "s3cr3t")), "Supervisor");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "S3CR3Tx")), "");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "' or '1'='1")), "");
    // A blank key finds no user, even one stored without a key.
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "")), "");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "  ")), "");
    EXPECT_EQ(leido(nombre_usuario_clave(c(), "x' or '1'='1")), "");  // found, but its name is NULL
}

TEST_P(Catalogos, NombresDeTrabajador)
{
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

    EXPECT_EQ(leido(nombre_trabajador_id(c(), 25)), "Pérez Ana");
    EXPECT_EQ(leido(nombre_trabajador_id(c(), 25, true)), "Ana");
    EXPECT_EQ(leido(nombre_trabajador_id(c(), 99)), "");
}

TEST_P(Catalogos, NotasDeHorasExtra)
{
    const char* nota = "insert into trab_the (id_trabajador, fecha_hora, turno, fecha_nomina, total_hora, nota) "
                       "values (?,?,?,?,1,?)";
    const QDate dia(2024, 3, 5);
    ASSERT_TRUE(ejecutar_sql(c(), nota, {25, dia, 1, dia, "Inventario"}));
    ASSERT_TRUE(ejecutar_sql(c(), nota, {25, dia, 2, dia, "   "}));
    ASSERT_TRUE(ejecutar_sql(c(), nota, {25, dia, 3, dia, "Cierre"}));
    ASSERT_TRUE(ejecutar_sql(c(), nota, {25, dia.addDays(1), 1, dia, "Otro día"}));
    ASSERT_TRUE(ejecutar_sql(c(), nota, {27, dia, 1, dia, " "}));
    EXPECT_EQ(leido(nota_hora_extra(c(), 25, dia)), " Inventario Cierre");
    EXPECT_EQ(leido(nota_hora_extra(c(), 27, dia)), "");
    EXPECT_EQ(leido(nota_hora_extra(c(), 26, dia)), "");
}

TEST_P(Catalogos, NotaCompartidaYTipoDeProceso)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into ncomp (nco_id, nco_usu) values (8,'ana')"));
    EXPECT_TRUE(nota_compartida(c(), 8, "ana"));
    EXPECT_FALSE(nota_compartida(c(), 8, "luis"));
    EXPECT_FALSE(nota_compartida(c(), 8, "x' or '1'='1"));
    EXPECT_FALSE(nota_compartida(c(), 9, "ana"));

    const char* proceso = "insert into trab_tipo_nomina (id_tipo_nomina, descripcion, prestamo, vacacion, utilidad, "
                          "prestacion, tickets, periodica) values (?,?,?,?,?,?,?,?)";
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {1, "Quincenal", 0, 0, 0, 0, -1, -1}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {2, "Vacaciones", 0, -1, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {3, "Préstamos", -1, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {4, "Utilidades", 0, 0, -1, 0, 0, 0}));
    const struct {
        int proceso;
        bool tickets, vacacion, prestamo, utilidad;
    } casos[] = {{1, true, false, false, false},
                 {2, false, true, false, false},
                 {3, false, false, true, false},
                 {4, false, false, false, true},
                 {9, false, false, false, false}};
    for (const auto& caso : casos) {
        EXPECT_EQ(leido(nomina_tickets(c(), caso.proceso)), caso.tickets) << caso.proceso;
        EXPECT_EQ(leido(nomina_vacacion(c(), caso.proceso)), caso.vacacion) << caso.proceso;
        EXPECT_EQ(leido(nomina_prestamo(c(), caso.proceso)), caso.prestamo) << caso.proceso;
        EXPECT_EQ(leido(nomina_utilidad(c(), caso.proceso)), caso.utilidad) << caso.proceso;
    }
}

TEST_P(Catalogos, BuscarTrabajador)
{
    const struct {
        const char* texto;
        int id;
    } casos[] = {
        {"25", 25},
        {" 27 ", 27},
        {"30", 0},
        {"2.5", 0},
        {"Pérez Ana", 0},  // only "Pérez" is looked for: two workers share it
        {"ana", 25},
        {"Rosa Pérez", 27},
        {"Mor", 27},
        {"Gómez", 26},
        {" Ana", 0},  // the first word is empty: every worker matches
        {"zz", 0},
        {"%", 0},     // wildcards are looked for as they stand
        {"_na", 0},
        {"' or ''='", 0},
    };
    for (const auto& caso : casos) {
        sesion().id_trabajador_actual = -5;
        EXPECT_EQ(leido(buscar_trabajador(c(), caso.texto)), caso.id) << caso.texto;
        EXPECT_EQ(sesion().id_trabajador_actual, -5) << caso.texto;
    }
    ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador where id_trabajador<>26"));
    EXPECT_EQ(leido(buscar_trabajador(c(), " x")), 26);  // the only worker matches an empty word
    ASSERT_TRUE(ejecutar_sql(c(), "update trabajador set nombre='50%' where id_trabajador=26"));
    EXPECT_EQ(leido(buscar_trabajador(c(), "0%")), 26);
}

TEST_P(Catalogos, BuscarTrabajadorPorPalabras)
{
    // Every word must be in the first names or the surnames.
    const struct {
        const char* texto;
        int id;
    } casos[] = {
        {"ana pérez", 25}, {"Pérez  Ana", 25}, {"luis pérez", 26}, {"gómez luis", 26}, {"pérez", 0},
        {"rosa pérez", 0}, {"27", 27},         {"30", 0},          {"   ", 0},         {"ana ' or ''='", 0},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(leido(buscar_trabajador_palabras(c(), caso.texto)), caso.id) << caso.texto;
    }
}

TEST_P(Catalogos, CombosComunes)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into clasificacion (cla_id, cla_des, cla_cod) values "
                                  "(1,'Caracas',4),(2,'Libertador',6),(3,'Valencia',4),(4,'Catedral',7)"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into obras (obr_id, obr_des, obr_obs) values (2,'Puente',''),(1,'Galpón','')"));
    ListaEnMemoria l;
    cargar_clasificacion_4(c(), l);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Seleccione)");
    EXPECT_EQ(l.indice(), 0);
    cargar_clasificacion_6(c(), l);
    ASSERT_EQ(l.cantidad(), 2);
    EXPECT_EQ(l.texto(1), "Libertador");
    cargar_clasificacion_7(c(), l);
    l.seleccionar(1);
    EXPECT_EQ(item_data_combo(l), 4);
    cargar_obras(c(), l);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(1), "Galpón");
    EXPECT_EQ(l.dato(2).toInt(), 2);

    cargar_tipos_empleado(c(), l);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Todos)");
    EXPECT_EQ(l.indice(), 0);
    llenar_combo_tipo_empleado(c(), l, false);
    EXPECT_EQ(l.cantidad(), 2);
    EXPECT_EQ(l.indice(), -1);
    llenar_combo_tipo_empleado(c(), l, true);
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.indice(), 0);
    EXPECT_EQ(item_data_combo(l), 0);

    ASSERT_TRUE(llenar_combo_sucursales(c(), l));
    ASSERT_EQ(l.cantidad(), 1);
    EXPECT_EQ(l.texto(0), "(Seleccione Sucursal)");
    EXPECT_EQ(l.indice(), 0);
    ASSERT_TRUE(ejecutar_sql(c(), "insert into campus values (2,'Valencia'),(1,NULL)"));
    ASSERT_TRUE(llenar_combo_sucursales(c(), l));
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(1), "");
    EXPECT_EQ(l.texto(2), "Valencia");
    EXPECT_EQ(l.dato(2).toInt(), 2);
    EXPECT_TRUE(avisos_->mostrados.empty());

    EXPECT_TRUE(l.fallos.empty());

    ASSERT_TRUE(ejecutar_sql(c(), "drop table campus"));
    EXPECT_FALSE(llenar_combo_sucursales(c(), l));
    EXPECT_TRUE(avisos_->mostrados.empty());

    // A filler's failure goes to the control, the first entry kept.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table obras"));
    cargar_obras(c(), l);
    EXPECT_EQ(l.cantidad(), 1);
    ASSERT_EQ(l.fallos.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Catalogos, ComboDeProcesosPorFiltro)
{
    const char* proceso = "insert into trab_tipo_nomina (id_tipo_nomina, descripcion, prestamo, vacacion, utilidad, "
                          "prestacion, periodica) values (?,?,?,?,?,?,?)";
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {1, "Quincenal", 0, 0, 0, 0, -1}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {2, "Vacaciones", 0, -1, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {3, "Préstamos", -1, 0, 0, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {4, "Utilidades", 0, 0, -1, 0, 0}));
    ASSERT_TRUE(ejecutar_sql(c(), proceso, {5, "Prestaciones", 0, 0, 0, -1, 0}));
    const struct {
        int filtro;
        std::vector<int> ids;
    } casos[] = {{0, {1, 2, 3, 4, 5}}, {1, {2}}, {2, {3}}, {3, {1, 4, 5}},
                 {4, {5}},             {5, {4}}, {6, {1}}, {42, {1, 2, 3, 4, 5}}};
    for (const auto& caso : casos) {
        ListaEnMemoria l;
        llenar_combo_procesos(c(), l, caso.filtro, true);
        ASSERT_GE(l.cantidad(), 1);
        EXPECT_EQ(l.texto(0), "(Todos)");
        EXPECT_EQ(l.indice(), 0);
        std::vector<int> ids;
        for (int i = 1; i < l.cantidad(); ++i)
            ids.push_back(l.dato(i).toInt());
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, caso.ids) << caso.filtro;
    }
    ListaEnMemoria l;
    llenar_combo_procesos(c(), l, procesos_vacacion, false);
    ASSERT_EQ(l.cantidad(), 1);
    EXPECT_EQ(l.texto(0), "Vacaciones");
    EXPECT_EQ(l.indice(), -1);
}
