/*
 * Builds the two import descriptions that the shared frame runs: the fields of a line, the
 * questions to ask, the table, the checks and the function that stores one line. A worker line is
 * judged by motivo_rechazo and stored by guardar_trabajador_importado, which reads cédula,
 * nationality and salary through the same helpers, so check and save cannot disagree. A family
 * line is judged by motivo_omision, and its save converts age and worker code without testing
 * them, so the check has to come first. Fields are addressed by position, which ties columnas, the
 * checks and the insert lists together.
 */
#include "workers/importacion_trabajadores.h"

#include <QVariant>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/decimal.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "common/identidad.h"
#include "workers/trabajador.h"

namespace {

// Stored in tipocargo when the file writes the position as 0; other numbers go in as they are.
constexpr int cargo_sin_asignar = 13;

// An unreadable or missing date becomes an empty QVariant here, where fecha_texto would pass the
// written text on.
QVariant fecha_o_nulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// A whole number written in the file; refused ("<nombre> «x» no es un
// número") otherwise.
Resultado<qint64> entero_importado(const QString& pieza, const QString& nombre)
{
    // toLongLong gives 0 both for "0" and for a text it cannot read, so the flag is what tells
    // them apart. An empty field and "12.5" are refused as well.
    bool ok = false;
    const qint64 n = pieza.trimmed().toLongLong(&ok);
    if (!ok)
        return Fallo::regla(QStringLiteral("%1 %2 no es un número").arg(nombre, citar(pieza)));
    return n;
}

// The texts and table of an import; every field of its file required.
void preguntas_importacion(Importacion& i, const QString& que_cargar, const QString& que_borrar, const QString& tabla)
{
    i.pregunta_cargar = QStringLiteral("¿Desea cargar %1?").arg(que_cargar);
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar %1?").arg(que_borrar);
    i.tabla = tabla;
    i.exito = QStringLiteral("Proceso Realizado Con Éxito!!");
    i.contar_guardadas = true;
    // The field count is taken from the titles, so columnas must be filled before this function is
    // called; called earlier, it would set campos to 0.
    i.campos = static_cast<int>(i.columnas.size());
}

// Tells whether toInt can read the field, blanks around it allowed. An empty text, "7.5" or a
// number beyond the range of int gives false, so the family save's own toInt cannot turn such a
// field into a silent 0.
bool es_entero(const QString& pieza)
{
    bool ok = false;
    static_cast<void>(pieza.trimmed().toInt(&ok));
    return ok;
}

// The cédula of field 1 and the nationality of field 14: the cédula keeps
// its digits (a "V" or "E" written in front of them is dropped: the letter
// is the nationality field's to say), the nationality is the field's
// first letter, "V" for "Venezolano" and "E" for "Extranjero" (either
// case); a field that begins with neither is refused naming it.
Resultado<Identidad> identidad_importada(const LineaImportacion& l)
{
    // No nationality letter is handed over, since field 14 decides it; whatever leer_cedula leaves
    // in nacionalidad is overwritten below.
    auto identidad = leer_cedula(l.campo(1), QString());
    if (!identidad)
        return identidad;
    // " extranjero" gives "E" and "Venezolano" gives "V". An empty field gives an empty letter,
    // which fails the test below and is refused.
    const QString letra = l.campo(14).trimmed().left(1).toUpper();
    if (letra != QLatin1String("V") && letra != QLatin1String("E"))
        return Fallo::regla(
            QStringLiteral("El campo Nacionalidad %1 debe ser Venezolano o Extranjero").arg(citar(l.campo(14))));
    identidad->nacionalidad = letra;
    return identidad;
}

// The salary of field 12: a number above 0; why not otherwise (empty: it
// is one).
QString motivo_sueldo_importado(const LineaImportacion& l)
{
    const std::optional<Decimal> sueldo = numero_escrito(l.campo(12));
    if (!sueldo)
        return QStringLiteral("El sueldo %1 no es un número").arg(citar(l.campo(12)));
    return motivo_no_positivo(QStringLiteral("Sueldo"), *sueldo, l.campo(12));
}

// Reads and checks the whole line before touching the table: cédula, salary, worker type,
// department and position, in that order. The first one that fails is returned and nothing is
// inserted.
Resultado<void> guardar_trabajador_importado(Conexion& c, const LineaImportacion& l)
{
    const auto identidad = identidad_importada(l);
    if (!identidad)
        return identidad.error();
    // The cédula is checked here because its stored form, the digits, differs from the written
    // field; that is why field 1 is absent from the textos list of importacion_trabajadores.
    if (auto v = verificar_texto(c, QStringLiteral("trabajador"), QStringLiteral("cedula"), QStringLiteral("Cédula"),
                                 identidad->cedula);
        !v)
        return v;
    if (const QString motivo = motivo_sueldo_importado(l); !motivo.isEmpty())
        return Fallo::regla(motivo);
    // The dereference relies on the check just above: an empty reason means numero_escrito found a
    // number in this same field.
    const Decimal sueldo = *numero_escrito(l.campo(12));
    const auto tipo = entero_importado(l.campo(15), QStringLiteral("El tipo de trabajador"));
    if (!tipo)
        return tipo.error();
    const auto dpto = entero_importado(l.campo(16), QStringLiteral("El departamento"));
    if (!dpto)
        return dpto.error();
    const auto cargo = entero_importado(l.campo(17), QStringLiteral("El cargo"));
    if (!cargo)
        return cargo.error();

    // A date field that cannot be read goes in as written; the egress date
    // only when it is one.
    const auto fecha_texto = [](const QString& t) -> QVariant {
        // An empty field gives an empty QVariant, "16/09/2024" a date, and a text such as
        // "pendiente" is bound as that text, leaving it to the database to take or refuse it.
        if (t.isEmpty())
            return {};
        const QDate d = fecha_importada(t);
        return d.isValid() ? QVariant(d) : QVariant(t);
    };
    // These 19 values follow the order of the column list below from cedula to nro_cb. A field
    // added or moved here must be added or moved there too, or values land in the wrong columns.
    const QVariantList otros{
        identidad->cedula,
        l.campo(2),
        l.campo(3),
        l.campo(4),
        l.campo(5),
        fecha_texto(l.campo(6)),
        l.campo(7),
        l.campo(8),
        l.campo(9),
        fecha_texto(l.campo(10)),
        fecha_o_nulo(fecha_importada(l.campo(11))),
        QVariant::fromValue(sueldo),
        l.campo(13),
        identidad->nacionalidad,
        *tipo,
        *dpto,
        *cargo == 0 ? qint64{cargo_sin_asignar} : *cargo,
        l.campo(18),
        l.campo(19),
    };
    // The list names 24 columns: 20 bound ones, matched by one "?" and 19 repeats, and the four
    // flags written as 0 in the statement. A new bound column needs the repeat count raised as
    // well.
    const QString columnas = QStringLiteral(
        "id_trabajador, cedula, rif, nombre, apellido, direccion, fecha_nac, telefono_1, edo_civil, sexo, "
        "fecha_ing, fecha_egr, sueldo, cond_laboral, venezolano, tipotrabajador, dpto, tipocargo, tipo_cb, nro_cb, "
        "vendedor, instalador, cobrador, zurdo");
    // The four flags have no default on file: off, as a new worker starts.
    const QString sql = QStringLiteral("insert into trabajador (%1) values (?%2,0,0,0,0)")
                            .arg(columnas, QStringLiteral(",?").repeated(19));

    bool numero = false;
    // The code written in the file is kept when it is a number, 0 included; an empty field or
    // "A-7" goes to the branch that makes one.
    qint64 id = l.campo(0).trimmed().toLongLong(&numero);
    if (!numero) {
        const auto mayor = proximo_id(c, QStringLiteral("id_trabajador"), QStringLiteral("trabajador"));
        if (!mayor)
            return mayor.error();
        // With 40 as the largest id the line gets 41. Since this line is inserted before the next
        // one is looked up, a following line without code gets 42.
        id = *mayor + 1;
    }
    QVariantList valores{id};
    valores.append(otros);
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

}  // namespace

// Blanks around the text are dropped, then the two written forms are tried in turn. Callers must
// test isValid(), as an empty or unreadable text gives an invalid date and no error.
QDate fecha_importada(const QString& texto)
{
    const QString t = texto.trimmed();
    const QDate visible = leer_fecha_visible(t);
    if (visible.isValid())
        return visible;
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

Importacion importacion_trabajadores()
{
    Importacion i;
    // The position in this list is the index passed to campo(): "Código" is 0, "Sueldo" 12 and
    // "Nro Cuenta" 19. Inserting a title in the middle shifts each index used after it.
    i.columnas = QStringList{QStringLiteral("Código"),
                             QStringLiteral("Cédula"),
                             QStringLiteral("RIF"),
                             QStringLiteral("Nombre"),
                             QStringLiteral("Apellido"),
                             QStringLiteral("Direccion"),
                             QStringLiteral("Fecha Nacimiento"),
                             QStringLiteral("Teléfono"),
                             QStringLiteral("Estado Civil (Soltero,Casado)"),
                             QStringLiteral("Sexo (Masculino,Femenino)"),
                             QStringLiteral("Fecha Ingreso"),
                             QStringLiteral("Fecha Egreso"),
                             QStringLiteral("Sueldo"),
                             QStringLiteral("Condición Laboral (Activo,Vacaciones,Reposo,Liquidado)"),
                             QStringLiteral("Nacionalidad (Venezolano,Extranjero)"),
                             QStringLiteral("Tipo Trabajador"),
                             QStringLiteral("Departamento"),
                             QStringLiteral("Cargo"),
                             QStringLiteral("Tipo Cta (CC,CA,EF,OT)"),
                             QStringLiteral("Nro Cuenta")};
    preguntas_importacion(i, QStringLiteral("los Trabajadores"), QStringLiteral("los trabajadores"),
                          QStringLiteral("trabajador"));
    // Texts stored as written; the dates, numbers, cédula and nationality
    // are read (the cédula's digits checked against their column).
    i.motivo_rechazo = [](const LineaImportacion& l) {
        // An empty reason accepts the line. Worker type, department and position are not looked at
        // here; a bad one is refused by guardar_trabajador_importado.
        const auto identidad = identidad_importada(l);
        return identidad ? motivo_sueldo_importado(l) : identidad.error().mensaje();
    };
    i.textos = {{2, QStringLiteral("rif")},        {3, QStringLiteral("nombre")},
                {4, QStringLiteral("apellido")},   {5, QStringLiteral("direccion")},
                {7, QStringLiteral("telefono_1")}, {8, QStringLiteral("edo_civil")},
                {9, QStringLiteral("sexo")},       {13, QStringLiteral("cond_laboral")},
                {18, QStringLiteral("tipo_cb")},   {19, QStringLiteral("nro_cb")}};
    // The salary as the worker's save takes it: as the record shows it and
    // as the salary history keeps it.
    i.montos = {{12, QStringLiteral("sueldo"), QString(), decimales_montos_trabajador, copias_sueldo_trabajador()}};
    i.guardar_linea = guardar_trabajador_importado;
    return i;
}

Importacion importacion_familiares(const QDate& hoy)
{
    Importacion i;
    i.columnas =
        QStringList{QStringLiteral("Cédula"),           QStringLiteral("Nombre"),     QStringLiteral("Cod. Parentesco"),
                    QStringLiteral("Fecha Nacimiento"), QStringLiteral("Sexo (M,F)"), QStringLiteral("Edad"),
                    QStringLiteral("Cod Trabajador")};
    preguntas_importacion(i, QStringLiteral("el grupo familiar"), QStringLiteral("los familiares"),
                          QStringLiteral("autcliente"));
    i.textos = {{0, QStringLiteral("codcli")}, {1, QStringLiteral("nomcli")}, {4, QStringLiteral("sexo")}};
    // An empty reason lets the line in. The kinship code is not tested because the save can store
    // it as none.
    i.motivo_omision = [](const LineaImportacion& l) {
        if (!fecha_importada(l.campo(3)).isValid())
            return QStringLiteral("La fecha de nacimiento %1 no es una fecha").arg(citar(l.campo(3)));
        if (!es_entero(l.campo(5)))
            return QStringLiteral("La edad %1 no es un número").arg(citar(l.campo(5)));
        if (!es_entero(l.campo(6)))
            return QStringLiteral("El trabajador %1 no es un número").arg(citar(l.campo(6)));
        return QString();
    };
    // `hoy` is captured by value because this function has returned, and its reference parameter
    // may be gone, by the time lines are stored.
    i.guardar_linea = [hoy](Conexion& c, const LineaImportacion& l) {
        const QDate nacimiento = fecha_importada(l.campo(3));
        bool es_numero = false;
        const int parentesco = l.campo(2).trimmed().toInt(&es_numero);
        const int edad_escrita = l.campo(5).trimmed().toInt();
        // Only the years count: with `hoy` in 2024 and a birth on 31/12/2010, a written 0 becomes
        // 14. An age other than 0 is stored as written.
        const int edad = edad_escrita != 0 ? edad_escrita : hoy.year() - nacimiento.year();
        return ejecutar_sql(c,
                            QStringLiteral("insert into autcliente (codcli, nomcli, codpar, fechanac, sexo, edad, "
                                           "adicional, id_trab) values (?,?,?,?,?,?,0,?)"),
                            {l.campo(0), l.campo(1), es_numero ? QVariant(parentesco) : QVariant(), nacimiento,
                             l.campo(4), edad, l.campo(6).trimmed().toInt()});
    };
    return i;
}
