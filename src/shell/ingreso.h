#pragma once
// The log-on: opens the chosen company, checks the login and password
// against vendedores, runs the start-up work (schema upgrade, company
// settings) and the right on the payroll module, and only then leaves the
// company on the shared connection with the user's values.
//
// A refused log-on leaves the shared connection, the session and the
// settings store as they were (a change of company that fails keeps the
// company in use).
#include <QString>
#include <functional>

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

// The whole log-on: Ninguna, SinAcceso or Aceptado, or the failure that
// refused it, whose message the start window shows as it stands: "Debe
// Seleccionar una empresa para continuar"; "Ha sucedido el siguiente error
// " + CR + description when the company does not open or the user cannot be
// read; "Usuario no Existe " + CR + "Verifique el login y password" for an
// unknown login, a wrong password (letter case counts) or an inactive user.
// SinAcceso comes with the module check's message. Without `presentacion`
// the start-up work runs without a window.
Resultado<Ingreso> ingresar(const PeticionIngreso& p, const Presentacion& presentacion = {});
