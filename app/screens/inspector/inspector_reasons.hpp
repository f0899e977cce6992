#pragma once
// How the card words a refusal of the rules. The rules decide whether an
// action may run; where the design or a quick slot fixes the card's own
// words for that refusal ("Shielded: 3 turns", "Grow Home Base to 6+ LR to
// build Town Hall"), the card shows them, picked by the refusal's kind and
// its fields; elsewhere it shows the rules' sentence.
#include <string>

#include "core/commands/game_engine_error.hpp"

namespace tilora::app {

struct InspectorAction;

namespace inspector {

// The note of `action` when the rules refuse its command with `refusal`.
// Reads only the action's kind and the name it carries, never the world.
std::string reasonFor(const GameEngineError& refusal, const InspectorAction& action);

}  // namespace inspector
}  // namespace tilora::app
