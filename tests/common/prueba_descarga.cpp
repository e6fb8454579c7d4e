// Downloading a web address to a file, against a small HTTP server of the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "common/descarga.h"

namespace {
// Answers every request with the status and body it was given.
class ServidorHttp : public QTcpServer {
public:
    ServidorHttp(int estado, QByteArray cuerpo) : estado_(estado), cuerpo_(std::move(cuerpo))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // The request is drained and ignored, so method and path have no effect on the
                // answer.
                s->readAll();
                // Content-Length is taken from the body, so the client can tell where it ends.
                QByteArray r = "HTTP/1.1 " + QByteArray::number(estado_) +
                               " X\r\nContent-Length: " + QByteArray::number(cuerpo_.size()) +
                               "\r\nConnection: close\r\n\r\n" + cuerpo_;
                s->write(r);
                // Qt sends the pending bytes before it closes the socket, so the answer is not cut
                // short.
                s->disconnectFromHost();
            });
        });
        // Port 0 lets the system pick a free one; url() then reads it back, which works only once
        // listening has begun.
        listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/captcha.jpg").arg(serverPort()); }

private:
    int estado_;
    QByteArray cuerpo_;
};
}  // namespace

TEST(Descarga, ExitoEscribeElArchivo)
{
    ServidorHttp s(200, "imagen");
    QTemporaryDir dir;
    const QString archivo = dir.filePath("c.jpg");
    // The server lives in this same thread, so it can answer only if descargar_url keeps events
    // running while it waits.
    ASSERT_TRUE(descargar_url(s.url(), archivo, 10000));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("imagen"));
}

TEST(Descarga, NoEncontradoOInvalidoEsFalso)
{
    // The 404 carries a body on purpose: it must not end up in the file.
    ServidorHttp s(404, "no");
    QTemporaryDir dir;
    EXPECT_FALSE(descargar_url(s.url(), dir.filePath("c.jpg"), 10000));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.jpg")));
    // A file address is refused as well, even where the file it names could be read.
    EXPECT_FALSE(descargar_url("file:///etc/passwd", dir.filePath("p"), 10000));
}
