#include "benefits/guardar_intereses.h"

#include <QDate>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/cuadro_prestaciones.h"
#include "common/formato.h"
#include "hoja/hoja.h"

Resultado<int> guardar_intereses(const Hoja& h)
{
    Conexion& cx = conexion();
    Transaccion t(cx, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    Consulta actualizar(cx, QStringLiteral("update trab_intereses set ti_dias=?,ti_prestaciones=?,ti_prestamo=?,"
                                           "ti_int_mensual=?,ti_acum_prestaciones=? "
                                           "where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    Consulta insertar(cx, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,ti_dias,"
                                         "ti_prestaciones,ti_prestamo,ti_int_mensual,ti_acum_prestaciones) "
                                         "values (?,?,?,?,?,?,?,?)"));
    int guardadas = 0;
    for (int f = filas_encabezado_prestaciones + 1; f <= h.filas(); ++f) {
        if (h.texto(col_id_prestacion, f).trimmed().isEmpty())
            continue;
        const QDate mes = QDate::fromString(h.texto(col_periodo_prestacion, f).trimmed(), QStringLiteral("MM/yyyy"));
        const auto id = h.decimal(col_id_prestacion, f);
        if (!mes.isValid() || !id)
            return Fallo::regla(QStringLiteral("La fila %1 del cuadro no tiene un periodo o un trabajador válido").arg(f));
        QVariantList valores;
        for (int c : {col_dias_prestacion, 10, 11, 14, 15}) {
            const auto v = h.decimal(c, f);
            if (!v)
                return Fallo::regla(
                    QStringLiteral("La fila %1 del cuadro no tiene un número en la columna %2").arg(f).arg(c));
            if (c == col_dias_prestacion)
                valores << static_cast<qint64>(redondear(*v, 0, Redondeo::MitadLejosDeCero).parte_entera());
            else
                valores << QVariant(redondear(*v, 2, Redondeo::MitadPar));
        }
        const QVariantList clave{mes.year(), mes.month(), static_cast<int>(id->parte_entera())};
        if (!actualizar.ejecutar(valores + clave))
            return actualizar.fallo();
        if (actualizar.filas_afectadas() < 1 && !insertar.ejecutar(clave + valores))
            return insertar.fallo();
        ++guardadas;
    }
    if (const auto r = t.confirmar(); !r)
        return r.error();
    return guardadas;
}
