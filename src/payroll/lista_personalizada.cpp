#include "payroll/lista_personalizada.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

// The rows of the list in trab_personalizado (the flags may be NULL on
// tables the upgrade gave them).
QString filtro_lista(ListaPersonalizada lista)
{
    switch (lista) {
        case ListaPersonalizada::Vacaciones:
            return QStringLiteral(" and coalesce(vacacion,0)<>0");
        case ListaPersonalizada::Prestamos:
            return QStringLiteral(" and coalesce(prestamo,0)<>0");
        case ListaPersonalizada::Nomina:
            break;
    }
    return QStringLiteral(" and coalesce(vacacion,0)=0 and coalesce(prestamo,0)=0");
}

}  // namespace

ListaPersonalizada lista_de_modo(int modo)
{
    switch (modo) {
        case 1:
            return ListaPersonalizada::Vacaciones;
        case 2:
            return ListaPersonalizada::Prestamos;
        default:
            return ListaPersonalizada::Nomina;
    }
}

Resultado<std::vector<TrabajadorLista>> trabajadores_lista(Conexion& c, ListaPersonalizada lista, int tipo,
                                                           bool con_vacaciones)
{
    std::vector<TrabajadorLista> r;
    if (tipo <= 0)
        return r;
    QString sql = QStringLiteral(
                      "select t.id_trabajador,t.nombre,t.apellido,t.cedula,"
                      "case when exists(select 1 from trab_personalizado where id_trabajador=t.id_trabajador") +
                  filtro_lista(lista) +
                  QStringLiteral(") then 1 else 0 end from trabajador t where t.tipotrabajador=?");
    QVariantList valores{tipo};
    if (con_vacaciones) {
        sql += QStringLiteral(" and t.cond_laboral in (?,?)");
        valores << QStringLiteral("Activo") << QStringLiteral("Vacaciones");
    } else {
        sql += QStringLiteral(" and t.cond_laboral=?");
        valores << QStringLiteral("Activo");
    }
    sql += QStringLiteral(" order by t.nombre,t.apellido,t.id_trabajador");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        TrabajadorLista t;
        t.id = static_cast<int>(q.entero(0));
        t.texto = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed() + QStringLiteral(" (") +
                  q.texto(3).trimmed() + QLatin1Char(')');
        t.en_lista = q.entero(4) != 0;
        r.push_back(std::move(t));
    }
    return r;
}

Resultado<void> guardar_lista_personalizada(Conexion& c, ListaPersonalizada lista, int tipo,
                                            const std::vector<int>& marcados)
{
    if (tipo <= 0)
        return {};
    const int verdadero = c.dialecto().valor_verdadero;
    auto fallo = [](const Fallo& f) {
        return f.con_prefijo(QStringLiteral("sucedio el siguiente error "));
    };
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo(t.fallo());
    Consulta borrar(c, QStringLiteral("delete from trab_personalizado where tipotrabajador=?") + filtro_lista(lista));
    if (!borrar.ejecutar({tipo}))
        return fallo(borrar.fallo());
    // The snapshot of the worker's record; a worker no longer on file
    // copies nothing.
    Consulta copiar(c, QStringLiteral("insert into trab_personalizado (id_trabajador,cedula,nombre,apellido,fecha_ing,"
                                      "cond_laboral,tipotrabajador,sueldo,vacacion,prestamo) "
                                      "select id_trabajador,cedula,nombre,apellido,fecha_ing,cond_laboral,"
                                      "tipotrabajador,sueldo,?,? from trabajador where id_trabajador=?"));
    const int vacacion = lista == ListaPersonalizada::Vacaciones ? verdadero : 0;
    const int prestamo = lista == ListaPersonalizada::Prestamos ? verdadero : 0;
    for (const int id : marcados) {
        if (!copiar.ejecutar({vacacion, prestamo, id}))
            return fallo(copiar.fallo());
    }
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo(confirmada.error());
    return {};
}
