#pragma once
// A company as the program makes it (marca, maquinaria and sol_mtto come
// with the suite upgrade), the seeded user logged in with his flags on the
// machinery item set by each test, two departments and four workers.
#include <QDate>
#include <QString>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "support/base_prueba.h"

class PruebaMantenimiento : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The logged-in user as the windows hand him to the core.
    Contexto ctx() const { return contexto_de(sesion()); }
    void preparar() override
    {
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        derechos_maquinaria(0, -1, -1);
        const auto dptos = ejecutar_sql(c(), "insert into dpto (dpt_id, dpt_des) values (41,'Taller'),(46,'Ventas')");
        ASSERT_TRUE(dptos.ok()) << dptos.error().mensaje().toStdString();
        const char* trabajador =
            "insert into trabajador (id_trabajador, venezolano, cedula, nombre, apellido, "
            "fecha_ing, dpto, sueldo, vendedor, instalador, cobrador, zurdo) "
            "values (?,'V',?,?,?,?,?,1000,0,0,0,0)";
        const struct {
            int id;
            const char* nombre;
            const char* apellido;
            QVariant dpto;
        } trabajadores[] = {{7, "Ana Maria", "Perez", 41},
                            {8, "Ana", "Mora", 46},
                            {9, "Luis", "Perez", QVariant()},
                            {10, "Rosa", "Ruiz", 46}};
        for (const auto& t : trabajadores) {
            const auto r = ejecutar_sql(
                c(), trabajador, {t.id, QString::number(t.id * 111), t.nombre, t.apellido, QDate(2020, 1, 6), t.dpto});
            ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        }
    }
    // The user's lectura, modificar and eliminar flags on "Maquinarias"
    // (-1 yes, 0 no).
    void derechos_maquinaria(int lectura, int modificar, int eliminar)
    {
        ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where men_id='09.001.001'"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                 "eliminar) values ('09.001.001','V','000000000',?,0,?,?)",
                                 {lectura, modificar, eliminar}));
    }
    // A request as another program of the suite leaves it.
    int solicitud(const QDate& fecha, int trabajador, const char* status, const char* status2, int tipo = 0)
    {
        EXPECT_TRUE(ejecutar_sql(c(),
                                 "insert into sol_mtto (man_fecha, man_trab, man_dpto, man_tipo, man_obs, "
                                 "man_status, man_status2) values (?,?,41,?,'Revisar torno',?,?)",
                                 {fecha, trabajador, tipo, QString::fromLatin1(status), QString::fromLatin1(status2)}));
        return valor_unico(c(), "select max(man_id) from sol_mtto").toInt();
    }
};
