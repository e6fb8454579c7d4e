#pragma once
// The supervisor key prompt's rules (the window FrmClave is in common/ui/clave_ventana.h).
//
// The prompt only takes the key: it empties sesion().clave_autorizacion when
// it opens and on "Salir" (or any other closing), and leaves the trimmed key
// there on "Aceptar". The caller then checks it with validar_clave_autorizacion.
#include <QString>

#include "bd/resultado.h"

// On opening, on "Salir" and on closing the window: no key.
void vaciar_clave_autorizacion();
// On "Aceptar": the typed key, trimmed.
void aceptar_clave_autorizacion(const QString& texto);

// The approving user: the name of the user whose key is the trimmed
// sesion().clave_autorizacion, left in clave_autorizacion. An empty key, a
// key that belongs to no user, or a failing look-up is refused with
// aviso_clave_no_valida().
Resultado<QString> validar_clave_autorizacion();
// "CLAVE NO VÁLIDA"
QString aviso_clave_no_valida();
