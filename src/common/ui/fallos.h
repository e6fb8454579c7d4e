#pragma once
// A window's side of a core outcome: the value it needs, or the warning box
// with the failure the core returned.
//
//     txtNombre->setText(valor_o_aviso(nombre_completo_trabajador(id)));
#include <type_traits>
#include <utility>

#include "bd/resultado.h"
#include "common/avisos.h"

// The value; when the read failed, the warning box with its failure and
// then `otro`.
template <class T>
T valor_o_aviso(Resultado<T>&& r, std::type_identity_t<T> otro = T())
{
    if (!r) {
        mostrar_error(r.error());
        return otro;
    }
    return std::move(r).valor();
}

// The warning box when the operation failed; true when it did not.
inline bool aviso_si_fallo(const Resultado<void>& r)
{
    if (!r)
        mostrar_error(r.error());
    return r.ok();
}
