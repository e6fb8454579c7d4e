#include "definitions/conceptos.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/formulas.h"

namespace {

const QString error_sql = QStringLiteral("Ha sucedido el siguiente error ");
// The widths of the server's columns: a longer text would be cut there
// without a word.
constexpr int largo_codigo = 20;
constexpr int largo_descripcion = 150;

const char* const columnas_marcas[cantidad_marcas] = {
    "valor_manual", "sueldo_integral", "recibo",   "prestaciones", "prestamo",  "vacaciones",
    "aportes",      "anticipo",        "islr",     "interes",      "hora_extra", "si_adic",
    "base_islr",    "base_ivss",       "base_faov", "einces",      "dct",
};

QString lista_marcas()
{
    QStringList r;
    for (const char* c : columnas_marcas)
        r << QLatin1String(c);
    return r.join(QLatin1Char(','));
}

// The columns a listed concept is read from, in the order leer_concepto takes them.
QString columnas_concepto()
{
    return QStringLiteral("id_tipo_nomina,id_concepto,id_concepto_nomina,descripcion,tipo_concepto,tipo_movimiento,"
                          "prioridad,formula,cc_pasivo,cc_gasto,cta_adic,ccg_asi,") +
           lista_marcas();
}

Concepto leer_concepto(const Consulta& q)
{
    Concepto c;
    c.id_proceso = q.valor(0).toInt();
    c.codigo = q.texto(1);
    c.id = q.valor(2).toInt();
    c.descripcion = q.texto(3);
    c.tipo_concepto = q.texto(4);
    c.tipo_movimiento = q.texto(5);
    c.prioridad = q.valor(6).toInt();
    c.formula = q.texto(7);
    c.cc_pasivo = q.texto(8);
    c.cc_gasto = q.texto(9);
    if (!q.es_nulo(10))
        c.cta_adic = q.valor(10).toInt();
    c.ccg_asi = q.es_nulo(11) ? 0 : q.valor(11).toInt();
    for (int i = 0; i < cantidad_marcas; ++i)
        c.marcas[static_cast<size_t>(i)] = q.valor(12 + i).toInt() != 0;
    return c;
}

template <typename R>
R fallo(const QString& texto)
{
    R r;
    r.error = texto;
    return r;
}

template <typename R>
R fallo_sql()
{
    return fallo<R>(error_sql + ultimo_error());
}

// The concept of the process whose code is that one, letter case aside as
// the table's key takes it; nullopt when the table cannot be read.
std::optional<Concepto> concepto_de_codigo(Conexion& c, int id_proceso, const QString& codigo, bool* hay)
{
    *hay = false;
    Consulta q(c, QStringLiteral("select ") + columnas_concepto() +
                      QStringLiteral(" from trab_conceptos where id_tipo_nomina=?"));
    if (!q.ejecutar({id_proceso}))
        return std::nullopt;
    while (q.siguiente()) {
        if (q.texto(1).compare(codigo, Qt::CaseInsensitive) == 0) {
            *hay = true;
            return leer_concepto(q);
        }
    }
    return Concepto();
}

// The process's concept of that code; nullopt, with the answer in *r, when
// it cannot be read or the process has none.
std::optional<Concepto> concepto_guardado(Conexion& c, int id_proceso, const QString& codigo, ResultadoDefinicion* r)
{
    bool existe = false;
    auto k = concepto_de_codigo(c, id_proceso, codigo, &existe);
    if (!k)
        *r = fallo_sql<ResultadoDefinicion>();
    else if (!existe)
        *r = fallo<ResultadoDefinicion>(QStringLiteral("El concepto %1 no existe en el proceso").arg(codigo));
    else
        return k;
    return std::nullopt;
}

// The codes of the concepts whose formulas name the code, with their
// formulas.
std::optional<std::vector<Concepto>> conceptos_que_nombran(int id_proceso, const QString& codigo)
{
    const auto todos = listar_conceptos(id_proceso);
    if (!todos)
        return std::nullopt;
    std::vector<Concepto> r;
    std::copy_if(todos->begin(), todos->end(), std::back_inserter(r),
                 [&codigo](const Concepto& k) { return nombra(k.formula, codigo); });
    return r;
}

// True when the statement with the one value finds a row.
std::optional<bool> hay_fila(Conexion& c, const QString& resto, const QVariantList& valores)
{
    Consulta q(c, c.dialecto().primera_fila(resto));
    if (!q.ejecutar(valores))
        return std::nullopt;
    return q.siguiente();
}

}  // namespace

QString columna_marca(MarcaConcepto m)
{
    return QLatin1String(columnas_marcas[m]);
}

QString tipo_asignacion()
{
    return QStringLiteral("Asignación");
}

QString tipo_deduccion()
{
    return QStringLiteral("Deducción");
}

QStringList tipos_concepto()
{
    return {tipo_asignacion(), tipo_deduccion()};
}

QStringList tipos_movimiento()
{
    return {QStringLiteral("Cantidad"), QStringLiteral("Monto"), QStringLiteral("Total")};
}

ClaseConcepto clase_concepto(const QString& tipo_concepto, bool aportes)
{
    if (aportes)
        return ClaseConcepto::Especial;
    return tipo_concepto == tipo_deduccion() ? ClaseConcepto::Deduccion : ClaseConcepto::Asignacion;
}

std::optional<int> siguiente_prioridad(const QString& tipo_concepto, int id_proceso)
{
    Consulta q(conexion(), QStringLiteral("select max(prioridad) as mp from trab_conceptos "
                                          "where id_tipo_nomina=? and tipo_concepto=?"));
    if (!q.ejecutar({id_proceso, tipo_concepto}))
        return std::nullopt;
    return q.siguiente() ? q.valor(0).toInt() : 0;
}

std::optional<std::vector<Concepto>> listar_conceptos(int id_proceso, const QString& tipo_movimiento)
{
    const bool filtrar = !tipo_movimiento.isEmpty() && tipo_movimiento != QLatin1String("(Todos)");
    QString sql = QStringLiteral("select ") + columnas_concepto() +
                  QStringLiteral(" from trab_conceptos where id_tipo_nomina=?");
    QVariantList valores{id_proceso};
    if (filtrar) {
        sql += QStringLiteral(" and tipo_movimiento=?");
        valores << tipo_movimiento;
    }
    sql += QStringLiteral(" order by prioridad,id_concepto_nomina");
    Consulta q(conexion(), sql);
    if (!q.ejecutar(valores))
        return std::nullopt;
    std::vector<Concepto> r;
    while (q.siguiente())
        r.push_back(leer_concepto(q));
    return r;
}

bool concepto_completo(const Concepto& c)
{
    return !c.codigo.trimmed().isEmpty() && !c.descripcion.isEmpty() && !c.tipo_concepto.isEmpty() &&
           !c.tipo_movimiento.isEmpty() && c.id_proceso > 0;
}

ResultadoConcepto guardar_concepto(const Concepto& c, const QString& nombre_proceso)
{
    using R = ResultadoConcepto;
    if (!concepto_completo(c))
        return fallo<R>(QStringLiteral("Los Campos Azules son obligatorios"));
    if (c.descripcion.size() > largo_descripcion)
        return fallo<R>(QStringLiteral("La descripción no puede tener más de %1 caracteres").arg(largo_descripcion));
    Conexion& cx = conexion();
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql<R>();

    bool existe = false;
    const auto guardado = concepto_de_codigo(cx, c.id_proceso, c.codigo, &existe);
    if (!guardado)
        return fallo_sql<R>();
    const QVariant cta_adic = c.cta_adic.value_or(0);
    const QVariant ccg_asi = c.ccg_asi.value_or(0);
    const QString audito = c.codigo + QLatin1Char(' ') + c.descripcion + QStringLiteral(" del Proceso ") + nombre_proceso;
    R r;
    if (existe) {
        QString sql = QStringLiteral("update trab_conceptos set descripcion=?,tipo_concepto=?,tipo_movimiento=?,"
                                     "cc_pasivo=?,cc_gasto=?,cta_adic=?,ccg_asi=?");
        QVariantList valores{c.descripcion, c.tipo_concepto, c.tipo_movimiento, c.cc_pasivo, c.cc_gasto, cta_adic,
                             ccg_asi};
        for (int i = 0; i < cantidad_marcas; ++i) {
            sql += QLatin1Char(',') + QLatin1String(columnas_marcas[i]) + QStringLiteral("=?");
            valores << c.marcas[static_cast<size_t>(i)];
        }
        sql += QStringLiteral(" where id_concepto_nomina=?");
        valores << guardado->id;
        Consulta q(cx, sql);
        if (!q.ejecutar(valores))
            return fallo_sql<R>();
        r.codigo = guardado->codigo;
        r.prioridad = guardado->prioridad;
        registrar_auditoria(QStringLiteral("Actualizó el siguiente concepto ") + audito, QString());
    } else {
        // A concept loaded from the list that this process does not hold
        // (the process was changed after loading it).
        if (c.id > 0)
            return fallo<R>(QStringLiteral("El concepto %1 no pertenece al proceso %2").arg(c.codigo, nombre_proceso));
        const QString codigo = (QStringLiteral("P") + c.codigo.trimmed()).toUpper();
        if (codigo.size() > largo_codigo)
            return fallo<R>(QStringLiteral("El código no puede tener más de %1 caracteres").arg(largo_codigo - 1));
        const auto ultima = siguiente_prioridad(c.tipo_concepto, c.id_proceso);
        if (!ultima)
            return fallo_sql<R>();
        int prioridad = *ultima + 1;
        if (c.tipo_concepto == tipo_deduccion() && prioridad == 1) {
            // The first deduction goes right after the last assignment.
            const auto asignaciones = siguiente_prioridad(tipo_asignacion(), c.id_proceso);
            if (!asignaciones)
                return fallo_sql<R>();
            prioridad = *asignaciones + 1;
        }
        QString sql = QStringLiteral("insert into trab_conceptos (id_tipo_nomina,id_concepto,descripcion,tipo_concepto,"
                                     "tipo_movimiento,prioridad,cc_pasivo,cc_gasto,cta_adic,ccg_asi,") +
                      lista_marcas() + QStringLiteral(") values (?,?,?,?,?,?,?,?,?,?");
        QVariantList valores{c.id_proceso, codigo,     c.descripcion, c.tipo_concepto, c.tipo_movimiento,
                             prioridad,    c.cc_pasivo, c.cc_gasto,   cta_adic,        ccg_asi};
        for (int i = 0; i < cantidad_marcas; ++i) {
            sql += QStringLiteral(",?");
            valores << c.marcas[static_cast<size_t>(i)];
        }
        sql += QLatin1Char(')');
        Consulta q(cx, sql);
        if (!q.ejecutar(valores))
            return fallo_sql<R>();
        if (c.tipo_concepto == tipo_asignacion()) {
            // The deductions of this process from the new place on make room.
            if (!ejecutar_sql(cx,
                              QStringLiteral("update trab_conceptos set prioridad=prioridad+1 "
                                             "where id_tipo_nomina=? and tipo_concepto=? and prioridad>=?"),
                              {c.id_proceso, tipo_deduccion(), prioridad}))
                return fallo_sql<R>();
        }
        r.creado = true;
        r.codigo = codigo;
        r.prioridad = prioridad;
        registrar_auditoria(QStringLiteral("Creó el siguiente concepto ") + audito, QString());
    }
    if (!t.confirmar())
        return fallo_sql<R>();
    r.hecho = true;
    return r;
}

ResultadoMovimiento mover_concepto(int id_proceso, const QString& tipo_movimiento, const QString& codigo,
                                   bool subir)
{
    using R = ResultadoMovimiento;
    const auto lista = listar_conceptos(id_proceso, tipo_movimiento);
    if (!lista)
        return fallo_sql<R>();
    const auto es_este = [&codigo](const Concepto& k) { return k.codigo.compare(codigo, Qt::CaseInsensitive) == 0; };
    const auto donde = std::find_if(lista->begin(), lista->end(), es_este);
    if (donde == lista->end())
        return fallo<R>(QStringLiteral("El concepto %1 no está en la lista").arg(codigo));
    const int i = static_cast<int>(donde - lista->begin());
    R r;
    r.hecho = true;
    r.posicion = i;
    const int n = subir ? i - 1 : i + 1;
    if (n < 0 || n >= static_cast<int>(lista->size()))
        return r;

    const Concepto& este = (*lista)[static_cast<size_t>(i)];
    const Concepto& vecino = (*lista)[static_cast<size_t>(n)];
    int p_vecino = vecino.prioridad;
    if (p_vecino == este.prioridad)
        p_vecino += subir ? -1 : 1;
    Conexion& cx = conexion();
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql<R>();
    const QString sql = QStringLiteral("update trab_conceptos set prioridad=? where id_concepto_nomina=?");
    if (!ejecutar_sql(cx, sql, {p_vecino, este.id}) || !ejecutar_sql(cx, sql, {este.prioridad, vecino.id}) ||
        !t.confirmar())
        return fallo_sql<R>();
    r.movido = true;
    r.posicion = n;
    return r;
}

std::optional<QStringList> formulas_que_nombran(int id_proceso, const QString& codigo)
{
    const auto conceptos = conceptos_que_nombran(id_proceso, codigo);
    if (!conceptos)
        return std::nullopt;
    QStringList r;
    for (const Concepto& k : *conceptos)
        r << k.codigo;
    return r;
}

ResultadoDefinicion cambiar_codigo_concepto(int id_proceso, const QString& viejo, const QString& nuevo,
                                            bool reescribir_formulas)
{
    using R = ResultadoDefinicion;
    if (nuevo.trimmed().isEmpty())
        return fallo<R>(QStringLiteral("Debe indicar el código nuevo"));
    if (nuevo.size() > largo_codigo)
        return fallo<R>(QStringLiteral("El código no puede tener más de %1 caracteres").arg(largo_codigo));
    Conexion& cx = conexion();
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql<R>();
    R r;
    const auto concepto = concepto_guardado(cx, id_proceso, viejo, &r);
    if (!concepto)
        return r;
    bool ocupado = false;
    const auto otro = concepto_de_codigo(cx, id_proceso, nuevo, &ocupado);
    if (!otro)
        return fallo_sql<R>();
    if (ocupado && otro->id != concepto->id)
        return fallo<R>(QStringLiteral("Ya existe el concepto %1 en el proceso").arg(otro->codigo));

    if (!ejecutar_sql(cx, QStringLiteral("update trab_conceptos set id_concepto=? where id_concepto_nomina=?"),
                      {nuevo, concepto->id}))
        return fallo_sql<R>();
    // The manual values are kept under the code.
    if (!ejecutar_sql(cx,
                      QStringLiteral("update trab_valor_manual set id_concepto=? where id_tipo_nomina=? and id_concepto=?"),
                      {nuevo, id_proceso, concepto->codigo}))
        return fallo_sql<R>();
    if (reescribir_formulas) {
        const auto nombran = conceptos_que_nombran(id_proceso, concepto->codigo);
        if (!nombran)
            return fallo_sql<R>();
        for (const Concepto& k : *nombran) {
            const QString formula = reemplazar_nombre(k.formula, concepto->codigo, nuevo);
            if (!ejecutar_sql(cx, QStringLiteral("update trab_conceptos set formula=? where id_concepto_nomina=?"),
                              {formula, k.id}))
                return fallo_sql<R>();
            // A formula longer than its column would be cut on the server.
            Consulta leida(cx, QStringLiteral("select formula from trab_conceptos where id_concepto_nomina=?"));
            if (!leida.ejecutar({k.id}) || !leida.siguiente())
                return fallo_sql<R>();
            if (leida.texto(0) != formula)
                return fallo<R>(QStringLiteral("La fórmula de %1 no cabe con el código nuevo").arg(k.codigo));
        }
    }
    if (!t.confirmar())
        return fallo_sql<R>();
    r.hecho = true;
    r.id = concepto->id;
    return r;
}

ResultadoDefinicion eliminar_concepto(int id_proceso, const QString& codigo)
{
    using R = ResultadoDefinicion;
    Conexion& cx = conexion();
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql<R>();
    R r;
    const auto concepto = concepto_guardado(cx, id_proceso, codigo, &r);
    if (!concepto)
        return r;

    QStringList usos;
    const auto nombran = conceptos_que_nombran(id_proceso, concepto->codigo);
    if (!nombran)
        return fallo_sql<R>();
    QStringList formulas;
    for (const Concepto& k : *nombran) {
        if (k.id != concepto->id)
            formulas << k.codigo;
    }
    if (!formulas.isEmpty())
        usos << QStringLiteral("lo nombran las fórmulas de ") + formulas.join(QStringLiteral(", "));
    struct Uso {
        QString resto;
        QVariantList valores;
        const char* que;
    } const otros[] = {
        {QStringLiteral("1 from trab_valor_manual where id_concepto_nomina=? or (id_tipo_nomina=? and id_concepto=?)"),
         {concepto->id, id_proceso, concepto->codigo}, "tiene valores manuales"},
        {QStringLiteral("1 from trab_acum where acu_con=?"), {concepto->id}, "lo suma una variable acumuladora"},
        {QStringLiteral("1 from trab_pre_nomina where id_concepto=?"), {concepto->id}, "tiene líneas de pre-nómina"},
        {QStringLiteral("1 from trab_nomina where id_concepto=?"), {concepto->id}, "tiene líneas de nómina"},
    };
    for (const Uso& u : otros) {
        const auto hay = hay_fila(cx, u.resto, u.valores);
        if (!hay)
            return fallo_sql<R>();
        if (*hay)
            usos << QString::fromUtf8(u.que);
    }
    if (!usos.isEmpty())
        return fallo<R>(QStringLiteral("No se puede eliminar el concepto %1: ").arg(concepto->codigo) +
                        usos.join(QStringLiteral("; ")));
    if (!ejecutar_sql(cx, QStringLiteral("delete from trab_conceptos where id_concepto_nomina=?"), {concepto->id}) ||
        !t.confirmar())
        return fallo_sql<R>();
    r.hecho = true;
    r.id = concepto->id;
    return r;
}

QString motivo_sin_tipo_cuenta(const std::optional<int>& tipo_cuenta, const QString& tipo_movimiento)
{
    if (!tipo_cuenta)
        return QStringLiteral("No hay información que procesar");
    if (tipo_movimiento != QLatin1String("Total"))
        return QStringLiteral("El Concepto debe ser tipo total");
    return QString();
}
