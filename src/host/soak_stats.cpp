/*
 * Builds the text of one long-run readout from a world's counters and a walk over its objects'
 * positions. The walk comes first and adds its total to a count kept between calls; the returned
 * text then has the summary line before the fault lines.
 */
#include "host/soak_stats.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "host/scene_object.h"
#include "host/world.h"

namespace host {

uint64_t SoakStats::residentKb() {
  // statm: total and resident size, in pages.
  std::ifstream in("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  if (!(in >> size >> resident)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  // Multiplies before dividing to keep whole kilobytes: 2500 pages of 4096 bytes give 10000.
  // sysconf returns -1 on failure, hence the fallback size.
  return resident * uint64_t(page > 0 ? page : 4096) / 1024;
}

std::string SoakStats::sample(const World& world) {
  const size_t kNamed = 5;  // a broken object usually breaks its children too: name a few
  std::string bad;
  size_t found = 0;
  world.forEachObject([&](SceneObject* o) {
    const Vec3 p = o->position();
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) return;
    // Counts on past the named few, so nonFinite_ gets the full number while the text stays short.
    if (found++ < kNamed) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "soak: non-finite position: \"%s\" at (%g, %g, %g)\n", o->name().c_str(),
                    double(p.x), double(p.y), double(p.z));
      bad += buf;
    }
  });
  nonFinite_ += found;
  char line[256];
  std::snprintf(line, sizeof line, "soak: frame %llu scene %d load %llu objects %zu routines %zu delayed %zu rss %llu kB\n",
                (unsigned long long)world.time().frameCount, world.sceneIndex(),
                (unsigned long long)world.sceneLoads(), world.objectCount(),
                world.routineCount(), world.delayedCallCount(), (unsigned long long)residentKb());
  return line + bad;
}

}  // namespace host
