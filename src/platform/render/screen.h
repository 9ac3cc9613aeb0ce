#pragma once
// The size of the screen (the window's drawable area, or the headless image) in pixels. The
// render system sets it from its host before each frame.
namespace vesk {

class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
};

}  // namespace vesk
