/*
 * Keeps the titled pairs of an advance concept and its repayment concept in trab_ant_per, and
 * fills the concept lists they are chosen from. A choice passes rechazo_reporte_anticipo, which
 * touches no database, then a check of the title against its column, and only then the transaction
 * that writes it. The pair (id_pres, id_abon) identifies a report throughout: saving looks it up
 * to choose between update and insert, and deleting needs nothing else.
 */
#include "loans/reportes_anticipo.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/listas.h"

// rechazo_reporte_anticipo compares the title with this exact text, so the prompt left in the box
// counts as no title.
const QString titulo_reporte_sugerido = QStringLiteral("Seleccione un titulo del reporte...");

void cargar_conceptos_proceso(Conexion& c, ControlLista& lista, int id_proceso, const QString& tipo)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), lista,
                 QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                "where tipo_movimiento='Total' and tipo_concepto=? and id_tipo_nomina=? "
                                "order by descripcion"),
                 {tipo, id_proceso});
    // Comes after the fill, so that not even "(Seleccione)" stands as chosen.
    lista.seleccionar(-1);
}

// Each process is reached through its concept, so a concept that is gone leaves its process's
// description empty too.
Resultado<std::vector<ReporteAnticipo>> listar_reportes_anticipo(Conexion& c)
{
    // A report whose concept or process is gone lists with empty descriptions.
    Consulta q(c, QStringLiteral("select x.id_pres,x.id_abon,x.des_reporte,ca.descripcion,cb.descripcion,"
                                 "na.descripcion,nb.descripcion from trab_ant_per x "
                                 "left join trab_conceptos ca on ca.id_concepto_nomina=x.id_pres "
                                 "left join trab_conceptos cb on cb.id_concepto_nomina=x.id_abon "
                                 "left join trab_tipo_nomina na on na.id_tipo_nomina=ca.id_tipo_nomina "
                                 "left join trab_tipo_nomina nb on nb.id_tipo_nomina=cb.id_tipo_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<ReporteAnticipo> r;
    // The struct is filled by position: the select's columns and the fields must keep the same
    // order.
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)), q.texto(2), q.texto(3), q.texto(4),
                     q.texto(5), q.texto(6)});
    return r;
}

// Answers one message at a time, the process before its concept and advances before repayments.
QString rechazo_reporte_anticipo(const EleccionAnticipo& e)
{
    if (e.proceso_ant == 0)
        return QStringLiteral("Debe Seleccionar un Proceso de Nómina en Anticipos");
    if (e.concepto_ant == 0)
        return QStringLiteral("Debe Seleccionar un Concepto de Nómina en Anticipos");
    if (e.proceso_abo == 0)
        return QStringLiteral("Debe Seleccionar un Proceso de Nómina en Abonos");
    if (e.concepto_abo == 0)
        return QStringLiteral("Debe Seleccionar un Concepto de Nómina en Abonos");
    // Trimmed for the check only, so a title of spaces is refused; guardar_reporte_anticipo stores
    // the text untrimmed.
    const QString titulo = e.titulo.trimmed();
    if (titulo.isEmpty() || titulo == titulo_reporte_sugerido)
        return QStringLiteral("Dene Seleccionar un Titulo del Reporte");
    return QString();
}

Resultado<void> guardar_reporte_anticipo(Conexion& c, const EleccionAnticipo& e)
{
    if (const QString rechazo = rechazo_reporte_anticipo(e); !rechazo.isEmpty())
        return Fallo::regla(rechazo);
    if (auto v = verificar_texto(c, QStringLiteral("trab_ant_per"), QStringLiteral("des_reporte"),
                                 QStringLiteral("Título del reporte"), e.titulo);
        !v)
        return v;
    // Opened before the count, so that the count and the write it chooses belong to one
    // transaction.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The pair is the key: a stored one takes the new title.
    Consulta existe(c, QStringLiteral("select count(*) from trab_ant_per where id_pres=? and id_abon=?"));
    // A count gives a row even when no pair matches, so no row here is a failure and not "not
    // stored".
    if (!existe.ejecutar({e.concepto_ant, e.concepto_abo}) || !existe.siguiente())
        return existe.fallo();
    const bool guardado = existe.entero(0) > 0;
    // The values follow each statement's marks: the title goes first in the update and last in the
    // insert.
    const auto r = guardado ? ejecutar_sql(c,
                                           QStringLiteral("update trab_ant_per set des_reporte=? "
                                                          "where id_pres=? and id_abon=?"),
                                           {e.titulo, e.concepto_ant, e.concepto_abo})
                            : ejecutar_sql(c,
                                           QStringLiteral("insert into trab_ant_per (id_pres,id_abon,des_reporte) "
                                                          "values (?,?,?)"),
                                           {e.concepto_ant, e.concepto_abo, e.titulo});
    if (!r)
        return r;
    // The commit's own result is the answer, so a save that fails at this last step is reported as
    // failed.
    return t.confirmar();
}

Resultado<void> eliminar_reporte_anticipo(Conexion& c, int id_pres, int id_abon)
{
    return ejecutar_sql(c, QStringLiteral("delete from trab_ant_per where id_pres=? and id_abon=?"),
                        {id_pres, id_abon});
}
