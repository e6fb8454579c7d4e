/*
 * Loads a text file of ";"-separated lines into the database by the rules an Importacion carries.
 * cargar_archivo_importacion drives it: the bytes are decoded and cut into numbered lines, their
 * form is checked, and only when none is refused does one transaction open for the optional
 * deletion, the reference lookups and the saving. From there a refused line ends the import, while
 * a skipped one is noted and the loop goes on. ResultadoImportacion carries the outcome, which the
 * two describir functions put into words.
 */
#include "common/importacion.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "common/registro.h"

namespace {

// How many refused lines the warning names before it only counts them.
constexpr std::size_t lineas_nombradas = 10;

// The length of the well-formed UTF-8 sequence at `i` (not a surrogate, no
// longer than needed, at most U+10FFFF); 0 when the bytes there are none.
qsizetype secuencia_utf8(const QByteArray& b, qsizetype i)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers; the
    // cast keeps the range tests below right.
    const auto byte = [&b](qsizetype k) {
        return static_cast<unsigned char>(b.at(k));
    };
    const unsigned char c = byte(i);
    qsizetype largo = 0;
    unsigned char min = 0x80, max = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF)
        largo = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        largo = 3;
        // Only the second byte needs a narrower range: after 0xE0 or 0xF0 a low one would spell a
        // value that fits a shorter sequence, after 0xED a high one gives a surrogate, and after
        // 0xF4 a high one passes U+10FFFF.
        if (c == 0xE0)
            min = 0xA0;
        if (c == 0xED)
            max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        largo = 4;
        if (c == 0xF0)
            min = 0x90;
        if (c == 0xF4)
            max = 0x8F;
    } else
        return 0;
    // The length test must stand first: it stops the reads of byte(i + 1) when the sequence is cut
    // off by the end of the data.
    if (i + largo > b.size() || byte(i + 1) < min || byte(i + 1) > max)
        return 0;
    for (qsizetype k = i + 2; k < i + largo; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    return largo;
}

// The line number (from 1) of the byte at `posicion`, counting line ends as
// separar_lineas does.
int linea_del_byte(const QByteArray& b, qsizetype posicion)
{
    int linea = 1;
    for (qsizetype i = 0; i < posicion; ++i) {
        // The "\r" of a "\r\n" pair is passed over and its "\n" counts, so the pair makes one line
        // end.
        if (b.at(i) == '\n' || (b.at(i) == '\r' && (i + 1 >= b.size() || b.at(i + 1) != '\n')))
            ++linea;
    }
    return linea;
}

QString motivo_campos(int numero, qsizetype tiene, int esperados)
{
    return QStringLiteral("La línea %1 tiene %2 %3; se esperan %4")
        .arg(numero)
        .arg(tiene)
        .arg(tiene == 1 ? QStringLiteral("campo") : QStringLiteral("campos"))
        .arg(esperados);
}

// Why the line does not have the import's fields: fewer, or more that are
// not empty (unless those are ignored); empty when it has them.
QString motivo_cuenta_campos(const LineaImportacion& l, int esperados, bool de_mas_ignorados)
{
    qsizetype tiene = l.campos.size();
    if (de_mas_ignorados && tiene > esperados)
        return QString();
    // Empty fields are dropped from the end only, and no further than the expected count: with 2
    // expected, "a;b;;" shrinks from 4 to 2 and passes, while "a;b;;d" stays at 4 and is refused.
    while (tiene > esperados && l.campos.at(tiene - 1).isEmpty())
        --tiene;
    if (tiene == esperados)
        return QString();
    return motivo_campos(l.numero, tiene, esperados);
}

// Why a text field of the line cannot go into its column as it stands.
Resultado<void> verificar_textos_linea(Conexion& c, const Importacion& i, const LineaImportacion& l)
{
    std::vector<TextoColumna> textos;
    textos.reserve(i.textos.size());
    for (const Importacion::TextoImportado& t : i.textos)
        textos.push_back({t.columna, i.columnas.value(t.campo), l.campo(t.campo)});
    return verificar_textos(c, i.tabla, textos);
}

// Why an amount of the line cannot go into its column as it stands (a
// field that is no number is left to the import's own rule).
Resultado<void> verificar_montos_linea(Conexion& c, const Importacion& i, const LineaImportacion& l)
{
    // The first amount that fails ends the check, so a line reports one reason. An amount without
    // a table of its own is checked against the import's table.
    for (const Importacion::MontoImportado& m : i.montos)
        if (const std::optional<Decimal> n = numero_escrito(l.campo(m.campo)))
            if (auto v = verificar_montos(c, m.tabla_columna.isEmpty() ? i.tabla : m.tabla_columna,
                                          {{m.columna, i.columnas.value(m.campo), *n, m.decimales_vistos, m.copias}});
                !v)
                return v;
    return {};
}

// The statements that look for the rows the lines refer to, prepared once
// per import.
class Referencias {
public:
    Referencias(Conexion& c, const std::vector<ReferenciaImportada>& referencias) : referencias_(referencias)
    {
        for (const ReferenciaImportada& r : referencias) {
            QStringList condiciones;
            // Table and column names are joined into the SQL text, where a placeholder cannot
            // stand, so they must pass es_identificador; the values are bound with "?".
            bool valida = es_identificador(r.tabla) && !r.columnas.isEmpty();
            for (const QString& columna : r.columnas) {
                valida = valida && es_identificador(columna);
                condiciones << columna.toLower() + QStringLiteral("=?");
            }
            // A constructor has no result to return, so the bad table name is kept and motivo
            // reports it before it runs any statement.
            if (!valida)
                invalida_ = r.tabla;
            consultas_.push_back(
                std::make_unique<Consulta>(c, QStringLiteral("select 1 from %1 where %2")
                                                  .arg(r.tabla.toLower(), condiciones.join(QStringLiteral(" and ")))));
        }
    }

    // Why the line refers to a row that is not there (empty: it is not).
    Resultado<QString> motivo(const LineaImportacion& l)
    {
        if (!invalida_.isNull())
            return Fallo::base_datos(QStringLiteral("Nombre de tabla o columna no válido: ") + invalida_);
        for (std::size_t i = 0; i < referencias_.size(); ++i) {
            const ReferenciaImportada& r = referencias_[i];
            const QVariantList valores = r.valores(l);
            // No values means that this line makes no such reference, so there is nothing to look
            // up.
            if (valores.isEmpty())
                continue;
            // consultas_ holds one statement per entry of referencias_, in the same order, so one
            // index serves both.
            Consulta& q = *consultas_[i];
            if (!q.ejecutar(valores))
                return q.fallo();
            // One row found is proof enough; only a lookup without rows goes on to build the
            // reason.
            if (q.siguiente())
                continue;
            QStringList textos;
            for (const QVariant& v : valores)
                textos << v.toString();
            return QStringLiteral("La línea %1: %2 %3 no existe")
                .arg(l.numero)
                .arg(r.nombre, citar(textos.join(QLatin1Char(' '))));
        }
        return QString();
    }

private:
    // Held by reference, not copied: the vector given to the constructor must outlive this object.
    const std::vector<ReferenciaImportada>& referencias_;
    std::vector<std::unique_ptr<Consulta>> consultas_;
    QString invalida_;
};

}  // namespace

// Picks the encoding from the bytes. With no damaged byte the text is UTF-8, plain ASCII included.
// With damage and no valid multibyte sequence it is read as Windows-1252: "Peña" with ñ as the
// single byte 0xF1 goes this way. A mix of both is refused, since either reading would garble part
// of it.
Resultado<QString> decodificar_texto(const QByteArray& bytes)
{
    qsizetype danado = -1;
    bool multibyte = false;
    for (qsizetype i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes.at(i)) < 0x80) {
            ++i;
            continue;
        }
        const qsizetype largo = secuencia_utf8(bytes, i);
        if (largo > 0) {
            multibyte = true;
            i += largo;
        } else {
            // Only the first damaged byte is kept, for the line number in the message; the scan
            // goes on because a valid sequence further along decides between conversion and
            // refusal.
            if (danado < 0)
                danado = i;
            ++i;
        }
    }
    if (danado < 0)
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    if (!multibyte)
        return desde_windows_1252(bytes);
    return Fallo::regla(QStringLiteral("La línea %1 del archivo tiene un carácter dañado (no es texto UTF-8 válido)")
                            .arg(linea_del_byte(bytes, danado)));
}

// Cuts at "\n", "\r" or "\r\n". Empty lines in between are kept so that positions still match the
// file, but a line end at the very end adds no line: "a\r\n\r\nb\n" gives "a", "" and "b".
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
    const auto texto = decodificar_texto(archivo.readAll());
    if (!texto)
        return texto.error();
    const QStringList textos = separar_lineas(*texto);
    std::vector<LineaImportacion> lineas;
    for (qsizetype i = con_titulo ? 1 : 0; i < textos.size(); ++i) {
        LineaImportacion l;
        // The number is the line's place in the file, heading included, so with a heading the
        // first data line is 2.
        l.numero = static_cast<int>(i + 1);
        l.texto = textos.at(i);
        l.campos = l.texto.split(QLatin1Char(';'));
        lineas.push_back(std::move(l));
    }
    return lineas;
}

// Blanks around the number are allowed. Text that is empty, has other characters or does not fit
// 64 bits is refused, quoting the piece as it came.
Resultado<qint64> codigo_importado(const QString& pieza)
{
    bool ok = false;
    const qint64 n = pieza.trimmed().toLongLong(&ok);
    if (!ok)
        return Fallo::regla(QStringLiteral("El código %1 no es un número").arg(citar(pieza)));
    return n;
}

// Collects the first reason found for each line and goes on to the next, so the clerk sees all the
// bad lines at once. A failure that is not es_regla() concerns the check itself rather than the
// line, and ends the review as an error.
Resultado<std::vector<LineaRechazada>> revisar_lineas_importacion(Conexion& c, const Importacion& importacion,
                                                                  const std::vector<LineaImportacion>& lineas)
{
    std::vector<LineaRechazada> rechazadas;
    for (const LineaImportacion& l : lineas) {
        QString motivo;
        if (l.texto.isEmpty())
            motivo = QStringLiteral("La línea está vacía");
        else
            motivo = motivo_cuenta_campos(l, importacion.campos, importacion.campos_de_mas_ignorados);
        // The later checks pick fields by position, so they wait until the field count is known to
        // be right.
        if (motivo.isEmpty()) {
            if (const auto textos = verificar_textos_linea(c, importacion, l); !textos) {
                if (!textos.error().es_regla())
                    return textos.error();
                motivo = textos.error().mensaje();
            }
        }
        if (motivo.isEmpty() && importacion.motivo_rechazo)
            motivo = importacion.motivo_rechazo(l);
        // A line the import will skip is spared the amount check, but not the ones above: a wrong
        // field count still refuses it, and with it the file.
        const bool omitida = importacion.motivo_omision && !importacion.motivo_omision(l).isEmpty();
        if (motivo.isEmpty() && !omitida) {
            if (const auto montos = verificar_montos_linea(c, importacion, l); !montos) {
                if (!montos.error().es_regla())
                    return montos.error();
                motivo = montos.error().mensaje();
            }
        }
        if (!motivo.isEmpty())
            rechazadas.push_back({l.numero, l.texto, motivo});
    }
    return rechazadas;
}

// The outcome is read from several fields: an error in `estado`, refused lines in `rechazadas`, or
// `cancelada` when a question was answered no. Refused lines do not set `estado`, so a caller has
// to look at both. `guardadas` gets its final count only after the transaction is confirmed.
ResultadoImportacion cargar_archivo_importacion(Conexion& c, const Importacion& importacion, const QString& ruta,
                                                bool con_titulo, bool borrar)
{
    ResultadoImportacion r;
    const auto lineas = leer_archivo_importacion(ruta, con_titulo);
    if (!lineas) {
        r.estado = lineas.error();
        return r;
    }

    // all_of is also true for no lines at all, so an empty file and one with just a heading end
    // here too.
    if (std::all_of(lineas->begin(), lineas->end(), [](const LineaImportacion& l) { return l.texto.isEmpty(); })) {
        r.estado = Fallo::regla(QStringLiteral("El archivo no tiene líneas para importar"));
        return r;
    }

    // A line of the wrong form refuses the file before anything is written,
    // every such line named.
    auto rechazadas = revisar_lineas_importacion(c, importacion, *lineas);
    if (!rechazadas) {
        r.estado = rechazadas.error();
        return r;
    }
    r.rechazadas = std::move(*rechazadas);
    if (!r.rechazadas.empty())
        return r;
    // Asked before the transaction opens, so a no leaves nothing to undo.
    if (importacion.confirmar && !importacion.confirmar(*lineas)) {
        r.cancelada = true;
        return r;
    }
    // The name matters only when the default delete is built from it below; an import with its own
    // `borrar` does not need it.
    if (borrar && !importacion.borrar && !es_identificador(importacion.tabla)) {
        r.estado = Fallo::base_datos(QStringLiteral("Nombre de tabla no válido: ") + importacion.tabla);
        return r;
    }

    // All the writes from here on belong to this transaction. The early returns below leave
    // without t.confirmar(), so neither the deletion nor the lines saved so far are confirmed.
    Transaccion t(c, importacion.escritura ? ModoTransaccion::Escritura : ModoTransaccion::Diferida);
    if (!t.iniciada()) {
        r.estado = t.fallo();
        return r;
    }
    // Runs ahead of the deletion and the first line, and its failure stops the import before
    // either.
    if (importacion.al_empezar) {
        if (const auto tomado = importacion.al_empezar(c, *lineas); !tomado) {
            r.estado = tomado;
            return r;
        }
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
    Referencias referencias(c, importacion.referencias);
    const auto& omitir = importacion.clases_omitidas;
    // A missing reference is found here and not by the saving function, so it has no class of its
    // own; it counts as FilaRechazada and is skipped only when the import omits that class.
    const bool omite_filas = std::find(omitir.begin(), omitir.end(), ClaseError::FilaRechazada) != omitir.end();
    for (const LineaImportacion& l : *lineas) {
        if (importacion.motivo_omision) {
            const QString motivo = importacion.motivo_omision(l);
            if (!motivo.isEmpty()) {
                // A skip by the import's own rule goes to `omitidas` without raising
                // `rechazos_omitidos`, so it does not lead to the question asked after the loop.
                r.omitidas.push_back({l.numero, l.texto, motivo});
                continue;
            }
        }
        if (!importacion.referencias.empty()) {
            const auto falta = referencias.motivo(l);
            if (!falta) {
                r.estado = falta.error();
                return r;
            }
            if (!falta->isEmpty()) {
                if (!omite_filas) {
                    r.rechazadas.push_back({l.numero, l.texto, *falta});
                    return r;
                }
                r.omitidas.push_back({l.numero, l.texto, *falta});
                ++r.rechazos_omitidos;
                continue;
            }
        }
        if (importacion.guardar_linea_clasificada) {
            // A refusal passed over undoes only its own line.
            Transaccion linea(c);
            if (!linea.iniciada()) {
                r.estado = linea.fallo();
                return r;
            }
            // Filled in by the saving function to tell what kind of refusal it met; `omitir` then
            // decides whether the line is skipped or ends the import.
            ClaseError clase = ClaseError::Ninguna;
            const auto guardada = importacion.guardar_linea_clasificada(c, l, clase);
            if (guardada) {
                // A line that was saved but cannot be confirmed is a database failure, not a
                // refused line, so it ends the import through `estado`.
                if (const auto hecho = linea.confirmar(); !hecho) {
                    r.estado = hecho;
                    return r;
                }
                continue;
            }
            // Undone before the class is looked at, so nothing the line half wrote stays when the
            // loop goes on.
            linea.deshacer();
            if (std::find(omitir.begin(), omitir.end(), clase) == omitir.end()) {
                r.rechazadas.push_back({l.numero, l.texto, guardada.error().mensaje()});
                return r;
            }
            r.omitidas.push_back({l.numero, l.texto, guardada.error().mensaje()});
            ++r.rechazos_omitidos;
            continue;
        }
        // Without a classified saving function there is no class to skip by, so the first failure
        // ends the import.
        if (const auto guardada = importacion.guardar_linea(c, l); !guardada) {
            r.rechazadas.push_back({l.numero, l.texto, guardada.error().mensaje()});
            return r;
        }
    }
    // Reaching this point means each line was either saved or put in `omitidas`, so the difference
    // is the count: 10 lines with 3 omitted give 7.
    const int guardadas = static_cast<int>(lineas->size() - r.omitidas.size());
    // Asked only when old rows were deleted and some new lines were refused, while the transaction
    // is still open, so a no can still keep the old rows. The count is set beforehand because the
    // question receives `r`, and goes back to 0 on a no.
    if (borrar && r.rechazos_omitidos > 0 && importacion.guardar_con_rechazos) {
        r.guardadas = guardadas;
        if (!importacion.guardar_con_rechazos(r)) {
            r.cancelada = true;
            r.guardadas = 0;
            return r;
        }
    }
    // Runs inside the transaction, so its failure also keeps the loaded lines from being
    // confirmed.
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
    if (importacion.aviso)
        r.aviso = importacion.aviso();
    qCInfo(registro_datos).noquote() << "importadas" << r.guardadas << "líneas de" << ruta << "en" << importacion.tabla;
    return r;
}

QString texto_campos_importacion(const Importacion& importacion)
{
    QString s = QStringLiteral("El archivo a migrar debe tener lo siguiente:\n");
    for (int i = 0; i < importacion.columnas.size(); ++i) {
        // The numbers start at 0, the same positions the import's fields are counted by.
        if (importacion.columnas_numeradas)
            s += QStringLiteral("(%1) ").arg(i);
        s += importacion.columnas.at(i) + QLatin1Char('\n');
    }
    if (!importacion.ejemplo.isEmpty())
        s += QStringLiteral("Una línea por registro, los campos en ese orden separados por «;». Por ejemplo: ") +
             importacion.ejemplo + QLatin1Char('\n');
    return s;
}

QString describir_fallo_importacion(const ResultadoImportacion& r)
{
    QString s = QStringLiteral("No se importó ninguna línea del archivo.");
    for (std::size_t i = 0; i < r.rechazadas.size() && i < lineas_nombradas; ++i) {
        const LineaRechazada& l = r.rechazadas[i];
        // The quoted line and the reason go in through one arg() call: chained calls would take a
        // "%3" inside the clerk's text for a placeholder.
        s += QStringLiteral("\nLínea %1 %2: %3").arg(l.numero).arg(citar(l.texto), l.motivo);
    }
    // With 12 refused lines, ten are named and this adds "2 líneas más".
    if (r.rechazadas.size() > lineas_nombradas)
        s += QStringLiteral("\n... y %1 líneas más con errores")
                 .arg(static_cast<qulonglong>(r.rechazadas.size() - lineas_nombradas));
    // The lines to blame say why; otherwise the failure's own message.
    if (r.rechazadas.empty() && !r.estado)
        s += QLatin1Char('\n') + r.estado.error().mensaje();
    return s;
}

// For an import that went through or awaits the clerk's answer: `omitidas` holds both the lines
// skipped by rule and the refusals passed over, so the total covers the two.
QString describir_omisiones_importacion(const ResultadoImportacion& r)
{
    QString s = QStringLiteral("Registros importados: %1\nLíneas no importadas: %2")
                    .arg(r.guardadas)
                    .arg(static_cast<qulonglong>(r.omitidas.size()));
    for (std::size_t i = 0; i < r.omitidas.size() && i < lineas_nombradas; ++i) {
        const LineaRechazada& l = r.omitidas[i];
        s += QStringLiteral("\nLínea %1 %2: %3").arg(l.numero).arg(citar(l.texto), l.motivo);
    }
    if (r.omitidas.size() > lineas_nombradas)
        s += QStringLiteral("\n... y %1 líneas más").arg(static_cast<qulonglong>(r.omitidas.size() - lineas_nombradas));
    return s;
}
