// The state files of workers typed in the worker window: the cédula stored
// as its digits, each line with the nationality letter once, the IVSS
// amounts written one way, and a worker saved without a cédula left out of
// both files and named, never written with an empty one (both kinds).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "apoyo_faov.h"
#include "common/empresa.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "statutory/archivo_legal.h"
#include "statutory/ivss.h"
#include "support/herramientas.h"
#include "support/resultados.h"
#include "workers/trabajador.h"

namespace {

// Stores four workers through guardar_trabajador and follows them into the FAOV and IVSS sheets,
// lines and files. preparar adds them to the base data of PruebaFaov, nuevo saves each one, and
// lineas turns a built sheet into text lines to compare. The ids 9 to 12 are never passed to
// nuevo: they follow from the order of its calls, and the payroll lines and expected texts rely on
// them.
class CedulasFaovIvss : public PruebaFaov {
protected:
    void preparar() override
    {
        // The base workers hold the ids up to 8, so this has to run before the first nuevo for the
        // new ones to start at 9.
        PruebaFaov::preparar();
        sesion().usuario_actual = QStringLiteral("CONTABLE");
        nuevo("V12345678", false, "Luis", "Rojas Pérez", "2.200,00");  // 9
        nuevo("12.345.678", false, "Ana María", "Soto", "3.000,00");   // 10
        nuevo("E-81234567", true, "Juan", "Díaz", "1.300,00");         // 11
        linea(9, 901, "1000");
        linea(10, 901, "2000.50");
        linea(11, 901, "1300");
        nuevo("", false, "Marta", "Gil", "2.700,00");  // 12: no cédula
        linea(12, 901, "2700");
    }
    // A letter typed in `cedula` wins over the `venezolano` flag: worker 9 passes false with
    // "V12345678" and is stored as V. Without a letter the flag decides, so worker 10 is stored as
    // E.
    void nuevo(const char* cedula, bool venezolano, const char* nombre, const char* apellido, const char* sueldo)
    {
        Trabajador t;
        t.cedula = QString::fromUtf8(cedula);
        t.venezolano = venezolano;
        t.nombre = QString::fromUtf8(nombre);
        t.apellido = QString::fromUtf8(apellido);
        // Typed form, with dots for thousands and a decimal comma. The IVSS amounts come from this
        // salary, the FAOV base from the lines of concept 901.
        t.sueldo = QString::fromLatin1(sueldo);
        t.tipotrabajador = 1;
        t.tipocargo = 1;
        t.tipoturno = 1;
        t.dpto = 1;
        t.cond_laboral = QStringLiteral("Activo");
        t.fecha_ing = QDate(2020, 1, 6);
        const auto r = guardar_trabajador(c(), contexto_de(sesion()), t, std::nullopt, {});
        // ASSERT_TRUE compiles only in a function returning void, so nuevo cannot hand back the
        // new id.
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    }
    static QStringList lineas(const Hoja& h, const std::function<QString(int)>& linea)
    {
        QStringList r;
        // Rows count from 1 and the last one holds the totals, so the loop stops before h.filas().
        for (int fila = primera_fila_trabajador_legal; fila < h.filas(); ++fila)
            r << linea(fila);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(CedulasFaovIvss);

}  // namespace

TEST_P(CedulasFaovIvss, LaLetraUnaVez)
{
    EXPECT_EQ(
        filas_texto(c(), "select cedula, venezolano from trabajador where id_trabajador>8 order by id_trabajador"),
        QStringList({"12345678|V", "12345678|E", "81234567|E", "|E"}));

    Hoja reporte;
    Hoja archivo;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, junio(), Qt::white);
    ASSERT_TRUE(listado) << mensaje_de(listado).toStdString();
    const QStringList faov = lineas(archivo, [&archivo](int f) { return linea_faov(archivo, f); });
    // The base goes in cents without a separator (2000.50 is 200050) and the date as day, month
    // and year. Two-word names fill two fields; a single word leaves the second one empty.
    for (const char* l : {"V,12345678,Luis,,Rojas,Pérez,100000,06012020,",
                          "E,12345678,Ana,María,Soto,,200050,06012020,", "E,81234567,Juan,,Díaz,,130000,06012020,"})
        EXPECT_TRUE(faov.contains(QString::fromUtf8(l))) << l << "\n" << faov.join('\n').toStdString();
    // Her contributions are in the report, her line not in the file: she is
    // named for the window to say so before writing, and before paying.
    EXPECT_EQ(listado->sin_cedula, QStringList{"12 Gil Marta: no tiene cédula"});
    // fuera_del_archivo has one entry per listed worker: the reason, or an empty string for those
    // the file carries. Hence one entry with her text and, below, all the others empty.
    EXPECT_EQ(std::count_if(listado->fuera_del_archivo.begin(), listado->fuera_del_archivo.end(),
                            [](const QString& f) { return f == QStringLiteral("12 Gil Marta: no tiene cédula"); }),
              1);
    EXPECT_EQ(std::count(listado->fuera_del_archivo.begin(), listado->fuera_del_archivo.end(), QString()),
              static_cast<long>(listado->trabajadores.size()) - 1);
    EXPECT_TRUE(listado->trabajadores.end() !=
                std::find(listado->trabajadores.begin(), listado->trabajadores.end(), 12));
    EXPECT_EQ(reporte.filas() - archivo.filas(), 1);
    // value(1) is also empty when a line has fewer than two fields, so a broken line fails here
    // too.
    for (const QString& l : faov)
        EXPECT_FALSE(l.contains(QStringLiteral("Marta")) || l.split(',').value(1).isEmpty()) << l.toStdString();

    // An older row with its letter in front of the cédula reads the same.
    sql("update trabajador set cedula='V-12345678', venezolano='E' where id_trabajador=10");
    Hoja h;
    OpcionesCambioIvss o;
    o.al = QDate(2025, 3, 1);
    o.desde = QDate(2025, 3, 1);
    o.hasta = QDate(2025, 3, 31);
    const auto sin_cedula = construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white);
    ASSERT_TRUE(sin_cedula) << mensaje_de(sin_cedula).toStdString();
    EXPECT_EQ(*sin_cedula, QStringList{"12 Gil Marta: no tiene cédula"});
    // Arguments are column, then row. Six heading rows and the totals row are not workers, hence
    // the 7.
    EXPECT_EQ(h.texto(1, h.filas()), QStringLiteral("Total Trabajadores (%1)").arg(h.filas() - 7));
    const QStringList ivss = lineas(h, [&h](int f) { return linea_cambio_ivss(h, f); });
    for (const QString& l : ivss)
        EXPECT_FALSE(l.contains(QStringLiteral("Marta")) || l.split(';').value(1).isEmpty()) << l.toStdString();
    // The amount is the salary over 30 days times 7: 2.200,00 gives 513,33. The cédula is padded
    // to nine digits, and worker 10 now reads V from its prefix although the column says E.
    for (const char* l :
         {"V;012345678;Rojas Pérez Luis;0,00;513,33;01/03/2025", "V;012345678;Soto Ana María;0,00;700,00;01/03/2025",
          "E;081234567;Díaz Juan;0,00;303,33;01/03/2025"})
        EXPECT_TRUE(ivss.contains(QString::fromUtf8(l))) << l << "\n" << ivss.join('\n').toStdString();

    // Both files under their names.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(archivo_ivss());
    ASSERT_TRUE(escribir_archivo_legal(ruta, h, 7, [&h](int f) { return linea_cambio_ivss(h, f); }));
    // The literal is cut after \xED (í in Windows-1252) because the following "a" would be read as
    // one more hex digit.
    EXPECT_TRUE(
        contenido_archivo(ruta).contains("E;081234567;D\xED"
                                         "az Juan;0,00;303,33;01/03/2025\r\n"));
    // Only the month and year of the date enter the name, after the affiliation number.
    EXPECT_EQ(archivo_faov(QStringLiteral("A-77"), QDate(2025, 6, 30)), "A-77062025.txt");
}
