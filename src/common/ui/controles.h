#pragma once
// Adaptors that let the core's list fillers fill Qt controls (a filler's
// failure shows the warning box), the company
// label and logo of a window, and the windows' buttons.
#include "common/listas.h"
#include "common/ui/caja_monto.h"

#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QDate;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

class ListaCombo final : public ControlLista {
public:
    // With `fallos`, a filler's failure is kept there instead of shown (a
    // window that says its opening's failures once).
    explicit ListaCombo(QComboBox* c, std::vector<Fallo>* fallos = nullptr) : c_(c), fallos_(fallos) {}
    void habilitar(bool si) override;
    void limpiar() override;
    void agregar(const QString& texto, const QVariant& dato) override;
    int cantidad() const override;
    int indice() const override;
    void seleccionar(int indice) override;
    QVariant dato(int indice) const override;
    QString texto(int indice) const override;
    void poner_texto(const QString& texto) override;
    void fallo(const Fallo& fallo) override;

private:
    QComboBox* c_;
    std::vector<Fallo>* fallos_;
};

class ListaWidget final : public ControlLista {
public:
    explicit ListaWidget(QListWidget* l) : l_(l) {}
    void habilitar(bool si) override;
    void limpiar() override;
    void agregar(const QString& texto, const QVariant& dato) override;
    int cantidad() const override;
    int indice() const override;
    void seleccionar(int indice) override;
    QVariant dato(int indice) const override;
    QString texto(int indice) const override;
    void poner_texto(const QString& texto) override;
    void fallo(const Fallo& fallo) override;

private:
    QListWidget* l_;
};

// A text box that takes llenar_texto's answer.
class TextoLinea final : public ControlLista {
public:
    explicit TextoLinea(QLineEdit* e) : e_(e) {}
    void habilitar(bool si) override;
    void limpiar() override;
    void agregar(const QString&, const QVariant&) override {}
    int cantidad() const override { return 0; }
    int indice() const override { return -1; }
    void seleccionar(int) override {}
    QVariant dato(int) const override { return {}; }
    QString texto(int) const override { return {}; }
    void poner_texto(const QString& texto) override;
    void fallo(const Fallo& fallo) override;

private:
    QLineEdit* e_;
};

// Fills the combo again (`llenar` fills the list it is handed) and chooses
// the entry chosen before (same text and data) when it is still there,
// else none, without announcing either: the boxes that follow the combo's
// choice keep what they show. For a list a window reads again.
void rellenar_combo(QComboBox* c, const std::function<void(ControlLista&)>& llenar);

// Adds the label "lblDinamic" with the company's tax id and name to the top
// right of the window, where it stays as the window changes its size (the
// window keeps its top 18 pixels for it); a window that already has it keeps
// it as it is.
void mostrar_empresa(QWidget* ventana);
// Shows the company logo in the label; nothing changes when there is none.
void mostrar_logo(QLabel* imagen);

// A button named as the window's code names it, never a default one (Enter
// acts where the window says), with an optional tooltip.
QPushButton* crear_boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = QString());
// A named text box: at most `largo` characters when above 0, read-only when
// asked.
QLineEdit* crear_caja(QWidget* padre, const char* nombre, int largo = 0, bool solo_lectura = false);
// A named amount box (CajaMonto, common/ui/caja_monto.h: the digits, the
// decimal comma and the thousands point as typed in es_VE, read by the shared
// reader), starting with `inicial` ("0,00"); `con_signo`: its field takes
// negatives (every box shows a "-" typed; the save refuses it where not).
CajaMonto* crear_caja_numero(QWidget* padre, const char* nombre, const QString& inicial = QStringLiteral("0"),
                             bool con_signo = false);
// A named bank account number box: it takes the digits and the "-", "."
// and blanks a clerk types between their groups, and keeps the digits alone
// as they are typed or pasted, never cutting one (the save refuses a number
// its field cannot hold, naming it: common/numero_cuenta.h).
QLineEdit* crear_caja_cuenta(QWidget* padre, const char* nombre);
// A named list box, and a named check box with its caption.
QComboBox* crear_combo(QWidget* padre, const char* nombre);
QCheckBox* crear_casilla(QWidget* padre, const char* nombre, const QString& texto);
// The buttons in a row at the right.
QHBoxLayout* fila_botones(std::initializer_list<QPushButton*> botones);
// A date box (CajaFecha, common/ui/caja_fecha.h) named as the window's code
// names it, on today, "dd/MM/yyyy" with the calendar drop-down.
QDateEdit* crear_fecha(QWidget* padre, const char* nombre);
// The same box where the date may be left empty; it starts empty.
QDateEdit* crear_fecha_opcional(QWidget* padre, const char* nombre);
// The date of a box, an invalid date when it is empty; an invalid date
// empties a box that may be empty.
QDate fecha_opcional(const QDateEdit* fecha);
void poner_fecha_opcional(QDateEdit* fecha, const QDate& valor);
void vaciar_fecha(QDateEdit* fecha);
