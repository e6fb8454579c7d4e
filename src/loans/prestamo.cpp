/*
 * Grants a loan and plans its repayment, from the clerk's typed entries to the rows stored.
 * Entries are read and refused first, then a plan of dated instalments is generated whose sum must
 * equal the loan exactly. Granting checks the whole hand-over, then in one transaction takes the
 * worker off the loans list, writes the loan line and writes the instalments under the repayment
 * concept. Refusals are built as text apart from the writes, so a dialog can ask for them before
 * anything is stored. The number read from the loan concept's code ties the loan line to its
 * instalments.
 */
#include "loans/prestamo.h"

#include <QRegularExpression>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "definitions/conceptos.h"
#include "masters/dolar.h"
#include "payroll/lista_personalizada.h"
#include "workers/nombres_trabajador.h"

namespace {
// The most instalments one plan takes (a 16-bit count).
constexpr int maximo_cuotas = 32767;

// Days 30 and 31 become the 1st of the next month; other days stay. On December 31 the month
// handed over is 13, so fecha_serial has to carry it into January of the next year.
QDate mover_fin_de_mes(const QDate& d)
{
    return d.day() >= 30 ? fecha_serial(d.year(), d.month() + 1, 1) : d;
}

// One wording for both users, leer_id_prestamo and rechazo_no_prestamo, the latter adding the road
// of an advance to it when there is one.
QString no_es_prestamo(const QString& concepto)
{
    return QStringLiteral("El concepto ") + concepto + QStringLiteral(" no es un concepto de préstamo del proceso");
}

// Repeated blanks give no empty pieces, which codigo_concepto_abono relies on when it takes the
// first letter of each piece.
QStringList palabras(const QString& descripcion)
{
    return descripcion.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}  // namespace

QString donde_se_otorga_prestamo()
{
    return QStringLiteral(
        "Un préstamo se otorga en Procesos → Préstamos: elija el proceso de préstamos, agregue al trabajador con "
        "«Agregar Trabajador», escriba el monto bajo el concepto del préstamo y haga doble clic sobre él.");
}

// The words given here are read back by periodo_de_texto, so a change to one of them has to be
// made in both.
QString texto_periodo(PeriodoDescuento p)
{
    switch (p) {
        case PeriodoDescuento::Semanal:
            return QStringLiteral("Semanal");
        case PeriodoDescuento::Quincenal:
            return QStringLiteral("Quincenal");
        case PeriodoDescuento::Mensual:
            break;
    }
    return QStringLiteral("Mensual");
}

// Blanks around the text and its case do not matter. Whatever is neither "Semanal" nor
// "Quincenal", an empty text included, counts as monthly and is not refused.
PeriodoDescuento periodo_de_texto(const QString& periodicidad)
{
    const QString p = periodicidad.trimmed();
    if (p.compare(QLatin1String("Semanal"), Qt::CaseInsensitive) == 0)
        return PeriodoDescuento::Semanal;
    if (p.compare(QLatin1String("Quincenal"), Qt::CaseInsensitive) == 0)
        return PeriodoDescuento::Quincenal;
    return PeriodoDescuento::Mensual;
}

// Days of pay a period stands for, out of a month of 30. They serve to prorate the salary; the
// dates of monthly instalments follow the calendar instead, in siguiente_fecha_cuota.
int dias_periodo(PeriodoDescuento p)
{
    switch (p) {
        case PeriodoDescuento::Semanal:
            return 7;
        case PeriodoDescuento::Quincenal:
            return 15;
        case PeriodoDescuento::Mensual:
            break;
    }
    return 30;
}

// Weekly dates step 7 days. Fortnightly ones step 15 and skip the month's end: March 1 gives March
// 16, whose next date, March 31, is moved to April 1. Each date derives from the one before, so a
// moved date shifts those after it.
QDate siguiente_fecha_cuota(const QDate& fecha, PeriodoDescuento periodo)
{
    switch (periodo) {
        case PeriodoDescuento::Semanal:
            return fecha.addDays(7);
        case PeriodoDescuento::Quincenal:
            return mover_fin_de_mes(fecha.addDays(15));
        case PeriodoDescuento::Mensual:
            break;
    }
    // The same day of the next month. From January 31 this asks for day 31 of month 2, and from
    // December for month 13: how such dates are settled is left to fecha_serial.
    return fecha_serial(fecha.year(), fecha.month() + 1, fecha.day());
}

// Equal instalments cut down to whole cents, with the remainder in the last one: 100.00 in 3 is
// 10000 cents, 3333 each, so 33.33, 33.33 and 33.34. A count of 0 or less gives an empty plan.
std::vector<CuotaPrestamo> generar_cuotas(const Decimal& monto, int cuotas, const QDate& inicio,
                                          PeriodoDescuento periodo)
{
    std::vector<CuotaPrestamo> plan;
    if (cuotas <= 0)
        return plan;
    // Whole cents each; what the cut leaves goes into the last one.
    const qint64 centavos = (monto * Decimal(100)).parte_entera();
    // The division is between integers, so it drops the fraction of a cent. With fewer cents than
    // instalments it gives 0 for all but the last, a case rechazo_plan refuses beforehand.
    const Decimal cuota =
        dividir(Decimal::de_entero(centavos / cuotas).value_or(Decimal()), Decimal(100), decimales_cuota_plan);
    // Taken by subtraction, not by division, so that the plan adds up to the amount exactly;
    // rechazo_plan_incompleto compares the two without tolerance.
    const Decimal ultima = monto - cuota * Decimal(cuotas - 1);
    plan.reserve(static_cast<std::size_t>(cuotas));
    // The first date is not produced by siguiente_fecha_cuota, so a fortnightly plan starting on
    // the 30th or 31st is moved to the 1st here.
    QDate fecha = periodo == PeriodoDescuento::Quincenal ? mover_fin_de_mes(inicio) : inicio;
    for (int i = 1; i <= cuotas; ++i) {
        if (i > 1)
            fecha = siguiente_fecha_cuota(fecha, periodo);
        plan.push_back({fecha, i == cuotas ? ultima : cuota});
    }
    return plan;
}

// Answers nullopt when the instalments add up to the loan, which includes an empty plan for an
// amount of 0. `boton` is the caption of the button the clerk is told to press, since callers may
// name it differently.
std::optional<QString> rechazo_plan_incompleto(const std::vector<CuotaPrestamo>& cuotas, const Decimal& monto,
                                               const QString& boton)
{
    Decimal suma;
    for (const CuotaPrestamo& k : cuotas)
        suma += k.monto;
    if (suma == monto)
        return std::nullopt;
    const QString pulse = QStringLiteral(" Pulse «") + boton + QStringLiteral("» para repartirlo en cuotas.");
    if (cuotas.empty())
        return QStringLiteral("El préstamo de ") + formatear_monto(monto) +
               QStringLiteral(" no tiene plan de cuotas: todo quedaría sin cuota.") + pulse;
    // Above 0, part of the loan has no instalment: a plan of 500.00 for a loan of 600.00 leaves
    // 100.00. Below 0 the plan deducts too much, and the sign is turned so that the text shows a
    // positive amount.
    const Decimal diferencia = monto - suma;
    return QStringLiteral("El plan de cuotas suma ") + formatear_monto(suma) + QStringLiteral(" y el préstamo es de ") +
           formatear_monto(monto) + QStringLiteral(": ") +
           (diferencia > Decimal() ? formatear_monto(diferencia) + QStringLiteral(" quedarían sin cuota.")
                                   : formatear_monto(-diferencia) + QStringLiteral(" se descontarían de más.")) +
           pulse;
}

// The monthly salary by the period's days over 30: 3,000.00 a month is 700.00 for a week and
// 1,500.00 for a fortnight. A salary of 0 or less answers 0, which aviso_cuota_sobre_sueldo takes
// as nothing to compare with.
Resultado<Decimal> sueldo_del_periodo(Conexion& c, int id_trabajador, PeriodoDescuento periodo)
{
    const auto sueldo = sueldo_trabajador(c, id_trabajador);
    if (!sueldo)
        return sueldo.error();
    if (*sueldo <= Decimal())
        return Decimal();
    return dividir(*sueldo * Decimal(dias_periodo(periodo)), Decimal(30), decimales_cuota_plan);
}

// A warning, not a refusal: the text is handed back and the caller decides. It names the first
// instalment in plan order that is above the period's pay; one equal to the pay passes.
Resultado<std::optional<QString>> aviso_cuota_sobre_sueldo(Conexion& c, int id_trabajador,
                                                           const std::vector<CuotaPrestamo>& cuotas,
                                                           PeriodoDescuento periodo)
{
    const auto paga = sueldo_del_periodo(c, id_trabajador, periodo);
    if (!paga)
        return paga.error();
    const auto sobre =
        std::find_if(cuotas.begin(), cuotas.end(), [&](const CuotaPrestamo& k) { return k.monto > *paga; });
    // Without a salary every positive instalment would be above the pay of 0, so that case is left
    // without warning.
    if (paga->es_cero() || sobre == cuotas.end())
        return std::optional<QString>();
    // Read again because sueldo_del_periodo answers the prorated amount alone, and the text shows
    // the monthly salary it came from.
    const auto sueldo = sueldo_trabajador(c, id_trabajador);
    if (!sueldo)
        return sueldo.error();
    // Indexed by the value of the enum, so this order has to match that of PeriodoDescuento:
    // weekly, fortnightly, monthly. A period added or reordered there needs the same change here.
    static const char* const en[] = {"una semana", "una quincena", "un mes"};
    const QString texto =
        QStringLiteral("La cuota de ") + formatear_monto(sobre->monto) + QStringLiteral(" del ") +
        fecha_visible(sobre->fecha) + QStringLiteral(" pasa lo que el trabajador gana en ") +
        QString::fromUtf8(en[static_cast<int>(periodo)]) + QStringLiteral(": ") + formatear_monto(*paga) +
        QStringLiteral(" (sueldo mensual ") + formatear_monto(*sueldo) +
        QStringLiteral(" x %1 / 30). La nómina no podrá descontarla entera y su pre-nómina quedará en negativo.")
            .arg(dias_periodo(periodo));
    return std::optional<QString>(texto);
}

// Takes a whole number with blanks around it, up to maximo_cuotas. Zero and negative numbers are
// accepted, and generar_cuotas turns them into an empty plan; an empty text or "12.5" is refused.
Resultado<int> leer_cuotas(const QString& texto)
{
    // Nine digits at most keep the number within an int, so the conversions below cannot overflow.
    static const QRegularExpression entero(QStringLiteral("^\\s*-?\\d{1,9}\\s*$"));
    if (!entero.match(texto).hasMatch() || texto.trimmed().toInt() > maximo_cuotas)
        return Fallo::regla(QStringLiteral("Debe especificar las cuotas a descontar"));
    return texto.trimmed().toInt();
}

// Answers the first entry that fails, in the order checked, together with its field so the caller
// can point at it. nullopt means the entries can be turned into a plan.
std::optional<RechazoPlan> rechazo_plan(const EntradaPlan& e)
{
    if (!leer_cuotas(e.cuotas))
        return RechazoPlan{QStringLiteral("Debe especificar las cuotas a descontar"), CampoPlan::Cuotas};
    if (!e.periodo)
        return RechazoPlan{QStringLiteral("Debe especificar el período"), CampoPlan::Periodo};
    if (e.id_proceso <= 0)
        return RechazoPlan{QStringLiteral("Debe especificar el proceso de nómina asociado"), CampoPlan::Proceso};
    if (e.codigo_abono.trimmed().isEmpty())
        return RechazoPlan{QStringLiteral("Debe especificar el concepto asociado al descuento"), CampoPlan::Concepto};
    // The amount is optional: without one, the checks that depend on it are left out and the other
    // entries stand as good.
    if (!e.monto)
        return std::nullopt;
    const Decimal& monto = *e.monto;
    const QString total = QStringLiteral("El Total Préstamo ");
    // Refused rather than rounded, since generar_cuotas would put the fraction of a cent into the
    // last instalment.
    if (monto.redondeado(decimales_cuota_plan) != monto)
        return RechazoPlan{total + monto.texto() + QStringLiteral(" admite %1 decimales").arg(decimales_cuota_plan),
                           CampoPlan::Cuotas};
    // Can be read without a check because the same text already passed leer_cuotas at the top.
    const int cuotas = *leer_cuotas(e.cuotas);
    const qint64 centavos = (monto * Decimal(100)).parte_entera();
    // Each instalment needs at least one cent: 0.05 in 6 has 5 cents for 6 instalments and is
    // refused, proposing 5 or fewer. An amount or a count of 0 is not refused here.
    if (cuotas > 0 && centavos > 0 && centavos < cuotas)
        return RechazoPlan{total + monto.texto(decimales_cuota_plan) +
                               QStringLiteral(" no alcanza para %1 cuotas de al menos 0,01: escriba %2 cuotas o menos")
                                   .arg(cuotas)
                                   .arg(centavos),
                           CampoPlan::Cuotas};
    return std::nullopt;
}

// Builds the sentence alone; testing the amount is up to the caller, and `que` opens the sentence
// as its subject.
QString rechazo_cuota_cero(const QString& que)
{
    return que + QStringLiteral(" no puede ser de 0,00: no descontaría nada.");
}

// Checks the amounts against the column that will store them, before any insert. The label carries
// the instalment's date, so that a refusal can tell which one is meant.
Resultado<void> verificar_cuotas(Conexion& c, const std::vector<CuotaPrestamo>& cuotas)
{
    std::vector<MontoColumna> montos;
    for (const CuotaPrestamo& k : cuotas)
        montos.push_back({QStringLiteral("monto"), QStringLiteral("Cuota del ") + fecha_visible(k.fecha), k.monto,
                          decimales_cuota_plan});
    return verificar_montos(c, QStringLiteral("trab_dscto_prestamo"), montos);
}

// The deduction concepts of the process that can repay a loan. By default those with the loan
// flag; with `otras_deducciones`, those without it that take no manual value, so the two lists
// share no concept. Codes come trimmed, as escribir_cuotas stores them.
Resultado<std::vector<ConceptoAbono>> listar_conceptos_abono(Conexion& c, int id_proceso, bool otras_deducciones)
{
    // A repayment concept may take manual values too (the default set-up's
    // ABONO A PRESTAMO does): left at 0 it deducts the instalments due.
    Consulta q(
        c, QStringLiteral("select id_concepto,descripcion from trab_conceptos where id_tipo_nomina=? "
                          "and tipo_concepto='Deducción' and ") +
               (otras_deducciones ? QStringLiteral("prestamo=0 and valor_manual=0") : QStringLiteral("prestamo<>0")) +
               QStringLiteral(" order by descripcion,id_concepto"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    std::vector<ConceptoAbono> lista;
    while (q.siguiente())
        lista.push_back({q.texto(0).trimmed(), q.texto(1)});
    return lista;
}

// Code made of P, the initials of the process's words, an underscore and the first three letters
// of the loan concept: "NOMINA SEMANAL" with "PRESTAMO CAJA" gives PNS_PRE. The second form ends
// in the number of words of the process, three digits wide: PNS_002.
QString codigo_concepto_abono(const QString& descripcion_proceso, const QString& concepto_prestamo, bool segundo)
{
    QString codigo = QStringLiteral("P");
    const QStringList piezas = palabras(descripcion_proceso);
    for (const QString& p : piezas)
        codigo += p.at(0);
    codigo += QLatin1Char('_');
    codigo += segundo ? QStringLiteral("%1").arg(piezas.size(), 3, 10, QLatin1Char('0')) : concepto_prestamo.left(3);
    return codigo.toUpper();
}

// Creates the process's repayment concept and answers its code. The code is derived, so it may
// already be taken: the first form is tried, then the second, and a second clash is returned as a
// failure.
Resultado<QString> crear_concepto_abono(Conexion& c, int id_proceso, const QString& concepto_prestamo)
{
    if (id_proceso <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar un proceso"));
    const QVariant proceso =
        valor_unico(c, QStringLiteral("select descripcion from trab_tipo_nomina where id_tipo_nomina=?"), {id_proceso});
    if (!proceso.isValid())
        return Fallo::regla(QStringLiteral("Debe seleccionar un proceso"));
    const QString descripcion = QStringLiteral("ABONO A ") + concepto_prestamo;
    // Checked before the insert because the prefix makes the description longer than the loan
    // concept's own name, which may then not fit the column.
    if (auto v = verificar_texto(c, QStringLiteral("trab_conceptos"), QStringLiteral("descripcion"),
                                 QStringLiteral("Descripción del concepto de abono"), descripcion);
        !v)
        return v.error();
    // Of the flags, those for the receipt and the loan are set. The loan flag is what makes
    // listar_conceptos_abono offer the new concept in its default list.
    Consulta q(c, QStringLiteral("insert into trab_conceptos (id_tipo_nomina,id_concepto,descripcion,tipo_concepto,"
                                 "tipo_movimiento,valor_manual,sueldo_integral,recibo,prioridad,prestaciones,prestamo,"
                                 "vacaciones,aportes,cc_pasivo,cc_gasto,anticipo,islr,interes,cta_adic) "
                                 "values (?,?,?,'Deducción','Total',0,0,?,?,0,?,0,0,'','',0,0,0,0)"));
    // The stored value for true depends on the database, which is why the queries here test the
    // flags with <>0 and not against a fixed number.
    const int verdadero = c.dialecto().valor_verdadero;
    for (const bool segundo : {false, true}) {
        const auto prioridad = siguiente_prioridad(c, QStringLiteral("Deducción"), id_proceso);
        if (!prioridad)
            return prioridad.error();
        const QString codigo = codigo_concepto_abono(proceso.toString(), concepto_prestamo, segundo);
        if (q.ejecutar({id_proceso, codigo, descripcion, verdadero, *prioridad + 1, verdadero}))
            return codigo;
        // Only a duplicate key on the first code leads to another try; other failures end the
        // creation at once.
        if (!q.clave_duplicada() || segundo)
            return q.fallo();
    }
    return q.fallo();
}

// A loan concept is told by its code being a whole number; an empty text, letters or a number too
// big for an int are refused with the concept's name. Zero and negative numbers pass.
Resultado<int> leer_id_prestamo(const QString& id_prestamo, const QString& concepto)
{
    bool numero = false;
    const int id = id_prestamo.trimmed().toInt(&numero);
    if (!numero)
        return Fallo::regla(no_es_prestamo(concepto));
    return id;
}

// Answers the text that tells where an advance is given, or an empty one when no advance concept
// fits. Without `cualquiera`, just the concept named in this very process counts.
Resultado<QString> ruta_anticipo_prestaciones(Conexion& c, int id_proceso, const QString& concepto, bool cualquiera)
{
    // The advance concept the clerk named; else, when asked, the company's
    // first one, those taking manual values first.
    Consulta q(c, QStringLiteral("select a.descripcion,b.descripcion,a.id_tipo_nomina "
                                 "from trab_conceptos a inner join trab_tipo_nomina b "
                                 "on a.id_tipo_nomina=b.id_tipo_nomina where a.anticipo<>0 "
                                 "and a.tipo_concepto='Asignación' and a.tipo_movimiento='Total' "
                                 "order by a.valor_manual,a.id_concepto_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    QString anticipo;
    QString proceso;
    while (q.siguiente()) {
        // Blanks around the names are ignored, but case is not, and the same description in
        // another process does not match.
        const bool nombrado = q.valor(2).toInt() == id_proceso && q.texto(0).trimmed() == concepto.trimmed();
        // The first row is kept as fallback when asked for, yet the search goes on: the named
        // concept, found later, replaces it and ends the loop.
        if (nombrado || (cualquiera && anticipo.isEmpty())) {
            anticipo = q.texto(0).trimmed();
            proceso = q.texto(1).trimmed();
        }
        if (nombrado)
            break;
    }
    if (anticipo.isEmpty())
        return QString();
    return QStringLiteral("Un anticipo de prestaciones sociales («") + anticipo +
           QStringLiteral(
               "») no es un préstamo: no lleva cuotas. Se da en la pre-nómina del trabajador: "
               "Maestros → Trabajadores, su ficha, página «PreNómina»; elija el proceso ") +
           proceso + QStringLiteral(" y las fechas del anticipo, escriba el monto con «Valor Manual» en ") + anticipo +
           QStringLiteral(
               " (si lo guardó en Procesos → Préstamos con «Guardar», ya está allí), pulse «Pre-Nómina» y "
               "luego «Confirmar». Las prestaciones lo descuentan como anticipo de ese mes.");
}

// The plain refusal, followed by the road of an advance when the concept turns out to be one. The
// outer error is kept for failed queries; the refusal itself comes back as the value.
Resultado<QString> rechazo_no_prestamo(Conexion& c, int id_proceso, const QString& concepto)
{
    const QString base = no_es_prestamo(concepto);
    const auto ruta = ruta_anticipo_prestaciones(c, id_proceso, concepto);
    if (!ruta)
        return ruta.error();
    return ruta->isEmpty() ? base : base + QStringLiteral(". ") + *ruta;
}

// The process is asked for before the concept, since verificar_concesion tells the two cases apart
// by looking at the process again.
std::optional<QString> rechazo_proceso_concepto(int id_proceso, const QString& codigo_abono)
{
    if (id_proceso <= 0)
        return QStringLiteral("Debe seleccionar un proceso para continuar");
    if (codigo_abono.trimmed().isEmpty())
        return QStringLiteral("Debe seleccionar un concepto para continuar");
    return std::nullopt;
}

std::optional<QString> rechazo_concesion(const ConcesionPrestamo& c)
{
    return rechazo_proceso_concepto(c.id_proceso_descuento, c.codigo_abono);
}

// Three outcomes: an error when a query fails, a text when the loan is refused, nullopt when it
// can be granted. It writes nothing. After nullopt the loan concept's code is known to be a number
// and the plan to add up, and procesar_prestamo relies on both.
Resultado<std::optional<QString>> verificar_concesion(Conexion& c, const ConcesionPrestamo& con)
{
    const SeleccionPrestamo& s = con.seleccion;
    if (auto r = rechazo_concesion(con)) {
        // Without a process there is nothing to look up, so the short refusal is enough.
        if (con.id_proceso_descuento <= 0)
            return r;
        // No repayment concept: in a social-benefits process, or for an
        // advance, none will be: say where an advance is given.
        Consulta proceso(c, QStringLiteral("select descripcion,prestacion from trab_tipo_nomina "
                                           "where id_tipo_nomina=?"));
        if (!proceso.ejecutar({con.id_proceso_descuento}))
            return proceso.fallo();
        const bool hay = proceso.siguiente();
        // A process with no row counts as an ordinary one; its description is not read in that
        // case.
        const bool prestacion = hay && proceso.entero(1) != 0;
        const auto propia = ruta_anticipo_prestaciones(c, s.id_proceso, s.concepto);
        if (!propia)
            return propia.error();
        QString ruta = *propia;
        // The concept is no advance itself, but a social-benefits process suggests one was wanted,
        // so another advance concept of the company serves as the example. In an ordinary process
        // the short refusal stays.
        if (ruta.isEmpty() && prestacion) {
            const auto otra = ruta_anticipo_prestaciones(c, s.id_proceso, s.concepto, true);
            if (!otra)
                return otra.error();
            ruta = *otra;
        }
        if (ruta.isEmpty())
            return r;
        return std::optional<QString>(*r +
                                      (prestacion ? QStringLiteral(": el proceso ") + proceso.texto(0).trimmed() +
                                                        QStringLiteral(" no descuenta cuotas de préstamo. ")
                                                  : QStringLiteral(". ")) +
                                      ruta);
    }
    if (!leer_id_prestamo(s.id_prestamo, s.concepto)) {
        const auto r = rechazo_no_prestamo(c, s.id_proceso, s.concepto);
        if (!r)
            return r.error();
        return std::optional<QString>(*r);
    }
    return rechazo_plan_incompleto(con.cuotas, s.monto, QStringLiteral("Visualizar"));
}

// Stores the plan as unprocessed instalments. It opens no transaction: when one insert fails, the
// rows before it are already written, so the caller must hold a transaction. `id_prestamo` is a
// QVariant so that a null can be stored for a plan that names no loan.
Resultado<void> escribir_cuotas(Conexion& c, int id_trabajador, const QString& codigo_abono, int id_proceso,
                                const QVariant& id_prestamo, const std::vector<CuotaPrestamo>& cuotas)
{
    Consulta cuota(c, QStringLiteral("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,monto,"
                                     "procesado,id_proceso,id_prestamo) values (?,?,?,?,0,?,?)"));
    for (const CuotaPrestamo& k : cuotas)
        if (!cuota.ejecutar({id_trabajador, codigo_abono.trimmed(), k.fecha, k.monto, id_proceso, id_prestamo}))
            return cuota.fallo();
    return {};
}

// The checks run before the transaction opens, from the cheapest to those that query. The order
// inside it matters: leaving the loans list is what claims the request, so it comes before the
// loan line and the instalments.
Resultado<void> procesar_prestamo(Conexion& c, const Contexto& contexto, const ConcesionPrestamo& con)
{
    if (auto r = rechazo_concesion(con))
        return Fallo::regla(*r);
    if (auto v = verificar_cuotas(c, con.cuotas); !v)
        return v;
    const auto rechazo = verificar_concesion(c, con);
    if (!rechazo)
        return rechazo.error();
    if (*rechazo)
        return Fallo::regla(**rechazo);
    const SeleccionPrestamo& s = con.seleccion;
    // Has a value here: verificar_concesion refuses a code that is not a number.
    const int id_prestamo = *leer_id_prestamo(s.id_prestamo, s.concepto);
    const auto dolar = tasa_cambio(c, QDate(1900, 1, 1));
    if (!dolar)
        return dolar.error();

    // List, loan line and instalments must stand or fall together, so each return before confirmar
    // leaves the undoing to the transaction.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The request leaves the loans list first, counted: a worker no longer
    // on it was granted meanwhile (another clerk, or a sheet read before),
    // and nothing is written. The other lists he stands in keep him.
    const auto fuera_de_lista = quitar_de_lista(c, ListaPersonalizada::Prestamos, {s.id_trabajador});
    if (!fuera_de_lista)
        return fuera_de_lista.error();
    // Nothing was taken off the list, so this request is no longer open. The newest loan line of
    // the same worker, concept and process gives the date for the message; when none is found the
    // date is left out.
    if (*fuera_de_lista == 0) {
        // The loan line that granted it, named by its date.
        Consulta otorgado(c, QStringLiteral("select fecha_inicio from trab_nomina where id_trabajador=? and "
                                            "id_concepto=? and id_proceso=? and monto>0 order by id_principal desc"));
        if (!otorgado.ejecutar({s.id_trabajador, id_prestamo, s.id_proceso}))
            return otorgado.fallo();
        const QString fecha =
            otorgado.siguiente() ? QStringLiteral(" el ") + fecha_visible(otorgado.fecha(0)) : QString();
        return Fallo::cambio(QStringLiteral("El préstamo de ") + con.trabajador.trimmed() +
                             QStringLiteral(" ya fue procesado") + fecha +
                             QStringLiteral(": el trabajador no está en la lista de préstamos; "
                                            "actualice la hoja"));
    }
    // A worker whose department has no row still gets his loan line, with
    // no cost centre.
    Consulta trabajador(c, QStringLiteral("select a.tipotrabajador,a.dpto,b.dpt_cc,a.id_obr from trabajador a "
                                          "left join dpto b on a.dpto=b.dpt_id where a.id_trabajador=?"));
    if (!trabajador.ejecutar({s.id_trabajador}))
        return trabajador.fallo();
    if (!trabajador.siguiente())
        return Fallo::regla(QStringLiteral("No se encontró el trabajador %1").arg(s.id_trabajador));
    // A missing department, a null cost centre and a blank one all end as null in the loan line.
    const QVariant id_par =
        trabajador.es_nulo(2) || trabajador.texto(2).trimmed().isEmpty() ? QVariant() : trabajador.valor(2);
    Consulta linea(c, QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,"
                                     "fecha_inicio,fecha_fin,cantidad,monto,periodo,anio,dpto,id_par,porc_islr,"
                                     "observacion,dolar,id_obr) values (?,?,?,?,?,?,1,?,?,?,?,?,0,'',?,?)"));
    // The loan's number goes in as the line's concept, in the process of the loans sheet. Both
    // dates are the day of the grant, and month and year are taken from it.
    if (!linea.ejecutar({s.id_proceso, trabajador.valor(0), s.id_trabajador, id_prestamo, s.fecha, s.fecha, s.monto,
                         s.fecha.month(), s.fecha.year(), trabajador.valor(1), id_par, *dolar, trabajador.valor(3)}))
        return linea.fallo();

    // The instalments belong to the process that will deduct them, which may differ from the one
    // of the loan line; the loan's number is what joins the two.
    if (auto r =
            escribir_cuotas(c, s.id_trabajador, con.codigo_abono, con.id_proceso_descuento, id_prestamo, con.cuotas);
        !r)
        return r;
    if (auto r = t.confirmar(); !r)
        return r;
    // The audit text carries the first instalment, not the loan's total, and 0 for an empty plan.
    // It is recorded after the commit, so a grant that was undone leaves no trace of having been
    // made.
    const QString monto = (con.cuotas.empty() ? Decimal() : con.cuotas.front().monto).texto(decimales_cuota_plan);
    registrar_auditoria(c, contexto,
                        QStringLiteral("Procesó el descuento a prestamo por ") + monto +
                            QStringLiteral(" al Trabajador ") + con.trabajador,
                        QString());
    return {};
}
