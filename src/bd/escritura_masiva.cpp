#include "bd/escritura_masiva.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <bit>
#include <charconv>
#include <vector>

#ifdef TAZVEL_CONECTOR_MARIADB
#include <mysql.h>
#endif

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/sentencia_nativa.h"

namespace {

// A value as the database takes it, converted once (the common values, and
// those given through valor()). `doble` only carries a real the caller
// already handed over as one, or a Decimal in the desktop file's storage
// form (its nearest double, as Consulta binds it): nothing is computed on it.
struct Nativo {
    enum Tipo { Nulo, Entero, Doble, Exacto, Texto, Bytes } tipo = Nulo;
    qint64 entero = 0;
    double doble = 0;
    Decimal exacto;
    QString texto;
    QByteArray bytes;
};

// "yyyy-MM-dd" written digit by digit (a run writes two per row); other
// years through Qt's format.
void escribir_digitos(char*& p, int valor, int cifras)
{
    for (int i = cifras - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + valor % 10);
        valor /= 10;
    }
    p += cifras;
}

QString texto_fecha(const QDate& d)
{
    if (d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    char b[10];
    char* p = b;
    escribir_digitos(p, d.year(), 4);
    *p++ = '-';
    escribir_digitos(p, d.month(), 2);
    *p++ = '-';
    escribir_digitos(p, d.day(), 2);
    return QString::fromLatin1(b, sizeof b);
}

QString texto_hora(const QTime& t)
{
    char b[8];
    char* p = b;
    escribir_digitos(p, t.hour(), 2);
    *p++ = ':';
    escribir_digitos(p, t.minute(), 2);
    *p++ = ':';
    escribir_digitos(p, t.second(), 2);
    return QString::fromLatin1(b, sizeof b);
}

// The value as Consulta::valor_sql and the driver would store it; false
// with the reason for a Decimal that is not valido().
bool a_nativo(const QVariant& v, Nativo& n, QString& motivo)
{
    n = Nativo();
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        if (!d.valido()) {
            motivo = QStringLiteral("No se puede guardar el valor: ") + d.motivo();
            return false;
        }
        n.tipo = Nativo::Exacto;
        n.exacto = d;
        return true;
    }
    if (es_nulo_sql(v))
        return true;
    switch (v.typeId()) {
        case QMetaType::Bool:
            // Boolean columns hold -1 and 0 on both kinds.
            n.tipo = Nativo::Entero;
            n.entero = v.toBool() ? -1 : 0;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            n.tipo = Nativo::Doble;
            n.doble = v.toDouble();
            break;
        case QMetaType::QDate:
            n.tipo = Nativo::Texto;
            n.texto = texto_fecha(v.toDate());
            break;
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            n.tipo = Nativo::Texto;
            n.texto = texto_fecha(t.date()) + QLatin1Char(' ') + texto_hora(t.time());
            break;
        }
        case QMetaType::QTime:
            // A TIME column on the server, text on the desktop file.
            n.tipo = Nativo::Texto;
            n.texto = texto_hora(v.toTime());
            break;
        case QMetaType::QByteArray:
            n.tipo = Nativo::Bytes;
            n.bytes = v.toByteArray();
            break;
        default:
            if (es_entero_qt(v)) {
                n.tipo = Nativo::Entero;
                n.entero = v.toLongLong();
            } else {
                n.tipo = Nativo::Texto;
                n.texto = v.toString();
            }
            break;
    }
    return true;
}

}  // namespace

// Where the rows go: a kind's way of writing them.
class EscrituraMasiva::Destino {
public:
    // What a write did: rows written, or the failure and the row refused
    // (counted from the first row not yet written; -1: not known).
    struct Escrito {
        qint64 filas = 0;
        std::optional<Fallo> fallo;
        qint64 fallida = -1;
    };

    virtual ~Destino() = default;
    // The value of column `i` of the row being given.
    virtual void entero(int i, qint64 v) = 0;
    virtual void doble(int i, double v) = 0;
    virtual void exacto(int i, const Decimal& v) = 0;
    virtual void texto(int i, const QString& v) = 0;
    virtual void bytes(int i, const QByteArray& v) = 0;
    virtual void nulo(int i) = 0;
    // The row is complete: written now or queued.
    virtual Escrito cerrar_fila() = 0;
    // The row given is left out (a value that cannot be stored).
    virtual void descartar_fila() = 0;
    // Writes what is queued.
    virtual Escrito vaciar() = 0;
    // Lets the statement go.
    virtual void soltar() = 0;

    void poner(int i, const Nativo& n)
    {
        switch (n.tipo) {
            case Nativo::Nulo:
                nulo(i);
                break;
            case Nativo::Entero:
                entero(i, n.entero);
                break;
            case Nativo::Doble:
                doble(i, n.doble);
                break;
            case Nativo::Exacto:
                exacto(i, n.exacto);
                break;
            case Nativo::Texto:
                texto(i, n.texto);
                break;
            case Nativo::Bytes:
                bytes(i, n.bytes);
                break;
        }
    }
};

namespace {

// ---- Desktop file: SQLite's own prepared statements ----------------------

class DestinoEscritorio final : public EscrituraMasiva::Destino {
public:
    // `destino` is "t (a,b,...)", the row's columns first and the common
    // ones after them.
    DestinoEscritorio(const Conexion& c, sqlite3* h, const QString& tabla, const QString& destino, int columnas,
                      std::vector<Nativo> comunes)
        : c_(c), h_(h), columnas_(columnas), comunes_(std::move(comunes))
    {
        const int por_fila = columnas_ + static_cast<int>(comunes_.size());
        QString marcas = QStringLiteral("(?");
        for (int i = 1; i < por_fila; ++i)
            marcas += QStringLiteral(",?");
        marcas += QLatin1Char(')');
        sql_fila_ = (QStringLiteral("insert into ") + destino + QStringLiteral(" values ") + marcas).toUtf8();
        // As many rows a statement as its values allow, up to the block; a
        // table with triggers takes its rows one by one (their changes would
        // be counted with the rows').
        const int limite = std::max(1, sqlite3_limit(h_, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / por_fila);
        filas_bloque_ = con_disparadores(tabla) ? 1 : std::min(filas_por_bloque, limite);
        if (filas_bloque_ > 1) {
            QString sql = QStringLiteral("insert or fail into ") + destino + QStringLiteral(" values ") + marcas;
            for (int i = 1; i < filas_bloque_; ++i)
                sql += QLatin1Char(',') + marcas;
            sql_bloque_ = sql.toUtf8();
        }
        cola_.resize(static_cast<size_t>(filas_bloque_ * columnas_));
    }
    ~DestinoEscritorio() override { soltar(); }

    void entero(int i, qint64 v) override
    {
        Celda& c = celda(i);
        c.tipo = Nativo::Entero;
        c.entero = v;
    }
    void doble(int i, double v) override
    {
        Celda& c = celda(i);
        c.tipo = Nativo::Doble;
        c.doble = v;
    }
    void exacto(int i, const Decimal& v) override { doble(i, v.a_doble()); }
    void texto(int i, const QString& v) override
    {
        if (v.isNull())
            return nulo(i);
        Celda& c = celda(i);
        c.tipo = Nativo::Texto;
        c.bytes = v.toUtf8();
    }
    void bytes(int i, const QByteArray& v) override
    {
        Celda& c = celda(i);
        c.tipo = Nativo::Bytes;
        c.bytes = v;
    }
    void nulo(int i) override { celda(i).tipo = Nativo::Nulo; }

    // The statement of one row, prepared before the first row so that a
    // statement the table refuses fails at once.
    std::optional<Fallo> preparar() { return preparar(st_, sql_fila_, 1); }

    Escrito cerrar_fila() override
    {
        if (++en_cola_ < filas_bloque_)
            return {};
        if (filas_bloque_ == 1) {
            Escrito e = escribir_filas(0);
            en_cola_ = 0;
            return e;
        }
        return escribir_bloque();
    }
    // The row given is left out: its cells are taken by the next one.
    void descartar_fila() override {}
    // What is queued, less than a block, row by row.
    Escrito vaciar() override
    {
        Escrito e = escribir_filas(0);
        en_cola_ = 0;
        return e;
    }
    void soltar() override
    {
        sqlite3_finalize(st_);
        sqlite3_finalize(bloque_);
        st_ = nullptr;
        bloque_ = nullptr;
    }

private:
    // Rows go to SQLite a block at a time, in one statement of as many rows:
    // its cursors on the table and its indexes stay open from row to row.
    // The statement is an "insert or fail": a refused row leaves the rows
    // before it written, so SQLite keeps no journal of the statement to undo
    // it whole, which costs more than the rows themselves. Measured on
    // 240,000 lines of the engine with their six indexes: 0.65 s, against
    // 1.35 s a statement per row and 1.5 s or more a plain insert of many
    // rows.
    static constexpr int filas_por_bloque = 64;

    // A value of a queued row.
    struct Celda {
        Nativo::Tipo tipo = Nativo::Nulo;
        qint64 entero = 0;
        double doble = 0;
        QByteArray bytes;  // a text in UTF-8, or bytes
    };

    Celda& celda(int i) { return cola_[static_cast<size_t>(en_cola_ * columnas_ + i)]; }

    std::optional<Fallo> preparar(sqlite3_stmt*& st, const QByteArray& sql, int filas)
    {
        if (st)
            return std::nullopt;
        if (sqlite3_prepare_v3(h_, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                               nullptr) != SQLITE_OK) {
            const Fallo f = fallo();
            sqlite3_finalize(st);
            st = nullptr;
            return f;
        }
        // The values common to every row are bound once (a reset keeps them).
        const int por_fila = columnas_ + static_cast<int>(comunes_.size());
        for (int r = 0; r < filas; ++r) {
            for (size_t k = 0; k < comunes_.size(); ++k) {
                const int rc = atar(st, r * por_fila + columnas_ + static_cast<int>(k) + 1, comunes_[k]);
                if (rc != SQLITE_OK) {
                    const Fallo f = fallo();
                    sqlite3_finalize(st);
                    st = nullptr;
                    return f;
                }
            }
        }
        return std::nullopt;
    }

    static int atar(sqlite3_stmt* st, int n, const Nativo& v)
    {
        switch (v.tipo) {
            case Nativo::Nulo:
                return sqlite3_bind_null(st, n);
            case Nativo::Entero:
                return sqlite3_bind_int64(st, n, v.entero);
            case Nativo::Doble:
                return sqlite3_bind_double(st, n, v.doble);
            case Nativo::Exacto:
                return sqlite3_bind_double(st, n, v.exacto.a_doble());
            case Nativo::Texto: {
                if (v.texto.isNull())
                    return sqlite3_bind_null(st, n);
                const QByteArray u = v.texto.toUtf8();
                return sqlite3_bind_text(st, n, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            }
            case Nativo::Bytes:
                return sqlite3_bind_blob(st, n, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                                         SQLITE_TRANSIENT);
        }
        return SQLITE_MISUSE;
    }

    static int atar(sqlite3_stmt* st, int n, const Celda& c)
    {
        switch (c.tipo) {
            case Nativo::Entero:
                return sqlite3_bind_int64(st, n, c.entero);
            case Nativo::Doble:
            case Nativo::Exacto:
                return sqlite3_bind_double(st, n, c.doble);
            case Nativo::Texto:
                return sqlite3_bind_text(st, n, c.bytes.constData(), static_cast<int>(c.bytes.size()), SQLITE_STATIC);
            case Nativo::Bytes:
                return sqlite3_bind_blob(st, n, c.bytes.constData(), static_cast<int>(c.bytes.size()), SQLITE_STATIC);
            case Nativo::Nulo:
                break;
        }
        return sqlite3_bind_null(st, n);
    }

    // Binds queued row `r` as row `destino` of `st`.
    int atar_fila(sqlite3_stmt* st, int r, int destino)
    {
        const int base = destino * (columnas_ + static_cast<int>(comunes_.size()));
        for (int i = 0; i < columnas_; ++i) {
            const int rc = atar(st, base + i + 1, cola_[static_cast<size_t>(r * columnas_ + i)]);
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }

    // The full block in one statement. When SQLite refuses a row, the rows
    // before it are written (counted by the connection's changes) and the
    // rest go again one by one, which tells the refused row and why.
    Escrito escribir_bloque()
    {
        Escrito e;
        if (preparar(bloque_, sql_bloque_, filas_bloque_)) {
            // A statement of many rows refused: one row at a time.
            e = escribir_filas(0);
            en_cola_ = 0;
            return e;
        }
        int rc = SQLITE_OK;
        for (int r = 0; r < filas_bloque_ && rc == SQLITE_OK; ++r)
            rc = atar_fila(bloque_, r, r);
        const sqlite3_int64 antes = sqlite3_total_changes64(h_);
        if (rc == SQLITE_OK && sqlite3_step(bloque_) == SQLITE_DONE) {
            sqlite3_reset(bloque_);
            en_cola_ = 0;
            e.filas = filas_bloque_;
            return e;
        }
        int hechas = 0;
        if (rc == SQLITE_OK) {
            const Fallo f = fallo();
            hechas = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_total_changes64(h_) - antes, 0, filas_bloque_));
            sqlite3_reset(bloque_);
            // A failure that ended the caller's transaction (the file full,
            // an input/output error) leaves nothing to try again outside it.
            if (sqlite3_get_autocommit(h_)) {
                e.fallo = f;
                en_cola_ = 0;
                return e;
            }
        }
        e = escribir_filas(hechas);
        e.filas += hechas;
        en_cola_ = 0;
        return e;
    }

    // Whether the table has triggers of its own.
    bool con_disparadores(const QString& tabla) const
    {
        sqlite3_stmt* q = nullptr;
        bool hay = true;
        if (sqlite3_prepare_v2(h_, "select 1 from sqlite_master where type='trigger' and tbl_name=? collate nocase", -1,
                               &q, nullptr) == SQLITE_OK) {
            const QByteArray t = tabla.toUtf8();
            sqlite3_bind_text(q, 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            hay = sqlite3_step(q) == SQLITE_ROW;
        }
        sqlite3_finalize(q);
        return hay;
    }

    // The queued rows from `desde` one statement each.
    Escrito escribir_filas(int desde)
    {
        Escrito e;
        for (int r = desde; r < en_cola_; ++r) {
            if (atar_fila(st_, r, 0) != SQLITE_OK || sqlite3_step(st_) != SQLITE_DONE) {
                e.fallo = fallo();
                e.fallida = 0;
                sqlite3_reset(st_);
                return e;
            }
            sqlite3_reset(st_);
            ++e.filas;
        }
        return e;
    }

    // The connection's last failure; a file held by another writer is the
    // company busy, a duplicate key a conflict.
    Fallo fallo() const { return fallo_de_sqlite(c_, h_, QString::fromUtf8(sql_fila_)); }

    const Conexion& c_;
    sqlite3* h_;
    int columnas_;
    std::vector<Nativo> comunes_;
    QByteArray sql_fila_;
    QByteArray sql_bloque_;
    int filas_bloque_ = 1;
    sqlite3_stmt* st_ = nullptr;      // one row
    sqlite3_stmt* bloque_ = nullptr;  // a block of rows
    std::vector<Celda> cola_;         // the queued rows, row after row
    int en_cola_ = 0;
};

// The longest statement: the server's packet limit less some room, and no
// more than a megabyte (some ten thousand rows of the engine's lines: the
// server spends more per row on longer statements, three times as much at
// 4 MB).
qint64 limite_sentencia(Conexion& c)
{
    constexpr qint64 tope = 1024 * 1024;
    constexpr qint64 holgura = 16 * 1024;
    const QVariant v = valor_unico(c, QStringLiteral("select @@max_allowed_packet"));
    const qint64 paquete = v.isValid() ? v.toLongLong() : 0;
    if (paquete <= 2 * holgura)
        return 64 * 1024;
    return std::min(tope, paquete - holgura);
}

// A failure that left the transaction as it was (a refused row), not a lost
// connection, a deadlock or a lock that did not come.
bool se_puede_repetir(const QSqlError& e)
{
    const QString n = e.nativeErrorCode();
    for (const char* c : {"1205", "1213", "3572", "2006", "2013", "1153", "1927"}) {
        if (n == QLatin1String(c))
            return false;
    }
    return true;
}

// ---- Server: multi-row INSERTs of plain text ------------------------------

class DestinoServidor final : public EscrituraMasiva::Destino {
public:
    DestinoServidor(Conexion& c, const QString& cabeza, const std::vector<Nativo>& comunes) : c_(c), cabeza_(cabeza)
    {
        // The common values close every row.
        for (const Nativo& n : comunes) {
            cola_ += QLatin1Char(',');
            literal(cola_, n);
        }
        cola_ += QLatin1Char(')');
    }

    void entero(int i, qint64 v) override
    {
        separar(i);
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, v);
        fila_.append(QLatin1StringView(b, r.ptr - b));
    }
    void doble(int i, double v) override
    {
        separar(i);
        escribir_doble(fila_, v);
    }
    void exacto(int i, const Decimal& v) override
    {
        separar(i);
        escribir_exacto(fila_, v);
    }
    void texto(int i, const QString& v) override
    {
        separar(i);
        escribir_texto(fila_, v);
        // Text may take more bytes on the wire than characters.
        bytes_extra_ += v.toUtf8().size() - v.size();
    }
    void bytes(int i, const QByteArray& v) override
    {
        separar(i);
        escribir_bytes(fila_, v);
    }
    void nulo(int i) override
    {
        separar(i);
        fila_ += QLatin1String("NULL");
    }

    Escrito cerrar_fila() override
    {
        fila_ += cola_;
        Escrito e;
        if (limite_ == 0)
            limite_ = limite_sentencia(c_);
        const qint64 bytes_fila = fila_.size() + 1 + bytes_extra_;
        if (!inicios_.empty() && bytes_ + bytes_fila > limite_) {
            e = vaciar();
            if (e.fallo) {
                descartar_fila();
                return e;
            }
        }
        if (inicios_.empty()) {
            sentencia_ = cabeza_;
            bytes_ = sentencia_.size();
        } else {
            sentencia_ += QLatin1Char(',');
        }
        inicios_.push_back(sentencia_.size());
        sentencia_ += fila_;
        bytes_ += bytes_fila;
        descartar_fila();
        return e;
    }
    void descartar_fila() override
    {
        fila_.clear();
        bytes_extra_ = 0;
    }

    Escrito vaciar() override
    {
        Escrito e;
        if (inicios_.empty())
            return e;
        QSqlQuery q(c_.base());
        if (q.exec(sentencia_)) {
            e.filas = static_cast<qint64>(inicios_.size());
        } else {
            e.fallo = fallo_servidor(c_, q.lastError(), cabeza_);
            if (se_puede_repetir(q.lastError()))
                localizar(e);
        }
        inicios_.clear();
        sentencia_.clear();
        bytes_ = 0;
        return e;
    }
    void soltar() override {}

    // SQL literals of each kind of value.
    static void literal(QString& s, const Nativo& n)
    {
        switch (n.tipo) {
            case Nativo::Nulo:
                s += QLatin1String("NULL");
                break;
            case Nativo::Entero:
                s += QString::number(n.entero);
                break;
            case Nativo::Doble:
                escribir_doble(s, n.doble);
                break;
            case Nativo::Exacto:
                escribir_exacto(s, n.exacto);
                break;
            case Nativo::Texto:
                escribir_texto(s, n.texto);
                break;
            case Nativo::Bytes:
                escribir_bytes(s, n.bytes);
                break;
        }
    }

private:
    void separar(int i) { fila_ += i == 0 ? QLatin1Char('(') : QLatin1Char(','); }

    // A double as a literal of a double (with its exponent: without one the
    // server reads an exact decimal), in the shortest form that reads back
    // as the same double.
    static void escribir_doble(QString& s, double v)
    {
        char b[32];
        const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific);
        s.append(QLatin1StringView(b, r.ptr - b));
    }
    // A Decimal as quoted text, as its bound value goes: the column converts
    // it as it stores it (a DECIMAL exactly).
    static void escribir_exacto(QString& s, const Decimal& v)
    {
        s += QLatin1Char('\'');
        s += v.texto_sql();
        s += QLatin1Char('\'');
    }
    // Quoted, with the characters that need it escaped (the session runs
    // with sql_mode='', backslash escapes on).
    static void escribir_texto(QString& s, const QString& v)
    {
        if (v.isNull()) {
            s += QLatin1String("NULL");
            return;
        }
        s.reserve(s.size() + v.size() + 2);
        s += QLatin1Char('\'');
        for (const QChar c : v) {
            switch (c.unicode()) {
                case 0:
                    s += QLatin1String("\\0");
                    break;
                case '\'':
                    s += QLatin1String("\\'");
                    break;
                case '"':
                    s += QLatin1String("\\\"");
                    break;
                case '\\':
                    s += QLatin1String("\\\\");
                    break;
                case '\n':
                    s += QLatin1String("\\n");
                    break;
                case '\r':
                    s += QLatin1String("\\r");
                    break;
                case 0x1a:
                    s += QLatin1String("\\Z");
                    break;
                default:
                    s += c;
            }
        }
        s += QLatin1Char('\'');
    }
    static void escribir_bytes(QString& s, const QByteArray& v)
    {
        if (v.isEmpty()) {
            s += QLatin1String("''");
            return;
        }
        s += QLatin1String("X'");
        s += QLatin1StringView(v.toHex());
        s += QLatin1Char('\'');
    }

    // The statement failed as a whole (the server undoes a failed statement
    // alone): its rows one by one, inside a savepoint that is then undone,
    // tell which one is refused and why.
    void localizar(Escrito& e)
    {
        if (!c_.iniciar_transaccion())
            return;
        QSqlQuery q(c_.base());
        for (size_t k = 0; k < inicios_.size(); ++k) {
            const qsizetype desde = inicios_[k];
            const qsizetype hasta = k + 1 < inicios_.size() ? inicios_[k + 1] - 1 : sentencia_.size();
            if (!q.exec(cabeza_ + sentencia_.mid(desde, hasta - desde))) {
                e.fallo = fallo_servidor(c_, q.lastError(), cabeza_);
                e.fallida = static_cast<qint64>(k);
                break;
            }
        }
        c_.deshacer_transaccion();
    }

    Conexion& c_;
    QString cabeza_;  // "insert into t (...) values "
    QString cola_;    // the common values and ")"
    QString fila_;    // the row being given
    qint64 bytes_extra_ = 0;
    QString sentencia_;               // the rows queued
    std::vector<qsizetype> inicios_;  // where each queued row starts in it
    qint64 bytes_ = 0;
    qint64 limite_ = 0;
};

#ifdef TAZVEL_CONECTOR_MARIADB
// ---- Server: one prepared insert run over arrays of rows ------------------

// The connection's own handle of MariaDB's client library when the server
// takes arrays of rows for one prepared statement; null otherwise.
MYSQL* manejador_arreglos(Conexion& c)
{
    MYSQL* const m = manejador_mariadb(c);
    if (!m)
        return nullptr;
    unsigned long propias = 0;
    unsigned long extendidas = 0;
    if (mariadb_get_infov(m, MARIADB_CONNECTION_SERVER_CAPABILITIES, &propias) != 0 ||
        mariadb_get_infov(m, MARIADB_CONNECTION_EXTENDED_SERVER_CAPABILITIES, &extendidas) != 0)
        return nullptr;
    if ((propias & CLIENT_MYSQL) || !(extendidas & (MARIADB_CLIENT_STMT_BULK_OPERATIONS >> 32)))
        return nullptr;
    return m;
}

// Rows kept by column and sent to the server as arrays bound to one
// prepared insert (MariaDB's bulk execution): each value travels in binary,
// and the server runs the insert once per row without parsing it again.
// A Decimal goes as its decimal text, as it is bound. A write whose
// columns do not each hold one kind of value (whole numbers, reals or
// texts), or hold bytes, goes as the plain-text statement instead; so does
// a write the server refuses, after its rows are undone, which tells the
// refused row.
class DestinoServidorArreglos final : public EscrituraMasiva::Destino {
public:
    DestinoServidorArreglos(Conexion& c, MYSQL* m, const QString& cabeza, int columnas,
                            const std::vector<Nativo>& comunes)
        : c_(c), m_(m), columnas_(static_cast<size_t>(columnas)), texto_(c, cabeza, comunes)
    {
        QString sql = cabeza + QLatin1Char('(');
        for (size_t i = 0; i < columnas_; ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        for (const Nativo& n : comunes) {
            sql += QLatin1Char(',');
            DestinoServidor::literal(sql, n);
        }
        sql += QLatin1Char(')');
        sql_ = sql.toUtf8();
    }
    ~DestinoServidorArreglos() override { soltar(); }

    void entero(int i, qint64 v) override { poner(i, Entera, v); }
    void doble(int i, double v) override { poner(i, Real, std::bit_cast<qint64>(v)); }
    void exacto(int i, const Decimal& v) override
    {
        Columna& c = columnas_datos(i);
        // Amounts repeat down a column: the text of the last one is kept.
        if (!c.ultimo_exacto || *c.ultimo_exacto != v) {
            c.ultimo_exacto = v;
            c.ultimo_texto = v.texto_sql().toLatin1();
        }
        poner_texto(i, Cadena, c.ultimo_texto);
    }
    void texto(int i, const QString& v) override
    {
        if (v.isNull())
            return nulo(i);
        poner_texto(i, Cadena, v.toUtf8());
    }
    void bytes(int i, const QByteArray& v) override { poner_texto(i, Bytes, v); }
    void nulo(int i) override { poner(i, Nula, 0); }

    Escrito cerrar_fila() override
    {
        ++filas_;
        bytes_ += bytes_fila_;
        bytes_fila_ = 0;
        if (limite_ == 0)
            limite_ = limite_sentencia(c_);
        if (filas_ >= maximo_filas || bytes_ >= limite_)
            return vaciar();
        return {};
    }
    void descartar_fila() override
    {
        for (Columna& c : datos_) {
            if (c.clases.size() > filas_) {
                c.clases.resize(filas_);
                c.valores.resize(filas_);
            }
        }
        bytes_fila_ = 0;
    }

    Escrito vaciar() override
    {
        Escrito e;
        if (filas_ == 0)
            return e;
        bool enlazable = datos_.size() == columnas_;
        for (const Columna& c : datos_)
            enlazable = enlazable && c.clase != Mezclada && c.clase != Bytes;
        if (enlazable && c_.iniciar_transaccion()) {
            if (ejecutar()) {
                if (c_.confirmar_transaccion())
                    e.filas = static_cast<qint64>(filas_);
                else
                    e.fallo = c_.fallo();
                limpiar();
                return e;
            }
            const QSqlError error(QString(), QString::fromUtf8(st_ ? mysql_stmt_error(st_) : mysql_error(m_)),
                                  QSqlError::StatementError,
                                  QString::number(st_ ? mysql_stmt_errno(st_) : mysql_errno(m_)));
            c_.deshacer_transaccion();
            soltar();
            // The transaction itself is gone or no longer sure: nothing more
            // goes in.
            if (!se_puede_repetir(error)) {
                e.fallo = fallo_servidor(c_, error, QString::fromUtf8(sql_));
                limpiar();
                return e;
            }
        }
        // As plain text: the server's refusal names the row.
        for (size_t r = 0; r < filas_; ++r) {
            for (size_t i = 0; i < columnas_; ++i) {
                const Columna& c = datos_[i];
                const qint64 v = c.valores[r];
                switch (c.clases[r]) {
                    case Nula:
                        texto_.nulo(static_cast<int>(i));
                        break;
                    case Entera:
                        texto_.entero(static_cast<int>(i), v);
                        break;
                    case Real:
                        texto_.doble(static_cast<int>(i), std::bit_cast<double>(v));
                        break;
                    case Bytes:
                        texto_.bytes(static_cast<int>(i), c.texto.mid(v >> 32, v & 0xffffffff));
                        break;
                    default:
                        texto_.texto(static_cast<int>(i), QString::fromUtf8(c.texto.mid(v >> 32, v & 0xffffffff)));
                        break;
                }
            }
            // Under the text's own limit: it writes as it goes.
            const Escrito parte = texto_.cerrar_fila();
            e.filas += parte.filas;
            if (parte.fallo) {
                e.fallo = parte.fallo;
                e.fallida = parte.fallida;
                limpiar();
                return e;
            }
        }
        const Escrito resto = texto_.vaciar();
        e.filas += resto.filas;
        e.fallo = resto.fallo;
        e.fallida = resto.fallida;
        limpiar();
        return e;
    }
    void soltar() override
    {
        if (st_)
            mysql_stmt_close(st_);
        st_ = nullptr;
    }

private:
    // The kind of a value, and of a column (the kind of all its values).
    enum Clase : unsigned char { Nula, Entera, Real, Cadena, Bytes, Mezclada };
    struct Columna {
        Clase clase = Nula;
        std::vector<Clase> clases;    // per row
        std::vector<qint64> valores;  // per row: the number, or where its text is (start << 32 | length)
        QByteArray texto;
        std::optional<Decimal> ultimo_exacto;
        QByteArray ultimo_texto;
    };
    // Rows per execution: what the plainest loop measured fastest.
    static constexpr size_t maximo_filas = 10000;

    Columna& columnas_datos(int i)
    {
        if (datos_.size() < columnas_)
            datos_.resize(columnas_);
        return datos_[static_cast<size_t>(i)];
    }
    void poner(int i, Clase clase, qint64 v)
    {
        Columna& c = columnas_datos(i);
        c.clases.push_back(clase);
        c.valores.push_back(v);
        if (clase != Nula)
            c.clase = c.clase == Nula || c.clase == clase ? clase : Mezclada;
        bytes_fila_ += 9;
    }
    void poner_texto(int i, Clase clase, const QByteArray& t)
    {
        Columna& c = columnas_datos(i);
        const qint64 donde = (static_cast<qint64>(c.texto.size()) << 32) | static_cast<qint64>(t.size());
        c.texto += t;
        poner(i, clase, donde);
        bytes_fila_ += t.size();
    }
    void limpiar()
    {
        for (Columna& c : datos_) {
            c.clase = Nula;
            c.clases.clear();
            c.valores.clear();
            c.texto.clear();
        }
        filas_ = 0;
        bytes_ = 0;
    }

    // The queued rows through the prepared insert; false when it failed.
    bool ejecutar()
    {
        if (!st_) {
            st_ = mysql_stmt_init(m_);
            if (!st_)
                return false;
            if (mysql_stmt_prepare(st_, sql_.constData(), static_cast<unsigned long>(sql_.size())) != 0) {
                soltar();
                return false;
            }
        }
        std::vector<MYSQL_BIND> b(columnas_);
        std::vector<std::vector<char>> indicadores(columnas_);
        std::vector<std::vector<const char*>> punteros(columnas_);
        std::vector<std::vector<unsigned long>> largos(columnas_);
        for (size_t i = 0; i < columnas_; ++i) {
            Columna& c = datos_[i];
            MYSQL_BIND& x = b[i];
            x = MYSQL_BIND();
            auto& ind = indicadores[i];
            ind.resize(filas_);
            for (size_t r = 0; r < filas_; ++r)
                ind[r] = c.clases[r] == Nula ? STMT_INDICATOR_NULL : STMT_INDICATOR_NONE;
            x.u.indicator = ind.data();
            switch (c.clase) {
                case Entera:
                case Nula:
                    x.buffer_type = MYSQL_TYPE_LONGLONG;
                    x.buffer = c.valores.data();
                    break;
                case Real:
                    x.buffer_type = MYSQL_TYPE_DOUBLE;
                    x.buffer = c.valores.data();
                    break;
                default: {
                    auto& p = punteros[i];
                    auto& l = largos[i];
                    p.resize(filas_);
                    l.resize(filas_);
                    for (size_t r = 0; r < filas_; ++r) {
                        const qint64 v = c.valores[r];
                        p[r] = c.clases[r] == Nula ? nullptr : c.texto.constData() + (v >> 32);
                        l[r] = c.clases[r] == Nula ? 0 : static_cast<unsigned long>(v & 0xffffffff);
                    }
                    x.buffer_type = MYSQL_TYPE_STRING;
                    x.buffer = p.data();
                    x.length = l.data();
                    break;
                }
            }
        }
        unsigned int n = static_cast<unsigned int>(filas_);
        return mysql_stmt_attr_set(st_, STMT_ATTR_ARRAY_SIZE, &n) == 0 && mysql_stmt_bind_param(st_, b.data()) == 0 &&
               mysql_stmt_execute(st_) == 0;
    }

    Conexion& c_;
    MYSQL* m_;
    size_t columnas_;
    DestinoServidor texto_;
    QByteArray sql_;
    MYSQL_STMT* st_ = nullptr;
    std::vector<Columna> datos_;
    size_t filas_ = 0;
    qint64 bytes_ = 0;
    qint64 bytes_fila_ = 0;
    qint64 limite_ = 0;
};
#endif

}  // namespace

EscrituraMasiva::EscrituraMasiva(Conexion& c, const QString& tabla, const QStringList& columnas,
                                 const QList<std::pair<QString, QVariant>>& comunes)
    : conexion_(c), columnas_(static_cast<int>(columnas.size()))
{
    QStringList nombres = columnas;
    std::vector<Nativo> valores;
    for (const auto& [nombre, valor] : comunes) {
        nombres << nombre;
        Nativo n;
        QString motivo;
        if (!a_nativo(valor, n, motivo)) {
            fallo_ = Fallo::base_datos(motivo);
            return;
        }
        valores.push_back(std::move(n));
    }
    for (const QString& n : nombres) {
        if (!es_identificador(n)) {
            fallo_ = Fallo::base_datos(QStringLiteral("Nombre de columna no válido: ") + n);
            return;
        }
    }
    if (!es_identificador(tabla) || columnas.isEmpty()) {
        fallo_ = Fallo::base_datos(QStringLiteral("Nombre de tabla no válido: ") + tabla);
        return;
    }
    if (!c.abierta()) {
        fallo_ = Fallo::base_datos(QStringLiteral("No hay conexión abierta con la base de datos"));
        return;
    }
    c.anotar_escritura(AccionSentencia::Guardar, tabla.toLower());
    const QString cabeza = QStringLiteral("insert into %1 (%2) values ").arg(tabla.toLower(), nombres.join(','));
    if (c.es_servidor()) {
#ifdef TAZVEL_CONECTOR_MARIADB
        if (MYSQL* const m = manejador_arreglos(c)) {
            destino_ = std::make_unique<DestinoServidorArreglos>(c, m, cabeza, columnas_, valores);
            return;
        }
#endif
        destino_ = std::make_unique<DestinoServidor>(c, cabeza, valores);
        return;
    }
    sqlite3* const h = manejador_sqlite(c);
    if (!h) {
        fallo_ = Fallo::base_datos(QStringLiteral("La conexión no da acceso a SQLite"));
        return;
    }
    auto escritorio = std::make_unique<DestinoEscritorio>(
        c, h, tabla, QStringLiteral("%1 (%2)").arg(tabla.toLower(), nombres.join(',')), columnas_, std::move(valores));
    if (auto f = escritorio->preparar()) {
        fallo_ = *f;
        return;
    }
    destino_ = std::move(escritorio);
}

EscrituraMasiva::~EscrituraMasiva() = default;

void EscrituraMasiva::entero(qint64 v)
{
    if (activa())
        destino_->entero(puestos_, v);
    ++puestos_;
}

void EscrituraMasiva::decimal(const Decimal& v)
{
    if (!v.valido()) {
        if (motivo_fila_.isEmpty())
            motivo_fila_ = QStringLiteral("No se puede guardar el valor: ") + v.motivo();
    } else if (activa()) {
        destino_->exacto(puestos_, v);
    }
    ++puestos_;
}

void EscrituraMasiva::texto(const QString& v)
{
    if (activa())
        destino_->texto(puestos_, v);
    ++puestos_;
}

void EscrituraMasiva::nulo()
{
    if (activa())
        destino_->nulo(puestos_);
    ++puestos_;
}

void EscrituraMasiva::valor(const QVariant& v)
{
    // Whole numbers, the most common, straight.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return entero(v.toLongLong());
        default:
            break;
    }
    Nativo n;
    QString motivo;
    if (!a_nativo(v, n, motivo)) {
        if (motivo_fila_.isEmpty())
            motivo_fila_ = motivo;
    } else if (activa()) {
        destino_->poner(puestos_, n);
    }
    ++puestos_;
}

Resultado<void> EscrituraMasiva::fallar(Fallo f, qint64 fila)
{
    fila_fallida_ = fila;
    conexion_.anotar_fallo(f);
    fallo_ = f;
    if (destino_)
        destino_->soltar();
    return f;
}

Resultado<void> EscrituraMasiva::fila()
{
    const qint64 esta = dadas_++;
    const int puestos = puestos_;
    puestos_ = 0;
    if (fallo_)
        return *fallo_;
    if (terminada_)
        return fallar(Fallo::base_datos(QStringLiteral("La escritura ya terminó")), -1);
    if (puestos != columnas_) {
        destino_->descartar_fila();
        return fallar(Fallo::base_datos(QStringLiteral("La fila %1 tiene %2 valores y se esperaban %3")
                                            .arg(esta + 1)
                                            .arg(puestos)
                                            .arg(columnas_)),
                      esta);
    }
    if (!motivo_fila_.isEmpty()) {
        destino_->descartar_fila();
        const QString motivo = std::exchange(motivo_fila_, QString());
        return fallar(Fallo::base_datos(motivo), esta);
    }
    Destino::Escrito e = destino_->cerrar_fila();
    escritas_ += e.filas;
    if (e.fallo)
        return fallar(*e.fallo, e.fallida < 0 ? -1 : escritas_ + e.fallida);
    return {};
}

Resultado<void> EscrituraMasiva::terminar()
{
    if (fallo_)
        return *fallo_;
    if (terminada_)
        return {};
    terminada_ = true;
    Destino::Escrito e = destino_->vaciar();
    escritas_ += e.filas;
    if (e.fallo)
        return fallar(*e.fallo, e.fallida < 0 ? -1 : escritas_ + e.fallida);
    destino_->soltar();
    return {};
}
