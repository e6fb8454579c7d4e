/*
 * Manages extra fields that have no table of definitions: trab_datos_adicionales holds one row per
 * worker and field, and each row repeats the description and type. Changing or deleting a field
 * therefore touches the rows of all workers, and a field exists only while some worker has a row
 * for it. The type decides which of valor_1 to valor_4 holds the value, and the reading and
 * writing functions must agree on that. New workers receive their rows through crear_adicionales,
 * and payroll formulas that name a field block its deletion.
 */
#include "workers/datos_adicionales.h"

#include <QSet>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/formato.h"
#include "common/formulas.h"
#include "workers/adicionales_defecto.h"

QString letra_tipo_adicional(int tipo)
{
    // Types other than 1 to 3 count as dates, the same rule that leer_valores_adicionales and
    // guardar_valor_adicional follow.
    switch (tipo) {
        case 1:
            return QStringLiteral("N");
        case 2:
            return QStringLiteral("T");
        case 3:
            return QStringLiteral("L");
        default:
            return QStringLiteral("F");
    }
}

QString id_campo_adicional(const QString& codigo)
{
    // " hijos " becomes "AHIJOS". Only a new field gets the prefix; an existing one is addressed
    // by its stored id, which already has it.
    return (QStringLiteral("A") + codigo.trimmed()).toUpper();
}

Resultado<std::vector<ValorAdicional>> leer_valores_adicionales(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select id_adicional, descripcion, tipo, valor_1, valor_2, valor_3, "
                                 "valor_4 from trab_datos_adicionales where id_trabajador=? "
                                 "order by id_adicional"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<ValorAdicional> filas;
    while (q.siguiente()) {
        ValorAdicional v;
        v.id = q.texto(0);
        v.descripcion = q.texto(1);
        v.tipo = static_cast<int>(q.entero(2));
        v.letra = letra_tipo_adicional(v.tipo);
        if (v.tipo == 1) {
            // A null number leaves the text empty, so the grid can tell "no value" from 0.
            if (!q.es_nulo(3)) {
                const std::optional<Decimal> n = q.decimal(3, 5);
                v.valor = n ? n->texto() : QString();
            }
        } else if (v.tipo == 2) {
            v.valor = q.texto(4);
        } else if (v.tipo == 3) {
            // Any number other than 0 reads as "1", including -1; null stays empty.
            if (!q.es_nulo(5))
                v.valor = q.entero(5) != 0 ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            v.fecha = q.fecha(6);
            v.valor = fecha_visible(v.fecha);
        }
        filas.push_back(v);
    }
    return filas;
}

// The letter picks the column, the type and the value together, and a single update then writes
// them. The row must already exist, as crear_adicionales or guardar_campo_adicional leaves it:
// nothing is inserted here, and an update that matches no row still counts as success.
Resultado<void> guardar_valor_adicional(Conexion& c, int id_trabajador, const QString& id_adicional,
                                        const QString& letra, const QString& valor, const QDate& fecha)
{
    QString columna;
    int tipo = 0;
    QVariant dato;
    if (letra == QLatin1String("N")) {
        const auto n = leer_numero_escrito(valor);
        if (!n)
            return n.error();
        if (auto v = verificar_monto(c, QStringLiteral("trab_datos_adicionales"), QStringLiteral("valor_1"),
                                     QStringLiteral("Valor de ") + id_adicional, *n);
            !v)
            return v;
        columna = QStringLiteral("valor_1");
        tipo = 1;
        dato = *n;
    } else if (letra == QLatin1String("T")) {
        if (auto v = verificar_texto(c, QStringLiteral("trab_datos_adicionales"), QStringLiteral("valor_2"),
                                     QStringLiteral("Valor de ") + id_adicional, valor);
            !v)
            return v;
        columna = QStringLiteral("valor_2");
        tipo = 2;
        dato = valor;
    } else if (letra == QLatin1String("L")) {
        bool es_numero = false;
        // "0" is stored as 0, "1" or "5" as 1; an empty text or a word is refused.
        const qlonglong n = valor.trimmed().toLongLong(&es_numero);
        if (!es_numero)
            return Fallo::regla(QStringLiteral("El valor debe ser 0 o 1"));
        columna = QStringLiteral("valor_3");
        tipo = 3;
        dato = n != 0 ? 1 : 0;
    } else if (letra == QLatin1String("F")) {
        if (!fecha.isValid())
            return Fallo::regla(QStringLiteral("Debe especificar una fecha"));
        columna = QStringLiteral("valor_4");
        tipo = 4;
        dato = fecha;
    } else {
        return {};  // no field chosen
    }
    // A field whose kind is none of the four is kept as a date.
    const QString donde = tipo == 4 ? QStringLiteral("tipo not in (1,2,3)") : QStringLiteral("tipo=?");
    // Only the column and the type condition are put into the text, both from fixed literals; the
    // values are bound. The condition keeps a value from landing in a field of another type.
    Consulta q(c, QStringLiteral("update trab_datos_adicionales set %1=? where id_trabajador=? and "
                                 "id_adicional=? and %2")
                      .arg(columna, donde));
    // In the order of the placeholders. For "L" with "1" they are 1, the worker, the field and 3;
    // for a date the condition has no placeholder, so the type is not added.
    QVariantList valores{dato, id_trabajador, id_adicional};
    if (tipo != 4)
        valores.append(tipo);
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

namespace {
// Whether some concept's formula names an item of the default set-up: the
// company's payroll reads them.
Resultado<bool> formulas_nombran_defecto(Conexion& c)
{
    Consulta q(c, QStringLiteral("select formula from trab_conceptos where formula is not null"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente()) {
        const QString formula = q.texto(0);
        for (const AdicionalDefecto& a : adicionales_defecto()) {
            // One match is enough, because crear_adicionales then adds the whole default set and
            // not just the item named.
            if (nombra(formula, QLatin1String(a.codigo)))
                return true;
        }
    }
    return false;
}
}  // namespace

// Gives a worker the fields that others have and he lacks, without values. Running it again adds
// nothing for fields he already has, and his existing rows are not changed.
Resultado<void> crear_adicionales(Conexion& c, int id_trabajador)
{
    Consulta tiene(c, QStringLiteral("select id_adicional from trab_datos_adicionales where id_trabajador=?"));
    if (!tiene.ejecutar({id_trabajador}))
        return tiene.fallo();
    QSet<QString> propios;
    // Compared in upper case, so an id that differs only in case is not added twice.
    while (tiene.siguiente())
        propios.insert(tiene.texto(0).toUpper());
    struct Campo {
        QString id;
        QVariant descripcion;
        QVariant tipo;
        QVariant valor_1;
    };
    std::vector<Campo> faltan;
    bool hay_campos = false;
    {
        // The grouping yields one entry per field even where the workers' rows disagree: with
        // types 1 and 2 stored for the same id, the new row takes 2.
        Consulta campos(c, QStringLiteral("select id_adicional, max(descripcion), max(tipo) from "
                                          "trab_datos_adicionales group by id_adicional order by id_adicional"));
        if (!campos.ejecutar())
            return campos.fallo();
        while (campos.siguiente()) {
            // Set before the test below, so that a worker who lacks nothing is not mistaken for an
            // empty table, which would bring in the default set.
            hay_campos = true;
            const QString id = campos.texto(0);
            if (!propios.contains(id.toUpper()))
                faltan.push_back({id, campos.valor(1), campos.valor(2), QVariant()});
        }
    }
    // The first worker after the default set-up has nobody to take the
    // items from: he gets the set-up's own when the formulas read them.
    if (!hay_campos) {
        const auto nombrados = formulas_nombran_defecto(c);
        if (!nombrados)
            return nombrados.error();
        if (*nombrados) {
            for (const AdicionalDefecto& a : adicionales_defecto()) {
                // The default items are numbers (type 1). Those marked `con_valor` start at 0 and
                // the others at null, which leer_valores_adicionales shows as empty.
                faltan.push_back({QString::fromUtf8(a.codigo), QString::fromUtf8(a.descripcion), 1,
                                  a.con_valor ? QVariant(0) : QVariant()});
            }
        }
    }
    // valor_3 starts at 0, so a yes/no field reads as "0" from the beginning and not as empty.
    Consulta inserta(c, QStringLiteral("insert into trab_datos_adicionales (id_trabajador, id_adicional, "
                                       "descripcion, tipo, valor_1, valor_3) values (?,?,?,?,?,0)"));
    for (const Campo& k : faltan) {
        if (!inserta.ejecutar({id_trabajador, k.id, k.descripcion, k.tipo, k.valor_1}))
            return inserta.fallo();
    }
    return {};
}

Resultado<std::optional<CampoAdicional>> leer_campo_adicional(Conexion& c, const QString& id)
{
    // Any worker's row will do, since guardar_campo_adicional writes description, type and mark to
    // all of them alike.
    Consulta q(c, QStringLiteral("select descripcion, tipo, sueldo from trab_datos_adicionales "
                                 "where id_adicional=? limit 1"));
    if (!q.ejecutar({id}))
        return q.fallo();
    if (!q.siguiente())
        return std::nullopt;
    CampoAdicional campo;
    campo.id = id;
    campo.descripcion = q.texto(0);
    campo.tipo = static_cast<int>(q.entero(1));
    // True is stored as -1, the value guardar_campo_adicional writes; any other number reads as
    // false.
    campo.sueldo = q.entero(2) == -1;
    return campo;
}

// Tries the update first and inserts only when no row has the code as its id and `nuevo` is set.
// With "AHIJOS" already stored, the code "AHIJOS" changes that field even if `nuevo` is set, while
// "HIJOS" matches nothing, becomes "AHIJOS" on insertion and is reported as a duplicate.
Resultado<CampoGuardado> guardar_campo_adicional(Conexion& c, const Contexto& contexto, const QString& codigo,
                                                 const QString& descripcion, int tipo, bool sueldo, bool nuevo)
{
    if (codigo.isEmpty() || descripcion.isEmpty() || tipo < 1 || tipo > 4)
        return Fallo::regla(QStringLiteral("Los Campos Azules son obligatorios"));
    if (auto v =
            verificar_textos(c, QStringLiteral("trab_datos_adicionales"),
                             {{QStringLiteral("id_adicional"), QStringLiteral("Clave"), id_campo_adicional(codigo)},
                              {QStringLiteral("descripcion"), QStringLiteral("Descripción"), descripcion}});
        !v)
        return v.error();
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    const int marca = sueldo ? -1 : 0;
    Consulta cambia(c, QStringLiteral("update trab_datos_adicionales set descripcion=?, tipo=?, sueldo=? "
                                      "where id_adicional=?"));
    if (!cambia.ejecutar({descripcion, tipo, marca, codigo.trimmed()}))
        return cambia.fallo();
    CampoGuardado r;
    r.filas = cambia.filas_afectadas();
    if (r.filas < 1) {
        if (!nuevo)
            return Fallo::regla(QStringLiteral("El campo adicional %1 ya no existe").arg(codigo.trimmed()));
        // Adds the field to every row of trabajador, whatever the worker's condition.
        Consulta inserta(c, QStringLiteral("insert into trab_datos_adicionales (id_trabajador, id_adicional, "
                                           "descripcion, tipo, sueldo, valor_3) select id_trabajador,?,?,?,?,0 "
                                           "from trabajador"));
        if (!inserta.ejecutar({id_campo_adicional(codigo), descripcion, tipo, marca})) {
            if (inserta.clave_duplicada())
                return Fallo::duplicado(
                    QStringLiteral("El campo adicional %1 ya existe").arg(id_campo_adicional(codigo)));
            return inserta.fallo();
        }
        r.filas = inserta.filas_afectadas();
        // Without workers the insert succeeds but writes no row, and the field would exist
        // nowhere; returning here skips confirmar.
        if (r.filas < 1)
            return Fallo::regla(QStringLiteral(
                "No hay trabajadores registrados: el campo adicional no se puede crear sin trabajadores"));
        r.nuevo = true;
        // Only a new field is recorded, not a change to an existing one.
        registrar_auditoria(c, contexto,
                            QStringLiteral("Creo el campo Adicional ") + codigo + QLatin1Char(' ') + descripcion,
                            QString());
    }
    if (const auto hecho = tr.confirmar(); !hecho)
        return hecho.error();
    return r;
}

Resultado<void> verificar_eliminacion_campo_adicional(Conexion& c, const QString& id)
{
    if (id.isEmpty())
        return Fallo::regla(QStringLiteral("No hay información que eliminar"));
    // The pattern only narrows the search: "%AHI%" also finds a formula that uses AHIJOS. nombra
    // then decides whether the id itself is named.
    Consulta usos(c, QStringLiteral("select id_tipo_nomina, descripcion, formula from trab_conceptos where "
                                    "formula like ? order by id_tipo_nomina, id_concepto"));
    if (!usos.ejecutar({QStringLiteral("%") + id + QStringLiteral("%")}))
        return usos.fallo();
    QStringList conceptos;
    std::optional<qint64> proceso;
    while (usos.siguiente()) {
        // Only the concepts of the first payroll type that uses the field are listed. With uses in
        // types 2, 2 and 5, `proceso` stays at 2 and the message names two concepts.
        if (!nombra(usos.texto(2), id) || (proceso && *proceso != usos.entero(0)))
            continue;
        proceso = usos.entero(0);
        conceptos << usos.texto(1);
    }
    if (proceso)
        return Fallo::regla(QStringLiteral("El campo adicional no se puede eliminar porque se encuentra en los "
                                           "conceptos ") +
                            conceptos.join(QLatin1Char(',')));
    return {};
}

Resultado<void> eliminar_campo_adicional(Conexion& c, const QString& id)
{
    // Checked again at the moment of deletion, so a caller that skipped the check cannot remove a
    // field that a formula still names.
    if (auto v = verificar_eliminacion_campo_adicional(c, id); !v)
        return v;
    Consulta borra(c, QStringLiteral("delete from trab_datos_adicionales where id_adicional=?"));
    if (!borra.ejecutar({id}))
        return borra.fallo();
    return {};
}

// Answers the number in valor_1 without looking at the type. Zero also stands for a worker without
// the field or with no value in it, so a caller cannot tell these cases apart.
Resultado<Decimal> valor_adicional(Conexion& c, int id_trabajador, const QString& id_adicional)
{
    Consulta q(c,
               QStringLiteral("select valor_1 from trab_datos_adicionales where id_trabajador=? and id_adicional=?"));
    if (!q.ejecutar({id_trabajador, id_adicional}))
        return q.fallo();
    if (!q.siguiente() || q.es_nulo(0))
        return Decimal();
    const std::optional<Decimal> v = q.decimal(0, 5);
    // The null case was answered above, so a missing number here is a failed read and goes back as
    // an error, not as zero.
    if (!v)
        return q.fallo();
    return *v;
}
