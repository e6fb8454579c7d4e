// Formula constants: created under "C" and the typed code in capitals, a
// listed one changes its value only, each value in its type's column.
#include <QDate>

#include "apoyo_valores.h"
#include "common/sesion.h"
#include "definitions/constantes.h"
#include "support/textos_prueba.h"

// Creates, changes and deletes formula constants and reads them back mostly through the list, so
// an expectation covers both what was stored and how it is shown. entrada() builds the typed
// input, with the date in a field of its own because date constants do not use the text value.
// constante() picks one constant out of the list by its full code and gives nothing when it is
// absent. Plain SQL is used where the column, the row count or the audit row matters.
class Constantes : public PruebaValores {
protected:
    EntradaConstante entrada(const QString& codigo, const QString& descripcion, int tipo, const QString& valor,
                             const QDate& fecha = QDate())
    {
        EntradaConstante e;
        e.codigo = codigo;
        e.descripcion = descripcion;
        e.tipo = tipo;
        e.valor = valor;
        e.fecha = fecha;
        return e;
    }
    std::optional<Constante> constante(const QString& codigo)
    {
        const auto lista = listar_constantes(c());
        EXPECT_TRUE(lista.ok()) << mensaje_de(lista).toStdString();
        for (const Constante& k : lista.valor_o(std::vector<Constante>()))
            if (k.codigo == codigo)
                return k;
        return std::nullopt;
    }
};
TAZVEL_AMBOS_TIPOS(Constantes);

TEST_P(Constantes, CrearCadaTipo)
{
    // Blanks around the code are dropped, giving CCESTA. The decimal comma here and the point in
    // the next value are both accepted: 2,75 reads as 2.75 and 130.5 as 130.5.
    ASSERT_TRUE(
        crear_constante(c(), contexto_de(sesion()), entrada(" cesta ", "Cesta ticket", constante_numerica, "2,75"))
            .ok());
    ASSERT_TRUE(
        crear_constante(c(), contexto_de(sesion()), entrada("salmin", "Salario mínimo", constante_numerica, "130.5"))
            .ok());
    // The "C" is added even when the typed code already starts with one. This becomes CCSALMIN and
    // does not clash with the CSALMIN made from "salmin" just above.
    ASSERT_TRUE(crear_constante(c(), contexto_de(sesion()), entrada("CSALMIN", "Otra", constante_texto, "it's")).ok());
    // An empty code is accepted: the constant is then called just "C".
    ASSERT_TRUE(crear_constante(c(), contexto_de(sesion()), entrada("", "Sin código", constante_si_no, "1")).ok());
    ASSERT_TRUE(
        crear_constante(c(), contexto_de(sesion()), entrada("f", "Fecha", constante_fecha, "", QDate(2024, 3, 15)))
            .ok());
    ASSERT_TRUE(crear_constante(c(), contexto_de(sesion()), entrada("NO", "No", constante_si_no, "0")).ok());

    const auto cesta = constante("CCESTA");
    ASSERT_TRUE(cesta);
    EXPECT_EQ(cesta->numero, 2.75_d);
    EXPECT_EQ(cesta->valor_mostrado, "2,75");
    EXPECT_EQ(valor("select tipo from trab_constantes where id_constante='CCESTA'").toInt(), 1);
    EXPECT_EQ(constante("CSALMIN")->numero, 130.5_d);
    EXPECT_EQ(constante("CCSALMIN")->valor_mostrado, "it's");
    EXPECT_EQ(constante("C")->valor_mostrado, "1");
    EXPECT_EQ(constante("CNO")->valor_mostrado, "0");
    // Read straight from its column as well, so that a "No" is seen to be stored as 0 and not
    // merely displayed that way.
    EXPECT_EQ(valor("select valor_3 from trab_constantes where id_constante='CNO'").toInt(), 0);
    EXPECT_EQ(constante("CF")->fecha, QDate(2024, 3, 15));
    EXPECT_EQ(constante("CF")->valor_mostrado, "15/03/2024");
    // Stored as an ISO date on both kinds.
    EXPECT_EQ(cuenta("select count(*) from trab_constantes where valor_4>='2024-03-15' and valor_4<'2024-03-16'"), 1);
    EXPECT_EQ(auditorias("Creó la siguiente constante CCESTA Cesta ticket"), 1);
}

TEST_P(Constantes, LoQueNoSeCrea)
{
    // Gives the duplicate case something to clash with, and is the one row that the count at the
    // end expects.
    ASSERT_TRUE(crear_constante(c(), contexto_de(sesion()), entrada("tasa", "Tasa", constante_numerica, "1")).ok());
    // "TASA" meets the CTASA created above once prefixed. "ABCDEFGHIJ" has 10 characters, one over
    // the 9 that may be typed. A type of 0 counts as none chosen, and an empty text value is
    // refused like an empty description.
    struct Caso {
        EntradaConstante e;
        const char* motivo;
    } casos[] = {
        {entrada("x", "", constante_numerica, "1"), "Los Campos Azules son obligatorios"},
        {entrada("x", "X", 0, "1"), "Los Campos Azules son obligatorios"},
        {entrada("x", "X", constante_texto, ""), "Los Campos Azules son obligatorios"},
        {entrada("TASA", "Otra", constante_numerica, "2"), "Ya existe la constante CTASA"},
        {entrada("ABCDEFGHIJ", "Larga", constante_numerica, "2"), "El código no puede tener más de 9 caracteres"},
        {entrada("x", "X", constante_si_no, "2"), "El valor de una constante Si/No es 1 (Si) o 0 (No)"},
        {entrada("x", "X", constante_numerica, "10000000000"), "El valor está fuera del rango permitido"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.motivo);
        const auto r = crear_constante(c(), contexto_de(sesion()), k.e);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.motivo));
    }
    // Kept out of the table because only the refusal is checked here, not its wording.
    EXPECT_FALSE(crear_constante(c(), contexto_de(sesion()), entrada("x", "X", constante_numerica, "abc")).ok());
    EXPECT_EQ(cuenta("select count(*) from trab_constantes"), 1);
}

TEST_P(Constantes, CambiarSoloElValor)
{
    ASSERT_TRUE(crear_constante(c(), contexto_de(sesion()), entrada("tasa", "Tasa", constante_numerica, "1")).ok());
    ASSERT_TRUE(
        crear_constante(c(), contexto_de(sesion()), entrada("dia", "Día", constante_fecha, "", QDate(2024, 1, 2)))
            .ok());
    // Description and type typed over are not written.
    auto e = entrada("CTASA", "Otra descripción", constante_texto, "0,5");
    auto r = cambiar_valor_constante(c(), contexto_de(sesion()), e, constante_numerica);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    const auto tasa = constante("CTASA");
    EXPECT_EQ(tasa->numero, 0.5_d);
    EXPECT_EQ(tasa->descripcion, "Tasa");
    EXPECT_EQ(tasa->tipo, constante_numerica);
    // The audit row carries the description as typed, although the stored one is still "Tasa".
    EXPECT_EQ(auditorias("Actualizó la siguiente Constante CTASA Otra descripción"), 1);

    r = cambiar_valor_constante(c(), contexto_de(sesion()),
                                entrada("CDIA", "Día", constante_fecha, "", QDate(2025, 12, 31)), constante_fecha);
    ASSERT_TRUE(r.ok()) << mensaje_de(r).toStdString();
    // The range runs from the day itself up to but not including the next, so it matches whether
    // or not the column also keeps a time of day.
    EXPECT_EQ(cuenta("select count(*) from trab_constantes where valor_4>='2025-12-31' and valor_4<'2026-01-01'"), 1);

    // A code that names none: nothing, and said so.
    r = cambiar_valor_constante(c(), contexto_de(sesion()), entrada("CNADA", "X", constante_numerica, "3"),
                                constante_numerica);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mensaje_de(r), "No existe la constante CNADA: no se guardó nada");
    EXPECT_EQ(auditorias("Actualizó la siguiente Constante CNADA X"), 0);

    // A failing statement: the value stays, no audit row.
    rechazar("UPDATE", "trab_constantes");
    r = cambiar_valor_constante(c(), contexto_de(sesion()), entrada("CTASA", "Tasa", constante_numerica, "9"),
                                constante_numerica);
    EXPECT_TRUE(mensaje_de(r).startsWith("Ha sucedido el siguiente error: ")) << mensaje_de(r).toStdString();
    EXPECT_EQ(constante("CTASA")->numero, 0.5_d);
}

TEST_P(Constantes, ListaYEliminar)
{
    // A numeric constant with no number stored is shown as an empty text, not as 0.
    sql("insert into trab_constantes (id_constante, descripcion, tipo, valor_3) values ('CVACIA','Sin valor',1,0)");
    // A type number outside the known ones must not break the list; its letter comes out as F.
    sql("insert into trab_constantes (id_constante, descripcion, tipo, valor_3) values ('COTRA','Otro tipo',7,0)");
    EXPECT_EQ(constante("CVACIA")->valor_mostrado, "");
    EXPECT_EQ(letra_tipo_constante(constante("COTRA")->tipo), "F");
    EXPECT_EQ(letra_tipo_constante(constante_si_no), "L");
    EXPECT_EQ(tipo_de_letra("T"), constante_texto);

    // An empty code succeeds without deleting anything, as the unchanged count of 2 shows.
    ASSERT_TRUE(eliminar_constante(c(), "").ok());
    EXPECT_EQ(cuenta("select count(*) from trab_constantes"), 2);
    ASSERT_TRUE(eliminar_constante(c(), "CVACIA").ok());
    EXPECT_FALSE(constante("CVACIA"));
    EXPECT_TRUE(constante("COTRA"));
}

TEST_P(Constantes, LosTextosSeRevisanContraSuColumna)
{
    // Shared by the lambdas below. Each attempt raises it before building its code, so the
    // attempts use T1, T2 and so on, and ultima() reads the row of the latest one. It is not reset
    // between the two fields, which keeps the second run from clashing with codes of the first.
    int n = 0;
    const auto filas = [&] {
        return cuenta("select count(*) from trab_constantes");
    };
    // The column name is put into the statement because a name cannot be bound as a value; the
    // code is bound.
    const auto ultima = [&](const char* columna) {
        return valor(QStringLiteral("select %1 from trab_constantes where id_constante=?").arg(QLatin1String(columna)),
                     {QStringLiteral("CT%1").arg(n)})
            .toString();
    };
    // Hands over the field's label and width, a way to try a text, a way to read back what was
    // stored, and the row count, which tells whether an attempt added a row.
    probar_textos(
        es_servidor(), "Descripción", 50,
        [&](const QString& t) {
            return crear_constante(c(), contexto_de(sesion()),
                                   entrada(QStringLiteral("T%1").arg(++n), t, constante_numerica, "1"));
        },
        [&] { return ultima("descripcion"); }, filas);
    // Same check for the value of a text constant, which lives in valor_2; the description is now
    // a fixed "X", so the value is what varies.
    probar_textos(
        es_servidor(), "Valor", 255,
        [&](const QString& t) {
            return crear_constante(c(), contexto_de(sesion()),
                                   entrada(QStringLiteral("T%1").arg(++n), "X", constante_texto, t));
        },
        [&] { return ultima("valor_2"); }, filas);
}
