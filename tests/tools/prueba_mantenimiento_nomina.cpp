// The payroll maintenance repairs and the copy of catalogues from another
// company, on both kinds.
#include "tools/apoyo_variables_defecto.h"

#include "support/rechazo.h"
#include "support/resultados.h"
#include "tools/mantenimiento_nomina.h"

namespace {

// Each test plants payroll rows, runs one maintenance function and compares the number of rows it
// says it changed, or an empty error message, with what the tables hold afterwards. linea() writes
// its rows for worker 7, so the tests that use it create that worker first.
class MantenimientoNomina : public PruebaVariablesDefecto {
protected:
    // A line of the seed's concept (1 PNE_DNL assignment, 14 PNE_TSS
    // deduction, both of process 1) and its id.
    qint64 linea(const char* tabla, int concepto, const char* monto, int proceso = 1, QVariant periodo = 6)
    {
        // An empty QVariant for periodo stores NULL, which is how a line without a period is made.
        // The year is fixed at 2025 and the dates at the second half of March. The amount must be
        // valid dotted text, since the parsed value is dereferenced unchecked.
        sql(QStringLiteral("insert into %1 (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio) values (?,1,7,?,?,?,1,?,?,2025)")
                .arg(QLatin1String(tabla)),
            {proceso, concepto, QDate(2025, 3, 16), QDate(2025, 3, 31), *Decimal::de_sql(QString::fromLatin1(monto)),
             periodo});
        // The two tables name their id column differently. The highest id is that of the row just
        // inserted. Wrapping the name in QByteArray compares its characters, not the pointers.
        return valor_unico(
                   c(), QStringLiteral("select max(%1) from %2")
                            .arg(QLatin1String(QByteArray(tabla) == "trab_nomina" ? "Id_principal" : "Id_pre_nomina"),
                                 QLatin1String(tabla)))
            .toLongLong();
    }
};

// The sign turns when the concept is a deduction of the line's own process and the amount is above
// 0; both payroll tables go through the same repair.
TEST_P(MantenimientoNomina, DeduccionesPositivasSeVuelvenNegativas)
{
    trabajador(7);
    for (const char* tabla : {"trab_nomina", "trab_pre_nomina"}) {
        linea(tabla, 14, "25.5");  // deduction, positive: turns
        linea(tabla, 14, "-3");    // deduction, negative: stays
        linea(tabla, 14, "0");     // stays
        linea(tabla, 1, "100");    // assignment: stays
        linea(tabla, 14, "8", 2);  // the concept's id under another process: stays
    }
    // One line in each table qualifies, the 25.5, and the count adds both tables up.
    EXPECT_EQ(leido(corregir_deducciones(c())), 2);
    for (const char* tabla : {"trab_nomina", "trab_pre_nomina"}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(filas_texto(c(), QStringLiteral("select id_proceso, id_concepto, monto from %1 order by 1, 2, 3")
                                       .arg(QLatin1String(tabla))),
                  QStringList({"1|1|100", "1|14|-25.5", "1|14|-3", "1|14|0", "2|14|8"}));
    }
    // A second run finds nothing positive left, so repeating the repair does not turn the amounts
    // back.
    EXPECT_EQ(leido(corregir_deducciones(c())), 0);
}

// NULL and 0 both count as a missing period, while a period already set stays even if it disagrees
// with the dates.
TEST_P(MantenimientoNomina, PeriodoYAnioSoloDondeFaltan)
{
    trabajador(7);
    const qint64 sin = linea("trab_nomina", 1, "1", 1, QVariant());
    const qint64 cero = linea("trab_nomina", 1, "1", 1, 0);
    const qint64 puesto = linea("trab_nomina", 1, "1", 1, 9);
    EXPECT_EQ(leido(corregir_periodo_anio(c())), 2);
    // The period filled in is the month of the line's dates, 3 for 16 to 31 March. The line with 9
    // keeps it. The year was 2025 in all three from the start.
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select Id_principal, periodo, anio from trab_nomina order by 1")),
              QStringList({QStringLiteral("%1|3|2025").arg(sin), QStringLiteral("%1|3|2025").arg(cero),
                           QStringLiteral("%1|9|2025").arg(puesto)}));
}

// The centre is looked for in the worker's department and then in the worker type, and the line
// keeps its own if neither gives one. Without a department the type is not used either: worker 11
// is of type 1, which has centre 40, yet the line keeps 5.
TEST_P(MantenimientoNomina, CentrosDeCostoPorLaReglaDelTrabajador)
{
    // Worker type 1 carries centre 40.
    sql(QStringLiteral("update trab_tipo_empleado set id_cc=40 where id_tipo_e=1"));
    sql(
        QStringLiteral("insert into dpto (dpt_id, dpt_des, dpt_cc) values (901,'CON CENTRO',77),"
                       "(902,'CENTRO CERO',0),(903,'SIN CENTRO',NULL)"));
    struct Caso {
        int trabajador;
        QVariant dpto;
        int tipo;
        const char* id_par;
    };
    const std::vector<Caso> casos{
        {7, 901, 1, "77"},         // the department's centre wins
        {8, 902, 1, "0"},          // "0" is a centre
        {9, 903, 1, "40"},         // none in the department: the type's
        {10, 903, 2, "5"},         // none at all: the line keeps its own
        {11, QVariant(), 1, "5"},  // no department: keeps its own
    };
    // Ids in the order of the cases, so that the same index gives a case and its line.
    std::vector<qint64> lineas;
    for (const Caso& k : casos) {
        trabajador(k.trabajador);
        // A worker with no department gets a NULL typed as an integer.
        sql(QStringLiteral("update trabajador set dpto=?, tipotrabajador=? where id_trabajador=?"),
            {k.dpto.isValid() ? k.dpto : QVariant(QMetaType(QMetaType::Int)), k.tipo, k.trabajador});
        // Lines start with centre 5, which no department or type uses, so a 5 at the end means the
        // line was not touched.
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, monto, "
                           "id_par) values (1,1,?,1,10,5)"),
            {k.trabajador});
        lineas.push_back(valor_unico(c(), QStringLiteral("select max(Id_principal) from trab_nomina")).toLongLong());
    }
    // Type 2 now has centre 0, and worker 10 still keeps 5: a 0 is a centre in a department but
    // stands for none in a worker type. It has to be set before the repair runs.
    sql(QStringLiteral("update trab_tipo_empleado set id_cc=0 where id_tipo_e=2"));
    std::vector<qint64> vistas;
    // The callback receives the id of each line changed. The count is 3 because workers 10 and 11
    // have no centre to take.
    EXPECT_EQ(leido(corregir_centros_costo(c(), [&](qint64 id) { vistas.push_back(id); })), 3);
    // Lines must be reported in id order, and the two left alone must not be reported.
    EXPECT_EQ(vistas, std::vector<qint64>({lineas[0], lineas[1], lineas[2]}));
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].trabajador);
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select id_par from trab_nomina where Id_principal=?"), {lineas[i]})
                      .toString(),
                  QString::fromLatin1(casos[i].id_par));
    }
}

// The second round meets a schema already repaired and must succeed as well, an empty message
// meaning no error.
TEST_P(MantenimientoNomina, ReparacionesDeEsquemaDosVeces)
{
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(mensaje_de(crear_fecha_pago(c())), QString());
        EXPECT_EQ(mensaje_de(crear_indices_nomina(c())), QString());
        EXPECT_EQ(mensaje_de(corregir_clave_personalizado(c())), QString());
    }
    // A worker now stands once for each value of the vacation flag, and
    // not twice for the same one.
    trabajador(7);
    // The same worker with flag 0 and then with -1: both rows fit, so the flag is part of the key.
    sql(
        QStringLiteral("insert into trab_personalizado (Id_trabajador, vendedor, cobrador, instalador, vacacion, "
                       "prestamo) values (7,0,0,0,0,0)"));
    sql(
        QStringLiteral("insert into trab_personalizado (Id_trabajador, vendedor, cobrador, instalador, vacacion, "
                       "prestamo) values (7,0,0,0,-1,0)"));
    // Worker 7 with -1 is already there, so the key must refuse this row; the count below shows it
    // left nothing.
    EXPECT_FALSE(ejecutar_sql(c(), QStringLiteral("insert into trab_personalizado (Id_trabajador, vendedor, "
                                                  "cobrador, instalador, vacacion, prestamo) values (7,0,0,0,-1,0)"))
                     .ok());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_personalizado")), 2);
}

// Changing the key must not lose or alter rows. The name with an apostrophe would break SQL text
// built without quoting it, and the two rows differ in their flags so that swapped columns would
// show.
TEST_P(MantenimientoNomina, ClavePersonalizadaConservaLasFilas)
{
    trabajador(7);
    trabajador(8);
    sql(
        QStringLiteral("insert into trab_personalizado (Id_trabajador, Nombre, vendedor, cobrador, instalador, "
                       "vacacion, prestamo) values (7,'D''Amico',0,0,0,-1,0),(8,'Ana',0,0,0,0,-1)"));
    // Taking all the columns makes the comparison cover those the insert did not name too.
    const QStringList antes = filas_texto(c(), QStringLiteral("select * from trab_personalizado order by 1"));
    ASSERT_EQ(mensaje_de(corregir_clave_personalizado(c())), QString());
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select * from trab_personalizado order by 1")), antes);
}

// A second company of the program: a database on the test server, or a
// file.
class CopiaEmpresa : public MantenimientoNomina {
protected:
    // The second company's catalogues are emptied and given two rows each, so the result of a copy
    // is known in full. They include a NULL centre, a 0, a -1, an accent and apostrophes, values
    // that a careless copy would change.
    void preparar() override
    {
        QString motivo;
        otra_base_ = BaseDePrueba::crear(GetParam(), &motivo, EstadoBase::EmpresaDelPrograma);
        ASSERT_TRUE(otra_base_) << motivo.toStdString();
        ASSERT_TRUE(otra_.abrir(otra_base_->parametros())) << otra_.ultimo_error().toStdString();
        for (const char* s :
             {"delete from dpto", "delete from trab_cargos", "delete from trab_tipo_empleado",
              "insert into trab_tipo_empleado (id_tipo_e, descripcion, Variable, id_cc) values "
              "(31,'OBREROS',0,12),(32,'D''Amico y Cía',-1,0)",
              "insert into trab_cargos (id_cargo, descripcion) values (41,'SOLDADOR'),(42,'D''Amico')",
              "insert into dpto (dpt_id, dpt_des, dpt_cc) values (51,'TALLER',7),(52,'D''Amico',NULL)"}) {
            // The accented letter in the second worker type needs the text read as UTF-8.
            Consulta q(otra_, QString::fromUtf8(s));
            ASSERT_TRUE(q.ejecutar()) << q.error().toStdString();
        }
    }
    // The connection is closed before its database is dropped or its file removed, and the first
    // company goes last.
    void TearDown() override
    {
        otra_.cerrar();
        otra_base_.reset();
        MantenimientoNomina::TearDown();
    }
    // What names the other company depends on the kind: the database name on a server, the file's
    // path on the desktop.
    QString origen() const { return es_servidor() ? otra_base_->parametros().base : otra_base_->parametros().archivo; }
    // Puts the three catalogues into one list in a fixed order, worker types, positions and
    // departments, so a single comparison shows whether any of them changed.
    QStringList catalogos()
    {
        return filas_texto(c(), QStringLiteral("select id_tipo_e, descripcion, Variable, id_cc from "
                                               "trab_tipo_empleado order by 1")) +
               filas_texto(c(), QStringLiteral("select id_cargo, descripcion from trab_cargos order by 1")) +
               filas_texto(c(), QStringLiteral("select dpt_id, dpt_des, dpt_cc from dpto order by 1"));
    }

    // Declared before the connection, so it is destroyed after it if TearDown() does not get to
    // run.
    std::unique_ptr<BaseDePrueba> otra_base_;
    Conexion otra_;
};

TEST_P(CopiaEmpresa, ReemplazaTiposCargosYDepartamentos)
{
    // The copy replaces and does not merge: the list expected below holds the other company's six
    // rows and none that this company had.
    ASSERT_EQ(mensaje_de(importar_variables_empresa(c(), origen())), QString());
    EXPECT_EQ(catalogos(), QStringList({"31|OBREROS|0|12", QString::fromUtf8("32|D'Amico y Cía|-1|0"), "41|SOLDADOR",
                                        "42|D'Amico", "51|TALLER|7", "52|D'Amico|NULL"}));
    // The other company is left as it was.
    EXPECT_EQ(valor_unico(otra_, QStringLiteral("select count(*) from dpto")).toInt(), 2);
}

// Both ways of failing must leave the catalogues as they were: a refusal because there are
// workers, and a database error during the copy.
TEST_P(CopiaEmpresa, ConTrabajadoresOUnFalloNoCambiaNada)
{
    const QStringList antes = catalogos();
    trabajador(7);
    EXPECT_EQ(mensaje_de(importar_variables_empresa(c(), origen())),
              QStringLiteral("Para realizar este proceso no deben existir trabajadores"));
    EXPECT_EQ(catalogos(), antes);

    // The worker has to go first, or the copy would stop at that check and never reach the insert
    // that is made to fail.
    sql(QStringLiteral("delete from trabajador"));
    // Makes inserts into dpto fail, so an unchanged list afterwards shows that whatever the copy
    // had done by then was undone.
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "dpto").ok());
    const auto rechazada = importar_variables_empresa(c(), origen());
    ASSERT_FALSE(rechazada);
    // The detail must carry the trigger's own word, which proves the copy failed for this reason
    // and not for another.
    EXPECT_TRUE(rechazada.error().detalle().contains(QStringLiteral("rechazado"))) << mensaje_de(rechazada);
    EXPECT_EQ(catalogos(), antes);
    // The desktop file is let go: a second copy attaches it again.
    sql(QStringLiteral("drop trigger rechazo"));
    EXPECT_EQ(mensaje_de(importar_variables_empresa(c(), origen())), QString());
}

}  // namespace

// Each fixture needs its own line: deriving CopiaEmpresa from MantenimientoNomina does not give
// its tests the two kinds.
TAZVEL_AMBOS_TIPOS(MantenimientoNomina);
TAZVEL_AMBOS_TIPOS(CopiaEmpresa);
