#pragma once
// Registers the liquidation room's windows that others open by name
// (common/ui/ventanas.h): "FrmLiquidacion", which takes the hand-over of
// seleccion_liquidacion. main calls this before the main window opens.
void registrar_ventanas_liquidation();
