#include "bd/escritura_masiva.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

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

// A failure of the server as Consulta tells it: a duplicate key or a lock
// is a conflict.
Fallo fallo_servidor(const QSqlError& e)
{
    const QString n = e.nativeErrorCode();
    if (n == QLatin1String("1062") || n == QLatin1String("1205") || n == QLatin1String("1213") ||
        n == QLatin1String("3572"))
        return Fallo::conflicto(e.text());
    return Fallo::base_datos(e.text());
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

// ---- Desktop file: SQLite's own prepared statement -----------------------

class DestinoEscritorio final : public EscrituraMasiva::Destino {
public:
    DestinoEscritorio(sqlite3* h, const QString& sql, int columnas, std::vector<Nativo> comunes)
        : h_(h), sql_(sql.toUtf8()), columnas_(columnas), comunes_(std::move(comunes))
    {
    }
    ~DestinoEscritorio() override { soltar(); }

    void entero(int i, qint64 v) override { anotar(sqlite3_bind_int64(st_, i + 1, v)); }
    void doble(int i, double v) override { anotar(sqlite3_bind_double(st_, i + 1, v)); }
    void exacto(int i, const Decimal& v) override { doble(i, v.a_doble()); }
    void texto(int i, const QString& v) override
    {
        if (v.isNull())
            return nulo(i);
        const QByteArray u = v.toUtf8();
        anotar(sqlite3_bind_text(st_, i + 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT));
    }
    void bytes(int i, const QByteArray& v) override
    {
        anotar(sqlite3_bind_blob(st_, i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    void nulo(int i) override { anotar(sqlite3_bind_null(st_, i + 1)); }

    // Prepared at the first row: the values common to every row are bound
    // once (a reset keeps them).
    std::optional<Fallo> preparar()
    {
        if (st_)
            return std::nullopt;
        if (sqlite3_prepare_v3(h_, sql_.constData(), static_cast<int>(sql_.size()), SQLITE_PREPARE_PERSISTENT, &st_,
                               nullptr) != SQLITE_OK) {
            const Fallo f = fallo();
            sqlite3_finalize(st_);
            st_ = nullptr;
            return f;
        }
        for (size_t k = 0; k < comunes_.size(); ++k)
            poner(columnas_ + static_cast<int>(k), comunes_[k]);
        return std::nullopt;
    }

    Escrito cerrar_fila() override
    {
        Escrito e;
        if (atadura_ != SQLITE_OK) {
            atadura_ = SQLITE_OK;
            e.fallo = fallo();
            e.fallida = 0;
            return e;
        }
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(st_);
            e.filas = 1;
            return e;
        }
        e.fallo = fallo();
        e.fallida = 0;
        sqlite3_reset(st_);
        return e;
    }
    void descartar_fila() override { atadura_ = SQLITE_OK; }
    Escrito vaciar() override { return {}; }
    void soltar() override
    {
        if (st_)
            sqlite3_finalize(st_);
        st_ = nullptr;
    }
    bool preparado() const { return st_ != nullptr; }

private:
    void anotar(int rc)
    {
        if (rc != SQLITE_OK && atadura_ == SQLITE_OK)
            atadura_ = rc;
    }
    // The connection's last failure; a file held by another writer or a
    // duplicate key is a conflict.
    Fallo fallo() const
    {
        const QString texto = QString::fromUtf8(sqlite3_errmsg(h_));
        const int codigo = sqlite3_extended_errcode(h_);
        const int primario = codigo & 0xff;
        if (primario == SQLITE_BUSY || primario == SQLITE_LOCKED || codigo == SQLITE_CONSTRAINT_UNIQUE ||
            codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
            return Fallo::conflicto(texto);
        return Fallo::base_datos(texto);
    }

    sqlite3* h_;
    QByteArray sql_;
    int columnas_;
    std::vector<Nativo> comunes_;
    sqlite3_stmt* st_ = nullptr;
    int atadura_ = SQLITE_OK;  // the first binding of the row that failed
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
            e.fallo = fallo_servidor(q.lastError());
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
                e.fallo = fallo_servidor(q.lastError());
                e.fallida = static_cast<qint64>(k);
                break;
            }
        }
        c_.deshacer_transaccion();
    }

    Conexion& c_;
    QString cabeza_;       // "insert into t (...) values "
    QString cola_;         // the common values and ")"
    QString fila_;         // the row being given
    qint64 bytes_extra_ = 0;
    QString sentencia_;    // the rows queued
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
    const QVariant h = c.base().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    MYSQL* const m = *static_cast<MYSQL* const*>(h.data());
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
                    e.fallo = Fallo::base_datos(c_.ultimo_error());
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
                e.fallo = fallo_servidor(error);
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
    QString sql = cabeza + QLatin1Char('(');
    for (int i = 0; i < nombres.size(); ++i)
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    sql += QLatin1Char(')');
    auto escritorio = std::make_unique<DestinoEscritorio>(h, sql, columnas_,
                                                          std::move(valores));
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
    conexion_.anotar_error(f.mensaje());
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
