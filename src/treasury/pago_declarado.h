#pragma once
// The payment of what a file declares, for whoever reconciles the one with
// the other (the housing fund its payment with the file it was declared
// with; the trust bank credits each worker's trust what the trust file
// says): the workers the file carries are paid; one it leaves out (for
// want of a cédula a file can carry, workers/cedula_archivos.h) is named
// with what he would be paid before the payment and paid only knowingly,
// on a Yes to a question answered No by default. The core asks through a
// callback; the window asks it (preguntar_no).
#include <QString>
#include <functional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/pagos_unicos.h"

class Conexion;

// One worker's part of such a payment.
struct PagoDeTrabajador {
    std::vector<LineaPago> lineas;  // as the payment records them (anotar_linea_pago)
    CosaPagada cosa;                // what they pay, paid once
    // Why the file leaves him out, as SinCedula names him ("12 Díaz Nora:
    // no tiene cédula"); empty when the file carries him.
    QString fuera;
};

// A worker the file leaves out, with what the payment would record for him.
struct PagoFueraDelArchivo {
    QString motivo;  // PagoDeTrabajador::fuera
    Decimal monto;
};

// The question on the workers the file leaves out: true pays them too.
using PagarFueraDelArchivo = std::function<bool(const QString& pregunta)>;

// The words of that question, in the terms of what is paid.
struct TextosFueraDelArchivo {
    // What the file does not declare and why it matters: "El archivo FAOV
    // del 01/06/2025 al 30/06/2025 no declara los aportes de estos
    // trabajadores, y el fondo concilia el pago con el archivo declarado:".
    QString encabezado;
    // What the file's workers are paid, as a subject: "Los aportes".
    QString lo_del_archivo;
    // "¿Desea pagar también sus aportes, aunque el archivo no los declare?"
    QString pregunta;
};

// The question, No by default: the heading, each worker on a line with his
// amount after his name ("12 Díaz Nora 6.300,15: no está en el archivo, no
// tiene cédula"), what the file's workers come to and that with them
// ("Los aportes del archivo suman 131,87; con los de ellos, 6.432,02."),
// and the question.
QString pregunta_fuera_del_archivo(const std::vector<PagoFueraDelArchivo>& fuera, const Decimal& del_archivo,
                                   const TextosFueraDelArchivo& textos);

// What such a payment pays: the lines and the things of the workers paid,
// in their order.
struct PagoDelArchivo {
    std::vector<LineaPago> lineas;
    std::vector<CosaPagada> cosas;
};

// The payment of the workers given, in their order. A worker without lines
// pays nothing and is neither paid nor named. Refused by rule when what the
// file declares is paid already (rechazo_pago_vigente), before any
// question. Then the workers the file leaves out are named through
// `pagar_fuera` (pregunta_fuera_del_archivo): only a Yes adds their lines
// and things, refused the same when theirs are paid; No, or no callback,
// leaves them out, and what they would be paid stays unpaid.
Resultado<PagoDelArchivo> pago_del_archivo(Conexion& c, std::vector<PagoDeTrabajador> trabajadores,
                                           const TextosFueraDelArchivo& textos,
                                           const PagarFueraDelArchivo& pagar_fuera);
