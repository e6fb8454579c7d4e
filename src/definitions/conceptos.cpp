/*
 * Saves, lists, moves, renames and deletes the concepts of a payroll process in trab_conceptos.
 * Rows are read through columnas_concepto and leer_concepto, which share one column order. A typed
 * code is matched by concepto_de_codigo without regard to letter case, and the row found is then
 * changed by its id_concepto_nomina. Each change runs its statements inside a Transaccion that
 * ends in confirmar_cambio, so an earlier return leaves it unconfirmed. Broken rules answer
 * Fallo::regla, while failed statements pass through fallo_sql.
 */
#include "definitions/conceptos.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/formulas.h"
#include "definitions/rechazos.h"

namespace {

// The widths of the server's columns: a longer text would be cut there
// without a word.

const char* const columnas_marcas[cantidad_marcas] = {
    "valor_manual", "sueldo_integral", "recibo",    "prestaciones", "prestamo",   "vacaciones",
    "aportes",      "anticipo",        "islr",      "interes",      "hora_extra", "si_adic",
    "base_islr",    "base_ivss",       "base_faov", "einces",       "dct",
};

// The names follow the order of MarcaConcepto. The select, the insert and leer_concepto rely on
// that index, so a flag added to the enum needs its column name at the same place in
// columnas_marcas, or values land under the wrong flag.
QString lista_marcas()
{
    QStringList r;
    for (const char* c : columnas_marcas)
        r << QLatin1String(c);
    return r.join(QLatin1Char(','));
}

// The columns a listed concept is read from, in the order leer_concepto takes them.
QString columnas_concepto()
{
    return QStringLiteral(
               "id_tipo_nomina,id_concepto,id_concepto_nomina,descripcion,tipo_concepto,tipo_movimiento,"
               "prioridad,formula,cc_pasivo,cc_gasto,cta_adic,ccg_asi,") +
           lista_marcas();
}

// Positions 0 to 11 are the fixed columns of columnas_concepto and the flags start at 12:
// marca_base_islr has index 12 and is therefore read from column 24. A column inserted into the
// select shifts the numbers after it.
Concepto leer_concepto(const Consulta& q)
{
    Concepto c;
    c.id_proceso = q.valor(0).toInt();
    c.codigo = q.texto(1);
    c.id = q.valor(2).toInt();
    c.descripcion = q.texto(3);
    c.tipo_concepto = q.texto(4);
    c.tipo_movimiento = q.texto(5);
    c.prioridad = q.valor(6).toInt();
    c.formula = q.texto(7);
    c.cc_pasivo = q.texto(8);
    c.cc_gasto = q.texto(9);
    // A NULL cta_adic stays without a value, which motivo_sin_tipo_cuenta tells apart from a
    // stored 0; a NULL ccg_asi reads 0.
    if (!q.es_nulo(10))
        c.cta_adic = q.valor(10).toInt();
    c.ccg_asi = q.es_nulo(11) ? 0 : q.valor(11).toInt();
    for (int i = 0; i < cantidad_marcas; ++i)
        c.marcas[static_cast<size_t>(i)] = q.valor(12 + i).toInt() != 0;
    return c;
}

// The concept of the process whose code is that one, letter case aside as
// the table's key takes it; nullopt when the process has none.
Resultado<std::optional<Concepto>> concepto_de_codigo(Conexion& c, int id_proceso, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select ") + columnas_concepto() +
                      QStringLiteral(" from trab_conceptos where id_tipo_nomina=?"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    // The codes are compared here and not in the where clause, so the match does not depend on the
    // server's collation: "pbono" finds "PBONO". The code is not trimmed, so surrounding blanks
    // count in the comparison.
    while (q.siguiente()) {
        if (q.texto(1).compare(codigo, Qt::CaseInsensitive) == 0)
            return leer_concepto(q);
    }
    return std::nullopt;
}

// The process's concept of that code; refused when the process has none, a
// failed read as fallo_sql.
Resultado<Concepto> concepto_guardado(Conexion& c, int id_proceso, const QString& codigo)
{
    auto k = concepto_de_codigo(c, id_proceso, codigo);
    if (!k)
        return fallo_sql(k.error());
    if (!*k)
        return Fallo::regla(QStringLiteral("El concepto %1 no existe en el proceso").arg(codigo));
    return std::move(**k);
}

// The codes of the concepts whose formulas name the code, with their
// formulas.
Resultado<std::vector<Concepto>> conceptos_que_nombran(Conexion& c, int id_proceso, const QString& codigo)
{
    const auto todos = listar_conceptos(c, id_proceso);
    if (!todos)
        return todos.error();
    std::vector<Concepto> r;
    // The concept that bears the code is included when its own formula names it; a caller that
    // must leave it out filters by id, as eliminar_concepto does.
    std::copy_if(todos->begin(), todos->end(), std::back_inserter(r),
                 [&codigo](const Concepto& k) { return nombra(k.formula, codigo); });
    return r;
}

// True when the statement with the one value finds a row.
Resultado<bool> hay_fila(Conexion& c, const QString& resto, const QVariantList& valores)
{
    // The dialect completes the statement, so `resto` starts at the selected column, as in "1 from
    // trab_acum where acu_con=?".
    Consulta q(c, c.dialecto().primera_fila(resto));
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.siguiente();
}

}  // namespace

QString columna_marca(MarcaConcepto m)
{
    return QLatin1String(columnas_marcas[m]);
}

QString tipo_asignacion()
{
    return QStringLiteral("Asignación");
}

QString tipo_deduccion()
{
    return QStringLiteral("Deducción");
}

QStringList tipos_concepto()
{
    return {tipo_asignacion(), tipo_deduccion()};
}

QStringList tipos_movimiento()
{
    return {QStringLiteral("Cantidad"), QStringLiteral("Monto"), QStringLiteral("Total")};
}

ClaseConcepto clase_concepto(const QString& tipo_concepto, bool aportes)
{
    // The special flag wins over the kind. Any kind text other than tipo_deduccion(), an empty one
    // too, falls under Asignacion.
    if (aportes)
        return ClaseConcepto::Especial;
    return tipo_concepto == tipo_deduccion() ? ClaseConcepto::Deduccion : ClaseConcepto::Asignacion;
}

Resultado<int> siguiente_prioridad(Conexion& c, const QString& tipo_concepto, int id_proceso)
{
    Consulta q(c, QStringLiteral("select max(prioridad) as mp from trab_conceptos "
                                 "where id_tipo_nomina=? and tipo_concepto=?"));
    if (!q.ejecutar({id_proceso, tipo_concepto}))
        return q.fallo();
    // max() without a group by gives one row even when no concept matches; it then holds NULL,
    // which converts to 0. The value is the last place in use, so guardar_concepto adds 1 to it.
    return q.siguiente() ? q.valor(0).toInt() : 0;
}

Resultado<std::vector<Concepto>> listar_conceptos(Conexion& c, int id_proceso, const QString& tipo_movimiento)
{
    const bool filtrar = !tipo_movimiento.isEmpty() && tipo_movimiento != QLatin1String("(Todos)");
    QString sql =
        QStringLiteral("select ") + columnas_concepto() + QStringLiteral(" from trab_conceptos where id_tipo_nomina=?");
    QVariantList valores{id_proceso};
    if (filtrar) {
        sql += QStringLiteral(" and tipo_movimiento=?");
        valores << tipo_movimiento;
    }
    // The number breaks ties between equal priorities, so the order is the same on each read;
    // mover_concepto depends on it to find the neighbour.
    sql += QStringLiteral(" order by prioridad,id_concepto_nomina");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<Concepto> r;
    while (q.siguiente())
        r.push_back(leer_concepto(q));
    return r;
}

bool concepto_completo(const Concepto& c)
{
    return !c.codigo.trimmed().isEmpty() && !c.descripcion.isEmpty() && !c.tipo_concepto.isEmpty() &&
           !c.tipo_movimiento.isEmpty() && c.id_proceso > 0;
}

Resultado<ConceptoGuardado> guardar_concepto(Conexion& cx, const Contexto& contexto, const Concepto& c,
                                             const QString& nombre_proceso)
{
    if (!concepto_completo(c))
        return Fallo::regla(QStringLiteral("Los Campos Azules son obligatorios"));
    if (auto v = verificar_textos(cx, QStringLiteral("trab_conceptos"),
                                  {{QStringLiteral("descripcion"), QStringLiteral("Descripción"), c.descripcion},
                                   {QStringLiteral("cc_pasivo"), QStringLiteral("Cuenta contable pasivo"), c.cc_pasivo},
                                   {QStringLiteral("cc_gasto"), QStringLiteral("Cuenta contable gasto"), c.cc_gasto}});
        !v)
        return v.error();
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());

    // The code as typed, before any "P" is added, decides between update and insert. With
    // "PSUELDO" stored, typing "psueldo" updates it; a new "bono" finds no match and is inserted
    // as "PBONO".
    const auto leido = concepto_de_codigo(cx, c.id_proceso, c.codigo);
    if (!leido)
        return fallo_sql(leido.error());
    const std::optional<Concepto>& guardado = *leido;
    // Both columns get 0 when no account kind is held, so a cta_adic that was read as NULL becomes
    // 0 after a save.
    const QVariant cta_adic = c.cta_adic.value_or(0);
    const QVariant ccg_asi = c.ccg_asi.value_or(0);
    const QString audito =
        c.codigo + QLatin1Char(' ') + c.descripcion + QStringLiteral(" del Proceso ") + nombre_proceso;
    ConceptoGuardado r;
    if (guardado) {
        QString sql = QStringLiteral(
            "update trab_conceptos set descripcion=?,tipo_concepto=?,tipo_movimiento=?,"
            "cc_pasivo=?,cc_gasto=?,cta_adic=?,ccg_asi=?");
        QVariantList valores{c.descripcion, c.tipo_concepto, c.tipo_movimiento, c.cc_pasivo, c.cc_gasto,
                             cta_adic,      ccg_asi};
        // Each flag adds its "=?" and its value in the same pass, after the seven fixed values and
        // before the id of the where clause, which keeps question marks and values in step.
        for (int i = 0; i < cantidad_marcas; ++i) {
            sql += QLatin1Char(',') + QLatin1String(columnas_marcas[i]) + QStringLiteral("=?");
            valores << c.marcas[static_cast<size_t>(i)];
        }
        sql += QStringLiteral(" where id_concepto_nomina=?");
        // The row is addressed by the id just read for this process and not by c.id, which may
        // come from a concept loaded under another process.
        valores << guardado->id;
        Consulta q(cx, sql);
        if (!q.ejecutar(valores))
            return fallo_sql(q.fallo());
        r.codigo = guardado->codigo;
        r.prioridad = guardado->prioridad;
        registrar_auditoria(cx, contexto, QStringLiteral("Actualizó el siguiente concepto ") + audito, QString());
    } else {
        // A concept loaded from the list that this process does not hold
        // (the process was changed after loading it).
        if (c.id > 0)
            return Fallo::regla(
                QStringLiteral("El concepto %1 no pertenece al proceso %2").arg(c.codigo, nombre_proceso));
        // The prefix takes one of the 20 places, so 19 typed characters fit and 20 are refused,
        // which is why the message names 19. The length is measured on the text that will be
        // stored, after trimming and upper-casing.
        const QString codigo = (QStringLiteral("P") + c.codigo.trimmed()).toUpper();
        if (codigo.size() > largo_codigo_concepto)
            return Fallo::regla(
                QStringLiteral("El código no puede tener más de %1 caracteres").arg(largo_codigo_concepto - 1));
        // With assignments at 1 to 3 and no deductions, a new assignment gets 3 + 1 = 4. A new
        // deduction first gets 0 + 1 = 1, which shows that its kind has no place in use yet, and
        // is then put at 3 + 1 = 4. In an empty process either kind starts at 1.
        const auto ultima = siguiente_prioridad(cx, c.tipo_concepto, c.id_proceso);
        if (!ultima)
            return fallo_sql(ultima.error());
        int prioridad = *ultima + 1;
        if (c.tipo_concepto == tipo_deduccion() && prioridad == 1) {
            // The first deduction goes right after the last assignment.
            const auto asignaciones = siguiente_prioridad(cx, tipo_asignacion(), c.id_proceso);
            if (!asignaciones)
                return fallo_sql(asignaciones.error());
            prioridad = *asignaciones + 1;
        }
        // The ten fixed columns have their ten question marks here; the loop below adds one for
        // each name of lista_marcas().
        QString sql = QStringLiteral(
                          "insert into trab_conceptos (id_tipo_nomina,id_concepto,descripcion,tipo_concepto,"
                          "tipo_movimiento,prioridad,cc_pasivo,cc_gasto,cta_adic,ccg_asi,") +
                      lista_marcas() + QStringLiteral(") values (?,?,?,?,?,?,?,?,?,?");
        QVariantList valores{c.id_proceso, codigo,      c.descripcion, c.tipo_concepto, c.tipo_movimiento,
                             prioridad,    c.cc_pasivo, c.cc_gasto,    cta_adic,        ccg_asi};
        for (int i = 0; i < cantidad_marcas; ++i) {
            sql += QStringLiteral(",?");
            valores << c.marcas[static_cast<size_t>(i)];
        }
        sql += QLatin1Char(')');
        Consulta q(cx, sql);
        if (!q.ejecutar(valores))
            return fallo_sql(q.fallo());
        // With assignments at 1 to 3 and deductions at 4 and 5, the new assignment takes 4 and the
        // deductions become 5 and 6. The filter on the kind keeps the row just inserted out of the
        // shift.
        if (c.tipo_concepto == tipo_asignacion()) {
            // The deductions of this process from the new place on make room.
            if (const auto hecho = ejecutar_sql(cx,
                                                QStringLiteral("update trab_conceptos set prioridad=prioridad+1 "
                                                               "where id_tipo_nomina=? and tipo_concepto=? "
                                                               "and prioridad>=?"),
                                                {c.id_proceso, tipo_deduccion(), prioridad});
                !hecho)
                return fallo_sql(hecho.error());
        }
        r.creado = true;
        r.codigo = codigo;
        r.prioridad = prioridad;
        registrar_auditoria(cx, contexto, QStringLiteral("Creó el siguiente concepto ") + audito, QString());
    }
    if (const auto hecho = confirmar_cambio(t); !hecho)
        return hecho.error();
    return r;
}

Resultado<MovimientoConcepto> mover_concepto(Conexion& cx, int id_proceso, const QString& tipo_movimiento,
                                             const QString& codigo, bool subir)
{
    // The neighbour is taken from this filtered list, so with a movement type given it may not be
    // the next concept of the whole process.
    const auto lista = listar_conceptos(cx, id_proceso, tipo_movimiento);
    if (!lista)
        return fallo_sql(lista.error());
    const auto es_este = [&codigo](const Concepto& k) {
        return k.codigo.compare(codigo, Qt::CaseInsensitive) == 0;
    };
    const auto donde = std::find_if(lista->begin(), lista->end(), es_este);
    if (donde == lista->end())
        return Fallo::regla(QStringLiteral("El concepto %1 no está en la lista").arg(codigo));
    const int i = static_cast<int>(donde - lista->begin());
    MovimientoConcepto r;
    r.posicion = i;
    const int n = subir ? i - 1 : i + 1;
    // At either end the answer keeps movido false and the current position, and no transaction is
    // opened.
    if (n < 0 || n >= static_cast<int>(lista->size()))
        return r;

    const Concepto& este = (*lista)[static_cast<size_t>(i)];
    const Concepto& vecino = (*lista)[static_cast<size_t>(n)];
    // Moving up from 5 past a neighbour at 4 leaves the concept at 4 and the neighbour at 5. If
    // both hold 5, an exchange would change nothing, so the concept gets 4 when moving up or 6
    // when moving down, and the neighbour keeps 5.
    int p_vecino = vecino.prioridad;
    if (p_vecino == este.prioridad)
        p_vecino += subir ? -1 : 1;
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    const QString sql = QStringLiteral("update trab_conceptos set prioridad=? where id_concepto_nomina=?");
    if (const auto hecho = ejecutar_sql(cx, sql, {p_vecino, este.id}); !hecho)
        return fallo_sql(hecho.error());
    if (const auto hecho = ejecutar_sql(cx, sql, {este.prioridad, vecino.id}); !hecho)
        return fallo_sql(hecho.error());
    if (const auto hecho = confirmar_cambio(t); !hecho)
        return hecho.error();
    r.movido = true;
    r.posicion = n;
    return r;
}

Resultado<QStringList> formulas_que_nombran(Conexion& c, int id_proceso, const QString& codigo)
{
    const auto conceptos = conceptos_que_nombran(c, id_proceso, codigo);
    if (!conceptos)
        return conceptos.error();
    QStringList r;
    for (const Concepto& k : *conceptos)
        r << k.codigo;
    return r;
}

Resultado<int> cambiar_codigo_concepto(Conexion& cx, int id_proceso, const QString& viejo, const QString& nuevo,
                                       bool reescribir_formulas)
{
    if (nuevo.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe indicar el código nuevo"));
    // No "P" is added on this path, so all 20 characters are available to the caller.
    if (nuevo.size() > largo_codigo_concepto)
        return Fallo::regla(QStringLiteral("El código no puede tener más de %1 caracteres").arg(largo_codigo_concepto));
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    const auto concepto = concepto_guardado(cx, id_proceso, viejo);
    if (!concepto)
        return concepto.error();
    const auto otro = concepto_de_codigo(cx, id_proceso, nuevo);
    if (!otro)
        return fallo_sql(otro.error());
    // A match with the same id is the concept itself, which lets through a change of letter case
    // alone, such as "pbono" to "PBONO".
    if (*otro && (*otro)->id != concepto->id)
        return Fallo::regla(QStringLiteral("Ya existe el concepto %1 en el proceso").arg((*otro)->codigo));

    if (const auto hecho =
            ejecutar_sql(cx, QStringLiteral("update trab_conceptos set id_concepto=? where id_concepto_nomina=?"),
                         {nuevo, concepto->id});
        !hecho)
        return fallo_sql(hecho.error());
    // The manual values are kept under the code.
    if (const auto hecho = ejecutar_sql(cx,
                                        QStringLiteral("update trab_valor_manual set id_concepto=? "
                                                       "where id_tipo_nomina=? and id_concepto=?"),
                                        {nuevo, id_proceso, concepto->codigo});
        !hecho)
        return fallo_sql(hecho.error());
    if (reescribir_formulas) {
        // The search uses the code as read before the update, since the row already holds the new
        // one while the formulas still name the old. The concept's own formula is rewritten too
        // when it names itself.
        const auto nombran = conceptos_que_nombran(cx, id_proceso, concepto->codigo);
        if (!nombran)
            return fallo_sql(nombran.error());
        for (const Concepto& k : *nombran) {
            const QString formula = reemplazar_nombre(k.formula, concepto->codigo, nuevo);
            // A longer code can make a formula too long to store. That refusal is reworded to name
            // the concept concerned, while other errors pass on unchanged. Both return before
            // confirmar_cambio, so neither the new code nor the formulas already rewritten are
            // committed.
            if (const auto cabe = verificar_formula(cx, formula); !cabe)
                return cabe.error().es_regla()
                           ? Fallo::regla(QStringLiteral("La fórmula de %1 no cabe con el código nuevo").arg(k.codigo))
                           : cabe.error();
            if (const auto hecho =
                    ejecutar_sql(cx, QStringLiteral("update trab_conceptos set formula=? where id_concepto_nomina=?"),
                                 {formula, k.id});
                !hecho)
                return fallo_sql(hecho.error());
        }
    }
    if (const auto hecho = confirmar_cambio(t); !hecho)
        return hecho.error();
    return concepto->id;
}

Resultado<void> eliminar_concepto(Conexion& cx, int id_proceso, const QString& codigo)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    const auto concepto = concepto_guardado(cx, id_proceso, codigo);
    if (!concepto)
        return concepto.error();

    // The uses are gathered before refusing, so one message names them together, joined by "; ".
    QStringList usos;
    const auto nombran = conceptos_que_nombran(cx, id_proceso, concepto->codigo);
    if (!nombran)
        return fallo_sql(nombran.error());
    QStringList formulas;
    for (const Concepto& k : *nombran) {
        // A formula that names its own concept goes away with it and does not block the deletion.
        if (k.id != concepto->id)
            formulas << k.codigo;
    }
    if (!formulas.isEmpty())
        usos << QStringLiteral("lo nombran las fórmulas de ") + formulas.join(QStringLiteral(", "));
    // Each entry holds the text for hay_fila, its values in question mark order and the words for
    // the refusal. In trab_valor_manual id_concepto holds the code, so rows are sought by number
    // or by process and code; in trab_pre_nomina and trab_nomina the column of that name is
    // compared with the concept's number.
    struct Uso {
        QString resto;
        QVariantList valores;
        const char* que;
    } const otros[] = {
        {QStringLiteral("1 from trab_valor_manual where id_concepto_nomina=? or (id_tipo_nomina=? and id_concepto=?)"),
         {concepto->id, id_proceso, concepto->codigo},
         "tiene valores manuales"},
        {QStringLiteral("1 from trab_acum where acu_con=?"), {concepto->id}, "lo suma una variable acumuladora"},
        {QStringLiteral("1 from trab_pre_nomina where id_concepto=?"), {concepto->id}, "tiene líneas de pre-nómina"},
        {QStringLiteral("1 from trab_nomina where id_concepto=?"), {concepto->id}, "tiene líneas de nómina"},
    };
    // A check that fails to run returns its error instead of counting as "not used", so the delete
    // is reached only after every query has answered.
    for (const Uso& u : otros) {
        const auto hay = hay_fila(cx, u.resto, u.valores);
        if (!hay)
            return fallo_sql(hay.error());
        if (*hay)
            usos << QString::fromUtf8(u.que);
    }
    if (!usos.isEmpty())
        return Fallo::regla(QStringLiteral("No se puede eliminar el concepto %1: ").arg(concepto->codigo) +
                            usos.join(QStringLiteral("; ")));
    if (const auto hecho =
            ejecutar_sql(cx, QStringLiteral("delete from trab_conceptos where id_concepto_nomina=?"), {concepto->id});
        !hecho)
        return fallo_sql(hecho.error());
    return confirmar_cambio(t);
}

QString motivo_sin_tipo_cuenta(const std::optional<int>& tipo_cuenta, const QString& tipo_movimiento)
{
    // The missing kind is reported first, whatever the movement type; a held 0 counts as a kind.
    if (!tipo_cuenta)
        return QStringLiteral("No hay información que procesar");
    if (tipo_movimiento != QLatin1String("Total"))
        return QStringLiteral("El Concepto debe ser tipo total");
    return QString();
}
