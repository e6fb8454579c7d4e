#pragma once
// Fixture of the tests of the additional data, the profit-sharing rate by
// worker type and the concept pick list: a company as the program makes it.
#include <QString>
#include <QVariant>

#include "annual/prenomina_vacaciones.h"
#include "engine/apoyo_motor.h"

class PruebaDatosAdicionales : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    enum class Lista { Ninguna, Vacaciones, Prestamos };
    // A worker with his vacation and profit-sharing figures at 0 and his
    // observation "previa", in the collective-vacation run list, in a loan
    // list (his row there with vacacion 0, enjoyed days 9 and observation
    // "prestamo") or in none.
    void empleado_lista(int id, Lista lista = Lista::Vacaciones)
    {
        trabajador(id);
        sql("update trabajador set dias_pendientes=0,sueldov=0,dias_dctou=0,sueldou=0,sdomesu=0,sdomrep=0,"
            "observacion='previa' where id_trabajador=?",
            {id});
        if (lista == Lista::Vacaciones) {
            ASSERT_TRUE(actualizar_lista_vacacion(c(), id, 1));
        } else if (lista == Lista::Prestamos) {
            sql("insert into trab_personalizado (id_trabajador,vendedor,cobrador,instalador,prestamo,vacacion,"
                "vac_dias,vac_obser) values (?,0,0,0,?,0,9,'prestamo')",
                {id, c().dialecto().valor_verdadero});
        }
    }

    QVariant de_trabajador(const char* columna, int id = 7)
    {
        return valor_unico(c(), QStringLiteral("select %1 from trabajador where id_trabajador=?").arg(columna), {id});
    }
    QVariant de_lista(const char* columna, int id = 7)
    {
        return valor_unico(c(), QStringLiteral("select %1 from trab_personalizado where id_trabajador=?").arg(columna),
                           {id});
    }
    Decimal decimal_de_trabajador(const char* columna, int id = 7)
    {
        return Decimal::de_valor_sql(de_trabajador(columna, id), 5).value_or(Decimal(-999));
    }
};
