/*
 * Splits a run's unpaid lines into five blocks and sums the lines of a block into payment rows.
 * bloques_resumen reads the bit mask of a line; sumar_bloque then handles one block per call.
 * Those calls share `tomadas` and the listing `l`: a listed row withholds its lines from later
 * blocks, so the blocks must be summed in the order returned. TextosResumen::ordenar() has to run
 * first, as the sort uses its places.
 */
#include "payment/resumen_pago.h"

#include <tuple>

#include "treasury/movimientos.h"

// The tests are independent, so a line may enter several blocks and `tomadas` settles later which
// one keeps it. A mask of 4 + 8 + 64 puts it in `prestamos` on branch 1 and in `resto` too.
std::vector<BloqueLineas> bloques_resumen(const LecturaResumen& r)
{
    const int vacio = TextosResumen::nulo;
    BloqueLineas pasivo;
    BloqueLineas prestamos;
    prestamos.cuenta_pasivo = true;
    BloqueLineas negativos;
    negativos.signo = -1;
    negativos.por_monto = true;
    BloqueLineas resto;
    resto.signo = 0;
    resto.cuenta_de_cada_linea = true;
    const std::vector<int> ninguna;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaResumen& l = r.lineas[i];
        if (l.bloques & en_pasivo)
            pasivo.entradas.push_back({1, l.pasivo, vacio, 0, i});
        if (l.bloques & en_adicional) {
            // One entry per additional account of that kind, none when the worker has no record of
            // it. `ninguna` gives both arms the same const type, so the stored list is read
            // without a copy.
            const auto cuentas = r.cuentas_adicionales.constFind({l.trabajador, l.cta_adic});
            for (const int cuenta : cuentas == r.cuentas_adicionales.constEnd() ? ninguna : *cuentas)
                pasivo.entradas.push_back({2, cuenta, vacio, 0, i});
        }
        if (l.bloques & en_prestamos)
            prestamos.entradas.push_back({l.bloques & sin_pasivo ? 1 : 2, l.pre, l.pasivo, l.trabajador, i});
        if (l.bloques & en_prestamos_negativos)
            negativos.entradas.push_back({1, l.pre, vacio, l.trabajador, i});
        if (l.bloques & en_resto)
            resto.entradas.push_back({1, l.cuenta_propia, vacio, 0, i});
    }
    // Copied after the loop has filled it and before the move below empties it, so that both signs
    // see the same entries.
    BloqueLineas pasivo_negativo = pasivo;
    pasivo_negativo.signo = -1;
    return {std::move(pasivo), std::move(prestamos), std::move(pasivo_negativo), std::move(negativos),
            std::move(resto)};
}

namespace {

struct Grupo {
    FilaPago fila;
    Decimal suma;    // its lines' amounts: its block and its place there
    Decimal pagado;  // the same, each as the payment records it (to the cent)
};

// What "Código" shows on a summary row of no ledger account.
const QString sin_cuenta_contable = QStringLiteral("Sin cuenta contable");

}  // namespace

Resultado<void> sumar_bloque(BloqueLineas b, const LecturaResumen& r, const OpcionesListadoPago& o, ListadoPagos& l,
                             QSet<qint64>& tomadas, const QSet<qint64>& fuera)
{
    const TextosResumen& t = r.textos;
    // Filtering first keeps a bad amount in an excluded line from failing this block.
    std::erase_if(b.entradas, [&](const EntradaResumen& e) {
        const LineaResumen& x = r.lineas[e.linea];
        return tomadas.contains(x.id) || fuera.contains(x.trabajador);
    });
    // Places are negated to sort accounts descending: 5 and 3 become -5 and -3, and Null, at 0,
    // comes last.
    const auto orden = [&](const EntradaResumen& e) {
        const LineaResumen& x = r.lineas[e.linea];
        return std::make_tuple(e.rama, b.cuenta_de_cada_linea ? 0 : -t.orden(e.cuenta), t.orden(e.pasivo),
                               t.orden(x.descripcion), !x.par_nulo, x.par, e.trabajador, x.id);
    };
    std::sort(b.entradas.begin(), b.entradas.end(),
              [&](const EntradaResumen& x, const EntradaResumen& y) { return orden(x) < orden(y); });
    // A group is its texts as they stand.
    const auto clave = [&](const EntradaResumen& e) {
        const LineaResumen& x = r.lineas[e.linea];
        return std::make_tuple(e.rama, e.cuenta, e.pasivo, x.descripcion, x.texto_par, e.trabajador);
    };
    std::vector<Grupo> grupos;
    // Places ignore case but keys do not: "Caja" and "CAJA" share a place and their lines may
    // alternate, so comparing with the previous line would split groups. Positions are stored
    // because `grupos` can relocate its elements as it grows.
    std::map<decltype(clave(EntradaResumen())), size_t> indice;
    for (const EntradaResumen& e : b.entradas) {
        const LineaResumen& x = r.lineas[e.linea];
        // Returns before this block lists a row or takes a line. `fallos` must hold an entry for a
        // line without amount, or at() throws.
        if (!x.monto)
            return r.fallos.at(e.linea);
        const auto [i, nuevo] = indice.try_emplace(clave(e), grupos.size());
        if (nuevo) {
            Grupo g;
            // A blank liability account leaves the loan account standing. If both are blank, the
            // code shows the fixed text while `cuenta` stays blank.
            QString cta = t.texto(e.cuenta);
            if (b.cuenta_pasivo && !t.texto(e.pasivo).trimmed().isEmpty())
                cta = t.texto(e.pasivo);
            g.fila.codigo = cta.trimmed().isEmpty() ? sin_cuenta_contable : cta;
            g.fila.trabajador = t.texto(x.descripcion);
            g.fila.cuenta = b.cuenta_pasivo ? cta : cta.trimmed();
            g.fila.id_cc = t.texto(x.texto_par);
            grupos.push_back(std::move(g));
        }
        Grupo& g = grupos[i->second];
        g.suma += *x.monto;
        // A row pays what the lines it sums are paid one by one (each to
        // the cent, monto_egreso), as the listing by line and the bank
        // files credit them.
        g.pagado += monto_egreso(*x.monto);
        // A line of no amount is paid by no row: it stays unpaid, as the
        // listing by line leaves it.
        if (!x.monto->es_cero())
            g.fila.lineas.push_back({x.id, x.trabajador, *x.monto});
    }
    // Stable, so groups of one account keep the order their lines gave them.
    if (b.cuenta_de_cada_linea)
        std::stable_sort(grupos.begin(), grupos.end(),
                         [](const Grupo& x, const Grupo& y) { return x.fila.cuenta > y.fila.cuenta; });
    if (b.por_monto)
        std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& x, const Grupo& y) { return x.suma > y.suma; });
    for (Grupo& g : grupos) {
        // The sign is judged on the exact sum, not the rounded payment. Of 12.50, 0 and -3, signo
        // 1 keeps 12.50, -1 keeps -3 and 0 keeps both. Lines of a dropped group are not taken, so
        // a later block can still sum them.
        if (b.signo > 0 ? !(g.suma > Decimal()) : b.signo < 0 ? !(g.suma < Decimal()) : g.suma.es_cero())
            continue;
        for (const LineaListada& linea : g.fila.lineas)
            tomadas.insert(linea.id);
        g.fila.monto = g.pagado;
        l.total += g.pagado;
        agregar_linea_pago(l.filas, std::move(g.fila), o);
    }
    return {};
}
