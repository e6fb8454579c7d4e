#include "annual/ui/ventanas_annual.h"

void registrar_ventanas_annual()
{
}
