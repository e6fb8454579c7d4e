#pragma once
// The custom document templates a user registers (doc_personalizado): a
// title, the full path of a .docx file and remarks, of one kind. This
// program lists and writes kind 1, worker documents. Both kinds; every
// value bound, so titles and paths are stored exactly as given.
#include <QString>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// The kind of document the windows list and create.
constexpr int tipo_documento_sel = 1;

struct DocumentoPersonalizado {
    int id = 0;  // id_doc; 0 for a new one
    QString referencia;
    QString ruta;
    QString observacion;
};

// The templates of the kind in id order.
Resultado<std::vector<DocumentoPersonalizado>> listar_documentos(Conexion& c, int tipo);
// One template; nullopt when there is none of that id (0 included).
Resultado<std::optional<DocumentoPersonalizado>> leer_documento(Conexion& c, int id);
// What a save refuses, in this order: "Debe especificar un título", "Debe
// ubicar el archivo a imprimir" (both trimmed), a path that is no .docx
// (mensaje_solo_docx()), a text its column cannot hold as typed
// (verificar_textos: "El campo Título admite 255 caracteres").
Resultado<void> validar_documento(Conexion& c, const DocumentoPersonalizado& d);
// Changes the template of that id (its kind stays) or, for id 0, inserts
// one of kind `tipo` with the id the database gives; answers the id.
Resultado<int> guardar_documento(Conexion& c, const DocumentoPersonalizado& d, int tipo);
// Deletes the template; id 0 deletes nothing.
Resultado<void> eliminar_documento(Conexion& c, int id);
