#include "treasury/edicion_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include <QSqlRecord>
#include <QStringList>
#include <tuple>
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "masters/nombre_trabajador.h"
#include "common/registro.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/verificaciones.h"

namespace {

const QString modulo_auditoria = QStringLiteral("Movimientos");

QString tabla_encabezado(LadoMovimiento lado)
{
    return lado == LadoMovimiento::Ingreso ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp");
}

QString texto_columna(const Consulta& q, const QString& columna)
{
    return q.es_nulo(columna) ? QString() : q.texto(columna);
}

// Whether the column exists in the row read (select *).
bool tiene_columna(Consulta& q, const QString& columna)
{
    return q.qt().record().indexOf(columna) >= 0;
}

// The recorded header into the model: false when there is none.
Resultado<bool> leer_encabezado(Conexion& c, ModeloMovimiento& m)
{
    Consulta q(c, QStringLiteral("select * from %1 where id_mov=?").arg(tabla_encabezado(m.lado)));
    if (!q.ejecutar({m.mov_actual}))
        return q.fallo();
    if (!q.siguiente())
        return false;
    m.concepto_movimiento = texto_columna(q, QStringLiteral("observacion"));
    m.beneficiario_codigo = texto_columna(q, QStringLiteral("id_benef2"));
    m.beneficiario_descripcion = texto_columna(q, QStringLiteral("beneficiario2"));
    if (!q.es_nulo(QStringLiteral("id_obr")) && q.valor(QStringLiteral("id_obr")).toLongLong() > 0)
        m.id_obra = q.valor(QStringLiteral("id_obr")).toLongLong();
    m.banco = texto_columna(q, QStringLiteral("banco"));
    const QString otro = m.es_ingreso() ? QStringLiteral("banco_egr") : QStringLiteral("banco_ing");
    if (tiene_columna(q, otro) && !texto_columna(q, otro).trimmed().isEmpty())
        m.banco_otro = texto_columna(q, otro);
    m.comprobante = m.es_ingreso() ? QString() : texto_columna(q, QStringLiteral("comp_egr")).trimmed();
    m.forma_pago = texto_columna(q, QStringLiteral("tipo_mov"));
    m.numero = texto_columna(q, QStringLiteral("nro_mov"));
    m.fecha = leer_fecha(q.valor(QStringLiteral("fecha")));
    if (q.es_nulo(QStringLiteral("tipo_benef"))) {
        m.tipo_beneficiario = 3;
        if (!q.es_nulo(QStringLiteral("id_benef")))
            m.codigo_beneficiario = q.texto(QStringLiteral("id_benef"));
        if (!q.es_nulo(QStringLiteral("beneficiario")))
            m.nombre_beneficiario = q.texto(QStringLiteral("beneficiario"));
    } else {
        m.tipo_beneficiario = q.valor(QStringLiteral("tipo_benef")).toInt();
        switch (m.tipo_beneficiario) {
            case 0:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("tipo")) + QLatin1Char(' ') +
                                        texto_columna(q, QStringLiteral("codcli"));
                break;
            case 1:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("codprov"));
                break;
            case 2:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("id_trabajador"));
                break;
            case 3:
                m.codigo_beneficiario = texto_columna(q, QStringLiteral("id_benef"));
                break;
            default:
                break;
        }
        m.nombre_beneficiario = texto_columna(q, QStringLiteral("beneficiario")).trimmed();
    }
    m.concepto = texto_columna(q, QStringLiteral("concepto"));
    m.nro_asi = texto_columna(q, QStringLiteral("nro_asi")).trimmed();
    m.diferido = q.valor(QStringLiteral("diferido")).toInt() != 0;
    m.recargo = q.valor(QStringLiteral("recargo")).toInt() != 0;
    return true;
}

// The recorded lines; an amount that cannot be read fails naming its line.
Resultado<std::vector<LineaMovimiento>> leer_lineas(Conexion& c, const ModeloMovimiento& m)
{
    const QString texto =
        m.es_ingreso() ? QStringLiteral(
                             "select r.*, '' as codprov_linea, (select descripcion from centro_costo where "
                             "cc_id=r.id_cc) as cc from ren_cxc r where r.id_mov=?")
                       : QStringLiteral(
                             "select r.*, r.codprov as codprov_linea, (select descripcion from centro_costo where "
                             "cc_id=r.id_cc) as cc from ren_cxp r where r.id_mov=?");
    Consulta q(c, texto);
    if (!q.ejecutar({m.mov_actual}))
        return q.fallo();
    std::vector<LineaMovimiento> lineas;
    while (q.siguiente()) {
        LineaMovimiento l;
        l.cuenta = texto_columna(q, QStringLiteral("cc_mov"));
        l.descripcion = texto_columna(q, QStringLiteral("descripcion"));
        const auto importe = q.decimal(QStringLiteral("monto"));
        if (!importe) {
            // The line as the list shows it: its account and description.
            QStringList linea;
            for (const QString& parte : {l.cuenta.trimmed(), l.descripcion.trimmed()})
                if (!parte.isEmpty())
                    linea << parte;
            return Fallo::base_datos(
                QStringLiteral("El monto de la línea %1%2 no se lee: %3")
                    .arg(QString::number(lineas.size() + 1),
                         linea.isEmpty() ? QString()
                                         : QStringLiteral(" (") + linea.join(QLatin1Char(' ')) + QLatin1Char(')'),
                         q.fallo().mensaje()));
        }
        l.importe = *importe;
        l.monto = formatear_numero(l.importe, QStringLiteral("#,##0.00"));
        l.id_registro = texto_columna(q, QStringLiteral("id_registro"));
        l.id_mov = texto_columna(q, QStringLiteral("id_mov"));
        l.tipo_doc = texto_columna(q, QStringLiteral("tipo_doc"));
        l.numero = texto_columna(q, QStringLiteral("numero"));
        l.codprov = texto_columna(q, QStringLiteral("codprov_linea"));
        l.id_trab = texto_columna(q, QStringLiteral("id_trab"));
        l.centro_costo = texto_columna(q, QStringLiteral("cc"));
        lineas.push_back(l);
    }
    return lineas;
}

// A correction's statement on the movement's header, matched only while it
// is not accounted, after the corrections' refusal.
Resultado<bool> actualizar(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                           const QString& asignaciones, const QVariantList& valores, const QString& auditoria)
{
    const OperacionEnCurso corrigiendo(
        c, OperacionEscritura{
               .accion = AccionSentencia::Guardar, .tabla = tabla_encabezado(m.lado), .clave = m.texto_id()});
    if (auto r = rechazo_correccion(c, contexto, m); !r)
        return r.error();
    Consulta q(c, QStringLiteral("update %1 set %2 where id_mov=? and (nro_asi is null or rtrim(ltrim(nro_asi))='')")
                      .arg(tabla_encabezado(m.lado), asignaciones));
    if (!q.ejecutar(valores))
        return q.fallo();
    const bool cambio = q.filas_afectadas() > 0;
    if (cambio)
        registrar_auditoria(c, contexto, auditoria, modulo_auditoria);
    return cambio;
}

// A correction written: what was read follows it, so that updating it
// after is no change of its own.
template <class F>
void corregir_leido(ModeloMovimiento& m, F cambiar)
{
    if (!m.leido)
        return;
    auto leido = std::make_shared<ModeloMovimiento>(*m.leido);
    cambiar(*leido);
    m.leido = std::move(leido);
}

}  // namespace

QString nombre_tipo_beneficiario(int tipo)
{
    static const char* const nombres[] = {"Clientes", "Proveedores", "Trabajador", "Otros"};
    return tipo >= 0 && tipo <= 3 ? QString::fromUtf8(nombres[tipo]) : QString();
}

int busqueda_tipo_beneficiario(int tipo)
{
    static const int busquedas[] = {2, 3, 10, 5};
    return tipo >= 0 && tipo <= 3 ? busquedas[tipo] : 0;
}

Resultado<QString> nombre_por_tipo_beneficiario(Conexion& c, int tipo, const QString& codigo)
{
    const Fallo no_es_numero = Fallo::regla(QStringLiteral("El código %1 no es un número").arg(citar(codigo)));
    bool numero = false;
    switch (tipo) {
        case 0:
            return nombre_cliente(c, codigo.left(1), codigo.mid(2));
        case 1:
            return nombre_proveedor(c, codigo);
        case 2: {
            const int id = codigo.trimmed().toInt(&numero);
            if (!numero)
                return no_es_numero;
            return nombre_trabajador(c, id);
        }
        case 3: {
            const qint64 id = codigo.trimmed().toLongLong(&numero);
            if (!numero)
                return no_es_numero;
            return nombre_beneficiario(c, id);
        }
        default:
            return Fallo::regla(QStringLiteral("Tipo de beneficiario no válido"));
    }
}

QString ModeloMovimiento::titulo() const
{
    return (es_ingreso() ? QStringLiteral("Ingreso a cuenta ") : QStringLiteral("Egreso de cuenta ")) + cuenta_inicial;
}

QString ModeloMovimiento::texto_id() const
{
    return QStringLiteral("Id Movimiento ") + QString::number(mov_actual);
}

Decimal ModeloMovimiento::total() const
{
    Decimal t;
    for (const LineaMovimiento& l : lineas)
        t = t + l.importe;
    return t;
}

QString ModeloMovimiento::texto_total() const
{
    return formatear_numero(total(), QStringLiteral("#,##0.00"));
}

void ModeloMovimiento::poner_linea(LineaMovimiento linea)
{
    linea.imagen = linea.importe.signo() > 0 ? 2 : 1;
    if (linea_editada > 0 && linea_editada <= static_cast<int>(lineas.size())) {
        LineaMovimiento& vieja = lineas[static_cast<size_t>(linea_editada - 1)];
        linea.id_registro = vieja.id_registro;
        linea.id_mov = vieja.id_mov;
        linea.tipo_doc = vieja.tipo_doc;
        linea.numero = vieja.numero;
        linea.codprov = vieja.codprov;
        linea.id_trab = vieja.id_trab;
        vieja = linea;
    } else {
        lineas.push_back(linea);
    }
    linea_editada = 0;
}

void mostrar_lineas_pago(Conexion& c, ModeloMovimiento& m, const std::vector<LineaPago>& lineas)
{
    for (const LineaPago& p : lineas) {
        if (p.monto == Decimal())
            continue;
        LineaMovimiento l;
        l.cuenta = p.cuenta;
        l.descripcion = p.descripcion;
        l.importe = p.monto;
        l.monto = formatear_monto(p.monto);
        l.id_registro = QStringLiteral("0");
        l.id_mov = QStringLiteral("0");
        bool numerico = false;
        const QString cc = p.centro_costo.toString().trimmed();
        cc.toLongLong(&numerico);
        if (numerico && !cc.isEmpty()) {
            // A description that cannot be read is left blank on purpose
            // (the line and its amount are right); the log keeps why.
            const auto descripcion = descripcion_centro_costo(c, cc);
            if (descripcion)
                l.centro_costo = *descripcion;
            else
                qCWarning(registro_datos) << "centro de costo" << cc << ":" << descripcion.error().mensaje();
        }
        const QString doc = p.documento.trimmed();
        if (!doc.isEmpty()) {
            m.documento_tipo = doc.left(2);
            m.documento_numero = doc.mid(2).trimmed();
        }
        m.lineas.push_back(l);
    }
}

void pagar_a_trabajador(SolicitudMovimiento& solicitud, int id_trabajador, const QString& nombre)
{
    solicitud.tipo_beneficiario = beneficiario_trabajador;
    solicitud.codigo_beneficiario = QString::number(id_trabajador);
    solicitud.nombre_beneficiario = nombre;
}

OperacionEscritura operacion_apertura(const ModeloMovimiento& m)
{
    if (!m.registrado)
        return operacion_registro(m);
    return {.accion = AccionSentencia::Leer, .tabla = tabla_encabezado(m.lado), .clave = m.texto_id()};
}

bool movimiento_sin_cambios(const ModeloMovimiento& m)
{
    if (!m.leido)
        return false;
    const ModeloMovimiento& a = *m.leido;
    if (!m.es_ingreso() && m.forma_pago == QLatin1String("CH") && m.comprobante.trimmed().isEmpty())
        return false;
    const auto cabecera = [](const ModeloMovimiento& x) {
        return std::tuple(x.forma_pago, x.numero, x.fecha, x.tipo_beneficiario, x.codigo_beneficiario,
                          x.nombre_beneficiario, x.concepto, x.comprobante, x.diferido, x.recargo, x.id_obra,
                          x.concepto_movimiento, x.beneficiario_codigo, x.beneficiario_descripcion);
    };
    const auto linea = [](const LineaMovimiento& l) {
        return std::tuple(l.cuenta, l.descripcion, l.importe, l.centro_costo, l.tipo_doc, l.numero, l.codprov,
                          l.id_trab);
    };
    if (cabecera(m) != cabecera(a) || m.lineas.size() != a.lineas.size())
        return false;
    for (std::size_t i = 0; i < m.lineas.size(); ++i)
        if (linea(m.lineas[i]) != linea(a.lineas[i]))
            return false;
    return true;
}

void fijar_leido(ModeloMovimiento& m)
{
    auto leido = std::make_shared<ModeloMovimiento>(m);
    leido->leido.reset();
    m.leido = std::move(leido);
}

OperacionEscritura operacion_registro(const ModeloMovimiento& m)
{
    if (m.operacion.accion != AccionSentencia::Otra)
        return m.operacion;
    return {AccionSentencia::Guardar, m.es_ingreso() ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp")};
}

ModeloMovimiento nuevo_movimiento(Conexion& c, const SolicitudMovimiento& solicitud)
{
    ModeloMovimiento m;
    m.lado = solicitud.lado;
    m.cuenta_inicial = solicitud.cuenta;
    m.banco = solicitud.cuenta;
    mostrar_lineas_pago(c, m, solicitud.lineas);
    if (solicitud.tipo_beneficiario)
        m.tipo_beneficiario = *solicitud.tipo_beneficiario;
    if (solicitud.codigo_beneficiario)
        m.codigo_beneficiario = *solicitud.codigo_beneficiario;
    if (solicitud.nombre_beneficiario)
        m.nombre_beneficiario = *solicitud.nombre_beneficiario;
    if (solicitud.concepto)
        m.concepto = *solicitud.concepto;
    m.operacion = solicitud.operacion;
    return m;
}

Resultado<void> cargar_movimiento(Conexion& c, ModeloMovimiento& m)
{
    m.encontrado = false;
    m.fallo_lectura.reset();
    m.lineas.clear();
    // Every failure names the movement: "No se pudo leer el egreso Id
    // Movimiento 12: ...".
    const OperacionEnCurso leyendo(
        c,
        OperacionEscritura{.accion = AccionSentencia::Leer, .tabla = tabla_encabezado(m.lado), .clave = m.texto_id()});
    // Nothing half read stays: the model keeps which movement it is and why
    // it could not be read.
    const auto fallar = [&m](const Fallo& f) -> Resultado<void> {
        const QString lado = m.es_ingreso() ? QStringLiteral("el ingreso ") : QStringLiteral("el egreso ");
        const QString suyo = QStringLiteral("No se pudo leer ") + lado + m.texto_id();
        ModeloMovimiento vacio;
        vacio.lado = m.lado;
        vacio.mov_actual = m.mov_actual;
        vacio.registrado = m.registrado;
        vacio.cuenta_inicial = m.cuenta_inicial;
        vacio.operacion = m.operacion;
        vacio.fallo_lectura = f.mensaje().startsWith(suyo) ? f : f.con_mensaje(unir_error(suyo, f.mensaje()));
        m = std::move(vacio);
        return *m.fallo_lectura;
    };
    const auto encabezado = leer_encabezado(c, m);
    if (!encabezado)
        return fallar(encabezado.error());
    auto lineas = leer_lineas(c, m);
    if (!lineas)
        return fallar(lineas.error());
    m.encontrado = *encabezado;
    m.lineas = std::move(*lineas);
    if (m.encontrado)
        fijar_leido(m);
    return {};
}

ModeloMovimiento abrir_movimiento_registrado(Conexion& c, LadoMovimiento lado, qint64 id_mov)
{
    ModeloMovimiento m;
    m.lado = lado;
    m.mov_actual = id_mov;
    m.registrado = true;
    // A failure stays in the model, for the window to show and refuse on.
    (void)cargar_movimiento(c, m);
    return m;
}

Resultado<QString> numero_efectivo(Conexion& c, const QString& numero)
{
    if (numero.isEmpty())
        return numero;
    Transaccion t(c);
    const auto proximo = proximo_correlativo(c, QStringLiteral("corefec"));
    if (!proximo)
        return proximo.error();
    bool es_numero = false;
    const qint64 valor = proximo->toLongLong(&es_numero);
    if (auto r = actualizar_correlativo(c, QStringLiteral("corefec"), QString::number(es_numero ? valor : 0)); !r)
        return r.error();
    if (auto r = t.confirmar(); !r)
        return r.error();
    return *proximo;
}

Resultado<QString> numero_cheque(Conexion& c, const QString& cuenta, const QString& numero)
{
    if (!numero.trimmed().isEmpty())
        return numero;
    const auto cheque = proximo_cheque(c, cuenta);
    if (!cheque)
        return cheque.error();
    return QString::number(*cheque);
}

Resultado<void> verificar_numero_cheque(Conexion& c, const ModeloMovimiento& m)
{
    if (m.mov_actual != 0 || m.es_ingreso() || m.forma_pago != QLatin1String("CH"))
        return {};
    if (m.numero.isEmpty())
        return Fallo::regla(aviso_falta_numero);
    const auto duplicado = cheque_duplicado(c, m.numero, m.banco, m.forma_pago);
    if (!duplicado)
        return duplicado.error();
    if (*duplicado)
        return Fallo::regla(**duplicado);
    return {};
}

Resultado<void> rechazo_mes_cerrado(Conexion& c, const QDate& fecha)
{
    const auto abierto = mes_abierto(c, fecha);
    if (!abierto)
        return abierto.error();
    if (!*abierto)
        return Fallo::regla(
            QStringLiteral("Ya existe un cierre administrativo superior a esta fecha por favor "
                           "consulte con administración"));
    return {};
}

Resultado<void> rechazo_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m)
{
    if (m.fallo_lectura)
        return *m.fallo_lectura;
    if (!m.registrado || m.mov_actual <= 0 || !m.encontrado)
        return Fallo::regla(QStringLiteral("Solo se puede corregir un movimiento registrado"));
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_movimientos); !d)
        return d;
    if (asiento_contabilizado(m.nro_asi))
        return Fallo::regla(QStringLiteral("El movimiento ya está contabilizado"));
    if (m.fecha.isValid())
        return rechazo_mes_cerrado(c, m.fecha);
    return {};
}

Resultado<bool> corregir_cuenta(Conexion& c, const Contexto& contexto, ModeloMovimiento& m, const QString& cuenta)
{
    if (auto v = verificar_columnas_movimiento(c, m.lado, {{QStringLiteral("banco"), cuenta}}); !v)
        return v.error();
    const auto r =
        actualizar(c, contexto, m, QStringLiteral("banco=?"), {cuenta, m.mov_actual},
                   QStringLiteral("Cambió la cuenta bancaria del movimiento %1 a %2").arg(m.mov_actual).arg(cuenta));
    if (r && *r) {
        m.banco = cuenta;
        corregir_leido(m, [&](ModeloMovimiento& l) { l.banco = cuenta; });
    }
    return r;
}

Resultado<bool> corregir_comprobante(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                     const QString& comprobante)
{
    // Only an expense carries one; an income's id may be an expense's too.
    if (m.es_ingreso())
        return false;
    if (auto v = verificar_columnas_movimiento(c, m.lado, {{QStringLiteral("comp_egr"), comprobante}}); !v)
        return v.error();
    const auto r =
        actualizar(c, contexto, m, QStringLiteral("comp_egr=?"), {comprobante, m.mov_actual},
                   QStringLiteral("Cambió el comprobante del egreso %1 a %2").arg(m.mov_actual).arg(comprobante));
    if (r && *r) {
        m.comprobante = comprobante;
        corregir_leido(m, [&](ModeloMovimiento& l) { l.comprobante = comprobante; });
    }
    return r;
}

Resultado<bool> corregir_beneficiario(Conexion& c, const Contexto& contexto, ModeloMovimiento& m, int tipo,
                                      const QString& codigo, const QString& nombre)
{
    if (auto v = verificar_pagado(Pagado{tipo, codigo}); !v)
        return v.error();
    ColumnasMovimiento columnas = columnas_pagado(Pagado{tipo, codigo});
    columnas.emplace_back(QStringLiteral("beneficiario"), nombre);
    if (auto v = verificar_columnas_movimiento(c, m.lado, columnas); !v)
        return v.error();
    const AsignacionesMovimiento a = asignaciones_movimiento(columnas, m.mov_actual);
    const auto r = actualizar(c, contexto, m, a.texto, a.valores,
                              QStringLiteral("Cambió el beneficiario del movimiento %1 a %2 %3 %4")
                                  .arg(m.mov_actual)
                                  .arg(nombre_tipo_beneficiario(tipo), codigo, nombre));
    if (r && *r) {
        const auto poner = [&](ModeloMovimiento& x) {
            x.tipo_beneficiario = tipo;
            x.codigo_beneficiario = codigo;
            x.nombre_beneficiario = nombre;
        };
        poner(m);
        corregir_leido(m, poner);
    }
    return r;
}

void llenar_obras_movimiento(Conexion& c, ControlLista& lista)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), lista,
                 QStringLiteral("select obr_id,obr_des from obras where obr_ff is null"));
}

Resultado<void> llenar_centros_costo_movimiento(Conexion& c, ControlLista& lista)
{
    lista.limpiar();
    lista.agregar(QString(), QVariant());
    lista.seleccionar(0);
    Consulta q(c, QStringLiteral("select b.cc_id, b.descripcion from tipo_centro_costo as a inner join centro_costo as "
                                 "b on a.tcc_id=b.tcc_id order by b.descripcion"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        lista.agregar(q.texto(1), q.valor(0));
    return {};
}

Resultado<void> seleccionar_obra_movimiento(Conexion& c, ControlLista& lista, qint64 id_obra)
{
    for (int i = 0; i < lista.cantidad(); ++i) {
        if (lista.dato(i).toLongLong() == id_obra) {
            lista.seleccionar(i);
            return {};
        }
    }
    Consulta q(c, QStringLiteral("select obr_des from obras where obr_id=?"));
    if (!q.ejecutar({id_obra}))
        return q.fallo();
    if (!q.siguiente())
        return {};
    lista.agregar(q.texto(0).trimmed(), id_obra);
    lista.seleccionar(lista.cantidad() - 1);
    return {};
}

Resultado<std::optional<QString>> descripcion_cuenta_movimiento(Conexion& c, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select descripcion from plan_cuentas where codigo=? and movimiento=?"));
    if (!q.ejecutar({codigo, c.dialecto().valor_verdadero}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<QString>();
    return std::optional<QString>(texto_columna(q, QStringLiteral("descripcion")));
}

ClaveMultimoneda clave_monedas_movimiento(const ModeloMovimiento& m)
{
    ClaveMultimoneda clave;
    clave.modulo = m.es_ingreso() ? QStringLiteral("Ingresos") : QStringLiteral("Egresos");
    clave.monto = m.total();
    clave.id_2 = static_cast<int>(m.mov_actual);
    clave.fecha = m.fecha;
    return clave;
}

void registrar_acceso_notas(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m, const QString& usuario)
{
    registrar_auditoria(c, contexto,
                        QStringLiteral("Entró a modificar observaciones de Ingresos/Egresos acceso permitido por ") +
                            usuario + QStringLiteral(" nro mov ") + QString::number(m.mov_actual) + QLatin1Char(' ') +
                            m.concepto + QStringLiteral(" / ") + m.nombre_beneficiario,
                        modulo_auditoria);
}
