// The fontconfig aliases that resolve the dialog font names of resource templates (platform/gfx/fonts.conf).
#pragma once

namespace platform::gfx {

// The text of fonts.conf, compiled into the library from the file.
extern const char* const kFontAliases;

// Adds the aliases to the process's font configuration, once, before anything is looked up in it.
void loadFontAliases();

}  // namespace platform::gfx
