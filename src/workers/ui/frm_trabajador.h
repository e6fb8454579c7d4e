#pragma once
// frmTrab, the worker window: one worker created, looked at, changed or
// deleted at a time, always shown modally. It opens on
// sesion().id_trabajador_actual (above 0: that worker; otherwise empty) and
// runs the return from vacations each time it opens.
//
// Parts of the record kept in other tables (family members, accounts,
// agreements, ...) plug in as a ParteTrabajador: the window hands each its
// worker to show, clears it with the window, and saves it inside the
// worker's one transaction.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "workers/trabajador.h"

class Hoja;
class PaginaNotas;
class PaginaPagos;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

// What an opener may hand the worker window: called each time the window
// saves or deletes a worker.
struct AlCambiarTrabajadores {
    std::function<void()> hecho;
};

class ParteTrabajador : public SateliteTrabajador {
public:
    // Shows the part of that worker (0: none).
    virtual void cargar_parte(int id_trabajador) = 0;
};

class FrmTrab : public QDialog {
    Q_OBJECT
public:
    explicit FrmTrab(QWidget* padre = nullptr);

    // A part of the record in its own tab (not owned; it outlives the window
    // or is one of its children).
    void agregar_parte(ParteTrabajador* parte, QWidget* pagina, const QString& titulo);

    // The nine required entries hold something (the code, name, surname,
    // salary, worker type, position, shift, department and condition).
    bool validar_campos() const;
    // The department's description; empty when none has that id.
    QString buscar_dpto(int dpto) const;
    // Refills the four lists of typed sizes with the values on file.
    void inicializar_medidas();
    // Shows the worker named by the code box; a code with no row changes
    // no field.
    void cargar_trabajador();

    // The toolbar's buttons by index (1 "Incluir" ... 7 "Salir").
    QAction* boton_barra(int indice) const;

    // Fills the information sheet with the worker id_trabajador_actual.
    void imprimir_ficha_trabajador();
    // Looks the identity card up at the tax authority: the tax id into
    // txtRif, the registered name into lblNombre.
    void consultar_rif();
    // Leaving the cédula: a letter typed before it goes to "Venezolano" and
    // the box keeps the digits.
    void separar_nacionalidad();
    void importar_trabajadores();
    // Whether the record shown holds what was typed since it was loaded,
    // started or saved.
    bool con_cambios_sin_guardar() const;
    // Esc, "Salir" and the close button: with changes not saved, the
    // question "… ¿Desea salir sin guardarlos?" (No by default) first.
    void reject() override;

    // The information sheet the print button shows (not on screen).
    Hoja* fpReporte;
    PaginaNotas* notas;
    PaginaPagos* pagos;

    // The pending photo file (chosen and not yet stored).
    QString ruta_foto() const { return ruta_foto_; }

    QToolBar* Barra;
    QGroupBox* Frame1;
    QLineEdit* txtCodigo;
    QLineEdit* txtCedula;
    QLineEdit* txtNombre;
    QLineEdit* txtApellido;
    QLabel* lblFechaTrab;
    QPushButton* cmdAri;
    QPushButton* cmdConsultar;
    QTabWidget* SSTab1;

    // General.
    QLabel* pFoto;
    QPushButton* cmdFoto;
    QPushButton* cmdBorrar;
    QPushButton* cmdAmpliar;
    QDateEdit* DTPNacimiento;
    QLineEdit* txtDireccion;
    QLineEdit* txttel1;
    QLineEdit* txttel2;
    QComboBox* cmbedocivil;
    QComboBox* cmbsexo;
    QCheckBox* chknac;
    QLineEdit* txtRif;
    QLabel* lblNombre;  // the name the tax-id lookup found
    QLineEdit* txtISLR;
    QLineEdit* txtcorreo;
    QDateEdit* DTPingreso;
    QDateEdit* DTPEgreso;
    QDateEdit* DTPVcto;
    QComboBox* cmbCondicion;
    QLabel* Label11;
    QLineEdit* txtSueldo;
    QLineEdit* txtDiario;
    QPushButton* cmdDiario;
    QComboBox* cmbTipot;
    QPushButton* cmbirt;
    QComboBox* cmbCargo;
    QPushButton* cmbIr;
    QComboBox* cmbTurno;
    QPushButton* cmdirtu;
    QComboBox* cmbDpto;
    QPushButton* cmdDtpo;
    QComboBox* cmbSucursal;
    QPushButton* cmdSucursal;
    QComboBox* cmbObra;
    QLineEdit* txtSup;
    QLineEdit* txtNomSup;
    QCheckBox* chkemp;
    QCheckBox* chkVendedor;
    QCheckBox* chkCobrador;
    QCheckBox* chkInstalador;
    QCheckBox* chkChofer;
    QCheckBox* chkZurdo;
    QCheckBox* ChkDir;
    QCheckBox* ChkLefp;
    QCheckBox* ChkDis;

    // Otros Datos.
    QListWidget* ListaDes;
    QComboBox* cmbMunicipio;
    QPushButton* cmdMun;
    QComboBox* cmbParroquia;
    QPushButton* cmdPar;
    QLineEdit* txtPendiente;

    // Administrativo.
    QComboBox* cmbBanco;
    QPushButton* cmdBancos;
    QComboBox* cmbCBT;
    QLineEdit* txtCBT;
    QComboBox* cmbFid;
    QLineEdit* txtCtaFid;
    QCheckBox* chkConvenio;
    QLineEdit* txtPrestamo;
    QLineEdit* txtAnticipo;
    QLineEdit* txtPrestaciones;
    QLineEdit* txtCxP;
    QLabel* lblC1[4];  // descriptions of the accounts: préstamo, anticipo, prestaciones, por pagar
    QLineEdit* txtComision;
    QLineEdit* txtIvss;
    QCheckBox* chkFaov;
    QComboBox* cmbEst;
    QComboBox* cmbPes;
    QComboBox* cmbCam;
    QComboBox* cmbChe;
    QComboBox* cmbFra;
    QComboBox* cmbPan;
    QComboBox* cmbBot;

    // Below the frame.
    QPushButton* cmdITrab;
    QPushButton* CmdDoc;
    QPushButton* CmdVac;
    QPushButton* cmdPrestamos;
    QPushButton* cmdHist;

signals:
    // A worker was saved or deleted: lists of workers read theirs again.
    void trabajadores_cambiados();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void incluir();
    void guardar();
    void buscar();
    void eliminar();
    void cancelar();
    void terminar_edicion(bool frame_activo);
    void limpiar();
    void llenar_dias();
    void llenar_listas();
    Trabajador trabajador() const;
    void mostrar(const Trabajador& t);
    void mostrar_antiguedad();
    void mostrar_supervisor();
    void mostrar_cuenta(QLineEdit* caja);
    void salir_de_sueldo();
    void pedir_diario();

    // Photo.
    void elegir_foto();
    void borrar_foto();
    void ampliar_foto();
    void mostrar_foto(const QByteArray& bytes);

    // "..." editors of the job lists.
    void editar_catalogo_id(QComboBox* combo, const QString& ventana);
    void editar_catalogo_texto(QComboBox* combo, const QString& ventana, const QString& tabla, int clase);
    void rellenar(QComboBox* combo);

    // The worker's sheet, notes and movements after a load.
    void mostrar_listas();

    // Windows opened for the worker in the code box.
    void abrir_para_trabajador(const QString& ventana);
    // "Préstamos": the plan editor with the worker and his context.
    void abrir_prestamos();

    // The record's controls as text, to tell what was typed since.
    QString huella() const;

    QString ruta_foto_;
    int trabajador_de_foto_ = -1;  // the code box when the photo was chosen
    QString huella_;               // huella() when the record was shown, started or saved
    struct Parte {
        ParteTrabajador* parte;
        QWidget* pagina;
    };
    std::vector<Parte> partes_;
};

// The picture viewer: the photo at the size of the window.
class Frmimagen : public QDialog {
    Q_OBJECT
public:
    explicit Frmimagen(const QPixmap& imagen, QWidget* padre = nullptr);
    QLabel* pImagen;
};
