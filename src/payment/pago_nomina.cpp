#include "payment/pago_nomina.h"

#include <QSet>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "treasury/cargos.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/movimientos.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/verificaciones.h"

Resultado<void> rechazo_pago_nomina(Conexion& c, const PagoNomina& pago)
{
    if (!permiso_accion(permiso_modificar, menu_pago_nomina))
        return Fallo::regla(aviso_sin_permiso());
    if (pago.forma_pago.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar una forma de pago, para poder continuar"));
    if (pago.cuenta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar un Banco o Caja, para poder continuar"));
    if (pago.filas.empty())
        return Fallo::regla(QStringLiteral("Debe visualizar un proceso."));
    if (std::none_of(pago.filas.begin(), pago.filas.end(), [](const FilaPago& f) { return f.marcada; }))
        return Fallo::regla(QStringLiteral("Debe seleccionar al menos un trabajador"));
    if (!pago.fecha.isValid())
        return Fallo::regla(QStringLiteral("Seleccione una fecha de pago"));
    const auto cierre = validar_cierre(c, pago.fecha);
    if (!cierre)
        return cierre.error();
    if (!cierre->isEmpty())
        return Fallo::regla(*cierre);
    if (pago.codigo_beneficiario.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar un beneficiario"));
    return rechazo_mes_cerrado(c, pago.fecha);
}

QString concepto_pago_nomina(const PagoNomina& pago)
{
    return QStringLiteral("PAGO NÓMINA/") + pago.texto_proceso.toUpper() + QLatin1Char('/') + pago.texto_nomina +
           QStringLiteral(" DIA ") + fecha_visible(pago.fecha);
}

namespace {

// The payee kind "Otros": a beneficiary of beneficiarios.
constexpr int beneficiario_otros = 3;

QVariant numero_o_nulo(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

ColumnasMovimiento linea_movimiento(const PagoNomina& pago, const FilaPago& f)
{
    return {{QStringLiteral("descripcion"), f.trabajador + QLatin1Char('/') + f.concepto},
            {QStringLiteral("monto"), f.monto},
            {QStringLiteral("fecha"), pago.fecha},
            {QStringLiteral("cc_mov"), texto_movimiento(f.cuenta)},
            {QStringLiteral("id_cc"), numero_o_nulo(f.id_cc)},
            {QStringLiteral("id_trab"), pago.resumen ? QVariant(f.id_row) : numero_o_nulo(f.codigo)}};
}

// The payroll lines the ticked rows pay, each once, in the rows' order.
std::vector<qint64> lineas_pagadas(const std::vector<FilaPago>& filas)
{
    std::vector<qint64> r;
    QSet<qint64> vistas;
    for (const FilaPago& f : filas) {
        if (!f.marcada)
            continue;
        std::vector<qint64> propias = f.lineas;
        if (f.id_row > 0)
            propias.push_back(f.id_row);
        for (qint64 l : propias)
            if (l > 0 && !vistas.contains(l)) {
                vistas.insert(l);
                r.push_back(l);
            }
    }
    return r;
}

}  // namespace

Resultado<qint64> procesar_pago(Conexion& c, const PagoNomina& pago, const OpcionesPagoNomina& opciones)
{
    const auto minimos = minimos_cuenta_bancaria(c, pago.cuenta);
    if (!minimos)
        return minimos.error();
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    QString comprobante;
    if (pago.forma_pago == QLatin1String("CH")) {
        const auto r = tomar_comprobante(c, QStringLiteral("compegr"));
        if (!r)
            return r.error();
        comprobante = *r;
    }
    const QString numero =
        pago.numero.trimmed().isEmpty() ? opciones.hoy.toString(QStringLiteral("ddMMyyyy")) : pago.numero;
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Egreso;
    mov.pagado = Pagado{beneficiario_otros, pago.codigo_beneficiario};
    mov.encabezado = {{QStringLiteral("banco"), pago.cuenta},
                      {QStringLiteral("fecha"), pago.fecha},
                      {QStringLiteral("tipo_mov"), pago.forma_pago},
                      {QStringLiteral("nro_mov"), numero},
                      {QStringLiteral("banco_ing"), texto_movimiento(QString())},
                      {QStringLiteral("concepto"), concepto_pago_nomina(pago)},
                      {QStringLiteral("beneficiario"), texto_movimiento(pago.beneficiario)},
                      {QStringLiteral("comp_egr"), texto_movimiento(comprobante)},
                      {QStringLiteral("recargo"), pago.recargo ? c.dialecto().valor_verdadero : 0}};
    for (const FilaPago& f : pago.filas)
        if (f.marcada)
            mov.lineas.push_back(linea_movimiento(pago, f));
    const auto id = escribir_movimiento(c, mov);
    if (!id)
        return id.error();

    // A paid line keeps the movement that paid it.
    Consulta marca(c, QStringLiteral("update trab_nomina set id_mov=?, fecha_pago=? where id_principal=? and "
                                     "fecha_pago is null"));
    for (const qint64 linea : lineas_pagadas(pago.filas))
        if (!marca.ejecutar({*id, pago.fecha, linea}))
            return marca.fallo();

    if (pago.forma_pago == QLatin1String("TR") && pago.recargo) {
        CargoBancario cargo;
        cargo.cuenta = pago.cuenta;
        cargo.fecha = pago.fecha;
        cargo.numero = pago.numero;
        cargo.pagado = Pagado{beneficiario_otros, pago.codigo_beneficiario};
        cargo.beneficiario = pago.beneficiario;
        cargo.usuario = opciones.usuario;
        cargos_alto_valor(c, cargo, *minimos, pago.total,
                          pago.forma_pago + QLatin1Char(' ') + pago.numero + QStringLiteral(" Beneficiario ") +
                              pago.beneficiario,
                          opciones.al_fallar_cargo);
    }
    if (auto confirmada = t.confirmar(); !confirmada)
        return confirmada.error();
    return *id;
}
