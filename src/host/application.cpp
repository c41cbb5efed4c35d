/*
 * Keeps the quit flag and the browser opener in class-wide statics; the first request logs a line,
 * and repeats log nothing until a reset.
 */
#include "host/application.h"

#include "host/class_state.h"
#include "host/log.h"

namespace host {

GK_CLASS_RESET(Application::reset);

void Application::requestQuit() {
  if (!quitRequested_) Log::write("application: quit requested");
  quitRequested_ = true;
}

bool Application::quitRequested() { return quitRequested_; }

// Leaves urlOpener_ alone, so an installed opener outlives the reset.
void Application::reset() { quitRequested_ = false; }

bool Application::openUrl(const std::string& url) {
  if (urlOpener_ && urlOpener_(url)) return true;
  Log::write("application: cannot open a browser here; the address is " + url);
  return false;
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener_ = std::move(opener); }

}  // namespace host
