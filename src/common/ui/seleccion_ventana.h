#pragma once
// FrmvMaq, the selection window: one drop-down list and three buttons. The
// caller sets sesion().modo_seleccion and valor_seleccion (and the mode's
// other inputs), runs mostrar_seleccion() and reads valor_seleccion.
#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

class FrmvMaq : public QDialog {
    Q_OBJECT
public:
    explicit FrmvMaq(QWidget* padre = nullptr);

    // Fills the list for the mode in hand (again after a catalogue window
    // closed).
    void cargar();

    // The window that the catalogue button opens modally while it reads
    // "Maquinarias" or "Obras", given by the subsystem that owns it. With
    // none installed the button only reloads the list.
    static void instalar_catalogo(const QString& boton, std::function<void(QWidget* padre)> abrir);

private:
    void abrir_catalogo();

    QComboBox* cmb_maquina_;
    QPushButton* cmd_maq_;
    QPushButton* cmd_add_;
    QPushButton* cmd_salir_;
};

// Shows the selection window modally; true when "Aceptar" closed it.
bool mostrar_seleccion(QWidget* padre = nullptr);

// Picks an additional-account kind (mode 3, "Cuentas Contables") starting
// on the one held: the choice replaces it, "(Seleccione)" leaves none, and
// "Salir" keeps it as it was.
void elegir_tipo_cuenta(std::optional<int>& tipo, QWidget* padre);
