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
#include "bd/sentencia_nativa.h"

LecturaMasiva::LecturaMasiva(Conexion& c, const QString& sql) : conexion_(c), sql_(sql)
{
    if (c.es_servidor()) {
        consulta_ = std::make_unique<Consulta>(c, sql);
        m_ = manejador_mariadb(c);
        return;
    }
    h_ = manejador_sqlite(c);
    if (!h_) {
        motivo_ = QStringLiteral("No hay conexión abierta con la base de datos");
        return;
    }
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(h_, u.constData(), static_cast<int>(u.size()), &st_, nullptr) != SQLITE_OK) {
        const Fallo f = fallo_sqlite();
        sqlite3_finalize(st_);
        st_ = nullptr;
        conflicto_ = f.tipo() == TipoFallo::Conflicto;
        motivo_ = f.mensaje();
        conexion_.anotar_error(motivo_);
    }
}

LecturaMasiva::~LecturaMasiva()
{
    sqlite3_finalize(st_);
#ifdef TAZVEL_CONECTOR_MARIADB
    mysql_free_result(res_);
#endif
}

bool LecturaMasiva::ejecutar(const QVariantList& valores)
{
#ifdef TAZVEL_CONECTOR_MARIADB
    mysql_free_result(res_);
    res_ = nullptr;
    fila_ = nullptr;
#endif
    if (m_) {
        motivo_.clear();
        conflicto_ = false;
    }
    if (m_ && valores.isEmpty())
        return ejecutar_nativa();
    if (consulta_)
        return consulta_->ejecutar(valores);
    if (!st_)
        return false;
    primera_ = Ninguna;
    terminada_ = false;
    conflicto_ = false;
    motivo_.clear();
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    int n = 0;
    for (const QVariant& v : valores) {
        ++n;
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
        if (rc != SQLITE_OK) {
            motivo_ = QString::fromUtf8(sqlite3_errstr(rc));
            conexion_.anotar_error(motivo_);
            return false;
        }
    }
    conexion_.contar_sentencia();
    // The first row is fetched now, as the driver does: a statement that
    // fails, fails here.
    primera_ = paso() ? Pendiente : Ninguna;
    return motivo_.isEmpty();
}

bool LecturaMasiva::paso()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        const Fallo f = fallo_sqlite();
        conflicto_ = f.tipo() == TipoFallo::Conflicto;
        motivo_ = f.mensaje();
        conexion_.anotar_error(motivo_);
    }
    sqlite3_reset(st_);
    terminada_ = true;
    return false;
}

bool LecturaMasiva::siguiente()
{
#ifdef TAZVEL_CONECTOR_MARIADB
    if (res_) {
        fila_ = mysql_fetch_row(res_);
        largos_ = fila_ ? mysql_fetch_lengths(res_) : nullptr;
        return fila_ != nullptr;
    }
#endif
    if (consulta_)
        return consulta_->siguiente();
    if (!st_)
        return false;
    if (primera_ == Pendiente) {
        primera_ = Leida;
        return true;
    }
    if (primera_ == Ninguna || terminada_)
        return false;
    return paso();
}

bool LecturaMasiva::es_nulo(int i) const
{
    if (fila_)
        return fila_[i] == nullptr;
    if (consulta_)
        return consulta_->es_nulo(i);
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QVariant LecturaMasiva::valor(int i) const
{
    if (fila_)
        return valor_nativo(i);
    if (consulta_)
        return consulta_->valor(i);
    return valor_sqlite(st_, i);
}

QString LecturaMasiva::texto(int i) const
{
    if (fila_)
        return texto_nativo(i);
    if (consulta_)
        return consulta_->texto(i);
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
    if (fila_) {
        qint64 n = 0;
        const char* p = fila_[i];
        if (p && std::from_chars(p, p + largos_[i], n).ptr == p + largos_[i])
            return n;
        return valor_nativo(i).toLongLong();
    }
    if (consulta_)
        return consulta_->entero(i);
    if (sqlite3_column_type(st_, i) == SQLITE_INTEGER)
        return sqlite3_column_int64(st_, i);
    return valor_sqlite(st_, i).toLongLong();
}

std::optional<Decimal> LecturaMasiva::decimal(int i, int decimales) const
{
    if (!fila_ && consulta_)
        return consulta_->decimal(i, decimales);
    QString motivo;
    // The server answers numbers as their text, read as Consulta reads it.
    const auto d = fila_ ? (fila_[i] ? Decimal::de_sql(QString::fromLatin1(fila_[i], static_cast<qsizetype>(largos_[i])),
                                                       decimales, &motivo)
                                     : std::optional<Decimal>(Decimal()))
                         : decimal_sqlite(st_, i, decimales, &motivo);
    if (!d) {
        motivo_ = motivo;
        conexion_.anotar_error(motivo);
    }
    return d;
}

QDate LecturaMasiva::fecha(int i) const
{
    if (fila_)
        return leer_fecha(valor_nativo(i));
    if (consulta_)
        return consulta_->fecha(i);
    return leer_fecha(valor_sqlite(st_, i));
}

Fallo LecturaMasiva::fallo() const
{
    if (m_ && !motivo_.isEmpty())
        return conflicto_ ? Fallo::conflicto(motivo_) : Fallo::base_datos(motivo_);
    if (consulta_)
        return consulta_->fallo();
    if (conflicto_)
        return Fallo::conflicto(motivo_);
    return Fallo::base_datos(motivo_);
}

Fallo LecturaMasiva::fallo_sqlite() const
{
    const int rc = sqlite3_errcode(h_) & 0xff;
    const QString texto = QString::fromUtf8(sqlite3_errmsg(h_));
    // The file held by another writer.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return Fallo::conflicto(texto);
    return Fallo::base_datos(texto);
}

bool LecturaMasiva::ejecutar_nativa()
{
#ifdef TAZVEL_CONECTOR_MARIADB
    motivo_.clear();
    conflicto_ = false;
    conexion_.contar_sentencia();
    const QByteArray u = sql_.toUtf8();
    if (mysql_real_query(m_, u.constData(), static_cast<unsigned long>(u.size())) == 0) {
        res_ = mysql_store_result(m_);
        // No rows to store only for a statement that answers none.
        if (res_ || mysql_field_count(m_) == 0)
            return true;
    }
    // As Consulta tells a failure of the server: a lock that did not come or
    // a deadlock is a conflict, as is a duplicate key.
    const unsigned int n = mysql_errno(m_);
    conflicto_ = n == 1205 || n == 1213 || n == 3572 || n == 1062;
    motivo_ = QSqlError(QString::fromUtf8(mysql_error(m_)), QString(), QSqlError::StatementError, QString::number(n))
                  .text();
    conexion_.anotar_error(motivo_);
    return false;
#else
    return false;
#endif
}

QVariant LecturaMasiva::valor_nativo(int i) const
{
#ifdef TAZVEL_CONECTOR_MARIADB
    // The types Qt's driver gives each kind of column.
    const MYSQL_FIELD* f = mysql_fetch_field_direct(res_, static_cast<unsigned int>(i));
    const bool sin_signo = f->flags & UNSIGNED_FLAG;
    QMetaType tipo;
    switch (f->type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
        tipo = QMetaType::fromType<int>();
        if (sin_signo)
            tipo = QMetaType::fromType<uint>();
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
        tipo = f->charsetnr == 63 ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
        break;
    default:
        tipo = QMetaType::fromType<QString>();
        break;
    }
    const char* p = fila_[i];
    if (!p)
        return QVariant(tipo);
    const qsizetype largo = static_cast<qsizetype>(largos_[i]);
    if (tipo == QMetaType::fromType<QByteArray>())
        return QByteArray(p, largo);
    const QString t = QString::fromUtf8(p, largo);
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
    const MYSQL_FIELD* f = mysql_fetch_field_direct(res_, static_cast<unsigned int>(i));
    switch (f->type) {
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_BLOB:
        if (f->charsetnr != 63)
            return fila_[i] ? QString::fromUtf8(fila_[i], static_cast<qsizetype>(largos_[i])) : QString();
        break;
    default:
        break;
    }
#endif
    // Other kinds as Qt's driver hands them, turned into text.
    return valor_nativo(i).toString();
}
