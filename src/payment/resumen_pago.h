#pragma once
// The summary by ledger account ("Resumen") of a run's unpaid lines, in
// memory: the texts its rows group and order by, the lines as it reads them
// with the blocks each falls in, the blocks in their order and their sums
// as rows. listar_pagos_cuenta (lineas_pago.h) reads the lines and the
// workers' accounts with its set statements and hands them here; nothing
// here runs a statement.
#include <QHash>
#include <QSet>
#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/lectura_masiva.h"
#include "bd/resultado.h"
#include "payment/lineas_pago.h"

// The texts the summary groups and orders its lines by (descriptions,
// accounts, cost centres), each kept once under a number, Null (0) told
// apart from the empty text. They order as the company's text columns
// compare on both kinds: Null first, then regardless of case (texts that
// differ in case alone share a place).
class TextosResumen {
public:
    static constexpr int nulo = 0;
    TextosResumen() : textos_(1) {}
    int numero(const QString& t)
    {
        const auto i = numeros_.constFind(t);
        if (i != numeros_.constEnd())
            return *i;
        const int n = static_cast<int>(textos_.size());
        textos_.push_back(t);
        numeros_.insert(t, n);
        return n;
    }
    int leer(const LecturaMasiva& q, int i) { return q.es_nulo(i) ? nulo : numero(q.texto(i)); }
    // "" for Null.
    const QString& texto(int n) const { return textos_[static_cast<size_t>(n)]; }
    // Once every text is in: after it, orden() compares as the texts.
    void ordenar()
    {
        std::vector<int> n(textos_.size());
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = static_cast<int>(i);
        const auto antes = [this](int x, int y) {
            return QString::compare(texto(x), texto(y), Qt::CaseInsensitive) < 0;
        };
        std::sort(n.begin() + 1, n.end(), antes);
        orden_.assign(n.size(), 0);
        for (size_t i = 1; i < n.size(); ++i) {
            const bool mismo_lugar = i > 1 && !antes(n[i - 1], n[i]);
            orden_[static_cast<size_t>(n[i])] =
                mismo_lugar ? orden_[static_cast<size_t>(n[i - 1])] : static_cast<int>(i);
        }
    }
    int orden(int n) const { return orden_[static_cast<size_t>(n)]; }

private:
    std::vector<QString> textos_;
    QHash<QString, int> numeros_;
    std::vector<int> orden_;
};

// The blocks of the summary a line falls in by its concept and process
// (worked out by the statement, as the database compares the columns).
enum BloqueResumen : unsigned {
    en_pasivo = 1,     // a liability account, neither loan nor advance nor contribution, no social-benefits process
    en_adicional = 2,  // an additional-account kind and no liability account, no social-benefits process
    en_prestamos = 4,  // interest, loan or advance, without additional-account kind
    sin_pasivo = 8,    // no liability account: first in the block of interest, loans and advances
    en_prestamos_negativos = 16,  // loan, without additional-account kind, liability account not Null
    en_cobro = 32,                // paid to the worker: an amount other than 0, no contribution
    en_resto = 64,                // the same, of a concept whose process is recorded: as the listing by line takes it
};

// A line of the run as the summary reads it, once: what each block, the
// account rule and the worker's sum look at (texts by TextosResumen).
struct LineaResumen {
    qint64 id = 0;
    qint64 trabajador = 0;
    std::optional<Decimal> monto;  // none: not a number (the reading's failure kept apart)
    bool par_nulo = true;
    qint64 par = 0;
    int texto_par = TextosResumen::nulo;
    int descripcion = TextosResumen::nulo;
    int pasivo = TextosResumen::nulo;  // the concept's liability account
    int pre = TextosResumen::nulo;     // the worker's loan account
    int ant = TextosResumen::nulo;
    int pso = TextosResumen::nulo;
    int cta_adic = 0;
    bool anticipo = false;
    bool prestamo = false;
    bool prestacion = false;
    int cuenta_propia = TextosResumen::nulo;  // where the payment by line posts it (en_resto)
    unsigned bloques = 0;
};

// A line in a block: its group's account, liability account and worker,
// and the branch it comes by (ordered first).
struct EntradaResumen {
    int rama = 1;
    int cuenta = TextosResumen::nulo;
    int pasivo = TextosResumen::nulo;
    qint64 trabajador = 0;
    size_t linea = 0;
};

// A block of the summary: its lines; `signo` 1 keeps the groups summing
// above 0, -1 those below, 0 both.
struct BloqueLineas {
    int signo = 1;
    bool por_monto = false;      // groups ordered by their sum, largest first
    bool cuenta_pasivo = false;  // the account is the liability one when it has one, else the loan one
    // The account is each line's own, as the payment by line posts it:
    // groups by account descending.
    bool cuenta_de_cada_linea = false;
    std::vector<EntradaResumen> entradas;
};

// What the summary reads of the run: its lines, the texts, each worker's
// sum of what is paid him and the failures of amounts that are no number
// (by line), raised only where a block sums the line.
struct LecturaResumen {
    std::vector<LineaResumen> lineas;
    TextosResumen textos;
    std::map<qint64, CobroCorrida> cobros;
    std::map<size_t, Fallo> fallos;
    // The worker's additional accounts by worker and kind: the one the
    // account rule takes, and each that the liability block sums on.
    QHash<std::pair<qint64, qint64>, QString> cuenta_adicional;
    QHash<std::pair<qint64, qint64>, std::vector<int>> cuentas_adicionales;
};

// The summary's blocks in their order: positive sums by liability or
// additional account; positive sums of interest, loan and advance
// concepts per worker (by liability account when the concept has one,
// else the worker's loan account); negative sums by liability or
// additional account; negative sums of loans per worker on his loan
// account, largest first; then every line the listing by line takes, by
// the account it posts each to.
std::vector<BloqueLineas> bloques_resumen(const LecturaResumen& r);

// The block's groups as rows: its lines ordered by branch, account
// descending, liability account, concept, cost centre, worker and line,
// each group where its first line falls (then, for those of each line's
// own account, by that account descending); a line a row of a block before
// sums (`tomadas`) is summed by no other, and those of the rows listed
// join them. The lines of the workers `fuera` are summed by none.
Resultado<void> sumar_bloque(BloqueLineas b, const LecturaResumen& r, const OpcionesListadoPago& o, ListadoPagos& l,
                             QSet<qint64>& tomadas, const QSet<qint64>& fuera);
