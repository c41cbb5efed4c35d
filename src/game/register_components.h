#pragma once

#include "host/content.h"

// Every behaviour the content may name, host components included.
void registerGameComponents(host::ComponentRegistry& r);
