#pragma once
// The whole import of a semicolon file as the windows run it, around the
// load of common/importacion.h:
//
//     const ResultadoImportacion r =
//         importar_archivo(importacion_cargos(), [this] { return elegir_archivo(filtro_importacion(), this); });
//     if (r.estado) listar();
//
// The file comes from the caller (`pedir_ruta`): the frame shows no file
// dialog of its own.
#include <functional>

#include "common/importacion.h"

// The information box with the columns, the question whether to load, the
// file from `pedir_ruta` (empty: "No
// seleccionó ningún archivo"), whether it has a title line (unless
// `pregunta_titulo` is off), whether to delete the rows first, then the
// load, and "¡Proceso realizado con éxito!" (the import's own text, with
// "Registros importados: N" when it counts) or the failure with its lines;
// when lines were left out, a warning with the count stored and those lines
// in place of the success text. A No, no file or a `confirmar` that
// declines says nothing more and stores nothing.
ResultadoImportacion importar_archivo(const Importacion& importacion, const std::function<QString()>& pedir_ruta);
