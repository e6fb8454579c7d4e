/*
 * Splits a payment into the workers a file carries and those it leaves out, and decides who is
 * paid. It first checks that nothing the file declares is paid already, then asks once about the
 * rest, and finally gathers the lines and things of the accepted workers. Nothing is recorded
 * here: the caller gets back what there is to pay.
 */
#include "treasury/pago_declarado.h"

#include <QStringList>

#include "common/formato.h"

QString pregunta_fuera_del_archivo(const std::vector<PagoFueraDelArchivo>& fuera, const Decimal& del_archivo,
                                   const TextosFueraDelArchivo& textos)
{
    QStringList nombrados;
    Decimal con_ellos = del_archivo;
    for (const PagoFueraDelArchivo& f : fuera) {
        // "12 Díaz Nora: no tiene cédula": the amount after the name.
        const qsizetype dos_puntos = f.motivo.indexOf(QStringLiteral(": "));
        // In "12 Díaz Nora: no tiene cédula" the colon is at 12, so the name is the first 12
        // characters and the reason starts at 14, past the colon and its blank. Without a ": " the
        // whole text is the name.
        const QString quien = dos_puntos < 0 ? f.motivo : f.motivo.left(dos_puntos);
        const QString por_que = dos_puntos < 0 ? QString() : QStringLiteral(", ") + f.motivo.mid(dos_puntos + 2);
        nombrados << quien + QLatin1Char(' ') + formatear_monto(f.monto) + QStringLiteral(": no está en el archivo") +
                         por_que;
        con_ellos += f.monto;
    }
    return textos.encabezado + QLatin1Char('\n') + nombrados.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
           textos.lo_del_archivo + QStringLiteral(" del archivo suman ") + formatear_monto(del_archivo) +
           QStringLiteral("; con los de ellos, ") + formatear_monto(con_ellos) + QStringLiteral(".\n") +
           textos.pregunta;
}

Resultado<PagoDelArchivo> pago_del_archivo(Conexion& c, std::vector<PagoDeTrabajador> trabajadores,
                                           const TextosFueraDelArchivo& textos, const PagarFueraDelArchivo& pagar_fuera)
{
    std::vector<CosaPagada> del_archivo;
    Decimal total_archivo;
    std::vector<PagoFueraDelArchivo> fuera;
    for (const PagoDeTrabajador& t : trabajadores) {
        if (t.lineas.empty())
            continue;
        if (t.fuera.isEmpty()) {
            del_archivo.push_back(t.cosa);
            total_archivo += total_lineas_pago(t.lineas);
        } else {
            fuera.push_back({t.fuera, total_lineas_pago(t.lineas)});
        }
    }
    // What the file declares, paid already: said before any question.
    if (auto r = rechazo_pago_vigente(c, del_archivo); !r)
        return r.error();
    // Those the file leaves out are paid only knowingly.
    const bool con_fuera =
        !fuera.empty() && pagar_fuera && pagar_fuera(pregunta_fuera_del_archivo(fuera, total_archivo, textos));
    PagoDelArchivo p;
    for (PagoDeTrabajador& t : trabajadores) {
        if (t.lineas.empty() || (!t.fuera.isEmpty() && !con_fuera))
            continue;
        p.lineas.insert(p.lineas.end(), t.lineas.begin(), t.lineas.end());
        // The thing can be moved out because `trabajadores` is this function's own copy and
        // del_archivo holds copies of its own.
        p.cosas.push_back(std::move(t.cosa));
    }
    // Checks the combined list, which now holds things the first check did not see; without them
    // it would equal the list already checked.
    if (con_fuera)
        if (auto r = rechazo_pago_vigente(c, p.cosas); !r)
            return r.error();
    return p;
}
