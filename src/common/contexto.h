#pragma once
// What a core operation needs of the log-on, read-only: who works (his name
// for audit rows and print footers, his login, his key for rights), his
// branch, whether print footers carry his name, and the company's settings
// read at log-on. Windows build it from the session at their edge
// (contexto_sesion(), common/ui/contexto_sesion.h); tests fill it.
#include <QString>

#include "common/empresa.h"

struct Contexto {
    QString usuario;               // vendedores.nombre: audit rows, print footers
    QString login;                 // vendedores.id_login
    QString tipo_codigo;           // the user's key, tipo + ";" + codigo: rights
    int campus = 0;                // the user's branch; 0: every branch
    bool pie_con_usuario = false;  // print footers carry the date and the user
    DatosEmpresa empresa;          // the company's settings (leer_datos_empresa)
};
