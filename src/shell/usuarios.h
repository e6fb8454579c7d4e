#pragma once
// The suite's users as the users window keeps them: the user record
// (vendedores), the modules assigned to a user (permisologia rows of a
// module and of every menu item under it), the document types the user may
// use (td_vend) and the copy of a user into other company databases of the
// same server.
//
// A user is always found by its key, the letter `tipo` ("V", "J", "G", "E")
// and the id number `codigo`, never by the code alone: V-123 and J-123 are
// two users. Every change runs in one transaction: it is written whole or
// not at all, and a failure is answered in its Resultado.
//
// The password (id_password) and the contracts key (id_clave) are secrets:
// they are stored as the suite's other programs compare them (the log-on
// compares the password as stored, letter for letter), and they never go
// to the program's log, the audit trail or a message.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct Usuario {
    QString tipo = QStringLiteral("V");
    QString codigo;
    QString nombre;
    QString sexo;      // "Masculino", "Femenino"
    QString edocivil;  // "Casado", "Soltero"
    QString tel1;
    QString direccion;
    QString id_login;
    QString id_password;
    QString id_clave;  // stored without leading and trailing blanks
    QString email;
    bool activo = false;
    bool cajero = false;
    // Rights flags of the user's own row; lectura to pedido are also the
    // rights given to the items of a module assigned to the user.
    bool lectura = false;
    bool incluir = false;
    bool modificar = false;
    bool eliminar = false;
    bool pedido = false;
    bool alerta_inv = false;
    bool inventario = false;
    bool pagos = false;
    bool mod_cv = false;
    bool pre_vta = false;
    bool avanzado = false;
    int dpto = 0;    // department id, 0 for none
    int id_alm = 0;  // warehouse id, 0 for none
    int tipou = 0;   // position in tipos_usuario()
    int campus = 0;  // branch id, 0 for none
};

// The fixed lists of the window.
const QStringList& letras_usuario();   // "V", "J", "G", "E"
const QStringList& sexos_usuario();    // "Masculino", "Femenino"
const QStringList& estados_civiles();  // "Casado", "Soltero"
const QStringList& tipos_usuario();    // "(Seleccione)", "Administrador", ... "Supervisor"

// The widths of the key's columns; a longer code would be cut by the
// server and land on another key.
constexpr int largo_codigo_usuario = 10;

// The required-field message of the window.
QString mensaje_campos_obligatorios();  // "los campos en Azules son obligatorios "

// True when the required fields are filled: code, name, sex, address,
// letter, civil status and telephone (blanks alone do not fill a field).
bool validar_usuario(const Usuario& u);

// A row of the users list.
struct FilaUsuario {
    QString nombre;
    QString tipo;
    QString codigo;
};
// The users whose code or name contains the text (all for an empty text),
// by name.
Resultado<std::vector<FilaUsuario>> buscar_usuarios(Conexion& c, const QString& texto);

// The user of that key; nullopt when there is none. NULL columns read as
// empty texts, unticked flags and 0.
Resultado<std::optional<Usuario>> leer_usuario(Conexion& c, const QString& tipo, const QString& codigo);

// What a save did.
struct ResultadoUsuario {
    bool insertado = false;  // it created the user
};

// Saves the user in one transaction: an update of the row of its key (the
// count is of the rows matched, so an unchanged user inserts nothing), an
// insert of every column when there is no such row, then its document
// types replaced by `documentos` (td_tipo codes). After the commit the
// audit row "Modificó Usuario <name>" or "Registró Usuario <name>" in the
// context's user's name. A user
// that fails validar_usuario is refused with mensaje_campos_obligatorios();
// a text its column cannot hold as typed is refused before anything is
// written, naming the field and its width ("El campo Nombre admite 150
// caracteres"), never cut (the password's refusal quotes none of it).
Resultado<ResultadoUsuario> guardar_usuario(Conexion& c, const Contexto& contexto, const Usuario& u,
                                            const QStringList& documentos);

// Deletes the user of that key with its rights (permisologia), document
// types (td_vend) and process modules (pro_usuario), in one transaction;
// the users of the same code under another letter stay. Audit row "Eliminó
// Usuario <name>". An empty code or a key of no user is refused with "no hay
// información que eliminar".
Resultado<void> eliminar_usuario(Conexion& c, const Contexto& contexto, const QString& tipo, const QString& codigo);

// ---- Modules ----

// The menu codes the user has a permisologia row for.
Resultado<QSet<QString>> menus_usuario(Conexion& c, const QString& tipo, const QString& codigo);

struct ModuloMenu {
    QString codigo;  // two characters ("11" is the payroll module)
    QString descripcion;
};
struct ModulosUsuario {
    std::vector<ModuloMenu> disponibles;  // not assigned
    std::vector<ModuloMenu> asignados;    // the user has a row for the module's own code
};
// The modules of the menu catalogue split for the user, in code order.
Resultado<ModulosUsuario> modulos_usuario(Conexion& c, const QString& tipo, const QString& codigo);

// The rights written for each item of an assigned module.
struct DerechosItem {
    bool lectura = false;
    bool incluir = false;
    bool modificar = false;
    bool eliminar = false;
    bool pedido = false;
};

// Assigns the modules: one permisologia row for the module's own code and
// for every menu item under it, each with the rights given. All modules or
// none: an item the user already has a row for fails the whole assignment.
Resultado<void> asignar_modulos(Conexion& c, const QString& tipo, const QString& codigo, const QStringList& modulos,
                                const DerechosItem& derechos);
// Takes the modules away: every row of the user under each module's code,
// whatever its rights. All or none.
Resultado<void> quitar_modulos(Conexion& c, const QString& tipo, const QString& codigo, const QStringList& modulos);

// ---- Document types ----

struct DocumentoUsuario {
    QString tipo_doc;  // tipo_doc.td_tipo
    QString descripcion;
    bool marcado = false;  // the user may use it (a td_vend row)
};
// Every document type, in code order, marked for the user.
Resultado<std::vector<DocumentoUsuario>> documentos_usuario(Conexion& c, const QString& tipo, const QString& codigo);

// ---- Export to other companies ----

// The company databases ("PWS..." in any case) of the server the open
// company lives on, other than the open one, by name as the server has
// them. The desktop kind has none.
Resultado<QStringList> empresas_exportar(Conexion& c);

struct [[nodiscard]] ResultadoExportacionUsuario {
    // Every database given written, or the failure that stopped the export
    // at `fallida` (those in `exportadas` stay written).
    Resultado<void> estado;
    QStringList exportadas;   // written and committed
    QStringList sin_permiso;  // the logged-in user lacks the users right there: not written
    QString fallida;          // where a failure stopped the export ("" when none)
};

// Writes the user, as given, into each database in order, one transaction
// each: there the user's key, document types, rights and process modules
// are deleted, the user inserted with every column but the department and
// the warehouse (0: their ids belong to the open company), and the rights
// and document types copied as the open company stores them. A database
// that is not among empresas_exportar(), or where the user exporting
// (`exportador`, "tipo;codigo": the logged-in user) has no row for the users
// window's right code, is not written (the latter listed in sin_permiso).
// The first failure rolls its database back and stops the export; the
// databases done before stay exported.
ResultadoExportacionUsuario exportar_usuario(Conexion& c, const Usuario& u, const QStringList& bases,
                                             const QString& exportador);

// The right code of the users window ("Crear Usuarios").
QString permiso_usuarios();
