/*
 * Gives SQLite the MySQL functions that the system's SQL calls, as C callbacks that read their
 * arguments from sqlite3_value and leave the answer in the context. registrar_funciones_sqlite
 * takes the native handle out of the Qt connection and enters the callbacks one by one. Those that
 * take a date share leer_fecha, which turns a text into a QDateTime, and they answer NULL where it
 * refuses the text. SQLite keeps functions per connection, so a newly opened one has to be
 * registered before a statement uses them.
 */
#include "bd/funciones_sqlite.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Reads a date or date-time written as 'YYYY-MM-DD[ HH:MM[:SS]]' (or with a
// 'T' between date and time). Answers false for NULL and anything else.
bool leer_fecha(sqlite3_value* v, QDateTime& salida)
{
    // The type is asked before sqlite3_value_text, whose conversion may change it.
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!t)
        return false;
    QString texto = QString::fromUtf8(t).trimmed();
    // Shorter than a whole date: a bare time such as fn_curtime writes (8 characters) is refused
    // here.
    if (texto.size() < 10)
        return false;
    QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    // A day outside the calendar, '0000-00-00' among them, is refused and so becomes NULL in the
    // callers.
    if (!fecha.isValid())
        return false;
    QTime hora(0, 0, 0);
    if (texto.size() > 10) {
        // Position 10 is skipped whatever it holds. From '2026-10-01T08:30' the rest is '08:30',
        // which fails with seconds and passes without; of '08:30:15.250' the cut at 8 drops the
        // fraction.
        QString resto = texto.mid(11);
        hora = QTime::fromString(resto.left(8), QStringLiteral("HH:mm:ss"));
        if (!hora.isValid())
            hora = QTime::fromString(resto.left(5), QStringLiteral("HH:mm"));
        if (!hora.isValid())
            return false;
    }
    salida = QDateTime(fecha, hora);
    return true;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this returns.
void resultado_texto(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// sqlite3_value_numeric_type first turns a text that is wholly a number into one, so '0' is false
// and '12' true. NULL is false, and so is a text with no leading number.
bool verdadero(sqlite3_value* v)
{
    switch (sqlite3_value_numeric_type(v)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
            return sqlite3_value_int64(v) != 0;
        case SQLITE_FLOAT:
            return sqlite3_value_double(v) != 0.0;
        default: {
            // A text counts by its leading number, as on the server ("1abc" is 1).
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return t && std::strtod(t, nullptr) != 0.0;
        }
    }
}

// SQLite has worked out both answers before the call, so this only picks one; a NULL condition
// picks the last.
void fn_if(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, verdadero(argv[0]) ? argv[1] : argv[2]);
}

// One NULL argument makes the whole answer NULL, as on MySQL. Whole numbers and texts are joined
// as sqlite3_value_text writes them.
void fn_concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string s;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        if (sqlite3_value_type(argv[i]) == SQLITE_FLOAT) {
            // The server writes 2.5 as "2.5" and 2.0 as "2".
            double d = sqlite3_value_double(argv[i]);
            s += QString::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
            continue;
        }
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        if (t)
            s += t;
    }
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Fixed English names, whatever the machine's language, indexed by the month less one; the short
// forms are their first three letters.
const char* const meses_en[] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
// Monday comes first to match QDate::dayOfWeek, which runs from 1 to 7.
const char* const dias_en[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Pads to two digits: 7 gives "07".
QString dos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// MySQL's DATE_FORMAT specifiers that the system's statements use.
QString formatear_mysql(const QDateTime& dt, const QString& formato)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString r;
    for (int i = 0; i < formato.size(); ++i) {
        QChar c = formato.at(i);
        // A '%' that ends the format has no letter after it and is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= formato.size()) {
            r += c;
            continue;
        }
        QChar e = formato.at(++i);
        int anio_iso = 0;
        // weekNumber also sets the year the ISO week belongs to, which can differ from the date's
        // own: 2027-01-01 is in week 53 of 2026, so %x gives 2026 and %Y gives 2027.
        int semana_iso = d.weekNumber(&anio_iso);
        // Hours 0 and 12 both read 12, and 15 reads 3.
        int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        switch (e.toLatin1()) {
            case 'Y':
                r += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
                break;
            case 'y':
                r += dos(d.year() % 100);
                break;
            case 'm':
                r += dos(d.month());
                break;
            case 'c':
                r += QString::number(d.month());
                break;
            case 'd':
                r += dos(d.day());
                break;
            case 'e':
                r += QString::number(d.day());
                break;
            case 'H':
                r += dos(t.hour());
                break;
            case 'k':
                r += QString::number(t.hour());
                break;
            case 'h':
            case 'I':
                r += dos(h12);
                break;
            case 'l':
                r += QString::number(h12);
                break;
            case 'i':
                r += dos(t.minute());
                break;
            case 's':
            case 'S':
                r += dos(t.second());
                break;
            case 'p':
                r += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                break;
            case 'M':
                r += QString::fromLatin1(meses_en[d.month() - 1]);
                break;
            case 'b':
                r += QString::fromLatin1(meses_en[d.month() - 1]).left(3);
                break;
            case 'W':
                r += QString::fromLatin1(dias_en[d.dayOfWeek() - 1]);
                break;
            case 'a':
                r += QString::fromLatin1(dias_en[d.dayOfWeek() - 1]).left(3);
                break;
            case 'j':
                r += QStringLiteral("%1").arg(d.dayOfYear(), 3, 10, QLatin1Char('0'));
                break;
            case 'T':
                r += dt.toString(QStringLiteral("HH:mm:ss"));
                break;
            case 'x':
                r += QStringLiteral("%1").arg(anio_iso, 4, 10, QLatin1Char('0'));
                break;
            case 'v':
                r += dos(semana_iso);
                break;
            case 'f':
                // leer_fecha keeps no fraction of a second, so there is none to write.
                r += QStringLiteral("000000");
                break;
            default:
                r += e;
                break;  // "%%" gives "%", an unknown letter itself
        }
    }
    return r;
}

void fn_date_format(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime dt;
    if (!leer_fecha(argv[0], dt) || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* f = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    resultado_texto(ctx, formatear_mysql(dt, QString::fromUtf8(f)));
}

// Parte is fixed at compile time (0 the year, 1 the month, otherwise the day), so each instance is
// a plain function whose address fits the table in registrar_funciones_sqlite.
template <int Parte>
void fn_parte_fecha(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime dt;
    if (!leer_fecha(argv[0], dt)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = dt.date();
    sqlite3_result_int(ctx, Parte == 0 ? d.year() : Parte == 1 ? d.month() : d.day());
}

// The computer's local time, in a form that leer_fecha reads back.
void fn_now(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultado_texto(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fn_curdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultado_texto(ctx, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void fn_curtime(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultado_texto(ctx, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void fn_datediff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime a, b;
    if (!leer_fecha(argv[0], a) || !leer_fecha(argv[1], b)) {
        sqlite3_result_null(ctx);
        return;
    }
    // First date less second, by calendar day with the times ignored: '2026-10-31 23:00' and
    // '2026-10-01' give 30.
    sqlite3_result_int64(ctx, b.date().daysTo(a.date()));
}

void fn_truncate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    const int d = sqlite3_value_int(argv[1]);
    // A negative count cuts to the left of the point: 1234 with -2 becomes 12.34, then 12, then
    // 1200.
    const double f = std::pow(10.0, d);
    // Nudge by a few units in the last place so 1.15*100 truncates to 115.
    const double v = x * f;
    const double r = std::trunc(v + (v >= 0 ? 1e-9 : -1e-9));
    sqlite3_result_double(ctx, r / f);
}

}  // namespace

// False when the driver is not SQLite's, when it has no handle, or when SQLite refuses a function;
// those entered before the refusal stay registered.
bool registrar_funciones_sqlite(QSqlDatabase& db)
{
    QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    // The QVariant holds the sqlite3* itself, so its data is a pointer to that pointer.
    sqlite3* s = *static_cast<sqlite3* const*>(h.data());
    if (!s)
        return false;
    // SQLITE_DETERMINISTIC lets SQLite reuse an answer for the same arguments. The three clock
    // functions go without it, since theirs changes while their arguments, having none, do not.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Funcion {
        const char* nombre;
        int argumentos;
        int banderas;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite checks the argument count declared here before it calls, which is why the callbacks
    // index argv without a test; -1 takes any number. SQLite matches function names without regard
    // to case.
    const Funcion funciones[] = {
        {"IF", 3, det, fn_if},
        {"Concat", -1, det, fn_concat},
        {"Date_Format", 2, det, fn_date_format},
        {"year", 1, det, fn_parte_fecha<0>},
        {"month", 1, det, fn_parte_fecha<1>},
        {"day", 1, det, fn_parte_fecha<2>},
        {"dayofmonth", 1, det, fn_parte_fecha<2>},
        {"now", 0, SQLITE_UTF8, fn_now},
        {"curdate", 0, SQLITE_UTF8, fn_curdate},
        {"curtime", 0, SQLITE_UTF8, fn_curtime},
        {"datediff", 2, det, fn_datediff},
        {"truncate", 2, det, fn_truncate},
    };
    for (const Funcion& f : funciones) {
        if (sqlite3_create_function_v2(s, f.nombre, f.argumentos, f.banderas, nullptr, f.fn, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}
