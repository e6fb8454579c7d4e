/*
 * Runs one SQL statement at a time over a QSqlQuery, turning Qt and Decimal values into what the
 * two kinds of database store and reading columns back the other way. A run checks the connection
 * and the values first, then notes a possible write, prepares or executes, and leaves a failure
 * both in the object and on the connection. The readers take the current row, so they follow a
 * successful ejecutar() and siguiente(). The scope classes at the end tie an operation's wording
 * and a transaction's rollback to the lifetime of a local object.
 */
#include "bd/consulta.h"

#include <QSqlError>
#include <QSqlRecord>

#include "bd/conexion.h"
#include "bd/fallos_base.h"

Consulta::Consulta(Conexion& c, const QString& sql) : conexion_(c), sql_(sql), q_(c.base())
{
    // Rows can only be stepped through forwards, which spares the driver from caching the result.
    // It has to be set before the statement runs.
    q_.setForwardOnly(true);
}

// Chooses the bound form by the type held in the variant; types not named here go through
// unchanged.
QVariant Consulta::valor_sql(const QVariant& v, TipoBase tipo)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        if (tipo == TipoBase::Servidor)
            return d.texto_sql();
        // An invalid Decimal would come out as NaN here; ejecutar() has refused those before it
        // binds.
        return d.a_doble();
    }
    switch (v.typeId()) {
        case QMetaType::QDate:
            // A null variant becomes a null text, so the column receives NULL and not some date.
            return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        case QMetaType::QDateTime:
            return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        case QMetaType::QTime:
            // A TIME column on the server, text on the desktop file.
            return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss")));
        case QMetaType::Bool:
            // Boolean columns hold -1 and 0 on both kinds.
            return v.toBool() ? -1 : 0;
        default:
            return v;
    }
}

Resultado<void> Consulta::ejecutar(std::initializer_list<QVariant> valores)
{
    return ejecutar(QVariantList(valores));
}

Resultado<void> Consulta::ejecutar(const QVariantList& valores)
{
    if (!conexion_.abierta()) {
        motivo_ = QStringLiteral("No hay conexión abierta con la base de datos");
        conexion_.anotar_error(motivo_);
        return fallo();
    }
    // The values are checked before anything is counted, noted or sent, so an invalid Decimal in
    // the last position still leaves the database untouched.
    for (const QVariant& v : valores) {
        if (v.metaType() == QMetaType::fromType<Decimal>() && !v.value<Decimal>().valido()) {
            motivo_ = QStringLiteral("No se puede guardar el valor: ") + v.value<Decimal>().motivo();
            conexion_.anotar_error(motivo_);
            return fallo();
        }
    }
    // fallo() looks at motivo_ first, so a reason left from an earlier run or read would hide the
    // failure of this one.
    motivo_.clear();
    fallo_.reset();
    conexion_.contar_sentencia();
    // Noted before the statement runs, so a write that then fails counts too. Once the connection
    // has one noted, the text is not examined again.
    if (!conexion_.escritura_anotada())
        anotar_escritura();
    bool ok;
    if (valores.isEmpty()) {
        // Without values the text runs as it is: the server cannot prepare
        // every statement (some DDL), and nothing needs binding.
        preparada_ = false;
        ok = q_.exec(sql_);
    } else {
        // A second run with other values skips prepare() and only binds. A failed prepare leaves
        // preparada_ false, so the next run tries it again.
        ok = preparada_ || q_.prepare(sql_);
        preparada_ = ok;
        if (ok) {
            int i = 0;
            for (const QVariant& v : valores)
                q_.bindValue(i++, valor_sql(v, conexion_.tipo()));
            ok = q_.exec();
        }
    }
    if (!ok) {
        // Worded now and kept, because the operation that gives the wording may have ended by the
        // time fallo() is asked.
        fallo_ = conexion_.traducir(error_base(q_.lastError(), conexion_.tipo(), sql_));
        conexion_.anotar_fallo(*fallo_);
        return *fallo_;
    }
    return {};
}

void Consulta::anotar_escritura() const
{
    // Most statements of a transaction read: their first letter tells them
    // apart before the verb and table are read out of the text.
    for (const QChar ch : sql_) {
        if (ch.isSpace())
            continue;
        const char16_t l = ch.toLower().unicode();
        // Only a quick filter: "select" leaves here, while "  Update ..." passes on its u. The
        // action that sentencia() finds makes the decision below.
        if (l != u'i' && l != u'u' && l != u'd' && l != u'r')
            return;
        break;
    }
    ErrorBase e;
    e.sentencia(sql_);
    if (e.accion == AccionSentencia::Guardar || e.accion == AccionSentencia::Eliminar)
        conexion_.anotar_escritura(e.accion, e.tabla);
}

namespace {

// A stored date or date and time written "yyyy-MM-dd" or "yyyy-MM-dd
// HH:mm:ss", read digit by digit (a run reads many thousands of them, and
// parsing through a format is slow); an invalid date when it is neither,
// and midnight when the time is missing or wrong.
std::pair<QDate, QTime> fecha_de_texto(const QString& s)
{
    // Answers -1 at the first character that is no digit. The caller must have checked that the
    // range lies inside the text.
    auto numero = [&s](qsizetype desde, qsizetype largo) {
        int n = 0;
        for (qsizetype i = desde; i < desde + largo; ++i) {
            const QChar c = s.at(i);
            if (!c.isDigit())
                return -1;
            n = n * 10 + c.digitValue();
        }
        return n;
    };
    // The length check comes first, as it keeps at(4), at(7) and the reads up to position 9 inside
    // the text.
    if (s.size() < 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return {};
    const int anio = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
    // Digits alone are not enough: "2024-02-30" passes the reading and is turned down by QDate
    // itself.
    const QDate d = anio < 0 || mes < 0 || dia < 0 ? QDate() : QDate(anio, mes, dia);
    QTime t(0, 0);
    // In "2024-03-05 14:30:09" the hour starts at 11, the minute at 14 and the second at 17. The
    // character at 10 is not looked at, and whatever follows position 18, such as fractions of a
    // second, is ignored.
    if (d.isValid() && s.size() >= 19 && s.at(13) == QLatin1Char(':') && s.at(16) == QLatin1Char(':')) {
        const int h = numero(11, 2), m = numero(14, 2), seg = numero(17, 2);
        if (h >= 0 && m >= 0 && seg >= 0 && QTime::isValid(h, m, seg))
            t = QTime(h, m, seg);
    }
    return {d, t};
}

}  // namespace

// In Qt 6 a variant holding a null QString or QDate is not itself null, so the held value is asked
// as well. An empty text that is not null does not count as NULL.
bool es_nulo_sql(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().isNull();
        case QMetaType::QByteArray:
            return v.toByteArray().isNull();
        case QMetaType::QDate:
            return v.toDate().isNull();
        case QMetaType::QTime:
            return v.toTime().isNull();
        case QMetaType::QDateTime:
            return v.toDateTime().isNull();
        default:
            return false;
    }
}

// A date-time loses its time here; anything that is neither a date nor a date-time is read through
// its text.
QDate leer_fecha(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return fecha_de_texto(v.toString().trimmed()).first;
}

// A plain date counts as its midnight. A text with a good date and a bad time is also midnight, so
// only a bad date makes the result invalid.
QDateTime leer_fecha_hora(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const auto [d, t] = fecha_de_texto(v.toString().trimmed());
    if (!d.isValid())
        return {};
    return QDateTime(d, t);
}

QTime leer_hora(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    QString s = v.toString().trimmed();
    // A date-time as the base schema's seeds wrote it: its time part.
    if (s.size() >= 19 && s.at(10) == QLatin1Char(' '))
        s = s.mid(11, 8);
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("HH:mm"));
    return t;
}

// Reads the current row. A failure stays in motivo_ until the next run, and a later good read does
// not clear it, so test the returned optional and not fallo().
std::optional<Decimal> Consulta::decimal(int i, int decimales) const
{
    QVariant v;
    if (conexion_.es_servidor()) {
        // QMYSQL answers DECIMAL and DOUBLE columns as a double unless asked
        // for the text; the policy is read when the value is taken.
        const QSql::NumericalPrecisionPolicy antes = q_.numericalPrecisionPolicy();
        q_.setNumericalPrecisionPolicy(QSql::HighPrecision);
        v = q_.value(i);
        // Put back at once, so that numero() and valor() keep getting what the driver gives by
        // default.
        q_.setNumericalPrecisionPolicy(antes);
    } else {
        v = q_.value(i);
    }
    const auto d = Decimal::leer_valor_sql(v, decimales);
    if (!d) {
        motivo_ = d.error().mensaje();
        conexion_.anotar_error(motivo_);
        return std::nullopt;
    }
    return *d;
}

std::optional<Decimal> Consulta::decimal(const QString& columna, int decimales) const
{
    // The name is looked up again on each call; a loop over many rows is cheaper with the index.
    const int i = q_.record().indexOf(columna);
    if (i < 0) {
        const QString motivo = QStringLiteral("La consulta no tiene la columna ") + columna;
        motivo_ = motivo;
        conexion_.anotar_error(motivo);
        return std::nullopt;
    }
    return decimal(i, decimales);
}

QDate Consulta::fecha(int i) const
{
    return leer_fecha(q_.value(i));
}
QDateTime Consulta::fecha_hora(int i) const
{
    return leer_fecha_hora(q_.value(i));
}
QTime Consulta::hora(int i) const
{
    return leer_hora(q_.value(i));
}
int Consulta::columnas() const
{
    return q_.record().count();
}
QString Consulta::error() const
{
    return motivo_.isEmpty() ? q_.lastError().text() : motivo_;
}

// Looks in order at our own reason, the failure kept by the last run, and the driver's last error,
// which covers a fetch that failed after a good run. It returns a Fallo even when nothing went
// wrong, so call it only after a failure.
Fallo Consulta::fallo() const
{
    if (!motivo_.isEmpty())
        return Fallo::base_datos(motivo_);
    if (fallo_)
        return *fallo_;
    return conexion_.traducir(error_base(q_.lastError(), conexion_.tipo(), sql_));
}

// Classifies the driver's error and not the worded fallo_, so the answer does not depend on the
// operation declared on the connection.
bool Consulta::clave_duplicada() const
{
    const QSqlError e = q_.lastError();
    return e.isValid() && motivo_fallo(error_base(e, conexion_.tipo(), sql_)) == MotivoFallo::Duplicado;
}

bool Consulta::referencia_inexistente() const
{
    const QSqlError e = q_.lastError();
    return e.isValid() && motivo_fallo(error_base(e, conexion_.tipo(), sql_)) == MotivoFallo::SinReferencia;
}

Resultado<void> ejecutar_sql(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

// A failed statement and an empty result look the same to the caller; the failure itself is left
// noted on the connection. A NULL in the column comes back as a null variant.
QVariant valor_unico(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores) || !q.siguiente())
        return {};
    return q.valor(0);
}

OperacionEnCurso::OperacionEnCurso(Conexion& c, const OperacionEscritura& operacion) : conexion_(c)
{
    c.iniciar_operacion(operacion);
}

// Matches the one iniciar_operacion() of the constructor on each way out of the scope, early
// returns included; copying is deleted so that the pair stays one to one.
OperacionEnCurso::~OperacionEnCurso()
{
    conexion_.terminar_operacion();
}

// Starting can fail, and the constructor cannot return that: check iniciada() before the first
// statement. When it is false, confirmar() answers the connection's failure and deshacer() does
// nothing.
Transaccion::Transaccion(Conexion& c, ModoTransaccion modo) : conexion_(c)
{
    iniciada_ = c.iniciar_transaccion(modo == ModoTransaccion::Escritura);
    if (iniciada_)
        c.marcar_transaccion_propia();
}

Transaccion::Transaccion(Conexion& c, ModoTransaccion modo, const OperacionEscritura& operacion) : conexion_(c)
{
    // Declared before the begin, so a refused begin is already worded as this operation. As a
    // member it is destroyed after the destructor's body, so the rollback still falls inside it.
    operacion_.emplace(c, operacion);
    iniciada_ = c.iniciar_transaccion(modo == ModoTransaccion::Escritura);
    if (iniciada_)
        c.marcar_transaccion_propia();
}

Transaccion::~Transaccion()
{
    deshacer();
}

// Taken from the connection, not stored here: ask before running anything else on it.
Fallo Transaccion::fallo() const
{
    return conexion_.fallo();
}

Resultado<void> Transaccion::confirmar()
{
    if (!iniciada_)
        return conexion_.fallo();
    if (terminada_)
        return Fallo::base_datos(QStringLiteral("La transacción ya terminó"));
    // Set before the commit is tried, so whatever it answers, this object counts as finished and a
    // second confirmar() is refused.
    terminada_ = true;
    if (!conexion_.confirmar_transaccion())
        return conexion_.fallo();
    return {};
}

// Can be called more than once, and after confirmar() it has no effect, which lets the destructor
// call it unconditionally.
void Transaccion::deshacer()
{
    if (iniciada_ && !terminada_) {
        terminada_ = true;
        conexion_.deshacer_transaccion();
    }
}
