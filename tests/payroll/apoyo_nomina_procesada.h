#pragma once
// Fixtures of the processed-payroll tests: a company as the program makes
// it (the suite's columns too: trab_nomina.nro_asi), workers, concepts and
// processed payroll lines laid directly.
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/consulta.h"
#include "common/contexto.h"
#include "engine/apoyo_motor.h"
#include "engine/prenomina.h"
#include "payroll/nomina_procesada.h"
#include "payroll/prenomina_corrida.h"
#include "payroll/prestaciones_corrida.h"
#include "support/resultados.h"

// The benefits room's reading of the ledger months a run's deletion takes,
// stood in for by one that finds none and waits for no payment: this
// room's tests lay no saved ledger month.
inline void instalar_libro_sin_meses()
{
    instalar_prestaciones_corrida(
        {[](Conexion&, const MesesDeCorrida&, ModoLiberacion) { return Resultado<QStringList>(QStringList()); },
         [](Conexion&) {
             return Resultado<void>();
         }});
}

// The run's pre-payroll calculated by the engine (its process, days and,
// above 0, its one worker), a worker's run that is there already
// calculated again.
inline void calcular_corrida(Conexion& c, const SeleccionPrenomina& s)
{
    ParametrosPrenomina p;
    p.desde = s.desde;
    p.hasta = s.hasta;
    p.id_proceso = s.id_proceso;
    p.id_trabajador = s.id_trabajador;
    OpcionesPrenomina o;
    o.confirmar_recalculo = [](const QString&) {
        return true;
    };
    const ResultadoPrenomina r = calcular_prenomina(c, p, o);
    ASSERT_TRUE(r.completada()) << mensaje_de(r.estado).toStdString();
}

// The run deleted as the processed-payroll window deletes it: what its
// question names.
inline Resultado<void> eliminar_como_la_ventana(Conexion& c, const Contexto& contexto, const CorridaProcesada& corrida,
                                                const QString& proceso, const QString& nomina)
{
    const auto resumen = resumen_eliminacion_nomina(c, corrida);
    if (!resumen)
        return resumen.error();
    if (const auto r = eliminar_nomina_procesada(c, contexto, corrida, proceso, nomina, *resumen); !r)
        return r.error();
    return {};
}

class PruebaNominaProcesada : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // The run most tests work on: process 1, fortnight of January 2024.
    static QDate desde_prueba() { return QDate(2024, 1, 1); }
    static QDate hasta_prueba() { return QDate(2024, 1, 15); }

    // A line of the run of that worker type; its id_principal.
    int linea_procesada(int trabajador, int tipo, int concepto, const char* monto, const char* cantidad = "1",
                        int proceso = 1, const QDate& desde = desde_prueba(), const QDate& hasta = hasta_prueba(),
                        int obra = 0)
    {
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio, id_obr) values (?,?,?,?,?,?,?,?,1,2024,?)"),
            {proceso, tipo, trabajador, concepto, desde, hasta, *Decimal::de_sql(QString::fromLatin1(cantidad)),
             *Decimal::de_sql(QString::fromLatin1(monto)), obra});
        return static_cast<int>(
            valor_unico(c(), QStringLiteral("select max(id_principal) from trab_nomina")).toLongLong());
    }

    // Workers 1 and 2 of type 1, each with one line of concept A01 (9001)
    // in the run: 100 and 200.
    void corrida_de_dos_trabajadores()
    {
        trabajador(1, 1);
        trabajador(2, 1);
        concepto(1, QStringLiteral("A01"), 9001);
        linea_procesada(1, 1, 9001, "100");
        linea_procesada(2, 1, 9001, "200");
    }

    // Lines of the table matching the condition.
    int contar_lineas(const QString& condicion = QStringLiteral("1=1"), std::initializer_list<QVariant> valores = {})
    {
        return valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where ") + condicion, valores).toInt();
    }
};
