// The sizes and measures report on both kinds: the lists of distinct
// values, height and weight bound as numbers, the empty size, the name
// bound as a value, liquidated workers never listed, no match.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/tallas_medidas.h"

// Stores measurements for four workers, prepares the sheet once in the setup, then runs the report
// with one filter at a time and compares the rows it leaves. The value lists read from the
// database feed the height and size filters, so a listed value must be usable as a filter as it
// stands. The heading checks come before the first run, on the sheet as the setup left it.
class TallasMedidas : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        medidas(3, "1.75", "60.5", "S");
        medidas(4, "1.75", "80", "L");
        medidas(5, "1.6", "55", "");
        medidas(6, "1.9", "90", "XL");
        sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=6");
        preparar_tallas(h);
    }
    void medidas(int id, const char* estatura, const char* peso, const char* franela)
    {
        // Both texts must parse, since the results are dereferenced unchecked; they use a point,
        // while the lists show a comma.
        sql("update trabajador set estatura=?, peso=?, franela=? where id_trabajador=?",
            {*Decimal::de_sql(QString::fromLatin1(estatura)), *Decimal::de_sql(QString::fromLatin1(peso)),
             QString::fromLatin1(franela), id});
    }
    static QStringList textos(const std::vector<ValorTalla>& v)
    {
        QStringList r;
        for (const ValorTalla& t : v)
            r << t.texto;
        // Sorted here, so the test does not depend on the order in which the values are read.
        r.sort();
        return r;
    }
    static QVariant valor(const std::vector<ValorTalla>& v, const QString& texto)
    {
        for (const ValorTalla& t : v)
            if (t.texto == texto)
                return t.valor;
        return {};
    }
    QStringList ver(const FiltroTallas& f)
    {
        const auto r = tallas_medidas(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 7);
    }
    static FiltroTallas hoy()
    {
        FiltroTallas f;
        f.hoy = QDate(2024, 11, 7);
        return f;
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(TallasMedidas);

TEST_P(TallasMedidas, ListasYFiltros)
{
    EXPECT_EQ(h.texto(2, 6), "Nombre y Apellido");
    EXPECT_EQ(h.ver(1, 6).fondo, QColor(192, 192, 192));
    EXPECT_TRUE(h.texto(1, 2).isEmpty());

    const auto estaturas = valores_talla(c(), QStringLiteral("estatura"));
    ASSERT_TRUE(estaturas);
    EXPECT_EQ(textos(*estaturas), QStringList({"1,6", "1,75", "1,9"}));
    const auto franelas = valores_talla(c(), QStringLiteral("franela"));
    ASSERT_TRUE(franelas);
    EXPECT_EQ(textos(*franelas), QStringList({"", "L", "S", "XL"}));
    // A column of trabajador that is no measure must be refused.
    EXPECT_FALSE(valores_talla(c(), QStringLiteral("cedula")));

    FiltroTallas f = hoy();
    f.estatura = valor(*estaturas, QStringLiteral("1,75")).value<Decimal>();
    EXPECT_EQ(ver(f),
              QStringList({"3007|María Rojas||06/01/2020|1.75|60.50|S||||",
                           "4007|Pedro Silva||06/01/2020|1.75|80.00|L||||", "Total trabajadores (2)||||||||||"}));
    EXPECT_EQ(h.texto(1, 4), "Listado de trabajadores tallas y medidas al 07/11/2024");
    EXPECT_EQ(h.ver(2, 7).tamano, 8);
    EXPECT_FALSE(h.ver(2, 7).bloqueada);

    f = hoy();
    f.franela = valor(*franelas, QString()).toString();
    EXPECT_EQ(ver(f).first().left(14), "5007|Rosa Toro");
    f = hoy();
    f.peso = Decimal(90);
    // Only the liquidated worker 6 weighs 90; the 1.9 and XL of that worker are in the lists above
    // all the same.
    EXPECT_EQ(ver(f), QStringList({"Total trabajadores (0)||||||||||"}));
    f = hoy();
    f.buscar = QStringLiteral("ilv");
    // Matches inside Silva: one worker and the total row.
    EXPECT_EQ(ver(f).size(), 2);
    f.buscar = QStringLiteral("D'Am");
    // The quote must not break the statement; nobody matches, so the total row stands alone.
    EXPECT_EQ(ver(f).size(), 1);
    EXPECT_EQ(ver(hoy()).size(), 4);
}
