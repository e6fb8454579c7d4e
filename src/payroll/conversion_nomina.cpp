#include "payroll/conversion_nomina.h"

#include <QSqlError>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/cuotas_conversion.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/marcas_pago.h"
#include "payroll/periodos_nomina.h"
#include "payroll/total_pagado.h"

namespace {

// The server's answers to a lock it could not take at once.
bool bloqueo_ocupado(Consulta& q)
{
    const QString codigo = q.qt().lastError().nativeErrorCode();
    return codigo == QLatin1String("1205") || codigo == QLatin1String("1213") || codigo == QLatin1String("3572");
}

// The process and period of a run: every worker type, branch and worker.
SeleccionPrenomina solo_periodo(const SeleccionPrenomina& corrida)
{
    SeleccionPrenomina p;
    p.id_proceso = corrida.id_proceso;
    p.desde = corrida.desde;
    p.hasta = corrida.hasta;
    return p;
}

// The lines a conversion converts: every line of the run; one worker's run,
// his lines of a concept.
Resultado<int> lineas_a_convertir(Conexion& cx, const SeleccionPrenomina& corrida)
{
    const CondicionSql todas = condicion_corrida(corrida, QStringLiteral("a"), true);
    Consulta q(cx, QStringLiteral("select count(*) from trab_pre_nomina a where ") +
                       (corrida.id_trabajador > 0 ? QStringLiteral("a.id_concepto>0 and ") : QString()) + todas.texto);
    if (!q.ejecutar(todas.valores) || !q.siguiente())
        return q.fallo();
    return static_cast<int>(q.entero(0));
}

// Why a worker's lines of a run are not converted, the gravest first; none:
// they may be.
enum class MotivoEgreso { Ninguno, EgresoEnPeriodo, EgresoAntes, Liquidado };

QString texto_motivo(MotivoEgreso m)
{
    switch (m) {
        case MotivoEgreso::Liquidado:
            return QStringLiteral("liquidado");
        case MotivoEgreso::EgresoAntes:
            return QStringLiteral("egresó antes del período");
        case MotivoEgreso::EgresoEnPeriodo:
            return QStringLiteral("egresó en el período después de calculada su pre-nómina");
        case MotivoEgreso::Ninguno:
            break;
    }
    return QString();
}

// The workers of the run whose lines pay time after they left, each named
// with his egress, his condition and his lines' net (the money lines,
// lineas_del_neto), by name; empty when there is none. `bajo_bloqueo`: under
// the conversion's lock, their records read as committed now (on the server
// a locking read: a liquidation paid while the caller's transaction was
// reading is seen).
Resultado<QStringList> egresados_en_corrida(Conexion& cx, const SeleccionPrenomina& corrida, bool bajo_bloqueo)
{
    const CondicionSql todas = condicion_corrida(corrida, QStringLiteral("a"), true);
    // Each worker with an egress or liquidated, with every set of dates and
    // egress his lines were calculated with.
    QVariantList valores{QStringLiteral("Liquidado")};
    valores << todas.valores;
    Consulta q(cx, QStringLiteral("select distinct a.id_trabajador,w.nombre,w.apellido,w.fecha_egr,w.cond_laboral,"
                                  "a.fecha_inicio,a.fecha_fin,a.fecha_egr_trab,coalesce(p.vacacion,0),"
                                  "coalesce(p.utilidad,0) from trab_pre_nomina a "
                                  "inner join trabajador w on w.id_trabajador=a.id_trabajador "
                                  "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso "
                                  "where (w.cond_laboral=? or w.fecha_egr is not null) and ") +
                       todas.texto +
                       (bajo_bloqueo && cx.es_servidor() ? QStringLiteral(" lock in share mode") : QString()));
    if (!q.ejecutar(valores))
        return q.fallo();
    struct Egresado {
        QString nombre;
        QDate egreso;
        MotivoEgreso motivo = MotivoEgreso::Ninguno;
    };
    std::map<int, Egresado> egresados;
    while (q.siguiente()) {
        const QDate egreso = q.fecha(3);
        // Liquidated since his lines were calculated to that egress, in it
        // or after it: they pay the days he worked up to it, which his
        // liquidation settles none of (unless the run pays vacations or
        // profit sharing, which it pays).
        const bool hasta_egreso = !corrida.proceso_entero && q.entero(8) == 0 && q.entero(9) == 0 && egreso.isValid() &&
                                  q.fecha(7) == egreso && egreso >= q.fecha(5);
        MotivoEgreso motivo = MotivoEgreso::Ninguno;
        if (q.texto(4).trimmed() == QStringLiteral("Liquidado") && !hasta_egreso)
            motivo = MotivoEgreso::Liquidado;
        else if (egreso.isValid() && egreso < q.fecha(5))
            motivo = MotivoEgreso::EgresoAntes;
        else if (egreso.isValid() && egreso <= q.fecha(6) && q.fecha(7) != egreso)
            motivo = MotivoEgreso::EgresoEnPeriodo;
        if (motivo == MotivoEgreso::Ninguno)
            continue;
        Egresado& e = egresados[static_cast<int>(q.entero(0))];
        e.nombre = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
        e.egreso = egreso;
        e.motivo = std::max(e.motivo, motivo);
    }
    if (egresados.empty())
        return QStringList();
    QString sql = QStringLiteral("select a.id_trabajador,a.monto") +
                  lineas_del_neto(QStringLiteral("trab_pre_nomina")) + QStringLiteral(" and ") + todas.texto +
                  QStringLiteral(" and a.id_trabajador in (");
    valores = todas.valores;
    QStringList marcas;
    for (const auto& e : egresados) {
        marcas << QStringLiteral("?");
        valores << e.first;
    }
    const auto netos =
        sumar_por_trabajador(cx, sql + marcas.join(QLatin1Char(',')) + QLatin1Char(')'), valores, decimales_monto);
    if (!netos)
        return netos.error();
    std::vector<std::pair<QString, QString>> lineas;
    for (const auto& [id, e] : egresados) {
        QString linea =
            e.nombre + QStringLiteral(" (") + QString::number(id) + QStringLiteral("): ") + texto_motivo(e.motivo);
        if (e.egreso.isValid())
            linea += QStringLiteral(", egreso ") + fecha_visible(e.egreso);
        const auto neto = netos->find(id);
        linea += QStringLiteral(", neto ") + formatear_monto(neto == netos->end() ? Decimal() : neto->second);
        lineas.emplace_back(e.nombre, linea);
    }
    std::sort(lineas.begin(), lineas.end());
    QStringList r;
    for (const auto& l : lineas)
        r << l.second;
    return r;
}

// Refused naming them, or the failure of their reading.
Resultado<void> exigir_sin_egresados(Conexion& cx, const SeleccionPrenomina& corrida, bool bajo_bloqueo)
{
    const auto egresados = egresados_en_corrida(cx, corrida, bajo_bloqueo);
    if (!egresados)
        return egresados.error();
    if (egresados->isEmpty())
        return {};
    return Fallo::regla(mensaje_egresados() + QLatin1Char('\n') + egresados->join(QLatin1Char('\n')) +
                        QStringLiteral("\nCalcule de nuevo la pre-nómina: deja fuera a quien egresó antes del período, "
                                       "y calcula hasta su egreso a quien egresó en él o está liquidado (una de "
                                       "vacaciones o utilidades lo deja fuera)."));
}

// Refused while a liquidation settles the processed payroll of the run's
// process and days for one of its workers: converted over it, his run
// would be calculated again under the liquidation.
Resultado<void> exigir_sin_liquidacion(Conexion& cx, const SeleccionPrenomina& corrida, bool bajo_bloqueo)
{
    const CondicionSql todas = condicion_corrida(corrida, QStringLiteral("a"), true);
    Consulta q(cx, QStringLiteral("select distinct a.id_trabajador, p.descripcion from trab_pre_nomina a "
                                  "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso where ") +
                       (corrida.id_trabajador > 0 ? QStringLiteral("a.id_concepto>0 and ") : QString()) + todas.texto);
    if (!q.ejecutar(todas.valores))
        return q.fallo();
    TrabajadoresDeCorrida k{corrida.id_proceso, corrida.desde, corrida.hasta, {}};
    QString proceso;
    while (q.siguiente()) {
        k.trabajadores.push_back(static_cast<int>(q.entero(0)));
        proceso = q.texto(1).trimmed();
    }
    return exigir_corrida_sin_liquidar(cx, k,
                                       QStringLiteral("No se puede convertir la pre-nómina de ") + proceso +
                                           QStringLiteral(" del ") + fecha_visible(corrida.desde) +
                                           QStringLiteral(" al ") + fecha_visible(corrida.hasta),
                                       bajo_bloqueo);
}

// Refused while a worker of the run holds a paid line of its process and
// days (of any worker type and branch): converted, he would have that
// period twice, one paid and one not. Each named with the movements (or
// the payment date) that paid his, the first movement carried for the
// window to offer. `bajo_bloqueo`: on the server a locking read, so that
// a payment marking his lines meanwhile is waited for and seen.
Resultado<void> exigir_sin_pagadas(Conexion& cx, const SeleccionPrenomina& corrida, bool bajo_bloqueo)
{
    const CondicionSql todas = condicion_corrida(corrida, QStringLiteral("a"), true);
    Consulta q(cx, QStringLiteral("select distinct a.id_trabajador,w.nombre,w.apellido,n.id_mov,n.fecha_pago "
                                  "from trab_pre_nomina a "
                                  "inner join trab_nomina n on n.id_proceso=a.id_proceso and "
                                  "n.id_trabajador=a.id_trabajador and date(n.fecha_inicio)=date(a.fecha_inicio) "
                                  "and date(n.fecha_fin)=date(a.fecha_fin) "
                                  "left join trabajador w on w.id_trabajador=a.id_trabajador "
                                  "where n.fecha_pago is not null and ") +
                       (corrida.id_trabajador > 0 ? QStringLiteral("a.id_concepto>0 and ") : QString()) + todas.texto +
                       QStringLiteral(" order by a.id_trabajador,n.id_mov") +
                       (bajo_bloqueo && cx.es_servidor() ? QStringLiteral(" lock in share mode") : QString()));
    if (!q.ejecutar(todas.valores))
        return q.fallo();
    struct Pagado {
        QString nombre;
        std::vector<qint64> movimientos;
        QDate fecha;  // a payment date marked without a movement
    };
    std::map<int, Pagado> pagados;
    qint64 primero = 0;
    while (q.siguiente()) {
        Pagado& p = pagados[static_cast<int>(q.entero(0))];
        p.nombre = (q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed()).trimmed();
        const qint64 mov = q.es_nulo(3) ? 0 : q.entero(3);
        if (mov > 0) {
            p.movimientos.push_back(mov);
            if (primero == 0)
                primero = mov;
        } else if (!p.fecha.isValid()) {
            p.fecha = q.fecha(4);
        }
    }
    if (pagados.empty())
        return {};
    QStringList lineas;
    for (const auto& [id, p] : pagados)
        lineas << p.nombre + QStringLiteral(" (") + QString::number(id) + QStringLiteral("): su nómina del período") +
                      (p.movimientos.empty() ? QStringLiteral(" ya fue pagada el ") + fecha_visible(p.fecha)
                                             : texto_pagada_por(p.movimientos));
    Fallo f = Fallo::regla(
        QStringLiteral("No se puede convertir la pre-nómina: tiene trabajadores cuya nómina de este período ya "
                       "está pagada, que tendrían dos:\n") +
        lineas.join(QLatin1Char('\n')) +
        QStringLiteral("\nCalcule y convierta la pre-nómina sin ellos (la de su tipo de trabajador aparte), o anule "
                       "primero ese pago y elimine esa nómina."));
    return primero > 0 ? f.con_movimiento(primero) : f;
}

// The guards of a conversion (verificar_conversion); `bajo_bloqueo`: asked
// again under the conversion's lock.
Resultado<void> guardas_conversion(Conexion& cx, const SeleccionPrenomina& corrida, bool bajo_bloqueo)
{
    const auto lineas = lineas_a_convertir(cx, corrida);
    if (!lineas)
        return lineas.error();
    if (*lineas == 0)
        return Fallo::regla(mensaje_sin_lineas());
    // A run a liquidation settles is named with it, its payment and the
    // road, before what else refuses it (he is "Liquidado" once it is
    // paid, which the egress check would say alone).
    if (!corrida.proceso_entero) {
        if (const auto sin_liquidar = exigir_sin_liquidacion(cx, corrida, bajo_bloqueo); !sin_liquidar)
            return sin_liquidar;
    }
    if (const auto sin_egresados = exigir_sin_egresados(cx, corrida, bajo_bloqueo); !sin_egresados)
        return sin_egresados;
    if (corrida.proceso_entero)
        return {};
    if (const auto sin_pagadas = exigir_sin_pagadas(cx, corrida, bajo_bloqueo); !sin_pagadas)
        return sin_pagadas;
    const auto negativos = trabajadores_negativos(cx, corrida);
    if (!negativos)
        return negativos.error();
    if (!negativos->empty()) {
        // Every reason at once: a loan line that would deduct more than is
        // owed (a loan paid meanwhile) is said with the negative totals.
        QString texto = rechazo_negativos(*negativos);
        const auto cuotas =
            convertir_cuotas(cx, {corrida.id_proceso, condicion_corrida(corrida, QStringLiteral("a"), true)}, {});
        if (!cuotas && !cuotas.error().es_regla())
            return cuotas.error();
        if (!cuotas) {
            const QString prefijo = QStringLiteral("No se puede convertir la pre-nómina: ");
            const QString otro = cuotas.error().mensaje();
            texto += QStringLiteral("\nAdemás, ") + (otro.startsWith(prefijo) ? otro.mid(prefijo.size()) : otro);
        }
        return Fallo::regla(texto);
    }
    // A loan line that would deduct more than is owed; under the lock the
    // conversion asks it as it copies the lines.
    if (!bajo_bloqueo) {
        const auto cuotas =
            convertir_cuotas(cx, {corrida.id_proceso, condicion_corrida(corrida, QStringLiteral("a"), true)}, {});
        if (!cuotas)
            return cuotas.error();
    }
    return {};
}

// The rows of trabajador of the workers, locked on the server (waiting for
// whoever holds one: a liquidation's payment), in the order of their ids
// so that two takers never wait on each other; on the desktop file the
// caller's write transaction holds the whole file.
Resultado<void> bloquear_trabajadores(Conexion& cx, std::vector<int> ids)
{
    if (!cx.es_servidor())
        return {};
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return por_bloques(ids, {}, [&cx](const QString& marcas, const QVariantList& valores) {
        Consulta q(cx, QStringLiteral("select id_trabajador from trabajador where id_trabajador in (") + marcas +
                           QStringLiteral(") order by id_trabajador for update"));
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        return Resultado<void>();
    });
}

class Conversion {
public:
    Conversion(const SeleccionPrenomina& corrida, bool conservar_manuales, int aceptadas, Conexion& cx)
        : corrida_(corrida), conservar_(conservar_manuales), aceptadas_(aceptadas), cx_(cx),
          todas_(condicion_corrida(corrida, QStringLiteral("a"), true)),
          periodo_(condicion_corrida(solo_periodo(corrida), QStringLiteral("a"), false))
    {
    }

    Resultado<ResultadoConversion> ejecutar();
    // The run's lock and the lines to convert, refused when there is none.
    Resultado<int> tomar()
    {
        if (!bloquear())
            return *fallo_;
        const auto lineas = lineas_a_convertir(cx_, corrida_);
        if (!lineas) {
            fallar(lineas.error());
            return *fallo_;
        }
        if (*lineas == 0)
            return Fallo::regla(mensaje_sin_lineas());
        if (const auto sin_egresados = exigir_sin_egresados(cx_, corrida_, true); !sin_egresados) {
            if (sin_egresados.error().tipo() == TipoFallo::Regla)
                return sin_egresados.error();
            fallar(sin_egresados.error());
            return *fallo_;
        }
        return *lineas;
    }

private:
    bool fallar(const Fallo& fallo)
    {
        if (!fallo_)
            fallo_ = fallo_sql(fallo, QStringLiteral("Ha sucedido el siguiente Error "));
        return false;
    }
    bool rechazar(const Fallo& motivo)
    {
        if (!fallo_)
            fallo_ = motivo;
        return false;
    }
    bool pasos();
    bool pasos_proceso();
    bool rechazar_convertidos();
    bool bloquear();
    bool marcar_periodo();
    // One worker's conversion works on his lines of a concept alone: the
    // condition that says so, before the run's ("a." the table's alias).
    QString de_concepto(const QString& alias) const
    {
        return corrida_.id_trabajador > 0 ? alias + QStringLiteral("id_concepto>0 and ") : QString();
    }
    bool ejecutar_paso(const QString& sql, const QVariantList& antes, int* filas);
    // `copiar` (the lines copied into the payroll) through the loans'
    // revision of the instalments the run deducts (payroll/cuotas_conversion.h):
    // what it did goes into the message, its refusal refuses.
    bool con_cuotas(const std::function<bool()>& copiar);
    // What the lines just copied hold (`copiadas`: their condition before
    // the run's, "a." the alias), while they still stand in the
    // pre-payroll: their process, days, workers and net.
    bool resumir(const QString& copiadas);

    SeleccionPrenomina corrida_;
    bool conservar_;
    int aceptadas_;
    Conexion& cx_;
    CondicionSql todas_;    // every line of the run
    CondicionSql periodo_;  // every line of the process and period
    ResultadoConversion r_;
    std::optional<Fallo> fallo_;  // why nothing changed
};

bool Conversion::ejecutar_paso(const QString& sql, const QVariantList& antes, int* filas)
{
    QVariantList valores = antes;
    valores << todas_.valores;
    Consulta q(cx_, sql);
    if (!q.ejecutar(valores))
        return fallar(q.fallo());
    if (filas)
        *filas = q.filas_afectadas();
    return true;
}

bool Conversion::con_cuotas(const std::function<bool()>& copiar)
{
    const auto cuotas = convertir_cuotas(cx_, {corrida_.id_proceso, todas_}, [this, &copiar]() -> Resultado<void> {
        if (!copiar())
            return *fallo_;
        return {};
    });
    if (!cuotas) {
        if (fallo_)
            return false;
        return cuotas.error().tipo() == TipoFallo::BaseDatos ? fallar(cuotas.error()) : rechazar(cuotas.error());
    }
    r_.cuotas = *cuotas;
    return true;
}

bool Conversion::resumir(const QString& copiadas)
{
    Consulta q(cx_, QStringLiteral("select count(distinct a.id_trabajador),min(date(a.fecha_inicio)),"
                                   "max(date(a.fecha_fin)),max(p.descripcion) from trab_pre_nomina a "
                                   "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso where ") +
                        copiadas + todas_.texto);
    if (!q.ejecutar(todas_.valores) || !q.siguiente())
        return fallar(q.fallo());
    r_.trabajadores = static_cast<int>(q.entero(0));
    r_.desde = q.fecha(1);
    r_.hasta = q.fecha(2);
    r_.proceso = q.texto(3).trimmed();
    // The net as the receipts and the bank files pay it: each worker's
    // money lines at the amounts' scale, added exactly.
    const auto netos = sumar_por_trabajador(cx_,
                                            QStringLiteral("select a.id_trabajador,a.monto") +
                                                lineas_del_neto(QStringLiteral("trab_pre_nomina")) +
                                                QStringLiteral(" and ") + copiadas + todas_.texto,
                                            todas_.valores, decimales_monto);
    if (!netos)
        return fallar(netos.error());
    r_.neto = Decimal();
    for (const auto& [trabajador, neto] : *netos)
        r_.neto += neto;
    return true;
}

bool Conversion::bloquear()
{
    if (!cx_.es_servidor())
        return true;
    // One worker's conversion decides on the period from the lines the
    // others still have: it locks every line of the process and period.
    const CondicionSql bloqueadas = corrida_.id_trabajador > 0 ? periodo_ : todas_;
    Consulta q(cx_, QStringLiteral("select a.id_pre_nomina from trab_pre_nomina a where ") + bloqueadas.texto +
                        QStringLiteral(" for update nowait"));
    if (!q.ejecutar(bloqueadas.valores)) {
        if (bloqueo_ocupado(q))
            return rechazar(Fallo::ocupada(mensaje_conversion_ocupada()));
        return fallar(q.fallo());
    }
    // And the run's workers: a liquidation's payment takes the same lock on
    // its worker, so that one of the two always sees the other. Read with
    // a lock (held already) so that no snapshot is taken before it.
    std::vector<int> trabajadores;
    if (corrida_.id_trabajador > 0) {
        trabajadores.push_back(corrida_.id_trabajador);
    } else {
        Consulta quienes(cx_, QStringLiteral("select distinct a.id_trabajador from trab_pre_nomina a where ") +
                                  todas_.texto + QStringLiteral(" for update"));
        if (!quienes.ejecutar(todas_.valores))
            return fallar(quienes.fallo());
        while (quienes.siguiente())
            trabajadores.push_back(static_cast<int>(quienes.entero(0)));
    }
    if (const auto tomados = bloquear_trabajadores(cx_, std::move(trabajadores)); !tomados)
        return fallar(tomados.error());
    return true;
}

bool Conversion::pasos()
{
    if (!bloquear())
        return false;
    // The guards the window asked before its question, asked again under
    // the lock.
    if (const auto guardas = guardas_conversion(cx_, corrida_, true); !guardas)
        return guardas.error().tipo() == TipoFallo::Regla ? rechazar(guardas.error()) : fallar(guardas.error());
    if (corrida_.proceso_entero)
        return pasos_proceso();
    // Converted already (by another clerk meanwhile, or before the question
    // was asked): more lines than the clerk accepted refuse.
    const auto existente = nomina_existente(cx_, corrida_);
    if (!existente)
        return fallar(existente.error());
    if (existente->lineas > aceptadas_)
        return rechazar(Fallo::regla(mensaje_nomina_existente(*existente)));

    // The lines copied, and what that does to the loan instalments the run
    // deducts.
    const bool copiadas = con_cuotas([this] {
        return ejecutar_paso(
                   QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,"
                                  "fecha_inicio,fecha_fin,cantidad,monto,periodo,anio,dpto,id_par,porc_islr,"
                                  "comentario_01,comentario_02,observacion,suc_id,id_prestamo,dolar,id_obr,"
                                  "fecha_egr_trab) "
                                  "select a.id_proceso,a.id_nomina,a.id_trabajador,a.id_concepto,a.fecha_inicio,"
                                  "a.fecha_fin,a.cantidad,a.monto,a.periodo,a.anio,a.dpto,a.id_par,a.porc_islr,"
                                  "a.comentario_01,a.comentario_02,a.observacion,a.suc_id,a.id_prestamo,a.dolar,"
                                  "a.id_obr,a.fecha_egr_trab from trab_pre_nomina a where a.id_concepto>0 and ") +
                       todas_.texto + QStringLiteral(" order by a.id_pre_nomina"),
                   {}, &r_.lineas) &&
               resumir(QStringLiteral("a.id_concepto>0 and "));
    });
    if (!copiadas)
        return false;
    if (!ejecutar_paso(QStringLiteral("insert into trab_si (si_trab,si_proceso,si_nomina,si_concepto,si_desde,"
                                      "si_hasta,si_monto) "
                                      "select a.id_trabajador,a.id_proceso,a.id_nomina,a.id_concepto,a.fecha_inicio,"
                                      "a.fecha_fin,a.monto from trab_pre_nomina a inner join trab_conceptos b "
                                      "on a.id_concepto=b.id_concepto_nomina "
                                      "where a.monto<>0 and coalesce(b.sueldo_integral,0)<>0 and ") +
                           todas_.texto + QStringLiteral(" order by a.id_pre_nomina"),
                       {}, &r_.sueldo_integral))
        return false;
    // The manual values the run consumed: of its process, of the workers
    // whose lines it converted.
    if (!conservar_ &&
        !ejecutar_paso(QStringLiteral("delete from trab_valor_manual where id_tipo_nomina=? and id_trabajador in "
                                      "(select a.id_trabajador from trab_pre_nomina a where a.id_concepto>0 and ") +
                           todas_.texto + QLatin1Char(')'),
                       {corrida_.id_proceso}, &r_.valores_manuales))
        return false;
    // Every line of the run goes, those of no concept too; one worker's
    // conversion deletes the lines it copied, no other.
    const CondicionSql lineas_corrida = condicion_corrida(corrida_, QString(), true);
    Consulta q(cx_,
               QStringLiteral("delete from trab_pre_nomina where ") + de_concepto(QString()) + lineas_corrida.texto);
    if (!q.ejecutar(lineas_corrida.valores))
        return fallar(q.fallo());
    return marcar_periodo();
}

// A worker's run of the process that is in the payroll already: lines of
// his of the process on the same days with an amount (a vacation of that
// start, a profit sharing of that payment date) refuse the conversion,
// naming him, the process, the days and the movement that paid them.
bool Conversion::rechazar_convertidos()
{
    Consulta q(cx_, QStringLiteral("select w.nombre, w.apellido, p.descripcion, n.fecha_inicio, n.fecha_fin, "
                                   "n.id_mov from trab_pre_nomina a "
                                   "inner join trab_nomina n on n.id_proceso=a.id_proceso and "
                                   "n.id_trabajador=a.id_trabajador and date(n.fecha_inicio)=date(a.fecha_inicio) "
                                   "and date(n.fecha_fin)=date(a.fecha_fin) "
                                   "inner join trabajador w on w.id_trabajador=a.id_trabajador "
                                   "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso "
                                   "where n.monto<>0 and ") +
                        todas_.texto + QStringLiteral(" order by a.id_pre_nomina, n.id_principal"));
    if (!q.ejecutar(todas_.valores))
        return fallar(q.fallo());
    if (!q.siguiente())
        return true;
    const QString pagada = q.es_nulo(5) || q.entero(5) <= 0
                               ? QString()
                               : QStringLiteral(" y pagada por el movimiento ") + QString::number(q.entero(5));
    return rechazar(Fallo::regla(QStringLiteral("La nómina de ") + q.texto(0).trimmed() + QLatin1Char(' ') +
                                 q.texto(1).trimmed() + QStringLiteral(" del proceso ") + q.texto(2).trimmed() +
                                 QStringLiteral(" del ") + fecha_visible(q.fecha(3)) + QStringLiteral(" al ") +
                                 fecha_visible(q.fecha(4)) + QStringLiteral(" ya fue procesada") + pagada +
                                 QStringLiteral("; para procesarla de nuevo elimine esa nómina")));
}

// Every line of the process, of any type and dates, whatever its concept:
// the calendar period starting on a line's start marked, the lines copied,
// the manual values of the process of their workers and the lines deleted.
bool Conversion::pasos_proceso()
{
    if (!rechazar_convertidos())
        return false;
    Consulta inicio(cx_, QStringLiteral("select a.fecha_inicio from trab_pre_nomina a where ") + todas_.texto +
                             QStringLiteral(" order by a.id_pre_nomina"));
    if (!inicio.ejecutar(todas_.valores))
        return fallar(inicio.fallo());
    const QDate desde = inicio.siguiente() ? inicio.fecha(0) : QDate();
    if (desde.isValid()) {
        const auto marcados = marcar_periodo_calendario(cx_, corrida_.id_proceso, desde, true);
        if (!marcados)
            return fallar(marcados.error());
        r_.periodo_procesado = *marcados > 0;
    }
    const bool copiadas = con_cuotas([this] {
        return ejecutar_paso(
                   QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,"
                                  "fecha_inicio,fecha_fin,cantidad,monto,periodo,anio,dpto,id_par,porc_islr,"
                                  "suc_id,observacion,id_prestamo,dolar,id_obr,fecha_egr_trab) "
                                  "select a.id_proceso,a.id_nomina,a.id_trabajador,a.id_concepto,a.fecha_inicio,"
                                  "a.fecha_fin,a.cantidad,a.monto,a.periodo,a.anio,a.dpto,a.id_par,a.porc_islr,"
                                  "a.suc_id,a.observacion,a.id_prestamo,a.dolar,a.id_obr,a.fecha_egr_trab "
                                  "from trab_pre_nomina a where ") +
                       todas_.texto + QStringLiteral(" order by a.id_pre_nomina"),
                   {}, &r_.lineas) &&
               resumir(QString());
    });
    if (!copiadas)
        return false;
    if (!ejecutar_paso(QStringLiteral("delete from trab_valor_manual where id_tipo_nomina=? and id_trabajador in "
                                      "(select a.id_trabajador from trab_pre_nomina a where ") +
                           todas_.texto + QLatin1Char(')'),
                       {corrida_.id_proceso}, &r_.valores_manuales))
        return false;
    Consulta q(cx_, QStringLiteral("delete from trab_pre_nomina where id_proceso=?"));
    if (!q.ejecutar({corrida_.id_proceso}))
        return fallar(q.fallo());
    return true;
}

bool Conversion::marcar_periodo()
{
    // One worker's conversion leaves the period open while another line of
    // a concept of the process and period waits to be converted.
    if (corrida_.id_trabajador > 0) {
        Consulta q(
            cx_, QStringLiteral("select count(*) from trab_pre_nomina a where a.id_concepto>0 and ") + periodo_.texto);
        if (!q.ejecutar(periodo_.valores) || !q.siguiente())
            return fallar(q.fallo());
        if (q.valor(0).toInt() > 0)
            return true;
    }
    // The calendar period of the run, when the process has one.
    if (auto marcados = marcar_periodo_calendario(cx_, corrida_.id_proceso, corrida_.desde, true); !marcados)
        return fallar(marcados.error());
    r_.periodo_procesado = true;
    return true;
}

Resultado<ResultadoConversion> Conversion::ejecutar()
{
    Transaccion t(cx_, ModoTransaccion::Escritura);
    if (!t.iniciada()) {
        fallar(t.fallo());
        return *fallo_;
    }
    if (pasos()) {
        if (const auto confirmada = t.confirmar(); !confirmada)
            fallar(confirmada.error());
    }
    if (fallo_) {
        t.deshacer();
        return *fallo_;
    }
    r_.mensaje = mensaje_conversion(r_);
    return r_;
}

}  // namespace

QString mensaje_conversion(const ResultadoConversion& r)
{
    const auto cuantos = [](int n, const char* uno, const char* varios) {
        return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uno : varios);
    };
    return QStringLiteral("Se convirtió la pre-nómina de ") + r.proceso + QStringLiteral(" del ") +
           fecha_visible(r.desde) + QStringLiteral(" al ") + fecha_visible(r.hasta) + QStringLiteral(": ") +
           cuantos(r.trabajadores, "trabajador", "trabajadores") + QStringLiteral(", ") +
           cuantos(r.lineas, "línea", "líneas") + QStringLiteral(", neto ") + formatear_monto(r.neto) +
           (r.cuotas.isEmpty() ? QString() : QLatin1Char('\n') + r.cuotas);
}

Resultado<ResultadoConversion> convertir_en_nomina(Conexion& cx, const SeleccionPrenomina& corrida,
                                                   bool conservar_manuales, int lineas_aceptadas)
{
    return Conversion(corrida, conservar_manuales, lineas_aceptadas, cx).ejecutar();
}

Resultado<void> verificar_conversion(Conexion& cx, const SeleccionPrenomina& corrida)
{
    return guardas_conversion(cx, corrida, false);
}

Resultado<int> tomar_corrida_conversion(Conexion& cx, const SeleccionPrenomina& corrida)
{
    return Conversion(corrida, false, 0, cx).tomar();
}

Resultado<void> tomar_trabajador_conversion(Conexion& cx, int id_trabajador)
{
    return bloquear_trabajadores(cx, {id_trabajador});
}

Resultado<void> tomar_trabajadores_conversion(Conexion& cx, const std::vector<int>& trabajadores)
{
    return bloquear_trabajadores(cx, trabajadores);
}

Resultado<NominaExistente> nomina_existente(Conexion& cx, const SeleccionPrenomina& corrida)
{
    NominaExistente r;
    if (corrida.proceso_entero)
        return r;
    CondicionSql c = condicion_corrida(corrida, QStringLiteral("a"), true);
    // A saved liquidation's loan repayments (id_liq) are no run's.
    c.texto += QStringLiteral(" and a.id_liq is null");
    // By worker type: its workers, its lines (counters and contributions
    // too) and its days.
    Consulta q(cx, QStringLiteral("select a.id_nomina,p.descripcion,e.descripcion,count(*),"
                                  "min(date(a.fecha_inicio)),max(date(a.fecha_fin)),"
                                  "count(distinct a.id_trabajador) "
                                  "from trab_nomina a "
                                  "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso "
                                  "left join trab_tipo_empleado e on e.id_tipo_e=a.id_nomina where ") +
                       c.texto +
                       QStringLiteral(" group by a.id_nomina,p.descripcion,e.descripcion order by a.id_nomina"));
    if (!q.ejecutar(c.valores))
        return q.fallo();
    // Its net: what the receipts and the bank files pay, the money lines
    // alone, each read at the amounts' scale (five places) and added
    // exactly.
    const auto netos =
        sumar_por_trabajador(cx,
                             QStringLiteral("select a.id_nomina,a.monto") +
                                 lineas_del_neto(QStringLiteral("trab_nomina")) + QStringLiteral(" and ") + c.texto,
                             c.valores, decimales_monto);
    if (!netos)
        return netos.error();
    struct Grupo {
        qint64 tipo;
        QString texto;
        int lineas;
    };
    std::vector<Grupo> grupos;
    while (q.siguiente()) {
        const qint64 tipo = q.entero(0);
        const QString nombre_tipo = tipo < 0       ? QStringLiteral("Personalizada")
                                    : q.es_nulo(2) ? QString::number(tipo)
                                                   : q.texto(2).trimmed();
        const int lineas = static_cast<int>(q.entero(3));
        const int trabajadores = static_cast<int>(q.entero(6));
        const auto neto = netos->find(static_cast<int>(tipo));
        grupos.push_back(
            {tipo,
             q.texto(1).trimmed() + QLatin1Char(' ') + nombre_tipo + QStringLiteral(" Desde ") +
                 fecha_visible(q.fecha(4)) + QStringLiteral(" Hasta ") + fecha_visible(q.fecha(5)) +
                 QStringLiteral(": %1 %2, neto %3 (%4 %5)")
                     .arg(trabajadores)
                     .arg(trabajadores == 1 ? QStringLiteral("trabajador") : QStringLiteral("trabajadores"))
                     .arg(formatear_monto(neto == netos->end() ? Decimal() : neto->second))
                     .arg(lineas)
                     .arg(lineas == 1 ? QStringLiteral("línea") : QStringLiteral("líneas")),
             lineas});
        r.lineas += lineas;
    }
    if (grupos.empty())
        return r;
    Consulta pagos(cx, QStringLiteral("select distinct a.id_nomina,a.id_mov from trab_nomina a where a.id_mov>0 and ") +
                           c.texto + QStringLiteral(" order by a.id_nomina,a.id_mov"));
    if (!pagos.ejecutar(c.valores))
        return pagos.fallo();
    std::map<qint64, QStringList> movimientos;
    while (pagos.siguiente())
        movimientos[pagos.entero(0)] << QString::number(pagos.entero(1));
    for (const Grupo& g : grupos) {
        r.texto += g.texto;
        if (const auto m = movimientos.find(g.tipo); m != movimientos.end())
            r.texto += (m->second.size() == 1 ? QStringLiteral(", pagados por el movimiento ")
                                              : QStringLiteral(", pagados por los movimientos ")) +
                       m->second.join(QStringLiteral(", "));
        r.texto += QLatin1Char('\n');
    }
    return r;
}

QString prefijo_nomina_existente()
{
    return QStringLiteral("Ya existe una nómina en el período seleccionado:\n");
}

QString pregunta_nomina_existente(const NominaExistente& existente)
{
    return prefijo_nomina_existente() + existente.texto + QStringLiteral("¿Desea convertirla de nuevo?");
}

QString mensaje_nomina_existente(const NominaExistente& existente)
{
    return prefijo_nomina_existente() + existente.texto + QStringLiteral("La pre-nómina no se convirtió.");
}

QString mensaje_sin_lineas()
{
    return QStringLiteral("No hay líneas de pre-nómina para convertir en el período seleccionado");
}

QString mensaje_egresados()
{
    return QStringLiteral("No se puede convertir la pre-nómina: tiene líneas de trabajadores que ya egresaron:");
}

QString mensaje_negativos()
{
    return QStringLiteral(
        "No se puede convertir la pre-nómina: hay trabajadores con total en negativo (sus "
        "deducciones pasan lo que se les paga):");
}

QString rechazo_negativos(const std::vector<TrabajadorNegativo>& negativos)
{
    QString texto = mensaje_negativos();
    bool cuotas = false;
    bool otras = false;
    for (const TrabajadorNegativo& t : negativos) {
        QStringList lineas;
        for (const DeduccionNegativa& d : t.deducciones) {
            lineas << d.concepto + QLatin1Char(' ') + formatear_monto(d.monto) +
                          (d.prestamo ? QStringLiteral(" (cuota de préstamo)") : QString());
            (d.prestamo ? cuotas : otras) = true;
        }
        texto += QLatin1Char('\n') + t.nombre + QStringLiteral(" (") + QString::number(t.id) +
                 QStringLiteral("): total ") + formatear_monto(t.neto);
        if (!lineas.isEmpty())
            texto += QStringLiteral("; ") + lineas.join(QStringLiteral(", "));
    }
    const QString en_prenomina = QStringLiteral(
        "en la pre-nómina: doble clic sobre el trabajador, «Modificar "
        "Conceptos»");
    if (!cuotas)
        return texto + QStringLiteral("\nRebaje esas deducciones ") + en_prenomina + QLatin1Char('.');
    return texto +
           QStringLiteral(
               "\nRebaje esas deducciones: una cuota de préstamo en «Préstamos» de la ficha del "
               "trabajador, y calcule de nuevo su pre-nómina") +
           (otras ? QStringLiteral("; las demás, ") + en_prenomina : QString()) + QLatin1Char('.');
}

QString mensaje_conversion_ocupada()
{
    return QStringLiteral("Otro usuario está convirtiendo esta pre-nómina en nómina: espere a que termine");
}
