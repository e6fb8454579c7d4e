// The vacation book of a month: heading, one row per period that starts in
// the month with its computed columns, and the workbook LibreOffice reads.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "annual/libro_vacaciones.h"
#include "bd/conexion.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/exportar.h"
#include "hoja/hoja.h"
#include "support/herramientas.h"

namespace {

class LibroVacaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        sql("insert into trab_cargos (id_cargo, descripcion) values (90, 'ANALISTA')");
        // Hired 01/10/2018, with a position; the second one has none.
        trabajador(7);
        trabajador(8);
        sql("update trabajador set fecha_ing=?, tipocargo=90 where id_trabajador=7", {QDate(2018, 10, 1)});
        sql("update trabajador set tipocargo=null where id_trabajador=8");
        // Worker 7: a period of the collective run and one recorded by hand,
        // the next one in October; worker 8: one in September.
        periodo(7, {2024, 9, 30}, "3000", "120", "15", "2", "15", "3", 2, 2, 1);
        periodo(8, {2024, 9, 2}, "1500", "0", "0", "0", "0", "0", 0, 0, 0);
        periodo(7, {2024, 10, 1}, "3000", "0", "0", "0", "0", "0", 0, 0, 0);
    }

    void periodo(int id, const QDate& inicio, const char* sueldo, const char* diario, const char* ley,
                 const char* adicionales, const char* bono, const char* bono_adicional, int sabados, int domingos,
                 int feriados)
    {
        sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_fin, tv_periodo, tv_sueldo, "
            "tv_diario, tv_diasley, tv_adicley, tv_bonoley, tv_adibley, tv_sabados, tv_domingos, tv_feriados, "
            "tv_confirmado) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {id, inicio, inicio.addDays(20), QStringLiteral("2024-2024"), sueldo, diario, ley, adicionales, bono,
             bono_adicional, sabados, domingos, feriados, c().dialecto().valor_verdadero});
    }

    static FiltroLibroVacaciones filtro(int mes, const QString& nombre, const QString& anio = "2024")
    {
        return {mes, nombre, anio};
    }

    static QStringList textos_fila(const Hoja& h, int fila)
    {
        QStringList r;
        for (int col = 1; col <= h.columnas(); ++col)
            r << h.texto(col, fila);
        return r;
    }

    Hoja h;
};
TAZVEL_AMBOS_TIPOS(LibroVacaciones);

TEST_P(LibroVacaciones, SeptiembreEnUnaSentencia)
{
    sesion().empresa.empresa_razon_social = "EMPRESA DE PRUEBA";
    const qint64 antes = c().sentencias();
    ASSERT_TRUE(construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(9, "Septiembre"), Qt::white));
    EXPECT_EQ(c().sentencias() - antes, 1);

    EXPECT_EQ(h.columnas(), columnas_libro_vacaciones);
    EXPECT_EQ(h.texto(1, 4), "Libro de Registro de Vacaciones Art. 235 LOT Septiembre / 2024");
    EXPECT_TRUE(h.texto(1, 2).contains("EMPRESA DE PRUEBA"));
    // Headings read top to bottom, grey and boxed.
    EXPECT_EQ(h.texto(1, 6), "Nombre y apellido");
    EXPECT_EQ(h.texto(1, 7), "del Trabajador");
    EXPECT_EQ(h.texto(12, 10), "Vacaciones");
    EXPECT_EQ(h.texto(18, 7), "Pagar Bs.");
    EXPECT_EQ(h.ver(5, 9).fondo, QColor(201, 201, 201));
    EXPECT_EQ(h.ver(5, 10).borde(LadoInferior).estilo, Qt::SolidLine);

    // The two September periods in order of their first day.
    ASSERT_EQ(h.filas(), 12);
    EXPECT_EQ(textos_fila(h, 11), (QStringList{"Nombre8 Apellido8", "8000", "", "06/01/2020", "4", "1.500,00", "50,00",
                                               "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "2024-2024",
                                               "02/09/2024", "22/09/2024", "0,00", "0,00", ""}));
    // Five years at the start of a period on 30/09/2024; rest days 2 + 2 + 1.
    EXPECT_EQ(textos_fila(h, 12), (QStringList{"Nombre7 Apellido7", "7000", "ANALISTA", "01/10/2018", "5", "3.000,00",
                                               "120,00", "15,00", "2,00", "15,00", "3,00", "5,00", "40,00", "2024-2024",
                                               "30/09/2024", "20/10/2024", "40,00", "4.800,00", ""}));
    // By hand (no daily salary): the monthly salary over 30; the others are
    // formulas of the row too.
    EXPECT_EQ(h.ver(7, 11).formula(), "F11/30");
    EXPECT_TRUE(h.ver(7, 12).formula().isEmpty());
    EXPECT_EQ(h.ver(13, 12).formula(), "SUM(H12:L12)");
    EXPECT_EQ(h.ver(17, 12).formula(), "SUM(H12:L12)");
    EXPECT_EQ(h.ver(18, 12).formula(), "Q12*G12");
    EXPECT_TRUE(h.ver(1, 12).bloqueada);

    // October: the period of 01/10/2024 completes six years.
    ASSERT_TRUE(construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(10, "Octubre"), Qt::white));
    ASSERT_EQ(h.filas(), 11);
    EXPECT_EQ(h.texto(5, 11), "6");
}

TEST_P(LibroVacaciones, SinMesAnioMaloYDosVecesLoMismo)
{
    const qint64 antes = c().sentencias();
    ASSERT_TRUE(construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(0, "(Seleccione)"), Qt::white));
    EXPECT_EQ(c().sentencias(), antes);
    EXPECT_EQ(h.filas(), 10);
    EXPECT_EQ(h.texto(1, 4), "Libro de Registro de Vacaciones Art. 235 LOT (Seleccione) / 2024");

    // Built twice: the same rows, not twice as many.
    ASSERT_TRUE(construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(9, "Septiembre"), Qt::white));
    const QStringList primera = textos_fila(h, 12);
    ASSERT_TRUE(construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(9, "Septiembre"), Qt::white));
    EXPECT_EQ(h.filas(), 12);
    EXPECT_EQ(textos_fila(h, 12), primera);

    // A year that is no whole number reads nothing and leaves no rows.
    for (const char* anio : {"20x4", "", "2024.5"}) {
        const qint64 previas = c().sentencias();
        const auto r =
            construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(9, "Septiembre", anio), Qt::white);
        ASSERT_FALSE(r) << anio;
        EXPECT_EQ(r.error().mensaje(), "El año debe ser un número entero");
        EXPECT_EQ(c().sentencias(), previas);
        EXPECT_EQ(h.filas(), 10);
    }
}

// The exported workbook, recomputed by LibreOffice, gives the sheet's values.
class LibroVacacionesExcel : public LibroVacaciones {};
TAZVEL_SOLO_ESCRITORIO(LibroVacacionesExcel);

TEST_P(LibroVacacionesExcel, LibreOfficeDaLosMismosValores)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc-nogui");
    ASSERT_TRUE(construir_libro_vacaciones(c(), contexto_de(sesion()), h, filtro(9, "Septiembre"), Qt::white));
    QTemporaryDir dir;
    const auto filas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(filas) << mensaje_de(filas);
    for (int fila : {11, 12}) {
        const QStringList celdas = filas->value(fila - 1).split(',');
        ASSERT_EQ(celdas.size(), columnas_libro_vacaciones) << filas->value(fila - 1).toStdString();
        for (int col = 6; col <= 18; ++col) {
            if (col <= 13 || col >= 17) {
                EXPECT_DOUBLE_EQ(celdas[col - 1].toDouble(), h.numero(col, fila)) << fila << "," << col;
            }
        }
    }
}

}  // namespace
