// One drawable square: the primitive through which every pixel of the game is drawn.
#pragma once

// A client-area position in pixels, the vertical coordinate first.
struct PixelPair {
    int top;
    int left;
};

class Cell {
public:
    void setColour(int colour);
    int getColour() const;
    void setPosition(PixelPair origin);
    PixelPair getPosition() const;
    // Painted: a raised square of (cellWidth - 1) x (cellHeight - 1) pixels in its
    // colour, leaving the last column and row of the cell untouched as the gap to
    // its neighbours. Erased: the whole cell in black.
    void paint(bool visible) const;

private:
    int colour = 0;
    int top = 0;
    int left = 0;
};
