#pragma once
// The log-on's core: the connection parameters of the chosen company, the
// company opened on a connection of its own with the user checked there
// (login and password against vendedores), and the payroll schema upgrade
// of the start-up. The shared connection and the session are the edge's:
// the start window's log-on (shell/ui/ingreso_sesion.h) leaves the company
// on the shared connection and the user's values in the session only once
// the log-on has succeeded.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "bd/conexion.h"
#include "bd/resultado.h"
#include "common/archivo_login.h"
#include "shell/inicio.h"

struct PeticionIngreso {
    PalabraInicio palabra = PalabraInicio::Vacia;
    // The company as the company box shows it, and the name to open it by
    // (the same but for server databases, shown in capitals).
    QString empresa;
    QString nombre_real;
    QString login;
    QString clave;
    // The data folder (desktop companies) and login.txt's fields (server).
    QString carpeta;
    DatosLogin datos_login;
};

enum class ResultadoIngreso {
    Ninguna,    // "(Ninguno)" chosen: nothing done
    Rechazado,  // no company, a company that does not open, an unknown user
                // (ingresar answers its failure; the start window keeps this)
    SinAcceso,  // a valid user without the payroll module's right
    Aceptado,
};

// What a log-on that was not refused came to, with the warning the start
// window shows for it (the module's refusal of SinAcceso).
struct Ingreso {
    ResultadoIngreso salida = ResultadoIngreso::Ninguna;
    QString aviso;
    Ingreso(ResultadoIngreso s, QString a = QString()) : salida(s), aviso(std::move(a)) {}
};

// The start-up work shown by the splash: it runs `actualizar` (the payroll
// schema upgrade) and then `cargar` (the company settings), in that order.
using Presentacion = std::function<void(const std::function<void()>& actualizar, const std::function<void()>& cargar)>;

// The connection parameters of the chosen company. Fails with the reason
// when the word opens none or a data source cannot be read.
Resultado<ParametrosConexion> parametros_empresa(const PeticionIngreso& p);

// The user a log-on found, as the session keeps him.
struct UsuarioIngreso {
    QString nombre;
    QString login;        // id_login as stored
    QString tipo_codigo;  // "tipo;codigo"
    int campus = 0;       // his branch (vendedores.campus; 0 none or NULL)
};

// The chosen company opened on a connection of its own, and its user.
struct EmpresaIngreso {
    ParametrosConexion parametros;
    std::unique_ptr<Conexion> conexion;
    UsuarioIngreso usuario;
};

// Opens the chosen company apart and finds the user of the login and
// password there: the first active row whose stored password is the one
// typed, letter for letter. nullopt for "(Ninguno)". Fails with the
// messages the start window shows as they stand: "Debe Seleccionar una
// empresa para continuar"; fallo_ingreso when the company does not open or
// the users cannot be read; "Usuario no Existe " + CR + "Verifique el login
// y password" for an unknown login, a wrong password (letter case counts)
// or an inactive user.
Resultado<std::optional<EmpresaIngreso>> abrir_empresa_ingreso(const PeticionIngreso& p);

// The payroll schema upgrade of the start-up on the company being opened.
// Failed steps are passed over (the company may lack what another program
// of the suite lays); they go to the program's log.
void actualizar_empresa_ingreso(Conexion& c);

// "Ha sucedido el siguiente error " + CR + the failure's description, of
// the same kind: a company that does not open, users that cannot be read.
Fallo fallo_ingreso(const Fallo& f);
