// The content check of the render model, at every start: every sprite file and animation
// controller reads without faults, every sprite a clip names exists, and every
// SpriteRenderer and Animator in the templates and scenes names a sprite or controller
// that exists.
#pragma once

namespace host {

class Content;
class ContentErrors;
class SpriteLibrary;

// The sprites are loaded to check them; given a library, they are loaded into it, so the
// window can draw from them without loading them again.
void checkRenderContent(const Content& content, ContentErrors& errors, SpriteLibrary* keep = nullptr);

}  // namespace host
