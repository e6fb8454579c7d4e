/*
 * Gives tests their data, their input and their readings. Small functions write files and sample
 * rows, send key and mouse events straight to widgets, set a user's rights, and turn output (CSV,
 * PDF pages, combo entries, clipped captions) into strings to compare. Functions that prepare
 * database rows or run LibreOffice report a failure in their Resultado, while others record it
 * through gtest. The database helpers work on the connection they are handed, except the audit
 * count, which uses the session-wide one. In the clipped-text check, the window walk hands each
 * sheet it finds to a separate cell-measuring pass, and both append to one list.
 */
#include "herramientas.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "hoja/exportar.h"
#include "hoja/hoja_modelo.h"

QString archivo_de_prueba(const QString& carpeta, const QByteArray& contenido)
{
    // Shared by the whole process, so two calls never give the same name even in different
    // folders: archivo1.txt, then archivo2.txt. A file left by an earlier run is truncated.
    static int archivos = 0;
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("archivo%1.txt").arg(++archivos));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(contenido);
    return ruta;
}

Resultado<void> insertar_trabajadores_muestra(Conexion& c)
{
    // The department goes in first because workers 25 and 27 refer to it. The first insert that
    // fails ends the function, and its failure is the answer.
    if (auto r = ejecutar_sql(c, "insert into dpto (dpt_id, dpt_des) values (4,'Ventas')"); !r)
        return r;
    const char* trabajador =
        "insert into trabajador (id_trabajador, venezolano, cedula, nombre, apellido, "
        "fecha_ing, dpto, sueldo, vendedor, instalador, cobrador, zurdo) "
        "values (?,?,?,?,?,?,?,?,0,0,0,0)";
    if (auto r = ejecutar_sql(c, trabajador, {25, "V", "12345678", "Ana", "Pérez", QDate(2015, 6, 1), 4, 1500.5}); !r)
        return r;
    // The empty QVariants stand, in order, for the hire date, the department and the salary this
    // worker lacks.
    if (auto r =
            ejecutar_sql(c, trabajador, {26, "E", "8123", "Luis", "Pérez Gómez", QVariant(), QVariant(), QVariant()});
        !r)
        return r;
    return ejecutar_sql(c, trabajador, {27, "V", "999", "Rosa", "Mora", QDate(2020, 1, 6), 4, 900});
}

qint64 auditorias(const QString& accion)
{
    return valor_unico(conexion(), QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"), {accion})
        .toLongLong();
}

Resultado<QStringList> filas_libreoffice(const Hoja& hoja, const QString& carpeta)
{
    const QString libro = QDir(carpeta).filePath(QStringLiteral("Libro.xlsx"));
    if (const auto escrito = escribir_xlsx(hoja, libro, QStringLiteral("Libro")); !escrito)
        return escrito.error();
    // A profile that recomputes every formula of a workbook it loads.
    const QString perfil = QDir(carpeta).filePath(QStringLiteral("perfil"));
    // QFile creates the file but not its folders, so opening the registry file would fail without
    // this.
    QDir().mkpath(perfil + QStringLiteral("/user"));
    QFile registro(perfil + QStringLiteral("/user/registrymodifications.xcu"));
    if (!registro.open(QIODevice::WriteOnly))
        return Fallo::regla(QStringLiteral("sin perfil de LibreOffice: ") + registro.errorString());
    registro.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    // Closing flushes the buffered text to disk; soffice, started next, must find the settings
    // complete.
    registro.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
            {QStringLiteral("-env:UserInstallation=file://") + perfil, QStringLiteral("--headless"),
             QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"),
             QStringLiteral("--outdir"), carpeta, libro});
    // Waits up to three minutes. A program that could not start, a timeout and a non-zero exit
    // code all end here.
    if (!p.waitForFinished(180000) || p.exitCode() != 0)
        return Fallo::regla(QStringLiteral("LibreOffice falló: ") + p.errorString() + QLatin1Char(' ') +
                            QString::fromUtf8(p.readAllStandardError()));
    // soffice names its output after the workbook, so Libro.xlsx becomes Libro.csv in the output
    // folder. Opening it is the check that the conversion really produced something.
    QFile csv(QDir(carpeta).filePath(QStringLiteral("Libro.csv")));
    if (!csv.open(QIODevice::ReadOnly))
        return Fallo::regla(QStringLiteral("LibreOffice no escribió el CSV"));
    return QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
}

QByteArray contenido_archivo(const QString& ruta)
{
    QFile f(ruta);
    // An empty file gives empty bytes, which a test can tell from the marker text. The marker also
    // comes back for a file that exists but cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

std::optional<QStringList> paginas_pdf(const QString& ruta)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    // pdftotext ends every page with a form feed, so two pages "A\fB\f" split into "A", "B" and an
    // empty tail. Only that one tail is dropped below; a blank last page before it still counts.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

void teclear(QWidget* w, const QString& texto)
{
    for (const QChar ch : texto) {
        // Qt's codes for basic letters and digits equal the uppercase character, so both "a" and
        // "A" send Key_A. The case travels in the event's text, with no Shift modifier.
        const int tecla = ch == QLatin1Char(' ') ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
        QKeyEvent baja(QEvent::KeyPress, tecla, Qt::NoModifier, QString(ch));
        // sendEvent delivers at once and returns after the widget has handled the event, so the
        // event can live on the stack and the release always follows the press.
        QCoreApplication::sendEvent(w, &baja);
        QKeyEvent sube(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &sube);
    }
}

void pulsar_tecla(QWidget* w, int tecla, Qt::KeyboardModifiers modificadores)
{
    // The event carries no text, so this suits keys acted on by code, such as Enter, arrows or
    // shortcuts; typing characters is the job of teclear.
    QKeyEvent baja(QEvent::KeyPress, tecla, modificadores);
    QCoreApplication::sendEvent(w, &baja);
    QKeyEvent sube(QEvent::KeyRelease, tecla, modificadores);
    QCoreApplication::sendEvent(w, &sube);
}

void clic_en(QWidget* w, const QPoint& punto)
{
    // The point is in the widget's own coordinates. The events go directly to that widget, even if
    // a child lies under the point.
    const QPointF global = w->mapToGlobal(QPointF(punto));
    QMouseEvent baja(QEvent::MouseButtonPress, QPointF(punto), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &baja);
    // The held buttons are none here because Qt leaves the button being released out of that
    // state, unlike on the press above.
    QMouseEvent sube(QEvent::MouseButtonRelease, QPointF(punto), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &sube);
}

namespace {

// The text cells of a sheet on screen that their width (with the empty
// neighbours a text runs over, or their merged cells) does not hold.
void celdas_cortadas(const Hoja& h, QStringList& r)
{
    for (int fila = 1; fila <= h.filas(); ++fila) {
        if (!h.fila_visible(fila))
            continue;
        for (int col = 1; col <= h.columnas(); ++col) {
            const Celda& c = h.ver(col, fila);
            const QMetaType::Type tipo = static_cast<QMetaType::Type>(c.valor.typeId());
            // Wrapped cells and cells holding a number are passed over; only unwrapped text and
            // edit cells are measured against their width.
            if (!h.columna_visible(col) || c.ajustar || (c.tipo != TipoCelda::Texto && c.tipo != TipoCelda::Edicion) ||
                tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong)
                continue;
            const QString texto = h.texto(col, fila);
            if (texto.isEmpty())
                continue;
            int desde = col, hasta = col;
            // A merged range is measured once, at its top-left cell, and the cells it covers are
            // skipped. Starting at column 2 with 3 columns, it ends at 2 + 3 - 1 = 4.
            if (const UnionCeldas* u = h.union_en(col, fila)) {
                if (u->col != col || u->fila != fila)
                    continue;
                hasta = col + u->columnas - 1;
            } else if (const TramoTexto t = h.tramo(col, fila); t.ancla == col) {
                desde = t.desde;
                hasta = t.hasta;
            }
            double disponible = 0;
            // Hidden columns inside the span add nothing to the room.
            for (int k = desde; k <= hasta; ++k)
                disponible += h.columna_visible(k) ? h.ancho_columna(k) : 0.0;
            // The text needs 4 units of slack, with half a unit forgiven for rounding: text 96
            // wide fits in 99.5 but is reported in 99.
            if (Hoja::ancho_texto(texto, h.fuente_celda(col, fila)) + 4 > disponible + 0.5)
                r << QStringLiteral("hoja %1,%2: %3").arg(col).arg(fila).arg(texto);
        }
    }
}

}  // namespace

QStringList textos_cortados(QWidget* ventana)
{
    QStringList r;
    const auto nombre = [](const QWidget* w, const QString& texto) {
        return w->objectName() + QStringLiteral(": ") + texto;
    };
    QList<const Hoja*> hojas;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so a child on a hidden page is left out
        // even though it exists.
        if (!w->isVisibleTo(ventana) || w->width() <= 0)
            continue;
        if (auto* vista = qobject_cast<QAbstractItemView*>(w)) {
            // A sheet's frozen panes share its model: each sheet once.
            if (auto* modelo = qobject_cast<ModeloHoja*>(vista->model());
                modelo && modelo->hoja() && !hojas.contains(modelo->hoja())) {
                hojas << modelo->hoja();
                celdas_cortadas(*modelo->hoja(), r);
            }
        }
        // A separate chain, not an else of the view test: QHeaderView is itself an item view and
        // must still reach its own branch below.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty() && !l->wordWrap() && l->pixmap().isNull() &&
                l->width() < l->minimumSizeHint().width())
                r << nombre(l, l->text());
        } else if (auto* boton = qobject_cast<QPushButton*>(w)) {
            // A push button's own least width is no cut: its caption is.
            QString texto = boton->text();
            // The ampersand marks the shortcut letter and takes no room on screen, so it is not
            // measured. The report keeps the caption as written.
            texto.remove(QLatin1Char('&'));
            if (!texto.isEmpty() && boton->width() < boton->fontMetrics().horizontalAdvance(texto) + 4)
                r << nombre(boton, boton->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // Check boxes, radio buttons and tool buttons land here. Push buttons derive from the
            // same class, so their branch has to come first.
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
                // A stretched last section takes whatever width remains and is not reported. The
                // visual index is used because sections can be moved away from their logical
                // order.
                const bool ultima = cabecera->stretchLastSection() && cabecera->visualIndex(i) == cabecera->count() - 1;
                // The heading is reported under the name of the header's parent, the list it
                // belongs to.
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

QStringList entradas_combo(const QComboBox* combo)
{
    QStringList r;
    for (int i = 0; i < combo->count(); ++i)
        r << combo->itemText(i);
    return r;
}

int contar_filas(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores)
{
    // A value that cannot be read as a number, or a missing one, becomes 0.
    return valor_unico(c, sql, valores).toInt();
}

void fijar_derechos(Conexion& c, const QString& menu, Derechos d)
{
    // A user already in the session is kept, so the rights go to whoever is logged on. The seeded
    // user set here stays in the session for later calls.
    if (sesion().usuario_tipo_codigo.isEmpty())
        sesion().usuario_tipo_codigo = usuario_de_prueba;
    QString tipo, codigo;
    ASSERT_TRUE(partir_usuario(sesion().usuario_tipo_codigo, &tipo, &codigo));
    // True is stored as -1 and false as 0. The default rights therefore write 0,-1,-1,-1 and
    // solo_lectura writes -1,0,0,0, in the order lectura, incluir, modificar, eliminar.
    const auto bandera = [](bool si) {
        return si ? -1 : 0;
    };
    // Deleting first leaves a single row for this menu and user however often the rights change
    // during a test.
    ASSERT_TRUE(ejecutar_sql(c, QStringLiteral("delete from permisologia where men_id=? and tipo=? and codigo=?"),
                             {menu, tipo, codigo}));
    ASSERT_TRUE(ejecutar_sql(
        c,
        QStringLiteral("insert into permisologia (men_id, tipo, codigo, lectura, incluir, "
                       "modificar, eliminar) values (?,?,?,?,?,?,?)"),
        {menu, tipo, codigo, bandera(d.lectura), bandera(d.incluir), bandera(d.modificar), bandera(d.eliminar)}));
}
