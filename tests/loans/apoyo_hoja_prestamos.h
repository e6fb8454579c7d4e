#pragma once
// The loans sheet's fixture: loan process 30 with the manual loan concepts
// 900 "Credito Vehiculo" (code CRE) and 901 "PRESTAMO D'ANGELO" (PER),
// ordinary process 20 with a manual concept of the same code CRE (902), and
// on the loans list workers 7 "Activo", 8 "ACTIVO" and 9 "Vacaciones"
// (worker 10 is on the list of another kind); worker 7 holds 55 under
// process 20's CRE.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/apoyo_motor.h"
#include "loans/hoja_prestamos.h"

class HojaPrestamosPrueba : public PruebaMotor {
protected:
    void preparar() override
    {
        const int v = c().dialecto().valor_verdadero;
        proceso(30);
        proceso(20);
        sql("update trab_tipo_nomina set prestamo=? where id_tipo_nomina=30", {v});
        concepto(30, "CRE", 900, prestamo);
        concepto(30, "PER", 901, prestamo);
        concepto(20, "CRE", 902);  // same code in an ordinary process
        sql("update trab_conceptos set valor_manual=? where id_concepto_nomina in (900,901,902)", {v});
        sql("update trab_conceptos set descripcion='Credito Vehiculo' where id_concepto_nomina=900");
        sql("update trab_conceptos set descripcion='PRESTAMO D''ANGELO' where id_concepto_nomina=901");
        for (const auto& [id, condicion] : {std::pair{7, "Activo"}, {8, "ACTIVO"}, {9, "Vacaciones"}, {10, "activo"}}) {
            trabajador(id);
            sql("insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,cobrador,"
                "instalador,vacacion,prestamo) values (?,?,?,?,0,0,0,0,?)",
                {id, QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
                 QString::fromLatin1(condicion), id == 10 ? 0 : v});
        }
        // An ordinary payroll's manual value under the same code.
        sql("insert into trab_valor_manual (id_trabajador,id_concepto,descripcion,valor,id_tipo_nomina,"
            "id_concepto_nomina) values (7,'CRE','CREDITO VEHICULO',55,20,902)");
    }

    HojaPrestamos hoja(int proceso = 30)
    {
        auto h = leer_hoja_prestamos(c(), proceso);
        EXPECT_TRUE(h) << mensaje_de(h);
        return h ? *h : HojaPrestamos{};
    }

    QStringList valores()
    {
        Consulta q(c(),
                   "select id_trabajador,id_concepto,id_tipo_nomina,descripcion,valor,id_concepto_nomina "
                   "from trab_valor_manual order by id_tipo_nomina,id_trabajador,id_concepto");
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringList{q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.decimal(4, 2)->texto_sql(2), q.texto(5)}
                     .join(QLatin1Char('|'));
        return r;
    }
};
