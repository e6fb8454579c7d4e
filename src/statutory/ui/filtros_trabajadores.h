#pragma once
// The worker filters of the statutory listings: "Nómina" (worker types,
// "(Todos)" first), "Ordenar Por:" ("Apellido", "Nombre", "Código",
// "Cédula") and "Sucursal:" ("(Seleccione)", then the branches), and the
// "Método Clásico" setting the IVSS papers share.
#include "statutory/filtro_trabajadores.h"

class QCheckBox;
class QComboBox;
class QWidget;

struct FiltrosTrabajadoresUi {
    QComboBox* cmbTipot = nullptr;
    QComboBox* cmbOrdenar = nullptr;
    QComboBox* cmbSucursal = nullptr;
};

// The three combos, children of `padre`, filled, the first entry of each
// selected.
FiltrosTrabajadoresUi crear_filtros_trabajadores(QWidget* padre);
FiltroTrabajadores leer_filtros_trabajadores(const FiltrosTrabajadoresUi& f);

// "Método Clásico" (chkMet): restored from SistFPW "NOM" "MC" and saved at
// each click.
QCheckBox* crear_metodo_clasico(QWidget* padre);
