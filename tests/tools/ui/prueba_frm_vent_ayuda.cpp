// The suite maintenance window: its buttons, questions, input box, boxes and
// caption around the repairs.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "support/herramientas.h"
#include "support/rechazo.h"
#include "support/ventanas_guion.h"
#include "tools/apoyo_suite.h"
#include "tools/importaciones_documentos.h"
#include "tools/importaciones_maestros.h"
#include "tools/importaciones_pagos.h"
#include "tools/ui/frm_vent_ayuda.h"

namespace {

// It adds no rows or settings to PruebaSuite; each test below inserts the clients, suppliers and
// documents its button works on.
class VentanaVentAyuda : public PruebaSuite {};

TEST_P(VentanaVentAyuda, BotonesYEtiquetas)
{
    FrmVentAyuda v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ventana de Ayuda"));
    const std::vector<std::pair<QPushButton*, const char*>> botones{
        {v.Command12, "Pagos"},         {v.cmdCli, "Clientes"},
        {v.cmdProv, "Proveedores"},     {v.cmdIndice, "Índice"},
        {v.Command1, "Crear Tablas"},   {v.Command2, "Relacion "},
        {v.Command3, "Corrige AMP;"},   {v.Command4, "Ajustar Compra"},
        {v.CmdIn, "Clientes Código"},   {v.Command5, "Vendedor"},
        {v.Command6, "Status EncCxc"},  {v.Command7, "Costo Articulo"},
        {v.cmdAduana, "Total Aduana"},  {v.Menu, "Menú"},
        {v.Command10, "FFiscal"},       {v.cmdActualiza, "Actualiza"},
        {v.Command13, "Nro Reporte Z"}, {v.Command11, "Contáctanos"},
        {v.cmdev, "enc_venta"},         {v.cmddv, "ren_venta"},
        {v.cmdec, "enc_compra"},        {v.cmdrc, "ren_compra"},
        {v.cmdPagos, "Pagos en Lotes"}, {v.Command8, "Anticipo en Lotes"},
        {v.cmdei, "ret ISLR"},          {v.cmdri, "ret IVA"},
        {v.cmdCompo, "enc_compo"},      {v.cmdRenC, "ren_compo"},
        {v.cmdCCompo, "Componentes"},   {v.Command9, "Activo Fijo"}};
    for (const auto& [b, texto] : botones)
        EXPECT_EQ(b->text(), QString::fromUtf8(texto));
    // text() returns the label's string as it was set, ampersand included, so the comparison is
    // with the raw text and not with what is painted.
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Command3_etiqueta"))->text(),
              QStringLiteral("Corrige la&AMP; en los clientes y proveedores"));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("cmdActualiza_etiqueta"))->text(),
              QStringLiteral("Actualiza el sistema al 06052017"));
    // findChild gives nullptr when no child has that name: this button has no label beside it.
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Command4_etiqueta")), nullptr);
    // No behaviour of their own.
    EXPECT_FALSE(v.Command3->isEnabled());
    EXPECT_FALSE(v.Command10->isEnabled());
    v.show();
    EXPECT_EQ(textos_cortados(&v), QStringList());
}

TEST_P(VentanaVentAyuda, AduanaPreguntaLaFecha)
{
    proveedor("P1", "1");
    compra("1", "P1", QDate(2023, 6, 14));
    // The dates lie on both sides of the cut-off 15/06/2023 used at the end: one the day before,
    // one on the day itself and one months later. The middle line shows that the cut-off day is
    // included.
    const std::pair<QDate, const char*> lineas[] = {
        {QDate(2023, 6, 14), "3"}, {QDate(2023, 6, 15), "2.5"}, {QDate(2024, 1, 10), "4"}};
    for (const auto& [fecha, aduana] : lineas)
        sql(QStringLiteral("insert into rencompra (tipo_doc, numero, codprov, fecha, total_aduana) "
                           "values ('FC','1','P1',?,?)"),
            {fecha, monto(aduana)});
    FrmVentAyuda v;
    // Not confirmed, cancelled, not a date: nothing changes.
    struct Caso {
        // The answer to the confirmation. When it is false the input box is not reached and no
        // message is due.
        bool si;
        // What the input box returns: nullopt is a cancelled box, an empty string is a box
        // accepted with nothing in it. Both lead to the same message about the date.
        std::optional<QString> fecha;
        std::vector<QString> textos;
    };
    const std::vector<Caso> casos{
        {false, std::nullopt, {}},
        {true, std::nullopt, {QStringLiteral("La fecha no es válida: escríbala como DD/MM/AAAA")}},
        {true, QStringLiteral(""), {QStringLiteral("La fecha no es válida: escríbala como DD/MM/AAAA")}},
        {true, QStringLiteral("31/02/2023"), {QStringLiteral("La fecha no es válida: escríbala como DD/MM/AAAA")}},
    };
    for (const Caso& k : casos) {
        avisos_->mostrados.clear();
        avisos_->responder(k.si);
        // A reply for the input box is queued only if the box will open; otherwise it would stay
        // in the queue and be taken by the next case.
        if (k.si)
            avisos_->escribir(k.fecha);
        v.cmdAduana->click();
        EXPECT_EQ(avisos_->textos(), k.textos);
    }
    // Checked once after the four cases: a change made by any of them would still show here.
    EXPECT_EQ(filas("select total_aduana from rencompra order by fecha"), QStringList({"3", "2.5", "4"}));

    avisos_->mostrados.clear();
    // The three confirmed cases above also opened input boxes, so their record is dropped for the
    // count of one to refer to this run.
    avisos_->cajas.clear();
    avisos_->responder(true);
    avisos_->escribir(QStringLiteral("15/06/2023"));
    v.cmdAduana->click();
    EXPECT_EQ(avisos_->preguntas.front(), QStringLiteral("¿Confirma colocar en cero (0) total aduana?"));
    ASSERT_EQ(avisos_->cajas.size(), 1u);
    EXPECT_EQ(avisos_->cajas[0].titulo, titulos_avisos().informacion);
    EXPECT_EQ(avisos_->cajas[0].texto, QStringLiteral("Introduzca la fecha a partir de"));
    EXPECT_EQ(avisos_->cajas[0].inicial, fecha_visible(QDate::currentDate()));
    // Two lines are on or after 15/06/2023, those with 2.5 and 4. They become 0, while the 3 of
    // 14/06/2023 stays.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({QStringLiteral("Total Registrados Afectados (2)\n")}));
    EXPECT_EQ(filas("select total_aduana from rencompra order by fecha"), QStringList({"3", "0", "0"}));
    EXPECT_TRUE(v.cmdAduana->isEnabled());
}

TEST_P(VentanaVentAyuda, ClientesSoloConNo)
{
    // One code can be put in order and the other cannot: "1234567-8" gets a zero in front to make
    // eight digits before the hyphen, whereas "ABC-1" has letters there, stays as it is and is
    // named at the end of the message.
    cliente("V", "1234567-8");
    cliente("J", "ABC-1");
    FrmVentAyuda v;
    // Yes asks for a migration from another company, which ends in a refusal with the codes
    // untouched. No is the answer that reformats the codes of this company.
    avisos_->responder(true);
    v.cmdCli->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({QStringLiteral("¿desea migrar los clientes?")}));
    EXPECT_EQ(
        avisos_->textos(),
        std::vector<QString>({QStringLiteral("La migración desde otra empresa no está disponible en este sistema")}));
    EXPECT_EQ(filas("select codigo from clientes order by 1"), QStringList({"1234567-8", "ABC-1"}));

    avisos_->mostrados.clear();
    avisos_->responder(false);
    v.cmdCli->click();
    EXPECT_EQ(filas("select codigo from clientes order by 1"), QStringList({"01234567-8", "ABC-1"}));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("01234567-8"));
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    // Only the two ends of the message are checked: how it opens and that the code left out comes
    // last on its own line.
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith(QStringLiteral("proceso completado")));
    EXPECT_TRUE(avisos_->mostrados[0].texto.endsWith(QStringLiteral("\nABC-1")));

    // A code without a hyphen: its last digit goes after the hyphen and what is left is filled
    // with zeros to eight, so "7" becomes "00000000-7".
    proveedor("P1", "7");
    avisos_->responder(false);
    v.cmdProv->click();
    // Neither preguntas nor mostrados was cleared after the clients' run, so the supplier's
    // question and message are read from the back.
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿desea migrar a los proveedores?"));
    EXPECT_EQ(filas("select codigo from proveedor"), QStringList({"00000000-7"}));
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("proceso completado"));
}

TEST_P(VentanaVentAyuda, CodigosDeClientesYSuFallo)
{
    cliente("V", "20111222");
    cliente("E", "81112223");
    FrmVentAyuda v;
    // The trigger refuses the second code to be given out, not the first. By then one client has
    // already received 00000001, so finding NULL in both shows that the whole numbering is rolled
    // back when one update fails.
    ASSERT_TRUE(rechazar_cambios(c(), "update", "clientes", QStringLiteral("new.codcli='00000002'")).ok());
    v.CmdIn->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(filas("select codcli from clientes"), QStringList({"NULL", "NULL"}));

    // The name must match the trigger that rechazar_cambios created; with it gone, the same click
    // can finish.
    sql(QStringLiteral("drop trigger rechazo"));
    avisos_->mostrados.clear();
    v.CmdIn->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({QStringLiteral("Proceso realizado con Éxito!!")}));
    // The title keeps the client handled last. It is the V one although he was inserted first, in
    // line with E getting 00000001 and V 00000002.
    EXPECT_EQ(v.windowTitle(), QStringLiteral("20111222"));
    EXPECT_EQ(filas("select tipo, codcli from clientes order by 1"), QStringList({"E|00000001", "V|00000002"}));
}

TEST_P(VentanaVentAyuda, PagosVuelveAlTitulo)
{
    cliente("V", "1");
    venta(1, "V", "1", "1000");
    cobro(1, 1, "1000");
    // This sale has no cobro of its own, unlike sale 1, which is covered in full by 1000. Both
    // must end as PAGADO.
    venta(2, "V", "1", "1000", "PENDIENTE", -1);
    FrmVentAyuda v;
    v.Command12->click();
    // The clients' buttons leave a code in the title; this one has to put the window's own title
    // back, and it shows no box.
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ventana de Ayuda"));
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(filas("select numero, sta_pago from encventa order by 1"), QStringList({"1|PAGADO", "2|PAGADO"}));
}

TEST_P(VentanaVentAyuda, ReportesZConSiYConNo)
{
    cliente("V", "1");
    venta(1, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 1), "CAJA1");
    FrmVentAyuda v;
    // No comes first, while cy_dia is empty. Both answers end with the same message, so the table
    // is what tells them apart: no rows after No, one row for CAJA1 after Yes.
    avisos_->responder(false);
    v.Command13->click();
    EXPECT_EQ(
        avisos_->preguntas,
        std::vector<QString>({QStringLiteral("Se crearán los números de reporte Z por día \r¿Desea continuar?")}));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({QStringLiteral("Proceso completado!!")}));
    EXPECT_EQ(filas("select count(*) from cy_dia"), QStringList({"0"}));

    avisos_->responder(true);
    v.Command13->click();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso completado!!"));
    EXPECT_EQ(filas("select id, codart from cy_dia"), QStringList({"1|CAJA1"}));
}

TEST_P(VentanaVentAyuda, EsquemaYEstado)
{
    FrmVentAyuda v;
    v.Command1->click();
    v.cmdIndice->click();
    v.Command6->click();
    v.cmdActualiza->click();
    // The record is not cleared between clicks, so it holds one message for each button in click
    // order; a click added above needs its message at the same place here.
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>(
                  {QStringLiteral("listo"), QStringLiteral("Proceso Completado"),
                   QStringLiteral("Proceso Realizado con Éxito!!"),
                   QStringLiteral("Proceso realizado con exito!!!\nCierre el sistema y abralo nuevamente")}));
}

TEST_P(VentanaVentAyuda, CadaImportacionEnSuBoton)
{
    FrmVentAyuda v;
    // The import objects are built only for their pregunta_cargar, which is compared with what the
    // button asks. That ties each button to its import without reading a file, so the user name
    // can be left empty.
    const std::vector<std::pair<QPushButton*, Importacion>> botones{
        {v.cmdev, importacion_encabezados_venta(QString())},
        {v.cmddv, importacion_renglones_venta()},
        {v.cmdec, importacion_encabezados_compra()},
        {v.cmdrc, importacion_renglones_compra()},
        {v.cmdPagos, importacion_pagos(QString())},
        {v.Command8, importacion_anticipos(QString())},
        {v.cmdei, importacion_retenciones_islr()},
        {v.cmdri, importacion_retenciones_iva()},
        {v.cmdCompo, importacion_encabezados_componentes()},
        {v.cmdRenC, importacion_renglones_componentes()},
        {v.Command9, importacion_activos_fijos()},
        {v.Command7, importacion_costos_articulos()},
        {v.Menu, importacion_menu()},
    };
    for (const auto& [b, importacion] : botones) {
        SCOPED_TRACE(b->objectName().toStdString());
        // click() does nothing on a disabled button, so this stops the test before a missing
        // question could be mistaken for a wrong one.
        ASSERT_TRUE(b->isEnabled());
        avisos_->preguntas.clear();
        // No ends the run at the first question, so exactly one is expected and neither the title
        // question nor the file dialog has to be scripted.
        avisos_->responder(false);
        b->click();
        EXPECT_EQ(avisos_->preguntas, std::vector<QString>({importacion.pregunta_cargar}));
    }
}

TEST_P(VentanaVentAyuda, MenuDesdeUnArchivo)
{
    QTemporaryDir dir;
    const QString ruta = archivo_de_prueba(dir.path(), "98;NUEVO;-1\r\n");
    instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    FrmVentAyuda v;
    // The menu import asks three questions, one more than the salary import of the payroll window:
    // after the title it asks about deleting. The answers have to be queued in this order.
    avisos_->responder(true);   // load
    avisos_->responder(false);  // title
    avisos_->responder(false);  // delete
    v.Menu->click();
    // This fixture has no TearDown to take out the scripted dialog, so the test does it itself, as
    // soon as the click is over.
    instalar_dialogo_archivo({});
    EXPECT_EQ(filas("select codigo, descripcion, principal from menu where codigo='98'"), QStringList({"98|NUEVO|-1"}));
    EXPECT_TRUE(v.Menu->isEnabled());
}

TEST_P(VentanaVentAyuda, ComprasYComponentes)
{
    FrmVentAyuda v;
    v.Command4->click();
    // The two buttons report differently: Command4 writes "listo" in the title and shows no box,
    // while cmdCCompo shows one. The record is therefore checked for emptiness between the clicks.
    EXPECT_EQ(v.windowTitle(), QStringLiteral("listo"));
    EXPECT_TRUE(avisos_->mostrados.empty());
    v.cmdCCompo->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({QStringLiteral("Proceso Completado")}));
}

// The about box that opened the window is under it: "Contáctanos" closes
// the window, back to it, and opens nothing.
TEST_P(VentanaVentAyuda, ContactanosVuelveAlAcercaDe)
{
    AbridorGuion abridor;
    FrmVentAyuda v;
    // The window has to be visible first, or isVisible() would be false below without the button
    // having closed anything.
    v.show();
    ASSERT_TRUE(v.Command11->isEnabled());
    v.Command11->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);
    EXPECT_TRUE(abridor.pedidos.empty());
}

}  // namespace

TAZVEL_SOLO_ESCRITORIO(VentanaVentAyuda);
