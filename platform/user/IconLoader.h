// Icons from the executable's resources: a group icon's best entry, decoded from PNG or a DIB.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/gfx/Icon.h"
#include "platform/gfx/Image.h"
#include "platform/user/Resources.h"

namespace platform::user {

class IconLoader {
public:
    // The entry of the group icon whose size is nearest to `size`, decoded; nothing when the group,
    // its entry or the image data is missing or malformed.
    static std::optional<gfx::Image> load(const Resources& resources, const ResourceId& name, int size);

    struct Group {
        gfx::Image primary;  // the entry nearest to the size asked, as load() picks it
        gfx::Icon images;  // every entry that decodes, the deepest colours of each size
    };
    // The whole group: what a handle needs to draw the icon at any size from the image made for it.
    static std::optional<Group> loadGroup(const Resources& resources, const ResourceId& name, int size);
    // One RT_ICON resource: PNG data, or a BITMAPINFOHEADER with colour and mask bitmaps.
    static std::optional<gfx::Image> decode(std::span<const std::byte> data);

private:
    static std::optional<gfx::Image> decodePng(std::span<const std::byte> data);
    static std::optional<gfx::Image> decodeDib(std::span<const std::byte> data);
};

}  // namespace platform::user
