/*
 * Turns the windows' description|patterns filters into Qt's form and asks for a path, through the
 * installed dialog or else Qt's own. The installed dialog and the last folder sit in
 * function-local statics, built on first use and shared by all callers. An installed dialog gets
 * the filter unconverted and leaves the remembered folder alone.
 */
#include "common/ui/dialogo_archivo.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

DialogoArchivo& instalado()
{
    static DialogoArchivo d;
    return d;
}

QString& ultima_carpeta()
{
    static QString c;
    return c;
}

QString patrones(const QString& lista)
{
    return lista.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

}  // namespace

void instalar_dialogo_archivo(DialogoArchivo dialogo)
{
    instalado() = std::move(dialogo);
}

QString filtro_qt(const QString& filtro)
{
    const QStringList piezas = filtro.split(QLatin1Char('|'));
    if (piezas.size() == 1)
        return piezas[0].contains(QLatin1Char('*')) ? QLatin1Char('(') + patrones(piezas[0]) + QLatin1Char(')')
                                                    : piezas[0];
    QStringList r;
    // Pieces are taken two by two; a last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < piezas.size(); i += 2) {
        QString descripcion = piezas[i];
        // Only a bracketed group at the very end goes: "Fotos (A) (*.bmp)|*.bmp;*.JPG" gives
        // "Fotos (A) (*.bmp *.JPG)".
        descripcion.remove(QRegularExpression(QStringLiteral("\\([^()]*\\)\\s*$")));
        descripcion = descripcion.trimmed();
        const QString p = QLatin1Char('(') + patrones(piezas[i + 1]) + QLatin1Char(')');
        r << (descripcion.isEmpty() ? p : descripcion + QLatin1Char(' ') + p);
    }
    return r.join(QStringLiteral(";;"));
}

QString elegir_archivo(const QString& filtro, QWidget* padre)
{
    if (instalado())
        return instalado()(filtro, padre);
    const QString ruta =
        QFileDialog::getOpenFileName(padre, QStringLiteral("Abrir"), ultima_carpeta(), filtro_qt(filtro));
    // Cancelling keeps the folder of the last real choice.
    if (!ruta.isEmpty())
        ultima_carpeta() = QFileInfo(ruta).absolutePath();
    return ruta;
}

QString filtro_importacion()
{
    return QStringLiteral("Archivos de texto|*.txt;*.csv|Todos los archivos|*");
}
