// Maintenance requests on both kinds: a new request records the login and
// kind 0, a change keeps statuses and user, the list's filters, the checks
// of a save, and what the two statuses allow.
#include "office/apoyo_mantenimiento.h"
#include "office/solicitudes_mantenimiento.h"
#include "common/listas.h"
#include "support/resultados.h"

// Takes maintenance requests through sol_mtto: saved from an edition, read back, listed by dates
// and filters, and approved or deleted as their two statuses allow. A new request starts as
// PENDIENTE in both; approval sets the first, man_status, to APROBADO. Rows made by edicion() go
// through the checks of a save, while solicitud() supplies rows already in the statuses a test
// needs. The statuses are passed to the approving and deleting calls by the caller, next to the
// id.
class SolicitudesMantenimiento : public PruebaMantenimiento {
protected:
    // The defaults give a request that can be saved once it has a worker number, so a test spoils
    // just the fields it is about. The id is left at its default, which makes a new request.
    EdicionSolicitud edicion(const char* solicitante, int dpto = 41, const char* obs = "Cambiar correa")
    {
        EdicionSolicitud e;
        e.fecha = QDate(2024, 7, 20);
        e.solicitante = QString::fromUtf8(solicitante);
        e.dpto = dpto;
        e.observacion = QString::fromUtf8(obs);
        return e;
    }
    // A failed listing gives an empty vector, which matches none of the results expected here.
    std::vector<int> numeros(const FiltroSolicitudes& f)
    {
        std::vector<int> r;
        for (const FilaSolicitud& s : listar_solicitudes(c(), f).valor_o({}))
            r.push_back(s.id);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(SolicitudesMantenimiento);

TEST_P(SolicitudesMantenimiento, GuardarLeerYListar)
{
    const auto id = guardar_solicitud(c(), edicion("7", 41, "Revisar la 'prensa'"), QStringLiteral("ana"));
    ASSERT_TRUE(id.ok()) << mensaje_de(id).toStdString();
    auto s = leer_solicitud(c(), *id);
    // Two layers: ok() tells that the query worked, has_value() that the request exists.
    ASSERT_TRUE(s.ok() && s->has_value());
    EXPECT_EQ((*s)->fecha, QDate(2024, 7, 20));
    EXPECT_EQ((*s)->trabajador, 7);
    EXPECT_EQ((*s)->dpto, 41);
    EXPECT_EQ((*s)->observacion, "Revisar la 'prensa'");
    EXPECT_EQ((*s)->status, "PENDIENTE");
    EXPECT_EQ((*s)->status2, "PENDIENTE");
    EXPECT_EQ((*s)->tipo, 0);
    EXPECT_EQ((*s)->usuario, "ana");
    EXPECT_EQ(leer_solicitud(c(), *id + 50).valor_o({}), std::nullopt);

    // A change keeps the statuses, the kind and the user.
    ASSERT_TRUE(ejecutar_sql(c(), "update sol_mtto set man_status2='PROCESADO', man_tipo=2 where man_id=?", {*id}));
    EdicionSolicitud cambio = edicion("8", 46, "Otra");
    cambio.id = *id;
    cambio.fecha = QDate(2024, 7, 22);
    // The login beto is passed, yet the request must go on belonging to ana.
    EXPECT_EQ(opcional(guardar_solicitud(c(), cambio, QStringLiteral("beto"))), std::optional<int>(*id));
    s = leer_solicitud(c(), *id);
    EXPECT_EQ((*s)->trabajador, 8);
    EXPECT_EQ((*s)->dpto, 46);
    EXPECT_EQ((*s)->fecha, QDate(2024, 7, 22));
    EXPECT_EQ((*s)->status2, "PROCESADO");
    EXPECT_EQ((*s)->tipo, 2);
    EXPECT_EQ((*s)->usuario, "ana");

    const int nueva = leido(guardar_solicitud(c(), edicion("9"), QStringLiteral("ana")));
    const int aprobada = solicitud(QDate(2024, 7, 1), 7, "APROBADO", "PROCESADO", 1);
    // One day past the end of the July range used below, while the approved request falls on its
    // first day, which counts as inside.
    const int fuera = solicitud(QDate(2024, 8, 1), 7, "PENDIENTE", "PENDIENTE");
    ListaEnMemoria status;
    cargar_status_solicitudes(c(), status);
    // The choices come from the first status. PROCESADO, which two rows have as second status, is
    // not offered.
    EXPECT_EQ(status.textos(), QStringList({"(Todos)", "APROBADO", "PENDIENTE"}));

    FiltroSolicitudes f{QDate(2024, 7, 1), QDate(2024, 7, 31), {}, {}};
    const auto filas = listar_solicitudes(c(), f);
    ASSERT_TRUE(filas.ok());
    ASSERT_EQ(filas->size(), 3u);
    const FilaSolicitud& primera = filas->at(0);
    // The latest date comes first: 22 July, 20 July, 1 July.
    EXPECT_EQ(primera.id, *id);
    EXPECT_EQ(primera.trabajador, 8);
    EXPECT_EQ(primera.nombre, "Ana Mora");
    EXPECT_EQ(primera.fecha, QDate(2024, 7, 22));
    EXPECT_EQ(primera.status, "PENDIENTE");
    // Kind 2, as set by the SQL update above, reads Preventivo; kind 0 reads Predictivo and kind 1
    // Correctivo.
    EXPECT_EQ(primera.mantenimiento, "Preventivo");
    EXPECT_EQ(primera.observacion, "Otra");
    EXPECT_EQ(filas->at(1).mantenimiento, "Predictivo");  // saved by this program
    EXPECT_EQ(filas->at(2).mantenimiento, "Correctivo");

    // An empty text means no filter. Worker 7 finds the approved request alone, because the first
    // one has passed to worker 8 and the August one is out of range.
    const struct {
        const char* status;
        const char* solicitante;
        std::vector<int> esperados;
    } casos[] = {
        {"", "", {*id, nueva, aprobada}},    {"APROBADO", "", {aprobada}}, {"", "7", {aprobada}},
        {"", "Ana", {*id, nueva, aprobada}},  // a name narrows nothing
        {"PENDIENTE", "9", {nueva}},
    };
    for (const auto& k : casos) {
        f.status = QString::fromLatin1(k.status);
        f.solicitante = QString::fromLatin1(k.solicitante);
        EXPECT_EQ(numeros(f), k.esperados) << k.status << " " << k.solicitante;
    }
    EXPECT_EQ(numeros({QDate(2024, 8, 1), QDate(2024, 8, 31), {}, {}}), std::vector<int>{fuera});
}

TEST_P(SolicitudesMantenimiento, ComprobacionesDeGuardar)
{
    // Several cases have more than one fault, which fixes the order of the checks: worker,
    // department, approval, observation. The first case lacks a usable worker, a department and an
    // observation, and the worker is reported. The approved one has an empty observation, and the
    // approval is reported.
    const struct {
        EdicionSolicitud e;
        const char* mensaje;
    } casos[] = {
        {edicion("ana", 0, ""), "Debe especificar un trabajador"},
        {edicion("", 41), "Debe especificar un trabajador"},
        {edicion("7", 0, ""), "Debe especificar un departamento"},
        {[&] {
             EdicionSolicitud e = edicion("7", 41, "");
             e.status = QStringLiteral("APROBADO");
             return e;
         }(),
         "La solicitud fue aprobada  No puede ser modificada"},
        {edicion("7", 41, "  \n "), "Debe especificar una observación"},
        {edicion("7", 41, QByteArray(501, 'x').constData()), "El campo Comentario admite 500 caracteres"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(mensaje_de(validar_solicitud(c(), k.e)), QString::fromUtf8(k.mensaje));
        // Saving must refuse with the same message as the check alone, and the count after the
        // loop shows that it wrote nothing.
        EXPECT_EQ(mensaje_de(guardar_solicitud(c(), k.e, QStringLiteral("ana"))), QString::fromUtf8(k.mensaje));
    }
    EXPECT_EQ(valor_unico(c(), "select count(*) from sol_mtto").toInt(), 0);
}

TEST_P(SolicitudesMantenimiento, LoQuePermitenLosStatus)
{
    const QString pendiente = QStringLiteral("PENDIENTE"), procesado = QStringLiteral("PROCESADO"),
                  aprobado = QStringLiteral("APROBADO"), otro = QStringLiteral("EN CURSO");
    const QString aprobada = QStringLiteral("La solicitud fue aprobada  No puede ser modificada");
    auto en = [](const QString& s) {
        return QStringLiteral("La Solicitud se encuentra en status ") + s + QStringLiteral(" No puede ser modificada");
    };
    // The last two columns are the messages expected from deleting and from approving, empty where
    // it is allowed. With PENDIENTE as first status, a second status of PENDIENTE allows deleting
    // and PROCESADO allows approving; EN CURSO allows neither. For an approved request the
    // deletion names the approval, while the approval names the second status.
    const struct {
        int id;
        QString status, status2, elimina, aprueba;
    } casos[] = {
        {0, pendiente, pendiente, QStringLiteral("No hay información que eliminar"),
         QStringLiteral("No hay información que aprobar")},
        {5, pendiente, pendiente, {}, en(pendiente)},
        {5, pendiente, procesado, en(procesado), {}},
        {5, pendiente, otro, en(otro), en(otro)},
        {5, aprobado, procesado, aprobada, en(procesado)},
        {5, aprobado, pendiente, aprobada, en(pendiente)},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE((k.status + QLatin1Char('/') + k.status2).toStdString());
        EXPECT_EQ(mensaje_de(verificar_eliminacion_solicitud(k.id, k.status, k.status2)), k.elimina);
        EXPECT_EQ(mensaje_de(verificar_aprobacion_solicitud(k.id, k.status, k.status2)), k.aprueba);
    }

    const int lista = solicitud(QDate(2024, 7, 1), 7, "PENDIENTE", "PROCESADO");
    // Refused because the second status is PROCESADO. The row is still there, so the same request
    // can be approved next.
    EXPECT_EQ(mensaje_de(eliminar_solicitud(c(), lista, pendiente, procesado)), en(procesado));
    ASSERT_TRUE(aprobar_solicitud(c(), lista, pendiente, procesado).ok());
    EXPECT_EQ(valor_unico(c(), "select man_status from sol_mtto where man_id=?", {lista}).toString(), "APROBADO");
    const int borrable = solicitud(QDate(2024, 7, 1), 7, "PENDIENTE", "PENDIENTE");
    ASSERT_TRUE(eliminar_solicitud(c(), borrable, pendiente, pendiente).ok());
    // The row left is the approved one; the pending one was deleted.
    EXPECT_EQ(valor_unico(c(), "select count(*) from sol_mtto").toInt(), 1);
}
