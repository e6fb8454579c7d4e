#pragma once
// The tax-id lookup on the tax authority's public search page: the
// identity card is searched with a validation code the user reads off a
// picture, and the answer gives the tax id (RIF) and the registered name.
//
//     ClienteWebQt web;
//     const RespuestaRif r = consultar_rif(cedula, direccion_consulta_rif(), web,
//                                          [](const QByteArray& jpg) { return pedir_codigo(jpg); });
//
// The web is reached through a ClienteWeb that tests replace; the answer is
// read by a pure function (leer_respuesta_rif).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// What the lookup asks of the web; one session (its cookies carried from
// one request to the next). nullopt when the request failed.
class ClienteWeb {
public:
    virtual ~ClienteWeb() = default;
    virtual std::optional<QByteArray> obtener(const QUrl& direccion) = 0;
    // A form sent by POST, its fields URL-encoded.
    virtual std::optional<QByteArray> enviar(const QUrl& direccion, const QList<QPair<QString, QString>>& campos) = 0;
};

// ClienteWeb over QNetworkAccessManager with a cookie jar; waits on the
// event queue at most `espera_ms` for each answer.
class ClienteWebQt : public ClienteWeb {
public:
    explicit ClienteWebQt(int espera_ms = 30000);
    ~ClienteWebQt() override;
    std::optional<QByteArray> obtener(const QUrl& direccion) override;
    std::optional<QByteArray> enviar(const QUrl& direccion, const QList<QPair<QString, QString>>& campos) override;

private:
    struct Datos;
    Datos* d_;
};

// The site of the search page: the setting "Tazvel", "Seniat", "direccion"
// ("http://contribuyente.seniat.gob.ve" when unset).
QString direccion_consulta_rif();
// The site as an address to build on: http or https, a host, no user, query
// or fragment; an invalid QUrl otherwise.
QUrl sitio_consulta_rif(const QString& direccion);

// The id sent for an identity card: every "-" and "." removed; a card
// beginning with "0" is sent from its second character ("00": its third)
// with its dashes removed and its dots kept.
QString cedula_buscada(const QString& cedula);

// The answer's markup as a browser shows it: character references turned
// into their characters, then "&" written "&amp;" and a non-breaking space
// "&nbsp;", and every letter in upper case.
QString normalizar_respuesta_rif(const QString& cuerpo);

struct RespuestaRif {
    enum class Estado { Encontrado, NoExiste, SinCodigo, Fallo };
    Estado estado = Estado::Fallo;
    QString rif;
    QString nombre;
    // The text the window shows when the lookup gives nothing.
    QString mensaje() const;
};

// Reads the normalised answer: after the last occurrence of the searched
// id, the first ";" and the "</b>" after it enclose the name, and the ten
// characters from 15 before the ";" are the tax id ("&" and ">" left out).
// The name has "&amp;" as "&" and "'" as "´".
RespuestaRif leer_respuesta_rif(const QString& pagina, const QString& buscado);

// The whole lookup: the search page, the validation picture handed to
// `pedir_codigo` (an empty or blank answer ends it), the search sent with
// p_rif empty, p_cedula the searched id and codigo, and the answer read.
RespuestaRif consultar_rif(const QString& cedula, const QString& direccion, ClienteWeb& web,
                           const std::function<QString(const QByteArray&)>& pedir_codigo);
