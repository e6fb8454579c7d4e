/*
 * Opens one SQLite or MariaDB database under a private Qt connection name, prepares its session
 * and keeps three stacks or caches beside it: transaction levels, declared operations and column
 * widths. Each transaction begun adds one to transacciones_ and one entry to niveles_, and its end
 * takes both away, so the two stay the same length. Driver failures on opening and on transactions
 * pass through anotar_error_driver(), which words them and keeps them for fallo(). Outside
 * opening, traducir() first looks for a name for the failure in the declared operations, then in
 * the record noted by the outermost marked level.
 */
#include "bd/conexion.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "bd/consulta.h"
#include "bd/fallos_base.h"
#include "bd/funciones_sqlite.h"

namespace {
QAtomicInt contador_conexiones;
}

// Qt keeps connections in a registry by name, and adding a name twice replaces the first; the
// counter gives each object its own: tazvel_0, tazvel_1.
Conexion::Conexion() : nombre_(QStringLiteral("tazvel_%1").arg(contador_conexiones.fetchAndAddRelaxed(1)))
{
}

Conexion::~Conexion()
{
    cerrar();
    // The handle is let go before removeDatabase(), since Qt warns that a connection is still in
    // use while a QSqlDatabase copy refers to it.
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(nombre_))
        QSqlDatabase::removeDatabase(nombre_);
}

bool Conexion::abrir(const ParametrosConexion& parametros)
{
    cerrar();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(nombre_))
        QSqlDatabase::removeDatabase(nombre_);
    // Set before opening because anotar_error_driver() words a failure by tipo(). A failed opening
    // therefore leaves the parameters of the attempt in place.
    parametros_ = parametros;
    dialecto_ = Dialecto::de(parametros.tipo);

    if (parametros.tipo == TipoBase::Servidor) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre_);
        db_.setHostName(parametros.servidor);
        db_.setPort(parametros.puerto);
        db_.setUserName(parametros.usuario);
        db_.setPassword(parametros.clave);
        db_.setDatabaseName(parametros.base);
        // Matched rows, not changed rows: update-then-insert code relies on it.
        // No automatic reconnection: a new session would not get sql_mode=''.
        db_.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1;MYSQL_OPT_RECONNECT=0"));
    } else {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        db_.setDatabaseName(parametros.archivo);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db_.open()) {
        anotar_error_driver(db_.lastError(), true);
        db_.close();
        return false;
    }

    // Session settings run before any transaction. A refused one closes the connection, so a
    // session with only part of its settings is not left open.
    QSqlQuery q(db_);
    const char* ajustes_servidor[] = {"SET SESSION sql_mode=''"};
    // SQLite keeps foreign_keys per connection and ignores a change to it inside a transaction, so
    // it is set at each opening.
    const char* ajustes_escritorio[] = {"PRAGMA foreign_keys=ON", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"};
    if (parametros.tipo == TipoBase::Servidor) {
        for (const char* s : ajustes_servidor) {
            if (!q.exec(QString::fromLatin1(s))) {
                anotar_error_driver(q.lastError(), true);
                cerrar();
                return false;
            }
        }
    } else {
        if (!registrar_funciones_sqlite(db_)) {
            anotar_error(QStringLiteral("No se pudieron registrar las funciones SQL"));
            cerrar();
            return false;
        }
        for (const char* s : ajustes_escritorio) {
            if (!q.exec(QString::fromLatin1(s))) {
                anotar_error_driver(q.lastError(), true);
                cerrar();
                return false;
            }
        }
    }
    return true;
}

void Conexion::cerrar()
{
    // The counter and niveles_ are reset together. operaciones_ stays, because the code that
    // declared an operation still calls terminar_operacion() for it.
    transacciones_ = 0;
    niveles_.clear();
    columnas_.clear();
    if (db_.isValid() && db_.isOpen())
        db_.close();
}

namespace {
// A savepoint is named by the number of transactions open around it. The second begin sees
// transacciones_ at 1 and makes tazvel_1; its end lowers the counter from 2 to 1 first and so
// names the same savepoint.
QString punto(int nivel)
{
    return QStringLiteral("tazvel_%1").arg(nivel);
}
}  // namespace

bool Conexion::iniciar_transaccion(bool escritura)
{
    if (!abierta()) {
        anotar_error(QStringLiteral("No hay conexión abierta con la base de datos"));
        return false;
    }
    bool ok;
    QSqlError error;
    // Only the outermost begin can take the file for writing; with a transaction already open,
    // `escritura` has no effect and a savepoint is made.
    if (transacciones_ == 0 && escritura && !es_servidor()) {
        QSqlQuery q(db_);
        ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        error = q.lastError();
    } else if (transacciones_ == 0) {
        ok = db_.transaction();
        error = db_.lastError();
    } else {
        QSqlQuery q(db_);
        ok = q.exec(QStringLiteral("SAVEPOINT ") + punto(transacciones_));
        error = q.lastError();
    }
    // Nothing is counted on failure, so the caller must not confirm or undo a transaction that did
    // not begin.
    if (!ok) {
        anotar_error_driver(error, false);
        return false;
    }
    ++transacciones_;
    niveles_.emplace_back();
    return true;
}

bool Conexion::confirmar_transaccion()
{
    if (transacciones_ == 0 || !abierta())
        return false;
    --transacciones_;
    if (transacciones_ == 0) {
        const bool ok = db_.commit();
        if (!ok) {
            // Worded before the rollback, which may replace the driver's last error, and before
            // the level goes, since traducir() may need the record noted in it.
            anotar_error_driver(db_.lastError(), false);
            db_.rollback();
        }
        niveles_.resize(static_cast<size_t>(transacciones_));
        return ok;
    }
    QSqlQuery q(db_);
    const bool ok = q.exec(QStringLiteral("RELEASE SAVEPOINT ") + punto(transacciones_));
    if (!ok) {
        anotar_error_driver(q.lastError(), false);
        // A savepoint that cannot be released has its work undone, so false means that this
        // level's changes are not kept while the outer transaction stays open.
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + punto(transacciones_));
    }
    // The level ends once its failure, if any, is worded.
    niveles_.resize(static_cast<size_t>(transacciones_));
    return ok;
}

void Conexion::deshacer_transaccion()
{
    if (transacciones_ == 0 || !abierta())
        return;
    --transacciones_;
    // The level is dropped before the rollback; the outcome of the statements below is not
    // reported.
    niveles_.resize(static_cast<size_t>(transacciones_));
    if (transacciones_ == 0) {
        db_.rollback();
        return;
    }
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + punto(transacciones_));
    // ROLLBACK TO undoes the work but leaves the savepoint on the database's stack; RELEASE takes
    // it off.
    q.exec(QStringLiteral("RELEASE SAVEPOINT ") + punto(transacciones_));
}

Resultado<Conexion::ColumnasTabla> Conexion::columnas_tabla(const QString& tabla)
{
    const QString clave = tabla.toLower();
    // The key is in lower case, so spellings that differ only in case share one read.
    if (const auto it = columnas_.constFind(clave); it != columnas_.constEnd())
        return *it;
    if (!es_identificador(tabla))
        return Fallo::base_datos(QStringLiteral("Nombre de tabla no válido: ") + tabla);
    ColumnasTabla columnas;
    if (es_servidor()) {
        Consulta q(*this, QStringLiteral("select column_name, character_maximum_length, character_set_name, "
                                         "data_type, numeric_precision, numeric_scale "
                                         "from information_schema.columns where table_schema=database() and "
                                         "table_name=?"));
        if (!q.ejecutar({clave}))
            return q.fallo();
        static const QStringList con_decimales = {QStringLiteral("decimal"), QStringLiteral("double"),
                                                  QStringLiteral("float")};
        while (q.siguiente()) {
            const QString nombre = q.texto(0).toLower();
            // A character set marks a text column. Of the rest, only the listed types with both
            // precision and scale are kept: an INT is left out by its type, a plain DOUBLE by its
            // null scale.
            if (!q.es_nulo(2))
                columnas.textos.insert(nombre, {static_cast<int>(q.entero(1)), q.texto(2).toLower()});
            else if (con_decimales.contains(q.texto(3).toLower()) && !q.es_nulo(4) && !q.es_nulo(5))
                columnas.numeros.insert(nombre, {static_cast<int>(q.entero(4)), static_cast<int>(q.entero(5))});
        }
    } else {
        // PRAGMA takes no bound values; the name passed es_identificador().
        Consulta q(*this, QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla));
        if (!q.ejecutar())
            return q.fallo();
        static const QRegularExpression ancho(QStringLiteral("^\\s*(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression digitos(
            QStringLiteral("^\\s*(?:double|float|real|decimal|numeric)\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)"),
            QRegularExpression::CaseInsensitiveOption);
        while (q.siguiente()) {
            const QString nombre = q.texto(1).toLower();
            const QString tipo = q.texto(2);
            // "VARCHAR(50)" gives a width of 50 and "DOUBLE(15,5)" gives 15 digits and 5 decimals;
            // a type such as "TEXT" or "INTEGER" matches neither pattern and is left out.
            if (const auto m = ancho.match(tipo); m.hasMatch())
                columnas.textos.insert(nombre, {m.captured(1).toInt(), QString()});
            else if (const auto n = digitos.match(tipo); n.hasMatch())
                columnas.numeros.insert(nombre, {n.captured(1).toInt(), n.captured(2).toInt()});
        }
    }
    // An unknown table gets here with no rows, so its empty entry is kept too until
    // olvidar_columnas() or cerrar().
    columnas_.insert(clave, columnas);
    return columnas;
}

Resultado<ColumnasTexto> Conexion::columnas_texto(const QString& tabla)
{
    const auto columnas = columnas_tabla(tabla);
    if (!columnas)
        return columnas.error();
    return columnas->textos;
}

Resultado<ColumnasNumero> Conexion::columnas_numero(const QString& tabla)
{
    const auto columnas = columnas_tabla(tabla);
    if (!columnas)
        return columnas.error();
    return columnas->numeros;
}

bool Conexion::abierta() const
{
    return db_.isValid() && db_.isOpen();
}

QString Conexion::identidad() const
{
    // The server form reads like "localhost:3306/base". The desktop form is the path as given, so
    // two spellings of one path give two identities.
    if (parametros_.tipo == TipoBase::Servidor)
        return parametros_.servidor + QLatin1Char(':') + QString::number(parametros_.puerto) + QLatin1Char('/') +
               parametros_.base;
    return parametros_.archivo;
}

void Conexion::anotar_error(const QString& descripcion)
{
    anotar_fallo(Fallo::base_datos(descripcion));
}

void Conexion::anotar_fallo(const Fallo& fallo)
{
    // The driver's detail is preferred for the log; the clerk's message fills in when there is
    // none.
    ultimo_error_ = fallo.detalle().isEmpty() ? fallo.mensaje() : fallo.detalle();
    ultimo_fallo_ = fallo;
}

void Conexion::anotar_error_driver(const QSqlError& e, bool al_abrir)
{
    ErrorBase b = error_base(e, tipo());
    // An opening failure goes straight to traducir_fallo(), so a declared operation does not lend
    // it its name.
    if (al_abrir) {
        b.accion = AccionSentencia::Abrir;
        anotar_fallo(traducir_fallo(b));
        return;
    }
    anotar_fallo(traducir(b));
}

void Conexion::iniciar_operacion(const OperacionEscritura& operacion)
{
    OperacionEscritura o = operacion;
    o.tabla = o.tabla.toLower();
    operaciones_.push_back(o);
}

const OperacionEscritura* Conexion::operacion() const
{
    const OperacionEscritura* o = nullptr;
    // Walks outwards from the innermost and stops at the first one declared apart. With A, B, C
    // declared in that order and B apart, it visits C, then B, and answers B; with none apart it
    // answers A. The pointer goes into operaciones_ and does not outlive the next declaration or
    // end.
    for (auto it = operaciones_.crbegin(); it != operaciones_.crend(); ++it) {
        o = &*it;
        if (o->aparte)
            break;
    }
    return o;
}

void Conexion::terminar_operacion()
{
    if (!operaciones_.empty())
        operaciones_.pop_back();
}

const Conexion::NivelTransaccion* Conexion::nivel_propio() const
{
    // Searched from the outermost, passing over unmarked levels, so nested marked transactions
    // share the first one's record.
    for (const NivelTransaccion& n : niveles_)
        if (n.propia)
            return &n;
    return nullptr;
}

Conexion::NivelTransaccion* Conexion::nivel_propio()
{
    for (NivelTransaccion& n : niveles_)
        if (n.propia)
            return &n;
    return nullptr;
}

void Conexion::marcar_transaccion_propia()
{
    // Marks the last level begun, so it must be called right after its own iniciar_transaccion(),
    // before another begins.
    if (!niveles_.empty())
        niveles_.back().propia = true;
}

bool Conexion::escritura_anotada() const
{
    const NivelTransaccion* n = nivel_propio();
    // A noted deletion does not count as final, since a later save may still replace it.
    return !n || (n->escrita && n->escrita->accion == AccionSentencia::Guardar);
}

void Conexion::anotar_escritura(AccionSentencia accion, const QString& tabla)
{
    if (escritura_anotada() || tabla.isEmpty())
        return;
    // nivel_propio() cannot be null here: escritura_anotada() answers true when there is no such
    // level.
    auto& escrita = nivel_propio()->escrita;
    // Deleting in A, deleting in B, then saving in C and D leaves A, A, C, C noted after each
    // step.
    if (accion == AccionSentencia::Guardar || !escrita)
        escrita = OperacionEscritura{accion, tabla};
}

Fallo Conexion::traducir(ErrorBase e) const
{
    // An operation the caller already put in the error is kept. Otherwise the declared one wins,
    // and the noted record serves only for reads and other statements, so a failing write does not
    // take the name of an earlier record.
    if (e.accion != AccionSentencia::Abrir && !e.operacion) {
        const NivelTransaccion* n = nivel_propio();
        if (const OperacionEscritura* o = operacion())
            e.operacion = *o;
        else if (n && n->escrita && (e.accion == AccionSentencia::Leer || e.accion == AccionSentencia::Otra))
            e.operacion = n->escrita;
    }
    return traducir_fallo(e);
}

Fallo Conexion::fallo() const
{
    // A later success does not clear the last failure, so this answer means something only right
    // after a call that failed.
    if (!ultimo_fallo_)
        return Fallo::base_datos(QStringLiteral("Error desconocido de la base de datos"));
    return *ultimo_fallo_;
}

Conexion& conexion()
{
    // Never destroyed: Qt's registry of connections is gone by the time
    // static objects die. The program closes it before it ends.
    static Conexion* compartida = new Conexion;
    return *compartida;
}

bool es_identificador(const QString& nombre)
{
    // The first character may not be a digit and the name may not be empty: "trab_vacaciones"
    // passes, "2024" and "a b" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nombre).hasMatch();
}
