// Pelliton's compiled resources, as pelliton_add_resources embedded them, for the tests that load
// them again after resetting the resource table.
#include "demo/res/PellitonResources.h"

#include "platform/win32/Win32.h"

extern "C" const std::byte pelliton_resources_pelliton_demo_resources_begin[];
extern "C" const std::byte pelliton_resources_pelliton_demo_resources_end[];

std::span<const std::byte> PellitonResourceData()
{
    return {pelliton_resources_pelliton_demo_resources_begin, pelliton_resources_pelliton_demo_resources_end};
}

bool LoadPellitonResources()
{
    const std::span<const std::byte> data = PellitonResourceData();
    return RegisterModuleResources(data.data(), static_cast<DWORD>(data.size())) != FALSE;
}
