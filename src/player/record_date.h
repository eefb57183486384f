#pragma once
// The day a find or a run is written down under ("2027-01-04", the player's local date).
// Tests and recorded play-throughs fix it, so what they save does not depend on the day.
#include <string>

std::string 记事日期();
// Every later 记事日期 answers this; "" goes back to the clock.
void 固定记事日期(std::string 日期);
