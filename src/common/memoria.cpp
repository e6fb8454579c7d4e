#include "common/memoria.h"

#include <malloc.h>

void conservar_memoria_liberada()
{
    // Blocks up to 32 MB (the most it takes) come from the heap (and are reused there); the free
    // top of the heap goes back to the system only beyond 256 MB.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}
