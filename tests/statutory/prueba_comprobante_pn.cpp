// The natural-person withholding certificate: its month table by range,
// rates and sums, and the blocks a missing worker leaves alone.
#include <gtest/gtest.h>

#include "apoyo_ivss_rnet.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/comprobante_pn.h"

// Builds the certificate sheet for one worker from rows inserted in trab_retencion and checks its
// cells. preparar stores worker 1, retencion adds withholdings always to that worker, construir
// lays out the form for a payment date, and meses reduces the month table to short texts. The
// withholdings must be inserted before construir, which reads them while building.
class ComprobantePN : public PruebaIvssRnet {
protected:
    void preparar() override
    {
        trabajador(1, QStringLiteral("V-12345678"), QStringLiteral("Pérez"), QStringLiteral("Ana"));
        poner(1, "rif", QStringLiteral("V123456789"));
        poner(1, "direccion", QStringLiteral("Calle 2, Maracay"));
        poner(1, "telefono_1", QStringLiteral("0243-5551234"));
    }
    // A withholding; `monto` and `porc` may be null.
    void retencion(const QDateTime& fecha, const char* monto, const char* porc)
    {
        // A null pointer becomes an empty QVariant, so the column is stored as null and not as
        // zero.
        auto valor = [](const char* t) {
            return t ? QVariant::fromValue(*Decimal::de_sql(QString::fromLatin1(t))) : QVariant();
        };
        sql(QStringLiteral("insert into trab_retencion (id_trab,fecha,monto,porc) values (1,?,?,?)"),
            {fecha, valor(monto), valor(porc)});
    }
    void retencion(const QDate& fecha, const char* monto, const char* porc)
    {
        retencion(QDateTime(fecha, QTime(0, 0)), monto, porc);
    }
    // Built on `h` as it stands (a second build lays the form out again).
    void construir(Hoja& h, const QDate& pago, bool anio_completo, int id = 1)
    {
        const EmpresaComprobantePN e{QStringLiteral("Tazvel C.A."), QStringLiteral("J-12345678-9"),
                                     QStringLiteral("Av. Bolívar"), QStringLiteral("Telefonos 0241 / 0242")};
        // The flag picks the range: from January to the payment date when true, the payment's
        // month alone when false.
        EXPECT_TRUE(construir_comprobante_pn(c(), DatosEmpresa(), h, {id, pago, anio_completo}, e, Qt::white));
    }
    // Month rows 29 to 40 as "row:B|C|D|E" for the filled ones.
    static QStringList meses(const Hoja& h)
    {
        QStringList r;
        // The columns are the month's amount, the month's withholding and the running totals of
        // both.
        for (int fila = fila_enero_pn; fila < fila_enero_pn + 12; ++fila) {
            QStringList campos;
            for (int col = 2; col <= 5; ++col)
                campos << (h.valor(col, fila).isNull() ? QString() : h.decimal(col, fila).value().texto_sql());
            if (campos.join(QString()).isEmpty())
                continue;
            r << QString::number(fila) + QLatin1Char(':') + campos.join(QLatin1Char('|'));
        }
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(ComprobantePN);

TEST_P(ComprobantePN, AnioCompletoYMesDelPago)
{
    retencion(QDate(2025, 1, 20), "1000", "10");
    retencion(QDate(2025, 3, 31), "2000", "10");
    retencion(QDateTime(QDate(2025, 4, 15), QTime(10, 30)), "500", "10");  // the payment day counts whole
    retencion(QDate(2025, 4, 16), "9000", "10");                           // after the payment date
    retencion(QDate(2024, 12, 31), "9000", "10");                          // the year before

    Hoja h;
    construir(h, QDate(2025, 4, 15), true);
    // February has no withholding, so row 30 stays empty, yet the running totals carry over it:
    // 1000 and 2000 make 3000 in March, and April's 500 makes 3500.
    EXPECT_EQ(meses(h), QStringList({"29:1000|100|1000|100", "31:2000|200|3000|300", "32:500|50|3500|350"}));
    // 100 + 200 + 50, the same as the last running total in the column.
    EXPECT_EQ(h.decimal(5, fila_total_pn), Decimal(350));
    EXPECT_EQ(h.texto(1, 28), "Año 2025");
    EXPECT_EQ(h.texto(2, 25), "15/04/2025");
    EXPECT_EQ(h.texto(2, 46), "RIF J-12345678-9");
    EXPECT_EQ(h.texto(3, 20), "Ana Pérez");
    // This is the stored rif, not the cédula V-12345678.
    EXPECT_EQ(h.texto(3, 21), "V123456789");
    EXPECT_EQ(h.texto(2, 23), "Calle 2, Maracay");
    EXPECT_EQ(h.texto(2, 24), "0243-5551234");
    EXPECT_TRUE(h.valor(2, fila_total_pn).isNull());

    // The same sheet is built again, so the January and March rows of the first build must be
    // gone. The running totals start at the payment's month: April shows 500 and 50, not 3500 and
    // 350.
    construir(h, QDate(2025, 4, 15), false);
    EXPECT_EQ(meses(h), QStringList({"32:500|50|500|50"}));
    EXPECT_EQ(h.decimal(5, fila_total_pn), Decimal(50));
}

TEST_P(ComprobantePN, DosTasasEnUnMesSeSuman)
{
    retencion(QDate(2025, 1, 10), "1000", "10");
    retencion(QDate(2025, 1, 25), "500", "5");
    retencion(QDate(2025, 2, 10), nullptr, "10");   // an empty amount counts 0
    retencion(QDate(2025, 2, 11), "100", nullptr);  // an empty rate withholds nothing
    Hoja h;
    construir(h, QDate(2025, 2, 28), true);
    // Each withholding uses its own rate before the month is summed: 1000 at 10 % and 500 at 5 %
    // give 100 + 25 = 125. February adds 0 and 100 to the amounts and nothing to the withheld, so
    // its running totals are 1600 and 125.
    EXPECT_EQ(meses(h), QStringList({"29:1500|125|1500|125", "30:100|0|1600|125"}));
    EXPECT_EQ(h.decimal(5, fila_total_pn), Decimal(125));
}

TEST_P(ComprobantePN, SinRetencionesNiTrabajador)
{
    retencion(QDate(2025, 3, 10), "1000", "10");
    Hoja h;
    construir(h, QDate(2025, 4, 15), false);
    // The only withholding is of March and the range is April alone.
    EXPECT_TRUE(meses(h).isEmpty());
    // With nothing to add, the total is left empty, not written as zero. The company's RIF at the
    // signature is left out as well, while the worker's data stay.
    EXPECT_TRUE(h.valor(5, fila_total_pn).isNull());
    EXPECT_TRUE(h.texto(2, 46).isEmpty());
    EXPECT_EQ(h.texto(3, 20), "Ana Pérez");

    // A worker id of nobody: only the company, the fixed texts and the year.
    construir(h, QDate(2025, 4, 15), true, 999);
    EXPECT_EQ(h.texto(3, 11), "Tazvel C.A.");
    EXPECT_EQ(h.texto(3, 12), "J-12345678-9");
    EXPECT_EQ(h.texto(2, 14), "Av. Bolívar");
    EXPECT_EQ(h.texto(1, 16), "Telefonos 0241 / 0242");
    EXPECT_EQ(h.texto(3, 13), "PERSONA JURIDICA");
    EXPECT_EQ(h.texto(1, 28), "Año 2025");
    // Rows 20 and 21 hold their value in column 3, the others in column 2. The first build filled
    // the name in row 20, so this also shows that the second one clears it.
    for (int fila : {20, 21, 23, 24, 25})
        EXPECT_TRUE(h.texto(fila == 20 || fila == 21 ? 3 : 2, fila).isEmpty()) << fila;
    // The March withholding falls inside this range but belongs to worker 1, so it must not appear
    // for 999.
    EXPECT_TRUE(meses(h).isEmpty());
    EXPECT_TRUE(h.texto(2, 46).isEmpty());
}

TEST_P(ComprobantePN, PlantillaDelComprobante)
{
    Hoja h;
    // No withholding is inserted here, so the checks below see only the fixed layout.
    construir(h, QDate(2025, 4, 15), false);
    EXPECT_EQ(h.filas(), filas_comprobante_pn);
    EXPECT_EQ(h.columnas(), columnas_comprobante_pn);
    // Blanks at the ends and mixed capitals are part of the fixed texts; the comparison is exact.
    EXPECT_EQ(h.texto(1, 7), " COMPROBANTE DE I.S.L.R ");
    EXPECT_EQ(h.texto(1, 29), " Enero ");
    EXPECT_EQ(h.texto(1, 35), " Julio");
    EXPECT_EQ(h.texto(1, 40), " DICIEMBRE ");
    EXPECT_EQ(h.texto(2, 45), " FIRMA  Y SELLO DEL AGENTE DE RETENCIÓN ");
    ASSERT_TRUE(h.union_en(3, 7));
    EXPECT_EQ(h.union_en(3, 7)->columnas, 5);
    // union_en finds the merge from any cell it covers: column 5 of row 15 belongs to one that
    // starts in column 2. The assertion comes first because the result is dereferenced next.
    ASSERT_TRUE(h.union_en(5, 15));
    EXPECT_EQ(h.union_en(5, 15)->col, 2);
    // December's withholding cell is of number type even with no withholding to show.
    EXPECT_EQ(h.ver(3, 40).tipo, TipoCelda::Numero);
}
