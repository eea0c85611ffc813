#pragma once
// The collaborators of the pets popup and the world map's pet tutorial,
// handed over once per scene build (PetsWiring), never looked up at the
// call. The popup lives in the shell's popup layer across scenes and reads
// the parts of the scene built last.
#include "app/registry/Wiring.h"

class PopupManager;

namespace FZ2 {

class IRVManager;
class IPetCommands;
class TextPrinterForWorldMap;
class TutorialManagerForWorldMap;

struct PetsParts {
    Wiring::Optional<PopupManager> popups;
    Wiring::Optional<IRVManager> reachability;
    Wiring::Optional<IPetCommands> commands;
    Wiring::Optional<TextPrinterForWorldMap> printer;    // the world map's top bar
    Wiring::Optional<TutorialManagerForWorldMap> tutorial;

    static const PetsParts& Active();
    static void SetActive(PetsParts parts);
};

}  // namespace FZ2
