// The custom worker lists: one row per worker, a flag per list; each list
// rewritten one worker type at a time, as a snapshot of the workers'
// records, inside one transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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

    // The rows, by id ("vacacion/prestamo/personalizada" flags beside).
    QStringList filas_lista()
    {
        Consulta q(c(), QStringLiteral("select id_trabajador,vacacion,prestamo,personalizada from "
                                       "trab_personalizado order by id_trabajador"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1:%2/%3/%4")
                     .arg(q.entero(0))
                     .arg(q.entero(1) != 0)
                     .arg(q.entero(2) != 0)
                     .arg(q.entero(3) != 0);
        return r;
    }

    // Who stands in each list as its readers read it: "N 1 2 V 5 P".
    QString listas()
    {
        QString r;
        for (const auto& [letra, lista] : {std::pair{"N", ListaPersonalizada::Nomina},
                                           {"V", ListaPersonalizada::Vacaciones},
                                           {"P", ListaPersonalizada::Prestamos}}) {
            Consulta q(c(), QStringLiteral("select id_trabajador from trab_personalizado where ") +
                                condicion_lista(lista) + QStringLiteral(" order by id_trabajador"));
            EXPECT_TRUE(q.ejecutar());
            r += (r.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1String(letra);
            while (q.siguiente())
                r += QLatin1Char(' ') + q.texto(0);
        }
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
    EXPECT_EQ(filas_lista(), (QStringList{"2:0/0/1", "3:0/0/1", "4:0/0/1", "5:1/0/0"}));
    Consulta q(c(), QStringLiteral("select cedula,nombre,apellido,cond_laboral,tipotrabajador,sueldo,fecha_ing "
                                   "from trab_personalizado where id_trabajador=3"));
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), QStringLiteral("3000"));
    EXPECT_EQ(q.texto(1) + q.texto(2), QStringLiteral("Nombre3Apellido3"));
    EXPECT_EQ(q.texto(3), QStringLiteral("Activo"));
    EXPECT_EQ(q.entero(4), 1);
    EXPECT_EQ(q.decimal(5, 5)->texto_sql(2), QStringLiteral("1234.50"));
    EXPECT_EQ(q.fecha(6), QDate(2020, 1, 6));

    // The loans list: worker 1 on his own new row, worker 3 on the row he
    // has in the payroll list.
    ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Prestamos, 1, {1, 3}));
    EXPECT_EQ(filas_lista(), (QStringList{"1:0/1/0", "2:0/0/1", "3:0/1/1", "4:0/0/1", "5:1/0/0"}));

    // Every item cleared empties the list of the type, the other lists
    // stay; no type changes nothing.
    ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, 1, {}));
    ASSERT_TRUE(guardar_lista_personalizada(c(), ListaPersonalizada::Nomina, -1, {3}));
    EXPECT_EQ(filas_lista(), (QStringList{"1:0/1/0", "3:0/1/0", "4:0/0/1", "5:1/0/0"}));
}

// A worker stands in any of the three lists at once on his one row: each
// list is a flag, put in and taken out alone; the row goes when no list is
// left, and a row of no flag at all (as rows were written before the
// payroll list had its own) is the payroll list's.
TEST_P(ListaPersonalizadaPrueba, CadaListaEsUnaMarcaDeLaFilaDelTrabajador)
{
    sql(
        QStringLiteral("insert into trab_personalizado (id_trabajador,vendedor,cobrador,instalador,vacacion,prestamo) "
                       "values (3,0,0,0,0,0)"));
    sql(QStringLiteral("update trab_personalizado set vac_dias=4 where id_trabajador=5"));
    sql(QStringLiteral("update trabajador set sueldo=900 where id_trabajador=5"));
    EXPECT_EQ(listas(), "N 1 2 3 4 V 5 P");
    using L = ListaPersonalizada;
    struct Paso {
        const char* que;
        bool poner;
        L lista;
        std::vector<int> ids;
        int respuesta;
        const char* listas;
    } pasos[] = {
        {"el de vacaciones a préstamos", true, L::Prestamos, {5, 99}, 1, "N 1 2 3 4 V 5 P 5"},
        {"el de la nómina a vacaciones", true, L::Vacaciones, {1, 3}, 2, "N 1 2 3 4 V 1 3 5 P 5"},
        {"el de vacaciones y préstamos a la nómina", true, L::Nomina, {5}, 1, "N 1 2 3 4 5 V 1 3 5 P 5"},
        {"fuera de vacaciones", false, L::Vacaciones, {1, 3, 5}, 3, "N 1 2 3 4 5 V P 5"},
        {"fuera de la nómina", false, L::Nomina, {3, 5}, 2, "N 1 2 4 V P 5"},
        {"fuera de préstamos", false, L::Prestamos, {5}, 1, "N 1 2 4 V P"},
        {"ya fuera", false, L::Prestamos, {5}, 0, "N 1 2 4 V P"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        const auto r = p.poner ? poner_en_lista(c(), p.lista, p.ids) : quitar_de_lista(c(), p.lista, p.ids);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(*r, p.respuesta);
        EXPECT_EQ(listas(), p.listas);
        if (p.lista == L::Prestamos && p.poner) {
            // His row holds his record as it is now, the vacation days kept.
            EXPECT_EQ(filas_lista().filter(QStringLiteral("5:")), QStringList{"5:1/1/0"});
            Consulta q(c(), QStringLiteral("select sueldo,cond_laboral,vac_dias from trab_personalizado "
                                           "where id_trabajador=5"));
            ASSERT_TRUE(q.ejecutar() && q.siguiente());
            EXPECT_EQ(q.decimal(0, 2)->texto_sql(2), QStringLiteral("900.00"));
            EXPECT_EQ(q.texto(1), QStringLiteral("Vacaciones"));
            EXPECT_EQ(q.entero(2), 4);
        }
    }
    EXPECT_EQ(filas_lista(), (QStringList{"1:0/0/1", "2:0/0/1", "4:0/0/1"}));
    const auto vaciada = vaciar_lista(c(), L::Nomina);
    ASSERT_TRUE(vaciada);
    EXPECT_EQ(*vaciada, 3);
    EXPECT_TRUE(filas_lista().isEmpty());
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
