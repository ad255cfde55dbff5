/* A Vulkan loader stand-in that exports vkGetInstanceProcAddr but resolves nothing through it,
   so the global entry points stay missing; it counts how often it is asked. */
#include <stddef.h>

static int fragen = 0;

void* vkGetInstanceProcAddr(void* instanz, const char* name) {
    (void)instanz;
    (void)name;
    ++fragen;
    return NULL;
}

int orvane_halber_lader_fragen(void) { return fragen; }
