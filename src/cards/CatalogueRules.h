// What the card flow needs of a catalogue to deal from it: options it can act on (a star rank from
// 0 to 5, a whole value where the type counts whole gates or coins), abilities of a known type
// with an option in each star range their cards are dealt from, and three dealable abilities.
// The catalogue reader leaves out what breaks the first two, and refuses a catalogue only for
// the last.
#pragma once

#include "cards/AbilitiesList.h"

#include <string>
#include <string_view>
#include <vector>

// Why no card could act on `option` of an ability of `type`, said for the person editing the
// file ("star 6 is outside 0 to 5"); "" when a card can.
std::string OptionProblem(std::string_view type, const AbilityOption& option);

// Why no deal could use `ability`, whose options are those a card can act on ("the type \"jump\"
// is unknown (...)"); "" when one can.
std::string AbilityProblem(const Ability& ability);

// Why these abilities cannot fill a deal's three cards; "" when they can.
std::string TooFewToDeal(const std::vector<AbilityHandle>& abilities);
