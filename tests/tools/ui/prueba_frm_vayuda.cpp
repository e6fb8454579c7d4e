// The payroll maintenance window: its buttons, the two imports through the
// shared frame, "Inicial" and the copy's refusals.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/seleccion_ventana.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "tools/apoyo_variables_defecto.h"
#include "tools/ui/frm_vayuda.h"

namespace {

// Answers to the window's questions are queued on avisos_ before the click that asks them and are
// used up in order; the same object records the questions asked and the boxes shown. A test
// therefore has to queue as many answers as its click will need.
class VentanaVayuda : public PruebaVariablesDefecto {
protected:
    void preparar() override
    {
        // Worker 7 is the row that the salary and payroll lines refer to. His department 5 is not
        // in the payroll file, yet it is expected in trab_nomina.dpto, so NominaProcesada depends
        // on this update.
        trabajador(7);
        sql(QStringLiteral("update trabajador set dpto=5 where id_trabajador=7"));
    }
    void TearDown() override
    {
        // The scripted dialog is installed through a free function, not held by the fixture, so it
        // is taken out here to keep it from answering in a later test.
        instalar_dialogo_archivo({});
        PruebaVariablesDefecto::TearDown();
    }
    // The file dialog answers this file (empty: cancelled).
    void archivo(const QByteArray& bytes)
    {
        // The test is isNull(), not isEmpty(): QByteArray() stands for a cancelled dialog, while
        // QByteArray("") would still write a file, one with no bytes, and return its path.
        const QString ruta = bytes.isNull() ? QString() : archivo_de_prueba(dir_.path(), bytes);
        // The path is captured by value because the lambda runs later, during the click, when this
        // function has already returned.
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    // The folder is deleted with this object, so it is a member: the file has to exist until the
    // click has read it.
    QTemporaryDir dir_;
};

TEST_P(VentanaVayuda, BotonesYEtiquetas)
{
    FrmVayuda v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ayuda"));
    const std::vector<std::pair<QPushButton*, const char*>> botones{{v.cmdDeducciones, "Deducciones"},
                                                                    {v.cmdPerAnio, "Periodo y año"},
                                                                    {v.cmdFP, "Fecha Pago"},
                                                                    {v.cmdCC, "Corrige Cuentas"},
                                                                    {v.Command1, "Actualizar"},
                                                                    {v.cmdSdo, "Sueldos"},
                                                                    {v.Command2, "ID Personalizado"},
                                                                    {v.cmdInicial, "Inicial"},
                                                                    {v.cmdNomina, "Nómina"},
                                                                    {v.Command3, "Cargar Variables por Defecto"},
                                                                    {v.Command4, "Cargar Variables de una Empresa"}};
    // The captions are kept as UTF-8 bytes in const char*, so accents such as the one in "Nómina"
    // compare equal only after fromUtf8.
    for (const auto& [b, texto] : botones)
        EXPECT_EQ(b->text(), QString::fromUtf8(texto));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("cmdCC_etiqueta"))->text(),
              QStringLiteral("Corrige las cuentas contables en las nóminas"));
    // The window is shown before the check for clipped texts because the layout gives the widgets
    // their final sizes at that point.
    v.show();
    EXPECT_EQ(textos_cortados(&v), QStringList());
}

TEST_P(VentanaVayuda, SueldosConTituloNoBorraTrabajadores)
{
    FrmVayuda v;
    archivo("Código;Sueldos\r\n7;2500,50\r\nX1;900\r\n");
    avisos_->responder(true);  // load
    avisos_->responder(true);  // title
    v.cmdSdo->click();
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>({QStringLiteral("¿Desea cargar los sueldos de los trabajadores?"),
                                    QStringLiteral("¿El archivo tiene Titulo?")}));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select sueldo from trabajador where id_trabajador=7")).toString(),
              QStringLiteral("2500.5"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trabajador")), 1);
    // The boxes are indexed below, so a wrong count has to stop the test here. The first box
    // explains the format and the second gives the result.
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[0].texto,
              QStringLiteral("El archivo a migrar debe tener lo siguiente:\nCódigo\nSueldos\nUna línea por registro, "
                             "los campos en ese orden separados por «;». Por ejemplo: 1;2.500,00\n"));
    // The line left out is named with what went in.
    EXPECT_TRUE(avisos_->mostrados[1].texto.contains(QStringLiteral("Registros importados: 1")));
    EXPECT_TRUE(avisos_->mostrados[1].texto.contains(QStringLiteral("Línea 3")));
    EXPECT_TRUE(v.cmdSdo->isEnabled());
}

TEST_P(VentanaVayuda, SueldosSinTituloYConMarcaDeOrden)
{
    FrmVayuda v;
    // The byte order mark stands in a literal of its own because a hex escape takes in every hex
    // digit after it: joined to the next piece, "\xBF7" would be read as one escape. The mark must
    // not become part of the code 7, and the last semicolon, which leaves an empty third field,
    // must not make the line fail.
    archivo(
        "\xEF\xBB\xBF"
        "7;1234.5;\n");
    avisos_->responder(true);
    avisos_->responder(false);
    v.cmdSdo->click();
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select sueldo from trabajador where id_trabajador=7")).toString(),
              QStringLiteral("1234.5"));
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado Con Éxito!!"));
}

TEST_P(VentanaVayuda, NominaProcesada)
{
    FrmVayuda v;
    // The eleven fields go to the columns in order, except that dpto is put in before the last:
    // dates DD/MM/YYYY become 2024-04-01 and 2024-04-15, -120.50 reads back as -120.5, 5 comes
    // from the worker and the final 3.00 is porc_islr.
    archivo("1;1;7;14;01/04/2024;15/04/2024;1;-120.50;4;2024;3.00\n");
    avisos_->responder(true);
    v.cmdNomina->click();
    // Unlike the salary import, this one asks a single question and none about a title, so one
    // queued answer is enough.
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({QStringLiteral("¿Desea cargar la nómina?")}));
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!"));
    EXPECT_EQ(filas_texto(c(), QStringLiteral("select id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                                              "fecha_fin, cantidad, monto, periodo, anio, dpto, porc_islr "
                                              "from trab_nomina")),
              QStringList({"1|1|7|14|2024-04-01|2024-04-15|1|-120.5|4|2024|5|3"}));
}

TEST_P(VentanaVayuda, NominaConUnaLineaMalaNoGuardaNada)
{
    FrmVayuda v;
    for (const QByteArray& contenido :
         {QByteArray("1;1;7;14;01/04/2024;15/04/2024;1;10;4;2024;0\n1;1;7;14;01/04/2024;15/04/2024;1;10;4;2024\n"),
          QByteArray("1;1;7;14;01/04/2024;15/04/2024;1;10;4;2024;0\n1;1;99;14;01/04/2024;15/04/2024;1;10;4;2024;0\n"),
          QByteArray("1;1;7;14;01/04/2024;15/04/2024;1;12abc;4;2024;0\n")}) {
        SCOPED_TRACE(contenido.toStdString());
        // One window and one record serve the three turns, so the boxes of the previous turn are
        // dropped to let the count of two hold for each. The table needs no emptying, as no turn
        // may leave rows in it.
        avisos_->mostrados.clear();
        archivo(contenido);
        avisos_->responder(true);
        v.cmdNomina->click();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_nomina")), 0);
        ASSERT_EQ(avisos_->mostrados.size(), 2u);
        EXPECT_EQ(avisos_->mostrados[1].tipo, TipoAviso::Advertencia);
        EXPECT_TRUE(avisos_->mostrados[1].texto.contains(QStringLiteral("Línea ")))
            << avisos_->mostrados[1].texto.toStdString();
    }
}

TEST_P(VentanaVayuda, SinArchivoSoloLoDice)
{
    FrmVayuda v;
    archivo(QByteArray());
    avisos_->responder(true);
    v.cmdSdo->click();
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[1].texto, QStringLiteral("No seleccionó ningún archivo"));
    // Without a file the run ends after the first question: the one about the title is not
    // reached, which is why a single answer was queued.
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
}

TEST_P(VentanaVayuda, InicialYVariablesPorDefecto)
{
    // The opener records each request in pedidos, so the test can check the name and the modal
    // mode of what "Inicial" asks for.
    AbridorGuion abridor;
    FrmVayuda v;
    v.cmdInicial->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmSip"));
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);

    avisos_->responder(true);
    v.Command3->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({QStringLiteral("Proceso Realizado con Éxito!!!")}));
    // The count is taken with worker 7 as the one row in trabajador; adding workers to the fixture
    // could change it.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from trab_conceptos")), 226);
}

TEST_P(VentanaVayuda, ReparacionesDicenQueTerminaron)
{
    FrmVayuda v;
    sql(
        QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, monto) "
                       "values (1,1,7,1,10)"));
    // The key is generated by the database, so it is read back and not assumed. cmdCC is expected
    // to leave it in the window's title.
    const QString id = valor_unico(c(), QStringLiteral("select max(Id_principal) from trab_nomina")).toString();
    sql(QStringLiteral("update dpto set dpt_cc=3 where dpt_id=5"));
    v.cmdCC->click();
    EXPECT_EQ(v.windowTitle(), id);
    // The five messages below follow the order of this list: three "Proceso Completado" and then
    // two "Proceso Realizado con Éxito!!". cmdCC, clicked before, adds no box.
    for (QPushButton* b : {v.cmdDeducciones, v.cmdPerAnio, v.cmdFP, v.Command1, v.Command2})
        b->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Proceso Completado", "Proceso Completado", "Proceso Completado",
                                                       QStringLiteral("Proceso Realizado con Éxito!!"),
                                                       QStringLiteral("Proceso Realizado con Éxito!!")}));
}

TEST_P(VentanaVayuda, CopiaConTrabajadoresONingunaEmpresa)
{
    FrmVayuda v;
    v.Command4->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({QStringLiteral("Para realizar este proceso no deben existir trabajadores")}));

    // No company chosen: nothing asked, nothing shown.
    sql(QStringLiteral("delete from trabajador"));
    avisos_->mostrados.clear();
    // The handler is registered before the click because the company picker appears during it.
    // Rejecting it there stands for the user choosing no company.
    al_mostrarse<FrmvMaq>([](QDialog* d) {
        EXPECT_EQ(static_cast<FrmvMaq*>(d)->peticion().modo, 12);
        d->reject();
    });
    v.Command4->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_TRUE(avisos_->preguntas.empty());
}

}  // namespace

// googletest runs the cases of a TEST_P suite only for the parameters it is instantiated with, so
// the suite has to be named here.
TAZVEL_SOLO_ESCRITORIO(VentanaVayuda);
