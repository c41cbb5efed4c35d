// The level's number and name, shown when the level starts ("Level 3 - The Frozen Halls"):
// it fades in, holds and fades out within showTime, then its panel switches itself off.
// The number is the level's place in the run (scene 2 is the first level); the text comes
// from the string tables (patternKey with the number and the name of nameKey) and is
// composed again when the language changes while it shows.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"

class LevelBanner : public host::Component {
 public:
  GK_COMPONENT(LevelBanner)

  std::string nameKey;                    // tuning: the text of the level's name
  std::string patternKey = "level.banner";  // tuning: "Level {0} - {1}"
  float showTime = 2;                     // tuning: seconds from the level's start to gone
  float fadeTime = 0.5f;                  // tuning: seconds of the fade out at the end (and a third of it in)
  host::ObjectRef panel;                  // tuning: switched off when the banner has gone
  host::ObjectRef text;                   // tuning: the object whose UiText shows it
  host::ObjectRef backing;                // tuning: an object whose UiImage fades with it

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onFrame() override;

  // How much of the banner shows at that age: 0 to 1.
  float opacityAt(double age) const;
  // The level's number in the run, from the scene's build index (0 outside the levels).
  static int levelNumber(int sceneIndex) { return sceneIndex >= 2 ? sceneIndex - 1 : 0; }
  std::string composed() const;
  bool showing() const { return shown_; }

 private:
  void apply(float opacity);

  double age_ = 0;
  bool shown_ = false;
  int version_ = -1;
  float textAlpha_ = 1, backingAlpha_ = 1;
};
