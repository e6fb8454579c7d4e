#pragma once
// The date box of every window: "dd/MM/yyyy" with the calendar drop-down,
// in Spanish (es_VE). A date is typed whole: the first digit replaces what
// the box shows, and the day, month and year typed ("15/03/2020" or
// "15032020") are taken together once the year is complete, or on Enter,
// Tab or leaving the box ("15" takes the day, "15/03" day and month). A box
// that may be empty shows nothing when empty and its calendar opens on
// today's month; while it holds a date, a button at its right end ("Quitar
// la fecha") empties it, as Delete and Enter do.
#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLocale>
#include <QString>

class CajaFecha final : public QDateEdit {
    Q_OBJECT
public:
    // A box on today; `puede_vaciarse` makes it one that may be empty (and
    // starts empty).
    explicit CajaFecha(QWidget* padre = nullptr, bool puede_vaciarse = false);

    bool puede_vaciarse() const { return puede_vaciarse_; }
    bool vacia() const;
    // The date shown; an invalid date when empty.
    QDate fecha() const;
    // An invalid date empties a box that may be empty; others keep theirs.
    void poner_fecha(const QDate& fecha);
    void vaciar();
    // The button that empties a box that may be empty (null for the others).
    QAction* accion_vaciar() const { return accion_vaciar_; }

    // The date a typed text stands for, the missing parts taken from `base`;
    // an invalid date when the text is no date.
    static QDate leer_fecha(const QString& texto, const QDate& base);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void mostrar_tecleo();
    // Takes what was typed (or puts the shown date back when it is no date).
    void terminar_tecleo();

    bool puede_vaciarse_;
    QAction* accion_vaciar_ = nullptr;
    bool tecleando_ = false;
    QString tecleo_;
};

// The locale every window and the calendar speak.
QLocale locale_venezuela();
