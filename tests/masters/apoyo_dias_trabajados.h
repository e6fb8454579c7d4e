#pragma once
// Rows of the days-worked and overtime tests, laid on a company as the
// program makes it: the day and night limits (day from 06:00, night from
// 18:00, 8 hours on Sundays and holidays), the day shift "Partido" (kind 3)
// whose Tuesday runs 07:00-11:00 and 12:00-17:00, the worker type
// "CUADRILLA" and its workers of every condition.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace apoyo_dias {

constexpr int turno_partido = 901;
constexpr int turno_semanal = 1;  // the new company's shift
constexpr int tipo_cuadrilla = 901;
constexpr int cargo_soldador = 901;
// Listed: Ana (ACTIVO, shift Partido) and Luis ("activo", shift Semanal).
constexpr int ana = 901;
constexpr int luis = 902;
// Not listed: on vacation, of another type, without a position.
constexpr int eva = 903;
constexpr int juan = 904;
constexpr int rosa = 905;

inline QDate martes()
{
    return QDate(2024, 5, 7);
}

inline QDate domingo()
{
    return QDate(2024, 5, 5);
}

inline void sql_dias(const QString& texto, std::initializer_list<QVariant> valores = {})
{
    Consulta q(conexion(), texto);
    ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
}

// A time as the limits table keeps it (a date-time column).
inline QDateTime hora_limite(int h)
{
    return QDateTime(QDate(1900, 1, 1), QTime(h, 0));
}

inline void sembrar()
{
    sql_dias(QStringLiteral("delete from trab_he"));
    sql_dias(QStringLiteral("insert into trab_he (hora_extra_d_desde, hora_extra_d_hasta, hora_extra_n_desde, "
                            "hora_extra_n_hasta, hora_extra_SD) values (?,?,?,?,8)"),
             {hora_limite(6), hora_limite(18), hora_limite(18), hora_limite(6)});
    sql_dias(QStringLiteral("insert into trab_turno (id_turno, descripcion, tipo_turno, hora_se) "
                            "values (?,'Partido',3,45)"),
             {turno_partido});
    sql_dias(QStringLiteral("insert into trab_turno_renglon (id_turno, id_dia, entrada1, salida1, entrada2, salida2) "
                            "values (?,3,?,?,?,?)"),
             {turno_partido, QTime(7, 0), QTime(11, 0), QTime(12, 0), QTime(17, 0)});
    sql_dias(
        QStringLiteral("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (?,'CUADRILLA',0)"),
        {tipo_cuadrilla});
    sql_dias(QStringLiteral("insert into trab_cargos (id_cargo, descripcion) values (?,'Soldador')"), {cargo_soldador});
    struct Persona {
        int id;
        const char* nombre;
        const char* apellido;
        const char* condicion;
        int tipo;
        QVariant cargo;  // null: none
        int turno;
    } const personas[] = {
        {ana, " Ana", " Pérez ", "ACTIVO", tipo_cuadrilla, cargo_soldador, turno_partido},
        {luis, "Luis", "Mora", "activo", tipo_cuadrilla, cargo_soldador, turno_semanal},
        {eva, "Eva", "Ruiz", "Vacaciones", tipo_cuadrilla, cargo_soldador, turno_partido},
        {juan, "Juan", "Díaz", "ACTIVO", 1, cargo_soldador, turno_partido},
        {rosa, "Rosa", "Gil", "ACTIVO", tipo_cuadrilla, QVariant(QMetaType::fromType<int>()), turno_partido},
    };
    for (const Persona& p : personas)
        sql_dias(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                                "tipotrabajador, tipocargo, tipoturno, vendedor, instalador, cobrador, zurdo) "
                                "values (?,?,?,?,?,?,?,?,0,0,0,0)"),
                 {p.id, QString::number(p.id), QString::fromUtf8(p.nombre), QString::fromUtf8(p.apellido),
                  QString::fromUtf8(p.condicion), p.tipo, p.cargo, p.turno});
}

}  // namespace apoyo_dias
