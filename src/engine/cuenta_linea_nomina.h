#pragma once
// The ledger account a processed payroll line is charged to when it is
// paid or posted. Four rules name the worker's or the concept's own
// account; the first that holds wins, in the order the caller gives (the
// payroll history and the accounting report ask loan, advance, social-
// benefit process, additional account; the payment of a whole payroll asks
// the additional account first). When none holds the line goes to the
// concept's liability account. A missing account is empty text.
#include <QString>
#include <array>
#include <optional>
#include <span>

#include "bd/resultado.h"

class Conexion;

enum class ReglaCuentaLinea {
    Prestamo,    // a loan concept: the worker's cc_pre
    Anticipo,    // an advance concept: the worker's cc_ant
    Prestacion,  // a line of a social-benefit process: the worker's cc_pso
    Adicional,   // a concept with an additional account (cta_adic > 0): the worker's account of that kind
};

// What the rules look at, as the line's query reads it.
struct LineaCuentaNomina {
    int id_trabajador = 0;
    bool prestamo = false;    // trab_conceptos.prestamo
    bool anticipo = false;    // trab_conceptos.anticipo
    bool prestacion = false;  // trab_tipo_nomina.prestacion of the line's process
    int cta_adic = 0;         // trab_conceptos.cta_adic, 0 for none
    QString cc_pre;
    QString cc_ant;
    QString cc_pso;
    QString cc_pasivo;  // trab_conceptos.cc_pasivo
    // The worker's additional account of the concept's kind when the
    // caller read it with the line (empty: he has none); unset, the rule
    // looks it up.
    std::optional<QString> cuenta_adicional;
};

inline constexpr std::array<ReglaCuentaLinea, 4> orden_cuenta_historial = {
    ReglaCuentaLinea::Prestamo, ReglaCuentaLinea::Anticipo, ReglaCuentaLinea::Prestacion, ReglaCuentaLinea::Adicional};

inline constexpr std::array<ReglaCuentaLinea, 4> orden_cuenta_pago_nomina = {
    ReglaCuentaLinea::Adicional, ReglaCuentaLinea::Prestamo, ReglaCuentaLinea::Anticipo, ReglaCuentaLinea::Prestacion};

// The account of the line; fails only when the additional account's
// look-up fails.
Resultado<QString> cuenta_linea_nomina(Conexion& cx, const LineaCuentaNomina& linea,
                                       std::span<const ReglaCuentaLinea> orden = orden_cuenta_historial);
