// The content check of the render model, for --check-content: every sprite file and
// animation controller reads without faults, every sprite a clip names exists, and every
// SpriteRenderer and Animator in the templates and scenes names a sprite or controller
// that exists.
#pragma once

namespace host {

class Content;
class ContentErrors;

void checkRenderContent(const Content& content, ContentErrors& errors);

}  // namespace host
