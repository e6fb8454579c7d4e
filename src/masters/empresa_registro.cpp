#include "masters/empresa_registro.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/empresa.h"
#include "common/formato.h"

namespace {

// A number box: its caption, its member, whether its column holds whole
// days (int) or a figure of 5 decimals (double(15,5)), and what an empty
// (NULL) column stands for.
struct CajaNumero {
    const char* titulo;
    const char* columna;
    std::optional<Decimal> RegistroEmpresa::*campo;
    bool entero;
    Decimal omision;
};

// The vacation rules take an empty cap for 15 days.
constexpr Decimal tope_omision = 15_d;

// A box's caption as a field is named in a sentence: "Utilidad".
QString campo_de_caja(const CajaNumero& caja)
{
    QString t = QString::fromUtf8(caja.titulo);
    return t.endsWith(QLatin1Char(':')) ? t.chopped(1) : t;
}

const std::vector<CajaNumero>& cajas_numero()
{
    static const std::vector<CajaNumero> c = {
        {"Utilidad:", "emp_utilidad", &RegistroEmpresa::emp_utilidad, false, Decimal()},
        {"Días de Prestaciones:", "emp_dia_adic_tope", &RegistroEmpresa::emp_dia_adic_tope, true, Decimal()},
        {"Hora Cesta Tickets:", "emp_monto_csta", &RegistroEmpresa::emp_monto_csta, false, Decimal()},
        {"Vacaciones por Ley:", "emp_dias_vac_ley", &RegistroEmpresa::emp_dias_vac_ley, true, Decimal()},
        {"Bono Vacaciones por Ley:", "emp_bono_vac_ley", &RegistroEmpresa::emp_bono_vac_ley, true, Decimal()},
        {"Tope Vacaciones por Ley:", "emp_dias_vac_ley_tope", &RegistroEmpresa::emp_dias_vac_ley_tope, true,
         tope_omision},
        {"Tope Bono Vacaciones por Ley:", "emp_bono_vac_ley_tope", &RegistroEmpresa::emp_bono_vac_ley_tope, true,
         tope_omision},
        {"Contrato Colectivo 1:", "emp_cont_1", &RegistroEmpresa::emp_cont_1, true, Decimal()},
        {"Contrato Colectivo 2:", "emp_cont_2", &RegistroEmpresa::emp_cont_2, true, Decimal()},
    };
    return c;
}

// Whole columns are int(10); the others hold figures of 5 decimals,
// checked against their columns as given (verificar_montos): never rounded.
constexpr Decimal maximo_entero = 2147483647_d;

// The value a number box writes: whole days rounded (half away from zero,
// as the server rounds into an int column), figures as given; refused when
// it has none, is below 0 (days, hours: the box shows a "-" typed), lies
// out of the range of amounts (too large) or a whole number does not fit
// its column (naming the field and its largest).
Resultado<QVariant> valor_de_caja(const RegistroEmpresa& r, const CajaNumero& caja)
{
    const QString titulo = QString::fromUtf8(caja.titulo);
    const std::optional<Decimal>& v = r.*caja.campo;
    if (!v)
        return Fallo::regla(QStringLiteral("«%1» no tiene un número").arg(titulo));
    if (const QString motivo = motivo_negativo(campo_de_caja(caja), *v); !motivo.isEmpty())
        return Fallo::regla(motivo);
    if (caja.entero) {
        const Decimal d = v->redondeado(0);
        if (d.absoluto() > maximo_entero)
            return Fallo::regla(
                QStringLiteral("El campo %1 admite hasta %2").arg(campo_de_caja(caja), maximo_entero.texto(0)));
        return QVariant(static_cast<qlonglong>(d.parte_entera()));
    }
    return QVariant::fromValue(*v);
}

// The captions of the window's text boxes by column.
const QHash<QString, QString>& campos_texto()
{
    static const QHash<QString, QString> campos{
        {QStringLiteral("rif"), QStringLiteral("Rif")},
        {QStringLiteral("razonsocial"), QStringLiteral("Nombre")},
        {QStringLiteral("dirfiscal"), QStringLiteral("Dirección")},
        {QStringLiteral("tel1"), QStringLiteral("Teléfono 1")},
        {QStringLiteral("tel2"), QStringLiteral("Teléfono 2")},
        {QStringLiteral("tel3"), QStringLiteral("Teléfono 3")},
        {QStringLiteral("cc_sso"), QStringLiteral("Cta. Contable SSO")},
        {QStringLiteral("cc_spf"), QStringLiteral("Cta. Contable SPF")},
        {QStringLiteral("cc_fao"), QStringLiteral("Cta. Contable FAOV")},
        {QStringLiteral("cc_inc"), QStringLiteral("Cta. Contable INCES")},
        {QStringLiteral("cc_tic"), QStringLiteral("Cta. Contable Cesta Tickets")},
        {QStringLiteral("cc_vac"), QStringLiteral("Cta. Contable Vacaciones")},
        {QStringLiteral("cc_bva"), QStringLiteral("Cta. Contable Bono Vacacional")},
        {QStringLiteral("cc_uti"), QStringLiteral("Cta. Contable Utilidades")},
        {QStringLiteral("intranet"), QStringLiteral("Intranet")},
        {QStringLiteral("emailweb"), QStringLiteral("Correo para el envío")},
        {QStringLiteral("remitente"), QStringLiteral("Nombre del remitente")},
        {QStringLiteral("nro_afil"), QStringLiteral("Nro. de Afiliación")},
        {QStringLiteral("mensaje"), QStringLiteral("Mensaje")},
    };
    return campos;
}

QVariant id_o_nulo(const std::optional<int>& id)
{
    return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::Int));
}

// The salary digit: the number rounded to a whole one, 6 without a number.
int digito_sueldo(const std::optional<Decimal>& v)
{
    if (!v || !v->valido())
        return 6;
    const Decimal d = v->redondeado(0);
    if (d.absoluto() > Decimal(99))
        return 6;
    return static_cast<int>(d.parte_entera());
}

}  // namespace

Resultado<std::optional<RegistroEmpresa>> leer_registro_empresa(Conexion& c)
{
    Consulta q(c, QStringLiteral("select * from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return std::optional<RegistroEmpresa>();
    const QSqlRecord fila = q.qt().record();
    // Each column on its own: one that is missing or NULL leaves the field
    // as a new record has it.
    auto indice = [&fila, &q](const char* columna) {
        const int i = fila.indexOf(QString::fromLatin1(columna));
        return i >= 0 && !q.es_nulo(i) ? i : -1;
    };
    auto texto = [&](const char* columna, QString& destino) {
        if (const int i = indice(columna); i >= 0)
            destino = q.texto(i);
    };
    auto numero = [&](const char* columna, int decimales, std::optional<Decimal>& destino) {
        if (const int i = indice(columna); i >= 0)
            destino = q.decimal(i, decimales);
    };
    auto interruptor = [&](const char* columna, bool& destino) {
        if (const int i = indice(columna); i >= 0) {
            const auto v = q.decimal(i, 0);
            destino = v && v->absoluto() == 1;
        }
    };
    auto id = [&](const char* columna, std::optional<int>& destino) {
        if (const int i = indice(columna); i >= 0)
            destino = static_cast<int>(q.entero(i));
    };

    RegistroEmpresa r;
    texto("rif", r.rif);
    texto("razonsocial", r.razonsocial);
    texto("dirfiscal", r.dirfiscal);
    texto("tel1", r.tel1);
    texto("tel2", r.tel2);
    texto("tel3", r.tel3);
    // A new company's row holds no numbers: each box starts with what its
    // empty column stands for, so that the record saves as it is shown.
    for (const CajaNumero& caja : cajas_numero()) {
        r.*caja.campo = caja.omision;
        numero(caja.columna, caja.entero ? 0 : 5, r.*caja.campo);
    }
    interruptor("colectivo", r.colectivo);
    interruptor("gobierno", r.gobierno);
    interruptor("sdo_fijo", r.sdo_fijo);
    interruptor("vpac", r.vpac);
    interruptor("carta", r.carta);
    interruptor("vbanco", r.vbanco);
    texto("cc_sso", r.cc_sso);
    texto("cc_spf", r.cc_spf);
    texto("cc_fao", r.cc_fao);
    texto("cc_inc", r.cc_inc);
    texto("cc_tic", r.cc_tic);
    texto("cc_vac", r.cc_vac);
    texto("cc_bva", r.cc_bva);
    texto("cc_uti", r.cc_uti);
    numero("sdo_dig", 0, r.sdo_dig);
    id("id_vac", r.id_vac);
    id("id_bva", r.id_bva);
    id("id_uti", r.id_uti);
    id("id_ctt", r.id_ctt);
    texto("nro_afil", r.nro_afil);
    if (const int i = indice("mesp"); i >= 0) {
        const qint64 mes = q.entero(i);
        if (mes >= 0 && mes <= 12)
            r.mesp = static_cast<int>(mes);
    }
    texto("intranet", r.intranet);
    texto("emailweb", r.emailweb);
    texto("remitente", r.remitente);
    texto("mensaje", r.mensaje);
    return std::optional<RegistroEmpresa>(std::move(r));
}

Resultado<EmpresaGuardada> guardar_registro_empresa(Conexion& c, const Contexto& contexto, const RegistroEmpresa& r)
{
    EmpresaGuardada res;
    // Every column with its value, the numbers checked before anything is
    // written.
    std::vector<std::pair<QString, QVariant>> columnas;
    std::vector<MontoColumna> montos;
    for (const CajaNumero& caja : cajas_numero()) {
        const auto v = valor_de_caja(r, caja);
        if (!v)
            return v.error();
        columnas.emplace_back(QString::fromLatin1(caja.columna), *v);
        if (!caja.entero)
            montos.push_back({QString::fromLatin1(caja.columna), campo_de_caja(caja), v->value<Decimal>()});
    }
    if (auto v = verificar_montos(c, QStringLiteral("empresa"), montos); !v)
        return v.error();
    auto poner = [&columnas](const char* columna, const QVariant& v) {
        columnas.emplace_back(QString::fromLatin1(columna), v);
    };
    poner("rif", r.rif);
    poner("razonsocial", r.razonsocial);
    poner("dirfiscal", r.dirfiscal);
    poner("tel1", r.tel1);
    poner("tel2", r.tel2);
    poner("tel3", r.tel3);
    poner("carta", r.carta);
    poner("colectivo", r.colectivo);
    poner("gobierno", r.gobierno);
    poner("vbanco", r.vbanco);
    poner("sdo_fijo", r.sdo_fijo);
    poner("vpac", r.vpac);
    poner("cc_sso", r.cc_sso);
    poner("cc_spf", r.cc_spf);
    poner("cc_fao", r.cc_fao);
    poner("cc_inc", r.cc_inc);
    poner("cc_tic", r.cc_tic);
    poner("cc_vac", r.cc_vac);
    poner("cc_bva", r.cc_bva);
    poner("cc_uti", r.cc_uti);
    poner("intranet", r.intranet);
    poner("emailweb", r.emailweb);
    poner("remitente", r.remitente);
    poner("nro_afil", r.nro_afil);
    poner("mensaje", r.mensaje);
    poner("id_vac", id_o_nulo(r.id_vac));
    poner("id_bva", id_o_nulo(r.id_bva));
    poner("id_uti", id_o_nulo(r.id_uti));
    poner("id_ctt", id_o_nulo(r.id_ctt));
    poner("mesp", r.mesp);
    poner("sdo_dig", digito_sueldo(r.sdo_dig));

    if (auto v = verificar_textos(c, QStringLiteral("empresa"), textos_de_fila(columnas, campos_texto())); !v)
        return v.error();

    QStringList asignaciones;
    QStringList nombres;
    QVariantList valores;
    for (const auto& [columna, valor] : columnas) {
        asignaciones << columna + QStringLiteral("=?");
        nombres << columna;
        valores << valor;
    }

    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // No condition: the table holds the company's one row. The count is of
    // the rows matched (also when nothing changed), so an unchanged record
    // never inserts a second row.
    Consulta actualizar(c, QStringLiteral("update empresa set ") + asignaciones.join(QLatin1Char(',')));
    if (!actualizar.ejecutar(valores))
        return actualizar.fallo();
    if (actualizar.filas_afectadas() == 0) {
        Consulta insertar(c, QStringLiteral("insert into empresa (%1) values (%2)")
                                 .arg(nombres.join(QLatin1Char(',')),
                                      QStringList(nombres.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        if (!insertar.ejecutar(valores))
            return insertar.fallo();
        res.insertada = true;
    }
    if (auto confirmada = t.confirmar(); !confirmada)
        return confirmada.error();
    res.empresa = leer_datos_empresa(c, contexto.empresa);
    registrar_auditoria(c, contexto, QStringLiteral("Creó la Empresa ") + r.rif + QLatin1Char(' ') + r.razonsocial,
                        QString());
    return res;
}
