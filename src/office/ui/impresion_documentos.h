#pragma once
// Custom documents printed from a window: the printer comes from the
// program's printer dialog (hoja/ui/dialogo_impresora_ventana.h), shown
// once per run; the trust window's run of documents is made here and
// installed by registrar_ventanas_office() (engine/ui/enlace_documentos.h).
#include <QDate>
#include <memory>
#include <optional>

#include "engine/combinacion_documentos.h"
#include "office/combinar_documento.h"

class QWidget;

// The printer and copies of the program's printer: chosen in its dialog
// when `preguntar` (nullopt when cancelled), else those last chosen.
std::optional<DestinoImpresion> impresora_documentos(bool preguntar, QWidget* padre);

// The merge options of a print from a window over `padre`.
OpcionesCombinacion opciones_impresion_documento(bool preguntar_impresora, QWidget* padre);

// A run of documents for several workers valued for the period ending
// `hasta`: a cancelled printer dialog ends it with "Impresión Cancelada".
std::unique_ptr<CombinacionDocumentos> nueva_combinacion_documentos(const QDate& hasta, QWidget* padre);
