// A worker's additional vacation and profit-sharing figures: what each mode
// writes and leaves alone, the refusal of the enjoyed days, the other boxes
// empty read as 0 and refused naming them when they hold no number, the
// observation refused when its column cannot hold it, the profit-sharing
// load, and a failed second update that leaves nothing written.
#include <gtest/gtest.h>

#include "annual/apoyo_datos_adicionales.h"
#include "annual/datos_adicionales.h"
#include "support/rechazo.h"

// Named: the room's tests are built together.
namespace prueba_datos_adicionales {

class DatosAdicionalesTrabajador : public PruebaDatosAdicionales {
protected:
    static DatosAdicionales vacaciones(const char* dias, const char* pendientes, const char* sueldo)
    {
        DatosAdicionales d;
        d.id_trabajador = 7;
        d.dias_disfrutados = QString::fromUtf8(dias);
        d.observacion = QStringLiteral("Dijo: 'vuelvo'");
        d.dias_pendientes = QString::fromUtf8(pendientes);
        d.sueldo_vacacion = QString::fromUtf8(sueldo);
        d.dias_descontar = QStringLiteral("4");
        d.sueldo_utilidad = QStringLiteral("800");
        d.solo_cobrado = true;
        return d;
    }
};
TAZVEL_AMBOS_TIPOS(DatosAdicionalesTrabajador);

TEST_P(DatosAdicionalesTrabajador, VacacionesEnLaListaYEnElTrabajador)
{
    empleado_lista(7);
    empleado_lista(8);
    const auto r = guardar_datos_adicionales(c(), vacaciones("3", "2", "1450,50"));
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(de_lista("vac_dias").toInt(), 3);
    EXPECT_EQ(de_lista("vac_obser").toString(), "Dijo: 'vuelvo'");
    EXPECT_EQ(decimal_de_trabajador("dias_pendientes"), 2_d);
    EXPECT_EQ(decimal_de_trabajador("sueldov"), 1450.5_d);
    // The profit-sharing boxes are not read; the worker's observation and
    // the other worker stay as they were.
    EXPECT_EQ(decimal_de_trabajador("dias_dctou"), 0_d);
    EXPECT_EQ(decimal_de_trabajador("sueldou"), 0_d);
    EXPECT_EQ(de_trabajador("sdomesu").toInt(), 0);
    EXPECT_EQ(de_trabajador("observacion").toString(), "previa");
    EXPECT_EQ(de_lista("vac_dias", 8).toInt(), 0);
    EXPECT_EQ(decimal_de_trabajador("sueldov", 8), 0_d);

    // A worker out of the run list (his row is of a loan list): his row
    // stays, his figures are still saved.
    empleado_lista(9, Lista::Prestamos);
    DatosAdicionales d = vacaciones("1", "1", "10");
    d.id_trabajador = 9;
    ASSERT_TRUE(guardar_datos_adicionales(c(), d));
    EXPECT_EQ(de_lista("vac_dias", 9).toInt(), 9);
    EXPECT_EQ(de_lista("vac_obser", 9).toString(), "prestamo");
    EXPECT_EQ(decimal_de_trabajador("sueldov", 9), 10_d);
}

TEST_P(DatosAdicionalesTrabajador, DiasYNumerosEscritos)
{
    empleado_lista(7);
    sql("update trabajador set dias_pendientes=5, sueldov=100 where id_trabajador=7");
    // Enjoyed days that are no number: refused, nothing written.
    for (const char* dias : {"abc", "", "3 días"}) {
        EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), vacaciones(dias, "2", "1"))),
                  "Debe especificar una cantidad de dias")
            << dias;
        DatosAdicionales u = vacaciones(dias, "2", "1");
        u.utilidades = true;
        EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), u)), "Debe especificar una cantidad de dias") << dias;
    }
    EXPECT_EQ(de_lista("vac_dias").toInt(), 0);
    EXPECT_EQ(decimal_de_trabajador("dias_pendientes"), 5_d);
    EXPECT_EQ(decimal_de_trabajador("sueldov"), 100_d);
    EXPECT_EQ(decimal_de_trabajador("dias_dctou"), 0_d);

    // The other boxes: empty is 0, no number refuses the save naming the
    // box and writes nothing.
    DatosAdicionales x = vacaciones("3", "x", "1");
    x.campo_pendientes = QStringLiteral("Días Cancelados");
    EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), x)), "El campo Días Cancelados «x» no es un número válido");
    EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), vacaciones("3", "2", "12abc"))),
              "El campo Sueldo Ajustado «12abc» no es un número válido");
    DatosAdicionales u = vacaciones("3", "2", "1");
    u.utilidades = true;
    u.dias_descontar = QStringLiteral("4 días");
    EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), u)),
              "El campo Días a Descontar «4 días» no es un número válido");
    EXPECT_EQ(de_lista("vac_dias").toInt(), 0);
    EXPECT_EQ(decimal_de_trabajador("dias_pendientes"), 5_d);
    EXPECT_EQ(decimal_de_trabajador("dias_dctou"), 0_d);

    // The enjoyed days go to a whole number, a half to the even one.
    const struct {
        const char* dias;
        const char* pendientes;
        const char* sueldo;
        int vac_dias;
        Decimal dias_pendientes;
        Decimal sueldov;
    } casos[] = {
        {"2,5", "", "", 2, 0_d, 0_d},
        {"3.5", "1,25", "1.234,5", 4, 1.25_d, 1234.5_d},
        {"-1", "-2", " ", -1, -2_d, 0_d},
    };
    for (const auto& k : casos) {
        const auto r = guardar_datos_adicionales(c(), vacaciones(k.dias, k.pendientes, k.sueldo));
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(de_lista("vac_dias").toInt(), k.vac_dias) << k.dias;
        EXPECT_EQ(decimal_de_trabajador("dias_pendientes"), k.dias_pendientes) << k.pendientes;
        EXPECT_EQ(decimal_de_trabajador("sueldov"), k.sueldov) << k.sueldo;
    }
}

TEST_P(DatosAdicionalesTrabajador, UtilidadesEnElTrabajadorSinTocarLaLista)
{
    empleado_lista(7);
    sql("update trab_personalizado set vac_dias=6, vac_obser='antes' where id_trabajador=7 and vacacion<>0");
    sql("update trabajador set observacion=NULL where id_trabajador=7");
    auto cargados = cargar_datos_utilidad(c(), 7);
    ASSERT_TRUE(cargados) << mensaje_de(cargados);
    ASSERT_TRUE(cargados->has_value());
    EXPECT_EQ((*cargados)->nombre, "Nombre7 Apellido7");
    EXPECT_TRUE((*cargados)->observacion.isEmpty());
    EXPECT_FALSE((*cargados)->sdomesu);

    DatosAdicionales d = vacaciones("0", "7", "7");
    d.utilidades = true;
    d.dias_descontar = QStringLiteral("2,5");
    d.sueldo_utilidad = QStringLiteral("1.500,75");
    d.solo_cobrado = true;
    d.en_reposo = false;
    d.observacion = QStringLiteral("Reposo de 'marzo'");
    const auto r = guardar_datos_adicionales(c(), d);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(decimal_de_trabajador("dias_dctou"), 2.5_d);
    EXPECT_EQ(decimal_de_trabajador("sueldou"), 1500.75_d);
    EXPECT_EQ(de_trabajador("sdomesu").toInt(), -1);
    EXPECT_EQ(de_trabajador("sdomrep").toInt(), 0);
    EXPECT_EQ(de_trabajador("observacion").toString(), "Reposo de 'marzo'");
    EXPECT_EQ(de_lista("vac_dias").toInt(), 6);
    EXPECT_EQ(de_lista("vac_obser").toString(), "antes");
    EXPECT_EQ(decimal_de_trabajador("sueldov"), 0_d);
    EXPECT_EQ(decimal_de_trabajador("dias_pendientes"), 0_d);

    // What was saved loads back; the other flag, and an empty box saved as 0.
    d.solo_cobrado = false;
    d.en_reposo = true;
    d.sueldo_utilidad = QString();
    d.observacion.clear();
    ASSERT_TRUE(guardar_datos_adicionales(c(), d));
    cargados = cargar_datos_utilidad(c(), 7);
    ASSERT_TRUE(cargados && cargados->has_value());
    EXPECT_EQ((*cargados)->dias_dctou, 2.5_d);
    EXPECT_EQ((*cargados)->sueldou, 0_d);
    EXPECT_FALSE((*cargados)->sdomesu);
    EXPECT_TRUE((*cargados)->sdomrep);
    EXPECT_TRUE((*cargados)->observacion.isEmpty());
    EXPECT_EQ(de_trabajador("observacion").toString(), "");

    // No such worker: nothing to load.
    cargados = cargar_datos_utilidad(c(), 99);
    ASSERT_TRUE(cargados);
    EXPECT_FALSE(cargados->has_value());
}

TEST_P(DatosAdicionalesTrabajador, UnFalloDelSegundoCambioNoDejaNada)
{
    empleado_lista(7);
    sql("update trabajador set sueldov=100 where id_trabajador=7");
    ASSERT_TRUE(rechazar_cambios(c(), "update", "trabajador"));
    EXPECT_TRUE(fallo_con_mensaje(guardar_datos_adicionales(c(), vacaciones("3", "2", "1450,50"))));
    EXPECT_EQ(de_lista("vac_dias").toInt(), 0);
    EXPECT_EQ(de_lista("vac_obser").toString(), "");
    EXPECT_EQ(decimal_de_trabajador("sueldov"), 100_d);
    DatosAdicionales u = vacaciones("3", "2", "1");
    u.utilidades = true;
    EXPECT_TRUE(fallo_con_mensaje(guardar_datos_adicionales(c(), u)));
    EXPECT_EQ(de_lista("vac_dias").toInt(), 0);
    EXPECT_EQ(de_trabajador("observacion").toString(), "previa");
}

// An observation its column cannot hold is refused naming the field, never
// cut; the whole width is kept.
TEST_P(DatosAdicionalesTrabajador, ObservacionHastaElLargoDeSuColumna)
{
    empleado_lista(7);
    DatosAdicionales d = vacaciones("1", "0", "0");
    d.observacion = QString(201, QLatin1Char('x'));
    EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), d)), "El campo Observación admite 200 caracteres");
    EXPECT_EQ(de_lista("vac_obser").toString(), "");
    d.observacion.chop(1);
    ASSERT_TRUE(guardar_datos_adicionales(c(), d));
    EXPECT_EQ(de_lista("vac_obser").toString(), d.observacion);
    d.utilidades = true;
    d.observacion = QString(256, QLatin1Char('y'));
    EXPECT_EQ(rechazo_de(guardar_datos_adicionales(c(), d)), "El campo Observación admite 255 caracteres");
    EXPECT_EQ(de_trabajador("observacion").toString(), "previa");
}

}  // namespace prueba_datos_adicionales
