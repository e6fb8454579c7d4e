#pragma once
// The program's registrations, done once at start: every room's windows that
// others open by name (common/ui/ventanas.h) and the look-ups each room
// registers with the rooms below it. The program and the main frame's tests
// call them alike.

// Every room's windows, in the order of the rooms.
void registrar_ventanas();
// The search kinds, selection modes and extension points each room fills.
void registrar_consultas();
