#pragma once
// The company room's windows that others open by name: the company record
// ("FrmEmpresa") and the interest-rate table ("FrmTasaInt"). main calls
// this before the main window opens.
void registrar_ventanas_masters();
