// The interface's sounds: moving the focus, pressing a button and going back are heard as
// the menu's own effects, centred.
#pragma once

// Hooks the effects into the interface's focus keeper; once, at program start.
void installUiSounds();
