// The page's icon, drawn at run time from the program's own icon picture so
// that it shows from any host and from a page opened from the disk.
#pragma once

namespace web {

void setPageIcon();

}  // namespace web
