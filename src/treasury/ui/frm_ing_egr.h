#pragma once
// FrmIngEgr, the income and expense movement window: the payment dialog of
// the whole program and the viewer of a recorded movement. It binds to the
// widget-free ModeloMovimiento (treasury/edicion_movimiento.h): the controls
// show the model, and each handler reads the controls into it, asks the core
// and shows the answer. Its rights are those of its own menu code
// (menu_movimientos), whatever menu is current.
//
// A paying window opens it through abrir_movimiento_tesoreria
// (treasury/ui/movimiento_tesoreria.h), a recorded movement through
// mostrar_movimiento_tesoreria.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "treasury/edicion_movimiento.h"
#include "treasury/ui/busqueda_pagado.h"
#include "treasury/ui/cheque_impresion.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class FrmIngEgr : public QDialog {
    Q_OBJECT
public:
    // A new movement from a paying window's request.
    explicit FrmIngEgr(const SolicitudMovimiento& solicitud, QWidget* padre = nullptr);
    // A recorded movement of that kind and id. One that cannot be read opens
    // empty with its failure shown (warning box and status bar), and no
    // update, annulment, deletion or reprint enabled. So does any window
    // whose opening failed (its lists unread, the connection lost): the
    // first failure said once, in the words of what it was opening, and
    // nothing that needs what failed enabled.
    FrmIngEgr(LadoMovimiento lado, qint64 id_mov, QWidget* padre = nullptr);

    // The model as the controls leave it.
    const ModeloMovimiento& modelo();
    // The id of the movement this window recorded; nothing until it does.
    std::optional<qint64> id_registrado() const { return id_registrado_; }

    // Refills the cost-centre combo.
    void combo_cc();

    // Handlers, as the controls call them.
    void salir_forma_pago();
    // False when the number may not stay (the focus goes back to it).
    bool salir_numero();
    // The payee's search from the code box (Enter, F4, and the
    // "Beneficiario:" link on a movement being made; CajasPagado).
    void buscar_beneficiario();
    // The name of the code in the box.
    void salir_beneficiario();
    void salir_cuenta_linea();
    void salir_monto();
    // The corrections of a recorded movement, by their labels: its
    // account ("Banco/Caja:", chosen in the selection window), its voucher
    // ("Comprobante:", typed in an input box), its payee ("Beneficiario:",
    // searched among his kind's). The window stays on the movement.
    void corregir_cuenta_movimiento();
    void corregir_comprobante_movimiento();
    void corregir_beneficiario_movimiento();
    void editar_notas();
    void ver_monedas();
    void editar_linea(QTreeWidgetItem* item);
    void borrar_linea();
    // "+": adds the entry fields' line or replaces the one being edited.
    void agregar_linea();
    // "Actualizar": the checks, then the update of a recorded movement (the
    // window stays open; with nothing changed it says so and writes
    // nothing) or the confirmation and the recording of a new income or
    // expense (the window closes with the new id).
    void grabar_movimiento();
    // "Anular" and "Eliminar": the recorded movement annulled or deleted
    // with what it paid released (treasury/anulacion_movimiento.h), carrying
    // what the window read (another clerk's change since refuses it, shown
    // by mostrar_rechazo); the window closes once done, and stays when a
    // question is answered No. An annulled movement offers neither.
    void anular_registro();
    void eliminar_registro();
    // "Imprimir": a cheque expense's cheque once per copy chosen in the
    // printer dialog, anything else's voucher sheet; "¿Desea Re-Imprimir el
    // Documento?" first only when its voucher went out already
    // (treasury/reimpresion.h).
    void reimprimir_documento();
    // "Ver IGTF": the tax movement of the expense in FrmConcAdi; an expense
    // without one says so.
    void ver_detalle_igtf();

    // Prints one cheque (replaced by tests).
    std::function<bool(const DatosCheque&, QString&)> imprimir_documento_cheque = imprimir_cheque;

    QComboBox* cmbBancoE;
    QComboBox* cmbBancoEID;
    QComboBox* cmbBancoI;
    QComboBox* cmbBancoIID;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cmbFp;
    QLineEdit* txtNroDepCh;
    QDateEdit* DtpFecha;
    QComboBox* cmbClasificacion;
    QLineEdit* txtcodBenef;
    QLineEdit* txtDescBenef;
    QLabel* Label8;
    QLineEdit* txtConcepto;
    QLabel* Label7;
    QLineEdit* txtCompEgr;
    QLabel* Label11;
    QLineEdit* txtMonto;
    QLabel* Label5;
    QLabel* lblid;
    QLabel* lblCC;
    QComboBox* CmbObras;
    QCheckBox* chkDiferido;
    QCheckBox* chkrecargo;
    QCheckBox* chkendosable;
    QCheckBox* ChkValidar;
    QLineEdit* txtCodigo;
    QLineEdit* txtDescrip;
    QLineEdit* txtDebe;
    QComboBox* cmbCC;
    QPushButton* cmdaddl;
    QLineEdit* txtidReg;
    QLineEdit* txtidMov;
    QLineEdit* txtTd;
    QLineEdit* txtNumdoc;
    QLineEdit* txtCodprov;
    QLineEdit* txtidTrab;
    QTreeWidget* Lista;
    QToolBar* Toolbar1;
    QStatusBar* Barra;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit FrmIngEgr(QWidget* padre);
    void abrir(ModeloMovimiento modelo);
    // The model from the controls, and the controls from the model.
    void leer_controles();
    // A failure of the lists goes to `fallos`.
    void mostrar_modelo(std::vector<Fallo>& fallos);
    void mostrar_lineas();
    void seleccionar_cuenta(QComboBox* visible, QComboBox* oculta, const QString& codigo);
    static QString cuenta_elegida(const QComboBox* visible, const QComboBox* oculta);
    QDate fecha() const;
    void confirmar_movimiento();
    // The correction's refusal shown; true when it may go on.
    bool puede_corregir(Correccion que);
    // A correction once its value is chosen: refused, or nothing to change,
    // before any question; asked, No by default; written and said, from
    // and to, the window showing the corrected value as stored.
    void corregir_movimiento(const Resultado<CambioCorreccion>& previsto,
                             const std::function<Resultado<CambioCorreccion>()>& corregir);
    // The opening's failure shown, when it failed: nothing that needs what
    // failed goes on.
    bool apertura_fallida();
    // Whether the recorded movement is a payment that keeps its form
    // (guarda_lo_pagado), into forma_fija_.
    Resultado<void> leer_forma_fija();
    // What the toolbar and the boxes enable for the model: an annulled
    // movement is read only, a payment's «Forma de Pago» stays as it is.
    void mostrar_estado();
    // A refusal shown. The company busy or a duplicate key (no change of
    // the movement) says to try again and keeps what the clerk typed. The
    // stale check's own refusal (another clerk changed the recorded
    // movement since it was read: TipoFallo::Cambio) shows the movement as
    // it now stands: gone, nothing enabled; else at once when nothing was
    // typed, or when the clerk answers Yes to letting what he typed go.
    // Annulled since, it is read only with no «Anular» or «Eliminar», its
    // lines at the amounts it had (No keeps the typing, read only).
    void mostrar_rechazo(const Fallo& rechazo);
    // The printer dialog for that document type, then one cheque per copy;
    // false when the dialog was cancelled or a cheque did not print.
    bool imprimir_cheques(const QString& comprobante, const QString& tipo_documento, const QString& pagado);
    // The expense's cheque and voucher printed: a later print asks first.
    void marcar_impreso(qint64 id_mov);
    void actualizar_registrado();
    void quitar_registro(bool anular);

    ModeloMovimiento modelo_;
    std::optional<Fallo> fallo_apertura_;
    std::optional<qint64> id_registrado_;
    std::function<Resultado<void>(Conexion&, qint64)> al_registrar_;
    // Opened by a paying window with its request: that window says what
    // the recording wrote, its bank charges included.
    bool solicitado_ = false;
    bool forma_fija_ = false;
    std::unique_ptr<CajasPagado> pagado_;
};
