/*
 * Holds the layer table with its collision masks, and fills a PhysicsConfig from JSON. Loading
 * works on a local copy: plain settings first, then the layer list, then the ignored pairs, which
 * need final layer indices. Reader reports each fault and remembers that one occurred, so one load
 * can list several before it gives up. The caller's config is replaced only at the very end, when
 * nothing failed.
 */
#include "host/physics/physics_config.h"

#include <cmath>

#include "host/content.h"
#include "host/json.h"
#include "host/tile_map.h"

namespace host {

// layers is declared before masks, so it is already filled here. Ten layers give (1 << 10) - 1 =
// 1023, every layer colliding with every other and itself.
PhysicsConfig::PhysicsConfig() : masks(layers.size(), uint16_t((1u << layers.size()) - 1)) {
  setIgnored(layerIndex("OneWayPlatform"), layerIndex("OneWayPlatform"));
}

int PhysicsConfig::layerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return int(i);
  return -1;
}

// Clears the bit on both sides so that collides(a, b) and collides(b, a) agree. A negative index
// does nothing, which lets callers pass a failed lookup straight in. Ignoring layer 3 against
// itself among ten turns masks[3] from 1023 into 1015.
void PhysicsConfig::setIgnored(int a, int b) {
  if (a < 0 || b < 0) return;
  masks[size_t(a)] = uint16_t(masks[size_t(a)] & ~(1u << b));
  masks[size_t(b)] = uint16_t(masks[size_t(b)] & ~(1u << a));
}

namespace {

// Checks single values and writes them out only when valid. ok_ never returns to true after a
// fault. The file name and error list are held by reference and must outlive the reader.
class Reader {
 public:
  Reader(const std::string& file, ContentErrors& errors) : file_(file), errors_(errors) {}
  void fail(const Json& at, std::string_view field, std::string_view message) { fail(at.line(), field, message); }
  void fail(int line, std::string_view field, std::string_view message) {
    errors_.add(file_, line, field, message);
    ok_ = false;
  }
  bool ok() const { return ok_; }

  // Gravity, in units a second squared: a thousand is a hundred times the earth's.
  void number(const Json& j, std::string_view field, float& out) {
    // Written as a negated <= so that NaN is refused too.
    if (!j.isNumber() || !(std::fabs(j.asNumber()) <= 1000))
      return fail(j, field, "expected a number from -1000 to 1000");
    out = float(j.asNumber());
  }
  void iterations(const Json& j, std::string_view field, int& out) {
    // The range is checked before the cast to int below.
    if (!j.isInt() || j.asNumber() < 1 || j.asNumber() > 100)
      return fail(j, field, "expected a whole number from 1 to 100");
    out = int(j.asNumber());
  }
  int layer(const PhysicsConfig& c, const Json& j, std::string_view field) {
    if (!j.isString()) {
      fail(j, field, "expected a layer name");
      return -1;
    }
    int i = c.layerIndex(j.asString());
    if (i < 0) fail(j, field, "unknown layer \"" + j.asString() + "\"");
    return i;
  }

 private:
  const std::string& file_;
  ContentErrors& errors_;
  bool ok_ = true;
};

}  // namespace

bool loadPhysicsConfig(const Json& json, const std::string& file, PhysicsConfig& out, ContentErrors& errors) {
  Reader r(file, errors);
  if (!json.isObject()) {
    r.fail(json, "", "expected an object with \"gravity\", \"layers\" and \"ignore\"");
    return false;
  }
  PhysicsConfig c;
  for (const auto& [key, value] : json.members()) {
    if (key == "gravity") {
      if (!value.isArray() || value.items().size() != 2) {
        r.fail(value, key, "expected [x, y]");
        // Goes on to the next key, so faults further down are reported in the same load.
        continue;
      }
      r.number(value.items()[0], key, c.gravity.x);
      r.number(value.items()[1], key, c.gravity.y);
    } else if (key == "velocityIterations") {
      r.iterations(value, key, c.velocityIterations);
    } else if (key == "positionIterations") {
      r.iterations(value, key, c.positionIterations);
    } else if (key != "layers" && key != "ignore") {
      r.fail(value.keyLine(), key, "unknown key (expected gravity, velocityIterations, positionIterations, layers, ignore)");
    }
  }

  // Layers first: "ignore" names them, wherever it stands in the file.
  if (const Json* layers = json.find("layers")) {
    std::vector<std::string> names;
    if (!layers->isArray() || layers->items().empty()) {
      r.fail(*layers, "layers", "expected a list of layer names");
    } else if (layers->items().size() > size_t(PhysicsConfig::kMaxLayers)) {
      r.fail(*layers, "layers",
             "at most " + std::to_string(PhysicsConfig::kMaxLayers) + " layers, got " +
                 std::to_string(layers->items().size()));
    } else {
      for (const Json& l : layers->items()) {
        if (!l.isString() || l.asString().empty()) {
          r.fail(l, "layers", "expected a non-empty layer name");
          continue;
        }
        for (const std::string& seen : names)
          if (seen == l.asString()) r.fail(l, "layers", "layer \"" + seen + "\" is listed twice");
        names.push_back(l.asString());
      }
      // This covers the whole file so far: a bad gravity also skips the checks below, and the load
      // then fails anyway.
      if (r.ok()) {
        // The names move in first because layerIndex searches c.layers, and the checks below must
        // see the new list.
        c.layers = std::move(names);
        if (c.layerIndex("Default") < 0)
          r.fail(*layers, "layers", "\"Default\" is missing (every object starts on it)");
        for (const TileLegendEntry& e : tileLegend())
          if (*e.layer && c.layerIndex(e.layer) < 0)
            r.fail(*layers, "layers", std::string("\"") + e.layer + "\" is missing (tile maps use it)");
      }
    }
  }
  if (!r.ok()) return false;  // "ignore" against a layer list that did not load says nothing

  // The constructor sized the masks for the default layers, so they are made again: three layers
  // give 7 each. This also wipes the default OneWayPlatform rule, so an "ignore" list, even an
  // empty one, replaces that rule rather than adding to it.
  c.masks.assign(c.layers.size(), uint16_t((1u << c.layers.size()) - 1));
  if (const Json* ignore = json.find("ignore")) {
    if (!ignore->isArray()) {
      r.fail(*ignore, "ignore", "expected a list of [layer, layer] pairs");
    } else {
      for (const Json& pair : ignore->items()) {
        if (!pair.isArray() || pair.items().size() != 2) {
          r.fail(pair, "ignore", "expected a pair [layer, layer]");
          continue;
        }
        // Both names are looked up before either is used, so a pair with two unknown layers
        // reports both.
        int a = r.layer(c, pair.items()[0], "ignore");
        int b = r.layer(c, pair.items()[1], "ignore");
        c.setIgnored(a, b);
      }
    }
  } else {
    // Keep the default rule when the file does not say: drop-through needs it.
    c.setIgnored(c.layerIndex("OneWayPlatform"), c.layerIndex("OneWayPlatform"));
  }
  if (!r.ok()) return false;
  out = std::move(c);
  return true;
}

}  // namespace host
