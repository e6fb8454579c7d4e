// Route pay over a small set of trips, on both kinds.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/rutas.h"

class Rutas : public PruebaMotor {
protected:
    void preparar() override
    {
        columnas_de_la_suite();
        trabajador(7);
        trabajador(8);
        sql("insert into destino (des_id, des_des) values (41,'Fijo'),(42,'Variable'),(43,'Sin tarifa')");
        sql("insert into transporte (tra_id, tra_des) values (51,'Camión')");
        sql("insert into vehiculo (veh_id, veh_pla, veh_des) values (61,'AB123CD','Camión 1')");
        sql("insert into deduccion (ded_id, ded_des) values (71,'Peaje')");
        sql("insert into enctarifa (tar_id, tar_des, tar_tra, tar_por, tar_mon, tar_var) values "
            "(1,41,51,0,0,0),(2,42,51,0,0,?)",
            {c().dialecto().valor_verdadero});
    }

    // A trip of worker `emp` to `destino`, paid on `pago` (NULL when invalid).
    void viaje(int id, int emp, int destino, const char* monto, const char* porcentaje, const QDate& pago,
               int inactivo = 0, int vehiculo = 61)
    {
        sql("insert into encruta (rut_id, rut_fec, rut_emp, rut_des, rut_tra, rut_can, rut_por, rut_mon, rut_pag, "
            "rut_com, rut_nro, rut_veh, rut_ina) values (?,?,?,?,51,1,?,?,?,'','',?,?)",
            {id, QDate(2024, 3, 1), emp, destino, *Decimal::de_sql(QString::fromLatin1(porcentaje)),
             *Decimal::de_sql(QString::fromLatin1(monto)), pago.isValid() ? QVariant(pago) : QVariant(), vehiculo,
             inactivo});
    }
    // A deduction line of a trip; `tarifa` marks a tariff line.
    void linea(int ruta, const char* monto, bool tarifa)
    {
        sql("insert into renruta (ren_rut, ren_ded, ren_des, ren_mon, ren_tar) values (?,71,'',?,?)",
            {ruta, *Decimal::de_sql(QString::fromLatin1(monto)), tarifa ? c().dialecto().valor_verdadero : 0});
    }

    const QDate desde{2024, 3, 1};
    const QDate hasta{2024, 3, 31};
};
TAZVEL_AMBOS_TIPOS(Rutas);

TEST_P(Rutas, TarifaFijaYVariable)
{
    const int v = c().dialecto().valor_verdadero;
    struct Caso {
        int variable;
        Decimal esperado;
    } casos[] = {
        {0, 8_d},   // (100 - 20) x 10 / 100
        {v, 35_d},  // 20 + (100 x 10 / 100 + 5)
        {1, 8_d},   // only the true value makes a tariff variable
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.variable);
        EXPECT_EQ(calcular_tarifa(c().dialecto(), k.variable, 100_d, 5_d, 20_d, 10_d), k.esperado);
    }
}

TEST_P(Rutas, ViajesDelPeriodo)
{
    viaje(1, 7, 41, "100", "10", desde);  // fixed: 8
    linea(1, "12.5", false);
    linea(1, "7.5", false);
    linea(1, "5", true);                  // tariff lines play no part in a fixed tariff
    viaje(2, 7, 42, "100", "10", hasta);  // variable: 35
    linea(2, "20", false);
    linea(2, "2.25", true);
    linea(2, "2.75", true);
    viaje(3, 7, 43, "33.33", "7.5", QDate(2024, 3, 15));  // no tariff row: fixed, 2.49975 unrounded
    EXPECT_EQ(monto_rutas_trabajador(c(), 7, desde, hasta), 8_d + 35_d + 2.49975_d);
    EXPECT_EQ(variable_tarifa(c(), 43, 51), 0);
    EXPECT_EQ(deducciones_ruta(c(), 2, c().dialecto().valor_verdadero), 5_d);
    EXPECT_EQ(deducciones_ruta(c(), 2, 0), 20_d);
    EXPECT_EQ(deducciones_ruta(c(), 3, 0), 0_d);
    EXPECT_EQ(monto_rutas_trabajador(c(), 8, desde, hasta), 0_d);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Rutas, ViajesQueNoCuentan)
{
    viaje(1, 7, 41, "100", "10", desde);                   // the only one that counts: 10
    viaje(2, 7, 41, "100", "10", QDate(2024, 3, 10), -1);  // inactive
    viaje(3, 7, 41, "100", "10", QDate());                 // not paid
    viaje(4, 7, 41, "100", "10", QDate(2024, 2, 29));      // paid before
    viaje(5, 7, 41, "100", "10", QDate(2024, 4, 1));       // paid after
    viaje(6, 8, 41, "100", "10", QDate(2024, 3, 10));      // another worker's
    llaves(false);
    viaje(7, 7, 41, "100", "10", QDate(2024, 3, 10), 0, 99);  // no such vehicle
    viaje(8, 7, 49, "100", "10", QDate(2024, 3, 10));         // no such destination
    viaje(9, 7, 41, "100", "10", QDate(2024, 3, 10));
    sql("update encruta set rut_tra=59 where rut_id=9");  // no such kind of transport
    viaje(10, 98, 41, "100", "10", QDate(2024, 3, 10));   // no such worker
    llaves(true);
    EXPECT_EQ(monto_rutas_trabajador(c(), 7, desde, hasta), 10_d);
    EXPECT_EQ(monto_rutas_trabajador(c(), 98, desde, hasta), 0_d);
}

TEST_P(Rutas, FalloAlLlamador)
{
    viaje(1, 7, 41, "100", "10", desde);
    llaves(false);
    sql("drop table enctarifa");
    EXPECT_TRUE(fallo_con_mensaje(monto_rutas_trabajador(c(), 7, desde, hasta)));
    EXPECT_TRUE(avisos_->mostrados.empty());
}
