#include "bd/fallos_base.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace {

struct Registro {
    const char* uno;    // a row, with its article
    const char* todos;  // the table's rows
};

// The tables a clerk writes through the windows, by what their rows are.
const QHash<QString, Registro>& registros()
{
    static const QHash<QString, Registro> r = {
        {QStringLiteral("trabajador"), {"el trabajador", "los trabajadores"}},
        {QStringLiteral("trab_personalizado"), {"la lista de trabajadores", "las listas de trabajadores"}},
        {QStringLiteral("trab_datos_adicionales"),
         {"los datos adicionales del trabajador", "los datos adicionales de los trabajadores"}},
        {QStringLiteral("trab_observacion"),
         {"la observación del trabajador", "las observaciones de los trabajadores"}},
        {QStringLiteral("trab_nomina"), {"el movimiento de nómina", "los movimientos de nómina"}},
        {QStringLiteral("trab_pre_nomina"), {"la línea de la prenómina", "las líneas de la prenómina"}},
        {QStringLiteral("trab_valor_manual"), {"el valor manual", "los valores manuales"}},
        {QStringLiteral("trab_vacaciones"), {"las vacaciones del trabajador", "las vacaciones de los trabajadores"}},
        {QStringLiteral("trab_dscto_prestamo"), {"el préstamo", "los préstamos"}},
        {QStringLiteral("trab_intereses"), {"los intereses de prestaciones", "los intereses de prestaciones"}},
        {QStringLiteral("trab_retencion"), {"la retención", "las retenciones"}},
        {QStringLiteral("trab_tipo_nomina"), {"el tipo de nómina", "los tipos de nómina"}},
        {QStringLiteral("trab_conceptos"), {"el concepto", "los conceptos"}},
        {QStringLiteral("trab_constantes"), {"la constante", "las constantes"}},
        {QStringLiteral("trab_variables"), {"la variable", "las variables"}},
        {QStringLiteral("trab_cargos"), {"el cargo", "los cargos"}},
        {QStringLiteral("trab_tipo_empleado"), {"el tipo de trabajador", "los tipos de trabajador"}},
        {QStringLiteral("trab_turno"), {"el turno", "los turnos"}},
        {QStringLiteral("trab_turno_renglon"), {"el día del turno", "los días de los turnos"}},
        {QStringLiteral("trab_dia_feriado"), {"el día feriado", "los días feriados"}},
        {QStringLiteral("trab_dias_trabajados"), {"el día trabajado", "los días trabajados"}},
        {QStringLiteral("trab_proceso_calendario"), {"el período del calendario", "los períodos del calendario"}},
        {QStringLiteral("trab_tasa_interes"), {"la tasa de interés", "las tasas de interés"}},
        {QStringLiteral("dpto"), {"el departamento", "los departamentos"}},
        {QStringLiteral("campus"), {"la sucursal", "las sucursales"}},
        {QStringLiteral("obras"), {"la obra", "las obras"}},
        {QStringLiteral("profesion"), {"la profesión", "las profesiones"}},
        {QStringLiteral("nacionalidad"), {"la nacionalidad", "las nacionalidades"}},
        {QStringLiteral("parentesco"), {"el parentesco", "los parentescos"}},
        {QStringLiteral("religion"), {"la religión", "las religiones"}},
        {QStringLiteral("estado"), {"el estado", "los estados"}},
        {QStringLiteral("ciudad"), {"la ciudad", "las ciudades"}},
        {QStringLiteral("notas"), {"la nota", "las notas"}},
        {QStringLiteral("vendedores"), {"el usuario", "los usuarios"}},
        {QStringLiteral("empresa"), {"los datos de la empresa", "los datos de la empresa"}},
        {QStringLiteral("proceso"), {"el proceso", "los procesos"}},
        {QStringLiteral("bancos"), {"el banco", "los bancos"}},
        {QStringLiteral("cuentas_bancarias"), {"la cuenta bancaria", "las cuentas bancarias"}},
        {QStringLiteral("beneficiarios"), {"el beneficiario", "los beneficiarios"}},
        {QStringLiteral("plan_cuentas"), {"la cuenta contable", "las cuentas contables"}},
        {QStringLiteral("centro_costo"), {"el centro de costo", "los centros de costo"}},
        {QStringLiteral("tipo_centro_costo"), {"el tipo de centro de costo", "los tipos de centro de costo"}},
        {QStringLiteral("enc_asiento"), {"el asiento contable", "los asientos contables"}},
        {QStringLiteral("enc_cxp"), {"el egreso", "los egresos"}},
        {QStringLiteral("ren_cxp"), {"la línea del egreso", "las líneas de los egresos"}},
        {QStringLiteral("enc_cxc"), {"el ingreso", "los ingresos"}},
        {QStringLiteral("ren_cxc"), {"la línea del ingreso", "las líneas de los ingresos"}},
        {QStringLiteral("ren_asiento"), {"la línea del asiento contable", "las líneas de los asientos contables"}},
    };
    return r;
}

// A row of the table, indefinite: "un departamento", "una cuenta bancaria".
QString uno_cualquiera(const QString& tabla)
{
    const QString r = nombre_registro(tabla);
    if (r.startsWith(QLatin1String("el ")))
        return QStringLiteral("un ") + r.mid(3);
    if (r.startsWith(QLatin1String("la ")))
        return QStringLiteral("una ") + r.mid(3);
    if (r.startsWith(QLatin1String("los ")))
        return QStringLiteral("unos ") + r.mid(4);
    if (r.startsWith(QLatin1String("las ")))
        return QStringLiteral("unas ") + r.mid(4);
    return r;
}

// The first name the pattern captures in the driver's text.
QString capturar(const QRegularExpression& re, const QString& texto)
{
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The column a refusal names: SQLite's "...failed: tabla.columna", MariaDB's
// "... column 'columna' ..." or "Field 'columna' ...".
QString columna_de(const ErrorBase& e)
{
    static const QRegularExpression sqlite(QStringLiteral("failed: \\w+\\.(\\w+)"));
    static const QRegularExpression servidor(QStringLiteral("(?:[Cc]olumn|Field) '(\\w+)'"));
    return capturar(e.tipo == TipoBase::Servidor ? servidor : sqlite, e.texto);
}

// The table a refusal names: SQLite's "...failed: tabla.columna"; on the
// server the two tables of a foreign key ("(`base`.`hija`, CONSTRAINT ...
// REFERENCES `padre`").
QString tabla_de(const ErrorBase& e)
{
    static const QRegularExpression sqlite(QStringLiteral("failed: (\\w+)\\."));
    return capturar(sqlite, e.texto).toLower();
}
QString tabla_hija(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("\\(`[^`]+`\\.`(\\w+)`, CONSTRAINT"));
    return capturar(re, texto).toLower();
}
QString tabla_padre(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("REFERENCES `(\\w+)`"));
    return capturar(re, texto).toLower();
}

MotivoFallo motivo_sqlite(int codigo, const QString& texto)
{
    switch (codigo) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return MotivoFallo::Duplicado;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return MotivoFallo::SinReferencia;  // which side: by the statement's verb
        case SQLITE_CONSTRAINT_NOTNULL:
            return MotivoFallo::Nulo;
        default:
            break;
    }
    switch (codigo & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return MotivoFallo::Ocupada;
        case SQLITE_TOOBIG:
            return MotivoFallo::Largo;
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return MotivoFallo::Archivo;
        default:
            break;
    }
    // A driver that gave no extended code: SQLite's own words.
    if (texto.contains(QLatin1String("UNIQUE constraint failed")) ||
        texto.contains(QLatin1String("PRIMARY KEY must be unique")))
        return MotivoFallo::Duplicado;
    if (texto.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return MotivoFallo::SinReferencia;
    if (texto.contains(QLatin1String("NOT NULL constraint failed")))
        return MotivoFallo::Nulo;
    if (texto.contains(QLatin1String("string or blob too big")))
        return MotivoFallo::Largo;
    if (texto.contains(QLatin1String("database is locked")) || texto.contains(QLatin1String("database is busy")))
        return MotivoFallo::Ocupada;
    return MotivoFallo::Otro;
}

MotivoFallo motivo_servidor(int codigo)
{
    switch (codigo) {
        case 1062:  // ER_DUP_ENTRY
        case 1586:  // ER_DUP_ENTRY_WITH_KEY_NAME
        case 1022:  // ER_DUP_KEY
            return MotivoFallo::Duplicado;
        case 1406:  // ER_DATA_TOO_LONG
            return MotivoFallo::Largo;
        case 1451:  // ER_ROW_IS_REFERENCED_2
        case 1217:  // ER_ROW_IS_REFERENCED
            return MotivoFallo::EnUso;
        case 1452:  // ER_NO_REFERENCED_ROW_2
        case 1216:  // ER_NO_REFERENCED_ROW
            return MotivoFallo::SinReferencia;
        case 1048:  // ER_BAD_NULL_ERROR
        case 1364:  // ER_NO_DEFAULT_FOR_FIELD
            return MotivoFallo::Nulo;
        case 1205:  // ER_LOCK_WAIT_TIMEOUT
        case 1213:  // ER_LOCK_DEADLOCK
        case 3572:  // ER_LOCK_NOWAIT
            return MotivoFallo::Ocupada;
        case 2002:  // CR_CONNECTION_ERROR
        case 2003:  // CR_CONN_HOST_ERROR
        case 2005:  // CR_UNKNOWN_HOST
        case 2006:  // CR_SERVER_GONE_ERROR
        case 2013:  // CR_SERVER_LOST
        case 2055:  // CR_SERVER_LOST_EXTENDED
        case 1927:  // ER_CONNECTION_KILLED
        case 4031:  // ER_CLIENT_INTERACTION_TIMEOUT
            return MotivoFallo::SinConexion;
        case 1044:  // ER_DBACCESS_DENIED_ERROR
        case 1045:  // ER_ACCESS_DENIED_ERROR
        case 1142:  // ER_TABLEACCESS_DENIED_ERROR
        case 1143:  // ER_COLUMNACCESS_DENIED_ERROR
        case 1227:  // ER_SPECIFIC_ACCESS_DENIED_ERROR
            return MotivoFallo::SinPermiso;
        default:
            return MotivoFallo::Otro;
    }
}

QString razon(const ErrorBase& e, MotivoFallo motivo)
{
    const QString columna = columna_de(e);
    switch (motivo) {
        case MotivoFallo::Duplicado:
            return QStringLiteral("ya existe un registro con los mismos datos");
        case MotivoFallo::Largo:
            return columna.isEmpty()
                       ? QStringLiteral("un valor es más largo de lo que admite la base de datos")
                       : QStringLiteral("el valor del campo %1 es más largo de lo que admite").arg(columna);
        case MotivoFallo::EnUso: {
            const QString hija = e.tipo == TipoBase::Servidor ? tabla_hija(e.texto) : QString();
            return QStringLiteral("está en uso en ") + nombre_registros(hija);
        }
        case MotivoFallo::SinReferencia: {
            const QString padre = e.tipo == TipoBase::Servidor ? tabla_padre(e.texto) : QString();
            return QStringLiteral("hace referencia a %1 que no existe")
                .arg(padre.isEmpty() ? QStringLiteral("un registro") : uno_cualquiera(padre));
        }
        case MotivoFallo::Nulo:
            return columna.isEmpty() ? QStringLiteral("falta un dato obligatorio")
                                     : QStringLiteral("falta el valor del campo %1").arg(columna);
        case MotivoFallo::SinConexion:
            return e.accion == AccionSentencia::Abrir
                       ? QStringLiteral("el servidor no responde")
                       : QStringLiteral("se perdió la conexión con el servidor; cierre la empresa y vuelva a entrar");
        case MotivoFallo::Archivo:
            switch (e.codigo & 0xff) {
                case SQLITE_FULL:
                    return QStringLiteral("el disco de la empresa está lleno");
                case SQLITE_READONLY:
                    return QStringLiteral("el archivo de la empresa es de solo lectura");
                case SQLITE_CORRUPT:
                case SQLITE_NOTADB:
                    return QStringLiteral("el archivo de la empresa está dañado");
                default:
                    return QStringLiteral("no se pudo leer o escribir el archivo de la empresa");
            }
        case MotivoFallo::SinPermiso:
            if (e.codigo == 1045)  // ER_ACCESS_DENIED_ERROR
                return QStringLiteral("el usuario o la clave no son válidos");
            return QStringLiteral("el usuario de la base de datos no tiene permiso para hacerlo");
        case MotivoFallo::Ocupada:
        case MotivoFallo::Otro:
            break;
    }
    if (e.tipo == TipoBase::Servidor && e.codigo == 1049)  // ER_BAD_DB_ERROR
        return QStringLiteral("la empresa no existe en el servidor");
    if (e.tipo == TipoBase::Servidor && e.codigo == 1007)  // ER_DB_CREATE_EXISTS
        return QStringLiteral("la empresa ya existe en el servidor");
    const QString codigo =
        e.tipo == TipoBase::Servidor && e.codigo > 0 ? QStringLiteral(" (error %1)").arg(e.codigo) : QString();
    return QStringLiteral("la base de datos no pudo hacerlo") + codigo +
           QStringLiteral("; el detalle quedó anotado para el soporte técnico");
}

}  // namespace

ErrorBase& ErrorBase::sentencia(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(insert|replace|update|delete)\\b(?:\\s+or\\s+\\w+|\\s+ignore|\\s+low_priority)*"
                       "(?:\\s+into|\\s+from)?\\s+[`\"]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lectura(QStringLiteral("^\\s*\\(?\\s*(select|with)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) {
        if (lectura.match(sql).hasMatch())
            accion = AccionSentencia::Leer;
        return *this;
    }
    const QString verbo = m.captured(1).toLower();
    accion = verbo == QLatin1String("delete") ? AccionSentencia::Eliminar : AccionSentencia::Guardar;
    tabla = m.captured(2).toLower();
    return *this;
}

ErrorBase error_base(const QSqlError& e, TipoBase tipo, const QString& sql)
{
    ErrorBase b;
    b.tipo = tipo;
    b.codigo = e.nativeErrorCode().toInt();
    b.texto = e.text();
    b.sentencia(sql);
    return b;
}

MotivoFallo motivo_fallo(const ErrorBase& e)
{
    if (e.tipo == TipoBase::Servidor) {
        const MotivoFallo m = motivo_servidor(e.codigo);
        // Without a number (a connection that never came), the words.
        if (m == MotivoFallo::Otro && e.codigo == 0 &&
            (e.texto.contains(QLatin1String("Lock wait timeout")) || e.texto.contains(QLatin1String("Deadlock"))))
            return MotivoFallo::Ocupada;
        return m;
    }
    const MotivoFallo m = motivo_sqlite(e.codigo, e.texto);
    // SQLite names neither side of a foreign key: deleting a row others
    // point at is the row in use; a row written that points at none, the
    // missing reference.
    if (m == MotivoFallo::SinReferencia && e.accion == AccionSentencia::Eliminar)
        return MotivoFallo::EnUso;
    return m;
}

Fallo traducir_fallo(const ErrorBase& e)
{
    const MotivoFallo motivo = motivo_fallo(e);
    const QString codigo = e.codigo != 0 ? QString::number(e.codigo) : QString();
    if (motivo == MotivoFallo::Ocupada)
        return Fallo::ocupada().con_codigo(e.tipo == TipoBase::Servidor ? codigo : QString()).con_detalle(e.texto);
    QString tabla = e.tabla;
    if (tabla.isEmpty())
        tabla = tabla_de(e);
    QString que;
    switch (e.accion) {
        case AccionSentencia::Guardar:
            que = QStringLiteral("No se pudo guardar ") + nombre_registro(tabla);
            break;
        case AccionSentencia::Eliminar:
            que = QStringLiteral("No se pudo eliminar ") + nombre_registro(tabla);
            break;
        case AccionSentencia::Leer:
            que = QStringLiteral("No se pudieron leer los datos");
            break;
        case AccionSentencia::Otra:
            que = QStringLiteral("No se pudo completar la operación");
            break;
        case AccionSentencia::Abrir:
            que = QStringLiteral("No se pudo conectar con la base de datos");
            break;
    }
    const QString mensaje = que + QStringLiteral(": ") + razon(e, motivo);
    const Fallo f = motivo == MotivoFallo::Duplicado ? Fallo::conflicto(mensaje) : Fallo::base_datos(mensaje);
    return f.con_codigo(codigo).con_detalle(e.texto);
}

QString nombre_registro(const QString& tabla)
{
    const auto it = registros().constFind(tabla.toLower());
    return it == registros().constEnd() ? QStringLiteral("el registro") : QString::fromUtf8(it->uno);
}

QString nombre_registros(const QString& tabla)
{
    const auto it = registros().constFind(tabla.toLower());
    return it == registros().constEnd() ? QStringLiteral("otros registros") : QString::fromUtf8(it->todos);
}
