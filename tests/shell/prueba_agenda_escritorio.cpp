// The desktop's agenda after a close: the next occurrence of a repeating
// entry is listed from its reminder date on.
#include "office/apoyo_agenda.h"
#include "shell/escritorio_principal.h"

namespace {

class AgendaEscritorio : public PruebaAgenda {};
TAZVEL_AMBOS_TIPOS(AgendaEscritorio);

TEST_P(AgendaEscritorio, LaSiguienteSeVeDesdeSuRecordatorio)
{
    const QDate fecha(2024, 2, 28), aviso(2024, 2, 26);
    const int id = entrada(cada_semana, fecha, aviso);
    ASSERT_TRUE(asignar_usuarios_agenda(c(), id, {"beto"}));
    ASSERT_TRUE(cerrar_agenda(c(), ctx(), id, fecha, fecha, "hecho", "beto", QDate(2024, 3, 1)));
    // Next: 06/03 with its reminder on 04/03.
    const auto listadas = [&](const QDate& dia) {
        std::vector<QDate> r;
        const auto a = agenda_del_dia(c(), "beto", dia);
        EXPECT_TRUE(a) << a.error().mensaje().toStdString();
        for (const OcurrenciaAgenda& o : a.valor_o({}))
            if (o.id_agenda == id)
                r.push_back(o.inicio);
        return r;
    };
    EXPECT_EQ(listadas(QDate(2024, 3, 3)), std::vector<QDate>{});
    EXPECT_EQ(listadas(QDate(2024, 3, 4)), std::vector<QDate>{QDate(2024, 3, 6)});
    EXPECT_EQ(listadas(QDate(2024, 3, 6)), std::vector<QDate>{QDate(2024, 3, 6)});
}

}  // namespace
