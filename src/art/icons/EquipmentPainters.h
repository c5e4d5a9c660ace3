#pragma once
// The gym equipment as painters in the icon style: each is an icon of its own and the
// centre of the exercise icons.
#include "art/icons/IconStyle.h"

namespace ironpulse::art::equipment {

void Dumbbell(Art& a);
void Barbell(Art& a);
void Kettlebell(Art& a);
void Legs(Art& a);
void Abs(Art& a);
void Bench(Art& a);
void PlyoBox(Art& a);
void PullupBar(Art& a);
void Plate(Art& a);

}  // namespace ironpulse::art::equipment
