// The compiled resources, taken into read-only data by the assembler, and loaded at start-up.
#include "demo/res/PellitonResources.h"

#include <iostream>
#include <string>

#include "platform/user/Resources.h"

// PELLITON_RES_FILE is the path of the .res file, set by the build.
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".globl pelliton_res_begin\n"
    ".hidden pelliton_res_begin\n"
    "pelliton_res_begin:\n"
    ".incbin \"" PELLITON_RES_FILE
    "\"\n"
    ".globl pelliton_res_end\n"
    ".hidden pelliton_res_end\n"
    "pelliton_res_end:\n"
    ".popsection\n");

extern "C" const std::byte pelliton_res_begin[];
extern "C" const std::byte pelliton_res_end[];

std::span<const std::byte> PellitonResourceData() { return {pelliton_res_begin, pelliton_res_end}; }

bool LoadPellitonResources()
{
    std::string error;
    if (platform::user::Resources::instance().load(PellitonResourceData(), error))
        return true;
    std::cerr << "Pelliton: the embedded resources cannot be loaded: " << error << '\n';
    return false;
}

namespace {

// Before main(): the framework's start-up loads the dialog, its icon and strings from the table.
struct StartupLoader {
    StartupLoader() { LoadPellitonResources(); }
} startupLoader;

}  // namespace
