// The desktop's reads on both kinds: the notes shared with a login, the
// day's agenda of a user and its sheet, the system information, the
// database named in it, and the shortcut table against the menus.
#include <gtest/gtest.h>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <tuple>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "shell/escritorio_principal.h"
#include "shell/principal.h"
#include "support/base_prueba.h"

namespace {

// Notes, shares and agenda rows are seeded around a fixed day and checked as the desktop reads
// them back. The agenda passes through three stages in one test: agenda_del_dia picks and orders
// the occurrences, poner_agenda lays them out on a sheet, and eleccion_agenda turns a clicked row
// back into an entry id and start date. The later stages work on what the earlier ones produced,
// so changing the seeded rows also shifts the expected row numbers. The last tests need no
// database and check plain texts and the shortcut table.
const QDate hoy(2024, 9, 18);

class EscritorioPrincipal : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    bool necesita_base_propia() const override { return false; }

    // ASSERT_TRUE needs a void function, and a failure leaves only this helper, not the calling
    // test. The message therefore carries the statement, so the later mismatches can be traced to
    // it.
    void sql(const QString& texto, const QVariantList& valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    void nota(int id, const QString& autor, const QDate& fecha, const QString& texto)
    {
        sql(QStringLiteral("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values (?,?,?,?)"),
            {id, texto, autor, fecha});
    }
    // The share row, not the note, carries the read mark: ver 1 keeps the note listed for that
    // login and 0 drops it. The id must be that of a note inserted with nota.
    void compartir(int id, const QString& login, int ver = 1)
    {
        sql(QStringLiteral("insert into ncomp (nco_id, nco_usu, nco_ver) values (?,?,?)"), {id, login, ver});
    }

    // The start date lies before all the occurrences the test adds. The tipo decides the heading
    // on the sheet: 1 Obligaciones, 2 Cita, 3 Tarea, and 0 has none.
    void entrada(int id, int tipo, const QString& tema)
    {
        sql(QStringLiteral("insert into agenda (age_id, age_tip, age_tem, age_ini, age_cat, age_not, age_rep, "
                           "age_usu, age_sta) values (?,?,?,?,0,'',0,'marta','')"),
            {id, tipo, tema, QDate(2024, 9, 1)});
    }
    // One occurrence of the entry for the user: start, end, closing, done
    // and by whom (an invalid QVariant: empty).
    void ocurrencia(int id, const QString& usuario, const QVariant& inicio, const QVariant& fin = {},
                    const QVariant& cierre = {}, const QVariant& hecha = {}, const QVariant& por = {})
    {
        // Values are bound by position: cierre goes to au_fs, hecha to au_fp and por to au_pu.
        // Closing and doing are separate, so an occurrence can be closed without having been done.
        sql(QStringLiteral("insert into age_usuario (au_id, au_us, au_fi, au_ff, au_fs, au_fp, au_pu, au_nota) "
                           "values (?,?,?,?,?,?,?,'')"),
            {id, usuario, inicio, fin, cierre, hecha, por});
    }
};

TEST_P(EscritorioPrincipal, NotasCompartidasConElLogin)
{
    nota(1, QStringLiteral("marta"), QDate(2024, 9, 18), QStringLiteral("Entrega de recibos del mes"));
    compartir(1, QStringLiteral("pedro"));
    compartir(1, QStringLiteral("marta"));
    // His own, written in other capitals; shorter than ten characters.
    nota(2, QStringLiteral("PEDRO"), QDate(2024, 9, 19), QStringLiteral("Corto"));
    compartir(2, QStringLiteral("pedro"));
    // Marked read by him.
    nota(3, QStringLiteral("marta"), QDate(2024, 9, 20), QStringLiteral("Leída ya por pedro"));
    compartir(3, QStringLiteral("pedro"), 0);
    // Shared with another login only.
    nota(4, QStringLiteral("marta"), QDate(2024, 9, 21), QStringLiteral("Solo para juan"));
    compartir(4, QStringLiteral("juan"));

    const auto notas = notas_del_login(c(), QStringLiteral("pedro"));
    ASSERT_TRUE(notas) << notas.error().mensaje().toStdString();
    std::vector<std::pair<int, QString>> vistas;
    for (const NotaEscritorio& n : *notas)
        vistas.emplace_back(n.id, n.texto);
    // The text is cut to ten characters, "Entrega de", and the dots follow even the five letters
    // of "Corto". The "Nota compartida por" prefix appears only when the author is someone else;
    // PEDRO against pedro counts as the same person, so capitals must not matter.
    EXPECT_EQ(vistas, (std::vector<std::pair<int, QString>>{
                          {1, QStringLiteral("Nota compartida por marta fecha 18/09/2024 Entrega de...")},
                          {2, QStringLiteral("fecha 19/09/2024 Corto...")},
                      }));

    // The author sees her own note while her row is not marked read.
    const auto de_marta = notas_del_login(c(), QStringLiteral("marta"));
    ASSERT_TRUE(de_marta);
    // Marta wrote notes 1, 3 and 4 but has a share row only for note 1, so authorship alone does
    // not list a note.
    ASSERT_EQ(de_marta->size(), 1u);
    EXPECT_EQ((*de_marta)[0].texto, QStringLiteral("fecha 18/09/2024 Entrega de..."));
}

TEST_P(EscritorioPrincipal, AgendaDelDiaPorTipo)
{
    const QString pedro = QStringLiteral("PEDRO PEREZ");
    entrada(1, 1, QStringLiteral("Pagar el seguro social"));
    entrada(2, 2, QStringLiteral("Reunión con el banco"));
    entrada(3, 3, QStringLiteral("Revisar contratos"));
    entrada(4, 0, QStringLiteral("Sin tipo"));
    entrada(5, 3, QStringLiteral("Archivar"));
    // Open since earlier days, listed in start order.
    ocurrencia(1, pedro, QDate(2024, 9, 10));
    // Inserted after the occurrence of the 10th on purpose: the listing must sort by start date,
    // not by insertion.
    ocurrencia(1, pedro, QDate(2024, 9, 5));
    // Another user's.
    ocurrencia(1, QStringLiteral("MARTA"), QDate(2024, 9, 10));
    // Today's, and tomorrow's (not yet).
    ocurrencia(2, pedro, hoy);
    // Same entry, two occurrences: the day limit has to work on the occurrence, not on the entry.
    ocurrencia(2, pedro, hoy.addDays(1));
    // Closed today, done by marta (the closing kept with its time of day);
    // closed yesterday (gone).
    ocurrencia(3, pedro, QDate(2024, 9, 15), QVariant(), QDateTime(hoy, QTime(10, 30)), hoy, QStringLiteral("marta"));
    // An occurrence stays listed through its closing day and goes the day after. The one closed on
    // the 18th at 10:30 must still count as that day, so the comparison has to ignore the time.
    ocurrencia(3, pedro, QDate(2024, 9, 12), QVariant(), hoy.addDays(-1));
    // Released today, not done.
    ocurrencia(5, pedro, QDate(2024, 9, 16), QVariant(), hoy);
    // No type chosen.
    ocurrencia(4, pedro, hoy, hoy);

    const auto agenda = agenda_del_dia(c(), pedro, hoy);
    ASSERT_TRUE(agenda) << agenda.error().mensaje().toStdString();
    using Fila = std::tuple<int, QString, QDate, int, bool, QString>;
    std::vector<Fila> filas;
    for (const OcurrenciaAgenda& o : *agenda)
        filas.emplace_back(o.tipo, o.tema, o.inicio, o.id_agenda, o.procesada, o.procesado_por);
    // Types ascend and start dates ascend within each type. Of the two occurrences closed today,
    // only entry 3 has a done date and comes out as procesada; entry 5 was closed without one and
    // stays false.
    EXPECT_EQ(filas, (std::vector<Fila>{
                         {0, "Sin tipo", hoy, 4, false, ""},
                         {1, "Pagar el seguro social", QDate(2024, 9, 5), 1, false, ""},
                         {1, "Pagar el seguro social", QDate(2024, 9, 10), 1, false, ""},
                         {2, "Reunión con el banco", hoy, 2, false, ""},
                         {3, "Revisar contratos", QDate(2024, 9, 15), 3, true, "marta"},
                         {3, "Archivar", QDate(2024, 9, 16), 5, false, ""},
                     }));

    // On the sheet: the title, each type after an empty row, then its lines.
    Hoja h;
    poner_agenda(h, hoy, *agenda, QColor(10, 20, 30));
    struct Linea {
        QString texto;
        double id;
        bool negrita;
        double tamano;
        QColor fondo;
        bool tachada;
    };
    // ninguno is an invalid QColor, meaning no background set, which differs from the white
    // painted on entry lines.
    const QColor blanco(255, 255, 255), naranja(255, 165, 0), celeste(135, 206, 250), ninguno;
    // An id of 0 marks a row that is no entry. A tamano of 0 skips the size, alignment and merge
    // checks for that row. Entries of type 0 get no heading, so row 3 follows the blank row
    // directly.
    const std::vector<Linea> esperadas = {
        {"AGENDA DEL DÍA 18/09/2024", 0, true, 0, ninguno, false},
        {"", 0, false, 0, ninguno, false},
        {"18/09/2024 - Sin tipo", 4, false, 8, blanco, false},
        {"", 0, false, 0, ninguno, false},
        {"Obligaciones", 0, true, 11, naranja, false},
        {"05/09/2024 - Pagar el seguro social", 1, false, 8, blanco, false},
        {"10/09/2024 - Pagar el seguro social", 1, false, 8, blanco, false},
        {"", 0, false, 0, ninguno, false},
        {"Cita", 0, true, 11, celeste, false},
        {"18/09/2024 - Reunión con el banco", 2, false, 8, blanco, false},
        {"", 0, false, 0, ninguno, false},
        {"Tarea", 0, true, 11, celeste, false},
        {"15/09/2024 - Revisar contratos Procesado por marta", 3, false, 8, blanco, true},
        {"16/09/2024 - Archivar", 5, false, 8, blanco, false},
        {"", 0, false, 0, ninguno, false},
        {"", 0, false, 0, ninguno, false},
    };
    ASSERT_EQ(h.filas(), static_cast<int>(esperadas.size()));
    EXPECT_EQ(h.columnas(), columnas_agenda);
    // The last column holds the entry id and is hidden from the user.
    EXPECT_TRUE(h.columna_oculta(columnas_agenda));
    EXPECT_EQ(h.color_exterior(), QColor(10, 20, 30));
    for (int f = 1; f <= h.filas(); ++f) {
        // Sheet rows count from 1 and the vector from 0.
        const Linea& e = esperadas[static_cast<size_t>(f - 1)];
        SCOPED_TRACE(f);
        EXPECT_EQ(h.texto(1, f), e.texto);
        EXPECT_EQ(h.numero(columnas_agenda, f), e.id);
        // Format is checked in all columns, including those under the merged text and the hidden
        // one.
        for (int col = 1; col <= columnas_agenda; ++col) {
            EXPECT_EQ(h.ver(col, f).negrita, e.negrita);
            EXPECT_EQ(h.fuente_celda(col, f).strikeOut(), e.tachada);
            EXPECT_EQ(h.ver(col, f).fondo, e.fondo);
            EXPECT_TRUE(h.ver(col, f).bloqueada);
        }
        if (e.tamano > 0) {
            EXPECT_EQ(h.ver(1, f).tamano, e.tamano);
            // Size 11 identifies the type headings, which are centred; entry lines have size 8 and
            // sit to the left.
            EXPECT_EQ(h.ver(1, f).alineacion_h, e.tamano == 11 ? AlineacionH::Centro : AlineacionH::Izquierda);
            // The text covers every column but the id's.
            const UnionCeldas* u = h.union_en(1, f);
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->columnas, columnas_agenda - 1);
        }
    }

    // What a double-click asks for: row 1 the agenda window, an entry line
    // its occurrence, any other row nothing.
    EXPECT_TRUE(eleccion_agenda(h, 1).agenda);
    // Row 13 is the line "15/09/2024 - Revisar contratos"; its start date comes back as text in
    // the form shown, not as a QDate.
    const EleccionAgenda cierre = eleccion_agenda(h, 13);
    EXPECT_FALSE(cierre.agenda);
    EXPECT_EQ(cierre.id_agenda, 3);
    EXPECT_EQ(cierre.inicio, QStringLiteral("15/09/2024"));
    // Blank row 2, heading row 5, the two closing blanks 15 and 16, and row 40 past the end of the
    // 16-row sheet.
    for (int f : {2, 5, 15, 16, 40}) {
        const EleccionAgenda nada = eleccion_agenda(h, f);
        EXPECT_FALSE(nada.agenda);
        EXPECT_EQ(nada.id_agenda, 0) << f;
    }

    // A second filling starts afresh.
    poner_agenda(h, hoy.addDays(1), {}, QColor(10, 20, 30));
    // An empty agenda still takes three rows, the title and two blanks.
    EXPECT_EQ(h.filas(), 3);
    EXPECT_EQ(h.texto(1, 1), QStringLiteral("AGENDA DEL DÍA 19/09/2024"));
    // Row 3 was a merged entry line in the first filling, so a merge left over from it would show
    // here.
    EXPECT_EQ(h.union_en(1, 3), nullptr);
}

TEST_P(EscritorioPrincipal, BaseDeDatosDeLaConexion)
{
    const ParametrosConexion& p = c().parametros();
    // On a server the name is the database's; on a desktop company it is the path of its file.
    EXPECT_EQ(base_de_datos(c()), es_servidor() ? p.base : p.archivo);
    EXPECT_FALSE(base_de_datos(c()).isEmpty());
}

TAZVEL_AMBOS_TIPOS(EscritorioPrincipal);

TEST(EscritorioPrincipalTextos, InformacionDelSistema)
{
    const InfoSistema info{QStringLiteral("2.4.1"), QDateTime(QDate(2024, 9, 18), QTime(15, 7)),
                           QStringLiteral("/opt/tazvel"), QStringLiteral("PWSACME"), QStringLiteral("Tazvel Manager")};
    // The hour is on the twelve-hour clock, so 15:07 reads 03:07 PM, and no line break follows the
    // last line.
    EXPECT_EQ(texto_info_sistema(info), QStringLiteral("Version: 2.4.1\n"
                                                       "Hora: 18/09/2024 03:07 PM\n"
                                                       "Ruta: /opt/tazvel\n"
                                                       "Base de Datos: PWSACME\n"
                                                       "Producto: Tazvel Manager"));
    DatosEmpresa e;
    e.empresa_rif = QStringLiteral("J-12345678-9 ");
    e.empresa_razon_social = QStringLiteral("ACME, C.A.");
    e.empresa_direccion = QStringLiteral(" Av. Bolívar, Valencia");
    const EncabezadoEscritorio enc = encabezado_escritorio(e);
    // The blank after the number is trimmed before the parts are joined, leaving a single space
    // between them.
    EXPECT_EQ(enc.empresa, QStringLiteral("J-12345678-9 ACME, C.A."));
    EXPECT_EQ(enc.direccion, QStringLiteral("Av. Bolívar, Valencia"));
}

// Every shortcut stands for a menu command that opens the same window: the
// opener checks that command's right. The groups hold their keys in order.
TEST(EscritorioPrincipalTextos, AccesosConElDerechoDeSuMenu)
{
    QStringList claves;
    // The bound is inclusive, so grupo_notas has to remain the highest group number or the keys of
    // later groups would be missed.
    for (int g = 0; g <= grupo_notas; ++g)
        for (const AccesoEscritorio& a : accesos_del_grupo(g))
            claves << a.clave;
    EXPECT_EQ(claves, (QStringList{"M1", "M2", "M3", "M4", "M5", "F1", "F2", "F3", "F4", "F5",
                                   "F6", "R1", "R2", "R3", "R4", "R5", "C1", "C2", "C3", "C4"}));
    for (const AccesoEscritorio& a : accesos_escritorio()) {
        // Here c is a menu command, not the connection used by the database tests.
        const ComandoMenu* c = comando_de_ventana(a.ventana);
        ASSERT_NE(c, nullptr) << a.clave.toStdString();
        // An empty permiso would leave the opener no right to check for this window.
        EXPECT_FALSE(c->permiso.isEmpty()) << a.clave.toStdString();
    }
    EXPECT_EQ(acceso_escritorio(QStringLiteral("F3"))->ventana, QStringLiteral("FrmPreNomina"));
    // Keys are matched with their capitals, and an unknown key gives a null pointer that callers
    // must test for.
    EXPECT_EQ(acceso_escritorio(QStringLiteral("f3")), nullptr);
    EXPECT_EQ(grupos_escritorio().size(), 5u);
}

}  // namespace
