/*
 * Fetches an address synchronously by running a local event loop until the reply finishes or the
 * timer aborts it, then writes the body to disk. Other events of the thread still run meanwhile,
 * so the caller can be re-entered.
 */
#include "common/descarga.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

bool descargar_url(const QString& direccion, const QString& archivo, int espera_ms)
{
    const QUrl url(direccion);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    QNetworkAccessManager red;
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* respuesta = red.get(pedido);
    QEventLoop espera;
    QTimer reloj;
    reloj.setSingleShot(true);
    // Aborting also emits finished(), so a timeout leaves the loop by the same path, with an error
    // set.
    QObject::connect(&reloj, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    reloj.start(espera_ms);
    espera.exec();
    const bool ok = respuesta->error() == QNetworkReply::NoError;
    const QByteArray cuerpo = ok ? respuesta->readAll() : QByteArray();
    respuesta->deleteLater();
    if (!ok)
        return false;
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(cuerpo);
    // QSaveFile replaces the target only here, and a failed write makes commit() return false.
    return f.commit();
}
