// The pre-payroll window and the options of one worker, offscreen: the
// combos and the options restored, the date check, a run with its audit
// row and sheet, the conversion with its guards, the observation, the
// double click and the re-calculation of one worker.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "../apoyo_corrida_prenomina.h"
#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "definitions/ui/frm_vmi.h"
#include "masters/ui/frm_calendario.h"
#include "masters/ui/ventanas_masters.h"
#include "payroll/conversion_nomina.h"
#include "payroll/lista_personalizada.h"
#include "payroll/ui/frm_opciones.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "payroll/ui/ventanas_payroll.h"
#include "support/ventanas_guion.h"

class VentanaPrenomina : public PruebaCorridaPrenomina {
protected:
    // The menu of the command "Pre-Nómina", which the window works under.
    const QString menu_prenomina = QStringLiteral("79.599.430");

    void preparar() override
    {
        proceso(proceso_corrida);
        trabajador(1, 1);
        trabajador(2, 1);
        sql("update trabajador set sueldo=3000");
        concepto_formula(proceso_corrida, QStringLiteral("A"), 101, 1, QStringLiteral("100"));
        concepto_formula(proceso_corrida, QStringLiteral("D"), 102, 2, QStringLiteral("10"), deduccion);
        periodo_calendario(proceso_corrida, inicio_corrida(), fin_corrida());
        periodo_calendario(proceso_corrida, QDate(2024, 3, 16), QDate(2024, 3, 31));
        sesion().filtro_procesos = 6;
    }

    // The window on the run of process 20, first period, "(Todos)".
    static void elegir_corrida(FrmPreNomina& v)
    {
        v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(proceso_corrida));
        v.cmbProCan->setCurrentIndex(0);
        v.cmbNomina->setCurrentIndex(1);
    }

    static int fila_texto(const Hoja& h, int col, const QString& texto)
    {
        for (int f = 1; f <= h.filas(); ++f) {
            if (h.texto(col, f) == texto)
                return f;
        }
        return 0;
    }

    int auditorias(const QString& accion)
    {
        return contar_filas(QStringLiteral("trab_auditoria"),
                            QStringLiteral("ta_accion='") + accion + QLatin1Char('\''));
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaPrenomina);

TEST_P(VentanaPrenomina, CombosYOpcionesGuardadas)
{
    guardar_ajuste("SistNPW", "RegPNO", "Hor", "1");
    guardar_ajuste("SistNPW", "RegPNO", "Lin", "1");
    guardar_ajuste("SistNPW", "RegPNO", "Dep", "2");
    guardar_ajuste("SistNPW", "RegORD", "Ord", "3");
    sql("update trab_tipo_nomina set periodica=0 where id_tipo_nomina<>20");
    // Made by name, as the menu and the desktop's F3 do: the periodic processes.
    registrar_ventanas_payroll();
    sesion().filtro_procesos = 0;
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmPreNomina")));
    auto* v = qobject_cast<FrmPreNomina*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(sesion().filtro_procesos, 6);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pre-Nómina"));
    ASSERT_EQ(v->cmbProcesos->count(), 1);
    EXPECT_EQ(v->cmbProcesos->itemData(0).toInt(), proceso_corrida);
    EXPECT_EQ(v->cmbProcesos->currentIndex(), -1);

    const int tipos = valor_unico(c(), QStringLiteral("select count(*) from trab_tipo_empleado")).toInt();
    ASSERT_EQ(v->cmbNomina->count(), tipos + 2);
    EXPECT_EQ(v->cmbNomina->itemText(0), QStringLiteral("Personalizada"));
    EXPECT_EQ(v->cmbNomina->itemData(0).toInt(), -1);
    EXPECT_EQ(v->cmbNomina->itemText(1), QStringLiteral("(Todos)"));
    EXPECT_EQ(v->cmbNomina->itemData(1).toInt(), 0);
    EXPECT_EQ(v->cmbNomina->itemData(2).toInt(),
              valor_unico(c(), QStringLiteral("select min(id_tipo_e) from trab_tipo_empleado")).toInt());
    EXPECT_EQ(v->cmbNomina->currentIndex(), 0);
    EXPECT_EQ(v->cmbSucursal->itemText(0), QStringLiteral("(Seleccione)"));

    EXPECT_TRUE(v->chKHorizontal->isChecked());
    EXPECT_TRUE(v->chkLineas->isChecked());
    EXPECT_FALSE(v->chkCargo->isHidden());
    EXPECT_EQ(v->CmbAd->currentIndex(), 2);
    EXPECT_EQ(v->cmbOrdenar->currentIndex(), 3);
    EXPECT_FALSE(fecha_opcional(v->DtpFDolar).isValid());

    // The open periods of the process; a period sets the dates.
    v->cmbProcesos->setCurrentIndex(0);
    ASSERT_EQ(v->cmbProCan->count(), 2);
    EXPECT_EQ(v->cmbProCan->itemText(0), QStringLiteral("01/03/2024  Al  15/03/2024"));
    v->cmbProCan->setCurrentIndex(1);
    EXPECT_EQ(v->DTPDesde->date(), QDate(2024, 3, 16));
    EXPECT_EQ(v->DTPHasta->date(), QDate(2024, 3, 31));

    // The boxes save themselves at once; the order with the sheet.
    v->chKHorizontal->setChecked(false);
    EXPECT_TRUE(v->chkCargo->isHidden());
    EXPECT_EQ(leer_ajuste("SistNPW", "RegPNO", "Hor"), QStringLiteral("0"));
    v->cmbOrdenar->setCurrentIndex(1);
    v->verReporte();
    EXPECT_EQ(leer_ajuste("SistNPW", "RegORD", "Ord"), QStringLiteral("1"));
    olvidar_ventana(QStringLiteral("FrmPreNomina"));
    olvidar_ventana(QStringLiteral("FrmOpciones"));
}

// A double click on any row of a worker's block (his data, his totals)
// opens his options, as the conversion's refusal of a negative total tells
// the clerk; in the horizontal sheet, on his row, whether it shows his
// code or, with «Incluir cargos», his identity card. Headings and the
// general totals open nothing.
TEST_P(VentanaPrenomina, DobleClicEnCualquierFilaDelTrabajador)
{
    linea_pre(1, 1, 101, "100");
    linea_pre(2, 1, 101, "70");
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    v.chKHorizontal->setChecked(false);
    v.verReporte();
    AbridorGuion abridor;
    const auto abre = [&](int fila) {
        abridor.pedidos.clear();
        v.opciones_fila(fila);
        if (abridor.pedidos.empty())
            return 0;
        const auto* entrega = argumento_ventana<EntregaOpciones>(abridor.pedidos.back().argumento);
        return entrega ? entrega->corrida.id_trabajador : -1;
    };
    const Hoja& h = v.fpReporte->hoja();
    const int totales = fila_texto(h, 4, QStringLiteral("Total a Pagar"));
    ASSERT_GT(totales, 0);
    EXPECT_EQ(abre(totales), 1);
    EXPECT_EQ(abre(fila_texto(h, 2, QStringLiteral("Concepto"))), 1);
    EXPECT_EQ(abre(fila_texto(h, 4, QStringLiteral("Total General a Pagar"))), 0);
    EXPECT_EQ(abre(2), 0);

    v.chKHorizontal->setChecked(true);
    for (const bool cargos : {false, true}) {
        SCOPED_TRACE(cargos);
        v.chkCargo->setChecked(cargos);
        v.verReporte();
        const int suya = fila_texto(h, 2, QStringLiteral("Apellido2 Nombre2"));
        ASSERT_GT(suya, 0);
        EXPECT_EQ(abre(suya), 2);
        EXPECT_EQ(abre(7), 0);
    }
}

TEST_P(VentanaPrenomina, FechasAlReves)
{
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    v.DTPDesde->setDate(QDate(2024, 3, 20));
    v.procesar();
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos(), (std::vector<QString>{"La fecha de inicio no puede ser mayor a la fecha final"}));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 0);
}

TEST_P(VentanaPrenomina, CorridaHojaYConversion)
{
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    avisos_->responder(true);
    v.procesar();
    const std::vector<QString> mostrados = avisos_->textos();
    ASSERT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 4)
        << QStringList(mostrados.begin(), mostrados.end()).join(" | ").toStdString();
    EXPECT_EQ(auditorias(QStringLiteral("Procesó la Pre-Nómina PROCESO 20 de la nómina (Todos) del período "
                                        "01/03/2024 al 15/03/2024")),
              1);
    EXPECT_TRUE(v.Barra->findChild<QLabel*>(QStringLiteral("panel_tiempo"))->text().startsWith("tiempo "));
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_GT(fila_texto(h, 1, QStringLiteral("Total Trabajadores (2)")), 0);
    EXPECT_EQ(h.numero(6, fila_texto(h, 4, QStringLiteral("Total General a Pagar"))), 180.0);

    // "Ver nómina horizontal": the run laid out by concept columns, the net
    // of both workers under "TOTAL A PAGAR".
    v.CmbAd->setCurrentIndex(0);  // no groups: the workers on rows 8 and 9
    v.chKHorizontal->setChecked(true);
    v.verReporte();
    int neto = 0;
    for (int col = 1; col <= h.columnas() && neto == 0; ++col)
        if (h.texto(col, 7) == QStringLiteral("TOTAL A PAGAR"))
            neto = col;
    ASSERT_GT(neto, 0);
    EXPECT_EQ(h.numero(neto, 8) + h.numero(neto, 9), 180.0);
    v.chKHorizontal->setChecked(false);
    v.verReporte();
    EXPECT_GT(fila_texto(h, 1, QStringLiteral("Total Trabajadores (2)")), 0);

    // The conversion asks, converts, says what it converted (its net the
    // sheet's "Total General a Pagar") and leaves the period list without
    // it; the period and the dates move to the next period.
    avisos_->responder(true);
    v.convertir();
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{QStringLiteral("¿Confirma procesar la Pre-Nómina?")});
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Se convirtió la pre-nómina de PROCESO 20 del 01/03/2024 al "
                                                       "15/03/2024: 2 trabajadores, 4 líneas, neto 180,00"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 4);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 0);
    EXPECT_EQ(v.cmbProCan->count(), 1);
    EXPECT_EQ(v.cmbProCan->currentText(), QStringLiteral("16/03/2024  Al  31/03/2024"));
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 3, 16));
    EXPECT_EQ(v.DTPHasta->date(), QDate(2024, 3, 31));
    EXPECT_FALSE(fecha_opcional(v.DtpFDolar).isValid());
    EXPECT_EQ(v.corrida().desde, QDate(2024, 3, 16));

    // The calendar's last period converted: the window says no period
    // follows instead of going back to another one.
    avisos_->responder(true);
    v.procesar();
    avisos_->responder(true);
    v.convertir();
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 8);
    EXPECT_EQ(avisos_->textos().back(), aviso_sin_periodo_siguiente(v.cmbProcesos->currentText(), QDate(2024, 3, 31)));
    EXPECT_EQ(v.cmbProCan->currentIndex(), -1);
    EXPECT_TRUE(v.cmbProCan->placeholderText().contains(QStringLiteral("cree el calendario")));
}

// A process without open periods says so in its empty list; the calendar
// opened from "..." offers what it made, its first period chosen.
TEST_P(VentanaPrenomina, SinPeriodosElCalendarioLosOfrece)
{
    sql("delete from trab_proceso_calendario");
    registrar_ventanas_masters();
    FrmPreNomina v;
    elegir_corrida(v);
    EXPECT_EQ(v.cmbProCan->count(), 0);
    EXPECT_EQ(v.cmbProCan->placeholderText(), QStringLiteral("Sin períodos abiertos: cree el calendario con \"...\""));
    AbridorGuion abridor;
    abridor.al_abrir = [this] {
        periodo_calendario(proceso_corrida, QDate(2024, 4, 1), QDate(2024, 4, 15));
    };
    v.cmdCalendario->click();
    ASSERT_EQ(v.cmbProCan->count(), 1);
    EXPECT_EQ(v.cmbProCan->currentIndex(), 0);
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 4, 1));
    EXPECT_EQ(v.DTPHasta->date(), QDate(2024, 4, 15));
}

// A run converted and paid, and then calculated again: its conversion is
// refused before any question, naming the movement that paid it and
// offering it for «Anular»; once that payment is annulled it asks whatever
// the company's option says, No being the answer by default, and a No
// writes nothing; the period list then offers the next period first, never
// the oldest open one.
TEST_P(VentanaPrenomina, CorridaConvertidaPreguntaAntesDeConvertirla)
{
    sql("update empresa set vpac=0");
    periodo_calendario(proceso_corrida, QDate(2024, 1, 1), QDate(2024, 1, 15));
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    v.cmbProCan->setCurrentIndex(1);
    ASSERT_EQ(v.DTPDesde->date(), inicio_corrida());
    avisos_->responder(true);
    v.procesar();
    avisos_->responder(true);
    v.convertir();
    ASSERT_EQ(contar_filas(QStringLiteral("trab_nomina")), 4);
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 3, 16));
    sql("update trab_nomina set id_mov=1, fecha_pago=?", {QDate(2024, 3, 15)});

    // The clerk goes back to the converted fortnight and runs it again.
    v.DTPDesde->setDate(inicio_corrida());
    v.DTPHasta->setDate(fin_corrida());
    avisos_->responder(true);
    v.procesar();
    ASSERT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 4);
    avisos_->preguntas_no.clear();
    avisos_->mostrados.clear();
    avisos_->responder(false);
    v.convertir();
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos().front().startsWith(
        QStringLiteral("No se puede convertir la pre-nómina: tiene trabajadores cuya nómina de este período ya está "
                       "pagada, que tendrían dos:\n")))
        << avisos_->textos().front().toStdString();
    EXPECT_TRUE(
        avisos_->textos().front().contains(QStringLiteral("su nómina del período, pagada por el movimiento 1")));
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_EQ(avisos_->preguntas_no.front(), QStringLiteral("¿Desea abrir el movimiento 1 para anularlo?"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 4);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 4);

    // The payment annulled: the question.
    sql("update trab_nomina set id_mov=null, fecha_pago=null");
    avisos_->preguntas_no.clear();
    avisos_->responder(false);
    v.convertir();
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_TRUE(avisos_->preguntas_no.front().startsWith(
        QStringLiteral("Ya existe una nómina en el período seleccionado:\nPROCESO 20 ")))
        << avisos_->preguntas_no.front().toStdString();
    EXPECT_EQ(avisos_->preguntas.back(), avisos_->preguntas_no.front());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 4);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 4);
}

// The window opens on the custom list; an empty one computes nothing and
// says so and what to do before asking anything, with no audit row. A list
// whose workers the run passes over gets the run's own answer.
TEST_P(VentanaPrenomina, ListaPersonalizadaVacia)
{
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(proceso_corrida));
    v.cmbProCan->setCurrentIndex(0);
    ASSERT_EQ(v.cmbNomina->currentData().toInt(), -1);
    avisos_->responder(true);
    v.procesar();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"No hay trabajadores para procesar en la selección: la nómina personalizada está "
                                    "vacía.\nElija \"(Todos)\" o un tipo de trabajador en \"Nómina:\", o llene la "
                                    "lista: elija \"Personalizada\" en \"Nómina:\" y marque sus trabajadores en la "
                                    "ventana \"Nómina Personalizada\"."}));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 0);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_auditoria"), QStringLiteral("ta_accion like 'Procesó la Pre-Nómina%'")),
              0);

    ASSERT_TRUE(poner_en_lista(c(), ListaPersonalizada::Nomina, {1}));
    sql("update trab_personalizado set cond_laboral='Retirado'");
    avisos_->mostrados.clear();
    v.procesar();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"No hay trabajadores para procesar en la selección"}));
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 0);
}

// What refuses a run or its conversion says so before any question: no
// process chosen, a run without lines, a worker who left, a negative net, a
// vacation process.
TEST_P(VentanaPrenomina, GuardasDeLaConversion)
{
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    v.cmbProcesos->setCurrentIndex(-1);
    v.procesar();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Seleccione el proceso de nómina a realizar"));
    elegir_corrida(v);
    v.convertir();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("No hay líneas de pre-nómina para convertir en el período seleccionado"));
    // A worker liquidated since his lines were calculated, named with his
    // net.
    linea_pre(2, 1, 101, "100");
    sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=2");
    v.convertir();
    EXPECT_TRUE(avisos_->textos().back().startsWith(
        mensaje_egresados() + QStringLiteral("\nNombre2 Apellido2 (2): liquidado, neto 100,00\n")))
        << avisos_->textos().back().toStdString();
    sql("delete from trab_pre_nomina");
    linea_pre(1, 1, 102, "-10");
    v.convertir();
    EXPECT_EQ(avisos_->textos().back(), mensaje_negativos() +
                                            "\nNombre1 Apellido1 (1): total -10,00; CONCEPTO D -10,00\nRebaje esas "
                                            "deducciones en la pre-nómina: doble clic sobre el trabajador, "
                                            "«Modificar Conceptos».");
    sql("update trab_tipo_nomina set vacacion=-1 where id_tipo_nomina=20");
    v.convertir();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("Proceso seleccionado es vacaciones no puede ser procesado, Vaya a procesos=> vacaciones "
                             "convertir en nómina"));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 0);
}

TEST_P(VentanaPrenomina, ObservacionDobleClicYRecalculo)
{
    linea_pre(1, 1, 101, "100");
    linea_pre(2, 1, 101, "70");
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    avisos_->escribir(QStringLiteral("pagar el viernes"));
    v.observacion();
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(v.observacion_corrida(), QStringLiteral("pagar el viernes"));
    EXPECT_GT(fila_texto(h, 1, QStringLiteral("NOTA: pagar el viernes")), 0);

    // A double click on a worker's line opens his options; on the heading
    // nothing. The options' answer comes back in what the window hands
    // them: processed, the sheet is built again.
    AbridorGuion abridor;
    bool procesada = false;
    abridor.al_abrir = [&] {
        const auto* entrega = argumento_ventana<EntregaOpciones>(abridor.pedidos.back().argumento);
        if (entrega && entrega->respuesta)
            entrega->respuesta->procesada = procesada;
    };
    v.opciones_fila(2);
    EXPECT_TRUE(abridor.pedidos.empty());
    const int linea = fila_texto(h, 2, QStringLiteral("Asignación"));
    ASSERT_GT(linea, 0);
    const QString impresa = QStringLiteral(
        "Imprimió la Pre-Nómina PROCESO 20 de la nómina (Todos) del período "
        "01/03/2024 al 15/03/2024");
    const int hojas = auditorias(impresa);
    v.opciones_fila(linea);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmOpciones"));
    const auto* entrega = argumento_ventana<EntregaOpciones>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(entrega);
    EXPECT_TRUE(entrega->respuesta);
    EXPECT_EQ(entrega->corrida.id_trabajador, 1);
    EXPECT_FALSE(entrega->corrida.procesada);
    EXPECT_EQ(entrega->corrida.desde, inicio_corrida());
    EXPECT_EQ(sesion().id_trabajador_actual, 1);
    const SeleccionAjuste corrida = entrega->corrida;
    EXPECT_EQ(auditorias(impresa), hojas);
    procesada = true;
    v.opciones_fila(linea);
    EXPECT_EQ(auditorias(impresa), hojas + 1);

    // The options: "Re-Calcular" computes the worker again, with the run's
    // settings, after the engine's question; the dialog answers processed.
    registrar_ventana(QStringLiteral("FrmVMI"), [](QWidget*) -> QWidget* { return nullptr; });
    FrmOpciones o(nullptr, EntregaOpciones{corrida, nullptr});
    bajo_menu(c(), &o, menu_prenomina);
    EXPECT_EQ(o.lblNombre->text(), QStringLiteral("Nombre1 Apellido1"));
    EXPECT_FALSE(o.procesada());
    // An option whose window is not registered stays off.
    EXPECT_EQ(o.OptCon->isEnabled(), !ventana_registrada(QStringLiteral("frmAConcepto")).isEmpty());
    o.OptVm->setChecked(true);
    o.procesar();
    EXPECT_EQ(abridor.pedidos.back().nombre, QStringLiteral("FrmVMI"));
    const auto* valores = argumento_ventana<EntregaValorManual>(abridor.pedidos.back().argumento);
    ASSERT_TRUE(valores);
    EXPECT_EQ(valores->id_trabajador, 1);
    EXPECT_EQ(valores->id_proceso, corrida.id_proceso);
    EXPECT_TRUE(o.procesada());
    o.OptRecal->setChecked(true);
    avisos_->responder(true);
    o.procesar();
    // The observation's prompt, then the engine's question.
    ASSERT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_TRUE(avisos_->preguntas.back().startsWith(QStringLiteral("El trabajador Nombre1 Apellido1 ya tiene")));
    EXPECT_TRUE(o.procesada());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_trabajador=1")), 2);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_trabajador=2")), 1);
    o.reject();
    EXPECT_FALSE(o.procesada());

    // The run's own mode flags: profit-sharing only for such a process; a
    // declined question leaves the lines as they were.
    EXPECT_FALSE(v.parametros_corrida(1).utilidades);
    EXPECT_EQ(v.parametros_corrida(1).id_trabajador, 1);
    sql("update trab_tipo_nomina set utilidad=1 where id_tipo_nomina=20");
    avisos_->responder(false);
    EXPECT_TRUE(v.recalcular_trabajador(1).cancelada);
    EXPECT_TRUE(v.parametros_corrida(1).utilidades);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_trabajador=1")), 2);
    olvidar_ventana(QStringLiteral("FrmVMI"));
}

// Re-calculating one worker whose run is there: the window asks the
// engine's question, with its text, before anything is written; a No leaves
// his lines as they were and shows nothing; a Yes computes him again.
TEST_P(VentanaPrenomina, RecalculoPreguntaLaVentana)
{
    linea_pre(1, 1, 101, "55");
    linea_pre(2, 1, 101, "70");
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);
    const auto montos = [&] {
        QStringList r;
        Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,monto from trab_pre_nomina "
                                       "order by id_trabajador,id_concepto"));
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char(':') + q.texto(1) + QLatin1Char('=') + q.decimal(2, 2)->texto_sql(2);
        return r;
    };
    const QStringList antes = montos();
    avisos_->responder(false);
    const ResultadoPrenomina no = v.recalcular_trabajador(1);
    EXPECT_TRUE(no.cancelada);
    EXPECT_EQ(avisos_->preguntas, (std::vector<QString>{QStringLiteral(
                                      "El trabajador Nombre1 Apellido1 ya tiene una pre-nómina procesada, ¿desea "
                                      "re-calcular los valores?")}));
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(montos(), antes);

    avisos_->responder(true);
    const ResultadoPrenomina si = v.recalcular_trabajador(1);
    ASSERT_TRUE(si.completada()) << mensaje_fallo(si).toStdString();
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(montos(), (QStringList{"1:101=100.00", "1:102=-10.00", "2:101=70.00"}));
}

TEST_P(VentanaPrenomina, EliminarBuscarYCalendario)
{
    linea_pre(1, 1, 101, "100");
    linea_pre(2, 1, 101, "70");
    linea_pre(2, 1, 101, "70", {}, proceso_corrida, QDate(2024, 3, 16), QDate(2024, 3, 31));
    registrar_ventanas_masters();
    FrmPreNomina v;
    bajo_menu(c(), &v, menu_prenomina);
    elegir_corrida(v);

    // A worker's code gives his name; the sheet of that worker alone
    // empties both boxes.
    v.txtcodigo->setText(QStringLiteral("2"));
    emit v.txtcodigo->editingFinished();
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre2 Apellido2"));
    v.verReporte();
    EXPECT_GT(fila_texto(v.fpReporte->hoja(), 1, QStringLiteral("Total Trabajadores (1)")), 0);
    EXPECT_TRUE(v.txtcodigo->text().isEmpty());
    EXPECT_TRUE(v.txtNombre->text().isEmpty());

    // Deleting the run asks first; the other period stays.
    avisos_->responder(true);
    v.eliminar();
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Desea Eliminar la Pre-Nómina \rPROCESO 20\r(Todos)?"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Eliminó la Pre-Nómina PROCESO 20 de la nómina (Todos) del período "
                                        "01/03/2024 al 15/03/2024")),
              1);
    EXPECT_GT(fila_texto(v.fpReporte->hoja(), 1, QStringLiteral("Total Trabajadores (0)")), 0);

    // The calendar window gets the process chosen here.
    {
        AbridorGuion abridor;
        int entregado = 0;
        abridor.al_abrir = [&] {
            const auto* e = argumento_ventana<EntregaCalendario>(abridor.pedidos.back().argumento);
            entregado = e ? e->id_proceso : 0;
        };
        ASSERT_TRUE(v.cmdCalendario->isEnabled());
        v.cmdCalendario->click();
        ASSERT_EQ(abridor.pedidos.size(), 1u);
        EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmCalendario"));
        EXPECT_EQ(entregado, proceso_corrida);
    }
    std::unique_ptr<QWidget> w(
        crear_ventana(QStringLiteral("FrmCalendario"), nullptr, EntregaCalendario{proceso_corrida}));
    auto* calendario = qobject_cast<FrmCalendario*>(w.get());
    ASSERT_TRUE(calendario);
    EXPECT_EQ(calendario->id_proceso(), proceso_corrida);
}
