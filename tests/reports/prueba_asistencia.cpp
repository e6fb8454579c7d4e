// The daily attendance sheet on both kinds: the day in words whatever the
// locale, the numbered rows of the type's workers, liquidated workers left
// out, the department, and the refusals that leave the designed rows.
#include <QLocale>

#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/asistencia.h"

// Fills one attendance sheet from the database and compares its cells, formats and row counts with
// what is expected. The setup adds two workers to the shared company and prepares the sheet once;
// each run then writes over that same sheet, so the tests also see what a run leaves of the one
// before. Row 2 carries the date and worker type, row 3 the headings, and the workers start at row
// 4.
class HojaAsistencia : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        persona(7, "Ana", "Abreu", 2, 3, "");
        persona(8, "Zoe", "Paz", 2, 2, "");
        // Zoe has the right type and department 2, so only her condition can keep her out of the
        // lists below.
        sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=8");
        preparar_asistencia(h);
    }
    static FiltroAsistencia obreros()
    {
        FiltroAsistencia f;
        f.fecha = QDate(2024, 11, 7);
        f.tipo_trabajador = 2;
        f.tipo = QStringLiteral("Obreros");
        return f;
    }
    QStringList ver(const FiltroAsistencia& f)
    {
        const auto r = hoja_asistencia(c(), h, f);
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 2);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(HojaAsistencia);

TEST_P(HojaAsistencia, TrabajadoresNumeradosDelTipo)
{
    const QStringList esperadas{"Jueves 07 de noviembre de 2024||Obreros|", "No.|APELLIDOS Y NOMBRES |C.I|FIRMA",
                                "1|Abreu Ana|7007|", "2|Silva Pedro|4007|"};
    EXPECT_EQ(ver(obreros()), esperadas);
    EXPECT_EQ(ver(obreros()), esperadas);  // numbered from 1 again
    EXPECT_EQ(h.filas_congeladas(), 3);
    EXPECT_TRUE(h.ver(2, 5).negrita);
    EXPECT_EQ(h.ver(2, 5).tamano, 14);
    EXPECT_FALSE(h.ver(2, 5).bloqueada);
    EXPECT_EQ(h.ver(4, 5).borde(LadoInferior).estilo, Qt::SolidLine);
    EXPECT_GT(h.alto_fila(5), h.alto_defecto() * 2);
    EXPECT_EQ(h.ver(1, 3).fondo, QColor(192, 192, 192));

    FiltroAsistencia f = obreros();
    f.orden = 2;
    // Order 2 puts 4007 ahead of 7007, where the default put Abreu ahead of Silva; the numbering
    // follows the new order.
    EXPECT_EQ(ver(f).mid(2), QStringList({"1|Silva Pedro|4007|", "2|Abreu Ana|7007|"}));
    f.dpto = 2;
    EXPECT_EQ(ver(f).mid(2), QStringList({"1|Silva Pedro|4007|"}));
    f.dpto = 1;
    // Department 1 has workers, María and Rosa, but of type 1, so no numbered row is left.
    EXPECT_EQ(ver(f), QStringList({"Jueves 07 de noviembre de 2024||Obreros|", "No.|APELLIDOS Y NOMBRES |C.I|FIRMA"}));
}

TEST_P(HojaAsistencia, RechazosYLocalIngles)
{
    // Fills the sheet down to row 5, so the 3 rows expected after a refusal show that the workers
    // were removed.
    ver(obreros());
    struct Caso {
        QDate fecha;
        int tipo;
        const char* mensaje;
    };
    for (const Caso& caso : {Caso{QDate(), 2, "Debe especificar una fecha"},
                             Caso{QDate(2024, 11, 7), 0, "Debe especificar un tipo de trabajador"}}) {
        FiltroAsistencia f = obreros();
        f.fecha = caso.fecha;
        f.tipo_trabajador = caso.tipo;
        const auto r = hoja_asistencia(c(), h, f);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), caso.mensaje);
        EXPECT_EQ(h.filas(), 3);
        EXPECT_EQ(h.texto(3, 3), "C.I");
    }
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString dia = dia_en_letras(QDate(2024, 11, 7));
    const QString miercoles = dia_en_letras(QDate(2025, 1, 1));
    // The default locale is shared by the whole process, so it is put back before anything is
    // checked.
    QLocale::setDefault(antes);
    EXPECT_EQ(dia, "Jueves 07 de noviembre de 2024");
    EXPECT_EQ(miercoles, "Miércoles 01 de enero de 2025");
}
