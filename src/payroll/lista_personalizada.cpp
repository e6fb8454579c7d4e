/*
 * Keeps three lists of workers in one table, trab_personalizado, where a single row can stand in
 * several lists by its flags. Putting a worker in a list updates the row he has or inserts one
 * copied from trabajador; taking him out deletes the row only when no other list holds it, and
 * otherwise clears the flag. Membership is tested through condicion_lista, so reading and removing
 * agree on who is in. Each change runs in a write transaction, and guardar_lista_personalizada
 * wraps a removal and a call to poner_en_lista in one of its own.
 */
#include "payroll/lista_personalizada.h"

#include <QStringList>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"

namespace {

// Calls `hacer(marcas, ids)` for each block of workers ("?,?,..." and the
// ids bound, por_bloques) and adds up what they answer.
template <typename Hacer>
Resultado<int> por_bloques_lista(const std::vector<int>& ids, Hacer hacer)
{
    // The sum lives outside the lambda because the block's own answer carries only success or
    // failure; blocks answering 500 and 20 give 520, and a failure discards the sum.
    int total = 0;
    const auto hecho = por_bloques(ids, {}, [&](const QString& marcas, const QVariantList& valores) {
        const Resultado<int> r = hacer(marcas, valores);
        if (!r)
            return Resultado<void>(r.error());
        total += *r;
        return Resultado<void>();
    });
    if (!hecho)
        return hecho.error();
    return total;
}

// The list's flag.
QString columna_lista(ListaPersonalizada lista)
{
    // There is no default, so a compiler can warn when a new list is added without its column.
    switch (lista) {
        case ListaPersonalizada::Vacaciones:
            return QStringLiteral("vacacion");
        case ListaPersonalizada::Prestamos:
            return QStringLiteral("prestamo");
        case ListaPersonalizada::Nomina:
            break;
    }
    return QStringLiteral("personalizada");
}

// A row that stands in some list other than this one.
QString en_otra_lista(ListaPersonalizada lista)
{
    QStringList otras;
    for (const ListaPersonalizada l :
         {ListaPersonalizada::Nomina, ListaPersonalizada::Vacaciones, ListaPersonalizada::Prestamos})
        if (l != lista)
            otras << condicion_lista(l);
    // The parentheses let quitar_donde put "and not" before the whole; without them the "not"
    // would reach only the first condition.
    return QLatin1Char('(') + otras.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// The rows chosen by `donde` out of the list: those in no other list go,
// the others lose the list's flag. Answers the rows that were in it.
Resultado<int> quitar_donde(Conexion& c, ListaPersonalizada lista, const QString& donde, const QVariantList& valores)
{
    // The delete must come first: once the flag is cleared, `de_lista` would no longer find the
    // rows to delete. Of two workers in the vacation list, one of them also in loans, the first
    // loses his row, the second keeps his with vacacion=0, and the answer is 2. `valores` is bound
    // to both statements, so `donde` must carry all their placeholders.
    const QString de_lista = QStringLiteral(" and ") + condicion_lista(lista);
    Consulta borrar(c, QStringLiteral("delete from trab_personalizado where ") + donde + de_lista +
                           QStringLiteral(" and not ") + en_otra_lista(lista));
    if (!borrar.ejecutar(valores))
        return borrar.fallo();
    // Counted at once: the desktop driver answers the connection's last
    // statement.
    const int borradas = borrar.filas_afectadas();
    Consulta limpiar(c, QStringLiteral("update trab_personalizado set ") + columna_lista(lista) +
                            QStringLiteral("=0 where ") + donde + de_lista);
    if (!limpiar.ejecutar(valores))
        return limpiar.fallo();
    return borradas + limpiar.filas_afectadas();
}

// The columns of the worker's record that a list row copies.
const char* const columnas_ficha[] = {"cedula",       "nombre",         "apellido", "fecha_ing",
                                      "cond_laboral", "tipotrabajador", "sueldo"};

}  // namespace

ListaPersonalizada lista_de_modo(int modo)
{
    switch (modo) {
        case 1:
            return ListaPersonalizada::Vacaciones;
        case 2:
            return ListaPersonalizada::Prestamos;
        // Any mode other than 1 or 2 means the payroll list, 0 and negatives included.
        default:
            return ListaPersonalizada::Nomina;
    }
}

Resultado<std::vector<TrabajadorLista>> trabajadores_lista(Conexion& c, ListaPersonalizada lista, int tipo,
                                                           bool con_vacaciones)
{
    std::vector<TrabajadorLista> r;
    if (tipo <= 0)
        return r;
    // Membership is a computed column and not a filter, so workers outside the list come too, each
    // once, with 0 in the fifth column.
    QString sql = QStringLiteral(
                      "select t.id_trabajador,t.nombre,t.apellido,t.cedula,"
                      "case when exists(select 1 from trab_personalizado where id_trabajador=t.id_trabajador and ") +
                  condicion_lista(lista) +
                  QStringLiteral(") then 1 else 0 end from trabajador t where t.tipotrabajador=?");
    // The values are added in the order their placeholders enter the text; a new condition must
    // extend both together.
    QVariantList valores{tipo};
    if (con_vacaciones) {
        sql += QStringLiteral(" and t.cond_laboral in (?,?)");
        valores << QStringLiteral("Activo") << QStringLiteral("Vacaciones");
    } else {
        sql += QStringLiteral(" and t.cond_laboral=?");
        valores << QStringLiteral("Activo");
    }
    // The id settles the order between workers with the same name, so it does not change from one
    // reading to the next.
    sql += QStringLiteral(" order by t.nombre,t.apellido,t.id_trabajador");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        TrabajadorLista t;
        t.id = static_cast<int>(q.entero(0));
        t.texto = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed() + QStringLiteral(" (") +
                  q.texto(3).trimmed() + QLatin1Char(')');
        t.en_lista = q.entero(4) != 0;
        r.push_back(std::move(t));
    }
    return r;
}

Resultado<int> poner_en_lista(Conexion& c, ListaPersonalizada lista, const std::vector<int>& ids)
{
    if (ids.empty())
        return 0;
    // The dialect's own value for true is bound instead of a fixed 1; false is written as 0.
    const int verdadero = c.dialecto().valor_verdadero;
    const QString columna = columna_lista(lista);

    // The row he has: the list's flag and his record copied again. A row
    // that is the payroll list's for carrying no flag keeps him there
    // (assigned first: the server reads later assignments' columns as
    // already changed).
    QString asignar;
    QVariantList antes;
    if (lista != ListaPersonalizada::Nomina) {
        asignar = QStringLiteral("personalizada=case when ") + condicion_lista(ListaPersonalizada::Nomina) +
                  QStringLiteral(" then ? else 0 end,");
        // `antes` holds two values for vacations and loans, first the one for personalizada and
        // then the list's own, and a single one for payroll, matching the placeholders of
        // `asignar`.
        antes << verdadero;
    }
    asignar += columna + QStringLiteral("=?");
    antes << verdadero;
    // Both %1 in the text take the same column name, so each column is refreshed from its namesake
    // in trabajador.
    for (const char* k : columnas_ficha)
        asignar += QStringLiteral(
                       ",%1=(select t.%1 from trabajador t where "
                       "t.id_trabajador=trab_personalizado.id_trabajador)")
                       .arg(QLatin1String(k));
    // A new row for one who has none.
    QString copiadas;
    for (const char* k : columnas_ficha)
        copiadas += QLatin1Char(',') + QLatin1String(k);
    auto bandera = [&](ListaPersonalizada l) {
        return l == lista ? verdadero : 0;
    };
    // The order is that of the insert's last three columns: for loans it gives 0, true, 0.
    const QVariantList nuevas{bandera(ListaPersonalizada::Vacaciones), bandera(ListaPersonalizada::Prestamos),
                              bandera(ListaPersonalizada::Nomina)};

    // One transaction spans all the blocks, so a failure in a later block does not leave the
    // earlier ones confirmed.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto puestos =
        por_bloques_lista(ids, [&](const QString& marcas, const QVariantList& bloque) -> Resultado<int> {
            // The exists leaves alone a row whose worker is no longer in trabajador; without it
            // the subqueries would find nothing and overwrite his data with nulls.
            Consulta marcar(c, QStringLiteral("update trab_personalizado set ") + asignar +
                                   QStringLiteral(" where id_trabajador in (") + marcas +
                                   QStringLiteral(") and exists(select 1 from trabajador t where "
                                                  "t.id_trabajador=trab_personalizado.id_trabajador)"));
            if (!marcar.ejecutar(antes + bloque))
                return marcar.fallo();
            const int marcadas = marcar.filas_afectadas();  // counted at once, as in quitar_donde
            // Runs after the update, so new rows are not updated and counted a second time; the
            // not exists keeps a worker from getting a second row. Replacing each comma turns
            // ",cedula,nombre" into ",t.cedula,t.nombre", on a copy because replace changes the
            // string it is called on.
            Consulta copiar(c, QStringLiteral("insert into trab_personalizado (id_trabajador") + copiadas +
                                   QStringLiteral(",vacacion,prestamo,personalizada) select t.id_trabajador") +
                                   QString(copiadas).replace(QLatin1Char(','), QStringLiteral(",t.")) +
                                   QStringLiteral(",?,?,? from trabajador t where t.id_trabajador in (") + marcas +
                                   QStringLiteral(") and not exists(select 1 from trab_personalizado p where "
                                                  "p.id_trabajador=t.id_trabajador)"));
            if (!copiar.ejecutar(nuevas + bloque))
                return copiar.fallo();
            return marcadas + copiar.filas_afectadas();
        });
    if (!puestos)
        return puestos;
    if (auto r = t.confirmar(); !r)
        return r.error();
    return puestos;
}

Resultado<int> quitar_de_lista(Conexion& c, ListaPersonalizada lista, const std::vector<int>& ids)
{
    if (ids.empty())
        return 0;
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto quitados = por_bloques_lista(ids, [&](const QString& marcas, const QVariantList& bloque) {
        return quitar_donde(c, lista, QStringLiteral("id_trabajador in (") + marcas + QLatin1Char(')'), bloque);
    });
    if (!quitados)
        return quitados;
    if (auto r = t.confirmar(); !r)
        return r.error();
    return quitados;
}

Resultado<int> vaciar_lista(Conexion& c, ListaPersonalizada lista)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // quitar_donde joins its own conditions with "and", so it needs something before them; "1=1"
    // chooses every row and binds nothing.
    const auto quitados = quitar_donde(c, lista, QStringLiteral("1=1"), {});
    if (!quitados)
        return quitados;
    if (auto r = t.confirmar(); !r)
        return r.error();
    return quitados;
}

Resultado<void> guardar_lista_personalizada(Conexion& c, ListaPersonalizada lista, int tipo,
                                            const std::vector<int>& marcados)
{
    // Without a worker type nothing is touched and the answer is success, whatever `marcados`
    // holds.
    if (tipo <= 0)
        return {};
    auto fallo = [](const Fallo& f) {
        return fallo_sql(f, QStringLiteral("sucedio el siguiente error "));
    };
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo(t.fallo());
    // Takes out the whole list of that type before the marked go back in: with 3, 5 and 8 listed
    // and 5 and 9 marked, 5 and 9 remain. The type compared is the one copied into the list row,
    // not the one in trabajador.
    if (const auto r = quitar_donde(c, lista, QStringLiteral("tipotrabajador=?"), {tipo}); !r)
        return fallo(r.error());
    // Opens its own Transaccion inside this one, so the removal and the new rows both depend on
    // the confirmation below. With nobody marked it returns at once and the type's list stays
    // empty.
    if (const auto r = poner_en_lista(c, lista, marcados); !r)
        return fallo(r.error());
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo(confirmada.error());
    return {};
}
