/*
 * Finds a taxpayer by reading an HTML page meant for people. consultar_rif checks its input, loads
 * the search page and its picture, asks the caller for the code, posts the form, and passes the
 * body through normalizar_respuesta_rif to leer_respuesta_rif, which cuts the answer out by
 * position. All requests must go through one ClienteWeb, because the code belongs to the session
 * in which the picture was fetched. ClienteWebQt turns Qt's asynchronous replies into blocking
 * calls by running a local event loop.
 */
#include "workers/consulta_rif.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include "common/ajustes.h"

namespace {

const QString pagina_busqueda = QStringLiteral("/BuscaRif/BuscaRif.jsp");
const QString imagen_captcha = QStringLiteral("/BuscaRif/Captcha.jpg");
// Serves both as the text looked for in the page and as the message shown. It must stay in upper
// case, since the page is upper-cased before the exact comparison.
const QString no_existe = QStringLiteral("NO EXISTE EL CONTRIBUYENTE SOLICITADO");
constexpr char16_t espacio_duro = 0x00A0;

// The character a reference names; nullopt for one it does not know.
std::optional<QString> caracter_referencia(const QString& nombre)
{
    if (nombre.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        // "#xF1" is read from its third character in base 16 and "#241" from its second in base
        // 10; both give 241, "ñ".
        const uint codigo = nombre.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive)
                                ? nombre.mid(2).toUInt(&ok, 16)
                                : nombre.mid(1).toUInt(&ok, 10);
        if (!ok || codigo == 0 || codigo > 0x10FFFF)
            return std::nullopt;
        const char32_t c = codigo;
        return QString::fromUcs4(&c, 1);
    }
    static const QList<QPair<QString, QString>> nombres{
        {QStringLiteral("amp"), QStringLiteral("&")},    {QStringLiteral("nbsp"), QString(QChar(espacio_duro))},
        {QStringLiteral("quot"), QStringLiteral("\"")},  {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("aacute"), QStringLiteral("á")}, {QStringLiteral("eacute"), QStringLiteral("é")},
        {QStringLiteral("iacute"), QStringLiteral("í")}, {QStringLiteral("oacute"), QStringLiteral("ó")},
        {QStringLiteral("uacute"), QStringLiteral("ú")}, {QStringLiteral("ntilde"), QStringLiteral("ñ")},
        {QStringLiteral("Aacute"), QStringLiteral("Á")}, {QStringLiteral("Eacute"), QStringLiteral("É")},
        {QStringLiteral("Iacute"), QStringLiteral("Í")}, {QStringLiteral("Oacute"), QStringLiteral("Ó")},
        {QStringLiteral("Uacute"), QStringLiteral("Ú")}, {QStringLiteral("Ntilde"), QStringLiteral("Ñ")},
        {QStringLiteral("uuml"), QStringLiteral("ü")},   {QStringLiteral("Uuml"), QStringLiteral("Ü")},
    };
    // Case matters here: "ntilde" and "Ntilde" name different letters.
    for (const auto& [n, c] : nombres)
        if (n == nombre)
            return c;
    return std::nullopt;
}

RespuestaRif fallo_rif(RespuestaRif::Estado estado = RespuestaRif::Estado::Fallo)
{
    RespuestaRif r;
    r.estado = estado;
    return r;
}

}  // namespace

QString RespuestaRif::mensaje() const
{
    switch (estado) {
        case Estado::Encontrado:
            return QString();
        case Estado::NoExiste:
            return no_existe;
        case Estado::SinCodigo:
            return QStringLiteral("Debe especificar el código de validación");
        case Estado::Fallo:
            break;
    }
    // Reached for Fallo, and kept outside the switch so that the function returns a text whatever
    // the value.
    return QStringLiteral("NO SE REALIZO LA OPERACIÓN");
}

QString direccion_consulta_rif()
{
    return leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Seniat"), QStringLiteral("direccion"),
                       QStringLiteral("http://contribuyente.seniat.gob.ve"));
}

QUrl sitio_consulta_rif(const QString& direccion)
{
    const QUrl u(direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || (esquema != QStringLiteral("http") && esquema != QStringLiteral("https")) ||
        u.host().isEmpty() || !u.userInfo().isEmpty() || u.hasQuery() || u.hasFragment() ||
        (!u.path().isEmpty() && u.path() != QStringLiteral("/")))
        return QUrl();
    // Rebuilt from the checked parts alone, so consultar_rif can set its own paths on it. A port
    // that was not given is -1 and stays unset.
    QUrl sitio;
    sitio.setScheme(esquema);
    sitio.setHost(u.host());
    sitio.setPort(u.port());
    return sitio;
}

QString cedula_buscada(const QString& cedula)
{
    // "0012-3" loses two zeros and the dash and gives "123"; "012.345-6" gives "12.3456", whose
    // dot consultar_rif still accepts.
    if (cedula.trimmed().startsWith(QLatin1Char('0')))
        return cedula.mid(cedula.startsWith(QStringLiteral("00")) ? 2 : 1).remove(QLatin1Char('-'));
    QString id = cedula;
    id.remove(QLatin1Char('-'));
    id.remove(QLatin1Char('.'));
    return id;
}

QString normalizar_respuesta_rif(const QString& cuerpo)
{
    QString texto;
    texto.reserve(cuerpo.size());
    // One pass: what is written to `texto` is not scanned again, so "&amp;lt;" comes out as an
    // escaped ampersand followed by "lt;" and does not turn into a bracket.
    for (qsizetype i = 0; i < cuerpo.size(); ++i) {
        if (cuerpo.at(i) != QLatin1Char('&')) {
            texto += cuerpo.at(i);
            continue;
        }
        const qsizetype fin = cuerpo.indexOf(QLatin1Char(';'), i + 1);
        // A name has one to nine characters. For "&#241;" at 0, `fin` is 5 and the name "#241";
        // with no semicolon, or one too far away, it stays empty and the ampersand is escaped.
        const QString nombre = fin > i + 1 && fin - i <= 10 ? cuerpo.mid(i + 1, fin - i - 1) : QString();
        // Decoding these would let plain text such as "&lt;/b&gt;" pass for the closing tag that
        // ends the name in leer_respuesta_rif.
        static const QStringList angulos{QStringLiteral("lt"), QStringLiteral("gt"), QStringLiteral("#60"),
                                         QStringLiteral("#62")};
        if (angulos.contains(nombre, Qt::CaseInsensitive)) {
            texto += cuerpo.mid(i, fin - i + 1);  // the angle brackets stay references
            i = fin;
        } else if (const auto c = nombre.isEmpty() ? std::nullopt : caracter_referencia(nombre)) {
            texto += *c == QStringLiteral("&") ? QStringLiteral("&amp;") : *c;
            i = fin;
        } else {
            texto += QStringLiteral("&amp;");  // an ampersand that starts no reference
        }
    }
    // Done after the loop, so that spaces that arrived as raw characters and those decoded from
    // references end up alike. leer_respuesta_rif counts on the six characters of this reference.
    texto.replace(QChar(espacio_duro), QStringLiteral("&nbsp;"));
    return texto.toUpper();
}

RespuestaRif leer_respuesta_rif(const QString& pagina, const QString& buscado)
{
    if (buscado.isEmpty())
        return fallo_rif();
    // With "12345678" searched in "V123456789&NBSP;PEREZ ANA</B>", the semicolon is at 15, so the
    // tax id is characters 0 to 9, "V123456789", and the name runs from 16 up to the tag.
    const qsizetype s = pagina.lastIndexOf(buscado, -1, Qt::CaseInsensitive);
    if (s < 0)
        return fallo_rif();
    const qsizetype a = pagina.indexOf(QLatin1Char(';'), s);
    if (a < 0)
        return fallo_rif();
    const qsizetype b = pagina.indexOf(QStringLiteral("</b>"), a, Qt::CaseInsensitive);
    if (b < 0 || a < 15)
        return fallo_rif();
    RespuestaRif r;
    r.nombre = pagina.mid(a + 1, b - a - 1);
    // The refusal stands where the name would be, so it is tested before anything is taken as a
    // result.
    if (r.nombre == no_existe) {
        r.estado = RespuestaRif::Estado::NoExiste;
        r.nombre.clear();
        return r;
    }
    r.estado = RespuestaRif::Estado::Encontrado;
    r.rif = pagina.mid(a - 15, 10);
    // An id one character shorter leaves the ">" of the preceding tag inside the ten characters.
    r.rif.remove(QLatin1Char('>'));
    r.rif.remove(QLatin1Char('&'));
    r.nombre.replace(QStringLiteral("&AMP;"), QStringLiteral("&"), Qt::CaseInsensitive);
    r.nombre.replace(QLatin1Char('\''), QStringLiteral("´"));
    return r;
}

RespuestaRif consultar_rif(const QString& cedula, const QString& direccion, ClienteWeb& web,
                           const std::function<QString(const QByteArray&)>& pedir_codigo)
{
    const QUrl sitio = sitio_consulta_rif(direccion);
    const QString buscado = cedula_buscada(cedula);
    static const QRegularExpression cedula_valida(QStringLiteral("^[0-9A-Za-z.]+$"));
    // Refused before any request is made; the pattern also rejects an empty id.
    if (!sitio.isValid() || !cedula_valida.match(buscado).hasMatch())
        return fallo_rif();
    QUrl busqueda = sitio;
    busqueda.setPath(pagina_busqueda);
    QUrl captcha = sitio;
    captcha.setPath(imagen_captcha);

    // The body is not used: the request has to succeed, and its cookies go with the two that
    // follow.
    if (!web.obtener(busqueda))
        return fallo_rif();
    const std::optional<QByteArray> imagen = web.obtener(captcha);
    // A picture that failed to load does not end the lookup; the callback then receives an empty
    // array. Without a callback the result is SinCodigo.
    const QString codigo = pedir_codigo ? pedir_codigo(imagen.value_or(QByteArray())) : QString();
    if (codigo.trimmed().isEmpty())
        return fallo_rif(RespuestaRif::Estado::SinCodigo);
    const std::optional<QByteArray> respuesta =
        web.enviar(busqueda, {{QStringLiteral("p_rif"), QString()},
                              {QStringLiteral("p_cedula"), buscado},
                              {QStringLiteral("codigo"), codigo},
                              {QStringLiteral("busca"), QStringLiteral("Buscar")}});
    if (!respuesta)
        return fallo_rif();
    return leer_respuesta_rif(normalizar_respuesta_rif(QString::fromUtf8(*respuesta)), buscado);
}

struct ClienteWebQt::Datos {
    QNetworkAccessManager red;
    int espera_ms = 30000;

    // Waits for the reply and disposes of it; the caller must not use it afterwards. Other events
    // keep being handled during the wait, so the program's own slots can run before this returns.
    std::optional<QByteArray> esperar(QNetworkReply* respuesta)
    {
        QEventLoop bucle;
        QTimer reloj;
        reloj.setSingleShot(true);
        QObject::connect(&reloj, &QTimer::timeout, &bucle, &QEventLoop::quit);
        QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
        reloj.start(espera_ms);
        // A reply that is already finished will not signal again, and the loop would then wait out
        // the whole time limit.
        if (!respuesta->isFinished())
            bucle.exec();
        std::optional<QByteArray> cuerpo;
        // Still unfinished means that the time ran out: the transfer is stopped and nullopt
        // returned, as for a network or HTTP error.
        if (!respuesta->isFinished())
            respuesta->abort();
        else if (respuesta->error() == QNetworkReply::NoError)
            cuerpo = respuesta->readAll();
        respuesta->deleteLater();
        return cuerpo;
    }
};

ClienteWebQt::ClienteWebQt(int espera_ms) : d_(new Datos)
{
    d_->espera_ms = espera_ms;
    d_->red.setCookieJar(new QNetworkCookieJar(&d_->red));
    // Redirects are followed, except from https to http.
    d_->red.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ClienteWebQt::~ClienteWebQt()
{
    delete d_;
}

std::optional<QByteArray> ClienteWebQt::obtener(const QUrl& direccion)
{
    return d_->esperar(d_->red.get(QNetworkRequest(direccion)));
}

std::optional<QByteArray> ClienteWebQt::enviar(const QUrl& direccion, const QList<QPair<QString, QString>>& campos)
{
    // An empty value still sends its name: p_rif empty and p_cedula "12" give
    // "p_rif=&p_cedula=12".
    QByteArray cuerpo;
    for (const auto& [nombre, valor] : campos) {
        if (!cuerpo.isEmpty())
            cuerpo += '&';
        cuerpo += QUrl::toPercentEncoding(nombre) + '=' + QUrl::toPercentEncoding(valor);
    }
    QNetworkRequest pedido(direccion);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return d_->esperar(d_->red.post(pedido, cuerpo));
}
