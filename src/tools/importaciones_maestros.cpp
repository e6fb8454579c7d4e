#include "tools/importaciones_maestros.h"

#include <QDate>
#include <QHash>
#include <vector>

#include "bd/clase_error.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "bd/textos.h"
#include "common/codigos.h"
#include "common/formato.h"
#include "tools/campos_importados.h"

namespace {

using campos_importados::entero;
using campos_importados::motivo_entero;
using campos_importados::motivo_numero;
using campos_importados::numero;
using campos_importados::primer_motivo;

const QString texto_exito = QStringLiteral("Proceso Realizado con Éxito!!");

QString motivo_largo(const QString& valor, int largo, const QString& nombre)
{
    if (valor.size() > largo)
        return QStringLiteral("El campo %1 admite %2 caracteres").arg(nombre).arg(largo);
    return QString();
}

// Every blank of the text removed, and the ends trimmed.
QString sin_blancos(const QString& texto)
{
    QString s = texto.trimmed();
    s.remove(QLatin1Char(' '));
    return s;
}

// Runs one statement of a line, telling the class of a refusal.
Resultado<void> ejecutar_clasificada(Conexion& c, const QString& sql, const QVariantList& valores, ClaseError& clase)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        clase = clase_error(q, c);
        return q.fallo();
    }
    return {};
}

Resultado<void> ejecutar(Conexion& c, const QString& sql, const QVariantList& valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

Importacion importacion_retenciones(const QString& tabla, const QString& pregunta)
{
    Importacion i;
    i.columnas = {QStringLiteral("ID"),
                  QStringLiteral("Descripción"),
                  QStringLiteral("Porcenjaje (1-100)"),
                  QStringLiteral("Cuenta Contable Venta"),
                  QStringLiteral("Cuenta Contable Compra"),
                  QStringLiteral("Código Fiscal"),
                  QStringLiteral("Monto Minimo Retención"),
                  QStringLiteral("Sustraendo")};
    i.columnas_numeradas = true;
    i.pregunta_cargar = pregunta;
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar las retenciones existentes?");
    i.tabla = tabla;
    i.exito = texto_exito;
    i.campos = 8;
    i.campos_de_mas_ignorados = true;
    i.textos = {{1, QStringLiteral("ret_descripcion")}};
    // The minimum and the subtrahend are money, in cents.
    i.montos = {{2, QStringLiteral("ret_porc")},
                {6, QStringLiteral("ret_min_monto"), QString(), decimales_dinero},
                {7, QStringLiteral("ret_stndo"), QString(), decimales_dinero}};
    i.motivo_rechazo = [](const LineaImportacion& l) {
        QString motivo = primer_motivo(
            l, {{0, "ID", 'e'}, {2, "Porcentaje", 'n'}, {6, "Monto Mínimo", 'n'}, {7, "Sustraendo", 'n'}});
        if (motivo.isEmpty())
            motivo = motivo_largo(l.campo(3).trimmed(), 50, QStringLiteral("Cuenta Contable Venta"));
        if (motivo.isEmpty())
            motivo = motivo_largo(l.campo(4).trimmed(), 50, QStringLiteral("Cuenta Contable Compra"));
        if (motivo.isEmpty())
            motivo = motivo_largo(l.campo(5).trimmed(), 3, QStringLiteral("Código Fiscal"));
        return motivo;
    };
    i.clases_omitidas = {ClaseError::FilaRechazada};
    i.guardar_linea_clasificada = [tabla](Conexion& c, const LineaImportacion& l, ClaseError& clase) {
        return ejecutar_clasificada(c,
                                    QStringLiteral("insert into %1(ret_id,ret_descripcion,ret_porc,ret_cc_vta,"
                                                   "ret_cc_cpra,ret_cod_fiscal,ret_min_monto,ret_stndo) "
                                                   "values(?,?,?,?,?,?,?,?)")
                                        .arg(tabla),
                                    {entero(l, 0), l.campo(1), numero(l, 2), l.campo(3).trimmed(), l.campo(4).trimmed(),
                                     l.campo(5).trimmed(), numero(l, 6), numero(l, 7)},
                                    clase);
    };
    return i;
}

// The step between two instalments of a fixed asset; nullopt for a letter
// it does not know.
std::optional<QDate> siguiente_cuota(const QDate& fecha, const QString& paso)
{
    const QString p = paso.trimmed().toLower();
    if (p == QLatin1String("m"))
        return fecha.addMonths(1);
    if (p == QLatin1String("w"))
        return fecha.addDays(7);
    if (p == QLatin1String("y"))
        return fecha.addYears(1);
    if (p == QLatin1String("ww"))
        return fecha.addDays(15);
    return std::nullopt;
}

Resultado<void> guardar_activo(Conexion& c, const LineaImportacion& l)
{
    const qint64 grupo = entero(l, 0);
    const QString codigo = l.campo(1);
    const Decimal monto = numero(l, 3);
    const QDate inicio = leer_fecha_visible(l.campo(6).trimmed());
    const qint64 meses = entero(l, 7);
    if (auto r = ejecutar(c,
                          QStringLiteral("insert into activo_fijo(af_gaf,af_art,af_des,af_monto,af_fecha,af_cantidad,"
                                         "af_periodo,af_debe,af_haber,af_adqui) values(?,?,?,?,?,?,?,?,?,?)"),
                          {grupo, codigo, l.campo(2), monto, inicio, meses, QStringLiteral("Mensual"), l.campo(8),
                           l.campo(9), leer_fecha_visible(l.campo(5).trimmed())});
        !r)
        return r;
    const Decimal cuota = dividir(monto, Decimal::de_entero(meses).value_or(Decimal()), Decimal::escala);
    EscrituraMasiva cuotas(c, QStringLiteral("activo_fijo_dep"),
                           {QStringLiteral("afd_gaf"), QStringLiteral("afd_art"), QStringLiteral("afd_fecha"),
                            QStringLiteral("afd_monto")});
    QDate fecha = inicio;
    for (qint64 n = 0; n < meses; ++n) {
        if (n > 0)
            fecha = siguiente_cuota(fecha, l.campo(4)).value_or(QDate());
        cuotas.entero(grupo);
        cuotas.texto(codigo);
        cuotas.valor(fecha);
        cuotas.decimal(cuota);
        if (auto r = cuotas.fila(); !r)
            return r;
    }
    return cuotas.terminar();
}

}  // namespace

Resultado<QString> proximo_codigo_articulo(Conexion& c, const QString& grupo, const QString& prefijo)
{
    Consulta q(c, grupo.isEmpty() ? QStringLiteral("select max(id) as siguiente from articulos")
                                  : QStringLiteral("select max(codigo) as siguiente from articulos where gruart=?"));
    if (!q.ejecutar(grupo.isEmpty() ? QVariantList() : QVariantList{grupo}))
        return q.fallo();
    if (!q.siguiente() || q.es_nulo(0))
        return QStringLiteral("1");
    const QString siguiente = q.texto(0);
    if (const auto n = numero_escrito(siguiente))
        return (*n + Decimal(1)).texto_sql();
    return prefijo.isEmpty() ? incrementar_codigo(siguiente) : incrementar_codigo_prefijo(siguiente, prefijo);
}

Resultado<std::optional<QString>> descripcion_articulo(Conexion& c, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select descripcion,tipoiva from articulos where codigo=?"));
    if (!q.ejecutar({codigo}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<QString>();
    return std::optional<QString>(q.texto(0));
}

Resultado<QString> articulo_importado(Conexion& c, const QString& codigo, const QString& descripcion)
{
    const auto escrito = descripcion_articulo(c, codigo);
    if (!escrito)
        return escrito.error();
    if (*escrito)
        return codigo;
    const QString limpio = sin_blancos(codigo);
    if (limpio != codigo) {
        const auto existente = descripcion_articulo(c, limpio);
        if (!existente)
            return existente.error();
        if (*existente)
            return limpio;
    }
    const auto id = proximo_codigo_articulo(c, QString(), QString());
    if (!id)
        return id.error();
    const auto numero = codigo_importado(*id);
    if (!numero)
        return numero.error();
    const QString nombre = descripcion.trimmed().isEmpty() ? limpio : sin_blancos(descripcion);
    if (auto r = ejecutar(c,
                          QStringLiteral("insert into articulos(codigo,descripcion,tipoiva,tipoart,gruart,precio,"
                                         "venta,id) values(?,?,'A','Inventario','00001',0,-1,?)"),
                          {limpio, nombre, *numero});
        !r)
        return r.error();
    return limpio;
}

Importacion importacion_retenciones_islr()
{
    return importacion_retenciones(QStringLiteral("ret_islr"),
                                   QStringLiteral("¿Desea cargar las retenciones de ISLR?"));
}

Importacion importacion_retenciones_iva()
{
    return importacion_retenciones(QStringLiteral("ret_iva"), QStringLiteral("¿Desea cargar las retenciones de IVA?"));
}

Importacion importacion_encabezados_componentes()
{
    Importacion i;
    i.columnas = {QStringLiteral("ID"),
                  QStringLiteral("BATCH (COD ARTÍCULO)"),
                  QStringLiteral("COD MAQUINARIA"),
                  QStringLiteral("CANTIDAD"),
                  QStringLiteral("UNIDAD"),
                  QStringLiteral("TIEMPO"),
                  QStringLiteral("HORAS"),
                  QStringLiteral("OBSERVACION"),
                  QStringLiteral("LOTE")};
    i.columnas_numeradas = true;
    i.pregunta_cargar = QStringLiteral("¿Desea cargar el encabezado de los componentes?");
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los componentes?");
    i.tabla = QStringLiteral("enccomponente");
    i.exito = texto_exito;
    i.campos = 9;
    i.campos_de_mas_ignorados = true;
    i.escritura = true;
    i.textos = {{7, QStringLiteral("enc_obser")}};
    i.montos = {{3, QStringLiteral("enc_cant")}, {5, QStringLiteral("enc_hora")}};
    i.motivo_rechazo = [](const LineaImportacion& l) {
        QString motivo = primer_motivo(l, {{0, "ID", 'e'},
                                           {2, "COD MAQUINARIA", 'e'},
                                           {3, "CANTIDAD", 'n'},
                                           {4, "UNIDAD", 'e'},
                                           {5, "TIEMPO", 'n'},
                                           {6, "HORAS", 'e'}});
        if (motivo.isEmpty())
            motivo = motivo_largo(sin_blancos(l.campo(1)), 30, QStringLiteral("BATCH (COD ARTÍCULO)"));
        return motivo;
    };
    // The article is made by the line when it is missing.
    i.referencias = {{QStringLiteral("la maquinaria"),
                      QStringLiteral("maquinaria"),
                      {QStringLiteral("maq_id")},
                      [](const LineaImportacion& l) {
                          return QVariantList{entero(l, 2)};
                      }},
                     {QStringLiteral("la unidad"),
                      QStringLiteral("unidad"),
                      {QStringLiteral("uni_id")},
                      [](const LineaImportacion& l) {
                          return QVariantList{entero(l, 4)};
                      }}};
    i.guardar_linea = [](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        const auto articulo = articulo_importado(c, l.campo(1));
        if (!articulo)
            return articulo.error();
        // A lot that is not a whole number is lot 0.
        return ejecutar(c,
                        QStringLiteral("insert into enccomponente(enc_id,enc_art,enc_maq,enc_cant,enc_uni,enc_hora,"
                                       "enc_min,enc_obser,enc_lote) values(?,?,?,?,?,?,?,?,?)"),
                        {entero(l, 0), *articulo, entero(l, 2), numero(l, 3), entero(l, 4), numero(l, 5), entero(l, 6),
                         l.campo(7), codigo_importado(l.campo(8)).valor_o(0)});
    };
    return i;
}

Importacion importacion_renglones_componentes()
{
    Importacion i;
    // The opening box numbers these fields from 1.
    i.columnas = {QStringLiteral("(1) ID_ENCABEZADO"), QStringLiteral("(2) COD ARTÍCULO"),
                  QStringLiteral("(3) DESCRIPCION"), QStringLiteral("(4) UNIDAD"), QStringLiteral("(5) CANTIDAD")};
    i.pregunta_cargar = QStringLiteral("¿Desea cargar el encabezado de los componentes?");
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los renglones componentes?");
    i.tabla = QStringLiteral("rencomponente");
    i.exito = texto_exito;
    i.campos = 5;
    i.campos_de_mas_ignorados = true;
    i.escritura = true;
    i.textos = {{2, QStringLiteral("ren_des")}};
    i.montos = {{4, QStringLiteral("ren_cant")}};
    i.motivo_rechazo = [](const LineaImportacion& l) {
        QString motivo = primer_motivo(l, {{0, "ID_ENCABEZADO", 'e'}, {3, "UNIDAD", 'e'}, {4, "CANTIDAD", 'n'}});
        if (motivo.isEmpty())
            motivo = motivo_largo(sin_blancos(l.campo(1)), 30, QStringLiteral("COD ARTÍCULO"));
        return motivo;
    };
    i.clases_omitidas = {ClaseError::FilaRechazada};
    i.guardar_linea_clasificada = [](Conexion& c, const LineaImportacion& l, ClaseError& clase) -> Resultado<void> {
        QString descripcion = l.campo(2);
        descripcion.replace(QLatin1Char('\''), QStringLiteral("´"));
        const auto articulo = articulo_importado(c, l.campo(1), descripcion);
        if (!articulo) {
            clase = ClaseError::FilaRechazada;
            return articulo.error();
        }
        return ejecutar_clasificada(c,
                                    QStringLiteral("insert into rencomponente(ren_com,ren_art,ren_des,ren_uni,"
                                                   "ren_cant) values(?,?,?,?,?)"),
                                    {entero(l, 0), *articulo, descripcion, entero(l, 3), numero(l, 4)}, clase);
    };
    return i;
}

Importacion importacion_activos_fijos()
{
    Importacion i;
    i.columnas = {QStringLiteral("GRUPO ACTIVO (ID)"),
                  QStringLiteral("CÓDIGO ACTIVO"),
                  QStringLiteral("DESCRIPCION"),
                  QStringLiteral("MONTO"),
                  QStringLiteral("DEPRECIACION (m-Mensual w-semanal y-anual ww-quincenal"),
                  QStringLiteral("FECHA ADQUIRIDO"),
                  QStringLiteral("FECHA DEPRECIACION"),
                  QStringLiteral("MESES A DEPRECIAR"),
                  QStringLiteral("CUENTA CONTABLE DEBE"),
                  QStringLiteral("CUENTA CONTABLE HABER")};
    i.columnas_numeradas = true;
    i.pregunta_cargar = QStringLiteral("¿Desea cargar los activos fijos?");
    // The emptying names what it deletes, and takes the instalments with
    // their assets: left behind, they would refuse the same assets
    // imported again.
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los activos fijos?");
    i.tabla = QStringLiteral("activo_fijo");
    i.borrar = [](Conexion& c) -> Resultado<void> {
        if (auto r = ejecutar(c, QStringLiteral("delete from activo_fijo_dep"), {}); !r)
            return r;
        return ejecutar(c, QStringLiteral("delete from activo_fijo"), {});
    };
    i.exito = texto_exito;
    i.campos = 10;
    i.campos_de_mas_ignorados = true;
    i.textos = {{1, QStringLiteral("af_art")},
                {2, QStringLiteral("af_des")},
                {8, QStringLiteral("af_debe")},
                {9, QStringLiteral("af_haber")}};
    i.montos = {{3, QStringLiteral("af_monto"), QString(), decimales_dinero}};
    i.motivo_rechazo = [](const LineaImportacion& l) {
        QString motivo = primer_motivo(l, {{0, "GRUPO ACTIVO", 'e'},
                                           {3, "MONTO", 'n'},
                                           {5, "FECHA ADQUIRIDO", 'f'},
                                           {6, "FECHA DEPRECIACION", 'f'},
                                           {7, "MESES A DEPRECIAR", 'e'}});
        if (motivo.isEmpty() && entero(l, 7) <= 0)
            motivo = QStringLiteral("Los meses a depreciar deben ser más de 0");
        if (motivo.isEmpty() && !siguiente_cuota(QDate(2000, 1, 1), l.campo(4)))
            motivo = QStringLiteral("La depreciación %1 no es m, w, y ni ww").arg(citar(l.campo(4)));
        return motivo;
    };
    i.referencias = {{QStringLiteral("el grupo de activos"),
                      QStringLiteral("grupo_activo_fijo"),
                      {QStringLiteral("act_id")},
                      [](const LineaImportacion& l) {
                          return QVariantList{entero(l, 0)};
                      }}};
    i.guardar_linea = guardar_activo;
    return i;
}

Importacion importacion_costos_articulos(std::function<void(const QString&)> al_leer)
{
    Importacion i;
    i.columnas = {QStringLiteral("Código Artículo"), QStringLiteral("Costo Promedio")};
    i.columnas_numeradas = true;
    i.pregunta_cargar = QStringLiteral("¿Desea actualizar los artículos?");
    i.tabla = QStringLiteral("articulos");
    i.exito = texto_exito;
    i.campos = 2;
    i.campos_de_mas_ignorados = true;
    i.motivo_rechazo = [](const LineaImportacion& l) {
        return l.campo(0).isEmpty() ? QString() : motivo_numero(l, 1, QStringLiteral("Costo Promedio"));
    };
    i.montos = {{1, QStringLiteral("pro_costo")}};
    i.guardar_linea = [al_leer](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        const QString codigo = l.campo(0);
        if (al_leer)
            al_leer(codigo);
        if (codigo.isEmpty())
            return {};
        const Decimal costo = numero(l, 1);
        if (auto r = ejecutar(c,
                              QStringLiteral("update det_mov_inv set mid_precio=if(mid_precio=0,?,mid_precio),"
                                             "mid_precio_prom=? where mid_cod_art=?"),
                              {costo, costo, codigo});
            !r)
            return r;
        return ejecutar(c, QStringLiteral("update articulos set pro_costo=? where codigo=?"), {costo, codigo});
    };
    return i;
}

Importacion importacion_menu()
{
    Importacion i;
    i.columnas = {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Principal (-1)")};
    i.columnas_numeradas = true;
    i.pregunta_cargar = QStringLiteral("¿Desea cargar El Menú de Tazvel Manager?");
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar El Menú?");
    i.tabla = QStringLiteral("menu");
    i.exito = texto_exito;
    i.campos = 3;
    i.campos_de_mas_ignorados = true;
    i.textos = {{0, QStringLiteral("codigo")}, {1, QStringLiteral("descripcion")}};
    i.motivo_rechazo = [](const LineaImportacion& l) {
        return motivo_entero(l, 2, QStringLiteral("Principal"));
    };
    i.clases_omitidas = {ClaseError::FilaRechazada};
    i.guardar_linea_clasificada = [](Conexion& c, const LineaImportacion& l, ClaseError& clase) {
        return ejecutar_clasificada(c, QStringLiteral("insert into menu(codigo,descripcion,principal) values(?,?,?)"),
                                    {l.campo(0), l.campo(1), entero(l, 2)}, clase);
    };
    return i;
}

Resultado<int> copiar_renglones_plantilla(Conexion& c, const std::function<void(const QString&)>& progreso)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();

    // The template lines, by their template's article and lot.
    struct Renglon {
        QString articulo;
        QString descripcion;
        qint64 unidad = 0;
        Decimal cantidad;
    };
    QHash<QString, std::vector<Renglon>> plantillas;
    // Codes compare as the database compares them, without regard to case.
    auto clave = [](const QString& articulo, qint64 lote) {
        return QString::number(lote) + QLatin1Char('|') + articulo.toLower();
    };
    {
        Consulta q(c, QStringLiteral("select a.enc_art,a.enc_lote,b.ren_art,b.ren_des,b.ren_uni,b.ren_cant "
                                     "from enccomponente as a inner join rencomponente as b on a.enc_id=b.ren_com "
                                     "where a.enc_art like 'P-%' order by b.ren_id"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente()) {
            const auto cantidad = q.decimal(5, 5);
            if (!cantidad)
                return q.fallo();
            plantillas[clave(q.texto(0), q.entero(1))].push_back({q.texto(2), q.texto(3), q.entero(4), *cantidad});
        }
    }
    struct Encabezado {
        qint64 id;
        QString articulo;
        qint64 lote;
    };
    std::vector<Encabezado> encabezados;
    {
        Consulta q(c, QStringLiteral("select enc_id,enc_art,enc_lote from enccomponente where not enc_art like 'P-%' "
                                     "order by enc_id"));
        if (!q.ejecutar())
            return q.fallo();
        while (q.siguiente())
            encabezados.push_back({q.entero(0), q.texto(1), q.entero(2)});
    }

    EscrituraMasiva renglones(c, QStringLiteral("rencomponente"),
                              {QStringLiteral("ren_com"), QStringLiteral("ren_art"), QStringLiteral("ren_des"),
                               QStringLiteral("ren_uni"), QStringLiteral("ren_cant")});
    std::vector<const Encabezado*> de_fila;
    auto fallo_de = [&](const Fallo& f) {
        const qint64 fila = renglones.fila_fallida();
        const Encabezado* e = fila >= 0 && fila < static_cast<qint64>(de_fila.size()) ? de_fila[fila] : nullptr;
        if (!e)
            return f;
        return Fallo(QStringLiteral("No se copiaron los renglones del componente %1 (%2): %3")
                         .arg(e->id)
                         .arg(e->articulo, f.mensaje()),
                     f.tipo());
    };
    for (const Encabezado& e : encabezados) {
        if (progreso)
            progreso(e.articulo);
        QString sin_puntos = e.articulo;
        sin_puntos.remove(QLatin1Char('.'));
        const auto lineas = plantillas.constFind(clave(QStringLiteral("P-") + sin_puntos, e.lote));
        if (lineas == plantillas.constEnd())
            continue;
        for (const Renglon& r : *lineas) {
            de_fila.push_back(&e);
            renglones.entero(e.id);
            renglones.texto(r.articulo);
            renglones.texto(r.descripcion);
            renglones.entero(r.unidad);
            renglones.decimal(r.cantidad);
            if (auto hecho = renglones.fila(); !hecho)
                return fallo_de(hecho.error());
        }
    }
    if (auto hecho = renglones.terminar(); !hecho)
        return fallo_de(hecho.error());
    if (auto hecho = t.confirmar(); !hecho)
        return hecho.error();
    return static_cast<int>(renglones.escritas());
}
