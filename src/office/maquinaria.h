#pragma once
// The company's machines (maquinaria: maq_id, maq_cod, maq_des, maq_mar,
// maq_car, maq_ftc, maq_ftr, maq_lor) and their brands (marca: mar_id,
// mar_des). Other tables of the suite refer to a machine by its id; the
// picture's bytes (maq_loi) are not read nor written here.
//
// Saves, deletes and the import follow the user's rights on the menu item
// "Maquinarias" (codigo_menu_maquinarias) whatever window opened the
// catalogue: a "Solo Lectura" mark refuses, then the action's own flag.
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "common/importacion.h"

class Conexion;
struct Contexto;
class ControlLista;

// The menu item whose rights the catalogue follows.
inline const QString codigo_menu_maquinarias = QStringLiteral("09.001.001");

struct Maquina {
    qint64 id = 0;  // 0: a new machine, numbered by the database
    QString codigo;
    QString descripcion;
    int marca = 0;  // mar_id; 0: none (NULL)
    QString caracteristica;
    QString ficha;        // reference of the technical sheet, free text
    QString ruta_ficha;   // path of the technical-sheet document
    QString ruta_imagen;  // path of the machine's picture
};

// Every machine, by id.
Resultado<std::vector<Maquina>> listar_maquinarias(Conexion& c);

// The brands for the machine's combo: "(Seleccione)" (id 0) first and
// selected, then the brands in name order; entries carry their mar_id.
void cargar_marcas(Conexion& c, ControlLista& control);

// Saves the machine: the one of its id is updated, a new one (id 0) is
// inserted. Refused without the right ("No posee los suficientes permisos
// para realizar esta operación"), with an empty code ("Debe especificar un
// código de maquinaria") or description ("Debe especificar una descripción
// de la maquinaria"), or a text its column cannot hold. Paths and texts are
// stored as given. The rights are the context's user's. Answers the
// machine's id.
Resultado<qint64> guardar_maquinaria(Conexion& c, const Contexto& contexto, const Maquina& maquina);

// The checks of a delete before its question: refused without the right;
// false when there is nothing to delete (id 0: nothing loaded, or the row
// "(Nuevo)").
Resultado<bool> verificar_eliminacion_maquinaria(Conexion& c, const Contexto& contexto, qint64 id);
// Deletes the machine (refused as above). The server refuses a machine that
// other tables of the suite refer to.
Resultado<void> eliminar_maquinaria(Conexion& c, const Contexto& contexto, qint64 id);

// "Importar" asks the right to change machines before anything else.
Resultado<void> verificar_importacion_maquinarias(Conexion& c, const Contexto& contexto);

// The import of machines: "Código;Descripción;Marca;Caracteristica" a line
// (more fields left out), the brand's id or an empty field for none; a
// brand that is no number refuses its line. The optional delete of every
// machine asks the right to delete.
Importacion importacion_maquinarias(const Contexto& contexto);
