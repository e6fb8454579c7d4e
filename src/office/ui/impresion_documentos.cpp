/*
 * Connects the document merge to the program's shared printer settings.
 * opciones_impresion_documento wraps impresora_documentos in a callback, so the merge itself
 * decides when to ask for the printer. CombinacionVentana keeps one set of variables through a
 * run: they are loaded for a worker, adjusted by name and then printed.
 */
#include "office/ui/impresion_documentos.h"

#include <QPrinter>

#include "bd/conexion.h"
#include "hoja/impresion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "office/variables_documento.h"

namespace {

// cargar_variables comes before fijar_variable for each worker, since loading clears every row but
// the two custom ones. padre_ is a plain pointer, so the window must outlive the run.
class CombinacionVentana final : public CombinacionDocumentos {
public:
    CombinacionVentana(const QDate& hasta, QWidget* padre) : hasta_(hasta), padre_(padre) {}

    Resultado<void> cargar_variables(int id_trabajador) override
    {
        return variables_.cargar_variables_documento(conexion(), id_trabajador, hasta_);
    }
    void fijar_variable(const QString& nombre, const QString& valor) override { variables_.fijar(nombre, valor); }
    Resultado<void> imprimir(const QString& plantilla, bool preguntar_impresora) override
    {
        const auto r =
            combinar_documento(plantilla, variables_, opciones_impresion_documento(preguntar_impresora, padre_));
        // A failed merge passes its error on, while a false result means cancelled and becomes a
        // failure too, so the caller has one thing to test.
        if (!r)
            return r.error();
        if (!*r)
            return Fallo::regla(QStringLiteral("Impresión Cancelada"));
        return {};
    }

private:
    VariablesDocumento variables_;
    QDate hasta_;
    QWidget* padre_;
};

}  // namespace

std::optional<DestinoImpresion> impresora_documentos(bool preguntar, QWidget* padre)
{
    if (preguntar) {
        // The dialog returns nothing here; its outcome is read from the shared
        // valores_impresion().
        valores_impresion().tipo_doc_impresion.clear();
        dialogo_impresora(padre);
        if (valores_impresion().impresora_cancelada == 1)
            return std::nullopt;
    }
    const QPrinter& p = impresora_plataforma();
    // A PDF printer with a file name yields that file, one copy and no printer name. Otherwise the
    // name and copies count: three copies on a printer give its name, 3 and an empty file.
    if (p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty())
        return DestinoImpresion{QString(), 1, p.outputFileName()};
    return DestinoImpresion{p.printerName(), p.copyCount(), QString()};
}

OpcionesCombinacion opciones_impresion_documento(bool preguntar_impresora, QWidget* padre)
{
    OpcionesCombinacion o;
    o.preguntar_impresora = preguntar_impresora;
    // padre is captured as a pointer, so the options must not be used after that window is gone.
    o.impresora = [padre](bool preguntar) {
        return impresora_documentos(preguntar, padre);
    };
    return o;
}

std::unique_ptr<CombinacionDocumentos> nueva_combinacion_documentos(const QDate& hasta, QWidget* padre)
{
    return std::make_unique<CombinacionVentana>(hasta, padre);
}
