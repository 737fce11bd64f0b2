// The catalogue of built-in graphics: name, size and how to paint each.
#pragma once

#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

struct Design {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> paint;
};

std::vector<Design> allDesigns();
