// Foreign keys and starting rows of a new company, on both kinds.
#include <QSet>

#include "bd/consulta.h"
#include "schema/esquema.h"
#include "schema/llaves.h"
#include "schema/semillas.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

// Reads back a newly made company and compares it with the definitions it was made from: its
// foreign keys with the effective key statements, and its starting rows with fixed values. The
// relations of either kind of database are first brought to one text form, so that a single
// expected list serves both. Other tests show that the keys act, by a cascade and a refused line,
// and that the seeds stop at the first failure. The last test needs no database and looks at the
// seed statements themselves.
class EmpresaNueva : public PruebaBD {
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
    bool necesita_base_propia() const override { return false; }
};
TAZVEL_AMBOS_TIPOS(EmpresaNueva);

namespace {
// "child(cols)->parent(cols) delete update" for every relation the database holds.
QStringList relaciones(Conexion& c)
{
    QStringList r;
    if (c.es_servidor()) {
        // Grouping gives one row for each constraint. Both lists are ordered by ordinal_position,
        // so in a key of several columns the nth child column stands beside the nth parent column.
        Consulta q(c,
                   "select k.table_name, group_concat(k.column_name order by k.ordinal_position), "
                   "k.referenced_table_name, group_concat(k.referenced_column_name order by k.ordinal_position), "
                   "rc.delete_rule, rc.update_rule from information_schema.key_column_usage k join "
                   "information_schema.referential_constraints rc on rc.constraint_schema=k.constraint_schema "
                   "and rc.constraint_name=k.constraint_name and rc.table_name=k.table_name "
                   "where k.table_schema=database() and k.referenced_table_name is not null "
                   "group by k.table_name, k.constraint_name, k.referenced_table_name, rc.delete_rule, rc.update_rule");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r.append(QStringLiteral("%1(%2)->%3(%4) %5 %6")
                         .arg(q.texto(0).toLower(), q.texto(1).toLower(), q.texto(2).toLower(), q.texto(3).toLower(),
                              q.texto(4), q.texto(5)));
        return r;
    }
    for (const Tabla& t : tablas_base()) {
        // A table that is defined a second time would have its keys listed twice, and the count
        // would no longer be 66.
        if (t.repite)
            continue;
        Consulta q(c, QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(t.nombre));
        EXPECT_TRUE(q.ejecutar());
        // A key of several columns comes as several rows with the same id, so the parts are
        // gathered by id before they are written. Two rows with id 0, tipo_doc and then numero,
        // become "tipo_doc,numero".
        QMap<int, QStringList> de, a;
        QMap<int, QString> padre, reglas;
        while (q.siguiente()) {
            const int id = static_cast<int>(q.entero(0));
            padre[id] = q.texto(2).toLower();
            de[id] << q.texto(3).toLower();
            a[id] << q.texto(4).toLower();
            reglas[id] = q.texto(6) + ' ' + q.texto(5);
        }
        for (auto it = padre.begin(); it != padre.end(); ++it)
            r.append(QStringLiteral("%1(%2)->%3(%4) %5")
                         .arg(t.nombre, de[it.key()].join(','), it.value(), a[it.key()].join(','), reglas[it.key()]));
    }
    return r;
}

}  // namespace

TEST_P(EmpresaNueva, LlavesForaneas)
{
    QStringList r = relaciones(c());
    // The two kinds list their keys in different orders, so both lists are sorted before they are
    // compared.
    r.sort();
    if (es_servidor()) {
        EXPECT_EQ(contar_filas(c(),
                               "select count(*) from information_schema.referential_constraints "
                               "where constraint_schema=database()"),
                  66);
        // No foreign key of adiccontrato may be in the database; the expected list below is built
        // from the effective statements alone.
        EXPECT_EQ(contar_filas(c(),
                               "select count(*) from information_schema.referential_constraints where "
                               "constraint_schema=database() and table_name='adiccontrato'"),
                  0);
        Consulta q(c(),
                   "select constraint_name from information_schema.referential_constraints where "
                   "constraint_schema=database() and table_name='pro_usuario' order by constraint_name");
        ASSERT_TRUE(q.ejecutar());
        QStringList nombres;
        while (q.siguiente())
            nombres << q.texto(0);
        // SQLite's side of relaciones carries no constraint names, so names are checked on the
        // server only.
        EXPECT_EQ(nombres, QStringList({"fk_cmod", "fk_cvend"}));
    }
    // Both kinds hold the same relations: those of the statements that the
    // server accepts (a statement reusing a constraint name fails whole).
    QStringList esperadas;
    // A key without a stated rule is reported as RESTRICT by the server and as NO ACTION by
    // SQLite, so the expected text fills the gap according to the kind. Names are lowered as in
    // relaciones, or letter case alone would make the lists differ.
    for (const SentenciaLlaves* s : sentencias_llaves_efectivas())
        for (const LlaveForanea& f : s->llaves)
            esperadas.append(
                QStringLiteral("%1(%2)->%3(%4) %5 %6")
                    .arg(s->tabla, f.columnas.join(',').toLower(), f.tabla_referida,
                         f.columnas_referidas.join(',').toLower(),
                         f.al_borrar.isEmpty() ? (es_servidor() ? "RESTRICT" : "NO ACTION") : f.al_borrar,
                         f.al_actualizar.isEmpty() ? (es_servidor() ? "RESTRICT" : "NO ACTION") : f.al_actualizar));
    esperadas.sort();
    // Checked apart from the comparison, so that two lists short by the same relations do not
    // pass.
    EXPECT_EQ(esperadas.size(), 66);
    EXPECT_EQ(r, esperadas);
}

TEST_P(EmpresaNueva, BorrarUnMovimientoBorraSusRenglones)
{
    // The header goes first, because a line is refused while its movement does not exist.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into enc_cxp (id_mov, anticipo) values (1, 0)"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into ren_cxp (id_mov) values (1),(1)"));
    // An ASSERT, since the 0 after the delete means something only if both lines were there
    // before.
    ASSERT_EQ(contar_filas(c(), "select count(*) from ren_cxp"), 2);
    ASSERT_TRUE(ejecutar_sql(c(), "delete from enc_cxp where id_mov=1"));
    EXPECT_EQ(contar_filas(c(), "select count(*) from ren_cxp"), 0);
    // A line of a movement that does not exist is refused.
    EXPECT_FALSE(ejecutar_sql(c(), "insert into ren_cxp (id_mov) values (99)"));
}

TEST_P(EmpresaNueva, FilasIniciales)
{
    // The expected value may be a number or a text. Both sides are compared as text, so it does
    // not matter which type the driver gives a count; texts must match to the letter, including
    // the mixed case inside the formulas.
    struct Caso {
        const char* consulta;
        QVariant esperado;
    } casos[] = {
        {"select count(*) from vendedores", 1},
        {"select nombre from vendedores where id_login='CONTABLE'", "CONTABLE"},
        {"select id_password from vendedores where id_login='CONTABLE'", "VR7TXP2Q"},
        {"select activo from vendedores", -1},
        {"select count(*) from pro_usuario where tipo='V' and codigo='000000000' and id_pro between 1 and 9", 9},
        {"select count(*) from trab_tipo_nomina", 6},
        {"select count(*) from trab_conceptos", 89},
        {"select descripcion from trab_conceptos where id_concepto='PNO_TSI'", "SUELDO SEMANAL"},
        {"select formula from trab_conceptos where id_concepto='PNO_TSI'", "PNO_TDL*TSUELDODIA"},
        {"select id_concepto_nomina from trab_conceptos where id_concepto='PNO_TSI'", 27},
        {"select prioridad from trab_conceptos where id_concepto='NV_RETLPH1'", 47},
        {"select formula from trab_conceptos where id_concepto='PNE_TSS'",
         "IF(TSUELDOMES>3996;(((3996)*12/52)*SLUNESPERIODO)*4/100;(((TSUELDOMES)*12/52)*sLUNESPeriodo)*4/100)"},
        {"select formula from trab_conceptos where id_concepto='PNE_FAO'",
         "if(TSUELDOINT>4000;4000/100;TSUELDOINT/100)"},
        {"select ciu_des from ciudad where ciu_id=3", "San Fernado de Apure"},
        {"select count(*) from ciudad where ciu_edo=ciu_id", 24},
        {"select count(*) from estado", 24},
        {"select count(*) from trab_variables", 33},
        {"select count(*) from trab_variables_sistema", 12},
        {"select count(*) from parentesco", 23},
        {"select rif from empresa", "J000000000"},
        {"select count(*) from tipo_doc", 10},
    };
    for (const Caso& k : casos) {
        // The queries are plain char text in UTF-8 and are turned into QString before they run.
        const QVariant v = valor_unico(c(), QString::fromUtf8(k.consulta));
        EXPECT_EQ(v.toString(), k.esperado.toString()) << k.consulta;
    }
    // The first department inserted is 5 "ADMINISTRACIÓN" (ids are not in
    // insertion order).
    Consulta q(c(), "select dpt_id, dpt_des from dpto");
    // siguiente() is reached only if the query ran; the test needs at least one department to go
    // on.
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    // A table without an order has none to rely on; look it up by name.
    EXPECT_EQ(valor_unico(c(), "select dpt_id from dpto where dpt_des='ADMINISTRACIÓN'").toInt(), 5);
    // The next bank created gets 7.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into bancos (descripcion) values ('Banesco')"));
    EXPECT_EQ(valor_unico(c(), "select id_banco from bancos where descripcion='Banesco'").toInt(), 7);
}

TEST_P(EmpresaNueva, ElPrimerFalloDetieneLasSemillas)
{
    // On a company that already has its rows, statement 1 fails on its key
    // and nothing after it runs.
    const int usuarios = contar_filas(c(), "select count(*) from pro_usuario");
    // The second argument is the password for the first user. A value not used elsewhere makes it
    // easy to see whether any row of this attempt was kept.
    const ResultadoScript r = insertar_datos_iniciales(c(), "otra");
    ASSERT_FALSE(r.estado);
    // Statements are numbered from 1, so 1 is the very first and not the second.
    EXPECT_EQ(r.sentencia_fallida, 1);
    EXPECT_FALSE(r.estado.error().mensaje().isEmpty());
    // pro_usuario is unchanged, and the query after it finds no user with the new password, so the
    // failed attempt left nothing in either table.
    EXPECT_EQ(contar_filas(c(), "select count(*) from pro_usuario"), usuarios);
    EXPECT_EQ(contar_filas(c(), "select count(*) from vendedores where id_password='otra'"), 0);
}

TEST(Semillas, ClaveDelUsuarioInicialVieneDeUnAjuste)
{
    EXPECT_EQ(sentencias_semillas().size(), 26);
    // The first user's password is handed to insertar_datos_iniciales as an argument. The loop
    // below makes sure that no seed statement carries the default in its own text, where a chosen
    // password could not replace it.
    EXPECT_EQ(clave_contable_inicial(), "VR7TXP2Q");
    for (const QString& s : sentencias_semillas())
        EXPECT_FALSE(s.contains("VR7TXP2Q"));
}
