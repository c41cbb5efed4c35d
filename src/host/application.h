// The program as a whole: a quit request that game code raises and the window loop reads
// once a frame. Headless runs never read it, so a request there changes nothing else.
#pragma once

#include <functional>
#include <string>

namespace host {

class Application {
 public:
  // Asks the program to end after the present frame.
  static void requestQuit();
  static bool quitRequested();
  // Forgets a request (a new program run, a test).
  static void reset();

  // Opens a web address in the user's browser through the window back-end; false (and a
  // log line) where there is none, as in headless runs. The address always comes from the
  // game's own settings, never from input.
  static bool openUrl(const std::string& url);
  static void setUrlOpener(std::function<bool(const std::string&)> opener);

 private:
  inline static bool quitRequested_ = false;
  inline static std::function<bool(const std::string&)> urlOpener_;
};

}  // namespace host
