// Every fixed message with which each module can end a call, and what each
// module does around them: the fuzz targets accept no other ending, and the
// 32-bit edge tests take their expected messages from here.
#ifndef TESTS_FUZZ_MESSAGES_H
#define TESTS_FUZZ_MESSAGES_H

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../interp/fracpick_messages.h"
#include "../../lagdomain/lagsquares_messages.h"
#include "../../lagdomain/meanscale_messages.h"
#include "../../picking/lowspot_messages.h"
#include "../../picking/troughpick_messages.h"
#include "../../picking/vertexfit_messages.h"
#include "../../running/boxblur_messages.h"
#include "../../running/slidetotal_messages.h"

namespace fixed {

struct ModuleMessages {
  std::string module;
  std::vector<std::string> messages;
  // The messages preceded by one printed line; every other call prints nothing.
  std::vector<std::string> printing;
  // The refusal of a matrix of 2^31 elements or more (for fracpick, of X;
  // IDX has a message of its own).
  std::string too_many_elements;
  // The messages that come after the outputs are created; before every
  // other one nothing is created or allocated.
  std::vector<std::string> after_creation = {};
};

// The texts themselves are the modules' own, defined beside each gateway.
template <size_t N>
std::vector<std::string> texts(const char *const (&list)[N]) {
  return std::vector<std::string>(list, list + N);
}

inline const std::vector<ModuleMessages> &all() {
  static const std::vector<ModuleMessages> table = {
      {"lagsquares", texts(lagsquares_messages::all),
       {lagsquares_messages::y_short, lagsquares_messages::x_short}, lagsquares_messages::too_many_elements},
      {"meanscale", texts(meanscale_messages::all), {}, meanscale_messages::too_many_elements},
      {"slidetotal", texts(slidetotal_messages::all), {}, slidetotal_messages::too_many_elements},
      {"boxblur", texts(boxblur_messages::all), {}, boxblur_messages::too_many_elements},
      // troughpick2 shares troughpick's checks and messages.
      {"troughpick", texts(troughpick_messages::all), {troughpick_messages::bounds},
       troughpick_messages::too_many_elements, {troughpick_messages::bounds}},
      {"troughpick2", texts(troughpick_messages::all), {troughpick_messages::bounds},
       troughpick_messages::too_many_elements, {troughpick_messages::bounds}},
      {"lowspot", texts(lowspot_messages::all), {}, lowspot_messages::too_many_elements},
      {"vertexfit", texts(vertexfit_messages::all), {}, vertexfit_messages::too_many_elements},
      {"fracpick", texts(fracpick_messages::all), {}, fracpick_messages::too_many_elements},
  };
  return table;
}

// By name, which callers hold as a C string: a std::string parameter would
// make a temporary at each call, and GCC 14 and later then warn that the
// reference returned may point into it (-Wdangling-reference).
inline const ModuleMessages &of(const char *module) {
  for (const ModuleMessages &m : all())
    if (m.module == module) return m;
  throw std::invalid_argument(std::string("no message table for ") + module);
}

inline bool is_fixed(const ModuleMessages &m, const std::string &message) {
  return std::find(m.messages.begin(), m.messages.end(), message) != m.messages.end();
}

inline bool comes_after_creation(const ModuleMessages &m, const std::string &message) {
  return std::find(m.after_creation.begin(), m.after_creation.end(), message) != m.after_creation.end();
}

inline bool prints_before(const ModuleMessages &m, const std::string &message) {
  return std::find(m.printing.begin(), m.printing.end(), message) != m.printing.end();
}

}  // namespace fixed

#endif
