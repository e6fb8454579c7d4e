// Texts checked against their column on both kinds: the width, the
// server's character set and broken text are refused before anything is
// written; what passes is stored and read back as typed.
#include <QDate>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "support/base_prueba.h"

class TextosColumna : public PruebaBD {
protected:
    void preparar() override
    {
        // The company tables' character set on the server; one column in
        // utf8mb4, as a table of another program may have.
        const QString sql = es_servidor()
                                ? "create table t (id int, a varchar(5), b text, u varchar(5) character set utf8mb4) "
                                  "default charset=latin1"
                                : "create table t (id int, a VARCHAR(5) COLLATE NOCASE, b TEXT, u varchar(5))";
        ASSERT_TRUE(ejecutar_sql(c(), sql));
    }
};
TAZVEL_AMBOS_TIPOS(TextosColumna);

TEST_P(TextosColumna, RechazadoAntesDeEscribirOGuardadoComoSeEscribio)
{
    const QString malo = QString::fromUtf8(
        "N\xff"
        "ez");                                                   // invalid UTF-8, decoded with U+FFFD
    const QString suelto = QString(QChar(0xD83D)) + "ab";        // half of a surrogate pair
    const QString cara = QString::fromUtf8("\xf0\x9f\x98\x80");  // U+1F600, two UTF-16 units
    struct Caso {
        const char* columna;
        QString texto;
        QString escritorio;  // the refusal on each kind; empty: stored
        QString servidor;
    } casos[] = {
        {"a", "abcde", "", ""},
        {"a", "abcdef", "El campo A admite 5 caracteres", "El campo A admite 5 caracteres"},
        {"a", "Núñez", "", ""},
        {"a", "€‚ƒ\u0081x", "", ""},  // Windows-1252 and an undefined byte of it
        {"a", malo, "El campo A tiene caracteres no válidos", "El campo A tiene caracteres no válidos"},
        {"u", suelto, "El campo U tiene caracteres no válidos", "El campo U tiene caracteres no válidos"},
        {"a", "ő", "", "El campo A tiene el carácter «ő», que la base de datos no puede guardar"},
        {"a", "\u0080", "", "El campo A tiene el carácter «\u0080», que la base de datos no puede guardar"},
        {"u", cara.repeated(5), "", ""},  // five characters
        {"u", cara.repeated(6), "El campo U admite 5 caracteres", "El campo U admite 5 caracteres"},
        {"b", QString(300, QLatin1Char('x')), "", ""},
    };
    int id = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        const QString campo = QString(QLatin1String(k.columna)).toUpper();
        const QString& esperado = es_servidor() ? k.servidor : k.escritorio;
        const auto r = verificar_texto(c(), "t", k.columna, campo, k.texto);
        if (!esperado.isEmpty()) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().mensaje(), esperado);
            EXPECT_TRUE(r.error().es_regla());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        // What passes goes in whole and unchanged.
        ++id;
        ASSERT_TRUE(
            ejecutar_sql(c(), QStringLiteral("insert into t (id, %1) values (?,?)").arg(k.columna), {id, k.texto}));
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select %1 from t where id=?").arg(k.columna), {id}).toString(),
                  k.texto);
    }
    // A column the table does not have is checked for broken text alone.
    EXPECT_TRUE(verificar_texto(c(), "t", "otra", "Otra", QString(99, QLatin1Char('x'))).ok());
    EXPECT_FALSE(verificar_texto(c(), "t", "otra", "Otra", malo).ok());
}

TEST(TextosCortados, PorCaracteresSinPartirUnPar)
{
    const QString cara = QString::fromUtf8("\xf0\x9f\x98\x80");  // one character, two UTF-16 units
    struct Caso {
        QString texto;
        int caracteres;
        QString cortado;
    } casos[] = {
        {"abcdef", 3, "abc"},
        {"ab", 5, "ab"},
        {cara.repeated(4), 3, cara.repeated(3)},
        {"a" + cara + "b", 2, "a" + cara},
        {"a" + cara, 1, "a"},
        {QString(QChar(0xD800)) + "xy", 2, QString(QChar(0xD800)) + "x"},  // half a pair counts alone
        {"", 3, ""},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(cortar_texto(k.texto, k.caracteres), k.cortado) << k.texto.toStdString();

    EXPECT_EQ(citar("Núñez"), "«Núñez»");
    EXPECT_EQ(citar(QString(60, QLatin1Char('x'))), "«" + QString(60, QLatin1Char('x')) + "»");
    EXPECT_EQ(citar(QString(2'000'000, QLatin1Char('x'))), "«" + QString(60, QLatin1Char('x')) + "…»");
    EXPECT_EQ(citar(cara.repeated(61)), "«" + cara.repeated(60) + "…»");
}

TEST(TextosCortados, LosTextosDeUnaFilaConSuCampo)
{
    const std::vector<std::pair<QString, QVariant>> fila{
        {"Concepto", QStringLiteral("Pago")}, {"monto", 12}, {"nota", QString()}, {"fecha", QDate(2024, 1, 2)}};
    const auto textos = textos_de_fila(fila, {{"concepto", "Concepto del pago"}});
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0].columna, "Concepto");
    EXPECT_EQ(textos[0].campo, "Concepto del pago");
    EXPECT_EQ(textos[0].texto, "Pago");
    EXPECT_EQ(textos[1].campo, "nota");  // no caption: the column's name
}
