#include "bd/lectura_masiva.h"

#include <sqlite3.h>

#include <QByteArray>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/sentencia_nativa.h"

LecturaMasiva::LecturaMasiva(Conexion& c, const QString& sql) : conexion_(c)
{
    if (c.es_servidor()) {
        consulta_ = std::make_unique<Consulta>(c, sql);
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
}

bool LecturaMasiva::ejecutar(const QVariantList& valores)
{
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
    if (consulta_)
        return consulta_->es_nulo(i);
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QVariant LecturaMasiva::valor(int i) const
{
    if (consulta_)
        return consulta_->valor(i);
    return valor_sqlite(st_, i);
}

QString LecturaMasiva::texto(int i) const
{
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
    if (consulta_)
        return consulta_->entero(i);
    if (sqlite3_column_type(st_, i) == SQLITE_INTEGER)
        return sqlite3_column_int64(st_, i);
    return valor_sqlite(st_, i).toLongLong();
}

std::optional<Decimal> LecturaMasiva::decimal(int i, int decimales) const
{
    if (consulta_)
        return consulta_->decimal(i, decimales);
    QString motivo;
    const auto d = decimal_sqlite(st_, i, decimales, &motivo);
    if (!d) {
        motivo_ = motivo;
        conexion_.anotar_error(motivo);
    }
    return d;
}

QDate LecturaMasiva::fecha(int i) const
{
    if (consulta_)
        return consulta_->fecha(i);
    return leer_fecha(valor_sqlite(st_, i));
}

Fallo LecturaMasiva::fallo() const
{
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
