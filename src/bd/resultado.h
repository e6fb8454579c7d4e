#pragma once
// The outcome of a core operation: its value, or the failure that stopped it
// with the Spanish message a window shows as it stands (a database's refusal
// in the clerk's words: bd/fallos_base.h).
//
//   Resultado<qint64> guardar_banco(const Banco& b);
//   ...
//   const auto r = guardar_banco(b);
//   if (!r)
//       return mostrar_error(r.error());
//   id_ = *r;
//
// Both are [[nodiscard]]: a caller that drops an outcome does not compile.
// A caller that means to pass over a failure says so (and writes it to the
// program's log when it matters).
#include <QString>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

enum class TipoFallo {
    Regla,      // refused by a rule of the system ("Debe seleccionar ...")
    BaseDatos,  // a statement or the connection failed
    Ocupada,    // another user holds what it needs longer than it waits: nothing written, try again
    Duplicado,  // another user wrote a row of the same key first: nothing written, try again
    Cambio,     // another user changed, deleted or already did what it was about to write on
};

class Fallo {
public:
    explicit Fallo(QString mensaje, TipoFallo tipo = TipoFallo::Regla) : mensaje_(std::move(mensaje)), tipo_(tipo) {}
    static Fallo regla(QString mensaje) { return Fallo(std::move(mensaje), TipoFallo::Regla); }
    static Fallo base_datos(QString mensaje) { return Fallo(std::move(mensaje), TipoFallo::BaseDatos); }
    // Another user holds what the operation needs for longer than it waits
    // (the desktop file's busy wait, a server's lock wait, a deadlock, a
    // lock of the program's own another user holds): the clerk's words,
    // never the driver's, and nothing was written.
    static Fallo ocupada(
        QString mensaje = QStringLiteral("La empresa está ocupada por otro usuario; intente de nuevo en unos segundos"))
    {
        return Fallo(std::move(mensaje), TipoFallo::Ocupada);
    }
    // A row of the same key written first by another user.
    static Fallo duplicado(QString mensaje) { return Fallo(std::move(mensaje), TipoFallo::Duplicado); }
    // What the operation was built on changed since it was read (another
    // user changed, deleted, paid or confirmed it): the message names what.
    static Fallo cambio(QString mensaje) { return Fallo(std::move(mensaje), TipoFallo::Cambio); }

    const QString& mensaje() const { return mensaje_; }
    TipoFallo tipo() const { return tipo_; }
    bool es_regla() const { return tipo_ == TipoFallo::Regla; }
    // Another user's doing (busy, a duplicate key, a change), not this
    // operation's rule nor a failing database.
    bool es_de_otro_usuario() const
    {
        return tipo_ == TipoFallo::Ocupada || tipo_ == TipoFallo::Duplicado || tipo_ == TipoFallo::Cambio;
    }
    // The same failure with a text before its message, as it stands
    // ("El trabajador 7: " + the description; the error prefix of the
    // windows joins through fallo_sql).
    Fallo con_prefijo(const QString& prefijo) const
    {
        Fallo f = *this;
        f.mensaje_ = prefijo + mensaje_;
        return f;
    }
    // The same failure told in other words (its kind, code and detail kept).
    Fallo con_mensaje(QString mensaje) const
    {
        Fallo f = *this;
        f.mensaje_ = std::move(mensaje);
        return f;
    }
    // The database's own number for the failure ("1146"), when a statement
    // failed and the database gave one; empty otherwise.
    const QString& codigo() const { return codigo_; }
    Fallo con_codigo(QString codigo) const
    {
        Fallo f = *this;
        f.codigo_ = std::move(codigo);
        return f;
    }

    // The database's own words for the failure, whole, as the driver gave
    // them: for the program's log (a window shows mensaje() only); empty
    // when the failure is not the database's.
    const QString& detalle() const { return detalle_; }
    Fallo con_detalle(QString detalle) const
    {
        Fallo f = *this;
        f.detalle_ = std::move(detalle);
        return f;
    }

    // The treasury expense the failure names, when it refuses to pay again
    // what that movement paid (treasury/pagos_unicos.h): the window that
    // shows it offers to open that movement. 0 when it names none.
    qint64 id_movimiento() const { return id_movimiento_; }
    Fallo con_movimiento(qint64 id_mov) const
    {
        Fallo f = *this;
        f.id_movimiento_ = id_mov;
        return f;
    }

    // Whether the windows' error prefix already stands before the message
    // (fallo_sql): it goes once.
    bool con_prefijo_sql() const { return prefijo_sql_; }

private:
    friend Fallo fallo_sql(const Fallo& fallo, const QString& prefijo);

    QString mensaje_;
    TipoFallo tipo_;
    QString codigo_;
    QString detalle_;
    qint64 id_movimiento_ = 0;
    bool prefijo_sql_ = false;
};

// What stands before an unexpected failure's description in the windows.
inline QString prefijo_error_sql()
{
    return QStringLiteral("Ha sucedido el siguiente error ");
}

// A prefix and a description read as one sentence: the prefix without its
// closing blank, a colon, and the description with its first word in lower
// case unless it is written in capitals ("IVSS"): "Ha sucedido el siguiente
// error: no se pudo guardar el cargo: ...". A prefix that already ends in a
// colon takes none more; an empty description leaves the prefix alone.
inline QString unir_error(const QString& prefijo, const QString& descripcion)
{
    QString cabeza = prefijo;
    while (!cabeza.isEmpty() && cabeza.back().isSpace())
        cabeza.chop(1);
    if (descripcion.isEmpty())
        return cabeza;
    QString resto = descripcion;
    if (resto.size() > 1 && resto.at(0).isUpper() && resto.at(1).isLower())
        resto[0] = resto.at(0).toLower();
    if (cabeza.isEmpty())
        return descripcion;
    return cabeza + (cabeza.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(": ")) + resto;
}

// An unexpected description as the windows show it, after "Ha sucedido el
// siguiente error" (unir_error).
inline QString texto_error_sql(const QString& descripcion)
{
    return unir_error(prefijo_error_sql(), descripcion);
}

// An unexpected failure as the windows show it: its description after "Ha
// sucedido el siguiente error", or after another prefix of the same kind
// ("Ha sucedido el siguiente error no se proceso la información "), joined
// as one sentence (unir_error); its kind, code and detail kept. A failure
// that already has such a prefix (from here, or from the operation it
// failed in, OperacionEscritura::prefijo) stays as it is: never two.
inline Fallo fallo_sql(const Fallo& fallo, const QString& prefijo = prefijo_error_sql())
{
    if (fallo.prefijo_sql_)
        return fallo;
    Fallo f = fallo.con_mensaje(unir_error(prefijo, fallo.mensaje()));
    f.prefijo_sql_ = true;
    return f;
}

template <class T>
class [[nodiscard]] Resultado {
    static_assert(!std::is_same_v<std::decay_t<T>, Fallo>, "Resultado<Fallo> no tiene sentido");

public:
    Resultado(const T& valor) : v_(std::in_place_index<0>, valor) {}
    Resultado(T&& valor) : v_(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Fallo fallo) : v_(std::in_place_index<1>, std::move(fallo)) {}
    // Any value the stored type is made from (a literal for a QString, a
    // vector for an optional of it).
    template <class U, std::enable_if_t<std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, T> &&
                                            !std::is_same_v<std::decay_t<U>, Fallo> &&
                                            !std::is_same_v<std::decay_t<U>, Resultado>,
                                        int> = 0>
    Resultado(U&& valor) : v_(std::in_place_index<0>, T(std::forward<U>(valor)))
    {
    }

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The failure; only when !ok().
    const Fallo& error() const { return std::get<1>(v_); }
    // The value; only when ok().
    T& valor() & { return std::get<0>(v_); }
    const T& valor() const& { return std::get<0>(v_); }
    T&& valor() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return valor(); }
    const T& operator*() const& { return valor(); }
    T&& operator*() && { return std::move(*this).valor(); }
    T* operator->() { return &valor(); }
    const T* operator->() const { return &valor(); }
    // The value, or `otro` when it failed.
    T valor_o(T otro) const& { return ok() ? valor() : std::move(otro); }

private:
    std::variant<T, Fallo> v_;
};

template <>
class [[nodiscard]] Resultado<void> {
public:
    Resultado() = default;
    Resultado(Fallo fallo) : f_(std::move(fallo)) {}

    bool ok() const { return !f_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Fallo& error() const { return *f_; }

private:
    std::optional<Fallo> f_;
};

using Hecho = Resultado<void>;
