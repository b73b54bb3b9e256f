/* stb's PNG writer for the browser build's screenshots (natively it comes from Debian's libstb). */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
