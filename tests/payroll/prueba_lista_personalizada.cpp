// The custom worker lists: each list rewritten one worker type at a time,
// as a snapshot of the workers' records, inside one transaction.
#include <gtest/gtest.h>

#include <algorithm>

#include "bd/consulta.h"
#include "engine/apoyo_motor.h"
#include "payroll/lista_personalizada.h"

namespace {

class ListaPersonalizadaPrueba : public PruebaMotor {
protected:
    void preparar() override
    {
        // Type 1: workers 1, 2, 3 active, 5 on vacation, 6 retired; type 2:
        // worker 4.
        for (int id : {1, 2, 3, 5, 6})
            trabajador(id, 1);
        trabajador(4, 2);
        sql(QStringLiteral("update trabajador set cond_laboral='Vacaciones' where id_trabajador=5"));
        sql(QStringLiteral("update trabajador set cond_laboral='Retirado' where id_trabajador=6"));
        sql(QStringLiteral("update trabajador set sueldo=1234.5 where id_trabajador=3"));
        ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, 1, {1, 2}));
        ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, 2, {4}));
        ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Vacaciones, 1, {5}));
    }

    // The workers of the list, by id ("vacacion/prestamo" flags beside).
    QStringList filas_lista()
    {
        Consulta q(c(), QStringLiteral("select id_trabajador,vacacion,prestamo from trab_personalizado "
                                       "order by id_trabajador"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1:%2/%3").arg(q.entero(0)).arg(q.entero(1) != 0).arg(q.entero(2) != 0);
        return r;
    }

    static QStringList vista(const std::vector<TrabajadorLista>& l)
    {
        QStringList r;
        for (const TrabajadorLista& t : l)
            r << t.texto + (t.en_lista ? QStringLiteral(" [x]") : QString());
        return r;
    }
};

TEST_P(ListaPersonalizadaPrueba, ReescribeLaListaDelTipoConLaFichaDelTrabajador)
{
    const auto r = guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, 1, {2, 3, 99});
    ASSERT_TRUE(r) << mensaje_de(r);
    // Worker 1 unticked leaves, 3 comes in, 99 is on no file; the other
    // type and the vacation list stay.
    EXPECT_EQ(filas_lista(), (QStringList{"2:0/0", "3:0/0", "4:0/0", "5:1/0"}));
    Consulta q(c(), QStringLiteral("select cedula,nombre,apellido,cond_laboral,tipotrabajador,sueldo,fecha_ing "
                                   "from trab_personalizado where id_trabajador=3"));
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), QStringLiteral("3000"));
    EXPECT_EQ(q.texto(1) + q.texto(2), QStringLiteral("Nombre3Apellido3"));
    EXPECT_EQ(q.texto(3), QStringLiteral("Activo"));
    EXPECT_EQ(q.entero(4), 1);
    EXPECT_EQ(q.decimal(5, 5)->texto_sql(2), QStringLiteral("1234.50"));
    EXPECT_EQ(q.fecha(6), QDate(2020, 1, 6));

    // The loans list: its flag on its own new row alone.
    ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Prestamos, 1, {1}));
    EXPECT_EQ(filas_lista(), (QStringList{"1:0/1", "2:0/0", "3:0/0", "4:0/0", "5:1/0"}));

    // Every item cleared empties the list of the type, the other lists
    // stay; no type changes nothing.
    ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, 1, {}));
    ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, -1, {3}));
    EXPECT_EQ(filas_lista(), (QStringList{"1:0/1", "4:0/0", "5:1/0"}));
}

TEST_P(ListaPersonalizadaPrueba, ConflictoDeClaveDeshaceTodo)
{
    // Worker 5 already stands in the vacation list: the table's key refuses
    // him a second row, and the delete of the type's list is undone too.
    const auto r = guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, 1, {3, 5});
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("sucedio el siguiente error "))) << mensaje_de(r);
    EXPECT_EQ(filas_lista(), (QStringList{"1:0/0", "2:0/0", "4:0/0", "5:1/0"}));
}

TEST_P(ListaPersonalizadaPrueba, ListaLosTrabajadoresDelTipoMarcandoLosDeLaLista)
{
    const auto con = trabajadores_lista(c(), ListaPersonalizada::Nomina, 1, true);
    ASSERT_TRUE(con);
    EXPECT_EQ(vista(*con), (QStringList{"Nombre1 Apellido1 (1000) [x]", "Nombre2 Apellido2 (2000) [x]",
                                        "Nombre3 Apellido3 (3000)", "Nombre5 Apellido5 (5000)"}));
    // Without those on vacation; the vacation list marks its own.
    const auto sin = trabajadores_lista(c(), ListaPersonalizada::Nomina, 1, false);
    ASSERT_TRUE(sin);
    EXPECT_EQ(sin->size(), 3u);
    const auto vacaciones = trabajadores_lista(c(), ListaPersonalizada::Vacaciones, 1, true);
    ASSERT_TRUE(vacaciones);
    EXPECT_EQ(vista(*vacaciones).filter(QStringLiteral("[x]")), (QStringList{"Nombre5 Apellido5 (5000) [x]"}));
    // A worker without name or card is listed all the same; no type lists
    // no one.
    sql(QStringLiteral("update trabajador set nombre=null,cedula=null where id_trabajador=3"));
    const auto nulos = trabajadores_lista(c(), ListaPersonalizada::Nomina, 1, false);
    ASSERT_TRUE(nulos);
    EXPECT_EQ(vista(*nulos).value(0), QStringLiteral(" Apellido3 ()"));
    EXPECT_TRUE(trabajadores_lista(c(), ListaPersonalizada::Nomina, -1, true)->empty());
}

}  // namespace

TAZVEL_AMBOS_TIPOS(ListaPersonalizadaPrueba);
