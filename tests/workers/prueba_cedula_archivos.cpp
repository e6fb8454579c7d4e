// The one rule of the cédula a file carries: the forms a record may hold,
// what each file writes of them and why one is refused.
#include <gtest/gtest.h>

#include "workers/cedula_archivos.h"

TEST(CedulaArchivos, FormasDeLaCedula)
{
    const QString letras = QStringLiteral("admite solo dígitos, con una V o una E delante");
    struct Caso {
        QString cedula;
        const char* venezolano;
        ReglaCedula regla;
        QString nacionalidad;  // when admitted
        QString digitos;       // when admitted
        QString falta;         // when refused
    } casos[] = {
        {"12345678", "V", {}, "V", "12345678", {}},
        {"V-12.345.678", "E", {}, "V", "12345678", {}},
        {"e 81,234,567", "V", {}, "E", "81234567", {}},
        {" 0012345 ", "E", {}, "E", "0012345", {}},
        {"12", "V", {}, "V", "12", {}},
        {"101", "V", {100, 0}, "V", "101", {}},
        {"000012345678", "V", {0, 8}, "V", "000012345678", {}},
        {QString(), "V", {}, {}, {}, "no tiene cédula"},
        {"   ", "V", {}, {}, {}, "no tiene cédula"},
        {"V-", "V", {}, {}, {}, "su cédula «V-» no es válida: no tiene dígitos"},
        {"ABC", "V", {}, {}, {}, "su cédula «ABC» no es válida: " + letras},
        {"12A45", "V", {}, {}, {}, "su cédula «12A45» no es válida: " + letras},
        {"J-12345678", "V", {}, {}, {}, "su cédula «J-12345678» no es válida: " + letras},
        {"0", "V", {}, {}, {}, "su cédula «0» no es válida: es cero"},
        {"V 0", "V", {}, {}, {}, "su cédula «V 0» no es válida: es cero"},
        {"E-000", "E", {}, {}, {}, "su cédula «E-000» no es válida: es cero"},
        {"00000000", "V", {100, 9}, {}, {}, "su cédula «00000000» no es válida: es cero"},
        {"12", "V", {100, 0}, {}, {}, "su cédula «12» no es válida: el archivo lleva solo cédulas mayores de 100"},
        {"V-100",
         "V",
         {100, 0},
         {},
         {},
         "su cédula «V-100» no es válida: el archivo lleva solo cédulas mayores de 100"},
        {"123456789", "V", {0, 8}, {}, {}, "su cédula «123456789» no es válida: el archivo le da 8 dígitos"},
        // Beyond what a number holds, still above any minimum.
        {"1234567890123456789012", "V", {100, 0}, "V", "1234567890123456789012", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cedula.toStdString());
        const CedulaArchivo r = cedula_archivo(k.cedula, QString::fromLatin1(k.venezolano), k.regla);
        EXPECT_EQ(r.falta, k.falta);
        EXPECT_EQ(r.admitida(), k.falta.isEmpty());
        if (r.admitida()) {
            EXPECT_EQ(r.identidad.nacionalidad, k.nacionalidad);
            EXPECT_EQ(r.identidad.cedula, k.digitos);
        }
    }
}

TEST(CedulaArchivos, LosQueQuedanFuera)
{
    SinCedula s;
    EXPECT_EQ(
        s.admite(7, QStringLiteral(" Gil "), QStringLiteral("Marta"), QStringLiteral("E-81234567"), QStringLiteral("V"))
            ->nacionalidad,
        QStringLiteral("E"));
    EXPECT_FALSE(s.admite(8, QStringLiteral("Paz"), QStringLiteral("Luis"), QString(), QStringLiteral("V")));
    EXPECT_FALSE(s.admite(9, QStringLiteral("Sol"), QStringLiteral("Ana"), QStringLiteral("0"), QStringLiteral("V")));
    EXPECT_EQ(s.trabajadores(),
              QStringList({"8 Paz Luis: no tiene cédula", "9 Sol Ana: su cédula «0» no es válida: es cero"}));
    EXPECT_EQ(s.ids(), std::vector<int>({8, 9}));
    EXPECT_EQ(aviso_archivo_sin_cedula({}, QStringLiteral("el banco")), QString());
}
