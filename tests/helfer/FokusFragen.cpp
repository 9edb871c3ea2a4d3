// Counts the real program's looks at the keyboard focus for the end-to-end runs: put in front of libxcb by
// LD_PRELOAD, it appends a line to the file KARTULON_FOKUSFRAGEN for each focus request the program makes itself
// (Qt's own, a round trip it waits for the server with, are left out). The programs it starts do not get the library.
#include <dlfcn.h>
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Loaded into the program alone: the shell of the desktop's opener and the mail program it starts run without it (a
// sanitizer build's library would come first in none of them).
__attribute__((constructor)) static void nurImProgramm() { unsetenv("LD_PRELOAD"); }

extern "C" xcb_get_input_focus_cookie_t xcb_get_input_focus(xcb_connection_t* c) {
  using Echt = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
  static const auto echt = reinterpret_cast<Echt>(dlsym(RTLD_NEXT, "xcb_get_input_focus"));
  Dl_info info{};
  const bool vonQt = dladdr(__builtin_return_address(0), &info) != 0 && info.dli_fname != nullptr &&
                     std::strstr(info.dli_fname, "libQt6") != nullptr;
  const char* datei = std::getenv("KARTULON_FOKUSFRAGEN");
  if (!vonQt && datei != nullptr && *datei != '\0') {
    if (FILE* f = std::fopen(datei, "a")) {
      std::fputs("\n", f);
      std::fclose(f);
    }
  }
  return echt(c);
}
