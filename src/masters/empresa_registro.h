#pragma once
// The company row (table empresa) as the company window edits it: every
// column the window shows, read in one go and written in one go.
//
//     const auto leido = leer_registro_empresa(c);  // none when the table has no row
//     if (!leido)
//         return leido.error();
//     RegistroEmpresa r = leido->value_or(RegistroEmpresa());
//     r.razonsocial = "ACME C.A.";
//     r.emp_utilidad = numero_escrito("30,5");
//     const Resultado<EmpresaGuardada> hecho = guardar_registro_empresa(c, r);
//
// The save writes every column to the one row, or inserts the row with
// every column when the table has none, reads the company values again
// (leer_datos_empresa) for the caller to keep and writes the audit row.
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/empresa.h"

class Conexion;
struct Contexto;

struct RegistroEmpresa {
    // Identity (top of the window).
    QString rif;
    QString razonsocial;
    QString dirfiscal;
    QString tel1;
    QString tel2;
    QString tel3;

    // The nine number boxes; nullopt when the box is empty or holds no
    // number (the load gives it for NULL). emp_utilidad and emp_monto_csta
    // keep 5 decimals at most (more are refused, never rounded); the others
    // are whole days, rounded when written.
    std::optional<Decimal> emp_utilidad;           // "Utilidad:"
    std::optional<Decimal> emp_dia_adic_tope;      // "Días de Prestaciones:"
    std::optional<Decimal> emp_monto_csta;         // "Hora Cesta Tickets:"
    std::optional<Decimal> emp_dias_vac_ley;       // "Vacaciones por Ley:"
    std::optional<Decimal> emp_bono_vac_ley;       // "Bono Vacaciones por Ley:"
    std::optional<Decimal> emp_dias_vac_ley_tope;  // "Tope Vacaciones por Ley:"
    std::optional<Decimal> emp_bono_vac_ley_tope;  // "Tope Bono Vacaciones por Ley:"
    std::optional<Decimal> emp_cont_1;             // "Contrato Colectivo 1:"
    std::optional<Decimal> emp_cont_2;             // "Contrato Colectivo 2:"

    // Decimal places of the daily salary: written rounded to a whole
    // number, 6 when nullopt (no number typed).
    std::optional<Decimal> sdo_dig;
    // Start month of the social benefits: 1 to 12, 0 for "(Seleccione el
    // mes de Inicio)", -1 when no entry is chosen.
    int mesp = -1;
    QString nro_afil;

    // Switches.
    bool vpac = false;
    bool vbanco = false;
    bool colectivo = false;
    bool gobierno = false;
    bool sdo_fijo = false;
    bool carta = false;

    // Ledger accounts of a liquidation's lines, as typed.
    QString cc_sso;
    QString cc_spf;
    QString cc_fao;
    QString cc_inc;
    QString cc_tic;
    QString cc_vac;
    QString cc_bva;
    QString cc_uti;
    // Account kinds (cta_adicional) of four of those lines; nullopt: none.
    std::optional<int> id_ctt;
    std::optional<int> id_vac;
    std::optional<int> id_bva;
    std::optional<int> id_uti;

    // Mail settings.
    QString intranet;
    QString emailweb;
    QString remitente;
    QString mensaje;
};

// The company row; nullopt when the table has none. A NULL number column
// reads as what it stands for: 15 for the two vacation caps, 0 for the
// others (a new company's row holds none, and saves as it is shown). A
// column that is missing or cannot be shown stays as a new RegistroEmpresa
// has it (a month outside 0 to 12: -1; a switch is on when the column holds
// 1 or -1).
Resultado<std::optional<RegistroEmpresa>> leer_registro_empresa(Conexion& c);

// What a save wrote.
struct EmpresaGuardada {
    bool insertada = false;  // the table had no row, so the row was inserted
    // The company values read again after the save, starting from the
    // context's, or why that read failed (the row is saved all the same).
    Resultado<DatosEmpresa> empresa = DatosEmpresa();
};

// Saves the record in one transaction: one update of every column (no
// condition: the table holds one row), and when it matched no row an insert
// of every column. A number box without a number, a number out of its
// column's range, or a failing statement writes nothing and answers the
// reason. After a save the company values are read again (`empresa`) and
// the audit row "Creó la Empresa <rif> <name>" is written as the context's
// user.
Resultado<EmpresaGuardada> guardar_registro_empresa(Conexion& c, const Contexto& contexto, const RegistroEmpresa& r);
