// The text of the box that ends a game.
#pragma once

// ":)死了......" in GBK; the box has an empty caption.
inline constexpr char gameOverText[] = ":)\xcb\xc0\xc1\xcb......";
inline constexpr char gameOverCaption[] = "";
