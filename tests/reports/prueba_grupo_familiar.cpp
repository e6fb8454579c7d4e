// The family group report on both kinds: the worker blocks with their
// passing members, kinship "N/A", sex, age at today, the counts, the
// member and worker filters, and a member without birth date.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/apoyo_reportes.h"
#include "reports/grupo_familiar.h"

// Checks the family group report: a block per worker with the members that pass the filter, a
// count under each block and a general count at the end. preparar() adds the kinships and four
// members, among them one without birth date and one with blank kinship and sex. activos() fixes
// today so that ages stay constant, and ver() rebuilds the shared sheet h and returns its rows
// from row 6, where the first block starts. Later reads of h refer to the latest ver().
class GrupoFamiliar : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into trab_cargos (id_cargo, descripcion) values (71, 'Analista')");
        sql("update trabajador set tipocargo=71");
        sql("insert into parentesco (codpar, despar) values (51, 'Hijo(a)')");
        sql("insert into parentesco (codpar, despar) values (52, 'Cónyuge')");
        // Blanks alone count as no description: the report shows "N/A" for this kinship.
        sql("insert into parentesco (codpar, despar) values (53, '  ')");
        familiar(3, "Ana Rojas", 51, "F", QDate(2015, 8, 10));
        familiar(3, "Juan Rojas", 52, "M", QDate(1985, 1, 1));
        familiar(4, "Luis Silva", 51, "M", QDate());
        familiar(5, "Eva Toro", 53, "", QDate(2000, 2, 29));
    }
    void familiar(int trabajador, const char* nombre, int parentesco, const char* sexo, const QDate& nacimiento)
    {
        // An invalid date is bound as Null, which is how a member without birth date is stored.
        sql(QStringLiteral("insert into autcliente (id_trab, nomcli, codpar, sexo, fechanac, adicional) "
                           "values (?,?,?,?,?,0)"),
            {trabajador, QString::fromUtf8(nombre), parentesco, QString::fromLatin1(sexo),
             nacimiento.isValid() ? QVariant(nacimiento) : QVariant()});
    }
    static FiltroGrupoFamiliar activos(const QDate& hoy = QDate(2025, 8, 10))
    {
        FiltroGrupoFamiliar f;
        f.condicion = QStringLiteral("Activo");
        f.hoy = hoy;
        return f;
    }
    QStringList ver(const FiltroGrupoFamiliar& f)
    {
        const auto r = grupo_familiar(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(GrupoFamiliar);

TEST_P(GrupoFamiliar, BloquesPorTrabajador)
{
    const QStringList filas = ver(activos());
    // A block takes six rows plus one per member: three for the worker, the headings, the count
    // and a blank. María has two members (8), Pedro and Rosa one each (7), and the general total
    // adds the last row.
    ASSERT_EQ(filas.size(), 8 + 7 + 7 + 1);
    EXPECT_EQ(filas.mid(0, 8), QStringList({
                                   "Código|3|Nombre|María Rojas||",
                                   "Cargo|Analista|Dpto|Administración||",
                                   "Empleado|Empleados||||",
                                   "Familiar||Parentesco|Sexo|Nacimiento|Edad",
                                   "Ana Rojas||Hijo(a)|Femenino|10/08/2015|10",
                                   "Juan Rojas||Cónyuge|Masculino|01/01/1985|40",
                                   "|||Total Grupo Familiar||2.00",
                                   "|||||",
                               }));
    // A member without birth date: empty date and age, the report goes on.
    EXPECT_EQ(filas[8 + 4], "Luis Silva||Hijo(a)|Masculino||");
    // Born on 29 February 2000, she has completed 25 years by 10 August 2025.
    EXPECT_EQ(filas[15 + 4], "Eva Toro||N/A|Masculino|29/02/2000|25");
    EXPECT_EQ(filas.last(), "|||Total General||4.00");
    EXPECT_EQ(h.texto(6, h.filas()), "4");
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE TRABAJADORES POR GRUPO FAMILIAR AL 10/08/2025");
    // Row 9 holds the first block's headings, after the three worker rows 6 to 8.
    EXPECT_TRUE(h.ver(1, 9).negrita);
    EXPECT_EQ(h.ver(6, 9).fondo, color_luz_3d());
    EXPECT_TRUE(h.ver(3, h.filas()).bloqueada);

    // The day before the birthday.
    ver(activos(QDate(2025, 8, 9)));
    // Ana, on row 10, turns 10 on 10 August 2025, so one day earlier she is still 9.
    EXPECT_EQ(h.texto(6, 10), "9");
}

TEST_P(GrupoFamiliar, FiltrosDeFamiliaresYTrabajadores)
{
    FiltroGrupoFamiliar f = activos();
    // Ana and Luis remain. Rosa's block disappears because none of her members passes, and the
    // counts cover just the members listed.
    f.parentesco = 51;
    QStringList filas = ver(f);
    ASSERT_EQ(filas.size(), 7 + 7 + 1);
    EXPECT_EQ(filas[4], "Ana Rojas||Hijo(a)|Femenino|10/08/2015|10");
    EXPECT_EQ(filas[5], "|||Total Grupo Familiar||1.00");
    EXPECT_EQ(filas[7], "Código|4|Nombre|Pedro Silva||");
    EXPECT_EQ(filas.last(), "|||Total General||2.00");

    f = activos();
    // A code that is not a number filters nothing, so all 23 rows come back.
    f.codigo = QStringLiteral("12a");
    EXPECT_EQ(ver(f).size(), 23);
    f.codigo = QStringLiteral("4");
    EXPECT_EQ(ver(f).first(), "Código|4|Nombre|Pedro Silva||");
    // Five heading rows, one block of seven and the general total.
    EXPECT_EQ(h.filas(), 5 + 7 + 1);

    sql("update trabajador set cond_laboral='Retirado' where id_trabajador=5");
    f = activos();
    f.condicion = QStringLiteral("Retirado");
    EXPECT_EQ(ver(f).first(), "Código|5|Nombre|Rosa Toro||");

    // Nobody passes: the heading and "Total General" with 0.
    f = activos();
    // The one member with kinship 52 is Juan, stored as "M"; asking for "F" as well leaves nobody,
    // since the filters combine.
    f.parentesco = 52;
    f.sexo = QStringLiteral("F");
    EXPECT_EQ(ver(f), QStringList({"|||Total General||0.00"}));
}
