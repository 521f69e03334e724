#include "autoplay/no_placement_notice.h"

#include <windows.h>

void showNoPlacementNotice()
{
    // "没有可放的位置" (nowhere to put it) under the caption "形状" (shape), in GBK.
    MessageBoxA(nullptr, "\xc3\xbb\xd3\xd0\xbf\xc9\xb7\xc5\xb5\xc4\xce\xbb\xd6\xc3", "\xd0\xce\xd7\xb4", MB_OK);
}
