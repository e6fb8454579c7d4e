#pragma once
// Fixtures of the annual room's run tests: a stand-in for the engine that
// keeps what it was handed, and the profit-sharing tests' process and
// workers.
#include <QDate>
#include <vector>

#include "annual/prenomina_utilidades.h"
#include "annual/prenomina_vacaciones.h"
#include "payroll/apoyo_corrida_prenomina.h"

// Every call's parameters kept in `llamadas`; each call completes.
inline MotorPrenomina motor_grabando(std::vector<ParametrosPrenomina>& llamadas)
{
    return [&llamadas](const ParametrosPrenomina& p, const OpcionesPrenomina&) {
        llamadas.push_back(p);
        ResultadoPrenomina r;
        r.estado = Resultado<void>();
        return r;
    };
}

class PruebaUtilidades : public PruebaCorridaPrenomina {
protected:
    static constexpr int proceso_util = 40;  // UTILIDADES, a profit-sharing process
    static constexpr int proceso_regular = 21;
    static constexpr int sueldo_c = 2101;  // an integral concept of the regular process
    static constexpr int concepto_util = 4001;

    // The profit-sharing process with its concept's formula, and the regular one.
    void procesos_utilidades(const QString& formula)
    {
        proceso(proceso_util);
        sql("update trab_tipo_nomina set utilidad=?, descripcion='UTILIDADES' where id_tipo_nomina=?",
            {c().dialecto().valor_verdadero, proceso_util});
        concepto_formula(proceso_util, "UTIL", concepto_util, 1, formula);
        proceso(proceso_regular);
        concepto(proceso_regular, "SUELDO", sueldo_c, sueldo_integral);
    }

    // A worker in service, marked, with his November 2024 salary posted.
    void empleado(int id, const char* noviembre = "1000")
    {
        trabajador(id);
        sql("update trabajador set sueldo=3000,diario=0,nfaov=0,sueldou=0,dias_dctou=0,remu=?,sdomesu=0,sdomrep=0 "
            "where id_trabajador=?",
            {c().dialecto().valor_verdadero, id});
        linea_nomina(id, proceso_regular, sueldo_c, QDate(2024, 11, 1), QDate(2024, 11, 15), 11, 2024, noviembre);
    }

    // The run paid on 15/12/2024 for November 2024, no cut-off.
    static EntradaPrenominaUtil entrada()
    {
        EntradaPrenominaUtil e;
        e.id_proceso = proceso_util;
        e.proceso = QStringLiteral("UTILIDADES");
        e.fecha_pago = QDate(2024, 12, 15);
        e.sueldo_desde = QDate(2024, 11, 1);
        e.sueldo_hasta = QDate(2024, 11, 30);
        return e;
    }

    int remu(int id) { return valor_unico(c(), "select remu from trabajador where id_trabajador=?", {id}).toInt(); }
};
