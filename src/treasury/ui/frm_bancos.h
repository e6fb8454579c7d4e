#pragma once
// FrmBancos, "Bancos/Cajas", and FrmBenef, "Beneficiarios": the banks and
// cash boxes, and the payees (treasury/bancos_beneficiarios.h), each a
// catalogue window (masters/ui/ventana_catalogo.h) over its list, "(Nuevo)"
// first, with "Guardar", "Importar" and the Delete key in the list (on the
// list's current row; "(Nuevo)" does nothing).
//
// They work under the rights of the menu code given; made by name (the
// worker window's "...", the payee boxes' F5) they are given the menu of
// the window they were opened from. The payees editor answers its opener
// the last payee registered in it (RespuestaBeneficiarios).
#include <memory>
#include <optional>

#include "masters/ui/ventana_catalogo.h"
#include "treasury/bancos_beneficiarios.h"

class VentanaListaTesoreria : public VentanaCatalogo {
    Q_OBJECT
public:
    // The Delete key on the list's current row.
    void eliminar_actual();
    // "Importar", once the rights allow the change.
    void importar_lista();

protected:
    VentanaListaTesoreria(ListaTesoreria lista, const QString& codigo_menu, QWidget* padre, const Textos& textos,
                          int icono);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;
    Resultado<bool> eliminar_registro() override;
    std::optional<Importacion> importacion() const override;
    // A new row saved, with the id the database gave it.
    virtual void registrado(qint64 id) { (void)id; }

private:
    ListaTesoreria lista_;
    QString codigo_menu_;
    int icono_;
};

class FrmBancos : public VentanaListaTesoreria {
    Q_OBJECT
public:
    explicit FrmBancos(const QString& codigo_menu, QWidget* padre = nullptr);
};

// What the payees editor answers the window that opened it by name (the
// argument it is handed): the id of the last payee registered in it, none
// when it registered nobody.
struct RespuestaBeneficiarios {
    std::optional<qint64> registrado;
};

class FrmBenef : public VentanaListaTesoreria {
    Q_OBJECT
public:
    explicit FrmBenef(const QString& codigo_menu, QWidget* padre = nullptr,
                      std::shared_ptr<RespuestaBeneficiarios> respuesta = nullptr);

protected:
    void registrado(qint64 id) override;
    // Opened to answer its opener, it closes once it registers a payee.
    bool cerrar_tras_guardar() override;

private:
    std::shared_ptr<RespuestaBeneficiarios> respuesta_;
    bool cerrar_ = false;
};

// The payees editor from a payee's boxes (F5, or the search that finds
// nobody), opened by name so that a test's window opener sees it: it
// closes once it registers a payee and answers his id; none when it
// registered nobody (or did not open).
std::optional<qint64> abrir_editor_beneficiarios();
