/*
 * Turns the outcome of preparing a bank file into the Spanish texts the clerk reads: who is left
 * out and why, who is credited only in part, and the questions asked before and after the file is
 * written. It only reads ArchivoBanco and its rows and returns strings. Small helpers name a
 * worker, a bank or a movement; fuera_del_archivo joins their phrases into paragraphs, and
 * archivo_sin_abonos, pregunta_otro_banco and pregunta_archivo_generado wrap that text. An empty
 * string from fuera_del_archivo means there is nothing to report, and those three test for it.
 */
#include "payment/mensajes_archivo_banco.h"

#include <QStringList>

#include "bd/textos.h"
#include "common/formato.h"
#include "payment/archivo_banco.h"
#include "treasury/pagos_unicos.h"

namespace {

// A bank's name as the messages say it; "sin banco" for none.
QString nombre_banco(const QString& banco)
{
    return banco.isEmpty() ? QStringLiteral("sin banco") : banco;
}

// "Banco Mercantil" as the bank is named, else "banco MERCANTIL".
QString del_banco(const QString& banco)
{
    // The blank after the word is part of the test: a name that merely begins with those letters
    // still gets the prefix.
    return (banco.startsWith(QStringLiteral("banco "), Qt::CaseInsensitive) ? QString() : QStringLiteral("banco ")) +
           banco;
}

// How the movement paid, with its document number: "con el cheque 500",
// "en efectivo", "con la transferencia 77", "con el depósito 77"; empty
// for another form.
QString forma_pago_aparte(const PagoAparte& p, bool mayuscula)
{
    // Carries its own leading blank so that it can be appended as it is; when empty, the branches
    // below switch to the indefinite wording ("con un cheque").
    const QString numero = p.egreso.numero.isEmpty() ? QString() : QLatin1Char(' ') + p.egreso.numero;
    QString t;
    if (p.forma == QLatin1String("CH"))
        t = numero.isEmpty() ? QStringLiteral("con un cheque") : QStringLiteral("con el cheque") + numero;
    else if (p.forma == QLatin1String("EF"))
        t = QStringLiteral("en efectivo");
    else if (p.forma == QLatin1String("TR"))
        t = numero.isEmpty() ? QStringLiteral("con una transferencia")
                             : QStringLiteral("con la transferencia") + numero;
    else if (p.forma == QLatin1String("DP"))
        t = numero.isEmpty() ? QStringLiteral("con un depósito") : QStringLiteral("con el depósito") + numero;
    // The capitalised form drops the leading words: two of "con la transferencia 77", one of "en
    // efectivo". An unknown form is returned empty, which the callers take as no form to say.
    if (!mayuscula || t.isEmpty())
        return t;
    // "Cheque 500", "Efectivo": the form and its number alone.
    t = t.section(QLatin1Char(' '), t.startsWith(QLatin1String("en ")) ? 1 : 2);
    return con_mayuscula(t);
}

}  // namespace

QString trabajador_fila(const FilaNeto& f)
{
    return QString::number(f.id_trabajador) + QLatin1Char(' ') + f.nombre_trabajador.trimmed();
}

QString trabajador_otro_banco(const FilaNeto& f)
{
    return trabajador_fila(f) + QStringLiteral(" (") + nombre_banco(f.banco) + QLatin1Char(')');
}

// The phrase is built to follow "pagado " or "se le pagó ", so it starts in lower case and has no
// full stop. A movement no longer recorded is named by its id and amount alone, whatever form the
// row carries.
QString nombre_pago_aparte(const PagoAparte& p)
{
    const QString monto = QStringLiteral(" por ") + formatear_monto(p.monto);
    if (!p.registrado)
        return QStringLiteral("por el movimiento %1, que ya no está registrado,").arg(p.egreso.id_mov) + monto;
    const QString forma = forma_pago_aparte(p, false);
    // The number said with the form is not said again.
    PagoVigente egreso = p.egreso;
    // Cleared on a copy, so the caller's movement keeps its number. Cash is excepted because its
    // phrase says no number, and nombre_egreso is then the one place that can show it.
    if (!forma.isEmpty() && p.forma != QLatin1String("EF"))
        egreso.numero.clear();
    // With a form: "con el cheque 500, el egreso ..."; without one: "por el egreso ...". The
    // amount comes last in both.
    return (forma.isEmpty() ? QStringLiteral("por ") : forma + QStringLiteral(", ")) + nombre_egreso(egreso) +
           (p.anulado ? QStringLiteral(", que está anulado,") : QString()) + monto;
}

// The short version for a table cell, its parts joined by commas, such as "Cheque 500, Id
// Movimiento 6 (anulado), BANCO1". The id is there in every case; the form needs a recorded
// movement, and the account is left out when it has no code.
QString celda_pago_aparte(const PagoAparte& p)
{
    QStringList partes;
    if (const QString forma = forma_pago_aparte(p, true); !forma.isEmpty() && p.registrado)
        partes << forma;
    // Not being recorded is tested before being annulled, so a movement shows one mark at most.
    partes << QStringLiteral("Id Movimiento %1").arg(p.egreso.id_mov) + (!p.registrado
                                                                             ? QStringLiteral(" (no registrado)")
                                                                         : p.anulado ? QStringLiteral(" (anulado)")
                                                                                     : QString());
    if (!p.egreso.codigo_cuenta.isEmpty())
        partes << p.egreso.codigo_cuenta;
    return partes.join(QStringLiteral(", "));
}

namespace {

// Movements that paid the worker, as the clerk finds them: "con el cheque
// 500, el egreso Id Movimiento 6 ... por 1.250,00 y en efectivo, el egreso
// ...".
QString nombrar_pagos(const std::vector<PagoAparte>& pagos)
{
    QStringList r;
    for (const PagoAparte& p : pagos)
        r << nombre_pago_aparte(p);
    return enumerar(r);
}

// Those that paid him apart.
QString pagos_aparte(const FilaNeto& f)
{
    return nombrar_pagos(f.pagado_aparte);
}

// Why the worker is not in the file, in the clerk's words.
QString motivo_fuera(const FueraDelArchivo& x)
{
    const FilaNeto& f = x.fila;
    // Each text is a clause that nombrar_fuera puts after the worker's name and a colon, hence no
    // capital and no full stop. A reason without a case here gives an empty text after the colon.
    switch (x.motivo) {
        case MotivoFuera::Efectivo:
            return QStringLiteral("cobra en efectivo");
        case MotivoFuera::Cheque:
            return QStringLiteral("cobra con cheque");
        case MotivoFuera::SinNumero:
            return QStringLiteral("no tiene número de cuenta");
        case MotivoFuera::TipoCuenta: {
            // Trimmed and in capitals for the message only; a type made of blanks counts as none.
            const QString tipo = f.tipo_cb.trimmed().toUpper();
            return (tipo.isEmpty() ? QStringLiteral("su cuenta no tiene tipo")
                                   : QStringLiteral("su cuenta es de tipo ") + tipo) +
                   QStringLiteral(" y este archivo abona solo cuentas CA y CC");
        }
        case MotivoFuera::OtroBanco:
            // When this account's transfer already paid him, the movements are added, because he
            // then needs the way out that camino_otro_banco describes and not just his own bank's
            // file.
            return (f.banco.isEmpty() ? QStringLiteral("su cuenta no tiene banco")
                                      : QStringLiteral("su cuenta es del ") + del_banco(f.banco)) +
                   (f.de_la_cuenta.empty() ? QString()
                                           : QStringLiteral("; se le pagó ") + nombrar_pagos(f.de_la_cuenta));
        case MotivoFuera::SinCobro:
            return QStringLiteral("su neto es %1 y no hay nada que abonar").arg(f.total.texto(2));
        case MotivoFuera::CobraEnCuenta:
            return f.banco.isEmpty() ? QStringLiteral("cobra en su cuenta")
                                     : QStringLiteral("cobra en su cuenta del ") + del_banco(f.banco);
        case MotivoFuera::SinCedula:
            // A text in falta_cedula, when there is one, replaces the plain wording.
            return f.falta_cedula.isEmpty() ? QStringLiteral("no tiene cédula") : f.falta_cedula;
        case MotivoFuera::PagadoAparte:
            // Here the total is what is left for him from this account once the payments apart are
            // taken out. At zero only those payments are told; at -47,92, say, the clause after
            // the semicolon explains why that remainder is not credited either.
            return QStringLiteral("pagado ") + pagos_aparte(f) +
                   (f.total.es_cero() ? QString()
                                      : QStringLiteral("; lo que le queda por cobrar de esta cuenta suma %1 y no hay "
                                                       "nada que abonar")
                                            .arg(formatear_monto(f.total)));
    }
    return QString();
}

// Where those at another bank whom the paying account's transfer paid
// are credited: the layouts of that account's bank that write a whole
// account (and ask before crediting another bank), unless the company
// keeps each file to its bank; else nowhere, and the transfer is annulled
// to pay them from an account of their bank.
QString camino_otro_banco(const ArchivoBanco& a, const QStringList& cobrados)
{
    QStringList enteros;
    for (const int i : disenos_del_banco(a.banco_cuenta)) {
        const DisenoBanco& x = disenos_banco()[static_cast<size_t>(i)];
        // Only layouts that write the whole account qualify: the last ten digits alone would be
        // read as an account of the paying bank.
        if (x.abona_cuenta && !x.diez_digitos)
            enteros << citar(x.texto);
    }
    // Two independent plurals: this one is for the workers, the next for the layouts, and the
    // sentences below combine both.
    const bool uno = cobrados.size() == 1;
    const bool un_archivo = enteros.size() == 1;
    // With no layout this phrase has no name in it, but the first return below leaves before it is
    // used.
    const QString archivos = (un_archivo ? QStringLiteral("el archivo ") : QStringLiteral("los archivos ")) +
                             enteros.join(QStringLiteral(", ")) + QStringLiteral(" de esta cuenta");
    // Ends the sentence with its full stop, so it has to be the last piece wherever it is joined.
    const QString anular = QStringLiteral(
                               "anule la transferencia con «Anular» en la ventana del movimiento, que abre Procesos "
                               "→ Nómina → Ver Pago → Anular Pago, y ") +
                           (uno ? QStringLiteral("páguele") : QStringLiteral("págueles")) +
                           QStringLiteral(" desde una cuenta de su banco.");
    const QString t = QStringLiteral("A ") + enumerar(cobrados) +
                      (uno ? QStringLiteral(" se le pagó") : QStringLiteral(" se les pagó")) +
                      QStringLiteral(
                          " con la transferencia de esta cuenta, y el archivo de su banco no abona lo pagado desde "
                          "otra cuenta");
    // Tested before the company setting: when no layout can carry another bank's account,
    // unticking the setting would not help, and annulling the transfer is the only way offered.
    if (enteros.isEmpty())
        return t + QStringLiteral(": ningún archivo de esta cuenta lleva cuentas de otro banco. Para ") +
               (uno ? QStringLiteral("pagarle, ") : QStringLiteral("pagarles, ")) + anular;
    // Layouts exist but the setting keeps each of them to its own bank, so the clerk gets two
    // ways: untick it and generate one of those files, or annul the transfer.
    if (a.valida_banco)
        return t +
               QStringLiteral(
                   ". Con \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) ningún archivo de esta "
                   "cuenta lleva cuentas de otro banco: desmárquelo y genere ") +
               archivos +
               (un_archivo ? QStringLiteral(", que pregunta antes de ") : QStringLiteral(", que preguntan antes de ")) +
               (uno ? QStringLiteral("abonarle; o ") : QStringLiteral("abonarles; o ")) + anular;
    // Nothing stands in the way, so it just names the layouts. For one worker and one layout the
    // tail reads "lo abona el archivo ... de esta cuenta, que escribe la cuenta entera y pregunta
    // antes de abonar a los de otro banco."
    return t + QStringLiteral(": ") + (uno ? QStringLiteral("lo ") : QStringLiteral("los ")) +
           (un_archivo ? QStringLiteral("abona ") : QStringLiteral("abonan ")) + archivos +
           (un_archivo ? QStringLiteral(", que escribe la cuenta entera y pregunta")
                       : QStringLiteral(", que escriben la cuenta entera y preguntan")) +
           QStringLiteral(" antes de abonar a los de otro banco.");
}

}  // namespace

QString nombrar_fuera(const QString& encabezado, const std::vector<FueraDelArchivo>& fuera)
{
    // The heading is dropped too, so that an empty list gives an empty text and callers can test
    // it with isEmpty.
    if (fuera.empty())
        return QString();
    QStringList r{encabezado};
    bool en_la_ficha = false;
    bool sin_cedula = false;
    for (const FueraDelArchivo& x : fuera) {
        r << trabajador_fila(x.fila) + QStringLiteral(": ") + motivo_fuera(x);
        sin_cedula = sin_cedula || x.motivo == MotivoFuera::SinCedula;
        // The three reasons excluded are not settled by the worker's form of payment or account. A
        // reason added to MotivoFuera brings the account hint unless it is excluded here as well.
        en_la_ficha = en_la_ficha || (x.motivo != MotivoFuera::SinCobro && x.motivo != MotivoFuera::SinCedula &&
                                      x.motivo != MotivoFuera::PagadoAparte);
    }
    QString t = r.join(QLatin1Char('\n'));
    // Each hint is written once after the whole list, however many workers need it; both appear
    // when the list mixes the reasons.
    if (sin_cedula)
        t += QStringLiteral(
            "\n\nLa cédula de cada trabajador está en «Cédula:» de la ventana Trabajador (Maestros → "
            "Trabajadores).");
    if (en_la_ficha)
        t += QStringLiteral(
            "\n\nLa forma de pago y la cuenta de cada trabajador están en «Cta. Bancaria Nómina:», y su banco en "
            "«Entidad Bancaria:», en la pestaña Administrativo de la ventana Trabajador (Maestros → "
            "Trabajadores).");
    return t;
}

// Builds up to six kinds of paragraph in a fixed order: those left out, those credited in part,
// those with lines still unpaid, the rule on payments apart, the rule on other banks, and the way
// to credit those already paid at another bank. Each is added only when some worker calls for it,
// so the text is empty when the file covers everyone in full.
QString fuera_del_archivo(const ArchivoBanco& a)
{
    QString t = nombrar_fuera(QStringLiteral("Estos trabajadores de la nómina no van en el archivo:"), a.fuera);
    // Puts the blank line before a paragraph and only when some text precedes it, so the message
    // never starts with one.
    const auto parrafo = [&t](const QString& p) {
        t += (t.isEmpty() ? QString() : QStringLiteral("\n\n")) + p;
    };
    // Those credited in part: what was paid them apart is not sent.
    QStringList en_parte;
    // Those credited what the account's transfer booked them, with lines
    // still unpaid.
    QStringList sin_pagar;
    bool deducciones = false;
    // The two tests are independent: a worker paid partly by cheque and with lines still unpaid is
    // named in both lists.
    for (const FilaNeto& f : a.abonos) {
        if (!f.pagado_aparte.empty())
            en_parte << trabajador_fila(f) + QStringLiteral(": le abona ") + formatear_monto(f.total) +
                            QStringLiteral("; lo demás fue pagado ") + pagos_aparte(f);
        // An unset sin_pagar means there is nothing to tell; its value is read only inside this
        // test.
        if (f.sin_pagar) {
            sin_pagar << trabajador_fila(f) + QStringLiteral(": le abona ") + formatear_monto(f.total) +
                             QStringLiteral(", lo registrado ") + nombrar_pagos(f.de_la_cuenta) +
                             QStringLiteral("; sin pagar quedan ") + formatear_monto(*f.sin_pagar);
            // One worker whose unpaid lines sum 0,00 or below, such as -47,92, is enough to add
            // the note that no payment records such lines.
            deducciones = deducciones || !(*f.sin_pagar > Decimal());
        }
    }
    if (!en_parte.isEmpty())
        parrafo(
            QStringLiteral("A estos trabajadores el archivo abona solo lo que no se les pagó con cheque, en efectivo o "
                           "desde otra cuenta:\n") +
            en_parte.join(QLatin1Char('\n')));
    if (!sin_pagar.isEmpty())
        parrafo(QStringLiteral(
                    "A estos trabajadores el archivo abona lo que les registró la transferencia de esta cuenta; sus "
                    "líneas aún sin pagar no van en él:\n") +
                sin_pagar.join(QLatin1Char('\n')) +
                (deducciones
                     ? QStringLiteral("\nUnas líneas sin pagar que suman 0,00 o menos (deducciones que su pago no "
                                      "llevó) no las registra ningún pago.")
                     : QString()));
    // Workers credited in part and workers left out as paid apart lead to the same rule, so it is
    // said once for both.
    bool aparte = !en_parte.isEmpty();
    // Paid by another account's transfer or deposit: that account's file
    // credits it.
    bool otra_cuenta = false;
    for (const FueraDelArchivo& x : a.fuera) {
        if (x.motivo != MotivoFuera::PagadoAparte)
            continue;
        aparte = true;
        // Only a transfer or deposit that is recorded and not annulled sends the clerk to the
        // other account's file; for a cheque or cash there is no such file to point to.
        for (const PagoAparte& p : x.fila.pagado_aparte)
            otra_cuenta = otra_cuenta || (p.registrado && !p.anulado &&
                                          (p.forma == QLatin1String("TR") || p.forma == QLatin1String("DP")));
    }
    if (aparte)
        parrafo(QStringLiteral(
                    "Este archivo es la transferencia de la cuenta que paga: lo pagado con cheque, en efectivo o "
                    "desde otra cuenta no se abona de nuevo.") +
                (otra_cuenta ? QStringLiteral(
                                   " Lo pagado con la transferencia o el depósito de otra cuenta lo abona el archivo "
                                   "de esa cuenta: elíjala en «Cuenta Bancaria:».")
                             : QString()) +
                QStringLiteral(
                    " Si ese pago no se hizo, anule su egreso con «Anular» en la ventana del movimiento, que abre "
                    "Procesos → Nómina → Ver Pago → Anular Pago, y pulse «Ver» otra vez."));
    // Those at another bank: whom the account's transfer paid, and whom it
    // still owes.
    QStringList cobrados;
    // Splits those at another bank: with no movement of this account they are still owed and can
    // go in their own bank's file; those its transfer paid cannot, since that file does not credit
    // what another account paid.
    bool por_cobrar = false;
    for (const FueraDelArchivo& x : a.fuera) {
        if (x.motivo != MotivoFuera::OtroBanco)
            continue;
        if (x.fila.de_la_cuenta.empty())
            por_cobrar = true;
        else
            cobrados << trabajador_fila(x.fila);
    }
    // Starts with a blank because it follows a full stop. When some were already paid it speaks
    // only of those who were not, so nobody is told to pay the others again.
    const QString a_ellos = !por_cobrar          ? QString()
                            : cobrados.isEmpty() ? QStringLiteral(" A ellos se les paga con el archivo de su banco.")
                                                 : QStringLiteral(
                                                       " A los que aún no cobraron se les paga con el archivo de su "
                                                       "banco.");
    // May be null; the message then falls to the wording about the company setting.
    const DisenoBanco* diseno = diseno_del_archivo(a);
    // The ten-digit limit comes first because it lies in the layout itself, whatever the setting,
    // and it also applies when all of them were already paid. The other branch needs someone still
    // owed: for those already paid alone, camino_otro_banco gives the whole explanation.
    if ((por_cobrar || !cobrados.isEmpty()) && diseno && diseno->diez_digitos)
        parrafo(QStringLiteral(
                    "Este archivo escribe de cada cuenta solo sus diez últimos dígitos, que el banco de la cuenta que "
                    "paga (") +
                nombre_banco(a.banco_cuenta) +
                QStringLiteral(") lee como una cuenta suya: no lleva a los trabajadores de otro banco.") + a_ellos);
    else if (por_cobrar)
        parrafo(QStringLiteral(
                    "Con \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) el archivo abona solo a los "
                    "trabajadores del banco de la cuenta que paga (") +
                nombre_banco(a.banco_cuenta) +
                (cobrados.isEmpty()
                     ? QStringLiteral("): a los de otro banco se les paga con el archivo de su banco.")
                     : QStringLiteral("): a los de otro banco que aún no cobraron se les paga con el archivo de "
                                      "su banco.")));
    if (!cobrados.isEmpty())
        parrafo(camino_otro_banco(a, cobrados));
    return t;
}

// An empty answer means that the file credits someone. Otherwise the text says why there is no
// file, with the reasons for each worker left out or, when there are none, that the run has
// nothing to credit from this account.
QString archivo_sin_abonos(const ArchivoBanco& a)
{
    if (!a.abonos.empty())
        return QString();
    const QString fuera = fuera_del_archivo(a);
    if (fuera.isEmpty())
        return QStringLiteral(
            "Este archivo no abona a ningún trabajador: la nómina elegida no tiene nada que abonar desde esta "
            "cuenta, y no se genera un archivo vacío.");
    return QStringLiteral("Este archivo no abona a ningún trabajador, y no se genera un archivo vacío.\n\n") + fuera;
}

// Empty when no worker of the file has his account at another bank, and then there is nothing to
// ask. Otherwise it lists them with the risk of paying them twice, adds who is left out, and ends
// in the question.
QString pregunta_otro_banco(const ArchivoBanco& a)
{
    if (a.otro_banco.isEmpty())
        return QString();
    QString r = QStringLiteral("Estos trabajadores tienen su cuenta en otro banco que el de la cuenta que paga (") +
                nombre_banco(a.banco_cuenta) + QLatin1Char(')') + QStringLiteral(" y van en este archivo:\n") +
                a.otro_banco.join(QLatin1Char('\n')) +
                QStringLiteral(
                    "\n\nSi también se les paga con el archivo de su banco, cobrarán dos veces. Con "
                    "\"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) cada archivo deja fuera a "
                    "los trabajadores de otro banco.");
    // The line break added after this text and the one that opens the closing question leave a
    // blank line between them.
    if (const QString fuera = fuera_del_archivo(a); !fuera.isEmpty())
        r += QStringLiteral("\n\n") + fuera + QLatin1Char('\n');
    return r + QStringLiteral("\n¿Desea generar el archivo de todos modos?");
}

QString pregunta_archivo_generado(const ArchivoBanco& a, const QString& ruta)
{
    // Those left out are named here only when pregunta_otro_banco had nothing to ask, so the clerk
    // reads that list once for each file.
    QString r = QStringLiteral("Se generó el documento ") + ruta;
    // The question before writing named them already.
    if (const QString fuera = fuera_del_archivo(a); !fuera.isEmpty() && a.otro_banco.isEmpty())
        r += QStringLiteral("\n\n") + fuera + QLatin1Char('\n');
    return r + QStringLiteral("\n¿Desea abrir el archivo?");
}
