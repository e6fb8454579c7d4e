/*
 * Lists, checks and saves the rows of the campus table. guardar_campus runs verificar_campus
 * first, then the column text checks, and only then inserts or updates, depending on whether the
 * id is 0. The first failure ends the save and is returned to the caller.
 */
#include "masters/campus.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"

namespace {

// Empty boxes go in as "", not NULL.
QString texto(const QString& s)
{
    // A null QString would be bound as SQL NULL, while an empty one is stored as text.
    return s.isNull() ? QStringLiteral("") : s;
}

}  // namespace

Resultado<std::vector<Campus>> listar_campus(Conexion& c)
{
    Consulta q(c, QStringLiteral("select cam_id, cam_des, cam_dir, cam_tel1, cam_tel2, cam_email "
                                 "from campus order by cam_id"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Campus> r;
    while (q.siguiente())
        r.push_back({q.entero(0), q.texto(1), q.texto(2), q.texto(3), q.texto(4), q.texto(5)});
    return r;
}

Resultado<void> verificar_campus(const Campus& campus)
{
    // The name is tested before the address, so with both blank the user is told about the name.
    // Trimming serves the test alone; the text is saved as typed.
    if (campus.nombre.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un nombre"));
    if (campus.direccion.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar una dirección"));
    return {};
}

Resultado<qint64> guardar_campus(Conexion& c, const Campus& campus)
{
    // Repeated here so that a caller that did not check beforehand still cannot store a blank name
    // or address.
    if (auto v = verificar_campus(campus); !v)
        return v.error();
    // Every failure of the save reads after its window's error prefix.
    const OperacionEnCurso guardando(c, operacion_con_prefijo(AccionSentencia::Guardar, QStringLiteral("campus")));
    // One list serves both statements, so its order must match the columns of the insert and of
    // the update's set clause.
    const QVariantList valores{texto(campus.nombre), texto(campus.direccion), texto(campus.telefono1),
                               texto(campus.telefono2), texto(campus.correo)};
    if (auto v = verificar_textos(c, QStringLiteral("campus"),
                                  {{QStringLiteral("cam_des"), QStringLiteral("Razón Social"), campus.nombre},
                                   {QStringLiteral("cam_dir"), QStringLiteral("Dirección"), campus.direccion},
                                   {QStringLiteral("cam_tel1"), QStringLiteral("Teléfonos"), campus.telefono1},
                                   {QStringLiteral("cam_tel2"), QStringLiteral("Teléfonos"), campus.telefono2},
                                   {QStringLiteral("cam_email"), QStringLiteral("Correo"), campus.correo}});
        !v)
        return v.error();
    if (campus.id == 0) {
        Consulta q(c, QStringLiteral("insert into campus (cam_des, cam_dir, cam_tel1, cam_tel2, cam_email) "
                                     "values (?,?,?,?,?)"));
        if (!q.ejecutar(valores))
            return q.fallo();
        // The insert leaves cam_id out, so the new number is read back from the query that
        // inserted it.
        return q.ultimo_id().toLongLong();
    }
    Consulta q(c, QStringLiteral("update campus set cam_des=?, cam_dir=?, cam_tel1=?, cam_tel2=?, cam_email=? "
                                 "where cam_id=?"));
    // The id goes last because the where marker follows the five columns.
    if (!q.ejecutar(valores + QVariantList{campus.id}))
        return q.fallo();
    // No row matched the id, so the branch is reported as gone instead of as saved.
    if (q.filas_afectadas() == 0)
        return Fallo::cambio(QStringLiteral("La sucursal %1 ya no existe").arg(campus.id));
    return campus.id;
}
