#include "treasury/edicion_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <tuple>
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "masters/estado_movimiento.h"
#include "masters/nombre_trabajador.h"
#include "common/registro.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/cuentas_bancarias.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

const QString modulo_auditoria = QStringLiteral("Movimientos");

// The lines as they are recorded, each to the cent, added.
Decimal total_lineas(const std::vector<LineaMovimiento>& lineas)
{
    Decimal t;
    for (const LineaMovimiento& l : lineas)
        t += monto_egreso(l.importe);
    return t;
}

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

// Every column of the row read (a header or a line), as text (Null
// apart): what a writer compares to tell whether the row changed since.
QStringList huella_fila(Consulta& q)
{
    const int columnas = q.qt().record().count();
    QStringList r;
    r.reserve(columnas);
    for (int i = 0; i < columnas; ++i)
        r << (q.es_nulo(i) ? QStringLiteral("\\N") : q.texto(i));
    return r;
}

// The recorded header into the model: false when there is none. `bloquear`:
// its row held until the transaction ends (on the server; the desktop
// file's write transaction holds the file).
Resultado<bool> leer_encabezado(Conexion& c, ModeloMovimiento& m, bool bloquear = false)
{
    Consulta q(
        c, QStringLiteral("select * from %1 where id_mov=?%2")
               .arg(tabla_encabezado(m.lado), bloquear && c.es_servidor() ? QStringLiteral(" for update") : QString()));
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
    m.estado = texto_columna(q, QStringLiteral("status")).trimmed();
    m.huella = huella_fila(q);
    m.diferido = q.valor(QStringLiteral("diferido")).toInt() != 0;
    m.recargo = q.valor(QStringLiteral("recargo")).toInt() != 0;
    return true;
}

// The recorded lines, and every column of each as text (the model's
// huella_lineas), in no order that matters.
struct LineasLeidas {
    std::vector<LineaMovimiento> lineas;
    QStringList huella;
};

// The recorded lines; an amount that cannot be read fails naming its line.
// `bloquear` as leer_encabezado's.
Resultado<LineasLeidas> leer_lineas(Conexion& c, const ModeloMovimiento& m, bool bloquear = false)
{
    const QString texto =
        (m.es_ingreso()
             ? QStringLiteral("select r.*, '' as codprov_linea, (select descripcion from centro_costo where "
                              "cc_id=r.id_cc) as cc from ren_cxc r where r.id_mov=? order by r.id_registro")
             : QStringLiteral("select r.*, r.codprov as codprov_linea, (select descripcion from centro_costo where "
                              "cc_id=r.id_cc) as cc from ren_cxp r where r.id_mov=? order by r.id_registro")) +
        (bloquear && c.es_servidor() ? QStringLiteral(" for update") : QString());
    Consulta q(c, texto);
    if (!q.ejecutar({m.mov_actual}))
        return q.fallo();
    LineasLeidas leidas;
    std::vector<LineaMovimiento>& lineas = leidas.lineas;
    while (q.siguiente()) {
        leidas.huella << huella_fila(q).join(QChar(0x1F));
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
    leidas.huella.sort();
    return leidas;
}

// "la cuenta bancaria", "el comprobante", "el beneficiario".
QString nombre_correccion(Correccion que)
{
    switch (que) {
        case Correccion::Cuenta:
            return QStringLiteral("la cuenta bancaria");
        case Correccion::Comprobante:
            return QStringLiteral("el comprobante");
        case Correccion::Beneficiario:
            break;
    }
    return QStringLiteral("el beneficiario");
}

// "el egreso Id Movimiento 12".
QString nombre_movimiento(const ModeloMovimiento& m)
{
    return (m.es_ingreso() ? QStringLiteral("el ingreso ") : QStringLiteral("el egreso ")) + m.texto_id();
}

// "egreso 12", as a correction's texts name the movement.
QString movimiento_corto(const ModeloMovimiento& m)
{
    return (m.es_ingreso() ? QStringLiteral("ingreso ") : QStringLiteral("egreso ")) + QString::number(m.mov_actual);
}

// The header of the model's movement as stored now, into a model of its
// own; a header gone fails.
Resultado<ModeloMovimiento> releer_encabezado(Conexion& c, const ModeloMovimiento& m)
{
    ModeloMovimiento actual;
    actual.lado = m.lado;
    actual.mov_actual = m.mov_actual;
    const auto hay = leer_encabezado(c, actual);
    if (!hay)
        return hay.error();
    if (!*hay)
        return Fallo::base_datos(QStringLiteral("El ") + movimiento_corto(m) + QStringLiteral(" no se encontró"));
    return actual;
}

// The movement as it stands now, under the correction's lock, against
// what this model last read or wrote (releer_sin_cambios).
Resultado<ModeloMovimiento> releer_para_corregir(Conexion& c, const ModeloMovimiento& m, Correccion que)
{
    return releer_sin_cambios(c, m, QStringLiteral(": no se corrigió ") + nombre_correccion(que) + QLatin1Char('.'));
}

// One correction: the columns it writes, whether a movement holds its value
// already, how a movement's value reads, the new value so read, the audit
// row, and what a model takes from the row as written.
struct PlanCorreccion {
    Correccion que = Correccion::Cuenta;
    ColumnasMovimiento columnas;
    std::function<bool(const ModeloMovimiento&)> ya_esta;
    // The value a movement holds, as the clerk reads it.
    std::function<Resultado<QString>(Conexion&, const ModeloMovimiento&)> nombrar;
    QString nuevo;
    QString auditoria;
    std::function<void(ModeloMovimiento& destino, const ModeloMovimiento& escrito)> tomar;
    // Refuses the change of the movement as it stands (unset: none), asked
    // before the question and again under the lock.
    std::function<Resultado<void>(Conexion&, const ModeloMovimiento&)> rechazo;
};
using Planificador = std::function<Resultado<PlanCorreccion>()>;

// A value shown in a correction's texts: "(ninguno)" for none.
QString o_ninguno(const QString& valor)
{
    const QString v = valor.trimmed();
    return v.isEmpty() ? QStringLiteral("(ninguno)") : v;
}

// A payee as the corrections name him: "ACME (Clientes J 30123)".
QString texto_pagado(int tipo, const QString& codigo, const QString& nombre)
{
    QStringList clave;
    for (const QString& parte : {nombre_tipo_beneficiario(tipo), codigo.trimmed()})
        if (!parte.isEmpty())
            clave << parte;
    const QString suyo = nombre.trimmed();
    if (clave.isEmpty())
        return o_ninguno(suyo);
    return suyo.isEmpty() ? clave.join(QLatin1Char(' '))
                          : suyo + QStringLiteral(" (") + clave.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// A movement's payee as the corrections name him; one stored without his
// name, by his record's (as the vouchers and lists name him), else by kind
// and code.
Resultado<QString> nombre_pagado(Conexion& c, const ModeloMovimiento& m)
{
    QString nombre = m.nombre_beneficiario;
    if (nombre.trimmed().isEmpty() && !m.codigo_beneficiario.trimmed().isEmpty()) {
        const auto suyo = nombre_por_tipo_beneficiario(c, m.tipo_beneficiario, m.codigo_beneficiario);
        if (suyo)
            nombre = *suyo;
        else if (suyo.error().tipo() != TipoFallo::Regla)
            return suyo.error();
    }
    return texto_pagado(m.tipo_beneficiario, m.codigo_beneficiario, nombre);
}

// An account by its description (its code when it has none, or is gone).
QString texto_cuenta(const std::optional<CuentaBancaria>& cuenta, const QString& codigo)
{
    return o_ninguno(cuenta && !cuenta->descripcion.trimmed().isEmpty() ? cuenta->descripcion : codigo);
}

Resultado<QString> nombre_cuenta(Conexion& c, const QString& codigo)
{
    const auto cuenta = leer_cuenta_bancaria(c, codigo.trimmed());
    if (!cuenta)
        return cuenta.error();
    return texto_cuenta(*cuenta, codigo);
}

// The refusals, then the plan and its value against its column. The
// caller declares the correction on the connection.
Resultado<PlanCorreccion> planear_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                                             Correccion que, const Planificador& planificador)
{
    if (auto r = rechazo_correccion(c, contexto, m, que); !r)
        return r.error();
    auto plan = planificador();
    if (!plan)
        return plan.error();
    if (auto v = verificar_columnas_movimiento(c, m.lado, plan->columnas); !v)
        return v.error();
    return plan;
}

// The change a correction is to make, from the movement as stored when
// read or last written.
Resultado<CambioCorreccion> prever_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                                              Correccion que, const Planificador& planificador)
{
    const OperacionEnCurso corrigiendo(c, operacion_correccion(m, que));
    const auto plan = planear_correccion(c, contexto, m, que, planificador);
    if (!plan)
        return plan.error();
    const ModeloMovimiento& guardado = m.leido ? *m.leido : m;
    const auto antes = plan->nombrar(c, guardado);
    if (!antes)
        return antes.error();
    const bool sin_cambio = plan->ya_esta(guardado);
    if (!sin_cambio && plan->rechazo)
        if (auto r = plan->rechazo(c, guardado); !r)
            return r.error();
    return CambioCorreccion{que, *antes, sin_cambio ? *antes : plan->nuevo, sin_cambio};
}

// A correction of the movement's header, in one write transaction: the
// refusals, the movement re-read under its lock (releer_para_corregir),
// then, unless it already holds the value (nothing written, no audit row),
// the statement, the audit row and the row read back. Answers the change
// from the row under the lock to the row written; the model then takes
// the corrected value and the row as written.
Resultado<CambioCorreccion> corregir_encabezado(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                                Correccion que, const Planificador& planificador)
{
    const OperacionEnCurso corrigiendo(c, operacion_correccion(m, que));
    const auto plan = planear_correccion(c, contexto, m, que, planificador);
    if (!plan)
        return plan.error();
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto actual = releer_para_corregir(c, m, que);
    if (!actual)
        return actual.error();
    const auto antes = plan->nombrar(c, *actual);
    if (!antes)
        return antes.error();
    if (plan->ya_esta(*actual))
        return CambioCorreccion{que, *antes, *antes, true};
    if (plan->rechazo)
        if (auto r = plan->rechazo(c, *actual); !r)
            return r.error();
    const AsignacionesMovimiento a = asignaciones_movimiento(plan->columnas, m.mov_actual);
    Consulta q(c, QStringLiteral("update %1 set %2 where id_mov=?").arg(tabla_encabezado(m.lado), a.texto));
    if (!q.ejecutar(a.valores))
        return q.fallo();
    registrar_auditoria(c, contexto, plan->auditoria, modulo_auditoria);
    const auto escrito = releer_encabezado(c, m);
    if (!escrito)
        return escrito.error();
    const auto despues = plan->nombrar(c, *escrito);
    if (!despues)
        return despues.error();
    if (auto r = t.confirmar(); !r)
        return r.error();
    m.huella = escrito->huella;
    plan->tomar(m, *escrito);
    // What was read follows it, so that updating it after is no change of
    // its own.
    if (m.leido) {
        auto leido = std::make_shared<ModeloMovimiento>(*m.leido);
        plan->tomar(*leido, *escrito);
        m.leido = std::move(leido);
    }
    return CambioCorreccion{que, *antes, *despues, false};
}

Resultado<PlanCorreccion> plan_cuenta(Conexion& c, const ModeloMovimiento& m, const QString& cuenta)
{
    const QString codigo = cuenta.trimmed();
    const auto nueva = leer_cuenta_bancaria(c, codigo);
    if (!nueva)
        return nueva.error();
    if (!*nueva)
        return Fallo::regla(QStringLiteral("No existe la cuenta bancaria ") + citar(codigo) +
                            QStringLiteral(": no se corrigió la cuenta bancaria."));
    PlanCorreccion p;
    p.que = Correccion::Cuenta;
    p.columnas = {{QStringLiteral("banco"), codigo}};
    p.ya_esta = [codigo](const ModeloMovimiento& a) {
        return a.banco.trimmed() == codigo;
    };
    p.nombrar = [](Conexion& k, const ModeloMovimiento& a) {
        return nombre_cuenta(k, a.banco);
    };
    p.nuevo = texto_cuenta(*nueva, codigo);
    p.auditoria = QStringLiteral("Cambió la cuenta bancaria del movimiento %1 a %2").arg(m.mov_actual).arg(codigo);
    p.tomar = [](ModeloMovimiento& d, const ModeloMovimiento& e) {
        d.banco = e.banco;
    };
    // A payment keeps the account its money left from.
    p.rechazo = [](Conexion& k, const ModeloMovimiento& a) -> Resultado<void> {
        if (a.es_ingreso())
            return {};
        const auto pagado = lo_pagado_por_egreso(k, a.mov_actual);
        if (!pagado)
            return pagado.error();
        if (pagado->isEmpty())
            return {};
        return Fallo::regla(QStringLiteral("No se puede corregir la cuenta bancaria del egreso ") + a.texto_id() +
                            QStringLiteral(": pagó ") + *pagado +
                            QStringLiteral(", y un pago guarda la cuenta de la que salió (") + a.banco.trimmed() +
                            QStringLiteral("). Para pagarlo desde otra cuenta, anúlelo con «Anular» y pague de "
                                           "nuevo. No se corrigió nada."));
    };
    return p;
}

Resultado<PlanCorreccion> plan_comprobante(const ModeloMovimiento& m, const QString& comprobante)
{
    // Only an expense carries one; an income's id may be an expense's too.
    if (m.es_ingreso())
        return Fallo::regla(QStringLiteral("Un ingreso no lleva comprobante de egreso: no se corrigió nada."));
    const QString numero = comprobante.trimmed();
    PlanCorreccion p;
    p.que = Correccion::Comprobante;
    p.columnas = {{QStringLiteral("comp_egr"), numero}};
    p.ya_esta = [numero](const ModeloMovimiento& a) {
        return a.comprobante == numero;
    };
    p.nombrar = [](Conexion&, const ModeloMovimiento& a) -> Resultado<QString> {
        return o_ninguno(a.comprobante);
    };
    p.nuevo = o_ninguno(numero);
    p.auditoria = QStringLiteral("Cambió el comprobante del egreso %1 a %2").arg(m.mov_actual).arg(numero);
    p.tomar = [](ModeloMovimiento& d, const ModeloMovimiento& e) {
        d.comprobante = e.comprobante;
    };
    return p;
}

Resultado<PlanCorreccion> plan_beneficiario(Conexion& c, const ModeloMovimiento& m, int tipo, const QString& codigo)
{
    if (auto v = verificar_pagado(c, Pagado{tipo, codigo}); !v)
        return v.error();
    const auto nombre = nombre_por_tipo_beneficiario(c, tipo, codigo);
    if (!nombre)
        return nombre.error();
    if (nombre->trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("El beneficiario ") + texto_pagado(tipo, codigo, QString()) +
                            QStringLiteral(" no tiene nombre: no se corrigió el beneficiario."));
    PlanCorreccion p;
    p.que = Correccion::Beneficiario;
    p.columnas = columnas_pagado(Pagado{tipo, codigo});
    p.columnas.emplace_back(QStringLiteral("beneficiario"), *nombre);
    // One stored without his name is named by his record's: the same.
    p.ya_esta = [tipo, codigo, suyo = nombre->trimmed()](const ModeloMovimiento& a) {
        const QString guardado = a.nombre_beneficiario.trimmed();
        return a.tipo_beneficiario == tipo && a.codigo_beneficiario.trimmed() == codigo.trimmed() &&
               (guardado == suyo || guardado.isEmpty());
    };
    p.nombrar = nombre_pagado;
    p.nuevo = texto_pagado(tipo, codigo, *nombre);
    p.auditoria = QStringLiteral("Cambió el beneficiario del movimiento %1 a %2 %3 %4")
                      .arg(m.mov_actual)
                      .arg(nombre_tipo_beneficiario(tipo), codigo, *nombre);
    p.tomar = [](ModeloMovimiento& d, const ModeloMovimiento& e) {
        d.tipo_beneficiario = e.tipo_beneficiario;
        d.codigo_beneficiario = e.codigo_beneficiario;
        d.nombre_beneficiario = e.nombre_beneficiario;
    };
    return p;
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
    return total_lineas(lineas);
}

Resultado<void> verificar_montos_lineas(const ModeloMovimiento& m)
{
    for (std::size_t i = 0; i < m.lineas.size(); ++i)
        if (auto v = verificar_centimos(campo_monto_linea(static_cast<int>(i + 1)), m.lineas[i].importe); !v)
            return v;
    return {};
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
        const Decimal monto = monto_egreso(p.monto);
        if (monto.es_cero())
            continue;
        LineaMovimiento l;
        l.cuenta = p.cuenta;
        l.descripcion = p.descripcion;
        l.importe = monto;
        l.monto = formatear_monto(monto);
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

bool anotar_linea_pago(std::vector<LineaPago>& lineas, LineaPago linea)
{
    linea.monto = monto_egreso(linea.monto);
    if (linea.monto.es_cero())
        return false;
    lineas.push_back(std::move(linea));
    return true;
}

Decimal total_lineas_pago(const std::vector<LineaPago>& lineas)
{
    Decimal total;
    for (const LineaPago& l : lineas)
        total += monto_egreso(l.monto);
    return total;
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
    m.lineas = std::move(lineas->lineas);
    m.huella_lineas = std::move(lineas->huella);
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

Resultado<ModeloMovimiento> movimiento_guardado(Conexion& c, const ModeloMovimiento& m, bool bloquear)
{
    ModeloMovimiento actual;
    actual.lado = m.lado;
    actual.mov_actual = m.mov_actual;
    actual.registrado = m.registrado;
    const auto hay = leer_encabezado(c, actual, bloquear);
    if (!hay)
        return hay.error();
    if (!*hay)
        return actual;
    auto lineas = leer_lineas(c, actual, bloquear);
    if (!lineas)
        return lineas.error();
    actual.encontrado = true;
    actual.lineas = std::move(lineas->lineas);
    actual.huella_lineas = std::move(lineas->huella);
    return actual;
}

bool ModeloMovimiento::anulado() const
{
    return movimiento_anulado(estado);
}

Resultado<void> rechazo_anulado(const ModeloMovimiento& m, const QString& no_se_hizo)
{
    if (!m.anulado())
        return {};
    QString suyo = nombre_movimiento(m);
    suyo[0] = suyo[0].toUpper();
    return Fallo::regla(suyo + QStringLiteral(" está anulado: un movimiento anulado no cambia ni toma montos.") +
                        no_se_hizo);
}

QString cambio_de_lineas(const std::vector<LineaMovimiento>& antes, const std::vector<LineaMovimiento>& ahora)
{
    if (ahora.size() != antes.size())
        return QStringLiteral("tendría %1 líneas en vez de %2 (total %3 en vez de %4)")
            .arg(ahora.size())
            .arg(antes.size())
            .arg(formatear_monto(total_lineas(ahora)), formatear_monto(total_lineas(antes)));
    // What a line pays: its worker or document; with its ledger account,
    // the line.
    const auto pagado = [](const LineaMovimiento& l) {
        return std::tuple(l.id_trab.trimmed(), l.tipo_doc.trimmed(), l.numero.trimmed(), l.codprov.trimmed());
    };
    const auto clave = [&pagado](const LineaMovimiento& l) {
        return std::tuple(l.cuenta.trimmed(), pagado(l));
    };
    // Each line of now takes a stored one of its key and amount; those
    // left over changed.
    std::vector<bool> tomada(antes.size(), false);
    const auto tomar = [&](const std::function<bool(const LineaMovimiento&)>& igual) -> const LineaMovimiento* {
        for (std::size_t j = 0; j < antes.size(); ++j)
            if (!tomada[j] && igual(antes[j])) {
                tomada[j] = true;
                return &antes[j];
            }
        return nullptr;
    };
    std::vector<std::size_t> sueltas;
    for (std::size_t i = 0; i < ahora.size(); ++i) {
        const LineaMovimiento& l = ahora[i];
        if (!tomar([&](const LineaMovimiento& a) { return clave(a) == clave(l) && a.importe == l.importe; }))
            sueltas.push_back(i);
    }
    for (const std::size_t i : sueltas) {
        const LineaMovimiento& l = ahora[i];
        const QString linea = QStringLiteral("la línea %1").arg(i + 1);
        if (const LineaMovimiento* a = tomar([&](const LineaMovimiento& x) { return clave(x) == clave(l); }))
            return QStringLiteral("el monto de ") + linea +
                   QStringLiteral(" pasaría de %1 a %2").arg(formatear_monto(a->importe), formatear_monto(l.importe));
        if (const LineaMovimiento* a = tomar([&](const LineaMovimiento& x) { return pagado(x) == pagado(l); }))
            return QStringLiteral("la cuenta contable de ") + linea +
                   QStringLiteral(" pasaría de «%1» a «%2»").arg(a->cuenta.trimmed(), l.cuenta.trimmed());
        return linea + QStringLiteral(" dejaría de nombrar el trabajador o el documento que pagó");
    }
    return QString();
}

Resultado<ModeloMovimiento> releer_sin_cambios(Conexion& c, const ModeloMovimiento& m, const QString& no_se_hizo)
{
    auto actual = movimiento_guardado(c, m, true);
    if (!actual)
        return actual;
    const ModeloMovimiento& leido = m.leido ? *m.leido : m;
    QString suyo = nombre_movimiento(m);
    suyo[0] = suyo[0].toUpper();
    const QString vuelva = QStringLiteral(" Ciérrelo y vuelva a abrirlo para ver cómo quedó.");
    if (!actual->encontrado)
        return Fallo::conflicto(suyo + QStringLiteral(" ya no existe: otro usuario lo eliminó después de abrirlo") +
                                no_se_hizo);
    if (asiento_contabilizado(actual->nro_asi) && !asiento_contabilizado(leido.nro_asi))
        return Fallo::conflicto(suyo + QStringLiteral(" se contabilizó después de abrirlo (comprobante contable ") +
                                actual->nro_asi + QStringLiteral(") y un movimiento contabilizado no se modifica") +
                                no_se_hizo);
    if (actual->anulado() && !leido.anulado())
        return Fallo::conflicto(suyo + QStringLiteral(" fue anulado por otro usuario después de abrirlo") + no_se_hizo +
                                vuelva);
    QString cambio;
    if (actual->banco.trimmed() != leido.banco.trimmed())
        cambio = QStringLiteral("otro usuario cambió su cuenta de %1 a %2")
                     .arg(o_ninguno(leido.banco), o_ninguno(actual->banco));
    else if (actual->fecha != leido.fecha)
        cambio = QStringLiteral("otro usuario cambió su fecha del %1 al %2")
                     .arg(fecha_visible(leido.fecha), fecha_visible(actual->fecha));
    else if (!cambio_de_lineas(leido.lineas, actual->lineas).isEmpty())
        cambio = actual->total() == leido.total()
                     ? QStringLiteral("otro usuario cambió sus líneas")
                     : QStringLiteral("otro usuario cambió sus líneas: suman %1 en vez de %2")
                           .arg(formatear_monto(actual->total()), formatear_monto(leido.total()));
    else if (actual->huella != m.huella || actual->huella_lineas != m.huella_lineas)
        cambio = QStringLiteral("otro usuario lo modificó");
    if (!cambio.isEmpty())
        return Fallo::conflicto(suyo + QStringLiteral(" cambió después de abrirlo (") + cambio + QLatin1Char(')') +
                                no_se_hizo + vuelva);
    return actual;
}

OperacionEscritura operacion_correccion(const ModeloMovimiento& m, Correccion que)
{
    return {.accion = AccionSentencia::Corregir,
            .tabla = tabla_encabezado(m.lado),
            .clave = m.texto_id(),
            .registro = nombre_correccion(que) +
                        (m.es_ingreso() ? QStringLiteral(" del ingreso") : QStringLiteral(" del egreso"))};
}

Resultado<void> rechazo_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m, Correccion que)
{
    if (m.fallo_lectura)
        return *m.fallo_lectura;
    if (!m.registrado || m.mov_actual <= 0 || !m.encontrado)
        return Fallo::regla(QStringLiteral("Solo se puede corregir un movimiento registrado"));
    const OperacionEnCurso corrigiendo(c, operacion_correccion(m, que));
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_movimientos); !d)
        return d;
    if (auto a = rechazo_anulado(m, QStringLiteral(" No se corrigió ") + nombre_correccion(que) + QLatin1Char('.')); !a)
        return a;
    if (asiento_contabilizado(m.nro_asi)) {
        QString suyo = nombre_movimiento(m);
        suyo[0] = suyo[0].toUpper();
        return Fallo::regla(suyo + QStringLiteral(" ya está contabilizado (comprobante contable ") + m.nro_asi +
                            QStringLiteral("): no se puede corregir ") + nombre_correccion(que) + QLatin1Char('.'));
    }
    if (m.fecha.isValid())
        return rechazo_mes_cerrado(c, m.fecha);
    return {};
}

Resultado<CambioCorreccion> verificar_correccion_cuenta(Conexion& c, const Contexto& contexto,
                                                        const ModeloMovimiento& m, const QString& cuenta)
{
    return prever_correccion(c, contexto, m, Correccion::Cuenta, [&] { return plan_cuenta(c, m, cuenta); });
}

Resultado<CambioCorreccion> verificar_correccion_comprobante(Conexion& c, const Contexto& contexto,
                                                             const ModeloMovimiento& m, const QString& comprobante)
{
    return prever_correccion(c, contexto, m, Correccion::Comprobante, [&] { return plan_comprobante(m, comprobante); });
}

Resultado<CambioCorreccion> verificar_correccion_beneficiario(Conexion& c, const Contexto& contexto,
                                                              const ModeloMovimiento& m, int tipo,
                                                              const QString& codigo)
{
    return prever_correccion(c, contexto, m, Correccion::Beneficiario,
                             [&] { return plan_beneficiario(c, m, tipo, codigo); });
}

QString pregunta_correccion(const ModeloMovimiento& m, const CambioCorreccion& cambio)
{
    return QStringLiteral("¿Cambiar ") + nombre_correccion(cambio.que) + QLatin1Char(' ') + cambio.antes +
           QStringLiteral(" del ") + movimiento_corto(m) + QStringLiteral(" por ") + cambio.despues + QLatin1Char('?');
}

QString aviso_correccion(const ModeloMovimiento& m, const CambioCorreccion& cambio)
{
    if (cambio.sin_cambio) {
        return QStringLiteral("El ") + movimiento_corto(m) + QStringLiteral(" ya tiene ") +
               nombre_correccion(cambio.que) + QLatin1Char(' ') + cambio.antes + QStringLiteral(": no se cambió nada.");
    }
    return QStringLiteral("Se cambió ") + nombre_correccion(cambio.que) + QStringLiteral(" del ") +
           movimiento_corto(m) + QStringLiteral(": ") + cambio.antes + QStringLiteral(" → ") + cambio.despues;
}

Resultado<CambioCorreccion> corregir_cuenta(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                            const QString& cuenta)
{
    return corregir_encabezado(c, contexto, m, Correccion::Cuenta, [&] { return plan_cuenta(c, m, cuenta); });
}

Resultado<CambioCorreccion> corregir_comprobante(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                                 const QString& comprobante)
{
    return corregir_encabezado(c, contexto, m, Correccion::Comprobante,
                               [&] { return plan_comprobante(m, comprobante); });
}

Resultado<CambioCorreccion> corregir_beneficiario(Conexion& c, const Contexto& contexto, ModeloMovimiento& m, int tipo,
                                                  const QString& codigo)
{
    return corregir_encabezado(c, contexto, m, Correccion::Beneficiario,
                               [&] { return plan_beneficiario(c, m, tipo, codigo); });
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
