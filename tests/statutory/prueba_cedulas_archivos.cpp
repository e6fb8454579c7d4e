// Every state file that writes a cédula asks one rule which cédula it can
// carry: workers whose record holds none, letters, zeros, (in the IVSS
// and RNET papers) one of 100 or less or (in the IVSS file, whose field has
// nine digits) one of more digits are left out and named with why, the
// others written, no file refused as a whole, no line carrying such a
// cédula (both kinds, on the company the program makes).
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <functional>

#include "apoyo_ivss_rnet.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/archivo_legal.h"
#include "statutory/faov.h"
#include "statutory/fondo_jubilacion.h"
#include "statutory/ivss.h"
#include "statutory/mintra.h"
#include "statutory/rnet.h"
#include "support/resultados.h"

namespace {

// The record's cédula and nationality of each worker, and why the files
// leave him out: in every file, `bajo_minimo` only in those that list
// cédulas above 100, `largo` only in the IVSS file of nine digits (an
// 11-digit cédula only on the desktop file: the server's column holds 10).
struct CedulaDeCaso {
    int id;
    QVariant cedula;
    const char* venezolano;
    const char* por_que;
    bool bajo_minimo = false;
    bool largo = false;
};

const QString fuera_valida = QStringLiteral("no es válida: ");

const CedulaDeCaso casos[] = {
    {1, QStringLiteral("12.345.678"), "V", nullptr},
    {2, QStringLiteral("E-81234567"), "V", nullptr},
    {11, QVariant(QMetaType(QMetaType::QString)), "V", "no tiene cédula"},
    {12, QStringLiteral("ABC"), "V", "su cédula «ABC» no es válida: admite solo dígitos, con una V o una E delante"},
    {13, QStringLiteral("0"), "V", "su cédula «0» no es válida: es cero"},
    {14, QStringLiteral("00000000"), "V", "su cédula «00000000» no es válida: es cero"},
    {15, QStringLiteral("E-000"), "E", "su cédula «E-000» no es válida: es cero"},
    {16, QStringLiteral("V 0"), "V", "su cédula «V 0» no es válida: es cero"},
    {17, QStringLiteral("12"), "V", "su cédula «12» no es válida: el archivo lleva solo cédulas mayores de 100", true},
    {18, QStringLiteral("V-100"), "V", "su cédula «V-100» no es válida: el archivo lleva solo cédulas mayores de 100",
     true},
    {19, QStringLiteral("1234567890"), "V", "su cédula «1234567890» no es válida: el archivo le da 9 dígitos", false,
     true},
    {20, QStringLiteral("E-12345678901"), "E", "su cédula «E-12345678901» no es válida: el archivo le da 9 dígitos",
     false, true},
};

class CedulasArchivos : public PruebaIvssRnet {
protected:
    void preparar() override
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes, base_faov) "
                           "values (1,'C901','VIVIENDA','Asignación','Total',0,0,0,0,0,0,901,0,0,0,0,0,?)"),
            {c().dialecto().valor_verdadero});
        for (const CedulaDeCaso& k : casos) {
            if (!guardada(k))
                continue;
            trabajador(k.id, QString(), QStringLiteral("Apellido%1").arg(k.id), QStringLiteral("Nombre"));
            sql(QStringLiteral("update trabajador set cedula=?, venezolano=?, fecha_ing=?, nfaov=0, directivo=0 "
                               "where id_trabajador=?"),
                {k.cedula, QString::fromLatin1(k.venezolano), QDate(2025, 6, 2), k.id});
            linea(k.id, 901, 2025, 6, "1000");
        }
    }
    // Whether the kind's column holds the case's cédula.
    bool guardada(const CedulaDeCaso& k) const { return !es_servidor() || k.cedula.toString().size() <= 10; }
    // The names a file leaves out, as SinCedula words them.
    QStringList esperados(bool con_minimo, bool con_ancho) const
    {
        QStringList r;
        for (const CedulaDeCaso& k : casos)
            if (guardada(k) && k.por_que && (con_minimo || !k.bajo_minimo) && (con_ancho || !k.largo))
                r << QStringLiteral("%1 Apellido%1 Nombre: ").arg(k.id) + QString::fromUtf8(k.por_que);
        return r;
    }
    // The digits of the long cédulas stored: the files without a field of
    // fixed width write them whole.
    QSet<QString> largas() const
    {
        QSet<QString> r;
        for (const CedulaDeCaso& k : casos)
            if (k.largo && guardada(k))
                r << k.cedula.toString().remove(QStringLiteral("E-"));
        return r;
    }
    // Each worker line's field `campo` (the cédula), the file's separator
    // between fields.
    static QSet<QString> cedulas(const Hoja& h, QChar separador, int campo, const std::function<QString(int)>& linea)
    {
        QSet<QString> r;
        for (int fila = primera_fila_trabajador_legal; fila < h.filas(); ++fila)
            r << linea(fila).split(separador).value(campo);
        return r;
    }
    static QStringList ordenada(QStringList l)
    {
        l.sort();
        return l;
    }
};
TAZVEL_AMBOS_TIPOS(CedulasArchivos);

}  // namespace

// Each file: whom it names (all at once, with why) and the cédulas its lines
// carry: those of the workers it writes alone, in its own form.
TEST_P(CedulasArchivos, CadaArchivoDejaFueraYNombraSinDetenerse)
{
    const QSet<QString> sin_minimo = QSet<QString>{"12345678", "81234567", "12", "100"} + largas();
    struct Archivo {
        const char* nombre;
        std::function<Resultado<QStringList>(Hoja&)> construir;
        QChar separador;
        int campo;
        std::function<QString(const Hoja&, int)> linea;
        bool con_minimo;
        QSet<QString> escritas;
        bool con_ancho = false;
    };
    OpcionesFaov faov;
    faov.desde = QDate(2025, 6, 1);
    faov.hasta = QDate(2025, 6, 30);
    OpcionesCambioIvss ivss;
    ivss.al = ivss.desde = QDate(2025, 6, 1);
    ivss.hasta = QDate(2025, 6, 30);
    OpcionesFdj fdj;
    fdj.fecha = QDate(2025, 6, 30);
    fdj.porcentaje = QStringLiteral("2");
    OpcionesRnet rnet;
    rnet.corte = rnet.hoy = QDate(2025, 6, 30);
    Hoja reporte;
    const Archivo archivos[] = {
        {"FAOV",
         [&](Hoja& h) -> Resultado<QStringList> {
             const auto l = construir_faov(c(), DatosEmpresa(), reporte, h, faov, Qt::white);
             if (!l)
                 return l.error();
             return l->sin_cedula;
         },
         QLatin1Char(','), 1, [](const Hoja& h, int f) { return linea_faov(h, f); }, false, sin_minimo},
        {"IVSS",
         [&](Hoja& h) { return construir_cambio_ivss(c(), DatosEmpresa(), h, ivss, Qt::white); },
         QLatin1Char(';'),
         1,
         [](const Hoja& h, int f) { return linea_cambio_ivss(h, f); },
         true,
         {"012345678", "081234567"},
         true},
        {"Mintra",
         [&](Hoja& h) {
             return construir_mintra(c(), DatosEmpresa(), h, QDate(2025, 6, 1), QDate(2025, 6, 30), Qt::white);
         },
         QLatin1Char(';'), 5, [](const Hoja& h, int f) { return linea_mintra(h, f); }, false, sin_minimo},
        {"Fondo de jubilación", [&](Hoja& h) { return construir_fdj(c(), DatosEmpresa(), h, fdj, Qt::white); },
         QLatin1Char('|'), 0,
         [](const Hoja& h, int f) { return linea_fdj(h, f, QDate(2025, 6, 30), QStringLiteral("F1")); }, false,
         sin_minimo},
        {"RNET fijos", [&](Hoja& h) { return construir_rnet_fijos(c(), DatosEmpresa(), h, rnet, Qt::white); },
         QLatin1Char(';'), 1, [](const Hoja& h, int f) { return linea_rnet_fijos(h, f); }, true,
         QSet<QString>{"12345678", "81234567"} + largas()},
        {"RNET variables", [&](Hoja& h) { return construir_rnet_variables(c(), DatosEmpresa(), h, rnet, Qt::white); },
         QLatin1Char(';'), 0, [](const Hoja& h, int f) { return linea_rnet_variables(h, f); }, true,
         QSet<QString>{"12345678", "81234567"} + largas()},
    };
    for (const Archivo& a : archivos) {
        SCOPED_TRACE(a.nombre);
        Hoja h;
        const auto nombrados = a.construir(h);
        ASSERT_TRUE(nombrados) << mensaje_de(nombrados).toStdString();
        EXPECT_EQ(ordenada(*nombrados), ordenada(esperados(a.con_minimo, a.con_ancho)));
        // A worker row for each one written, then the totals row.
        EXPECT_EQ(h.filas() - primera_fila_trabajador_legal, a.escritas.size());
        EXPECT_EQ(cedulas(h, a.separador, a.campo, [&](int f) { return a.linea(h, f); }), a.escritas);
    }

    // The FAOV report keeps them all (their contributions are owed), the
    // letter read from the cédula; its listing knows whom the file leaves out.
    Hoja archivo;
    const auto listado = construir_faov(c(), DatosEmpresa(), reporte, archivo, faov, Qt::white);
    ASSERT_TRUE(listado) << mensaje_de(listado).toStdString();
    EXPECT_EQ(listado->trabajadores.size(), std::size(casos) - (es_servidor() ? 1 : 0));
    std::vector<int> ids = listado->ids_sin_cedula;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<int>({11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(cedulas(archivo, QLatin1Char(','), 0, [&](int f) { return linea_faov(archivo, f); }).contains("E"));
    EXPECT_EQ(reporte.filas() - archivo.filas(), 6);
}

// A refusal for what several workers lack names every one of them.
TEST_P(CedulasArchivos, UnRechazoNombraATodos)
{
    sql("update trabajador set fecha_ing=null where id_trabajador in (1,2)");
    Hoja reporte;
    Hoja archivo;
    OpcionesFaov faov;
    faov.desde = QDate(2025, 6, 1);
    faov.hasta = QDate(2025, 6, 30);
    EXPECT_EQ(rechazo_de(construir_faov(c(), DatosEmpresa(), reporte, archivo, faov, Qt::white)),
              "El trabajador 1 no tiene fecha de ingreso\nEl trabajador 2 no tiene fecha de ingreso");
    EXPECT_EQ(archivo.filas(), 6);

    sql("update trabajador set fecha_ing=?, nombre=null, sueldo=null where id_trabajador in (1,2)",
        {QDate(2025, 6, 2)});
    Hoja h;
    EXPECT_EQ(rechazo_de(construir_mintra(c(), DatosEmpresa(), h, QDate(2025, 6, 1), QDate(2025, 6, 30), Qt::white)),
              "El trabajador 1 no tiene nombre\nEl trabajador 1 no tiene sueldo\nEl trabajador 2 no tiene nombre\n"
              "El trabajador 2 no tiene sueldo");
    EXPECT_EQ(h.filas(), 6);

    sql("update trabajador set venezolano=null where id_trabajador in (1,2)");
    OpcionesRnet rnet;
    rnet.corte = rnet.hoy = QDate(2025, 6, 30);
    EXPECT_EQ(rechazo_de(construir_rnet_fijos(c(), DatosEmpresa(), h, rnet, Qt::white)),
              "El trabajador 1 no tiene nacionalidad\nEl trabajador 2 no tiene nacionalidad");
    EXPECT_EQ(h.filas(), 6);
}
