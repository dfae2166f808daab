#pragma once
// What a result a worker queued for the GUI thread finds there: the loader
// that asked for it, unless the loader has gone or has moved on to a newer
// load since. Workers only carry it; the GUI thread alone reads and
// changes it.

#include <cstdint>

namespace glx {

template <class Loader>
struct LoadReceiver {
  Loader* loader;          // null once the loader has gone
  uint64_t generation = 0;  // the load whose results are wanted

  // The loader, when the results of load are still wanted; null otherwise.
  Loader* Wanting(uint64_t load) const { return load == generation ? loader : nullptr; }
};

}  // namespace glx
