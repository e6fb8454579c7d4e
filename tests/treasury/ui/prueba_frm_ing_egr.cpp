// The movement window: a paying window's request and a recorded movement
// as they land in the controls, the automatic numbers and the cheque number
// check, the corrections by label, the notes behind the supervisor key with
// FrmIConf, the currency window, the line list, and the hand-over calls.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../apoyo_tesoreria.h"
#include "common/sesion.h"
#include "common/ui/clave_ventana.h"
#include "masters/ui/enlace_tesoreria.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/seleccion_ventana.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_i_conf.h"
#include "treasury/ui/frm_ing_egr.h"
#include "treasury/ui/frm_mm.h"
#include "treasury/ui/movimiento_tesoreria.h"
#include "treasury/ui/ventanas_treasury.h"
#include "treasury/consultas_treasury.h"

namespace {

// The key press goes to the widget itself and is handled before sendEvent returns, so the caller
// can check the result on its next line. No release follows, and the event can live on the stack
// because nothing queues it.
void tecla_movimiento(QWidget* w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The supervisor key prompt answered with that key; `despues` readies what
// the next window is to do.
void clave_supervisor(const QString& clave, std::function<void()> despues = {})
{
    // The handler is set before the prompt exists, so this has to be called ahead of whatever
    // opens it. Key and callback are captured by copy because they are used after this function
    // has returned. `despues` runs before the click because accepting lets the caller go straight
    // on to its next window, whose own handler must already be waiting.
    al_mostrarse<FrmClave>([clave, despues](QDialog* d) {
        if (despues)
            despues();
        d->findChild<QLineEdit*>(QStringLiteral("txtClave"))->setText(clave);
        d->findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
}

// Captions come in toolbar order, so a comparison with a list checks both which actions are
// enabled and where they stand.
QStringList acciones_habilitadas(const FrmIngEgr& v)
{
    QStringList r;
    for (const QAction* a : v.Toolbar1->actions())
        if (a->isEnabled())
            r << a->text();
    return r;
}

}  // namespace

// Common ground for the movement window: one cost centre, a session user with rights over menu
// 02.001, and two ready movements, one stored (egreso_registrado) and one only requested
// (solicitud_pago). The tests change rights or rows after this start, since preparar leaves the
// user able to record and modify.
class VentanaMovimiento : public PruebaTesoreria {
protected:
    // The base preparation goes first and the rest builds on it. Cost centre 7 refers to type 1,
    // so the type is inserted before it. The session's "V;000000000" joins the tipo and codigo
    // that derechos writes as two columns; if they stopped matching, the rights would belong to
    // another user.
    void preparar() override
    {
        PruebaTesoreria::preparar();
        pagados();
        registrar_consultas_treasury();
        sql("insert into tipo_centro_costo (tcc_id, descripcion) values (1,'OPERATIVO')");
        sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'VENTAS',1)");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sesion().usuario_actual = QStringLiteral("ANA");
        derechos(0, -1);
    }
    // Flags follow the -1 for yes, 0 for no convention. A lectura of -1 means read-only and wins
    // over modificar: derechos(-1, -1) refuses changes, while derechos(0, -1) allows them. incluir
    // governs recording new movements. The old row is deleted first so that a test can switch
    // rights halfway through, even with a window already open.
    void derechos(int lectura, int modificar, int incluir = -1)
    {
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',?,?,?,0)",
            {lectura, incluir, modificar});
    }
    // A recorded cheque expense of BANCO1 paid to a client, with two lines.
    void egreso_registrado(int id)
    {
        // The values are chosen for what the window must make of them: tipo_benef 0 is Clientes,
        // 'J' and '30123' join as "J 30123", and the name is stored with blanks around it to show
        // that it is trimmed on screen but not in the table.
        egreso(id, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", "CH", "0000000031", "PAGO");
        sql("update enc_cxp set tipo_benef=0, tipo='J', codcli='30123', beneficiario=' ACME ', "
            "nro_asi='20240510-0001', observacion='NOTA' where id_mov=?",
            {id});
        // The two lines add up to 1000.5 + 0.25 = 1000.75, shown as "1.000,75". Only the first has
        // a cost centre. The id is bound twice, once for each row of values.
        sql("insert into ren_cxp (id_mov, cc_mov, descripcion, monto, id_cc) values (?,'6.1','UNO',1000.5,7),"
            "(?,'6.2','DOS',0.25,null)",
            {id, id});
    }
    // A request whose three lines each try something: 120 with a cost centre that exists, 0 which
    // the window drops, and -20 with a cost centre that is not a number. Two rows remain and the
    // total is 120 - 20 = 100. Beneficiary type 2 is Trabajador.
    static SolicitudMovimiento solicitud_pago()
    {
        SolicitudMovimiento s;
        s.lineas = {{"6.1", "SUELDO", Decimal::literal("120"), "", QVariant("7")},
                    {"6.2", "CERO", Decimal::literal("0"), "", QVariant()},
                    {"6.3", "DESCUENTO", Decimal::literal("-20"), "", QVariant("abc")}};
        s.tipo_beneficiario = 2;
        s.codigo_beneficiario = QStringLiteral("15");
        s.nombre_beneficiario = QStringLiteral("ANA DÍAZ");
        s.concepto = QStringLiteral("Pago de nóminas Individual");
        return s;
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaMovimiento);

TEST_P(VentanaMovimiento, LaSolicitudLlegaALosControles)
{
    FrmIngEgr v(solicitud_pago());
    EXPECT_EQ(v.windowTitle(), "Egreso de cuenta ");
    EXPECT_EQ(auditorias(QStringLiteral("Entró Egreso de cuenta ")), 1);
    EXPECT_EQ(v.cmbClasificacion->currentText(), "Trabajador");
    EXPECT_EQ(v.txtcodBenef->text(), "15");
    EXPECT_EQ(v.txtDescBenef->text(), "ANA DÍAZ");
    EXPECT_EQ(v.txtConcepto->text(), "Pago de nóminas Individual");
    // Three lines were requested, and the one of amount zero does not reach the list. What was the
    // third line is therefore row 1 below, and its cost centre "abc" leaves the last column blank.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 0), QStringList({"6.1", "SUELDO", "120,00", "0", "0", "", "", "", "", "VENTAS"}));
    EXPECT_EQ(textos_fila(v.Lista, 1).value(9), "");
    EXPECT_EQ(v.txtMonto->text(), "100,00");
    EXPECT_EQ(v.lblid->text(), "Id Movimiento 0");
    EXPECT_FALSE(v.cmbBancoE->isHidden());
    EXPECT_TRUE(v.cmbBancoI->isHidden());
    EXPECT_EQ(v.cmbBancoE->currentText(), "");
    // The minimum date stands for "no date yet": the box shows it as empty, and updating refuses
    // it until a real date is set.
    EXPECT_TRUE(v.DtpFecha->date() == v.DtpFecha->minimumDate());
    EXPECT_EQ(acciones_habilitadas(v), QStringList({"Actualizar", "Salir"}));
    EXPECT_EQ(v.cmbCC->count(), 2);

    // An account to preselect: in the combo and the caption.
    SolicitudMovimiento s;
    // The request carries the account's code. The caption and the model keep that code, while the
    // combo shows the account's description, so BANCO2 appears as "DOS".
    s.cuenta = QStringLiteral("BANCO2");
    FrmIngEgr otra(s);
    EXPECT_EQ(otra.windowTitle(), "Egreso de cuenta BANCO2");
    EXPECT_EQ(otra.cmbBancoE->currentText(), "DOS");
    EXPECT_EQ(otra.modelo().banco, "BANCO2");
    EXPECT_EQ(otra.Lista->topLevelItemCount(), 0);
}

TEST_P(VentanaMovimiento, EscCierraSinDevolverNada)
{
    // The call that opens the window returns only once it closes, so what the window is to do must
    // be set up beforehand. This holds for both ways out tried here, Esc and the toolbar's exit
    // action.
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        EXPECT_EQ(d->txtcodBenef->text(), "15");
        tecla_movimiento(d, Qt::Key_Escape);
    });
    EXPECT_EQ(abrir_movimiento_tesoreria(solicitud_pago()), std::nullopt);
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        // The exit action is looked up by its object name, which does not depend on its caption or
        // its position in the toolbar.
        for (QAction* a : d->Toolbar1->actions())
            if (a->objectName() == QLatin1String("sal"))
                a->trigger();
    });
    EXPECT_EQ(abrir_movimiento_tesoreria(solicitud_pago()), std::nullopt);
}

TEST_P(VentanaMovimiento, MovimientoRegistradoEnAmbosTipos)
{
    egreso_registrado(5);
    ingreso(6, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
    // With no beneficiary type stored but an id_benef present, the window is expected to classify
    // the payee as "Otros" and to show that id as the code.
    sql("update enc_cxc set tipo_benef=null, id_benef=4, beneficiario='OTRO' where id_mov=6");
    // One row for each situation: a stored expense, a stored income, and id 99, which does not
    // exist. The missing one still opens, with blank fields, the default classification and only
    // "Salir" enabled. "Ver IGTF" is offered for the expense alone.
    const struct {
        LadoMovimiento lado;
        qint64 id;
        const char* cuenta;
        const char* clasificacion;
        const char* codigo;
        const char* nombre;
        const char* comprobante;
        int lineas;
        const char* total;
        QStringList acciones;
    } casos[] = {
        {LadoMovimiento::Egreso,
         5,
         "UNO",
         "Clientes",
         "J 30123",
         "ACME",
         "0000000031",
         2,
         "1.000,75",
         {"Actualizar", "Anular", "Eliminar", "Imprimir", "Ver IGTF", "Salir"}},
        {LadoMovimiento::Ingreso,
         6,
         "DOS",
         "Otros",
         "4",
         "OTRO",
         "",
         0,
         "0,00",
         {"Actualizar", "Anular", "Eliminar", "Imprimir", "Salir"}},
        {LadoMovimiento::Egreso, 99, "", "Clientes", "", "", "", 0, "0,00", {"Salir"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.id);
        FrmIngEgr v(caso.lado, caso.id);
        // Each side has its own account combo, so the one to read depends on the side. Both must
        // be disabled, since the account of a stored movement is changed through its label and not
        // in the combo.
        QComboBox* cuenta = caso.lado == LadoMovimiento::Ingreso ? v.cmbBancoI : v.cmbBancoE;
        EXPECT_EQ(cuenta->currentText(), caso.cuenta);
        EXPECT_FALSE(v.cmbBancoE->isEnabled());
        EXPECT_FALSE(v.cmbBancoI->isEnabled());
        // A movement not found is neither updated, annulled, deleted nor printed.
        EXPECT_EQ(acciones_habilitadas(v), caso.acciones);
        EXPECT_EQ(v.cmbClasificacion->currentText(), caso.clasificacion);
        EXPECT_EQ(v.txtcodBenef->text(), caso.codigo);
        EXPECT_EQ(v.txtDescBenef->text(), caso.nombre);
        EXPECT_EQ(v.txtCompEgr->text(), caso.comprobante);
        EXPECT_EQ(v.Lista->topLevelItemCount(), caso.lineas);
        EXPECT_EQ(v.txtMonto->text(), caso.total);
        EXPECT_EQ(v.lblid->text(), QStringLiteral("Id Movimiento %1").arg(caso.id));
    }
    FrmIngEgr e(LadoMovimiento::Egreso, 5);
    EXPECT_EQ(e.cmbFp->currentText(), "CH");
    EXPECT_EQ(e.txtNroDepCh->text(), "900");
    EXPECT_EQ(e.DtpFecha->date(), QDate(2024, 5, 10));
    EXPECT_EQ(e.lblCC->text(), "Comprobante # 20240510-0001");
    // The stored observacion is loaded into concepto_movimiento, the same model field that
    // editar_notas changes.
    EXPECT_EQ(e.modelo().concepto_movimiento, "NOTA");
}

TEST_P(VentanaMovimiento, NumerosAutomaticosYChequeRepetido)
{
    egreso_registrado(5);
    sql("update cy_correlativos set corefec='0041'");
    FrmIngEgr v{SolicitudMovimiento{}};
    // Leaving the payment form with an empty number draws nothing and leaves the counter alone.
    // With something typed, the text is replaced by the next number: "0041" gives "0042" in the
    // box, keeping the width, while the counter itself is stored as plain "42".
    v.cmbFp->setCurrentText("EF");
    v.salir_forma_pago();
    EXPECT_EQ(v.txtNroDepCh->text(), "");
    EXPECT_EQ(fila_texto("select corefec from cy_correlativos"), "0041");
    v.txtNroDepCh->setText("1");
    v.salir_forma_pago();
    EXPECT_EQ(v.txtNroDepCh->text(), "0042");
    EXPECT_EQ(fila_texto("select corefec from cy_correlativos"), "42");

    // A cheque of an account without cheque books: "0".
    v.cmbBancoE->setCurrentText("DOS");
    v.cmbFp->setCurrentText("CH");
    v.txtNroDepCh->clear();
    v.salir_forma_pago();
    EXPECT_EQ(v.txtNroDepCh->text(), "0");

    // A new cheque needs its number, one not used on the chosen account.
    v.txtNroDepCh->clear();
    // Three outcomes for a cheque: no number is refused, 900 is refused because expense 5 already
    // used it on BANCO1 (shown as UNO), and 901 passes. Exactly two notices must exist by the end,
    // so the automatic numbers above have to have been silent.
    EXPECT_FALSE(v.salir_numero());
    v.cmbBancoE->setCurrentText("UNO");
    v.txtNroDepCh->setText("900");
    EXPECT_FALSE(v.salir_numero());
    v.txtNroDepCh->setText("901");
    EXPECT_TRUE(v.salir_numero());
    const auto textos = avisos_->textos();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "Debe especificar un número de movimiento");
    EXPECT_TRUE(textos[1].startsWith("Ya existe un cheque de número 900 registrado, de fecha 10/05/2024"))
        << textos[1].toStdString();
}

// Each correction by its label: the question names the value stored and
// the one chosen, No by default, and No (Enter) writes nothing; Sí writes
// it, says from what to what, and the window stays on the movement showing
// the value as stored; the same value again says nothing changed, asks
// nothing and writes nothing.
TEST_P(VentanaMovimiento, CorreccionesPorEtiqueta)
{
    egreso_registrado(5);
    // egreso_registrado gives the expense an entry number in nro_asi; the corrections start from a
    // movement that has none.
    sql("update enc_cxp set nro_asi=null where id_mov=5");

    // Refused on a new movement: nothing asked.
    FrmIngEgr nuevo(solicitud_pago());
    emit nuevo.Label11->linkActivated(QString());
    EXPECT_TRUE(avisos_->preguntas.empty());
    ASSERT_EQ(avisos_->textos().size(), 1u);

    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    // Each row carries a shown and a stored form of the same value because they differ: the
    // account shows UNO but stores BANCO1, and the payee's stored form spans five columns joined
    // by "|", with NULL spelled out. The rows hold references to the window, so it must outlive
    // the table.
    const struct {
        const char* nombre;
        QLabel* etiqueta;
        std::function<void()> elegir;  // the new value chosen as the clerk chooses it
        std::function<QString()> mostrado;
        const char* columnas;
        const char* antes;  // shown, then stored
        const char* antes_fila;
        const char* pregunta;
        const char* despues;
        const char* despues_fila;
        const char* hecho;
        const char* sin_cambio;
    } casos[] = {
        {"cuenta", v.Label1,
         [] {
             // Choosing here only prepares the answer. The account chooser opens later, when the
             // label is activated, and this handler then picks DOS in it and accepts.
             al_mostrarse<FrmvMaq>([](QDialog* d) {
                 auto* combo = d->findChild<QComboBox*>(QStringLiteral("cmbMaquina"));
                 combo->setCurrentIndex(combo->findText(QStringLiteral("DOS"), Qt::MatchContains));
                 d->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
             });
         },
         [&v] { return v.cmbBancoE->currentText(); }, "banco", "UNO", "BANCO1",
         "¿Cambiar la cuenta bancaria UNO del egreso 5 por DOS?", "DOS", "BANCO2",
         "Se cambió la cuenta bancaria del egreso 5: UNO → DOS",
         "El egreso 5 ya tiene la cuenta bancaria DOS: no se cambió nada."},
        {"comprobante", v.Label11, [this] { avisos_->escribir(QStringLiteral("0000000050")); },
         [&v] { return v.txtCompEgr->text(); }, "comp_egr", "0000000031", "0000000031",
         "¿Cambiar el comprobante 0000000031 del egreso 5 por 0000000050?", "0000000050", "0000000050",
         "Se cambió el comprobante del egreso 5: 0000000031 → 0000000050",
         "El egreso 5 ya tiene el comprobante 0000000050: no se cambió nada."},
        {"beneficiario", v.Label8,
         [&v] {
             // The classification is switched before the label is activated because the search is
             // made among payees of that class. After a No the window has to put it back, which
             // the shown value "J 30123|ACME" confirms.
             v.cmbClasificacion->setCurrentText(QStringLiteral("Otros"));
             al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
                 auto* lista = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                 lista->setCurrentItem(lista->findItems(QStringLiteral("CAJA NOMINA"), Qt::MatchContains).value(0));
                 d->findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
             });
         },
         [&v] { return v.txtcodBenef->text() + "|" + v.txtDescBenef->text(); },
         "tipo_benef, tipo, codcli, id_benef, beneficiario", "J 30123|ACME", "0|J|30123|NULL| ACME ",
         "¿Cambiar el beneficiario ACME (Clientes J 30123) del egreso 5 por CAJA NOMINA (Otros 7)?", "7|CAJA NOMINA",
         "3|NULL|NULL|7|CAJA NOMINA",
         "Se cambió el beneficiario del egreso 5: ACME (Clientes J 30123) → CAJA NOMINA (Otros 7)",
         "El egreso 5 ya tiene el beneficiario CAJA NOMINA (Otros 7): no se cambió nada."},
    };
    // The cases share one window and one row, and each leaves its correction in place. That works
    // because no two of them touch the same columns, so every case still finds its own starting
    // value. Each goes through three rounds: No, Sí, and the same value again.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Reads the table and not the window, so a value changed only on screen would be noticed.
        // The column list is spliced into the text because column names cannot be bound as
        // parameters.
        const auto guardado = [&] {
            return fila_texto(QStringLiteral("select %1 from enc_cxp where id_mov=5").arg(QLatin1String(k.columnas)));
        };
        // The choice is prepared first, since activating the label runs the whole correction
        // before emit returns, including any window or question it opens.
        const auto corregir = [&] {
            k.elegir();
            emit k.etiqueta->linkActivated(QString());
        };
        // No, as Enter answers it: nothing written.
        avisos_->responder(false);
        corregir();
        ASSERT_FALSE(avisos_->preguntas_no.empty());
        EXPECT_EQ(avisos_->preguntas_no.back(), QString::fromUtf8(k.pregunta));
        EXPECT_EQ(guardado(), k.antes_fila);
        EXPECT_EQ(k.mostrado(), QString::fromUtf8(k.antes));

        avisos_->responder(true);
        corregir();
        EXPECT_EQ(avisos_->textos().back(), QString::fromUtf8(k.hecho));
        EXPECT_EQ(guardado(), k.despues_fila);
        EXPECT_EQ(k.mostrado(), QString::fromUtf8(k.despues));
        EXPECT_TRUE(v.isVisible());

        // No answer is queued for this third round: the value is already the stored one, so the
        // count of questions must stay where it was.
        const auto preguntas = avisos_->preguntas_no.size();
        corregir();
        EXPECT_EQ(avisos_->preguntas_no.size(), preguntas);
        EXPECT_EQ(avisos_->textos().back(), QString::fromUtf8(k.sin_cambio));
        EXPECT_EQ(guardado(), k.despues_fila);
    }
    // One audit row for each of the three corrections. The rounds answered No and the repeated
    // ones add none.
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Cambió%'"), "3");
    EXPECT_EQ(v.cmbClasificacion->currentText(), "Otros");
    // Nothing of the corrections is left for "Actualizar" to write.
    EXPECT_TRUE(movimiento_sin_cambios(v.modelo()));

    // Read-only: refused before the value is asked for.
    derechos(-1, -1);
    const auto preguntas = avisos_->preguntas.size();
    emit v.Label11->linkActivated(QString());
    EXPECT_EQ(avisos_->textos().back(), "No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
}

TEST_P(VentanaMovimiento, NotasTrasLaClaveDelSupervisor)
{
    // The key is set on the vendedores row with the same type and code that the session user
    // carries.
    sql("update vendedores set id_clave='secreta' where tipo='V' and codigo='000000000'");
    FrmIngEgr v{SolicitudMovimiento{}};

    // With a wrong key the notes window must not appear, so nothing is prepared for it here.
    clave_supervisor(QStringLiteral("otra"));
    v.editar_notas();
    EXPECT_EQ(avisos_->textos().back(), "CLAVE NO VÁLIDA");

    // FrmIConf: letters in the code handed back as typed.
    clave_supervisor(QStringLiteral("secreta"), [] {
        // This is registered while the key prompt is being answered, just before it is accepted,
        // so it is in place when the notes window opens. The code "abc" is not a number, and
        // leaving its box must neither look it up nor clear it.
        al_mostrarse<FrmIConf>([](FrmIConf* d) {
            d->txtcodBenef->setText(QStringLiteral("abc"));
            d->salir_codigo();
            d->txtDescBenef->setText(QStringLiteral("A MANO"));
            d->txtConcepto->setPlainText(QStringLiteral("línea 1\nlínea 2"));
            d->cmdAceptar->click();
        });
    });
    v.editar_notas();
    EXPECT_EQ(v.modelo().beneficiario_codigo, "abc");
    EXPECT_EQ(v.modelo().beneficiario_descripcion, "A MANO");
    EXPECT_EQ(v.modelo().concepto_movimiento, "línea 1\nlínea 2");
    // The count is one although the key was asked for twice: the refused attempt leaves no such
    // audit row.
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like ?",
                         {"Entró a modificar observaciones de Ingresos/Egresos acceso permitido por %"}),
              "1");

    // "Salir" keeps what there was.
    clave_supervisor(QStringLiteral("secreta"), [] {
        al_mostrarse<FrmIConf>([](FrmIConf* d) {
            d->txtConcepto->setPlainText(QStringLiteral("otra cosa"));
            d->CmdSalir->click();
        });
    });
    v.editar_notas();
    EXPECT_EQ(v.modelo().concepto_movimiento, "línea 1\nlínea 2");
}

TEST_P(VentanaMovimiento, InformacionBuscaElNombreDeUnCodigoNumerico)
{
    // Leaving the code box has three outcomes. Code 4 is found and its name replaces the old one;
    // code 5 names nobody, so the name is blanked; an empty code is not looked up at all, so a
    // name typed by hand stays.
    FrmIConf d({QStringLiteral("x"), QStringLiteral("VIEJO"), QString()});
    EXPECT_EQ(d.windowTitle(), "Información ");
    d.txtcodBenef->setText(QStringLiteral("4"));
    d.salir_codigo();
    EXPECT_EQ(d.txtDescBenef->text(), "JUAN");
    d.txtcodBenef->setText(QStringLiteral("5"));
    d.salir_codigo();
    EXPECT_EQ(d.txtDescBenef->text(), "");
    d.txtDescBenef->setText(QStringLiteral("QUEDA"));
    d.txtcodBenef->clear();
    d.salir_codigo();
    EXPECT_EQ(d.informacion().descripcion, "QUEDA");
}

TEST_P(VentanaMovimiento, MonedasDelMovimiento)
{
    FrmIngEgr v(solicitud_pago());
    // With no date set the currency window is refused. No handler is registered for it at this
    // point, so only the notice is expected.
    emit v.Label5->linkActivated(QString());
    EXPECT_EQ(avisos_->textos().back(), "Debe seleccionar una fecha");

    v.DtpFecha->setDate(QDate(2024, 5, 10));
    // The movement is not recorded yet, so the window opens with saving disabled and no rows. It
    // has to be closed from inside, or the activation of the label below would not return.
    al_mostrarse<FrmMM>([](FrmMM* d) {
        EXPECT_EQ(d->windowTitle(), "MultiMonedas");
        EXPECT_FALSE(d->cmdGuardar->isEnabled());
        EXPECT_EQ(d->fpMM->rowCount(), 0);
        d->cmdSalir->click();
    });
    emit v.Label5->linkActivated(QString());

    // The key is built by hand with an id other than zero, and the window is placed under the
    // movements menu before its buttons are checked. Saving is then enabled, although this test
    // inserts no movement 5.
    ClaveMultimoneda guardado;
    guardado.modulo = QStringLiteral("Egresos");
    guardado.id_2 = 5;
    guardado.fecha = QDate(2024, 5, 10);
    FrmMM mm(guardado);
    bajo_menu(c(), &mm, menu_movimientos);
    ASSERT_TRUE(mm.cmdGuardar->isEnabled());
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    avisos_->responder(true);
    mm.cmdGuardar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma actualizar la información?");
    EXPECT_EQ(mm.fpMM->rowCount(), 0);
}

TEST_P(VentanaMovimiento, LineaEditadaYBorrada)
{
    egreso_registrado(5);
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    // linea_editada counts from 1, with 0 meaning that no line is being edited, so the item at
    // index 1 gives 2. Editing copies the row into the boxes and leaves the list as it was.
    v.editar_linea(v.Lista->topLevelItem(1));
    EXPECT_EQ(v.modelo().linea_editada, 2);
    EXPECT_EQ(v.txtCodigo->text(), "6.2");
    EXPECT_EQ(v.txtDescrip->text(), "DOS");
    EXPECT_EQ(v.txtDebe->text(), "0,25");
    EXPECT_EQ(v.txtidMov->text(), "5");
    v.editar_linea(v.Lista->topLevelItem(0));
    EXPECT_EQ(v.cmbCC->currentText(), "VENTAS");

    v.Lista->setCurrentItem(v.Lista->topLevelItem(0));
    avisos_->responder(false);
    // The Delete key goes to the list and acts on its current row. The first answer is No and both
    // rows stay; the second is Sí and only 6.2 remains.
    tecla_movimiento(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    avisos_->responder(true);
    tecla_movimiento(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->preguntas.back(), "¿Desea eliminar el Movimiento?");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "6.2");
    // The total is worked out again from what is left: 1000.75 - 1000.5 = 0.25. The edit begun on
    // the first row is dropped along with it, so linea_editada is back at 0.
    EXPECT_EQ(v.txtMonto->text(), "0,25");
    EXPECT_EQ(v.modelo().linea_editada, 0);
}

TEST_P(VentanaMovimiento, CuentaYMontoDeUnaLinea)
{
    // Account 6.1 accepts movements (-1) and account 6 is only a title (0). Leaving the code box
    // with the title keeps the description already typed; with 6.1 the account's own description
    // replaces it.
    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf, "
        "depreciable) values ('6.1','GASTOS',-1,0,0,0,0,0,0),('6','TITULO',0,0,0,0,0,0,0)");
    FrmIngEgr v{SolicitudMovimiento{}};
    v.txtDescrip->setText(QStringLiteral("ANTES"));
    v.txtCodigo->setText(QStringLiteral("6"));
    v.salir_cuenta_linea();
    EXPECT_EQ(v.txtDescrip->text(), "ANTES");
    v.txtCodigo->setText(QStringLiteral("6.1"));
    v.salir_cuenta_linea();
    EXPECT_EQ(v.txtDescrip->text(), "GASTOS");
    // Leaving the amount box rewrites it in a plain form for editing: the thousands point and the
    // trailing zero go, and the comma stays as the decimal sign.
    v.txtDebe->setText(QStringLiteral("1.234,50"));
    v.salir_monto();
    EXPECT_EQ(v.txtDebe->text(), "1234,5");
}

TEST_P(VentanaMovimiento, ElRegistroAbreUnMovimientoPorSuTipoYSuId)
{
    ingreso(6, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
    // With an empty opener installed, asking to see a movement just returns false and no window
    // appears. Registering the treasury windows installs the real one.
    instalar_abridor_movimiento({});
    EXPECT_FALSE(ver_movimiento_registrado(true, 6, nullptr));
    registrar_ventanas_treasury();
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        EXPECT_EQ(d->windowTitle(), "Ingreso a cuenta ");
        EXPECT_EQ(d->cmbBancoI->currentText(), "DOS");
        d->reject();
    });
    EXPECT_TRUE(ver_movimiento_registrado(true, 6, nullptr));
    // The opener stays installed after this test ends, so it is emptied again to keep the next
    // ones from inheriting it.
    instalar_abridor_movimiento({});
}

TEST_P(VentanaMovimiento, MasAgregaOReemplazaLaLinea)
{
    egreso_registrado(5);
    FrmIngEgr v(solicitud_pago());
    v.txtDebe->setText(QStringLiteral("10"));
    // The amount is there but the description is not, so the line is refused and the focus moves
    // to the missing box. Below, an amount of zero is refused too and the focus goes to the
    // amount.
    v.cmdaddl->click();
    EXPECT_EQ(avisos_->textos().back(), "Los Campos En Azules son Obligatorios");
    EXPECT_EQ(v.focusWidget(), v.txtDescrip);
    v.txtDescrip->setText(QStringLiteral("AJUSTE"));
    v.txtDebe->setText(QStringLiteral("0"));
    v.cmdaddl->click();
    EXPECT_EQ(avisos_->textos().size(), 2u);
    EXPECT_EQ(v.focusWidget(), v.txtDebe);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    // An amount that does not read is refused naming it, never its digits.
    v.txtDebe->setText(QStringLiteral("12abc"));
    v.salir_monto();
    EXPECT_EQ(v.txtDebe->text(), "12abc");
    v.cmdaddl->click();
    EXPECT_EQ(avisos_->textos().back(), "El campo Monto (línea 3) «12abc» no es un número válido");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    // Kept to the cent: more decimals are refused naming the line it would be.
    for (const char* menudo : {"0,004", "0.004", "99,995"}) {
        v.txtDebe->setText(QString::fromLatin1(menudo));
        v.cmdaddl->click();
        EXPECT_EQ(avisos_->textos().back(), "El campo Monto (línea 3) admite 2 decimales") << menudo;
        EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    }

    v.txtDebe->setText(QStringLiteral("-50"));
    v.cmdaddl->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    // The item's user data tells rows apart: 1 on this line added by hand, 2 further down on a
    // recorded line that was changed. The new row needs no account code, and the total goes from
    // 100 to 100 - 50 = 50.
    EXPECT_EQ(v.Lista->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(v.Lista->topLevelItem(2)->text(0), "");
    EXPECT_EQ(v.txtMonto->text(), "50,00");
    EXPECT_EQ(v.txtDescrip->text(), "");

    // A recorded line changed in place keeps its stored-line columns.
    FrmIngEgr r(LadoMovimiento::Egreso, 5);
    r.editar_linea(r.Lista->topLevelItem(1));
    r.txtDebe->setText(QStringLiteral("3"));
    r.cmdaddl->click();
    ASSERT_EQ(r.Lista->topLevelItemCount(), 2);
    // The fourth column is compared with itself because its value is not known beforehand; the
    // check after this one makes sure it is not blank. The amount column shows "3" as typed, and
    // the total becomes 1000.5 + 3 = 1003.50.
    EXPECT_EQ(textos_fila(r.Lista, 1).mid(0, 5),
              QStringList({"6.2", "DOS", "3", textos_fila(r.Lista, 1).value(3), "5"}));
    EXPECT_NE(textos_fila(r.Lista, 1).value(3), "");
    EXPECT_EQ(r.Lista->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(r.txtMonto->text(), "1.003,50");
    EXPECT_EQ(r.modelo().linea_editada, 0);
}

TEST_P(VentanaMovimiento, ActualizarRechazaEnOrden)
{
    derechos(-1, -1);
    // With no closing rows, tomorrow's date is refused further down as later than the last
    // closing, while 10/05/2024 is accepted.
    sql("delete from cierre_adm");
    FrmIngEgr v{SolicitudMovimiento{}};
    QAction* actualizar = v.Toolbar1->actions().first();
    ASSERT_TRUE(actualizar->isEnabled());
    // Triggers the update and returns the latest notice. The window stays open after each refusal,
    // so every step mends just what was complained about and the next expected text is the
    // following check in the order.
    const auto aviso = [&] {
        actualizar->trigger();
        return avisos_->textos().back();
    };
    EXPECT_EQ(aviso(), "No posee los suficientes permisos para realizar esta operación");
    sql("update permisologia set lectura=0, modificar=0 where men_id='02.001'");
    EXPECT_EQ(aviso(), "No posee los suficientes permisos para realizar esta operación");
    // Modifying is allowed again but including is not. The refusal for that comes only after the
    // date, the account, the closing and the lines have passed.
    derechos(0, -1, 0);
    EXPECT_EQ(aviso(), "Debe especificar una fecha del movimiento");
    v.DtpFecha->setDate(QDate::currentDate().addDays(1));
    EXPECT_EQ(aviso(), "Debe Seleccionar un banco para continuar ");
    v.cmbBancoE->setCurrentText("UNO");
    EXPECT_EQ(aviso(), "La fecha seleccionada es mayor al ultimo cierre");
    v.DtpFecha->setDate(QDate(2024, 5, 10));
    EXPECT_EQ(aviso(), "No hay registros que procesar");
    // An expense of 0 or below is refused before any question.
    v.txtDescrip->setText(QStringLiteral("DESCUENTO"));
    v.txtDebe->setText(QStringLiteral("-0,5"));
    v.cmdaddl->click();
    EXPECT_EQ(aviso(),
              "No se pudo guardar el egreso: el egreso suma -0,50, y un egreso se registra solo por un total "
              "mayor que 0,00; no se registró nada");
    v.txtDescrip->setText(QStringLiteral("PAGO"));
    v.txtDebe->setText(QStringLiteral("1"));
    v.cmdaddl->click();
    // incluir is needed to record a new movement.
    EXPECT_EQ(aviso(), "No posee los suficientes permisos para realizar esta operación");
    derechos(0, -1);
    // After each notice the loop fills in the field just asked for: concept, then payment form,
    // then number. On the fourth round, about the beneficiary, the last branch only writes the
    // same 77 again, and the payee is dealt with below.
    for (const char* falta : {"Debe especificar un concepto", "Debe especificar una forma de pago",
                              "Debe especificar un numero de movimiento", "Debe especificar un beneficiario"}) {
        EXPECT_EQ(aviso(), QString::fromUtf8(falta));
        if (v.txtConcepto->text().isEmpty())
            v.txtConcepto->setText(QStringLiteral("Pago"));
        else if (v.cmbFp->currentIndex() < 0)
            v.cmbFp->setCurrentText("DP");
        else
            v.txtNroDepCh->setText(QStringLiteral("77"));
    }
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "0");

    // A payee's code is taken whole or refused naming its form, before the
    // summary: a client's wants its letter.
    v.txtcodBenef->setText(QStringLiteral("4"));
    EXPECT_EQ(aviso(),
              "El código de cliente «4» del campo Beneficiario no es válido: escriba la letra de su tipo, un "
              "espacio y su código (por ejemplo «J 30123»)");
    EXPECT_TRUE(avisos_->preguntas.empty());
    // One in its form that names nobody, too.
    v.cmbClasificacion->setCurrentIndex(3);
    v.txtcodBenef->setText(QStringLiteral("99"));
    EXPECT_EQ(aviso(),
              "El campo Beneficiario no nombra a nadie: no hay ningún beneficiario de «Otros» de código «99». Escriba "
              "parte de su nombre en la caja y pulse Enter o F4 para elegirlo.");
    EXPECT_TRUE(avisos_->preguntas.empty());
    v.txtcodBenef->setText(QStringLiteral("4"));
    // The summary names the chosen account as the list shows it and the
    // total as amounts show; No writes nothing.
    avisos_->responder(false);
    actualizar->trigger();
    EXPECT_EQ(avisos_->preguntas.back(),
              "¿Confirma el egreso del banco UNO\rCon forma de pago DP\rNro dep/cheque 77\rDe Fecha 10/05/2024\r"
              "Por un total de 0,50\rPor concepto de Pago");
    // No is the answer Enter gives.
    EXPECT_EQ(avisos_->preguntas_no.back(), avisos_->preguntas.back());
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "0");
    // Yes: the confirmation's audit sentence writes the total the same way.
    avisos_->responder(true);
    avisos_->responder(false);  // no voucher sheet
    actualizar->trigger();
    // The audit sentence differs from the question: it has the account's code where the question
    // has its description, and the total 0,50 appears as " .5", with a leading blank and no zero
    // before the point.
    EXPECT_EQ(auditorias(QStringLiteral("Registró Egreso de cuenta BANCO1Con forma de pago DP Nro dep/cheque 77 De "
                                        "Fecha 10/05/2024 Por un total de  .5 Por concepto de Pago")),
              1);
}

TEST_P(VentanaMovimiento, RegistraElEgresoYDevuelveSuId)
{
    std::vector<qint64> marcados;
    SolicitudMovimiento s = solicitud_pago();
    // The caller's action receives the new id while the movement is being recorded, and an empty
    // result means success. The vector is captured by reference, which holds because the window
    // has closed before it goes out of scope.
    s.al_registrar = [&marcados](Conexion&, qint64 id) -> Resultado<void> {
        marcados.push_back(id);
        return {};
    };
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        d->cmbBancoE->setCurrentText("UNO");
        d->cmbFp->setCurrentText("DP");
        d->txtNroDepCh->setText(QStringLiteral("77"));
        d->DtpFecha->setDate(QDate(2024, 5, 10));
        d->Toolbar1->actions().first()->trigger();
    });
    // Both answers are queued before the window opens, since the call below returns only after
    // everything has been asked and the movement recorded.
    avisos_->responder(true);
    avisos_->responder(false);
    const auto id = abrir_movimiento_tesoreria(s);
    ASSERT_EQ(id, std::optional<qint64>(1))
        << (avisos_->textos().empty() ? "" : avisos_->textos().back().toStdString());
    // A deposit is offered the voucher sheet (a cheque prints its own).
    EXPECT_EQ(avisos_->preguntas.back(), "¿Desea imprimir comprobante de egreso?");
    EXPECT_EQ(marcados, std::vector<qint64>({1}));
    // Type 2 places the code 15 in id_trabajador. The concept is stored in capitals, whereas the
    // audit sentence checked below keeps it as it was typed.
    EXPECT_EQ(fila_texto("select tipo_benef, id_trabajador, beneficiario, concepto from enc_cxp where id_mov=1"),
              "2|15|ANA DÍAZ|PAGO DE NÓMINAS INDIVIDUAL");
    // Recording leaves two audit rows that begin alike, a short one with date and amount and a
    // long one repeating the summary. The two checks after this one look for each.
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Registró Egreso de cuenta %'"),
              "2");
    EXPECT_EQ(auditorias(QStringLiteral("Registró Egreso de cuenta fecha 10/05/2024 monto 100,00")), 1);
    EXPECT_EQ(auditorias(QStringLiteral("Registró Egreso de cuenta BANCO1Con forma de pago DP Nro dep/cheque 77 De "
                                        "Fecha 10/05/2024 Por un total de  100 Por concepto de Pago de nóminas "
                                        "Individual")),
              1);
}

// The empty date opens its calendar on today's month; the date typed whole
// is the movement's.
TEST_P(VentanaMovimiento, FechaVaciaAbreEnHoyYLaEscritaSeRegistra)
{
    sql("delete from cierre_adm");
    // The closing is placed after the date typed below; otherwise 15/12/2026 could be refused as
    // later than the last closing.
    sql("insert into cierre_adm (ca_fecha, ca_activo) values ('2026-12-31',-1)");
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        QDateEdit* fecha = d->DtpFecha;
        EXPECT_EQ(fecha->text().trimmed(), "");
        // A point six pixels from the right edge, halfway down, falls on the arrow that drops the
        // calendar.
        clic_en(fecha, QPoint(fecha->width() - 6, fecha->height() / 2));
        QCalendarWidget* cal = fecha->calendarWidget();
        EXPECT_TRUE(cal->isVisible());
        EXPECT_EQ(cal->yearShown(), QDate::currentDate().year());
        EXPECT_EQ(cal->monthShown(), QDate::currentDate().month());
        // The calendar is closed without picking a day, so the date that gets recorded can only
        // come from the typed text.
        cal->window()->close();
        teclear(fecha, QStringLiteral("15/12/2026"));
        EXPECT_EQ(fecha->text(), "15/12/2026");
        d->cmbBancoE->setCurrentText("UNO");
        d->cmbFp->setCurrentText("DP");
        d->txtNroDepCh->setText(QStringLiteral("77"));
        d->Toolbar1->actions().first()->trigger();
    });
    avisos_->responder(true);
    avisos_->responder(false);
    const auto id = abrir_movimiento_tesoreria(solicitud_pago());
    ASSERT_EQ(id, std::optional<qint64>(1))
        << (avisos_->textos().empty() ? "" : avisos_->textos().back().toStdString());
    EXPECT_EQ(fila_texto("select fecha from enc_cxp where id_mov=1").left(10), "2026-12-15");
}

TEST_P(VentanaMovimiento, UnFalloDejaLaVentanaAbierta)
{
    // The caller's action refusing, and a third line the database rejects.
    SolicitudMovimiento accion = solicitud_pago();
    accion.al_registrar = [](Conexion&, qint64) -> Resultado<void> {
        return Fallo::regla(QStringLiteral("nómina ya pagada"));
    };
    SolicitudMovimiento linea = solicitud_pago();
    // The amount is 9,999,999,999,999,990. This request has four lines, one of them zero, so three
    // are listed; the other request lists two. That number also tells the cases apart in the
    // trace.
    linea.lineas.push_back({"6.9", "MALA", Decimal::literal("999999999999999") * Decimal(10), "", QVariant()});
    const struct {
        const SolicitudMovimiento* solicitud;
        int lineas;
    } casos[] = {{&accion, 2}, {&linea, 3}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lineas);
        FrmIngEgr v(*caso.solicitud);
        // The window is used without the opening call, so it must be shown here for the visibility
        // check after the failure to mean anything.
        v.show();
        v.cmbBancoE->setCurrentText("UNO");
        v.cmbFp->setCurrentText("DP");
        v.txtNroDepCh->setText(QStringLiteral("77"));
        v.DtpFecha->setDate(QDate(2024, 5, 10));
        // Only the confirmation is answered. Recording fails after it, so the voucher question is
        // not reached.
        avisos_->responder(true);
        v.Toolbar1->actions().first()->trigger();
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.id_registrado(), std::nullopt);
        // The failure the recording returned is what the window says.
        if (caso.solicitud == &accion) {
            ASSERT_FALSE(avisos_->textos().empty());
            EXPECT_EQ(avisos_->textos().back(), "nómina ya pagada");
        }
        EXPECT_EQ(v.Lista->topLevelItemCount(), caso.lineas);
        // Heading, lines and audit must all be absent: a failure in the last step, or in one of
        // the lines, undoes what had been written before it.
        EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "0");
        EXPECT_EQ(fila_texto("select count(*) from ren_cxp"), "0");
        EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'Registró%'"), "0");
    }
}

namespace {

// Stands in for the platform's printer dialog. It sets the printer as a user would, sending the
// output to a PDF at `ruta` with the chosen number of copies, and then returns the prepared
// answer. It is installed by pointer, so it must be uninstalled before it goes out of scope.
class DialogoImpresoraMovimiento : public DialogoImpresoraPlataforma {
public:
    bool mostrar(QPrinter& ajustes, QWidget*) override
    {
        // Calls are counted and the settings applied even when the answer will be a cancellation,
        // so it is the returned value alone that decides whether anything is printed.
        ++veces;
        ajustes.setOutputFormat(QPrinter::PdfFormat);
        ajustes.setOutputFileName(ruta);
        ajustes.setCopyCount(copias);
        return aceptar;
    }
    int veces = 0;
    int copias = 1;
    bool aceptar = true;
    QString ruta;
};

}  // namespace

TEST_P(VentanaMovimiento, ChequeImpresoOCancelado)
{
    // The account's layout places the voucher's amounts.
    sql("update cuentas_bancarias set pos_descrip_monto_ch_x=155, pos_total_importe_ch_x=175 where codigo='BANCO1'");
    QTemporaryDir carpeta;
    DialogoImpresoraMovimiento dialogo;
    dialogo.ruta = carpeta.filePath(QStringLiteral("cheque.pdf"));
    instalar_dialogo_impresora(&dialogo);
    // Records one cheque expense in a window of its own and returns its id. Each call needs a
    // different number, because a cheque number already used on the account is refused.
    const auto cheque = [this](const char* numero) {
        FrmIngEgr v(solicitud_pago());
        v.cmbBancoE->setCurrentText("UNO");
        v.cmbFp->setCurrentText("CH");
        v.txtNroDepCh->setText(QString::fromLatin1(numero));
        v.DtpFecha->setDate(QDate(2024, 5, 10));
        avisos_->responder(true);
        avisos_->responder(true);
        v.Toolbar1->actions().first()->trigger();
        return v.id_registrado();
    };
    // Cancelling the print does not undo the expense: it keeps its id and its voucher number, and
    // only the file is missing.
    dialogo.aceptar = false;
    EXPECT_EQ(cheque("501"), std::optional<qint64>(1));
    EXPECT_EQ(avisos_->textos().back(), "Impresión Cancelada");
    EXPECT_FALSE(QFile::exists(dialogo.ruta));
    EXPECT_EQ(fila_texto("select comp_egr from enc_cxp where id_mov=1"), "0000000001");

    dialogo.aceptar = true;
    dialogo.copias = 2;
    EXPECT_EQ(cheque("502"), std::optional<qint64>(2));
    // Two calls for two cheques, the cancelled one included. Asking for two copies does not bring
    // the dialog up twice.
    EXPECT_EQ(dialogo.veces, 2);
    EXPECT_TRUE(QFile::exists(dialogo.ruta));
    EXPECT_EQ(impresora_plataforma().copyCount(), 2);

    // Without a layout the cheque is not printed cut: the clerk reads where
    // to set it.
    sql("update cuentas_bancarias set pos_descrip_monto_ch_x=Null, pos_total_importe_ch_x=Null where "
        "codigo='BANCO1'");
    // The file left by cheque 502 is removed first; otherwise its presence would look like a print
    // of 503. The expense itself is still recorded, as id 3.
    QFile::remove(dialogo.ruta);
    EXPECT_EQ(cheque("503"), std::optional<qint64>(3));
    EXPECT_EQ(avisos_->textos().back(),
              "La cuenta BANCO1 no tiene configurado el formato de su cheque: sus montos saldrían cortados. "
              "Configúrelo con «Conf .Chequera» de la cuenta en Cuentas Bancarias. No se imprimió el cheque.");
    EXPECT_FALSE(QFile::exists(dialogo.ruta));
    // The dialog is a local object and the platform printer is shared beyond this test, so the
    // pointer is withdrawn and the output file, format and copies are put back for the tests that
    // follow.
    instalar_dialogo_impresora(nullptr);
    impresora_plataforma().setOutputFileName(QString());
    impresora_plataforma().setOutputFormat(QPrinter::NativeFormat);
    impresora_plataforma().setCopyCount(1);
}

namespace {

// A printer output that keeps every job: a FIFO this end holds open for
// reading and writing, so each job opens it at once and its PDF stays in the
// pipe, which is widened to hold a few cheques.
class SalidaTrabajosCheque {
public:
    explicit SalidaTrabajosCheque(const QString& ruta)
    {
        const QByteArray nombre = QFile::encodeName(ruta);
        // Opening for both reading and writing means there is always a reader and a writer, so
        // neither this open nor a job's waits for the other end. Non-blocking mode lets a read
        // return at once when the pipe is empty, which is how trabajos knows it has finished.
        if (::mkfifo(nombre.constData(), 0600) == 0)
            fd_ = ::open(nombre.constData(), O_RDWR | O_NONBLOCK);
        // Widened to 1,048,576 bytes because nothing reads while a job prints: a full pipe would
        // leave the writer waiting for a read that comes only after printing ends.
        if (fd_ >= 0)
            ::fcntl(fd_, F_SETPIPE_SZ, 1 << 20);
    }
    ~SalidaTrabajosCheque()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // False when either the FIFO could not be created or it could not be opened; both leave the
    // descriptor at -1.
    bool lista() const { return fd_ >= 0; }
    // The jobs written since the last call.
    int trabajos()
    {
        QByteArray datos;
        char bloque[65536];
        // Reads until the pipe is empty and counts afterwards. Each PDF begins with one "%PDF-"
        // mark, and counting over the joined bytes finds it even if it was split between two
        // reads. Emptying the pipe is also what makes the next call see new jobs only.
        for (ssize_t n; (n = ::read(fd_, bloque, sizeof bloque)) > 0;)
            datos.append(bloque, n);
        return datos.count("%PDF-");
    }

private:
    int fd_ = -1;
};

}  // namespace

TEST_P(VentanaMovimiento, UnChequePorCadaCopia)
{
    sql("update cuentas_bancarias set pos_descrip_monto_ch_x=155, pos_total_importe_ch_x=175 where codigo='BANCO1'");
    QTemporaryDir carpeta;
    DialogoImpresoraMovimiento dialogo;
    dialogo.ruta = carpeta.filePath(QStringLiteral("trabajos"));
    // The FIFO must exist before the first job, so that the job writes into it and does not create
    // an ordinary file of that name. Declared after the folder, it is closed before the folder is
    // removed.
    SalidaTrabajosCheque salida(dialogo.ruta);
    ASSERT_TRUE(salida.lista());
    instalar_dialogo_impresora(&dialogo);
    // N copies must come out as N separate jobs, not as one job that asks for N copies. A
    // cancelled dialog gives none, whatever number of copies was set in it.
    const struct {
        bool aceptar;
        int copias;
        int trabajos;
    } casos[] = {{true, 2, 2}, {true, 1, 1}, {false, 3, 0}, {true, 3, 3}};
    int numero = 600;
    for (const auto& caso : casos) {
        SCOPED_TRACE(numero);
        dialogo.aceptar = caso.aceptar;
        dialogo.copias = caso.copias;
        FrmIngEgr v(solicitud_pago());
        v.cmbBancoE->setCurrentText("UNO");
        v.cmbFp->setCurrentText("CH");
        // Incremented before use, so the cheques are 601 to 604. They must differ, as the account
        // does not take the same cheque number twice.
        v.txtNroDepCh->setText(QString::number(++numero));
        v.DtpFecha->setDate(QDate(2024, 5, 10));
        avisos_->responder(true);
        avisos_->responder(true);
        v.Toolbar1->actions().first()->trigger();
        EXPECT_TRUE(v.id_registrado().has_value());
        // Called on every round, the cancelled one included, so that each count covers just that
        // round's jobs.
        EXPECT_EQ(salida.trabajos(), caso.trabajos);
    }
    // All four expenses are recorded, the one whose print was cancelled among them.
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "4");
    instalar_dialogo_impresora(nullptr);
    impresora_plataforma().setOutputFileName(QString());
    impresora_plataforma().setOutputFormat(QPrinter::NativeFormat);
    impresora_plataforma().setCopyCount(1);
}

TEST_P(VentanaMovimiento, IngresoRepetidoPreguntaAntesDelResumen)
{
    // The earlier income has number 77 on the same account but a date one day later than the new
    // one, so the repetition is recognised although the dates differ.
    ingreso(6, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
    SolicitudMovimiento s = solicitud_pago();
    s.lado = LadoMovimiento::Ingreso;
    FrmIngEgr v(s);
    v.show();
    v.cmbBancoI->setCurrentText("DOS");
    v.cmbFp->setCurrentText("DP");
    v.DtpFecha->setDate(QDate(2024, 5, 10));
    const QString resumen = QStringLiteral("¿Confirma el ingreso del banco DOS\r");
    // With 77 a No to the repeated number stops before the summary; a Sí goes on to the summary,
    // where No stops it again. With 78 only the summary is asked. Each row has as many answers as
    // questions, so none is left over for the next.
    const struct {
        const char* numero;
        std::vector<bool> respuestas;
        std::vector<bool> repetido_y_resumen;  // which questions came, in order
    } casos[] = {
        {"77", {false}, {true}},
        {"77", {true, false}, {true, false}},
        {"78", {true}, {false}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.respuestas.size());
        // Cleared for each case so that the positions below match the expected order from the
        // first question on.
        avisos_->preguntas.clear();
        v.txtNroDepCh->setText(QString::fromLatin1(caso.numero));
        for (bool r : caso.respuestas)
            avisos_->responder(r);
        v.grabar_movimiento();
        ASSERT_EQ(avisos_->preguntas.size(), caso.repetido_y_resumen.size())
            << (avisos_->textos().empty() ? "" : avisos_->textos().back().toStdString());
        for (size_t i = 0; i < avisos_->preguntas.size(); ++i) {
            const QString& pregunta = avisos_->preguntas[i];
            if (caso.repetido_y_resumen[i])
                EXPECT_TRUE(pregunta.startsWith("Ya existe un Movimiento de número 77 registrado, de fecha 11/05/2024"))
                    << pregunta.toStdString();
            else
                EXPECT_TRUE(pregunta.startsWith(resumen)) << pregunta.toStdString();
        }
    }
    // Only the last was confirmed: the income is recorded and the window closes.
    EXPECT_FALSE(v.isVisible());
    // The new income takes the id after the existing 6. The expense table stays empty, since the
    // request was switched to the income side.
    EXPECT_EQ(v.id_registrado(), std::optional<qint64>(7));
    EXPECT_EQ(fila_texto("select count(*) from enc_cxc"), "2");
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "0");
}
