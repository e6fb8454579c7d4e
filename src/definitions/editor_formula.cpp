/*
 * Serves the formula editor: it offers the names a formula may use, reads and saves a concept's
 * formula, and tries one out. Saving checks that the text fits its column but does not evaluate
 * it, so a trial is a separate call. The trial gathers the known names, puts 1 in place of each
 * one found in the formula and has the database compute the result. The names offered and the
 * names tried come from two separate sets of queries, so a new kind of name must be added to both.
 */
#include "definitions/editor_formula.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "definitions/rechazos.h"
#include "definitions/variables_formula.h"

namespace {

struct Fuente {
    const char* titulo;
    const char* sql;   // name first, description second
    bool del_proceso;  // takes the process id
};
// The position here is the source number nombres_de_fuente expects, and fuentes_nombres lists the
// titles in the same order, so moving an entry changes its number.
const Fuente fuentes[] = {
    {"Trabajador", "select id_variable,descripcion from trab_variables order by descripcion", false},
    {"Variables Adicionales Trabajador",
     "select distinct id_adicional,descripcion from trab_datos_adicionales order by descripcion,id_adicional", false},
    {"Constantes", "select id_constante,descripcion from trab_constantes", false},
    {"Variables del Sistema", "select id_variable,descripcion from trab_variables_sistema", false},
    {"Conceptos",
     "select id_concepto,descripcion from trab_conceptos where id_tipo_nomina=? order by prioridad,id_concepto_nomina",
     true},
    {"Variables Acumuladoras", "select acu_cod,acu_des from trab_acum order by acu_des", false},
};

// The names the engine gives a value to besides its own variables: numeric
// and yes/no additional data and constants, the process's concepts (their
// results and manual values) and the accumulators; the lists of worker and
// system variables as the editor offers them.
const char* const nombres_con_valor[] = {
    "select id_variable from trab_variables",
    "select id_variable from trab_variables_sistema",
    "select distinct id_adicional from trab_datos_adicionales where tipo in (1,3)",
    "select id_constante from trab_constantes where tipo in (1,3)",
    "select acu_cod from trab_acum",
};

}  // namespace

QStringList fuentes_nombres()
{
    QStringList r;
    for (const Fuente& f : fuentes)
        r << QString::fromUtf8(f.titulo);
    return r;
}

Resultado<std::vector<NombreFormula>> nombres_de_fuente(Conexion& c, int fuente, int id_proceso)
{
    // A number outside 0 to 5 gives an empty list, not a failure.
    if (fuente < 0 || fuente >= static_cast<int>(std::size(fuentes)))
        return std::vector<NombreFormula>();
    const Fuente& f = fuentes[fuente];
    Consulta q(c, QString::fromUtf8(f.sql));
    // The process id is bound only where the query has a placeholder for it.
    if (!(f.del_proceso ? q.ejecutar({id_proceso}) : q.ejecutar()))
        return q.fallo();
    std::vector<NombreFormula> r;
    // The name is trimmed because it is what goes into the formula; the description is only shown,
    // so it stays as read.
    while (q.siguiente())
        r.push_back({q.texto(0).trimmed(), q.texto(1)});
    return r;
}

Resultado<FormulaConcepto> formula_de_concepto(Conexion& c, int id_proceso, const QString& codigo)
{
    Consulta q(
        c, QStringLiteral("select formula,descripcion from trab_conceptos where id_tipo_nomina=? and id_concepto=?"));
    if (!q.ejecutar({id_proceso, codigo}))
        return q.fallo();
    FormulaConcepto r;
    // No row is not a failure: existe stays false, which tells a missing concept from one whose
    // formula is empty.
    if (q.siguiente()) {
        r.existe = true;
        r.formula = q.texto(0);
        r.descripcion = q.texto(1);
    }
    return r;
}

Resultado<void> guardar_formula(Conexion& cx, const Contexto& contexto, int id_proceso, const QString& codigo,
                                const QString& formula)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Gives both the key for the update and the description for the audit text, and refuses an
    // unknown concept before anything is written.
    Consulta q(cx, QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                  "where id_tipo_nomina=? and id_concepto=?"));
    if (!q.ejecutar({id_proceso, codigo}))
        return fallo_sql(q.fallo());
    if (!q.siguiente())
        return Fallo::regla(QStringLiteral("El concepto %1 no existe en el proceso").arg(codigo));
    const int id = q.valor(0).toInt();
    const QString descripcion = q.texto(1);
    // Checked before the update, so a text that does not fit is refused with its reason instead of
    // reaching the column.
    if (const auto cabe = verificar_formula(cx, formula); !cabe)
        return cabe;
    if (const auto r = ejecutar_sql(
            cx, QStringLiteral("update trab_conceptos set formula=? where id_concepto_nomina=?"), {formula, id});
        !r)
        return fallo_sql(r.error());
    return confirmar_cambio(
        t, cx, contexto,
        QStringLiteral("Actualizó la formula del concepto ") + codigo + QLatin1Char(' ') + descripcion);
}

Evaluacion probar_formula(Conexion& c, int id_proceso, const QString& formula)
{
    std::vector<NombreValor> nombres;
    // With every name at 1, "A*2/B" is tried as "1*2/1" and gives 2. The trial shows that the
    // formula can be computed, not what it will yield for a worker. A name found in several
    // sources does no harm, since its value is 1 in each.
    const QString uno = QStringLiteral("1");
    for (const QStringList* fijas : {&variables_fijas_trabajador(), &variables_fijas_periodo()}) {
        for (const QString& n : *fijas)
            nombres.push_back({n, uno});
    }
    // Shared by the fixed queries and the concept query: both give the name in column 0.
    auto leer = [&](Consulta& q) {
        while (q.siguiente()) {
            const QString n = q.texto(0).trimmed();
            if (!n.isEmpty())
                nombres.push_back({n, uno});
        }
    };
    for (const char* sql : nombres_con_valor) {
        Consulta q(c, QString::fromLatin1(sql));
        if (!q.ejecutar())
            return q.fallo();
        leer(q);
    }
    // Kept out of nombres_con_valor because it needs the process id, while the queries there run
    // without values.
    Consulta conceptos(c, QStringLiteral("select id_concepto from trab_conceptos where id_tipo_nomina=?"));
    if (!conceptos.ejecutar({id_proceso}))
        return conceptos.fallo();
    leer(conceptos);
    const QString sustituida = sustituir_nombres(formula, std::move(nombres));
    auto r = evaluar_formula(c, sustituida);
    // A name nothing gives a value: said so, not in the database's words.
    if (!r && r.error().tipo() == TipoFallo::BaseDatos) {
        // The search runs on the substituted text, where known names are already 1. If only A is
        // known, "A+XX" has become "1+XX" and XX is reported. When no such word is left, the
        // database's own failure is returned.
        if (const QString falta = nombre_sin_valor(sustituida); !falta.isEmpty())
            return Fallo::regla(aviso_nombre_sin_valor(falta));
    }
    return r;
}
