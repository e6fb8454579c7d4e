/*
 * Repairs payroll data and schema over one open connection, and copies catalogue tables from
 * another company. The data repairs share one shape: open a write transaction, run the updates,
 * confirm last, so that an early return on failure leaves the work unconfirmed. The schema repairs
 * go through reparar_esquema, which loads a list of steps, registers the key change as a function
 * the steps can call, and turns unexpected failures into the result. The copy first counts the
 * workers, then makes the source reachable, copies in a transaction and releases the source again.
 */
#include "tools/mantenimiento_nomina.h"

#include <QFile>
#include <QRegularExpression>
#include <vector>

#include "bd/consulta.h"
#include "engine/busquedas.h"
#include "schema/upgrade/actualizacion.h"
#include "schema/upgrade/pasos.h"

namespace {

// Runs one change statement and answers the rows it changed.
Resultado<int> cambiar(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {})
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.filas_afectadas();
}

// The primary key of the custom lists holds the vacation flag already. A
// read that fails answers no: the change is then tried, and its own failure
// is what the run reports.
bool clave_con_vacacion(Ejecutor& e)
{
    const auto filas =
        e.tipo() == TipoBase::Servidor
            ? e.consultar(QStringLiteral("select 1 from information_schema.key_column_usage where "
                                         "table_schema=database() and table_name='trab_personalizado' and "
                                         "constraint_name='PRIMARY' and column_name='vacacion'"),
                          {})
            : e.consultar(QStringLiteral("select 1 from pragma_table_info('trab_personalizado') "
                                         "where name='vacacion' and pk>0"),
                          {});
    return filas && !filas->empty();
}

// The desktop file adds no key to a table: the table is made again with
// the key, its rows and indexes, in one transaction.
bool rehacer_personalizado(Actualizador& a)
{
    Ejecutor& e = a.ejecutor();
    const QString origen = QStringLiteral("clave_personalizado");
    // SQLite stores a null sql for the indexes it makes itself for a key or a unique constraint.
    // They are left out here because the new table brings its own.
    const auto leidas =
        e.consultar(QStringLiteral("select type, sql from sqlite_master where tbl_name='trab_personalizado' "
                                   "and sql is not null order by type desc"),
                    {});
    if (!leidas) {
        a.fallo(origen, leidas.error());
        return false;
    }
    const std::vector<FilaConsulta>& filas = *leidas;
    QString crear;
    QStringList indices;
    for (const FilaConsulta& f : filas) {
        if (f.valor(QStringLiteral("type")).toString() == QLatin1String("table"))
            crear = f.valor(QStringLiteral("sql")).toString();
        else
            indices << f.valor(QStringLiteral("sql")).toString();
    }
    // Matches a key declared at table level, with its column list up to the first closing
    // parenthesis. A key written beside a single column has no list, does not match, and ends in
    // the refusal below.
    static const QRegularExpression clave(QStringLiteral("PRIMARY KEY\\s*\\([^)]*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nombre(QStringLiteral("^CREATE TABLE\\s+(\"trab_personalizado\"|"
                                                          "`trab_personalizado`|trab_personalizado)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Both patterns must match before anything is replaced. QString::replace leaves a text without
    // a match unchanged, so the statement would otherwise create the table under its old name or
    // with its old key.
    if (crear.isEmpty() || !clave.match(crear).hasMatch() || !nombre.match(crear).hasMatch()) {
        a.fallo(origen, ErrorSql{QString(), QStringLiteral("No se reconoce la tabla trab_personalizado")});
        return false;
    }
    crear.replace(clave, QStringLiteral("PRIMARY KEY (\"Id_trabajador\", \"vacacion\")"));
    crear.replace(nombre, QStringLiteral("CREATE TABLE \"trab_personalizado_nueva\""));
    // The order matters. The copy can use select * because the new table comes from the old one's
    // own text and has the same columns in the same order. The old table must be gone before the
    // new one takes its name.
    QStringList sentencias{crear,
                           QStringLiteral("insert into trab_personalizado_nueva select * from trab_personalizado"),
                           QStringLiteral("drop table trab_personalizado"),
                           QStringLiteral("alter table trab_personalizado_nueva rename to trab_personalizado")};
    // The indexes come last: their stored text refers to trab_personalizado, and their names
    // become free when the old table is dropped.
    sentencias << indices;
    if (!e.iniciar()) {
        a.fallo(origen, ErrorSql{QString(), QStringLiteral("No se pudo iniciar la transacción")});
        return false;
    }
    for (const QString& s : sentencias) {
        // The first statement that fails ends the run, and the rollback brings back the old table
        // even if it had been dropped already.
        if (!a.sentencia(s, {}, origen)) {
            e.deshacer();
            return false;
        }
    }
    return e.confirmar();
}

// Step function that reparar_esquema registers. It looks at the key first, so a table that already
// has the flag in its key is left alone and the step succeeds. Otherwise the server changes the
// key in place and the desktop file goes through rehacer_personalizado.
bool clave_personalizado(Actualizador& a, const QStringList&)
{
    if (clave_con_vacacion(a.ejecutor()))
        return true;
    // Dropping and adding the key in one ALTER means that a failure leaves the old key in place,
    // not a table without one.
    if (a.ejecutor().tipo() == TipoBase::Servidor)
        return a.sentencia(QStringLiteral("ALTER TABLE `trab_personalizado` DROP PRIMARY KEY, "
                                          "ADD PRIMARY KEY (`Id_trabajador`, `vacacion`)"),
                           {}, QStringLiteral("clave_personalizado"));
    return rehacer_personalizado(a);
}

// Runs the repair's steps (tools/datos/<nombre>.pasos); a failure other
// than "already there" is the repair's failure.
Resultado<void> reparar_esquema(Conexion& c, const QString& nombre)
{
    // The name picks a file among the resources built into the program: "fecha_pago" reads
    // :/tools/datos/fecha_pago.pasos.
    QFile f(QStringLiteral(":/tools/datos/%1.pasos").arg(nombre));
    if (!f.open(QIODevice::ReadOnly))
        return Fallo::base_datos(QStringLiteral("No se encontraron los pasos de ") + nombre);
    const auto leidos = leer_pasos(QString::fromUtf8(f.readAll()), f.fileName());
    if (!leidos)
        return Fallo::base_datos(leidos.error().mensaje());
    const std::vector<Paso>& pasos = *leidos;
    EjecutorConexion e(c);
    Actualizador a(e);
    // Must come before correr, which is where the steps are run.
    a.registrar(QStringLiteral("clave_personalizado"), clave_personalizado);
    a.correr(pasos);
    // Done before the outcome is looked at, so it also happens when a step failed after earlier
    // ones had changed the schema.
    c.olvidar_columnas();
    const ResultadoActualizacion& r = a.resultado();
    if (r.inesperados > 0)
        return Fallo::base_datos(r.detalles.join(QLatin1Char('\n')));
    return {};
}

}  // namespace

// The test monto>0 makes a second run harmless: 50 becomes -50, and -50 no longer matches. Using
// exists instead of a join means a line is matched once, however many rows of trab_conceptos fit
// it.
Resultado<int> corregir_deducciones(Conexion& c)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    int cambiadas = 0;
    for (const char* tabla : {"trab_pre_nomina", "trab_nomina"}) {
        // A single arg call fills every %1, so the table name also qualifies the columns inside
        // the subquery. The concept type is bound as a value.
        const auto r = cambiar(c,
                               QStringLiteral("update %1 set monto=-1*monto where monto>0 and exists "
                                              "(select 1 from trab_conceptos k where k.Id_tipo_nomina=%1.id_proceso "
                                              "and k.id_concepto_nomina=%1.id_concepto and k.tipo_concepto=?)")
                                   .arg(QLatin1String(tabla)),
                               {QStringLiteral("Deducción")});
        if (!r)
            return r.error();
        cambiadas += *r;
    }
    if (auto r = t.confirmar(); !r)
        return r.error();
    return cambiadas;
}

// A line that starts on 16 April 2023 and has period 0 gets period 4 and year 2023. The year is
// overwritten together with the period; a line whose period is already set keeps its year,
// whatever that is.
Resultado<int> corregir_periodo_anio(Conexion& c)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto r = cambiar(c, QStringLiteral("update trab_nomina set periodo=month(fecha_inicio), "
                                             "anio=year(fecha_inicio) where periodo is null or periodo=0"));
    if (!r)
        return r;
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return r;
}

// Works in two passes: the centres are worked out and held in memory, then the write transaction
// opens and stores them. The reading query has gone out of scope by the time the first update
// runs.
Resultado<int> corregir_centros_costo(Conexion& c, const std::function<void(qint64)>& progreso)
{
    struct Linea {
        qint64 id;
        QString centro;
    };
    std::vector<Linea> lineas;
    {
        // The worker's department and type as centro_costo_trabajador joins
        // them: a worker missing either has no centre.
        Consulta q(c, QStringLiteral("select a.Id_principal, b.dpt_cc, t.id_cc from trab_nomina a "
                                     "inner join trabajador w on a.id_trabajador=w.id_trabajador "
                                     "inner join dpto b on w.dpto=b.dpt_id "
                                     "inner join trab_tipo_empleado t on t.id_tipo_e=w.tipotrabajador "
                                     "order by a.Id_principal"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            const CentroCosto cc =
                centro_costo_de(true, q.es_nulo(1) ? QVariant() : q.valor(1), q.es_nulo(2) ? QVariant() : q.valor(2));
            // A line without a centre is not queued, so its id_par stays as it is and it is not
            // counted in the answer.
            if (!cc.texto().isEmpty())
                lineas.push_back({q.entero(0), cc.texto()});
        }
    }
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    Consulta u(c, QStringLiteral("update trab_nomina set id_par=? where Id_principal=?"));
    for (const Linea& l : lineas) {
        if (!u.ejecutar({l.centro, l.id}))
            return u.fallo();
        // Calling an empty std::function throws, hence the test. The ids are reported before the
        // confirmation, so a later failure can still undo lines already reported.
        if (progreso)
            progreso(l.id);
    }
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    // Counts the lines written, including those that already held the same centre.
    return static_cast<int>(lineas.size());
}

Resultado<void> crear_fecha_pago(Conexion& c)
{
    return reparar_esquema(c, QStringLiteral("fecha_pago"));
}

Resultado<void> crear_indices_nomina(Conexion& c)
{
    return reparar_esquema(c, QStringLiteral("indices_nomina"));
}

Resultado<void> corregir_clave_personalizado(Conexion& c)
{
    return reparar_esquema(c, QStringLiteral("clave_personalizado"));
}

Resultado<qint64> cantidad_trabajadores(Conexion& c)
{
    Consulta q(c, QStringLiteral("select count(*) from trabajador"));
    if (!q.ejecutar())
        return q.fallo();
    return q.siguiente() ? q.entero(0) : 0;
}

// Workers point to these tables through dpto and tipotrabajador, so replacing the rows under
// existing workers could leave them with another department or type. That is why the count comes
// before anything else.
Resultado<void> importar_variables_empresa(Conexion& c, const QString& origen)
{
    const auto trabajadores = cantidad_trabajadores(c);
    if (!trabajadores)
        return trabajadores.error();
    if (*trabajadores > 0)
        return Fallo::regla(QStringLiteral("Para realizar este proceso no deben existir trabajadores"));

    // The other company's tables: by their qualified name on the server,
    // through the attached file on the desktop (attached outside any
    // transaction, as SQLite asks).
    QString base;
    if (c.es_servidor()) {
        // A database name cannot be bound as a value and goes into the statement as text, so it
        // has to be a plain identifier.
        if (!es_identificador(origen))
            return Fallo::regla(QStringLiteral("Nombre de base de datos no válido: ") + origen);
        base = QLatin1Char('`') + origen + QLatin1Char('`');
    } else {
        // SQLite creates an empty database when the attached file does not exist; without this
        // test a mistyped path would be attached as a new file.
        if (!QFile::exists(origen))
            return Fallo::regla(QStringLiteral("No se encontró la base de datos ") + origen);
        if (auto r = ejecutar_sql(c, QStringLiteral("attach database ? as empresa_origen"), {origen}); !r)
            return r;
        base = QStringLiteral("empresa_origen");
    }
    // The transaction is local to the lambda, so it has ended on every way out before the detach
    // below, which SQLite refuses while a transaction is open.
    auto copiar = [&]() -> Resultado<void> {
        Transaccion t(c, ModoTransaccion::Escritura);
        if (!t.iniciada())
            return t.fallo();
        // Each table is emptied before it is filled, because the rows arrive with their own keys
        // and would clash with existing ones.
        const QString sentencias[] = {
            QStringLiteral("delete from trab_tipo_empleado"),
            QStringLiteral("insert into trab_tipo_empleado (id_tipo_e, descripcion, Variable, id_cc) "
                           "select id_tipo_e, descripcion, Variable, id_cc from %1.trab_tipo_empleado"),
            QStringLiteral("delete from trab_cargos"),
            QStringLiteral("insert into trab_cargos (id_cargo, descripcion) "
                           "select id_cargo, descripcion from %1.trab_cargos"),
            QStringLiteral("delete from dpto"),
            QStringLiteral("insert into dpto (dpt_id, dpt_des, dpt_cc) select dpt_id, dpt_des, dpt_cc from %1.dpto"),
        };
        for (const QString& s : sentencias)
            if (auto r = ejecutar_sql(c, s.contains(QLatin1String("%1")) ? s.arg(base) : s); !r)
                return r;
        return t.confirmar();
    };
    const Resultado<void> r = copiar();
    if (!c.es_servidor()) {
        // The file is detached whether or not the copy worked. The copy's own error takes
        // precedence, and a failed detach is answered only after a copy that succeeded, whose rows
        // are confirmed by then.
        if (auto d = ejecutar_sql(c, QStringLiteral("detach database empresa_origen")); !d && r)
            return d;
    }
    return r;
}
