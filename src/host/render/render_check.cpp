/*
 * Looks up the sprite, look and controller names that objects in the templates and scenes use, and
 * reports those that lead nowhere. The sprite library is filled first, since the later checks
 * search it. checkObject then walks each object tree, testing the components' own values and the
 * overrides laid on them. Faults are gathered in errors and do not stop the walk.
 */
#include "host/render/render_check.h"

#include "host/content.h"
#include "host/render/animation_library.h"
#include "host/render/animator.h"
#include "host/render/sprite_library.h"
#include "host/render/sprite_renderer.h"
#include "host/render/tile_look.h"

namespace host {

namespace {

void checkSprite(const SpriteLibrary& sprites, const std::string& name, const std::string& file, int line,
                 std::string_view field, ContentErrors& errors) {
  // An empty name counts as no sprite chosen and passes; a negative id from find means the name is
  // unknown.
  if (!name.empty() && sprites.find(name) < 0) errors.add(file, line, field, "unknown sprite \"" + name + "\"");
}

// A look names a sprite file under sprites/looks/ with every tile frame.
void checkLook(const SpriteLibrary& sprites, const std::string& look, const std::string& file, int line,
               ContentErrors& errors) {
  // All absent frames are joined into one message, such as "solid, ladder", so a look without its
  // file gives a single error and not one for each frame.
  std::string missing;
  for (std::string_view frame : TileLook::requiredFrames())
    if (sprites.find(TileLook::spriteName(look, frame)) < 0) missing += (missing.empty() ? "" : ", ") + std::string(frame);
  if (!missing.empty())
    errors.add(file, line, "TileLook.look",
               "the look \"" + look + "\" needs sprites/looks/" + look + ".json with the frames " + missing);
}

void checkController(const Content& content, const std::string& path, const std::string& file, int line,
                     std::string_view field, ContentErrors& errors) {
  if (!path.empty() && !content.data(path))
    errors.add(file, line, field, "no animation controller \"" + path + "\" in the content");
}

void checkObject(const Content& content, const SpriteLibrary& sprites, const ObjectDef& d, ContentErrors& errors) {
  for (const ComponentDef& cd : d.components) {
    // Names are read from the typed prototype and reported at the component's line. One component
    // matches at most the casts that fit its class; the rest give null.
    if (auto* r = dynamic_cast<const SpriteRenderer*>(cd.prototype.get()))
      checkSprite(sprites, r->sprite, d.file, cd.line, "SpriteRenderer.sprite", errors);
    if (auto* a = dynamic_cast<const Animator*>(cd.prototype.get()))
      checkController(content, a->controller, d.file, cd.line, "Animator.controller", errors);
    if (auto* l = dynamic_cast<const TileLook*>(cd.prototype.get())) checkLook(sprites, l->look, d.file, cd.line, errors);
  }
  // Overrides are still raw JSON, so they are searched by component and field name and reported at
  // the value's own line. A value that is not a string is passed over here. Renaming one of these
  // fields means changing the strings too.
  if (d.fieldOverrides && d.fieldOverrides->isObject()) {
    if (const Json* r = d.fieldOverrides->find("SpriteRenderer"))
      if (const Json* s = r->find("sprite"); s && s->isString())
        checkSprite(sprites, s->asString(), d.file, s->line(), "SpriteRenderer.sprite", errors);
    if (const Json* l = d.fieldOverrides->find("TileLook"))
      if (const Json* n = l->find("look"); n && n->isString()) checkLook(sprites, n->asString(), d.file, n->line(), errors);
    if (const Json* a = d.fieldOverrides->find("Animator"))
      if (const Json* c = a->find("controller"); c && c->isString())
        checkController(content, c->asString(), d.file, c->line(), "Animator.controller", errors);
  }
  // Children can carry components and overrides of their own, so the same checks run at every
  // depth.
  for (const ObjectDef& child : d.children) checkObject(content, sprites, child, errors);
}

}  // namespace

void checkRenderContent(const Content& content, ContentErrors& errors, SpriteLibrary* keep) {
  SpriteLibrary own;
  SpriteLibrary& sprites = keep ? *keep : own;
  // Must come before the checks below: with an empty library every name would be reported as
  // unknown.
  sprites.load(content, errors);
  AnimationLibrary::check(content, &sprites, errors);
  for (const auto& [path, t] : content.templates()) checkObject(content, sprites, t->root, errors);
  for (const auto& [index, scene] : content.scenes())
    for (const ObjectDef& o : scene->objects) checkObject(content, sprites, o, errors);
}

}  // namespace host
