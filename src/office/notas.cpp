/*
 * Handles two separate kinds of note. A desktop note is a row in cnotas plus an ncomp row for each
 * user who has it: creating it writes both, sharing adds or removes ncomp rows, and reading
 * changes nco_ver, so a note that was read is still shared. A worker note is a single row in
 * ren_notas. Writes that must change two tables run in a transaction, the others as plain
 * statements. An id of 0 or less means a note not stored yet, which must be saved before it can be
 * shared, marked or deleted.
 */
#include "office/notas.h"

#include <QVariant>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/textos.h"

namespace {

// A null text binds as NULL: the text columns of notes take none.
QString no_nulo(const QString& texto)
{
    return texto.isNull() ? QStringLiteral("") : texto;
}

// Covers the comparisons made in C++ only; those of nco_usu inside the SQL follow the database's
// collation.
bool mismo_login(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

const QString sin_guardar = QStringLiteral("Debe guardar la nota para continuar");

}  // namespace

Resultado<NotaDeEscritorio> leer_nota_escritorio(Conexion& c, int id_nota, const QString& login)
{
    NotaDeEscritorio n;
    // The defaults are the answer for a note not stored yet: hallada false and leida true, without
    // a query.
    if (id_nota <= 0)
        return n;
    // The subquery gives NULL when the login has no ncomp row, and max makes sure that it gives a
    // single value.
    Consulta q(c, QStringLiteral("select a.cno_des, a.cno_usu, "
                                 "(select max(b.nco_ver) from ncomp as b where b.nco_id=a.cno_id "
                                 "and b.nco_usu=?) from cnotas as a where a.cno_id=?"));
    if (!q.ejecutar({login, id_nota}))
        return q.fallo();
    if (!q.siguiente())
        return n;
    n.hallada = true;
    n.texto = q.texto(0);
    n.autor = q.texto(1);
    n.propia = mismo_login(n.autor, login);
    // NULL (no row) and 0 (marked as read) both set leida; nco_ver 1 leaves it false.
    n.leida = q.es_nulo(2) || q.entero(2) == 0;
    return n;
}

Resultado<int> guardar_nota_escritorio(Conexion& c, int id_nota, const QString& texto, const QString& login,
                                       const QDate& hoy)
{
    // Checked before the transaction starts, so a refused text or login opens none.
    if (auto v = verificar_textos(c, QStringLiteral("cnotas"),
                                  {{QStringLiteral("cno_des"), QStringLiteral("Nota"), texto},
                                   {QStringLiteral("cno_usu"), QStringLiteral("Usuario"), login}});
        !v)
        return v.error();
    if (id_nota > 0) {
        // Only the text changes; author and date keep the values of the insert.
        Consulta q(c, QStringLiteral("update cnotas set cno_des=? where cno_id=?"));
        if (!q.ejecutar({no_nulo(texto), id_nota}))
            return q.fallo();
        return id_nota;
    }
    // The new id is taken and both rows are written inside this transaction. A return before
    // confirmar leaves it unconfirmed, so a failed sharing row also undoes the note.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto id =
        insertar_con_id_nuevo(c, QStringLiteral("cno_id"), QStringLiteral("cnotas"),
                              QStringLiteral("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values (?,?,?,?)"),
                              {no_nulo(texto), no_nulo(login), hoy});
    if (!id)
        return id.error();
    // On the author's own desktop.
    Consulta s(c, QStringLiteral("insert into ncomp (nco_id, nco_usu) values (?,?)"));
    // nco_ver is left to the column's default, on which the new note's being listed depends.
    if (!s.ejecutar({*id, no_nulo(login)}))
        return s.fallo();
    if (auto r = t.confirmar(); !r)
        return r.error();
    return static_cast<int>(*id);
}

Resultado<void> eliminar_nota_escritorio(Conexion& c, int id_nota)
{
    if (id_nota <= 0)
        return Fallo::regla(QStringLiteral("No hay información que eliminar"));
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The sharing rows go first, so that at no step does an ncomp row point to a note already
    // deleted.
    for (const char* texto : {"delete from ncomp where nco_id=?", "delete from cnotas where cno_id=?"}) {
        Consulta q(c, QString::fromLatin1(texto));
        if (!q.ejecutar({id_nota}))
            return q.fallo();
    }
    return t.confirmar();
}

Resultado<void> marcar_nota_leida(Conexion& c, int id_nota, const QString& login, bool leida)
{
    if (id_nota <= 0)
        return Fallo::regla(sin_guardar);
    Consulta q(c, QStringLiteral("update ncomp set nco_ver=? where nco_id=? and nco_usu=?"));
    // The flag is inverted on its way to the column: leida true writes 0, false writes 1.
    if (!q.ejecutar({leida ? 0 : 1, id_nota, no_nulo(login)}))
        return q.fallo();
    // Marking as read needs no row, since a missing one counts as read. Bringing the note back
    // does need one, so only that case goes on to the insert.
    if (leida || q.filas_afectadas() > 0)
        return {};
    // No row changed: either it lists the note already or there is none.
    Consulta n(c, QStringLiteral("insert into ncomp (nco_id, nco_usu) values (?,?)"));
    // A duplicate key here means that the row exists with nco_ver already 1, which is the state
    // asked for, so it counts as success.
    if (!n.ejecutar({id_nota, no_nulo(login)}) && !n.clave_duplicada())
        return n.fallo();
    return {};
}

Resultado<std::vector<UsuarioNota>> usuarios_nota(Conexion& c, int id_nota, const QString& login_autor)
{
    Consulta q(c, QStringLiteral("select v.nombre, v.id_login, (select count(*) from ncomp as b "
                                 "where b.nco_id=? and b.nco_usu=v.id_login) from vendedores as v "
                                 "where v.id_login is not null and v.id_login<>'' order by v.nombre"));
    if (!q.ejecutar({id_nota}))
        return q.fallo();
    std::vector<UsuarioNota> r;
    while (q.siguiente()) {
        UsuarioNota u{q.texto(0), q.texto(1), q.entero(2) > 0};
        // The author is left out here and not in the SQL, so the comparison ignores letter case
        // whatever the collation.
        if (!mismo_login(u.login, login_autor))
            r.push_back(u);
    }
    return r;
}

Resultado<void> compartir_nota(Conexion& c, int id_nota, const QString& login, bool compartir)
{
    if (id_nota <= 0)
        return Fallo::regla(sin_guardar);
    // Withdrawing deletes the read mark along with the row, so a later share starts as unread.
    if (!compartir) {
        Consulta q(c, QStringLiteral("delete from ncomp where nco_id=? and nco_usu=?"));
        if (!q.ejecutar({id_nota, no_nulo(login)}))
            return q.fallo();
        return {};
    }
    Consulta q(c, QStringLiteral("insert into ncomp (nco_id, nco_usu) values (?,?)"));
    // A second share hits the key and leaves the row untouched: a reader who marked the note as
    // read does not get it back on his desktop.
    if (!q.ejecutar({id_nota, no_nulo(login)}) && !q.clave_duplicada())
        return q.fallo();
    return {};
}

Resultado<NotaDeTrabajador> leer_nota_trabajador(Conexion& c, int id_mov)
{
    NotaDeTrabajador n;
    if (id_mov <= 0)
        return n;
    Consulta q(c, QStringLiteral("select id_nota, fecha, observacion from ren_notas where id_mov=?"));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    if (!q.siguiente())
        return n;
    n.hallada = true;
    // The column id_nota holds the motive; the note's own key is id_mov.
    n.id_motivo = static_cast<int>(q.entero(0));
    n.fecha = q.fecha(1);
    n.observacion = q.texto(2);
    return n;
}

Resultado<int> guardar_nota_trabajador(Conexion& c, int id_mov, int id_trabajador, int id_motivo, const QDate& fecha,
                                       const QString& observacion)
{
    // These checks serve updates and inserts alike, and the first that fails gives the message:
    // motive, then date, then text.
    if (id_motivo <= 0)
        return Fallo::regla(QStringLiteral("Debe especificar un motivo"));
    if (!fecha.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar la fecha"));
    if (auto v = verificar_texto(c, QStringLiteral("ren_notas"), QStringLiteral("observacion"),
                                 QStringLiteral("Observación"), observacion);
        !v)
        return v.error();
    if (id_mov > 0) {
        Consulta q(c, QStringLiteral("update ren_notas set fecha=?, observacion=?, id_nota=? where id_mov=?"));
        if (!q.ejecutar({fecha, no_nulo(observacion), id_motivo, id_mov}))
            return q.fallo();
        return id_mov;
    }
    // A QVariant built from a QMetaType is null yet keeps a type, so a driver can bind the NULL as
    // text or integer. With id_trabajador 15 the value bound is 15, with 0 it is an integer NULL.
    const QVariant nulo(QMetaType(QMetaType::QString));
    const QVariant trabajador = id_trabajador > 0 ? QVariant(id_trabajador) : QVariant(QMetaType(QMetaType::Int));
    Consulta q(c, QStringLiteral("insert into ren_notas (fecha, observacion, id_nota, tipo_doc, numero, id_trab) "
                                 "values (?,?,?,?,?,?)"));
    if (!q.ejecutar({fecha, no_nulo(observacion), id_motivo, nulo, nulo, trabajador}))
        return q.fallo();
    return q.ultimo_id().toInt();
}
