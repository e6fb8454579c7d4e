// The suite's users: the record saved, read and deleted by its key, the
// modules and document types of a user, and its export into another
// company of the same server.
#include <QSet>

#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "shell/usuarios.h"
#include "support/base_prueba.h"
#include "support/textos_prueba.h"

namespace {

// A user with every field filled and a mix of flags.
Usuario usuario_completo(const QString& tipo, const QString& codigo)
{
    Usuario u;
    // Type and code together are the key, so the caller chooses both; the rest is the same for
    // every test.
    u.tipo = tipo;
    u.codigo = codigo;
    u.nombre = QStringLiteral("MARÍA PÉREZ");
    u.sexo = QStringLiteral("Femenino");
    u.edocivil = QStringLiteral("Casado");
    u.tel1 = QStringLiteral("0212-5551234");
    u.direccion = QStringLiteral("Av. Principal, Caracas");
    u.id_login = QStringLiteral("maria");
    u.id_password = QStringLiteral("Cl4ve Segura");
    u.id_clave = QStringLiteral("K-77");
    u.email = QStringLiteral("maria@ejemplo.com");
    // The flags alternate between true and false, so two neighbouring columns exchanged on saving
    // or reading would show in campos().
    u.activo = true;
    u.cajero = false;
    u.lectura = true;
    u.incluir = false;
    u.modificar = true;
    u.eliminar = false;
    u.pedido = true;
    u.alerta_inv = false;
    u.inventario = true;
    u.pagos = false;
    u.mod_cv = true;
    u.pre_vta = false;
    u.avanzado = true;
    // The department and tipou differ from each other and from the two zeros, so that a mix-up
    // shows.
    u.dpto = 3;
    u.id_alm = 0;
    u.tipou = 4;
    u.campus = 0;
    return u;
}

// Every field, to compare two users whole.
QStringList campos(const Usuario& u)
{
    // One flat list of texts, so a single EXPECT_EQ compares two users and prints the field that
    // differs. A field added to Usuario must be added here as well, or no test will notice its
    // loss.
    QStringList r{u.tipo,      u.codigo,   u.nombre,      u.sexo,     u.edocivil, u.tel1,
                  u.direccion, u.id_login, u.id_password, u.id_clave, u.email};
    for (bool b : {u.activo, u.cajero, u.lectura, u.incluir, u.modificar, u.eliminar, u.pedido, u.alerta_inv,
                   u.inventario, u.pagos, u.mod_cv, u.pre_vta, u.avanzado})
        r << (b ? QStringLiteral("si") : QStringLiteral("no"));
    for (int n : {u.dpto, u.id_alm, u.tipou, u.campus})
        r << QString::number(n);
    return r;
}

}  // namespace

class Usuarios : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    qint64 cuenta(const QString& sql, std::initializer_list<QVariant> v = {})
    {
        return valor_unico(c(), sql, v).toLongLong();
    }
    // The user's rows of a table keyed by (tipo, codigo) or (tv_tipo, tv_codigo).
    qint64 filas_de(const char* tabla, const QString& tipo, const QString& codigo)
    {
        // td_vend calls its key columns tv_tipo and tv_codigo, the other tables tipo and codigo.
        // Names of tables and columns cannot be bound, so they go into the text; the key's values
        // are bound.
        const bool td = QLatin1String(tabla) == QLatin1String("td_vend");
        return cuenta(QStringLiteral("select count(*) from %1 where %2=? and %3=?")
                          .arg(QLatin1String(tabla), td ? QStringLiteral("tv_tipo") : QStringLiteral("tipo"),
                               td ? QStringLiteral("tv_codigo") : QStringLiteral("codigo")),
                      {tipo, codigo});
    }
    // A user with a right, a document type and a process module.
    void con_filas(const QString& tipo, const QString& codigo, const QString& nombre)
    {
        // A set flag is stored as -1, a clear one as 0.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into vendedores (tipo, codigo, nombre, activo) values (?,?,?,-1)",
                                 {tipo, codigo, nombre}));
        // An item inside module "11", without a row for "11" itself. The modules test depends on
        // that difference.
        ASSERT_TRUE(
            ejecutar_sql(c(), "insert into permisologia (men_id, tipo, codigo) values ('11.001',?,?)", {tipo, codigo}));
        ASSERT_TRUE(
            ejecutar_sql(c(), "insert into td_vend (tv_tipo, tv_codigo, tv_td) values (?,?,'FV')", {tipo, codigo}));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into pro_usuario (id_pro, tipo, codigo) values (8,?,?)", {tipo, codigo}));
    }
};
TAZVEL_AMBOS_TIPOS(Usuarios);

TEST_P(Usuarios, NuevoConSusColumnasYSinCambiosNoInserta)
{
    // Taken before the first save: three saves of the same key must add exactly one row.
    const qint64 antes = cuenta("select count(*) from vendedores");
    Usuario u = usuario_completo("V", "123");
    // The document types given replace those stored: two rows after this save, one after the saves
    // below that pass "FV" alone.
    auto r = guardar_usuario(c(), contexto_de(sesion()), u, {"FV", "NC"});
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    EXPECT_TRUE(r->insertado);
    auto leido = leer_usuario(c(), "V", "123");
    // The read can fail, or succeed and find nobody; both are ruled out before **leido.
    ASSERT_TRUE(leido && leido->has_value());
    EXPECT_EQ(campos(**leido), campos(u));
    // The password as typed: the log-on compares it so.
    EXPECT_EQ(valor_unico(c(), "select id_password from vendedores where tipo='V' and codigo='123'").toString(),
              "Cl4ve Segura");
    EXPECT_EQ(cuenta("select count(*) from td_vend where tv_tipo='V' and tv_codigo='123'"), 2);

    // The user's own flags read back as the rights check reads them.
    sesion().usuario_tipo_codigo = "V;123";
    // With no item named, the check looks at the user's own flags: -1 for set, 0 for clear. The 99
    // stands in for a failed read, so that a failure cannot be taken for either answer.
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_inventario, QString()).valor_o(99), -1);
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_pagos, QString()).valor_o(99), 0);
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_mod_cv, QString()).valor_o(99), -1);
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_pedido, QString()).valor_o(99), -1);
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_avanzado, QString()).valor_o(99), -1);

    // Saved again unchanged: one row updated, none inserted; then a change.
    r = guardar_usuario(c(), contexto_de(sesion()), u, {"FV"});
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    // MySQL and MariaDB can report no affected rows for an update that changes nothing; that must
    // not be taken for a missing user and lead to an insert.
    EXPECT_FALSE(r->insertado);
    u.nombre = "MARÍA P. DE LÓPEZ";
    // A flag goes from set to clear, to show that 0 is written too and not only -1.
    u.avanzado = false;
    r = guardar_usuario(c(), contexto_de(sesion()), u, {"FV"});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->insertado);
    EXPECT_EQ(cuenta("select count(*) from vendedores"), antes + 1);
    EXPECT_EQ(campos(leer_usuario(c(), "V", "123").valor().value()), campos(u));
    EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_avanzado, QString()).valor_o(99), 0);
    EXPECT_EQ(cuenta("select count(*) from td_vend where tv_tipo='V' and tv_codigo='123'"), 1);
    // Three saves leave three entries: one for the insert, under the name of that time, and two
    // for the updates, the one without changes included.
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion=?", {"Registró Usuario MARÍA PÉREZ"}), 1);
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion like 'Modificó Usuario %'"), 2);
    // Nothing of the secrets in the audit trail.
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion like '%Cl4ve%' or ta_accion like '%K-77%'"),
              0);
}

TEST_P(Usuarios, NulosSeLeenVacios)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into vendedores (tipo, codigo, nombre, activo) values ('E','77',NULL,0)"));
    // The insert leaves these two columns to their defaults, so the nulls are set explicitly.
    ASSERT_TRUE(ejecutar_sql(c(), "update vendedores set id_alm=NULL, campus=NULL where tipo='E' and codigo='77'"));
    const auto leido = leer_usuario(c(), "E", "77");
    ASSERT_TRUE(leido && leido->has_value());
    const Usuario& u = **leido;
    // Null texts are read as empty and null numbers as 0, so callers need no check for null.
    EXPECT_EQ(u.nombre, "");
    EXPECT_EQ(u.id_password, "");
    EXPECT_EQ(u.id_alm, 0);
    EXPECT_EQ(u.campus, 0);
    EXPECT_FALSE(u.activo);
    // No such user: no failure, no user.
    const auto ninguno = leer_usuario(c(), "V", "77");
    ASSERT_TRUE(ninguno);
    EXPECT_FALSE(ninguno->has_value());
}

TEST_P(Usuarios, CamposObligatorios)
{
    const qint64 antes = cuenta("select count(*) from vendedores");
    using Campo = QString Usuario::*;
    // Pointers to members let one loop blank each field in turn.
    const Campo obligatorios[] = {&Usuario::codigo, &Usuario::nombre,   &Usuario::sexo, &Usuario::direccion,
                                  &Usuario::tipo,   &Usuario::edocivil, &Usuario::tel1};
    for (const Campo campo : obligatorios) {
        for (const char* vacio : {"", "   "}) {
            // Complete again in each round, so the field blanked next is the only one missing.
            Usuario u = usuario_completo("V", "500");
            u.*campo = QString::fromLatin1(vacio);
            EXPECT_FALSE(validar_usuario(u));
            // Saving refuses by itself, whether or not the caller has validated first.
            const auto r = guardar_usuario(c(), contexto_de(sesion()), u, {"FV"});
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().mensaje(), "los campos en Azules son obligatorios ");
        }
    }
    // Login, password, key, e-mail and the ids may stay empty.
    Usuario minimo = usuario_completo("V", "500");
    minimo.id_login = minimo.id_password = minimo.id_clave = minimo.email = "";
    EXPECT_TRUE(validar_usuario(minimo));
    // Seven fields with two kinds of blank make fourteen refused saves, and none may have left a
    // row.
    EXPECT_EQ(cuenta("select count(*) from vendedores"), antes);
    EXPECT_EQ(cuenta("select count(*) from td_vend where tv_codigo='500'"), 0);

    // A code longer than the column would be cut into another key.
    Usuario largo = usuario_completo("V", "12345678901");
    // Eleven characters: cut to "1234567890", the code would be the key of someone else, so the
    // save is refused instead.
    EXPECT_FALSE(guardar_usuario(c(), contexto_de(sesion()), largo, {}));
    EXPECT_EQ(cuenta("select count(*) from vendedores"), antes);
}

TEST_P(Usuarios, GuardarEsTodoONada)
{
    // A document type twice fails its key: nor the user nor a document stays.
    const auto r = guardar_usuario(c(), contexto_de(sesion()), usuario_completo("V", "321"), {"FV", "FV"});
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    // The user and the first "FV" are valid on their own; they are absent only because the second
    // "FV" undoes the whole save.
    EXPECT_EQ(filas_de("vendedores", "V", "321"), 0);
    EXPECT_EQ(filas_de("td_vend", "V", "321"), 0);
    // The audit entry belongs to the same unit: a save that was undone leaves no trace of having
    // happened. The pattern covers both the insert's wording and the update's.
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion like '% Usuario MARÍA%'"), 0);
}

// A name its column cannot hold as typed is refused naming the field and
// its width, never cut or changed, and nothing is written; a password's
// refusal names none of its characters.
TEST_P(Usuarios, TextosQueSuColumnaNoGuarda)
{
    // The shared check gets the field's name, its width of 150 and three functions: one saves a
    // given name, one reads it back, one counts rows. The count adds both tables that a save
    // writes, so a stray row in either shows. The save and the read must use the same key, V-777.
    probar_textos(
        es_servidor(), "Nombre", 150,
        [&](const QString& nombre) {
            Usuario u = usuario_completo("V", "777");
            u.nombre = nombre;
            return guardar_usuario(c(), contexto_de(sesion()), u, {"FV"});
        },
        [&] { return valor_unico(c(), "select nombre from vendedores where tipo='V' and codigo='777'").toString(); },
        [&] { return cuenta("select count(*) from vendedores") + cuenta("select count(*) from td_vend"); });
    Usuario u = usuario_completo("V", "778");
    // The last character does not exist in latin1. The server kind refuses it, while the desktop
    // kind stores it, hence the two branches below.
    u.id_password = QStringLiteral("clave中");
    const auto r = guardar_usuario(c(), contexto_de(sesion()), u, {});
    if (es_servidor()) {
        // Compared whole: the message names the field but repeats nothing of the password.
        EXPECT_EQ(rechazo_de(r), "El campo Password tiene caracteres que la base de datos no puede guardar");
        EXPECT_EQ(filas_de("vendedores", "V", "778"), 0);
    } else {
        EXPECT_TRUE(r) << mensaje_de(r);
    }
}

TEST_P(Usuarios, MismaCedulaOtraLetra)
{
    // Both users share the code 123, so a statement that filtered by code alone would touch the
    // two of them.
    con_filas("J", "123", "ACME CA");
    con_filas("V", "123", "ANA");
    // Saving V-123 writes V-123 alone.
    Usuario v = usuario_completo("V", "123");
    // "NC" takes the place of the "FV" that con_filas gave V-123; J-123 must keep its own "FV".
    ASSERT_TRUE(guardar_usuario(c(), contexto_de(sesion()), v, {"NC"}));
    EXPECT_EQ(leer_usuario(c(), "J", "123").valor().value().nombre, "ACME CA");
    EXPECT_EQ(leer_usuario(c(), "V", "123").valor().value().nombre, v.nombre);
    EXPECT_EQ(valor_unico(c(), "select tv_td from td_vend where tv_tipo='J' and tv_codigo='123'").toString(), "FV");

    // Deleting V-123 takes its rows along and leaves J-123 whole.
    const auto r = eliminar_usuario(c(), contexto_de(sesion()), "V", "123");
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    // These are the four tables con_filas writes. Each must lose the row of V-123 and keep the one
    // of J-123.
    for (const char* tabla : {"vendedores", "permisologia", "td_vend", "pro_usuario"}) {
        EXPECT_EQ(filas_de(tabla, "V", "123"), 0) << tabla;
        EXPECT_EQ(filas_de(tabla, "J", "123"), 1) << tabla;
    }
    // The entry carries the name stored when the user was deleted: the one saved above, not "ANA".
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion=?", {QString("Eliminó Usuario ") + v.nombre}),
              1);

    // Nothing to delete: an empty code, a key of no user.
    for (const auto& [tipo, codigo] : {std::pair<QString, QString>{"V", ""}, {"V", "123"}, {"G", "123"}}) {
        // The second pair is the user deleted just above, so deleting twice is refused as well.
        // The third has a code that exists, but only under another letter.
        const auto nada = eliminar_usuario(c(), contexto_de(sesion()), tipo, codigo);
        ASSERT_FALSE(nada);
        EXPECT_EQ(nada.error().mensaje(), "no hay información que eliminar");
    }
    EXPECT_EQ(filas_de("vendedores", "J", "123"), 1);
}

TEST_P(Usuarios, ListaDeUsuarios)
{
    con_filas("J", "123", "ACME CA");
    con_filas("V", "123", "ANA");
    con_filas("V", "9", "BETO");
    // Joins key and name into one text, so a comparison covers the rows found and their order at
    // once.
    auto claves = [](const std::vector<FilaUsuario>& filas) {
        QStringList r;
        for (const FilaUsuario& f : filas)
            r << f.tipo + "-" + f.codigo + " " + f.nombre;
        return r;
    };
    // The text is looked for in the code and in the name: "123" finds two codes, and "bet" finds
    // "BETO" whatever the case.
    EXPECT_EQ(claves(*buscar_usuarios(c(), "123")), (QStringList{"J-123 ACME CA", "V-123 ANA"}));
    EXPECT_EQ(claves(*buscar_usuarios(c(), "bet")), QStringList{"V-9 BETO"});
    // A quote is searched for like any other character.
    EXPECT_TRUE(buscar_usuarios(c(), "o'r")->empty());
    // An empty text filters nothing: the three users added here and at least one that the base
    // already had.
    EXPECT_GE(buscar_usuarios(c(), "")->size(), 4u);
}

TEST_P(Usuarios, AsignarYQuitarModulos)
{
    con_filas("V", "8", "OCHO");
    // Counts the row of module "11" together with all the items under it, since an assignment
    // writes one right for each.
    const qint64 items_11 = cuenta("select count(*) from menu where codigo like '11%'");
    // Guards the comparisons below, which would prove little if the menu held hardly anything
    // under "11".
    ASSERT_GT(items_11, 20);

    // The user has an item of "11" (from con_filas) but not its own row:
    // "11" is not assigned.
    auto m = modulos_usuario(c(), "V", "8");
    ASSERT_TRUE(m);
    // Reduces a list of modules to its codes.
    auto codigos = [](const std::vector<ModuloMenu>& l) {
        QStringList r;
        for (const ModuloMenu& x : l)
            r << x.codigo;
        return r;
    };
    EXPECT_TRUE(codigos(m->disponibles).contains("11"));
    EXPECT_TRUE(m->asignados.empty());
    // Only the two-character modules are offered; an item such as "11.001" is never a choice of
    // its own.
    for (const ModuloMenu& x : m->disponibles)
        EXPECT_EQ(x.codigo.size(), 2) << x.codigo.toStdString();

    // With an item row there, the assignment fails whole.
    DerechosItem d;
    // Reading, changing and ordering are ticked; incluir and eliminar stay clear and must be
    // stored as 0.
    d.lectura = true;
    d.modificar = true;
    d.pedido = true;
    // Nothing stands in the way of "10", but "11" meets the existing row of "11.001". The rows of
    // "10" must not stay either.
    auto r = asignar_modulos(c(), "V", "8", {"10", "11"}, d);
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    // Only the row from con_filas is left.
    EXPECT_EQ(filas_de("permisologia", "V", "8"), 1);

    // Without the item's row, the same module can now be assigned.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from permisologia where tipo='V' and codigo='8'"));
    r = asignar_modulos(c(), "V", "8", {"11"}, d);
    ASSERT_TRUE(r) << r.error().mensaje().toStdString();
    EXPECT_EQ(filas_de("permisologia", "V", "8"), items_11);
    // Every row carries the boxes' rights, the module's own row too.
    EXPECT_EQ(cuenta("select count(*) from permisologia where tipo='V' and codigo='8' and men_id like '11%' "
                     "and lectura=-1 and incluir=0 and modificar=-1 and eliminar=0 and pedido=-1"),
              items_11);
    sesion().usuario_tipo_codigo = "V;8";
    // The module's own row and an item three levels below it: the rights must hold at both ends.
    for (const char* item : {"11", "11.003.004.001"}) {
        EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_lectura, item).valor_o(99), -1) << item;
        EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_incluir, item).valor_o(99), 0) << item;
        EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_modificar, item).valor_o(99), -1) << item;
        EXPECT_EQ(tiene_permiso(c(), sesion().usuario_tipo_codigo, permiso_eliminar, item).valor_o(99), 0) << item;
    }
    m = modulos_usuario(c(), "V", "8");
    // The row for "11" itself now exists, and it is what moves the module from one list to the
    // other.
    EXPECT_EQ(codigos(m->asignados), QStringList{"11"});
    EXPECT_FALSE(codigos(m->disponibles).contains("11"));

    // Another module beside it, then "11" taken away: its rows go, whatever
    // they held, and the other module's stay.
    ASSERT_TRUE(asignar_modulos(c(), "V", "8", {"01"}, DerechosItem()));
    // Counted the same way as "11": after the removal these must be the only rows left.
    const qint64 items_01 = cuenta("select count(*) from menu where codigo like '01%'");
    ASSERT_TRUE(quitar_modulos(c(), "V", "8", {"11"}));
    EXPECT_EQ(filas_de("permisologia", "V", "8"), items_01);
    EXPECT_EQ(codigos(modulos_usuario(c(), "V", "8")->asignados), QStringList{"01"});
    // Nothing ticked: nothing written, no failure.
    EXPECT_TRUE(asignar_modulos(c(), "V", "8", {}, d));
    EXPECT_TRUE(quitar_modulos(c(), "V", "8", {}));
    // An empty list must not be read as every module: the rows of "01" are still there.
    EXPECT_EQ(filas_de("permisologia", "V", "8"), items_01);
}

TEST_P(Usuarios, TiposDeDocumento)
{
    con_filas("V", "8", "OCHO");
    const auto docs = documentos_usuario(c(), "V", "8");
    ASSERT_TRUE(docs);
    // One entry for each document type there is, marked or not, so the window can show them all
    // with their boxes.
    ASSERT_EQ(static_cast<qint64>(docs->size()), cuenta("select count(*) from tipo_doc"));
    QStringList marcados;
    for (const DocumentoUsuario& d : *docs)
        if (d.marcado)
            marcados << d.tipo_doc;
    // The one given by con_filas.
    EXPECT_EQ(marcados, QStringList{"FV"});
    // Ordered by the type's code, with no order asked for by the caller.
    EXPECT_TRUE(std::is_sorted(docs->begin(), docs->end(), [](const DocumentoUsuario& a, const DocumentoUsuario& b) {
        return a.tipo_doc < b.tipo_doc;
    }));
    // Another letter with the same code has none.
    const auto otros = documentos_usuario(c(), "J", "8");
    ASSERT_TRUE(otros);
    for (const DocumentoUsuario& d : *otros)
        EXPECT_FALSE(d.marcado);
}

// The export on each kind: the desktop kind has no other companies.
class ExportarEscritorio : public Usuarios {};
// A class of its own lets these tests run on one kind, while Usuarios itself is set to run on
// both.
TAZVEL_SOLO_ESCRITORIO(ExportarEscritorio);
class ExportarServidor : public Usuarios {};
TAZVEL_SOLO_SERVIDOR(ExportarServidor);

TEST_P(ExportarEscritorio, NoHayEmpresas)
{
    const auto empresas = empresas_exportar(c());
    ASSERT_TRUE(empresas);
    EXPECT_TRUE(empresas->isEmpty());
    // A name given although the list is empty: it must come back in fallida with an error, not be
    // passed over in silence.
    const ResultadoExportacionUsuario r =
        exportar_usuario(c(), usuario_completo("V", "1"), {"PWSOTRA"}, sesion().usuario_tipo_codigo);
    EXPECT_TRUE(r.exportadas.isEmpty());
    EXPECT_EQ(r.fallida, "PWSOTRA");
    ASSERT_FALSE(r.estado);
    EXPECT_FALSE(r.estado.error().mensaje().isEmpty());
}

namespace {
// Company databases made by a test on the server ("pws..." names), with
// the tables the export writes, dropped at its end.
class EmpresasDePrueba {
public:
    // Keeps a reference to the connection, which must stay open until this object is destroyed.
    explicit EmpresasDePrueba(Conexion& c) : c_(c) {}
    // Runs also when an ASSERT leaves the test early. The result of each drop is ignored, so one
    // failure does not keep the other databases from being dropped.
    ~EmpresasDePrueba()
    {
        for (const QString& b : bases_)
            (void)ejecutar_sql(c_, QStringLiteral("drop database if exists %1").arg(b));
    }
    // Returns the name of the new database, or an empty text with the reason in fallo(). It cannot
    // use ASSERT, which needs a function that returns nothing, so the caller has to check.
    QString crear(const QString& sufijo)
    {
        const QString actual = valor_unico(c_, "select database()").toString();
        // The end of the open database's name sets runs on different databases apart. Taking at
        // most 20 characters keeps the name short: with suffix "a" it has 25 at most, well under
        // MySQL's limit of 64.
        const QString base = QStringLiteral("pws%1_%2").arg(sufijo, actual.right(20));
        (void)ejecutar_sql(c_, QStringLiteral("drop database if exists %1").arg(base));
        if (const auto r =
                ejecutar_sql(c_, QStringLiteral("create database %1 default character set latin1").arg(base));
            !r) {
            fallo_ = r.error().mensaje();
            return {};
        }
        // Noted before the tables are made, so the database is dropped even if one of them fails.
        bases_ << base;
        for (const char* t : {"vendedores", "permisologia", "td_vend", "pro_usuario"}) {
            // "like" copies the columns and indexes of the open company's table but none of its
            // rows, so the new company starts empty.
            if (const auto r =
                    ejecutar_sql(c_, QStringLiteral("create table %1.%2 like %2").arg(base, QLatin1String(t)));
                !r) {
                fallo_ = r.error().mensaje();
                return {};
            }
        }
        return base;
    }
    // Why the last crear() made nothing.
    const QString& fallo() const { return fallo_; }

private:
    Conexion& c_;
    QStringList bases_;
    QString fallo_;
};
}  // namespace

TEST_P(ExportarServidor, AOtraEmpresaDelServidor)
{
    EmpresasDePrueba empresas(c());
    // Two targets: the exporter receives the users right in the first and has none in the second.
    const QString otra = empresas.crear("a");
    const QString ajena = empresas.crear("b");
    ASSERT_FALSE(otra.isEmpty() || ajena.isEmpty()) << empresas.fallo().toStdString();

    // Here: V-55 with module "11", a document type and a department.
    Usuario u = usuario_completo("V", "55");
    // Different from the 9 stored there and from the 0 expected after the export, so the three
    // cannot be confused.
    u.dpto = 2;
    ASSERT_TRUE(guardar_usuario(c(), contexto_de(sesion()), u, {"NC"}));
    DerechosItem d;
    d.incluir = true;
    ASSERT_TRUE(asignar_modulos(c(), "V", "55", {"11"}, d));
    // The one who exports: CONTABLE, with the users right in the first
    // company only.
    sesion().usuario_tipo_codigo = "V;000000000";
    // The right is looked up in the company that receives the user, so the row goes into its own
    // table.
    ASSERT_TRUE(ejecutar_sql(c(), QString("insert into %1.permisologia (men_id, tipo, codigo) "
                                          "values ('11.005.001','V','000000000')")
                                      .arg(otra)));
    // There: an older V-55 with its rows, and J-55, another user.
    for (const char* tipo : {"V", "J"}) {
        // The older V-55 differs in all that is checked later: its name, department 9, module
        // "01", type "FV" and process 3. J-55 gets the same rows, to show that the code alone does
        // not select.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QString("insert into %1.vendedores (tipo, codigo, nombre, activo, dpto) "
                                         "values (?, '55', 'VIEJO', -1, 9)")
                                     .arg(otra),
                                 {tipo}));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QString("insert into %1.permisologia (men_id, tipo, codigo) "
                                         "values ('01', ?, '55')")
                                     .arg(otra),
                                 {tipo}));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QString("insert into %1.td_vend (tv_tipo, tv_codigo, tv_td) "
                                         "values (?, '55', 'FV')")
                                     .arg(otra),
                                 {tipo}));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QString("insert into %1.pro_usuario (id_pro, tipo, codigo) "
                                         "values (3, ?, '55')")
                                     .arg(otra),
                                 {tipo}));
    }

    // Listed: both, never the open company.
    const auto lista = empresas_exportar(c());
    ASSERT_TRUE(lista);
    // Compared without regard to case, since the server may keep a name in other letters than
    // those it was created with.
    EXPECT_TRUE(lista->contains(otra, Qt::CaseInsensitive));
    EXPECT_TRUE(lista->contains(ajena, Qt::CaseInsensitive));
    const QString actual = valor_unico(c(), "select database()").toString();
    EXPECT_FALSE(lista->contains(actual, Qt::CaseInsensitive));
    for (const QString& e : *lista)
        EXPECT_EQ(e.left(3).toUpper(), "PWS");

    // One name is passed in capitals: the export accepts it, and gives it back in exportadas
    // exactly as it was passed.
    const ResultadoExportacionUsuario r =
        exportar_usuario(c(), u, {otra.toUpper(), ajena}, sesion().usuario_tipo_codigo);
    // A missing right is not a failure: that company goes to sin_permiso and the state stays good.
    EXPECT_TRUE(r.estado) << r.estado.error().mensaje().toStdString();
    EXPECT_EQ(r.exportadas, QStringList{otra.toUpper()});
    EXPECT_EQ(r.sin_permiso, QStringList{ajena});

    // V-55 as given, but for the department and warehouse; its rights and
    // document types as stored here; J-55 untouched.
    Consulta q(c(), QString("select nombre, dpto, id_password, avanzado, tipou from %1.vendedores "
                            "where tipo='V' and codigo='55'")
                        .arg(otra));
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), u.nombre);
    // Neither the 2 stored here nor the 9 of the older record: the department is cleared on
    // export.
    EXPECT_EQ(q.entero(1), 0);
    EXPECT_EQ(q.texto(2), u.id_password);
    EXPECT_EQ(q.entero(3), -1);
    EXPECT_EQ(q.entero(4), 4);
    // Puts the other company's name in the place of %1, so each query reads there; names without
    // it refer to the open company.
    auto contar = [&](const QString& sql) {
        return valor_unico(c(), sql.arg(otra)).toLongLong();
    };
    EXPECT_EQ(contar("select count(*) from %1.permisologia where tipo='V' and codigo='55'"),
              cuenta("select count(*) from permisologia where tipo='V' and codigo='55'"));
    // Equal counts are not enough, so the two tables are joined by item, user and two of the
    // rights. A right that was lost or changed would make the joined count smaller.
    EXPECT_EQ(contar("select count(*) from %1.permisologia a inner join permisologia b on a.men_id=b.men_id "
                     "and a.tipo=b.tipo and a.codigo=b.codigo and a.incluir=b.incluir and a.lectura=b.lectura "
                     "where a.tipo='V' and a.codigo='55'"),
              cuenta("select count(*) from permisologia where tipo='V' and codigo='55'"));
    // The older rights are replaced, not merged with the new ones.
    EXPECT_EQ(contar("select count(*) from %1.permisologia where tipo='V' and codigo='55' and men_id='01'"), 0);
    EXPECT_EQ(valor_unico(c(), QString("select tv_td from %1.td_vend where tv_tipo='V' and tv_codigo='55'").arg(otra))
                  .toString(),
              "NC");
    // Process 3 is gone, and V-55 has none here to take its place.
    EXPECT_EQ(contar("select count(*) from %1.pro_usuario where tipo='V' and codigo='55'"), 0);
    for (const char* tabla : {"vendedores", "permisologia", "pro_usuario"})
        EXPECT_EQ(contar(QString("select count(*) from %1.") + tabla + " where tipo='J' and codigo='55'"), 1) << tabla;
    EXPECT_EQ(contar("select count(*) from %1.td_vend where tv_tipo='J' and tv_codigo='55'"), 1);
    // Nothing written where the right is missing.
    EXPECT_EQ(valor_unico(c(), QString("select count(*) from %1.vendedores").arg(ajena)).toInt(), 0);

    // A database that is not a company of this server is never written.
    const ResultadoExportacionUsuario fuera = exportar_usuario(c(), u, {"mysql"}, sesion().usuario_tipo_codigo);
    // "mysql" exists on the server but is no company, so the export fails naming it and does not
    // count it as exported.
    EXPECT_FALSE(fuera.estado);
    EXPECT_EQ(fuera.fallida, "mysql");
    EXPECT_TRUE(fuera.exportadas.isEmpty());
}

TEST_P(ExportarServidor, FallidaSeDeshace)
{
    EmpresasDePrueba empresas(c());
    const QString otra = empresas.crear("c");
    ASSERT_FALSE(otra.isEmpty()) << empresas.fallo().toStdString();
    sesion().usuario_tipo_codigo = "V;000000000";
    // Without this right the company would only be put in sin_permiso, and the failure under test
    // would never be reached.
    ASSERT_TRUE(ejecutar_sql(c(), QString("insert into %1.permisologia (men_id, tipo, codigo) "
                                          "values ('11.005.001','V','000000000')")
                                      .arg(otra)));
    // The older record is the proof: if the export were only half undone, its name would have
    // changed.
    ASSERT_TRUE(ejecutar_sql(c(), QString("insert into %1.vendedores (tipo, codigo, nombre, activo) "
                                          "values ('V','56','VIEJO',-1)")
                                      .arg(otra)));
    // A rights table the copy cannot fill: the user is written there first,
    // then its rights fail.
    ASSERT_TRUE(ejecutar_sql(c(), QString("alter table %1.permisologia drop column pedido").arg(otra)));
    const Usuario u = usuario_completo("V", "56");
    ASSERT_TRUE(guardar_usuario(c(), contexto_de(sesion()), u, {"FV"}));
    const ResultadoExportacionUsuario r = exportar_usuario(c(), u, {otra}, sesion().usuario_tipo_codigo);
    // The company that failed is named, so the user can be told where the export stopped.
    EXPECT_EQ(r.fallida, otra);
    ASSERT_FALSE(r.estado);
    EXPECT_FALSE(r.estado.error().mensaje().isEmpty());
    EXPECT_TRUE(r.exportadas.isEmpty());
    // The old name is back although the user's record had been written before the rights failed.
    // V-56 is the only user with that code there, so the code is enough to find it.
    EXPECT_EQ(valor_unico(c(), QString("select nombre from %1.vendedores where codigo='56'").arg(otra)).toString(),
              "VIEJO");
}
