// Amounts checked against their column on both kinds: beyond the digits the
// column keeps, before or after the point, refused before anything is
// written, naming the field and what it takes; what passes is stored and
// read back as given, the same on both kinds.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "support/base_prueba.h"

class MontosColumna : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // Declared alike on both kinds: a salary's, a history's, and a
        // column that declares no digits.
        ASSERT_TRUE(ejecutar_sql(c(), "create table m (id int, s double(15,5), h double(10,2), r double)"));
    }
};
TAZVEL_AMBOS_TIPOS(MontosColumna);

TEST_P(MontosColumna, RechazadoAntesDeEscribirOGuardadoComoSeDio)
{
    const Decimal fuera_de_rango = 999999999999999_d * 10_d;
    struct Caso {
        const char* columna;
        Decimal monto;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {"s", 9999999999.99999_d, ""},
        {"s", 10000000000_d, "El campo S admite hasta 9.999.999.999,99999"},
        {"s", 12345678901_d, "El campo S admite hasta 9.999.999.999,99999"},
        {"s", -99999999999999_d, "El campo S admite desde -999.999.999,99999"},
        {"s", 1500.505_d, ""},
        {"s", 1.123456_d, "El campo S admite 5 decimales"},
        {"h", 99999999.99_d, ""},
        {"h", 100000000_d, "El campo H admite hasta 99.999.999,99"},
        {"h", 1500.505_d, "El campo H admite 2 decimales"},
        {"h", -0.01_d, ""},
        // Below 0 one digit fewer: the server cannot read back a negative
        // amount that fills every digit.
        {"s", -999999999.99999_d, ""},
        {"s", -1000000000_d, "El campo S admite desde -999.999.999,99999"},
        {"h", -9999999.99_d, ""},
        {"h", -10000000_d, "El campo H admite desde -9.999.999,99"},
        {"r", 123456789012.345_d, ""},
        // Out of every range is too large, never anything else: the
        // column's largest named where it has one.
        {"s", fuera_de_rango, "El campo S admite hasta 9.999.999.999,99999"},
        {"r", fuera_de_rango, "El campo R es demasiado grande: el resultado está fuera del rango de los importes"},
        {"r", dividir(1, 0, 2), "El campo R no tiene un monto que se pueda guardar: división entre cero"},
    };
    int id = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.monto.texto_sql().toStdString() + " en " + k.columna);
        const QString campo = QString(QLatin1String(k.columna)).toUpper();
        const auto r = verificar_monto(c(), "m", k.columna, campo, k.monto);
        if (*k.rechazo) {
            ASSERT_FALSE(r.ok());
            EXPECT_TRUE(r.error().mensaje().startsWith(QString::fromUtf8(k.rechazo)))
                << r.error().mensaje().toStdString();
            EXPECT_TRUE(r.error().es_regla());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        ++id;
        ASSERT_TRUE(
            ejecutar_sql(c(), QStringLiteral("insert into m (id, %1) values (?,?)").arg(k.columna), {id, k.monto}));
        Consulta q(c(), QStringLiteral("select %1 from m where id=?").arg(k.columna));
        ASSERT_TRUE(q.ejecutar({id}));
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(q.decimal(0, 5), k.monto);
    }
    EXPECT_EQ(monto_maximo(c(), "m", "h").valor_o(std::nullopt), 99999999.99_d);
    EXPECT_EQ(monto_maximo(c(), "m", "r").valor_o(0_d), std::nullopt);
}

// An amount copied to other columns later (a salary to the salary
// history) is checked against each, the narrowest winning; a field shown
// with fewer decimals than its column keeps refuses more, even in a column
// that declares no digits.
TEST_P(MontosColumna, LaColumnaMasAngostaYLosDecimalesQueSeMuestran)
{
    const std::vector<CopiaMonto> historial = {{"m", "h"}};
    struct Caso {
        const char* columna;
        Decimal monto;
        int decimales_vistos;
        std::vector<CopiaMonto> copias;
        const char* rechazo;  // empty: taken
    } casos[] = {
        {"s", 99999999.99_d, -1, historial, ""},
        {"s", 100000000_d, -1, historial, "El campo Sueldo admite hasta 99.999.999,99"},
        {"s", 1500.12345_d, -1, historial, "El campo Sueldo admite 2 decimales"},
        {"s", -10000000_d, -1, historial, "El campo Sueldo admite desde -9.999.999,99"},
        {"s", 150000.505_d, 2, {}, "El campo Sueldo admite 2 decimales"},
        {"s", 150000.5_d, 2, {}, ""},
        {"s", 10000000000_d, 2, {}, "El campo Sueldo admite hasta 9.999.999.999,99"},
        {"r", 1.125_d, 2, {}, "El campo Sueldo admite 2 decimales"},
        {"r", 123456789012.5_d, 2, {}, ""},
        // A column the database does not have narrows nothing.
        {"s", 10000000.00001_d, -1, {{"m", "no_hay"}}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.monto.texto_sql().toStdString() + " en " + k.columna);
        const auto r = verificar_montos(c(), "m", {{k.columna, "Sueldo", k.monto, k.decimales_vistos, k.copias}});
        EXPECT_EQ(r.ok() ? QString() : r.error().mensaje(), QString::fromUtf8(k.rechazo));
    }
}

// A company's own columns declare their digits on both kinds, the desktop
// file as the server.
TEST_P(MontosColumna, LasDeUnaEmpresaDeclaranSusDigitos)
{
    const auto columnas = c().columnas_numero("trabajador");
    ASSERT_TRUE(columnas.ok()) << columnas.error().mensaje().toStdString();
    EXPECT_EQ(columnas->value("sueldo").digitos, 15);
    EXPECT_EQ(columnas->value("sueldo").decimales, 5);
}
