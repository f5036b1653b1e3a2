// Dialog templates from resources: the plain and the extended form, read into plain records.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/user/Resources.h"
#include "platform/win32/Types.h"

namespace platform::user {

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    // The extended form's 32-bit id, (DWORD)-1 for the usual "no id" statics; the plain form's
    // 16-bit id as it stands (0xFFFF there).
    DWORD id = 0;
    // An atom number (0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box, 0x0084 scroll bar,
    // 0x0085 combo box) or a class name.
    ResourceId windowClass;
    // A string (empty when the template gives none), or an ordinal: an SS_ICON static names its icon by number.
    ResourceId text;
    std::vector<std::byte> creationData;
};

struct DialogTemplate {
    bool extended = false;  // DLGTEMPLATEEX (signature 0xFFFF, version 1) or the plain DLGTEMPLATE
    DWORD helpId = 0, exStyle = 0, style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::optional<ResourceId> menu;  // none when the template names no menu
    std::optional<ResourceId> windowClass;  // none: the dialog class
    std::u16string title;
    // Present when style has DS_SETFONT (DS_SHELLFONT is DS_SETFONT|DS_FIXEDSYS). The plain form
    // carries only the size and the typeface.
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;
};

class DialogTemplateParser {
public:
    // Nothing, with the reason in `error`, for malformed or truncated data; never reads out of bounds.
    static std::optional<DialogTemplate> parse(std::span<const std::byte> data, std::string& error);
};

}  // namespace platform::user
