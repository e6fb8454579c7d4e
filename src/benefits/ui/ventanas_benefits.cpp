#include "benefits/ui/ventanas_benefits.h"

void registrar_ventanas_benefits()
{
}
