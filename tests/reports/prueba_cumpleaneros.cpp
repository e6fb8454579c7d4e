// Birthdays and service anniversaries: the time left, who is listed, the
// groups, orders, titles, photos, and the statements the listing sends.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "apoyo_personal.h"
#include "bd/conexion.h"
#include "common/sesion.h"
#include "reports/cumpleaneros.h"

// Checks the birthday and service anniversary listing, starting with the two date helpers it
// depends on and going on to whole sheets on both database kinds. The fixture gives four workers
// known birth dates and adds three whose condition must keep them out. marzo() supplies a filter
// with a fixed today, so ages and remaining times do not change with the day the tests run. Each
// test alters a copy of that filter, builds a sheet and reads its rows.
TEST(DiasMeses, MesesYDiasHastaLaFecha)
{
    struct Caso {
        QDate desde, hasta;
        const char* texto;
    } casos[] = {
        {{2025, 6, 10}, {2025, 7, 25}, "01 Mes(es) 15 Día(s)"}, {{2025, 5, 28}, {2025, 6, 3}, "00 Mes(es) 06 Día(s)"},
        {{2025, 1, 20}, {2025, 3, 5}, "01 Mes(es) 16 Día(s)"},  {{2025, 3, 9}, {2025, 3, 10}, "00 Mes(es) 01 Día(s)"},
        {{2025, 2, 27}, {2025, 3, 1}, "00 Mes(es) 02 Día(s)"},
    };
    // When the end day is smaller than the start day, the expected days borrow the length of the
    // start month: 20 January to 5 March is one month and 31 - 20 + 5 = 16 days.
    for (const Caso& k : casos)
        EXPECT_EQ(dias_meses(k.desde, k.hasta), QString::fromUtf8(k.texto)) << k.desde.toString().toStdString();
    // In a year without 29 February the date moves on to 1 March, not back to the 28th.
    EXPECT_EQ(fecha_en_anio(QDate(1992, 2, 29), 2025), QDate(2025, 3, 1));
    EXPECT_EQ(fecha_en_anio(QDate(1992, 2, 29), 2024), QDate(2024, 2, 29));
}

class Cumpleaneros : public PruebaPersonal {
protected:
    void preparar() override
    {
        PruebaPersonal::preparar();
        poner(3, "fecha_nac", QDate(1990, 3, 5));
        poner(4, "fecha_nac", QDate(1985, 3, 20));
        poner(5, "fecha_nac", QDate(1992, 2, 29));
        // February keeps this worker out of the March lists; the test for every month uses the
        // date for the leap day rule.
        poner(6, "fecha_nac", QDate(1980, 3, 11));
        // Never listed: liquidated, retired, no condition.
        const char* condiciones[] = {"Liquidado", "Retirado", nullptr};
        // All three are born on 6 March, so the month alone would list them and their absence has
        // to come from the condition.
        for (int i = 0; i < 3; ++i) {
            persona(7 + i, "Fuera", "Lista", 1, 1, "");
            poner(7 + i, "fecha_nac", QDate(1990, 3, 6));
            // The null entry is stored as a database Null, not as an empty text.
            poner(7 + i, "cond_laboral", condiciones[i] ? QVariant(QString::fromLatin1(condiciones[i])) : QVariant());
        }
        // Being on holiday does not exclude a worker: Vera still appears in the March list.
        poner(6, "cond_laboral", QStringLiteral("Vacaciones"));
    }
    static FiltroCumpleanos marzo()
    {
        FiltroCumpleanos f;
        f.mes = 3;
        f.nombre_mes = QStringLiteral("Marzo");
        // The year is text and may hold something that is not a number; it feeds the title and the
        // "Años" column, while the time left is counted from hoy.
        f.anio = QStringLiteral("2025");
        f.hoy = QDate(2025, 3, 10);
        return f;
    }
};
TAZVEL_AMBOS_TIPOS(Cumpleaneros);

TEST_P(Cumpleaneros, GruposFilasYCuentas)
{
    Hoja h;
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, marzo(), Qt::white));
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE CUMPLEAÑEROS DEL MES Marzo / 2025");
    EXPECT_EQ(h.columnas(), 6);
    // "Años" is the filter's year less the birth year, 2025 - 1990 = 35 for María. Seen from 10
    // March, the 5th has passed, the 11th is one day away and the 20th ten.
    EXPECT_EQ(filas_hoja(h, 5), QStringList({
                                    "|||||",
                                    "|||||",
                                    "Empleados|||||",
                                    "Id|Cédula|Nombre|Fecha Nacimiento|Años|Tiempo Restante",
                                    "3|9.876.543|Rojas María|05/03/1990|35|** CUMPLIDOS **",
                                    "6|5.432.100|Vera Luis|11/03/1980|45|00 Mes(es) 01 Día(s)",
                                    "||Total Trabajadores:||2|",
                                    "Obreros|||||",
                                    "Id|Cédula|Nombre|Fecha Nacimiento|Años|Tiempo Restante",
                                    "4|10.222.333|Silva Pedro|20/03/1985|40|00 Mes(es) 10 Día(s)",
                                    "||Total Trabajadores:||1|",
                                }));
    // The group title on row 7 is merged over five of the six columns.
    EXPECT_EQ(h.union_en(5, 7)->columnas, 5);
    EXPECT_TRUE(h.ver(3, 11).negrita);
    EXPECT_TRUE(h.ver(5, 9).bloqueada);

    // By department, of one worker type, ordered by first name; a Null
    // cédula leaves its cell empty and the listing goes on.
    poner(3, "cedula", QVariant());
    FiltroCumpleanos f = marzo();
    f.grupo = GrupoCumpleanos::Departamento;
    f.id_nomina = 1;
    // This order changes the printed name too: "María Rojas" here, "Rojas María" in the default
    // order.
    f.orden = static_cast<int>(OrdenCumpleanos::Nombre);
    f.id_dpto = 1;
    f.nombre_dpto = QStringLiteral("Administración");
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE CUMPLEAÑEROS DEL MES Marzo / 2025 DPTO Administración");
    EXPECT_EQ(filas_hoja(h, 7),
              QStringList({"Administración|||||", "Id|Cédula|Nombre|Fecha Nacimiento|Años|Tiempo Restante",
                           "3||María Rojas|05/03/1990|35|** CUMPLIDOS **", "||Total Trabajadores:||1|"}));
}

TEST_P(Cumpleaneros, FechaIngresoTodosLosMesesYOrdenPorCedula)
{
    poner(3, "fecha_ing", QDate(2015, 3, 12));
    FiltroCumpleanos f = marzo();
    f.ingreso = true;
    // Moves the years of service to 2030 - 2015 = 15 but not the time left, which still runs from
    // 10 to 12 March 2025.
    f.anio = QStringLiteral("2030");
    Hoja h;
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE CUMPLEAÑEROS POR AÑOS DE SERVICIO Marzo / 2030");
    EXPECT_EQ(filas_hoja(h, 8),
              QStringList({"Id|Cédula|Nombre|Fecha Ingreso|Años|Tiempo Restante",
                           "3|9.876.543|Rojas María|12/03/2015|15|00 Mes(es) 02 Día(s)", "||Total Trabajadores:||1|"}));

    // "(Todos)": every month; the cédula descending as stored text; 29
    // February counts to 1 March and is reached on it.
    f = marzo();
    f.mes = 0;
    f.nombre_mes = QStringLiteral("(Todos)");
    f.orden = static_cast<int>(OrdenCumpleanos::Cedula);
    f.hoy = QDate(2025, 2, 27);
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE CUMPLEAÑEROS DEL MES (Todos) / 2025");
    // Rows 9 to 11 belong to the first group, "Empleados"; Silva is an "Obrero" and is listed in
    // the next one.
    EXPECT_EQ(h.texto(3, 9), "María Rojas");
    EXPECT_EQ(h.texto(3, 10), "Luis Vera");
    EXPECT_EQ(h.texto(3, 11), "Rosa Toro");
    // 27 February to 1 March 2025 is 28 - 27 + 1 = 2 days.
    EXPECT_EQ(h.texto(6, 11), "00 Mes(es) 02 Día(s)");
    // The day itself already counts as reached.
    f.hoy = QDate(2025, 3, 1);
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
    EXPECT_EQ(h.texto(6, 11), "** CUMPLIDOS **");
    // A year that is no number leaves "Años" empty.
    f.anio = QStringLiteral("dos mil");
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
    EXPECT_TRUE(h.texto(5, 11).isEmpty());
    // The time left does not use the typed year, so it survives a year that cannot be read.
    EXPECT_EQ(h.texto(6, 11), "** CUMPLIDOS **");
}

TEST_P(Cumpleaneros, FotoEnLaSeptimaColumna)
{
    QImage imagen(4, 3, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    // The buffer must be open for writing before the image is saved into it, and the format is
    // named because there is no file name to take it from.
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    poner(3, "foto", png);
    FiltroCumpleanos f = marzo();
    f.foto = true;
    Hoja h;
    ASSERT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
    EXPECT_EQ(h.columnas(), 7);
    EXPECT_EQ(h.texto(7, 8), "Foto");
    EXPECT_EQ(h.ver(7, 9).tipo, TipoCelda::Imagen);
    // The cell keeps the picture at its own 4 by 3 size; the height of 100 belongs to the row.
    EXPECT_EQ(h.ver(7, 9).imagen().size(), QSize(4, 3));
    EXPECT_EQ(h.alto_fila(9), 100);
    // Vera has none: an empty picture cell of the same height.
    EXPECT_EQ(h.ver(7, 10).tipo, TipoCelda::Imagen);
    EXPECT_TRUE(h.ver(7, 10).imagen().isNull());
    EXPECT_EQ(h.alto_fila(10), 100);
}

TEST_P(Cumpleaneros, DosSentenciasCualquieraLosGrupos)
{
    // The connection's counter keeps running, so the cost of one listing is the difference around
    // the call.
    auto sentencias = [this](const FiltroCumpleanos& f) {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(cumpleaneros_del_mes(c(), contexto_de(sesion()), h, f, Qt::white));
        return c().sentencias() - antes;
    };
    FiltroCumpleanos f = marzo();
    f.grupo = GrupoCumpleanos::Departamento;
    f.id_dpto = 2;  // one group
    const qint64 uno = sentencias(f);
    f.id_dpto = 0;  // three groups
    // Equal counts for one and three groups show that no statement is sent per group.
    EXPECT_EQ(sentencias(f), uno);
}
