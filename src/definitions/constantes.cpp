/*
 * Lists, creates, changes and deletes the rows of trab_constantes. On a create or a change, the
 * typed box first becomes a QVariant of the constant's type, then is checked against the limits of
 * its column, and only then does a transaction open and the statement run. A refusal by those
 * checks therefore leaves the database untouched. The type number links the steps: it decides how
 * the box is read and which of the four value columns is written. A deletion is a single statement
 * with no audit text.
 */
#include "definitions/constantes.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "definitions/rechazos.h"

namespace {

constexpr int largo_id_constante = 10;  // Id_constante, the leading C included
// What valor_1, a double(15,5), holds.
constexpr Decimal mayor_numero = 9999999999.99999_d;

// Indexed by tipo - 1, so the order must follow the type numbers 1 to 4. These names are joined
// into SQL text, where a column cannot be a bound value, so they come from this fixed table and
// not from input.
const char* const columnas_valor[] = {"valor_1", "valor_2", "valor_3", "valor_4"};

// The value of the box as its type stores it; refused with the reason when
// it does not fit.
Resultado<QVariant> valor_de_tipo(const EntradaConstante& e, int tipo)
{
    switch (tipo) {
        case constante_numerica: {
            const auto n = leer_numero_escrito(e.valor);
            if (!n)
                return n.error();
            // The limit is tested on the absolute value, so -10000000000 is refused just as
            // 10000000000 is.
            if (n->absoluto() > mayor_numero)
                return Fallo::regla(QStringLiteral("El valor está fuera del rango permitido"));
            // Wrapped as a Decimal, not a double, so no digit is lost; textos_constante takes it
            // out again with value<Decimal>().
            return QVariant::fromValue(*n);
        }
        case constante_texto:
            // Kept untrimmed: blanks around a text are part of the value.
            return QVariant(e.valor);
        case constante_si_no: {
            const QString t = e.valor.trimmed();
            // Blanks around the digit are forgiven, so " 1 " is stored as 1, but "Si" or "2" is
            // refused.
            if (t != QLatin1String("0") && t != QLatin1String("1"))
                return Fallo::regla(QStringLiteral("El valor de una constante Si/No es 1 (Si) o 0 (No)"));
            return QVariant(t.toInt());
        }
        // Any type other than 1, 2 or 3 is read as a date. columna_valor falls back the same way,
        // so the value and its column stay in agreement.
        default:
            if (!e.fecha.isValid())
                return Fallo::regla(QStringLiteral("Debe indicar una fecha válida"));
            return QVariant(e.fecha);
    }
}

QString columna_valor(int tipo)
{
    // Type 2 gives index 1, valor_2. A type out of range, such as 0 or 7, gives index 3, valor_4,
    // so the array is never read past its ends.
    const int i = tipo >= constante_numerica && tipo <= constante_fecha ? tipo - 1 : constante_fecha - 1;
    return QLatin1String(columnas_valor[i]);
}

// The code, description and a text value checked against their columns.
Resultado<void> textos_constante(Conexion& c, const QString& codigo, const QString& descripcion, int tipo,
                                 const QVariant& valor)
{
    // Each entry pairs a column with the label a user knows it by and the text meant for it.
    std::vector<TextoColumna> textos{{QStringLiteral("id_constante"), QStringLiteral("Código"), codigo},
                                     {QStringLiteral("descripcion"), QStringLiteral("Descripción"), descripcion}};
    // Only a text constant has its value measured as text; a yes/no or a date has already been
    // settled by valor_de_tipo.
    if (tipo == constante_texto)
        textos.push_back({columna_valor(tipo), QStringLiteral("Valor"), valor.toString()});
    if (auto v = verificar_textos(c, QStringLiteral("trab_constantes"), textos); !v)
        return v;
    // A number goes in with the decimals its column keeps, or not at all.
    if (tipo == constante_numerica)
        return verificar_monto(c, QStringLiteral("trab_constantes"), columna_valor(tipo), QStringLiteral("Valor"),
                               valor.value<Decimal>());
    return {};
}

}  // namespace

QStringList tipos_constante()
{
    return {QStringLiteral("Númerico"), QStringLiteral("Texto"), QStringLiteral("Si/No"), QStringLiteral("Fecha")};
}

QString letra_tipo_constante(int tipo)
{
    switch (tipo) {
        case constante_numerica:
            return QStringLiteral("N");
        case constante_texto:
            return QStringLiteral("T");
        case constante_si_no:
            return QStringLiteral("L");
        default:
            return QStringLiteral("F");
    }
}

// Undoes letra_tipo_constante for types 1 to 4. Case matters, so "n" reads as a date. A type
// outside the range does not survive the round trip: 0 gives "F", and "F" gives 4.
int tipo_de_letra(const QString& letra)
{
    if (letra == QLatin1String("N"))
        return constante_numerica;
    if (letra == QLatin1String("T"))
        return constante_texto;
    if (letra == QLatin1String("L"))
        return constante_si_no;
    return constante_fecha;
}

Resultado<std::vector<Constante>> listar_constantes(Conexion& c)
{
    // The reads below go by position, 0 to 6, so a change in this column list must be carried to
    // them.
    Consulta q(
        c, QStringLiteral("select id_constante,descripcion,tipo,valor_1,valor_2,valor_3,valor_4 from trab_constantes"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Constante> r;
    while (q.siguiente()) {
        Constante k;
        k.codigo = q.texto(0);
        k.descripcion = q.texto(1);
        k.tipo = q.valor(2).toInt();
        // Read with five decimals, the scale of valor_1, whatever the row's type. One number that
        // cannot be read fails the whole listing, with no partial list returned.
        const auto numero = q.decimal(3, 5);
        if (!numero)
            return q.fallo();
        k.numero = *numero;
        k.texto = q.texto(4);
        k.si = q.valor(5).toInt() != 0;
        k.fecha = q.fecha(6);
        switch (k.tipo) {
            case constante_numerica:
                // numero is 0 both for a NULL and for a stored 0, so the column itself is asked: a
                // NULL shows empty and a real 0 shows as a number.
                k.valor_mostrado = q.es_nulo(3) ? QString() : numero_en_caja(k.numero);
                break;
            case constante_texto:
                k.valor_mostrado = k.texto;
                break;
            case constante_si_no:
                k.valor_mostrado = k.si ? QStringLiteral("1") : QStringLiteral("0");
                break;
            default:
                k.valor_mostrado = k.fecha.isValid() ? fecha_visible(k.fecha) : QString();
                break;
        }
        r.push_back(k);
    }
    return r;
}

bool constante_completa(const EntradaConstante& e)
{
    // Emptiness is tested without trimming, so a box of blanks counts as filled. For a date the
    // box is ignored here, and whether the date is valid is left to valor_de_tipo.
    return !e.descripcion.isEmpty() && e.tipo >= constante_numerica && e.tipo <= constante_fecha &&
           (e.tipo == constante_fecha || !e.valor.isEmpty());
}

Resultado<void> crear_constante(Conexion& cx, const Contexto& contexto, const EntradaConstante& e)
{
    if (!constante_completa(e))
        return Fallo::regla(QStringLiteral("Los Campos Azules son obligatorios"));
    // " iva " becomes "CIVA". The letter is added even when the user typed one, so "c01" is stored
    // as "CC01".
    const QString codigo = (QStringLiteral("C") + e.codigo.trimmed()).toUpper();
    // Measured with the C in place, while the message gives the limit for what the user types: 9
    // characters, which with the C make 10.
    if (codigo.size() > largo_id_constante)
        return Fallo::regla(
            QStringLiteral("El código no puede tener más de %1 caracteres").arg(largo_id_constante - 1));
    const auto valor = valor_de_tipo(e, e.tipo);
    if (!valor)
        return valor.error();
    if (auto v = textos_constante(cx, codigo, e.descripcion, e.tipo, *valor); !v)
        return v;
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Looking first lets a taken code be refused in plain words, showing the code as the table
    // holds it.
    Consulta existe(cx, QStringLiteral("select id_constante from trab_constantes where id_constante=?"));
    if (!existe.ejecutar({codigo}))
        return fallo_sql(existe.fallo());
    if (existe.siguiente())
        return Fallo::regla(QStringLiteral("Ya existe la constante %1").arg(existe.texto(0)));
    // Names only the value column of the type; the other three are left to the table's defaults.
    if (const auto r = ejecutar_sql(cx,
                                    QStringLiteral("insert into trab_constantes (id_constante,descripcion,tipo,") +
                                        columna_valor(e.tipo) + QStringLiteral(") values (?,?,?,?)"),
                                    {codigo, e.descripcion, e.tipo, *valor});
        !r)
        return fallo_sql(r.error());
    // Comes last because it receives both the open transaction and the audit text, so the insert
    // and its audit row stand or fall together.
    return confirmar_cambio(t, cx, contexto,
                            QStringLiteral("Creó la siguiente constante ") + codigo + QLatin1Char(' ') + e.descripcion);
}

Resultado<void> cambiar_valor_constante(Conexion& cx, const Contexto& contexto, const EntradaConstante& e, int tipo)
{
    // constante_completa is not used here: it would demand a description and a type in the entry,
    // and neither is written by this change.
    if (tipo != constante_fecha && e.valor.isEmpty())
        return Fallo::regla(QStringLiteral("Los Campos Azules son obligatorios"));
    const auto valor = valor_de_tipo(e, tipo);
    if (!valor)
        return valor.error();
    // The code and description go in empty because the update does not write them; the value is
    // what needs checking.
    if (auto v = textos_constante(cx, QString(), QString(), tipo, *valor); !v)
        return v;
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    Consulta q(cx, QStringLiteral("update trab_constantes set ") + columna_valor(tipo) +
                       QStringLiteral("=? where id_constante=?"));
    // The code is used exactly as given, with no C added and no capitals, since it comes from the
    // list.
    if (!q.ejecutar({*valor, e.codigo}))
        return fallo_sql(q.fallo());
    // An update that matches no row is not an SQL error, so the row count is what reveals an
    // unknown code.
    if (q.filas_afectadas() == 0)
        return Fallo::regla(QStringLiteral("No existe la constante %1: no se guardó nada").arg(e.codigo));
    return confirmar_cambio(
        t, cx, contexto,
        QStringLiteral("Actualizó la siguiente Constante ") + e.codigo + QLatin1Char(' ') + e.descripcion);
}

Resultado<void> eliminar_constante(Conexion& c, const QString& codigo)
{
    // An empty code counts as done without reaching the database. The number of deleted rows is
    // not examined either, so an unknown code is not reported.
    if (codigo.isEmpty())
        return {};
    if (const auto r = ejecutar_sql(c, QStringLiteral("delete from trab_constantes where id_constante=?"), {codigo});
        !r)
        return fallo_sql(r.error());
    return {};
}
