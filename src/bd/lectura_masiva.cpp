/*
 * Runs one statement and reads its rows straight from the database's client library. The
 * constructor picks the road: SQLite's statement on the desktop, MariaDB's handle on the server,
 * or a Consulta where that handle is missing. correr runs it, siguiente moves to the next row, and
 * the typed readers take a column of the current row, so they need a siguiente that answered true.
 * On MariaDB, celda gives them one view of a row, whether it came as text or from a prepared
 * statement. A failure is kept in motivo_ and traducido_, from which fallo answers.
 */
#include "bd/lectura_masiva.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QSqlError>

#include <charconv>

#ifdef TAZVEL_CONECTOR_MARIADB
#include <mysql.h>
#endif

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/fallos_base.h"
#include "bd/sentencia_nativa.h"

#ifdef TAZVEL_CONECTOR_MARIADB

// A prepared statement, its values and its row's columns bound as Qt's
// driver binds them: whole numbers and dates and times in binary, every
// other value as the library's text of it.
struct LecturaMasiva::Preparada {
    // Where the library writes one column of the fetched row. forma decides which of entero,
    // tiempo and bytes receives the value; nulo, largo and truncada are bound whichever it is.
    struct Columna {
        enum Forma { Texto, Entero, Tiempo } forma = Texto;
        my_bool nulo = 0;
        my_bool truncada = 0;
        unsigned long largo = 0;
        qint64 entero = 0;
        MYSQL_TIME tiempo{};
        std::vector<char> bytes;
    };

    // Not copied: it owns the two handles, and its binds hold addresses inside its own columns.
    Preparada() = default;
    Preparada(const Preparada&) = delete;
    Preparada& operator=(const Preparada&) = delete;
    ~Preparada()
    {
        if (meta)
            mysql_free_result(meta);
        if (st)
            mysql_stmt_close(st);
    }

    // Points the column's bind at its present buffers. It has to run again after bytes is resized,
    // since the data may have moved.
    void atar_columna(unsigned int i)
    {
        Columna& c = columnas[i];
        MYSQL_BIND& b = salida[i];
        b = MYSQL_BIND();
        b.is_null = &c.nulo;
        b.length = &c.largo;
        b.error = &c.truncada;
        switch (c.forma) {
            case Columna::Entero:
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &c.entero;
                b.is_unsigned = campos[i].flags & UNSIGNED_FLAG ? 1 : 0;
                break;
            case Columna::Tiempo:
                // The column's own type is kept, so the library fills the MYSQL_TIME as a date, a
                // time or both.
                b.buffer_type = campos[i].type;
                b.buffer = &c.tiempo;
                b.buffer_length = sizeof(MYSQL_TIME);
                break;
            case Columna::Texto:
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = c.bytes.data();
                b.buffer_length = static_cast<unsigned long>(c.bytes.size());
                break;
        }
    }

    MYSQL_STMT* st = nullptr;
    MYSQL_RES* meta = nullptr;  // null: the statement answers no rows
    MYSQL_FIELD* campos = nullptr;
    // Sized once, before the binds are made: growing it afterwards would leave salida with
    // addresses of columns that had moved.
    std::vector<Columna> columnas;
    std::vector<MYSQL_BIND> salida;
    // The values bound, kept while the statement runs.
    std::vector<MYSQL_BIND> entrada;
    std::vector<QByteArray> textos;
    std::vector<qint64> enteros;
    std::vector<double> dobles;
    bool con_filas = false;  // run, its rows stored and not all read
};

#else
// Without the connector nothing is bound; the empty body only completes the nested type.
struct LecturaMasiva::Preparada {};
#endif

// On the server the Consulta is made even when the native handle is there. correr and siguiente
// then look at m_ first, and the Consulta is not run.
LecturaMasiva::LecturaMasiva(Conexion& c, const QString& sql) : conexion_(c), sql_(sql)
{
    if (c.es_servidor()) {
        consulta_ = std::make_unique<Consulta>(c, sql);
        m_ = manejador_mariadb(c);
        return;
    }
    h_ = manejador_sqlite(c);
    if (!h_) {
        // st_ stays null, so correr answers false and fallo gives this reason.
        motivo_ = QStringLiteral("No hay conexión abierta con la base de datos");
        return;
    }
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(h_, u.constData(), static_cast<int>(u.size()), &st_, nullptr) != SQLITE_OK) {
        // Built before the cleanup, because SQLite keeps only the last error of a connection and a
        // later call may replace it.
        const Fallo f = fallo_sqlite();
        sqlite3_finalize(st_);
        st_ = nullptr;
        anotar(f);
    }
}

LecturaMasiva::~LecturaMasiva()
{
    // Both libraries accept null here, so a reading that never ran needs no test. A MariaDB
    // prepared statement is closed by Preparada's own destructor.
    sqlite3_finalize(st_);
#ifdef TAZVEL_CONECTOR_MARIADB
    mysql_free_result(res_);
#endif
}

Resultado<void> LecturaMasiva::ejecutar(const QVariantList& valores)
{
    if (!correr(valores))
        return fallo();
    return {};
}

// May be called again with other values: SQLite's statement and MariaDB's prepared one are kept,
// and the former run's rows are dropped first. True means the statement ran, even if it answers no
// rows.
bool LecturaMasiva::correr(const QVariantList& valores)
{
#ifdef TAZVEL_CONECTOR_MARIADB
    // fila_ points into res_, so both are cleared together; a row left over would send the readers
    // into freed memory.
    mysql_free_result(res_);
    res_ = nullptr;
    fila_ = nullptr;
    en_fila_ = false;
#endif
    if (m_) {
        motivo_.clear();
        traducido_.reset();
        // With no values the text goes to the server as it is; with values it is prepared, and
        // they travel apart from the SQL.
        return valores.isEmpty() ? ejecutar_nativa() : ejecutar_preparada(valores);
    }
    if (consulta_)
        return consulta_->ejecutar(valores).ok();
    // The constructor could not prepare the statement. Its motivo_ is left untouched, so fallo
    // still tells why.
    if (!st_)
        return false;
    primera_ = Ninguna;
    terminada_ = false;
    traducido_.reset();
    motivo_.clear();
    // SQLite refuses to bind on a statement that has been stepped and not reset. The reset keeps
    // the old values, hence the second call: a placeholder given no value is NULL, not the last
    // run's.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    int n = 0;
    for (const QVariant& v : valores) {
        // SQLite numbers its placeholders from 1, so n goes up before it is used.
        ++n;
        // A Decimal that holds no valid number stops the run before the statement is stepped, so
        // nothing is written.
        if (v.metaType() == QMetaType::fromType<Decimal>() && !v.value<Decimal>().valido()) {
            motivo_ = QStringLiteral("No se puede guardar el valor: ") + v.value<Decimal>().motivo();
            conexion_.anotar_error(motivo_);
            return false;
        }
        // Bound as Qt's driver binds what Consulta hands it.
        const QVariant s = Consulta::valor_sql(v, TipoBase::Escritorio);
        int rc;
        if (es_nulo_sql(s)) {
            rc = sqlite3_bind_null(st_, n);
        } else {
            switch (s.typeId()) {
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st_, n, s.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = s.toByteArray();
                    // SQLite copies the bytes, as b ends with this block, before the statement is
                    // stepped.
                    rc = sqlite3_bind_blob(st_, n, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    if (es_entero_qt(s)) {
                        rc = sqlite3_bind_int64(st_, n, s.toLongLong());
                        break;
                    }
                    const QByteArray t = s.toString().toUtf8();
                    rc = sqlite3_bind_text(st_, n, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                    break;
                }
            }
        }
        // One value more than the placeholders also ends here, since SQLite refuses an index out
        // of range.
        if (rc != SQLITE_OK) {
            ErrorBase e;
            e.codigo = rc;
            e.texto = QString::fromUtf8(sqlite3_errstr(rc));
            anotar(conexion_.traducir(e.sentencia(sql_)));
            return false;
        }
    }
    conexion_.contar_sentencia();
    // The first row is fetched now, as the driver does: a statement that
    // fails, fails here.
    primera_ = paso() ? Pendiente : Ninguna;
    // motivo_ was emptied above, so any text in it now comes from paso. A statement that answers
    // no rows leaves it empty and counts as run.
    return motivo_.isEmpty();
}

// Moves SQLite's statement one row on: true on a row, false at the end or on a failure, which is
// told apart by motivo_.
bool LecturaMasiva::paso()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        anotar(fallo_sqlite());
    // The reset ends the statement and lets go of its locks. terminada_ must go with it: another
    // step on a reset statement would run it again from the start, and an insert would write
    // twice.
    sqlite3_reset(st_);
    terminada_ = true;
    return false;
}

bool LecturaMasiva::siguiente()
{
#ifdef TAZVEL_CONECTOR_MARIADB
    if (res_) {
        // The rows were all brought over by mysql_store_result, so null here means the end and not
        // a lost connection.
        fila_ = mysql_fetch_row(res_);
        // The lengths belong to the current row only and are asked again for each one.
        largos_ = fila_ ? mysql_fetch_lengths(res_) : nullptr;
        return fila_ != nullptr;
    }
    if (m_)
        return siguiente_preparada();
#endif
    if (consulta_)
        return consulta_->siguiente();
    if (!st_)
        return false;
    // correr has already stepped onto the first row, so it is handed over without a step. With two
    // rows, the first call gives row 1 as it stands, the second steps to row 2, and the third
    // meets the end and answers false.
    if (primera_ == Pendiente) {
        primera_ = Leida;
        return true;
    }
    if (primera_ == Ninguna || terminada_)
        return false;
    return paso();
}

// The readers choose their source in the same order: the native row first, because consulta_
// exists on the server even when it was not run, then the Consulta, then SQLite's statement.
bool LecturaMasiva::es_nulo(int i) const
{
    if (fila_ || en_fila_)
        return celda(i).nulo;
    if (consulta_)
        return consulta_->es_nulo(i);
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QVariant LecturaMasiva::valor(int i) const
{
    if (fila_ || en_fila_)
        return valor_nativo(i);
    if (consulta_)
        return consulta_->valor(i);
    return valor_sqlite(st_, i);
}

QString LecturaMasiva::texto(int i) const
{
    if (fila_ || en_fila_)
        return texto_nativo(i);
    if (consulta_)
        return consulta_->texto(i);
    // Texts and whole numbers, 42 as "42", are turned straight into a QString; the other kinds go
    // by way of a QVariant. NULL gives a null QString.
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                     sqlite3_column_bytes(st_, i));
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(st_, i));
        case SQLITE_NULL:
            return QString();
        default:
            return valor_sqlite(st_, i).toString();
    }
}

qint64 LecturaMasiva::entero(int i) const
{
    if (fila_ || en_fila_) {
        const Celda c = celda(i);
        // Asked before the number, because a NULL in a whole-number column also has es_entero set.
        if (c.nulo)
            return 0;
        if (c.es_entero)
            return c.entero;
        qint64 n = 0;
        // Accepted only when the digits reach the end of the text: "120" is read here, while
        // "12.50" stops at the point and goes through valor_nativo. c.p is null for dates and
        // times, which take that road too.
        if (c.p && std::from_chars(c.p, c.p + c.n, n).ptr == c.p + c.n)
            return n;
        return valor_nativo(i).toLongLong();
    }
    if (consulta_)
        return consulta_->entero(i);
    if (sqlite3_column_type(st_, i) == SQLITE_INTEGER)
        return sqlite3_column_int64(st_, i);
    return valor_sqlite(st_, i).toLongLong();
}

// No value means the column could not be read as a Decimal, and fallo then has the reason; a NULL
// on the native road gives a default Decimal instead. The server's decimal columns arrive as text
// on both native roads, so "12.50" is read without passing through a double.
std::optional<Decimal> LecturaMasiva::decimal(int i, int decimales) const
{
    const bool nativa = fila_ || en_fila_;
    if (!nativa && consulta_)
        return consulta_->decimal(i, decimales);
    Resultado<Decimal> d = Decimal();
    if (!nativa) {
        d = decimal_sqlite(st_, i, decimales);
    } else if (const Celda c = celda(i); c.nulo) {
        d = Decimal();
    } else if (c.p) {
        // The server's text of the number, read as Consulta reads it.
        d = Decimal::leer_sql(QString::fromUtf8(c.p, c.n), decimales);
    } else {
        // Cells with no text: the whole numbers, dates and times of a prepared statement.
        d = Decimal::leer_valor_sql(valor_nativo(i), decimales);
    }
    if (!d) {
        motivo_ = d.error().mensaje();
        conexion_.anotar_error(motivo_);
        return std::nullopt;
    }
    return *d;
}

QDate LecturaMasiva::fecha(int i) const
{
    if (fila_ || en_fila_) {
#ifdef TAZVEL_CONECTOR_MARIADB
        const Celda c = celda(i);
        // A bound date is built from its parts, without a QVariant, and a date-time loses its
        // time. A TIME column has no date in it and is left to the conversion below.
        if (c.tiempo && c.f->type != MYSQL_TYPE_TIME)
            return c.nulo ? QDate()
                          : QDate(static_cast<int>(c.tiempo->year), static_cast<int>(c.tiempo->month),
                                  static_cast<int>(c.tiempo->day));
#endif
        return leer_fecha(valor_nativo(i));
    }
    if (consulta_)
        return consulta_->fecha(i);
    return leer_fecha(valor_sqlite(st_, i));
}

Fallo LecturaMasiva::fallo() const
{
    // The translated failure counts only while its message is still motivo_. decimal() and the
    // refused values change motivo_ alone, and an older translation must not answer for them.
    if (traducido_ && traducido_->mensaje() == motivo_)
        return *traducido_;
    // With the native handle in use the Consulta was not run, so it has no failure to tell.
    if (consulta_ && !m_)
        return consulta_->fallo();
    return Fallo::base_datos(motivo_);
}

Fallo LecturaMasiva::fallo_sqlite() const
{
    return fallo_de_sqlite(conexion_, h_, sql_);
}

// Sets the text and the translation together, which is what fallo compares, and passes the failure
// on to the connection.
void LecturaMasiva::anotar(const Fallo& f)
{
    motivo_ = f.mensaje();
    traducido_ = f;
    conexion_.anotar_fallo(f);
}

// ---- Server, through MariaDB's client library ------------------------------

bool LecturaMasiva::fallar_servidor(unsigned int numero, const char* texto)
{
    // The library's number and text are put in a QSqlError, the shape in which fallo_servidor
    // takes an error. The answer is false in every case, so that a caller can note the failure and
    // return in one line.
    anotar(fallo_servidor(
        conexion_, QSqlError(QString::fromUtf8(texto), QString(), QSqlError::StatementError, QString::number(numero)),
        sql_));
    return false;
}

bool LecturaMasiva::ejecutar_nativa()
{
#ifdef TAZVEL_CONECTOR_MARIADB
    conexion_.contar_sentencia();
    const QByteArray u = sql_.toUtf8();
    if (mysql_real_query(m_, u.constData(), static_cast<unsigned long>(u.size())) == 0) {
        // Brings all the rows to this side at once, which leaves the connection free for other
        // statements while they are read.
        res_ = mysql_store_result(m_);
        // No rows to store only for a statement that answers none.
        if (res_ || mysql_field_count(m_) == 0)
            return true;
    }
    return fallar_servidor(mysql_errno(m_), mysql_error(m_));
#else
    return false;
#endif
}

// Prepares on the first run only, then binds the values, executes, stores the rows and binds the
// row's columns. The order matters: the library needs the values before it executes, and the
// result before it fetches.
bool LecturaMasiva::ejecutar_preparada(const QVariantList& valores)
{
#ifdef TAZVEL_CONECTOR_MARIADB
    // Looked at before anything is prepared or sent.
    for (const QVariant& v : valores) {
        if (v.metaType() == QMetaType::fromType<Decimal>() && !v.value<Decimal>().valido()) {
            motivo_ = QStringLiteral("No se puede guardar el valor: ") + v.value<Decimal>().motivo();
            conexion_.anotar_error(motivo_);
            return false;
        }
    }
    if (!preparada_) {
        // Held locally until it is complete: if preparing fails, the statement is closed on
        // return, preparada_ stays null and the next run tries again.
        auto p = std::make_unique<Preparada>();
        p->st = mysql_stmt_init(m_);
        if (!p->st)
            return fallar_servidor(mysql_errno(m_), mysql_error(m_));
        const QByteArray u = sql_.toUtf8();
        if (mysql_stmt_prepare(p->st, u.constData(), static_cast<unsigned long>(u.size())) != 0)
            return fallar_servidor(mysql_stmt_errno(p->st), mysql_stmt_error(p->st));
        p->meta = mysql_stmt_result_metadata(p->st);
        if (p->meta) {
            const unsigned int n = mysql_num_fields(p->meta);
            p->campos = mysql_fetch_fields(p->meta);
            p->columnas.resize(n);
            p->salida.resize(n);
            for (unsigned int i = 0; i < n; ++i) {
                Preparada::Columna& c = p->columnas[i];
                switch (p->campos[i].type) {
                    case MYSQL_TYPE_TINY:
                    case MYSQL_TYPE_SHORT:
                    case MYSQL_TYPE_LONG:
                    case MYSQL_TYPE_INT24:
                    case MYSQL_TYPE_LONGLONG:
                    case MYSQL_TYPE_YEAR:
                        // Every whole-number width is fetched into the same 64 bits; valor_nativo
                        // narrows it again by the column's type.
                        c.forma = Preparada::Columna::Entero;
                        break;
                    case MYSQL_TYPE_DATE:
                    case MYSQL_TYPE_NEWDATE:
                    case MYSQL_TYPE_TIME:
                    case MYSQL_TYPE_DATETIME:
                    case MYSQL_TYPE_TIMESTAMP:
                        c.forma = Preparada::Columna::Tiempo;
                        break;
                    default:
                        // Room for most values; a longer one is read again whole.
                        c.bytes.resize(64);
                        break;
                }
                // The column vectors already have their final size and bytes its first room, so
                // the addresses taken here hold. Moving the pointer below does not move the
                // object.
                p->atar_columna(i);
            }
        }
        preparada_ = std::move(p);
    } else {
        // The last run's stored rows are released before the statement is executed again.
        mysql_stmt_free_result(preparada_->st);
    }
    Preparada& p = *preparada_;
    // Cleared first, so that a failure further down leaves no rows for siguiente to fetch.
    p.con_filas = false;
    const size_t n = static_cast<size_t>(valores.size());
    // mysql_stmt_bind_param reads as many binds as the statement has placeholders, whatever the
    // vector holds; with fewer values it would read past the end.
    if (mysql_stmt_param_count(p.st) != n) {
        motivo_ =
            QStringLiteral("La consulta espera %1 valores y se dieron %2").arg(mysql_stmt_param_count(p.st)).arg(n);
        conexion_.anotar_error(motivo_);
        return false;
    }
    // All sized before the loop, because the binds take the addresses of their elements and a
    // vector growing meanwhile would move them.
    p.entrada.assign(n, MYSQL_BIND());
    p.textos.assign(n, QByteArray());
    p.enteros.assign(n, 0);
    p.dobles.assign(n, 0);
    for (size_t k = 0; k < n; ++k) {
        // Bound as Qt's driver binds what Consulta hands it.
        const QVariant s = Consulta::valor_sql(valores[static_cast<qsizetype>(k)], TipoBase::Servidor);
        MYSQL_BIND& b = p.entrada[k];
        if (es_nulo_sql(s)) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (s.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
                p.dobles[k] = s.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &p.dobles[k];
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                // The same 64 bits are kept in a signed variable; is_unsigned tells the server how
                // to read them.
                p.enteros[k] = static_cast<qint64>(s.toULongLong());
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &p.enteros[k];
                b.is_unsigned = 1;
                break;
            case QMetaType::QByteArray:
                p.textos[k] = s.toByteArray();
                b.buffer_type = MYSQL_TYPE_BLOB;
                b.buffer = p.textos[k].data();
                b.buffer_length = static_cast<unsigned long>(p.textos[k].size());
                break;
            default:
                if (es_entero_qt(s)) {
                    p.enteros[k] = s.toLongLong();
                    b.buffer_type = MYSQL_TYPE_LONGLONG;
                    b.buffer = &p.enteros[k];
                    b.is_unsigned = s.typeId() == QMetaType::UInt || s.typeId() == QMetaType::UShort ||
                                    s.typeId() == QMetaType::UChar;
                } else {
                    p.textos[k] = s.toString().toUtf8();
                    b.buffer_type = MYSQL_TYPE_STRING;
                    b.buffer = p.textos[k].data();
                    b.buffer_length = static_cast<unsigned long>(p.textos[k].size());
                }
                break;
        }
    }
    if (n > 0 && mysql_stmt_bind_param(p.st, p.entrada.data()) != 0)
        return fallar_servidor(mysql_stmt_errno(p.st), mysql_stmt_error(p.st));
    conexion_.contar_sentencia();
    if (mysql_stmt_execute(p.st) != 0)
        return fallar_servidor(mysql_stmt_errno(p.st), mysql_stmt_error(p.st));
    // No metadata: an insert, update or the like, done once executed.
    if (!p.meta)
        return true;
    // Storing brings all the rows over, so other statements can use the connection while these are
    // read.
    if (mysql_stmt_store_result(p.st) != 0 || mysql_stmt_bind_result(p.st, p.salida.data()) != 0)
        return fallar_servidor(mysql_stmt_errno(p.st), mysql_stmt_error(p.st));
    p.con_filas = true;
    return true;
#else
    Q_UNUSED(valores);
    return false;
#endif
}

bool LecturaMasiva::siguiente_preparada()
{
    // Off until the whole row is in, so that after the end or a failure the readers do not take
    // the buffers for a row.
    en_fila_ = false;
#ifdef TAZVEL_CONECTOR_MARIADB
    if (!preparada_ || !preparada_->meta || !preparada_->con_filas)
        return false;
    Preparada& p = *preparada_;
    const int rc = mysql_stmt_fetch(p.st);
    if (rc == MYSQL_NO_DATA || rc == 1) {
        // Ends the reading for good, after a failure as well as after the last row.
        p.con_filas = false;
        return rc == 1 ? fallar_servidor(mysql_stmt_errno(p.st), mysql_stmt_error(p.st)) : false;
    }
    if (rc == MYSQL_DATA_TRUNCATED) {
        // A value longer than its room: read again whole, with the room kept
        // for the rows after it.
        for (unsigned int i = 0; i < p.columnas.size(); ++i) {
            Preparada::Columna& c = p.columnas[i];
            // Only the text columns have a room that can grow.
            if (!c.truncada || c.forma != Preparada::Columna::Texto)
                continue;
            // largo holds the value's full length, not what fitted: a text of 200 bytes in a room
            // of 64 sets it to 200, the room becomes 201, and the column alone is fetched again
            // from its start.
            c.bytes.resize(c.largo + 1);
            p.atar_columna(i);
            if (mysql_stmt_fetch_column(p.st, &p.salida[i], i, 0) != 0)
                return fallar_servidor(mysql_stmt_errno(p.st), mysql_stmt_error(p.st));
        }
        // The library works on its own copy of the binds, which still has the old addresses;
        // without this the next row would be written into memory the resize has released.
        if (mysql_stmt_bind_result(p.st, p.salida.data()) != 0)
            return fallar_servidor(mysql_stmt_errno(p.st), mysql_stmt_error(p.st));
    }
    en_fila_ = true;
    return true;
#else
    return false;
#endif
}

// One view of a column for the two native roads. Its pointers belong to the result or to the bound
// buffers, so a Celda is good only until the next row is fetched.
LecturaMasiva::Celda LecturaMasiva::celda(int i) const
{
    Celda c;
#ifdef TAZVEL_CONECTOR_MARIADB
    // A row from the text road: whole numbers and dates come as characters too, so es_entero and
    // tiempo stay unset and p holds the value.
    if (fila_) {
        c.f = mysql_fetch_field_direct(res_, static_cast<unsigned int>(i));
        c.nulo = fila_[i] == nullptr;
        c.p = fila_[i];
        c.n = static_cast<qsizetype>(largos_[i]);
        return c;
    }
    const Preparada& p = *preparada_;
    const Preparada::Columna& k = p.columnas[static_cast<size_t>(i)];
    c.f = &p.campos[i];
    c.nulo = k.nulo;
    switch (k.forma) {
        case Preparada::Columna::Entero:
            c.es_entero = true;
            c.entero = k.entero;
            break;
        case Preparada::Columna::Tiempo:
            c.tiempo = &k.tiempo;
            break;
        case Preparada::Columna::Texto:
            // On a NULL the buffer may still hold an earlier row's bytes, so p is left null.
            if (!k.nulo) {
                c.p = k.bytes.data();
                c.n = static_cast<qsizetype>(k.largo);
            }
            break;
    }
#else
    Q_UNUSED(i);
#endif
    return c;
}

// The type is settled from the column before the value is looked at, so that both native roads
// give the same type for it and a NULL has one too.
QVariant LecturaMasiva::valor_nativo(int i) const
{
#ifdef TAZVEL_CONECTOR_MARIADB
    const Celda c = celda(i);
    // The types Qt's driver gives each kind of column.
    const bool sin_signo = c.f->flags & UNSIGNED_FLAG;
    QMetaType tipo;
    switch (c.f->type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR:
            tipo = sin_signo ? QMetaType::fromType<uint>() : QMetaType::fromType<int>();
            break;
        case MYSQL_TYPE_LONGLONG:
            tipo = sin_signo ? QMetaType::fromType<qulonglong>() : QMetaType::fromType<qlonglong>();
            break;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            tipo = QMetaType::fromType<double>();
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            tipo = QMetaType::fromType<QDate>();
            break;
        case MYSQL_TYPE_TIME:
            tipo = QMetaType::fromType<QTime>();
            break;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            tipo = QMetaType::fromType<QDateTime>();
            break;
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
            // Among these column types, charsetnr 63 gives the raw bytes and any other number a
            // text.
            tipo = c.f->charsetnr == 63 ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
            break;
        default:
            tipo = QMetaType::fromType<QString>();
            break;
    }
    // A null QVariant that still tells the column's type.
    if (c.nulo)
        return QVariant(tipo);
    // From a prepared statement: the 64-bit value goes back to the type chosen above.
    if (c.es_entero) {
        switch (tipo.id()) {
            case QMetaType::Int:
                return static_cast<int>(c.entero);
            case QMetaType::UInt:
                return static_cast<uint>(c.entero);
            case QMetaType::ULongLong:
                return static_cast<qulonglong>(c.entero);
            default:
                return static_cast<qlonglong>(c.entero);
        }
    }
    if (c.tiempo) {
        const MYSQL_TIME& t = *c.tiempo;
        const QDate d(static_cast<int>(t.year), static_cast<int>(t.month), static_cast<int>(t.day));
        // MYSQL_TIME counts the fraction in microseconds and QTime in milliseconds: 250000 becomes
        // 250.
        const QTime h(static_cast<int>(t.hour), static_cast<int>(t.minute), static_cast<int>(t.second),
                      static_cast<int>(t.second_part / 1000));
        switch (tipo.id()) {
            case QMetaType::QDate:
                return d;
            case QMetaType::QTime:
                return h;
            default:
                return QDateTime(d, h);
        }
    }
    // Bytes are copied as they are, before the UTF-8 reading below could alter them.
    if (tipo == QMetaType::fromType<QByteArray>())
        return QByteArray(c.p, c.n);
    const QString t = QString::fromUtf8(c.p, c.n);
    // What remains is characters, so the text road's numbers and dates are converted here: "42" in
    // an INT column becomes the int 42.
    switch (tipo.id()) {
        case QMetaType::Int:
            return t.toInt();
        case QMetaType::UInt:
            return t.toUInt();
        case QMetaType::LongLong:
            return t.toLongLong();
        case QMetaType::ULongLong:
            return t.toULongLong();
        case QMetaType::Double:
            return t.toDouble();
        case QMetaType::QDate:
            return leer_fecha(t);
        case QMetaType::QTime:
            return leer_hora(t);
        case QMetaType::QDateTime:
            return leer_fecha_hora(t);
        default:
            return t;
    }
#else
    Q_UNUSED(i);
    return {};
#endif
}

QString LecturaMasiva::texto_nativo(int i) const
{
#ifdef TAZVEL_CONECTOR_MARIADB
    const Celda c = celda(i);
    // Character columns, the common case, are read straight from their UTF-8. The larger text
    // types are not listed and reach the same text through valor_nativo.
    switch (c.f->type) {
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_BLOB:
            if (c.f->charsetnr != 63)
                return c.nulo ? QString() : QString::fromUtf8(c.p, c.n);
            break;
        default:
            break;
    }
#endif
    // Other kinds as Qt's driver hands them, turned into text.
    return valor_nativo(i).toString();
}
