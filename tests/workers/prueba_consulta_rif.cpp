// The tax-id lookup: the id searched, the answer read as a browser shows
// it, the site checked, and the whole lookup against a replaced web client
// and against a small local HTTP server (cookies carried along).
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "workers/consulta_rif.h"

namespace {

const QString respuesta_rosa = QStringLiteral(
    "<html><body><table><tr><td>9876543</td></tr><tr><td><b>V098765432&nbsp;Rosa N&uacute;&#241;ez &amp; "
    "Hijos</b></td></tr></table></body></html>");

// A web client that answers from a script and records what it was asked.
class WebGuion : public ClienteWeb {
public:
    std::optional<QByteArray> obtener(const QUrl& direccion) override
    {
        pedidos << direccion.toString();
        if (direccion.path().endsWith(QStringLiteral(".jpg")))
            return QByteArray("JPG");
        return QByteArray("<form></form>");
    }
    std::optional<QByteArray> enviar(const QUrl& direccion, const QList<QPair<QString, QString>>& campos) override
    {
        pedidos << QStringLiteral("POST ") + direccion.toString();
        formulario = campos;
        return respuesta;
    }
    QStringList pedidos;
    QList<QPair<QString, QString>> formulario;
    std::optional<QByteArray> respuesta = respuesta_rosa.toUtf8();
};

// A local HTTP server standing for the tax authority's site: sets a
// session cookie with the search page and answers the search only when the
// cookie comes back.
class SitioRifPrueba : public QTcpServer {
public:
    SitioRifPrueba()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { leer(s); });
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QString sitio() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    QByteArray cuerpo_busqueda;
    QStringList rutas;

private:
    void leer(QTcpSocket* s)
    {
        QByteArray& b = recibido_[s];
        b += s->readAll();
        const qsizetype fin = b.indexOf("\r\n\r\n");
        if (fin < 0)
            return;
        const QByteArray cabeza = b.left(fin);
        qsizetype largo = 0;
        for (const QByteArray& l : cabeza.split('\n'))
            if (l.toLower().startsWith("content-length:"))
                largo = l.mid(15).trimmed().toLongLong();
        if (b.size() < fin + 4 + largo)
            return;
        const QByteArray cuerpo = b.mid(fin + 4, largo);
        const QList<QByteArray> primera = cabeza.left(cabeza.indexOf('\r')).split(' ');
        const QString ruta = QString::fromLatin1(primera.value(1));
        rutas << QString::fromLatin1(primera.value(0)) + QLatin1Char(' ') + ruta;
        const bool con_sesion = cabeza.contains("JSESSIONID=abc");
        QByteArray extra;
        QByteArray respuesta;
        if (ruta == QStringLiteral("/BuscaRif/BuscaRif.jsp") && primera.value(0) == "GET") {
            extra = "Set-Cookie: JSESSIONID=abc; Path=/\r\n";
            respuesta = "<form name=consulta><input name=p_rif><input name=p_cedula></form>";
        } else if (ruta == QStringLiteral("/BuscaRif/Captcha.jpg") && con_sesion) {
            respuesta = "JPGDATA";
        } else if (con_sesion) {
            cuerpo_busqueda = cuerpo;
            respuesta = respuesta_rosa.toUtf8();
        }
        const QByteArray estado = respuesta.isEmpty() ? "403 No" : "200 OK";
        s->write("HTTP/1.1 " + estado + "\r\nContent-Length: " + QByteArray::number(respuesta.size()) + "\r\n" + extra +
                 "Connection: close\r\n\r\n" + respuesta);
        s->disconnectFromHost();
        recibido_.remove(s);
    }
    QHash<QTcpSocket*, QByteArray> recibido_;
};

}  // namespace

TEST(ConsultaRif, CedulaBuscada)
{
    const struct {
        const char* cedula;
        const char* buscada;
    } casos[] = {
        {"9.876.543", "9876543"},
        {"V-9.876.543", "V9876543"},
        {"00.123-45", ".12345"},  // from the third character, dots kept
        {"0-12.345", "12.345"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(cedula_buscada(QString::fromUtf8(caso.cedula)), QString::fromUtf8(caso.buscada)) << caso.cedula;
}

TEST(ConsultaRif, RespuestaComoLaMuestraElNavegador)
{
    // The same answer with its spaces and ampersand written three ways.
    const QString formas[] = {
        respuesta_rosa,
        QString(respuesta_rosa).replace("&nbsp;", "&#160;").replace("&amp;", "&#38;"),
        QString(respuesta_rosa).replace("&nbsp;", QString(QChar(0x00A0))).replace("&amp;", "&"),
    };
    for (const QString& forma : formas) {
        const RespuestaRif r = leer_respuesta_rif(normalizar_respuesta_rif(forma), "9876543");
        ASSERT_EQ(r.estado, RespuestaRif::Estado::Encontrado) << forma.toStdString();
        EXPECT_EQ(r.rif, "V098765432");
        EXPECT_EQ(r.nombre, "ROSA NÚÑEZ & HIJOS");
    }

    const RespuestaRif apostrofe =
        leer_respuesta_rif(normalizar_respuesta_rif("<b>V012345678&nbsp;D'Angelo</b>"), "12345678");
    EXPECT_EQ(apostrofe.nombre, "D´ANGELO");

    const RespuestaRif no_existe = leer_respuesta_rif(
        normalizar_respuesta_rif("<p>5555</p><b>     &nbsp;No existe el contribuyente solicitado</b>"), "5555");
    EXPECT_EQ(no_existe.estado, RespuestaRif::Estado::NoExiste);
    EXPECT_EQ(no_existe.mensaje(), "NO EXISTE EL CONTRIBUYENTE SOLICITADO");
    EXPECT_TRUE(no_existe.rif.isEmpty());

    // No searched id, no ";" after it, or no "</b>": nothing read.
    for (const char* pagina : {"<b>V012345678&nbsp;ROSA</b>", "9876543 sin punto y coma", "x;9876543;ROSA"}) {
        const RespuestaRif r = leer_respuesta_rif(normalizar_respuesta_rif(pagina), "9876543");
        EXPECT_EQ(r.estado, RespuestaRif::Estado::Fallo) << pagina;
        EXPECT_EQ(r.mensaje(), "NO SE REALIZO LA OPERACIÓN");
    }
}

TEST(ConsultaRif, SoloSitiosWebSinAgregados)
{
    EXPECT_EQ(sitio_consulta_rif("http://contribuyente.seniat.gob.ve").toString(),
              "http://contribuyente.seniat.gob.ve");
    EXPECT_EQ(sitio_consulta_rif("HTTPS://ejemplo.ve:8443/").toString(), "https://ejemplo.ve:8443");
    for (const char* malo : {"file:///etc/passwd", "ftp://ejemplo.ve", "http://usuario:clave@ejemplo.ve",
                             "http://ejemplo.ve/otra", "http://ejemplo.ve?x=1", "javascript:alert(1)", ""})
        EXPECT_FALSE(sitio_consulta_rif(malo).isValid()) << malo;
}

TEST(ConsultaRif, ConsultaConClienteReemplazado)
{
    WebGuion web;
    QByteArray imagen;
    const RespuestaRif r = consultar_rif("9.876.543", "http://sitio.prueba", web, [&](const QByteArray& jpg) {
        imagen = jpg;
        return QStringLiteral(" ab12");
    });
    ASSERT_EQ(r.estado, RespuestaRif::Estado::Encontrado);
    EXPECT_EQ(r.rif, "V098765432");
    EXPECT_EQ(imagen, "JPG");
    EXPECT_EQ(web.pedidos,
              (QStringList{"http://sitio.prueba/BuscaRif/BuscaRif.jsp", "http://sitio.prueba/BuscaRif/Captcha.jpg",
                           "POST http://sitio.prueba/BuscaRif/BuscaRif.jsp"}));
    EXPECT_EQ(web.formulario.value(0), (QPair<QString, QString>{"p_rif", ""}));
    EXPECT_EQ(web.formulario.value(1), (QPair<QString, QString>{"p_cedula", "9876543"}));
    EXPECT_EQ(web.formulario.value(2), (QPair<QString, QString>{"codigo", " ab12"}));

    // A blank code sends nothing; a card that is not a plain id or a bad
    // site asks nothing of the web.
    WebGuion sin_codigo;
    EXPECT_EQ(consultar_rif("123", "http://sitio.prueba", sin_codigo, [](const QByteArray&) { return QString("  "); })
                  .mensaje(),
              "Debe especificar el código de validación");
    EXPECT_EQ(sin_codigo.pedidos.size(), 2);
    for (const auto& [cedula, sitio] :
         {std::pair{"12&p_rif=1", "http://sitio.prueba"}, std::pair{"123", "file:///tmp"}}) {
        WebGuion nada;
        EXPECT_EQ(consultar_rif(cedula, sitio, nada, [](const QByteArray&) { return QString("x"); }).estado,
                  RespuestaRif::Estado::Fallo);
        EXPECT_TRUE(nada.pedidos.isEmpty());
    }
}

TEST(ConsultaRif, ConsultaContraServidorLocal)
{
    SitioRifPrueba sitio;
    ASSERT_TRUE(sitio.isListening());
    ClienteWebQt web(10000);
    QByteArray imagen;
    const RespuestaRif r = consultar_rif("9.876.543", sitio.sitio(), web, [&](const QByteArray& jpg) {
        imagen = jpg;
        return QStringLiteral("a b&c");
    });
    ASSERT_EQ(r.estado, RespuestaRif::Estado::Encontrado) << sitio.rutas.join(", ").toStdString();
    EXPECT_EQ(r.rif, "V098765432");
    EXPECT_EQ(r.nombre, "ROSA NÚÑEZ & HIJOS");
    EXPECT_EQ(imagen, "JPGDATA");
    EXPECT_EQ(sitio.cuerpo_busqueda, "p_rif=&p_cedula=9876543&codigo=a%20b%26c&busca=Buscar");
}
