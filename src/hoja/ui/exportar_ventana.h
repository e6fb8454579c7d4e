#pragma once
// The export of a report window's grid "fpReporte" (the toolbar's
// "Exportar" and the report windows' own buttons): the supervisor key
// prompt FrmClave and the folder window FrmDirectorio, then the workbook
// (hoja/exportar.h). The module of the audit rows is the window's "tag".
#include "hoja/exportar.h"

class QWidget;

// The prompts of the export as windows over `padre`.
class DialogosExportacionQt final : public DialogosExportacion {
public:
    explicit DialogosExportacionQt(QWidget* padre = nullptr) : padre_(padre) {}
    QString pedir_clave() override;
    std::optional<QString> elegir_carpeta(const QString& inicial) override;

private:
    QWidget* padre_;
};

// Exports the window's grid named "fpReporte" (regardless of case). A
// window without one, or a workbook that cannot be written, shows the
// warning box with the reason.
ResultadoExportacion exportar_excel(QWidget* ventana);
ResultadoExportacion exportar_excel(QWidget* ventana, DialogosExportacion& dialogos);
