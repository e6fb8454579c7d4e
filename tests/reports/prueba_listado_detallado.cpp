// The detailed worker listing on both kinds: the labelled block, the empty
// rows between blocks, the count row, the joins and the code bounds.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/listado_detallado.h"

// Builds the detailed worker listing and checks its blocks of eleven rows, the gaps between them
// and the closing count. preparar gives the base workers the values to be printed, por_codigo
// supplies the usual filter, and ver runs the report and returns the rows from 6 on. The sheet h
// is shared by the helper and the tests, so direct checks on it refer to the latest ver call.
class ListadoDetallado : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into trab_cargos (id_cargo, descripcion) values (71, 'Analista')");
        // Without a where clause this reaches every worker, so it must run before the two updates
        // that give workers 3 and 4 their own values.
        sql("update trabajador set tipocargo=71, sueldo=?, venezolano='V', telefono_1='0212-5550101', rif='V123'",
            {1234.5_d});
        // The flags hold -1 and 1, and both print "Si": any reading that accepted only one of them
        // as true would fail.
        sql("update trabajador set venezolano='E', zurdo=-1, discapa=1, fecha_nac=?, edo_civil='Soltera' "
            "where id_trabajador=3",
            {QDate(1990, 5, 4)});
        // The blanks around the account number must be gone in the sheet, which shows "0102".
        sql("update trabajador set telefono_2='0414-1234567', nro_cb='  0102  ' where id_trabajador=4");
    }
    QStringList ver(const FiltroListadoDetallado& f)
    {
        const auto r = listado_detallado(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        // EXPECT and not ASSERT: a fatal GoogleTest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    static FiltroListadoDetallado por_codigo()
    {
        FiltroListadoDetallado f;
        f.condicion = QStringLiteral("Activo");
        f.orden = 2;
        return f;
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(ListadoDetallado);

TEST_P(ListadoDetallado, BloquesYCuenta)
{
    const QStringList filas = ver(por_codigo());
    // Four blocks of 11 rows, three gaps of 2 and the count row: 44 + 6 + 1 = 51.
    ASSERT_EQ(filas.size(), 4 * 11 + 3 * 2 + 1);
    EXPECT_EQ(filas.mid(0, 11), QStringList({
                                    "Código:|3||Cédula:|3007||Rif:|V123|",
                                    "Nombre:|María Rojas|||||||",
                                    "Sueldo:|1234.50||Zurdo:|Si||Venezolano:|No|",
                                    "Ingreso:|06/01/2020||Estado Civil:|Soltera||Nacimiento:|04/05/1990|",
                                    "Sexo:|||Cargo:|Analista||||",
                                    "Banco:|Banco Caroní|||||Cuenta:||",
                                    "Nómina:|Empleados|||||Status:|Activo|",
                                    "Dpto:|Administración|||||||",
                                    "Teléfono:|0212-5550101 //|||||||",
                                    "Dirección:||||||||",
                                    "Discapacitado:|Si|||||||",
                                }));
    // Row 16 is the last of the first block, 6 + 10.
    EXPECT_EQ(h.ver(9, 16).borde(LadoInferior).estilo, Qt::DashDotLine);
    // Two empty rows after blocks 1 to 3; the fourth goes straight on.
    EXPECT_EQ(filas.mid(11, 2), QStringList({"||||||||", "||||||||"}));
    // A block and its gap take 13 rows, so the second starts at index 13 and the fourth at 3 * 13
    // = 39.
    EXPECT_EQ(filas[13], "Código:|4||Cédula:|4007||Rif:|V123|");
    EXPECT_EQ(filas[13 + 5], "Banco:|Banco Lara|||||Cuenta:|0102|");
    EXPECT_EQ(filas[13 + 8], "Teléfono:|0212-5550101 //0414-1234567|||||||");
    EXPECT_EQ(filas[39], "Código:|6||Cédula:|6007||Rif:|V123|");
    EXPECT_EQ(filas.last(), "Total Trabajadores ( 4 ) ||||||||");
    EXPECT_TRUE(h.ver(1, h.filas()).negrita);
    EXPECT_TRUE(h.ver(1, h.filas()).bloqueada);
}

TEST_P(ListadoDetallado, FiltrosYFilasQueFaltan)
{
    // No position row: left out and not counted; a Null cédula is empty.
    sql("update trabajador set tipocargo=null where id_trabajador=5");
    sql("update trabajador set cedula=null, sueldo=null where id_trabajador=6");
    // Worker 6 must stay inside "5" to "12a". Compared as text, "6" would sort after "12a" and
    // drop out.
    FiltroListadoDetallado f = por_codigo();
    f.desde = QStringLiteral("5");
    f.hasta = QStringLiteral("12a");
    QStringList filas = ver(f);
    // A lone block keeps its two empty rows: 11 + 2 + 1 = 14.
    ASSERT_EQ(filas.size(), 11 + 2 + 1);
    EXPECT_EQ(filas[0], "Código:|6||Cédula:|||Rif:|V123|");
    EXPECT_EQ(filas[2].left(13), "Sueldo:|0.00|");
    EXPECT_EQ(filas.last(), "Total Trabajadores ( 1 ) ||||||||");

    // Bounds the wrong way round, 5 to 3, give a count of 0 and no error.
    f.hasta = QStringLiteral("3");
    EXPECT_EQ(ver(f), QStringList({"Total Trabajadores ( 0 ) ||||||||"}));
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE TRABAJADORES");

    // "Cédula" descending; a condition takes its text exactly.
    f = por_codigo();
    // Worker 5 has no position and 6 no cédula, so 4007 comes before 3007 and worker 4 leads on
    // both kinds.
    f.orden = 3;
    filas = ver(f);
    EXPECT_EQ(filas[0].left(9), "Código:|4");
    f.condicion = QStringLiteral("Retirado");
    EXPECT_EQ(ver(f).size(), 1);
}
