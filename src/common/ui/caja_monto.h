#pragma once
// The amount box of every window (amounts, salaries, days, rates), in
// es_VE: right-aligned, it takes the digits, the decimal comma and the
// thousands point as the clerk types them ("300000,00", "300.000,00"), and
// a leading "-" in every box: a box whose field takes no negatives shows it
// all the same, and its window's save refuses it naming the field ("-130.000"
// never becomes 130.000 on screen). Any other character is refused as it is
// typed, nothing is dropped from what the clerk meant. What it holds is
// read by the one amount rule (leer_numero_escrito, common/formato.h):
// "130.000" is 130000, "130.5" is 130,50, "1.23,4" is no number. When the
// clerk leaves a box he changed, a number shows again as a box shows it
// (numero_en_caja: "300.000,00" becomes "300000"); an empty box and a text
// that is no number stay as they are, for the window to refuse naming its
// field.
#include <QLineEdit>
#include <optional>

#include "bd/decimal.h"

class CajaMonto final : public QLineEdit {
    Q_OBJECT
public:
    // `con_signo`: the field takes negatives (a debt, a correction); the
    // box takes "-" either way.
    explicit CajaMonto(QWidget* padre = nullptr, bool con_signo = false);

    // The amount typed; nullopt when the box is empty or holds no number.
    std::optional<Decimal> monto() const;
    // Shows the amount as a box shows it ("1234,5").
    void poner_monto(const Decimal& valor);
    bool con_signo() const { return con_signo_; }

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool con_signo_;
};
