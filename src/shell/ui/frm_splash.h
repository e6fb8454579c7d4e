#pragma once
// frmSplash: shown between a successful user check and the main window,
// while the start-up work runs: the payroll schema upgrade, then the
// company settings. Frameless, white, centred, over every other window;
// a key closes it at once, but the work still runs to its end.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

class FrmSplash : public QDialog {
    Q_OBJECT
public:
    // `empresa`: the company being opened, shown in the top band.
    explicit FrmSplash(const QString& empresa, QWidget* padre = nullptr);

    // Shows the window, runs `actualizar` and then `cargar`, and closes it.
    void correr(const std::function<void()>& actualizar, const std::function<void()>& cargar);

    QLabel* imagen() const { return imagen_; }
    QLabel* version() const { return version_; }
    QLabel* producto() const { return producto_; }
    QLabel* actualizando() const { return actualizando_; }
    QLineEdit* banda_superior() const { return banda_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString empresa_;
    QLineEdit* banda_;
    QLabel* imagen_;
    QLabel* version_;
    QLabel* producto_;
    QLabel* actualizando_;
    QLineEdit* fin_;
};

// major.minor.revision of this build.
QString numero_version();
// "Versión " + numero_version().
QString texto_version();
// The product name of this build.
QString nombre_producto();
