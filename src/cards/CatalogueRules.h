// What the card flow needs of a catalogue before it can deal from it: three dealable abilities,
// options in the star ranges each card position deals from, known types, whole gate and coin
// amounts, values within the bounds of their type. The catalogue reader refuses a catalogue
// that breaks one.
#pragma once

#include "cards/AbilitiesList.h"

#include <string>
#include <vector>

// The first rule the catalogue breaks, said for the person editing the file; "" when it keeps
// them all.
std::string FirstBrokenRule(const std::vector<AbilityHandle>& abilities);
