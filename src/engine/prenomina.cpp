#include "engine/prenomina.h"

#include <QCryptographicHash>
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "common/empresa.h"
#include "definitions/evaluacion_formula.h"
#include "engine/busquedas.h"
#include "engine/lectura.h"
#include "engine/lineas_prenomina.h"
#include "engine/listas_personalizadas.h"
#include "engine/revision_prenomina.h"
#include "engine/soporte_prenomina.h"
#include "masters/dolar.h"
#include "workers/nombres_trabajador.h"

namespace {

// Manual values are float(15,5), the worker's islr too.
constexpr int decimales_valor_manual = 5;
constexpr int decimales_islr = 5;

bool corrida_en_curso = false;
// The most formulas evaluated in one statement of a block.
constexpr size_t maximo_formulas = 4096;
// The most workers named one by one in the loads of a run on the server (a
// prepared statement takes 65,535 values).
constexpr size_t maximo_ids_seleccion = 10000;

// "?,?,...": the markers of n bound values.
QString marcas_sql(size_t n)
{
    return QStringList(static_cast<int>(n), QStringLiteral("?")).join(QLatin1Char(','));
}

// The columns of the custom worker list; the others of a custom-list
// worker are read from his record.
const char* const columnas_personalizado[] = {
    "id_trabajador", "cedula",     "nombre",     "apellido",       "direccion", "fecha_nac",
    "telefono_1",    "telefono_2", "edo_civil",  "sexo",           "fecha_ing", "fecha_egr",
    "cond_laboral",  "sueldo",     "venezolano", "tipotrabajador", "tipocargo", "observacion",
    "codigobarra",   "fecha_vcto", "tipoturno",  "vendedor",       "cobrador",  "instalador",
    "tipo_cb",       "nro_cb",     "vacacion",   "prestamo",       "vac_dias",  "vac_obser",
};

// The names the engine publishes among the worker variables: the running
// sums of the worker.
enum Suma { SumaIntegral, SumaTotal, SumaIslr, SumaIvss, SumaFaov, NumeroSumas };
const char* const nombres_sumas[NumeroSumas] = {"TSUELDOINT", "tSueldoTot", "TBISLR", "TBIVSS", "TBFAOV"};

struct Sumas {
    Decimal v[NumeroSumas];

    // Adds to each sum whose flag is set.
    void sumar(const Decimal& monto, bool integral, bool total, bool islr, bool ivss, bool faov)
    {
        const bool marcas[NumeroSumas] = {integral, total, islr, ivss, faov};
        for (int i = 0; i < NumeroSumas; ++i) {
            if (marcas[i])
                v[i] += monto;
        }
    }
};

// A manual value of a worker for the process, with its concept's flags.
struct FilaManual {
    QString codigo;
    std::optional<Decimal> valor;  // nullopt: NULL
    int id_concepto = 0;
    bool asignacion = true;
    bool integral = false;
    bool total = false;  // "Total" and no loan
    bool islr = false;
    bool ivss = false;
    bool faov = false;
    // A deduction with the loan flag: left at 0 it takes the instalments due.
    bool abono_prestamo = false;
};

// Where a name of the run comes from.
enum class Fuente { Suma, Proveedor, Resultado, Manual, Constante };

struct Familia {
    Fuente fuente;
    FamiliaVariables* proveedor = nullptr;
    QStringList nombres;
    int base = 0;  // position of its first name among the run's names
};

// A worker being calculated.
struct EstadoTrabajador {
    const TrabajadorPrenomina* t = nullptr;
    bool omitido = false;
    std::vector<std::optional<Decimal>> valores;  // by the run's names
    Sumas sumas;
    Decimal ultimo;  // the last result stored
    std::vector<LineaPrenomina> lineas;
    QString error;  // a failure found while he was set up
};

// The first failure of a run, where it came.
struct FalloCorrida {
    Fallo fallo;
    int id_trabajador = 0;
    QString concepto;
    QString formula;
};

QString texto_fecha(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

class Corrida {
public:
    Corrida(Conexion& cx, const ParametrosPrenomina& p, const OpcionesPrenomina& o, ResultadoPrenomina& r)
        : cx_(cx), p_(p), o_(o), r_(r), servidor_(cx.es_servidor()), evaluador_(cx)
    {
        familias_proveedoras_ = o.familias ? *o.familias : familias_prenomina();
    }

    void ejecutar();

private:
    void ejecutar_pasos();
    bool preparar();
    // The run's scope: its workers whatever their service (the type or the
    // custom list, the worker, the vacation's chosen, the branch).
    void armar_alcance();
    // The lines of the run of the workers of the scope who left go.
    bool quitar_egresados();
    // A worker liquidated with an egress on or after the run's start is
    // taken to it: a run of neither profit sharing nor vacations.
    bool liquidados_hasta_egreso() const;
    bool seleccionar();
    // Marks the run complete with what the caller shows.
    void completar();
    bool cargar_constantes();
    bool cargar_manuales();
    void armar_nombres();
    void agrupar_conceptos();
    bool avisar(const QString& texto);

    bool preparar_trabajador(EstadoTrabajador& e);
    bool calcular_bloque(std::vector<EstadoTrabajador>& bloque);
    bool calcular_en_lote(std::vector<EstadoTrabajador>& bloque);
    bool calcular_uno_a_uno(std::vector<EstadoTrabajador>& bloque);
    // The loan rule: the instalments' sum as the formula, and the loan id.
    bool preguntar_vacaciones(std::vector<int>& recalcular);
    std::optional<QString> formula_prestamo(const EstadoTrabajador& e, const ConceptoPrenomina& c,
                                            QVariant& id_prestamo) const;
    // Whether the worker's run deducts loan instalments (profit sharing,
    // vacation days, or working days in the period).
    bool prestamos_abiertos(const EstadoTrabajador& e) const;
    QString escribir_formula(size_t k, const EstadoTrabajador& e) const;
    // Why the concept's formula named `nombre` with no value for the worker.
    QString aviso_sin_valor(const EstadoTrabajador& e, const ConceptoPrenomina& c, const QString& nombre) const;
    std::vector<NombreValor> nombres_presentes(const EstadoTrabajador& e) const;
    const std::optional<Decimal>* valor_nombre(const EstadoTrabajador& e, int i) const;
    void aplicar(EstadoTrabajador& e, size_t k, const Decimal& resultado, const QVariant& id_prestamo);
    // A line of the worker with what every line of his carries.
    LineaPrenomina linea_de(const TrabajadorPrenomina& t, int id_concepto, const Decimal& monto,
                            const Decimal& cantidad) const;

    // Keeps the run's first failure; false, for the step that failed.
    bool fallar(const Fallo& fallo, int id_trabajador = 0, const QString& concepto = QString(),
                const QString& formula = QString());
    // The caller's word ends the run: `texto` is the failure it leaves.
    void cancelar(const QString& texto);

    Conexion& cx_;  // what the run reads and writes
    const ParametrosPrenomina& p_;
    const OpcionesPrenomina& o_;
    ResultadoPrenomina& r_;
    const bool servidor_;
    std::vector<std::shared_ptr<FamiliaVariables>> familias_proveedoras_;

    CorridaPrenomina corrida_;
    int id_nomina_ = 0;  // the worker type every line carries (0: each worker's own)
    std::vector<ConceptoPrenomina> conceptos_;
    std::vector<TrabajadorPrenomina> trabajadores_;
    std::vector<int> seleccion_vacaciones_;  // the chosen workers of a vacation run still in it
    QString origen_;                         // " from ..." of the selection
    QString alcance_;                        // " where ..." of the scope
    QVariantList valores_alcance_;
    QString ficha_;          // the alias of the worker's record ("a." or "c.")
    QStringList egresados_;  // who left, as the summary names them
    QHash<QString, int> indice_columnas_;
    QStringList columnas_proveedores_;
    std::vector<std::pair<QString, Decimal>> constantes_;
    std::map<int, std::vector<FilaManual>> manuales_;
    QStringList codigos_manuales_;
    CuotasPrestamo cuotas_;

    std::vector<Familia> familias_;
    QStringList nombres_;                         // the run's names, family after family
    std::vector<std::vector<int>> alternativas_;  // for each name, the positions of the same name
    QHash<QString, int> posicion_manual_;         // code (folded) -> position among the manual names
    int base_resultados_ = 0;
    int q_habiles_ = -1;  // position of qHabiles, when a provider gives it
    std::vector<PlantillaFormula> plantillas_;
    std::vector<QString> rechazo_;  // per concept: why its formula may not go in a block ("" when it may)
    EvaluacionExpresiones evaluador_;
    std::vector<int> formulas_;  // per concept: its template taken by evaluador_ (-1: written out)
    // Per concept: the first of the concepts before it that it may be
    // evaluated together with, in one statement of a block: its formula
    // names none of their results and no running sum they change, so its
    // text is the same before and after they are applied.
    std::vector<size_t> grupo_;
    std::optional<FalloCorrida> fallo_;
};

bool Corrida::fallar(const Fallo& fallo, int id_trabajador, const QString& concepto, const QString& formula)
{
    if (!fallo_)
        fallo_ = FalloCorrida{fallo, id_trabajador, concepto, formula};
    return false;
}

void Corrida::cancelar(const QString& texto)
{
    r_.cancelada = true;
    r_.estado = Fallo::regla(texto);
}

bool Corrida::avisar(const QString& texto)
{
    if (!o_.avance)
        return true;
    AvancePrenomina a;
    a.actual = r_.trabajadores;
    a.total = static_cast<int>(trabajadores_.size());
    a.texto = texto;
    return o_.avance(a);
}

bool Corrida::preparar()
{
    corrida_.parametros = &p_;
    corrida_.trabajadores = &trabajadores_;
    const auto tasa = tasa_cambio(cx_, p_.fecha_dolar.isValid() ? p_.fecha_dolar : QDate(1900, 1, 1));
    if (!tasa)
        return fallar(tasa.error());
    corrida_.tasa = tasa->es_cero() ? Decimal(1) : *tasa;
    const auto periodo = periodo_calendario(cx_, p_.desde, p_.hasta, p_.id_proceso);
    if (!periodo)
        return fallar(periodo.error());
    const auto ultima = ultima_nomina_periodo(cx_, p_.id_proceso, p_.desde);
    if (!ultima)
        return fallar(ultima.error());
    const auto manuales = leer_primera_fila<int>(
        cx_, QStringLiteral("select count(*) from trab_conceptos where valor_manual<>0 and id_tipo_nomina=?"),
        {p_.id_proceso}, 0, [](const Consulta& q) { return Resultado<int>(q.valor(0).toInt()); });
    if (!manuales)
        return fallar(manuales.error());
    const auto periodicidad = leer_primera_fila<QString>(
        cx_, QStringLiteral("select periodicidad from trab_tipo_nomina where id_tipo_nomina=?"), {p_.id_proceso},
        QString(), [](const Consulta& q) { return Resultado<QString>(q.texto(0)); });
    if (!periodicidad)
        return fallar(periodicidad.error());
    const auto utilidad = leer_primera_fila<Decimal>(cx_, QStringLiteral("select emp_utilidad from empresa"), {},
                                                     Decimal(30), [](const Consulta& q) -> Resultado<Decimal> {
                                                         if (q.es_nulo(0))
                                                             return Decimal(30);
                                                         const auto d = leer_decimal(q, 0);
                                                         if (!d)
                                                             return d.error();
                                                         return *d > 0 ? *d : Decimal(30);
                                                     });
    if (!utilidad)
        return fallar(utilidad.error());
    corrida_.periodo = periodo->periodo;
    corrida_.anio = periodo->anio;
    corrida_.ultima_nomina = *ultima;
    corrida_.conceptos_manuales = *manuales;
    corrida_.periodicidad = *periodicidad;
    corrida_.dias_utilidad = *utilidad;
    return true;
}

void Corrida::armar_alcance()
{
    const bool lista = p_.tipo_trabajador == -1;
    ficha_ = lista ? QStringLiteral("c.") : QStringLiteral("a.");
    if (lista) {
        origen_ = QStringLiteral(
            " from trab_personalizado a inner join trabajador c on a.id_trabajador=c.id_trabajador"
            " inner join trab_tipo_empleado b on a.tipotrabajador=b.id_tipo_e");
    } else {
        origen_ = QStringLiteral(" from trabajador a inner join trab_tipo_empleado b on a.tipotrabajador=b.id_tipo_e");
    }
    alcance_ = QStringLiteral(" where 1=1");
    valores_alcance_.clear();
    if (lista) {
        alcance_ += QStringLiteral(" and ") + condicion_lista(ListaPersonalizada::Nomina, QStringLiteral("a"));
    } else if (p_.tipo_trabajador != 0) {
        alcance_ += QStringLiteral(" and a.tipotrabajador=?");
        valores_alcance_ << p_.tipo_trabajador;
    }
    if (p_.id_trabajador > 0) {
        alcance_ += QStringLiteral(" and a.id_trabajador=?");
        valores_alcance_ << p_.id_trabajador;
    }
    if (!p_.trabajadores_vacacion.empty()) {
        alcance_ +=
            QStringLiteral(" and a.id_trabajador in (") + marcas_sql(seleccion_vacaciones_.size()) + QLatin1Char(')');
        for (const int id : seleccion_vacaciones_)
            valores_alcance_ << id;
    }
    if (p_.id_sucursal > 0) {
        alcance_ += QStringLiteral(" and ") + ficha_ + QStringLiteral("cla_id=?");
        valores_alcance_ << p_.id_sucursal;
    }
}

bool Corrida::liquidados_hasta_egreso() const
{
    return !p_.utilidades && !p_.vacaciones && p_.trabajadores_vacacion.empty();
}

bool Corrida::quitar_egresados()
{
    // Left: an egress before the period, or liquidated (but, in a run of
    // neither profit sharing nor vacations, with an egress on his record
    // in it or after it), as his record says (a custom list's row keeps an
    // older copy of it).
    QVariantList valores = valores_alcance_;
    valores << QStringLiteral("Liquidado") << p_.desde;
    const QString liquidado =
        ficha_ + QStringLiteral("cond_laboral=?") +
        (liquidados_hasta_egreso() ? QStringLiteral(" and ") + ficha_ + QStringLiteral("fecha_egr is null")
                                   : QString());
    const auto quitados =
        ::quitar_egresados(cx_, p_.id_proceso, p_.desde, p_.hasta,
                           QStringLiteral("select a.id_trabajador") + origen_ + alcance_ + QStringLiteral(" and ((") +
                               liquidado + QStringLiteral(") or ") + ficha_ + QStringLiteral("fecha_egr<?)"),
                           valores);
    if (!quitados)
        return fallar(quitados.error());
    for (const EgresadoPrenomina& e : *quitados) {
        r_.egresados.push_back(e.id_trabajador);
        QStringList datos;
        if (e.condicion == QStringLiteral("Liquidado"))
            datos << e.condicion;
        if (e.egreso.isValid())
            datos << QStringLiteral("egreso ") + e.egreso.toString(QStringLiteral("dd/MM/yyyy"));
        egresados_ << e.nombre + QStringLiteral(" (") + datos.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return true;
}

bool Corrida::seleccionar()
{
    const bool lista = p_.tipo_trabajador == -1;
    const QString& ficha = ficha_;
    // Where each column of the worker comes from.
    auto columna = [&](const QString& nombre) {
        if (nombre.compare(QLatin1String("variable"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("b.variable");
        if (!lista)
            return QStringLiteral("a.") + nombre;
        for (const char* c : columnas_personalizado) {
            if (nombre.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return QStringLiteral("a.") + nombre;
        }
        return QStringLiteral("c.") + nombre;
    };
    const QString& desde = origen_;
    // In service in the period: active or on vacation (a custom list's
    // row by its copy, and not liquidated by his record), hired by its
    // end, no egress before its start. A worker liquidated since, with his
    // egress in the period or after it, worked his days up to it, which
    // his liquidation settles none of: a run of neither profit sharing nor
    // vacations (both of which his liquidation pays) takes him to it.
    const bool hasta_egreso = liquidados_hasta_egreso();
    QString donde =
        alcance_ + QStringLiteral(" and (a.cond_laboral in (?,?)") +
        (hasta_egreso && !lista ? QStringLiteral(" or (a.cond_laboral=? and a.fecha_egr is not null)") : QString()) +
        QStringLiteral(") and a.fecha_ing<?");
    QVariantList valores = valores_alcance_;
    valores << QStringLiteral("Activo") << QStringLiteral("Vacaciones");
    if (hasta_egreso && !lista)
        valores << QStringLiteral("Liquidado");
    valores << p_.hasta.addDays(1);
    if (lista) {
        donde += QStringLiteral(" and (coalesce(c.cond_laboral,'')<>?") +
                 (hasta_egreso ? QStringLiteral(" or c.fecha_egr is not null") : QString()) + QLatin1Char(')');
        valores << QStringLiteral("Liquidado");
    }
    donde += QStringLiteral(" and (") + ficha + QStringLiteral("fecha_egr is null or ") + ficha +
             QStringLiteral("fecha_egr>=?)");
    valores << p_.desde;
    corrida_.sql_ids = QStringLiteral("select a.id_trabajador") + desde + donde;
    corrida_.valores_ids = valores;

    QString sql = QStringLiteral("select a.id_trabajador,a.tipotrabajador,a.apellido,a.nombre,a.fecha_ing,") + ficha +
                  QStringLiteral("fecha_egr,") + ficha + QStringLiteral("dpto,") + ficha + QStringLiteral("islr,") +
                  ficha + QStringLiteral("cla_id,") + ficha + QStringLiteral("id_obr,d.dpt_id,d.dpt_cc,t.id_cc");
    constexpr int fijas = 13;
    for (const QString& c : columnas_proveedores_)
        sql += QLatin1Char(',') + columna(c);
    sql += desde + QStringLiteral(" left join dpto d on d.dpt_id=") + ficha +
           QStringLiteral("dpto left join trab_tipo_empleado t on t.id_tipo_e=") + ficha +
           QStringLiteral("tipotrabajador") + donde + QStringLiteral(" order by a.id_trabajador");
    Consulta q(cx_, sql);
    // Numbers as the server writes them, so that providers read them exactly.
    q.qt().setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.ejecutar(valores))
        return fallar(q.fallo());
    while (q.siguiente()) {
        TrabajadorPrenomina t;
        t.id = q.valor(0).toInt();
        t.tipo = q.valor(1).toInt();
        t.apellido = q.texto(2);
        t.nombre = q.texto(3);
        t.fecha_ing = q.fecha(4);
        t.fecha_egr = q.fecha(5);
        t.dpto = q.es_nulo(6) ? QVariant() : QVariant(q.valor(6).toInt());
        const auto islr = leer_decimal(q, 7, decimales_islr);
        if (!islr)
            return fallar(islr.error(), t.id);
        t.islr = *islr;
        t.sucursal = q.es_nulo(8) ? QVariant() : QVariant(q.valor(8).toInt());
        t.id_obr = q.valor(9).toInt();
        // His department's cost centre, else his type's when above 0; none
        // without a department.
        if (!q.es_nulo(10)) {
            if (!q.es_nulo(11))
                t.centro_costo = q.valor(11).toInt();
            else if (!q.es_nulo(12) && q.valor(12).toInt() > 0)
                t.centro_costo = q.valor(12).toInt();
        }
        t.desde = t.fecha_ing.isValid() && t.fecha_ing > p_.desde ? t.fecha_ing : p_.desde;
        t.hasta = t.fecha_egr.isValid() && t.fecha_egr < p_.hasta ? t.fecha_egr : p_.hasta;
        for (int i = 0; i < columnas_proveedores_.size(); ++i)
            t.columnas.push_back(q.valor(fijas + i));
        t.indice = &indice_columnas_;
        trabajadores_.push_back(std::move(t));
    }
    // Nobody left to calculate: a run that only took out the lines of
    // those who left is complete.
    if (trabajadores_.empty() && !egresados_.isEmpty())
        return true;
    if (const auto hay = exigir_trabajadores_seleccion(trabajadores_.size()); !hay)
        return fallar(hay.error());
    // The server answers the loads of the run by the workers' ids sooner
    // than by the selection again (it would look through every worker in
    // each of them).
    if (servidor_ && trabajadores_.size() <= maximo_ids_seleccion) {
        corrida_.sql_ids = QStringLiteral("select a.id_trabajador from trabajador a where a.id_trabajador in (") +
                           marcas_sql(trabajadores_.size()) + QLatin1Char(')');
        corrida_.valores_ids.clear();
        for (const TrabajadorPrenomina& t : trabajadores_)
            corrida_.valores_ids << t.id;
    }
    return true;
}

bool Corrida::cargar_constantes()
{
    Consulta q(cx_, QStringLiteral("select id_constante,valor_1,valor_3 from trab_constantes where tipo in (1,3)"));
    if (!q.ejecutar())
        return fallar(q.fallo());
    while (q.siguiente()) {
        const QString nombre = q.texto(0).trimmed();
        Decimal valor;
        if (!q.es_nulo(1)) {
            const auto v = leer_decimal(q, 1, decimales_valor_manual);
            if (!v)
                return fallar(v.error());
            valor = *v;
        } else {
            valor = !q.es_nulo(2) && q.entero(2) != 0 ? 1 : 0;
        }
        if (!nombre.isEmpty())
            constantes_.emplace_back(nombre, valor);
    }
    return true;
}

bool Corrida::cargar_manuales()
{
    // The concepts' flags are read apart, and each worker's values are put
    // in the concepts' order here: a worker's handful sorted by itself costs
    // less than the database joining and sorting all of them.
    struct ConceptoManual {
        std::optional<qint64> prioridad;  // nullopt: NULL, first
        bool asignacion = true;
        bool integral = false;
        bool total = false;
        bool islr = false;
        bool ivss = false;
        bool faov = false;
        bool abono_prestamo = false;
    };
    std::unordered_map<qint64, ConceptoManual> conceptos;
    {
        LecturaMasiva q(cx_, QStringLiteral("select id_concepto_nomina,prioridad,tipo_concepto,sueldo_integral,"
                                            "tipo_movimiento,base_islr,base_ivss,base_faov,prestamo "
                                            "from trab_conceptos"));
        if (!q.ejecutar())
            return fallar(q.fallo());
        auto marca = [&q](int i) {
            return !q.es_nulo(i) && q.entero(i) != 0;
        };
        while (q.siguiente()) {
            if (q.es_nulo(0))
                continue;
            ConceptoManual c;
            if (!q.es_nulo(1))
                c.prioridad = q.entero(1);
            c.asignacion = q.texto(2) == QStringLiteral("Asignación");
            c.integral = marca(3);
            c.total = q.texto(4) == QStringLiteral("Total") && !marca(8);
            c.islr = marca(5);
            c.ivss = marca(6);
            c.faov = marca(7);
            c.abono_prestamo = !c.asignacion && marca(8);
            conceptos.emplace(q.entero(0), c);
        }
    }
    QString sql = QStringLiteral(
        "select a.id_trabajador,a.id_concepto,a.valor,a.id_concepto_nomina "
        "from trab_valor_manual a where a.id_tipo_nomina=?");
    // Of the selected workers only.
    sql += QStringLiteral(" and a.id_trabajador in (") + corrida_.sql_ids + QLatin1Char(')');
    QVariantList valores{p_.id_proceso};
    valores << corrida_.valores_ids;
    LecturaMasiva q(cx_, sql);
    if (!q.ejecutar(valores))
        return fallar(q.fallo());
    struct Leida {
        FilaManual fila;
        const ConceptoManual* concepto;
    };
    std::map<int, std::vector<Leida>> por_trabajador;
    while (q.siguiente()) {
        if (q.es_nulo(3))
            continue;
        const auto c = conceptos.find(q.entero(3));
        if (c == conceptos.end())
            continue;
        FilaManual f;
        f.codigo = q.texto(1).trimmed();
        const int id = static_cast<int>(q.entero(0));
        if (!q.es_nulo(2)) {
            const auto valor = leer_decimal(q, 2, decimales_valor_manual);
            if (!valor)
                return fallar(valor.error(), id, f.codigo);
            f.valor = *valor;
        }
        f.id_concepto = static_cast<int>(q.entero(3));
        f.asignacion = c->second.asignacion;
        f.integral = c->second.integral;
        f.total = c->second.total;
        f.islr = c->second.islr;
        f.ivss = c->second.ivss;
        f.faov = c->second.faov;
        f.abono_prestamo = c->second.abono_prestamo;
        por_trabajador[id].push_back({std::move(f), &c->second});
    }
    QSet<QString> vistos;
    for (auto& [id, leidas] : por_trabajador) {
        std::stable_sort(leidas.begin(), leidas.end(), [](const Leida& a, const Leida& b) {
            if (a.concepto->prioridad != b.concepto->prioridad)
                return a.concepto->prioridad < b.concepto->prioridad;
            return a.fila.id_concepto < b.fila.id_concepto;
        });
        std::vector<FilaManual>& suyas = manuales_[id];
        for (Leida& l : leidas) {
            const FilaManual& f = l.fila;
            const QString clave = f.codigo.toCaseFolded();
            if (!f.codigo.isEmpty() && !vistos.contains(clave)) {
                vistos.insert(clave);
                posicion_manual_.insert(clave, static_cast<int>(codigos_manuales_.size()));
                codigos_manuales_ << f.codigo;
            }
            suyas.push_back(std::move(l.fila));
        }
    }
    return true;
}

void Corrida::armar_nombres()
{
    Familia sumas{Fuente::Suma, nullptr, {}, 0};
    for (const char* n : nombres_sumas)
        sumas.nombres << QLatin1String(n);
    familias_.push_back(sumas);
    auto proveedores = [&](OrdenFamilia orden) {
        for (const auto& f : familias_proveedoras_) {
            if (f->orden() == orden)
                familias_.push_back(Familia{Fuente::Proveedor, f.get(), f->nombres(), 0});
        }
    };
    proveedores(OrdenFamilia::Trabajador);
    Familia resultados{Fuente::Resultado, nullptr, {}, 0};
    for (const ConceptoPrenomina& c : conceptos_)
        resultados.nombres << c.codigo.trimmed();
    familias_.push_back(resultados);
    familias_.push_back(Familia{Fuente::Manual, nullptr, codigos_manuales_, 0});
    proveedores(OrdenFamilia::Adicionales);
    Familia constantes{Fuente::Constante, nullptr, {}, 0};
    for (const auto& c : constantes_)
        constantes.nombres << c.first;
    familias_.push_back(constantes);
    proveedores(OrdenFamilia::Periodo);

    QHash<QString, std::vector<int>> por_nombre;
    for (Familia& f : familias_) {
        f.base = static_cast<int>(nombres_.size());
        if (f.fuente == Fuente::Resultado)
            base_resultados_ = f.base;
        for (const QString& n : f.nombres) {
            const QString limpio = n.trimmed();
            por_nombre[limpio.toCaseFolded()].push_back(static_cast<int>(nombres_.size()));
            nombres_ << limpio;
        }
    }
    for (const QString& n : nombres_)
        alternativas_.push_back(por_nombre.value(n.toCaseFolded()));
    for (const Familia& f : familias_) {
        if (f.fuente != Fuente::Proveedor || q_habiles_ >= 0)
            continue;
        for (int i = 0; i < f.nombres.size(); ++i) {
            if (f.nombres.at(i).trimmed().compare(QLatin1String("qHabiles"), Qt::CaseInsensitive) == 0) {
                q_habiles_ = f.base + i;
                break;
            }
        }
    }

    const QString uno = QStringLiteral("1");
    for (const ConceptoPrenomina& c : conceptos_) {
        plantillas_.emplace_back(c.formula, nombres_);
        // A block may take the formula when it passes the check both with
        // every name as written and with every name replaced: any worker's
        // text (numbers in some places, names in others) passes it then.
        QString motivo = motivo_expresion_rechazada(traducir_separadores(c.formula));
        if (motivo.isEmpty())
            motivo = motivo_expresion_rechazada(
                traducir_separadores(plantillas_.back().escribir([&uno](int) { return &uno; })));
        rechazo_.push_back(motivo);
        formulas_.push_back(o_.modo == ModoEvaluacion::Lotes ? evaluador_.plantilla(plantillas_.back()) : -1);
    }
    agrupar_conceptos();
}

void Corrida::agrupar_conceptos()
{
    size_t inicio = 0;
    for (size_t k = 0; k < conceptos_.size(); ++k) {
        // The sums changed by the concepts of the group so far.
        bool cambiadas[NumeroSumas] = {};
        for (size_t j = inicio; j < k; ++j) {
            const ConceptoPrenomina& c = conceptos_[j];
            const bool marcas[NumeroSumas] = {c.sueldo_integral, c.total() && !c.prestamo, c.base_islr, c.base_ivss,
                                              c.base_faov};
            for (int i = 0; i < NumeroSumas; ++i)
                cambiadas[i] = cambiadas[i] || marcas[i];
        }
        auto depende = [&](int nombre) {
            for (const int p : alternativas_[static_cast<size_t>(nombre)]) {
                if (p < NumeroSumas && cambiadas[p])
                    return true;
                const int resultado = p - base_resultados_;
                if (resultado >= static_cast<int>(inicio) && resultado < static_cast<int>(k))
                    return true;
            }
            return false;
        };
        bool junto = k > 0;
        for (const PlantillaFormula::Pieza& pieza : plantillas_[k].piezas())
            junto = junto && (pieza.nombre < 0 || !depende(pieza.nombre));
        // A loan concept's rule reads qHabiles.
        if (conceptos_[k].prestamo && q_habiles_ >= 0)
            junto = junto && !depende(q_habiles_);
        if (!junto)
            inicio = k;
        grupo_.push_back(inicio);
    }
}

const std::optional<Decimal>* Corrida::valor_nombre(const EstadoTrabajador& e, int i) const
{
    for (int j : alternativas_[static_cast<size_t>(i)]) {
        if (e.valores[static_cast<size_t>(j)])
            return &e.valores[static_cast<size_t>(j)];
    }
    return nullptr;
}

bool Corrida::preparar_trabajador(EstadoTrabajador& e)
{
    const TrabajadorPrenomina& t = *e.t;
    e.valores.assign(static_cast<size_t>(nombres_.size()), std::nullopt);
    // TSUELDOINT and tSueldoTot are 0 until the first concept; the bases
    // have no value until then.
    e.valores[SumaIntegral] = Decimal();
    e.valores[SumaTotal] = Decimal();
    std::vector<std::optional<Decimal>> propios;
    // The manual values go last: a loan repayment's rule reads the period
    // variables.
    const Familia* manual = nullptr;
    for (const Familia& f : familias_) {
        switch (f.fuente) {
            case Fuente::Proveedor: {
                propios.assign(static_cast<size_t>(f.nombres.size()), std::nullopt);
                const auto paso = f.proveedor->valores(t, propios);
                if (!paso)
                    return fallar(paso.error(), t.id);
                if (*paso == PasoTrabajador::Omitir) {
                    e.omitido = true;
                    return true;
                }
                for (size_t i = 0; i < propios.size(); ++i)
                    e.valores[static_cast<size_t>(f.base) + i] = propios[i];
                break;
            }
            case Fuente::Constante:
                for (size_t i = 0; i < constantes_.size(); ++i)
                    e.valores[static_cast<size_t>(f.base) + i] = constantes_[i].second;
                break;
            case Fuente::Manual:
                manual = &f;
                break;
            case Fuente::Suma:
            case Fuente::Resultado:
                break;
        }
    }
    const auto filas = manuales_.find(t.id);
    if (!manual || filas == manuales_.end())
        return true;
    for (const FilaManual& m : filas->second) {
        if (!m.valor) {
            return fallar(Fallo::regla(QStringLiteral("El valor manual del concepto %1 está vacío").arg(m.codigo)),
                          t.id, m.codigo);
        }
        Decimal valor = *m.valor;
        QVariant id_prestamo;
        // A loan repayment left at 0 deducts the instalments due, as a
        // computed repayment does; a value typed stands, and repays the
        // loan of the instalments due as they would have.
        if (m.abono_prestamo) {
            const CuotasPrestamo::Descuento d = cuotas_.descuento(t.id, m.codigo, t.hasta);
            if (d.hay)
                id_prestamo = d.id_prestamo;
            if (d.hay && d.monto > 0 && valor.es_cero() && prestamos_abiertos(e)) {
                // To the cent, as the database gives a computed repayment.
                valor = d.monto.redondeado(2, Redondeo::MitadLejosDeCero);
            }
        }
        const Decimal con_signo = m.asignacion ? valor : -valor;
        if (valor >= 0) {
            LineaPrenomina l = linea_de(t, m.id_concepto, con_signo, 1);
            l.calculada = false;
            l.id_prestamo = id_prestamo;
            e.lineas.push_back(l);
        }
        e.sumas.sumar(con_signo.redondeado(3, Redondeo::MitadPar), m.integral, m.total, m.islr, m.ivss, m.faov);
        if (m.codigo.isEmpty())
            continue;
        auto& v = e.valores[static_cast<size_t>(manual->base + posicion_manual_.value(m.codigo.toCaseFolded()))];
        if (!v)
            v = valor;
    }
    return true;
}

bool Corrida::preguntar_vacaciones(std::vector<int>& recalcular)
{
    QVariantList valores{p_.id_proceso, p_.desde, p_.desde.addDays(1)};
    for (const auto& t : p_.trabajadores_vacacion)
        valores << t.first;
    Consulta q(cx_, QStringLiteral("select distinct a.id_trabajador,b.nombre,b.apellido from trab_pre_nomina a "
                                   "inner join trabajador b on a.id_trabajador=b.id_trabajador where a.id_proceso=? "
                                   "and a.fecha_inicio>=? and a.fecha_inicio<? and a.id_trabajador in (") +
                        marcas_sql(p_.trabajadores_vacacion.size()) + QStringLiteral(") order by a.id_trabajador"));
    if (!q.ejecutar(valores))
        return fallar(q.fallo());
    std::set<int> fuera;
    while (q.siguiente()) {
        const int id = q.valor(0).toInt();
        const QString pregunta = QStringLiteral("El trabajador ") + q.texto(1) + QLatin1Char(' ') + q.texto(2) +
                                 QStringLiteral(" ya tiene una pre-nómina procesada, ¿desea re-calcular los valores?");
        if (o_.confirmar_recalculo && o_.confirmar_recalculo(pregunta))
            recalcular.push_back(id);
        else
            fuera.insert(id);
    }
    for (const auto& t : p_.trabajadores_vacacion) {
        if (!fuera.count(t.first))
            seleccion_vacaciones_.push_back(t.first);
    }
    if (seleccion_vacaciones_.empty()) {
        cancelar(QString());
        return false;
    }
    return true;
}

std::optional<QString> Corrida::formula_prestamo(const EstadoTrabajador& e, const ConceptoPrenomina& c,
                                                 QVariant& id_prestamo) const
{
    id_prestamo = QVariant();
    if (!c.prestamo)
        return std::nullopt;
    if (!prestamos_abiertos(e))
        return std::nullopt;
    const CuotasPrestamo::Descuento d = cuotas_.descuento(e.t->id, c.codigo, e.t->hasta);
    id_prestamo = d.id_prestamo;
    if (d.hay && d.monto > 0)
        return d.monto.texto_sql();
    return std::nullopt;
}

bool Corrida::prestamos_abiertos(const EstadoTrabajador& e) const
{
    if (p_.utilidades || p_.vacacion_de(e.t->id).cifras.dias_vacaciones > 0)
        return true;
    if (q_habiles_ < 0)
        return false;
    const auto* q = valor_nombre(e, q_habiles_);
    return q && **q > 0;
}

QString Corrida::escribir_formula(size_t k, const EstadoTrabajador& e) const
{
    QString texto;
    return plantillas_[k].escribir([&](int i) -> const QString* {
        const auto* v = valor_nombre(e, i);
        if (!v)
            return nullptr;
        texto = texto_valor_formula(**v);
        return &texto;
    });
}

QString Corrida::aviso_sin_valor(const EstadoTrabajador& e, const ConceptoPrenomina& c, const QString& nombre) const
{
    // Where the run knows the name from, when it does: it has no value for
    // this worker at this concept.
    const Familia* suya = nullptr;
    int indice = 0;  // the name's place among its family's
    for (int i = 0; i < nombres_.size() && !suya; ++i) {
        if (nombres_.at(i).compare(nombre, Qt::CaseInsensitive) != 0)
            continue;
        for (const Familia& f : familias_) {
            if (i >= f.base && i < f.base + f.nombres.size()) {
                suya = &f;
                indice = i - f.base;
            }
        }
    }
    if (!suya)
        return aviso_nombre_sin_valor(nombre, c.codigo, c.descripcion);
    const QString concepto =
        c.descripcion.isEmpty() ? c.codigo.trimmed() : c.descripcion + QStringLiteral(" (") + c.codigo.trimmed() + ')';
    const QString trabajador = e.t->apellido.trimmed() + QLatin1Char(' ') + e.t->nombre.trimmed();
    // A provider that knows why gives no value says it, and where to mend it.
    if (suya->fuente == Fuente::Proveedor && suya->proveedor) {
        if (const QString motivo = suya->proveedor->motivo_sin_valor(indice, e.t->id); !motivo.isEmpty())
            return QStringLiteral("La fórmula del concepto ") + concepto + QStringLiteral(" nombra ") + nombre +
                   QStringLiteral(", que no tiene valor para el trabajador ") + trabajador + QStringLiteral(". ") +
                   motivo;
    }
    QString por_que;
    switch (suya->fuente) {
        case Fuente::Suma:
            por_que = QStringLiteral(
                ", una base que suma los conceptos anteriores y aún no tiene valor: póngala "
                "después de ellos o");
            break;
        case Fuente::Resultado:
            por_que = QStringLiteral(", un concepto que se calcula después de este: cambie las prioridades o");
            break;
        case Fuente::Manual:
            por_que = QStringLiteral(", un valor manual que el trabajador ") + trabajador +
                      QStringLiteral(" no tiene: regístreselo o");
            break;
        case Fuente::Proveedor:
            por_que =
                suya->proveedor && suya->proveedor->orden() == OrdenFamilia::Adicionales
                    ? QStringLiteral(", un dato adicional que el trabajador ") + trabajador +
                          QStringLiteral(" no tiene: agrégueselo o")
                    : QStringLiteral(", que no tiene valor para el trabajador ") + trabajador + QStringLiteral(":");
            break;
        case Fuente::Constante:
            por_que = QStringLiteral(":");
            break;
    }
    return QStringLiteral("La fórmula del concepto ") + concepto + QStringLiteral(" nombra ") + nombre + por_que +
           QStringLiteral(" corrija la fórmula");
}

std::vector<NombreValor> Corrida::nombres_presentes(const EstadoTrabajador& e) const
{
    std::vector<NombreValor> r;
    for (int i = 0; i < nombres_.size(); ++i) {
        if (e.valores[static_cast<size_t>(i)])
            r.push_back({nombres_.at(i), texto_valor_formula(*e.valores[static_cast<size_t>(i)])});
    }
    return r;
}

void Corrida::aplicar(EstadoTrabajador& e, size_t k, const Decimal& resultado, const QVariant& id_prestamo)
{
    const ConceptoPrenomina& c = conceptos_[k];
    const TrabajadorPrenomina& t = *e.t;
    const Decimal con_signo = (c.asignacion() ? resultado : -resultado).redondeado(3, Redondeo::MitadPar);
    Decimal cantidad = 1;
    if (k > 0 && conceptos_[k - 1].cantidad() && !e.ultimo.es_cero())
        cantidad = e.ultimo.absoluto();
    e.ultimo = con_signo;
    e.valores[static_cast<size_t>(base_resultados_) + k] = con_signo;
    e.sumas.sumar(con_signo, c.sueldo_integral, c.total() && !c.prestamo, c.base_islr, c.base_ivss, c.base_faov);
    for (int i = 0; i < NumeroSumas; ++i)
        e.valores[static_cast<size_t>(i)] = e.sumas.v[i];
    LineaPrenomina l = linea_de(t, c.id, con_signo, cantidad);
    l.id_prestamo = id_prestamo;
    e.lineas.push_back(l);
}

LineaPrenomina Corrida::linea_de(const TrabajadorPrenomina& t, int id_concepto, const Decimal& monto,
                                 const Decimal& cantidad) const
{
    LineaPrenomina l;
    l.id_nomina = id_nomina_ ? id_nomina_ : t.tipo;
    l.id_trabajador = t.id;
    l.id_concepto = id_concepto;
    l.monto = monto;
    l.cantidad = cantidad;
    l.dpto = t.dpto;
    l.id_par = t.centro_costo;
    l.porc_islr = t.islr;
    l.suc_id = t.sucursal;
    l.id_obr = t.id_obr;
    l.egreso = t.fecha_egr;
    l.cuotas = cuotas_.huella(t.id);
    return l;
}

bool Corrida::calcular_en_lote(std::vector<EstadoTrabajador>& bloque)
{
    // What each queued formula is: the worker, his concept, his loan.
    struct Puesto {
        size_t trabajador;
        size_t concepto;
        QVariant id_prestamo;
    };
    std::vector<Puesto> puestos;
    std::vector<std::optional<Decimal>> valores;
    const size_t activos = static_cast<size_t>(
        std::count_if(bloque.begin(), bloque.end(), [](const EstadoTrabajador& e) { return !e.omitido; }));
    for (size_t inicio = 0; inicio < conceptos_.size();) {
        // The concepts that may go with the first, up to the formulas one
        // statement takes.
        size_t fin = inicio + 1;
        while (fin < conceptos_.size() && grupo_[fin] <= inicio && (fin + 1 - inicio) * activos <= maximo_formulas)
            ++fin;
        puestos.clear();
        for (size_t k = inicio; k < fin; ++k) {
            for (size_t w = 0; w < bloque.size(); ++w) {
                const EstadoTrabajador& e = bloque[w];
                if (e.omitido)
                    continue;
                QVariant id_prestamo;
                const auto cuotas = formula_prestamo(e, conceptos_[k], id_prestamo);
                if (cuotas) {
                    evaluador_.agregar(expresion_de_formula(*cuotas, servidor_));
                } else if (!rechazo_[k].isEmpty()) {
                    evaluador_.descartar();
                    return false;
                } else if (formulas_[k] < 0 || !evaluador_.agregar(formulas_[k], [&](int i) -> const Decimal* {
                               const auto* v = valor_nombre(e, i);
                               return v ? &**v : nullptr;
                           })) {
                    evaluador_.agregar(expresion_de_formula(escribir_formula(k, e), servidor_));
                }
                puestos.push_back({w, k, id_prestamo});
            }
        }
        if (puestos.empty())
            return true;
        if (!evaluador_.evaluar(valores))
            return false;
        for (size_t i = 0; i < puestos.size(); ++i) {
            if (!valores[i])
                return false;
        }
        // In concept order, each worker's concepts one after another.
        for (size_t i = 0; i < puestos.size(); ++i)
            aplicar(bloque[puestos[i].trabajador], puestos[i].concepto, *valores[i], puestos[i].id_prestamo);
        inicio = fin;
    }
    return true;
}

bool Corrida::calcular_uno_a_uno(std::vector<EstadoTrabajador>& bloque)
{
    for (EstadoTrabajador& e : bloque) {
        if (e.omitido)
            continue;
        for (size_t k = 0; k < conceptos_.size(); ++k) {
            const ConceptoPrenomina& c = conceptos_[k];
            QVariant id_prestamo;
            const auto cuotas = formula_prestamo(e, c, id_prestamo);
            const QString texto = cuotas ? *cuotas : sustituir_nombres(c.formula, nombres_presentes(e));
            const Evaluacion ev = evaluar_formula(cx_, texto);
            if (!ev) {
                // A name left as written: the clerk is told which, and of which concept.
                if (ev.error().tipo() == TipoFallo::BaseDatos) {
                    if (const QString falta = nombre_sin_valor(texto); !falta.isEmpty())
                        return fallar(Fallo::regla(aviso_sin_valor(e, c, falta)), e.t->id, c.codigo, texto);
                }
                return fallar(ev.error(), e.t->id, c.codigo, texto);
            }
            if (!*ev) {
                return fallar(
                    Fallo::regla(QStringLiteral("La fórmula no dio ningún valor (¿una división entre cero?)")), e.t->id,
                    c.codigo, texto);
            }
            aplicar(e, k, **ev, id_prestamo);
        }
    }
    return true;
}

bool Corrida::calcular_bloque(std::vector<EstadoTrabajador>& bloque)
{
    if (o_.modo == ModoEvaluacion::Lotes) {
        const std::vector<EstadoTrabajador> antes = bloque;
        if (calcular_en_lote(bloque))
            return true;
        // Again one by one from where the block began: the first worker
        // and concept that fail are told.
        bloque = antes;
        r_.reevaluados += static_cast<int>(
            std::count_if(bloque.begin(), bloque.end(), [](const EstadoTrabajador& e) { return !e.omitido; }));
    }
    return calcular_uno_a_uno(bloque);
}

void Corrida::ejecutar()
{
    ejecutar_pasos();
    if (r_.completada())
        return;
    // Rolled back: nothing of the run stays.
    r_.trabajadores = 0;
    r_.omitidos = 0;
    r_.lineas = 0;
    r_.trabajadores_con_monto = 0;
    r_.egresados.clear();
    if (fallo_ && !r_.cancelada) {
        const QString& error = fallo_->fallo.mensaje();
        r_.id_trabajador = fallo_->id_trabajador;
        r_.concepto = fallo_->concepto;
        r_.error = error;
        r_.formula = fallo_->formula;
        r_.estado = fallo_->formula.isEmpty() ? fallo_->fallo
                                              : Fallo(error + QLatin1Char(' ') + fallo_->formula, fallo_->fallo.tipo());
    }
}

void Corrida::ejecutar_pasos()
{
    if (!preparar())
        return;

    // A worker whose lines of the run exist is asked about before anything
    // is written.
    bool borrar = false;
    if (p_.id_trabajador > 0) {
        const auto existe = existe_prenomina(cx_, p_.id_proceso, p_.tipo_trabajador, p_.desde, p_.hasta, p_.vacaciones,
                                             p_.id_trabajador);
        if (!existe) {
            fallar(existe.error());
            return;
        }
        if (*existe) {
            const auto nombre = nombre_completo_trabajador(cx_, p_.id_trabajador);
            if (!nombre) {
                fallar(nombre.error());
                return;
            }
            const QString pregunta =
                QStringLiteral("El trabajador ") + nombre->nombre +
                QStringLiteral(" ya tiene una pre-nómina procesada, ¿desea re-calcular los valores?");
            if (!o_.confirmar_recalculo || !o_.confirmar_recalculo(pregunta)) {
                cancelar(QString());
                return;
            }
            borrar = true;
        }
    }
    std::vector<int> recalcular;
    if (!p_.trabajadores_vacacion.empty() && !preguntar_vacaciones(recalcular))
        return;

    Transaccion transaccion(cx_);
    if (!transaccion.iniciada()) {
        fallar(transaccion.fallo());
        return;
    }
    armar_alcance();
    if (!quitar_egresados())
        return;
    if (borrar) {
        QString sql = QStringLiteral(
            "delete from trab_pre_nomina where id_trabajador=? and id_proceso=? "
            "and fecha_inicio>=? and fecha_inicio<?");
        QVariantList valores{p_.id_trabajador, p_.id_proceso, p_.desde, p_.desde.addDays(1)};
        if (!p_.vacaciones) {
            sql += QStringLiteral(" and fecha_fin>=? and fecha_fin<?");
            valores << p_.hasta << p_.hasta.addDays(1);
        }
        Consulta q(cx_, sql);
        if (!q.ejecutar(valores)) {
            fallar(q.fallo());
            return;
        }
    }
    if (!recalcular.empty()) {
        QVariantList valores{p_.id_proceso, p_.desde, p_.desde.addDays(1)};
        for (const int id : recalcular)
            valores << id;
        Consulta q(cx_, QStringLiteral("delete from trab_pre_nomina where id_proceso=? and fecha_inicio>=? "
                                       "and fecha_inicio<? and id_trabajador in (") +
                            marcas_sql(recalcular.size()) + QLatin1Char(')'));
        if (!q.ejecutar(valores)) {
            fallar(q.fallo());
            return;
        }
    }
    const auto conceptos = leer_conceptos_proceso(cx_, p_.id_proceso);
    if (!conceptos) {
        fallar(conceptos.error());
        return;
    }
    conceptos_ = *conceptos;
    if (!cargar_constantes())
        return;

    for (const auto& f : familias_proveedoras_) {
        for (const QString& c : f->columnas()) {
            if (!es_identificador(c)) {
                fallar(Fallo::regla(QStringLiteral("La columna %1 no es un nombre válido").arg(c)));
                return;
            }
            if (!indice_columnas_.contains(c.toLower())) {
                indice_columnas_.insert(c.toLower(), static_cast<int>(columnas_proveedores_.size()));
                columnas_proveedores_ << c;
            }
        }
    }
    if (!avisar(QStringLiteral("PROCESANDO TRABAJADORES"))) {
        cancelar(QString());
        return;
    }
    if (!seleccionar())
        return;
    if (trabajadores_.empty()) {
        if (const auto confirmada = transaccion.confirmar(); !confirmada) {
            fallar(confirmada.error());
            return;
        }
        completar();
        return;
    }
    for (const auto& f : familias_proveedoras_) {
        if (const auto cargada = f->cargar(cx_, corrida_); !cargada) {
            fallar(cargada.error());
            return;
        }
    }
    if (!cargar_manuales())
        return;
    // The instalments due, which every line keeps as read (the
    // re-calculation check compares them), whether or not a concept
    // deducts them.
    if (const auto cuotas = cuotas_.cargar(cx_, p_.id_proceso, p_.desde, p_.hasta, p_.id_trabajador); !cuotas) {
        fallar(cuotas.error());
        return;
    }
    armar_nombres();
    id_nomina_ = p_.tipo_trabajador;

    CabeceraLineas cabecera;
    cabecera.id_proceso = p_.id_proceso;
    cabecera.desde = p_.desde;
    cabecera.hasta = p_.hasta;
    cabecera.periodo = corrida_.periodo;
    cabecera.anio = corrida_.anio;
    cabecera.sueldo_promedio = p_.sueldo_promedio;
    cabecera.bono_promedio = p_.bono_promedio;
    cabecera.dolar = corrida_.tasa;
    EscritorLineas escritor(cx_, cabecera,
                            o_.modo == ModoEvaluacion::Lotes ? EscrituraLineas::Masiva : EscrituraLineas::UnaPorLinea);

    const int total = static_cast<int>(trabajadores_.size());
    std::vector<EstadoTrabajador> bloque;
    const int por_bloque = o_.modo == ModoEvaluacion::Lotes ? std::max(1, o_.trabajadores_por_bloque) : 1;
    for (int inicio = 0; inicio < total; inicio += por_bloque) {
        const int fin = std::min(total, inicio + por_bloque);
        bloque.assign(static_cast<size_t>(fin - inicio), EstadoTrabajador());
        for (int i = inicio; i < fin; ++i) {
            EstadoTrabajador& e = bloque[static_cast<size_t>(i - inicio)];
            e.t = &trabajadores_[static_cast<size_t>(i)];
            if (!preparar_trabajador(e))
                return;
        }
        if (!calcular_bloque(bloque))
            return;
        for (EstadoTrabajador& e : bloque) {
            if (!e.omitido) {
                bool con_monto = false;
                for (const LineaPrenomina& l : e.lineas) {
                    if (const auto escrita = escritor.agregar(l); !escrita) {
                        fallar(escrita.error(), escritor.trabajador_fallido());
                        return;
                    }
                    con_monto = con_monto || !l.monto.es_cero();
                }
                ++r_.trabajadores;
                if (con_monto)
                    ++r_.trabajadores_con_monto;
            } else {
                ++r_.omitidos;
            }
            if (!avisar(QStringLiteral("PROCESANDO %1 de %2 :%3 %4")
                            .arg(&e - bloque.data() + inicio + 1)
                            .arg(total)
                            .arg(e.t->apellido, e.t->nombre))) {
                cancelar(QStringLiteral("Proceso Cancelado"));
                return;
            }
        }
    }
    if (const auto escritas = escritor.terminar(); !escritas) {
        fallar(escritas.error(), escritor.trabajador_fallido());
        return;
    }
    if (const auto confirmada = transaccion.confirmar(); !confirmada) {
        fallar(confirmada.error());
        return;
    }
    r_.lineas = escritor.escritas();
    completar();
}

void Corrida::completar()
{
    r_.omitidos += static_cast<int>(p_.trabajadores_vacacion.size() - seleccion_vacaciones_.size());
    r_.estado = Resultado<void>();
    QStringList mensaje;
    if (p_.id_trabajador == 0) {
        mensaje << QStringLiteral("Proceso Completado");
        if (r_.omitidos > 0)
            mensaje << QStringLiteral("Trabajadores con su pre-nómina al día, no recalculados: %1").arg(r_.omitidos);
    }
    if (!egresados_.isEmpty())
        mensaje << QStringLiteral("Egresados antes del período o liquidados, sus líneas eliminadas: ") +
                       egresados_.join(QStringLiteral("; "));
    r_.mensaje = mensaje.join(QLatin1Char('\n'));
}

// Marks the run as on in this program while it lives.
class EnCurso {
public:
    EnCurso() { corrida_en_curso = true; }
    ~EnCurso() { corrida_en_curso = false; }
    EnCurso(const EnCurso&) = delete;
    EnCurso& operator=(const EnCurso&) = delete;
};

// The server's named lock of the run, held while it lives.
class BloqueoServidor {
public:
    BloqueoServidor(Conexion& cx, const ParametrosPrenomina& p) : cx_(cx)
    {
        if (!cx_.es_servidor())
            return;
        nombre_ = bloqueo_prenomina(cx_, p);
        Consulta q(cx_, QStringLiteral("select get_lock(?,0)"));
        if (!q.ejecutar({nombre_})) {
            fallo_ = q.fallo();
            return;
        }
        tomado_ = q.siguiente() && !q.es_nulo(0) && q.valor(0).toInt() == 1;
    }
    ~BloqueoServidor()
    {
        if (tomado_)
            valor_unico(cx_, QStringLiteral("select release_lock(?)"), {nombre_});
    }
    BloqueoServidor(const BloqueoServidor&) = delete;
    BloqueoServidor& operator=(const BloqueoServidor&) = delete;

    bool tomado() const { return tomado_ || nombre_.isEmpty(); }
    // Why the lock could not be asked for (the statement failed).
    const std::optional<Fallo>& fallo() const { return fallo_; }

private:
    Conexion& cx_;
    QString nombre_;
    bool tomado_ = false;
    std::optional<Fallo> fallo_;
};

}  // namespace

VacacionTrabajador ParametrosPrenomina::vacacion_de(int id) const
{
    const auto i = trabajadores_vacacion.find(id);
    if (i != trabajadores_vacacion.end())
        return i->second;
    return {vacacion, vacacion_desde, vacacion_hasta, sueldo_integral, sueldo_diario};
}

QString bloqueo_prenomina(Conexion& cx, const ParametrosPrenomina& p)
{
    const QString clave = cx.parametros().base + QLatin1Char('/') + QString::number(p.id_proceso) + QLatin1Char('/') +
                          texto_fecha(p.desde) + QLatin1Char('/') + texto_fecha(p.hasta);
    return QStringLiteral("tazvel_prenomina_") +
           QString::fromLatin1(QCryptographicHash::hash(clave.toUtf8(), QCryptographicHash::Sha1).toHex().left(32));
}

ResultadoPrenomina calcular_prenomina(Conexion& cx, const ParametrosPrenomina& parametros,
                                      const OpcionesPrenomina& opciones)
{
    ResultadoPrenomina r;
    r.inicio = QDateTime::currentDateTime();
    auto rechazar = [&r](const Fallo& motivo) {
        r.estado = motivo;
        r.error = motivo.mensaje();
        r.fin = QDateTime::currentDateTime();
        return r;
    };
    if (corrida_en_curso)
        return rechazar(Fallo::regla(QStringLiteral("Ya se está calculando una pre-nómina: espere a que termine")));
    if (!parametros.desde.isValid() || !parametros.hasta.isValid() || parametros.hasta < parametros.desde)
        return rechazar(Fallo::regla(QStringLiteral("Las fechas del período no son válidas")));
    EnCurso en_curso;
    BloqueoServidor bloqueo(cx, parametros);
    if (!bloqueo.tomado()) {
        if (bloqueo.fallo())
            return rechazar(*bloqueo.fallo());
        return rechazar(
            Fallo::ocupada(QStringLiteral("Otro usuario está calculando la pre-nómina de este proceso "
                                          "y período: espere a que termine")));
    }
    Corrida corrida(cx, parametros, opciones, r);
    corrida.ejecutar();
    r.fin = QDateTime::currentDateTime();
    return r;
}
