// Names in formulas: a name counts only as a whole word, letter case aside.
#include <gtest/gtest.h>

#include "common/formulas.h"
#include "support/avisos_guion.h"

TEST(Formulas, NombreComoPalabraEntera)
{
    struct Caso {
        const char* formula;
        const char* nombre;
        qsizetype donde;
    } casos[] = {
        {"P1*2", "P1", 0},
        {"P10+1", "P1", -1},   // a longer name
        {"XP1+1", "P1", -1},   // the end of another name
        {"P1_B*3", "P1", -1},  // "_" belongs to names
        {"2*p1", "P1", 2},     // letter case aside
        {"(P1)", "P1", 1},
        {"P10+P1", "P1", 4},  // the first whole one
        {"PÑ1+1", "P", -1},   // a letter beyond ASCII belongs to names too
        {"if(A>4000;4000/100;A/100)", "A", 3},
        {"", "P1", -1},
        {"P1", "", -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.formula) + " / " + k.nombre);
        const QString f = QString::fromUtf8(k.formula);
        const QString n = QString::fromUtf8(k.nombre);
        EXPECT_EQ(buscar_nombre(f, n), k.donde);
        EXPECT_EQ(nombra(f, n), k.donde >= 0);
    }
}

TEST(Formulas, ReemplazaSoloLasPalabrasEnteras)
{
    struct Caso {
        const char* formula;
        const char* viejo;
        const char* nuevo;
        const char* esperada;
    } casos[] = {
        {"P1*2", "P1", "PUNO", "PUNO*2"},
        {"P10+1", "P1", "PUNO", "P10+1"},
        {"p1+P1*P10-xP1+(P1)", "P1", "Q", "Q+Q*P10-xP1+(Q)"},
        {"P1", "P1", "P1P1", "P1P1"},  // the new name is not looked at again
        {"A+B", "C", "D", "A+B"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        EXPECT_EQ(
            reemplazar_nombre(QString::fromUtf8(k.formula), QString::fromUtf8(k.viejo), QString::fromUtf8(k.nuevo)),
            QString::fromUtf8(k.esperada));
    }
}
