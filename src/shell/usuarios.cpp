/*
 * Reads, searches, saves, deletes and exports the users kept in vendedores, whose key is the pair
 * tipo and codigo, together with the rows that hang on that key: menu rights in permisologia and
 * document types in td_vend. Saving and exporting build their statements from one shared column
 * list, so both write the same fields. The functions that change data open a Transaccion, return
 * at the first failed statement and confirm only at the end. Saving and deleting write their audit
 * entry after that confirmation. Exporting repeats the copy for each chosen company database, with
 * one transaction apiece.
 */
#include "shell/usuarios.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QVariantList>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/permisos.h"
#include "shell/principal.h"

namespace {

using Columnas = std::vector<std::pair<QString, QVariant>>;

// Every column of the user but its key, as the save writes them. The flags
// go in as bools (-1 and 0 on both kinds).
Columnas columnas_usuario(const Usuario& u)
{
    // The names become part of the SQL text, so they must stay literals written here; the values
    // travel apart, as bound parameters.
    auto c = [](const char* nombre, const QVariant& v) {
        return std::pair<QString, QVariant>(QLatin1String(nombre), v);
    };
    // Callers walk this list once to build both the names and the values, so its order keeps each
    // placeholder with its value. The key is left out because its place differs: it follows these
    // values in the update and precedes them in the insert. A new column added here reaches the
    // save and the export alike.
    return {
        c("nombre", u.nombre),
        c("sexo", u.sexo),
        c("edocivil", u.edocivil),
        c("tel1", u.tel1),
        c("direccion", u.direccion),
        c("id_login", u.id_login),
        c("id_password", u.id_password),
        c("activo", u.activo),
        c("id_clave", u.id_clave.trimmed()),
        c("alerta_inv", u.alerta_inv),
        c("lectura", u.lectura),
        c("incluir", u.incluir),
        c("modificar", u.modificar),
        c("eliminar", u.eliminar),
        c("inventario", u.inventario),
        c("dpto", u.dpto),
        c("pagos", u.pagos),
        c("email", u.email),
        c("mod_cv", u.mod_cv),
        c("pedido", u.pedido),
        c("cajero", u.cajero),
        c("id_alm", u.id_alm),
        c("tipou", u.tipou),
        c("pre_vta", u.pre_vta),
        c("campus", u.campus),
        c("avanzado", u.avanzado),
    };
}

// The window's captions of the user's text columns.
const QHash<QString, QString>& campos_usuario()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QHash<QString, QString> campos{
        {QStringLiteral("codigo"), QStringLiteral("Rif/Cédula")},
        {QStringLiteral("nombre"), QStringLiteral("Nombre")},
        {QStringLiteral("sexo"), QStringLiteral("Sexo")},
        {QStringLiteral("edocivil"), QStringLiteral("Estado Civil")},
        {QStringLiteral("tel1"), QStringLiteral("Teléfono")},
        {QStringLiteral("direccion"), QStringLiteral("Dirección")},
        {QStringLiteral("id_login"), QStringLiteral("Login")},
        {QStringLiteral("id_clave"), QStringLiteral("Clave Cttos")},
        {QStringLiteral("email"), QStringLiteral("Email")},
    };
    return campos;
}

// The user's texts against their columns, as typed. The password is
// checked apart: its refusal never quotes a character of it.
Resultado<void> verificar_textos_usuario(Conexion& c, const Usuario& u, const Columnas& columnas)
{
    // The column list leaves out the key, so codigo is put back for the check. tipo is not, as
    // guardar_usuario has already held it to one character.
    Columnas con_codigo{{QStringLiteral("codigo"), u.codigo}};
    for (const auto& [nombre, valor] : columnas)
        if (nombre != QLatin1String("id_password"))
            con_codigo.emplace_back(nombre, valor);
    if (auto v = verificar_textos(c, QStringLiteral("vendedores"), textos_de_fila(con_codigo, campos_usuario())); !v)
        return v;
    // Its length may be said ("El campo Password admite 50 caracteres").
    const QString password = QStringLiteral("Password");
    // The password refusal is passed on as it came only when it starts with the length wording;
    // any other is replaced by a fixed text that names just the field. This depends on the exact
    // wording of verificar_texto: if that changes, length refusals turn into the general message
    // too.
    auto v = verificar_texto(c, QStringLiteral("vendedores"), QStringLiteral("id_password"), password, u.id_password);
    if (!v && !v.error().mensaje().startsWith(QStringLiteral("El campo %1 admite ").arg(password)))
        return Fallo::regla(
            QStringLiteral("El campo %1 tiene caracteres que la base de datos no puede guardar").arg(password));
    return v;
}

// "insert into <tabla> (key, columns...) values (?, ...)" with its values.
QString insercion_usuario(const QString& tabla, const Usuario& u, const Columnas& columnas, QVariantList* valores)
{
    // The key leads both lists, and whatever valores held before is replaced. With the 26 columns
    // of columnas_usuario this gives 28 names, 28 placeholders and 28 values, matched by position.
    QStringList nombres{QStringLiteral("tipo"), QStringLiteral("codigo")};
    *valores = {u.tipo, u.codigo};
    for (const auto& [nombre, valor] : columnas) {
        nombres << nombre;
        *valores << valor;
    }
    // tabla goes in as text and may carry a database prefix, as the export needs. The
    // three-argument arg replaces all markers in one pass, so a percent sign inside a name is not
    // taken for a marker.
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabla, nombres.join(QLatin1Char(',')),
             QStringList(nombres.size(), QStringLiteral("?")).join(QLatin1Char(',')));
}

// The first column of the rows of a statement on one user's key.
Resultado<QSet<QString>> claves_de_usuario(Conexion& c, const QString& sql, const QString& tipo, const QString& codigo)
{
    // The statement must have exactly two placeholders, tipo first and codigo second.
    Consulta q(c, sql);
    if (!q.ejecutar({tipo, codigo}))
        return q.fallo();
    // Being a set, it folds duplicate rows into one entry and loses the order of the statement.
    QSet<QString> r;
    while (q.siguiente())
        r.insert(q.texto(0));
    return r;
}

// The user's rows of the tables that hang on its key, then its own row,
// in the database named by `base` ("" for the open one, else "`name`.").
Resultado<void> borrar_usuario(Conexion& c, const QString& base, const QString& tipo, const QString& codigo)
{
    // Every condition puts tipo before codigo, because the same two values are bound to each.
    // vendedores comes last, so the user's own row goes after the rows that hang on it. No
    // transaction is opened here: the caller must hold one, or a failure halfway would leave the
    // earlier tables already emptied of this user.
    const std::pair<const char*, const char*> tablas[] = {
        {"pro_usuario", "tipo=? and codigo=?"},
        {"td_vend", "tv_tipo=? and tv_codigo=?"},
        {"permisologia", "tipo=? and codigo=?"},
        {"vendedores", "tipo=? and codigo=?"},
    };
    for (const auto& [tabla, condicion] : tablas) {
        // An empty base gives "delete from td_vend where ...", acting on the open database; a base
        // made by prefijo_base puts the other database's name before the table.
        Consulta q(
            c, QStringLiteral("delete from %1%2 where %3").arg(base, QLatin1String(tabla), QLatin1String(condicion)));
        if (!q.ejecutar({tipo, codigo}))
            return q.fallo();
    }
    return {};
}

// A database name as it goes before a table name: `name`.
QString prefijo_base(const QString& nombre)
{
    // A backtick would end the quoted name early, so each one is doubled: a`b becomes `a``b` and
    // then the dot.
    QString n = nombre;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QStringLiteral("`.");
}

}  // namespace

const QStringList& letras_usuario()
{
    static const QStringList l = {QStringLiteral("V"), QStringLiteral("J"), QStringLiteral("G"), QStringLiteral("E")};
    return l;
}

const QStringList& sexos_usuario()
{
    static const QStringList l = {QStringLiteral("Masculino"), QStringLiteral("Femenino")};
    return l;
}

const QStringList& estados_civiles()
{
    static const QStringList l = {QStringLiteral("Casado"), QStringLiteral("Soltero")};
    return l;
}

const QStringList& tipos_usuario()
{
    static const QStringList l = {QStringLiteral("(Seleccione)"), QStringLiteral("Administrador"),
                                  QStringLiteral("Vendedor"),     QStringLiteral("Caja"),
                                  QStringLiteral("Cobranza"),     QStringLiteral("Almacenista"),
                                  QStringLiteral("Supervisor")};
    return l;
}

QString mensaje_campos_obligatorios()
{
    return QStringLiteral("los campos en Azules son obligatorios ");
}

// Seven texts must hold something other than spaces. The remaining fields are not looked at, so a
// user without an email passes.
bool validar_usuario(const Usuario& u)
{
    for (const QString* campo : {&u.codigo, &u.nombre, &u.sexo, &u.direccion, &u.tipo, &u.edocivil, &u.tel1})
        if (campo->trimmed().isEmpty())
            return false;
    return true;
}

Resultado<std::vector<FilaUsuario>> buscar_usuarios(Conexion& c, const QString& texto)
{
    // Finds the text anywhere in the code or the name. An empty text gives the pattern %%, which
    // matches whatever code a row has, so all users are listed.
    const QString patron = QLatin1Char('%') + texto + QLatin1Char('%');
    // Ordering by the key after the name keeps users of the same name in a fixed order.
    Consulta q(c, QStringLiteral("select nombre, tipo, codigo from vendedores "
                                 "where codigo like ? or nombre like ? order by nombre, tipo, codigo"));
    if (!q.ejecutar({patron, patron}))
        return q.fallo();
    std::vector<FilaUsuario> filas;
    while (q.siguiente())
        filas.push_back({q.texto(0), q.texto(1), q.texto(2)});
    return filas;
}

// There are three outcomes to tell apart: a Fallo when the query fails, an empty optional when no
// user has this key, and otherwise the user.
Resultado<std::optional<Usuario>> leer_usuario(Conexion& c, const QString& tipo, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select * from vendedores where tipo=? and codigo=?"));
    if (!q.ejecutar({tipo, codigo}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<Usuario>();
    // The record finds columns by name, so the reading does not depend on the order in which
    // select * returns them.
    const QSqlRecord fila = q.qt().record();
    // Each column on its own: a NULL or a column the company lacks reads as
    // a new user has it.
    auto indice = [&](const char* columna) {
        // indexOf gives -1 for a column that is not there, and a NULL is turned into -1 as well,
        // so the readers below need a single test for both.
        const int i = fila.indexOf(QLatin1String(columna));
        return i >= 0 && !q.es_nulo(i) ? i : -1;
    };
    auto texto = [&](const char* columna, QString& destino) {
        const int i = indice(columna);
        destino = i >= 0 ? q.texto(i) : QString();
    };
    auto bandera = [&](const char* columna, bool& destino) {
        const int i = indice(columna);
        // Any value but zero counts as set, so -1 and 1 both read as true.
        destino = i >= 0 && q.entero(i) != 0;
    };
    auto entero = [&](const char* columna, int& destino) {
        const int i = indice(columna);
        destino = i >= 0 ? static_cast<int>(q.entero(i)) : 0;
    };
    Usuario u;
    // The key is taken from the row and not from the arguments, so it carries the stored spelling
    // even where the database compares without regard to case.
    texto("tipo", u.tipo);
    texto("codigo", u.codigo);
    texto("nombre", u.nombre);
    texto("sexo", u.sexo);
    texto("edocivil", u.edocivil);
    texto("tel1", u.tel1);
    texto("direccion", u.direccion);
    texto("id_login", u.id_login);
    texto("id_password", u.id_password);
    texto("id_clave", u.id_clave);
    texto("email", u.email);
    bandera("activo", u.activo);
    bandera("cajero", u.cajero);
    bandera("lectura", u.lectura);
    bandera("incluir", u.incluir);
    bandera("modificar", u.modificar);
    bandera("eliminar", u.eliminar);
    bandera("pedido", u.pedido);
    bandera("alerta_inv", u.alerta_inv);
    bandera("inventario", u.inventario);
    bandera("pagos", u.pagos);
    bandera("mod_cv", u.mod_cv);
    bandera("pre_vta", u.pre_vta);
    bandera("avanzado", u.avanzado);
    entero("dpto", u.dpto);
    entero("id_alm", u.id_alm);
    entero("tipou", u.tipou);
    entero("campus", u.campus);
    return std::optional<Usuario>(std::move(u));
}

// Updates first and inserts only when the key matched no row, then rewrites the user's document
// types, all in one transaction. The result says whether the user was new.
Resultado<ResultadoUsuario> guardar_usuario(Conexion& c, const Contexto& contexto, const Usuario& u,
                                            const QStringList& documentos)
{
    if (!validar_usuario(u))
        return Fallo::regla(mensaje_campos_obligatorios());
    // Blank values were refused just above, so this leaves a tipo of exactly one character and a
    // codigo within the limit. The length is measured as typed, spaces included.
    if (u.codigo.size() > largo_codigo_usuario || u.tipo.size() != 1)
        return Fallo::regla(
            QStringLiteral("El Rif/Cédula admite una letra y hasta %1 caracteres").arg(largo_codigo_usuario));

    const Columnas columnas = columnas_usuario(u);
    // Checked before the transaction opens, so a text that its column cannot hold is refused
    // before any row is touched.
    if (auto v = verificar_textos_usuario(c, u, columnas); !v)
        return v.error();
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // One walk fills both lists, which keeps each "=?" in step with its value; the key's values
    // are added last, for the where clause.
    QStringList asignaciones;
    QVariantList valores;
    for (const auto& [nombre, valor] : columnas) {
        asignaciones << nombre + QStringLiteral("=?");
        valores << valor;
    }
    valores << u.tipo << u.codigo;
    // The count is of the rows matched (also when nothing changed), so an
    // unchanged user inserts no second row.
    Consulta actualizar(
        c,
        QStringLiteral("update vendedores set %1 where tipo=? and codigo=?").arg(asignaciones.join(QLatin1Char(','))));
    if (!actualizar.ejecutar(valores))
        return actualizar.fallo();
    ResultadoUsuario r;
    // No match means a new key. A user saved under another tipo or codigo is therefore a second
    // user, and the row with the old key stays. The values are built again because the insert has
    // the key in front.
    if (actualizar.filas_afectadas() == 0) {
        QVariantList v;
        const QString sql = insercion_usuario(QStringLiteral("vendedores"), u, columnas, &v);
        Consulta insertar(c, sql);
        if (!insertar.ejecutar(v))
            return insertar.fallo();
        r.insertado = true;
    }
    // The old document rows go first and the given list is written whole, so a type missing from
    // documentos is withdrawn and an empty list leaves the user with none.
    if (auto borrado =
            ejecutar_sql(c, QStringLiteral("delete from td_vend where tv_tipo=? and tv_codigo=?"), {u.tipo, u.codigo});
        !borrado)
        return borrado.error();
    for (const QString& td : documentos) {
        auto insertado =
            ejecutar_sql(c, QStringLiteral("insert into td_vend (tv_tipo, tv_codigo, tv_td) values (?,?,?)"),
                         {u.tipo, u.codigo, td});
        if (!insertado)
            return insertado.error();
    }
    if (auto confirmado = t.confirmar(); !confirmado)
        return confirmado.error();
    // Written after the confirmation, so a save that failed leaves no entry saying that it was
    // done.
    registrar_auditoria(c, contexto,
                        (r.insertado ? QStringLiteral("Registró") : QStringLiteral("Modificó")) +
                            QStringLiteral(" Usuario ") + u.nombre,
                        QString());
    return r;
}

Resultado<void> eliminar_usuario(Conexion& c, const Contexto& contexto, const QString& tipo, const QString& codigo)
{
    // The same refusal answers a blank code and a key that no user has.
    const Fallo nada = Fallo::regla(QStringLiteral("no hay información que eliminar"));
    if (codigo.trimmed().isEmpty())
        return nada;
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // The name has to be read before the delete, since the audit entry needs it and the row will
    // be gone by then. The same query tells whether the user exists.
    Consulta nombre(c, QStringLiteral("select nombre from vendedores where tipo=? and codigo=?"));
    if (!nombre.ejecutar({tipo, codigo}))
        return nombre.fallo();
    if (!nombre.siguiente())
        return nada;
    const QString quien = nombre.texto(0);
    // The empty base means the open company's tables.
    if (auto borrado = borrar_usuario(c, QString(), tipo, codigo); !borrado)
        return borrado;
    if (auto confirmado = t.confirmar(); !confirmado)
        return confirmado;
    registrar_auditoria(c, contexto, QStringLiteral("Eliminó Usuario ") + quien, QString());
    return {};
}

// The set holds menu codes of every length, those of modules and those of the items below them.
Resultado<QSet<QString>> menus_usuario(Conexion& c, const QString& tipo, const QString& codigo)
{
    return claves_de_usuario(c, QStringLiteral("select men_id from permisologia where tipo=? and codigo=?"), tipo,
                             codigo);
}

Resultado<ModulosUsuario> modulos_usuario(Conexion& c, const QString& tipo, const QString& codigo)
{
    const auto tiene = menus_usuario(c, tipo, codigo);
    if (!tiene)
        return tiene.error();
    // A two-character code is a module; longer codes that start with it are its items, as 0103
    // would be under 01. asignar_modulos and quitar_modulos rely on the same prefix.
    Consulta q(c, QStringLiteral("select codigo, descripcion from menu where length(codigo)=2 order by codigo"));
    if (!q.ejecutar())
        return q.fallo();
    ModulosUsuario m;
    while (q.siguiente()) {
        // A module counts as assigned when its own two-character code is among the user's rights;
        // its items are not consulted. Both lists keep the order of the codes.
        ModuloMenu modulo{q.texto(0), q.texto(1)};
        (tiene->contains(modulo.codigo) ? m.asignados : m.disponibles).push_back(std::move(modulo));
    }
    return m;
}

Resultado<void> asignar_modulos(Conexion& c, const QString& tipo, const QString& codigo, const QStringList& modulos,
                                const DerechosItem& d)
{
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    for (const QString& modulo : modulos) {
        // The pattern takes in the module's own row as well as its items: 02% finds 02, 0201 and
        // 0202. The module's row must be among them, as modulos_usuario looks for that code. Each
        // code found receives the same rights from d.
        Consulta items(c, QStringLiteral("select codigo from menu where codigo like ? order by codigo"));
        if (!items.ejecutar({modulo + QLatin1Char('%')}))
            return items.fallo();
        // The codes are read to the end before the first insert, so no write happens in the middle
        // of walking the query.
        QStringList codigos;
        while (items.siguiente())
            codigos << items.texto(0);
        for (const QString& item : codigos) {
            auto r = ejecutar_sql(c,
                                  QStringLiteral("insert into permisologia (men_id, tipo, codigo, lectura, incluir, "
                                                 "modificar, eliminar, pedido) values (?,?,?,?,?,?,?,?)"),
                                  {item, tipo, codigo, d.lectura, d.incluir, d.modificar, d.eliminar, d.pedido});
            if (!r)
                return r;
        }
    }
    // One confirmation covers all the modules; a failed insert returns earlier, and then none of
    // them is confirmed.
    return t.confirmar();
}

Resultado<void> quitar_modulos(Conexion& c, const QString& tipo, const QString& codigo, const QStringList& modulos)
{
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    for (const QString& modulo : modulos) {
        // Uses the prefix of asignar_modulos, so the module's own right and those of all its items
        // go together, including items that were granted with different flags.
        auto r = ejecutar_sql(c, QStringLiteral("delete from permisologia where tipo=? and codigo=? and men_id like ?"),
                              {tipo, codigo, modulo + QLatin1Char('%')});
        if (!r)
            return r;
    }
    return t.confirmar();
}

Resultado<std::vector<DocumentoUsuario>> documentos_usuario(Conexion& c, const QString& tipo, const QString& codigo)
{
    // The list comes from tipo_doc, with the user's own types marked in it; a type in td_vend that
    // tipo_doc does not have is not shown.
    const auto tiene =
        claves_de_usuario(c, QStringLiteral("select tv_td from td_vend where tv_tipo=? and tv_codigo=?"), tipo, codigo);
    if (!tiene)
        return tiene.error();
    Consulta q(c, QStringLiteral("select td_tipo, td_desc from tipo_doc order by td_tipo"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<DocumentoUsuario> r;
    while (q.siguiente())
        r.push_back({q.texto(0), q.texto(1), tiene->contains(q.texto(0))});
    return r;
}

Resultado<QStringList> empresas_exportar(Conexion& c)
{
    // The other companies are databases of the same server, so without a server the answer is an
    // empty list and not a failure.
    if (!c.es_servidor())
        return QStringList();
    // The open company has to be left out of the list. exportar_usuario deletes the user's rows in
    // the target and then copies the rights from the open company, so with itself as target it
    // would find no rights left to copy.
    const QString actual = valor_unico(c, QStringLiteral("select database()")).toString();
    Consulta q(c, QStringLiteral("show databases"));
    if (!q.ejecutar())
        return q.fallo();
    QStringList r;
    while (q.siguiente()) {
        const QString nombre = q.texto(0);
        // Both comparisons ignore case: with pws_uno open, PWS_UNO is left out and pws_dos is
        // kept.
        if (nombre.left(3).toUpper() == QLatin1String("PWS") && nombre.compare(actual, Qt::CaseInsensitive) != 0)
            r << nombre;
    }
    return r;
}

QString permiso_usuarios()
{
    // The right comes from the menu command that opens the users window, so the export asks for
    // the same code as the menu. It is empty when no command has that window.
    const ComandoMenu* k = comando_de_ventana(QStringLiteral("FrmVend"));
    return k ? k->permiso : QString();
}

ResultadoExportacionUsuario exportar_usuario(Conexion& c, const Usuario& u, const QStringList& bases,
                                             const QString& exportador)
{
    // Companies are taken in turn and each is confirmed by itself, so those already exported stay
    // so when a later one stops the run. A missing right does not stop it. With companies A, B and
    // C, where B gives no right and C fails, exportadas holds A, sin_permiso holds B, and fallida
    // is C with the reason in estado.
    ResultadoExportacionUsuario r;
    // Ends the run at base and returns r with what was gathered so far, so the caller still learns
    // which companies were done.
    auto parar = [&r](const QString& base, const Fallo& fallo) {
        r.fallida = base;
        r.estado = fallo;
        return r;
    };
    if (bases.isEmpty())
        return r;
    // No company has been tried yet, so a failure at this stage is reported against the first one.
    if (!validar_usuario(u))
        return parar(bases.first(), Fallo::regla(mensaje_campos_obligatorios()));
    const auto disponibles = empresas_exportar(c);
    if (!disponibles)
        return parar(bases.first(), disponibles.error());
    QString mi_tipo, mi_codigo;
    // When exportador cannot be split into letter and code, conocido stays false and each company
    // found on the server goes to sin_permiso.
    const bool conocido = partir_usuario(exportador, &mi_tipo, &mi_codigo);

    for (const QString& base : bases) {
        // The name that goes into the SQL is the server's own spelling from disponibles and not
        // the one passed in; a base that is not in that list stops the run before any statement
        // uses it.
        QString nombre;
        for (const QString& d : *disponibles)
            if (d.compare(base, Qt::CaseInsensitive) == 0)
                nombre = d;
        if (nombre.isEmpty())
            return parar(
                base, Fallo::regla(QStringLiteral("La empresa ") + base + QStringLiteral(" no está en este servidor")));
        const QString p = prefijo_base(nombre);

        // The one who exports must be allowed to make users there too.
        bool permitido = false;
        if (conocido) {
            // The row's existence is enough: its flags for reading, adding or changing are not
            // examined. The table is the target company's, so a right in the open company does not
            // count.
            Consulta derecho(
                c, QStringLiteral("select men_id from %1permisologia where men_id=? and tipo=? and codigo=?").arg(p));
            if (!derecho.ejecutar({permiso_usuarios(), mi_tipo, mi_codigo}))
                return parar(base, derecho.fallo());
            permitido = derecho.siguiente();
        }
        if (!permitido) {
            r.sin_permiso << base;
            continue;
        }

        // Opened inside the loop, and only once the right is established, so a company passed over
        // starts no transaction.
        Transaccion t(c);
        if (!t.iniciada())
            return parar(base, t.fallo());
        // Department and warehouse ids belong to the open company.
        Usuario copia = u;
        copia.dpto = 0;
        copia.id_alm = 0;
        QVariantList valores;
        // The columns come from copia and not from u, otherwise the cleared ids would not reach
        // the other company.
        const QString insertar =
            insercion_usuario(p + QStringLiteral("vendedores"), copia, columnas_usuario(copia), &valores);
        // Whatever the target held under this key is removed first, so an existing user is
        // replaced and the insert meets no old row with the same key.
        if (auto borrado = borrar_usuario(c, p, u.tipo, u.codigo); !borrado)
            return parar(base, borrado.error());
        {
            Consulta q(c, insertar);
            if (!q.ejecutar(valores))
                return parar(base, q.fallo());
        }
        // Only the target table has the prefix, so one statement reads the rights from the open
        // company and writes them to the other. They are the rights as stored, while the user's
        // own fields are those passed in u.
        if (auto derechos = ejecutar_sql(
                c,
                QStringLiteral("insert into %1permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                               "eliminar, pedido) select men_id, tipo, codigo, lectura, incluir, modificar, "
                               "eliminar, pedido from permisologia where tipo=? and codigo=?")
                    .arg(p),
                {u.tipo, u.codigo});
            !derechos)
            return parar(base, derechos.error());
        // Likewise taken from the open company's stored rows, so document types chosen but not yet
        // saved are not exported.
        if (auto documentos = ejecutar_sql(c,
                                           QStringLiteral("insert into %1td_vend (tv_tipo, tv_codigo, tv_td) select "
                                                          "tv_tipo, tv_codigo, tv_td from td_vend where tv_tipo=? and "
                                                          "tv_codigo=?")
                                               .arg(p),
                                           {u.tipo, u.codigo});
            !documentos)
            return parar(base, documentos.error());
        if (auto confirmado = t.confirmar(); !confirmado)
            return parar(base, confirmado.error());
        // Added only after the confirmation, so exportadas never names a company whose copy was
        // left unconfirmed.
        r.exportadas << base;
    }
    return r;
}
