// "Cargar Variables por Defecto" at the window's edge: its two questions,
// the success box, and a failure shown with nothing changed.
#include "support/rechazo.h"
#include "tools/apoyo_variables_defecto.h"
#include "tools/ui/carga_variables_defecto.h"

namespace {

// It takes over the set-up and helpers of the load's own tests under another suite name, so that
// these can be instantiated for the desktop kind alone.
class FlujoVariablesDefecto : public PruebaVariablesDefecto {};

const QString confirma = QStringLiteral("¿Confirma inicializar la información?");
const QString procesadas = QStringLiteral("Ya hay nómina procesadas, ¿Desea continuar?");
const QString exito = QStringLiteral("Proceso Realizado con Éxito!!!");

TEST_P(FlujoVariablesDefecto, SinNominaProcesadaSoloPreguntaUnaVez)
{
    trabajador(7);
    // Pre-payroll alone is not processed payroll, so the second question is skipped and one
    // prepared answer is enough.
    solo_prenomina(7);
    avisos_->responder(true);
    EXPECT_TRUE(ejecutar_carga_variables_defecto());
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({confirma}));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({exito}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_pre_nomina")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_datos_adicionales")), 16);
}

TEST_P(FlujoVariablesDefecto, UnNoNoCambiaNada)
{
    trabajador(7);
    lineas(7);
    propios(7);
    const QStringList antes = tablas();
    // The first round refuses at once; the second accepts the first question and refuses the one
    // about processed payroll.
    for (const std::vector<bool>& respuestas : {std::vector<bool>{false}, std::vector<bool>{true, false}}) {
        // The questions are cleared each round, so their number can be compared with that round's
        // answers.
        avisos_->preguntas.clear();
        for (bool r : respuestas)
            avisos_->responder(r);
        EXPECT_FALSE(ejecutar_carga_variables_defecto());
        EXPECT_EQ(avisos_->preguntas.size(), respuestas.size());
    }
    // These are the questions of the second round, which has to end on the processed payroll.
    EXPECT_EQ(avisos_->preguntas.back(), procesadas);
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(tablas(), antes);
}

TEST_P(FlujoVariablesDefecto, ConNominaProcesadaPreguntaDosVeces)
{
    trabajador(7);
    // A processed line is what brings up the second question, so two answers are prepared.
    lineas(7);
    avisos_->responder(true);
    avisos_->responder(true);
    EXPECT_TRUE(ejecutar_carga_variables_defecto());
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({confirma, procesadas}));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({exito}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_nomina")), 0);
}

TEST_P(FlujoVariablesDefecto, SinTrabajadoresNoHayDatosAdicionales)
{
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from trabajador")), 0);
    avisos_->responder(true);
    EXPECT_TRUE(ejecutar_carga_variables_defecto());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({exito}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_datos_adicionales")), 0);
    // The definitions don't depend on there being workers and are loaded in full.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_conceptos")), 226);
}

TEST_P(FlujoVariablesDefecto, UnFalloSeMuestraSinExito)
{
    trabajador(7);
    // There are no payroll lines here, so a single yes reaches the load.
    propios(7);
    const QStringList antes = tablas();
    ASSERT_TRUE(rechazar_cambios(c(), "insert", "trab_conceptos").ok());
    avisos_->responder(true);
    EXPECT_FALSE(ejecutar_carga_variables_defecto());
    // One box in all means that no success box followed the warning. It is an ASSERT because the
    // next lines read the first element.
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_TRUE(avisos_->mostrados[0].texto.contains(QStringLiteral("No se pudo guardar el concepto: ")))
        << avisos_->mostrados[0].texto.toStdString();
    EXPECT_EQ(tablas(), antes);
}

}  // namespace

// The window flow runs on the desktop kind; the load itself is tested on both in its own suite.
TAZVEL_SOLO_ESCRITORIO(FlujoVariablesDefecto);
