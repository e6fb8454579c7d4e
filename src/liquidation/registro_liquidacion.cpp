#include "liquidation/registro_liquidacion.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/pago_liquidacion.h"
#include "loans/prestamos_liquidados.h"
#include "payroll/conversion_nomina.h"
#include "payroll/tras_egreso.h"

namespace {

using namespace hoja_liq;

const QString modulo = QStringLiteral("Movimientos");

// The sheet's places.
constexpr int fila_dias = 11;
constexpr int fila_motivo = 15;
// The lines start below the header block: the overdue-vacation blocks put
// their first lines on rows 18 and 19.
constexpr int primera_fila_lineas = fila_motivo + 1;
constexpr int col_motivo = 6;

// Column lengths.
constexpr int largo_cuenta = 50;
constexpr int largo_descripcion = 200;
constexpr int largo_motivo = 100;
constexpr int largo_bloque = 100;
constexpr int largo_tipo_salario = 50;

// A text cut to its column's width, counted in characters as the server
// counts them, never null (the columns take no NULL, and an empty cell
// reads as a null text).
QString texto_columna(const QString& t, int largo)
{
    return t.isNull() ? QStringLiteral("") : cortar_texto(t, largo);
}

// A number of the sheet: a number cell as it holds it (at `decimales`), a
// text cell as a box's text reads ("5,67"); 0 when it holds none.
Decimal numero_hoja(const Hoja& h, int col, int fila, int decimales)
{
    if (h.ver(col, fila).tipo == TipoCelda::Numero)
        return h.decimal(col, fila, decimales).value_or(Decimal());
    const auto n = numero_escrito(h.texto(col, fila));
    return n ? redondear(*n, decimales, Redondeo::MitadLejosDeCero) : Decimal();
}

// The mark of a row: a whole number of at least -1, else none.
std::optional<int> marca_fila(const Hoja& h, int fila)
{
    const QVariant v = h.valor(col_marca, fila);
    bool numero = false;
    const double d = v.toDouble(&numero);
    if (!numero || v.toString().trimmed().isEmpty() || d < -1 || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// The worker the save's warnings are about: the code as typed, when it is
// a whole number and the egress a date; else none, and nothing is said.
std::optional<int> trabajador_avisado(const QString& codigo, const QDate& egreso)
{
    bool numero = false;
    const int id_trabajador = codigo.trimmed().toInt(&numero);
    if (!numero || !egreso.isValid())
        return std::nullopt;
    return id_trabajador;
}

}  // namespace

Resultado<int> guardar_liquidacion(Conexion& c, int id_liquidacion, int id_trabajador, const QDate& egreso,
                                   const ValoresLiquidacion& v)
{
    if (auto r = verificar_montos(c, QStringLiteral("enc_liquidacion"),
                                  {{QStringLiteral("liq_dia"), QStringLiteral("Días Acreditados"), v.dias},
                                   {QStringLiteral("liq_sdo"), QStringLiteral("Sueldo Mensual"), v.sueldo},
                                   {QStringLiteral("liq_sdi"), QStringLiteral("Salario Diario"), v.diario},
                                   {QStringLiteral("liq_sin"), QStringLiteral("Salario Integral"), v.integral}});
        !r)
        return r.error();
    const QString motivo = texto_columna(v.motivo, largo_motivo);
    if (auto r = verificar_texto(c, QStringLiteral("enc_liquidacion"), QStringLiteral("liq_mov"),
                                 QStringLiteral("Motivo"), motivo);
        !r)
        return r.error();
    if (id_liquidacion != 0) {
        Consulta q(c, QStringLiteral("update enc_liquidacion set liq_egr=?, liq_dia=?, liq_sdo=?, liq_sdi=?, "
                                     "liq_sin=?, liq_mov=? where liq_id=?"));
        if (!q.ejecutar({egreso, v.dias, v.sueldo, v.diario, v.integral, motivo, id_liquidacion}))
            return q.fallo();
        return id_liquidacion;
    }
    const auto id = insertar_con_id_nuevo(
        c, QStringLiteral("liq_id"), QStringLiteral("enc_liquidacion"),
        QStringLiteral("insert into enc_liquidacion(liq_id,liq_trab,liq_egr,liq_dia,liq_sdo,liq_sdi,liq_sin,liq_mov) "
                       "values(?,?,?,?,?,?,?,?)"),
        {id_trabajador, egreso, v.dias, v.sueldo, v.diario, v.integral, motivo});
    if (!id)
        return id.error();
    return static_cast<int>(*id);
}

Resultado<void> verificar_renglon_liquidacion(Conexion& c, const LineaLiquidacion& l,
                                              const std::optional<PuestoRenglon>& puesto)
{
    const QString de = QStringLiteral(" de ") + l.descripcion.trimmed();
    // The days by their whole part alone: the desktop file still declares
    // the three decimals the column had before it kept five (a
    // profit-sharing rate per day), and holds them all.
    const Decimal dias_enteros = l.dias.valido() ? Decimal::de_entero(l.dias.parte_entera()).value_or(l.dias) : l.dias;
    std::vector<MontoColumna> montos{
        {QStringLiteral("ren_dia"), QStringLiteral("Cantidad") + de, dias_enteros},
        {QStringLiteral("ren_mon"), QStringLiteral("Monto") + de, l.monto, decimales_dinero}};
    if (puesto)
        montos.push_back({QStringLiteral("ren_sdo"), QStringLiteral("Salario") + de, puesto->salario});
    return verificar_montos(c, QStringLiteral("ren_liquidacion"), montos);
}

Resultado<void> guardar_renglon_liquidacion(Conexion& c, int id_liquidacion, int ren_id, const LineaLiquidacion& l,
                                            int marca, const std::optional<PuestoRenglon>& puesto)
{
    if (auto r = verificar_renglon_liquidacion(c, l, puesto); !r)
        return r;
    const QString cuenta = texto_columna(l.cuenta, largo_cuenta);
    const QString descripcion = texto_columna(l.descripcion, largo_descripcion);
    const QString titulo = puesto ? texto_columna(puesto->bloque, largo_bloque) : QString();
    const QString nombre_salario = puesto ? texto_columna(puesto->tipo_salario, largo_tipo_salario) : QString();
    if (auto r = verificar_textos(c, QStringLiteral("ren_liquidacion"),
                                  {{QStringLiteral("ren_cc"), QStringLiteral("Cuenta"), cuenta},
                                   {QStringLiteral("ren_des"), QStringLiteral("Descripción"), descripcion},
                                   {QStringLiteral("ren_blq"), QStringLiteral("Bloque"), titulo},
                                   {QStringLiteral("ren_tsd"), QStringLiteral("Tipo de Salario"), nombre_salario}});
        !r)
        return r;
    const QVariant salario = puesto ? QVariant::fromValue(puesto->salario) : QVariant();
    const QVariant deduccion = puesto ? QVariant(puesto->deduccion ? -1 : 0) : QVariant();
    const QVariant bloque = puesto && !puesto->bloque.isEmpty() ? QVariant(titulo) : QVariant();
    const QVariant tipo_salario = puesto && !puesto->tipo_salario.isEmpty() ? QVariant(nombre_salario) : QVariant();
    if (ren_id != 0 && ren_id != -1) {
        Consulta q(c, QStringLiteral("update ren_liquidacion set ren_cc=?, ren_des=?, ren_dia=?, ren_mon=?, ren_sdo=?, "
                                     "ren_ded=?, ren_blq=?, ren_tsd=? where ren_id=?"));
        if (!q.ejecutar({cuenta, descripcion, l.dias, l.monto, salario, deduccion, bloque, tipo_salario, ren_id}))
            return q.fallo();
        return {};
    }
    // The run a settlement line settles: its process and two days.
    const NominaSaldada* nomina = puesto && puesto->nomina ? &*puesto->nomina : nullptr;
    Consulta q(c, QStringLiteral("insert into ren_liquidacion(ren_liq,ren_cc,ren_des,ren_dia,ren_mon,ren_man,ren_sdo,"
                                 "ren_ded,ren_blq,ren_tsd,ren_npr,ren_nde,ren_nha) values(?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    if (!q.ejecutar({id_liquidacion, cuenta, descripcion, l.dias, l.monto, marca, salario, deduccion, bloque,
                     tipo_salario, nomina ? QVariant(nomina->id_proceso) : QVariant(),
                     nomina ? QVariant(nomina->desde) : QVariant(), nomina ? QVariant(nomina->hasta) : QVariant()}))
        return q.fallo();
    return {};
}

Resultado<void> eliminar_renglon_liquidacion(Conexion& c, int ren_id)
{
    return ejecutar_sql(c, QStringLiteral("delete from ren_liquidacion where ren_id=?"), {ren_id});
}

Resultado<std::vector<RenglonLiquidacion>> otras_lineas_guardadas(Conexion& c, int id_liquidacion)
{
    Consulta q(c, QStringLiteral("select ren_id,ren_cc,ren_des,ren_dia,ren_mon from ren_liquidacion "
                                 "where ren_man=-1 and ren_liq=? order by ren_id"));
    if (!q.ejecutar({id_liquidacion}))
        return q.fallo();
    std::vector<RenglonLiquidacion> r;
    while (q.siguiente()) {
        const auto dias = q.decimal(3, decimales_dias_liquidacion);
        const auto monto = q.decimal(4, 2);
        if (!dias || !monto)
            return q.fallo();
        r.push_back({static_cast<int>(q.entero(0)), {q.texto(1), q.texto(2), *dias, *monto}});
    }
    return r;
}

namespace {

// A line of the drawn sheet as saving stores it.
struct RenglonDeHoja {
    LineaLiquidacion linea;
    int marca;
    PuestoRenglon puesto;
};

// Every line of the drawn sheet saving stores, from row 16 down.
std::vector<RenglonDeHoja> lineas_de_hoja(const Hoja& hoja)
{
    std::vector<RenglonDeHoja> lineas;
    bool deducciones = false;
    QString bloque;  // the heading of the block other than the assignments and deductions
    for (int f = primera_fila_lineas; f <= hoja.filas(); ++f) {
        const QString titulo = hoja.texto(col_titulo, f);
        if (titulo == titulo_deducciones() || titulo == titulo_asignaciones()) {
            deducciones = titulo == titulo_deducciones();
            bloque.clear();
        } else if (titulo == titulo_comparativo() || titulo.startsWith(inicio_titulo_vencidas())) {
            bloque = titulo;
        }
        auto marca = marca_fila(hoja, f);
        // The comparison's lines are informative, and stored with it.
        if (!marca && bloque == titulo_comparativo() && !hoja.texto(col_descripcion, f).isEmpty() &&
            hoja.valor(col_marca, f).toInt() == marca_informativa)
            marca = marca_informativa;
        if (!marca)
            continue;
        lineas.push_back(
            {{hoja.texto(col_cuenta, f), hoja.texto(col_descripcion, f),
              numero_hoja(hoja, col_dias, f, decimales_dias_liquidacion), numero_hoja(hoja, col_total, f, 2)},
             *marca,
             {numero_hoja(hoja, col_salario, f, decimales_dias_liquidacion), deducciones, bloque,
              hoja.texto(col_tipo_salario, f),
              hoja.columnas() < col_nomina
                  ? std::nullopt
                  : leer_clave_nomina_saldada(hoja.texto(col_nomina, f), hoja.texto(col_descripcion, f))}});
    }
    return lineas;
}

// The loans a sheet's lines deduct: its computed loans line of the
// deductions (an other line the clerk named so is his own deduction).
Decimal prestamos_de_lineas(const std::vector<RenglonDeHoja>& lineas)
{
    Decimal r;
    for (const RenglonDeHoja& l : lineas)
        if (l.marca == marca_calculada && l.puesto.deduccion && l.puesto.bloque.isEmpty() &&
            l.linea.descripcion.trimmed() == descripcion_prestamos())
            r -= centimos(l.linea.monto);
    return r;
}

// What of them the liquidation takes: all, unless its net is below 0 (the
// lines it stores, the comparison's aside, add up to it), when what he
// still owes stays owed on his loans.
Decimal prestamos_cubiertos(const std::vector<RenglonDeHoja>& lineas, const Decimal& prestamos)
{
    Decimal neto;
    for (const RenglonDeHoja& l : lineas)
        if (l.marca != marca_informativa)
            neto += centimos(l.linea.monto);
    return std::max(Decimal(), prestamos + std::min(neto, Decimal()));
}

// The worker a saved liquidation is of (0: none saved with that number),
// read as its deletion or a new save is about to change it: on the server
// a locking read, so that what the caller reads after taking his lock is
// as it stands then.
Resultado<int> trabajador_de_liquidacion(Conexion& c, int id_liquidacion)
{
    Consulta q(c, QStringLiteral("select liq_trab from enc_liquidacion where liq_id=?") +
                      (c.es_servidor() ? QStringLiteral(" for update") : QString()));
    if (!q.ejecutar({id_liquidacion}))
        return q.fallo();
    return q.siguiente() ? static_cast<int>(q.entero(0)) : 0;
}

}  // namespace

Decimal prestamos_de_hoja(const Hoja& hoja)
{
    return prestamos_de_lineas(lineas_de_hoja(hoja));
}

Resultado<int> guardar_hoja_liquidacion(Conexion& c, const Contexto& contexto, const GuardadoLiquidacion& g,
                                        const Hoja& hoja, QString* prestamos_hecho)
{
    bool numero = false;
    const int id_trabajador = g.codigo.trimmed().toInt(&numero);
    if (!numero)
        return Fallo::regla(QStringLiteral("El código del trabajador debe ser un número"));
    if (hoja.filas() < fila_motivo || hoja.texto(col_descripcion, fila_motivo) != QStringLiteral("Motivo"))
        return Fallo::regla(QStringLiteral("No hay una liquidación en la hoja: pulse Ver antes de guardarla"));
    ValoresLiquidacion v;
    Decimal* cabecera[] = {&v.dias, &v.sueldo, &v.diario, &v.integral};
    for (int i = 0; i < 4; ++i)
        *cabecera[i] = numero_hoja(hoja, col_total, fila_dias + i, 2);
    v.motivo = hoja.texto(col_motivo, fila_motivo);
    const std::vector<RenglonDeHoja> lineas = lineas_de_hoja(hoja);

    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // A saved one keeps its worker: its loans are his.
    int deudor = id_trabajador;
    if (g.id_liquidacion != 0) {
        const auto suyo = trabajador_de_liquidacion(c, g.id_liquidacion);
        if (!suyo)
            return suyo.error();
        if (*suyo != 0)
            deudor = *suyo;
    }
    // Under the conversion's lock on him, as his payment: each run the
    // sheet settles stands as it settled it, and no other pays him days
    // after the egress (a run deleted, calculated again or converted since
    // the sheet was built refuses, named), none converted until this
    // commits; his loans as they stand, no repayment meanwhile.
    if (auto r = tomar_trabajadores_conversion(c, {id_trabajador, deudor}); !r)
        return r.error();
    const auto corridas = nomina_tras_egreso(c, id_trabajador, g.egreso, true);
    if (!corridas)
        return corridas.error();
    std::vector<NominaSaldada> saldadas;
    for (const RenglonDeHoja& l : lineas)
        if (l.puesto.nomina)
            saldadas.push_back(*l.puesto.nomina);
    if (const QString cambio = texto_nomina_sin_saldar(*corridas, saldadas, g.egreso); !cambio.isEmpty())
        return Fallo::cambio(cambio + QStringLiteral(" No se guardó nada."));
    // What it deducted of his loans before (saved again) goes back to them
    // first; then its loans against his balance as it stands now, recorded
    // in them.
    QStringList hecho;
    if (g.id_liquidacion != 0) {
        const auto devuelto = devolver_prestamos_liquidacion(c, g.id_liquidacion);
        if (!devuelto)
            return devuelto.error();
        if (!devuelto->isEmpty())
            hecho << *devuelto;
    }
    const Decimal prestamos = prestamos_de_lineas(lineas);
    if (auto r = exigir_prestamos_en_saldo(c, deudor, prestamos); !r)
        return r.error().con_mensaje(r.error().mensaje() + QStringLiteral(" No se guardó nada."));
    const auto id = guardar_liquidacion(c, g.id_liquidacion, id_trabajador, g.egreso, v);
    if (!id)
        return id.error();
    if (const auto r = ejecutar_sql(c, QStringLiteral("delete from ren_liquidacion where ren_liq=?"), {*id}); !r)
        return r.error();
    for (const RenglonDeHoja& l : lineas)
        if (const auto r = guardar_renglon_liquidacion(c, *id, 0, l.linea, l.marca, l.puesto); !r)
            return r.error();
    const Decimal cubiertos = prestamos_cubiertos(lineas, prestamos);
    const auto registrado = registrar_prestamos_liquidacion(c, *id, deudor, g.egreso, cubiertos);
    if (!registrado)
        return registrado.error().con_mensaje(registrado.error().mensaje() + QStringLiteral(" No se guardó nada."));
    registrar_auditoria(c, contexto,
                        QStringLiteral("Actualizó liquidación nro ") + QString::number(*id) +
                            QStringLiteral(" del trabajador ") + g.nombre,
                        modulo);
    if (const auto r = t.confirmar(); !r)
        return r.error();
    if (prestamos_hecho) {
        if (cubiertos > Decimal())
            hecho.prepend(texto_prestamos_guardados(cubiertos));
        if (!registrado->isEmpty())
            hecho << *registrado;
        *prestamos_hecho = hecho.join(QLatin1Char('\n'));
    }
    return *id;
}

QString texto_prestamos_guardados(const Decimal& prestamos)
{
    return QStringLiteral("Los ") + formatear_monto(prestamos) +
           QStringLiteral(
               " de préstamos que descuenta quedan abonados a sus préstamos desde que se guarda: ninguna nómina, "
               "abono ni otra liquidación los descuenta de nuevo. Eliminar la liquidación se los devuelve, con sus "
               "cuotas.");
}

Resultado<void> verificar_guardado_liquidacion(Conexion& c, const QString& codigo, const QDate& egreso,
                                               const std::vector<NominaSaldada>& saldadas)
{
    bool numero = false;
    const int id_trabajador = codigo.trimmed().toInt(&numero);
    if (!numero)
        return {};
    const auto corridas = nomina_tras_egreso(c, id_trabajador, egreso);
    if (!corridas)
        return corridas.error();
    if (const QString cambio = texto_nomina_sin_saldar(*corridas, saldadas, egreso); !cambio.isEmpty())
        return Fallo::regla(cambio + QStringLiteral(" No se guardó nada."));
    return {};
}

Resultado<QString> aviso_prenomina_pendiente(Conexion& c, const QString& codigo, const QDate& egreso)
{
    const auto id_trabajador = trabajador_avisado(codigo, egreso);
    if (!id_trabajador)
        return QString();
    const auto pendientes = prenomina_tras_egreso(c, *id_trabajador, egreso);
    if (!pendientes)
        return pendientes.error();
    if (pendientes->isEmpty())
        return QString();
    // Calculated again, it stops at his egress only when his record holds it.
    const auto sin_registrar =
        egreso_sin_registrar(c, *id_trabajador, egreso, QStringLiteral("la pre-nómina se calcule hasta él"));
    if (!sin_registrar)
        return sin_registrar.error();
    return QStringLiteral("Tiene pre-nómina sin convertir después de su egreso del ") + fecha_visible(egreso) +
           QStringLiteral(": ") + pendientes->join(QStringLiteral("; ")) +
           QStringLiteral(
               ". Calcúlela de nuevo en Pre-Nómina antes de convertirla: no se le pagan días después "
               "de su egreso.") +
           (sin_registrar->isEmpty() ? QString() : QLatin1Char(' ') + *sin_registrar);
}

Resultado<std::vector<LiquidacionListada>> listar_liquidaciones(Conexion& c)
{
    Consulta q(c, QStringLiteral("select a.liq_id,a.liq_egr,b.nombre,b.apellido from enc_liquidacion as a "
                                 "inner join trabajador as b on a.liq_trab=b.id_trabajador "
                                 "order by a.liq_egr desc, a.liq_id desc"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<LiquidacionListada> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), q.fecha(1), q.texto(2) + QLatin1Char(' ') + q.texto(3)});
    return r;
}

Resultado<int> liquidacion_guardada_de(Conexion& c, int id_trabajador, const QDate& egreso)
{
    // A stored date may carry a time: the day's range.
    Consulta q(c, QStringLiteral("select max(liq_id) from enc_liquidacion where liq_trab=? and liq_egr>=? and "
                                 "liq_egr<?"));
    if (!q.ejecutar({id_trabajador, egreso, egreso.addDays(1)}))
        return q.fallo();
    return q.siguiente() && !q.es_nulo(0) ? static_cast<int>(q.entero(0)) : 0;
}

Resultado<std::optional<EgresoEnFicha>> egreso_en_ficha(Conexion& c, int id_trabajador)
{
    using Registrado = std::optional<EgresoEnFicha>;
    Consulta t(c, QStringLiteral("select fecha_ing,fecha_egr from trabajador where id_trabajador=?"));
    if (!t.ejecutar({id_trabajador}))
        return t.fallo();
    if (!t.siguiente())
        return Registrado();
    const QDate ingreso = t.es_nulo(0) ? QDate(1900, 1, 1) : t.fecha(0);
    const QDate egreso = t.es_nulo(1) ? QDate() : t.fecha(1);
    if (egreso.isValid() && egreso >= ingreso) {
        // A stored date may carry a time: the day's range.
        Consulta q(c, QStringLiteral("select liq_mov from enc_liquidacion where liq_trab=? and liq_egr>=? and "
                                     "liq_egr<? order by liq_id desc"));
        if (!q.ejecutar({id_trabajador, egreso, egreso.addDays(1)}))
            return q.fallo();
        return Registrado(EgresoEnFicha{egreso, q.siguiente() ? q.texto(0) : QString()});
    }
    Consulta q(c, QStringLiteral("select liq_egr,liq_mov from enc_liquidacion where liq_trab=? and liq_egr>=? "
                                 "order by liq_egr desc,liq_id desc"));
    if (!q.ejecutar({id_trabajador, ingreso}))
        return q.fallo();
    if (!q.siguiente())
        return Registrado();
    return Registrado(EgresoEnFicha{q.fecha(0), q.texto(1)});
}

Resultado<QString> texto_eliminar_liquidacion(Conexion& c, int id_liquidacion)
{
    const auto prestamos = prestamos_de_liquidacion(c, id_liquidacion);
    if (!prestamos)
        return prestamos.error();
    if (*prestamos <= Decimal())
        return QString();
    return QStringLiteral("Descuenta ") + formatear_monto(*prestamos) +
           QStringLiteral(" de sus préstamos: al eliminarla vuelven a deberse, con las cuotas que les quitó.");
}

Resultado<void> eliminar_liquidacion(Conexion& c, const Contexto& contexto, int id_liquidacion,
                                     const QString& trabajador, QString* prestamos_hecho)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto suyo = trabajador_de_liquidacion(c, id_liquidacion);
    if (!suyo)
        return suyo.error();
    QString devuelto;
    if (*suyo != 0) {
        // Under the conversion's lock on him: his loans as they stand.
        if (auto r = tomar_trabajador_conversion(c, *suyo); !r)
            return r;
        const auto prestamos = prestamos_de_liquidacion(c, id_liquidacion);
        if (!prestamos)
            return prestamos.error();
        if (*prestamos > Decimal()) {
            // Its loans went to the payment that stands: giving them back
            // would have him owe them after paying them.
            Consulta q(c, QStringLiteral("select liq_egr from enc_liquidacion where liq_id=?"));
            if (!q.ejecutar({id_liquidacion}))
                return q.fallo();
            if (q.siguiente())
                if (auto r = rechazo_liquidacion_pagada(c, *suyo, q.fecha(0)); !r)
                    return r.error().con_mensaje(
                        r.error().mensaje() + QStringLiteral(" Su pago descontó ") + formatear_monto(*prestamos) +
                        QStringLiteral(" de préstamos: anule ese pago antes de eliminar la liquidación, o se le "
                                       "volverían a deber. No se eliminó nada."));
        }
        const auto hecho = devolver_prestamos_liquidacion(c, id_liquidacion);
        if (!hecho)
            return hecho.error();
        devuelto = *hecho;
        if (*prestamos > Decimal())
            devuelto = QStringLiteral("Vuelven a deberse ") + formatear_monto(*prestamos) +
                       QStringLiteral(" de sus préstamos, con sus cuotas.") +
                       (devuelto.isEmpty() ? QString() : QLatin1Char('\n') + devuelto);
    }
    if (const auto r = ejecutar_sql(c, QStringLiteral("delete from enc_liquidacion where liq_id=?"), {id_liquidacion});
        !r)
        return r;
    registrar_auditoria(c, contexto,
                        QStringLiteral("Eliminó liquidación nro ") + QString::number(id_liquidacion) +
                            QStringLiteral(" del trabajador ") + trabajador,
                        modulo);
    if (auto r = t.confirmar(); !r)
        return r;
    if (prestamos_hecho)
        *prestamos_hecho = devuelto;
    return {};
}
