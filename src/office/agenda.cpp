/*
 * Keeps agenda entries and their dated occurrences. The table agenda holds the entry itself, and
 * age_usuario a row for each user and date on which it falls due. guardar_agenda writes the entry,
 * asignar_usuarios_agenda gives users their first occurrence, and cerrar_agenda marks one as done
 * and has generar_siguiente_agenda create the next, with its date and reminder worked out by the
 * two siguiente_ functions. Errors come back as the Resultado's failure; the functions that open a
 * transaction reach confirmar only when each step has worked.
 */
#include "office/agenda.h"

#include <QVariant>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/fechas.h"
#include "common/formato.h"

namespace {

// A pending occurrence: entry, user, date, reminder; the observation is
// empty text (the column takes no Null and has no default).
const QString inserta_ocurrencia =
    QStringLiteral("insert into age_usuario (au_id, au_us, au_fi, au_ff, au_nota) values (?,?,?,?,'')");

QString de_lista(const std::initializer_list<const char*>& textos, int codigo)
{
    // Codes start at 0 and one outside the list gives empty text: among the categories 3 is
    // "Personal", while 6 and -1 give nothing.
    if (codigo < 0 || codigo >= static_cast<int>(textos.size()))
        return {};
    return QString::fromUtf8(*(textos.begin() + codigo));
}

QVariant fecha_o_nulo(const QDate& fecha)
{
    // An invalid date becomes a null that still carries the date type, so the column is stored as
    // Null.
    return fecha.isValid() ? QVariant(fecha) : QVariant(QMetaType(QMetaType::QDate));
}

// The day that stands for `dia` in the month of `fecha`: `dia`, or the
// month's last day when the month is shorter.
int dia_en_mes(const QDate& fecha, int dia)
{
    // Day 31 gives 30 in April and 28 or 29 in February; day 15 is 15 in any month.
    return std::min(dia, fecha.daysInMonth());
}

}  // namespace

// Unlike the two name functions below, an unknown code is not left blank: everything but 1 and 2
// reads as "Tarea".
QString nombre_tipo_agenda(int codigo)
{
    switch (codigo) {
        case 1:
            return QStringLiteral("Obligaciones");
        case 2:
            return QStringLiteral("Cita");
        default:
            return QStringLiteral("Tarea");
    }
}

QString nombre_categoria_agenda(int codigo)
{
    return de_lista({"Ninguna", "Importante", "Negocios", "Personal", "Debe Hacerse", "Viajes"}, codigo);
}

QString nombre_frecuencia_agenda(int codigo)
{
    return de_lista({"Una Sola Vez", "Dia", "Semana", "Quincena", "Mes"}, codigo);
}

Resultado<std::vector<EntradaAgenda>> agendas_del_usuario(Conexion& c, const QString& usuario)
{
    // The columns are read by position below, so a change in this list has to move the numbers
    // there too. The id settles the order among entries that start on the same day.
    Consulta q(c, QStringLiteral("select age_id, age_tip, age_tem, age_ini, age_cat, age_not, age_rec, "
                                 "age_rep, age_cad, age_usu, age_fin from agenda where age_usu=? "
                                 "order by age_ini desc, age_id desc"));
    if (!q.ejecutar({usuario}))
        return q.fallo();
    std::vector<EntradaAgenda> r;
    while (q.siguiente()) {
        EntradaAgenda e;
        e.id = static_cast<int>(q.entero(0));
        e.tipo = static_cast<int>(q.entero(1));
        e.tema = q.texto(2);
        e.inicio = q.fecha(3);
        e.categoria = static_cast<int>(q.entero(4));
        e.nota = q.texto(5);
        e.recordatorio = q.fecha(6);
        e.repeticion = static_cast<int>(q.entero(7));
        e.caduca = q.fecha(8);
        e.usuario = q.texto(9);
        // Read only: guardar_agenda writes neither this column nor any change made to fin.
        e.fin = q.fecha(10);
        r.push_back(e);
    }
    return r;
}

// An id of 0 inserts and answers the new id; any other updates that entry and answers the same id.
// The owner stored is the usuario passed in, not e.usuario. Occurrences already handed out are not
// touched, so a new start date does not move them.
Resultado<int> guardar_agenda(Conexion& c, const EntradaAgenda& e, const QString& usuario)
{
    if (e.tema.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un tema"));
    if (!e.inicio.isValid())
        return Fallo::regla(QStringLiteral("Debe seleccionar la fecha de inicio"));
    // Done ahead of the write, with the label the user knows for each field, so a text that does
    // not fit is reported by that name.
    if (auto v = verificar_textos(c, QStringLiteral("agenda"),
                                  {{QStringLiteral("age_tem"), QStringLiteral("Tema"), e.tema},
                                   {QStringLiteral("age_not"), QStringLiteral("Nota"), e.nota},
                                   {QStringLiteral("age_usu"), QStringLiteral("Usuario"), usuario}});
        !v)
        return v.error();
    // An empty note is stored as empty text: the column takes no Null.
    const QString nota = e.nota.isNull() ? QStringLiteral("") : e.nota;
    // The insert and the update both list their nine columns in this order. A field added here
    // must go to the same place in both statements.
    const QVariantList valores{
        e.tipo, e.tema, e.inicio, e.categoria, nota, fecha_o_nulo(e.recordatorio), e.repeticion, fecha_o_nulo(e.caduca),
        usuario};
    if (e.id == 0) {
        // The state is set only on creation; the update below leaves age_sta as it is.
        Consulta q(c, QStringLiteral("insert into agenda (age_tip, age_tem, age_ini, age_cat, age_not, "
                                     "age_rec, age_rep, age_cad, age_usu, age_sta) "
                                     "values (?,?,?,?,?,?,?,?,?,'ACTIVO')"));
        if (!q.ejecutar(valores))
            return q.fallo();
        return q.ultimo_id().toInt();
    }
    Consulta q(c, QStringLiteral("update agenda set age_tip=?, age_tem=?, age_ini=?, age_cat=?, age_not=?, "
                                 "age_rec=?, age_rep=?, age_cad=?, age_usu=? where age_id=?"));
    QVariantList con_id = valores;
    // Last, because the id answers the final placeholder, the one in the where clause.
    con_id.push_back(e.id);
    if (!q.ejecutar(con_id))
        return q.fallo();
    return e.id;
}

Resultado<UsuariosAgenda> usuarios_agenda(Conexion& c, int id_agenda)
{
    // Users are matched by name, not by login: au_us holds vendedores.nombre. The inner count
    // tells how many occurrences of this entry the user has, and rows without a name are left out.
    Consulta q(c, QStringLiteral("select v.nombre, v.id_login, (select count(*) from age_usuario a "
                                 "where a.au_id=? and a.au_us=v.nombre) from vendedores v "
                                 "where v.nombre is not null order by v.nombre"));
    if (!q.ejecutar({id_agenda}))
        return q.fallo();
    UsuariosAgenda r;
    // Any occurrence, open or closed, puts the user among the assigned: a count of 3 goes there
    // just as 1 does, and 0 goes to the available.
    while (q.siguiente())
        (q.entero(2) > 0 ? r.asignados : r.disponibles).push_back({q.texto(0), q.texto(1)});
    return r;
}

// All the users are assigned or none is confirmed. Each gets an occurrence on the entry's start
// date, even if a repeating entry has since moved on to later dates.
Resultado<void> asignar_usuarios_agenda(Conexion& c, int id_agenda, const QStringList& usuarios)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    Consulta e(c, QStringLiteral("select age_ini, age_rec from agenda where age_id=?"));
    if (!e.ejecutar({id_agenda}))
        return e.fallo();
    if (!e.siguiente())
        return Fallo::regla(QStringLiteral("La agenda no existe"));
    const QDate inicio = e.fecha(0);
    const QDate recordatorio = e.fecha(1);
    Consulta q(c, inserta_ocurrencia);
    // A duplicate key is taken as already assigned and skipped, so naming a user twice keeps the
    // existing row and goes on with the rest; any other error ends the call before confirmar.
    for (const QString& u : usuarios)
        if (!q.ejecutar({id_agenda, u, inicio, fecha_o_nulo(recordatorio)}) && !q.clave_duplicada())
            return q.fallo();
    return t.confirmar();
}

// The delete names no date, so a user loses each occurrence of the entry, the closed ones
// included.
Resultado<void> quitar_usuarios_agenda(Conexion& c, int id_agenda, const QStringList& usuarios)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    Consulta q(c, QStringLiteral("delete from age_usuario where au_id=? and au_us=?"));
    for (const QString& u : usuarios)
        if (!q.ejecutar({id_agenda, u}))
            return q.fallo();
    return t.confirmar();
}

Resultado<OcurrenciaUsuario> ocurrencia_agenda(Conexion& c, int id_agenda, const QDate& fecha, const QString& usuario)
{
    Consulta q(c, QStringLiteral("select b.age_tip, b.age_tem, b.age_not, b.age_usu, a.au_fp, a.au_nota, "
                                 "a.au_pu from agenda as b inner join age_usuario as a "
                                 "on a.au_id=b.age_id where a.au_us=? and a.au_fi=? and b.age_id=?"));
    if (!q.ejecutar({usuario, fecha, id_agenda}))
        return q.fallo();
    OcurrenciaUsuario o;
    // Finding no row is not a failure: the caller gets a blank occurrence and has to look at
    // hallada.
    if (!q.siguiente())
        return o;
    o.hallada = true;
    o.tipo = static_cast<int>(q.entero(0));
    o.tema = q.texto(1);
    o.nota = q.texto(2);
    o.propietario = q.texto(3);
    o.realizada = q.fecha(4);
    o.observacion = q.texto(5);
    // Null here means that nobody has closed the occurrence, or that liberar_agenda opened it
    // again.
    o.procesado_por = q.es_nulo(6) ? QString() : q.texto(6);
    return o;
}

Resultado<void> cerrar_agenda(Conexion& c, const Contexto& contexto, int id_agenda, const QDate& fecha,
                              const QDate& realizada, const QString& observacion, const QString& usuario,
                              const QDate& hoy)
{
    if (auto v = verificar_textos(c, QStringLiteral("age_usuario"),
                                  {{QStringLiteral("au_nota"), QStringLiteral("Observación"), observacion},
                                   {QStringLiteral("au_pu"), QStringLiteral("Usuario"), usuario}});
        !v)
        return v;
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The where clause has the date and the entry but no user, so one person's closing marks the
    // occurrence for all who hold it that day. au_fs takes today and au_fp the day the work was
    // done.
    Consulta u(c, QStringLiteral("update age_usuario set au_fs=?, au_fp=?, au_nota=?, au_pu=? "
                                 "where au_fi=? and au_id=?"));
    if (!u.ejecutar({hoy, realizada, observacion, usuario, fecha, id_agenda}))
        return u.fallo();
    Consulta n(c, QStringLiteral("select age_not from agenda where age_id=?"));
    if (!n.ejecutar({id_agenda}))
        return n.fallo();
    // This is the entry's own note, not the observation just given; it only serves to name the
    // entry in the audit sentence.
    const QString nota = n.siguiente() ? n.texto(0) : QString();
    registrar_auditoria(
        c, contexto,
        QStringLiteral("Notificó cierre de agenda ") + nota + QStringLiteral(" con fecha ") + fecha_visible(realizada),
        QString());
    // Inside the same transaction, so a failure here returns before the closing is confirmed and a
    // repeating entry is not left closed without its successor.
    if (auto r = generar_siguiente_agenda(c, id_agenda); !r)
        return r;
    return t.confirmar();
}

// Undoes the marks of a closing for all users of that date, but not the next occurrence the
// closing may have created. The observation goes back to empty text, as its column takes no Null.
Resultado<void> liberar_agenda(Conexion& c, int id_agenda, const QDate& fecha, const QDate& hoy)
{
    return ejecutar_sql(c,
                        QStringLiteral("update age_usuario set au_fs=?, au_fp=null, au_nota='', au_pu=null "
                                       "where au_fi=? and au_id=?"),
                        {hoy, fecha, id_agenda});
}

// Counts from the latest occurrence; inicio serves only the fortnight, as the day of the month to
// come back to. An unknown repetition gives an invalid date, which the caller reads as no next
// one.
QDate siguiente_fecha_agenda(int repeticion, const QDate& inicio, const QDate& ultima)
{
    switch (repeticion) {
        case cada_dia:
            return ultima.addDays(1);
        case cada_semana:
            return ultima.addDays(7);
        case cada_quincena: {
            const int dia = inicio.day();
            if (ultima.day() == dia_en_mes(ultima, dia))
                return ultima.addDays(15);
            const QDate en_este_mes(ultima.year(), ultima.month(), dia_en_mes(ultima, dia));
            if (en_este_mes > ultima)
                return en_este_mes;
            // Reached when the entry's day is already behind in this month: for a start on 10
            // January, the 25th is followed by 10 February. Going through the first of the month
            // avoids a day the next month lacks.
            const QDate mes_siguiente = primer_dia_mes(ultima).addMonths(1);
            return QDate(mes_siguiente.year(), mes_siguiente.month(), dia_en_mes(mes_siguiente, dia));
        }
        case cada_mes:
            // December passes month 13, and a 31st may fall in a shorter month; turning these into
            // a real date is left to fecha_serial, which QDate's own constructor would not do.
            return fecha_serial(ultima.year(), ultima.month() + 1, ultima.day());
        default:
            return {};
    }
}

QDate siguiente_recordatorio_agenda(int repeticion, const QDate& inicio, const QDate& recordatorio_entrada,
                                    const QDate& ultima, const QDate& recordatorio_ultima, const QDate& siguiente)
{
    // An entry saved without a reminder never gets one on its later occurrences.
    if (!recordatorio_entrada.isValid() || !siguiente.isValid())
        return {};
    // The latest occurrence has no reminder, so the entry's own lead is used: start 10 May with
    // reminder 8 May is 2 days, so an occurrence on 17 May is announced on the 15th.
    if (!recordatorio_ultima.isValid())
        return siguiente.addDays(-recordatorio_entrada.daysTo(inicio));
    // Monthly reminders move by a month like the occurrence itself, so the days between the two
    // may differ from one month to the next.
    if (repeticion == cada_mes)
        return fecha_serial(recordatorio_ultima.year(), recordatorio_ultima.month() + 1, recordatorio_ultima.day());
    // Keeps the lead of the latest occurrence: 17 May announced on the 14th is 3 days, so 24 May
    // is announced on the 21st.
    return siguiente.addDays(-recordatorio_ultima.daysTo(ultima));
}

// Opens no transaction of its own; cerrar_agenda calls it within its own. Having nothing to create
// (no such entry, no repetition, no occurrences, or past the expiry) counts as success.
Resultado<void> generar_siguiente_agenda(Conexion& c, int id_agenda)
{
    Consulta e(c, QStringLiteral("select age_rep, age_ini, age_rec, age_cad from agenda where age_id=?"));
    if (!e.ejecutar({id_agenda}))
        return e.fallo();
    if (!e.siguiente())
        return {};
    const int repeticion = static_cast<int>(e.entero(0));
    const QDate inicio = e.fecha(1);
    const QDate recordatorio = e.fecha(2);
    const QDate caduca = e.fecha(3);
    // Lets through only the repeating kinds, and relies on their values lying together between
    // cada_dia and cada_mes.
    if (repeticion < cada_dia || repeticion > cada_mes)
        return {};

    // Latest first, so the first row is the one to count from. That is the newest occurrence of
    // the entry, whichever date was just closed.
    Consulta u(c, QStringLiteral("select au_fi, au_ff from age_usuario where au_id=? order by au_fi desc"));
    if (!u.ejecutar({id_agenda}))
        return u.fallo();
    if (!u.siguiente())
        return {};
    const QDate ultima = u.fecha(0);
    const QDate siguiente = siguiente_fecha_agenda(repeticion, inicio, ultima);
    // The expiry day itself still counts: with an expiry on 31 May an occurrence on the 31st is
    // created and one on 1 June is not. Without an expiry the series goes on.
    if (!siguiente.isValid() || (caduca.isValid() && siguiente > caduca))
        return {};
    const QDate aviso = siguiente_recordatorio_agenda(repeticion, inicio, recordatorio, ultima, u.fecha(1), siguiente);

    // Looks at all dates, not just the latest, so whoever has any occurrence of the entry left
    // gets the new one. The names are gathered first and the inserts follow once the reading is
    // over.
    Consulta h(c, QStringLiteral("select distinct au_us from age_usuario where au_id=?"));
    if (!h.ejecutar({id_agenda}))
        return h.fallo();
    QStringList titulares;
    while (h.siguiente())
        titulares << h.texto(0);
    Consulta q(c, inserta_ocurrencia);
    // An occurrence that a user already has on that date is left as it is, with its marks, and the
    // remaining users still get theirs.
    for (const QString& titular : titulares)
        if (!q.ejecutar({id_agenda, titular, siguiente, fecha_o_nulo(aviso)}) && !q.clave_duplicada())
            return q.fallo();
    return {};
}
