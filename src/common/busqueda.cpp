#include "common/ajustes.h"
#include "common/busqueda.h"

#include <QSet>
#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/registro.h"

QString patron_busqueda(const QString& texto)
{
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

namespace {

bool es_numero(const QString& texto, double* valor = nullptr)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (valor)
        *valor = v;
    return ok && std::isfinite(v);
}


}  // namespace

bool sentencia_busqueda(const Dialecto& d, int tipo, const QString& texto, bool todos_trabajadores, QString* sql,
                        QVariantList* valores)
{
    const QString p = patron_busqueda(texto);
    valores->clear();
    switch (tipo) {
    case 0:
        *sql = QStringLiteral("select codigo, descripcion, 'xx' as tipo from plan_cuentas "
                              "where (codigo like ? or descripcion like ?) and movimiento=? order by codigo");
        *valores = {p, p, d.valor_verdadero};
        return true;
    case 1:
        *sql = QStringLiteral("select codigo, descripcion, 'xx' as tipo from articulos "
                              "where (codigo like ? or descripcion like ?) order by codigo");
        *valores = {p, p};
        return true;
    case 2:
        *sql = QStringLiteral("select codigo, nombre as descripcion, tipo from clientes "
                              "where (codigo like ? or nombre like ?) order by codigo");
        *valores = {p, p};
        return true;
    case 3:
        *sql = QStringLiteral("select codprov as codigo, nombre as descripcion, tipo from proveedor "
                              "where (codprov like ? or nombre like ?) order by codigo");
        *valores = {p, p};
        return true;
    case 4: {
        // By exact number: a text that is not a number finds nothing.
        double n = 0;
        if (!es_numero(texto, &n))
            return false;
        *sql = QStringLiteral("select id_rel as codigo, descrip_rel as descripcion, 'xx' as tipo from rel_gto "
                              "where id_rel=?");
        *valores = {n};
        return true;
    }
    case 5:
        *sql = QStringLiteral("select benef_id as codigo, benef_descrip as descripcion, 'xx' as tipo "
                              "from beneficiarios where benef_descrip like ?");
        *valores = {p};
        return true;
    case 6:
        *sql = QStringLiteral("select cod_plan as codigo, descripcion, 'xx' as tipo from plan_finan "
                              "where (cod_plan like ? or descripcion like ?) order by cod_plan");
        *valores = {p, p};
        return true;
    case 7:
    case 8:
    case 9:
        if (texto.trimmed().isEmpty())
            return false;
        if (tipo == 7) {
            *sql = QStringLiteral("select cod_parcela as codigo, cod_modulo as descripcion, 'xx' as tipo "
                                  "from parcontrato where cod_parcela like ? order by cod_parcela");
            *valores = {p};
        } else if (tipo == 8) {
            *sql = QStringLiteral("select a.tipo_doc as tipo, a.numero as codigo, Concat(a.tipo, ' ', a.codcli, "
                                  "' - ', b.razonsocial) as descripcion "
                                  "from enccontrato a inner join clientes b on a.tipo=b.tipo and a.codcli=b.codigo "
                                  "where a.numero like ? or b.razonsocial like ? or a.codcli like ?");
            *valores = {p, p, p};
        } else {
            *sql = QStringLiteral("select codigo, nombre as descripcion, tipo from proveedor "
                                  "where (codprov like ? or nombre like ?) order by codigo");
            *valores = {p, p};
        }
        return true;
    case 10:
        *sql = QStringLiteral("select id_trabajador as codigo, ") +
               d.concatenar(QStringLiteral("trim(apellido)"), QStringLiteral("trim(nombre)")) +
               QStringLiteral(" as descripcion, 'xx' as tipo from trabajador "
                              "where (apellido like ? or nombre like ?) ");
        if (!todos_trabajadores)
            *sql += QStringLiteral("and cond_laboral<>'Liquidado' ");
        *sql += QStringLiteral("order by apellido, nombre");
        *valores = {p, p};
        return true;
    case 11:
        *sql = QStringLiteral("select distinct a.codigo, a.descripcion, 'xx' as tipo "
                              "from plan_cuentas as a inner join ctroc_ctac as b on a.codigo=b.id_cta_contable "
                              "where (a.codigo like ? or a.descripcion like ?) and a.movimiento=? order by a.codigo");
        *valores = {p, p, d.valor_verdadero};
        return true;
    case 12:
        *sql = QStringLiteral("select id_concepto_nomina as codigo, descripcion, id_concepto as tipo "
                              "from trab_conceptos where (descripcion like ? or id_concepto like ?) "
                              "order by id_concepto_nomina");
        *valores = {p, p};
        return true;
    case 14:
        // The suite's users: the code back as the choice's code, the letter
        // of the key in the row's type.
        *sql = QStringLiteral("select codigo, nombre as descripcion, tipo from vendedores "
                              "where (codigo like ? or nombre like ?) order by nombre, tipo, codigo");
        *valores = {p, p};
        return true;
    default:
        return false;
    }
}

std::vector<FilaBusqueda> filas_busqueda(Conexion& c, int tipo, const QString& texto, bool todos_trabajadores)
{
    std::vector<FilaBusqueda> filas;
    QString sql;
    QVariantList valores;
    if (!sentencia_busqueda(c.dialecto(), tipo, texto, todos_trabajadores, &sql, &valores))
        return filas;
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        // Errors are not shown here: the list simply stays empty.
        qCWarning(registro_datos).noquote() << "búsqueda" << tipo << q.fallo().mensaje();
        return filas;
    }
    QSet<QString> vistos;
    while (q.siguiente()) {
        FilaBusqueda f;
        f.codigo = q.texto(QStringLiteral("codigo")).trimmed();
        f.tipo = q.texto(QStringLiteral("tipo"));
        // Users are keyed by letter and code: V-123 and J-123 are two.
        const QString clave = tipo == 14 ? f.tipo + QLatin1Char(';') + f.codigo : f.codigo;
        if (vistos.contains(clave))
            continue;
        vistos.insert(clave);
        f.descripcion = q.texto(QStringLiteral("descripcion"));
        filas.push_back(std::move(f));
    }
    return filas;
}

QString texto_fila_busqueda(const FilaBusqueda& fila, bool ver_codigo)
{
    if (!ver_codigo)
        return fila.descripcion;
    QString codigo = fila.codigo;
    double n = 0;
    if (es_numero(codigo, &n)) {
        const qint64 entero = std::llround(n);
        codigo = QString::number(std::llabs(entero)).rightJustified(8, QLatin1Char('0'));
        if (entero < 0)
            codigo.prepend(QLatin1Char('-'));
    }
    return codigo + QStringLiteral("  -  ") + fila.descripcion;
}

EleccionBusqueda elegir_fila_busqueda(const FilaBusqueda& fila)
{
    return {fila.codigo.trimmed(), fila.tipo};
}

Resultado<QString> contar_busqueda(Conexion& c, const QString& tabla, const QString& campo, const QString& texto,
                                   bool por_nombre, bool por_prefijo, bool exacto)
{
    if (!es_identificador(tabla) || !es_identificador(campo))
        return Fallo::regla(QStringLiteral("Nombre de tabla o campo no válido: ") + tabla + QLatin1Char('.') + campo);
    const QString t = tabla.toLower();
    const QString p = patron_busqueda(texto);
    QString condicion;
    QVariantList valores;
    if (por_prefijo) {
        const QString prefijo = t.left(3);
        if (es_numero(texto)) {
            condicion = QStringLiteral("(%1_id like ? or %1_des like ?)").arg(prefijo);
            valores = {p, p};
        } else {
            condicion = QStringLiteral("(%1_des like ?)").arg(prefijo);
            valores = {p};
        }
    } else if (por_nombre) {
        if (t != QLatin1String("articulos")) {
            condicion = QStringLiteral("(%1 like ? or nombre like ?)").arg(campo);
            valores = {p, p};
        } else if (!exacto) {
            condicion = QStringLiteral("(%1 like ? or descripcion like ? or caracteristica like ? or codigo_barra=?)")
                            .arg(campo);
            valores = {p, p, p, texto};
        } else {
            condicion = QStringLiteral("(%1=? or descripcion=? or codigo_barra=?)").arg(campo);
            valores = {texto, texto, texto};
        }
    } else if (t == QLatin1String("plan_cuentas")) {
        condicion = QStringLiteral("(%1 like ? or descripcion like ?)").arg(campo);
        valores = {p, p};
    } else {
        condicion = QStringLiteral("(%1 like ? or razonsocial like ? or codcli like ?)").arg(campo);
        valores = {p, p, p};
    }
    if (t == QLatin1String("clientes") || t == QLatin1String("articulos"))
        condicion += QStringLiteral(" and inactivo=0");

    Consulta cuenta(c, QStringLiteral("select count(*) from %1 where %2").arg(t, condicion));
    if (!cuenta.ejecutar(valores))
        return cuenta.fallo();
    if (!cuenta.siguiente() || cuenta.entero(0) != 1)
        return QString();
    Consulta q(c, QStringLiteral("select %1 from %2 where %3").arg(campo, t, condicion));
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.siguiente() ? q.texto(0) : QString();
}

bool todos_los_trabajadores()
{
    return leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("vt"), QStringLiteral("0")) == QLatin1String("1");
}

void guardar_todos_los_trabajadores(bool si)
{
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("vt"), si ? QStringLiteral("1") : QStringLiteral("0"));
}
