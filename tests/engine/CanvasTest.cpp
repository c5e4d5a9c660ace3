// The canvas takes the window's shape: the portrait design box always fits whole and the
// canvas grows on the longer side.
#include <gtest/gtest.h>

#include "engine/Canvas.h"

namespace {

TEST(Canvas, KeepsTheDesignBoxAndGrowsOnTheLongerSide) {
    struct Case {
        const char* shape;
        int w, h;
        float width, height;
    };
    const Case cases[] = {
        {"phone 9:16", 540, 960, 1080, 1920},
        {"phone 9:16, large", 1440, 2560, 1080, 1920},
        {"tall phone 9:20", 1080, 2400, 1080, 2400},
        {"tall phone 9:19.5", 1170, 2532, 1080, 2337},
        {"tablet 3:4", 1536, 2048, 1440, 1920},
        {"square", 1000, 1000, 1920, 1920},
        {"landscape 16:9", 1920, 1080, 3413, 1920},
        {"no size yet", 0, 0, 1080, 1920},
        {"no height", 800, 0, 1080, 1920},
    };
    for (const Case& c : cases) {
        const eng::CanvasSize s = eng::CanvasForWindow(c.w, c.h);
        EXPECT_FLOAT_EQ(s.width, c.width) << c.shape;
        EXPECT_FLOAT_EQ(s.height, c.height) << c.shape;
        EXPECT_GE(s.width, eng::kDesignWidth) << c.shape;
        EXPECT_GE(s.height, eng::kDesignHeight) << c.shape;
    }
}

}  // namespace
