#include "common/importacion.h"

#include <QFile>
#include <QStringDecoder>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/registro.h"

namespace {

// Windows-1252 at 0x80 to 0x9F; the rest of its bytes are Latin-1.
constexpr char16_t cp1252_alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString desde_cp1252(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        s.append(u >= 0x80 && u <= 0x9F ? QChar(cp1252_alto[u - 0x80]) : QChar(u));
    }
    return s;
}

// How many refused lines the warning names before it only counts them.
constexpr std::size_t lineas_nombradas = 10;

}  // namespace

QString decodificar_texto(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return desde_cp1252(bytes);
}

QStringList separar_lineas(const QString& texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = texto.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        lineas << texto.mid(inicio, i - inicio);
        if (ch == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas << texto.mid(inicio);
    return lineas;
}

Resultado<std::vector<LineaImportacion>> leer_archivo_importacion(const QString& ruta, bool con_titulo)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return Fallo::regla(QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, archivo.errorString()));
    const QStringList textos = separar_lineas(decodificar_texto(archivo.readAll()));
    std::vector<LineaImportacion> lineas;
    for (qsizetype i = con_titulo ? 1 : 0; i < textos.size(); ++i) {
        LineaImportacion l;
        l.numero = static_cast<int>(i + 1);
        l.texto = textos.at(i);
        l.campos = l.texto.split(QLatin1Char(';'));
        lineas.push_back(std::move(l));
    }
    return lineas;
}

Resultado<qint64> codigo_importado(const QString& pieza)
{
    bool ok = false;
    const qint64 n = pieza.trimmed().toLongLong(&ok);
    if (!ok)
        return Fallo::regla(QStringLiteral("El código «%1» no es un número").arg(pieza));
    return n;
}

ResultadoImportacion cargar_archivo_importacion(const Importacion& importacion, const QString& ruta, bool con_titulo,
                                                bool borrar)
{
    ResultadoImportacion r;
    const auto lineas = leer_archivo_importacion(ruta, con_titulo);
    if (!lineas) {
        r.estado = lineas.error();
        return r;
    }

    // A line of the wrong form refuses the file before anything is written,
    // every such line named.
    for (const LineaImportacion& l : *lineas) {
        if (l.texto.isEmpty())
            r.rechazadas.push_back({l.numero, l.texto, QStringLiteral("La línea está vacía")});
        else if (l.campos.size() < importacion.campos_minimos)
            r.rechazadas.push_back({l.numero, l.texto, QStringLiteral("La línea no tiene los campos separados por \";\"")});
        else if (importacion.motivo_rechazo) {
            const QString motivo = importacion.motivo_rechazo(l);
            if (!motivo.isEmpty())
                r.rechazadas.push_back({l.numero, l.texto, motivo});
        }
    }
    if (!r.rechazadas.empty())
        return r;
    if (importacion.confirmar && !importacion.confirmar(*lineas)) {
        r.cancelada = true;
        return r;
    }
    if (borrar && !importacion.borrar && !es_identificador(importacion.tabla)) {
        r.estado = Fallo::base_datos(QStringLiteral("Nombre de tabla no válido: ") + importacion.tabla);
        return r;
    }

    Conexion& c = conexion();
    Transaccion t(c);
    if (!t.iniciada()) {
        r.estado = t.fallo();
        return r;
    }
    if (borrar) {
        const auto borradas = importacion.borrar
                                  ? importacion.borrar(c)
                                  : ejecutar_sql(c, QStringLiteral("delete from ") + importacion.tabla.toLower());
        if (!borradas) {
            r.estado = borradas;
            return r;
        }
    }
    for (const LineaImportacion& l : *lineas) {
        if (importacion.motivo_omision) {
            const QString motivo = importacion.motivo_omision(l);
            if (!motivo.isEmpty()) {
                r.omitidas.push_back({l.numero, l.texto, motivo});
                continue;
            }
        }
        if (const auto guardada = importacion.guardar_linea(c, l); !guardada) {
            r.rechazadas.push_back({l.numero, l.texto, guardada.error().mensaje()});
            return r;
        }
    }
    const int guardadas = static_cast<int>(lineas->size() - r.omitidas.size());
    if (importacion.al_terminar) {
        if (const auto hecho = importacion.al_terminar(c, ruta, guardadas); !hecho) {
            r.estado = hecho;
            return r;
        }
    }
    if (const auto confirmada = t.confirmar(); !confirmada) {
        r.estado = confirmada;
        return r;
    }
    r.estado = {};
    r.guardadas = guardadas;
    qCInfo(registro_datos).noquote() << "importadas" << r.guardadas << "líneas de" << ruta << "en" << importacion.tabla;
    return r;
}

QString describir_fallo_importacion(const ResultadoImportacion& r)
{
    QString s = QStringLiteral("No se importó ninguna línea del archivo.");
    for (std::size_t i = 0; i < r.rechazadas.size() && i < lineas_nombradas; ++i) {
        const LineaRechazada& l = r.rechazadas[i];
        s += QStringLiteral("\nLínea %1 «%2»: %3").arg(l.numero).arg(l.texto, l.motivo);
    }
    if (r.rechazadas.size() > lineas_nombradas)
        s += QStringLiteral("\n... y %1 líneas más con errores").arg(static_cast<qulonglong>(r.rechazadas.size() - lineas_nombradas));
    // The lines to blame say why; otherwise the failure's own message.
    if (r.rechazadas.empty() && !r.estado)
        s += QLatin1Char('\n') + r.estado.error().mensaje();
    return s;
}

QString describir_omisiones_importacion(const ResultadoImportacion& r)
{
    QString s = QStringLiteral("Registros importados: %1\nLíneas no importadas: %2")
                    .arg(r.guardadas)
                    .arg(static_cast<qulonglong>(r.omitidas.size()));
    for (std::size_t i = 0; i < r.omitidas.size() && i < lineas_nombradas; ++i) {
        const LineaRechazada& l = r.omitidas[i];
        s += QStringLiteral("\nLínea %1 «%2»: %3").arg(l.numero).arg(l.texto, l.motivo);
    }
    if (r.omitidas.size() > lineas_nombradas)
        s += QStringLiteral("\n... y %1 líneas más").arg(static_cast<qulonglong>(r.omitidas.size() - lineas_nombradas));
    return s;
}
