#include "common/permisos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/registro.h"

bool partir_usuario(const QString& tipo_codigo, QString* tipo, QString* codigo)
{
    const int i = tipo_codigo.indexOf(QLatin1Char(';'));
    if (i < 0)
        return false;
    *tipo = tipo_codigo.left(i);
    *codigo = tipo_codigo.mid(i + 1);
    return true;
}

bool permiso_menu(Conexion& c, const QString& usuario, const QString& codigo_menu)
{
    QString tipo, codigo;
    if (!partir_usuario(usuario, &tipo, &codigo))
        return false;
    Consulta q(c, QStringLiteral("select men_id from permisologia where men_id=? and tipo=? and codigo=?"));
    return q.ejecutar({codigo_menu, tipo, codigo}) && q.siguiente();
}

int tiene_permiso(Conexion& c, const QString& usuario, int tipo_permiso, const QString& codigo_menu)
{
    static const char* const columnas[] = {"lectura",    "incluir", "modificar", "eliminar", "inventario",
                                           "alerta_inv", "pagos",   "mod_cv",    "pedido",   "avanzado"};
    if (tipo_permiso < 0 || tipo_permiso > 9)
        return 0;
    QString tipo, codigo;
    if (!partir_usuario(usuario, &tipo, &codigo))
        return 0;
    const QString columna = QLatin1String(columnas[tipo_permiso]);
    bool leido = false;
    int valor = 0;
    if (tipo_permiso > 3) {
        Consulta q(c, QStringLiteral("select %1 from vendedores where tipo=? and codigo=?").arg(columna));
        if (q.ejecutar({tipo, codigo}) && q.siguiente() && !q.es_nulo(0))
            valor = q.valor(0).toInt(&leido);
    } else {
        Consulta q(c,
                   QStringLiteral("select %1 from permisologia where men_id=? and tipo=? and codigo=?").arg(columna));
        if (q.ejecutar({codigo_menu, tipo, codigo}) && q.siguiente() && !q.es_nulo(0))
            valor = q.valor(0).toInt(&leido);
    }
    return leido ? static_cast<qint16>(valor) : 0;
}

bool permiso_accion(Conexion& c, const QString& usuario, TipoPermiso accion, const QString& codigo_menu)
{
    return tiene_permiso(c, usuario, permiso_lectura, codigo_menu) != c.dialecto().valor_verdadero &&
           tiene_permiso(c, usuario, accion, codigo_menu) != 0;
}

QString aviso_sin_permiso()
{
    return QStringLiteral("No posee los suficientes permisos para realizar esta operación");
}

bool usuario_administrador(Conexion& c, const QString& usuario)
{
    QString tipo, codigo;
    if (!partir_usuario(usuario, &tipo, &codigo))
        return false;
    Consulta q(c, QStringLiteral("select tipou from vendedores where tipo=? and codigo=?"));
    return q.ejecutar({tipo, codigo}) && q.siguiente() && !q.es_nulo(0) && q.entero(0) == 1;
}

Resultado<void> validar_acceso_modulo(Conexion& c, const QString& usuario)
{
    QString tipo, codigo;
    bool permitido = false;
    if (partir_usuario(usuario, &tipo, &codigo)) {
        Consulta q(c, QStringLiteral("select b.men_id from vendedores as a "
                                     "inner join permisologia as b on a.codigo=b.codigo and a.tipo=b.tipo "
                                     "where a.tipo=? and a.codigo=? and b.men_id like '11%'"));
        permitido = q.ejecutar({tipo, codigo}) && q.siguiente();
    }
    if (permitido)
        return {};
    return Fallo::regla(QStringLiteral("Usted no tiene privilegios para entrar a este módulo"));
}

void registrar_uso_formulario(Conexion& c, const QString& formulario, const QString& nombre, int modal,
                              const QString& sistema)
{
    if (!c.abierta())
        return;
    const QString login = login_guardado();
    // A use not counted goes to the log only.
    Consulta q(c, QStringLiteral("update mas_usados set uso=uso+1 where id_login=? and formulario=?"));
    if (!q.ejecutar({login, formulario})) {
        qCWarning(registro_datos).noquote() << "uso no contado:" << formulario << q.fallo().mensaje();
    } else if (q.filas_afectadas() == 0) {
        const auto r =
            ejecutar_sql(c,
                         QStringLiteral("insert into mas_usados(id_login, formulario, nombre, modal, uso, sistema) "
                                        "values (?,?,?,?,1,?)"),
                         {login, formulario, nombre, modal, sistema});
        if (!r)
            qCWarning(registro_datos).noquote() << "uso no contado:" << formulario << r.error().mensaje();
    }
}

QString login_guardado()
{
    return leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegDsn"), QStringLiteral("Usr"));
}

void guardar_login(const QString& login)
{
    guardar_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegDsn"), QStringLiteral("Usr"), login);
}
