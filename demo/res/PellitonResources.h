// Pelliton's compiled resources, carried inside the executable.
#pragma once

#include <cstddef>
#include <span>

// The .res file as the resource compiler wrote it.
std::span<const std::byte> PellitonResourceData();

// Loads those bytes into the process's resource table, replacing what it held. Linking the resources
// does this once before main(); tests whose fixtures reset the table call it again. On failure it
// says why on stderr and returns false.
bool LoadPellitonResources();
