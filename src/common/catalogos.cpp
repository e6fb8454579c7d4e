#include "common/catalogos.h"

#include <QLocale>
#include <QStringList>
#include <QVariantList>

#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"

namespace {
// First column of the first row of a query.
struct Lectura {
    bool hay = false;  // it gave a row
    QVariant valor;
};

Resultado<Lectura> primera(Conexion& c, const QString& sql, const QVariantList& valores)
{
    Lectura r;
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (q.siguiente()) {
        r.hay = true;
        r.valor = q.valor(0);
    }
    return r;
}

// The text of the first row; `sin_fila` when there is none.
Resultado<QString> texto_de(Conexion& c, const QString& sql, const QVariantList& valores,
                            const QString& sin_fila = QString())
{
    const auto r = primera(c, sql, valores);
    if (!r)
        return r.error();
    return r->hay ? r->valor.toString() : sin_fila;
}

// True when the process has the kind flag set. The flag is one of the fixed
// column names below, never a caller's text.
Resultado<bool> proceso_con_bandera(Conexion& c, const char* bandera, int id_proceso)
{
    const QString b = QLatin1String(bandera);
    const QString sql = QStringLiteral("select b.") + b + QStringLiteral(" from trab_tipo_nomina as b") +
                        QStringLiteral(" where b.id_tipo_nomina=? and b.") + b + QStringLiteral("=?");
    const auto r = primera(c, sql, {id_proceso, c.dialecto().valor_verdadero});
    if (!r)
        return r.error();
    return r->hay;
}

// A text that reads as a number: optional sign, digits, decimals and
// exponent, surrounding blanks allowed.
bool es_numero(const QString& texto, double& valor)
{
    bool ok = false;
    valor = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok && std::isfinite(valor);
}

// The text with the LIKE wildcards ("%", "_") and the escape "!" taken as
// they stand.
QString literal_like(const QString& texto)
{
    QString r;
    for (QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            r += QLatin1Char('!');
        r += c;
    }
    return r;
}

// Fills the control with (id, description) rows; the first entry with id 0
// when given, selected at the end. A failure goes to the control, which
// keeps what was added.
void llenar_con_datos(Conexion& c, ControlLista& control, const QString& primera_entrada, const QString& sql,
                      const QVariantList& valores = {})
{
    control.limpiar();
    if (!primera_entrada.isEmpty())
        control.agregar(primera_entrada, 0);
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    // Without a first entry nothing is selected, also in a combo box that
    // takes its first entry by itself.
    control.seleccionar(primera_entrada.isEmpty() ? -1 : 0);
}
}  // namespace

Resultado<QString> descripcion_cargo(Conexion& c, int id_cargo)
{
    return texto_de(c, QStringLiteral("select descripcion from trab_cargos where id_cargo=?"), {id_cargo});
}

Resultado<QString> descripcion_tipo_empleado(Conexion& c, int id_tipo_e)
{
    return texto_de(c, QStringLiteral("select descripcion from trab_tipo_empleado where id_tipo_e=?"), {id_tipo_e});
}

Resultado<QString> descripcion_turno_id(Conexion& c, int id_turno)
{
    Consulta q(c, QStringLiteral("select id_turno, descripcion from trab_turno where id_turno=?"));
    if (!q.ejecutar({id_turno}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return QLatin1Char('(') + q.texto(0) + QStringLiteral(") ") + q.texto(1);
}

Resultado<QString> descripcion_turno(Conexion& c, int id_turno)
{
    return texto_de(c, QStringLiteral("select descripcion from trab_turno where id_turno=?"), {id_turno});
}

Resultado<QString> descripcion_dpto(Conexion& c, int dpt_id)
{
    return texto_de(c, QStringLiteral("select dpt_des from dpto where dpt_id=?"), {dpt_id});
}

Resultado<QString> descripcion_cuenta(Conexion& c, const QString& codigo)
{
    if (codigo.isEmpty())
        return QStringLiteral("NO ESPECIFICADA");
    return texto_de(c, QStringLiteral("select descripcion from plan_cuentas where codigo=?"), {codigo},
                    QStringLiteral("NO ESPECIFICADA"));
}

Resultado<QString> descripcion_nota(Conexion& c, int not_id)
{
    return texto_de(c, QStringLiteral("select not_des as descripcion from notas where not_id=?"), {not_id},
                    QStringLiteral("NO ESPECIFICADA"));
}

Resultado<Decimal> sueldo_trabajador(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select sueldo from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return Decimal();
    const auto sueldo = q.decimal(0, 5);
    if (!sueldo)
        return q.fallo();
    return *sueldo;
}

Resultado<QString> nombre_usuario_clave(Conexion& c, const QString& clave)
{
    // A blank key would find the users who have no key.
    if (clave.trimmed().isEmpty())
        return QString();
    return texto_de(c, QStringLiteral("select nombre from vendedores where id_clave=?"), {clave});
}

Resultado<NombreTrabajador> nombre_completo_trabajador(Conexion& c, int id_trabajador, bool con_cedula)
{
    Consulta q(c, QStringLiteral("select venezolano, cedula, nombre, apellido, fecha_ing, dpto "
                                 "from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    NombreTrabajador t;
    if (!q.siguiente())
        return t;
    t.existe = true;
    if (con_cedula)
        t.nombre = q.texto(0) + QLatin1Char(' ') + q.texto(1) + QLatin1Char(' ');
    t.nombre += q.texto(2) + QLatin1Char(' ') + q.texto(3);
    if (!q.es_nulo(5))
        t.id_dpto = q.valor(5).toInt();
    const QDate ingreso = q.fecha(4);
    t.fecha_ingreso = ingreso.isValid() ? ingreso : QDate::currentDate();
    return t;
}

Resultado<QString> nombre_trabajador_id(Conexion& c, int id_trabajador, bool solo_nombre)
{
    Consulta q(c, QStringLiteral("select id_trabajador, nombre, apellido from trabajador "
                                 "where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return solo_nombre ? q.texto(1) : q.texto(2) + QLatin1Char(' ') + q.texto(1);
}

Resultado<QString> nota_hora_extra(Conexion& c, int id_trabajador, const QDate& fecha)
{
    // The whole day, whatever time the rows carry.
    Consulta q(c, QStringLiteral("select nota from trab_the where id_trabajador=? "
                                 "and fecha_hora>=? and fecha_hora<? order by fecha_hora, turno"));
    if (!q.ejecutar({id_trabajador, fecha, fecha.addDays(1)}))
        return q.fallo();
    QString notas;
    while (q.siguiente()) {
        const QString nota = q.texto(0);
        if (!nota.trimmed().isEmpty())
            notas += QLatin1Char(' ') + nota;
    }
    return notas;
}

bool nota_compartida(Conexion& c, int id_nota, const QString& login)
{
    const auto r =
        primera(c, QStringLiteral("select nco_id from ncomp where nco_id=? and nco_usu=?"), {id_nota, login});
    return r && r->hay;
}

namespace {

// The worker whose first names or surnames hold each of the words (all of
// them must match): his id when exactly one does, else 0. A number is a
// worker id.
Resultado<int> buscar_trabajador_con(Conexion& c, const QString& texto, const QStringList& palabras)
{
    double numero = 0;
    if (es_numero(texto, numero)) {
        const QVariant id = numero == std::floor(numero) && std::fabs(numero) < 9e15
                                ? QVariant(static_cast<qint64>(numero))
                                : QVariant(numero);
        const auto r = primera(c, QStringLiteral("select id_trabajador from trabajador where id_trabajador=?"), {id});
        if (!r)
            return r.error();
        return r->hay ? r->valor.toInt() : 0;
    }
    if (palabras.isEmpty())
        return 0;
    QStringList condiciones;
    QVariantList valores;
    for (const QString& palabra : palabras) {
        condiciones << QStringLiteral("(nombre like ? escape '!' or apellido like ? escape '!')");
        const QString patron = QLatin1Char('%') + literal_like(palabra) + QLatin1Char('%');
        valores << patron << patron;
    }
    Consulta q(
        c, QStringLiteral("select id_trabajador from trabajador where ") + condiciones.join(QStringLiteral(" and ")));
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return 0;
    const int id = q.valor(0).toInt();
    if (q.siguiente())
        return 0;  // more than one worker matches
    return id;
}

// Only the first word is looked for.
QStringList primera_palabra(const QString& texto)
{
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    return {blanco < 0 ? texto : texto.left(blanco)};
}

}  // namespace

Resultado<int> buscar_trabajador(Conexion& c, const QString& texto)
{
    return buscar_trabajador_con(c, texto, primera_palabra(texto));
}

Resultado<int> buscar_trabajador_palabras(Conexion& c, const QString& texto)
{
    return buscar_trabajador_con(c, texto, texto.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

Resultado<bool> nomina_tickets(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "tickets", id_proceso);
}

Resultado<bool> nomina_vacacion(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "vacacion", id_proceso);
}

Resultado<bool> nomina_prestamo(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "prestamo", id_proceso);
}

Resultado<bool> nomina_utilidad(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "utilidad", id_proceso);
}

void cargar_clasificacion(Conexion& c, ControlLista& control, int cla_cod)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select cla_id, cla_des from clasificacion where cla_cod=?"), {cla_cod});
}

void cargar_clasificacion_4(Conexion& c, ControlLista& control)
{
    cargar_clasificacion(c, control, 4);
}

void cargar_clasificacion_6(Conexion& c, ControlLista& control)
{
    cargar_clasificacion(c, control, 6);
}

void cargar_clasificacion_7(Conexion& c, ControlLista& control)
{
    cargar_clasificacion(c, control, 7);
}

void cargar_obras(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select obr_id, obr_des from obras order by obr_id"));
}

void cargar_tipos_empleado(Conexion& c, ControlLista& control)
{
    control.limpiar();
    control.agregar(QStringLiteral("(Todos)"), QVariant());
    Consulta q(c, QStringLiteral("select id_tipo_e as codigo, descripcion from trab_tipo_empleado"));
    if (!q.ejecutar()) {
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    control.seleccionar(0);
}

void llenar_combo_tipo_empleado(Conexion& c, ControlLista& control, bool con_todos)
{
    llenar_con_datos(c, control, con_todos ? QStringLiteral("(Todos)") : QString(),
                     QStringLiteral("select id_tipo_e, descripcion from trab_tipo_empleado"));
}

void llenar_combo_procesos(Conexion& c, ControlLista& control, int filtro, bool con_todos)
{
    QString condicion;
    switch (filtro) {
    case procesos_vacacion: condicion = QStringLiteral(" where vacacion<>0"); break;
    case procesos_prestamo: condicion = QStringLiteral(" where prestamo<>0"); break;
    case procesos_ni_vacacion_ni_prestamo: condicion = QStringLiteral(" where vacacion=0 and prestamo=0"); break;
    case procesos_prestacion: condicion = QStringLiteral(" where prestacion<>0"); break;
    case procesos_utilidad: condicion = QStringLiteral(" where utilidad<>0"); break;
    case procesos_periodicos: condicion = QStringLiteral(" where periodica<>0"); break;
    default: break;  // every process
    }
    llenar_con_datos(c, control, con_todos ? QStringLiteral("(Todos)") : QString(),
                     QStringLiteral("select id_tipo_nomina, descripcion as nombre from trab_tipo_nomina") + condicion);
}

Resultado<void> llenar_combo_sucursales(Conexion& c, ControlLista& control)
{
    control.limpiar();
    control.agregar(QStringLiteral("(Seleccione Sucursal)"), 0);
    Consulta q(c, QStringLiteral("select cam_id, cam_des from campus order by cam_id"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    control.seleccionar(0);
    return {};
}
