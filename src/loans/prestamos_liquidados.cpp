/*
 * Takes what a liquidation deducts of a worker's loans out of those loans, and puts it back when
 * the liquidation is undone. Recording splits the amount over the loans, writes a negative payroll
 * line for each loan taken, and lets the plan review lower the instalments to come. It compares a
 * snapshot of the plan from before with one from after, and stores the differences in
 * trab_liq_cuota. Giving back works from those rows and the lines marked with id_liq. Both roads
 * prepare the review before they touch a line and run it after, and neither opens a transaction,
 * so a failure halfway is undone by the caller's.
 */
#include "loans/prestamos_liquidados.h"

#include <map>
#include <tuple>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "loans/lineas_prestamo.h"
#include "masters/dolar.h"

namespace {

// An instalment to come by its key (code in capitals), with its loan and
// amount.
using ClavePlan = std::tuple<QString, QDate, int>;
// The code is kept here as stored, because the key holds it in capitals and trab_liq_cuota must
// get the original spelling. A null id_prestamo stands for an instalment tied to no loan.
struct CuotaPlan {
    QString codigo;
    QVariant id_prestamo;
    Decimal monto;
};
using FotoPlan = std::map<ClavePlan, CuotaPlan>;

// The worker's instalments not processed, as they stand.
Resultado<FotoPlan> foto_plan(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select id_concepto,fecha_dscto,id_proceso,id_prestamo,monto from "
                                 "trab_dscto_prestamo where id_trabajador=? and procesado=0"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    FotoPlan r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 4, decimales_monto);
        if (!monto)
            return monto.error();
        const QString codigo = q.texto(0).trimmed();
        // Capitals in the key let the two snapshots match an instalment whatever the letter case
        // of its code. The loan id stays a null QVariant when the column is NULL, so that it is
        // written back as NULL and not as 0.
        r[{codigo.toUpper(), q.fecha(1), q.valor(2).toInt()}] =
            CuotaPlan{codigo, q.es_nulo(3) ? QVariant() : QVariant(q.valor(3).toInt()), *monto};
    }
    return r;
}

// A balance below zero is shown as 0,00.
QString rechazo_sobre_saldo(const Decimal& monto, const Decimal& saldo)
{
    return QStringLiteral("La liquidación descuenta ") + formatear_monto(monto) +
           QStringLiteral(" de préstamos, más que su saldo de préstamos: ") +
           formatear_monto(std::max(saldo, Decimal())) +
           QStringLiteral(
               ". Pulse «Recalcular», que trae el saldo de sus préstamos, y Ver para calcular de nuevo la "
               "liquidación.");
}

}  // namespace

Resultado<SaldoPrestamosTrabajador> saldo_prestamos_trabajador(Conexion& c, int id_trabajador,
                                                               const LecturaSaldos& lectura)
{
    const auto saldos = CoberturasPrestamo::leer_saldos(c, {id_trabajador}, lectura);
    if (!saldos)
        return saldos.error();
    SaldoPrestamosTrabajador r;
    r.prestado = saldos->prestado_total(id_trabajador);
    // Loan id 0 asks for the worker's loans taken together. The repaid part is derived from the
    // balance: 1.000 lent with a balance of 700 gives -300, and saldo() adds the two back to 700.
    r.abonado = saldos->de(id_trabajador, 0).saldo - r.prestado;
    return r;
}

// The order matters: the amount is split and checked, the plan is photographed, the review is
// prepared, the lines are written, the review runs, and the plan is photographed again. An amount
// of zero or less answers an empty text and writes nothing.
Resultado<QString> registrar_prestamos_liquidacion(Conexion& c, int id_liquidacion, int id_trabajador,
                                                   const QDate& egreso, const Decimal& monto)
{
    if (monto <= Decimal())
        return QString();
    const auto saldos = CoberturasPrestamo::leer_saldos(c, {id_trabajador}, {true, 0});
    if (!saldos)
        return saldos.error();
    const Decimal saldo = saldos->de(id_trabajador, 0).saldo;
    if (monto > saldo)
        return Fallo::regla(rechazo_sobre_saldo(monto, saldo));
    // Loan by loan, each up to its balance.
    std::vector<std::pair<int, Decimal>> tomados;
    Decimal resto = monto;
    // With balances of 300 and 500 and 600 to deduct, the first loan gives 300 and the second the
    // remaining 300. A loan with nothing lent or nothing owed is passed over, so it gets no line.
    for (const int p : saldos->prestamos(id_trabajador)) {
        const CoberturaPrestamo k = saldos->de(id_trabajador, p);
        if (resto <= Decimal() || !k.prestado || k.saldo <= Decimal())
            continue;
        const Decimal tomado = std::min(k.saldo, resto);
        tomados.emplace_back(p, tomado);
        resto -= tomado;
    }
    // The joint balance covered the amount, but the loans one by one may not. If 600 was asked and
    // they reach 450, resto is 150 and the message names 450. No row has been written yet.
    if (resto > Decimal())
        return Fallo::regla(rechazo_sobre_saldo(monto, monto - resto));

    Consulta t(c, QStringLiteral("select tipotrabajador,dpto,cla_id from trabajador where id_trabajador=?"));
    if (!t.ejecutar({id_trabajador}))
        return t.fallo();
    if (!t.siguiente())
        return Fallo::regla(QStringLiteral("El trabajador %1 ya no existe").arg(id_trabajador));
    const auto dolar = tasa_cambio(c, QDate(1900, 1, 1));
    if (!dolar)
        return dolar.error();
    // This snapshot has to come before the review runs; taken later it would already show the
    // lowered instalments, and there would be no difference to keep.
    const auto antes = foto_plan(c, id_trabajador);
    if (!antes)
        return antes.error();
    const auto tras = revisar_lineas_prestamo(c, {id_trabajador}, QStringLiteral("descontados en la liquidación"));
    if (!tras)
        return tras.error();
    // The loan's own concept and process.
    Consulta linea(c, QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,"
                                     "fecha_inicio,fecha_fin,cantidad,monto,periodo,anio,dpto,id_par,porc_islr,suc_id,"
                                     "observacion,id_prestamo,dolar,id_liq) select k.id_tipo_nomina,?,?,"
                                     "k.id_concepto_nomina,?,?,1,?,?,?,?,0,0,?,?,k.id_concepto_nomina,?,? "
                                     "from trab_conceptos k where k.id_concepto_nomina=?"));
    const QString observacion = QStringLiteral("Liquidación nro ") + QString::number(id_liquidacion);
    for (const auto& [prestamo, tomado] : tomados) {
        // The values follow the question marks of the insert; quantity 1 and the two zeros are
        // fixed in its text and take none. tomado is positive, and the minus sign makes the line a
        // repayment.
        if (!linea.ejecutar({t.valor(0), id_trabajador, egreso, egreso, -tomado, egreso.month(), egreso.year(),
                             t.valor(1), t.valor(2), observacion, *dolar, id_liquidacion, prestamo}))
            return linea.fallo();
        // The insert selects from the concept's own row, so a concept that no longer exists
        // inserts nothing without raising an error. The row count is what reveals it.
        if (linea.filas_afectadas() < 1)
            return Fallo::regla(QStringLiteral("No se encontró el concepto del préstamo %1").arg(prestamo));
    }
    const auto hecho = (*tras)(c);
    if (!hecho)
        return hecho.error();
    // What came off each instalment, to give it back.
    const auto despues = foto_plan(c, id_trabajador);
    if (!despues)
        return despues.error();
    Consulta guardar(c, QStringLiteral("insert into trab_liq_cuota (liq_id,id_trabajador,id_concepto,fecha_dscto,"
                                       "id_proceso,id_prestamo,monto) values (?,?,?,?,?,?,?)"));
    // An instalment of 100 lowered to 40 keeps 60; one missing from the second snapshot was
    // deleted and keeps its full 100. One that did not go down gives zero or less and is not kept.
    for (const auto& [clave, k] : *antes) {
        const auto queda = despues->find(clave);
        const Decimal quitado = k.monto - (queda == despues->end() ? Decimal() : queda->second.monto);
        if (quitado <= Decimal())
            continue;
        if (!guardar.ejecutar({id_liquidacion, id_trabajador, k.codigo, std::get<1>(clave), std::get<2>(clave),
                               k.id_prestamo, quitado}))
            return guardar.fallo();
    }
    return *hecho;
}

Resultado<QString> devolver_prestamos_liquidacion(Conexion& c, int id_liquidacion)
{
    // The union finds a worker who appears in either table, once. With no worker in them the
    // liquidation recorded nothing, and the function ends before changing anything.
    Consulta quien(c, QStringLiteral("select distinct id_trabajador from trab_nomina where id_liq=? union "
                                     "select distinct id_trabajador from trab_liq_cuota where liq_id=?"));
    if (!quien.ejecutar({id_liquidacion, id_liquidacion}))
        return quien.fallo();
    std::vector<int> trabajadores;
    while (quien.siguiente())
        trabajadores.push_back(static_cast<int>(quien.entero(0)));
    if (trabajadores.empty())
        return QString();
    const auto tras = revisar_lineas_prestamo(c, trabajadores, QStringLiteral("devueltos al eliminar la liquidación"));
    if (!tras)
        return tras.error();
    // These lines are negative, so deleting them raises the loans' balances again. It comes after
    // the review was prepared, which needs to start from the state with the lines still in place.
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from trab_nomina where id_liq=?"), {id_liquidacion}); !r)
        return r.error();
    // Each instalment it took, put back: raised again, or written again.
    Consulta tomadas(c, QStringLiteral("select id_trabajador,id_concepto,fecha_dscto,id_proceso,id_prestamo,monto "
                                       "from trab_liq_cuota where liq_id=? order by tlc_id"));
    if (!tomadas.ejecutar({id_liquidacion}))
        return tomadas.fallo();
    Consulta subir(c, QStringLiteral("update trab_dscto_prestamo set monto=monto+?") + condicion_cuota());
    Consulta volver(c, QStringLiteral("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,monto,"
                                      "procesado,id_proceso,id_prestamo) values (?,?,?,?,0,?,?)"));
    while (tomadas.siguiente()) {
        const auto monto = leer_decimal(tomadas, 5, decimales_monto);
        if (!monto)
            return monto.error();
        const ClaveCuota k{static_cast<int>(tomadas.entero(0)), tomadas.texto(1).trimmed(), tomadas.fecha(2),
                           static_cast<int>(tomadas.entero(3))};
        // The amount goes first because the "set" comes before the key's condition in the update.
        QVariantList valores{*monto};
        valores << valores_cuota(k);
        if (!subir.ejecutar(valores))
            return subir.fallo();
        // An instalment lowered from 100 to 40 still exists and gets its 60 back. When the update
        // touches no row the instalment was deleted, and it is inserted again, unprocessed, with
        // the amount taken.
        if (subir.filas_afectadas() > 0)
            continue;
        if (!volver.ejecutar({k.id_trabajador, k.id_concepto, k.fecha, *monto, k.id_proceso,
                              tomadas.es_nulo(4) ? QVariant() : tomadas.valor(4)}))
            return volver.fallo();
    }
    // Without this delete, giving the same liquidation back a second time would add the amounts to
    // the instalments again. The review runs last, once lines and instalments are both restored.
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from trab_liq_cuota where liq_id=?"), {id_liquidacion}); !r)
        return r.error();
    return (*tras)(c);
}

Resultado<Decimal> prestamos_de_liquidacion(Conexion& c, int id_liquidacion)
{
    const auto suma = sumar_decimales(c, QStringLiteral("select monto from trab_nomina where id_liq=?"),
                                      {id_liquidacion}, decimales_monto);
    if (!suma)
        return suma.error();
    // The lines are stored negative, so lines of -300 and -200 answer 500.
    return -*suma;
}
