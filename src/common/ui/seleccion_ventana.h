#pragma once
// FrmvMaq, the selection window: one drop-down list and three buttons,
// opened on a request (common/seleccion.h); its value comes back from
// elegir_seleccion (or valor()).
#include <QDialog>
#include <QVariant>
#include <functional>
#include <optional>

#include "common/seleccion.h"

class QComboBox;
class QPushButton;

class FrmvMaq : public QDialog {
    Q_OBJECT
public:
    explicit FrmvMaq(const PeticionSeleccion& peticion, QWidget* padre = nullptr);

    // The request it was opened on.
    const PeticionSeleccion& peticion() const { return peticion_; }

    // Fills the list for the mode in hand (again after a catalogue window
    // closed).
    void cargar();
    // The value "Aceptar" chose; none until then.
    const std::optional<QVariant>& valor() const { return valor_; }

    // The window that the catalogue button opens modally while it reads
    // "Maquinarias" or "Obras", given by the subsystem that owns it. With
    // none installed the button only reloads the list.
    static void instalar_catalogo(const QString& boton, std::function<void(QWidget* padre)> abrir);

private:
    void abrir_catalogo();
    void construir();

    PeticionSeleccion peticion_;
    std::optional<QVariant> valor_;
    QComboBox* cmb_maquina_;
    QPushButton* cmd_maq_;
    QPushButton* cmd_add_;
    QPushButton* cmd_salir_;
};

// Shows the selection window modally on the request; the value chosen,
// none when it was left.
std::optional<QVariant> elegir_seleccion(const PeticionSeleccion& peticion, QWidget* padre = nullptr);

// Picks an additional-account kind (mode 3, "Cuentas Contables") starting
// on the one held: the choice replaces it, "(Seleccione)" leaves none, and
// "Salir" keeps it as it was.
void elegir_tipo_cuenta(std::optional<int>& tipo, QWidget* padre);
