#include "host/render/screen_text.h"

namespace host {


}  // namespace host
