/*
 * Replaces a company's payroll definitions by the default set-up held in constant tables.
 * cargar_variables_defecto does it in one write transaction: it empties six tables, then calls the
 * insert helpers in order and stops at the first failure, before confirmar is reached. Four
 * helpers send their rows through EscrituraMasiva, where values are given in the order of the
 * column list, fila closes a row and terminar ends the batch; the accumulator is a single plain
 * insert. lineas_nomina_procesadas lets a caller find out beforehand whether processed lines would
 * be lost.
 */
#include "tools/variables_defecto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include "bd/consulta.h"
#include "bd/escritura_masiva.h"

namespace {

QString texto(const char* t)
{
    // A null pointer gives a null QString, while an empty literal gives an empty one that is not
    // null.
    return t ? QString::fromUtf8(t) : QString();
}

// -1 when the concept's flags hold the letter, else 0.
int marca(const ConceptoDefecto& k, char letra)
{
    // With the flags "MR", the letters M and R give -1 and S gives 0. Case counts, as S and s are
    // different flags. marcas must be a terminated string, empty when there are no flags, because
    // it is read without a null test.
    for (const char* m = k.marcas; *m; ++m)
        if (*m == letra)
            return -1;
    return 0;
}

QString tipo_concepto(const ConceptoDefecto& k)
{
    // Only a leading A makes an earning; any other letter counts as a deduction.
    return k.clase[0] == 'A' ? QStringLiteral("Asignación") : QStringLiteral("Deducción");
}

QString tipo_movimiento(const ConceptoDefecto& k)
{
    // The third character is read by position, so clase must reach that far. A first letter A with
    // a third letter M gives "Asignación" and "Monto".
    switch (k.clase[2]) {
        case 'C':
            return QStringLiteral("Cantidad");
        case 'M':
            return QStringLiteral("Monto");
        default:
            return QStringLiteral("Total");
    }
}

Resultado<void> insertar_constantes(Conexion& c)
{
    // Values carry no column name, so the calls below must match this list in number and order.
    // Here seven columns meet seven calls, and a column added in the middle needs its call at the
    // same place.
    EscrituraMasiva w(c, QStringLiteral("trab_constantes"),
                      {"Id_constante", "descripcion", "tipo", "valor_1", "valor_2", "valor_3", "valor_4"});
    for (const ConstanteDefecto& k : constantes_defecto()) {
        w.texto(texto(k.codigo));
        w.texto(texto(k.descripcion));
        w.entero(1);
        w.decimal(k.valor);
        w.nulo();
        w.entero(0);
        w.nulo();
        if (auto r = w.fila(); !r)
            return r;
    }
    // Ending the batch can fail too, so its result is the helper's result.
    return w.terminar();
}

Resultado<void> insertar_procesos(Conexion& c)
{
    EscrituraMasiva w(c, QStringLiteral("trab_tipo_nomina"),
                      {"id_tipo_nomina", "descripcion", "periodicidad", "dias", "prestamo", "vacacion", "utilidad",
                       "especial", "prestacion", "tickets", "periodica"});
    for (const ProcesoDefecto& p : procesos_defecto()) {
        w.entero(p.id);
        w.texto(texto(p.descripcion));
        w.texto(texto(p.periodicidad));
        // The three calls above and these eight values fill the eleven columns, in the order of
        // the list. The braces need all eight members to have one common type.
        for (int v : {p.dias, p.prestamo, p.vacacion, p.utilidad, p.especial, p.prestacion, p.tickets, p.periodica})
            w.entero(v);
        if (auto r = w.fila(); !r)
            return r;
    }
    return w.terminar();
}

Resultado<void> insertar_conceptos(Conexion& c)
{
    EscrituraMasiva w(c, QStringLiteral("trab_conceptos"), {"Id_tipo_nomina",  "id_concepto",
                                                            "descripcion",     "tipo_concepto",
                                                            "tipo_movimiento", "valor_manual",
                                                            "sueldo_integral", "recibo",
                                                            "formula",         "prioridad",
                                                            "prestamo",        "prestaciones",
                                                            "vacaciones",      "id_concepto_nomina",
                                                            "aportes",         "cc_pasivo",
                                                            "cc_gasto",        "nro_asi",
                                                            "anticipo",        "islr",
                                                            "interes",         "cta_adic",
                                                            "einces",          "base_islr",
                                                            "base_ivss",       "base_faov",
                                                            "hora_extra",      "si_adic",
                                                            "adicional",       "dct",
                                                            "ccg_asi"});
    for (const ConceptoDefecto& k : conceptos_defecto()) {
        // This must be the id of a row written by insertar_procesos, since concepts refer to their
        // process by foreign key.
        w.entero(k.proceso);
        w.texto(texto(k.codigo));
        w.texto(texto(k.descripcion));
        w.texto(tipo_concepto(k));
        w.texto(tipo_movimiento(k));
        w.entero(marca(k, 'M'));
        w.entero(marca(k, 'S'));
        w.entero(marca(k, 'R'));
        // An empty formula stays an empty text, not NULL.
        if (k.formula)
            w.texto(QString::fromUtf8(k.formula));
        else
            w.nulo();
        w.entero(k.prioridad);
        w.entero(marca(k, 'L'));
        w.entero(0);  // prestaciones
        w.entero(marca(k, 'V'));
        // The concept's number goes here, while the column id_concepto received its text code.
        w.entero(k.id);
        w.entero(marca(k, 'E'));
        // A concept without an account gets NULL; an empty account text would be stored as text.
        if (k.cc_pasivo)
            w.texto(QString::fromUtf8(k.cc_pasivo));
        else
            w.nulo();
        if (k.cc_gasto)
            w.texto(QString::fromUtf8(k.cc_gasto));
        else
            w.nulo();
        w.nulo();  // nro_asi
        w.entero(marca(k, 'N'));
        w.entero(marca(k, 'I'));
        w.entero(marca(k, 'T'));
        w.entero(k.cta_adic);
        w.entero(marca(k, 'X'));
        w.entero(marca(k, 'b'));
        // The lower-case s is the flag of base_ivss; the capital S was used above for
        // sueldo_integral.
        w.entero(marca(k, 's'));
        w.entero(marca(k, 'f'));
        w.entero(marca(k, 'H'));
        w.entero(0);  // si_adic
        w.entero(0);  // adicional
        w.entero(marca(k, 'D'));
        w.texto(QStringLiteral("0"));  // ccg_asi
        if (auto r = w.fila(); !r)
            return r;
    }
    return w.terminar();
}

// The 16 items of every worker, whatever the worker's condition.
Resultado<void> insertar_adicionales(Conexion& c)
{
    QList<qint64> trabajadores;
    {
        // The ids are gathered first, in a block of their own, so the query is gone before the
        // bulk write starts on the same connection.
        Consulta q(c, QStringLiteral("select id_trabajador from trabajador order by id_trabajador"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente())
            trabajadores << q.entero(0);
    }
    EscrituraMasiva w(
        c, QStringLiteral("trab_datos_adicionales"),
        {"Id_trabajador", "id_adicional", "descripcion", "tipo", "valor_1", "valor_2", "valor_3", "valor_4", "sueldo"});
    // Three workers give 3 x 16 = 48 rows. Without workers no row is written and the batch simply
    // ends.
    for (qint64 t : trabajadores) {
        for (const AdicionalDefecto& a : adicionales_defecto()) {
            w.entero(t);
            w.texto(texto(a.codigo));
            w.texto(texto(a.descripcion));
            w.entero(1);
            // Items that hold a value start at zero; the others keep NULL, so the two kinds can be
            // told apart.
            if (a.con_valor)
                w.decimal(Decimal(0));
            else
                w.nulo();
            w.nulo();
            w.entero(0);
            w.nulo();
            w.entero(0);
            if (auto r = w.fila(); !r)
                return r;
        }
    }
    return w.terminar();
}

// A name the set-up's formulas use that nothing else defines, made an
// accumulator over the concept it stands for, unless the company has an
// accumulator of that code already: UTPA, the profit sharing paid in advance
// (PPR_ADU), which PUT_CUT names in every profit-sharing run.
Resultado<void> insertar_acumuladores(Conexion& c)
{
    const QString codigo = QStringLiteral("UTPA");
    // The column is raised to upper case and the code is already so, which makes an existing
    // "utpa" count as present. The load does not empty trab_acum, so a second run finds the row of
    // the first and leaves it alone.
    Consulta hay(c, QStringLiteral("select count(*) from trab_acum where upper(acu_cod)=?"));
    if (!hay.ejecutar({codigo}))
        return hay.fallo();
    if (hay.siguiente() && hay.entero(0) > 0)
        return {};
    // The accumulator stores the concept's number, found by its code. It stays 0 if no concept has
    // that code, and the last match counts if several do.
    int anticipo = 0;
    for (const ConceptoDefecto& k : conceptos_defecto()) {
        if (QLatin1String(k.codigo) == QLatin1String("PPR_ADU"))
            anticipo = k.id;
    }
    Consulta inserta(c, QStringLiteral("insert into trab_acum (acu_cod,acu_des,acu_con) values (?,?,?)"));
    if (!inserta.ejecutar({codigo, QStringLiteral("UTILIDADES PAGADAS POR ANTICIPADO"), anticipo}))
        return inserta.fallo();
    return {};
}

}  // namespace

Resultado<qint64> lineas_nomina_procesadas(Conexion& c)
{
    // count of a column skips rows where it is NULL, so only lines with a worker are counted.
    Consulta q(c, QStringLiteral("select count(id_trabajador) from trab_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    return q.siguiente() ? q.entero(0) : 0;
}

Resultado<void> cargar_variables_defecto(Conexion& c)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // Lines first, then concepts before their processes (foreign keys).
    for (const char* tabla : {"trab_nomina", "trab_pre_nomina", "trab_conceptos", "trab_tipo_nomina", "trab_constantes",
                              "trab_datos_adicionales"}) {
        // A table name cannot be a bound parameter, so it is joined into the text; the names come
        // only from the fixed list above.
        if (auto r = ejecutar_sql(c, QStringLiteral("delete from ") + QLatin1String(tabla)); !r)
            return r;
    }
    if (auto r = insertar_constantes(c); !r)
        return r;
    // Processes go in before the concepts that refer to them, the reverse of the order of
    // deletion.
    if (auto r = insertar_procesos(c); !r)
        return r;
    if (auto r = insertar_conceptos(c); !r)
        return r;
    // The workers themselves are kept, but their additional items were deleted above, so values
    // typed there start again from the defaults.
    if (auto r = insertar_adicionales(c); !r)
        return r;
    if (auto r = insertar_acumuladores(c); !r)
        return r;
    // The deletions and inserts become permanent only here; every earlier return leaves without
    // confirming them.
    return t.confirmar();
}
