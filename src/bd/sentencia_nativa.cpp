/*
 * Runs prepared statements straight on the SQLite handle that Qt's driver holds, and offers the
 * handle, value and failure conversions this needs. A SentenciaNativa is prepared in its
 * constructor, then bound, run, read and reset as often as wanted. Failures to prepare or bind do
 * not surface at once: they are kept and returned by ejecutar(). SQLite's own errors pass through
 * Conexion::traducir, so they come out as a Fallo like the others.
 */
#include "bd/sentencia_nativa.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QSqlDriver>
#include <QVariant>

#include "bd/conexion.h"
#include "bd/fallos_base.h"

// Keeps a reference to the connection and borrows its handle, so the object must be destroyed
// before the connection closes. After a failure st_ is null, which the other methods test or
// finalize accepts.
SentenciaNativa::SentenciaNativa(Conexion& c, const QString& sql) : conexion_(c), sql_(sql)
{
    h_ = manejador_sqlite(c);
    if (!h_) {
        fallo_ = Fallo::base_datos(QStringLiteral("La conexión no da acceso a SQLite"));
        return;
    }
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v3(h_, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &st_, nullptr) !=
        SQLITE_OK) {
        // Read before any other call on the handle can replace its last error.
        fallo_ = fallo_sqlite();
        sqlite3_finalize(st_);
        st_ = nullptr;
    }
}

SentenciaNativa::~SentenciaNativa()
{
    sqlite3_finalize(st_);
}

// SQLite counts parameters from 1, hence i + 1. Only the first refusal is kept, as later ones may
// just follow from it. SQLite refuses a binding with SQLITE_MISUSE while a stepped statement has
// not been reset, so call terminar() before binding new values.
void SentenciaNativa::doble(int i, double v)
{
    const int rc = st_ ? sqlite3_bind_double(st_, i + 1, v) : SQLITE_MISUSE;
    if (rc != SQLITE_OK && atadura_ == SQLITE_OK)
        atadura_ = rc;
}

void SentenciaNativa::texto(int i, QByteArrayView v)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go at once. A view
    // with a null pointer binds NULL, not an empty text.
    const int rc =
        st_ ? sqlite3_bind_text(st_, i + 1, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) : SQLITE_MISUSE;
    if (rc != SQLITE_OK && atadura_ == SQLITE_OK)
        atadura_ = rc;
}

Resultado<bool> SentenciaNativa::ejecutar()
{
    if (!st_)
        return fallo_;
    // Back to the start with the bindings kept. It comes before the check below so that, after a
    // refused binding, the statement accepts new ones.
    sqlite3_reset(st_);
    if (atadura_ != SQLITE_OK) {
        ErrorBase e;
        e.codigo = atadura_;
        // The text comes from the code itself, because the handle's last message may by now belong
        // to another call.
        e.texto = QString::fromUtf8(sqlite3_errstr(atadura_));
        fallo_ = conexion_.traducir(e.sentencia(sql_));
        atadura_ = SQLITE_OK;
        return fallo_;
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fallo_ = fallo_sqlite();
    sqlite3_reset(st_);
    return fallo_;
}

bool SentenciaNativa::es_nulo(int i) const
{
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

// SQLite gives 0.0 for a NULL column; ask es_nulo() to tell them apart.
double SentenciaNativa::numero(int i) const
{
    return sqlite3_column_double(st_, i);
}

Resultado<Decimal> SentenciaNativa::decimal(int i, int decimales) const
{
    return decimal_sqlite(st_, i, decimales);
}

void SentenciaNativa::terminar()
{
    if (st_)
        sqlite3_reset(st_);
}

Fallo SentenciaNativa::fallo_sqlite() const
{
    return fallo_de_sqlite(conexion_, h_, sql_);
}

// ULong, ULongLong and Bool are not in the list and give false.
bool es_entero_qt(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
            return true;
        default:
            return false;
    }
}

sqlite3* manejador_sqlite(Conexion& c)
{
    if (c.es_servidor() || !c.abierta())
        return nullptr;
    const QVariant h = c.base().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant stores the pointer itself, so data() is a pointer to it. The type name checked
    // above is what makes this cast valid. The handle still belongs to the driver and must not be
    // closed by the caller.
    return *static_cast<sqlite3* const*>(h.data());
}

st_mysql* manejador_mariadb(Conexion& c)
{
#ifdef TAZVEL_CONECTOR_MARIADB
    if (!c.es_servidor() || !c.abierta())
        return nullptr;
    const QVariant h = c.base().driver()->handle();
    // MYSQL is a typedef of st_mysql, so either name stands for the same pointer.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<st_mysql* const*>(h.data());
#else
    Q_UNUSED(c);
    return nullptr;
#endif
}

Fallo fallo_servidor(const Conexion& c, const QSqlError& e, const QString& sentencia)
{
    return c.traducir(error_base(e, TipoBase::Servidor, sentencia));
}

Fallo fallo_de_sqlite(const Conexion& c, sqlite3* h, const QString& sentencia)
{
    ErrorBase e;
    // The extended code carries the primary one in its low byte: 2067, a UNIQUE violation, is 19 +
    // 8 * 256.
    e.codigo = sqlite3_extended_errcode(h);
    e.texto = QString::fromUtf8(sqlite3_errmsg(h));
    return c.traducir(e.sentencia(sentencia));
}

QVariant valor_sqlite(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return static_cast<qlonglong>(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, i);
        case SQLITE_NULL:
            // A null that still has the text type, not an invalid QVariant.
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            // Copied, since SQLite's buffer is only good until the next step or reset.
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                     sqlite3_column_bytes(st, i));
    }
}

Resultado<Decimal> decimal_sqlite(sqlite3_stmt* st, int i, int decimales)
{
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_FLOAT:
            return Decimal::leer_doble(sqlite3_column_double(st, i), decimales);
        case SQLITE_NULL:
            // NULL reads as a default Decimal and counts as success, not as a failure.
            return Decimal();
        default:
            return Decimal::leer_valor_sql(valor_sqlite(st, i), decimales);
    }
}
