// The users' audit trail on both kinds: the range newest written first, the
// module, user and text filters bound as values, the lists, and a second
// run that drops the old rows.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/auditoria.h"

// Writes five audit entries, runs the report over them into one reused sheet, and compares the
// rows from the headings in row 6 down. The entries are chosen so that writing order differs from
// date order, one falls outside June, two have no module and one carries apostrophes. Tests start
// from the June filter and narrow it, and the module and user lists are read straight from the
// same table.
class ReporteAuditoria : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        // The expected rows are complete lists, so no entry from the earlier setup may remain.
        sql("delete from trab_auditoria");
        fila(1, "ana", "Registró al trabajador 7", "Maestros", {2024, 6, 3}, "08:15:00");
        fila(2, "O'Neil", "Modificó al cliente D'Ambrosio", "Ventas", {2024, 6, 5}, "17:40:59");
        fila(3, "ana", "Eliminó el concepto 20", "", {2024, 6, 1}, "09:05:00");  // written later, earlier day
        fila(4, "ana", "Imprimió el recibo", "Reportes", {2024, 7, 1}, "10:00:00");
        // Leaves machine, module and hour unset, unlike entry 3, whose module is an empty text;
        // the report shows blank cells for them.
        sql("insert into trab_auditoria (ta_id, ta_usuario, ta_accion, ta_fecha) values (5, 'luis', 'Sin módulo', ?)",
            {QDate(2024, 6, 4)});
    }
    void fila(int id, const char* usuario, const char* accion, const char* modulo, const QDate& fecha, const char* hora)
    {
        // Date and time go in separate columns: the date at midnight, the time on a fixed day. The
        // report prints hours and minutes only, so 17:40:59 reads 17:40, cut and not rounded.
        sql(QStringLiteral("insert into trab_auditoria (ta_id, ta_usuario, ta_maquina, ta_accion, ta_modulo, ta_fecha, "
                           "ta_hora) values (?,?,'10.0.0.8',?,?,?,?)"),
            {id, QString::fromUtf8(usuario), QString::fromUtf8(accion), QString::fromUtf8(modulo), QDateTime(fecha, {}),
             QDateTime(QDate(1899, 12, 30), QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm:ss")))});
    }
    FiltroAuditoria junio() const
    {
        FiltroAuditoria f;
        f.desde = QDate(2024, 6, 1);
        f.hasta = QDate(2024, 6, 30);
        return f;
    }
    QStringList ver(const FiltroAuditoria& f)
    {
        const auto r = reporte_auditoria(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(ReporteAuditoria);

TEST_P(ReporteAuditoria, NuevasPrimeroPorOrdenDeEscritura)
{
    // The ids come out as 5, 3, 2, 1 although their days are 4, 1, 5 and 3 June; entry 4, of 1
    // July, is out of range.
    EXPECT_EQ(ver(junio()), QStringList({
                                "Usuario|Máquina|Acción|Módulo|Fecha|Hora",
                                "luis||Sin módulo||04/06/2024|",
                                "ana|10.0.0.8|Eliminó el concepto 20||01/06/2024|09:05",
                                "O'Neil|10.0.0.8|Modificó al cliente D'Ambrosio|Ventas|05/06/2024|17:40",
                                "ana|10.0.0.8|Registró al trabajador 7|Maestros|03/06/2024|08:15",
                            }));
    EXPECT_EQ(h.texto(1, 4), "REPORTE AUDITORIA DE USUARIOS");
    EXPECT_EQ(h.ver(1, 6).fondo, QColor(192, 192, 192));
    EXPECT_TRUE(h.ver(1, 6).negrita);
    EXPECT_TRUE(h.ver(3, h.filas()).bloqueada);

    // A later run with fewer rows drops the old ones.
    FiltroAuditoria dia = junio();
    // Equal ends select that whole day, so the range includes both its limits.
    dia.desde = dia.hasta = QDate(2024, 6, 5);
    EXPECT_EQ(ver(dia), QStringList({"Usuario|Máquina|Acción|Módulo|Fecha|Hora",
                                     "O'Neil|10.0.0.8|Modificó al cliente D'Ambrosio|Ventas|05/06/2024|17:40"}));
    // Start after the end: the headings alone, locked.
    FiltroAuditoria al_reves = junio();
    std::swap(al_reves.desde, al_reves.hasta);
    EXPECT_EQ(ver(al_reves), QStringList({"Usuario|Máquina|Acción|Módulo|Fecha|Hora"}));
    EXPECT_TRUE(h.ver(1, 6).bloqueada);
}

TEST_P(ReporteAuditoria, FiltrosComoValores)
{
    struct Caso {
        const char* nombre;
        // No value means no filter, while an empty text asks for entries without a module, whether
        // unset or stored empty: entries 5 and 3.
        std::optional<QString> modulo;
        std::optional<QString> usuario;
        QString buscar;
        QStringList acciones;
    };
    const Caso casos[] = {
        {"texto con apóstrofo", {}, {}, QStringLiteral("D'Amb"), {"Modificó al cliente D'Ambrosio"}},
        {"usuario con apóstrofo", {}, QStringLiteral("O'Neil"), {}, {"Modificó al cliente D'Ambrosio"}},
        {"sin módulo", QString(), {}, {}, {"Sin módulo", "Eliminó el concepto 20"}},
        {"módulo y usuario", QStringLiteral("Maestros"), QStringLiteral("ana"), {}, {"Registró al trabajador 7"}},
        {"módulo de otro usuario", QStringLiteral("Ventas"), QStringLiteral("ana"), {}, {}},
    };
    // Inside this loop `c` is the case and hides the fixture's c(); ver() still reaches the
    // connection from its own scope.
    for (const Caso& c : casos) {
        FiltroAuditoria f = junio();
        f.modulo = c.modulo;
        f.usuario = c.usuario;
        f.buscar = c.buscar;
        ver(f);
        QStringList acciones;
        // Entries start below the headings in row 6; with no match the last row is 6 and the list
        // stays empty, as the final case expects.
        for (int fila = 7; fila <= h.filas(); ++fila)
            acciones << h.texto(3, fila);
        EXPECT_EQ(acciones, c.acciones) << c.nombre;
    }
}

TEST_P(ReporteAuditoria, ListasDeModulosYUsuarios)
{
    // Each kind sorts by its own collation.
    auto ordenada = [](QStringList l) {
        // Ignoring case keeps "O'Neil" after "luis"; a plain sort would put the capital first.
        l.sort(Qt::CaseInsensitive);
        return l;
    };
    // "Reportes" comes only from the July entry, so the list covers all dates, and the blank
    // module appears just once.
    EXPECT_EQ(ordenada(*modulos_auditoria(c())), QStringList({"", "Maestros", "Reportes", "Ventas"}));
    EXPECT_EQ(ordenada(*usuarios_auditoria(c())), QStringList({"ana", "luis", "O'Neil"}));
    sql("delete from trab_auditoria");
    // An empty table gives an empty list and not an error, which is why the result can be
    // dereferenced.
    EXPECT_EQ(*usuarios_auditoria(c()), QStringList());
}
