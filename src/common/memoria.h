#pragma once
// How the program's heap hands memory back. By default the C library gives
// the system every large block and the free top of the heap as soon as they
// are freed, so the next file, sheet or run of the same size touches fresh
// pages again, and on a virtual machine each fresh page costs about as much
// as building a line. The program keeps up to a few hundred megabytes it has
// freed for its next use instead (the resident size does not shrink back
// after a large file). Called once at start-up, before anything is built;
// the benchmarks call it too, so that they measure the program as it runs.
void conservar_memoria_liberada();
