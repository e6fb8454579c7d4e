/*
 * Answers questions about a user's rights along one path: clave_usuario splits the key, leer_fila
 * runs the statement under a declared read, and the caller turns the row it stands on into an
 * answer. exigir_permiso rests on permiso_accion, which rests on tiene_permiso. A failure is
 * passed up before the value is looked at, so a failed read cannot pass for a refusal. Counting
 * window openings stands apart: it goes by the saved login, not the user key, and only logs its
 * failures.
 */
#include "common/permisos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/registro.h"

LecturaPermisos::LecturaPermisos(Conexion& c) : operacion_(c, AccionSentencia::Leer, QStringLiteral("permisologia"))
{
}

bool partir_usuario(const QString& tipo_codigo, QString* tipo, QString* codigo)
{
    // Only the first ";" splits, so "1;A;B" gives "1" and "A;B". Without one, the two outputs are
    // left untouched.
    const int i = tipo_codigo.indexOf(QLatin1Char(';'));
    if (i < 0)
        return false;
    *tipo = tipo_codigo.left(i);
    *codigo = tipo_codigo.mid(i + 1);
    return true;
}

Resultado<std::pair<QString, QString>> clave_usuario(const QString& tipo_codigo)
{
    QString tipo, codigo;
    if (!partir_usuario(tipo_codigo, &tipo, &codigo))
        return Fallo::base_datos(
            QStringLiteral("No se pudo leer el permiso del usuario: el usuario de la sesión no tiene una clave "
                           "válida; cierre la empresa y vuelva a entrar"));
    return std::pair{tipo, codigo};
}

namespace {

// Runs a check's statement, whose failure reads as the user's rights not
// read (inside a declared write, as that write's): whether it found a row,
// on which it then stands.
Resultado<bool> leer_fila(Conexion& c, Consulta& q, const QVariantList& valores)
{
    // A named object, not a temporary: the declaration has to be in force while the statement runs
    // and while its error is taken.
    const LecturaPermisos leyendo(c);
    if (auto r = q.ejecutar(valores); !r)
        return r.error();
    // The query belongs to the caller, which can go on to read the columns of this row.
    return q.siguiente();
}

}  // namespace

Resultado<bool> permiso_menu(Conexion& c, const QString& usuario, const QString& codigo_menu)
{
    const auto clave = clave_usuario(usuario);
    if (!clave)
        return clave.error();
    Consulta q(c, QStringLiteral("select men_id from permisologia where men_id=? and tipo=? and codigo=?"));
    return leer_fila(c, q, {codigo_menu, clave->first, clave->second});
}

Resultado<int> tiene_permiso(Conexion& c, const QString& usuario, int tipo_permiso, const QString& codigo_menu)
{
    static const char* const columnas[] = {"lectura",    "incluir", "modificar", "eliminar", "inventario",
                                           "alerta_inv", "pagos",   "mod_cv",    "pedido",   "avanzado"};
    // Keeps the index inside the ten names of `columnas`. It comes before the key is split, so a
    // kind such as 12 answers 0 even for a malformed key.
    if (tipo_permiso < 0 || tipo_permiso > 9)
        return 0;
    const auto clave = clave_usuario(usuario);
    if (!clave)
        return clave.error();
    // A column name cannot be a bound parameter, so it is put into the text, taken from the fixed
    // table above and not from the caller. The order of that table must follow TipoPermiso.
    const QString columna = QLatin1String(columnas[tipo_permiso]);
    const bool del_menu = tipo_permiso <= permiso_eliminar;
    Consulta q(
        c, del_menu ? QStringLiteral("select %1 from permisologia where men_id=? and tipo=? and codigo=?").arg(columna)
                    : QStringLiteral("select %1 from vendedores where tipo=? and codigo=?").arg(columna));
    // In the order of the question marks: three values for a menu flag, two for a flag of the
    // user's own row.
    const QVariantList valores =
        del_menu ? QVariantList{codigo_menu, clave->first, clave->second} : QVariantList{clave->first, clave->second};
    const auto fila = leer_fila(c, q, valores);
    if (!fila)
        return fila.error();
    // The row is tested first, since without one there is no column to ask about.
    if (!*fila || q.es_nulo(0))
        return 0;
    bool leido = false;
    const int valor = q.valor(0).toInt(&leido);
    // Narrowed to 16 bits, so a stored 65535 reads as -1. A value that does not convert to an
    // integer counts as 0.
    return leido ? static_cast<qint16>(valor) : 0;
}

Resultado<bool> permiso_accion(Conexion& c, const QString& usuario, TipoPermiso accion, const QString& codigo_menu)
{
    const auto lectura = tiene_permiso(c, usuario, permiso_lectura, codigo_menu);
    if (!lectura)
        return lectura.error();
    // A set lectura flag wins over the others: with lectura -1 and modificar -1 the save is
    // refused, and the second read is not made.
    if (*lectura == c.dialecto().valor_verdadero)
        return false;
    const auto derecho = tiene_permiso(c, usuario, accion, codigo_menu);
    if (!derecho)
        return derecho.error();
    // With no row for the menu code both reads give 0, so the test above lets it through and this
    // one refuses.
    return *derecho != 0;
}

Hecho exigir_permiso(Conexion& c, const QString& usuario, TipoPermiso accion, const QString& codigo_menu)
{
    const auto permitido = permiso_accion(c, usuario, accion, codigo_menu);
    if (!permitido)
        return permitido.error();
    if (!*permitido)
        return Fallo::regla(aviso_sin_permiso());
    return {};
}

QString aviso_sin_permiso()
{
    return QStringLiteral("No posee los suficientes permisos para realizar esta operación");
}

Resultado<bool> usuario_administrador(Conexion& c, const QString& usuario)
{
    const auto clave = clave_usuario(usuario);
    if (!clave)
        return clave.error();
    Consulta q(c, QStringLiteral("select tipou from vendedores where tipo=? and codigo=?"));
    const auto fila = leer_fila(c, q, {clave->first, clave->second});
    if (!fila)
        return fila.error();
    return *fila && !q.es_nulo(0) && q.entero(0) == 1;
}

Resultado<void> validar_acceso_modulo(Conexion& c, const QString& usuario)
{
    const auto clave = clave_usuario(usuario);
    if (!clave)
        return clave.error();
    // The inner join gives no row for a user without rights, and one matching row is enough, so
    // only the first is fetched.
    Consulta q(c, QStringLiteral("select b.men_id from vendedores as a "
                                 "inner join permisologia as b on a.codigo=b.codigo and a.tipo=b.tipo "
                                 "where a.tipo=? and a.codigo=? and b.men_id like '11%'"));
    const auto fila = leer_fila(c, q, {clave->first, clave->second});
    if (!fila)
        return fila.error();
    if (!*fila)
        return Fallo::regla(QStringLiteral("Usted no tiene privilegios para entrar a este módulo"));
    return {};
}

void registrar_uso_formulario(Conexion& c, const QString& formulario, const QString& nombre, int modal,
                              const QString& sistema)
{
    if (!c.abierta())
        return;
    const QString login = login_guardado();
    // A use not counted goes to the log only.
    Consulta q(c, QStringLiteral("update mas_usados set uso=uso+1 where id_login=? and formulario=?"));
    // A failed update ends here; the insert is tried only when the update ran and touched no row.
    // The first opening thus stores uso 1, and the second finds that row and makes it 2.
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
    // These names must stay the same as in login_guardado, or the login saved here is not the one
    // read back.
    guardar_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegDsn"), QStringLiteral("Usr"), login);
}
