#pragma once
// The warehouses (alm_art) as the payroll screens see them: the box of
// warehouses of a kind, narrowed to the logged-in user's branch (a campus
// above 0, matched against alm_art.campus, which the payroll upgrade lays),
// and a warehouse's description.
#include <QString>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

// Which warehouses the box offers.
enum class TipoAlmacenes {
    Todos = 0,      // every warehouse
    SinCompra = 1,  // those with a location whose purchase flag is 0
    Tipo2 = 2,      // those of tipo_alm 2
};

// Empties the control and fills it: `primera` ("(Seleccione)") first with
// the id 0 and selected when not empty, then one entry per warehouse of the
// kind (desc_alm, carrying id_alm) in id order, of the user's branch
// `campus` when above 0. Returns its failure (the control is not told); the
// entries added so far stay.
Resultado<void> cargar_almacenes(Conexion& c, ControlLista& control, const QString& primera, int campus,
                                 TipoAlmacenes tipo = TipoAlmacenes::Todos);
