// The table of pens and brushes, shared by every device context.
#pragma once

#include <windows.h>

namespace headless::layer {

enum class GdiKind { brush, pen };

struct GdiObject {
    GdiKind kind;
    COLORREF colour;
    bool hollow;  // the null brush or pen: selecting it draws nothing
};

// Null for a handle that names no pen or brush.
const GdiObject* findGdiObject(HGDIOBJ object);

}  // namespace headless::layer
