// The return from vacations on both kinds: whole dates compared, the latest
// return date of each worker, only workers in "Vacaciones", the type filter.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "support/base_prueba.h"
#include "workers/regreso_vacaciones.h"

namespace {

class RegresoVacaciones : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }

    void sql(const QString& texto, const QVariantList& valores)
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    void trabajador(int id, const QString& condicion, int tipo = 1)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                           "tipotrabajador, vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,?,0,0,0,0)"),
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             condicion, tipo});
    }

    // A vacation period of the worker that began on `inicio`, with its return
    // date (a date, a date and time, or none).
    void vacacion(int id, const QDate& inicio, const QVariant& regreso)
    {
        sql(QStringLiteral("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_regreso_col) "
                           "values (?,?,?)"),
            {id, inicio, regreso});
    }

    std::map<int, QString> condiciones()
    {
        std::map<int, QString> r;
        Consulta q(c(), QStringLiteral("select id_trabajador, cond_laboral from trabajador"));
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r[static_cast<int>(q.entero(0))] = q.texto(1);
        return r;
    }
};

const QString vacaciones = QStringLiteral("Vacaciones");
const QString activo = QStringLiteral("Activo");

TEST_P(RegresoVacaciones, VuelvenLosQueYaRegresaron)
{
    const QDate hoy(2024, 2, 5);
    struct Caso {
        int id;
        QString condicion;
        std::vector<std::pair<QDate, QVariant>> periodos;
        QString esperada;
    } casos[] = {
        // Back on 28 January: a later day of the month than the 5th, an
        // earlier date all the same.
        {1, vacaciones, {{QDate(2024, 1, 8), QDate(2024, 1, 28)}}, activo},
        // Back next month (an earlier day of the month than today's).
        {2, vacaciones, {{QDate(2024, 1, 29), QDate(2024, 3, 2)}}, vacaciones},
        // Back today, the date kept with its time of day.
        {3, vacaciones, {{QDate(2024, 1, 15), QDateTime(hoy, QTime(0, 0))}}, activo},
        // Back tomorrow.
        {4, vacaciones, {{QDate(2024, 1, 22), QDate(2024, 2, 6)}}, vacaciones},
        // The latest period counts: an old return does not bring him back.
        {5, vacaciones, {{QDate(2023, 1, 2), QDate(2023, 1, 23)}, {QDate(2024, 2, 1), QDate(2024, 2, 20)}}, vacaciones},
        // Two past periods: back.
        {6, vacaciones, {{QDate(2022, 1, 3), QDate(2022, 1, 24)}, {QDate(2023, 12, 11), QDate(2024, 1, 2)}}, activo},
        // Only workers on vacation change.
        {7, QStringLiteral("Egresado"), {{QDate(2023, 1, 2), QDate(2023, 1, 23)}}, QStringLiteral("Egresado")},
        // No vacation at all, or no return date: left as he is.
        {8, vacaciones, {}, vacaciones},
        {9, vacaciones, {{QDate(2024, 1, 8), QVariant()}}, vacaciones},
    };
    std::map<int, QString> esperadas;
    int vuelven = 0;
    for (const Caso& k : casos) {
        trabajador(k.id, k.condicion);
        for (const auto& [inicio, regreso] : k.periodos)
            vacacion(k.id, inicio, regreso);
        esperadas[k.id] = k.esperada;
        if (k.condicion != k.esperada)
            ++vuelven;
    }
    EXPECT_EQ(actualizar_regreso_vacaciones(c(), hoy, 0).valor_o(-1), vuelven);
    EXPECT_EQ(condiciones(), esperadas);
    // Run again, nobody else comes back.
    EXPECT_EQ(actualizar_regreso_vacaciones(c(), hoy, 0).valor_o(-1), 0);
}

TEST_P(RegresoVacaciones, SoloLosDelTipoDado)
{
    trabajador(1, vacaciones, 1);
    trabajador(2, vacaciones, 2);
    vacacion(1, QDate(2024, 1, 2), QDate(2024, 1, 23));
    vacacion(2, QDate(2024, 1, 2), QDate(2024, 1, 23));
    const QDate hoy(2024, 2, 5);
    EXPECT_EQ(actualizar_regreso_vacaciones(c(), hoy, 2).valor_o(-1), 1);
    EXPECT_EQ(condiciones(), (std::map<int, QString>{{1, vacaciones}, {2, activo}}));
    EXPECT_EQ(actualizar_regreso_vacaciones(c(), hoy, 0).valor_o(-1), 1);
    EXPECT_EQ(condiciones(), (std::map<int, QString>{{1, activo}, {2, activo}}));
}

TAZVEL_AMBOS_TIPOS(RegresoVacaciones);

// A failing statement changes nothing and answers its description.
class RegresoVacacionesSinTabla : public RegresoVacaciones {
protected:
    bool necesita_base_propia() const override { return true; }
};

TEST_P(RegresoVacacionesSinTabla, FallaSinCambiarNada)
{
    trabajador(1, vacaciones);
    sql(QStringLiteral("drop table trab_vacaciones"), {});
    const auto r = actualizar_regreso_vacaciones(c(), QDate(2024, 2, 5), 0);
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_EQ(r.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_EQ(condiciones(), (std::map<int, QString>{{1, vacaciones}}));
}

TAZVEL_AMBOS_TIPOS(RegresoVacacionesSinTabla);

}  // namespace
