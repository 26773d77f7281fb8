// The colour table: 19 entries (index 0 background, 1 foreground), the number of
// colours, and the colour table file reader.
#pragma once
#include <string>

namespace torvanik {

// 4/5 fill the default table; every even value then shows the colour table menu.
void scolortable(int inter);

// Number of colours (1..18; 1 means black and white). inter 0..5.
void scolornb(int& ncolor, int inter);

// One colour entry: index 0..number of colours, name (any length, the first 8
// characters are stored), red, green and blue shares in percent. inter 0..5.
void scolorrgb(int index, std::string& name, float& red, float& green, float& blue, int inter);

}  // namespace torvanik
