#pragma once
// Filling list-like controls from queries. The core knows controls only
// through ControlLista; the windows wrap a QComboBox, a QListWidget or a
// QLineEdit in one (ui adaptors), and tests use ListaEnMemoria.
//
// Entries that stand for table rows carry the row's id as their data. A
// filler that fails hands the failure to the control (fallo()): the
// windows' adaptors show it in the warning box, ListaEnMemoria keeps it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <vector>

#include "bd/resultado.h"

class Conexion;

class ControlLista {
public:
    virtual ~ControlLista() = default;
    virtual void habilitar(bool si) = 0;
    virtual void limpiar() = 0;
    virtual void agregar(const QString& texto, const QVariant& dato) = 0;
    virtual int cantidad() const = 0;
    virtual int indice() const = 0;  // -1: no entry selected
    virtual void seleccionar(int indice) = 0;
    virtual QVariant dato(int indice) const = 0;
    virtual QString texto(int indice) const = 0;
    // The text shown in the control (an editable combo's or a text box's).
    virtual void poner_texto(const QString& texto) = 0;
    // A filler of this control failed; what it added before stays.
    virtual void fallo(const Fallo& fallo) = 0;
};

// A list kept in memory: tests and headless callers.
class ListaEnMemoria final : public ControlLista {
public:
    struct Entrada {
        QString texto;
        QVariant dato;
    };
    void habilitar(bool si) override { habilitada = si; }
    void limpiar() override
    {
        entradas.clear();
        actual = -1;
    }
    void agregar(const QString& t, const QVariant& d) override { entradas.push_back({t, d}); }
    int cantidad() const override { return static_cast<int>(entradas.size()); }
    int indice() const override { return actual; }
    void seleccionar(int i) override { actual = (i >= 0 && i < cantidad()) ? i : -1; }
    QVariant dato(int i) const override { return entradas.at(static_cast<size_t>(i)).dato; }
    QString texto(int i) const override { return entradas.at(static_cast<size_t>(i)).texto; }
    void poner_texto(const QString& t) override { texto_visible = t; }
    void fallo(const Fallo& f) override { fallos.push_back(f); }
    QStringList textos() const
    {
        QStringList r;
        for (const Entrada& e : entradas)
            r << e.texto;
        return r;
    }

    std::vector<Entrada> entradas;
    int actual = -1;
    bool habilitada = false;
    QString texto_visible;
    std::vector<Fallo> fallos;  // what the fillers reported, in order
};

// Fills the control from a query of two columns, the row id first and the
// description second. `primera` ("(Seleccione)", "(Todos)") is added first
// and selected when not empty; it carries the id 0. A failure goes to the
// control; what was added before the failure stays.
void llenar_combo(Conexion& c, const QString& primera, ControlLista& control, const QString& sql,
                  std::initializer_list<QVariant> valores = {});
// Sets the control's text to the description of the first row of such a
// query; nothing when there is no row. A failure goes to the control.
void llenar_texto(Conexion& c, ControlLista& control, const QString& sql, std::initializer_list<QVariant> valores = {});
// Every row of a table: the text is its second column, the data its first.
// A name that is no plain SQL name, or a failing query, goes to the control.
void llenar_combo_tabla(Conexion& c, ControlLista& control, const QString& tabla);
// The id of the selected entry, -1 when none is selected.
int item_data_combo(const ControlLista& control);
