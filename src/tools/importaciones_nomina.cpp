#include "tools/importaciones_nomina.h"

#include <QDate>
#include <optional>

#include "bd/consulta.h"
#include "common/formato.h"

namespace {

// Why a field is no number (empty: it reads).
QString motivo_numero(const LineaImportacion& l, int campo, const QString& nombre)
{
    QString motivo;
    if (!numero_escrito(l.campo(campo), &motivo))
        return QStringLiteral("El campo %1 «%2» no es un número").arg(nombre, l.campo(campo));
    return QString();
}

QString motivo_entero(const LineaImportacion& l, int campo, const QString& nombre)
{
    if (!codigo_importado(l.campo(campo)))
        return QStringLiteral("El campo %1 «%2» no es un número entero").arg(nombre, l.campo(campo));
    return QString();
}

QString motivo_fecha(const LineaImportacion& l, int campo, const QString& nombre)
{
    if (!leer_fecha_visible(l.campo(campo).trimmed()).isValid())
        return QStringLiteral("El campo %1 «%2» no es una fecha (DD/MM/AAAA)").arg(nombre, l.campo(campo));
    return QString();
}

Decimal numero(const LineaImportacion& l, int campo)
{
    return numero_escrito(l.campo(campo)).value_or(Decimal());
}
qint64 entero(const LineaImportacion& l, int campo)
{
    return codigo_importado(l.campo(campo)).valor_o(0);
}

}  // namespace

Importacion importacion_sueldos()
{
    Importacion i;
    i.columnas = {QStringLiteral("Código"), QStringLiteral("Sueldos")};
    i.pregunta_cargar = QStringLiteral("¿Desea cargar los Trabajadores?");
    i.pregunta_titulo_texto = QStringLiteral("¿El archivo tiene Titulo?");
    i.tabla = QStringLiteral("trabajador");
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.campos = 2;
    i.campos_de_mas_ignorados = true;
    // A line whose code is no number is left out; the others must carry a
    // salary.
    i.motivo_omision = [](const LineaImportacion& l) {
        return codigo_importado(l.campo(0)) ? QString() : QStringLiteral("El código no es un número");
    };
    i.motivo_rechazo = [](const LineaImportacion& l) {
        if (!codigo_importado(l.campo(0)))
            return QString();
        return motivo_numero(l, 1, QStringLiteral("Sueldos"));
    };
    i.clases_omitidas = {ClaseError::SentenciaErronea};
    i.guardar_linea_clasificada = [](Conexion& c, const LineaImportacion& l, ClaseError& clase) -> Resultado<void> {
        Consulta q(c, QStringLiteral("update trabajador set sueldo=? where id_trabajador=?"));
        if (!q.ejecutar({numero(l, 1), entero(l, 0)})) {
            clase = clase_error(q, c);
            return q.fallo();
        }
        return {};
    };
    return i;
}

Importacion importacion_nomina()
{
    Importacion i;
    i.columnas = {QStringLiteral("Proceso"),
                  QStringLiteral("Nómina"),
                  QStringLiteral("Id trabajador"),
                  QStringLiteral("concepto(número)"),
                  QStringLiteral("Fecha Inicio"),
                  QStringLiteral("Fecha Fin"),
                  QStringLiteral("Cantidad"),
                  QStringLiteral("Monto(100.00)"),
                  QStringLiteral("Mes"),
                  QStringLiteral("Año"),
                  QStringLiteral("Porc ISLR (3.00)")};
    i.pregunta_cargar = QStringLiteral("¿Desea cargar la nómina?");
    i.pregunta_titulo = false;
    i.tabla = QStringLiteral("trab_nomina");
    i.exito = QStringLiteral("Proceso Realizado con Éxito!!");
    i.campos = 11;
    i.campos_de_mas_ignorados = true;
    i.motivo_rechazo = [](const LineaImportacion& l) {
        struct Campo {
            int indice;
            const char* nombre;
            char clase;  // e whole number, n number, f date
        };
        static const Campo campos[] = {{0, "Proceso", 'e'},  {1, "Nómina", 'e'},       {2, "Id trabajador", 'e'},
                                       {3, "concepto", 'e'}, {4, "Fecha Inicio", 'f'}, {5, "Fecha Fin", 'f'},
                                       {6, "Cantidad", 'n'}, {7, "Monto", 'n'},        {8, "Mes", 'e'},
                                       {9, "Año", 'e'},      {10, "Porc ISLR", 'n'}};
        for (const Campo& k : campos) {
            const QString nombre = QString::fromUtf8(k.nombre);
            const QString motivo = k.clase == 'e'   ? motivo_entero(l, k.indice, nombre)
                                   : k.clase == 'n' ? motivo_numero(l, k.indice, nombre)
                                                    : motivo_fecha(l, k.indice, nombre);
            if (!motivo.isEmpty())
                return motivo;
        }
        return QString();
    };
    i.guardar_linea = [](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        // The worker's department comes with the line; no worker, no line.
        Consulta q(c, QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, "
                                     "fecha_inicio, fecha_fin, cantidad, monto, periodo, anio, dpto, porc_islr) "
                                     "select ?, ?, id_trabajador, ?, ?, ?, ?, ?, ?, ?, dpto, ? from trabajador "
                                     "where id_trabajador=?"));
        if (!q.ejecutar({entero(l, 0), entero(l, 1), entero(l, 3), leer_fecha_visible(l.campo(4).trimmed()),
                         leer_fecha_visible(l.campo(5).trimmed()), numero(l, 6), numero(l, 7), entero(l, 8),
                         entero(l, 9), numero(l, 10), entero(l, 2)}))
            return q.fallo();
        if (q.filas_afectadas() == 0)
            return Fallo::regla(QStringLiteral("El trabajador %1 no existe").arg(entero(l, 2)));
        return {};
    };
    return i;
}
