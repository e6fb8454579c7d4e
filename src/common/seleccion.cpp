#include "common/seleccion.h"

#include "common/archivo_login.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/carpetas.h"
#include "common/listas.h"

namespace {

const QString seleccione = QStringLiteral("(Seleccione)");

// A value that reads as a number (a number, or a text that reads as one).
bool es_numerico(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d);
}

// Fills the list through llenar_combo.
void llenar_lista(Conexion& c, ControlLista& lista, const QString& sql, std::initializer_list<QVariant> valores = {})
{
    llenar_combo(c, seleccione, lista, sql, valores);
}

// Selects the entry of the first row's id (entries after the first one);
// nothing changes when there is no row or no such entry.
void preseleccionar(Conexion& c, ControlLista& lista, const QString& sql, std::initializer_list<QVariant> valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        lista.fallo(q.fallo());
        return;
    }
    if (!q.siguiente())
        return;
    const QString id = q.texto(0).trimmed();
    for (int i = 1; i < lista.cantidad(); ++i) {
        if (lista.dato(i).toString().trimmed() == id) {
            lista.seleccionar(i);
            return;
        }
    }
}

void llenar_fija(ControlLista& lista, const QStringList& entradas)
{
    lista.habilitar(true);
    lista.limpiar();
    for (int i = 0; i < entradas.size(); ++i)
        lista.agregar(entradas[i], i);
}

// The entry of index V (0 when V is empty or out of the list).
void seleccionar_indice(ControlLista& lista, const QVariant& v)
{
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    lista.seleccionar(ok && i >= 0 && i < lista.cantidad() ? i : 0);
}

// Columns joined with a blank between them, in the dialect.
QString juntar(const Dialecto& d, const QStringList& columnas)
{
    return d.concat_inicio + columnas.join(d.concat_separador) + d.concat_fin;
}

// det_mov_inv.mid_cantidad is a double(15,5).
constexpr int escala_cantidad = 5;

void listar_servidor(ControlLista& lista)
{
    const QString ruta = ruta_archivo_login();
    DatosLogin datos;
    if (const auto leido = leer_archivo_login(ruta, datos); !leido) {
        lista.fallo(leido.error());
        return;
    }
    const ParametrosConexion p = datos.parametros();
    const bool con_nombre = datos.con_filtro();
    const QString nombre = datos.filtro().trimmed().toUpper();

    Conexion propia;
    if (!propia.abrir(p)) {
        lista.fallo(propia.fallo());
        return;
    }
    Consulta q(propia, QStringLiteral("SHOW DATABASES"));
    if (!q.ejecutar()) {
        lista.fallo(q.fallo());
        return;
    }
    while (q.siguiente()) {
        const QString base = q.texto(0);
        const QString mayusculas = base.toUpper();
        const bool vale = con_nombre ? mayusculas == nombre : mayusculas.startsWith(QLatin1String("PWS"));
        if (vale)
            lista.agregar(mayusculas, base);
    }
}

void listar_carpetas(ControlLista& lista)
{
    const QDir datos(carpeta_datos());
    const QStringList carpetas = datos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& c : carpetas) {
        if (c.toUpper().startsWith(QLatin1String("PWS")))
            lista.agregar(c, c);
    }
}

}  // namespace

AspectoSeleccion cargar_seleccion(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    const Dialecto& d = c.dialecto();
    const QVariant v = p.valor;
    AspectoSeleccion a;
    const int modo = p.modo == d.valor_verdadero ? -1 : p.modo;
    switch (modo) {
    case -1: {
        const QString columnas =
            QStringLiteral("select maq_id, ") + juntar(d, {QStringLiteral("maq_cod"), QStringLiteral("maq_des")});
        llenar_lista(c, lista, columnas + QStringLiteral(" from maquinaria order by maq_cod"));
        if (es_numerico(v))
            preseleccionar(c, lista, columnas + QStringLiteral(" from maquinaria where maq_id=?"), {v});
        break;
    }
    case 0: {
        a.titulo = QStringLiteral("Centro de Costos");
        const QString sql = QStringLiteral("select distinct a.cc_id, a.descripcion from centro_costo as a "
                                           "inner join ctroc_ctac as b on a.cc_id=b.id_cc");
        llenar_lista(c, lista, sql);
        if (es_numerico(v))
            preseleccionar(c, lista, sql + QStringLiteral(" where b.id_cc=?"), {v});
        break;
    }
    case 2: {
        a.titulo = QStringLiteral("Existencia de Artículos");
        QString lote;
        const auto existencia = existencia_articulo(c, p.articulo.trimmed(), p.fecha, 0, 0, lote, 0, 0,
                                                    QStringLiteral("dmi.mid_cantidad"), p.campus);
        if (!existencia)
            lista.fallo(existencia.error());
        const Decimal stock = existencia.valor_o(Decimal());
        lista.agregar(QStringLiteral("Existencia al ") + p.fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" de ") + stock.texto_sql(),
                      QVariant());
        lista.seleccionar(lista.cantidad() - 1);
        lista.habilitar(false);
        a.lista_habilitada = false;
        break;
    }
    case 3:
        a.titulo = QStringLiteral("Cuentas Contables");
        llenar_lista(c, lista, QStringLiteral("select cta_id, cta_des from cta_adicional"));
        if (es_numerico(v))
            preseleccionar(c, lista, QStringLiteral("select cta_id, cta_des from cta_adicional where cta_id=?"), {v});
        break;
    case 4: {
        a.titulo = QStringLiteral("Componentes");
        llenar_lista(c, lista, p.sentencia);
        if (es_numerico(v))
            preseleccionar(c, lista, QStringLiteral("select enc_id, enc_obser from enccomponente where enc_id=?"), {v});
        break;
    }
    case 5:
        a.titulo = QStringLiteral("Cuentas Bancarias");
        llenar_lista(c, lista, QStringLiteral("select codigo, descripcion from cuentas_bancarias"));
        preseleccionar(c, lista, QStringLiteral("select codigo, descripcion from cuentas_bancarias where codigo=?"),
                       {p.cuenta});
        break;
    case 6: {
        a.titulo = QStringLiteral("Unidad de Medida");
        const QString sql = QStringLiteral("select uni_id as codigo, uni_des as descripcion from unidad");
        llenar_lista(c, lista, sql);
        if (es_numerico(v))
            preseleccionar(c, lista, sql + QStringLiteral(" where uni_id=?"), {v});
        break;
    }
    case 7:
        a.titulo = QStringLiteral("Lista de Precios");
        llenar_fija(lista, {QStringLiteral("Precio 1"), QStringLiteral("Precio 2"), QStringLiteral("Precio 3"),
                            QStringLiteral("Precio 4")});
        seleccionar_indice(lista, v);
        break;
    case 8:
        a.titulo = QStringLiteral("Forma de Pago");
        a.boton = QStringLiteral("Forma de Pago");
        a.boton_habilitado = false;
        llenar_fija(lista, {QStringLiteral("Efectivo"), QStringLiteral("Cheque"), QStringLiteral("Transferencia"),
                            QStringLiteral("Depósito")});
        seleccionar_indice(lista, v);
        break;
    case 9:
        a.titulo = QStringLiteral("Obras");
        a.boton = QStringLiteral("Obras");
        llenar_lista(c, lista,
                     QStringLiteral("select obr_id as codigo, obr_des as descripcion from obras "
                                    "where obr_ff is null order by obr_des"));
        break;
    case 10:
    case 11: {
        const bool choferes = modo == 10;
        a.titulo = choferes ? QStringLiteral("Choferes") : QStringLiteral("Vendedores");
        a.boton = a.titulo;
        a.boton_habilitado = false;
        const QString columnas = QStringLiteral("select id_trabajador, ") +
                                 juntar(d, {QStringLiteral("nombre"), QStringLiteral("apellido")}) +
                                 QStringLiteral(" as nombre from trabajador where ");
        llenar_lista(c, lista,
                     columnas + (choferes ? QStringLiteral("chofer=?") : QStringLiteral("vendedor=?")) +
                         QStringLiteral(" and cond_laboral<>'Liquidado' order by id_trabajador"),
                     {d.valor_verdadero});
        if (!choferes && v.isValid() && !v.isNull())
            preseleccionar(c, lista, columnas + QStringLiteral("id_trabajador=? order by id_trabajador"), {v});
        break;
    }
    case 12:
        listar_bases_empresa(c, lista);
        break;
    case 13:
        llenar_tipos_costo(lista);
        break;
    case 14: {
        a.titulo = QStringLiteral("Ubicaciones");
        a.boton = a.titulo;
        a.boton_habilitado = false;
        const QString columnas =
            QStringLiteral("select id_ubicacion, ") +
            juntar(d, {QStringLiteral("pasillo"), QStringLiteral("estante"), QStringLiteral("repisa"),
                       QStringLiteral("descripcion")}) +
            QStringLiteral(" as ubicacion from ubicacion where ");
        llenar_lista(c, lista, columnas + QStringLiteral("id_almacen=? order by descripcion"), {p.id_almacen});
        if (v.isValid() && !v.isNull())
            preseleccionar(c, lista, columnas + QStringLiteral("id_ubicacion=?"), {v});
        break;
    }
    case 15:
        a.titulo = QStringLiteral("Almacenes");
        a.boton = a.titulo;
        a.boton_habilitado = false;
        llenar_lista(c, lista, QStringLiteral("select id_alm, desc_alm as nombre from alm_art order by desc_alm"));
        break;
    default:
        break;
    }
    return a;
}

QVariant aceptar_seleccion(const ControlLista& lista, int modo)
{
    const int i = lista.indice();
    if (modo == 7 || modo == 8 || modo == 13)
        return qMax(i, 0);
    if (i < 0)
        return QString(QLatin1String(""));
    if (i == 0)
        return QVariant();
    return lista.dato(i).toString().trimmed();
}

void listar_bases_empresa(Conexion& c, ControlLista& lista)
{
    lista.habilitar(true);
    lista.limpiar();
    lista.agregar(QStringLiteral("(Ninguno)"), QVariant());
    if (c.es_servidor())
        listar_servidor(lista);
    else
        listar_carpetas(lista);
    lista.seleccionar(0);
}

void llenar_tipos_costo(ControlLista& lista)
{
    llenar_fija(lista, {QStringLiteral("(Seleccione Tipo)"), QStringLiteral("Materia Prima"),
                        QStringLiteral("Mano de Obra"), QStringLiteral("Carga Fabril"),
                        QStringLiteral("Gastos Operativos")});
    lista.seleccionar(0);
}

Resultado<Decimal> existencia_articulo(Conexion& c, const QString& articulo, const QDate& fecha, int almacen,
                                       int ubicacion, QString& lote, int orden, int movimiento, const QString& cantidad,
                                       int campus)
{
    static const QRegularExpression columna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (lote.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        lote.clear();
    if (!columna.match(cantidad).hasMatch())
        return Fallo::regla(QStringLiteral("Expresión de cantidad no válida: ") + cantidad);
    const Dialecto& d = c.dialecto();
    // Each line signed by its movement's kind (1 in, -1 out), added exactly.
    QString sql = QStringLiteral("select emi.mi_tipo_mov*%1 "
                                 "from alm_art as alm inner join (ubicacion as ubic inner join "
                                 "(enc_mov_inv as emi inner join det_mov_inv as dmi "
                                 "on emi.mi_cod_alm=dmi.mid_cod_alm and emi.mi_id=dmi.mid_id_mov "
                                 "and emi.mi_tipo_mov=dmi.mid_tipo_mov) "
                                 "on dmi.mid_id_ubicacion=ubic.id_ubicacion) on alm.id_alm=emi.mi_cod_alm "
                                 "where dmi.mid_cod_art=? and emi.mi_fecha<=? and emi.mi_confirmado=?")
                      .arg(cantidad);
    QVariantList valores{articulo, fecha, d.valor_verdadero};
    if (almacen > 0) {
        sql += QStringLiteral(" and emi.mi_cod_alm=?");
        valores << almacen;
    }
    if (campus > 0) {
        sql += QStringLiteral(" and alm.campus=?");
        valores << campus;
    }
    if (ubicacion > 0) {
        sql += QStringLiteral(" and dmi.mid_id_ubicacion=?");
        valores << ubicacion;
    }
    if (!lote.isEmpty()) {
        sql += QStringLiteral(" and dmi.mid_nro_lote=?");
        valores << lote;
    }
    if (orden > 0) {
        sql += QStringLiteral(" and emi.mi_nro_op=?");
        valores << orden;
    }
    if (movimiento > 0) {
        sql += QStringLiteral(" and ((emi.mi_id<? and emi.mi_tipo_mov=1) or (emi.mi_id<>? and emi.mi_tipo_mov=-1))");
        valores << movimiento << movimiento;
    }
    return sumar_decimales(c, sql, valores, escala_cantidad);
}
