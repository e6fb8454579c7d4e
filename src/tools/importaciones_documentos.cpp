/*
 * Builds the settings for four text-file imports: sales headers, sales lines, purchase headers and
 * purchase lines. A table of fields gives the position and kind of each column, and base() turns
 * it into an Importacion whose rejection test reads a line through Campos. The save callbacks then
 * read the same positions again, so a table and the indices in its save code have to change
 * together. Sales rows go through the shared document procedures, while purchase rows are written
 * here with their own SQL. Sales lines also share a map of the headers they touched, which is
 * emptied when a load is confirmed and used to recompute those headers at the end.
 */
#include "tools/importaciones_documentos.h"

#include <QDate>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "tools/documentos_suite.h"

namespace {

// A byte-order mark of UTF-8 read as single-byte text.
const QString marca_utf8 = QString::fromUtf8("ï»¿");

// How motivo_campos judges a field. Texto is not tested there, so a column whose bad values should
// be tolerated is declared Texto even when the save code reads it as a number.
enum class Clase { Texto, Entero, Numero, Fecha };

// One column of a file. Its index in the vector is the field number used by the save functions,
// the text checks and the references, so inserting an entry in the middle shifts every index after
// it.
struct CampoArchivo {
    const char* nombre;  // the prompt's name of the field
    Clase clase = Clase::Texto;
    // Texts that stand for another value and are not read as the kind
    // ("NULL", "Null"), compared exactly; an empty field too when set.
    const char* marca = nullptr;
    // Emptiness is judged after trimming, so a field of blanks counts as the mark too, whereas
    // marca has to match the untrimmed text.
    bool vacio_es_marca = false;
};

// Keeps the table's order, so a column name stands at the same index as its field.
QStringList nombres(const std::vector<CampoArchivo>& campos)
{
    QStringList r;
    for (const auto& c : campos)
        r << QString::fromUtf8(c.nombre);
    return r;
}

// Decimals are rounded away, not refused: a written value of 3.7 gives 4. A text that is no number
// gives an empty optional, which lets callers tell it apart from a real 0.
std::optional<qint64> entero_escrito(const QString& texto)
{
    const auto n = numero_escrito(texto);
    if (!n)
        return std::nullopt;
    return n->redondeado(0).parte_entera();
}

// The field as its line holds it, the mark removed when the import does.
struct Campos {
    // A reference, not a copy: a Campos must not outlive its line. The uses here build it inside
    // the call that received the line.
    const LineaImportacion& linea;
    bool sin_marca = false;

    // Never a null text (which binds Null): an empty field is "".
    QString texto(int i) const
    {
        // Works on a copy, so the line keeps its mark. With sin_marca the mark is removed wherever
        // it occurs in the field, not just at the start.
        QString t = linea.campo(i);
        if (sin_marca)
            t.remove(marca_utf8);
        return t.isNull() ? QStringLiteral("") : t;
    }
    // Case matters: for a column marked "NULL", the text "Null" is no mark and goes on to be read
    // as the column's kind.
    bool es_marca(int i, const CampoArchivo& k) const
    {
        const QString t = texto(i);
        return (k.marca && t == QString::fromLatin1(k.marca)) || (k.vacio_es_marca && t.trimmed().isEmpty());
    }
    // An unreadable text becomes 0 without a complaint. Columns declared Numero are tested
    // beforehand by motivo_campos; for those declared Texto, such as "Exento" and "Sustraendo" of
    // a purchase, this fallback is what gives the 0.
    Decimal numero(int i) const { return numero_escrito(texto(i)).value_or(Decimal()); }
    qint64 entero(int i) const { return entero_escrito(texto(i)).value_or(0); }
    QDate fecha(int i) const { return leer_fecha_visible(texto(i).trimmed()); }
};

// Why a line's fields do not read as their kinds (empty: they do).
QString motivo_campos(const std::vector<CampoArchivo>& campos, const Campos& l)
{
    // Stops at the first field that fails, so a line with several bad fields is reported for the
    // leftmost one. Fields are numbered from 0, as in the save functions.
    for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
        const CampoArchivo& k = campos[i];
        // Marks are let through before the kind is tested, since "NULL" reads neither as a date
        // nor as a number. The save code must then test for the mark itself before reading the
        // value.
        if (k.clase == Clase::Texto || l.es_marca(i, k))
            continue;
        const QString t = l.texto(i);
        // Gives for instance "(5) Fecha Emision". The name is trimmed because a table may hold one
        // with a trailing blank, as "Codigo Proveedor " does.
        const QString nombre = QStringLiteral("(%1) %2").arg(i).arg(QString::fromUtf8(k.nombre).trimmed());
        // Both texts go in through a single arg call: a "%1" or "%2" inside the file's own text is
        // then left as it is, which chained calls would replace.
        if (k.clase == Clase::Fecha && !leer_fecha_visible(t.trimmed()).isValid())
            return QStringLiteral("El campo %1 %2 no es una fecha (DD/MM/AAAA)").arg(nombre, citar(t));
        if (k.clase == Clase::Numero && !numero_escrito(t))
            return QStringLiteral("El campo %1 %2 no es un número").arg(nombre, citar(t));
        if (k.clase == Clase::Entero && !entero_escrito(t))
            return QStringLiteral("El campo %1 %2 no es un número").arg(nombre, citar(t));
    }
    return QString();
}

// The text 3/4' is stored as 3/4´. Sales comments and article descriptions pass through here; the
// purchase imports keep their apostrophes.
QString sin_apostrofos(QString t)
{
    return t.replace(QLatin1Char('\''), QStringLiteral("´"));
}

// Removes these three characters wherever they stand. The comparison is case sensitive, and other
// letters stay in the text.
QString quitar_letras_rif(QString t)
{
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('V'));
    t.remove(QLatin1Char('J'));
    return t;
}

// ---- Sales headers ----

const std::vector<CampoArchivo>& campos_encabezado_venta()
{
    // Static because base() and the rejection test keep a pointer to this vector long after the
    // call has returned. Fields 11, 19 and 23 hold a place in the file but are not read by
    // guardar_encabezado_venta.
    static const std::vector<CampoArchivo> campos{
        {"Tipo Doc"},
        {"Numero", Clase::Entero},
        {"RIF (V,E,J,G)"},
        {"RIF NRO"},
        {"Nro Control", Clase::Entero},
        {"Fecha Emision", Clase::Fecha},
        {"Porc IVA", Clase::Numero},
        {"Exento", Clase::Numero},
        {"Sub total", Clase::Numero},
        {"IVA", Clase::Numero},
        {"Total", Clase::Numero},
        {"Status"},
        {"Fecha Vence", Clase::Fecha},
        {"Comentarios"},
        {"Nro Comprobante IVA"},
        {"Tipo Doc Aplicado"},
        {"Nro Doc Aplicado"},  // not a number: the document applies to itself
        {"Cod Ret IVA", Clase::Entero},
        {"Porcentaje Retencion IVA", Clase::Numero},
        {"Total IVA Retenido"},
        {"Fecha IVA Retenido", Clase::Fecha, "Null", true},
        {"Cod Ret ISLR", Clase::Entero, "NULL", true},
        {"Porcentaje Retencion ISLR", Clase::Numero},
        {"Sustraendo"},
        {"Fecha ISLR Retenido", Clase::Fecha, "Null", true},
        {"Direccion Fiscal"},
        {"Porcentaje Dscto", Clase::Numero},
        {"Total Descuento", Clase::Numero},
        {"Número de OC"},
    };
    return campos;
}

// Fills an EncabezadoVenta from the line and hands it to actualizar_encventa, which updates or
// inserts. A failure while linking a credit note returns before the note itself is stored.
Resultado<void> guardar_encabezado_venta(Conexion& c, const LineaImportacion& linea, const QString& usuario)
{
    const Campos l{linea, true};
    const auto& k = campos_encabezado_venta();
    EncabezadoVenta e;
    e.tipo_doc = l.texto(0);
    e.numero = l.entero(1);

    // A credit note applying to a document links that document back to it.
    e.tipo_doca = l.texto(15);
    // Whether field 16 reads as a number decides the case. With "NULL" there, document FAC 120 is
    // stored as applying to FAC 120, and the type given in field 15 is dropped.
    if (const auto aplicado = entero_escrito(l.texto(16))) {
        e.numeroa = *aplicado;
        const auto credito = es_nota_credito(c, e.tipo_doc);
        if (!credito)
            return credito.error();
        if (*credito) {
            // The first two values are the note and the last two the document it applies to.
            // Credit note NC 5 on FAC 120 sets tipo_doca=NC and numeroa=5 on the row FAC 120.
            // Matching no row is not treated as a failure.
            Consulta q(c, QStringLiteral("update encventa set tipo_doca=?,numeroa=? where tipo_doc=? and numero=?"));
            if (!q.ejecutar({e.tipo_doc, e.numero, e.tipo_doca, *aplicado}))
                return q.fallo();
        }
    } else {
        e.tipo_doca = e.tipo_doc;
        e.numeroa = e.numero;
    }

    e.tipo = l.texto(2);
    // The same conversion as in the reference to clientes, so the code stored is the one that was
    // looked up. Changing one without the other would store a code nobody checked.
    e.codcli = rif_cliente_importado(l.texto(3));
    e.numcontrol = l.entero(4);
    e.fecha_emision = l.fecha(5);
    e.piva = l.numero(6);
    e.texcenta = l.numero(7);
    e.subtotal = l.numero(8);
    e.tiva = l.numero(9);
    e.total = l.numero(10);
    e.fecha_vence = l.fecha(12);
    e.comentarios = sin_apostrofos(l.texto(13));
    // Blank or "NULL" leaves the optional empty, which stands for Null; otherwise the text is kept
    // with its blanks.
    if (const QString v = l.texto(14); !v.trimmed().isEmpty() && v != QLatin1String("NULL"))
        e.nro_comp_iva = v;
    e.ret_iva = l.entero(17);
    e.porc_ret_iva = l.numero(18);
    // Falls back to the issue date, so fecha_emision must be filled before this line. The ISLR
    // date below depends on it in the same way.
    e.fecha_iva = l.es_marca(20, k[20]) ? e.fecha_emision : l.fecha(20);
    e.ret_islr = l.es_marca(21, k[21]) ? 0 : l.entero(21);
    e.porc_ret_islr = l.numero(22);
    e.fecha_islr = l.es_marca(24, k[24]) ? e.fecha_emision : l.fecha(24);
    e.direccion = l.texto(25);
    e.porc_dcto = l.numero(26);
    e.descuento = l.numero(27);
    e.nro_orden = l.texto(28) == QLatin1String("NULL") ? QString() : l.texto(28);

    // What the file does not carry.
    e.contado = false;
    // Set explicitly because the struct's default of 0 is not below 0 and so would not stand for
    // Null in the seller and installer columns.
    e.vendedor = e.instalador = e.cobrador = -1;
    // A new document advances the control counter of its own type, even when it is a note applied
    // to another type.
    e.modo_control = 1;
    e.fecha_islr2 = QDate(1899, 12, 30);
    e.sel_precio = 1;
    return actualizar_encventa(c, e, usuario);
}

// ---- Sales lines ----

const std::vector<CampoArchivo>& campos_renglon_venta()
{
    static const std::vector<CampoArchivo> campos{
        {"Tipo Doc"},
        {"Numero", Clase::Entero},
        {"Código Artículo"},
        {"Descripcion"},
        {"Tipo de IVA (E,A,B,C)"},
        {"Cantidad", Clase::Numero},
        {"Precio", Clase::Numero},
        {"Porcentaje IVA", Clase::Numero, "NULL"},  // "NULL": 12
        {"Porcentaje DCTO", Clase::Numero},
        {"Fecha", Clase::Fecha},
    };
    return campos;
}

// The headers a line file touched, each with the date of its last line.
using DocumentosTocados = std::map<std::pair<QString, qint64>, QDate>;

// Makes sure the article exists, notes the header for the final recomputation and inserts the
// line. On a failure `clase` tells the caller what kind it was, so each failing path has to set it
// before returning.
Resultado<void> guardar_renglon_venta(Conexion& c, const LineaImportacion& linea, ClaseError& clase,
                                      DocumentosTocados& tocados)
{
    const Campos l{linea, false};
    RenglonVenta r;
    r.tipo_doc = l.texto(0);
    r.numero = l.entero(1);
    r.codart = l.texto(2);
    r.desc_art = sin_apostrofos(l.texto(3));
    r.tipo_iva = l.texto(4);
    r.cantidad = l.numero(5);
    r.precio = l.numero(6);
    r.porc_iva = l.texto(7) == QLatin1String("NULL") ? Decimal(12) : l.numero(7);
    r.dcto = l.numero(8);
    r.fecha = l.fecha(9);
    // The file carries no line id to look for, so each row read becomes a new line; loading the
    // same rows again adds them again unless the old ones were deleted.
    r.solo_insertar = true;
    r.id_cod_alm = 0;
    r.id_ubicacion = 0;

    // A new article code becomes an inventory article for sale.
    {
        // The code is looked up as written, without trimming, just as the line will store it.
        Consulta q(c, QStringLiteral("select 1 from articulos where codigo=?"));
        if (!q.ejecutar({r.codart})) {
            clase = clase_error(q, c);
            return q.fallo();
        }
        if (!q.siguiente()) {
            // The id is the highest one plus 1: after 41 comes 42. The aggregate yields a row even
            // from an empty table, and coalesce then makes the first id 1.
            Consulta ins(c, QStringLiteral("insert into articulos (codigo,descripcion,tipoart,venta,gruart,inactivo,"
                                           "descuento,foto,id) select ?,?,'INVENTARIO',?,'00001',0,0,'',"
                                           "coalesce(max(id),0)+1 from articulos"));
            // The value for `venta` comes from the connection's dialect because databases differ
            // in how they write true.
            if (!ins.ejecutar({r.codart, r.desc_art, c.dialecto().valor_verdadero})) {
                clase = clase_error(ins, c);
                return ins.fallo();
            }
        }
    }
    // A later line overwrites the date, so file order decides, not the calendar: lines dated the
    // 1st, 5th and 3rd leave the 3rd. It is noted before the insert, so a header stays noted even
    // if this line is then refused.
    tocados[{r.tipo_doc, r.numero}] = r.fecha;
    return actualizar_renventa(c, r, &clase);
}

// ---- Purchase headers ----

const std::vector<CampoArchivo>& campos_encabezado_compra()
{
    // Document numbers are text here, unlike in sales. The marks are the exact "NULL" alone: an
    // empty retention date or ISLR code is not a mark and goes through the kind test.
    static const std::vector<CampoArchivo> campos{
        {"Tipo Doc"},
        {"Numero"},
        {"RIF (V,E,J,G)"},
        {"RIF NRO"},
        {"Nro Control"},
        {"Fecha Emision", Clase::Fecha},
        {"Porc IVA", Clase::Numero},
        {"Exento"},  // 0 when it is no number
        {"Sub total", Clase::Numero},
        {"IVA", Clase::Numero},
        {"Total", Clase::Numero},
        {"Status"},
        {"Fecha Vence", Clase::Fecha},
        {"Comentarios"},
        {"Nro Comprobante"},
        {"Tipo Doc Aplicado"},
        {"Nro Doc Aplicado"},
        {"Cod Ret IVA", Clase::Entero},
        {"Porcentaje Retencion IVA", Clase::Numero},
        {"Total IVA Retenido"},
        {"Fecha IVA Retenido", Clase::Fecha, "NULL"},
        {"Cod Ret ISLR", Clase::Entero, "NULL"},
        {"Porcentaje Retencion ISLR", Clase::Numero},
        {"Sustraendo"},  // 0 when it is no number
        {"Fecha ISLR Retenido", Clase::Fecha, "NULL"},
        {"Direccion Fiscal"},
        {"Expediente"},
        {"Total ISLR", Clase::Numero},
        {"Nro Comprobante ISLR"},
        {"Nro Comprobante IVA"},
        {"Fecha Declaración", Clase::Fecha},
        {"Base Iva Reducido", Clase::Numero},
        {"Porcentaje Iva Reducido", Clase::Numero},
        {"Total IVA reducido", Clase::Numero},
        {"Código Exportación"},
        {"Porcentaje IVA Adicional", Clase::Numero},
        {"Total IVA Adicional", Clase::Numero},
        {"Código Proveedor"},
    };
    return campos;
}

// Tries an update by type, number and supplier first, and inserts when no row was affected. Both
// statements take their columns and values from the same two lists, so they cannot drift apart.
Resultado<void> guardar_encabezado_compra(Conexion& c, const LineaImportacion& linea)
{
    const Campos l{linea, false};
    const auto& k = campos_encabezado_compra();
    // The first field of a file's first line is where a mark can stand, so it is removed from the
    // type alone; the type's reference is checked with the mark removed as well.
    QString tipo_doc = l.texto(0);
    tipo_doc.remove(marca_utf8);
    const QDate emision = l.fecha(5);
    const QVariant fecha_iva = l.es_marca(20, k[20]) ? emision : l.fecha(20);
    const QVariant fecha_islr = l.es_marca(24, k[24]) ? emision : l.fecha(24);
    // The mark has to be tested first: entero() would also turn "NULL" into 0, but only by way of
    // its fallback for unreadable text.
    const qint64 ret_islr = l.es_marca(21, k[21]) ? 0 : l.entero(21);
    // The columns both statements write, in the update's order.
    const QVariantList valores{l.texto(2),   rif_proveedor_importado(l.texto(3)),
                               l.texto(4),   emision,
                               l.numero(8),  l.numero(10),
                               l.numero(9),  l.texto(25),
                               l.fecha(12),  l.texto(13),
                               l.numero(7),  l.numero(6),
                               l.texto(15),  l.texto(16),
                               l.texto(26),  l.entero(17),
                               ret_islr,     l.numero(18),
                               l.numero(22), fecha_islr,
                               fecha_iva,    l.numero(27),
                               l.numero(23), l.texto(28),
                               l.texto(29),  l.fecha(30),
                               l.numero(31), l.numero(32),
                               l.numero(33), l.texto(34),
                               l.numero(35), l.numero(36)};
    // Kept apart from the other values because its place differs: last in the update, for the
    // where clause, and first in the insert, whose column list begins with the key.
    const QVariantList clave{tipo_doc, l.texto(1), l.texto(37)};
    // Pairs with `valores` by position, 32 entries in both: the fifth, subtotal, takes field 8 and
    // the sixth, total, field 10. A column added or moved here needs the same change there, or
    // values land in the wrong columns.
    static const char* const columnas[] = {"tipo",          "codcli",
                                           "numcontrol",    "fecha_emision",
                                           "subtotal",      "total",
                                           "tiva",          "direccion",
                                           "fecha_vence",   "comentarios",
                                           "total_excento", "piva",
                                           "tipo_doca",     "numeroa",
                                           "cod_exped",     "ret_iva",
                                           "ret_islr",      "porc_ret_iva",
                                           "porc_ret_islr", "fecha_islr",
                                           "fecha_iva",     "total_islr",
                                           "ret_stndo",     "nro_comp_islr",
                                           "nro_comp_iva",  "fecha_declaracion",
                                           "biva_red",      "piva_red",
                                           "tiva_red",      "cod_expor",
                                           "piva_adi",      "tiva_adi"};
    QStringList asignaciones, nombres_columnas, marcas;
    // The names come from the fixed list above, never from the file, so they can be joined into
    // the SQL; the file's values are bound.
    for (const char* columna : columnas) {
        asignaciones << QLatin1String(columna) + QStringLiteral("=?");
        nombres_columnas << QLatin1String(columna);
        marcas << QStringLiteral("?");
    }

    // An existing document is overwritten; its status, discount and time
    // of recording stay.
    Consulta q(c, QStringLiteral("update enccompra set %1 where tipo_doc=? and numero=? and codprov=?")
                      .arg(asignaciones.join(QLatin1Char(','))));
    if (!q.ejecutar(valores + clave))
        return q.fallo();
    if (q.filas_afectadas() != 0)
        return {};
    // With the 3 key columns and the 32 shared ones, 35 values are bound. The file's own status,
    // field 11, is not read: a new purchase starts as 'PENDIENTE'.
    Consulta ins(c, QStringLiteral("insert into enccompra (tipo_doc,numero,codprov,%1,status,descuento,hr) "
                                   "values (?,?,?,%2,'PENDIENTE',0,NOW())")
                        .arg(nombres_columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    if (!ins.ejecutar(clave + valores))
        return ins.fallo();
    return {};
}

// ---- Purchase lines ----

const std::vector<CampoArchivo>& campos_renglon_compra()
{
    // "NULL" is no mark for the VAT rate here, so a purchase line has to give a number where a
    // sales line may leave it to the default.
    static const std::vector<CampoArchivo> campos{
        {"Tipo Doc"},
        {"Numero"},
        {"Código Artículo"},
        {"Descripcion"},
        {"Tipo de IVA (E,A,B,C)"},
        {"Cantidad", Clase::Numero},
        {"Precio", Clase::Numero},
        {"Porcentaje IVA", Clase::Numero},
        {"Fecha", Clase::Fecha},
        {"Codigo Proveedor "},
    };
    return campos;
}

// The rows a document's line refers to.
ReferenciaImportada tipo_documento(bool sin_marca)
{
    return {QStringLiteral("el tipo de documento"),
            QStringLiteral("tipo_doc"),
            {QStringLiteral("td_tipo")},
            [sin_marca](const LineaImportacion& l) {
                // The flag is captured by value because the lambda runs after this function has
                // returned.
                return QVariantList{Campos{l, sin_marca}.texto(0)};
            }};
}

// Requires the article to exist already. Purchase lines use it; sales lines do not, since they
// create a missing article themselves.
ReferenciaImportada articulo(int campo)
{
    return {QStringLiteral("el artículo"),
            QStringLiteral("articulos"),
            {QStringLiteral("codigo")},
            [campo](const LineaImportacion& l) {
                return QVariantList{Campos{l, false}.texto(campo)};
            }};
}

// Sets what the four imports have in common; the callers then add text checks, references and a
// way to save. `sin_marca` must agree with how the caller's save function reads its fields, so
// that both judge the same text.
Importacion base(const std::vector<CampoArchivo>& campos, const char* cargar, const char* borrar, const char* tabla,
                 bool sin_marca)
{
    Importacion i;
    i.columnas = nombres(campos);
    i.columnas_numeradas = true;
    i.pregunta_cargar = QString::fromUtf8(cargar);
    i.pregunta_borrar = QString::fromUtf8(borrar);
    i.tabla = QString::fromLatin1(tabla);
    i.exito = QStringLiteral("Proceso Realizado con Éxito!!");
    i.campos = static_cast<int>(campos.size());
    i.campos_de_mas_ignorados = true;
    // Holds the address of the table, not a copy, so `campos` must be one of the static tables and
    // never a local or temporary vector.
    i.motivo_rechazo = [lista = &campos, sin_marca](const LineaImportacion& l) {
        return motivo_campos(*lista, Campos{l, sin_marca});
    };
    return i;
}

}  // namespace

// Gives the form digits, dash, check digit: "J-12345678-9" becomes "123456789" and then
// "12345678-9". A field with nothing left gives an empty text, which the sales header import
// refuses.
QString rif_cliente_importado(const QString& campo)
{
    // The last nine characters are taken before trimming, so trailing blanks in the field use up
    // some of the nine.
    const QString numero = quitar_letras_rif(campo).right(9).trimmed();
    if (numero.isEmpty())
        return QString();
    // The last character always goes behind the dash, whatever the length: "1234567" gives
    // "123456-7" and a lone "7" gives "-7".
    return (numero.chopped(1) + QLatin1Char('-') + numero.right(1)).trimmed();
}

// Unlike the customer's number, it gets no dash back and is not cut to nine: "J-12345678-9" is
// stored as "123456789".
QString rif_proveedor_importado(const QString& campo)
{
    return quitar_letras_rif(campo).trimmed();
}

Importacion importacion_encabezados_venta(const QString& usuario)
{
    const auto& campos = campos_encabezado_venta();
    Importacion i =
        base(campos, "¿Desea cargar el encabezado de la venta?", "¿Confirma eliminar las Ventas?", "encventa", true);
    // The lines go with their headers.
    i.borrar = [](Conexion& c) -> Resultado<void> {
        // Lines are deleted before headers, and a failure here returns at once with the headers
        // untouched.
        if (auto r = ejecutar_sql(c, QStringLiteral("delete from renventa")); !r)
            return r;
        return ejecutar_sql(c, QStringLiteral("delete from encventa"));
    };
    // Replaces the test set by base() to add the tax number: "J-" is not an empty field, yet
    // nothing is left of it after conversion. The usual kind tests follow.
    i.motivo_rechazo = [lista = &campos](const LineaImportacion& linea) {
        const Campos l{linea, true};
        if (rif_cliente_importado(l.texto(3)).isEmpty())
            return QStringLiteral("El campo (3) RIF NRO está vacío");
        return motivo_campos(*lista, l);
    };
    // The type (field 0) is checked by its key: a mark may stand before it.
    i.textos = {{2, QStringLiteral("tipo")},          {13, QStringLiteral("comentarios")},
                {14, QStringLiteral("nro_comp_iva")}, {15, QStringLiteral("tipo_doca")},
                {25, QStringLiteral("direccion")},    {28, QStringLiteral("nro_orden")}};
    i.referencias = {{QStringLiteral("el cliente"),
                      QStringLiteral("clientes"),
                      {QStringLiteral("tipo"), QStringLiteral("codigo")},
                      [](const LineaImportacion& linea) {
                          const Campos l{linea, true};
                          return QVariantList{l.texto(2), rif_cliente_importado(l.texto(3))};
                      }},
                     tipo_documento(true)};
    // The login is copied into the lambda, since the reference passed in may be gone by the time
    // lines are saved.
    i.guardar_linea = [usuario](Conexion& c, const LineaImportacion& l) {
        return guardar_encabezado_venta(c, l, usuario);
    };
    return i;
}

Importacion importacion_renglones_venta()
{
    Importacion i = base(campos_renglon_venta(), "¿Desea cargar los detalles de la venta?",
                         "¿Confirma eliminar los renglones de Ventas?", "renventa", false);
    i.textos = {{0, QStringLiteral("tipo_doc")},
                {2, QStringLiteral("codart")},
                {3, QStringLiteral("desc_art")},
                {4, QStringLiteral("tipo_iva")}};
    i.montos = {{5, QStringLiteral("cantidad")},
                {6, QStringLiteral("precio")},
                {7, QStringLiteral("porc_iva")},
                {8, QStringLiteral("dcto")}};
    // Each header is recomputed once, after the last line, at the rates of
    // the date of its last line in the file.
    auto tocados = std::make_shared<DocumentosTocados>();
    // Drops headers left over from a load that ended before al_terminar ran. The lambdas share the
    // map through the pointer, so copies of the Importacion still work on the same one.
    i.confirmar = [tocados](const std::vector<LineaImportacion>&) {
        tocados->clear();
        return true;
    };
    // A new article is made by the line itself.
    i.referencias = {{QStringLiteral("el documento"),
                      QStringLiteral("encventa"),
                      {QStringLiteral("tipo_doc"), QStringLiteral("numero")},
                      [](const LineaImportacion& linea) {
                          const Campos l{linea, false};
                          // The number is looked up as an integer, the same reading that
                          // guardar_renglon_venta stores, so "120" and a decimal spelling of it
                          // find the same header.
                          return QVariantList{l.texto(0), l.entero(1)};
                      }}};
    i.clases_omitidas = {ClaseError::FilaRechazada, ClaseError::SentenciaErronea};
    i.guardar_linea_clasificada = [tocados](Conexion& c, const LineaImportacion& l, ClaseError& clase) {
        return guardar_renglon_venta(c, l, clase, *tocados);
    };
    i.al_terminar = [tocados](Conexion& c, const QString&, int) -> Resultado<void> {
        // Takes the entries out and leaves the shared map empty before any recomputation, so a
        // failure below leaves nothing behind for the next load.
        const DocumentosTocados documentos = std::exchange(*tocados, {});
        for (const auto& [documento, fecha] : documentos) {
            // Runs once per header, however many lines it got, and the first failure ends the loop
            // with the remaining headers not recomputed.
            if (auto r = recalcular_venta(c, documento.first, documento.second, fecha); !r)
                return r;
        }
        return {};
    };
    return i;
}

Importacion importacion_encabezados_compra()
{
    Importacion i = base(campos_encabezado_compra(), "¿Desea cargar el encabezado de la compra?",
                         "¿Confirma eliminar las Compras?", "enccompra", false);
    // Same order as for sales: the lines go first, and the headers are deleted only if that
    // worked.
    i.borrar = [](Conexion& c) -> Resultado<void> {
        if (auto r = ejecutar_sql(c, QStringLiteral("delete from rencompra")); !r)
            return r;
        return ejecutar_sql(c, QStringLiteral("delete from enccompra"));
    };
    // The type (field 0) is checked by its key: a mark may stand before it.
    i.textos = {
        {1, QStringLiteral("numero")},        {2, QStringLiteral("tipo")},       {4, QStringLiteral("numcontrol")},
        {13, QStringLiteral("comentarios")},  {15, QStringLiteral("tipo_doca")}, {16, QStringLiteral("numeroa")},
        {25, QStringLiteral("direccion")},    {26, QStringLiteral("cod_exped")}, {28, QStringLiteral("nro_comp_islr")},
        {29, QStringLiteral("nro_comp_iva")}, {34, QStringLiteral("cod_expor")}, {37, QStringLiteral("codprov")}};
    // The supplier is found by its code in field 37; the tax number in field 3 is stored but not
    // looked up.
    i.referencias = {{QStringLiteral("el proveedor"),
                      QStringLiteral("proveedor"),
                      {QStringLiteral("codprov")},
                      [](const LineaImportacion& l) {
                          return QVariantList{Campos{l, false}.texto(37)};
                      }},
                     tipo_documento(true)};
    i.guardar_linea = guardar_encabezado_compra;
    return i;
}

Importacion importacion_renglones_compra()
{
    Importacion i = base(campos_renglon_compra(), "¿Desea cargar los detalles de la compra?",
                         "¿Confirma eliminar los renglones de Compras?", "rencompra", false);
    i.textos = {{0, QStringLiteral("tipo_doc")}, {1, QStringLiteral("numero")},   {2, QStringLiteral("codart")},
                {3, QStringLiteral("desc_art")}, {4, QStringLiteral("tipo_iva")}, {9, QStringLiteral("codprov")}};
    i.montos = {{5, QStringLiteral("cantidad")}, {6, QStringLiteral("precio")}, {7, QStringLiteral("porc_iva")}};
    // A purchase is identified by three parts, because two suppliers may use the same document
    // number; the supplier comes from field 9 of the line.
    i.referencias = {{QStringLiteral("el documento"),
                      QStringLiteral("enccompra"),
                      {QStringLiteral("tipo_doc"), QStringLiteral("numero"), QStringLiteral("codprov")},
                      [](const LineaImportacion& linea) {
                          const Campos l{linea, false};
                          return QVariantList{l.texto(0), l.texto(1), l.texto(9)};
                      }},
                     articulo(2)};
    i.clases_omitidas = {ClaseError::FilaRechazada};
    // A plain insert, with no update tried and no header noted. Nothing in this import recomputes
    // the purchase, so its header keeps the figures it already had.
    i.guardar_linea_clasificada = [](Conexion& c, const LineaImportacion& linea, ClaseError& clase) -> Resultado<void> {
        const Campos l{linea, false};
        Consulta q(c, QStringLiteral("insert into rencompra (tipo_doc,numero,codprov,codart,desc_art,tipo_iva,"
                                     "cantidad,precio,porc_iva,fecha,id_cod_alm,id_cc,id_ubicacion,dcto) "
                                     "values (?,?,?,?,?,?,?,?,?,?,NULL,NULL,NULL,0)"));
        // The values follow the statement's columns, not the file: the supplier, field 9, is bound
        // third and the date, field 8, last.
        if (!q.ejecutar({l.texto(0), l.texto(1), l.texto(9), l.texto(2), l.texto(3), l.texto(4), l.numero(5),
                         l.numero(6), l.numero(7), l.fecha(8)})) {
            clase = clase_error(q, c);
            return q.fallo();
        }
        return {};
    };
    return i;
}
