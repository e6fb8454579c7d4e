#pragma once
// The supervisor key prompt's rules (the window FrmClave is in common/ui/clave_ventana.h).
//
// The prompt only takes the key and answers it (empty when the user left
// it); the caller then checks it with validar_clave_autorizacion.
#include <QString>

#include "bd/resultado.h"

class Conexion;

// The approving user: the name of the user whose key is the trimmed `clave`.
// An empty key, a key that belongs to no user, or a failing look-up is
// refused with aviso_clave_no_valida().
Resultado<QString> validar_clave_autorizacion(Conexion& c, const QString& clave);
// "CLAVE NO VÁLIDA"
QString aviso_clave_no_valida();
