#include "herramientas.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include "bd/conexion.h"
#include "bd/consulta.h"

QString archivo_de_prueba(const QString& carpeta, const QByteArray& contenido)
{
    static int archivos = 0;
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("archivo%1.txt").arg(++archivos));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(contenido);
    return ruta;
}

qint64 auditorias(const QString& accion)
{
    return valor_unico(conexion(), QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"), {accion})
        .toLongLong();
}

std::optional<QStringList> paginas_pdf(const QString& ruta)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

void teclear(QWidget* w, const QString& texto)
{
    for (const QChar ch : texto) {
        const int tecla = ch == QLatin1Char(' ') ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
        QKeyEvent baja(QEvent::KeyPress, tecla, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &baja);
        QKeyEvent sube(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &sube);
    }
}

void pulsar_tecla(QWidget* w, int tecla, Qt::KeyboardModifiers modificadores)
{
    QKeyEvent baja(QEvent::KeyPress, tecla, modificadores);
    QCoreApplication::sendEvent(w, &baja);
    QKeyEvent sube(QEvent::KeyRelease, tecla, modificadores);
    QCoreApplication::sendEvent(w, &sube);
}

void clic_en(QWidget* w, const QPoint& punto)
{
    const QPointF global = w->mapToGlobal(QPointF(punto));
    QMouseEvent baja(QEvent::MouseButtonPress, QPointF(punto), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &baja);
    QMouseEvent sube(QEvent::MouseButtonRelease, QPointF(punto), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &sube);
}

QStringList textos_cortados(QWidget* ventana)
{
    QStringList r;
    const auto nombre = [](const QWidget* w, const QString& texto) {
        return w->objectName() + QStringLiteral(": ") + texto;
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || w->width() <= 0)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty() && !l->wordWrap() && l->pixmap().isNull() &&
                l->width() < l->minimumSizeHint().width())
                r << nombre(l, l->text());
        } else if (auto* boton = qobject_cast<QPushButton*>(w)) {
            // A push button's own least width is no cut: its caption is.
            QString texto = boton->text();
            texto.remove(QLatin1Char('&'));
            if (!texto.isEmpty() && boton->width() < boton->fontMetrics().horizontalAdvance(texto) + 4)
                r << nombre(boton, boton->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty() && b->width() < b->sizeHint().width())
                r << nombre(b, b->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const int titulo = g->fontMetrics().horizontalAdvance(g->title());
            if (!g->title().isEmpty() && g->width() < titulo)
                r << nombre(g, g->title());
        } else if (auto* cabecera = qobject_cast<QHeaderView*>(w)) {
            if (cabecera->orientation() != Qt::Horizontal || !cabecera->model())
                continue;
            const int margen = cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera) * 2;
            for (int i = 0; i < cabecera->count(); ++i) {
                if (cabecera->isSectionHidden(i) || cabecera->sectionSize(i) == 0)
                    continue;
                const QString texto = cabecera->model()->headerData(i, Qt::Horizontal).toString();
                const bool ultima = cabecera->stretchLastSection() && cabecera->visualIndex(i) == cabecera->count() - 1;
                if (!texto.isEmpty() && !ultima &&
                    cabecera->sectionSize(i) < cabecera->fontMetrics().horizontalAdvance(texto) + margen)
                    r << nombre(cabecera->parentWidget(), texto);
            }
        }
    }
    return r;
}

void capturar_ventana(QWidget* ventana, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("TAZVEL_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    EXPECT_TRUE(ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
}
